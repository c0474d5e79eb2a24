#include "campaign/Lesson.hpp"

#include <algorithm>
#include <cmath>

#include "campaign/Campaign.hpp"
#include "campaign/ProgressPrefs.hpp"
#include "platform/base/Trig.hpp"
#include "platform/files/PrefsStore.hpp"
#include "platform/scene/Collider.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Input.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Sprite.hpp"
#include "table/CueBall.hpp"
#include "table/TableTuning.hpp"

namespace campaign {

using platform::Trig;
using platform::Vec2;

namespace {
// The three steps of a round, in seconds from its start.
constexpr float kPullStep = 3.0f;
constexpr float kScoreStep = 6.0f;
// The hand lets the slider go here.
constexpr float kLetGo = 5.2f;
// Where the fingertip sits in the hand's picture, from its centre, in world units.
constexpr Vec2 kFingertip{-0.15f, 0.47f};
// How far from the cue ball the hand drags, and how far it sweeps onto the stroke's line.
constexpr float kDragReach = 1.6f;
constexpr float kSweep = 0.6f;
constexpr float kStrengthWithoutStroke = 0.5f;

// 0 before `from`, 1 after `to`, eased in between.
float ease(float t, float from, float to) {
  float s = std::clamp((t - from) / (to - from), 0.0f, 1.0f);
  return s * s * (3 - 2 * s);
}
}  // namespace

void Lesson::Show() {
  shownAt = game().time();
  const table::CueBall& cueBall = *wired.cueBall;
  Vec2 white = cueBall.gameObject().position().xy();
  Vec2 red = wired.ballRed->position().xy() - white;
  // Without a level's stroke (Practice), a half pull at the red ball.
  stroke = {Trig::atan2(red.x, red.y), kStrengthWithoutStroke};
  bool campaign = prefs().getString(ProgressPrefs::kMode) == ProgressPrefs::kCampaign;
  const Stroke& proving = wired.campaign->record(wired.campaign->level()).stroke;
  if (campaign && proving.strength > 0) stroke = proving;
  placeCaption();
  gameObject().setActive(true);
}

void Lesson::placeCaption() {
  table::Boundary cloth = table::Boundary::from(*wired.BoundaryHolder);
  platform::Vec3 at = wired.caption->position();
  if (!captionTop) captionTop = at.y;
  float drop = cloth.Up - *captionTop;
  // The band is the caption's first child; a ball whose edge reaches under it is hidden.
  float reach = wired.caption->child(0)->sprite()->visibleBounds().extents.y + table::TableTuning::kBallRadius;
  auto hidden = [&](float y) {
    int n = 0;
    for (const platform::GameObject* ball : {&wired.cueBall->gameObject(), wired.ballRed, wired.ballYellow})
      n += std::abs(ball->position().y - y) < reach ? 1 : 0;
    return n;
  };
  // Under the top cushion, else over the foot's, else across the middle: the first that hides
  // no ball, or the one that hides fewest.
  const float places[] = {*captionTop, cloth.Down + drop, (cloth.Up + cloth.Down) / 2};
  float best = places[0];
  for (float y : places)
    if (hidden(y) < hidden(best)) best = y;
  wired.caption->setPosition({at.x, best, at.z});
}

void Lesson::onCreate() { bounds = table::Boundary::from(*wired.BoundaryHolder); }

void Lesson::onFrame() {
  if (input().pointerPressed()) return finish();
  float t = static_cast<float>(std::fmod(game().time() - shownAt, static_cast<double>(kRound)));
  animate(t);
}

void Lesson::animate(float t) {
  int step = t < kPullStep ? 0 : t < kScoreStep ? 1 : 2;
  for (int i = 0; i < 3; ++i) wired.texts[static_cast<std::size_t>(i)]->setActive(i == step);
  wired.hand->setActive(step < 2);
  // The line shows from the press until the stroke is let go, as the real one does.
  wired.aimLine->setActive(t > 0.5f && t < kLetGo);
  wired.cue->setActive(t > 0.5f && t < kLetGo);
  wired.sliderCopy->setActive(step == 1);
  ringBalls(step == 2, t);
  float angle = step == 0 ? stroke.angle - kSweep * (1 - ease(t, 0.6f, 2.3f)) : stroke.angle;
  Vec2 onTable = aimAt(angle);
  if (step == 0) return fingertipAt(onTable, t > 0.5f);
  if (step == 2) return;
  Vec2 onSlider = pull(t < kLetGo ? stroke.strength * ease(t, 3.7f, 5.0f) : 0);
  float glide = ease(t, kPullStep, 3.5f);
  fingertipAt(onTable + (onSlider - onTable) * glide, t > 3.55f && t < kLetGo);
}

Vec2 Lesson::aimAt(float angle) {
  Vec2 from = wired.cueBall->gameObject().position().xy();
  Vec2 u{Trig::sin(angle), Trig::cos(angle)};
  // The hand stays on the cloth, a little clear of the cushions.
  float reach = kDragReach;
  if (u.x > 0) reach = std::min(reach, (bounds.Right - from.x) / u.x - 0.3f);
  if (u.x < 0) reach = std::min(reach, (bounds.Left - from.x) / u.x - 0.3f);
  if (u.y > 0) reach = std::min(reach, (bounds.Up - from.y) / u.y - 0.3f);
  if (u.y < 0) reach = std::min(reach, (bounds.Down - from.y) / u.y - 0.3f);
  // The line ends where the real one would: at the first ball or cushion along the aim.
  platform::Collider* own = table::CueBall::classWide(game()).wbCollider;
  own->setEnabled(false);
  platform::RayHit hit = scene().physics().raycast(from, u);
  own->setEnabled(true);
  platform::LineDrawing* line = wired.aimLine->line();
  line->setPoint(0, {from.x, from.y, 0});
  line->setPoint(1, {hit.point.x, hit.point.y, 0});
  // The cue lies along the aim, its tip just behind the ball, as the real one does.
  float halfLength = wired.cue->sprite()->worldSize().x / 2;
  wired.cue->setRotation({0, 0, ((Trig::kFloatPi - angle) - Trig::kFloatHalfPi) * 180.0f / Trig::kFloatPi});
  wired.cue->setPosition({from.x - halfLength * u.x * 1.06f, from.y - halfLength * u.y * 1.06f, -2});
  return from + u * std::max(reach, 0.3f);
}

Vec2 Lesson::pull(float share) {
  platform::Vec3 rest = wired.slider->position();
  float half = wired.slider->sprite()->visibleBounds().extents.y;
  // The slider's top follows the pointer, and a pull of one slider height is a full stroke.
  float pointerY = rest.y + half - share * 2 * half;
  wired.sliderCopy->setPosition({rest.x, pointerY - half, rest.z});
  return {rest.x, pointerY - 0.12f};
}

void Lesson::ringBalls(bool shown, float t) {
  const platform::GameObject* balls[2] = {wired.ballRed, wired.ballYellow};
  for (std::size_t i = 0; i < 2; ++i) {
    platform::GameObject& ring = *wired.rings[i];
    ring.setActive(shown);
    ring.setPosition(balls[i]->position());
    // One ring after the other, as the cue ball has to touch one and then the other.
    float beat = ease(t, kScoreStep + 0.9f * static_cast<float>(i), kScoreStep + 0.9f * static_cast<float>(i) + 0.5f);
    ring.sprite()->tint.a = 0.25f + 0.75f * beat;
  }
}

void Lesson::fingertipAt(Vec2 p, bool pressed) {
  wired.hand->setPosition({p.x - kFingertip.x, p.y - kFingertip.y, 0});
  // A hand lifted off the glass is fainter than one pressing on it.
  wired.hand->sprite()->tint.a = pressed ? 1.0f : 0.6f;
}

void Lesson::finish() {
  prefs().setString(ProgressPrefs::kLessonSeen, ProgressPrefs::kYes);
  gameObject().setActive(false);
}

}  // namespace campaign
