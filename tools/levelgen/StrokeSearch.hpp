#pragma once

#include <optional>
#include <vector>

#include "Stroke.hpp"
#include "campaign/BallPosition.hpp"

namespace levelgen {

class TableRun;

/// Finds the stroke a level is proven solvable with: the scoring stroke with the most room for
/// error (StrokeRoom) that the search comes upon, so that a player shown it can repeat it, and
/// that also keeps scoring when the aim or the strength is a hair off, as the verifier checks.
class StrokeSearch {
 public:
  struct Proof {
    Stroke stroke;
    /// Scoring strokes of its patch, of StrokeRoom::kPoints.
    int room = 0;
    /// Cushions the cue ball meets before the carom.
    int cushions = 0;
  };

  /// Starts from the scoring strokes of the grid (`hits`, as StrokeGrid measured them) and climbs
  /// toward more room, then along the slider toward `strength` as far as the room holds; of
  /// strokes with equal room the one nearest `strength` wins, so that the proofs spread over the
  /// slider. Nothing when no stroke found has room enough.
  static std::optional<Proof> find(TableRun& table, const campaign::BallPosition& layout, const std::vector<bool>& hits,
                                   float strength);

  /// The stroke's patch and its neighbours all fit on the slider, the weakest still firing.
  static bool usable(Stroke s);
};

}  // namespace levelgen
