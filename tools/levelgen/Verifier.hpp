#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "LevelFacts.hpp"
#include "LevelRecord.hpp"
#include "StrokeGrid.hpp"

namespace levelgen {

class WorkerPool;

/// Re-checks a catalogue against the game: the file reads back as written and as the game reads
/// it, every layout keeps the layout rules, the played stages get harder level by level and in
/// their medians, the later ones are no easier than the last played level, the stored strokes
/// and their neighbours still make a carom on the real table, also on a freshly loaded one, most
/// of every proof's patch scores (StrokeRoom), and the first ten levels teach their lessons. A
/// full check measures every level's share again; a sampled one replays the strokes of that many
/// levels spread over the catalogue and takes the shares as stored.
class Verifier {
 public:
  Verifier(WorkerPool& quick, WorkerPool& faithful) : quick_(quick), faithful_(faithful) {}

  /// The problem of the first bad level (or of the file), or nothing when all is well.
  std::optional<std::string> check(std::string_view text, int sample);
  /// What the last check measured of each level, for the report.
  const std::vector<LevelFacts>& facts() const { return facts_; }

  /// Measures every level for the report without judging it: its grid and its proof's patch.
  std::vector<LevelFacts> measure(const std::vector<LevelRecord>& levels);

  /// Only what needs no table: the rules, the game's reading and the medians.
  static std::optional<std::string> checkWithoutTable(std::string_view text, const std::vector<LevelRecord>& levels);

  /// The median share of each stage, stage 1 first.
  static std::vector<double> stageMedians(const std::vector<LevelRecord>& levels);

  /// The lessons, and levels 1 and 2400 and others evenly between, `sample` of those; every
  /// level for 0.
  static std::vector<int> chosenLevels(int sample);

 private:
  using Problems = std::vector<std::optional<std::string>>;

  static void checkTableless(std::string_view text, const std::vector<LevelRecord>& levels, Problems& problems);
  static void checkLadder(const std::vector<LevelRecord>& levels, Problems& problems);
  /// Replays the chosen strokes; on the quick tables also measures their patches into facts_.
  void checkStrokes(const std::vector<LevelRecord>& levels, const std::vector<int>& chosen, WorkerPool& pool,
                    Problems& problems);
  /// Measures every share again; gives the grid's measure of every level, for checkFreshGrid.
  std::vector<StrokeGrid::Measure> checkShares(const std::vector<LevelRecord>& levels, Problems& problems);
  void checkFreshGrid(const std::vector<LevelRecord>& levels, const std::vector<StrokeGrid::Measure>& grid,
                      Problems& problems);
  static std::optional<std::string> first(const Problems& problems);

  WorkerPool& quick_;
  WorkerPool& faithful_;
  std::vector<LevelFacts> facts_;
};

}  // namespace levelgen
