#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "LevelRecord.hpp"
#include "campaign/LevelCatalogue.hpp"

namespace levelgen {

/// The text of "levelballdata" as this tool writes it: a header naming the fields, then one line
/// per level with the six layout fields, the proving stroke's angle and strength, and the level's
/// share of scoring grid strokes; ";" between fields, "\n" after every line. Numbers are written
/// the game's way, the shortest text that reads back to the same float.
class CatalogueFile {
 public:
  static constexpr int kLevels = campaign::LevelCatalogue::kLevels;
  static constexpr const char* kHeader = campaign::LevelCatalogue::kHeader;

  static std::string format(const std::vector<LevelRecord>& levels);

  /// Reads a catalogue as the game does, strictly: any other header, a missing or extra line,
  /// a wrong field count or a number not written as format writes it throws
  /// std::runtime_error naming the level. Level 1 first.
  static std::vector<LevelRecord> parse(std::string_view text);
};

}  // namespace levelgen
