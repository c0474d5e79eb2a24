#include <algorithm>
#include <cmath>
#include <string>

#include "EngineFixture.hpp"
#include "menus/ShootWithinScreen.hpp"
#include "menus/StartSound.hpp"
#include "menus/ToLeftCorner.hpp"
#include "menus/ToRightCorner.hpp"
#include "platform/files/PrefsStore.hpp"
#include "platform/scene/SoundPlayer.hpp"
#include "sound/AudioManager.hpp"

using platform::Scene;
using platform::Vec2;

namespace {

/// Test scenes of 40 x 40 px buttons. The sound toggle stands in for every factor-1 button (it
/// stays in its scene and logs each click), the quit corner button for the factor-2 ones.
class SpriteButtons : public EngineFixture {
 protected:
  sound::AudioManager& audioIn(Scene& s) {
    auto& o = s.createObject("AudioManager");
    o.addSoundPlayer();
    auto& a = o.addBehaviour<sound::AudioManager>();
    a.Tic = "tic";
    return a;
  }
  platform::GameObject& toggle(Scene& s, sound::AudioManager& audio, Vec2 at) {
    auto& o = s.createObject("soundon");
    o.setPosition({at.x, at.y, 0});
    o.addSprite("square40");
    auto& b = o.addBehaviour<menus::StartSound>();
    b.audioManager = &audio;
    b.soundOn = b.soundOff = "square40";
    return o;
  }
  /// A fresh scene with one sound toggle at the origin; returns its half extents.
  Vec2 freshToggle() {
    load([this](Scene& s) { toggle(s, audioIn(s), {0, 0}); }, "Toggle" + std::to_string(++scenes_));
    return game->scene()->find("soundon")->sprite()->visibleBounds().extents;
  }
  void press(Vec2 p) { frames(1, 0.02, pointer(p.x, p.y, true, false, true)); }
  void release(Vec2 p) { frames(1, 0.02, pointer(p.x, p.y, false, true, false)); }
  void move(Vec2 p) { frames(1, 0.02, pointer(p.x, p.y, false, false, true)); }
  int clicks(const std::string& line = "Toggling sound...") const {
    const auto& l = game->log().captured();
    return static_cast<int>(std::count(l.begin(), l.end(), line));
  }

  int scenes_ = 0;
};

float hairBelow(float edge) { return std::nextafter(edge, -INFINITY); }
float hairAbove(float edge) { return std::nextafter(edge, INFINITY); }

}  // namespace

TEST_F(SpriteButtons, AReleaseOnTheEdgeIsOutsideAndAHairInsideIsAClick) {
  Vec2 h = freshToggle();
  struct Case {
    const char* what;
    Vec2 at;
    int clicks;
  };
  const Case cases[] = {
      {"right edge", {h.x, 0}, 0},   {"a hair inside the right edge", {hairBelow(h.x), 0}, 1},
      {"left edge", {-h.x, 0}, 0},   {"a hair inside the left edge", {hairAbove(-h.x), 0}, 1},
      {"top edge", {0, h.y}, 0},     {"a hair inside the top edge", {0, hairBelow(h.y)}, 1},
      {"bottom edge", {0, -h.y}, 0}, {"a hair inside the bottom edge", {0, hairAbove(-h.y)}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    freshToggle();
    press({0, 0});
    release(c.at);
    EXPECT_EQ(clicks(), c.clicks);
    game->log().clearCaptured();
  }
}

TEST_F(SpriteButtons, APressInsideArmsTheButtonForGood) {
  freshToggle();
  press({0, 0});
  move({1, 1});
  release({1, 1});
  EXPECT_EQ(clicks(), 0);
  press({2, 0});  // a press outside leaves it armed
  release({0, 0});
  EXPECT_EQ(clicks(), 1);
  press({2, 0});  // and so does the click itself
  release({0, 0});
  EXPECT_EQ(clicks(), 2);
}

TEST_F(SpriteButtons, AFreshButtonIgnoresAReleaseAfterAPressElsewhere) {
  freshToggle();
  press({2, 0});
  move({0, 0});
  release({0, 0});
  EXPECT_EQ(clicks(), 0);
}

TEST_F(SpriteButtons, APressAndAReleaseInOneFrameAreAClick) {
  freshToggle();
  frames(1, 0.02, pointer(0, 0, true, true, false));
  EXPECT_EQ(clicks(), 1);
}

TEST_F(SpriteButtons, FactorTwoReachesAWholePictureWidthFromTheCentre) {
  struct Case {
    const char* what;
    Vec2 offset;  // in half extents of the picture
    bool hair;    // pulled a hair toward the centre
    int clicks;
  };
  const Case cases[] = {
      {"two half widths left", {-2, 0}, false, 0},  {"a hair less, left", {-2, 0}, true, 1},
      {"two half widths right", {2, 0}, false, 0},  {"a hair less, right", {2, 0}, true, 1},
      {"two half heights up", {0, 2}, false, 0},    {"a hair less, up", {0, 2}, true, 1},
      {"two half heights down", {0, -2}, false, 0}, {"a hair less, down", {0, -2}, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    load(
        [this](Scene& s) {
          auto& audio = audioIn(s);
          auto& o = s.createObject("quit");
          o.addSprite("square40");
          o.addBehaviour<menus::ToRightCorner>().audioManager = &audio;
        },
        "Quit" + std::to_string(++scenes_));
    platform::GameObject& quit = *game->scene()->find("quit");
    platform::Vec3 at = quit.position();
    Vec2 h = quit.sprite()->visibleBounds().extents;
    auto along = [&](float centre, float factor, float half) {
      float edge = centre + factor * half;  // the way the button computes it
      return !c.hair || factor == 0 ? edge : factor > 0 ? hairBelow(edge) : hairAbove(edge);
    };
    Vec2 p{along(at.x, c.offset.x, h.x), along(at.y, c.offset.y, h.y)};
    press({at.x, at.y});
    release(p);
    EXPECT_EQ(clicks("Quitting application"), c.clicks);
    game->log().clearCaptured();
  }
}

TEST_F(SpriteButtons, APressAndReleaseInTheOverlapOfTwoButtonsClicksBoth) {
  load([this](Scene& s) {
    auto& audio = audioIn(s);
    toggle(s, audio, {0, 0});
    toggle(s, audio, {0.3f, 0.1f});
  });
  game->prefs().setString("Sound", "On");
  press({0.15f, 0.05f});
  release({0.15f, 0.05f});
  EXPECT_EQ(clicks(), 2);
  EXPECT_EQ(game->prefs().getString("Sound"), "On");  // turned off by one, on again by the other
}

TEST_F(SpriteButtons, CornerButtonsKeepAQuarterOfTheirWidthInsideTheScreenEdge) {
  // 1280 x 720 px showing 10 x 5.625 units: the left edge is at -5, the right at 5. The bars
  // are 2 units wide.
  platform::GameObject *back = nullptr, *quit = nullptr;
  platform::GameObject* within[3] = {};
  const float startX[3] = {4.5f, 4.0f, 3.0f};
  load([&](Scene& s) {
    s.camera().worldHeight = 5.625f;
    auto& audio = audioIn(s);
    auto bar = [&](const char* name, float x) -> platform::GameObject& {
      auto& o = s.createObject(name);
      o.setPosition({x, 1.25f, -2});
      o.addSprite("bar200x20");
      return o;
    };
    back = &bar("back", 0);
    back->addBehaviour<menus::ToLeftCorner>().audioManager = &audio;
    quit = &bar("quit", 0);
    quit->addBehaviour<menus::ToRightCorner>().audioManager = &audio;
    for (int i = 0; i < 3; ++i) {
      within[i] = &bar("within", startX[i]);
      within[i]->addBehaviour<menus::ShootWithinScreen>();
    }
  });
  EXPECT_EQ(back->position(), (platform::Vec3{-3.5f, 1.25f, -2}));
  EXPECT_EQ(quit->position(), (platform::Vec3{3.5f, 1.25f, -2}));
  // Sticking out past the edge pulls it in; touching the edge or inside, it stays.
  const float endX[3] = {3.5f, 4.0f, 3.0f};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(within[i]->position(), (platform::Vec3{endX[i], 1.25f, -2})) << startX[i];

  // Placed once: a wider screen later does not move them again.
  game->input().setScreenSize(2520, 1080);
  frames(2);
  EXPECT_EQ(back->position().x, -3.5f);
  EXPECT_EQ(quit->position().x, 3.5f);
  EXPECT_EQ(within[0]->position().x, 3.5f);
}
