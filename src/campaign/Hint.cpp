/*
 * Gives away a level's stored stroke in three steps and redraws what has been given on each frame.
 * Ask only advances the step count and fills the stroke, the played-ahead track and the path
 * flags; onFrame then decides from that state whether anything shows. A change of level clears the
 * count and the stroke, so the next Ask starts from the new level's record. onCreate must run
 * first, since the mark is placed from the slider measurements it takes.
 */
#include "campaign/Hint.hpp"

#include <cmath>

#include "campaign/Campaign.hpp"
#include "campaign/ProgressPrefs.hpp"
#include "platform/base/Trig.hpp"
#include "platform/files/PrefsStore.hpp"
#include "platform/scene/Collider.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "table/CueBall.hpp"
#include "table/ShotReplay.hpp"

namespace campaign {

using platform::Vec2;

namespace {
// The dots start clear of the cue ball and stop short of what the line meets.
constexpr float kFirstDot = 0.32f;
constexpr float kDotSpacing = 0.3f;
}  // namespace

void Hint::onCreate() {
  platform::Bounds slider = wired.slider->sprite()->visibleBounds();
  // The slider's top follows the pointer, and one slider height of pull is a full stroke.
  sliderTop = slider.center.y + slider.extents.y;
  sliderTravel = 2 * slider.extents.y;
  show(false);
  gameObject().setActive(prefs().getString(ProgressPrefs::kMode) == ProgressPrefs::kCampaign);
}

void Hint::onFrame() {
  bool atRest = table::CueBall::classWide(game()).ballsStatic();
  if (wired.campaign->level() != level) {
    level = wired.campaign->level();
    steps = 0;
    stroke.reset();
  }
  bool replaying = replay && replay->playing();
  show(atRest && !replaying && steps > 0 && stroke);
}

void Hint::Ask() {
  if (table::CueBall::classWide(game()).ballsStatic()) giveNext();
}

void Hint::giveNext() {
  // A level without a stroke that moves the ball has nothing to give away.
  const Stroke& proving = wired.campaign->record(level).stroke;
  // The stroke is copied only on the first step. With zero strength it stays empty and the count
  // stays 0, so asking again changes nothing.
  if (steps == 0 && proving.strength > 0) stroke = proving;
  if (!stroke || steps == kSteps) return;
  ++steps;
  // The play-ahead runs once, on the third step, from where the balls rest at that moment; later
  // calls return above.
  if (steps < kSteps) return;
  table::BallTrack::Places start{wired.cueBall->gameObject().position().xy(), wired.ballRed->position().xy(),
                                 wired.ballYellow->position().xy()};
  ahead = StrokeRun::play(wired.table, game().assets().root(), start, *stroke);
  for (std::size_t i = 0; i < moved.size(); ++i)
    moved[i] = ahead.drawPath(static_cast<int>(i), ahead.size(), *wired.paths[i]->line());
}

void Hint::show(bool shown) {
  wired.line->setActive(shown);
  wired.mark->setActive(shown && steps >= 2);
  for (std::size_t i = 0; i < moved.size(); ++i) wired.paths[i]->setActive(shown && steps >= kSteps && moved[i]);
  // The stroke may be empty while hidden, as in onCreate, and the lines below dereference it.
  if (!shown) return;
  showDirection();
  // Strength 0.5 puts the mark half a slider height below the top, at the slider's centre;
  // strength 1 puts it at the bottom edge.
  wired.mark->setPosition({wired.slider->position().x, sliderTop - stroke->strength * sliderTravel, 0});
}

void Hint::showDirection() {
  Vec2 from = wired.cueBall->gameObject().position().xy();
  Vec2 u{platform::Trig::sin(stroke->angle), platform::Trig::cos(stroke->angle)};
  // Up to the first ball or cushion, as the aim line goes.
  platform::Collider* own = table::CueBall::classWide(game()).wbCollider;
  // The ray starts at the cue ball's centre, so its own collider is off for the cast and must be
  // back on before anything else uses the physics.
  own->setEnabled(false);
  platform::RayHit hit = scene().physics().raycast(from, u);
  own->setEnabled(true);
  platform::LineDrawing& line = *wired.line->line();
  line.setPoint(0, {from.x, from.y, 0});
  line.setPoint(1, {hit.point.x, hit.point.y, 0});
  Vec2 reach = hit.point - from;
  float length = std::sqrt(reach.x * reach.x + reach.y * reach.y);
  for (int i = 0; i < wired.line->childCount(); ++i) {
    float along = kFirstDot + kDotSpacing * static_cast<float>(i);
    platform::GameObject& dot = *wired.line->child(i);
    // With a length of 1.0, the dots at 0.32 and 0.62 show, and the one at 0.92 is hidden because
    // it is past 0.9.
    dot.setActive(along < length - 0.1f);
    dot.setPosition({from.x + u.x * along, from.y + u.y * along, 0});
  }
}

}  // namespace campaign
