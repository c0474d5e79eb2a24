// carom_levelgen: writes the Campaign's level catalogue from a seed, or checks one, on the
// game's own table.
//
//   carom_levelgen --seed N --out FILE [--threads T] [--assets DIR]
//   carom_levelgen --verify FILE [--sample N] [--threads T] [--assets DIR]
//   carom_levelgen --report FILE [--threads T] [--assets DIR]

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "CatalogueFile.hpp"
#include "Generator.hpp"
#include "LadderReport.hpp"
#include "Verifier.hpp"
#include "WorkerPool.hpp"
#include "campaign/LevelCatalogue.hpp"
#include "platform/files/Assets.hpp"

using namespace levelgen;

namespace {

// An empty string means the option was not given; main picks the mode by which of `out`, `verify`
// and `report` is filled, and the parser lets only one of them through.
struct Options {
  std::uint64_t seed = 1;
  std::string out;
  std::string verify;
  std::string report;
  // 0 asks for the full check of every level. The parser accepts only positive numbers, so 0 can
  // only mean that --sample was left out; `threads` works the same way, with 0 for one per core.
  int sample = 0;
  unsigned threads = 0;
  std::string assets = platform::Assets::defaultRoot().string();
};

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void printReport(const std::vector<LevelRecord>& levels, const std::vector<LevelFacts>& facts) {
  std::fputs(LadderReport::table(levels, facts).c_str(), stdout);
}

// Binary mode keeps the bytes as they are on disk, which matters because the verifier compares the
// text itself with what the levels would be written as.
std::string readWhole(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeWhole(const std::string& file, const std::string& text) {
  // Written beside the old file and renamed over it, so a failed run never leaves half a catalogue.
  std::filesystem::path tmp = file + ".tmp";
  {
    // The inner block closes the stream before the rename. The flush comes first so that a full
    // disk shows up as an exception while the old catalogue is still in place; the .tmp file then
    // stays behind.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) throw std::runtime_error("cannot write " + tmp.string());
  }
  std::filesystem::rename(tmp, file);
}

// The text is written only after the check has passed, so a catalogue that fails it throws to main
// and leaves any earlier file at `out` untouched.
int generate(const Options& o) {
  auto start = std::chrono::steady_clock::now();
  WorkerPool quick(o.threads, TableRun::Mode::Quick, o.assets);
  WorkerPool faithful(o.threads, TableRun::Mode::Faithful, o.assets);
  Generator generator(o.seed, quick);
  std::vector<LevelRecord> levels = generator.run();
  std::string text = CatalogueFile::format(levels);
  // What goes out is checked as the verifier would, its strokes replayed on fresh tables too.
  if (auto problem = Verifier(quick, faithful).check(text, CatalogueFile::kLevels))
    throw std::runtime_error("the new catalogue fails its own check: " + *problem);
  writeWhole(o.out, text);
  // The thread count is the pool's own, since `o.threads` may be 0. The steps are read after the
  // check, so they include the replays on both pools.
  std::printf("wrote %s: %d levels from %llu candidates, seed %llu, %u threads, %lld physics steps, %.1f s\n",
              o.out.c_str(), CatalogueFile::kLevels, static_cast<unsigned long long>(generator.candidates()),
              static_cast<unsigned long long>(o.seed), quick.size(), quick.steps() + faithful.steps(),
              secondsSince(start));
  printReport(levels, generator.facts());
  return 0;
}

int report(const Options& o) {
  // Measures a catalogue of any vintage without judging it, to set it beside another.
  std::vector<LevelRecord> levels = CatalogueFile::parse(readWhole(o.report));
  WorkerPool quick(o.threads, TableRun::Mode::Quick, o.assets);
  // Verifier's constructor takes both pools by reference, so a faithful one has to exist here too;
  // a single thread builds one table instead of one per core.
  WorkerPool faithful(1, TableRun::Mode::Faithful, o.assets);
  printReport(levels, Verifier(quick, faithful).measure(levels));
  return 0;
}

// A bad catalogue is an ordinary result here: its problem goes to stderr and the exit code is 1.
// The pools are declared before the verifier, which keeps references to them, and so outlive it.
int verify(const Options& o) {
  auto start = std::chrono::steady_clock::now();
  std::string text = readWhole(o.verify);
  WorkerPool quick(o.threads, TableRun::Mode::Quick, o.assets);
  WorkerPool faithful(o.threads, TableRun::Mode::Faithful, o.assets);
  Verifier verifier(quick, faithful);
  if (auto problem = verifier.check(text, o.sample)) {
    std::cerr << "carom: " << o.verify << ": " << *problem << "\n";
    return 1;
  }
  // The number of replayed levels comes from chosenLevels and not from `o.sample`, because the
  // lessons join the sample and 0 stands for every level.
  std::printf(
      "%s: all %d levels keep the rules and the ladder; strokes replayed for %zu levels%s; "
      "%u threads, %lld physics steps, %.1f s\n",
      o.verify.c_str(), CatalogueFile::kLevels, Verifier::chosenLevels(o.sample).size(),
      o.sample > 0 ? "" : ", every share measured again", quick.size(), quick.steps() + faithful.steps(),
      secondsSince(start));
  // check() hands back only a problem or nothing, so the levels are parsed again from the same
  // text to stand beside the facts it gathered.
  printReport(CatalogueFile::parse(text), verifier.facts());
  return 0;
}

}  // namespace

// Exit codes: 0 for success, 1 for a failed run or a bad catalogue, 2 for a wrong command line.
int main(int argc, char** argv) {
  Options o;
  CLI::App app{"Writes or checks carom's Campaign level catalogue on the game's own table."};
  auto* out = app.add_option("--out", o.out, "write a new catalogue to FILE");
  auto* verifyOption = app.add_option("--verify", o.verify, "check the catalogue in FILE");
  auto* reportOption =
      app.add_option("--report", o.report, "measure the catalogue in FILE stage by stage, judging nothing")
          ->excludes(verifyOption);
  app.add_option("--seed", o.seed, "the seed the levels are dealt from (default 1)")->excludes(verifyOption);
  app.add_option("--sample", o.sample, "with --verify: replay the strokes of N levels only, shares as stored")
      ->needs(verifyOption)
      ->check(CLI::PositiveNumber);
  app.add_option("--threads", o.threads, "threads to play on (default: one per core)")->check(CLI::PositiveNumber);
  app.add_option("--assets", o.assets, "the game's assets folder (default: the game's own)")
      ->check(CLI::ExistingDirectory);
  // With the exclusion between --report and --verify above, this makes the three modes exclude
  // each other in pairs.
  out->excludes(verifyOption);
  out->excludes(reportOption);
  try {
    app.parse(argc, argv);
    // RequiredError is a ParseError, so naming no mode ends in the handler below with exit code 2,
    // like any other mistake on the command line.
    if (o.out.empty() && o.verify.empty() && o.report.empty()) throw CLI::RequiredError("--out, --verify or --report");
  } catch (const CLI::CallForHelp& e) {
    // CallForHelp also derives from ParseError and must be caught first, or --help would be
    // reported as an error.
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "carom: " << e.what() << "\n";
    return 2;
  }
  try {
    if (!o.report.empty()) return report(o);
    // At least one mode is set and --report is ruled out by now, so an empty `out` leaves only
    // --verify.
    return o.out.empty() ? verify(o) : generate(o);
  } catch (const std::exception& e) {
    std::cerr << "carom: " << e.what() << "\n";
    return 1;
  }
}
