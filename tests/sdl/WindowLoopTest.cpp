#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "SdlEvents.hpp"
#include "TempDir.hpp"
#include "platform/replay/Runner.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/sdl/SdlAudio.hpp"
#include "platform/sdl/SdlFrontend.hpp"

namespace {

/// Counts the frames the game really runs and keeps the count in the preferences.
class FrameCounter : public platform::Behaviour {
 public:
  /// Once a frame the game runs; reads and writes nothing but its own key.
  void onFrame() override { prefs().setInt("Frames", prefs().getInt("Frames") + 1); }
};

/// The real window, with SDL events pushed at set polls as if the desktop sent them, and a
/// steady 60 Hz clock so no test depends on how fast this machine is.
class ScriptedWindow : public platform::SdlFrontend {
 public:
  ScriptedWindow(const std::filesystem::path& assets) : SdlFrontend(400, 200, false, assets) {}

  std::map<int, std::vector<SDL_Event>> script;  // by poll number, from 0
  std::vector<bool> pausedAtPoll;

  platform::InputFrame poll() override {
    if (auto it = script.find(polls_); it != script.end())
      for (SDL_Event e : it->second) SDL_PushEvent(&e);
    ++polls_;
    platform::InputFrame f = SdlFrontend::poll();
    pausedAtPoll.push_back(paused());
    return f;
  }
  double measureFrame() override { return 1.0 / 60; }
  void idle(platform::Game&) override {}  // nothing to wait for: the script goes on at once

 private:
  int polls_ = 0;
};

class WindowLoop : public ::testing::Test {
 protected:
  WindowLoop() : window(dir / "assets"), audio(dir / "assets") {
    window.onFocusChanged = [this](bool focused) { audio.setMuted(!focused); };
    game = std::make_unique<platform::Game>(platform::GameConfig{dir / "prefs.json", dir / "data", dir / "assets", 1},
                                            audio);
    game->registerScene("Count", [](platform::Scene& s) { s.createObject("counter").addBehaviour<FrameCounter>(); });
  }

  SDL_Event focus(SDL_WindowEventID what) { return events::window(window.window(), what); }
  static SDL_Event quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
  }

  int run(std::optional<platform::ReplaySource> replay = std::nullopt) {
    platform::RunOptions options;
    options.firstScene = "Count";
    options.replay = std::move(replay);
    std::ostringstream out;
    return platform::Runner(*game, window, out).run(std::move(options));
  }

  /// What the game wrote for good, read back after it ended.
  nlohmann::json savedPrefs() {
    game.reset();
    return nlohmann::json::parse(std::ifstream(dir / "prefs.json"));
  }

  TempDir dir;
  ScriptedWindow window;
  platform::SdlAudio audio;
  std::unique_ptr<platform::Game> game;
};

TEST_F(WindowLoop, OutOfFocusNoGameTimeRunsAndTheSoundHolds) {
  window.script[5] = {focus(SDL_WINDOWEVENT_FOCUS_LOST)};
  bool mutedAway = false;
  window.script[15] = {focus(SDL_WINDOWEVENT_FOCUS_GAINED)};
  window.script[20] = {quit()};
  window.onFocusChanged = [&](bool focused) {
    audio.setMuted(!focused);
    if (!focused) mutedAway = audio.muted();
  };
  ASSERT_EQ(run(), 0);
  EXPECT_TRUE(mutedAway);
  EXPECT_FALSE(audio.muted());
  // Polls 0-4 and 15-19 ran a frame each; the ten polls in between did not, nor did the last.
  EXPECT_NEAR(game->time(), 10.0 / 60, 1e-9);
  EXPECT_EQ(std::count(window.pausedAtPoll.begin(), window.pausedAtPoll.end(), true), 10);
  EXPECT_EQ(savedPrefs()["Frames"], 10);
}

TEST_F(WindowLoop, AReplayIsNeverPausedButThePlayAfterItIs) {
  window.script[2] = {focus(SDL_WINDOWEVENT_FOCUS_LOST)};
  window.script[45] = {quit()};  // the window stays open for the player once the replay is over
  ASSERT_EQ(run(platform::ReplaySource::fromText("carom-replay 1\ndt 0.02\nframes 30\n")), 0);
  EXPECT_TRUE(window.paused());
  EXPECT_NEAR(game->time(), 0.6, 1e-9);
  EXPECT_EQ(savedPrefs()["Frames"], 30);
}

TEST_F(WindowLoop, AReplaysQuitEndsTheGameInAWindowAsItDoesHeadless) {
  window.script[100] = {quit()};  // only if the game went on past the replay's quit
  ASSERT_EQ(run(platform::ReplaySource::fromText("carom-replay 1\ndt 0.02\nframes 12\nquit\nframes 30\n")), 0);
  // Twelve frames, then the poll whose frame was the quit: no live play after it.
  EXPECT_EQ(window.pausedAtPoll.size(), 13u);
  EXPECT_NEAR(game->time(), 12 * 0.02, 1e-9);
  EXPECT_EQ(savedPrefs()["Frames"], 12);
}

TEST_F(WindowLoop, ClosingTheWindowEndsTheGameWithEverythingSaved) {
  window.script[7] = {quit()};
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(savedPrefs()["Frames"], 7);
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"prefs.json"}));  // no temp file half written
}

}  // namespace
