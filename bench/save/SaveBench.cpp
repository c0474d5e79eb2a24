// carom_bench_save: one Campaign save as the table makes it (gamedata.bin and lines.dat replaced
// together, atomically and durably, then the preferences) against the bare durable replacement of
// the same bytes, one file after the other.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "BenchFolder.hpp"
#include "CampaignSave.hpp"
#include "DurableWrite.hpp"
#include "MedianReporter.hpp"
#include "TargetLine.hpp"

namespace {

// Relative to the bench folder, in the order the bare writes replace them.
const char* const kFiles[] = {"data/gamedata.bin", "data/lines.dat", "prefs.json"};

void CampaignSaveOnce(benchmark::State& state) {
  // Made outside the timed loop, so setting up the folder and the preferences is not measured.
  bench::CampaignSave save;
  for (auto _ : state) save.save();
}

void BareDurableWrites(benchmark::State& state) {
  std::string bytes[3];
  {
    // One real save supplies the contents, so the bare side writes what the game itself wrote.
    // Unlike the game's side, it then writes the same bytes on every pass.
    bench::CampaignSave model;
    model.save();
    for (int i = 0; i < 3; ++i) bytes[i] = bench::DurableWrite::read(model.folder() / kFiles[i]);
  }
  bench::BenchFolder folder;
  // DurableWrite creates no folders, so data/ has to exist before the first replace.
  folder.write("data/.keep", "");
  for (auto _ : state)
    for (int i = 0; i < 3; ++i) bench::DurableWrite::replace(folder / kFiles[i], bytes[i]);
}

// Disk flushes take wall time, not CPU time.
BENCHMARK(CampaignSaveOnce)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BareDurableWrites)->Unit(benchmark::kMillisecond)->UseRealTime();

// Needs results for both benchmarks. The medians are in seconds: 0.0032 is scaled to 3.2 ms for
// printing and meets the 0.005 limit. The verdict rests on that limit alone; the ratio to the bare
// writes is only handed on for the line.
void printTargets(const bench::MedianReporter& r) {
  using bench::TargetLine;
  bench::Spread game = r.realSpread("CampaignSaveOnce"), bare = r.realSpread("BareDurableWrites");
  double gameCpu = r.cpuSeconds("CampaignSaveOnce"), bareCpu = r.cpuSeconds("BareDurableWrites");
  TargetLine{"campaign_save",
             TargetLine::spread(game.scaled(1e3), 2) + " ms (gamedata.bin and lines.dat together, prefs.json; " +
                 TargetLine::number(gameCpu * 1e3, 2) + " ms CPU)",
             TargetLine::spread(bare.scaled(1e3), 2) + " ms (bare write, fsync, rename, fsync folder, each file; " +
                 TargetLine::number(bareCpu * 1e3, 2) + " ms CPU)",
             game.median / bare.median,
             "<= 5 ms",
             game.median <= 0.005}
      .print();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args = bench::interleavedArguments(argc, argv, 9);
  // The vector's last entry stays out of the count. Initialize then takes out the flags it knows
  // and lowers count, so what is left besides the program's name is unrecognized.
  int count = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // A filter can leave one side out, and then there is no ratio to print.
  if (reporter.ran({"CampaignSaveOnce", "BareDurableWrites"}))
    printTargets(reporter);
  else
    std::printf("carom: some benchmarks were filtered out; no target lines\n");
  return 0;
}
