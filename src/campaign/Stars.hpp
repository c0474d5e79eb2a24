#pragma once

#include "table/ShotRating.hpp"

namespace campaign {

/// What a level's star count is worth in the Campaign totals and on the stage select screen.
/// A count outside 0 to 4 can only come from a damaged save file; it is worth nothing.
class Stars {
 public:
  /// The most stars a shot earns: one per cushion before the carom, up to four.
  static constexpr int kMost = table::ShotRating::kMostStars;

  /// 10, 20, 30, 40 or 80 points for 0 to 4 stars, otherwise 0.
  static int pointsOf(int stars);
  /// The stars themselves for 0 to 4, otherwise 0.
  static int starsCountedOf(int stars);
};

}  // namespace campaign
