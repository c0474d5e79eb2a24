#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "SdlEvents.hpp"
#include "SdlFixture.hpp"
#include "platform/scene/Behaviour.hpp"

using platform::Scene;
using platform::ScreenPoint;
using platform::Vec2;

namespace {

/// Where the game's camera reads the pointer, each frame.
class PointerProbe : public platform::Behaviour {
 public:
  Vec2 seen;
  /// Once a frame; only looks.
  void onFrame() override { seen = pointerWorld(); }
};

/// A window that goes on being drawn after it was resized: what the game reads from the pointer
/// and what the player sees under it.
class Window : public SdlFixture {
 protected:
  // The offscreen driver keeps an OpenGL window's surface at the size it opened with, so a
  // resized window is drawn by the software renderer there (on a real display both resize).
  static void SetUpTestSuite() {
    const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (driver && std::string(driver) == "offscreen") SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  }
  static void TearDownTestSuite() { SDL_ResetHint(SDL_HINT_RENDER_DRIVER); }

  Window() { frontend->poll(); }

  /// A red square near the top left corner, a blue one near the bottom right, laid out for the
  /// window as it opened.
  PointerProbe& layOut() {
    PointerProbe* probe = nullptr;
    load([&](Scene& s) {
      spriteAt(s, "red", -9, 4);
      spriteAt(s, "blue", 9, -4);
      probe = &s.createObject("probe").addBehaviour<PointerProbe>();
    });
    frontend->sceneLaidOut(kWidth, kHeight);
    return *probe;
  }

  void resize(int w, int h) {
    SDL_SetWindowSize(frontend->window(), w, h);
    frontend->poll();
    game->input().setScreenSize(frontend->width(), frontend->height());
  }

  /// Two frames of the game: the pointer pressed at this output pixel, then let go.
  void clickAt(ScreenPoint output) {
    ScreenPoint w = frontend->scale().toWindow(output);
    int x = static_cast<int>(w.x), y = static_cast<int>(w.y);
    for (SDL_Event e : {events::down(x, y), events::up(x, y)}) SDL_PushEvent(&e);
    game->runFrame(0.016, frontend->poll());
    game->runFrame(0.016, frontend->poll());
  }

  static void spriteAt(Scene& s, const char* asset, float x, float y) {
    auto& o = s.createObject(asset);
    o.setPosition({x, y, 0});
    o.addSprite(asset);
  }
};

struct ResizeCase {
  const char* name;
  int width, height;
  ScreenPoint red, blue;          // where the squares' middles are drawn now
  std::vector<ScreenPoint> bars;  // pixels beside the scene
  friend std::ostream& operator<<(std::ostream& out, const ResizeCase& c) { return out << c.name; }
};

class WindowResized : public Window, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(WindowResized, KeepsTheWholeSceneAndThePointerOnWhatIsDrawn) {
  const ResizeCase& c = GetParam();
  PointerProbe& probe = layOut();
  resize(c.width, c.height);
  Shot shot = shoot();
  ASSERT_EQ(shot.width(), c.width);
  ASSERT_EQ(shot.height(), c.height);
  EXPECT_EQ(rgb(shot.at(c.red.x, c.red.y)), kRed);
  EXPECT_EQ(rgb(shot.at(c.blue.x, c.blue.y)), kBlue);
  for (ScreenPoint p : c.bars) EXPECT_EQ(rgb(shot.at(p.x, p.y)), (Rgb{0, 0, 0})) << p.x << "," << p.y;
  EXPECT_EQ(rgb(shot.at(c.width / 2, c.height / 2)), kBackground);

  clickAt(c.red);
  EXPECT_NEAR(probe.seen.x, -9, 0.1);
  EXPECT_NEAR(probe.seen.y, 4, 0.1);
  clickAt(c.blue);
  EXPECT_NEAR(probe.seen.x, 9, 0.1);
  EXPECT_NEAR(probe.seen.y, -4, 0.1);

  frontend->sceneLaidOut(c.width, c.height);  // the next scene load fits the window again
  Shot after = shoot();
  for (ScreenPoint p : c.bars) EXPECT_EQ(rgb(after.at(p.x, p.y)), kBackground) << p.x << "," << p.y;
}

// At 400 x 200 the camera shows 20 x 10 units: 20 pixels per unit.
INSTANTIATE_TEST_SUITE_P(
    Sizes, WindowResized,
    ::testing::Values(ResizeCase{"Taller", 400, 400, {20, 120}, {380, 280}, {{200, 50}, {5, 395}}},
                      ResizeCase{"Wider", 800, 200, {220, 20}, {580, 180}, {{100, 100}, {795, 5}}},
                      ResizeCase{"LargerAndWider", 1000, 400, {140, 40}, {860, 360}, {{50, 200}, {950, 200}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A browser resizes the window as soon as the page grows (the first tap asks for fullscreen), and
// the events made before it still wait to be polled: each is placed on the screen it was made on.
TEST_F(Window, ATapMadeBeforeAResizeLandsWhereItWasMade) {
  PointerProbe& probe = layOut();
  auto frame = [&] {
    platform::InputFrame input = frontend->poll();
    game->input().setScreenSize(frontend->width(), frontend->height());
    game->runFrame(0.016, input);
  };
  // The red square's middle is drawn at (20, 20) of the window as it opened.
  SDL_Event press = events::down(20, 20), release = events::up(20, 20);
  SDL_PushEvent(&press);
  frame();
  EXPECT_NEAR(probe.seen.x, -9, 0.1);
  EXPECT_NEAR(probe.seen.y, 4, 0.1);
  SDL_PushEvent(&release);
  SDL_SetWindowSize(frontend->window(), 400, 400);
  frame();
  ASSERT_EQ(frontend->height(), 400);
  EXPECT_NEAR(probe.seen.x, -9, 0.1);
  EXPECT_NEAR(probe.seen.y, 4, 0.1);

  // Both made before it, the second taken a frame after it; and one made after it, on the new.
  // The blue one's middle is drawn at (380, 280) of the 400 x 400 window.
  for (SDL_Event e : {events::down(380, 280), events::up(380, 280)}) SDL_PushEvent(&e);
  SDL_SetWindowSize(frontend->window(), 800, 200);
  frame();
  EXPECT_NEAR(probe.seen.x, 9, 0.1);
  EXPECT_NEAR(probe.seen.y, -4, 0.1);
  frame();
  EXPECT_NEAR(probe.seen.x, 9, 0.1);
  EXPECT_NEAR(probe.seen.y, -4, 0.1);
  // The red square is drawn at (220, 20) of the 800 x 200 window now.
  for (SDL_Event e : {events::down(220, 20), events::up(220, 20)}) SDL_PushEvent(&e);
  frame();
  frame();
  EXPECT_NEAR(probe.seen.x, -9, 0.1);
  EXPECT_NEAR(probe.seen.y, 4, 0.1);
}

TEST_F(Window, SpritesAreRasterizedAtTheSizeTheyAreShown) {
  layOut();
  resize(800, 800);  // 40 pixels per unit in a 800 x 400 band
  Shot shot = shoot();
  // The one-unit red square at (-9, 4) covers exactly output columns 20..59, rows 220..259.
  EXPECT_EQ(rgb(shot.at(20, 240)), kRed);
  EXPECT_EQ(rgb(shot.at(59, 240)), kRed);
  EXPECT_EQ(rgb(shot.at(19, 240)), kBackground);
  EXPECT_EQ(rgb(shot.at(60, 240)), kBackground);
  EXPECT_EQ(rgb(shot.at(40, 220)), kRed);
  EXPECT_EQ(rgb(shot.at(40, 219)), kBackground);
}

}  // namespace

namespace {

bool fullscreen(SDL_Window* w) { return (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) != 0; }

struct KeyCase {
  const char* name;
  SDL_Event key;
  bool toggles;
  friend std::ostream& operator<<(std::ostream& out, const KeyCase& c) { return out << c.name; }
};

class FullscreenKeys : public Window, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(FullscreenKeys, ToggleTheWindowAndNeverReachTheGame) {
  const KeyCase& c = GetParam();
  for (bool expected : {c.toggles, false}) {  // and back again
    SDL_Event e = c.key;
    SDL_PushEvent(&e);
    platform::InputFrame f = frontend->poll();
    EXPECT_FALSE(f.back || f.pressed || f.released || f.held);
    EXPECT_EQ(fullscreen(frontend->window()), expected);
    EXPECT_EQ(frontend->placement().fullscreen, expected);
  }
  int w = 0, h = 0;
  SDL_GetWindowSize(frontend->window(), &w, &h);
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FullscreenKeys,
    ::testing::Values(KeyCase{"F11", events::key(SDL_SCANCODE_F11), true},
                      KeyCase{"AltEnter", events::key(SDL_SCANCODE_RETURN, 0, KMOD_LALT), true},
                      KeyCase{"AltGrKeypadEnter", events::key(SDL_SCANCODE_KP_ENTER, 0, KMOD_RALT), true},
                      KeyCase{"EnterAlone", events::key(SDL_SCANCODE_RETURN), false},
                      KeyCase{"HeldF11Repeating", events::key(SDL_SCANCODE_F11, 1), false},
                      KeyCase{"CtrlEnter", events::key(SDL_SCANCODE_RETURN, 0, KMOD_LCTRL), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Window, FullscreenRemembersTheWindowItGoesBackTo) {
  SDL_SetWindowPosition(frontend->window(), 30, 40);
  SDL_SetWindowSize(frontend->window(), 500, 300);
  frontend->poll();
  frontend->toggleFullscreen();
  frontend->poll();
  EXPECT_EQ(frontend->placement(), (platform::WindowPlacement{500, 300, 30, 40, true}));
  EXPECT_NE(frontend->width(), 500);  // fills the screen meanwhile
  frontend->toggleFullscreen();
  frontend->poll();
  EXPECT_EQ(frontend->placement(), (platform::WindowPlacement{500, 300, 30, 40, false}));
  EXPECT_EQ(frontend->width(), 500);
  EXPECT_EQ(frontend->height(), 300);
}

TEST_F(Window, OutOfFocusItHoldsThePlayersInputBackAndSaysSo) {
  std::vector<bool> told;
  frontend->onFocusChanged = [&](bool focused) { told.push_back(focused); };
  for (SDL_Event e :
       {events::window(frontend->window(), SDL_WINDOWEVENT_FOCUS_LOST), events::down(10, 20), events::up(10, 20)})
    SDL_PushEvent(&e);
  for (int i = 0; i < 2; ++i) {
    platform::InputFrame away = frontend->poll();
    EXPECT_FALSE(away.pressed || away.released || away.held) << events::describe(away);
    EXPECT_TRUE(frontend->paused());
  }
  SDL_Event back = events::window(frontend->window(), SDL_WINDOWEVENT_FOCUS_GAINED);
  SDL_PushEvent(&back);
  EXPECT_EQ(events::describe(frontend->poll()), "press 10,20 held");
  EXPECT_FALSE(frontend->paused());
  EXPECT_EQ(events::describe(frontend->poll()), "release 10,20");
  EXPECT_EQ(told, (std::vector<bool>{false, true}));
}

}  // namespace
