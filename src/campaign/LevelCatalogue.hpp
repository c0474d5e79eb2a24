#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "campaign/BallPosition.hpp"
#include "campaign/LevelRecord.hpp"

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

  /// The header the level tool writes, naming the fields of every level line.
  static constexpr const char* kHeader = "whiteX;whiteY;redX;redY;yellowX;yellowY;angle;strength;share";
  static constexpr std::size_t kFields = 9;

  /// What a reading of "levelballdata" gives: entry L of `levels` is level L, entry 0 no level;
  /// always 2401 entries. A missing line or a field that does not read leaves zeros, silently,
  /// so a damaged resource never stops the table from starting. `fault` is the first place where
  /// the text departs from the file the level tool writes (header, one ended line per level,
  /// nine fields, every number in its shortest text), when asked for.
  struct Reading {
    std::vector<LevelRecord> levels;
    std::optional<std::string> fault;

    std::vector<BallPosition> layouts() const;
  };
  enum class Check { None, AsWritten };
  static Reading read(std::string_view text, Check check = Check::None);

  /// The level label: "Challenge" for the Practice table (0), "<city> - Level <n>" for a
  /// Campaign level; nullopt for anything else, which leaves the label as it is.
  static std::optional<std::string> label(int level);

  /// The stage (1 to 24) of a level from 1 to 2400; 0 for any other number.
  static int stageOf(int level);

  /// The city of each stage, stage 1 first.
  static const std::array<std::string_view, kStages>& cityNames();

 private:
  static void readLine(std::string_view line, LevelRecord& into);
  static std::optional<std::string> lineFault(std::string_view line, int level);
  static std::optional<std::string> textFault(std::string_view text);
};

}  // namespace campaign
