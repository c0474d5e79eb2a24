/*
 * Lays a small lattice of strokes round one stroke and counts how many of them carom. Strengths
 * are not clamped, so a centre should pass fits first.
 */
#include "StrokeRoom.hpp"

#include "TableRun.hpp"

namespace levelgen {

std::array<Stroke, StrokeRoom::kPoints> StrokeRoom::patch(Stroke centre) {
  std::array<Stroke, kPoints> out;
  std::size_t n = 0;
  for (int s = -kReach; s <= kReach; ++s)
    for (int a = -kReach; a <= kReach; ++a)
      out[n++] = {static_cast<float>(centre.angle + a * kAngleStep),
                  static_cast<float>(centre.strength + s * kStrengthStep)};
  return out;
}

int StrokeRoom::measure(TableRun& table, const campaign::BallPosition& layout, Stroke centre) {
  int scored = 0;
  for (Stroke s : patch(centre)) scored += table.caroms(layout, s);
  return scored;
}

// The patch reaches 2 * 0.025 = 0.05 either way: a centre at 0.06 fails, its weakest stroke being
// 0.01.
bool StrokeRoom::fits(Stroke centre) {
  // The slider fires above 0.02 and ends at 1.
  return centre.strength - kReach * kStrengthStep > 0.02 && centre.strength + kReach * kStrengthStep <= 1.0;
}

}  // namespace levelgen
