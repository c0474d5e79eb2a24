#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "campaign/BallPosition.hpp"

namespace campaign {

/// The 2400 Campaign layouts and the naming of levels: 24 stages of 100 levels, each stage named
/// after a French city.
class LevelCatalogue {
 public:
  static constexpr int kLevels = 2400;
  static constexpr int kLevelsPerStage = 100;
  static constexpr int kStages = 24;
  /// Every table indexed by level number (the layouts, the star record and both its files) has
  /// this many entries: entry 0 is no level.
  static constexpr std::size_t kEntries = kLevels + 1;

  /// The levels of stage k (1 to 24): 100 (k - 1) + 1 to 100 k.
  static constexpr int firstLevel(int stage) { return kLevelsPerStage * (stage - 1) + 1; }
  static constexpr int lastLevel(int stage) { return kLevelsPerStage * stage; }

  /// The layouts of the text resource "levelballdata": entry L is level L, entry 0 stays zero.
  /// Always 2401 entries; a missing line or a field that does not read leaves zeros, silently,
  /// so a damaged resource never stops the table from starting.
  static std::vector<BallPosition> read(std::string_view text);

  /// The level label: "Challenge" for the Practice table (0), "<city> - Level <n>" for a
  /// Campaign level; nullopt for anything else, which leaves the label as it is.
  static std::optional<std::string> label(int level);

  /// The stage (1 to 24) of a level from 1 to 2400; 0 for any other number.
  static int stageOf(int level);

  /// The city of each stage, stage 1 first.
  static const std::array<std::string_view, kStages>& cityNames();

 private:
  static void readLine(std::string_view line, BallPosition& into);
};

}  // namespace campaign
