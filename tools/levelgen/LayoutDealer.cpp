#include "LayoutDealer.hpp"

#include <cmath>

#include "LayoutRules.hpp"
#include "platform/base/Random.hpp"
#include "table/TableTuning.hpp"

namespace levelgen {

using platform::Vec2;
using table::TableTuning;

namespace {

/// Beyond this the table's length cuts the spread short anyway.
constexpr float kSpan = 8.0f;

/// To the nearest hundredth, the grid the catalogue's layouts sit on.
float hundredths(float v) { return std::round(v * 100.0f) / 100.0f; }

/// A direction picked evenly round the circle.
Vec2 direction(platform::Random& random) {
  for (;;) {
    Vec2 p = random.insideUnitCircle();
    if (p.x * p.x + p.y * p.y >= 0.01f) return p.normalized();
  }
}

}  // namespace

campaign::BallPosition LayoutDealer::deal(std::uint64_t candidate, double closeness) const {
  platform::Random random(seed_ * 0x2545F4914F6CDD1Dull + candidate);
  float gap = LayoutRules::cushionGap(), apart = LayoutRules::ballGap();
  float reach = kSpan * static_cast<float>(1 - closeness);
  for (;;) {
    // Object balls close together with the cue ball near them make a carom easy; spread them
    // and the cue ball over the cloth and it gets hard. Uniform placing would almost never give
    // the close layouts, so closeness bounds how far apart the balls are dealt.
    float objects = apart + reach * random.range(0, 1);
    float cue = apart + reach * random.range(0, 1);
    Vec2 red{random.range(TableTuning::left() + gap, TableTuning::right() - gap),
             random.range(TableTuning::bottom() + gap, TableTuning::top() - gap)};
    Vec2 yellow = red + direction(random) * objects;
    Vec2 white = (red + yellow) * 0.5f + direction(random) * cue;
    campaign::BallPosition b{hundredths(white.x), hundredths(white.y),  hundredths(red.x),
                             hundredths(red.y),   hundredths(yellow.x), hundredths(yellow.y)};
    // The rules are checked on the very floats the catalogue will hold.
    if (!LayoutRules::broken(b)) return b;
  }
}

}  // namespace levelgen
