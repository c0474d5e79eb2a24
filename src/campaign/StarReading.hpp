#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "campaign/LevelCatalogue.hpp"

namespace campaign {

/// What one of the two star files gave when it was read: the table's "gamedata.bin" or the
/// stage select's "lines.dat". Both hold the same 2401 counts, so one that reads whole can
/// stand in for the other.
struct StarReading {
  static constexpr std::size_t kEntries = LevelCatalogue::kEntries;

  enum class State {
    Missing,     // nothing under the name
    Whole,       // every count read
    Damaged,     // a regular file that did not read whole
    NotAFile,    // a folder, pipe or device: never read, moved aside or replaced
    Unreadable,  // a regular file the game may not open: not damage, so never moved or replaced
  };

  State state = State::Missing;
  /// kEntries counts, 0 wherever the file gave none.
  std::vector<std::int32_t> stars = std::vector<std::int32_t>(kEntries, 0);
  /// A damaged file may still have given some counts: a short record, the lines before a cut.
  bool gaveStars = false;
  /// Why it is not whole, to follow the file's name in a log line: "is missing", "did not read
  /// (SerializationException: ...)".
  std::string problem;

  bool whole() const { return state == State::Whole; }

  /// The reading of a file that is missing, no regular file or one that cannot be opened, which
  /// neither reader goes on with; nothing for a regular file that opens, which the caller reads.
  static std::optional<StarReading> unreadable(const std::filesystem::path& path);
};

}  // namespace campaign
