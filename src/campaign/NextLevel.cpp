/*
 * Logs the click and then leaves the level change to cueBall.
 */
#include "campaign/NextLevel.hpp"

#include "platform/base/Log.hpp"
#include "table/CueBall.hpp"

namespace campaign {

void NextLevel::onClick() {
  log().line("Next level...");
  cueBall->GoToNextLevel();
}

}  // namespace campaign
