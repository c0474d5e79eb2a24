/*
 * Asks the cue ball for the next level on a frame that finds the button clicked; the cue ball
 * itself stays put while balls move or no further level is unlocked.
 */
#include "campaign/NextLevel.hpp"

#include "menus/SpriteButton.hpp"
#include "platform/base/Log.hpp"
#include "table/CueBall.hpp"

namespace campaign {

void NextLevel::onCreate() { buttonSize = menus::SpriteButton::measure(*this); }

void NextLevel::onFrame() {
  if (!menus::SpriteButton::clicked(*this, buttonSize, withinButton, 2.0f)) return;
  log().line("Next level...");
  cueBall->GoToNextLevel();
}

}  // namespace campaign
