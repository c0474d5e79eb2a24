// carom_bench_table: the table's physics step against a bare Box2D world stepping the same
// shots, and how many full shots a second one core plays headless.

#include <benchmark/benchmark.h>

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

void GameSceneShots(benchmark::State& state) {
  BenchTable table;
  long long unrated = 0;
  for (auto _ : state) {
    for (const Shot& s : shots()) {
      table.place(s.layout);
      table.stroke(s.angle, s.strength);
      if (table.framesUntilRated(ShotBook::kStepLimit) < 0) ++unrated;
    }
  }
  if (unrated > 0) state.SkipWithError("a shot was never rated");
  state.counters["shots"] =
      benchmark::Counter(static_cast<double>(shots().size()), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(GameScenePhysics)->Unit(benchmark::kMillisecond);
BENCHMARK(RawBox2dPhysics)->Unit(benchmark::kMillisecond);
BENCHMARK(GameSceneShots)->Unit(benchmark::kMillisecond);

void printTargets(const bench::MedianReporter& r) {
  using bench::TargetLine;
  double game = r.cpuSeconds("GameScenePhysics"), raw = r.cpuSeconds("RawBox2dPhysics");
  double steps = static_cast<double>(ShotBook::totalSteps(shots()));
  TargetLine{"physics_overhead",
             TargetLine::number(game / steps * 1e9, 0) + " ns/step (GameScene physics step, 100 shots)",
             TargetLine::number(raw / steps * 1e9, 0) + " ns/step (bare Box2D world)",
             game / raw,
             "<= 1.25x",
             game / raw <= 1.25}
      .print();
  double shotsPerSecond = r.counter("GameSceneShots", "shots");
  double rawShots = static_cast<double>(shots().size()) / raw;
  TargetLine{"shot_throughput",
             TargetLine::number(shotsPerSecond, 0) + " shots/s on one core (stroke to rating, headless)",
             TargetLine::number(rawShots, 0) + " shots/s (bare Box2D world)",
             shotsPerSecond / rawShots,
             ">= 1000 shots/s",
             shotsPerSecond >= 1000}
      .print();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args = bench::interleavedArguments(argc, argv, 7);
  int count = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;
  std::printf("%zu shots recorded, %lld physics steps\n", shots().size(), ShotBook::totalSteps(shots()));
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (reporter.ran({"GameScenePhysics", "RawBox2dPhysics", "GameSceneShots"}))
    printTargets(reporter);
  else
    std::printf("carom: some benchmarks were filtered out; no target lines\n");
  return 0;
}
