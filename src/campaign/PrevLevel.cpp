/*
 * Logs the click, then leaves the step back to cueBall, which must be set.
 */
#include "campaign/PrevLevel.hpp"

#include "platform/base/Log.hpp"
#include "table/CueBall.hpp"

namespace campaign {

void PrevLevel::onClick() {
  log().line("Previous level...");
  cueBall->GoToPreviousLevel();
}

}  // namespace campaign
