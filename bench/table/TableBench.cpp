// carom_bench_table: the table's physics step against a bare Box2D world stepping the same
// shots, and how many full shots one core plays headless in Practice and in Campaign, where
// every rated shot saves the player's progress.

#include <benchmark/benchmark.h>
#include <box2d/b2_timer.h>
#include <time.h>

#include <cstdio>
#include <memory>

#include "BenchTable.hpp"
#include "MedianReporter.hpp"
#include "RawTable.hpp"
#include "ShotBook.hpp"
#include "TargetLine.hpp"

namespace {

using bench::BenchTable;
using bench::RawTable;
using bench::Shot;
using bench::ShotBook;

const std::vector<Shot>& shots() {
  static const std::vector<Shot> recorded = [] {
    BenchTable table;
    return ShotBook::record(table);
  }();
  return recorded;
}

void GameScenePhysics(benchmark::State& state) {
  BenchTable table;
  for (auto _ : state) {
    for (const Shot& s : shots()) {
      table.place(s.layout);
      table.stroke(s.angle, s.strength);
      table.physicsSteps(s.steps);
    }
  }
  state.counters["steps"] = benchmark::Counter(static_cast<double>(ShotBook::totalSteps(shots())),
                                               benchmark::Counter::kIsIterationInvariantRate);
}

void RawBox2dPhysics(benchmark::State& state) {
  RawTable table;
  for (auto _ : state)
    for (const Shot& s : shots()) table.play(s);
  state.counters["steps"] = benchmark::Counter(static_cast<double>(ShotBook::totalSteps(shots())),
                                               benchmark::Counter::kIsIterationInvariantRate);
}

/// Every recorded shot from its stroke to its rating, one frame of `Game::runFrame` a step.
void playShots(benchmark::State& state, const char* mode) {
  BenchTable table(mode);
  for (auto _ : state) {
    for (const Shot& s : shots()) {
      table.place(s.layout);
      table.stroke(s.angle, s.strength);
      if (table.framesUntilRated(ShotBook::kStepLimit) < 0) {
        state.SkipWithError("a shot was never rated");
        return;
      }
    }
  }
}

void PracticeShots(benchmark::State& state) { playShots(state, "Practice"); }
void CampaignShots(benchmark::State& state) { playShots(state, "Campaign"); }

BENCHMARK(GameScenePhysics)->Unit(benchmark::kMillisecond);
BENCHMARK(RawBox2dPhysics)->Unit(benchmark::kMillisecond);
BENCHMARK(PracticeShots)->Unit(benchmark::kMillisecond);
// The saves wait on the disk: the wall time is shown beside the CPU time that counts.
BENCHMARK(CampaignShots)->Unit(benchmark::kMillisecond);

void printTargets(const bench::MedianReporter& r) {
  using bench::TargetLine;
  bench::Spread game = r.cpuSpread("GameScenePhysics"), raw = r.cpuSpread("RawBox2dPhysics");
  double steps = static_cast<double>(ShotBook::totalSteps(shots()));
  TargetLine{"physics_overhead",
             TargetLine::spread(game.scaled(1e9 / steps), 0) + " ns/step (GameScene physics step, 100 shots)",
             TargetLine::spread(raw.scaled(1e9 / steps), 0) + " ns/step (bare Box2D world, same cloth)",
             game.median / raw.median,
             "<= 1.25x",
             game.median / raw.median <= 1.25}
      .print();
  double count = static_cast<double>(shots().size());
  bench::Spread campaign = r.cpuSpread("CampaignShots").inverted(count);
  bench::Spread practice = r.cpuSpread("PracticeShots").inverted(count);
  bench::Spread campaignWall = r.realSpread("CampaignShots").inverted(count);
  TargetLine{"shot_throughput",
             TargetLine::spread(campaign, 0) + " Campaign shots per CPU-second (" +
                 TargetLine::spread(campaignWall, 0) + " per wall-second), stroke to rating and save, headless",
             TargetLine::spread(practice, 0) + " Practice shots per CPU-second (nothing saved)",
             campaign.median / practice.median,
             ">= 1000 Campaign shots/CPU-s",
             campaign.median >= 1000}
      .print();
}

/// Box2D's profile timers must be the empty ones in this process, as in the game: otherwise both
/// sides pay for clock reads that nothing reads, and the ratio shrinks toward 1.
bool box2dTimersEmpty() {
  b2Timer timer;
  timespec pause{0, 3'000'000};
  nanosleep(&pause, nullptr);
  return timer.GetMilliseconds() == 0.0f;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args = bench::interleavedArguments(argc, argv, 7);
  int count = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;
  if (!box2dTimersEmpty()) {
    std::fprintf(stderr, "carom: Box2D's own profile timers run in this bench; it must link the empty ones\n");
    return 1;
  }
  std::printf("%zu shots recorded, %lld physics steps; Box2D's profile timers are empty\n", shots().size(),
              ShotBook::totalSteps(shots()));
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (reporter.ran({"GameScenePhysics", "RawBox2dPhysics", "PracticeShots", "CampaignShots"}))
    printTargets(reporter);
  else
    std::printf("carom: some benchmarks were filtered out; no target lines\n");
  return 0;
}
