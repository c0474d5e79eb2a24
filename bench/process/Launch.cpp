// carom_bench_launch: runs two or more programs in turn, each as a fresh process, and prints for
// each the median time from its start to its first presented frame and the median of its peak
// resident memory, with the least and most of each. Taking turns lets a slow spell of the machine
// fall on every side alike.
//
//   carom_bench_launch [--cold] [--warm-up] RUNS NAME_A [VAR=value...] CMD_A... :: NAME_B ...
//
// Settings VAR=value after a side's name go into that side's environment only.
// --cold starts every run with an empty cache folder of its own as XDG_CACHE_HOME, so that neither
// the game's rasterized sprites nor Mesa's compiled shaders are there, as on a new machine;
// --warm-up runs each side once, unmeasured, before the runs that count, so that both caches hold
// what each side keeps in them.
//
// Prints "NAME first_frame_ms=X first_frame_range=A-B wall_ms=Y max_rss_kb=Z max_rss_range=C-D
// size=WxH" for each side; X and its range are "n/a" and the size "-" for a program that shows no
// frames (a headless run).

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ProcessRun.hpp"
#include "platform/headless/TempFolder.hpp"

namespace {

struct Side {
  std::string name;
  std::vector<std::string> settings;
  std::vector<std::string> command;
  std::vector<double> firstFrame, wall, resident;
  std::string frameSize = "-";
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string range(const std::vector<double>& v, const char* format) {
  if (v.empty()) return "n/a";
  char text[64];
  auto [lo, hi] = std::minmax_element(v.begin(), v.end());
  std::snprintf(text, sizeof text, format, *lo, *hi);
  return text;
}

bool runOnce(Side& side, bool cold, bool counted) {
  // An empty folder for one run's caches, removed with what the run put in it.
  std::optional<platform::TempFolder> cache;
  std::vector<std::string> settings = side.settings;
  if (cold) {
    try {
      cache.emplace("carom-cold");
    } catch (const std::runtime_error& e) {
      std::fprintf(stderr, "%s, for a cold start\n", e.what());
      return false;
    }
    settings.push_back("XDG_CACHE_HOME=" + cache->path().string());
  }
  bench::ProcessRun run = bench::ProcessRun::of(side.command, settings);
  if (run.exitCode != 0) {
    std::fprintf(stderr, "carom: %s exited %d\n%s", side.name.c_str(), run.exitCode, run.errors.c_str());
    return false;
  }
  if (!counted) return true;
  if (run.firstFrameMs >= 0) side.firstFrame.push_back(run.firstFrameMs);
  if (!run.frameSize.empty()) side.frameSize = run.frameSize;
  side.wall.push_back(run.wallMs);
  side.resident.push_back(static_cast<double>(run.maxResidentKb));
  return true;
}

void report(const Side& side) {
  char first[32] = "n/a";
  bool framed = !side.firstFrame.empty() && side.firstFrame.size() == side.wall.size();
  if (framed) std::snprintf(first, sizeof first, "%.1f", median(side.firstFrame));
  std::printf("%s first_frame_ms=%s first_frame_range=%s wall_ms=%.1f max_rss_kb=%.0f max_rss_range=%s size=%s\n",
              side.name.c_str(), first, framed ? range(side.firstFrame, "%.1f-%.1f").c_str() : "n/a", median(side.wall),
              median(side.resident), range(side.resident, "%.0f-%.0f").c_str(), side.frameSize.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  bool cold = false, warmUp = false;
  int at = 1;
  for (; at < argc && std::strncmp(argv[at], "--", 2) == 0; ++at) {
    if (std::strcmp(argv[at], "--cold") == 0)
      cold = true;
    else if (std::strcmp(argv[at], "--warm-up") == 0)
      warmUp = true;
    else
      break;
  }
  if (argc - at < 3) {
    std::fprintf(stderr,
                 "usage: carom_bench_launch [--cold] [--warm-up] RUNS NAME_A [VAR=value...] CMD_A... :: NAME_B ...\n");
    return 2;
  }
  int runs = std::max(1, std::atoi(argv[at]));
  std::vector<Side> sides(1);
  for (int i = at + 1; i < argc; ++i) {
    std::string word = argv[i];
    if (word == "::") {
      sides.emplace_back();
    } else if (sides.back().name.empty()) {
      sides.back().name = word;
    } else if (sides.back().command.empty() && word.find('=') != std::string::npos && word[0] != '/') {
      sides.back().settings.push_back(word);
    } else {
      sides.back().command.push_back(word);
    }
  }
  if (warmUp)
    for (Side& side : sides)
      if (!runOnce(side, cold, false)) return 1;
  for (int r = 0; r < runs; ++r)
    for (Side& side : sides)
      if (!runOnce(side, cold, true)) return 1;
  for (const Side& side : sides) report(side);
  return 0;
}
