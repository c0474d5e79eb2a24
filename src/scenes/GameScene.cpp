#include "scenes/GameScene.hpp"

#include <memory>

#include "campaign/Campaign.hpp"
#include "campaign/NextLevel.hpp"
#include "campaign/PrevLevel.hpp"
#include "menus/ShootWithinScreen.hpp"
#include "platform/scene/Game.hpp"
#include "scenes/CoachObjects.hpp"
#include "scenes/CornerButtons.hpp"
#include "scenes/SceneKit.hpp"
#include "sound/AudioManager.hpp"
#include "table/Cue.hpp"
#include "table/CueBall.hpp"
#include "table/RedBall.hpp"
#include "table/Shooter.hpp"
#include "table/ShooterCue.hpp"
#include "table/SpinAim.hpp"
#include "table/TableNames.hpp"
#include "table/TableTuning.hpp"
#include "table/YellowBall.hpp"

namespace scenes {

using platform::GameObject;
using platform::Scene;
using platform::Vec2;
using table::TableNames;
using table::TableTuning;

namespace {

// The column right of the table, from the top: the "Power" label, the power slider over its
// groove, the room the slider is pulled down into (a full pull takes it one slider height below
// its groove), the spin selector and its label. The slider takes a press from three half widths
// to either side of it and up to half its height above it, so it stands that far clear of the
// table's rail, and its label above that. All of it fits the 9 units of height the widest
// screens show.
constexpr float kColumnX = 6.6f;
constexpr float kSliderScale = 0.75f;  // 0.6 x 2.25 units
constexpr float kSliderTop = 1.84f;
constexpr float kPowerLabelY = 3.14f;
constexpr Vec2 kSpinSelector{6.6f, -3.27f};
constexpr float kSpinLabelY = -3.93f;
constexpr float kHudY = 3.75f;
// The HUD's pictures: a hit indicator idle and lit by either ball, the idle star indicators (x2,
// x3, x4, x8) and a lit star.
constexpr const char* kIdleHit = "ballgrey";
constexpr const char* kLitRedHit = "ballred";
constexpr const char* kLitYellowHit = "ballyellow";
constexpr const char* kIdleStars[4] = {"starx2", "starx3", "starx4", "starx8"};
constexpr const char* kLitStar = "stargold";

GameObject& buildTable(Scene& s) {
  Vec2 c = TableTuning::kCenter, h = TableTuning::kHalfCloth;
  auto& table = SceneKit::sprite(s, TableNames::kCushion, "table", c, -10);
  // Rails, cushions and diamonds sharp; the cloth within them is soft gradients only.
  SceneKit::sharpFrame(s, table, 68, 0.25f);
  // Clockwise, so Box2D's one-sided loop holds the balls on the cloth.
  table.addChainLoop({{-h.x, h.y}, {h.x, h.y}, {h.x, -h.y}, {-h.x, -h.y}}, TableTuning::kCushionMaterial);
  auto& holder = s.createObject(TableNames::kBoundaryHolder);
  Vec2 marks[] = {
      {c.x, TableTuning::top()}, {c.x, TableTuning::bottom()}, {TableTuning::left(), c.y}, {TableTuning::right(), c.y}};
  const char* names[] = {"Up", "Down", "Left", "Right"};
  for (int i = 0; i < 4; ++i) s.createObject(names[i], &holder).setPosition({marks[i].x, marks[i].y, 0});
  return holder;
}

GameObject& buildBall(Scene& s, const char* name, Vec2 at) {
  auto& ball = SceneKit::sprite(s, name, name, at, 1);
  auto& body = ball.addRigidBody(platform::RigidBody::Kind::Dynamic);
  ball.addCircleCollider(TableTuning::kBallRadius, TableTuning::kBallMaterial);
  body.setMass(TableTuning::kBallMass);
  body.setLinearDamping(TableTuning::kBallDamping);
  body.setRollingResistance(TableTuning::kRollingResistance);
  body.setAngularDamping(1.0f);
  body.setBullet(true);
  body.setFixedRotation(true);  // the highlight stays where the hall's light is
  return ball;
}

// The HUD row reads left to right: level and its arrows, score, stars, the shot's indicators.
// The arrows take a press up to a sprite's width around them, so the level's text keeps out of
// that on both sides; texts are left-aligned so "Montpellier - Level 100", the longest, still
// does, and "Score 192000" (every level with four stars) still ends before the stars.
constexpr float kLeftArrowX = -6.9f;
constexpr float kLevelTextX = -6.33f;
constexpr float kRightArrowX = -1.75f;
void buildHud(Scene& s) {
  using Align = platform::Text::Align;
  auto& canvas = s.createObject(TableNames::kCanvas);
  SceneKit::text(s, TableNames::kTextLevel, "Challenge", {kLevelTextX, kHudY}, 0.3f, &canvas, Align::Left);
  SceneKit::text(s, TableNames::kTextScore, "Score 0", {-1.15f, kHudY}, 0.36f, &canvas, Align::Left);
  SceneKit::text(s, TableNames::kTextHighScore, "High Score 0", {-1.15f, kHudY - 0.4f}, 0.24f, &canvas, Align::Left)
      .findText()
      ->color = SceneKit::kGold;
  SceneKit::sprite(s, "starsicon", kLitStar, {1.95f, kHudY}, 5, 0.5f);
  SceneKit::text(s, TableNames::kTextStars, "0", {2.2f, kHudY}, 0.36f, &canvas, Align::Left);
  // Each indicator lights up with another picture in the middle of a shot.
  SceneKit::sprite(s, TableNames::kRedHit, kIdleHit, {3.5f, kHudY}, 5, 1.1f).sprite()->alsoShows(kLitRedHit);
  SceneKit::sprite(s, TableNames::kYellowHit, kIdleHit, {4.0f, kHudY}, 5, 1.1f).sprite()->alsoShows(kLitYellowHit);
  for (int i = 0; i < 4; ++i)
    SceneKit::sprite(s, TableNames::kStars[i], kIdleStars[i], {4.55f + 0.52f * static_cast<float>(i), kHudY}, 5, 0.75f)
        .sprite()
        ->alsoShows(kLitStar);
}

void buildSpinOverlay(Scene& s) {
  auto& overlay = s.createObject(TableNames::kSpinOverlay);
  auto& mask = SceneKit::sprite(s, TableNames::kSpinMask, "fademask", {0, 0}, 50, 1.0f, &overlay);
  mask.setLocalScale({2.0f, 2.0f});  // covers any screen
  // One colour all over: a few pixels stretched show the same as the 6000 x 3200 it covers at
  // 1920 x 1080, which would hold 78 MB.
  mask.sprite()->detail = platform::Sprite::kFlat;
  SceneKit::sprite(s, TableNames::kSpinBall, "ballbigwhite", {0, 0}, 51, 1.0f, &mask).setLocalScale({0.5f, 0.5f});
  SceneKit::sprite(s, TableNames::kSpinCross, "smallcrossaim", {0, 0}, 52, 1.0f, &mask).setLocalScale({0.5f, 0.5f});
  SceneKit::text(s, "spinhint", "Drag to set spin", {0, -2.5f}, 0.32f, &mask);
  mask.setActive(false);
}

}  // namespace

void GameScene::build(Scene& s) {
  // Wide enough for the HUD row and the corner buttons at both screen edges.
  SceneKit::fitCamera(s, 16.6f, 9.0f, {-0.1f, 0.05f});
  SceneKit::backdrop(s);
  sound::AudioManager& audio = SceneKit::audio(s, true);
  GameObject& holder = buildTable(s);
  Vec2 c = TableTuning::kCenter;
  GameObject& white = buildBall(s, TableNames::kWhite, {c.x - 3.0f, c.y - 0.9f});
  GameObject& red = buildBall(s, TableNames::kRed, {c.x + 3.0f, c.y});
  GameObject& yellow = buildBall(s, TableNames::kYellow, {c.x - 3.0f, c.y});
  red.addBehaviour<table::RedBall>().audioManager = &audio;
  yellow.addBehaviour<table::YellowBall>();

  buildHud(s);
  auto& next = SceneKit::image(s, "noticenextlevel", "noticenextlevel", {c.x, c.y + 0.8f}, 40);
  auto& stage = SceneKit::image(s, "noticestagecomplete", "noticestagecomplete", {c.x, c.y - 0.9f}, 40);

  auto& cueBall = white.addBehaviour<table::CueBall>(table::CueBall::Wiring{
      .speed = TableTuning::kStrokeScale,
      .audioManager = &audio,
      .redBall = red.rigidBody(),
      .yellowBall = yellow.rigidBody(),
      .ballRed = &red,
      .ballYellow = &yellow,
      .BoundaryHolder = &holder,
      .canGoNext = &next,
      .stageComplete = &stage,
      .greyBall = kIdleHit,
      .yBall = kLitYellowHit,
      .rBall = kLitRedHit,
      .sTwo = kIdleStars[0],
      .sThree = kIdleStars[1],
      .sFour = kIdleStars[2],
      .sEight = kIdleStars[3],
      .sYellow = kLitStar,
  });
  cueBall.playCampaign(std::make_unique<campaign::Campaign>(cueBall));

  auto& cue = SceneKit::sprite(s, "cue", "cue", {white.position().x - 3.2f, white.position().y}, 3);
  cue.setPosition({cue.position().x, cue.position().y, -2});
  auto& cueBehaviour = cue.addBehaviour<table::Cue>();
  cueBehaviour.BoundaryHolder = &holder;
  cueBehaviour.material = {0.98f, 0.96f, 0.9f, 0.8f};

  float sliderHalf = 1.5f * kSliderScale;
  SceneKit::sprite(s, "shootertrack", "slidertrack", {kColumnX, kSliderTop - sliderHalf - 0.1f * kSliderScale}, 3)
      .setLocalScale({kSliderScale, 0.5f * kSliderScale});
  s.find("shootertrack")->addBehaviour<table::Shooter>();
  auto& slider = SceneKit::sprite(s, "shooter", "slider", {kColumnX, kSliderTop - sliderHalf}, 4, kSliderScale);
  slider.addBehaviour<table::ShooterCue>();
  slider.addBehaviour<menus::ShootWithinScreen>();

  auto& selector = SceneKit::sprite(s, "spinselector", "spinselector", kSpinSelector, 4);
  auto& marker = SceneKit::sprite(s, "spinmarker", "spinmarker", kSpinSelector, 6);
  auto& spin = selector.addBehaviour<table::SpinAim>();
  spin.cueBall = &cueBall;
  spin.smallCross = &marker;
  SceneKit::text(s, "spinlabel", "Spin", {kSpinSelector.x, kSpinLabelY}, 0.26f);
  SceneKit::text(s, "powerlabel", "Power", {kColumnX, kPowerLabelY}, 0.26f);
  buildSpinOverlay(s);

  auto& left = SceneKit::sprite(s, TableNames::kArrowLeft, "arrowleft", {kLeftArrowX, kHudY}, 5, 0.7f);
  auto& prev = left.addBehaviour<campaign::PrevLevel>();
  prev.audioManager = &audio;
  prev.cueBall = &cueBall;
  auto& right = SceneKit::sprite(s, TableNames::kArrowRight, "arrowright", {kRightArrowX, kHudY}, 5, 0.7f);
  auto& nextArrow = right.addBehaviour<campaign::NextLevel>();
  nextArrow.audioManager = &audio;
  nextArrow.cueBall = &cueBall;
  CornerButtons::add(s, audio, kHudY, left);
  CoachObjects::build(s, {.boundaryHolder = &holder,
                          .cueBall = &cueBall,
                          .red = &red,
                          .yellow = &yellow,
                          .slider = &slider,
                          .build = &GameScene::build});
}

}  // namespace scenes
