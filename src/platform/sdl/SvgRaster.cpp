#include "platform/sdl/SvgRaster.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
/// A picture is never rasterized larger than this, in pixels: a sprite shown larger (a huge
/// size declared in its file, or a big scale) is drawn from this many, stretched. 4096 x 4096
/// takes 64 MB; 40000 x 40000 would take 6.4 GB and brought the rasterizer down.
constexpr double kMaxRasterPixels = 4096.0 * 4096.0;
constexpr int kMaxRasterSide = 8192;

/// The rasterizer rounds its picture's size up, often a pixel past what was asked for (1561x841
/// for 1560x840): stretched back into the asked size, the whole sprite would be resampled and its
/// far edge moved. Cut to the asked size instead, every pixel stays where it was drawn.
SurfacePtr fitted(SurfacePtr surface, int width, int height) {
  if (!surface || (surface->w <= width && surface->h <= height)) return surface;
  SDL_Rect keep{0, 0, std::min(width, surface->w), std::min(height, surface->h)};
  SurfacePtr cut(SDL_CreateRGBSurfaceWithFormat(0, keep.w, keep.h, 32, surface->format->format));
  if (!cut) return surface;
  SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
  SDL_BlitSurface(surface.get(), &keep, cut.get(), nullptr);
  return cut;
}
}  // namespace

std::pair<int, int> SvgRaster::size(int width, int height) {
  double area = static_cast<double>(width) * height;
  double k = std::min({1.0, std::sqrt(kMaxRasterPixels / area), static_cast<double>(kMaxRasterSide) / width,
                       static_cast<double>(kMaxRasterSide) / height});
  if (k >= 1.0) return {width, height};
  auto side = [k](int n) { return std::max(1, static_cast<int>(n * k)); };
  return {side(width), side(height)};
}

Picture SvgRaster::draw(std::string_view svg, int width, int height) {
  SDL_RWops* data = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  Picture drawn(fitted(SurfacePtr(IMG_LoadSizedSVG_RW(data, width, height)), width, height));
  SDL_RWclose(data);
  return drawn;
}

}  // namespace platform
