#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "LevelRecord.hpp"

namespace levelgen {

class WorkerPool;

/// Re-checks a catalogue against the game: the file reads back as written and as the game reads
/// it, every layout keeps the layout rules, the stage medians fall, and the stored strokes and
/// their neighbours still make a carom on the real table, also on a freshly loaded one. A full
/// check measures every level's share again; a sampled one replays the strokes of that many
/// levels spread over the catalogue and takes the shares as stored.
class Verifier {
 public:
  Verifier(WorkerPool& quick, WorkerPool& faithful) : quick_(quick), faithful_(faithful) {}

  /// The problem of the first bad level (or of the file), or nothing when all is well.
  std::optional<std::string> check(std::string_view text, int sample);

  /// Only what needs no table: the rules, the game's reading and the medians.
  static std::optional<std::string> checkWithoutTable(std::string_view text, const std::vector<LevelRecord>& levels);

  /// The median share of each stage, stage 1 first.
  static std::vector<double> stageMedians(const std::vector<LevelRecord>& levels);

  /// Levels 1 and 2400 and others evenly between, `sample` in all; every level for 0.
  static std::vector<int> chosenLevels(int sample);

 private:
  using Problems = std::vector<std::optional<std::string>>;

  static void checkTableless(std::string_view text, const std::vector<LevelRecord>& levels, Problems& problems);
  static void checkStrokes(const std::vector<LevelRecord>& levels, const std::vector<int>& chosen, WorkerPool& pool,
                           Problems& problems);
  /// Measures every share again; gives the grid's hits of every level, for checkFreshGrid.
  std::vector<std::vector<bool>> checkShares(const std::vector<LevelRecord>& levels, Problems& problems);
  void checkFreshGrid(const std::vector<LevelRecord>& levels, const std::vector<std::vector<bool>>& hits,
                      Problems& problems);
  static std::optional<std::string> first(const Problems& problems);

  WorkerPool& quick_;
  WorkerPool& faithful_;
};

}  // namespace levelgen
