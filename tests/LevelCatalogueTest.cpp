/*
 * Feeds small catalogue texts to the level reader and compares one entry of the result, then
 * checks the level labels, the stages and the points for stars at the edges of their ranges. The
 * helpers build both the text and the layout expected from it, so a case states only what is
 * special about it. Bad input is expected to give zeros or no label, not an error.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "campaign/LevelCatalogue.hpp"
#include "campaign/Stars.hpp"

using campaign::BallPosition;
using campaign::LevelCatalogue;
using campaign::Stars;

namespace {

// A header and `count` layout lines; level L reads L, L + 0.5, ..., L + 2.5.
std::string resource(int count, bool finalLineFeed = true, const std::string& header = "header") {
  // The line feed goes before each layout, so finalLineFeed alone decides whether the last line is
  // ended. Level 7 reads "7;7.5;7e0;7.5e0;7e0;7.5e0", which mixes plain and exponent forms.
  std::string text = header;
  for (int level = 1; level <= count; ++level) {
    text += '\n';
    for (int field = 0; field < 6; ++field)
      text += (field ? ";" : "") + std::to_string(level) + (field % 2 ? ".5" : "") + (field >= 2 ? "e0" : "");
  }
  return finalLineFeed ? text + '\n' : text;
}

// Halves of this size are exact in a float, so the results can be compared with ==.
BallPosition filled(int level) {
  float l = static_cast<float>(level);
  return {l, l + 0.5f, l, l + 0.5f, l, l + 0.5f};
}

// One layout line after a header, read as level 1.
std::string line(const std::string& fields) { return "header\n" + fields + "\n"; }

// Five separators and none at the end: an empty field gives ";;;;;", six fields with nothing in
// them.
std::string sixTimes(const std::string& field) {
  return field + ";" + field + ";" + field + ";" + field + ";" + field + ";" + field;
}

BallPosition all(float v) { return {v, v, v, v, v, v}; }

// The level is an index into the layouts, so 0 picks the entry that belongs to no level.
struct CatalogueCase {
  const char* what;
  std::string text;
  int level;
  BallPosition expected;
};

}  // namespace

TEST(LevelCatalogue, ReadsFieldsAndLinesLikeTheShippedResource) {
  // A field fails alone and as a whole: "1,5" gives 0, not 1, and the "x" in "1;x;3;4;5;6" leaves
  // its five neighbours as they are. Missing fields and missing lines give 0 too.
  const std::vector<CatalogueCase> cases = {
      {"blank, exponent and a carriage return", line(sixTimes(" -2.5e-1\r")), 1, all(-0.25f)},
      {"leading plus", line(sixTimes("+3")), 1, all(3)},
      {"no digit before the point", line(sixTimes(".5")), 1, all(0.5f)},
      {"group separator fails", line(sixTimes("1,5")), 1, all(0)},
      {"empty field fails", line(sixTimes("")), 1, all(0)},
      {"one bad field leaves the others", line("1;x;3;4;5;6"), 1, {1, 0, 3, 4, 5, 6}},
      {"CRLF lines read like LF lines", "h\r\n1;2;3;4;5;6\r\n", 1, {1, 2, 3, 4, 5, 6}},
      {"a full resource fills the first level", resource(2400), 1, filled(1)},
      {"a full resource fills the last level", resource(2400), 2400, filled(2400)},
      {"a last line without its line feed is lost", resource(2400, false), 2400, all(0)},
      {"the line before it is still read", resource(2400, false), 2399, filled(2399)},
      {"lines past 2400 are ignored", resource(2500), 2400, filled(2400)},
      {"a short resource leaves later levels zero", resource(10), 11, all(0)},
      {"eight fields read six", line("1;2;3;4;5;6;7;8"), 1, {1, 2, 3, 4, 5, 6}},
      {"entry 0 ignores a header of numbers", resource(3, true, sixTimes("9")), 0, all(0)},
      {"three fields read three", line("1;2;3"), 1, {1, 2, 3, 0, 0, 0}},
      {"a line with no separator", line("7"), 1, {7, 0, 0, 0, 0, 0}},
      {"an empty line", line(""), 1, all(0)},
      {"a header alone", "header\n", 1, all(0)},
      {"no line feed at all", sixTimes("4"), 0, all(0)},
      {"an empty resource", "", 1, all(0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<BallPosition> layouts = LevelCatalogue::read(c.text).layouts();
    // The size stays 2401 even for an empty text, and the index below relies on it.
    ASSERT_EQ(layouts.size(), 2401u);
    EXPECT_EQ(layouts[static_cast<std::size_t>(c.level)], c.expected);
  }
}

TEST(LevelCatalogue, LabelsNameTheStageAndTheLevelWithinIt) {
  // Levels count from 1 within a stage: 250 is the 50th of the third hundred, and 100 still
  // belongs to the first. Level 0 has a label of its own, while numbers outside 0 to 2400 have
  // none.
  const std::vector<std::pair<int, std::optional<std::string>>> cases = {
      {0, "Challenge"},         {1, "Paris - Level 1"},      {100, "Paris - Level 100"},  {101, "Marseille - Level 1"},
      {250, "Nice - Level 50"}, {2101, "Bourges - Level 1"}, {2400, "Rouen - Level 100"}, {2401, std::nullopt},
      {-1, std::nullopt},
  };
  for (const auto& [level, expected] : cases) {
    SCOPED_TRACE(level);
    EXPECT_EQ(LevelCatalogue::label(level), expected);
  }
}

TEST(LevelCatalogue, StagesHoldAHundredLevelsEach) {
  // Level 0 has a label but no stage, so it gives 0 just as the numbers out of range do.
  const std::vector<std::pair<int, int>> cases = {{1, 1},     {100, 1}, {101, 2}, {2101, 22},
                                                  {2400, 24}, {0, 0},   {-1, 0},  {2401, 0}};
  for (const auto& [level, stage] : cases) EXPECT_EQ(LevelCatalogue::stageOf(level), stage) << level;
  EXPECT_EQ(LevelCatalogue::cityNames().front(), "Paris");
  // The names count from 0, so index 20 is stage 21, levels 2001 to 2100.
  EXPECT_EQ(LevelCatalogue::cityNames()[20], "Le Mans");
  EXPECT_EQ(LevelCatalogue::cityNames().back(), "Rouen");
}

TEST(Stars, FourCushionsAreWorthTheJumpAndDamagedCountsNothing) {
  struct Row {
    int stars, points, counted;
  };
  // Up to three stars each star adds 10 to a base of 10; the fourth lifts 40 to 80. A count of 0
  // still earns the base, but -1 and 5 earn nothing and add no stars.
  for (Row r :
       {Row{-1, 0, 0}, Row{0, 10, 0}, Row{1, 20, 1}, Row{2, 30, 2}, Row{3, 40, 3}, Row{4, 80, 4}, Row{5, 0, 0}}) {
    EXPECT_EQ(Stars::pointsOf(r.stars), r.points) << r.stars;
    EXPECT_EQ(Stars::starsCountedOf(r.stars), r.counted) << r.stars;
  }
}
