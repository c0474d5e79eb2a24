#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "campaign/LevelCatalogue.hpp"
#include "campaign/StarReading.hpp"
#include "platform/files/IoError.hpp"

namespace platform {
class DataDir;
class Log;
}  // namespace platform

namespace campaign {

/// "lines.dat": the star record as text, one count a line, level 0 first. The stage select
/// screen reads it to show the points of each stage without opening "gamedata.bin".
class LinesFile {
 public:
  static constexpr std::string_view kFileName = "lines.dat";
  static constexpr std::size_t kLines = LevelCatalogue::kEntries;
  /// 2401 counts take under 30 KB; nothing past this is read, and a line it cuts is no line.
  static constexpr std::size_t kMaxFileSize = 64 * 1024;

  /// Replaces "lines.dat" with 2401 lines; an entry the record does not have is written as 0. The
  /// write is atomic: a failure is logged and returned, and the old file stays whole.
  static std::optional<platform::IoError> write(const std::vector<std::int32_t>& levelStars, platform::DataDir& dataDir,
                                                platform::Log& log);
  /// The text `write` writes: 2401 lines of decimal counts, each ended by "\n".
  static std::string text(const std::vector<std::int32_t>& levelStars);

  /// Fills all 2401 entries from "lines.dat" and logs each as "i, value"; a missing line or one
  /// that is not an integer gives 0. No file leaves the entries as they are and logs nothing; a
  /// file that cannot be read logs why and leaves them too. Says whether the file read whole.
  static StarReading read(std::array<std::int32_t, kLines>& levelStars, platform::DataDir& dataDir, platform::Log& log);

  /// The counts in "lines.dat" and whether it read whole (2401 lines, each a count), with no log
  /// line: for judging the file before it is relied on or replaced.
  static StarReading readStars(platform::DataDir& dataDir);

 private:
  static std::optional<std::vector<std::string>> lines(platform::DataDir& dataDir, platform::IoError& failure);
  static StarReading counts(const std::vector<std::string>& lines);
};

}  // namespace campaign
