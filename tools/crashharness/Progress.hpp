#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace crashharness {

/// The player's progress as the three files hold it at one moment, each checked to be whole.
struct Progress {
  std::string gamedataBytes, linesBytes, prefsBytes;  // empty when the file is not there
  std::vector<std::int32_t> gamedata;                 // 2401 counts, all 0 without a file
  std::vector<std::int32_t> lines;
  nlohmann::json prefs = nlohmann::json::object();
  // Every save replaces its file by a rename, so a new inode number means a new version.
  std::uintmax_t gamedataInode = 0, linesInode = 0, prefsInode = 0;

  int lastLevel() const;
  bool complete() const;
  /// The Campaign totals the table shows for this progress: "Score N" and the star count.
  std::string scoreText() const;
  std::string starsText() const;
};

}  // namespace crashharness
