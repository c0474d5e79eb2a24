#pragma once

#include <SDL.h>

#include <cstddef>

#include "platform/sdl/SdlPtr.hpp"

namespace platform {

/// A rasterized sprite's pixels as a surface: either in memory of its own, or read back from the
/// sprite cache straight out of the file's pages, which stay mapped as long as the surface lives.
/// Mapping spares a start zeroing, filling and copying megabytes it only uploads once.
class Picture {
 public:
  Picture() = default;
  explicit Picture(SurfacePtr surface) : surface_(std::move(surface)) {}
  /// A surface over width x height RGBA32 pixels found `offset` bytes into the open file, which
  /// is `fileSize` long; empty when the file cannot be mapped.
  static Picture mapped(int fd, std::size_t fileSize, std::size_t offset, int width, int height);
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
  void release();

  SurfacePtr surface_;  // let go before the pages under it
  void* map_ = nullptr;
  std::size_t length_ = 0;
};

}  // namespace platform
