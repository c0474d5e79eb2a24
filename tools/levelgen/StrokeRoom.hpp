#pragma once

#include <array>

#include "Stroke.hpp"
#include "campaign/BallPosition.hpp"

namespace levelgen {

class TableRun;

/// A stroke's room for error: a player on a phone aims within about a degree of the line they
/// mean and pulls the slider within about 0.05 of the strength, so a level's proof must still
/// score for most strokes of that patch. The patch is measured on a 5 by 5 lattice, half a
/// degree and 0.025 of strength apart, the stroke itself in the middle.
class StrokeRoom {
 public:
  static constexpr int kReach = 2;
  static constexpr int kSide = 2 * kReach + 1;
  static constexpr int kPoints = kSide * kSide;
  static constexpr double kAngleStep = 3.14159265358979323846 / 360;
  static constexpr double kStrengthStep = 0.025;
  /// Room for a player means more than half the patch scores.
  static constexpr int kEnough = kPoints / 2 + 1;

  /// The strokes of the patch around a stroke, row by row of strength.
  static std::array<Stroke, kPoints> patch(Stroke centre);
  /// How many strokes of the patch make a carom from the layout.
  static int measure(TableRun& table, const campaign::BallPosition& layout, Stroke centre);
  /// The whole patch fits on the slider, its weakest stroke still firing.
  static bool fits(Stroke centre);
  static float share(int scored) { return static_cast<float>(scored) / kPoints; }
};

}  // namespace levelgen
