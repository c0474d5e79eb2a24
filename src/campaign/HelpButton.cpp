#include "campaign/HelpButton.hpp"

#include "campaign/Lesson.hpp"
#include "campaign/ProgressPrefs.hpp"
#include "menus/SpriteButton.hpp"
#include "platform/files/PrefsStore.hpp"

namespace campaign {

void HelpButton::onCreate() {
  buttonSize = menus::SpriteButton::measure(*this);
  bool campaign = prefs().getString(ProgressPrefs::kMode) == ProgressPrefs::kCampaign;
  if (campaign && !prefs().hasKey(ProgressPrefs::kLessonSeen)) lesson->Show();
}

void HelpButton::onFrame() {
  if (menus::SpriteButton::clicked(*this, buttonSize, withinButton, 2.0f)) lesson->Show();
}

}  // namespace campaign
