// carom_bench_frame: the CPU time of one frame of "GameScene" at rest (update, drawing and
// present with SDL's software renderer, no vsync) against a bare SDL loop drawing the very same
// textures, and the allocations a frame makes once the table has settled.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "AllocationCounter.hpp"
#include "DrawRecorder.hpp"
#include "MedianReporter.hpp"
#include "TargetLine.hpp"
#include "WindowedTable.hpp"
#include "platform/sdl/SdlFrontend.hpp"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
// Long enough for every sprite to be rasterized and every text rendered once.
constexpr int kSettleFrames = 120;
constexpr int kCountedFrames = 600;

bench::WindowedTable* table = nullptr;
bench::DrawRecorder recorder;

void GameSceneFrame(benchmark::State& state) {
  for (auto _ : state) table->frame();
}

void MinimalSdlFrame(benchmark::State& state) {
  SDL_Renderer* renderer = SDL_GetRenderer(table->frontend().window());
  for (auto _ : state) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    recorder.replay(renderer);
  }
}

BENCHMARK(GameSceneFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(MinimalSdlFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

double allocationsPerFrame() {
  std::uint64_t before = bench::AllocationCounter::count();
  for (int i = 0; i < kCountedFrames; ++i) table->frame();
  return static_cast<double>(bench::AllocationCounter::count() - before) / kCountedFrames;
}

void printTargets(const bench::MedianReporter& r, double allocations) {
  using bench::TargetLine;
  double game = r.cpuSeconds("GameSceneFrame"), bare = r.cpuSeconds("MinimalSdlFrame");
  // The window fits the screen, which the offscreen driver may make smaller than asked.
  std::string size = std::to_string(table->frontend().width()) + "x" + std::to_string(table->frontend().height());
  TargetLine{"frame_cost",
             TargetLine::number(game * 1e6, 0) + " us CPU/frame, " + TargetLine::number(allocations, 2) +
                 " allocations/frame (GameScene, asked 1920x1080, got " + size + ", software renderer)",
             TargetLine::number(bare * 1e6, 0) + " us (bare SDL loop, same textures)",
             game / bare,
             "<= 1.3x, 0 allocations",
             game / bare <= 1.3 && allocations == 0}
      .print();
}

}  // namespace

int main(int argc, char** argv) {
  // The software renderer drawing straight into the window's own surface, never waiting for vsync.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_RENDER_VSYNC", "0", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  std::vector<char*> args = bench::interleavedArguments(argc, argv, 7);
  int count = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;

  auto windowed = std::make_unique<bench::WindowedTable>(kWidth, kHeight);
  table = windowed.get();
  for (int i = 0; i < kSettleFrames; ++i) table->frame();
  recorder.start();
  table->frame();
  recorder.stop();
  std::printf("one frame draws %zu things\n", recorder.calls());
  double allocations = allocationsPerFrame();

  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (reporter.ran({"GameSceneFrame", "MinimalSdlFrame"}))
    printTargets(reporter, allocations);
  else
    std::printf("carom: some benchmarks were filtered out; no target lines\n");
  return 0;
}
