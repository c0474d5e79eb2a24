/*
 * Turns a drag on the slider into a stroke request. Each frame tests press, side exit, follow and
 * release in that order, while hitMode marks a held slider. Both ways out end in fire, which hands
 * strength and aim to CueBall for the next physics step.
 */
#include "table/ShooterCue.hpp"

#include <optional>

#include "platform/base/Log.hpp"
#include "platform/base/Numbers.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Input.hpp"
#include "table/Cue.hpp"
#include "table/CueBall.hpp"

namespace table {

namespace {
// A pull this gentle or gentler fires nothing.
constexpr float kLeastStrength = 0.02f;
}  // namespace

void ShooterCue::onCreate() {
  shooterSize = gameObject().sprite()->visibleBounds().extents;
  float y = gameObject().position().y;
  maxY = y + shooterSize.y;
  minY = y - shooterSize.y;
}

void ShooterCue::onFrame() {
  platform::Vec2 p = pointerWorld();
  float sx = shooterSize.x, sy = shooterSize.y;
  platform::Vec3 c = gameObject().position();
  if (input().pointerPressed() && CueBall::classWide(game()).ballsStatic() && p.x < c.x + 3 * sx &&
      p.x > c.x - 3 * sx && p.y < c.y + 2 * sy && p.y > c.y - sy) {
    log().line("Trying to move");
    hitMode = true;
  }
  c = gameObject().position();
  // Firing here clears hitMode, so the follow and release tests below can neither move the slider
  // nor fire again in this frame.
  if ((p.x > c.x + 4 * sx || p.x < c.x - 4 * sx) && hitMode) fire(p.y, true);
  c = gameObject().position();
  // The top edge sticks to the pointer, and a pointer above maxY leaves the slider where it is.
  if (hitMode && p.y < maxY) gameObject().setPosition({c.x, p.y - sy, c.z});
  if (input().pointerReleased() && hitMode) fire(p.y, false);
}

void ShooterCue::fire(float pointerY, bool sideExit) {
  platform::Vec3 c = gameObject().position();
  gameObject().setPosition({c.x, maxY - shooterSize.y, c.z});
  hitMode = false;
  // 0 at the top edge at rest, 1 a full height lower: with maxY 2 and minY -2, a pointer at -1
  // gives 0.75.
  perCentForce = 1 - (pointerY - minY) / (maxY - minY);
  if (perCentForce > 1)
    perCentForce = 1;
  else if (perCentForce < 0)
    perCentForce = 0;
  if (sideExit && log().reading()) log().line(platform::Numbers::formatFloat(perCentForce));
  // A stroke goes where the aim line points; with none shown, in a random direction.
  const Cue::ClassWide& cue = Cue::classWide(game());
  std::optional<float> aim;
  if (cue.cueLineVisible) aim = cue.angle;
  CueBall::requestStroke(game(), perCentForce, aim, perCentForce > kLeastStrength);
}

}  // namespace table
