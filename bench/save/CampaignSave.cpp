/*
 * Each save moves on one level, changes that level's stars, writes the star files and then the
 * preferences, and throws if either reports a failure.
 */
#include "CampaignSave.hpp"

#include <stdexcept>

#include "campaign/LinesFile.hpp"
#include "campaign/StarFiles.hpp"

namespace bench {

CampaignSave::CampaignSave()
    : dataDir_(folder_ / "data"), prefs_(folder_ / "prefs.json"), stars_(campaign::LinesFile::kLines, 0) {
  prefs_.setString("Mode", "Campaign");
  prefs_.setString("Sound", "On");
  prefs_.setInt("PlayLevel", 1);
  if (auto error = dataDir_.create()) throw std::runtime_error("carom: " + error->text());
}

void CampaignSave::save() {
  // Runs 2, 3 and so on to 400, then 1 again. The stars step round 0 to 4, so a level met again
  // still gets a new value.
  level_ = level_ % 400 + 1;
  stars_[static_cast<std::size_t>(level_)] = (stars_[static_cast<std::size_t>(level_)] + 1) % 5;
  // The table's own save of both star files, which logs a failure rather than returning it.
  log_.setCapture(true);
  // Messages left from an earlier save would read as a failure of this one.
  log_.clearCaptured();
  campaign::StarFiles::Save(stars_, dataDir_, log_);
  if (!log_.captured().empty()) throw std::runtime_error("carom: the save failed: " + log_.captured().front());
  prefs_.setInt("LastLevel", level_ + 1);
  if (auto failed = prefs_.flush()) throw std::runtime_error("carom: the save failed: " + failed->text());
}

}  // namespace bench
