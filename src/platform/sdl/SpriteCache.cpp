#include "platform/sdl/SpriteCache.hpp"

#include <SDL_image.h>

#include "platform/sdl/SdlError.hpp"

namespace platform {

namespace {
// A few screens' worth of sprites at a few sizes each.
constexpr std::size_t kCapacity = 300;
}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, const Assets& assets)
    : renderer_(renderer), assets_(assets), textures_(kCapacity) {}

SDL_Texture* SpriteCache::get(const std::string& asset, int width, int height) {
  auto key = std::make_tuple(asset, width, height);
  if (TexturePtr* kept = textures_.find(key)) return kept->get();
  return textures_.insert(key, rasterize(asset, width, height)).get();
}

TexturePtr SpriteCache::rasterize(const std::string& asset, int width, int height) const {
  std::string path = assets_.spritePath(asset).string();
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) throw AssetError("missing sprite " + path);
  SurfacePtr surface(IMG_LoadSizedSVG_RW(file, width, height));
  SDL_RWclose(file);
  if (!surface) throw AssetError("cannot draw sprite " + path + ": " + IMG_GetError());
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!texture) throw SdlError("cannot upload sprite " + path + ": " + SDL_GetError());
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  return texture;
}

}  // namespace platform
