#pragma once

#include <SDL.h>

#include <string>
#include <tuple>

#include "platform/Assets.hpp"
#include "platform/sdl/SdlPtr.hpp"
#include "platform/sdl/TextureLru.hpp"

namespace platform {

/// SVG sprites rasterized at exactly the pixel size they are shown at, so they stay sharp at any
/// window size, and kept as textures for the frames after.
class SpriteCache {
 public:
  SpriteCache(SDL_Renderer* renderer, const Assets& assets);

  /// The sprite at width x height pixels. Throws AssetError when its file is missing or broken.
  SDL_Texture* get(const std::string& asset, int width, int height);

 private:
  TexturePtr rasterize(const std::string& asset, int width, int height) const;

  SDL_Renderer* renderer_;
  const Assets& assets_;
  TextureLru<std::tuple<std::string, int, int>, TexturePtr> textures_;
};

}  // namespace platform
