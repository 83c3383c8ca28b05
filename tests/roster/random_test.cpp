// The random sources: the real generator's range and repeatability, the scripted source.
#include <gtest/gtest.h>

#include "roster/random.h"

using namespace zm;

TEST(Random, RealDrawsStayBelowOneAndRepeatForASeed) {
  SystemRandom a(42), b(42);
  for (int i = 0; i < 100000; ++i) {
    const double x = a.draw();
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
    ASSERT_EQ(x, b.draw());
  }
}

// Each roll uses exactly one scripted draw: 0.999999 × 100 = 99.9999 gives 99, 0.5 × 3 = 1.5 gives
// 1, and drawFor(20, 100) is a draw that rolls 20 out of 100.
TEST(Random, RollIsTheIntegerPartOfDrawTimesN) {
  ScriptedRandom r({0.0, 0.999999, 0.5, drawFor(20, 100)});
  EXPECT_EQ(roll(r, 100), 0);
  EXPECT_EQ(roll(r, 100), 99);
  EXPECT_EQ(roll(r, 3), 1);
  EXPECT_EQ(roll(r, 100), 20);
  EXPECT_EQ(r.remaining(), 0u);
}

// reseed uses up no draw and is still counted, and a second draw from a one-value script throws.
TEST(Random, ScriptedSourceRefusesToDrawPastItsScript) {
  ScriptedRandom r({0.25});
  r.reseed();
  EXPECT_EQ(r.draw(), 0.25);
  EXPECT_THROW(r.draw(), ScriptedRandom::ScriptExhausted);
  EXPECT_EQ(r.reseeds(), 1);
}
