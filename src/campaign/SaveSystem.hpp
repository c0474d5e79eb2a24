#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "campaign/PlayerData.hpp"
#include "campaign/StarReading.hpp"
#include "platform/files/IoError.hpp"

namespace platform {
class DataDir;
class Log;
}  // namespace platform

namespace campaign {

/// Keeps the star record in "gamedata.bin", which the table reads back when it starts.
class SaveSystem {
 public:
  static constexpr std::string_view kFileName = "gamedata.bin";
  /// 2401 counts take 9.6 KB; the rest of the file is a few names. A larger file is refused unread.
  static constexpr std::size_t kMaxFileSize = 64 * 1024;

  /// Replaces "gamedata.bin" with the given star record. The write is atomic: when it fails the
  /// failure is logged and returned, the old file stays whole and play goes on.
  static std::optional<platform::IoError> SavePlayer(const std::vector<std::int32_t>* levelStars,
                                                     platform::DataDir& dataDir, platform::Log& log);
  /// The bytes SavePlayer writes for that record, with the log lines of a record it cannot copy.
  static std::string Encode(const std::vector<std::int32_t>* levelStars, platform::Log& log);

  /// The record in "gamedata.bin": none when there is no file (silently), when it cannot be read
  /// or is damaged (the failure is logged), or when it holds something other than a PlayerData.
  static std::optional<PlayerData> LoadPlayer(platform::DataDir& dataDir, platform::Log& log);

  /// The counts in "gamedata.bin" and whether it read whole (a PlayerData of 2401 counts), with no
  /// log line: for judging the file before it is relied on or replaced.
  static StarReading ReadStars(platform::DataDir& dataDir);
};

}  // namespace campaign
