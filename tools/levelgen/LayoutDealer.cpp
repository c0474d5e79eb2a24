#include "LayoutDealer.hpp"

#include <cmath>

#include "LayoutRules.hpp"
#include "Mixer.hpp"
#include "table/TableTuning.hpp"

namespace levelgen {

using table::TableTuning;

namespace {

/// Beyond this the table's length cuts the spread short anyway.
constexpr double kSpan = 8.0;

/// To the nearest hundredth, the grid the catalogue's layouts sit on.
float hundredths(double v) { return static_cast<float>(std::round(v * 100) / 100); }

}  // namespace

campaign::BallPosition LayoutDealer::deal(std::uint64_t candidate, double closeness) const {
  Mixer mix(seed_ * 0x2545F4914F6CDD1Dull + candidate);
  double gap = LayoutRules::cushionGap(), apart = LayoutRules::ballGap();
  for (;;) {
    // Object balls close together with the cue ball near them make a carom easy; spread them
    // and the cue ball over the cloth and it gets hard. Uniform placing would almost never give
    // the close layouts, so closeness bounds how far apart the balls are dealt.
    double reach = kSpan * (1 - closeness);
    double objects = apart + reach * mix.unit();
    double cue = apart + reach * mix.unit();
    double rx = mix.between(TableTuning::left() + gap, TableTuning::right() - gap);
    double ry = mix.between(TableTuning::bottom() + gap, TableTuning::top() - gap);
    double dx = 0, dy = 0;
    mix.direction(dx, dy);
    double yx = rx + objects * dx, yy = ry + objects * dy;
    mix.direction(dx, dy);
    double wx = (rx + yx) / 2 + cue * dx, wy = (ry + yy) / 2 + cue * dy;
    campaign::BallPosition b{hundredths(wx), hundredths(wy), hundredths(rx),
                             hundredths(ry), hundredths(yx), hundredths(yy)};
    // The rules are checked on the very floats the catalogue will hold.
    if (!LayoutRules::broken(b)) return b;
  }
}

}  // namespace levelgen
