#pragma once

#include <cstdint>
#include <string>

struct SDL_Surface;

// One sprite rasterized by SDL2_image, the same call the game makes, so what the PNG shows is
// what the table will show.
class SvgRaster {
 public:
  // Loads and rasterizes; on failure the raster is empty and error() says why.
  SvgRaster(const std::string& svgPath, int width, int height);
  ~SvgRaster();
  SvgRaster(const SvgRaster&) = delete;
  SvgRaster& operator=(const SvgRaster&) = delete;

  bool ok() const { return surface != nullptr; }
  const std::string& error() const { return why; }
  int width() const;
  int height() const;

  // Paints the sprite over a flat 0xRRGGBB colour, as it would sit on a screen.
  bool flattenOver(std::uint32_t rgb);
  bool savePng(const std::string& pngPath);

 private:
  SDL_Surface* surface = nullptr;
  std::string why;
};
