#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SdlFixture.hpp"
#include "platform/files/Assets.hpp"
#include "platform/sdl/FontLocator.hpp"
#include "platform/sdl/RasterQueue.hpp"
#include "platform/sdl/SceneRenderer.hpp"
#include "platform/sdl/SpriteCache.hpp"
#include "platform/sdl/SvgRaster.hpp"

namespace {

// The fixture's window size.
constexpr int kW = 400, kH = 200;

/// The page's raster workers cannot run here: this stands in for them, drawing each job with the
/// same rasterizer, on this thread, only when the test lets it finish.
class HeldQueue : public platform::RasterQueue {
 public:
  struct Job {
    int id;
    std::string svg;
    int width, height;
  };
  std::vector<Job> posted;
  bool refuses = false;

  bool post(int job, std::string_view svg, int width, int height) override {
    if (refuses) return false;
    posted.push_back({job, std::string(svg), width, height});
    return true;
  }
  std::optional<platform::Picture> take(int job) override {
    auto it = back_.find(job);
    if (it == back_.end()) return std::nullopt;
    platform::Picture picture = std::move(it->second);
    back_.erase(it);
    return picture;
  }
  /// Every job posted so far comes back, drawn or (failing) empty.
  void finish(bool drawn = true) {
    for (; finished_ < posted.size(); ++finished_) {
      const Job& j = posted[finished_];
      back_[j.id] = drawn ? platform::SvgRaster::draw(j.svg, j.width, j.height) : platform::Picture();
    }
  }

 private:
  std::map<int, platform::Picture> back_;
  std::size_t finished_ = 0;
};

/// A software renderer over a surface the test reads back.
struct Canvas {
  platform::SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32)};
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
  ~Canvas() { SDL_DestroyRenderer(renderer); }
  void fill(SDL_Color c) { SDL_FillRect(surface.get(), nullptr, SDL_MapRGB(surface->format, c.r, c.g, c.b)); }
  Rgb at(int x, int y) const {
    const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }
};

/// A window whose renderer is made only when its first frame's pictures have gone to the queue,
/// and whose frames wait for them, as a page's does.
class LaterFrontend : public platform::SdlFrontend {
 public:
  LaterFrontend(const std::filesystem::path& assets, platform::RasterQueue& queue)
      : SdlFrontend(platform::WindowPlacement{kW, kH, std::nullopt, std::nullopt, false}, assets, Fit::AsAsked, true) {
    sceneRenderer().sprites().sendAwayTo(&queue);
    waitsForPictures_ = true;
  }
  using SdlFrontend::prepareFirstFrame;
  bool drew() const { return lastDrawn_; }
};

using RasterQueueTest = SdlFixture;
static_assert(kW == 400 && kH == 200);

void redInTheMiddle(platform::Scene& s) {
  auto& o = s.createObject("red");
  o.addSprite("red");
}

}  // namespace

// What the cache does with each way a job can go.
TEST_F(RasterQueueTest, ASpriteSentAwayIsDrawnOnceWhereverItEnds) {
  const struct Case {
    const char* name;
    const char* asset;
    bool refuses, drawnThere, sent;
  } cases[] = {
      {"drawn there", "red", false, true, true},
      {"failed there, drawn here", "red", false, false, true},
      {"refused, drawn here at once", "red", true, false, false},
      {"missing, never sent", "gone", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas;
    platform::Assets assets(dir / "assets");
    platform::SpriteCache cache(canvas.renderer, assets, {});
    HeldQueue queue;
    queue.refuses = c.refuses;
    cache.sendAwayTo(&queue);
    const std::string asset = c.asset;
    std::vector<platform::SpriteCache::Want> wants{{&asset, 40, 40, {}}};
    EXPECT_EQ(cache.prepare(wants), !c.sent);
    EXPECT_EQ(cache.prepare(wants), !c.sent) << "asked again while it is away";
    ASSERT_EQ(queue.posted.size(), c.sent ? 1u : 0u) << "sent once, however often it is asked for";
    queue.finish(c.drawnThere);
    EXPECT_TRUE(cache.prepare(wants));
    EXPECT_TRUE(cache.prepare(wants));
    EXPECT_EQ(queue.posted.size(), c.sent ? 1u : 0u) << "never sent again";
    if (c.asset == std::string("gone"))
      EXPECT_THROW(cache.get(asset, 40, 40), platform::AssetError);
    else
      EXPECT_TRUE(cache.get(asset, 40, 40));
  }
}

TEST_F(RasterQueueTest, AFrameWaitingForItsPicturesLeavesTheScreenAlone) {
  load(redInTheMiddle);
  Canvas canvas;
  platform::Assets assets(dir / "assets");
  platform::SceneRenderer renderer(canvas.renderer, assets, platform::FontLocator::dejaVuSansBold());
  HeldQueue queue;
  renderer.sprites().sendAwayTo(&queue);
  SDL_Rect area{0, 0, kWidth, kHeight};
  using Unready = platform::SceneRenderer::Unready;
  canvas.fill({0, 255, 0, 255});
  EXPECT_FALSE(renderer.draw(*game, 1.0, area, Unready::Wait));
  EXPECT_TRUE(renderer.waiting());
  EXPECT_EQ(canvas.at(kWidth / 2, kHeight / 2), (Rgb{0, 255, 0})) << "not cleared, not drawn";
  EXPECT_EQ(canvas.at(2, 2), (Rgb{0, 255, 0}));
  // A screenshot cannot wait: it draws what is still away itself.
  EXPECT_TRUE(renderer.draw(*game, 1.0, area, Unready::DrawHere));
  EXPECT_EQ(canvas.at(kWidth / 2, kHeight / 2), kRed);
  queue.finish();
  canvas.fill({0, 255, 0, 255});
  EXPECT_TRUE(renderer.draw(*game, 1.0, area, Unready::Wait));
  EXPECT_FALSE(renderer.waiting());
  EXPECT_EQ(canvas.at(kWidth / 2, kHeight / 2), kRed);
  EXPECT_EQ(canvas.at(2, 2), kBackground);
}

TEST_F(RasterQueueTest, TheFirstFramesPicturesGoAwayBeforeTheRendererIsMade) {
  load(redInTheMiddle);
  HeldQueue queue;
  LaterFrontend later(dir / "assets", queue);
  EXPECT_EQ(later.width(), kWidth) << "sized as its window before there is a renderer";
  EXPECT_EQ(later.height(), kHeight);
  EXPECT_TRUE(later.screenshot(dir / "early.png")) << "nothing to read back yet";
  later.prepareFirstFrame(*game);
  ASSERT_EQ(queue.posted.size(), 1u);
  EXPECT_EQ(queue.posted[0].width, 20);  // one world unit at 20 pixels a unit
  later.present(*game);
  EXPECT_FALSE(later.drew()) << "the red square is still away";
  queue.finish();
  later.present(*game);
  EXPECT_TRUE(later.drew());
  auto file = dir / "later.png";
  ASSERT_FALSE(later.screenshot(file));
  Shot shot(file);
  EXPECT_EQ(rgb(at(shot, 0, 0)), kRed);
  EXPECT_EQ(queue.posted.size(), 1u);
}

TEST_F(RasterQueueTest, AFrameOfANewSizeIsDrawnAtOnce) {
  load(redInTheMiddle);
  HeldQueue queue;
  LaterFrontend later(dir / "assets", queue);
  later.prepareFirstFrame(*game);
  queue.finish();
  later.present(*game);
  ASSERT_TRUE(later.drew());
  // A canvas resized shows nothing until it is drawn again: that frame does not wait.
  SDL_SetWindowSize(later.window(), kW * 2, kH * 2);
  later.poll();
  ASSERT_EQ(later.width(), kW * 2);
  later.present(*game);
  EXPECT_TRUE(later.drew());
  EXPECT_EQ(queue.posted.size(), 1u) << "the red square at its new size drawn here, not sent away";
}
