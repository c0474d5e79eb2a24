#include "platform/sdl/TextCache.hpp"

#include "platform/sdl/SdlError.hpp"

namespace platform {

namespace {
constexpr std::size_t kTextures = 300;
constexpr std::size_t kLineLength = 48;
// Sizes only change with the window; past this many, the old ones are not coming back.
constexpr std::size_t kFontSizes = 24;

std::uint32_t packed(SDL_Color c) {
  return static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
         static_cast<std::uint32_t>(c.b) << 8 | c.a;
}
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path fontFile)
    : renderer_(renderer), fontFile_(std::move(fontFile)), textures_(kTextures) {
  // Room in every slot for a line of the HUD, so that a new score shown in play allocates nothing.
  textures_.forEachKey([](auto& key) { std::get<0>(key).reserve(kLineLength); });
}

TextCache::Rendered TextCache::get(const std::string& text, int pixelSize, SDL_Color color) {
  if (text.empty()) return {};
  auto key = std::make_tuple(std::string_view(text), pixelSize, packed(color));
  Entry* entry = textures_.find(key);
  if (!entry) entry = &textures_.insert(key, render(text, pixelSize, color));
  return {entry->texture.get(), entry->width, entry->height};
}

TTF_Font* TextCache::font(int pixelSize) {
  if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second.get();
  if (fonts_.size() >= kFontSizes) fonts_.clear();
  FontPtr opened(TTF_OpenFont(fontFile_.string().c_str(), pixelSize));
  if (!opened) throw SdlError("cannot open the font " + fontFile_.string() + ": " + TTF_GetError());
  return fonts_.emplace(pixelSize, std::move(opened)).first->second.get();
}

TextCache::Entry TextCache::render(const std::string& text, int pixelSize, SDL_Color color) {
  // Rendered opaque and faded by the texture's alpha, the same for every version of SDL_ttf.
  SDL_Color opaque{color.r, color.g, color.b, 255};
  SurfacePtr surface(TTF_RenderUTF8_Blended(font(pixelSize), text.c_str(), opaque));
  if (!surface) return {};  // e.g. text that is not UTF-8: shown as nothing rather than ending the game
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!texture) throw SdlError(std::string("cannot upload text: ") + SDL_GetError());
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(texture.get(), color.a);
  return {std::move(texture), surface->w, surface->h};
}

}  // namespace platform
