#pragma once

#include <string>
#include <vector>

#include "LevelFacts.hpp"
#include "LevelRecord.hpp"

namespace levelgen {

/// The catalogue stage by stage, as a table in Markdown: the median share of scoring grid
/// strokes, the share of levels that need a cushion (no grid stroke caroms before the cue ball
/// meets one), the proofs' strengths (median, and the share above 0.3) and their room for error
/// (the median and the least share of the patch around the proof that scores). A column that
/// was not measured shows a dash.
class LadderReport {
 public:
  static std::string table(const std::vector<LevelRecord>& levels, const std::vector<LevelFacts>& facts);
};

}  // namespace levelgen
