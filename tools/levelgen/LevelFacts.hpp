#pragma once

namespace levelgen {

/// What a level's measure found beyond what its line stores, for the report; -1 where it was
/// not measured.
struct LevelFacts {
  /// Scoring grid strokes that carom before the cue ball meets a cushion.
  int direct = -1;
  /// Scoring strokes of the proof's patch (StrokeRoom).
  int room = -1;
};

}  // namespace levelgen
