/*
 * Keeps a surface together with the raster memory it may point into, and releases the surface
 * first on destruction and assignment.
 */
#include "platform/sdl/Picture.hpp"

#include <utility>

namespace platform {

Picture Picture::kept(RasterFile raster) {
  if (!raster) return {};
  Picture p;
  // SDL does not copy these pixels, so the raster must outlive the surface. Rows are packed at 4
  // bytes a pixel.
  p.surface_.reset(SDL_CreateRGBSurfaceWithFormatFrom(raster.pixels(), raster.width(), raster.height(), 32,
                                                      raster.width() * 4, SDL_PIXELFORMAT_RGBA32));
  if (!p.surface_) return {};
  p.raster_ = std::move(raster);
  return p;
}

Picture::~Picture() { surface_.reset(); }

Picture::Picture(Picture&& other) noexcept : raster_(std::move(other.raster_)), surface_(std::move(other.surface_)) {}

Picture& Picture::operator=(Picture&& other) noexcept {
  if (this != &other) {
    surface_.reset();  // before the pages under it go
    raster_ = std::move(other.raster_);
    surface_ = std::move(other.surface_);
  }
  return *this;
}

}  // namespace platform
