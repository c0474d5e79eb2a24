/*
 * Simulates one stroke in a second, private game and returns the balls' path. The preferences are
 * set and the scene registered before it loads; then the balls are moved to the start places and
 * the stroke is requested. Frames run until the outcome is rated or the step limit ends the loop.
 */
#include "campaign/StrokeRun.hpp"

#include <climits>

#include "campaign/ProgressPrefs.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/scene/AudioDevice.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "table/CueBall.hpp"
#include "table/ShotOutcome.hpp"
#include "table/TableNames.hpp"

namespace campaign {

using table::BallTrack;

table::BallTrack StrokeRun::play(const TableBuilder& table, const std::filesystem::path& assets,
                                 const BallTrack::Places& start, Stroke stroke) {
  platform::SilentAudio silence;
  // Holds a reference to the audio declared above it, which is destroyed after it because locals
  // go in reverse order.
  platform::Game copy({{}, {}, assets, 1}, silence);
  // The table reads the level file on creation; its layouts are not needed here.
  copy.assets().provideText("levelballdata", "stand-in\n");
  copy.prefs().setString(ProgressPrefs::kSound, ProgressPrefs::kOff);
  copy.prefs().setString(ProgressPrefs::kMode, ProgressPrefs::kPractice);
  // No Practice score beats this, so not even the copy's own best score changes.
  copy.prefs().setInt(ProgressPrefs::kHighScore, INT_MAX);
  copy.registerScene(table::TableNames::kScene, table);
  copy.loadScene(table::TableNames::kScene);
  platform::GameObject* balls[3];
  for (int i = 0; i < 3; ++i) {
    balls[i] = copy.scene()->find(table::TableNames::kBalls[i]);
    balls[i]->setPosition({start[static_cast<std::size_t>(i)].x, start[static_cast<std::size_t>(i)].y, 0});
  }
  auto places = [&balls] {
    return BallTrack::Places{balls[0]->position().xy(), balls[1]->position().xy(), balls[2]->position().xy()};
  };
  table::CueBall::requestStroke(copy, stroke.strength, stroke.angle);
  BallTrack track;
  // One more than the limit, since the start places are added before the first step: at most 1501
  // entries.
  track.reserve(kStepLimit + 1);
  track.add(places());
  // Kept as a reference so that the loop condition sees the rating change while frames run.
  const table::ShotOutcome& outcome = table::ShotOutcome::of(copy);
  for (int i = 0; i < kStepLimit && outcome.rated == 0; ++i) {
    copy.runFrame(platform::Physics::kStep, {});
    track.add(places());
  }
  return track;
}

}  // namespace campaign
