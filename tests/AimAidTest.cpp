#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TableFixture.hpp"
#include "platform/replay/StateDump.hpp"
#include "platform/scene/LineDrawing.hpp"

namespace {

using platform::Vec2;

/// The table with the cue ball at (-3, -1), the red ball a little above the line to its right
/// and the yellow ball far from both: an aim straight to the right passes 0.3 under the red
/// ball's centre, so the aim line (a ray) misses it and the cue ball (radius 0.2) does not.
class AimAid : public TableFixture {
 protected:
  static constexpr const char* kUnderTheRed = "-3;-1;1;-0.7;-3;1";

  void openWith(const char* layout, const char* aid = nullptr) {
    std::string levels = "header\n";
    for (int i = 1; i <= 2400; ++i) levels += std::string(layout) + "\n";
    open("Campaign", 1, 1, levels);
    if (aid) {
      // As the menu leaves it; the table reads it when it opens.
      game->prefs().setString("AimAid", aid);
      game->loadScene("GameScene");
    }
    steps(2);
  }
  /// A press inside the table, then the pointer held at `at`: the line shows from that frame.
  void aimAt(Vec2 at) {
    steps(1, pointer(-1, 0, true, false, true));
    steps(1, pointer(at.x, at.y, false, false, true));
  }
  bool shows(const char* name) { return object(name).activeInHierarchy(); }
  Vec2 point(const char* name, int i) { return object(name).line()->points()[static_cast<std::size_t>(i)].xy(); }
  Vec2 at(const char* name) { return object(name).position().xy(); }
  static float degrees(Vec2 a, Vec2 b) {
    return std::acos(std::clamp(a.normalized().dot(b.normalized()), -1.0f, 1.0f)) * 180 / 3.1415927f;
  }
};

void expectNear(Vec2 got, Vec2 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-4) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4) << what;
}

}  // namespace

TEST_F(AimAid, WhileTheLineShowsTheGhostBallStandsWhereTheSweptCueBallFirstTouches) {
  openWith(kUnderTheRed);
  for (const char* name : {"ghostball", "objectpath", "cuepath"}) EXPECT_FALSE(shows(name)) << name;
  steps(1, pointer(-1, 0, true, false, true));
  EXPECT_FALSE(shows("ghostball"));  // with the line, a frame after the press
  steps(1, pointer(2, -1, false, false, true));
  ASSERT_TRUE(cue().line->enabled);
  // The line passes under the red ball to the cushion; the ghost touches the red ball.
  EXPECT_NEAR(point("Line", 1).x, 5.1f, 1e-4);
  float gap = std::sqrt(0.4f * 0.4f - 0.3f * 0.3f);
  Vec2 n{gap / 0.4f, 0.75f}, tangent{0.75f, -gap / 0.4f};
  ASSERT_TRUE(shows("ghostball"));
  expectNear(at("ghostball"), {1 - gap, -1}, "ghost");
  // Stubs as long as each ball's share of the speed.
  ASSERT_TRUE(shows("objectpath"));
  expectNear(point("objectpath", 0), {1, -0.7f}, "object stub's start");
  expectNear(point("objectpath", 1), Vec2{1, -0.7f} + n * (1.6f * n.x), "object stub's end");
  ASSERT_TRUE(shows("cuepath"));
  expectNear(point("cuepath", 0), {1 - gap, -1}, "cue stub's start");
  expectNear(point("cuepath", 1), Vec2{1 - gap, -1} + tangent * (1.6f * 0.75f), "cue stub's end");
  // The state dump lists them as they show.
  nlohmann::json dump = platform::StateDump::of(*game);
  int listed = 0;
  for (const auto& o : dump["objects"])
    if (o["name"] == "ghostball" || o["name"] == "objectpath" || o["name"] == "cuepath") {
      ++listed;
      EXPECT_TRUE(o["active"].get<bool>()) << o["name"];
    }
  EXPECT_EQ(listed, 3);
  // After the release the line stays, and so does the aid; the stroke hides both.
  steps(1, pointer(2, -1, false, true, false));
  EXPECT_TRUE(shows("ghostball"));
  stroke(cue().angle, 0.4f);
  steps(1);
  EXPECT_FALSE(cue().line->enabled);
  for (const char* name : {"ghostball", "objectpath", "cuepath"}) EXPECT_FALSE(shows(name)) << name;
  for (int i = 0; i < 20; ++i) {
    steps(1, pointer(2, -1 - 0.01f * static_cast<float>(i), false, false, true));
    EXPECT_FALSE(shows("ghostball")) << "rolling, step " << i;
  }
}

TEST_F(AimAid, BothBallsLeaveTheContactAlongTheirStubs) {
  openWith(kUnderTheRed);
  aimAt({2, -1});
  Vec2 objectWay = point("objectpath", 1) - point("objectpath", 0);
  Vec2 cueWay = point("cuepath", 1) - point("cuepath", 0);
  steps(1, pointer(2, -1, false, true, false));
  stroke(cue().angle, 0.4f);
  platform::RigidBody& red = *object("ballred").rigidBody();
  platform::RigidBody& white = *object("ballwhite").rigidBody();
  int step = 0;
  while (red.velocity().length() == 0 && ++step < 200) steps(1);
  ASSERT_LT(step, 200) << "the cue ball never reached the red ball";
  // The object ball goes within a degree of its stub (0.3 here). The cue ball keeps a little of
  // the blow, as the table's balls give back 0.94 of it, and the physics parts them from a
  // slight overlap, which the aid's ideal table leaves out: 4 degrees off here, at a cut of 49.
  EXPECT_LT(degrees(red.velocity(), objectWay), 1.0f);
  EXPECT_LT(degrees(white.velocity(), cueWay), 5.0f);
}

TEST_F(AimAid, AtACushionTheGhostStandsAgainstItAndTheStubMirrorsTheAim) {
  openWith(kUnderTheRed);
  struct Case {
    const char* what;
    Vec2 pointer, ghost, rebound;
  };
  // The cloth's bottom edge is at y = -3.6, so a ball's centre meets it at -3.4.
  const float h = std::sqrt(0.5f);
  const Case cases[] = {{"straight down", {-3, -3}, {-3, -3.4f}, {0, 1}},
                        {"down and to the right", {-1, -3}, {-0.6f, -3.4f}, {h, h}},
                        {"to the left", {-6, -1}, {-6.7f, -1}, {1, 0}}};
  for (const Case& c : cases) {
    aimAt(c.pointer);
    EXPECT_TRUE(shows("ghostball")) << c.what;
    expectNear(at("ghostball"), c.ghost, c.what);
    EXPECT_FALSE(shows("objectpath")) << c.what;
    ASSERT_TRUE(shows("cuepath")) << c.what;
    expectNear(point("cuepath", 0), c.ghost, c.what);
    expectNear(point("cuepath", 1), c.ghost + c.rebound * 1.6f, c.what);
    steps(1, pointer(c.pointer.x, c.pointer.y, false, true, false));
  }
}

TEST_F(AimAid, SwitchedOffNothingOfItShowsAndTheAimLineStaysAsItWas) {
  openWith(kUnderTheRed, "Off");
  aimAt({2, -1});
  EXPECT_TRUE(cue().line->enabled);
  EXPECT_NEAR(point("Line", 1).x, 5.1f, 1e-4);
  for (const char* name : {"ghostball", "objectpath", "cuepath"}) EXPECT_FALSE(shows(name)) << name;
}

TEST_F(AimAid, OnOrOffTheSameAimAndStrokePlayTheSameShotToTheBit) {
  auto play = [&](const char* aid) {
    // Each from a first start: the first shot's saves must not show in the second's totals.
    game.reset();
    std::filesystem::remove_all(dir / "data");
    std::filesystem::remove(dir / "prefs.json");
    openWith(kUnderTheRed, aid);
    aimAt({2, -0.93f});
    steps(1, pointer(2, -0.93f, false, true, false));
    stroke(cue().angle, 0.5f);
    EXPECT_GT(untilRated(), 0);
    nlohmann::json dump = platform::StateDump::of(*game);
    nlohmann::json others = nlohmann::json::array();
    for (const auto& o : dump["objects"])
      if (o["path"].get<std::string>().rfind("aimaid", 0) != 0) others.push_back(o);
    dump["objects"] = others;
    dump["prefs"].erase("AimAid");
    return dump.dump();
  };
  std::string on = play("On");
  EXPECT_EQ(play("Off"), on);
}

TEST_F(AimAid, TheMenuSwitchTurnsTheAidOverAndTheTableFollowsIt) {
  open("Practice");
  game->loadScene("StartScene");
  steps(1);
  // Nothing is stored until the player turns it over: the aid is on.
  EXPECT_FALSE(game->prefs().hasKey("AimAid"));
  platform::GameObject& icon = object("aimaidicon");
  EXPECT_EQ(icon.sprite()->asset(), "aimaidon");
  const char* after[] = {"Off", "On"};
  for (const char* setting : after) {
    audio.clear();
    click(icon.position().x, icon.position().y);
    EXPECT_EQ(game->prefs().getString("AimAid"), setting);
    EXPECT_EQ(icon.sprite()->asset(), std::string(setting) == "On" ? "aimaidon" : "aimaidoff");
    EXPECT_EQ(cues(), std::vector<std::string>{"tic"});
    EXPECT_EQ(scene().name(), "StartScene");
  }
  click(icon.position().x, icon.position().y);  // off again
  game->loadScene("GameScene");
  steps(2);
  aimAt({2, -1});
  EXPECT_TRUE(cue().line->enabled);
  EXPECT_FALSE(shows("ghostball"));
}
