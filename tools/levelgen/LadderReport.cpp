/*
 * Turns a list of levels into one table row per full stage. Levels are assigned to stages by
 * position alone, so they must come in stage order, and facts are matched to them by the same
 * index. Each stage is gathered into a Row, which rowText then reduces to medians and shares.
 */
#include "LadderReport.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "DifficultyLadder.hpp"
#include "StrokeRoom.hpp"
#include "campaign/LevelCatalogue.hpp"

namespace levelgen {

namespace {

// What one stage's levels add up to; rooms and measured fall short of shares when facts are
// lacking.
struct Row {
  std::vector<float> shares, strengths, rooms, spans;
  int strong = 0, cushions = 0, measured = 0;
};

/// How far apart the two balls furthest from each other start: a tight group or the whole table.
float widestGap(const campaign::BallPosition& b) {
  const float x[] = {b.whiteX, b.redX, b.yellowX}, y[] = {b.whiteY, b.redY, b.yellowY};
  float widest = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j) widest = std::max(widest, std::hypot(x[i] - x[j], y[i] - y[j]));
  return widest;
}

std::string fixed(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", v);
  return text;
}

std::string rowText(int stage, const Row& r) {
  const auto& cities = campaign::LevelCatalogue::cityNames();
  double n = static_cast<double>(r.shares.size());
  std::string out = "| " + std::to_string(stage) + " " + std::string(cities[static_cast<std::size_t>(stage - 1)]) +
                    " | " + fixed(DifficultyLadder::median(r.shares)) + " | ";
  // One unmeasured level is enough for a dash: with 99 of 100 measured, a share over n would be
  // too low.
  out += r.measured == static_cast<int>(n) ? fixed(r.cushions / n) : "-";
  out += " | " + fixed(DifficultyLadder::median(r.strengths)) + " | " + fixed(r.strong / n) + " | " +
         fixed(DifficultyLadder::median(r.spans)) + " | ";
  // Equal sizes also mean rooms is not empty, which dereferencing min_element relies on.
  if (r.rooms.size() == r.shares.size())
    out += fixed(DifficultyLadder::median(r.rooms)) + " | " + fixed(*std::min_element(r.rooms.begin(), r.rooms.end()));
  else
    out += "- | -";
  return out + " |\n";
}

}  // namespace

std::string LadderReport::table(const std::vector<LevelRecord>& levels, const std::vector<LevelFacts>& facts) {
  std::string out =
      "| stage | median share | need a cushion | proof strength, median | proofs above 0.3 | widest gap, median | "
      "room, median | room, least |\n|---|---|---|---|---|---|---|---|\n";
  const int per = DifficultyLadder::kLevelsPerStage;
  // A stage cut short gets no row: 250 levels give two, since the third needs 300.
  for (int s = 1; s <= DifficultyLadder::kStages && s * per <= static_cast<int>(levels.size()); ++s) {
    Row r;
    for (int i = (s - 1) * per; i < s * per; ++i) {
      const LevelRecord& l = levels[static_cast<std::size_t>(i)];
      r.shares.push_back(l.share);
      r.strengths.push_back(l.stroke.strength);
      r.strong += l.stroke.strength > DifficultyLadder::kStrong;
      r.spans.push_back(widestGap(l.layout));
      // Facts may be fewer than levels, or none; the columns drawn from the record are filled all
      // the same.
      if (static_cast<std::size_t>(i) >= facts.size()) continue;
      const LevelFacts& f = facts[static_cast<std::size_t>(i)];
      // A negative value counts as not measured, while 0 is a real result: the level needs a
      // cushion.
      if (f.direct >= 0) {
        ++r.measured;
        r.cushions += f.direct == 0;
      }
      if (f.room >= 0) r.rooms.push_back(StrokeRoom::share(f.room));
    }
    out += rowText(s, r);
  }
  return out;
}

}  // namespace levelgen
