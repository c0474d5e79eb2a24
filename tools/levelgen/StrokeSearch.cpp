#include "StrokeSearch.hpp"

#include <algorithm>

#include "StrokeGrid.hpp"
#include "TableRun.hpp"

namespace levelgen {

namespace {
// Around a grid stroke whose neighbours miss, the scoring patch may still be wide enough a
// little further in; these reach a third of the way to the next grid aim and a quarter of the
// way to the next grid strength.
constexpr float kAngleSteps[] = {0.006f, -0.006f, 0.015f, -0.015f, 0.03f, -0.03f};
constexpr float kStrengthSteps[] = {0.03f, -0.03f, 0.06f, -0.06f};
}  // namespace

bool StrokeSearch::usable(Stroke s) {
  // Its weaker neighbour must still fire and its stronger one fit on the slider.
  return s.strength - StrokeGrid::kStrengthSlack > 0.02f && s.strength + StrokeGrid::kStrengthSlack <= 1.0f;
}

std::vector<Stroke> StrokeSearch::gridFirst(const std::vector<bool>& hits) {
  std::vector<Stroke> out;
  for (int s = 0; s < StrokeGrid::kStrengths; ++s)
    for (int a = 0; a < StrokeGrid::kAngles; ++a) {
      int i = a * StrokeGrid::kStrengths + s;
      if (hits[static_cast<std::size_t>(i)]) out.push_back(StrokeGrid::stroke(i));
    }
  return out;
}

std::optional<Stroke> StrokeSearch::find(TableRun& table, const campaign::BallPosition& layout,
                                         const std::vector<bool>& hits) {
  std::vector<Stroke> grid = gridFirst(hits);
  for (Stroke s : grid)
    if (usable(s) && StrokeGrid::robust(table, layout, s)) return s;
  for (Stroke s : grid) {
    for (float da : kAngleSteps) {
      Stroke t{s.angle + da, s.strength};
      if (usable(t) && StrokeGrid::robust(table, layout, t)) return t;
    }
    for (float ds : kStrengthSteps) {
      Stroke t{s.angle, s.strength + ds};
      if (usable(t) && StrokeGrid::robust(table, layout, t)) return t;
    }
  }
  return std::nullopt;
}

}  // namespace levelgen
