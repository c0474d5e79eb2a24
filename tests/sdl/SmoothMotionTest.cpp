#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "RealGame.hpp"
#include "SdlFixture.hpp"
#include "app/App.hpp"
#include "app/Options.hpp"
#include "platform/headless/HeadlessFrontend.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/scene/RigidBody.hpp"
#include "platform/sdl/FontLocator.hpp"
#include "platform/sdl/SceneRenderer.hpp"

using platform::Scene;

namespace {

// 15 units a second at 20 pixels a unit: 6 pixels between two physics steps of 0.02 s.
constexpr float kSpeed = 15.0f;
constexpr double kPixelsPerSecond = kSpeed * 20.0;
constexpr int kReplayFrames = 10 + 3 + 5 + 4 + 30 + 200;

class SmoothMotion : public SdlFixture, public ::testing::WithParamInterface<int> {
 protected:
  SmoothMotion()
      : assets(dir / "assets"),
        renderer(SDL_GetRenderer(frontend->window()), assets, platform::FontLocator::dejaVuSansBold()) {}

  /// The first red column along the middle row of the frame drawn between steps, as a display
  /// would show it; -1 when none.
  int redEdge() {
    renderer.draw(*game, game->stepFraction());
    std::vector<Uint8> row(kWidth * 3);
    SDL_Rect middle{0, kHeight / 2, kWidth, 1};
    SDL_RenderReadPixels(SDL_GetRenderer(frontend->window()), &middle, SDL_PIXELFORMAT_RGB24, row.data(), kWidth * 3);
    for (int x = 0; x < kWidth; ++x)
      if (row[x * 3] > 200 && row[x * 3 + 2] < 50) return x;
    return -1;
  }

  platform::Assets assets;
  platform::SceneRenderer renderer;
};

TEST_P(SmoothMotion, ABodyMovesTheSameDistanceEveryFrameAtAnyRefreshRate) {
  const int hz = GetParam();
  load([](Scene& s) {
    auto& o = s.createObject("red");
    o.setPosition({-8, 0, 0});
    o.addSprite("red");
    o.addRigidBody(platform::RigidBody::Kind::Kinematic).setVelocity({kSpeed, 0});
  });
  const double perFrame = kPixelsPerSecond / hz;
  std::vector<int> edges;
  for (int frame = 0; frame < hz; ++frame) {  // one second: the square crosses the window
    game->runFrame(1.0 / hz, {});
    if (game->time() < platform::Physics::kStep) continue;  // drawn where it was placed until its first step
    int edge = redEdge();
    if (edge < 0 || edge > kWidth - 30) break;
    edges.push_back(edge);
  }
  ASSERT_GT(edges.size(), 20u);
  for (std::size_t i = 1; i < edges.size(); ++i) {
    int moved = edges[i] - edges[i - 1];
    // Whole pixels: the step itself, give or take the rounding of two edges.
    EXPECT_LE(std::abs(moved - perFrame), 1.0) << "frame " << i << " at " << hz << " Hz moved " << moved;
  }
}

INSTANTIATE_TEST_SUITE_P(Displays, SmoothMotion, ::testing::Values(60, 75, 120, 144),
                         [](const auto& info) { return std::to_string(info.param) + "Hz"; });

/// A real window that the player closes once it has shown so many frames.
class ClosingWindow : public platform::SdlFrontend {
 public:
  ClosingWindow(int frames, int width, int height)
      : SdlFrontend(width, height, false, CAROM_TEST_ASSETS), left_(frames) {}
  void present(platform::Game& game) override {
    SdlFrontend::present(game);
    if (--left_ != 0) return;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }

 private:
  int left_;
};

/// The @state lines of one replay of the real game, with or without a window drawing its frames.
std::string statesOf(bool drawn, const TempDir& dir) {
  std::string run = drawn ? "drawn" : "headless";
  dir.write(run + "/levels.txt", RealGame::standInCatalogue());
  dir.write(run + "/prefs.json", R"({"Mode": "Practice", "Sound": "On"})");
  dir.write(run + "/shot.replay",
            "carom-replay 1\nseed 4\ndt 0.0069444\nframes 10\nstate\n"
            "press -1 1\nmove -0.5 1.2\nrelease -0.5 1.2\nframes 5\n"
            "press 6.6 0.8\nmove 6.6 0.2\nmove 6.6 -0.4\nrelease 6.6 -0.4\nframes 30\nstate\n"
            "dt 0.016667\nframes 200\nstate\n");  // kReplayFrames in all
  app::Options o;
  o.scene = "GameScene";
  o.width = 640;
  o.height = 360;
  o.headless = !drawn;
  o.replay = (dir / run / "shot.replay").string();
  o.prefs = dir / run / "prefs.json";
  o.dataDir = dir / run / "data";
  o.assets = CAROM_TEST_ASSETS;
  o.levels = dir / run / "levels.txt";
  o.seed = 11;
  std::ostringstream out;
  platform::RecordingAudio audio;
  int code = -1;
  if (drawn) {
    // A replay leaves the window open for the player when it ends: closed after the replay's
    // last state line, one live frame later.
    ClosingWindow window(kReplayFrames + 1, o.width, o.height);
    code = app::run(o, window, audio, out);
  } else {
    platform::HeadlessFrontend headless(o.width, o.height);
    code = app::run(o, headless, audio, out);
  }
  EXPECT_EQ(code, 0);
  std::istringstream lines(out.str());
  std::string states;
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("@state ", 0) == 0) states += line + "\n";
  return states;
}

TEST(SmoothMotionState, DrawingBetweenStepsChangesNothingInTheGame) {
  TempDir dir;
  std::string headless = statesOf(false, dir);
  EXPECT_EQ(std::count(headless.begin(), headless.end(), '\n'), 3);
  EXPECT_NE(headless.find("\"ballwhite\""), std::string::npos);
  std::string drawn = statesOf(true, dir);
  // The prefs file's own path differs between the runs; everything else must not.
  auto strip = [&](std::string s) {
    for (const char* run : {"/drawn/", "/headless/"})
      for (auto at = s.find(run); at != std::string::npos; at = s.find(run))
        s.replace(at, std::string(run).size(), "/");
    return s;
  };
  EXPECT_EQ(strip(drawn), strip(headless));
}

}  // namespace
