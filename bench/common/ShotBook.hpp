#pragma once

#include <vector>

#include "Shot.hpp"

namespace bench {

class BenchTable;

/// The recorded set of full shots every table bench plays: layouts, angles and strengths dealt
/// from a fixed seed over the whole cloth and the whole slider, each played once on the real
/// table to record how long it rolls.
class ShotBook {
 public:
  static constexpr int kShots = 100;
  /// A shot still rolling after this many steps is cut there; the longest stroke rests in about
  /// seven seconds.
  static constexpr int kStepLimit = 1500;

  /// The shots, recorded on the given table.
  static std::vector<Shot> record(BenchTable& table);
  /// Physics steps of all the shots together.
  static long long totalSteps(const std::vector<Shot>& shots);

 private:
  static std::vector<Shot> deal();
};

}  // namespace bench
