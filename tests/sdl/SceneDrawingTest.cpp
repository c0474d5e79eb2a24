/*
 * Builds small scenes, draws them in an SDL window and checks single pixels of a screenshot read
 * back from disk. Most tests fill the scene in load(), call shoot() to present and save it, then
 * use at() to find the pixel for a world point. at() asks the loaded scene's camera, so load() has
 * to come first. The world origin is at pixel (200, 100) with 20 pixels per unit, and Rgb equality
 * allows a difference of 3 per channel.
 */
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "SdlFixture.hpp"
#include "platform/files/Assets.hpp"

using platform::GameObject;
using platform::Scene;
using platform::Text;

namespace {

// The asset name doubles as the object's name. Depth starts at z 0, so the draw order cases set
// the position again.
GameObject& spriteAt(Scene& s, const char* asset, float x, float y) {
  auto& o = s.createObject(asset);
  o.setPosition({x, y, 0});
  o.addSprite(asset);
  return o;
}

GameObject& lineAt(Scene& s, float x0, float x1, float y, float width, int caps) {
  auto& o = s.createObject("line");
  auto& line = o.addLine();
  line.material = {0, 1, 0, 1};
  line.startWidth = line.endWidth = width;
  line.capVertices = caps;
  line.setPointCount(2);
  line.setPoint(0, {x0, y, 0});
  line.setPoint(1, {x1, y, 0});
  return o;
}

constexpr Rgb kGreen{0, 255, 0};

}  // namespace

using SceneDrawing = SdlFixture;

TEST_F(SceneDrawing, EachKindShowsWhereTheCameraPutsIt) {
  load([](Scene& s) {
    spriteAt(s, "red", -5, 2);
    lineAt(s, -6, -2, -2, 0.5f, 8);
    auto& label = s.createObject("label");
    label.setPosition({3, 2, 0});
    label.addText("W").height = 1.0f;
    auto& faded = s.createObject("faded");
    faded.setPosition({5, -2, 0});
    faded.addImage("white").setAlpha(0.5f, 0);
  });
  Shot shot = shoot();
  ASSERT_TRUE(shot.ok());
  EXPECT_EQ(rgb(at(shot, -5, 2)), kRed);
  EXPECT_EQ(rgb(at(shot, -5.7f, 2)), kBackground);  // the one-unit square ends half a unit out
  EXPECT_EQ(rgb(at(shot, -4, -2)), kGreen);
  EXPECT_EQ(rgb(at(shot, -4, -1.6f)), kBackground);
  // Halfway between 255 and the background's 13, 17 and 23: (255 + 13) / 2 = 134, then 136 and
  // 139.
  EXPECT_EQ(rgb(at(shot, 5, -2)), (Rgb{134, 136, 139}));  // white half over the background
  EXPECT_EQ(rgb(at(shot, 0, 0)), kBackground);
  // World point (3, 2) is pixel (200 + 60, 100 - 40), the middle of this block. Counting bright
  // pixels avoids depending on the exact shape of the glyph.
  int lit = 0;
  for (int y = 45; y < 75; ++y)
    for (int x = 245; x < 275; ++x) lit += shot.at(x, y).r > 200;
  EXPECT_GT(lit, 40);  // a bold capital, about 20 pixels high, around (3, 2)
}

TEST_F(SceneDrawing, ScreenshotHasTheRendererSizeAndReportsAnUnwritableFile) {
  load([](Scene&) {});
  Shot shot = shoot();
  ASSERT_TRUE(shot.ok());
  EXPECT_EQ(shot.width(), frontend->width());
  EXPECT_EQ(shot.height(), frontend->height());
  auto error = frontend->screenshot(dir / "no-such-folder" / "shot.png");
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("no-such-folder"), std::string::npos);
}

// Red is created before blue, both on the same spot.
struct OrderCase {
  const char* name;
  // A higher order is drawn on top. Only equal orders let z decide, where the larger z is farther
  // away.
  int redOrder;
  float redZ;
  int blueOrder;
  float blueZ;
  Rgb onTop;
  friend std::ostream& operator<<(std::ostream& out, const OrderCase& c) { return out << c.name; }
};

class DrawOrder : public SdlFixture, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DrawOrder, DecidesWhichSpriteIsOnTop) {
  const OrderCase& c = GetParam();
  load([&](Scene& s) {
    auto& red = spriteAt(s, "red", 0, 0);
    red.sprite()->sortingOrder = c.redOrder;
    red.setPosition({0, 0, c.redZ});
    auto& blue = spriteAt(s, "blue", 0, 0);
    blue.sprite()->sortingOrder = c.blueOrder;
    blue.setPosition({0, 0, c.blueZ});
  });
  EXPECT_EQ(rgb(at(shoot(), 0, 0)), c.onTop);
}

// With everything equal, creation order decides. The last case sets two rules against each other:
// red is farther away, z 5 against -5, but its order 2 beats blue's 1.
INSTANTIATE_TEST_SUITE_P(Cases, DrawOrder,
                         ::testing::Values(OrderCase{"LaterObjectOnTop", 0, 0, 0, 0, kBlue},
                                           OrderCase{"HigherSortingOrderOnTop", 1, 0, 0, 0, kRed},
                                           OrderCase{"FartherZUnderneath", 0, 0, 0, 1, kRed},
                                           OrderCase{"NearerZOnTop", 0, 2, 0, -1, kBlue},
                                           OrderCase{"SortingOrderBeforeZ", 2, 5, 1, -5, kRed}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneDrawing, HiddenThingsAreNotDrawn) {
  load([](Scene& s) {
    spriteAt(s, "red", -4, 0).sprite()->enabled = false;
    auto& parent = s.createObject("parent");
    parent.setActive(false);
    // The child is not switched off itself, so only the parent's state can hide it.
    auto& child = s.createObject("child", &parent);
    child.setPosition({0, 0, 0});
    child.addSprite("blue");
    spriteAt(s, "white", 4, 0).sprite()->tint = {1, 1, 1, 0};
  });
  Shot shot = shoot();
  for (float x : {-4.0f, 0.0f, 4.0f}) EXPECT_EQ(rgb(at(shot, x, 0)), kBackground) << "at x " << x;
}

TEST_F(SceneDrawing, SpritesTurnFlipAndTakeTheirTint) {
  load([](Scene& s) {
    spriteAt(s, "bar", -5, 0);  // red left, blue right, two units wide
    spriteAt(s, "bar", 0, 0).setLocalScale({-1, 1});
    spriteAt(s, "bar", 5, 0).setRotation({0, 0, 90});  // counter-clockwise: red end at the bottom
    spriteAt(s, "white", 0, 3).sprite()->tint = {0, 0, 1, 1};
  });
  Shot shot = shoot();
  EXPECT_EQ(rgb(at(shot, -5.5f, 0)), kRed);
  EXPECT_EQ(rgb(at(shot, -4.5f, 0)), kBlue);
  EXPECT_EQ(rgb(at(shot, -0.5f, 0)), kBlue);
  EXPECT_EQ(rgb(at(shot, 0.5f, 0)), kRed);
  EXPECT_EQ(rgb(at(shot, 5, -0.5f)), kRed);
  EXPECT_EQ(rgb(at(shot, 5, 0.5f)), kBlue);
  // Upright, the bar is one unit wide and ends at x 5.5. Unturned it would reach 6 and cover this
  // point.
  EXPECT_EQ(rgb(at(shot, 5.8f, 0)), kBackground);
  EXPECT_EQ(rgb(at(shot, 0, 3)), kBlue);
}

TEST_F(SceneDrawing, ALowDetailSpriteCoversItsWholeSize) {
  load([](Scene& s) {
    spriteAt(s, "bar", -3, 0).sprite()->detail = 0.25f;
    spriteAt(s, "bar", 3, 0);
  });
  Shot shot = shoot();
  for (float x : {-3.0f, 3.0f}) {
    EXPECT_EQ(rgb(at(shot, x - 0.8f, 0.4f)), kRed) << "at x " << x;
    EXPECT_EQ(rgb(at(shot, x + 0.8f, -0.4f)), kBlue) << "at x " << x;
    EXPECT_EQ(rgb(at(shot, x + 1.2f, 0)), kBackground) << "at x " << x;
  }
}

TEST_F(SceneDrawing, PartsOfAPictureDrawnSideBySideShowTheWholeWithoutASeam) {
  // Gradients both ways and a thin line across the cuts, so a part a pixel off shows.
  dir.write("assets/sprites/ramp.svg",
            R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="260" height="140" viewBox="0 0 520 280">)svg"
            R"svg(<defs><linearGradient id="g" x2="1" y2="1"><stop offset="0" stop-color="#ff0000"/>)svg"
            R"svg(<stop offset="1" stop-color="#0000ff"/></linearGradient></defs>)svg"
            R"svg(<rect width="520" height="280" fill="url(#g)"/>)svg"
            R"svg(<path d="M0 30 L520 250" stroke="#ffffff" stroke-width="3"/></svg>)svg");
  // Each region is x, y, width and height from the picture's top left corner. 73 + 187 = 260 and
  // 41 + 99 = 140, so the parts meet without gap or overlap.
  const platform::PictureRegion parts[] = {{0, 0, 73, 41}, {73, 0, 187, 41}, {0, 41, 73, 99}, {73, 41, 187, 99}};
  platform::Vec2 centre;
  load([&](Scene& s) {
    spriteAt(s, "ramp", -3, 0);
    for (const auto& r : parts) spriteAt(s, "ramp", 3, 0).sprite()->setRegion(r);
    centre = s.objects()[1]->sprite()->visibleBounds().center;  // the top left part
  });
  // The part's middle is at (36.5, 20.5) in the picture, whose own middle is (130, 70). At 100
  // picture pixels per unit that is 0.935 left and 0.495 up.
  EXPECT_NEAR(centre.x, 3 - 0.935f, 1e-5f) << "a part's bounds are where it is drawn";
  EXPECT_NEAR(centre.y, 0.495f, 1e-5f);
  Shot shot = shoot();
  int worst = 0;
  // A step of 0.05 is one screen pixel, and the range stays inside the half size of 1.3 by 0.7.
  // The copies are exactly 120 pixels apart, so equal offsets can be compared directly.
  for (float y = -0.68f; y < 0.68f; y += 0.05f)
    for (float x = -1.28f; x < 1.28f; x += 0.05f) {
      SDL_Color whole = at(shot, x - 3, y), cut = at(shot, x + 3, y);
      worst = std::max({worst, std::abs(whole.r - cut.r), std::abs(whole.g - cut.g), std::abs(whole.b - cut.b)});
    }
  EXPECT_LE(worst, 3);
  EXPECT_EQ(rgb(at(shot, 4.5f, 0)), kBackground);
}

// Both lines end at x -2 with a half width of 0.5, and the probes at -1.7 are 0.3 past that. The
// last probe is 0.4 past and 0.35 off the axis, about 0.53 from the end point, so a round cap
// misses it.
TEST_F(SceneDrawing, LineEndsAreRoundOnlyWithCapVertices) {
  load([](Scene& s) {
    lineAt(s, -6, -2, 2, 1.0f, 0);
    lineAt(s, -6, -2, -2, 1.0f, 8);
  });
  Shot shot = shoot();
  // Just past the end on the axis: inside a half disc of radius 0.5, outside a square end.
  EXPECT_EQ(rgb(at(shot, -1.7f, 2)), kBackground);
  EXPECT_EQ(rgb(at(shot, -1.7f, -2)), kGreen);
  // Round, not a square pushed out by half the width: the corner of such a square stays empty.
  EXPECT_EQ(rgb(at(shot, -1.6f, -1.65f)), kBackground);
}

TEST_F(SceneDrawing, LineWidthGoesFromStartToEnd) {
  load([](Scene& s) { lineAt(s, -6, 6, 0, 0.2f, 0).line()->endWidth = 2.0f; });
  Shot shot = shoot();
  EXPECT_EQ(rgb(at(shot, -5.5f, 0)), kGreen);
  EXPECT_EQ(rgb(at(shot, -5.5f, 0.5f)), kBackground);  // about 0.28 wide there
  EXPECT_EQ(rgb(at(shot, 5.5f, 0.8f)), kGreen);        // about 1.9 wide there
}

struct AlignCase {
  const char* name;
  Text::Align align;
  // The values 0, 1 and 2 index measured[] in the test, so both must keep the same order.
  enum Edge { LeftEdge, Middle, RightEdge } against;  // which part of the line meets the object
  friend std::ostream& operator<<(std::ostream& out, const AlignCase& c) { return out << c.name; }
};

class TextAlign : public SdlFixture, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlign, PutsTheLineAgainstTheObject) {
  load([&](Scene& s) {
    auto& text = s.createObject("label").addText("MMM");
    text.height = 1.0f;
    text.align = GetParam().align;
  });
  Shot shot = shoot();
  // The box starts inside out, so the first lit pixel sets all four sides. If hi is still -1
  // afterwards, nothing was lit.
  int lo = kWidth, hi = -1, top = kHeight, bottom = -1;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (shot.at(x, y).g > 128) {
        lo = std::min(lo, x), hi = std::max(hi, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  ASSERT_GE(hi, 0) << "no text drawn";
  double measured[] = {static_cast<double>(lo), (lo + hi) / 2.0, static_cast<double>(hi)};
  EXPECT_NEAR(measured[GetParam().against], kWidth / 2.0, 4);  // the glyphs' side bearings
  EXPECT_NEAR((top + bottom) / 2.0, kHeight / 2.0, 4);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextAlign,
                         ::testing::Values(AlignCase{"Left", Text::Align::Left, AlignCase::LeftEdge},
                                           AlignCase{"Center", Text::Align::Center, AlignCase::Middle},
                                           AlignCase{"Right", Text::Align::Right, AlignCase::RightEdge}),
                         [](const auto& info) { return std::string(info.param.name); });

// Loading the scene has to accept the unknown name; the error is expected only from present().
TEST_F(SceneDrawing, MissingPictureIsAnAssetError) {
  load([](Scene& s) { s.createObject("ghost").addImage("nowhere"); });
  EXPECT_THROW(frontend->present(*game), platform::AssetError);
}

// The file exists while the scene is built and is gone before the first draw. The other four
// sprites have their pictures, and their success must not hide the one failure.
TEST_F(SceneDrawing, APictureGoneAmongManyDrawnAtOnceIsStillAnAssetError) {
  dir.write("assets/sprites/gone.svg", R"(<svg width="100" height="100"><rect width="100" height="100"/></svg>)");
  load([](Scene& s) {
    for (float x : {-6.0f, -3.0f, 3.0f, 6.0f}) spriteAt(s, x < 0 ? "red" : "blue", x, 0);
    spriteAt(s, "gone", 0, 0);
  });
  std::filesystem::remove(dir / "assets/sprites/gone.svg");  // after its size was read
  EXPECT_THROW(frontend->present(*game), platform::AssetError);
}
