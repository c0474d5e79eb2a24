#include "DifficultyLadder.hpp"

#include <algorithm>
#include <array>

namespace levelgen {

namespace {

struct Band {
  int lowest, highest, cushions, strong;
  double closeness;
};

// Each played stage about half as easy as the one before; the first starts at a quarter of the
// grid scoring, the fourth ends at five strokes (0.017). The closeness guesses were measured: a
// tight group scores about 56 strokes, balls dealt anywhere about 8.
constexpr std::array<Band, DifficultyLadder::kPlayed + 1> kBands = {{
    {40, 76, 0, 0, 1.0},
    {21, 39, 20, 30, 0.9},
    {11, 20, 40, 50, 0.7},
    {5, 10, 60, 60, 0.4},
    {1, 5, 60, 60, 0.1},  // every stage after the played ones
}};

const Band& band(int stage) {
  return kBands[static_cast<std::size_t>(std::min(stage, DifficultyLadder::kPlayed + 1) - 1)];
}

}  // namespace

int DifficultyLadder::lowest(int stage) { return band(stage).lowest; }

int DifficultyLadder::highest(int stage) { return band(stage).highest; }

int DifficultyLadder::cushionQuota(int stage) { return band(stage).cushions; }

int DifficultyLadder::strongQuota(int stage) { return band(stage).strong; }

double DifficultyLadder::closeness(int stage) { return band(stage).closeness; }

double DifficultyLadder::median(std::vector<float> shares) {
  if (shares.empty()) return 0;
  std::sort(shares.begin(), shares.end());
  std::size_t n = shares.size();
  return n % 2 ? shares[n / 2] : (static_cast<double>(shares[n / 2 - 1]) + shares[n / 2]) / 2;
}

}  // namespace levelgen
