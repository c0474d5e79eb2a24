/*
 * Checks how a fixed layout is fitted into a window of another shape, and how pointer positions
 * are carried between the two. One table of window sizes pins the viewport and whether bars are
 * drawn; another sends world points through the camera and viewport to the output and back through
 * toGame, so drawing and pointing must agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "platform/scene/Camera.hpp"
#include "platform/sdl/Letterbox.hpp"

using platform::Letterbox;
using platform::ScreenPoint;

namespace {

// SDL_Rect has no equality of its own; as text, two can be compared and a failure is readable.
std::string text(const SDL_Rect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
}

struct BoxCase {
  const char* name;
  int outW, outH, layoutW, layoutH;
  SDL_Rect viewport;
  // Lets GoogleTest print a case by its name instead of its raw bytes.
  friend std::ostream& operator<<(std::ostream& out, const BoxCase& c) { return out << c.name; }
};

class LetterboxFit : public ::testing::TestWithParam<BoxCase> {};

TEST_P(LetterboxFit, KeepsTheLayoutsAspectInTheLargestCentredArea) {
  const BoxCase& c = GetParam();
  Letterbox box(c.outW, c.outH, c.layoutW, c.layoutH);
  EXPECT_EQ(text(box.viewport()), text(c.viewport));
  // Bars are due exactly when the viewport is not the whole output, which counts as at least 1 by
  // 1 even for a minimised window.
  EXPECT_EQ(box.bars(), text(c.viewport) != text({0, 0, std::max(1, c.outW), std::max(1, c.outH)}));
}

// NarrowPhoneOnATable: a width of 720 allows a height of 720 * 720 / 1280 = 405, and half of the
// remaining 875 rows, rounded down, puts the top at 437. A layout of 0 by 0 takes the whole
// window.
INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxFit,
    ::testing::Values(BoxCase{"SameSize", 1280, 720, 1280, 720, {0, 0, 1280, 720}},
                      BoxCase{"SameAspectLarger", 1920, 1080, 1280, 720, {0, 0, 1920, 1080}},
                      BoxCase{"NotLaidOutYet", 800, 600, 0, 0, {0, 0, 800, 600}},
                      BoxCase{"WiderWindowBarsAtTheSides", 1600, 720, 1280, 720, {160, 0, 1280, 720}},
                      BoxCase{"TallerWindowBarsAboveAndBelow", 1280, 1024, 1280, 720, {0, 152, 1280, 720}},
                      BoxCase{"NarrowPhoneOnATable", 720, 1280, 1280, 720, {0, 437, 720, 405}},
                      BoxCase{"HighDpiPixels", 2560, 2048, 1280, 720, {0, 304, 2560, 1440}},
                      BoxCase{"MinimisedToNothing", 0, 0, 1280, 720, {0, 0, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

struct MapCase {
  int outW, outH, layoutW, layoutH;
};

class LetterboxPointer : public ::testing::TestWithParam<MapCase> {};

// What the player points at is what the game's camera finds there: the world point drawn under
// an output pixel (through the viewport) is the one the game reads from the mapped pixel (through
// the whole output).
TEST_P(LetterboxPointer, LandsOnTheWorldPointDrawnUnderIt) {
  auto [ow, oh, lw, lh] = GetParam();
  Letterbox box(ow, oh, lw, lh);
  SDL_Rect v = box.viewport();
  platform::Camera camera;
  camera.worldHeight = 9.0f;
  // An off-centre camera keeps an error in the offsets from cancelling out.
  camera.center = {-0.1f, 0.05f};
  for (platform::Vec2 world : {platform::Vec2{0, 0}, platform::Vec2{-7.5f, 4.0f}, platform::Vec2{6.25f, -3.5f}}) {
    ScreenPoint drawn = camera.worldToScreen(world, v.w, v.h);
    ScreenPoint output{drawn.x + v.x, drawn.y + v.y};
    platform::Vec2 read = camera.screenToWorld(box.toGame(output), ow, oh);
    EXPECT_NEAR(read.x, world.x, 1e-4);
    EXPECT_NEAR(read.y, world.y, 1e-4);
    ScreenPoint back = box.toOutput(box.toGame(output));
    EXPECT_NEAR(back.x, output.x, 1e-9);
    EXPECT_NEAR(back.y, output.y, 1e-9);
  }
}

// The last case fits a square layout: 1440 by 1440 pixels with 560 on either side.
INSTANTIATE_TEST_SUITE_P(Windows, LetterboxPointer,
                         ::testing::Values(MapCase{1280, 720, 1280, 720}, MapCase{1600, 720, 1280, 720},
                                           MapCase{1280, 1024, 1280, 720}, MapCase{720, 1280, 1280, 720},
                                           MapCase{2560, 1440, 1000, 1000}));

TEST(Letterbox, WithoutBarsThePointerIsUntouched) {
  // Both sizes are 16:9, so the smaller layout adds no bars and no scaling to the pointer; the
  // results must be exactly equal.
  Letterbox box(1280, 720, 640, 360);
  ScreenPoint p{123.25, 456.5};
  EXPECT_EQ(box.toGame(p), p);
  EXPECT_EQ(box.toOutput(p), p);
}

}  // namespace
