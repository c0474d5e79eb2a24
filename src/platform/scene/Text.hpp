#pragma once

#include <string>

#include "platform/base/Color.hpp"

namespace platform {

/// A line of text drawn in DejaVu Sans Bold, centred on (or aligned to) its object.
class Text {
 public:
  enum class Align { Left, Center, Right };

  std::string text;
  float height = 0.4f;  // glyph height in world units
  Color color{1, 1, 1, 1};
  Align align = Align::Center;
  int sortingOrder = 10;
  bool enabled = true;
};

}  // namespace platform
