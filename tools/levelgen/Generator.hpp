#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "DifficultyLadder.hpp"
#include "LayoutDealer.hpp"
#include "Lessons.hpp"
#include "LevelFacts.hpp"
#include "LevelRecord.hpp"

namespace platform {
class Random;
}

namespace levelgen {

class TableRun;
class WorkerPool;

/// Builds the 2400 levels of a seed: deals candidate layouts, measures each on the real table,
/// keeps those with a proof a player can follow in the stage their ease belongs to, or in a
/// lesson of the first ten levels, until every stage has its 100, and orders each stage from its
/// easiest level to its hardest.
///
/// Candidates go out in batches of a fixed size and are taken in candidate order, and all that
/// steers the dealing is learnt from whole batches, so the same seed gives the same levels on
/// any number of threads.
class Generator {
 public:
  Generator(std::uint64_t seed, WorkerPool& pool);

  std::vector<LevelRecord> run();
  /// What the last run measured of each level, in level order.
  const std::vector<LevelFacts>& facts() const { return facts_; }

  /// Candidates dealt and measured by the last run, kept or not.
  std::uint64_t candidates() const { return dealt_; }

  static constexpr std::size_t kBatch = 64;
  /// Far more than a run needs; reaching it means the ladder asks for levels the dealer cannot give.
  static constexpr std::uint64_t kCandidateLimit = 100000;

 private:
  static constexpr std::size_t kSlots = DifficultyLadder::kStages + 1;

  struct Candidate {
    LevelRecord record;
    Lessons::Facts facts;
    int room = 0;
    int aimedAt = 0;
    int scored = 0;  // as far as the measure went, and the strokes it left unplayed
    int left = 0;
    bool proven = false;
  };
  /// A stage's levels still wanted, and of them how many must need a cushion and how many must
  /// have a strong proof; slot 0 unused.
  struct Open {
    int levels = 0;
    int cushions = 0;
    int strong = 0;
  };

  Candidate evaluate(std::uint64_t index, TableRun& table) const;
  int aimFor(platform::Random& random) const;
  bool anyOpen() const;
  bool mayLand(int scored, int left) const;
  bool worthProving(const Candidate& c) const;
  static bool takes(const Open& open, const Candidate& c);
  void learn(const Candidate& c);
  bool lessonsOpen() const;
  bool lessonWants(int kind, int count) const;
  void keep(std::vector<Candidate>& batch);
  /// Nothing when a lesson took the candidate, else the one that still wants a stage: the
  /// candidate itself, or the lesson it took the place of.
  std::optional<Candidate> keepAsLesson(Candidate c);
  void keepInStage(Candidate& c);
  std::vector<LevelRecord> assemble();
  void progress() const;

  std::uint64_t seed_;
  LayoutDealer dealer_;
  WorkerPool& pool_;
  std::uint64_t dealt_ = 0;
  std::array<Open, kSlots> open_{};
  std::array<int, Lessons::kKinds> lessonsOpen_{};
  std::array<double, kSlots> closeness_{};
  std::vector<std::vector<Candidate>> stages_;
  std::array<std::vector<Candidate>, Lessons::kKinds> lessons_;
  std::vector<LevelFacts> facts_;
};

}  // namespace levelgen
