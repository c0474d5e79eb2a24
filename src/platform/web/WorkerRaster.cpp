#include "platform/web/WorkerRaster.hpp"

#include <emscripten.h>

#include <cstdlib>

#include "platform/sdl/SvgRaster.hpp"

namespace platform {

namespace {
EM_JS(int, poolUsable, (), { return Module.caromRaster && Module.caromRaster.usable() ? 1 : 0; });
EM_JS(int, poolPost, (int job, const char* svg, int length, int width, int height),
      { return Module.caromRaster.post(job, svg, length, width, height) ? 1 : 0; });
EM_JS(int, poolState, (int job, int* sizes), { return Module.caromRaster.state(job, sizes); });
EM_JS(void, poolCopy, (int job, void* into, int pitch), { Module.caromRaster.copy(job, into, pitch); });
EM_JS(void, poolDrop, (int job), { Module.caromRaster.drop(job); });
constexpr int kWaiting = 0, kDone = 1;
}  // namespace

bool WorkerRaster::available() { return poolUsable() != 0; }

bool WorkerRaster::post(int job, std::string_view svg, int width, int height) {
  return poolPost(job, svg.data(), static_cast<int>(svg.size()), width, height) != 0;
}

std::optional<Picture> WorkerRaster::take(int job) {
  int sizes[2] = {0, 0};
  int state = poolState(job, sizes);
  if (state == kWaiting) return std::nullopt;
  if (state != kDone) return Picture();
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, sizes[0], sizes[1], 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    poolDrop(job);
    return Picture();  // drawn here, where the same shortage is told
  }
  poolCopy(job, surface->pixels, surface->pitch);
  return Picture(std::move(surface));
}

}  // namespace platform

/// Called by a raster worker on its own instance of this module, never by the game: the SVG text
/// at `svg` drawn at width x height, as RGBA32 rows of width * 4 bytes in memory the worker
/// frees, its size in outWidth x outHeight; null when it cannot be drawn. May touch nothing but
/// the rasterizer and the heap: no constructor of the game has run there.
extern "C" EMSCRIPTEN_KEEPALIVE unsigned char* carom_raster(const char* svg, int length, int width, int height,
                                                            int* outWidth, int* outHeight) {
  platform::Picture drawn = platform::SvgRaster::draw({svg, static_cast<std::size_t>(length)}, width, height);
  if (!drawn) return nullptr;
  auto* pixels = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(drawn->w) * drawn->h * 4));
  if (!pixels || SDL_ConvertPixels(drawn->w, drawn->h, drawn->format->format, drawn->pixels, drawn->pitch,
                                   SDL_PIXELFORMAT_RGBA32, pixels, drawn->w * 4) != 0) {
    std::free(pixels);
    return nullptr;
  }
  *outWidth = drawn->w;
  *outHeight = drawn->h;
  return pixels;
}
