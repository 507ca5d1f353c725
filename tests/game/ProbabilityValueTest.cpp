/*
 * Checks a draw from a bag of 100 tickets, where each outcome holds as many tickets as its
 * percentage and the bag starts afresh after 100 draws. The seed is fixed where draws are counted,
 * so a run can be repeated.
 */
#include "game/ProbabilityValue.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/Debug.h"
#include "engine/Random.h"

namespace {

TEST(ProbabilityValueTest, EveryHundredDrawsGiveEachOutcomeExactlyItsPercentage) {
  engine::Random::InitState(11);
  ProbabilityValue draw({10, 90});
  for (int round = 0; round < 3; ++round) {
    std::map<int, int> seen;
    for (int i = 0; i < 100; ++i) ++seen[draw.GetRandom()];
    EXPECT_EQ(seen, (std::map<int, int>{{1, 10}, {2, 90}})) << "round " << round;
  }
  // Tickets 1 to 10 belong to outcome 1 and 11 to 100 to outcome 2; a number past the bag gives 0.
  EXPECT_EQ(draw.GetGear(10), 1);
  EXPECT_EQ(draw.GetGear(11), 2);
  EXPECT_EQ(draw.GetGear(100), 2);
  EXPECT_EQ(draw.GetGear(101), 0);
}

TEST(ProbabilityValueTest, WhileBothHoldTicketsBothOutcomesAreEquallyLikely) {
  // Outcome 1 is a tenth of the bag, yet it comes up about half the time until its tickets run out.
  engine::Random::InitState(3);
  int ones = 0;
  for (int bag = 0; bag < 200; ++bag) {
    // A new bag for each sample, since just the first draw is sure to find tickets for both
    // outcomes.
    ProbabilityValue draw({10, 90});
    if (draw.GetRandom() == 1) ++ones;
  }
  // Even odds give about 100 of 200, while a draw weighted by percentage would give about 20.
  EXPECT_GT(ones, 70);
  EXPECT_LT(ones, 130);
}

TEST(ProbabilityValueTest, PercentagesThatDoNotShareOutTheWholeBagAreRefused) {
  const struct {
    const char* name;
    std::vector<int> percentages;
  } cases[] = {
      {"sum 90", {50, 40}},
      {"sum 110", {60, 50}},
      {"an outcome of 0", {0, 100}},
      {"a negative outcome", {-10, 110}},
      {"no outcomes", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    ProbabilityValue draw(c.percentages);
    EXPECT_FALSE(draw.conform);
    // One line from the constructor; the two draws below bring the count to 3.
    EXPECT_EQ(log.Count(ProbabilityValue::kRefused), 1u);
    EXPECT_EQ(draw.GetRandom(), -1);
    EXPECT_EQ(draw.GetRandom(), -1);
    EXPECT_EQ(log.Count(ProbabilityValue::kRefused), 3u) << "every draw logs again";
  }
}

}  // namespace
