#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "campaign/StarReading.hpp"

namespace platform {
class DataDir;
class Game;
class Log;
}  // namespace platform

namespace campaign {

/// The star record is kept twice: "gamedata.bin" for the table, "lines.dat" for the stage
/// select. When one of them does not read whole and the other does, the other stands in for it,
/// so both screens show the record and the next save writes it back into both. Where both read
/// whole, each screen keeps to its own file. Nothing is written over a file that did not read
/// whole before it has been kept aside.
class StarFiles {
 public:
  /// The table's record, read at its start-up: "gamedata.bin" logged as LoadPlayer logs it,
  /// then "LOADED STARS from .bin" and the first eleven counts; "lines.dat" instead when it
  /// reads whole and "gamedata.bin" does not. All zero when neither gives any count.
  static std::vector<std::int32_t> LoadForTable(platform::DataDir& dataDir, platform::Log& log);

  /// The stage select's record: "lines.dat" logged line by line; "gamedata.bin" instead when it
  /// reads whole and "lines.dat" does not.
  static void LoadForStages(std::array<std::int32_t, StarReading::kEntries>& levelStars, platform::DataDir& dataDir,
                            platform::Log& log);

  /// The highest level the star files show unlocked: the one after the highest whose count is
  /// above 0 (only a carom earns a star, and a carom on the highest level unlocks the next),
  /// within the Campaign's cap; 1 when they show none. Nothing is logged.
  static int UnlockedByStars(platform::DataDir& dataDir);

  /// Writes "gamedata.bin", then "lines.dat", from the record after a Campaign shot, both
  /// together (the folder is flushed once for the two). A file that is there but does not read
  /// whole is first kept as "<file>.bad" and the log says so; one that cannot be kept aside, or
  /// is not a regular file, is left as it is and not written. A file that holds just what the game
  /// last wrote into it is known whole without reading it again. A failed write is logged; one
  /// that fails before the renames leaves both files as they were. Play goes on either way.
  /// How a save went: whether the record is now kept in a star file (both, or the one still
  /// standing beside one left as it is), and the line that tells the player when not in both.
  struct Outcome {
    bool kept = true;
    std::string notice;
  };
  /// A file the game may not read is left as it is, and then neither is written.
  static Outcome Save(const std::vector<std::int32_t>& levelStars, platform::DataDir& dataDir, platform::Log& log);

  /// Save, and the game told how it went: a record kept in neither file keeps the preferences file
  /// at the last level it has the stars of ("LastLevel" and "GameComplete" held back), and the
  /// player sees a notice, until a save lands whole.
  static void SaveProgress(const std::vector<std::int32_t>& levelStars, platform::Game& game);

 private:
  static void logFirstCounts(const std::vector<std::int32_t>& stars, platform::Log& log);
  /// Whether `fileName` may be replaced, keeping it aside first when it does not read whole.
  static bool mayReplace(std::string_view fileName, const StarReading& reading, platform::DataDir& dataDir,
                         platform::Log& log);
};

}  // namespace campaign
