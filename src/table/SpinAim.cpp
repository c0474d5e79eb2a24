/*
 * Lets the player choose spin by holding the pointer on a large ball. A press on the selector
 * opens the overlay and resets the spin to none, each held frame moves the cross and writes angle
 * and level into the cue ball, and the release closes the overlay and copies the choice to the
 * small cross on the selector.
 */
#include "table/SpinAim.hpp"

#include <cmath>

#include "platform/base/Trig.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Input.hpp"
#include "platform/scene/Scene.hpp"
#include "table/CueBall.hpp"
#include "table/TableNames.hpp"

namespace table {

namespace {
constexpr float kPi = platform::Trig::kFloatPi;
}

void SpinAim::onCreate() { buttonSize = gameObject().sprite()->visibleBounds().extents; }

// A null name gives the mask itself, whose active state shows or hides the whole overlay.
platform::GameObject* SpinAim::overlayChild(const char* name) const {
  platform::GameObject* mask = scene().find(TableNames::kSpinOverlay)->findChild(TableNames::kSpinMask);
  return name ? mask->findChild(name) : mask;
}

void SpinAim::onFrame() {
  platform::Vec2 w = pointerWorld();
  platform::Vec3 p = gameObject().position();
  // The press zone is tested in double precision, as the choice it opens is fine-grained.
  double x = w.x, y = w.y;
  if (input().pointerPressed() && x < p.x + 1.1 * buttonSize.x && x > p.x - 1.1 * buttonSize.x &&
      y < static_cast<double>(p.y) + buttonSize.y && y > static_cast<double>(p.y) - buttonSize.y) {
    if (!spinAimMode) open(p);
    spinAimMode = true;
  }
  // The release frame returns before following, so the choice is that of the last held frame.
  if (input().pointerReleased()) {
    if (spinAimMode) overlayChild(nullptr)->setActive(false);
    placeMarker(p);
    spinAimMode = false;
    return;
  }
  if (spinAimMode) follow(w);
}

void SpinAim::open(platform::Vec3 p) {
  overlayChild(nullptr)->setActive(true);
  cross = overlayChild(TableNames::kSpinCross);
  aimBall = overlayChild(TableNames::kSpinBall);
  ballSize = aimBall->sprite()->visibleBounds().extents;
  cross->setPosition({0, 0, 0});
  smallCross->setPosition({p.x, p.y, 0});
  spinAngle = 0;
  spinValue = 0;
  cueBall->spinAngle = 0;
  cueBall->spinLevel = 0;
}

// Distances run from the world's origin, where the cross starts. Up to 0.9 of the ball's half
// width the cross follows freely; from there to 1.1 it is pulled back onto the 0.9 edge.
void SpinAim::follow(platform::Vec2 pointer) {
  float x = pointer.x, y = pointer.y;
  float r = std::sqrt(x * x + y * y);
  if (r < 0.9 * ballSize.x) {
    cross->setPosition({x, y, 0});
  } else if (r <= 1.1 * ballSize.x) {
    float phi = platform::Trig::atan2(y, x);
    x = ballSize.x * 0.9f * platform::Trig::cos(phi);
    y = ballSize.y * 0.9f * platform::Trig::sin(phi);
    cross->setPosition({x, y, 0});
  } else {
    return;  // too far off the ball: the choice stays as it was
  }
  // Measured from straight up, counter-clockwise: a pointer to the right gives 0 - 90 = -90, which
  // the cue ball receives as 90. Down and to the left, -135 - 90 = -225 wraps to 135.
  spinAngle = platform::Trig::atan2(y, x) * 180.0f / kPi - 90.0f;
  if (spinAngle < -180.0f) spinAngle += 360.0f;
  spinValue = std::sqrt(x * x + y * y) / (ballSize.x * 0.9f);
  cueBall->spinAngle = -spinAngle;
  cueBall->spinLevel = spinValue;
}

void SpinAim::placeMarker(platform::Vec3 p) {
  // Subtracting the offsets undoes this quarter turn: angle 0 gives a = -90, whose sine of -1 puts
  // the marker above the centre.
  float a = (spinAngle - 90.0f) * kPi / 180.0f;
  smallCross->setPosition({p.x - buttonSize.x * 0.9f * spinValue * platform::Trig::cos(a),
                           p.y - buttonSize.y * 0.9f * spinValue * platform::Trig::sin(a), 0});
}

std::optional<platform::Bounds> SpinAim::pressZone() const {
  return platform::Bounds{gameObject().position().xy(), {1.1f * buttonSize.x, buttonSize.y}};
}

}  // namespace table
