#pragma once

#include <vector>

namespace levelgen {

/// How hard each stage is, by the number of grid strokes that make a carom. The Campaign takes a
/// player through the first four stages only, so the whole climb is there: each of them takes
/// its own band of counts, falling from stage to stage, from a quarter of all strokes scoring
/// down to five of 288. The stages after them hold levels at least as hard as the last played
/// one, down to a single scoring grid stroke.
///
/// As the stages rise, more of their levels need a cushion (no grid stroke caroms before the
/// cue ball meets one) and more of their proofs need strength.
class DifficultyLadder {
 public:
  static constexpr int kStages = 24;
  static constexpr int kLevelsPerStage = 100;
  /// The stages a player reaches through the Campaign.
  static constexpr int kPlayed = 4;
  /// A proof stronger than this is a strong one.
  static constexpr float kStrong = 0.3f;
  /// The last played level scores from no more of the grid than this.
  static constexpr float kHardestPlayed = 0.02f;

  /// The fewest scoring grid strokes a level of the stage may have.
  static int lowest(int stage);
  /// The most.
  static int highest(int stage);
  static bool holds(int stage, int count) { return count >= lowest(stage) && count <= highest(stage); }

  /// How many of the stage's levels at least must need a cushion.
  static int cushionQuota(int stage);
  /// How many of the stage's proofs at least must be stronger than kStrong.
  static int strongQuota(int stage);

  /// How close the dealer should put the balls to get levels of the stage: a first guess, which
  /// the generator corrects as it goes.
  static double closeness(int stage);

  /// The median share of a stage's levels, the middle two averaged.
  static double median(std::vector<float> shares);
};

}  // namespace levelgen
