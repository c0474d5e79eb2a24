#pragma once

#include <optional>
#include <string_view>

namespace campaign {

/// The stroke that proves a level solvable, as the level file keeps it after the layout: the
/// aim angle in radians as the cue stores it (from +y toward +x) and the slider's strength from
/// 0 to 1, played without spin.
struct ProvingStroke {
  float angle = 0;
  float strength = 0;

  /// The stroke of a level (1 to 2400) in the text of "levelballdata": fields 6 and 7 of its
  /// line. None when the line is missing or either field does not read as a number.
  static std::optional<ProvingStroke> of(std::string_view catalogue, int level);
};

}  // namespace campaign
