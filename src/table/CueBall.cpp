#include "table/CueBall.hpp"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.hpp"
#include "platform/base/Numbers.hpp"
#include "platform/base/Trig.hpp"
#include "platform/files/PrefsStore.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Input.hpp"
#include "platform/scene/Scene.hpp"
#include "sound/AudioManager.hpp"
#include "table/Cue.hpp"
#include "table/PlayPrefs.hpp"
#include "table/ShotOutcome.hpp"
#include "table/ShotRating.hpp"
#include "table/TableNames.hpp"
#include "table/TableTuning.hpp"

namespace table {

namespace {
constexpr float kPi = platform::Trig::kFloatPi;
// A stroke without an aim goes anywhere, drawn from just inside a half turn either way.
constexpr float kRandomAngle = 3.1415f;
// The spin's push grows with the cue ball's speed before the contact, against this speed, and is
// a quarter of what the same share of the stroke's force would give.
constexpr float kSpinSpeed = 28.0f;
constexpr float kSpinShare = 0.25f;
}  // namespace

CueBall::ClassWide& CueBall::classWide(platform::Game& game) { return game.shared<ClassWide>(); }

void CueBall::ClassWide::settle() {
  cycle.settle();
  // A stroke asked for on the table just left (the slider let go, then Back, before a physics
  // step took it up) belongs to that table: played here it would fire along the old aim.
  shootball = false;
}

// Without an angle the stroke will take a random direction, and the cue's own angle stays as it
// was. With shoot false the strength and angle choice still change and the cue still hides, but a
// request already waiting is not withdrawn.
void CueBall::requestStroke(platform::Game& game, float strength, std::optional<float> angle, bool shoot) {
  ClassWide& s = classWide(game);
  Cue::ClassWide& cue = Cue::classWide(game);
  if (angle) cue.angle = *angle;
  s.useRandomAngle = !angle;
  cue.cueLineVisible = false;
  s.force = strength * TableTuning::kMaxForce;
  if (shoot) s.shootball = true;
}

ShotCycle::Phase CueBall::ClassWide::phase() const {
  if (shootball) return ShotCycle::Phase::Asked;
  return cycle.rolling() ? ShotCycle::Phase::Rolling : ShotCycle::Phase::AtRest;
}

bool CueBall::inMode(std::string_view mode) const { return prefs().getString(PlayPrefs::kMode) == mode; }

void CueBall::onPhysicsStep() {
  ClassWide& s = classWide(game());
  stepVelocity = rb2d->velocity();
  platform::Vec3 p = gameObject().position();
  s.cueBallX = p.x;
  s.cueBallY = p.y;
  if (s.shootball) {
    log().line("Balls started moving");
    ClearAchievements();
    ShootBall();
  }
  bool white = rests(rb2d), red = rests(wired.redBall), yellow = rests(wired.yellowBall);
  if (s.cycle.afterRestTest(white, red, yellow)) evaluateShot();
}

bool CueBall::rests(platform::RigidBody* body) {
  platform::Vec2 u = body->velocity();
  bool still = std::sqrt(u.x * u.x + u.y * u.y) < TableTuning::kRestSpeed;
  if (still) body->setVelocity({0, 0});
  return still;
}

void CueBall::onFrame() {
  platform::Vec2 p = pointerWorld();
  if (input().pointerPressed() && cueBoundary.contains(p) && inMode(PlayPrefs::kCampaign)) StopAllBalls();
}

void CueBall::StopAllBalls() {
  rb2d->setVelocity({0, 0});
  wired.redBall->setVelocity({0, 0});
  wired.yellowBall->setVelocity({0, 0});
  if (inMode(PlayPrefs::kCampaign) && campaign_) campaign_->putLayoutBack();
}

void CueBall::placeLayout(const BallPosition& b) {
  // The catalogue reads "NaN" and "Infinity" as numbers; Box2D must never see them.
  // A far-off value would put balls on one distant point, where Box2D's contact blows up into
  // NaN: a layout is kept on the cloth.
  auto x = [this](float v) { return std::clamp(std::isfinite(v) ? v : 0.0f, cueBoundary.Left, cueBoundary.Right); };
  auto y = [this](float v) { return std::clamp(std::isfinite(v) ? v : 0.0f, cueBoundary.Down, cueBoundary.Up); };
  gameObject().setPosition({x(b.whiteX), y(b.whiteY), 0});
  wired.ballRed->setPosition({x(b.redX), y(b.redY), 0});
  wired.ballYellow->setPosition({x(b.yellowX), y(b.yellowY), 0});
}

void CueBall::ShootBall() {
  ClassWide& s = classWide(game());
  wired.audioManager->PlayCueHit();
  theta = Cue::classWide(game()).angle;
  if (s.useRandomAngle) {
    theta = game().random().range(-kRandomAngle, kRandomAngle);
    s.useRandomAngle = false;
  }
  xBias = platform::Trig::sin(theta);
  yBias = platform::Trig::cos(theta);
  rb2d->addForce({s.force * xBias * wired.speed, s.force * yBias * wired.speed});
  s.shootball = false;
  shot.stroke = {theta, s.force, spinAngle, spinLevel};
  platform::Vec3 w = gameObject().position(), r = wired.ballRed->position(), y = wired.ballYellow->position();
  shot.from = {w.x, w.y, r.x, r.y, y.x, y.y};
}

namespace {
Touch touchOf(const std::string& other) {
  if (other == TableNames::kCushion) return Touch::Cushion;
  if (other == TableNames::kRed) return Touch::Red;
  if (other == TableNames::kYellow) return Touch::Yellow;
  return Touch::Other;
}
}  // namespace

void CueBall::onContactBegin(const platform::Contact& contact) {
  const platform::Vec2 v = stepVelocity;
  angleVel = platform::Trig::atan2(v.y, v.x) * 180.0f / kPi;
  magVel = std::sqrt(v.x * v.x + v.y * v.y);
  const Touch touch = touchOf(contact.other->name());
  if (touch == Touch::Cushion) log().line("Hit the wall");
  // Counted at once: the spin below sees this contact among the cue ball's contacts and, before
  // the carom, among the cushions.
  shot.add(touch);
  if (log().reading()) log().line("Velocity angle on collision" + platform::Numbers::formatFloat(angleVel));
  spinBlock(touch);
  if (touch == Touch::Yellow) log().line("Yellow Ball hit");
  if (touch == Touch::Red) log().line("Red Ball hit");
  if (touch != Touch::Cushion) wired.audioManager->PlayBallsHit();
  hud_->lightIndicators(shot);
}

void CueBall::spinBlock(Touch touch) {
  bool cushion = touch == Touch::Cushion;
  if (shot.contactCount() != 1 && !(cushion && shot.cushionsBeforeCarom <= 1)) return;
  log().line("SPIN APPLIED NOW");
  // The selector's choice stays as it is; only this push may reduce it.
  float angle = spinAngle, level = spinLevel;
  if (!cushion && level != 0) {
    // Against a ball only the forward or backward part of the spin acts.
    float c = platform::Trig::cos(angle * kPi / 180.0f);
    level = c;
    if (c >= 0) angle = 0;
    if (c <= 0) {
      angle = 180;
      level = -c;
    }
  }
  float a = ((90.0f - angleVel) + angle) * kPi / 180.0f;
  xBias = platform::Trig::sin(a);
  yBias = platform::Trig::cos(a);
  float f = classWide(game()).force;
  float k = magVel / kSpinSpeed;
  rb2d->addForce(
      {wired.speed * (f * xBias * level * k) * kSpinShare, wired.speed * (f * yBias * level * k) * kSpinShare});
}

void CueBall::ClearAchievements() {
  hud_->clearIndicators();
  shot.restart();
}

void CueBall::evaluateShot() {
  log().line("Balls are stopped");
  const ShotRating rating = ShotRating::of(shot);
  switch (rating.cue) {
    case ShotRating::Cue::Fail:
      wired.audioManager->PlayFailSound();
      break;
    case ShotRating::Cue::SimpleWin:
      wired.audioManager->PlaySimpleWin();
      break;
    case ShotRating::Cue::BonusWin:
      wired.audioManager->PlayBonusWin();
      break;
    case ShotRating::Cue::ExtraBonusWin:
      wired.audioManager->PlayExtraBonusWin();
      break;
  }
  ShotOutcome& outcome = ShotOutcome::of(game());
  // Into the room the record made for its contacts: up to Shot::kRoom, a copy that allocates nothing.
  outcome.shot = shot;
  outcome.rating = rating;
  ++outcome.rated;
  // The HUD keeps the Practice totals, the Campaign records the level; each reads the mode
  // afresh.
  hud_->onShotRated(shot, rating);
  if (campaign_) campaign_->onShotRated(shot, rating);
  for (ShotListener* listener : extraListeners) listener->onShotRated(shot, rating);
}

void CueBall::GoToNextLevel() {
  Cue::classWide(game()).cueLineVisible = false;
  if (campaign_) campaign_->GoToNextLevel();
}

void CueBall::GoToPreviousLevel() {
  Cue::classWide(game()).cueLineVisible = false;
  if (campaign_) campaign_->GoToPreviousLevel();
}

void CueBall::onCreate() {
  Cue::classWide(game()).cueLineVisible = false;
  // A table left while its balls rolled, or just after a stroke was asked for, leaves the shot
  // state moving; this table starts at rest, so its first steps must not play or rate a shot
  // that was never made here.
  ClassWide& s = classWide(game());
  s.settle();
  ShotOutcome::of(game());  // made with the table, not in the middle of its first rating
  if (wired.canGoNext) wired.canGoNext->setActive(false);
  if (wired.stageComplete) wired.stageComplete->setActive(false);
  cueBoundary = Boundary::from(*wired.BoundaryHolder);
  rb2d = gameObject().rigidBody();
  s.wbCollider = gameObject().collider();
  arLeft = scene().find(TableNames::kArrowLeft);
  arRight = scene().find(TableNames::kArrowRight);
  if (arLeft) arLeft->setActive(false);
  if (arRight) arRight->setActive(false);
  hud_.emplace(scene(), prefs(),
               TableHud::Pictures{wired.greyBall, wired.yBall, wired.rBall, wired.sTwo, wired.sThree, wired.sFour,
                                  wired.sEight, wired.sYellow});
  if (inMode(PlayPrefs::kPractice)) {
    hud_->showHighScore();
    hud_->setLevel(std::string(TableHud::kPracticeLabel));
    hud_->setScore(0);
    hud_->setStars(0);
  }
  if (campaign_) campaign_->startUp();
}

}  // namespace table
