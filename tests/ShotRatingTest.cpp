// The rating of a shot from its contacts alone, and the reading of the catalogue's level lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/LevelCatalogue.hpp"
#include "table/Shot.hpp"
#include "table/ShotRating.hpp"

using table::Shot;
using table::ShotRating;
using table::Touch;

namespace {

// Feeds the contacts through Shot::add one at a time and in order, so the carom and the cushion
// count build up step by step instead of being set by hand.
Shot shotOf(const std::vector<Touch>& contacts) {
  Shot shot;
  for (Touch t : contacts) shot.add(t);
  return shot;
}

constexpr Touch C = Touch::Cushion, R = Touch::Red, Y = Touch::Yellow, O = Touch::Other;

}  // namespace

TEST(ShotRating, EarnsByTheCushionsMetBeforeTheCarom) {
  using Cue = ShotRating::Cue;
  struct Case {
    const char* what;
    std::vector<Touch> contacts;
    ShotRating expected;
    // The raw count, kept apart from the rating: red alone with two cushions has 2 here yet earns
    // 0, and five cushions stay 5 here while the rating stops at 4.
    int cushionsBeforeCarom;
  };
  // A carom earns 10, and each of the first three cushions before it adds 10, so C, R, C, Y gives
  // 30. The fourth jumps to 80 and a fifth adds nothing. Without both red and yellow the rating is
  // a Fail, whatever else was touched.
  const std::vector<Case> cases = {
      {"nothing touched", {}, {0, 0, Cue::Fail}, 0},
      {"red only, with cushions", {R, C, R, C}, {0, 0, Cue::Fail}, 2},
      {"yellow only", {Y, Y}, {0, 0, Cue::Fail}, 0},
      {"cushions and another object, no ball", {C, O, C}, {0, 0, Cue::Fail}, 2},
      {"red then yellow", {R, Y}, {10, 0, Cue::SimpleWin}, 0},
      {"red twice, yellow once", {R, R, Y}, {10, 0, Cue::SimpleWin}, 0},
      {"cushions after the carom do not count", {R, Y, C, C, C}, {10, 0, Cue::SimpleWin}, 0},
      {"one cushion", {C, Y, R}, {20, 1, Cue::BonusWin}, 1},
      {"cushion, red, cushion, yellow", {C, R, C, Y}, {30, 2, Cue::BonusWin}, 2},
      {"three cushions", {C, C, R, C, Y}, {40, 3, Cue::BonusWin}, 3},
      {"four cushions jump to eighty", {C, C, C, C, R, Y}, {80, 4, Cue::ExtraBonusWin}, 4},
      {"five cushions earn no more than four", {C, C, C, C, C, R, Y}, {80, 4, Cue::ExtraBonusWin}, 5},
      {"another object between the balls", {R, O, C, Y}, {20, 1, Cue::BonusWin}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Shot shot = shotOf(c.contacts);
    EXPECT_EQ(ShotRating::of(shot), c.expected);
    EXPECT_EQ(shot.cushionsBeforeCarom, c.cushionsBeforeCarom);
    EXPECT_EQ(shot.contacts, c.contacts);
    EXPECT_EQ(shot.contactCount(), static_cast<int>(c.contacts.size()));
  }
}

// With C, R, C the count stands at 2 and there is no carom yet; Y completes it. The cushion after
// that raises hits(C) to 3 but must leave cushionsBeforeCarom at 2, or late cushions would earn
// points.
TEST(ShotRating, TheCaromIsMadeAtTheContactThatCompletesIt) {
  Shot shot;
  shot.add(C);
  shot.add(R);
  EXPECT_FALSE(shot.carom());
  shot.add(C);
  EXPECT_EQ(shot.cushionsBeforeCarom, 2);
  shot.add(Y);
  EXPECT_TRUE(shot.carom());
  shot.add(C);
  EXPECT_EQ(shot.cushionsBeforeCarom, 2);
  EXPECT_EQ(shot.hits(C), 3);
  EXPECT_EQ(shot.hits(R), 1);
}

TEST(ShotRating, ARestartedShotIsANewOne) {
  Shot shot = shotOf({C, R, C, Y, C});
  // The start position and stroke are filled in too, so the comparison with a fresh Shot covers
  // more than the contacts.
  shot.from = {1, 2, 3, 4, 5, 6};
  shot.stroke = {0.5f, 3, 90, 0.25f};
  shot.restart();
  EXPECT_EQ(shot, Shot{});
  // The first run had two cushions before its carom. Were they carried over, this replay would
  // rate 30 instead of 10.
  for (Touch t : {R, Y, C}) shot.add(t);
  EXPECT_EQ(shot, shotOf({R, Y, C}));
  EXPECT_EQ(ShotRating::of(shot), (ShotRating{10, 0, ShotRating::Cue::SimpleWin}));
}

TEST(LevelCatalogue, KeepsEachLevelsStrokeAndShare) {
  // The first six fields are the layout, the next two the stroke and the ninth the share. Level 1
  // is the line after the header.
  auto reading = campaign::LevelCatalogue::read("header\n1;2;3;4;5;6;-1.5;0.25;0.75\n1;2;3;4;5;6\n");
  EXPECT_EQ(reading.levels[1].stroke, (campaign::Stroke{-1.5f, 0.25f}));
  EXPECT_EQ(reading.levels[1].share, 0.75f);
  EXPECT_EQ(reading.levels[2].stroke, campaign::Stroke{});  // a line of six fields has none
  EXPECT_EQ(reading.levels[2].layout, (table::BallPosition{1, 2, 3, 4, 5, 6}));
  // Two level lines are far short of a whole catalogue, but read reports that only when called
  // with Check::AsWritten.
  EXPECT_FALSE(reading.fault) << "asked for no check";
}

// One bad value drops the whole stroke, so "1;0" loses its valid 1 as well, while the layout on
// the same line is kept.
TEST(LevelCatalogue, DropsAStrokeNoPlayerCouldGive) {
  const char* strokes[] = {"3.4e38;0.5", "-7;0.5", "NaN;0.5",    "1;0",       "1;-0.2",
                           "1;1.5",      "1;1e38", "1;Infinity", "Infinity;1"};
  for (const char* stroke : strokes) {
    auto reading = campaign::LevelCatalogue::read(std::string("header\n1;2;3;4;5;6;") + stroke + ";0.5\n");
    EXPECT_EQ(reading.levels[1].stroke, campaign::Stroke{}) << stroke;
    EXPECT_EQ(reading.levels[1].layout, (table::BallPosition{1, 2, 3, 4, 5, 6})) << stroke;
  }
  // The accepted side of the limits: -6.28 passes where -7 did not, and a second value of exactly
  // 1 is still allowed.
  auto edge = campaign::LevelCatalogue::read("header\n1;2;3;4;5;6;-6.28;1;0.5\n");
  EXPECT_EQ(edge.levels[1].stroke, (campaign::Stroke{-6.28f, 1.0f}));
}

TEST(LevelCatalogue, NamesTheFirstDepartureFromTheWrittenFile) {
  using campaign::LevelCatalogue;
  const std::string header = std::string(LevelCatalogue::kHeader) + "\n";
  auto levels = [](int n, const std::string& line) {
    std::string out;
    for (int i = 0; i < n; ++i) out += line + "\n";
    return out;
  };
  const std::string good = "1;2;3;4;5;6;0.5;0.125;0.25";
  struct Case {
    const char* what;
    std::string text;
    std::string fault;
  };
  // Each faulty text departs in one place only. The eight-field line follows five good ones and is
  // followed by 2394, which keeps the total at 2400 and makes it level 6. Levels count from 1,
  // fields from 0. The missing line feed is cut by taking one character less than 2400 full lines.
  const std::vector<Case> cases = {
      {"as written", header + levels(2400, good), ""},
      {"another header", "whiteX\n" + levels(2400, good),
       "the header line is not \"" + header.substr(0, header.size() - 1) + "\""},
      {"an empty text", "", "the header line is not \"" + header.substr(0, header.size() - 1) + "\""},
      {"a level short", header + levels(2399, good), "level 2400: missing, or its line has no line feed"},
      {"no final line feed", header + levels(2400, good).substr(0, 2400 * (good.size() + 1) - 1),
       "level 2400: missing, or its line has no line feed"},
      {"a level too many", header + levels(2401, good), "more than 2400 level lines"},
      {"eight fields", header + levels(5, good) + "1;2;3;4;5;6;7;8\n" + levels(2394, good),
       "level 6: 8 fields instead of 9"},
      {"a number not in its shortest text", header + "1.0;2;3;4;5;6;0.5;0.125;0.25\n" + levels(2399, good),
       "level 1: field 0 \"1.0\" is not a number as the catalogue writes it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto reading = LevelCatalogue::read(c.text, LevelCatalogue::Check::AsWritten);
    EXPECT_EQ(reading.fault.value_or(""), c.fault);
    // The table keeps its full size even for an empty text or one level too many.
    EXPECT_EQ(reading.levels.size(), LevelCatalogue::kEntries);
  }
}
