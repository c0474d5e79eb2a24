/*
 * Turns a click on its sprite into a level change; onFrame hit-tests with the size onCreate
 * measured, so creation comes first.
 */
#include "campaign/PrevLevel.hpp"

#include "menus/SpriteButton.hpp"
#include "platform/base/Log.hpp"
#include "table/CueBall.hpp"

namespace campaign {

void PrevLevel::onCreate() { buttonSize = menus::SpriteButton::measure(*this); }

void PrevLevel::onFrame() {
  if (!menus::SpriteButton::clicked(*this, buttonSize, withinButton, 2.0f)) return;
  log().line("Previous level...");
  cueBall->GoToPreviousLevel();
}

}  // namespace campaign
