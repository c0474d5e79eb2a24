#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "DifficultyLadder.hpp"
#include "LayoutDealer.hpp"
#include "LevelRecord.hpp"

namespace platform {
class Random;
}

namespace levelgen {

class TableRun;
class WorkerPool;

/// Builds the 2400 levels of a seed: deals candidate layouts, measures each on the real table,
/// keeps those with a proving stroke in the stage their ease belongs to, until every stage has
/// its 100, and orders each stage from its easiest level to its hardest.
///
/// Candidates go out in batches of a fixed size and are taken in candidate order, and all that
/// steers the dealing is learnt from whole batches, so the same seed gives the same levels on
/// any number of threads.
class Generator {
 public:
  Generator(std::uint64_t seed, WorkerPool& pool);

  std::vector<LevelRecord> run();

  /// Candidates dealt and measured by the last run, kept or not.
  std::uint64_t candidates() const { return dealt_; }

  static constexpr std::size_t kBatch = 64;
  /// Far more than a run needs; reaching it means the ladder asks for levels the dealer cannot give.
  static constexpr std::uint64_t kCandidateLimit = 100000;

 private:
  static constexpr std::size_t kSlots = DifficultyLadder::kStages + 1;
  /// Levels still wanted per stage; slot 0 unused.
  using Needs = std::array<int, kSlots>;

  struct Candidate {
    LevelRecord record;
    int count = 0;
    int aimedAt = 0;
    int easiest = 0;  // the range of stages its measure allows, 0 for none
    int hardest = 0;  // kSlots when it may be too hard for any
    int stage = 0;    // where it is kept; 0 when not
  };

  Candidate evaluate(std::uint64_t index, TableRun& table) const;
  int aimFor(platform::Random& random) const;
  bool anyOpen() const;
  static bool mayLand(const Needs& open, int scored, int left);
  void learn(const Candidate& c);
  void keep(std::vector<Candidate>& batch, std::vector<std::vector<Candidate>>& stages);

  std::uint64_t seed_;
  LayoutDealer dealer_;
  WorkerPool& pool_;
  std::uint64_t dealt_ = 0;
  Needs open_{};
  std::array<double, kSlots> closeness_{};
};

}  // namespace levelgen
