#include "TableRun.hpp"

#include <array>
#include <climits>

#include "BallReach.hpp"
#include "menus/SceneNames.hpp"
#include "platform/base/Log.hpp"
#include "platform/files/PrefsStore.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RigidBody.hpp"
#include "platform/scene/Scene.hpp"
#include "scenes/SceneCatalog.hpp"
#include "table/CueBall.hpp"
#include "table/ShotOutcome.hpp"
#include "table/TableNames.hpp"
#include "table/TableTuning.hpp"

namespace levelgen {

using table::TableNames;
using table::TableTuning;

TableRun::TableRun(Mode mode, const std::filesystem::path& assets) : mode_(mode) {
  platform::GameConfig config{folder_.path() / "prefs.json", folder_.path() / "data", assets, 1};
  game_ = std::make_unique<platform::Game>(config, audio_);
  // The table reads the catalogue on creation; a header alone keeps it from needing the real
  // one, which may not exist yet while this tool is writing it. Held in memory, so that loading
  // the table for every shot reads no file.
  game_->assets().provideText("levelballdata", "stand-in\n");
  game_->prefs().setString("Sound", "Off");
  game_->prefs().setString("Mode", "Practice");
  // No Practice score can beat this, so the table never stores a new best between shots.
  game_->prefs().setInt("HighScore", INT_MAX);
  scenes::SceneCatalog::registerAll(*game_);
  // Loaded once here too, so missing assets show before any work is done.
  openTable({});
}

TableRun::~TableRun() = default;

void TableRun::openTable(const campaign::BallPosition& layout) {
  game_->loadScene(menus::SceneNames::kGame);
  platform::Scene& scene = *game_->scene();
  for (int i = 0; i < 3; ++i) balls_[i] = scene.find(TableNames::kBalls[i]);
  cueBall_ = balls_[0]->behaviour<table::CueBall>();
  // A table just loaded is at rest, its shot state included; only the places are the level's.
  balls_[0]->setPosition({layout.whiteX, layout.whiteY, 0});
  balls_[1]->setPosition({layout.redX, layout.redY, 0});
  balls_[2]->setPosition({layout.yellowX, layout.yellowY, 0});
}

bool TableRun::rated() const { return table::ShotOutcome::of(*game_).rated > ratedBefore_; }

// The reach bound holds while the table stops every ball slower than one step of the cloth, as
// its rest test does.
static_assert(TableTuning::kRollingResistance * platform::Physics::kStep < TableTuning::kRestSpeed);

bool TableRun::cannotCarom() const {
  std::array<BallReach::Ball, 3> now;
  for (int i = 0; i < 3; ++i) now[i] = {balls_[i]->position().xy(), balls_[i]->rigidBody()->velocity()};
  BallReach reach(now, TableTuning::kBallRadius,
                  {TableTuning::kRollingResistance, TableTuning::kBallDamping, platform::Physics::kStep},
                  {TableTuning::left(), TableTuning::right(), TableTuning::bottom(), TableTuning::top()});
  const table::Touch balls[] = {table::Touch::Red, table::Touch::Yellow};
  for (int i = 0; i < 2; ++i)
    if (cueBall_->currentShot().hits(balls[i]) == 0 && reach.outOfReach(i + 1)) return true;
  return false;
}

bool TableRun::caroms(const campaign::BallPosition& layout, Stroke stroke) {
  openTable(layout);
  // The stroke exactly as the slider gives it.
  table::CueBall::requestStroke(*game_, stroke.strength, stroke.angle);
  ratedBefore_ = table::ShotOutcome::of(*game_).rated;
  return faithful() ? playFaithful() : playQuick();
}

bool TableRun::playQuick() {
  // Several steps to a frame, as on a slow display: with no input the frame callbacks leave the
  // balls alone, and what is checked here stays true once it holds, so only the checks come later.
  static_assert(kStepLimit % kQuickSteps == 0);
  const double frame = kQuickSteps * static_cast<double>(platform::Physics::kStep);
  for (int i = 0; i < kStepLimit; i += kQuickSteps) {
    game_->runFrame(frame, {});
    steps_ += kQuickSteps;
    // A carom made stays made whatever follows.
    if (cueBall_->currentShot().carom()) return true;
    if (rated() || cannotCarom()) return false;
  }
  return false;
}

bool TableRun::playFaithful() {
  for (int i = 0; i < kStepLimit && !rated(); ++i) {
    game_->runFrame(0.02, {});
    ++steps_;
  }
  return rated() && table::ShotOutcome::of(*game_).rating.points > 0;
}

}  // namespace levelgen
