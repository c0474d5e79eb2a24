#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "campaign/LevelCatalogue.hpp"

namespace platform {
class Log;
}

namespace campaign {

/// The star record as it is kept in "gamedata.bin": one star count per level, index 0 first.
class PlayerData {
 public:
  static constexpr std::size_t kEntries = LevelCatalogue::kEntries;

  /// Copies the table's star record entry by entry. A missing record, or one too short, logs the
  /// failure of every entry it cannot give and leaves 0 there: a damaged record never stops a save.
  PlayerData(const std::vector<std::int32_t>* levelStars, platform::Log& log);

  /// A record read back from "gamedata.bin", with as many entries as the file held.
  explicit PlayerData(std::vector<std::int32_t> stars) : stars(std::move(stars)) {}

  std::vector<std::int32_t> stars;
};

}  // namespace campaign
