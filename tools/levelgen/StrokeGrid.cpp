/*
 * Measures a layout by playing the grid's strokes on the table one by one and counting the caroms.
 * hits and hitsWhile share one loop, while robust tries a single stroke and its neighbours.
 */
#include "StrokeGrid.hpp"

#include <algorithm>
#include <numbers>

#include "TableRun.hpp"

namespace levelgen {

Stroke StrokeGrid::stroke(int i) {
  int a = i / kStrengths, s = i % kStrengths;
  double angle = -std::numbers::pi / 2 + a * (2 * std::numbers::pi / kAngles);
  // The half step keeps the strengths off both ends of the slider: 0.125, 0.375, 0.625 and 0.875.
  // Stroke 5 is aim 1 at strength 1, so five degrees past -pi/2 at 0.375.
  double strength = (s + 0.5) / kStrengths;
  return {static_cast<float>(angle), static_cast<float>(strength)};
}

StrokeGrid::Measure StrokeGrid::hits(TableRun& table, const campaign::BallPosition& layout) {
  // This callback never says no, so the optional is filled and may be dereferenced.
  return *hitsWhile(table, layout, [](int, int) { return true; });
}

std::optional<StrokeGrid::Measure> StrokeGrid::hitsWhile(TableRun& table, const campaign::BallPosition& layout,
                                                         const Wanted& wanted) {
  Measure out;
  out.hits.resize(kStrokes);
  int scored = 0;
  for (int i = 0; i < kStrokes; ++i) {
    bool hit = table.caroms(layout, stroke(i));
    out.hits[static_cast<std::size_t>(i)] = hit;
    scored += hit;
    out.direct += hit && table.cushions() == 0;
    out.weakest += hit && i % kStrengths == 0;
    // Asked after the last stroke too, with none left, so even a full measure can be refused.
    if (!wanted(scored, kStrokes - 1 - i)) return std::nullopt;
  }
  return out;
}

int StrokeGrid::count(const std::vector<bool>& hits) {
  return static_cast<int>(std::count(hits.begin(), hits.end(), true));
}

float StrokeGrid::share(int count) { return static_cast<float>(count) / static_cast<float>(kStrokes); }

std::array<Stroke, 4> StrokeGrid::neighbours(Stroke s) {
  return {Stroke{s.angle - kAngleSlack, s.strength}, Stroke{s.angle + kAngleSlack, s.strength},
          Stroke{s.angle, s.strength - kStrengthSlack}, Stroke{s.angle, s.strength + kStrengthSlack}};
}

bool StrokeGrid::robust(TableRun& table, const campaign::BallPosition& layout, Stroke s) {
  if (!table.caroms(layout, s)) return false;
  for (Stroke n : neighbours(s))
    if (!table.caroms(layout, n)) return false;
  return true;
}

}  // namespace levelgen
