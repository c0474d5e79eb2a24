#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/files/Assets.hpp"
#include "platform/scene/PictureRegion.hpp"
#include "platform/sdl/RasterQueue.hpp"
#include "platform/sdl/SdlPtr.hpp"
#include "platform/sdl/SpriteDiskCache.hpp"
#include "platform/sdl/TextureLru.hpp"

namespace platform {

/// SVG sprites rasterized at exactly the pixel size they are shown at, so they stay sharp at any
/// window size, and kept as textures for the frames after; also on disk, in the
/// player's cache folder, for the next start.
class SpriteCache {
 public:
  SpriteCache(SDL_Renderer* renderer, const Assets& assets);
  /// With the sprites kept in the given folder (none when empty).
  SpriteCache(SDL_Renderer* renderer, const Assets& assets, std::filesystem::path diskFolder);

  /// The sprite, or the region of it, at width x height pixels. Throws AssetError when its file
  /// is missing or broken.
  SDL_Texture* get(const std::string& asset, int width, int height, const PictureRegion& region = {});

  /// One texture a frame is about to draw, as `get` takes it.
  struct Want {
    const std::string* asset = nullptr;
    int width = 0, height = 0;
    PictureRegion region;
  };
  /// Rasterizes those not kept yet, several at a time on threads of their own, so that `get`
  /// finds them all; one that cannot be drawn is left for `get` to report. With all of them kept
  /// it allocates nothing. With a queue (sendAwayTo), those not kept yet go to it instead, unless
  /// the caller cannot wait (`mayWait` false), and false says that some of them are not back yet;
  /// each call first takes in what has come back.
  bool prepare(const std::vector<Want>& wants, bool mayWait = true);
  /// The renderer the textures are made for, when there was none at first: until then, prepare
  /// only sends pictures to the queue, and nothing may be got.
  void useRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }
  /// Sprites are rasterized by `queue` from now on, which outlives this cache; a page keeps none
  /// on disk, and neither does this with a queue.
  void sendAwayTo(RasterQueue* queue) { queue_ = queue; }
  /// Any SVG file, or the region of it, drawn at width x height, as kept on disk under `name` when
  /// it was drawn before; past 16 million pixels (or 8192 a side) it comes smaller, of the same
  /// shape, to be stretched. Throws AssetError when the file is missing or broken.
  Picture picture(const std::filesystem::path& svgFile, const std::string& name, int width, int height,
                  const PictureRegion& region = {}) const;

 private:
  using Key = std::tuple<std::string, int, int, float, float, float, float>;
  /// A key to look one up by, holding no copy of the name.
  using Probe = std::tuple<std::string_view, int, int, float, float, float, float>;
  static Probe keyOf(const std::string& asset, int width, int height, const PictureRegion& region);
  TexturePtr rasterize(const std::string& asset, int width, int height, const PictureRegion& region) const;
  Picture draw(const Want& want) const;
  TexturePtr upload(const Picture& picture, const std::string& asset) const;
  /// The SVG text a sprite, or the region of it, is rasterized from. Throws AssetError.
  std::string svgOf(const std::filesystem::path& svgFile, const PictureRegion& region) const;
  void drawHere(const std::vector<Want>& wants);
  /// Posts it to the queue; false when it stays to be drawn here.
  bool sendAway(const Want& want);
  void takeFinished();
  bool pending(const Probe& key) const;

  SDL_Renderer* renderer_;
  const Assets& assets_;
  SpriteDiskCache disk_;
  // By picture, size and region (x, y, width, height; all 0 for the whole picture).
  TextureLru<Key, TexturePtr> textures_;
  std::vector<Want> missing_;  // kept from frame to frame, so a frame with none allocates nothing
  /// A sprite the queue is drawing.
  struct Sent {
    Key key;
    int job = 0;
  };
  RasterQueue* queue_ = nullptr;
  std::vector<Sent> sent_;
  std::vector<Key> drawnHere_;  // came back undrawn: never sent away again
  int lastJob_ = 0;
};

}  // namespace platform
