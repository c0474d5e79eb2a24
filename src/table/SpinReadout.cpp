#include "table/SpinReadout.hpp"

#include <cmath>

#include "platform/base/Numbers.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Text.hpp"
#include "table/CueBall.hpp"

namespace table {

namespace {
// The cue ball's spin angle runs clockwise from the direction of travel: 0 follows through, 180
// draws back; one name for each eighth of the ball.
constexpr const char* kSides[8] = {"top",    "top right",   "right", "bottom right",
                                   "bottom", "bottom left", "left",  "top left"};
}  // namespace

void SpinReadout::onFrame() {
  int percent = static_cast<int>(std::lround(std::fmin(std::fmax(cueBall->spinLevel, 0.0f), 1.0f) * 100));
  float turn = std::fmod(cueBall->spinAngle + 360.0f + 22.5f, 360.0f);
  int eighth = percent == 0 ? 0 : static_cast<int>(turn / 45.0f) % 8;
  if (percent == shownPercent_ && eighth == shownAngle_) return;
  shownPercent_ = percent;
  shownAngle_ = eighth;
  gameObject().text()->text =
      percent == 0 ? "No spin" : "Spin " + platform::Numbers::formatInt(percent) + "% " + kSides[eighth];
}

}  // namespace table
