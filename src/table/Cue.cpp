/*
 * Turns a pointer drag into an aim while the balls rest: a ray from the cue ball towards the
 * pointer gives the line's end and the shot angle, and the cue is set behind the ball. The angle,
 * line, renderer and visibility flag live in state shared through the game, and onCreate must fill
 * in the line and renderer before a frame shows them.
 */
#include "table/Cue.hpp"

#include <cmath>

#include "platform/base/Trig.hpp"
#include "platform/scene/Collider.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Input.hpp"
#include "platform/scene/Scene.hpp"
#include "table/CueBall.hpp"
#include "table/TableNames.hpp"

namespace table {

namespace {
constexpr float kPi = platform::Trig::kFloatPi;
constexpr float kHalfPi = platform::Trig::kFloatHalfPi;
}  // namespace

Cue::ClassWide& Cue::classWide(platform::Game& game) { return game.shared<ClassWide>(); }

void Cue::onCreate() {
  cueSize = gameObject().sprite()->visibleBounds().extents;
  classWide(game()).m_Renderer = gameObject().sprite();
  cueBoundary = Boundary::from(*BoundaryHolder);
  createLine();
}

void Cue::createLine() {
  platform::GameObject& object = scene().createObject(TableNames::kAimLine);
  platform::LineDrawing& line = object.addLine();
  classWide(game()).line = &line;
  line.material = material;
  line.setPointCount(2);
  line.startWidth = 0.05f;
  line.endWidth = 0.05f;
  line.worldSpace = true;
  line.capVertices = 10;
  line.sortingOrder = 2;
}

void Cue::ShowCueAndLine(ClassWide& s) {
  s.m_Renderer->enabled = true;
  s.line->enabled = true;
}

void Cue::HideCueAndLine(ClassWide& s) {
  s.m_Renderer->enabled = false;
  s.line->enabled = false;
}

void Cue::onFrame() {
  ClassWide& s = classWide(game());
  CueBall::ClassWide& shot = CueBall::classWide(game());
  // Runs before the resting check, so a cleared flag hides both even while the balls roll; a flag
  // set below shows from the next frame.
  if (s.cueLineVisible) ShowCueAndLine(s);
  if (!s.cueLineVisible && s.line) HideCueAndLine(s);
  if (!shot.ballsStatic()) return;
  platform::Vec2 p = pointerWorld();
  if (input().pointerPressed() && cueBoundary.contains(p)) aiming = true;
  // Returning here leaves the last angle and the visibility flag as they were.
  if (input().pointerReleased()) {
    aiming = false;
    return;
  }
  if (!aiming) return;
  s.cueLineVisible = true;
  platform::Vec2 b{shot.cueBallX, shot.cueBallY};
  // The ray must leave the cue ball itself; the collider is off for this cast only.
  shot.wbCollider->setEnabled(false);
  platform::RayHit hit = scene().physics().raycast(b, p - b);
  shot.wbCollider->setEnabled(true);
  s.line->setPoint(0, {b.x, b.y, 0});
  s.line->setPoint(1, {hit.point.x, hit.point.y, 0});
  // Comes to pi/2 minus the ray's angle, so its sine gives x and its cosine y. Aiming right, atan2
  // is 0, the angle pi/2 and the rotation 0 degrees; aiming up, the angle is 0 and the rotation
  // 90.
  s.angle = kPi - (platform::Trig::atan2(hit.point.y - b.y, hit.point.x - b.x) + kHalfPi);
  gameObject().setRotation({0, 0, ((kPi - s.angle) - kHalfPi) * 180.0f / kPi});
  // Extents are half sizes, so the cue's near end stops 0.06 of a half length behind the ball's
  // centre.
  gameObject().setPosition({b.x - cueSize.x * platform::Trig::sin(s.angle) * 1.06f,
                            b.y - cueSize.x * platform::Trig::cos(s.angle) * 1.06f, -2});
}

}  // namespace table
