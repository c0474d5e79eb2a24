#pragma once

#include <string_view>
#include <utility>

#include "platform/sdl/Picture.hpp"

namespace platform {

/// SVG text to pixels, the one way every sprite is drawn, on whichever thread or worker draws it.
class SvgRaster {
 public:
  /// The size to rasterize a picture shown at width x height: the same, or scaled down with its
  /// shape kept past 16 million pixels (or 8192 a side), to be stretched.
  static std::pair<int, int> size(int width, int height);
  /// The SVG drawn at exactly width x height (RGBA32); empty when it cannot be drawn, with
  /// IMG_GetError saying why.
  static Picture draw(std::string_view svg, int width, int height);
};

}  // namespace platform
