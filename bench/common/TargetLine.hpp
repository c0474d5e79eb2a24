#pragma once

#include <string>

namespace bench {

struct Spread;

/// One line of the summary bench/run.sh prints for each target: what was measured, its
/// yardstick measured in the same run, their ratio, the limit and whether it holds.
struct TargetLine {
  std::string name;
  std::string figure;
  std::string baseline;
  double ratio = 0;
  std::string limit;
  bool holds = false;

  /// "TARGET name | figure | baseline ... | ratio ... | limit ... | PASS" on stdout.
  void print() const;
  /// A number with the given decimals, locale-free.
  static std::string number(double value, int decimals);
  /// "median [min-max]" with the given decimals.
  static std::string spread(const Spread& s, int decimals);
};

}  // namespace bench
