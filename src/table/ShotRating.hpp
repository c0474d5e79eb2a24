#pragma once

#include <array>

namespace table {

class Shot;

/// What a shot earns: its points, its stars (one per cushion before the carom, up to four) and
/// the cue that sounds for it.
struct ShotRating {
  enum class Cue { Fail, SimpleWin, BonusWin, ExtraBonusWin };

  int points = 0;
  int stars = 0;
  Cue cue = Cue::Fail;

  /// The most stars a shot earns.
  static constexpr int kMostStars = 4;
  /// The points of a carom by its stars: four cushions are worth twice three, the hardest shot
  /// gets the jump.
  static constexpr std::array<int, kMostStars + 1> kPoints = {10, 20, 30, 40, 80};

  /// A miss earns nothing; a carom earns by the cushions met before it.
  static ShotRating of(const Shot& shot);

  bool operator==(const ShotRating&) const = default;
};

}  // namespace table
