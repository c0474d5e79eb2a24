#pragma once

#include "platform/sdl/RasterQueue.hpp"

namespace platform {

/// The page's raster workers (web/raster.js): each runs this game's own module and draws with
/// carom_raster (WorkerRaster.cpp), exactly as SvgRaster::draw on this thread does.
class WorkerRaster : public RasterQueue {
 public:
  /// The page made its workers and none has failed yet.
  static bool available();
  bool post(int job, std::string_view svg, int width, int height) override;
  std::optional<Picture> take(int job) override;
};

}  // namespace platform
