#include "Generator.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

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
/// The strengths a proof leans to among strokes of equal room, one picked per candidate: gentle
/// strokes are the first stage's, strong ones come with the later stages.
float leaning(int stage, platform::Random& random) {
  constexpr float kGentlest = 0.1f;
  constexpr float kStrongest[] = {0.6f, 0.8f, 0.95f};
  return random.range(kGentlest, kStrongest[std::min(stage, 3) - 1]);
}

/// Batches between two lines of progress on stderr: a run takes minutes.
constexpr std::uint64_t kProgressEvery = 50;

std::size_t at(int stage) { return static_cast<std::size_t>(stage); }

}  // namespace

Generator::Generator(std::uint64_t seed, WorkerPool& pool) : seed_(seed), dealer_(seed), pool_(pool) {
  for (int s = 1; s <= DifficultyLadder::kStages; ++s) closeness_[at(s)] = DifficultyLadder::closeness(s);
}

bool Generator::anyOpen() const {
  return std::any_of(open_.begin() + 1, open_.end(), [](const Open& o) { return o.levels > 0; }) ||
         std::any_of(lessonsOpen_.begin(), lessonsOpen_.end(), [](int n) { return n > 0; });
}

bool Generator::mayLand(int scored, int left) const {
  for (int s = 1; s <= DifficultyLadder::kStages; ++s)
    if (open_[at(s)].levels > 0 && scored <= DifficultyLadder::highest(s) &&
        scored + left >= DifficultyLadder::lowest(s))
      return true;
  return lessonsOpen() && scored <= DifficultyLadder::highest(1) && scored + left >= DifficultyLadder::lowest(2);
}

bool Generator::lessonsOpen() const {
  // A lesson takes a friendlier level in place of one it holds while the first two stages still
  // deal levels as friendly, so the lessons are the friendliest the run comes upon.
  return open_[1].levels > 0 || open_[2].levels > 0 ||
         std::any_of(lessonsOpen_.begin(), lessonsOpen_.end(), [](int n) { return n > 0; });
}

bool Generator::lessonWants(int kind, int count) const {
  const auto& held = lessons_[static_cast<std::size_t>(kind)];
  if (lessonsOpen_[static_cast<std::size_t>(kind)] > 0) return true;
  if (!lessonsOpen()) return false;
  return std::any_of(held.begin(), held.end(), [count](const Candidate& h) { return h.facts.count < count; });
}

bool Generator::takes(const Open& open, const Candidate& c) {
  // Whatever is left after this one must still make up the stage's quotas.
  int rest = open.levels - 1;
  int cushions = open.cushions - (c.facts.direct == 0);
  int strong = open.strong - (c.record.stroke.strength > DifficultyLadder::kStrong);
  return open.levels > 0 && rest >= cushions && rest >= strong;
}

bool Generator::worthProving(const Candidate& c) const {
  // Proving a level costs shots; only a stage or a lesson that may still take it is worth them.
  for (int k = 0; k < Lessons::kKinds; ++k)
    if (lessonWants(k, c.facts.count) &&
        Lessons::mayTeach(static_cast<Lessons::Kind>(k), c.facts.count, c.facts.direct, c.facts.weakest))
      return true;
  for (int s = 1; s <= DifficultyLadder::kStages; ++s) {
    const Open& o = open_[at(s)];
    if (DifficultyLadder::holds(s, c.facts.count) && o.levels > 0 &&
        (c.facts.direct == 0 || o.levels - 1 >= o.cushions))
      return true;
  }
  return false;
}

int Generator::aimFor(platform::Random& random) const {
  // The stages short of the most levels are aimed at the most often; the lessons want levels
  // about as hard as the second stage's.
  std::array<int, kSlots> want{};
  int total = 0;
  for (int s = 1; s <= DifficultyLadder::kStages; ++s) want[at(s)] = open_[at(s)].levels;
  for (int n : lessonsOpen_) want[2] += n;
  for (int n : want) total += n;
  int pick = std::min(total - 1, static_cast<int>(random.range(0, static_cast<float>(total))));
  int stage = 1;
  while (pick >= want[at(stage)]) pick -= want[at(stage++)];
  return stage;
}

Generator::Candidate Generator::evaluate(std::uint64_t index, TableRun& table) const {
  platform::Random random(~seed_ * 0x9E3779B97F4A7C15ull + index);
  Candidate c;
  c.aimedAt = aimFor(random);
  double closeness = closeness_[at(c.aimedAt)] + random.range(-kScatter, kScatter);
  c.record.layout = dealer_.deal(index, std::clamp(closeness, 0.0, 1.0));
  float strength = leaning(c.aimedAt, random);
  // Measuring stops once the count can only end up in stages that are full already.
  auto measure = StrokeGrid::hitsWhile(table, c.record.layout, [&](int s, int l) {
    c.scored = s;
    c.left = l;
    return mayLand(s, l);
  });
  if (!measure) return c;
  c.facts.count = c.scored;
  c.facts.direct = measure->direct;
  c.facts.weakest = measure->weakest;
  if (!worthProving(c)) return c;
  auto proof = StrokeSearch::find(table, c.record.layout, measure->hits, strength);
  if (!proof) return c;
  c.record.stroke = c.facts.proof = proof->stroke;
  c.record.share = StrokeGrid::share(c.facts.count);
  c.facts.cushions = proof->cushions;
  c.room = proof->room;
  c.proven = true;
  return c;
}

void Generator::learn(const Candidate& c) {
  double& closeness = closeness_[at(c.aimedAt)];
  if (c.scored + c.left < DifficultyLadder::lowest(c.aimedAt)) closeness = std::min(1.0, closeness + kLearn);
  if (c.scored > DifficultyLadder::highest(c.aimedAt)) closeness = std::max(0.0, closeness - kLearn);
}

std::optional<Generator::Candidate> Generator::keepAsLesson(Candidate c) {
  for (int k = 0; k < Lessons::kKinds; ++k) {
    if (!lessonWants(k, c.facts.count) || !Lessons::teaches(static_cast<Lessons::Kind>(k), c.facts)) continue;
    auto& held = lessons_[static_cast<std::size_t>(k)];
    int& open = lessonsOpen_[static_cast<std::size_t>(k)];
    if (open > 0) {
      --open;
      held.push_back(std::move(c));
      return std::nullopt;
    }
    // The least friendly lesson of the kind makes way, and may still find a stage.
    auto least = std::min_element(held.begin(), held.end(),
                                  [](const Candidate& a, const Candidate& b) { return a.facts.count < b.facts.count; });
    std::swap(*least, c);
    return c;
  }
  return c;
}

void Generator::keepInStage(Candidate& c) {
  for (int s = 1; s <= DifficultyLadder::kStages; ++s) {
    Open& o = open_[at(s)];
    if (!DifficultyLadder::holds(s, c.facts.count) || !takes(o, c)) continue;
    --o.levels;
    o.cushions -= c.facts.direct == 0;
    o.strong -= c.record.stroke.strength > DifficultyLadder::kStrong;
    stages_[at(s)].push_back(std::move(c));
    return;
  }
}

void Generator::keep(std::vector<Candidate>& batch) {
  // In candidate order, whichever thread finished first.
  for (Candidate& c : batch) {
    learn(c);
    if (!c.proven) continue;
    if (auto rest = keepAsLesson(std::move(c))) keepInStage(*rest);
  }
}

void Generator::progress() const {
  std::string open;
  for (int s = 1; s <= DifficultyLadder::kStages; ++s) open += " " + std::to_string(open_[at(s)].levels);
  std::string lessons;
  for (int n : lessonsOpen_) lessons += " " + std::to_string(n);
  std::fprintf(stderr, "carom: levelgen: %llu candidates; levels still open by stage:%s; lessons:%s\n",
               static_cast<unsigned long long>(dealt_ + kBatch), open.c_str(), lessons.c_str());
}

std::vector<LevelRecord> Generator::assemble() {
  // Within a lesson and within a stage, too, the levels get harder one by one.
  auto easiestFirst = [](std::vector<Candidate>& kept) {
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Candidate& a, const Candidate& b) { return a.facts.count > b.facts.count; });
  };
  std::vector<LevelRecord> levels;
  facts_.clear();
  auto add = [&](std::vector<Candidate>& kept) {
    easiestFirst(kept);
    for (const Candidate& c : kept) {
      levels.push_back(c.record);
      facts_.push_back({c.facts.direct, c.room});
    }
  };
  for (auto& lesson : lessons_) add(lesson);
  for (int s = 1; s <= DifficultyLadder::kStages; ++s) add(stages_[at(s)]);
  return levels;
}

std::vector<LevelRecord> Generator::run() {
  stages_.assign(kSlots, {});
  for (auto& lesson : lessons_) lesson.clear();
  for (int s = 1; s <= DifficultyLadder::kStages; ++s) {
    int levels = DifficultyLadder::kLevelsPerStage - (s == 1 ? Lessons::kLevels : 0);
    open_[at(s)] = {levels, DifficultyLadder::cushionQuota(s), DifficultyLadder::strongQuota(s)};
  }
  for (int k = 0; k < Lessons::kKinds; ++k)
    lessonsOpen_[static_cast<std::size_t>(k)] = Lessons::levels(static_cast<Lessons::Kind>(k));
  for (dealt_ = 0; anyOpen(); dealt_ += kBatch) {
    if (dealt_ >= kCandidateLimit)
      throw std::runtime_error("the stages could not be filled from " +
                               platform::Numbers::formatInt(static_cast<long long>(dealt_)) + " candidates");
    std::vector<Candidate> batch(kBatch);
    pool_.forEach(kBatch, [&](std::size_t i, TableRun& table) { batch[i] = evaluate(dealt_ + i, table); });
    keep(batch);
    if ((dealt_ / kBatch) % kProgressEvery == kProgressEvery - 1) progress();
  }
  return assemble();
}

}  // namespace levelgen
