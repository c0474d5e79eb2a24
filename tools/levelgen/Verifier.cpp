#include "Verifier.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "CatalogueFile.hpp"
#include "DifficultyLadder.hpp"
#include "LayoutRules.hpp"
#include "Lessons.hpp"
#include "StrokeRoom.hpp"
#include "StrokeSearch.hpp"
#include "WorkerPool.hpp"
#include "campaign/LevelCatalogue.hpp"
#include "platform/base/Numbers.hpp"

namespace levelgen {

using platform::Numbers;

namespace {

constexpr int kStages = DifficultyLadder::kStages;
constexpr int kPerStage = DifficultyLadder::kLevelsPerStage;
constexpr int kLastPlayed = DifficultyLadder::kPlayed * kPerStage;
/// On a fresh table, every this many levels, one grid stroke in kFreshStride is played again.
constexpr int kFreshEvery = 40;
constexpr int kFreshStride = 8;

const LevelRecord& at(const std::vector<LevelRecord>& levels, int level) {
  return levels[static_cast<std::size_t>(level - 1)];
}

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
    return out;
  }
  // The lessons always, since a player meets them first; then the sample spread over all.
  for (int l = 1; l <= Lessons::kLevels; ++l) out.push_back(l);
  for (int k = 1; k < sample; ++k) out.push_back(1 + static_cast<int>(std::lround(k * (n - 1.0) / (sample - 1))));
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

void Verifier::checkTableless(std::string_view text, const std::vector<LevelRecord>& levels, Problems& problems) {
  std::vector<campaign::BallPosition> read = campaign::LevelCatalogue::read(text).layouts();
  for (int l = 1; l <= CatalogueFile::kLevels; ++l) {
    const LevelRecord& r = at(levels, l);
    if (auto broken = LayoutRules::broken(r.layout)) note(problems, l, *broken);
    if (!(read[static_cast<std::size_t>(l)] == r.layout)) note(problems, l, "the game reads another layout");
    if (!(r.share >= 0 && r.share <= 1)) note(problems, l, "the share is not between 0 and 1");
  }
  checkLadder(levels, problems);
}

void Verifier::checkLadder(const std::vector<LevelRecord>& levels, Problems& problems) {
  std::vector<double> medians = stageMedians(levels);
  for (int s = 1; s < DifficultyLadder::kPlayed; ++s)
    if (!(medians[static_cast<std::size_t>(s)] < medians[static_cast<std::size_t>(s - 1)]))
      note(problems, s * kPerStage + 1,
           "the median share of stage " + Numbers::formatInt(s + 1) + " does not fall below that of stage " +
               Numbers::formatInt(s));
  // The lessons come first, in the order they teach; after them every played level is no
  // easier than the one before.
  for (int l = Lessons::kLevels + 2; l <= kLastPlayed; ++l)
    if (at(levels, l).share > at(levels, l - 1).share) note(problems, l, "it is easier than the level before");
  float last = at(levels, kLastPlayed).share;
  if (last > DifficultyLadder::kHardestPlayed)
    note(problems, kLastPlayed,
         "the last played level scores from more than " + Numbers::formatFloat(DifficultyLadder::kHardestPlayed) +
             " of the grid");
  for (int l = kLastPlayed + 1; l <= CatalogueFile::kLevels; ++l)
    if (at(levels, l).share > last) note(problems, l, "it is easier than level " + Numbers::formatInt(kLastPlayed));
}

std::optional<std::string> Verifier::checkWithoutTable(std::string_view text, const std::vector<LevelRecord>& levels) {
  Problems problems(CatalogueFile::kLevels + 1);
  checkTableless(text, levels, problems);
  return first(problems);
}

void Verifier::checkStrokes(const std::vector<LevelRecord>& levels, const std::vector<int>& chosen, WorkerPool& pool,
                            Problems& problems) {
  std::vector<std::optional<std::string>> found(chosen.size());
  std::vector<int> room(chosen.size(), -1);
  pool.forEach(chosen.size(), [&](std::size_t i, TableRun& table) {
    const LevelRecord& r = at(levels, chosen[i]);
    std::string where = table.faithful() ? " on a freshly loaded table" : "";
    auto lesson = Lessons::of(chosen[i]);
    if (!StrokeSearch::usable(r.stroke)) {
      found[i] = "the stored stroke (" + describe(r.stroke) + ") leaves no room for its neighbours on the slider";
      return;
    }
    if (!table.caroms(r.layout, r.stroke)) {
      found[i] = "the stored stroke (" + describe(r.stroke) + ") makes no carom" + where;
      return;
    }
    if (lesson && !Lessons::proofTeaches(*lesson, r.stroke, table.cushions())) {
      found[i] = "the stored stroke does not show the level's lesson";
      return;
    }
    for (Stroke n : StrokeGrid::neighbours(r.stroke))
      if (!table.caroms(r.layout, n)) {
        found[i] = "the stored stroke's neighbour (" + describe(n) + ") makes no carom" + where;
        return;
      }
    if (table.faithful()) return;
    room[i] = StrokeRoom::measure(table, r.layout, r.stroke);
    if (room[i] < StrokeRoom::kEnough)
      found[i] = "only " + Numbers::formatInt(room[i]) + " of " + Numbers::formatInt(StrokeRoom::kPoints) +
                 " strokes around the stored one make a carom";
  });
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    if (found[i]) note(problems, chosen[i], *found[i]);
    if (room[i] >= 0) facts_[static_cast<std::size_t>(chosen[i] - 1)].room = room[i];
  }
}

std::vector<StrokeGrid::Measure> Verifier::checkShares(const std::vector<LevelRecord>& levels, Problems& problems) {
  std::vector<StrokeGrid::Measure> grid(levels.size());
  quick_.forEach(levels.size(),
                 [&](std::size_t i, TableRun& table) { grid[i] = StrokeGrid::hits(table, levels[i].layout); });
  for (std::size_t i = 0; i < levels.size(); ++i) {
    int level = static_cast<int>(i) + 1;
    int count = StrokeGrid::count(grid[i].hits);
    float measured = StrokeGrid::share(count);
    facts_[i].direct = grid[i].direct;
    if (measured != levels[i].share)
      note(problems, level,
           "the share measures " + Numbers::formatFloat(measured) + ", not the stored " +
               Numbers::formatFloat(levels[i].share));
    auto lesson = Lessons::of(level);
    if (lesson && !Lessons::mayTeach(*lesson, count, grid[i].direct, grid[i].weakest))
      note(problems, level, "the grid's strokes do not fit the level's lesson");
  }
  return grid;
}

void Verifier::checkFreshGrid(const std::vector<LevelRecord>& levels, const std::vector<StrokeGrid::Measure>& grid,
                              Problems& problems) {
  std::vector<int> chosen;
  for (int l = kFreshEvery; l <= CatalogueFile::kLevels; l += kFreshEvery) chosen.push_back(l);
  std::vector<std::optional<std::string>> found(chosen.size());
  faithful_.forEach(chosen.size(), [&](std::size_t i, TableRun& table) {
    int level = chosen[i];
    const auto& quick = grid[static_cast<std::size_t>(level - 1)].hits;
    for (int k = (level / kFreshEvery) % kFreshStride; k < StrokeGrid::kStrokes && !found[i]; k += kFreshStride)
      if (table.caroms(at(levels, level).layout, StrokeGrid::stroke(k)) != quick[static_cast<std::size_t>(k)])
        found[i] = "grid stroke " + Numbers::formatInt(k) + " (" + describe(StrokeGrid::stroke(k)) +
                   ") plays otherwise on a freshly loaded table";
  });
  for (std::size_t i = 0; i < chosen.size(); ++i)
    if (found[i]) note(problems, chosen[i], *found[i]);
}

std::vector<LevelFacts> Verifier::measure(const std::vector<LevelRecord>& levels) {
  std::vector<LevelFacts> out(levels.size());
  quick_.forEach(levels.size(), [&](std::size_t i, TableRun& table) {
    out[i].direct = StrokeGrid::hits(table, levels[i].layout).direct;
    out[i].room = StrokeRoom::measure(table, levels[i].layout, levels[i].stroke);
  });
  return out;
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
    return e.what();
  }
  Problems problems(CatalogueFile::kLevels + 1);
  facts_.assign(levels.size(), {});
  checkTableless(text, levels, problems);
  std::vector<int> chosen = chosenLevels(sample);
  checkStrokes(levels, chosen, quick_, problems);
  checkStrokes(levels, chosen, faithful_, problems);
  if (sample <= 0) {
    std::vector<StrokeGrid::Measure> grid = checkShares(levels, problems);
    checkFreshGrid(levels, grid, problems);
  }
  return first(problems);
}

}  // namespace levelgen
