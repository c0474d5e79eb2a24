#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/sdl/Picture.hpp"
#include "platform/sdl/SdlPtr.hpp"

namespace platform {

/// Sprites as an earlier run rasterized them, kept on disk by picture, size and the exact
/// SVG they came from, so a start shows its first frame without rasterizing the backdrop and the
/// table again. Only a cache: a file that is missing, stale, short or damaged is passed over and
/// the sprite rasterized as if it had never been kept; a failed write is silent.
class SpriteDiskCache {
 public:
  /// Together the files never hold more than this; the least recently used go first.
  static constexpr std::uintmax_t kCapacity = std::uintmax_t{96} << 20;
  /// Even a ball or a star is read back faster than it is rasterized (a dozen of them took 4 ms
  /// of every start); only specks smaller than this are never kept.
  static constexpr int kMinPixels = 16 * 16;

  /// An empty folder keeps nothing.
  explicit SpriteDiskCache(std::filesystem::path folder, std::uintmax_t capacity = kCapacity);

  /// What `store` kept for exactly these SVG bytes rasterized at width x height, or nothing.
  Picture load(const std::string& asset, std::string_view svg, int width, int height) const;
  /// Keeps an RGBA32 surface rasterized from the SVG bytes at width x height for later runs.
  void store(const std::string& asset, std::string_view svg, int width, int height, const SDL_Surface& surface) const;

 private:
  std::filesystem::path fileOf(const std::string& asset, std::string_view svg, int width, int height) const;
  bool kept(int width, int height) const { return !folder_.empty() && width * height >= kMinPixels; }
  void trim() const;

  std::filesystem::path folder_;
  std::uintmax_t capacity_;
};

}  // namespace platform
