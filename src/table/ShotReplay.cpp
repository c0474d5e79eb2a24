/*
 * Records where the balls stand at each physics step of a shot and plays the places back by
 * elapsed time. The physics callback fills a single track while the balls move, the rating
 * callback marks it playable, and the frame callback offers the control and draws from the same
 * track. A new stroke clears that track, so each frame tests for rest before it draws and ends a
 * playback once the balls move.
 */
#include "table/ShotReplay.hpp"

#include <algorithm>

#include "platform/physics/Physics.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Input.hpp"
#include "platform/scene/SpriteButton.hpp"
#include "table/CueBall.hpp"

namespace table {

namespace {
// The paths come up over this long, and the balls stay at rest this long before the end.
constexpr double kFadeIn = 0.6;
constexpr double kHold = 0.8;
constexpr float kPathAlpha = 0.75f;
// The control takes presses in twice its picture's size, as the table's other buttons do.
constexpr float kButtonFactor = 2.0f;
}  // namespace

bool ShotReplay::onButton() const {
  return platform::SpriteButton::inside(pointerWorld(), wired.button->position(), buttonSize, kButtonFactor);
}

std::optional<platform::Bounds> ShotReplay::pressZone() const {
  if (!wired.button->activeInHierarchy()) return std::nullopt;
  return platform::Bounds{wired.button->position().xy(), buttonSize * kButtonFactor};
}

void ShotReplay::onCreate() {
  shot.reserve(kMostSteps);
  buttonSize = wired.button->sprite()->visibleBounds().extents;
  wired.button->setActive(false);
  wired.cueBall->addShotListener(*this);
}

// A rating that comes with an empty track, or while one is still being recorded, leaves no replay
// on offer.
void ShotReplay::onShotRated(const Shot&, const ShotRating&) { rated = !shot.empty() && !recording; }

BallTrack::Places ShotReplay::places() const {
  return {wired.balls[0]->position().xy(), wired.balls[1]->position().xy(), wired.balls[2]->position().xy()};
}

void ShotReplay::onPhysicsStep() {
  bool atRest = CueBall::classWide(game()).ballsStatic();
  if (!recording) {
    if (atRest) {
      beforeStroke = places();
      return;
    }
    // The stroke was fired in the step before: the balls moved in its advance.
    shot.clear();
    // The track opens on the last places at rest, since the balls have already moved when the
    // stroke is noticed.
    shot.add(beforeStroke);
    recording = true;
    rated = false;
    shotLevel = wired.cueBall->currentLevel();
  }
  shot.add(places());
  // Cleared only after the add above, so the track's last entry is the balls at rest.
  if (atRest) recording = false;
}

void ShotReplay::onFrame() {
  bool atRest = CueBall::classWide(game()).ballsStatic();
  // A shot of another level is no longer the last one on this table.
  bool offered = rated && atRest && wired.cueBall->currentLevel() == shotLevel;
  wired.button->setActive(offered);
  if (!offered) {
    if (play) stop();
    return;
  }
  if (!play) {
    if (buttonClicked()) start();
    return;
  }
  if (input().pointerPressed() && !onButton()) return stop();
  if (input().pointerPressed()) slow = !slow;
  // Scaling each frame's share, not the whole clock, keeps the place reached when the speed
  // switches: 0.02 s adds 0.005 in slow motion.
  clock += (game().time() - lastTime) / (slow ? kSlowdown : 1.0);
  lastTime = game().time();
  showStep();
}

// A click needs both press and release on the control; a release anywhere disarms it, so a press
// begun elsewhere never counts.
bool ShotReplay::buttonClicked() {
  bool in = onButton();
  if (input().pointerPressed()) armed = in;
  bool click = input().pointerReleased() && in && armed;
  if (input().pointerReleased()) armed = false;
  return click;
}

void ShotReplay::start() {
  play = true;
  slow = false;
  clock = 0;
  lastTime = game().time();
  // Only the pictures go; the objects stay active, so their positions can still be read.
  for (platform::GameObject* ball : wired.balls) ball->sprite()->enabled = false;
  for (platform::GameObject* ghost : wired.ghosts) ghost->setActive(true);
  showStep();
}

void ShotReplay::showStep() {
  // The small addend keeps a quotient just under a whole number from being cut to the step before.
  auto step = static_cast<std::size_t>(clock / static_cast<double>(platform::Physics::kStep) + 1e-6);
  if (step >= shot.size() + static_cast<std::size_t>(kHold / static_cast<double>(platform::Physics::kStep)))
    return stop();
  // During the hold the last places stay up. The track is never empty here, as only a rated one
  // starts.
  step = std::min(step, shot.size() - 1);
  const BallTrack::Places& at = shot.at(step);
  float fade = static_cast<float>(std::min(1.0, clock / kFadeIn));
  for (std::size_t i = 0; i < 3; ++i) {
    wired.ghosts[i]->setPosition({at[i].x, at[i].y, 0});
    platform::LineDrawing& line = *wired.paths[i]->line();
    wired.paths[i]->setActive(shot.drawPath(static_cast<int>(i), step, line));
    line.material.a = kPathAlpha * fade;
  }
  wired.slowLabel->setActive(!slow);
  wired.normalLabel->setActive(slow);
}

// Leaves the track and its rating alone, so the same shot can be played again.
void ShotReplay::stop() {
  play = false;
  for (platform::GameObject* ball : wired.balls) ball->sprite()->enabled = true;
  for (std::size_t i = 0; i < 3; ++i) {
    wired.ghosts[i]->setActive(false);
    wired.paths[i]->setActive(false);
  }
  wired.slowLabel->setActive(false);
  wired.normalLabel->setActive(false);
}

}  // namespace table
