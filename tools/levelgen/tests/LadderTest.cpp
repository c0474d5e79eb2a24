// What the verifier holds every catalogue to beyond its strokes: the played stages climb level
// by level and in their medians to a hard last level, nothing after it is easier, and a proof's
// room for error is measured over the patch a player's hand covers.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include "CatalogueFile.hpp"
#include "StrokeGrid.hpp"
#include "StrokeRoom.hpp"
#include "Verifier.hpp"

namespace levelgen {
namespace {

std::string shippedText() {
  std::ifstream in(std::string(CAROM_SOURCE_ASSETS) + "/levelballdata", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

float share(int count) { return StrokeGrid::share(count); }

// One change to the shipped levels and the verdict it must bring. A higher share means an easier
// level, so adding share(1) makes a level easier by the smallest step of the grid.
struct LadderCase {
  const char* name;
  std::function<void(std::vector<LevelRecord>&)> change;
  const char* problem;  // the start of the first problem, or "" for none
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LadderCase; without it a failure would print the struct's raw bytes.
void PrintTo(const LadderCase& c, std::ostream* out) { *out << c.name; }

class Ladder : public ::testing::TestWithParam<LadderCase> {};

// Only the parsed levels are changed and the text stays as shipped, so a problem in a changed case
// comes from the new shares.
TEST_P(Ladder, IsJudgedWithoutATable) {
  std::string text = shippedText();
  std::vector<LevelRecord> levels = CatalogueFile::parse(text);
  GetParam().change(levels);
  auto problem = Verifier::checkWithoutTable(text, levels);
  if (std::string(GetParam().problem).empty()) {
    // The message is evaluated only when the expectation fails, so an empty optional is not
    // dereferenced.
    EXPECT_FALSE(problem) << *problem;
  } else {
    ASSERT_TRUE(problem);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(problem->rfind(GetParam().problem, 0), 0u) << *problem;
  }
}

// Levels count from 1 and the vector from 0. The reference lets the cases write straight into the
// level.
auto& at(std::vector<LevelRecord>& levels, int level) { return levels[static_cast<std::size_t>(level - 1)]; }

INSTANTIATE_TEST_SUITE_P(
    Catalogue, Ladder,
    ::testing::Values(LadderCase{"as_shipped", [](auto&) {}, ""},
                      // The lessons teach in their own order, whatever their shares.
                      LadderCase{"a_lesson_easier_than_the_one_before", [](auto& l) { at(l, 8).share = share(100); },
                                 ""},
                      LadderCase{"a_level_easier_than_the_one_before",
                                 [](auto& l) { at(l, 150).share = at(l, 149).share + share(1); },
                                 "level 150: it is easier than the level before"},
                      LadderCase{"a_later_level_easier_than_the_last_played",
                                 [](auto& l) { at(l, 2000).share = at(l, 400).share + share(1); },
                                 "level 2000: it is easier than level 400"},
                      LadderCase{"a_last_played_level_too_easy",
                                 [](auto& l) {
                                   // One share from level 301 on leaves no level there easier than
                                   // the one before it or than level 400, so only the limit on the
                                   // last played level is broken.
                                   for (int i = 301; i <= 2400; ++i) at(l, i).share = share(6);
                                 },
                                 "level 400: the last played level scores from more than 0.02"},
                      LadderCase{"two_stages_of_one_median",
                                 [](auto& l) {
                                   // Equal neighbours pass the level-by-level rule, but stages 2
                                   // (101 to 200) and 3 (201 to 300) now share one median, and
                                   // medians must strictly fall. The problem is reported at the
                                   // first level of stage 3.
                                   for (int i = 101; i <= 300; ++i) at(l, i).share = at(l, 100).share;
                                 },
                                 "level 201: the median share of stage 3 does not fall below that of stage 2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StrokeRoom, CoversADegreeAndAFiftiethOfTheSliderToEitherSide) {
  Stroke centre{0.5f, 0.5f};
  auto patch = StrokeRoom::patch(centre);
  // The patch runs from its lowest angle and strength to its highest, with the proof's own stroke
  // exactly in the middle. Angles are in radians, so one degree is about 0.01745; strength reaches
  // 0.05 either way.
  EXPECT_EQ(patch[StrokeRoom::kPoints / 2], centre);
  EXPECT_NEAR(patch.front().angle, 0.5 - 3.14159265358979 / 180, 1e-6);
  EXPECT_NEAR(patch.front().strength, 0.45, 1e-6);
  EXPECT_NEAR(patch.back().angle, 0.5 + 3.14159265358979 / 180, 1e-6);
  EXPECT_NEAR(patch.back().strength, 0.55, 1e-6);
}

TEST(StrokeRoom, FitsOnTheSliderOnlyWhenItsWeakestStrokeFires) {
  struct Case {
    float strength;
    bool fits;
  };
  // The patch reaches 0.05 beyond the centre: 0.065 would need a stroke of 0.015, too weak to
  // fire, while 0.075 needs 0.025. At the top 0.95 just reaches 1, and 0.96 would pass it.
  for (Case c : {Case{0.065f, false}, Case{0.075f, true}, Case{0.95f, true}, Case{0.96f, false}})
    EXPECT_EQ(StrokeRoom::fits({0, c.strength}), c.fits) << c.strength;
}

}  // namespace
}  // namespace levelgen
