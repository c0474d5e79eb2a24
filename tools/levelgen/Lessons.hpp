#pragma once

#include <optional>

#include "Stroke.hpp"

namespace levelgen {

/// The first ten levels teach, one thing after another: four plain caroms straight off the
/// object balls, then three that no stroke makes without a cushion and whose proof takes one,
/// then three that no gentle stroke makes at all.
class Lessons {
 public:
  enum class Kind { Plain, OneCushion, Strength };
  static constexpr int kLevels = 10;
  static constexpr int kKinds = 3;

  /// What a level teaches, nothing after the first ten.
  static std::optional<Kind> of(int level);
  static int levels(Kind kind);

  /// What is known of a level and its proof.
  struct Facts {
    int count = 0;    // scoring grid strokes
    int direct = 0;   // of them, caroms before any cushion
    int weakest = 0;  // of them, at the grid's weakest strength
    Stroke proof;
    int cushions = 0;  // the proof's, before its carom
  };
  /// Whether a level with these facts teaches the lesson: what the proof shows and what the
  /// grid says the player cannot do instead.
  static bool teaches(Kind kind, const Facts& facts);
  /// The part of it that needs no grid: what the proof shows.
  static bool proofTeaches(Kind kind, Stroke proof, int cushions);
  /// Whether the grid's measure alone leaves it possible.
  static bool mayTeach(Kind kind, int count, int direct, int weakest);

  /// A proof this strong or stronger is a strength lesson's; a plain one is gentler.
  static constexpr float kStrength = 0.6f;
  /// The plain lessons come from the friendlier half of the first stage.
  static constexpr int kPlainFewest = 58;
};

}  // namespace levelgen
