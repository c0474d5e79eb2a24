#pragma once

#include <filesystem>
#include <functional>

#include "campaign/LevelRecord.hpp"
#include "table/BallTrack.hpp"

namespace platform {
class Scene;
}

namespace campaign {

/// A stroke played ahead on a table of its own: a fresh game of the same table, silent, in
/// Practice, its preferences in memory and no data folder, so that nothing the player keeps or
/// hears is touched. Play is deterministic, so the balls go there on the player's table too.
class StrokeRun {
 public:
  using TableBuilder = std::function<void(platform::Scene&)>;

  /// A shot that still rolls after this many steps is cut there; the longest full stroke rests
  /// in about eight seconds.
  static constexpr int kStepLimit = 1500;

  /// Every step's places of the three balls, from `start` until the table rates the shot.
  static table::BallTrack play(const TableBuilder& table, const std::filesystem::path& assets,
                               const table::BallTrack::Places& start, Stroke stroke);
};

}  // namespace campaign
