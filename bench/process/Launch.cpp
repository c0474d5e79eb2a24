// carom_bench_launch: runs two programs in turn, each as a fresh process, and prints for each the
// median time from its start to its first presented frame and the median of its peak resident
// memory. Taking turns lets a slow spell of the machine fall on both alike.
//
//   carom_bench_launch RUNS NAME_A CMD_A... :: NAME_B CMD_B...
//
// prints "NAME first_frame_ms=X wall_ms=Y max_rss_kb=Z size=WxH" for each; X is "n/a" and the
// size "-" for a program that shows no frames (a headless run).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ProcessRun.hpp"

namespace {

struct Side {
  std::string name;
  std::vector<std::string> command;
  std::vector<double> firstFrame, wall, resident;
  std::string frameSize = "-";
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

bool runOnce(Side& side) {
  bench::ProcessRun run = bench::ProcessRun::of(side.command);
  if (run.exitCode != 0) {
    std::fprintf(stderr, "carom: %s exited %d\n%s", side.name.c_str(), run.exitCode, run.errors.c_str());
    return false;
  }
  if (run.firstFrameMs >= 0) side.firstFrame.push_back(run.firstFrameMs);
  if (!run.frameSize.empty()) side.frameSize = run.frameSize;
  side.wall.push_back(run.wallMs);
  side.resident.push_back(static_cast<double>(run.maxResidentKb));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: carom_bench_launch RUNS NAME_A CMD_A... :: NAME_B CMD_B...\n");
    return 2;
  }
  int runs = std::max(1, std::atoi(argv[1]));
  std::vector<Side> sides(1);
  for (int i = 2; i < argc; ++i) {
    std::string word = argv[i];
    if (word == "::") {
      sides.emplace_back();
    } else if (sides.back().name.empty()) {
      sides.back().name = word;
    } else {
      sides.back().command.push_back(word);
    }
  }
  for (int r = 0; r < runs; ++r)
    for (Side& side : sides)
      if (!runOnce(side)) return 1;
  for (const Side& side : sides) {
    char first[32] = "n/a";
    if (side.firstFrame.size() == side.wall.size()) std::snprintf(first, sizeof first, "%.1f", median(side.firstFrame));
    std::printf("%s first_frame_ms=%s wall_ms=%.1f max_rss_kb=%.0f size=%s\n", side.name.c_str(), first,
                median(side.wall), median(side.resident), side.frameSize.c_str());
  }
  return 0;
}
