/*
 * Holds one SDL surface from loading to saving: the constructor rasterizes the file into it, and
 * flattening swaps it for an opaque copy. Check ok() first, since flattening reads the surface's
 * size without a null test.
 */
#include "SvgRaster.hpp"

#include <SDL.h>
#include <SDL_image.h>

SvgRaster::SvgRaster(const std::string& svgPath, int width, int height) {
  SDL_RWops* file = SDL_RWFromFile(svgPath.c_str(), "rb");
  if (file == nullptr) {
    why = "cannot open " + svgPath + ": " + SDL_GetError();
    return;
  }
  surface = IMG_LoadSizedSVG_RW(file, width, height);
  // The SVG loader leaves the stream open, so it is closed here whether or not rasterizing worked.
  SDL_RWclose(file);
  if (surface == nullptr) why = "cannot rasterize " + svgPath + ": " + IMG_GetError();
}

SvgRaster::~SvgRaster() { SDL_FreeSurface(surface); }

int SvgRaster::width() const { return surface ? surface->w : 0; }
int SvgRaster::height() const { return surface ? surface->h : 0; }

bool SvgRaster::flattenOver(std::uint32_t rgb) {
  SDL_Surface* flat = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGBA32);
  if (flat == nullptr) {
    why = std::string("cannot make the backdrop: ") + SDL_GetError();
    return false;
  }
  const Uint32 colour = SDL_MapRGBA(flat->format, (rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff, 0xff);
  SDL_FillRect(flat, nullptr, colour);
  // Blending lets the sprite's alpha weigh it against the backdrop; a plain copy would overwrite
  // the colour.
  SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(surface, nullptr, flat, nullptr);
  SDL_FreeSurface(surface);
  surface = flat;
  return true;
}

bool SvgRaster::savePng(const std::string& pngPath) {
  if (IMG_SavePNG(surface, pngPath.c_str()) == 0) return true;
  why = "cannot write " + pngPath + ": " + IMG_GetError();
  return false;
}
