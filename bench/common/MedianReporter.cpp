/*
 * Collects per-iteration times and counters as Google Benchmark reports its runs, and answers
 * questions about them afterwards by benchmark name. ReportRuns fills the samples, so the medians
 * and spreads make sense only once the benchmarks have run. The figures all come from Spread::of
 * over the repetitions.
 */
#include "MedianReporter.hpp"

#include <algorithm>
#include <stdexcept>

namespace bench {

Spread Spread::of(std::vector<double> v) {
  if (v.empty()) return {};
  std::sort(v.begin(), v.end());
  std::size_t n = v.size();
  // An even count takes the mean of the middle two: 4, 1, 3, 2 sorts to 1, 2, 3, 4 and gives
  // median 2.5, min 1 and max 4.
  return {n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2, v.front(), v.back()};
}

void MedianReporter::ReportRuns(const std::vector<Run>& reports) {
  for (const Run& run : reports) {
    // With repetitions the library also reports aggregates such as mean and standard deviation,
    // which would spoil the samples if kept. A run of zero iterations would divide by zero below.
    if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
    double n = static_cast<double>(run.iterations);
    // The accumulated times cover the whole run: 2 s over 1000 iterations is kept as 0.002 s.
    Sample s{run.cpu_accumulated_time / n, run.real_accumulated_time / n, {}};
    for (const auto& [key, value] : run.counters) s.counters[key] = value.value;
    // The key is the function name without arguments, so runs of one function with different
    // arguments share a list.
    samples_[run.run_name.function_name].push_back(std::move(s));
  }
  ConsoleReporter::ReportRuns(reports);
}

const std::vector<MedianReporter::Sample>& MedianReporter::samples(const std::string& name) const {
  auto it = samples_.find(name);
  if (it == samples_.end() || it->second.empty()) throw std::runtime_error("carom: benchmark " + name + " did not run");
  return it->second;
}

Spread MedianReporter::cpuSpread(const std::string& name) const {
  std::vector<double> v;
  for (const Sample& s : samples(name)) v.push_back(s.cpuSeconds);
  return Spread::of(v);
}

Spread MedianReporter::realSpread(const std::string& name) const {
  std::vector<double> v;
  for (const Sample& s : samples(name)) v.push_back(s.realSeconds);
  return Spread::of(v);
}

double MedianReporter::cpuSeconds(const std::string& name) const { return cpuSpread(name).median; }

double MedianReporter::realSeconds(const std::string& name) const { return realSpread(name).median; }

// An entry is created only together with its first sample, so a benchmark whose runs all failed
// counts as not run.
bool MedianReporter::ran(std::initializer_list<const char*> names) const {
  for (const char* name : names)
    if (!samples_.contains(name)) return false;
  return true;
}

double MedianReporter::counter(const std::string& name, const std::string& counter) const {
  std::vector<double> v;
  // Repetitions without the counter are left out of the median; only when none has it does the
  // call throw.
  for (const Sample& s : samples(name))
    if (auto it = s.counters.find(counter); it != s.counters.end()) v.push_back(it->second);
  if (v.empty()) throw std::runtime_error("carom: benchmark " + name + " has no counter " + counter);
  return Spread::of(v).median;
}

std::vector<char*> interleavedArguments(int argc, char** argv, int repetitions) {
  // The returned pointers lead into these strings, so they are static to outlive the call. A later
  // call assigns reps anew, so finish with one result before asking for another.
  static std::string reps, interleave = "--benchmark_enable_random_interleaving=true",
                           plain = "--benchmark_color=false";
  reps = "--benchmark_repetitions=" + std::to_string(repetitions);
  std::vector<char*> args{argv[0], reps.data(), interleave.data(), plain.data()};
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);  // later flags win
  // The closing null follows the argv convention and is not an argument, so the count to pass on
  // is size() - 1.
  args.push_back(nullptr);
  return args;
}

}  // namespace bench
