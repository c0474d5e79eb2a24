#include "platform/sdl/SpriteCache.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <optional>
#include <thread>
#include <tuple>
#include <utility>

#include "platform/base/Numbers.hpp"
#include "platform/files/RegularFile.hpp"
#include "platform/files/SvgCrop.hpp"
#include "platform/files/UserPaths.hpp"
#include "platform/sdl/SdlError.hpp"

namespace platform {

namespace {
// A few screens' worth of sprites at a few sizes each.
constexpr std::size_t kCapacity = 300;

/// A part's own name, for the texture list and the files on disk: "table@0,0,1300x56".
std::string partName(const std::string& asset, const PictureRegion& r) {
  auto f = [](float v) { return Numbers::formatFloat(v); };
  return asset + "@" + f(r.x) + "," + f(r.y) + "," + f(r.width) + "x" + f(r.height);
}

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

/// A picture is never rasterized larger than this, in pixels: a sprite shown larger (a huge
/// size declared in its file, or a big scale) is drawn from this many, stretched. 4096 x 4096
/// takes 64 MB; 40000 x 40000 would take 6.4 GB and brought the rasterizer down.
constexpr double kMaxRasterPixels = 4096.0 * 4096.0;
constexpr int kMaxRasterSide = 8192;

/// The size to rasterize a picture shown at width x height: the same, or scaled down, shape
/// kept, to the limits above.
std::pair<int, int> rasterSize(int width, int height) {
  double area = static_cast<double>(width) * height;
  double k = std::min({1.0, std::sqrt(kMaxRasterPixels / area), static_cast<double>(kMaxRasterSide) / width,
                       static_cast<double>(kMaxRasterSide) / height});
  if (k >= 1.0) return {width, height};
  auto side = [k](int n) { return std::max(1, static_cast<int>(n * k)); };
  return {side(width), side(height)};
}

std::filesystem::path cacheFolder() {
#ifdef __EMSCRIPTEN__
  // A browser page's files live in memory: keeping sprites there would only cost time and memory.
  return {};
#endif
  std::filesystem::path root = UserPaths::defaultCacheDir();
  return root.empty() ? root : root / "sprites";
}
}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, const Assets& assets) : SpriteCache(renderer, assets, cacheFolder()) {}

SpriteCache::SpriteCache(SDL_Renderer* renderer, const Assets& assets, std::filesystem::path diskFolder)
    : renderer_(renderer), assets_(assets), disk_(std::move(diskFolder)), textures_(kCapacity) {}

SpriteCache::Probe SpriteCache::keyOf(const std::string& asset, int width, int height, const PictureRegion& region) {
  return {asset, width, height, region.x, region.y, region.width, region.height};
}

SDL_Texture* SpriteCache::get(const std::string& asset, int width, int height, const PictureRegion& region) {
  Probe key = keyOf(asset, width, height, region);
  if (TexturePtr* kept = textures_.find(key)) return kept->get();
  return textures_.insert(key, rasterize(asset, width, height, region)).get();
}

void SpriteCache::prepare(const std::vector<Want>& wants) {
  missing_.clear();
  for (const Want& w : wants) {
    auto same = [&w](const Want& m) {
      return *m.asset == *w.asset && m.width == w.width && m.height == w.height && m.region == w.region;
    };
    if (!textures_.find(keyOf(*w.asset, w.width, w.height, w.region)) &&
        std::none_of(missing_.begin(), missing_.end(), same))
      missing_.push_back(w);
  }
  if (missing_.empty()) return;
  std::vector<Picture> drawn(missing_.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < missing_.size(); i = next++) {
      try {
        drawn[i] = draw(missing_[i]);
      } catch (const std::exception&) {
        // left empty: `get` draws it again and reports what is wrong
      }
    }
  };
#ifdef __EMSCRIPTEN__
  std::size_t helpers = 0;  // a browser page has no threads
#else
  std::size_t helpers = std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), missing_.size()) - 1;
#endif
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < helpers; ++t) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  // Textures belong to the renderer's thread: they are made here, one after the other.
  for (std::size_t i = 0; i < missing_.size(); ++i) {
    const Want& w = missing_[i];
    if (drawn[i]) textures_.insert(keyOf(*w.asset, w.width, w.height, w.region), upload(drawn[i], *w.asset));
  }
}

Picture SpriteCache::draw(const Want& w) const {
  const std::string& asset = *w.asset;
  return picture(assets_.spritePath(asset), w.region.empty() ? asset : partName(asset, w.region), w.width, w.height,
                 w.region);
}

TexturePtr SpriteCache::rasterize(const std::string& asset, int width, int height, const PictureRegion& region) const {
  return upload(draw({&asset, width, height, region}), asset);
}

TexturePtr SpriteCache::upload(const Picture& picture, const std::string& asset) const {
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, picture.get()));
  if (!texture) throw SdlError("cannot upload sprite " + assets_.spritePath(asset).string() + ": " + SDL_GetError());
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  return texture;
}

Picture SpriteCache::picture(const std::filesystem::path& svgFile, const std::string& name, int width, int height,
                             const PictureRegion& region) const {
  std::string path = svgFile.string();
  IoError error;
  auto text = RegularFile::read(svgFile, Assets::kMaxSpriteSize, &error);
  if (!text) {
    if (error.kind == "FileNotFoundException") throw AssetError("missing sprite " + path);
    throw AssetError("cannot read sprite " + path + ": " + error.message);
  }
  std::string_view svg = *text;
  std::optional<std::string> part;
  if (!region.empty()) {
    part = SvgCrop::crop(svg, region);
    if (!part) throw AssetError("cannot cut a part out of sprite " + path);
    svg = *part;
  }
  std::tie(width, height) = rasterSize(width, height);
  if (Picture kept = disk_.load(name, svg, width, height)) return kept;
  SDL_RWops* data = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  Picture drawn(fitted(SurfacePtr(IMG_LoadSizedSVG_RW(data, width, height)), width, height));
  SDL_RWclose(data);
  if (!drawn) throw AssetError("cannot draw sprite " + path + ": " + IMG_GetError());
  disk_.store(name, svg, width, height, *drawn);
  return drawn;
}

}  // namespace platform
