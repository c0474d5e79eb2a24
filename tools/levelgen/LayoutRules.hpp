#pragma once

#include <optional>
#include <string>

#include "campaign/BallPosition.hpp"

namespace levelgen {

/// Where a level may put its balls: every centre at least two radii inside every cushion line,
/// so a ball has a radius of cloth to spare, and the centres at least three radii apart, so no
/// two balls start touching. The table's size comes from the game's own tuning.
class LayoutRules {
 public:
  /// Nothing when the layout keeps the rules, else what it breaks, in words.
  static std::optional<std::string> broken(const campaign::BallPosition& layout);

  static float cushionGap();
  static float ballGap();
};

}  // namespace levelgen
