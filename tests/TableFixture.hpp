#pragma once

#include <algorithm>
#include <string>

#include "EngineFixture.hpp"
#include "RealGame.hpp"
#include "campaign/Campaign.hpp"
#include "platform/files/PrefsStore.hpp"
#include "platform/headless/RecordingAudio.hpp"
#include "scenes/SceneCatalog.hpp"
#include "table/Cue.hpp"
#include "table/CueBall.hpp"
#include "table/RedBall.hpp"
#include "table/ShotOutcome.hpp"

/// The real "GameScene" on the headless backend, with the game's own assets, in a mode of the
/// test's choosing and the sound on.
class TableFixture : public EngineFixture {
 protected:
  static constexpr const char* kLayout = RealGame::kLayout;

  void open(const std::string& mode, int lastLevel = 1, int playLevel = 1, std::string levels = "") {
    dir.write("levels.txt", levels.empty() ? RealGame::standInCatalogue() : levels);
    game.reset();
    audio.clear();
    game = RealGame::start(dir, audio, 7);
    game->prefs().setString("Sound", "On");
    game->prefs().setString("Mode", mode);
    game->prefs().setInt("LastLevel", lastLevel);
    game->prefs().setInt("PlayLevel", playLevel);
    game->loadScene("GameScene");
  }

  platform::Scene& scene() { return *game->scene(); }
  platform::GameObject& object(const std::string& name) { return *scene().find(name); }
  table::CueBall& cueBall() { return *object("ballwhite").behaviour<table::CueBall>(); }
  table::CueBall::ClassWide& shot() { return table::CueBall::classWide(*game); }
  table::Cue::ClassWide& cue() { return table::Cue::classWide(*game); }

  /// One physics step per frame, so a test can count steps.
  void steps(int n, platform::InputFrame input = {}) { frames(n, 0.02, input); }
  void click(float x, float y) {
    steps(1, pointer(x, y, true, false, true));
    steps(1, pointer(x, y, false, true, false));
  }
  int logCount(const std::string& line) const {
    const auto& l = game->log().captured();
    return static_cast<int>(std::count(l.begin(), l.end(), line));
  }
  std::vector<std::string> cues() const {
    std::vector<std::string> out;
    for (const auto& e : audio.events()) out.push_back(e.clip.empty() ? "(stop)" : e.clip);
    return out;
  }
  /// Runs physics steps until the shot is rated, at most a limit; returns the steps taken.
  int untilRated(int limit = 1500) {
    long long before = table::ShotOutcome::of(*game).rated;
    for (int i = 1; i <= limit; ++i) {
      steps(1);
      if (table::ShotOutcome::of(*game).rated > before) return i;
    }
    return -1;
  }
  /// A gentle stroke into open cloth, then the given contacts of the cue ball, then the rating.
  void playShot(const std::vector<const char*>& contacts) {
    stroke(1.5707964f, 0.05f);
    steps(3);
    for (const char* other : contacts) cueBall().onContactBegin({&object(other), {}});
    ASSERT_GT(untilRated(), 0);
  }
  std::string hudText(const char* name) { return scene().find("Canvas")->findChild(name)->findText()->text; }

  campaign::Campaign& campaign() { return static_cast<campaign::Campaign&>(*cueBall().campaign()); }

  /// Requests a stroke the way the slider does.
  void stroke(float angle, float strength) { table::CueBall::requestStroke(*game, strength, angle); }
};
