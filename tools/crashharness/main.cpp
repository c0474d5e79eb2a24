// Crash safety of the Campaign saves, run against the real game binary:
//   carom_crashharness --carom PATH [--kills N] [--seed S] [--no-faults]
// Kills the game N times around its saves, then makes the saves fail on a full disk and in a
// read-only folder. Prints what it found; exits 1 at the first torn file or lost progress.

#include <signal.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

#include "FaultRounds.hpp"
#include "KillRounds.hpp"

namespace {

struct Options {
  std::filesystem::path carom;
  int kills = 30;
  unsigned seed = std::random_device{}();
  bool faults = true;
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool hasValue = i + 1 < argc;
    if (a == "--carom" && hasValue)
      o.carom = argv[++i];
    else if (a == "--kills" && hasValue)
      o.kills = std::stoi(argv[++i]);
    else if (a == "--seed" && hasValue)
      o.seed = static_cast<unsigned>(std::stoul(argv[++i]));
    else if (a == "--no-faults")
      o.faults = false;
    else
      return false;
  }
  return !o.carom.empty() && o.kills >= 0;
}

/// Every level starts from the same open layout, so any shot can make a carom.
std::filesystem::path writeLevels(const std::filesystem::path& folder) {
  auto file = folder / "levels.txt";
  std::ofstream out(file);
  out << "stand-in catalogue\n";
  for (int i = 1; i <= 2400; ++i) out << "-3.9;-1.5;2.1;-0.6;-3.9;-0.6\n";
  return file;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::cerr << "carom: usage: carom_crashharness --carom PATH [--kills N] [--seed S] [--no-faults]\n";
    return 2;
  }
  signal(SIGPIPE, SIG_IGN);  // a killed game closes its stdin under our feet
  std::string pattern = (std::filesystem::temp_directory_path() / "carom-crash-XXXXXX").string();
  std::filesystem::path work = mkdtemp(pattern.data());
  std::cout << "seed " << o.seed << ", work folder " << work << "\n";
  std::mt19937 random(o.seed);
  crashharness::GameSetup base{std::filesystem::absolute(o.carom), writeLevels(work), work};
  int code = 0;
  try {
    crashharness::KillRounds kills({base.binary, base.levels, work / "kills"}, random);
    kills.run(o.kills);
    kills.printFigures();
    if (o.faults) {
      crashharness::FaultRounds faults(base, random);
      faults.diskFull();
      faults.readOnly();
    }
  } catch (const std::exception& e) {
    std::cerr << "carom: crash harness FAILED (seed " << o.seed << "): " << e.what() << "\n";
    code = 1;
  }
  std::error_code ec;
  if (code == 0) std::filesystem::remove_all(work, ec);
  return code;
}
