// The shipped catalogue, assets/levelballdata, as the game reads it: carom_levelgen writes it and
// proves every level solvable; these tests hold what the table needs of every layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "campaign/BallPosition.hpp"
#include "campaign/LevelCatalogue.hpp"
#include "table/TableTuning.hpp"

using campaign::BallPosition;
using campaign::LevelCatalogue;
using table::TableTuning;

namespace {

// Binary mode keeps any carriage return for the test that looks for one. A file that does not open
// gives an empty text, which SetUp reports.
std::string shippedText() {
  std::ifstream in(std::string(CAROM_TEST_ASSETS) + "/levelballdata", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Keeps the raw text for the checks on line format and the parsed layouts for those on geometry.
class ShippedCatalogue : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the bodies may index layouts without
  // checking. The 2401 entries are the 2400 levels and the unused entry 0.
  void SetUp() override {
    text = shippedText();
    ASSERT_FALSE(text.empty()) << "assets/levelballdata is missing or empty";
    layouts = LevelCatalogue::read(text).layouts();
    ASSERT_EQ(layouts.size(), 2401u);
  }
  const BallPosition& level(int l) const { return layouts[static_cast<std::size_t>(l)]; }

  std::string text;
  std::vector<BallPosition> layouts;
};

}  // namespace

TEST_F(ShippedCatalogue, HoldsAHeaderAndExactlyOneEndedLineForEachLevel) {
  // One line feed for the header and 2400 for the levels.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2401);
  EXPECT_EQ(text.back(), '\n') << "the last level would be lost";
  EXPECT_EQ(text.find('\r'), std::string::npos);
}

TEST_F(ShippedCatalogue, EveryLevelHasALayoutOfItsOwn) {
  std::set<std::tuple<float, float, float, float, float, float>> seen;
  for (int l = 1; l <= LevelCatalogue::kLevels; ++l) {
    const BallPosition& b = level(l);
    // All zero is also what the reader leaves for a line that is absent or unreadable.
    EXPECT_FALSE(b == BallPosition{}) << "level " << l << " is all zero";
    // Compares the parsed floats, so two lines written differently but read as the same numbers
    // count as a repeat.
    EXPECT_TRUE(seen.insert({b.whiteX, b.whiteY, b.redX, b.redY, b.yellowX, b.yellowY}).second)
        << "level " << l << " repeats an earlier level";
  }
}

TEST_F(ShippedCatalogue, EveryBallStartsARadiusClearOfTheCushionsAndApartFromTheOthers) {
  const float r = TableTuning::kBallRadius;
  for (int l = 1; l <= LevelCatalogue::kLevels; ++l) {
    const BallPosition& b = level(l);
    const float x[] = {b.whiteX, b.redX, b.yellowX};
    const float y[] = {b.whiteY, b.redY, b.yellowY};
    for (int i = 0; i < 3; ++i) {
      // Measured from the ball's centre: 2 * r leaves one radius between its edge and the cushion.
      // With r = 0.1 the centre stays 0.2 away.
      EXPECT_GE(x[i] - TableTuning::left(), 2 * r) << "level " << l << " ball " << i;
      EXPECT_GE(TableTuning::right() - x[i], 2 * r) << "level " << l << " ball " << i;
      EXPECT_GE(y[i] - TableTuning::bottom(), 2 * r) << "level " << l << " ball " << i;
      EXPECT_GE(TableTuning::top() - y[i], 2 * r) << "level " << l << " ball " << i;
    }
    // Starting j after i takes each of the three pairs once. Centres 3 * r apart leave one radius
    // between the edges.
    for (int i = 0; i < 3; ++i)
      for (int j = i + 1; j < 3; ++j)
        EXPECT_GE(std::hypot(x[i] - x[j], y[i] - y[j]), 3 * r) << "level " << l << " balls " << i << " and " << j;
  }
}
