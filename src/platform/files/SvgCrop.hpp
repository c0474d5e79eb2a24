#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/PictureRegion.hpp"

namespace platform {

/// Turns an SVG picture into one of a part of it, by giving its root element the part's size
/// and the matching view box: drawn, it shows exactly that part at the picture's own scale.
/// Only the root element changes, so everything inside is drawn as in the whole picture.
class SvgCrop {
 public:
  /// The picture cut to `region`; nothing when the root element has no pixel width and height or
  /// its attributes cannot be read.
  static std::optional<std::string> crop(std::string_view svg, const PictureRegion& region);
};

}  // namespace platform
