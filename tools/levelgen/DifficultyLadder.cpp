#include "DifficultyLadder.hpp"

#include <algorithm>
#include <array>

#include "StrokeGrid.hpp"

namespace levelgen {

namespace {
// Near a fixed ratio from stage to stage, and one stroke apart at least where counts get few.
constexpr std::array<int, DifficultyLadder::kStages> kLowest = {60, 53, 47, 42, 37, 33, 30, 26, 23, 21, 18, 16,
                                                                15, 14, 13, 12, 11, 10, 9,  8,  7,  6,  5,  4};
}  // namespace

int DifficultyLadder::lowest(int stage) { return kLowest[static_cast<std::size_t>(stage - 1)]; }

int DifficultyLadder::highest(int stage) { return stage == 1 ? StrokeGrid::kStrokes : lowest(stage - 1) - 1; }

int DifficultyLadder::stageFor(int count) {
  for (int stage = 1; stage <= kStages; ++stage)
    if (count >= lowest(stage)) return stage;
  return 0;
}

double DifficultyLadder::closeness(int stage) {
  // Measured: a tight group gives about 56 scoring strokes, balls dealt anywhere about 8; the
  // counts only climb steeply once the balls get really close.
  double t = static_cast<double>(stage - 1) / (kStages - 1);
  return 1.0 - 0.8 * t * t;
}

double DifficultyLadder::median(std::vector<float> shares) {
  if (shares.empty()) return 0;
  std::sort(shares.begin(), shares.end());
  std::size_t n = shares.size();
  return n % 2 ? shares[n / 2] : (static_cast<double>(shares[n / 2 - 1]) + shares[n / 2]) / 2;
}

}  // namespace levelgen
