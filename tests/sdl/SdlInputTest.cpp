/*
 * Checks how queued SDL events become input frames and how window coordinates relate to pixels.
 * The pointer tests push all their events first, then poll once per expected frame and compare the
 * descriptions. Each poll may hand out at most one press, release or back key, so later ones wait
 * for the next frame. The scale tests need no window and only convert points between window units
 * and pixels.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SdlEvents.hpp"
#include "platform/scene/Camera.hpp"
#include "platform/sdl/SdlFrontend.hpp"
#include "platform/sdl/WindowScale.hpp"

using platform::InputFrame;
using platform::ScreenPoint;
using namespace events;

namespace {

constexpr int kWidth = 400, kHeight = 200;

class SdlInput : public ::testing::Test {
 protected:
  SdlInput() : frontend(kWidth, kHeight, false, std::filesystem::temp_directory_path()) {
    // Without this, those events would still be queued when the first test frame is polled.
    frontend.poll();  // the window's own start-up events
  }

  std::vector<std::string> framesAfter(const std::vector<SDL_Event>& events, int count) {
    // Takes a copy because SDL_PushEvent wants a pointer to a non-const event.
    for (SDL_Event e : events) SDL_PushEvent(&e);
    std::vector<std::string> frames;
    for (int i = 0; i < count; ++i) frames.push_back(describe(frontend.poll()));
    return frames;
  }

  platform::SdlFrontend frontend;
};

struct InputCase {
  const char* name;
  std::vector<SDL_Event> events;  // all pushed before the first frame
  std::vector<std::string> frames;
  friend std::ostream& operator<<(std::ostream& out, const InputCase& c) { return out << c.name; }
};

class PointerFrames : public SdlInput, public ::testing::WithParamInterface<InputCase> {};

TEST_P(PointerFrames, HandOutOneDiscreteEventPerFrame) {
  const InputCase& c = GetParam();
  // The length of the expected list sets the number of polls. A quiet frame at its end shows that
  // a press or release is not reported twice.
  EXPECT_EQ(framesAfter(c.events, static_cast<int>(c.frames.size())), c.frames);
}

// In the drag case the moves to 2,2 and 3,3 share a frame with the release at 4,4, while 9,9 waits
// for the next. Finger positions are scaled by the window: 0.25 * 400 = 100 and 0.5 * 200 = 100.
// The second finger and the events SDL marks as synthetic leave no trace. A repeated Escape takes
// no frame of its own, so the two back frames come from Escape and AC_BACK.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointerFrames,
    ::testing::Values(
        InputCase{"ClickWithinOneFrame", {down(10, 20), up(12, 22)}, {"press 10,20 held", "release 12,22", "12,22"}},
        InputCase{"MovesCollapseToTheLatest", {move(5, 5), move(7, 8)}, {"7,8"}},
        InputCase{"DragKeepsItsMovesBeforeTheRelease",
                  {down(1, 1), move(2, 2), move(3, 3), up(4, 4), move(9, 9)},
                  {"press 1,1 held", "release 4,4", "9,9"}},
        InputCase{"TwoClicksTakeFourFrames",
                  {down(1, 1), up(1, 1), down(5, 5), up(5, 5)},
                  {"press 1,1 held", "release 1,1", "press 5,5 held", "release 5,5", "5,5"}},
        InputCase{"OnlyTheLeftButton", {button(SDL_MOUSEBUTTONDOWN, 3, 3, SDL_BUTTON_RIGHT), move(4, 4)}, {"4,4"}},
        InputCase{"FirstFingerIsThePointer",
                  {finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f), finger(SDL_FINGERDOWN, 8, 0.75f, 0.5f),
                   finger(SDL_FINGERMOTION, 8, 0.8f, 0.5f), finger(SDL_FINGERUP, 8, 0.8f, 0.5f),
                   finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f), finger(SDL_FINGERUP, 7, 0.5f, 0.25f)},
                  {"press 100,100 held", "release 200,50", "200,50"}},
        InputCase{"MouseIgnoredWhileAFingerIsDown",
                  {finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), down(1, 1), move(2, 2), up(3, 3)},
                  {"press 200,100 held", "200,100 held"}},
        InputCase{"SyntheticEventsCountOnce",
                  {button(SDL_MOUSEBUTTONDOWN, 9, 9, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), move(9, 9, SDL_TOUCH_MOUSEID),
                   finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
                  {"0,0"}},
        InputCase{
            "BackKeys",
            {key(SDL_SCANCODE_ESCAPE), key(SDL_SCANCODE_ESCAPE, 1), key(SDL_SCANCODE_AC_BACK), key(SDL_SCANCODE_A)},
            {"back 0,0", "back 0,0", "0,0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlInput, ClosingTheWindowIsSeen) {
  EXPECT_FALSE(frontend.closeRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // The quit event only counts once poll() has taken it from the queue.
  frontend.poll();
  EXPECT_TRUE(frontend.closeRequested());
}

TEST_F(SdlInput, PointerPixelsMapBackOntoTheWorldPointUnderThem) {
  platform::Camera camera;
  camera.center = {0.5f, -0.25f};
  platform::Vec2 world{1.75f, -0.5f};  // lands on whole pixels at 20 pixels per unit
  // The point is 1.25 right of the centre and 0.25 below it, so it lands 25 pixels right and 5
  // down: (225, 105) in a 400 by 200 picture. Mouse events carry whole numbers, so a fraction
  // would be lost on the way.
  ScreenPoint pixel = camera.worldToScreen(world, frontend.width(), frontend.height());
  ScreenPoint window = frontend.scale().toWindow(pixel);
  SDL_Event e = move(static_cast<int>(window.x), static_cast<int>(window.y));
  SDL_PushEvent(&e);
  InputFrame f = frontend.poll();
  EXPECT_EQ(f.position, pixel);
  EXPECT_EQ(camera.screenToWorld(f.position, frontend.width(), frontend.height()), world);
}

}  // namespace

struct ScaleCase {
  int windowW, windowH, pixelW, pixelH;
};

class WindowScaleRoundTrip : public ::testing::TestWithParam<ScaleCase> {};

// Converts points from pixels to window units and back. With a 640 by 360 window over 1280 by 720
// pixels the factor is 2, so pixel (100, 50) is window point (50, 25).
TEST_P(WindowScaleRoundTrip, PixelsToWindowAndBack) {
  auto [ww, wh, pw, ph] = GetParam();
  platform::WindowScale scale(ww, wh, pw, ph);
  for (ScreenPoint p : {ScreenPoint{0, 0}, ScreenPoint{pw * 0.37, ph * 0.81}, ScreenPoint{pw - 0.5, ph - 0.25}}) {
    ScreenPoint back = scale.fromWindow(scale.toWindow(p).x, scale.toWindow(p).y);
    EXPECT_DOUBLE_EQ(back.x, p.x);
    EXPECT_DOUBLE_EQ(back.y, p.y);
  }
  // The window's far corner has to map to the full pixel size, not to the last pixel.
  ScreenPoint corner = scale.fromWindow(ww, wh);
  EXPECT_DOUBLE_EQ(corner.x, pw);
  EXPECT_DOUBLE_EQ(corner.y, ph);
  ScreenPoint touch = scale.fromNormalized(0.5, 0.5);
  EXPECT_DOUBLE_EQ(touch.x, pw / 2.0);
  EXPECT_DOUBLE_EQ(touch.y, ph / 2.0);
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowScaleRoundTrip,
                         ::testing::Values(ScaleCase{1280, 720, 1280, 720}, ScaleCase{640, 360, 1280, 720},
                                           ScaleCase{1280, 800, 1920, 1200}),
                         [](const auto& info) {
                           const ScaleCase& c = info.param;
                           // GoogleTest needs unique names of letters, digits and underscores,
                           // such as Window640x360Pixels1280x720.
                           return "Window" + std::to_string(c.windowW) + "x" + std::to_string(c.windowH) + "Pixels" +
                                  std::to_string(c.pixelW) + "x" + std::to_string(c.pixelH);
                         });
