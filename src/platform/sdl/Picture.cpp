#include "platform/sdl/Picture.hpp"

#include <sys/mman.h>

#include <utility>

namespace platform {

Picture Picture::mapped(int fd, std::size_t fileSize, std::size_t offset, int width, int height) {
  // Private and writable: nothing writes to the pixels, but if anything did, the file would not
  // change under the other starts that read it.
  void* map = mmap(nullptr, fileSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  if (map == MAP_FAILED) return {};
  Picture p;
  p.map_ = map;
  p.length_ = fileSize;
  p.surface_.reset(SDL_CreateRGBSurfaceWithFormatFrom(static_cast<unsigned char*>(map) + offset, width, height, 32,
                                                      width * 4, SDL_PIXELFORMAT_RGBA32));
  if (!p.surface_) return {};
  return p;
}

Picture::~Picture() { release(); }

Picture::Picture(Picture&& other) noexcept
    : surface_(std::move(other.surface_)),
      map_(std::exchange(other.map_, nullptr)),
      length_(std::exchange(other.length_, 0)) {}

Picture& Picture::operator=(Picture&& other) noexcept {
  if (this != &other) {
    release();
    surface_ = std::move(other.surface_);
    map_ = std::exchange(other.map_, nullptr);
    length_ = std::exchange(other.length_, 0);
  }
  return *this;
}

void Picture::release() {
  surface_.reset();
  if (map_) munmap(map_, length_);
  map_ = nullptr;
  length_ = 0;
}

}  // namespace platform
