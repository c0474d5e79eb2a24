#include "table/PowerReadout.hpp"

#include <algorithm>
#include <cmath>

#include "platform/base/Numbers.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Sprite.hpp"
#include "platform/scene/Text.hpp"

namespace table {

void PowerReadout::onCreate() {
  name_ = gameObject().text()->text;
  restY_ = slider->position().y;
  travel_ = 2 * slider->sprite()->visibleBounds().extents.y;
}

void PowerReadout::onFrame() {
  // The slider's top edge is where the pointer is while it is pulled, so its drop below its rest
  // over its height is the stroke's strength, as the slider works it out on letting go.
  float drop = restY_ - slider->position().y;
  int percent = drop > 0 ? static_cast<int>(std::lround(std::clamp(drop / travel_, 0.0f, 1.0f) * 100)) : -1;
  if (percent == shown_) return;
  shown_ = percent;
  gameObject().text()->text = percent < 0 ? name_ : platform::Numbers::formatInt(percent) + "%";
}

}  // namespace table
