#include "table/AimAid.hpp"

#include <algorithm>

#include "platform/base/Trig.hpp"
#include "platform/files/PrefsStore.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/LineDrawing.hpp"
#include "table/Cue.hpp"
#include "table/CueBall.hpp"
#include "table/PlayPrefs.hpp"
#include "table/TableTuning.hpp"

namespace table {

using platform::Vec2;

namespace {
// The object ball's stub in that ball's colour, so the player sees at once which ball is met.
constexpr platform::Color kRedPath{0.95f, 0.45f, 0.4f, 0.9f};
constexpr platform::Color kYellowPath{0.99f, 0.85f, 0.4f, 0.9f};
// Shorter than this, a stub hides under its rounded ends.
constexpr float kShortestStub = 0.02f;
}  // namespace

bool AimAid::wanted(const platform::PrefsStore& prefs) {
  return prefs.getString(PlayPrefs::kAimAid) != PlayPrefs::kAimAidOff;
}

void AimAid::onCreate() {
  geometry = AimGeometry(Boundary::from(*wired.BoundaryHolder), TableTuning::kBallRadius);
  shown = wanted(prefs());
  hide();
}

void AimAid::onFrame() {
  const Cue::ClassWide& aim = Cue::classWide(game());
  // The aim line shows from the frame after an aim starts until the frame after the stroke; the
  // cue has already switched it for this frame.
  if (!shown || !aim.line || !aim.line->enabled) return hide();
  const CueBall::ClassWide& shot = CueBall::classWide(game());
  Vec2 from{shot.cueBallX, shot.cueBallY};
  // The very direction the stroke takes.
  Vec2 direction{platform::Trig::sin(aim.angle), platform::Trig::cos(aim.angle)};
  const Vec2 balls[2] = {wired.ballRed->position().xy(), wired.ballYellow->position().xy()};
  show(geometry.firstContact(from, direction, balls), balls);
}

void AimAid::show(const AimGeometry::Contact& contact, const Vec2 (&balls)[2]) {
  wired.ghost->setActive(true);
  wired.ghost->setPosition({contact.ghost.x, contact.ghost.y, 0});
  stub(*wired.cuePath, contact.ghost, contact.cueDirection, contact.cueShare);
  if (contact.ball == AimGeometry::kCushion) {
    wired.objectPath->setActive(false);
    return;
  }
  wired.objectPath->line()->material = contact.ball == 0 ? kRedPath : kYellowPath;
  stub(*wired.objectPath, balls[contact.ball], contact.objectDirection, contact.objectShare);
}

void AimAid::stub(platform::GameObject& path, Vec2 from, Vec2 direction, float share) {
  float length = std::min(kStubLength * share, geometry.toCushion(from, direction));
  path.setActive(length >= kShortestStub);
  Vec2 to = from + direction * length;
  path.line()->setPoint(0, {from.x, from.y, 0});
  path.line()->setPoint(1, {to.x, to.y, 0});
}

void AimAid::hide() {
  wired.ghost->setActive(false);
  wired.objectPath->setActive(false);
  wired.cuePath->setActive(false);
}

}  // namespace table
