// The shot cycle alone: which physics step rates a shot, from the rest tests of the steps before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table/ShotCycle.hpp"

TEST(ShotCycle, RatesOnceInTheStepAfterTheFirstAllRestStep) {
  struct Case {
    const char* what;
    std::string rests;  // one step each: '.' all three balls at rest, 'm' one of them moving
    std::string rated;  // 'r' where the step rates the shot
  };
  const std::vector<Case> cases = {
      {"a table at rest rates nothing", "....", "...."},
      {"an ordinary shot", ".mmmm...", "......r."},
      {"balls that moved for a single step", ".m...", "..r.."},
      {"balls that moved for two steps", ".mm...", "....r."},
      {"moving again the step after stopping", ".mm.m..", ".....r."},
      {"two shots one after the other", ".mm...mm..", "....r....r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    table::ShotCycle cycle;
    std::string rated;
    for (char step : c.rests) {
      bool still = step == '.';
      rated += cycle.afterRestTest(still, true, still) ? 'r' : '.';
      EXPECT_EQ(cycle.ballsStatic(), still);
    }
    EXPECT_EQ(rated, c.rated);
  }
}

TEST(ShotCycle, SettlesAtRestWithNothingPending) {
  table::ShotCycle cycle;
  cycle.afterRestTest(true, true, true);
  cycle.afterRestTest(false, true, true);
  cycle.afterRestTest(false, true, true);
  EXPECT_TRUE(cycle.rolling());
  EXPECT_FALSE(cycle.cueBallStatic());
  cycle.settle();
  EXPECT_FALSE(cycle.rolling());
  EXPECT_TRUE(cycle.ballsStatic());
  EXPECT_FALSE(cycle.afterRestTest(true, true, true)) << "a table entered mid-shot rates nothing";
}
