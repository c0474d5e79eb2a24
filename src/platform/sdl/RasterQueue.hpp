#pragma once

#include <optional>
#include <string_view>

#include "platform/sdl/Picture.hpp"

namespace platform {

/// Sprites rasterized away from the thread that draws the frames (a browser page's workers) and
/// taken back at a later frame, so that no frame waits inside the rasterizer.
class RasterQueue {
 public:
  virtual ~RasterQueue() = default;
  /// Starts rasterizing the SVG at exactly width x height (SvgRaster::draw) as job `job`;
  /// false when it cannot be sent away, and then the caller draws it itself.
  virtual bool post(int job, std::string_view svg, int width, int height) = 0;
  /// A finished job's picture, once (an empty one when it could not be drawn there); nothing
  /// while it is still being drawn.
  virtual std::optional<Picture> take(int job) = 0;
};

}  // namespace platform
