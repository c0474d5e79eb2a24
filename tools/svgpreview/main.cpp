// carom_svgpreview: rasterizes one sprite through SDL2_image and writes it as a PNG, so a sprite
// can be judged exactly as the game will draw it (nanosvg drops text, filters, masks and <use>).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include "PreviewOptions.hpp"
#include "SvgRaster.hpp"

namespace {

int render(const PreviewOptions& options) {
  SvgRaster raster(options.svgPath, options.width, options.height);
  bool ok = raster.ok();
  if (ok && options.backdrop) ok = raster.flattenOver(*options.backdrop);
  if (ok) ok = raster.savePng(options.pngPath);
  if (!ok) {
    std::fprintf(stderr, "carom: %s\n", raster.error().c_str());
    return 1;
  }
  std::printf("%s: %dx%d -> %s\n", options.svgPath.c_str(), raster.width(), raster.height(), options.pngPath.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = PreviewOptions::parse(argc, argv);
  if (!options) return 2;
  // No window and no renderer: surfaces alone need only the core library.
  if (SDL_Init(0) != 0) {
    std::fprintf(stderr, "carom: cannot start SDL: %s\n", SDL_GetError());
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);
  const int status = render(*options);
  IMG_Quit();
  SDL_Quit();
  return status;
}
