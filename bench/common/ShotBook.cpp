/*
 * Deals a fixed series of random shots and measures on the real table how many steps each one
 * rolls. deal() starts a new generator with the same seed every time, so two calls give the same
 * shots. record() then plays them in order and fills in the step counts, which deal() leaves at
 * zero.
 */
#include "ShotBook.hpp"

#include <cmath>
#include <cstdint>

#include "BenchTable.hpp"
#include "table/TableTuning.hpp"

namespace bench {

namespace {

using table::TableTuning;

/// A small generator of its own, so the shots are the same with every standard library.
class Dealer {
 public:
  float uniform(float lo, float hi) {
    // The unsigned product wraps modulo 2^64, which is well defined, so the sequence is the same
    // on every platform.
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    // The top 24 bits fit a float exactly and give a unit from 0 to just below 1: a top value of
    // 2^23 gives 0.5, the middle of the range.
    float unit = static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 24);
    return lo + (hi - lo) * unit;
  }

 private:
  std::uint64_t state_ = 20240601;
};

// Balls keep a little air from the cushions and from each other.
constexpr float kMargin = 0.05f;

bool apart(float ax, float ay, float bx, float by) {
  float gap = 2 * TableTuning::kBallRadius + kMargin;
  // Comparing squares saves the square root; balls exactly the gap apart count as too close.
  return (ax - bx) * (ax - bx) + (ay - by) * (ay - by) > gap * gap;
}

campaign::BallPosition layout(Dealer& d) {
  float inset = TableTuning::kBallRadius + kMargin;
  auto x = [&] { return d.uniform(TableTuning::left() + inset, TableTuning::right() - inset); };
  auto y = [&] { return d.uniform(TableTuning::bottom() + inset, TableTuning::top() - inset); };
  for (;;) {
    // Braces evaluate from left to right, so the six draws land in a fixed order. Function
    // arguments carry no such promise. A rejected layout uses up its draws, and the next try goes
    // on from there.
    campaign::BallPosition p{x(), y(), x(), y(), x(), y()};
    if (apart(p.whiteX, p.whiteY, p.redX, p.redY) && apart(p.whiteX, p.whiteY, p.yellowX, p.yellowY) &&
        apart(p.redX, p.redY, p.yellowX, p.yellowY))
      return p;
  }
}

}  // namespace

std::vector<Shot> ShotBook::deal() {
  Dealer d;
  std::vector<Shot> shots;
  for (int i = 0; i < kShots; ++i) {
    Shot s;
    s.layout = layout(d);
    s.angle = d.uniform(-3.1415f, 3.1415f);
    s.strength = d.uniform(0.15f, 1.0f);
    shots.push_back(s);
  }
  return shots;
}

std::vector<Shot> ShotBook::record(BenchTable& table) {
  std::vector<Shot> shots = deal();
  for (Shot& s : shots) {
    table.place(s.layout);
    table.stroke(s.angle, s.strength);
    int frames = table.framesUntilRated(kStepLimit);
    // A shot that was not rated in time comes back as -1 and is recorded at the full limit.
    s.steps = frames > 0 ? frames : kStepLimit;
  }
  return shots;
}

long long ShotBook::totalSteps(const std::vector<Shot>& shots) {
  long long n = 0;
  for (const Shot& s : shots) n += s.steps;
  return n;
}

}  // namespace bench
