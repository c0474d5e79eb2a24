#pragma once

#include <vector>

namespace levelgen {

/// How hard each of the 24 stages is, by the number of grid strokes that make a carom: every
/// stage takes its own band of counts, the bands fall from stage to stage and never overlap, so
/// each stage is harder than the one before it, level by level and in its median. Stage 1 is
/// friendly, a fifth or more of all strokes score; stage 24 is hard but fair, with 4 of 288.
class DifficultyLadder {
 public:
  static constexpr int kStages = 24;
  static constexpr int kLevelsPerStage = 100;

  /// The fewest scoring grid strokes a level of the stage may have.
  static int lowest(int stage);
  /// The most; the next easier stage starts right above.
  static int highest(int stage);
  /// The stage a level with that many scoring strokes belongs in; 0 when it is too hard for any.
  static int stageFor(int count);

  /// How close the dealer should put the balls to get levels of the stage: a first guess, which
  /// the generator corrects as it goes.
  static double closeness(int stage);

  /// The median share of a stage's levels, the middle two averaged.
  static double median(std::vector<float> shares);
};

}  // namespace levelgen
