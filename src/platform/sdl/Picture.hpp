#pragma once

#include <SDL.h>

#include "platform/files/RasterFile.hpp"
#include "platform/sdl/SdlPtr.hpp"

namespace platform {

/// A rasterized sprite's pixels as a surface: either in memory of its own, or read back from the
/// sprite cache straight out of the file's pages, which stay mapped as long as the surface lives.
/// Mapping spares a start zeroing, filling and copying megabytes it only uploads once.
class Picture {
 public:
  Picture() = default;
  explicit Picture(SurfacePtr surface) : surface_(std::move(surface)) {}
  /// A surface over the pixels of a kept picture, which it holds from then on; empty for an
  /// empty one.
  static Picture kept(RasterFile raster);
  ~Picture();
  Picture(Picture&& other) noexcept;
  Picture& operator=(Picture&& other) noexcept;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  explicit operator bool() const { return surface_ != nullptr; }
  SDL_Surface* get() const { return surface_.get(); }
  SDL_Surface& operator*() const { return *surface_; }
  SDL_Surface* operator->() const { return surface_.get(); }

 private:
  RasterFile raster_;
  SurfacePtr surface_;  // let go before the pages under it
};

}  // namespace platform
