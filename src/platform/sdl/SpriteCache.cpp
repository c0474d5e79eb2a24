/*
 * Turns SVG sprites into textures, keyed by asset, exact size and region. `get` looks in the
 * texture cache and on a miss goes the whole way at once: SVG text, disk cache or rasterizer,
 * upload. `prepare` does the same for a frame's sprites in bulk, on threads or through the queue,
 * but makes the textures on the calling thread. Pictures sent to the queue are tracked by job
 * number until a later `prepare` collects them, so it has to be called again while it returns
 * false.
 */
#include "platform/sdl/SpriteCache.hpp"

#include <algorithm>
#include <atomic>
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
#include "platform/sdl/SvgRaster.hpp"

namespace platform {

namespace {
// A few screens' worth of sprites at a few sizes each.
constexpr std::size_t kCapacity = 300;

/// A part's own name, for the texture list and the files on disk: "table@0,0,1300x56".
std::string partName(const std::string& asset, const PictureRegion& r) {
  auto f = [](float v) { return Numbers::formatFloat(v); };
  return asset + "@" + f(r.x) + "," + f(r.y) + "," + f(r.width) + "x" + f(r.height);
}

std::filesystem::path cacheFolder() {
#ifdef __EMSCRIPTEN__
  // A browser page's files live in memory: keeping sprites there would only cost time and memory.
  return {};
#endif
  std::filesystem::path root = UserPaths::defaultCacheDir();
  // An empty root stays empty, which turns the disk cache off; joined with the name it would
  // become a relative "sprites" folder.
  return root.empty() ? root : root / "sprites";
}
}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, const Assets& assets) : SpriteCache(renderer, assets, cacheFolder()) {}

SpriteCache::SpriteCache(SDL_Renderer* renderer, const Assets& assets, std::filesystem::path diskFolder)
    : renderer_(renderer), assets_(assets), disk_(std::move(diskFolder)), textures_(kCapacity) {}

// The probe views the asset's characters, so the string must outlive it.
SpriteCache::Probe SpriteCache::keyOf(const std::string& asset, int width, int height, const PictureRegion& region) {
  return {asset, width, height, region.x, region.y, region.width, region.height};
}

SDL_Texture* SpriteCache::get(const std::string& asset, int width, int height, const PictureRegion& region) {
  Probe key = keyOf(asset, width, height, region);
  if (TexturePtr* kept = textures_.find(key)) return kept->get();
  // Rasterizing comes first and may throw, in which case nothing is inserted. The cache keeps
  // ownership of the texture returned.
  return textures_.insert(key, rasterize(asset, width, height, region)).get();
}

bool SpriteCache::prepare(const std::vector<Want>& wants, bool mayWait) {
  // Taking a picture in uploads it, so without a renderer the finished ones stay in the queue and
  // still count as pending.
  if (queue_ && renderer_) takeFinished();
  missing_.clear();
  bool waiting = false;
  for (const Want& w : wants) {
    Probe key = keyOf(*w.asset, w.width, w.height, w.region);
    if (textures_.find(key)) continue;
    // One already sent is neither sent twice nor drawn here, even when the caller cannot wait.
    if (pending(key)) {
      waiting = true;
      continue;
    }
    auto same = [&w](const Want& m) {
      return *m.asset == *w.asset && m.width == w.width && m.height == w.height && m.region == w.region;
    };
    // The same sprite wanted twice in a frame is rasterized once.
    if (std::none_of(missing_.begin(), missing_.end(), same)) missing_.push_back(w);
  }
  if (missing_.empty()) return !waiting;
  if (queue_ && mayWait) {
    std::size_t before = missing_.size();
    // What is sent leaves the list; the rest is drawn below. With 5 missing and 3 sent, 2 remain,
    // and 2 < 5 means waiting.
    std::erase_if(missing_, [this](const Want& w) { return sendAway(w); });
    waiting = waiting || missing_.size() < before;
  }
  if (!renderer_) return false;  // nowhere to upload yet: what was not sent is drawn later
  drawHere(missing_);
  return !waiting;
}

void SpriteCache::drawHere(const std::vector<Want>& wants) {
  if (wants.empty()) return;
  std::vector<Picture> drawn(wants.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // The shared counter gives each index to one thread, so the slots of `drawn` need no lock.
    for (std::size_t i = next++; i < wants.size(); i = next++) {
      try {
        // An exception leaving a thread's function would end the program.
        drawn[i] = draw(wants[i]);
      } catch (const std::exception&) {
        // left empty: `get` draws it again and reports what is wrong
      }
    }
  };
#ifdef __EMSCRIPTEN__
  std::size_t helpers = 0;  // a browser page has no threads
#else
  // The calling thread works too, hence the minus one: 8 cores and 3 sprites make 2 helpers. The
  // core count may be reported as 0, and max keeps the subtraction from wrapping around.
  std::size_t helpers = std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), wants.size()) - 1;
#endif
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < helpers; ++t) threads.emplace_back(work);
  work();
  // `drawn` may be read only after every helper has finished.
  for (std::thread& t : threads) t.join();
  // Textures belong to the renderer's thread: they are made here, one after the other.
  for (std::size_t i = 0; i < wants.size(); ++i) {
    const Want& w = wants[i];
    if (drawn[i]) textures_.insert(keyOf(*w.asset, w.width, w.height, w.region), upload(drawn[i], *w.asset));
  }
}

bool SpriteCache::pending(const Probe& key) const {
  return std::any_of(sent_.begin(), sent_.end(), [&key](const Sent& s) { return Probe(s.key) == key; });
}

bool SpriteCache::sendAway(const Want& w) {
  Key key(*w.asset, w.width, w.height, w.region.x, w.region.y, w.region.width, w.region.height);
  // A picture the queue once failed to draw would fail there again, and the frame would keep
  // waiting for it.
  if (std::find(drawnHere_.begin(), drawnHere_.end(), key) != drawnHere_.end()) return false;
  std::string svg;
  try {
    svg = svgOf(assets_.spritePath(*w.asset), w.region);
  } catch (const AssetError&) {
    return false;  // drawn here, where it fails again and `get` reports it
  }
  // The key keeps the size asked for while the job gets the bounded one: 10000x5000 is sent as
  // 5792x2896.
  auto [width, height] = SvgRaster::size(w.width, w.height);
  if (!queue_->post(++lastJob_, svg, width, height)) return false;
  sent_.push_back({std::move(key), lastJob_});
  return true;
}

void SpriteCache::takeFinished() {
  std::erase_if(sent_, [this](Sent& s) {
    // No value means the job is still out; an empty picture means it came back undrawn. Either
    // answer ends the tracking.
    std::optional<Picture> back = queue_->take(s.job);
    if (!back) return false;
    const std::string& asset = std::get<0>(s.key);
    if (*back)
      textures_.insert(s.key, upload(*back, asset));
    else
      drawnHere_.push_back(s.key);  // the next prepare or `get` draws it, or says what is wrong
    return true;
  });
}

Picture SpriteCache::draw(const Want& w) const {
  const std::string& asset = *w.asset;
  // The region goes into the name, so that parts of one asset are kept on disk apart from each
  // other and from the whole.
  return picture(assets_.spritePath(asset), w.region.empty() ? asset : partName(asset, w.region), w.width, w.height,
                 w.region);
}

TexturePtr SpriteCache::rasterize(const std::string& asset, int width, int height, const PictureRegion& region) const {
  return upload(draw({&asset, width, height, region}), asset);
}

TexturePtr SpriteCache::upload(const Picture& picture, const std::string& asset) const {
  // SDL copies the pixels, so the picture may be freed afterwards.
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, picture.get()));
  if (!texture) throw SdlError("cannot upload sprite " + assets_.spritePath(asset).string() + ": " + SDL_GetError());
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  return texture;
}

std::string SpriteCache::svgOf(const std::filesystem::path& svgFile, const PictureRegion& region) const {
  std::string path = svgFile.string();
  IoError error;
  auto text = RegularFile::read(svgFile, Assets::kMaxSpriteSize, &error);
  if (!text) {
    if (error.kind == "FileNotFoundException") throw AssetError("missing sprite " + path);
    throw AssetError("cannot read sprite " + path + ": " + error.message);
  }
  if (region.empty()) return std::move(*text);
  std::optional<std::string> part = SvgCrop::crop(*text, region);
  if (!part) throw AssetError("cannot cut a part out of sprite " + path);
  return std::move(*part);
}

Picture SpriteCache::picture(const std::filesystem::path& svgFile, const std::string& name, int width, int height,
                             const PictureRegion& region) const {
  // The text is read even when the picture is on disk, because the disk cache matches on it: an
  // edited sprite is drawn anew.
  std::string svg = svgOf(svgFile, region);
  // Bounded before both load and store, so the two agree on the size.
  std::tie(width, height) = SvgRaster::size(width, height);
  if (Picture kept = disk_.load(name, svg, width, height)) return kept;
  Picture drawn = SvgRaster::draw(svg, width, height);
  if (!drawn) throw AssetError("cannot draw sprite " + svgFile.string() + ": " + SDL_GetError());
  disk_.store(name, svg, width, height, *drawn);
  return drawn;
}

}  // namespace platform
