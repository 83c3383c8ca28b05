// First strike, base damage, critical hits, transformation, whiffs and consecutive actions.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>

#include "tests/arena/rules_fixture.h"

namespace zm {
namespace {

using InitiativeTest = RulesTest;

// SENKO reseeds once and spends one roll of 101 outcomes. The slower side, or East when the speeds
// are equal, takes the first strike when that roll is at or below the threshold in the case's
// comment: 20 against 20.5 goes to West, and 21 goes to East.
TEST_F(InitiativeTest, SlowerSideStealsTheFirstStrikeBelowItsThreshold) {
  struct Case {
    std::int16_t eastSpeed, westSpeed, eastLuck, westLuck;
    int e;
    Side seme;
  };
  const Case cases[] = {
      {60, 20, 0, 10, 20, kWest},  // gap 40, threshold 20.5
      {60, 20, 0, 10, 21, kEast},
      {20, 60, 10, 0, 20, kEast},  // mirrored
      {20, 60, 10, 0, 21, kWest},
      {30, 30, 0, 50, 25, kEast},  // equal speeds: West is the faster, threshold 25.5
      {30, 30, 0, 50, 26, kWest},
      {30, 30, 20, 0, 35, kEast},  // threshold 35.5
      {30, 30, 20, 0, 36, kWest},
      {100, 0, 0, 0, 0, kWest},  // gap 100 leaves only (0 + 1) / 2
      {100, 0, 0, 0, 1, kEast},
      {30, 30, 100, 0, 75, kEast},  // threshold 75.5
      {30, 30, 100, 0, 76, kWest},
  };
  for (const auto& c : cases) {
    // A fresh script and Bout for each case keep the reseed count and the leftover draws per case,
    // while the stats and the stage stay the fixture's.
    ScriptedRandom r;
    Bout b{roster, stage, r};
    stat(kSpeed, kEast) = c.eastSpeed;
    stat(kSpeed, kWest) = c.westSpeed;
    stat(kLuck, kEast) = c.eastLuck;
    stat(kLuck, kWest) = c.westLuck;
    r.push(drawFor(c.e, 101));
    b.SENKO();
    SCOPED_TRACE(testing::Message()
                 << "speeds " << c.eastSpeed << "/" << c.westSpeed << " roll " << c.e);
    EXPECT_EQ(b.SEME, c.seme);
    EXPECT_EQ(b.UKE, c.seme == kEast ? kWest : kEast);
    // Exactly one reseed and no draw left over: SENKO spends one roll and nothing more.
    EXPECT_EQ(r.reseeds(), 1);
    EXPECT_EQ(r.remaining(), 0u);
  }
  EXPECT_TRUE(log().empty());
}

// DAMAGE comes from East's attack against West's defense and two draws. A third draw is spent only
// when the formula gives 0 or 1, and it picks a replacement: {0.95, 0.9, 0.7} yields 2 and {0.95,
// 0.9, 0.2} yields 1. A result of exactly 2 is kept without a third draw.
TEST_F(InitiativeTest, BaseDamageFollowsTheFormula) {
  struct Case {
    std::int16_t attack, defense;
    std::vector<double> draws;
    std::int16_t damage;
  };
  const Case cases[] = {
      {98, 1, {0.9, 0.1}, 17},        // A 18, C 1
      {98, 1, {0.9, 0.9}, 16},        // the coin adds 1 to B
      {20, 20, {0.0, 0.1}, 4},        // A 8, C 4
      {20, 20, {0.25, 0.1}, 3},       // x 2: B 1
      {20, 20, {0.95, 0.9, 0.7}, 2},  // x 9: B 4, C 8, formula 0 replaced by 2
      {20, 20, {0.95, 0.9, 0.2}, 1},  // replaced by 1
      {1, 1, {0.5, 0.1, 0.2}, 1},     // A 2 - C 1: a formula result of 1 is replaced too
      {4, 1, {0.5, 0.9}, 2},          // exactly 2 is kept, no third draw
      {50, 30, {0.3, 0.1}, 6},        // A 13, x 4: B 2, C 7
      // Against defense 2, x is 0 for every draw: A 18, C 1. A draw of 1 - 2^-25 or more
      // becomes 1.0 in single precision, which would give x = 1 and 16.
      {98, 2, {std::nextafter(1.0 - 0x1p-25, 0.0), 0.1}, 17},
      {98, 2, {1.0 - 0x1p-25, 0.1}, 17},
      {98, 2, {0.99999998, 0.1}, 17},
      {98, 2, {std::nextafter(1.0, 0.0), 0.1}, 17},
  };
  for (const auto& c : cases) {
    ScriptedRandom r(c.draws);
    Bout b{roster, stage, r};
    // The cases set East's attack and West's defense, so East must be SEME and West UKE.
    b.SEME = kEast;
    b.UKE = kWest;
    stat(kAttack, kEast) = c.attack;
    stat(kDefense, kWest) = c.defense;
    b.KOUGEKI();
    SCOPED_TRACE(testing::Message() << c.attack << " vs " << c.defense << ", u1 "
                                    << std::setprecision(17) << c.draws[0]);
    EXPECT_EQ(b.DAMAGE, c.damage);
    // Each case lists exactly the draws KOUGEKI spends, two or three, so any extra or skipped draw
    // shows here.
    EXPECT_EQ(r.remaining(), 0u);
  }
  EXPECT_TRUE(log().empty());
}

// A roll of 190 outcomes is a critical when it is at or below the attacker's luck, so luck 20
// gives a critical on 20 but not on 21. On a critical, bases of 6 or less spend one more draw,
// scripted as 0.99. Bases of 7 and up become 1.5 times the base rounded half to even: 7 gives 10,
// 9 gives 14 and 11 gives 16.
TEST_F(InitiativeTest, CriticalRollScalesTheDamageAndDrawsOnlyForSmallBases) {
  struct Case {
    std::int16_t luck, base;
    int a;
    bool extraDraw;
    bool critical;
    std::int16_t damage;
  };
  const Case cases[] = {
      {0, 5, 0, true, true, 10},    {0, 5, 1, false, false, 5},   {20, 9, 20, false, true, 14},
      {20, 9, 21, false, false, 9}, {20, 1, 0, true, true, 4},    {20, 2, 0, true, true, 6},
      {20, 3, 0, true, true, 9},    {20, 4, 0, true, true, 8},    {20, 6, 0, true, true, 12},
      {20, 7, 0, false, true, 10},  {20, 10, 0, false, true, 15}, {20, 11, 0, false, true, 16},
      {20, 13, 0, false, true, 20}, {20, 17, 0, false, true, 26}, {189, 3, 189, true, true, 9},
  };
  for (const auto& c : cases) {
    ScriptedRandom r({drawFor(c.a, 190)});
    // The extra draw is pushed only for small-base criticals, so remaining() catches a draw that
    // was wrongly spent or skipped.
    if (c.extraDraw) r.push(0.99);
    // The fixture's stage keeps its lines across cases, so it is cleared before each case's log
    // check.
    stage.clear();
    Bout b{roster, stage, r};
    // West attacks here, so the luck that matters is West's.
    b.SEME = kWest;
    b.UKE = kEast;
    stat(kLuck, kWest) = c.luck;
    b.DAMAGE = c.base;
    b.KAISINP();
    SCOPED_TRACE(testing::Message() << "luck " << c.luck << " base " << c.base << " a " << c.a);
    EXPECT_EQ(b.DAMAGE, c.damage);
    EXPECT_EQ(b.KAISIN == Flag::ON, c.critical);
    // A critical writes exactly the one marker line; a non-critical writes nothing.
    EXPECT_EQ(log(), c.critical ? Log{"marker 2 light"} : Log{});
    EXPECT_EQ(r.remaining(), 0u);
  }
}

// With HENSIN on, HENSINP rolls 10 outcomes and the roll of 6 replaces East's job 10. The
// narration shows the new job's name with its blanks, followed by a pose for side 1 with job 6.
TEST_F(InitiativeTest, TransformerTakesTheRolledJobAndNamesItWithItsBlanks) {
  bout.HENSIN[kEast] = Flag::ON;
  stat(kJob, kEast) = 10;
  rolls({{6, 10}});
  bout.HENSINP();
  EXPECT_EQ(stat(kJob, kEast), 6);
  EXPECT_EQ(log(), (Log{"timer", "Text3 東山は 「  影  」 に変身した！", "pose 1 6 0", "pause 2"}));
  EXPECT_EQ(random.remaining(), 0u);
}

// Without HENSIN the roll of 10 is still spent, so a script must include it. The job stays 3,
// nothing is logged, and the job name set here never appears.
TEST_F(InitiativeTest, NonTransformerStillSpendsTheTransformationRoll) {
  stat(kJob, kEast) = 3;
  roster.CHARANAME(kJobName, kEast) = "鎧武者";
  rolls({{0, 10}});
  bout.HENSINP();
  EXPECT_EQ(stat(kJob, kEast), 3);
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(random.remaining(), 0u);
}

// A roll of 100 whiffs at or below a bound that falls with luck: 24 for luck 0 or 1, 21 for luck
// 4, 9 for luck 20, 1 for luck 31 and 0 for luck 33. From luck 34 it never whiffs. A whiff zeroes
// DAMAGE and spends a second roll that decides balance.
TEST_F(InitiativeTest, WhiffThresholdFollowsLuck) {
  struct Case {
    std::int16_t luck;
    int a;
    bool whiff;
  };
  const Case cases[] = {{0, 24, true},  {0, 25, false}, {1, 24, true}, {1, 25, false},
                        {4, 21, true},  {4, 22, false}, {20, 9, true}, {20, 10, false},
                        {31, 1, true},  {31, 2, false}, {33, 0, true}, {33, 1, false},
                        {34, 0, false}, {100, 0, false}};
  for (const auto& c : cases) {
    ScriptedRandom r({drawFor(c.a, 100)});
    if (c.whiff) r.push(drawFor(99, 100));  // keeps its balance unless luck is 0
    Bout b{roster, stage, r};
    b.SEME = kEast;
    b.UKE = kWest;
    // A nonzero base shows the whiff zeroing DAMAGE, while a non-whiff leaves it at 12.
    b.DAMAGE = 12;
    stat(kLuck, kEast) = c.luck;
    b.SIPPAI();
    SCOPED_TRACE(testing::Message() << "luck " << c.luck << " a " << c.a);
    EXPECT_EQ(b.KARABURI == Flag::ON, c.whiff);
    EXPECT_EQ(b.DAMAGE, c.whiff ? 0 : 12);
    // With the balance roll at 99, only luck 0 loses its balance, and it is the attacker's KUZUSI
    // that is set.
    EXPECT_EQ(b.KUZUSI[kEast] == Flag::ON, c.whiff && c.luck == 0);
    EXPECT_EQ(r.remaining(), 0u);
  }
}

// West attacks with luck 33. The roll of 0 whiffs and the balance roll of 66 loses balance, while
// 67 in the next test keeps it. Only the attacker's KUZUSI turns on, and the poses use side 2 and
// West's job 8.
TEST_F(InitiativeTest, WhiffThenLossOfBalanceNarratesAndPoses) {
  bout.SEME = kWest;
  bout.UKE = kEast;
  bout.DAMAGE = 15;
  stat(kLuck, kWest) = 33;
  stat(kJob, kWest) = 8;
  rolls({{0, 100}, {66, 100}});
  bout.SIPPAI();
  EXPECT_EQ(bout.DAMAGE, 0);
  EXPECT_EQ(bout.KUZUSI[kWest], Flag::ON);
  EXPECT_EQ(bout.KUZUSI[kEast], Flag::OFF);
  EXPECT_EQ(log(), (Log{"move 2 4080", "pose 2 8 1", "timer",
                        "Text3 スカッ！西川は攻撃はむなしく空を切った！", "pause 2", "pose 2 8 3",
                        "timer", "Text3 西川 は体勢を崩した！ 大ピンチ！", "pause 2"}));
  EXPECT_EQ(random.remaining(), 0u);
}

// East keeps its balance on 67, so the log stops after the whiff line and its pause, with no
// balance line.
TEST_F(InitiativeTest, WhiffWithoutLossOfBalanceStopsAfterItsLine) {
  stat(kLuck, kEast) = 33;
  rolls({{0, 100}, {67, 100}});
  bout.SIPPAI();
  EXPECT_EQ(bout.KARABURI, Flag::ON);
  EXPECT_EQ(bout.KUZUSI[kEast], Flag::OFF);
  EXPECT_EQ(log(), (Log{"move 1 5040", "pose 1 0 1", "timer",
                        "Text3 スカッ！東山は攻撃はむなしく空を切った！", "pause 2"}));
  EXPECT_EQ(random.remaining(), 0u);
}

// A critical skips the whiff rule entirely: no roll, no log and DAMAGE untouched, even at luck 0,
// where a non-critical whiffs on rolls up to 24.
TEST_F(InitiativeTest, CriticalHitNeverWhiffsAndDrawsNothingInTheWhiffRule) {
  bout.KAISIN = Flag::ON;
  bout.DAMAGE = 9;
  stat(kLuck, kEast) = 0;
  bout.SIPPAI();  // the empty script throws on any draw
  EXPECT_EQ(bout.KARABURI, Flag::OFF);
  EXPECT_EQ(bout.DAMAGE, 9);
  EXPECT_TRUE(log().empty());
}

// RENZOKUHYOJI spends one roll of 105 in every case, even when no extra action can follow. On
// success it sets RENZOKU and zeroes KOUDOU. Equal speeds of 20 with luck 20 give the threshold 14
// 2/3, so 14 earns the extra action and 15 does not.
TEST_F(InitiativeTest, ConsecutiveActionThreshold) {
  struct Case {
    std::int16_t speed, otherSpeed, luck;
    int a;
    Flag before;
    std::int16_t receiverHp;
    Flag after;
  };
  const Case cases[] = {
      {20, 20, 20, 14, Flag::OFF, 50, Flag::ON},  // threshold 14 2/3
      {20, 20, 20, 15, Flag::OFF, 50, Flag::OFF},
      {98, 1, 0, 104, Flag::OFF, 50, Flag::ON},  // above 104: every roll
      {30, 40, 0, 0, Flag::OFF, 50, Flag::OFF},  // slower by speed / 3: never
      {30, 40, 25, 9, Flag::OFF, 50, Flag::ON},  // 10 - 10 + 10
      {30, 40, 25, 10, Flag::OFF, 50, Flag::OFF},
      {98, 1, 0, 0, Flag::ON, 50, Flag::OFF},  // an extra action never earns another
      {98, 1, 0, 0, Flag::OFF, 0, Flag::OFF},  // the receiver is knocked out
  };
  for (const auto& c : cases) {
    ScriptedRandom r({drawFor(c.a, 105)});
    Bout b{roster, stage, r};
    b.SEME = kEast;
    b.UKE = kWest;
    // KOUDOU starts at 1 so that a granted extra action shows as its reset to 0.
    b.KOUDOU = 1;
    b.RENZOKU = c.before;
    stat(kSpeed, kEast) = c.speed;
    stat(kSpeed, kWest) = c.otherSpeed;
    stat(kLuck, kEast) = c.luck;
    // A receiver at 0 HP blocks the extra action even on roll 0, yet the roll is still spent.
    stat(kHp, kWest) = c.receiverHp;
    b.RENZOKUHYOJI();
    SCOPED_TRACE(testing::Message()
                 << c.speed << "/" << c.otherSpeed << " luck " << c.luck << " a " << c.a);
    EXPECT_EQ(b.RENZOKU, c.after);
    EXPECT_EQ(b.KOUDOU, c.after == Flag::ON ? 0 : 1);
    EXPECT_EQ(r.remaining(), 0u);
  }
  EXPECT_TRUE(log().empty());
}

}  // namespace
}  // namespace zm
