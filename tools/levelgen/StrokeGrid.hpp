#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "Stroke.hpp"
#include "campaign/BallPosition.hpp"

namespace levelgen {

class TableRun;

/// The fixed set of strokes a level is measured with: aims all round the cue ball at even
/// steps, each at strengths spread evenly over the slider's travel. The share of them that make
/// a carom is the level's ease: a friendly level scores from many of them, a hard one from few.
class StrokeGrid {
 public:
  static constexpr int kAngles = 72;
  static constexpr int kStrengths = 4;
  static constexpr int kStrokes = kAngles * kStrengths;
  /// How far a stroke's neighbours lie to either side: a player's hand is not exact.
  static constexpr float kAngleSlack = 0.002f;
  static constexpr float kStrengthSlack = 0.01f;

  /// Stroke i of the grid: strength (i mod kStrengths) at aim (i div kStrengths). The aims start
  /// at -pi/2 and go round, within the range the aim line gives.
  static Stroke stroke(int i);

  /// What the grid's strokes do from a layout: which make a carom, and of those how many meet no
  /// cushion first and how many score at the weakest strength.
  struct Measure {
    std::vector<bool> hits;
    int direct = 0;
    int weakest = 0;
  };

  /// Which strokes of the grid make a carom from the layout.
  static Measure hits(TableRun& table, const campaign::BallPosition& layout);
  /// Asked after every stroke with the scoring strokes so far and the strokes still to play;
  /// false ends the measuring, when no count that can still come out is of any use.
  using Wanted = std::function<bool(int scored, int left)>;
  /// The same, or nothing once `wanted` says no.
  static std::optional<Measure> hitsWhile(TableRun& table, const campaign::BallPosition& layout, const Wanted& wanted);
  static int count(const std::vector<bool>& hits);
  /// The share of scoring strokes, as the catalogue stores it.
  static float share(int count);

  static std::array<Stroke, 4> neighbours(Stroke s);
  /// The stroke and its four neighbours all make a carom.
  static bool robust(TableRun& table, const campaign::BallPosition& layout, Stroke s);
};

}  // namespace levelgen
