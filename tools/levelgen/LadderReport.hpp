#pragma once

#include <string>
#include <vector>

#include "LevelFacts.hpp"
#include "LevelRecord.hpp"

namespace levelgen {

/// The catalogue stage by stage, as a table in Markdown: the median share of scoring grid
/// strokes, the share of levels that need a cushion (no grid stroke caroms before the cue ball
/// meets one), the proofs' strengths (median, and the share above 0.3), how far apart the balls
/// start (the median of each layout's widest gap between two balls, in table units; the cloth is
/// 12 by 6) and the proofs' room for error (the median and the least share of the patch around
/// the proof that scores). A column that was not measured shows a dash.
class LadderReport {
 public:
  static std::string table(const std::vector<LevelRecord>& levels, const std::vector<LevelFacts>& facts);
};

}  // namespace levelgen
