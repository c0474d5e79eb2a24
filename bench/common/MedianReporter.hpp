#pragma once

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace bench {

/// A figure over the repetitions of one benchmark: their median and the lowest and highest.
struct Spread {
  double median = 0;
  double min = 0;
  double max = 0;

  Spread scaled(double by) const { return {median * by, min * by, max * by}; }
  /// This figure as a rate: `per` divided by it, so the lowest becomes the highest.
  Spread inverted(double per) const { return {per / median, per / max, per / min}; }
  static Spread of(std::vector<double> values);
};

/// The console report, and beside it every repetition of every benchmark kept by name, so that
/// a bench can set the median of one against the median of its yardstick run in the same process.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  /// A plain table: the summary lines that follow are read by scripts.
  MedianReporter() : ConsoleReporter(OO_Tabular) {}

  /// Runs as each benchmark (or repetition) finishes; keeps the numbers and prints as usual.
  void ReportRuns(const std::vector<Run>& reports) override;

  /// Median CPU seconds per iteration of the benchmark of that name (its function name);
  /// throws when it did not run.
  double cpuSeconds(const std::string& name) const;
  /// Median wall-clock seconds per iteration.
  double realSeconds(const std::string& name) const;
  /// CPU or wall-clock seconds per iteration over the repetitions: median, least and most.
  Spread cpuSpread(const std::string& name) const;
  Spread realSpread(const std::string& name) const;
  /// Whether every one of the benchmarks ran (a filter may have left some out).
  bool ran(std::initializer_list<const char*> names) const;
  /// Median of a user counter over the repetitions, as reported (rates already per second).
  double counter(const std::string& name, const std::string& counter) const;

 private:
  struct Sample {
    double cpuSeconds;
    double realSeconds;
    std::map<std::string, double> counters;
  };
  const std::vector<Sample>& samples(const std::string& name) const;

  std::map<std::string, std::vector<Sample>> samples_;
};

/// Google Benchmark's arguments with this bench's defaults in front: repetitions of every
/// benchmark interleaved in random order, so a slow spell of the machine hits both sides alike,
/// and a plain report without colours.
std::vector<char*> interleavedArguments(int argc, char** argv, int repetitions);

}  // namespace bench
