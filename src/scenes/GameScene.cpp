/*
 * Builds the carom table in a scene and wires its parts to each other by pointer. build() works
 * out the layout once, lays the table and the three balls, then the HUD and the notices, and after
 * these adds the cue ball's behaviour, which takes pointers to what came before. The cue, the
 * slider, the spin selector, the arrows and the coach follow, several of them holding the cue
 * ball. The picture names of the HUD are shared with the cue ball, which must know the same ones.
 * No state is kept between calls, so build can run again on another scene.
 */
#include "scenes/GameScene.hpp"

#include <memory>

#include "campaign/Campaign.hpp"
#include "campaign/NextLevel.hpp"
#include "campaign/PrevLevel.hpp"
#include "menus/ShootWithinScreen.hpp"
#include "platform/scene/Game.hpp"
#include "scenes/AimAidObjects.hpp"
#include "scenes/CoachObjects.hpp"
#include "scenes/CornerButtons.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/TablePlaces.hpp"
#include "sound/AudioManager.hpp"
#include "table/Cue.hpp"
#include "table/CueBall.hpp"
#include "table/PowerReadout.hpp"
#include "table/RedBall.hpp"
#include "table/Shooter.hpp"
#include "table/ShooterCue.hpp"
#include "table/SpinAim.hpp"
#include "table/SpinReadout.hpp"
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

// Drawn above the cue and its line, which reach over the column when aiming along the cushion.
constexpr int kControlOrder = 20;
// The HUD's pictures: a hit indicator idle and lit by either ball, the idle star indicators (x2,
// x3, x4, x8) and a lit star.
constexpr const char* kIdleHit = "ballgrey";
constexpr const char* kLitRedHit = "ballred";
constexpr const char* kLitYellowHit = "ballyellow";
// In the order of the multipliers: buildHud walks the array by index, and the cue ball's wiring
// takes entries 0 to 3 as sTwo to sEight, so reordering it changes both.
constexpr const char* kIdleStars[4] = {"starx2", "starx3", "starx4", "starx8"};
constexpr const char* kLitStar = "stargold";

// Lays the table's picture and its closed wall, and returns the holder of the four edge marks,
// which build hands on to the cue ball, the cue, the aim aid and the coach.
GameObject& buildTable(Scene& s) {
  Vec2 c = TableTuning::kCenter, h = TableTuning::kHalfCloth;
  auto& table = SceneKit::sprite(s, TableNames::kCushion, "table", c, -10);
  // Rails, cushions and diamonds sharp; the cloth within them is soft gradients only.
  SceneKit::sharpFrame(s, table, 68, 0.25f);
  // Clockwise, so Box2D's one-sided loop holds the balls on the cloth.
  table.addChainLoop({{-h.x, h.y}, {h.x, h.y}, {h.x, -h.y}, {-h.x, -h.y}}, TableTuning::kCushionMaterial);
  auto& holder = s.createObject(TableNames::kBoundaryHolder);
  // Each mark is the middle of one side of the cloth. These points include the centre c, while the
  // wall's corners above are given as plus and minus the half size, about the table's own middle.
  Vec2 marks[] = {
      {c.x, TableTuning::top()}, {c.x, TableTuning::bottom()}, {TableTuning::left(), c.y}, {TableTuning::right(), c.y}};
  const char* names[] = {"Up", "Down", "Left", "Right"};
  for (int i = 0; i < 4; ++i) s.createObject(names[i], &holder).setPosition({marks[i].x, marks[i].y, 0});
  return holder;
}

// The three balls get the same body and differ in name and place alone. The name is also the
// picture's name, so renaming a ball needs a picture to match.
GameObject& buildBall(Scene& s, const char* name, Vec2 at) {
  auto& ball = SceneKit::sprite(s, name, name, at, 1);
  auto& body = ball.addRigidBody(platform::RigidBody::Kind::Dynamic);
  ball.addCircleCollider(TableTuning::kBallRadius, TableTuning::kBallMaterial);
  // Box2D works out a body's mass anew when a shape is added, so the ball's own mass is set after
  // its collider.
  body.setMass(TableTuning::kBallMass);
  body.setLinearDamping(TableTuning::kBallDamping);
  body.setRollingResistance(TableTuning::kRollingResistance);
  body.setAngularDamping(TableTuning::kBallAngularDamping);
  // Box2D then checks the ball's whole path against other moving bodies too, so a hard stroke
  // cannot carry it through another ball between two steps.
  body.setBullet(true);
  body.setFixedRotation(true);  // the highlight stays where the hall's light is
  return ball;
}

// Fills the HUD with its opening values. Nothing is returned, so code that updates a figure or an
// indicator has to find it by its name. The texts hang under the canvas, the pictures stand free
// of it.
void buildHud(Scene& s, const TablePlaces& at) {
  using Align = platform::Text::Align;
  auto& canvas = s.createObject(TableNames::kCanvas);
  SceneKit::text(s, TableNames::kTextLevel, "Challenge", at.levelText, at.levelHeight, &canvas, Align::Left);
  SceneKit::text(s, TableNames::kTextScore, "Score 0", at.score, at.figureHeight, &canvas, Align::Left);
  SceneKit::text(s, TableNames::kTextHighScore, "High Score 0", at.highScore, at.highScoreHeight, &canvas, Align::Left)
      .findText()
      ->color = SceneKit::kGold;
  SceneKit::sprite(s, "starsicon", kLitStar, at.starsIcon, 5, at.starsIconScale);
  SceneKit::text(s, TableNames::kTextStars, "0", at.starsText, at.figureHeight, &canvas, Align::Left);
  // Each indicator lights up with another picture in the middle of a shot.
  SceneKit::sprite(s, TableNames::kRedHit, kIdleHit, at.indicator(0), 5, 1.1f).sprite()->alsoShows(kLitRedHit);
  SceneKit::sprite(s, TableNames::kYellowHit, kIdleHit, at.indicator(1), 5, 1.1f).sprite()->alsoShows(kLitYellowHit);
  // Slots 0 and 1 of the indicator row belong to the two hit marks, so the stars start at slot 2:
  // i = 3 puts starx8 in slot 5.
  for (int i = 0; i < 4; ++i)
    SceneKit::sprite(s, TableNames::kStars[i], kIdleStars[i], at.indicator(2 + i), 5, 0.75f)
        .sprite()
        ->alsoShows(kLitStar);
}

// Everything hangs under the mask, so switching the mask on or off shows or hides the whole
// overlay. The orders climb from the mask at 50 through the ball and the cross to the words at 53.
void buildSpinOverlay(Scene& s, const TablePlaces& at, const table::CueBall& cueBall) {
  auto& overlay = s.createObject(TableNames::kSpinOverlay);
  auto& mask = SceneKit::sprite(s, TableNames::kSpinMask, "fademask", {0, 0}, 50, 1.0f, &overlay);
  mask.setLocalScale({2.0f, 2.0f});  // covers any screen
  // One colour all over: a few pixels stretched show the same as the 6000 x 3200 it covers at
  // 1920 x 1080, which would hold 78 MB.
  mask.sprite()->detail = platform::Sprite::kFlat;
  SceneKit::sprite(s, TableNames::kSpinBall, "ballbigwhite", {0, 0}, 51, 1.0f, &mask)
      .setLocalScale({at.spinBallScale, at.spinBallScale});
  SceneKit::sprite(s, TableNames::kSpinCross, "smallcrossaim", {0, 0}, 52, 1.0f, &mask)
      .setLocalScale({at.spinBallScale, at.spinBallScale});
  // Over the dimming mask, which would otherwise dim the words too.
  SceneKit::text(s, "spinhint", "Drag to set spin", {0, -2.5f}, 0.32f, &mask).text()->sortingOrder = 53;
  // On a phone the finger covers the cross: the choice is also named above the ball.
  if (at.phone) {
    auto& readout = SceneKit::text(s, "spinreadout", "No spin", {0, 2.5f}, 0.4f, &mask);
    readout.text()->sortingOrder = 53;
    // The readout gets the cue ball as const: it can read the chosen spin but not set it.
    readout.addBehaviour<table::SpinReadout>().cueBall = &cueBall;
  }
  mask.setActive(false);
}

}  // namespace

void GameScene::build(Scene& s) {
  TablePlaces at = TablePlaces::fit(s);
  SceneKit::backdrop(s);
  sound::AudioManager& audio = SceneKit::audio(s, true);
  GameObject& holder = buildTable(s);
  Vec2 c = TableTuning::kCenter;
  // The white starts 0.9 below the yellow, and the red lies 6 units to the right of the yellow on
  // the same height.
  GameObject& white = buildBall(s, TableNames::kWhite, {c.x - 3.0f, c.y - 0.9f});
  GameObject& red = buildBall(s, TableNames::kRed, {c.x + 3.0f, c.y});
  GameObject& yellow = buildBall(s, TableNames::kYellow, {c.x - 3.0f, c.y});
  red.addBehaviour<table::RedBall>().audioManager = &audio;
  yellow.addBehaviour<table::YellowBall>();

  buildHud(s, at);
  // Order 40 puts both notices over the table's controls and the corner buttons, and under the
  // spin overlay.
  auto& next = SceneKit::image(s, "noticenextlevel", "noticenextlevel", {c.x, c.y + 0.8f}, 40);
  auto& stage = SceneKit::image(s, "noticestagecomplete", "noticestagecomplete", {c.x, c.y - 0.9f}, 40);

  // Needs the balls' bodies and both notices, so it comes after them. The picture names are the
  // constants buildHud draws with, and each lit one was announced there through alsoShows.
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
  // The cue ball takes ownership of the campaign, which in turn refers back to it. This has to
  // happen before the coach is built, since the lesson and the hint ask the cue ball for its
  // campaign.
  cueBall.playCampaign(std::make_unique<campaign::Campaign>(cueBall));

  auto& cue = SceneKit::sprite(s, "cue", "cue", {white.position().x - 3.2f, white.position().y}, 3);
  cue.setPosition({cue.position().x, cue.position().y, -2});
  auto& cueBehaviour = cue.addBehaviour<table::Cue>();
  cueBehaviour.BoundaryHolder = &holder;
  cueBehaviour.material = {0.98f, 0.96f, 0.9f, 0.8f};
  AimAidObjects::build(s, holder, red, yellow);

  // Half the slider's height grows with its scale, so its top stays at sliderTop. With k = 2 the
  // half is 3: the slider's middle lies 3 below sliderTop and the track's 3.2 below, one order
  // beneath it.
  float k = at.sliderScale, sliderHalf = 1.5f * k;
  SceneKit::sprite(s, "shootertrack", "slidertrack", {at.columnX, at.sliderTop - sliderHalf - 0.1f * k}, kControlOrder)
      .setLocalScale({k, 0.5f * k});
  s.find("shootertrack")->addBehaviour<table::Shooter>();
  auto& slider =
      SceneKit::sprite(s, "shooter", "slider", {at.columnX, at.sliderTop - sliderHalf}, kControlOrder + 1, k);
  slider.addBehaviour<table::ShooterCue>();
  slider.addBehaviour<menus::ShootWithinScreen>();

  auto& selector = SceneKit::sprite(s, "spinselector", "spinselector", at.spin, kControlOrder + 1, at.spinScale);
  // The marker starts on the selector's middle and is drawn one order above it; SpinAim receives
  // it as smallCross.
  auto& marker = SceneKit::sprite(s, "spinmarker", "spinmarker", at.spin, kControlOrder + 2, at.spinScale);
  auto& spin = selector.addBehaviour<table::SpinAim>();
  spin.cueBall = &cueBall;
  spin.smallCross = &marker;
  SceneKit::text(s, "spinlabel", "Spin", {at.spin.x, at.spinLabelY}, at.labelHeight);
  auto& power = SceneKit::text(s, "powerlabel", "Power", {at.columnX, at.powerLabelY}, at.labelHeight);
  // On a phone the power label also gets a behaviour that holds the slider; elsewhere it stays a
  // plain word.
  if (at.phone) power.addBehaviour<table::PowerReadout>().slider = &slider;
  buildSpinOverlay(s, at, cueBall);

  auto& left = SceneKit::sprite(s, TableNames::kArrowLeft, "arrowleft", at.leftArrow, 5, at.leftArrowScale);
  auto& prev = left.addBehaviour<campaign::PrevLevel>();
  prev.audioManager = &audio;
  prev.cueBall = &cueBall;
  auto& right = SceneKit::sprite(s, TableNames::kArrowRight, "arrowright", at.rightArrow, 5, at.rightArrowScale);
  auto& nextArrow = right.addBehaviour<campaign::NextLevel>();
  nextArrow.audioManager = &audio;
  nextArrow.cueBall = &cueBall;
  // The left arrow must exist by now: its left edge decides whether the back button fits beside
  // the row at hudY or both corner buttons go to the top.
  CornerButtons::add(s, audio, at.hudY, left, at.cornerScale);
  // Comes last because the coach copies the slider's place and scale and draws with the finished
  // balls. The layout is a local of this function, so its pointer is good only during this call;
  // the coach reads it while building and stores none of it.
  CoachObjects::build(s, {.boundaryHolder = &holder,
                          .cueBall = &cueBall,
                          .red = &red,
                          .yellow = &yellow,
                          .slider = &slider,
                          .places = &at,
                          .build = &GameScene::build});
}

}  // namespace scenes
