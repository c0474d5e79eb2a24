/*
 * Shows the lesson on each click, and also at creation in Campaign mode until Lesson::finish has
 * stored the kLessonSeen key.
 */
#include "campaign/HelpButton.hpp"

#include "campaign/Lesson.hpp"
#include "campaign/ProgressPrefs.hpp"
#include "platform/files/PrefsStore.hpp"

namespace campaign {

void HelpButton::onCreate() {
  SpriteButton::onCreate();
  bool campaign = prefs().getString(ProgressPrefs::kMode) == ProgressPrefs::kCampaign;
  if (campaign && !prefs().hasKey(ProgressPrefs::kLessonSeen)) lesson->Show();
}

void HelpButton::onClick() { lesson->Show(); }

}  // namespace campaign
