/*
 * Checks a finished catalogue text against the rules and against play on the table. check parses
 * it, runs the checks that need no table, then plays stored strokes on the quick and the faithful
 * pool, and with a sample of zero or less measures whole grids as well. The checks write into one
 * list with a slot per level, where the earliest note for a level stays, and first returns the
 * entry of the lowest level, so one call reports one problem.
 */
#include "Verifier.hpp"

#include <cmath>
#include <stdexcept>

#include "CatalogueFile.hpp"
#include "DifficultyLadder.hpp"
#include "LayoutRules.hpp"
#include "StrokeGrid.hpp"
#include "StrokeSearch.hpp"
#include "WorkerPool.hpp"
#include "campaign/LevelCatalogue.hpp"
#include "platform/base/Numbers.hpp"

namespace levelgen {

using platform::Numbers;

namespace {

constexpr int kStages = DifficultyLadder::kStages;
constexpr int kPerStage = DifficultyLadder::kLevelsPerStage;
/// On a fresh table, every this many levels, one grid stroke in kFreshStride is played again.
constexpr int kFreshEvery = 40;
constexpr int kFreshStride = 8;

const LevelRecord& at(const std::vector<LevelRecord>& levels, int level) {
  return levels[static_cast<std::size_t>(level - 1)];
}

// Slot 0 stays empty since levels count from 1. A later problem of the same level is dropped, so
// the order of the checks decides which one is told.
void note(std::vector<std::optional<std::string>>& problems, int level, std::string what) {
  auto& slot = problems[static_cast<std::size_t>(level)];
  if (!slot) slot = "level " + Numbers::formatInt(level) + ": " + what;
}

std::string describe(Stroke s) {
  return "angle " + Numbers::formatFloat(s.angle) + ", strength " + Numbers::formatFloat(s.strength);
}

}  // namespace

std::vector<double> Verifier::stageMedians(const std::vector<LevelRecord>& levels) {
  std::vector<double> out;
  for (int s = 0; s < kStages; ++s) {
    std::vector<float> shares;
    for (int i = s * kPerStage; i < (s + 1) * kPerStage && i < static_cast<int>(levels.size()); ++i)
      shares.push_back(levels[static_cast<std::size_t>(i)].share);
    out.push_back(DifficultyLadder::median(shares));
  }
  return out;
}

std::vector<int> Verifier::chosenLevels(int sample) {
  int n = CatalogueFile::kLevels;
  std::vector<int> out;
  if (sample <= 0 || sample >= n) {
    for (int l = 1; l <= n; ++l) out.push_back(l);
  } else if (sample == 1) {
    out.push_back(1);
  } else {
    // Evenly spaced with both ends in: k = 0 gives level 1, k = sample - 1 gives level n, and a
    // sample of 3 adds the middle one. A sample of 1 has its own branch because the divisor here
    // would be zero.
    for (int k = 0; k < sample; ++k) out.push_back(1 + static_cast<int>(std::lround(k * (n - 1.0) / (sample - 1))));
  }
  return out;
}

void Verifier::checkTableless(std::string_view text, const std::vector<LevelRecord>& levels, Problems& problems) {
  std::vector<campaign::BallPosition> read = campaign::LevelCatalogue::read(text).layouts();
  for (int l = 1; l <= CatalogueFile::kLevels; ++l) {
    const LevelRecord& r = at(levels, l);
    if (auto broken = LayoutRules::broken(r.layout)) note(problems, l, *broken);
    if (!(read[static_cast<std::size_t>(l)] == r.layout)) note(problems, l, "the game reads another layout");
    // Written as a negated range so that a NaN share, which fails both comparisons, is reported
    // too.
    if (!(r.share >= 0 && r.share <= 1)) note(problems, l, "the share is not between 0 and 1");
  }
  // Medians must fall strictly, so equal ones are a problem as well. It is charged to the first
  // level of the later stage, kPerStage + 1 for the second stage.
  std::vector<double> medians = stageMedians(levels);
  for (int s = 1; s < kStages; ++s)
    if (!(medians[static_cast<std::size_t>(s)] < medians[static_cast<std::size_t>(s - 1)]))
      note(problems, s * kPerStage + 1,
           "the median share of stage " + Numbers::formatInt(s + 1) + " does not fall below that of stage " +
               Numbers::formatInt(s));
}

std::optional<std::string> Verifier::checkWithoutTable(std::string_view text, const std::vector<LevelRecord>& levels) {
  Problems problems(CatalogueFile::kLevels + 1);
  checkTableless(text, levels, problems);
  return first(problems);
}

void Verifier::checkStrokes(const std::vector<LevelRecord>& levels, const std::vector<int>& chosen, WorkerPool& pool,
                            Problems& problems) {
  // Each task writes just its own slot and the notes are made afterwards in a plain loop, so the
  // outcome does not hang on which worker finishes first.
  std::vector<std::optional<std::string>> found(chosen.size());
  pool.forEach(chosen.size(), [&](std::size_t i, TableRun& table) {
    const LevelRecord& r = at(levels, chosen[i]);
    std::string where = table.faithful() ? " on a freshly loaded table" : "";
    if (!StrokeSearch::usable(r.stroke)) {
      found[i] = "the stored stroke (" + describe(r.stroke) + ") leaves no room for its neighbours on the slider";
    } else if (!table.caroms(r.layout, r.stroke)) {
      found[i] = "the stored stroke (" + describe(r.stroke) + ") makes no carom" + where;
    } else {
      for (Stroke n : StrokeGrid::neighbours(r.stroke))
        if (!table.caroms(r.layout, n)) {
          found[i] = "the stored stroke's neighbour (" + describe(n) + ") makes no carom" + where;
          break;
        }
    }
  });
  for (std::size_t i = 0; i < chosen.size(); ++i)
    if (found[i]) note(problems, chosen[i], *found[i]);
}

std::vector<std::vector<bool>> Verifier::checkShares(const std::vector<LevelRecord>& levels, Problems& problems) {
  std::vector<std::vector<bool>> hits(levels.size());
  quick_.forEach(levels.size(),
                 [&](std::size_t i, TableRun& table) { hits[i] = StrokeGrid::hits(table, levels[i].layout); });
  for (std::size_t i = 0; i < levels.size(); ++i) {
    float measured = StrokeGrid::share(StrokeGrid::count(hits[i]));
    // Compared exactly, with no tolerance: the stored share must be the very float that count /
    // kStrokes gives, so one stroke more or less shows.
    if (measured != levels[i].share)
      note(problems, static_cast<int>(i) + 1,
           "the share measures " + Numbers::formatFloat(measured) + ", not the stored " +
               Numbers::formatFloat(levels[i].share));
  }
  return hits;
}

void Verifier::checkFreshGrid(const std::vector<LevelRecord>& levels, const std::vector<std::vector<bool>>& hits,
                              Problems& problems) {
  std::vector<int> chosen;
  for (int l = kFreshEvery; l <= CatalogueFile::kLevels; l += kFreshEvery) chosen.push_back(l);
  std::vector<std::optional<std::string>> found(chosen.size());
  faithful_.forEach(chosen.size(), [&](std::size_t i, TableRun& table) {
    int level = chosen[i];
    const auto& quick = hits[static_cast<std::size_t>(level - 1)];
    // Level 40 replays strokes 1, 9, 17 and so on, and level 80 starts at 2. The stride of 8 is a
    // multiple of the 4 strengths, so one level tries a single strength and the shifting start
    // brings in the others.
    for (int k = (level / kFreshEvery) % kFreshStride; k < StrokeGrid::kStrokes && !found[i]; k += kFreshStride)
      if (table.caroms(at(levels, level).layout, StrokeGrid::stroke(k)) != quick[static_cast<std::size_t>(k)])
        found[i] = "grid stroke " + Numbers::formatInt(k) + " (" + describe(StrokeGrid::stroke(k)) +
                   ") plays otherwise on a freshly loaded table";
  });
  for (std::size_t i = 0; i < chosen.size(); ++i)
    if (found[i]) note(problems, chosen[i], *found[i]);
}

std::optional<std::string> Verifier::first(const Problems& problems) {
  for (const auto& p : problems)
    if (p) return p;
  return std::nullopt;
}

std::optional<std::string> Verifier::check(std::string_view text, int sample) {
  std::vector<LevelRecord> levels;
  try {
    levels = CatalogueFile::parse(text);
  } catch (const std::runtime_error& e) {
    // Nothing further can run without records, as the later checks index them by level.
    return e.what();
  }
  Problems problems(CatalogueFile::kLevels + 1);
  checkTableless(text, levels, problems);
  std::vector<int> chosen = chosenLevels(sample);
  checkStrokes(levels, chosen, quick_, problems);
  checkStrokes(levels, chosen, faithful_, problems);
  // A sample as large as the catalogue plays every stored stroke yet skips the grids; zero or less
  // is what asks for them.
  if (sample <= 0) {
    std::vector<std::vector<bool>> hits = checkShares(levels, problems);
    checkFreshGrid(levels, hits, problems);
  }
  return first(problems);
}

}  // namespace levelgen
