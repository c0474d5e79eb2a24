#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "platform/sdl/SdlPtr.hpp"

/// A screenshot read back, one RGB pixel at a time.
class Shot {
 public:
  explicit Shot(const std::filesystem::path& png) {
    platform::SurfacePtr loaded(IMG_Load(png.string().c_str()));
    if (loaded) surface_.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  }
  bool ok() const { return surface_ != nullptr; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  /// Off the picture reads as transparent black, which no test expects to see.
  SDL_Color at(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    const Uint8* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }

 private:
  platform::SurfacePtr surface_;
};
