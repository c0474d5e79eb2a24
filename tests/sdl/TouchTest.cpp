#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RealGame.hpp"
#include "SdlEvents.hpp"
#include "TempDir.hpp"
#include "platform/headless/RecordingAudio.hpp"
#include "platform/replay/StateDump.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/sdl/SdlFrontend.hpp"
#include "scenes/SceneCatalog.hpp"

namespace {

/// One step of the player's hand, in world coordinates of the table.
struct Touch {
  enum Kind { Idle, Down, Move, Up } kind;
  float x = 0, y = 0;
};

/// Aims into the open cloth, then pulls the power slider down and lets go: a whole shot.
const std::vector<Touch> kShot = {
    {Touch::Idle},           {Touch::Down, -1, 1},      {Touch::Move, -0.5f, 1.2f}, {Touch::Up, -0.5f, 1.2f},
    {Touch::Idle},           {Touch::Down, 6.6f, 0.8f}, {Touch::Move, 6.6f, 0.2f},  {Touch::Move, 6.6f, -0.3f},
    {Touch::Up, 6.6f, -0.3f}};

enum class Hand { Mouse, Finger, FingerWithAPalmOnTheGlass };

/// The real table in a real window, played by the mouse or by a touch screen. The window is
/// 512 pixels wide and the letterboxed one 512 high, so a finger's 0..1 position carries exactly
/// the mouse's whole pixels and both hands give the game the same numbers.
class TouchScreen : public ::testing::TestWithParam<bool> {
 protected:
  static void SetUpTestSuite() {
    const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // see Window in WindowTest.cpp
    if (driver && std::string(driver) == "offscreen") SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  }
  static void TearDownTestSuite() { SDL_ResetHint(SDL_HINT_RENDER_DRIVER); }

  nlohmann::json play(Hand hand, bool letterboxed) {
    TempDir dir;
    dir.write("levels.txt", RealGame::standInCatalogue());
    dir.write("prefs.json", R"({"Mode": "Practice", "Sound": "Off"})");
    platform::SdlFrontend frontend(512, 256, false, CAROM_TEST_ASSETS);
    platform::RecordingAudio audio;
    std::unique_ptr<platform::Game> started = RealGame::start(dir, audio, 3);
    platform::Game& game = *started;
    frontend.poll();
    game.input().setScreenSize(frontend.width(), frontend.height());
    game.loadScene("GameScene");
    frontend.sceneLaidOut(frontend.width(), frontend.height());
    if (letterboxed) SDL_SetWindowSize(frontend.window(), 512, 512);
    for (const Touch& t : kShot) frame(frontend, game, events(frontend, game, hand, t));
    for (int i = 0; i < 300; ++i) frame(frontend, game, {});
    return platform::StateDump::of(game);
  }

  static void frame(platform::SdlFrontend& frontend, platform::Game& game, const std::vector<SDL_Event>& events) {
    for (SDL_Event e : events) SDL_PushEvent(&e);
    platform::InputFrame input = frontend.poll();
    game.input().setScreenSize(frontend.width(), frontend.height());
    game.runFrame(1.0 / 60, input);
  }

  /// Where a world point is drawn, in window coordinates, whole pixels as a mouse reports them.
  static SDL_Point windowAt(platform::SdlFrontend& frontend, platform::Game& game, float x, float y) {
    SDL_Rect v = frontend.letterbox().viewport();
    platform::ScreenPoint drawn = game.scene()->camera().worldToScreen({x, y}, v.w, v.h);
    platform::ScreenPoint w = frontend.scale().toWindow({drawn.x + v.x, drawn.y + v.y});
    return {static_cast<int>(w.x), static_cast<int>(w.y)};
  }

  static std::vector<SDL_Event> events(platform::SdlFrontend& frontend, platform::Game& game, Hand hand,
                                       const Touch& t) {
    if (t.kind == Touch::Idle) return {};
    SDL_Point p = windowAt(frontend, game, t.x, t.y);
    if (hand == Hand::Mouse) {
      if (t.kind == Touch::Move) return {events::move(p.x, p.y)};
      return {events::button(t.kind == Touch::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, p.x, p.y)};
    }
    int ww = 0, wh = 0;
    SDL_GetWindowSize(frontend.window(), &ww, &wh);
    Uint32 type = t.kind == Touch::Down ? SDL_FINGERDOWN : t.kind == Touch::Move ? SDL_FINGERMOTION : SDL_FINGERUP;
    std::vector<SDL_Event> out{events::finger(type, 4, static_cast<float>(p.x) / ww, static_cast<float>(p.y) / wh)};
    if (hand == Hand::FingerWithAPalmOnTheGlass && t.kind != Touch::Up)  // a second touch, near the first
      out.push_back(events::finger(t.kind == Touch::Down ? SDL_FINGERDOWN : SDL_FINGERMOTION, 9, 0.1f, 0.9f));
    return out;
  }
};

TEST_P(TouchScreen, PlaysExactlyLikeTheMouse) {
  bool letterboxed = GetParam();
  nlohmann::json mouse = play(Hand::Mouse, letterboxed);
  nlohmann::json white = mouse["objects"][0];
  for (const auto& o : mouse["objects"])
    if (o["name"] == "ballwhite") white = o;
  ASSERT_EQ(white["name"], "ballwhite");
  EXPECT_GT(std::abs(white["x"].get<double>() - (-3.9)) + std::abs(white["y"].get<double>() - (-1.5)), 0.5)
      << "the shot never left: " << white.dump();
  EXPECT_EQ(play(Hand::Finger, letterboxed).dump(), mouse.dump());
  EXPECT_EQ(play(Hand::FingerWithAPalmOnTheGlass, letterboxed).dump(), mouse.dump());
}

INSTANTIATE_TEST_SUITE_P(Windows, TouchScreen, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Letterboxed" : "AsLaidOut"; });

}  // namespace
