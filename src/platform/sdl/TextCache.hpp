#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/sdl/SdlPtr.hpp"
#include "platform/sdl/TextureLru.hpp"

namespace platform {

/// Lines of text rendered once per string, pixel size and colour, and the font opened once per
/// pixel size.
class TextCache {
 public:
  struct Rendered {
    SDL_Texture* texture = nullptr;  // nullptr when there is nothing to show
    int width = 0;
    int height = 0;
  };

  /// With no renderer yet (useRenderer), nothing may be got.
  TextCache(SDL_Renderer* renderer, std::filesystem::path fontFile);
  void useRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }

  /// Throws SdlError when the font file cannot be opened at that size.
  Rendered get(const std::string& text, int pixelSize, SDL_Color color);

 private:
  struct Entry {
    TexturePtr texture;
    int width = 0;
    int height = 0;
  };
  TTF_Font* font(int pixelSize);
  Entry render(const std::string& text, int pixelSize, SDL_Color color);

  SDL_Renderer* renderer_;
  std::filesystem::path fontFile_;
  std::map<int, FontPtr> fonts_;
  TextureLru<std::tuple<std::string, int, std::uint32_t>, Entry> textures_;  // by text, pixel size, colour
};

}  // namespace platform
