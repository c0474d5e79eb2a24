#include "scenes/StartScene.hpp"

#include <algorithm>
#include <vector>

#include "menus/Initialize.hpp"
#include "menus/SceneNames.hpp"
#include "menus/StartAimAid.hpp"
#include "menus/StartCampaign.hpp"
#include "menus/StartPractice.hpp"
#include "menus/StartSound.hpp"
#include "menus/StartStages.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/Sprite.hpp"
#include "scenes/CornerButtons.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/TouchLayout.hpp"
#include "sound/AudioManager.hpp"
#include "table/Ball.hpp"

namespace scenes {

using platform::GameObject;
using platform::Scene;
using platform::Vec2;

namespace {

constexpr float kButtonScale = 0.8f;
constexpr float kFirstButtonY = 0.15f;
constexpr float kButtonStep = 1.45f;
constexpr float kBallScale = 1.5f;
constexpr float kBallSpeed = 1.5f;
// Nothing lost to friction or bounces: the balls drift for as long as the menu shows.
constexpr platform::PhysicsMaterial kBouncy{0.0f, 1.0f, 0.0f};

void buildBalls(Scene& s) {
  float hw = SceneKit::visibleWidth(s) / 2, hh = s.camera().worldHeight / 2;
  Vec2 c = s.camera().center;
  auto& box = s.createObject("screenbox");
  // Clockwise, so Box2D's one-sided loop keeps the balls on the screen.
  box.addChainLoop({{c.x - hw, c.y + hh}, {c.x + hw, c.y + hh}, {c.x + hw, c.y - hh}, {c.x - hw, c.y - hh}}, kBouncy);
  struct Drifter {
    const char* sprite;
    Vec2 at;  // in halves of the screen
  };
  const Drifter drifters[] = {{"ballwhite", {-0.78f, 0.35f}},
                              {"ballred", {0.72f, -0.45f}},
                              {"ballyellow", {-0.5f, -0.7f}},
                              {"ballred", {0.45f, 0.55f}},
                              {"ballyellow", {0.85f, 0.1f}}};
  int n = 0;
  for (const auto& d : drifters) {
    auto& ball = SceneKit::sprite(s, "menuball" + std::to_string(++n), d.sprite, {c.x + d.at.x * hw, c.y + d.at.y * hh},
                                  -5, kBallScale);
    auto& body = ball.addRigidBody(platform::RigidBody::Kind::Dynamic);
    ball.addCircleCollider(0.2f * kBallScale, kBouncy);
    body.setLinearDamping(0);
    body.setAngularDamping(0);
    body.setFixedRotation(true);  // the highlight stays where the hall's light is
    ball.addBehaviour<table::Ball>(kBallSpeed);
  }
}

/// The menu's sizes: a desktop's, or on a phone, buttons a finger hits (48 CSS px high, 12 px
/// apart) and a sound toggle whose picture, its whole press zone, is 48 px too.
struct MenuSizes {
  float buttonScale = kButtonScale;
  float buttonStep = kButtonStep;
  float cornerScale = CornerButtons::kScale;
  float soundPixels = 0;  // the toggle's drawn size in CSS px; 0: the quit button's

  static MenuSizes of(const Scene& s) {
    TouchLayout touch(s);
    MenuSizes m;
    if (!touch.phone()) return m;
    const platform::Assets& assets = s.game().assets();
    auto scaleFor = [&](const char* asset, float css, bool byHeight) {
      platform::Vec2 px = assets.spritePixels(asset) * platform::Sprite::kUnitsPerPixel;
      return touch.units(css) / (byHeight ? px.y : px.x);
    };
    m.buttonScale = std::max(kButtonScale, scaleFor("buttoncampaign", TouchLayout::kZone, true));
    m.buttonStep = std::max(kButtonStep, touch.units(TouchLayout::kZone + 12));
    m.cornerScale = scaleFor("buttonquit", TouchLayout::kIcon, false);
    m.soundPixels = TouchLayout::kZone;
    return m;
  }
};

template <class Button>
Button& menuButton(Scene& s, const char* name, int row, sound::AudioManager& audio, const MenuSizes& m) {
  float y = kFirstButtonY - m.buttonStep * static_cast<float>(row);
  auto& b = SceneKit::sprite(s, name, name, {0, y}, 5, m.buttonScale).addBehaviour<Button>();
  b.audioManager = &audio;
  return b;
}

GameObject& buildSoundIcon(Scene& s, sound::AudioManager& audio, float y, const MenuSizes& m) {
  // The quit button's mirror in the top-left corner: the same size and the same room to the edge.
  // On a phone its picture is its press zone, so it is drawn as large as a finger needs.
  const platform::Assets& assets = s.game().assets();
  float scale = m.cornerScale * assets.spritePixels("buttonquit").x / assets.spritePixels("soundon").x;
  if (m.soundPixels > 0)
    scale = TouchLayout(s).units(m.soundPixels) / (assets.spritePixels("soundon").x * platform::Sprite::kUnitsPerPixel);
  float half = assets.spritePixels("soundon").x * platform::Sprite::kUnitsPerPixel * scale / 2;
  float x = TouchLayout(s).safeLeft() + 1.5f * half;
  auto& icon = SceneKit::sprite(s, menus::SceneNames::kSoundIcon, "soundon", {x, y}, CornerButtons::kOrder, scale);
  icon.sprite()->alsoShows("soundoff");
  auto& toggle = icon.addBehaviour<menus::StartSound>();
  toggle.audioManager = &audio;
  toggle.soundOn = "soundon";
  toggle.soundOff = "soundoff";
  return icon;
}

// The aim aid's switch: the sound icon's size, a little gap to its right.
void buildAimAidIcon(Scene& s, sound::AudioManager& audio, const GameObject& soundIcon) {
  platform::Bounds sound = soundIcon.sprite()->visibleBounds();
  float scale = soundIcon.scale().x;
  Vec2 at{sound.center.x + 2.5f * sound.extents.x, sound.center.y};
  auto& icon = SceneKit::sprite(s, menus::SceneNames::kAimAidIcon, "aimaidon", at, CornerButtons::kOrder, scale);
  icon.sprite()->alsoShows("aimaidoff");
  auto& toggle = icon.addBehaviour<menus::StartAimAid>();
  toggle.audioManager = &audio;
  toggle.aidOn = "aimaidon";
  toggle.aidOff = "aimaidoff";
}

}  // namespace

void StartScene::build(Scene& s) {
  SceneKit::fitCamera(s, 11.0f, 10.0f, {0, 0});
  // First of all: every preference has its value before any other object reads one.
  auto& init = s.createObject("Initialize").addBehaviour<menus::Initialize>();
  init.soundOn = "soundon";
  init.soundOff = "soundoff";
  s.game().assets().spritePixels(init.soundOff);  // a missing picture fails here, not mid-click

  SceneKit::backdrop(s);
  sound::AudioManager& audio = SceneKit::audio(s, false);
  buildBalls(s);
  SceneKit::sprite(s, "title", "title", {0, 2.3f}, 5, 0.8f);
  MenuSizes sizes = MenuSizes::of(s);
  menuButton<menus::StartCampaign>(s, "buttoncampaign", 0, audio, sizes);
  menuButton<menus::StartPractice>(s, "buttonpractice", 1, audio, sizes);
  menuButton<menus::StartStages>(s, "buttonstages", 2, audio, sizes);
  // On a phone the row keeps the larger toggle 8 px clear of the top and of a notch.
  TouchLayout touch(s);
  float corners = touch.phone() ? touch.safeTop() - touch.units(TouchLayout::kGap + sizes.soundPixels / 2)
                                : CornerButtons::topRow(s);
  buildAimAidIcon(s, audio, buildSoundIcon(s, audio, corners, sizes));
  CornerButtons::quit(s, audio, corners, sizes.cornerScale);
}

}  // namespace scenes
