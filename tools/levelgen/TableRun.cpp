#include "TableRun.hpp"

#include <array>
#include <climits>

#include "BallReach.hpp"
#include "platform/base/Log.hpp"
#include "platform/files/Assets.hpp"
#include "platform/files/PrefsStore.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RigidBody.hpp"
#include "table/CueBall.hpp"
#include "table/ShotOutcome.hpp"
#include "table/TableNames.hpp"
#include "table/TableTuning.hpp"

namespace levelgen {

using table::TableNames;
using table::TableTuning;

TableRun::TableRun(Mode mode, const std::filesystem::path& assets)
    : table_(folder_.path(), assets, audio_), mode_(mode) {
  // The table reads the catalogue on creation; a header alone keeps it from needing the real
  // one, which may not exist yet while this tool is writing it. Held in memory, so that loading
  // the table for every shot reads no file.
  table_.game().assets().provideText("levelballdata", "stand-in\n");
  table_.game().prefs().setString("Sound", "Off");
  table_.game().prefs().setString("Mode", "Practice");
  // No Practice score can beat this, so the table never stores a new best between shots.
  table_.game().prefs().setInt("HighScore", INT_MAX);
  // Loaded once here too, so missing assets show before any work is done.
  openTable({});
}

TableRun::~TableRun() = default;

void TableRun::openTable(const campaign::BallPosition& layout) {
  table_.open();
  // A table just loaded is at rest, its shot state included; only the places are the level's.
  table_.place(layout);
}

bool TableRun::rated() const { return table_.outcome().rated > ratedBefore_; }

// The reach bound holds while the table stops every ball slower than one step of the cloth, as
// its rest test does.
static_assert(TableTuning::kRollingResistance * platform::Physics::kStep < TableTuning::kRestSpeed);

bool TableRun::cannotCarom() const {
  std::array<BallReach::Ball, 3> now;
  for (int i = 0; i < 3; ++i) now[i] = {table_.ball(i).position().xy(), table_.ball(i).rigidBody()->velocity()};
  BallReach reach(now, TableTuning::kBallRadius,
                  {TableTuning::kRollingResistance, TableTuning::kBallDamping, platform::Physics::kStep},
                  {TableTuning::left(), TableTuning::right(), TableTuning::bottom(), TableTuning::top()});
  const table::Touch balls[] = {table::Touch::Red, table::Touch::Yellow};
  for (int i = 0; i < 2; ++i)
    if (table_.cueBall().currentShot().hits(balls[i]) == 0 && reach.outOfReach(i + 1)) return true;
  return false;
}

bool TableRun::caroms(const campaign::BallPosition& layout, Stroke stroke) {
  openTable(layout);
  // The stroke exactly as the slider gives it.
  table_.stroke(stroke.angle, stroke.strength);
  ratedBefore_ = table_.outcome().rated;
  bool carom = faithful() ? playFaithful() : playQuick();
  // The stars the carom earns: one for each cushion before it, as the table rates the shot.
  cushions_ = carom ? table::ShotRating::of(table_.cueBall().currentShot()).stars : 0;
  return carom;
}

bool TableRun::playQuick() {
  // Several steps to a frame, as on a slow display: with no input the frame callbacks leave the
  // balls alone, and what is checked here stays true once it holds, so only the checks come later.
  static_assert(kStepLimit % kQuickSteps == 0);
  const double frame = kQuickSteps * static_cast<double>(platform::Physics::kStep);
  for (int i = 0; i < kStepLimit; i += kQuickSteps) {
    table_.game().runFrame(frame, {});
    steps_ += kQuickSteps;
    // A carom made stays made whatever follows.
    if (table_.cueBall().currentShot().carom()) return true;
    if (rated() || cannotCarom()) return false;
  }
  return false;
}

bool TableRun::playFaithful() {
  for (int i = 0; i < kStepLimit && !rated(); ++i) {
    table_.game().runFrame(0.02, {});
    ++steps_;
  }
  return rated() && table_.outcome().rating.points > 0;
}

}  // namespace levelgen
