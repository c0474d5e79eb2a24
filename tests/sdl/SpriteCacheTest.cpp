#include <SDL.h>
#include <gtest/gtest.h>

#include "TempDir.hpp"
#include "platform/files/Assets.hpp"
#include "platform/sdl/SpriteCache.hpp"

namespace {

// The rasterizer rounds sizes up: at these sizes it made pictures a pixel wider and taller than
// asked, which then were squeezed back when drawn.
TEST(SpriteCache, APictureHasExactlyTheSizeAskedForDrawnOrReadBack) {
  TempDir dir;
  dir.write("assets/sprites/table.svg",
            R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="1300px" height="700px" viewBox="0 0 1300 700">)svg"
            R"svg(<rect width="1300" height="700" fill="#224488"/></svg>)svg");
  platform::SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32));
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
  ASSERT_TRUE(renderer);
  platform::Assets assets(dir / "assets");
  platform::SpriteCache cache(renderer, assets, dir / "cache");
  const struct { int width, height; } sizes[] = {{1560, 840}, {1500, 808}, {802, 432}, {390, 210}};
  for (auto size : sizes) {
    SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
    for (const char* pass : {"drawn", "read back"}) {
      platform::Picture p = cache.picture(assets.spritePath("table"), "table", size.width, size.height);
      ASSERT_TRUE(p) << pass;
      EXPECT_EQ(p->w, size.width) << pass;
      EXPECT_EQ(p->h, size.height) << pass;
      // The bottom-right pixel, found by pitch for the row and 4 bytes a pixel: at 390 x 210 that
      // is 209 rows down and 389 pixels in. Its fourth byte is read as alpha.
      const auto* last = static_cast<const Uint8*>(p->pixels) + (p->h - 1) * p->pitch + (p->w - 1) * 4;
      EXPECT_GT(last[3], 100) << pass << ": the far corner is picture, not the rounding's empty edge";
    }
  }
  SDL_DestroyRenderer(renderer);
}

// A sprite that declares itself 40000 px square (or is shown that large) would take 6.4 GB to
// rasterize, and brought the rasterizer down: it is drawn from a bounded picture of its shape.
TEST(SpriteCache, AHugeSpriteIsRasterizedAtABoundedSize) {
  TempDir dir;
  dir.write("assets/sprites/huge.svg",
            R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40000" height="20000" viewBox="0 0 40000 20000">)svg"
            R"svg(<rect width="40000" height="20000" fill="#224488"/></svg>)svg");
  platform::SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32));
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
  ASSERT_TRUE(renderer);
  platform::Assets assets(dir / "assets");
  platform::SpriteCache cache(renderer, assets, {});
  platform::Picture p = cache.picture(assets.spritePath("huge"), "huge", 40000, 20000);
  ASSERT_TRUE(p);
  EXPECT_LE(static_cast<double>(p->w) * p->h, 4096.0 * 4096.0);
  EXPECT_NEAR(static_cast<double>(p->w) / p->h, 2.0, 0.01);
  EXPECT_TRUE(cache.get("huge", 40000, 20000));
  EXPECT_EQ(cache.picture(assets.spritePath("huge"), "huge", 1300, 700)->w, 1300);  // small ones as asked
  SDL_DestroyRenderer(renderer);
}

}  // namespace
