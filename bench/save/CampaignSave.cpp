#include "CampaignSave.hpp"

#include <stdexcept>

#include "campaign/LinesFile.hpp"
#include "campaign/SaveSystem.hpp"

namespace bench {

CampaignSave::CampaignSave()
    : dataDir_(folder_ / "data"), prefs_(folder_ / "prefs.json"), stars_(campaign::LinesFile::kLines, 0) {
  prefs_.setString("Mode", "Campaign");
  prefs_.setString("Sound", "On");
  prefs_.setInt("PlayLevel", 1);
  if (auto error = dataDir_.create()) throw std::runtime_error("carom: " + error->text());
}

void CampaignSave::save() {
  level_ = level_ % 400 + 1;
  stars_[static_cast<std::size_t>(level_)] = (stars_[static_cast<std::size_t>(level_)] + 1) % 5;
  auto failed = campaign::SaveSystem::SavePlayer(&stars_, dataDir_, log_);
  if (!failed) failed = campaign::LinesFile::write(stars_, dataDir_, log_);
  prefs_.setInt("LastLevel", level_ + 1);
  if (!failed) failed = prefs_.flush();
  if (failed) throw std::runtime_error("carom: the save failed: " + failed->text());
}

}  // namespace bench
