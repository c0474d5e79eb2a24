#include "Generator.hpp"

#include <algorithm>
#include <stdexcept>

#include "StrokeGrid.hpp"
#include "StrokeSearch.hpp"
#include "WorkerPool.hpp"
#include "platform/base/Numbers.hpp"
#include "platform/base/Random.hpp"

namespace levelgen {

namespace {

/// How far one candidate that came out too easy or too hard moves its stage's closeness.
constexpr double kLearn = 0.004;
constexpr float kScatter = 0.03f;

/// The stage for a count, with the slot after the last for a count too hard for any.
int slotFor(int count) {
  int stage = DifficultyLadder::stageFor(count);
  return stage == 0 ? DifficultyLadder::kStages + 1 : stage;
}

}  // namespace

Generator::Generator(std::uint64_t seed, WorkerPool& pool) : seed_(seed), dealer_(seed), pool_(pool) {
  for (int s = 1; s <= DifficultyLadder::kStages; ++s)
    closeness_[static_cast<std::size_t>(s)] = DifficultyLadder::closeness(s);
}

bool Generator::anyOpen() const {
  return std::any_of(open_.begin() + 1, open_.end(), [](int n) { return n > 0; });
}

bool Generator::mayLand(const Needs& open, int scored, int left) {
  for (int s = 1; s <= DifficultyLadder::kStages; ++s)
    if (open[static_cast<std::size_t>(s)] > 0 && scored <= DifficultyLadder::highest(s) &&
        scored + left >= DifficultyLadder::lowest(s))
      return true;
  return false;
}

int Generator::aimFor(platform::Random& random) const {
  // The stages short of the most levels are aimed at the most often.
  int total = 0;
  for (int s = 1; s <= DifficultyLadder::kStages; ++s) total += open_[static_cast<std::size_t>(s)];
  int pick = std::min(total - 1, static_cast<int>(random.range(0, static_cast<float>(total))));
  int stage = 1;
  while (pick >= open_[static_cast<std::size_t>(stage)]) pick -= open_[static_cast<std::size_t>(stage++)];
  return stage;
}

Generator::Candidate Generator::evaluate(std::uint64_t index, TableRun& table) const {
  platform::Random random(~seed_ * 0x9E3779B97F4A7C15ull + index);
  Candidate c;
  c.aimedAt = aimFor(random);
  double closeness = closeness_[static_cast<std::size_t>(c.aimedAt)] + random.range(-kScatter, kScatter);
  c.record.layout = dealer_.deal(index, std::clamp(closeness, 0.0, 1.0));
  int scored = 0, left = 0;
  // Measuring stops once the count can only end up in stages that are full already.
  auto hits = StrokeGrid::hitsWhile(table, c.record.layout, [&](int s, int l) {
    scored = s;
    left = l;
    return mayLand(open_, s, l);
  });
  c.easiest = slotFor(scored + left);
  c.hardest = slotFor(scored);
  if (!hits) return c;
  c.count = scored;
  int stage = DifficultyLadder::stageFor(c.count);
  // Proving a level costs shots; only a stage that still needs it is worth them.
  if (stage == 0 || open_[static_cast<std::size_t>(stage)] == 0) return c;
  auto stroke = StrokeSearch::find(table, c.record.layout, *hits);
  if (!stroke) return c;
  c.record.stroke = *stroke;
  c.record.share = StrokeGrid::share(c.count);
  c.stage = stage;
  return c;
}

void Generator::learn(const Candidate& c) {
  double& closeness = closeness_[static_cast<std::size_t>(c.aimedAt)];
  if (c.hardest < c.aimedAt) closeness = std::max(0.0, closeness - kLearn);
  if (c.easiest > c.aimedAt) closeness = std::min(1.0, closeness + kLearn);
}

void Generator::keep(std::vector<Candidate>& batch, std::vector<std::vector<Candidate>>& stages) {
  // In candidate order, whichever thread finished first.
  for (Candidate& c : batch) {
    learn(c);
    auto& need = open_[static_cast<std::size_t>(c.stage)];
    if (c.stage == 0 || need == 0) continue;
    --need;
    stages[static_cast<std::size_t>(c.stage)].push_back(std::move(c));
  }
}

std::vector<LevelRecord> Generator::run() {
  open_.fill(DifficultyLadder::kLevelsPerStage);
  open_[0] = 0;
  std::vector<std::vector<Candidate>> stages(kSlots);
  for (dealt_ = 0; anyOpen(); dealt_ += kBatch) {
    if (dealt_ >= kCandidateLimit)
      throw std::runtime_error("the stages could not be filled from " +
                               platform::Numbers::formatInt(static_cast<long long>(dealt_)) + " candidates");
    std::vector<Candidate> batch(kBatch);
    pool_.forEach(kBatch, [&](std::size_t i, TableRun& table) { batch[i] = evaluate(dealt_ + i, table); });
    keep(batch, stages);
  }
  std::vector<LevelRecord> levels;
  for (int s = 1; s <= DifficultyLadder::kStages; ++s) {
    auto& kept = stages[static_cast<std::size_t>(s)];
    // Within a stage, too, the levels get harder one by one.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Candidate& a, const Candidate& b) { return a.count > b.count; });
    for (const Candidate& c : kept) levels.push_back(c.record);
  }
  return levels;
}

}  // namespace levelgen
