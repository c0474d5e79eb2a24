#pragma once

#include <optional>
#include <vector>

#include "Stroke.hpp"
#include "campaign/BallPosition.hpp"

namespace levelgen {

class TableRun;

/// Finds the stroke a level is proven solvable with: one that makes a carom and keeps making it
/// when the aim or the strength is a little off, so the level does not hang on a lucky hair.
class StrokeSearch {
 public:
  /// Tries the scoring strokes of the grid (`hits`, as StrokeGrid measured them), the gentlest
  /// first, then strokes close around them; nothing when none holds up.
  static std::optional<Stroke> find(TableRun& table, const campaign::BallPosition& layout,
                                    const std::vector<bool>& hits);

  /// The stroke's neighbours all fit on the slider, the weaker one still firing.
  static bool usable(Stroke s);

 private:
  static std::vector<Stroke> gridFirst(const std::vector<bool>& hits);
};

}  // namespace levelgen
