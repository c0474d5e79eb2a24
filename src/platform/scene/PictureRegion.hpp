#pragma once

namespace platform {

/// A part of a picture, in its SVG pixels from the picture's top left corner. An empty region
/// stands for the whole picture.
struct PictureRegion {
  float x = 0, y = 0, width = 0, height = 0;

  bool empty() const { return !(width > 0 && height > 0); }
  bool operator==(const PictureRegion&) const = default;
};

}  // namespace platform
