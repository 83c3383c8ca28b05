// Each job's critical-hit move, the komuso's drain and the attacker's step-in.
#include <gtest/gtest.h>

#include "tests/arena/rules_fixture.h"

namespace zm {
namespace {

using SpecialMovesTest = RulesTest;

// Every critical hit shows this line, after any line that belongs to the job.
const std::string kCritical = "Text3 かいしんの一撃だ！！！";

TEST_F(SpecialMovesTest, CriticalHitChangesTheDamageByJobAndStepsIn) {
  struct Case {
    std::int16_t job, damage, hp, turn, luck;
    std::string line;  // empty: the job has no special line
    std::int16_t expected;
  };
  // Each row gives the attacker's job, damage, HP, turn and luck, and the damage KAISINHYOJI must
  // leave. In the job-1 rows the result also depends on HP and turn, going as low as -4. In the
  // job-8 rows luck raises the damage, from 10 at luck 0 to 16 at luck 98. Jobs 0 and 3 keep their
  // damage and show no line.
  const Case cases[] = {
      {1, 4, 1, 19, 20, "つっぱり！つっぱり！", -4},  // 4 + 1 - 8.72
      {1, 8, 50, 1, 20, "つっぱり！つっぱり！", 13},
      {1, 10, 60, 9, 20, "つっぱり！つっぱり！", 12},
      {2, 4, 50, 1, 20, "でた！ ｼﾞｬﾝﾋﾟﾝｸﾞ空手ﾁｮｯﾌﾟ!!!", 5},
      {2, 8, 50, 1, 20, "でた！ ｼﾞｬﾝﾋﾟﾝｸﾞ空手ﾁｮｯﾌﾟ!!!", 10},
      {2, 12, 50, 1, 20, "でた！ ｼﾞｬﾝﾋﾟﾝｸﾞ空手ﾁｮｯﾌﾟ!!!", 14},
      {4, 4, 50, 1, 20, "ﾄﾞﾒｷｵ直伝、目にもとまらぬ盗みの手口！！", 6},
      {5, 9, 50, 1, 20, "東山 は遊んでいる？？？", 12},
      {6, 10, 50, 1, 20, "影 奥義・黒一閃！", 13},
      {7, 4, 50, 1, 20, "秘技、満月斬り！！！", 6},
      {8, 10, 50, 1, 0, "忍法 火炎の術！！！", 10},
      {8, 7, 50, 1, 25, "忍法 火炎の術！！！", 10},  // adds exactly 3
      {8, 10, 50, 1, 98, "忍法 火炎の術！！！", 16},
      {0, 12, 50, 1, 20, "", 12},
      {3, 12, 50, 1, 20, "", 12},
  };
  for (const auto& c : cases) {
    // The log is cleared for each row, so each expectation covers that row's call only.
    stage.clear();
    bout.KAISIN = Flag::ON;
    bout.DAMAGE = c.damage;
    bout.TURN = c.turn;
    stat(kJob, kEast) = c.job;
    stat(kHp, kEast) = c.hp;
    stat(kLuck, kEast) = c.luck;
    bout.KAISINHYOJI();
    SCOPED_TRACE(testing::Message() << "job " << c.job << " D " << c.damage);
    EXPECT_EQ(bout.DAMAGE, c.expected);
    Log expected;
    // The job's own line comes first. Every case then pauses, restarts the timer, shows the
    // critical line, hides marker 1 and steps East in to 5040 in the pose of its job.
    if (!c.line.empty()) expected.push_back("Text3 " + c.line);
    for (const std::string& line :
         {std::string("pause 2"), std::string("timer"), kCritical, std::string("pause 1"),
          std::string("hide 1"), std::string("move 1 5040"),
          "pose 1 " + std::to_string(c.job) + " 1"}) {
      expected.push_back(line);
    }
    EXPECT_EQ(log(), expected);
  }
}

TEST_F(SpecialMovesTest, KomusoDrainsTheReceiverAndStaysHome) {
  stat(kJob, kEast) = 9;
  stat(kAttack, kWest) = 20;
  stat(kDefense, kWest) = 25;
  // Two drains in a row: West's attack goes 20, 18, 16 and its defense 25, 22, 20. Each drain
  // keeps nine tenths, so 22.5 rounds down to 22 and 19.8 rounds up to 20.
  for (const auto& [attack, defense] : {std::pair{18, 22}, std::pair{16, 20}}) {
    stage.clear();
    bout.KAISIN = Flag::ON;
    bout.DAMAGE = 14;
    bout.KAISINHYOJI();
    // The komuso's critical hit always leaves a damage of 1. No move line is logged, because the
    // komuso does not step in.
    EXPECT_EQ(bout.DAMAGE, 1);
    EXPECT_EQ(stat(kAttack, kWest), attack);
    EXPECT_EQ(stat(kDefense, kWest), defense);
    EXPECT_EQ(log(),
              (Log{"Text3 東山 は尺八を吹いた!", "pause 2", "Text3 西川 は力が抜けていく～",
                   "panel 2 2 " + std::to_string(attack), "panel 2 3 " + std::to_string(defense),
                   "pause 2", "timer", kCritical, "pause 1", "hide 1"}));
  }
  // The drain changes only attack and defense; West's HP stays at the value the fixture set.
  EXPECT_EQ(stat(kHp, kWest), 50);
}

TEST_F(SpecialMovesTest, DrainRoundsHalfToEven) {
  // Each pair is a value before one drain and after it, at nine tenths rounded half to even: 5
  // (4.5) gives 4, 15 (13.5) gives 14, 25 (22.5) gives 22, and 1 (0.9) gives 1.
  const std::pair<std::int16_t, std::int16_t> cases[] = {
      {1, 1}, {4, 4}, {5, 4}, {10, 9}, {15, 14}, {16, 14}, {20, 18}, {25, 22}, {30, 27}, {100, 90}};
  bout.SEME = kWest;
  bout.UKE = kEast;
  stat(kJob, kWest) = 9;
  for (const auto& [before, after] : cases) {
    stat(kAttack, kEast) = before;
    stat(kDefense, kEast) = before;
    bout.KAISIN = Flag::ON;
    bout.KAISINHYOJI();
    EXPECT_EQ(stat(kAttack, kEast), after) << before;
    EXPECT_EQ(stat(kDefense, kEast), after) << before;
  }
}

TEST_F(SpecialMovesTest, PlainAttackStepsInAndWhiffDoesNothing) {
  bout.SEME = kWest;
  bout.UKE = kEast;
  stat(kJob, kWest) = 9;  // a komuso without a critical hit steps in like anyone
  bout.DAMAGE = 7;
  bout.KAISINHYOJI();
  // Without a critical hit, West steps in to 4080 and takes its pose, and DAMAGE is left as it
  // was.
  EXPECT_EQ(log(), (Log{"move 2 4080", "pose 2 9 1"}));
  EXPECT_EQ(bout.DAMAGE, 7);

  stage.clear();
  // A whiff with zero damage logs nothing, not even a step in.
  bout.KARABURI = Flag::ON;
  bout.DAMAGE = 0;
  bout.KAISINHYOJI();
  EXPECT_TRUE(log().empty());
}

TEST_F(SpecialMovesTest, TransformerUsesTheMoveOfItsNewJob) {
  bout.HENSIN[kEast] = Flag::ON;
  stat(kJob, kEast) = 10;
  stat(kLuck, kEast) = 20;
  stat(kAttack, kWest) = 30;
  bout.DAMAGE = 5;
  rolls({{20, 190}, {0, 1}, {9, 10}});  // critical on its own luck, then the komuso
  bout.KAISINP();
  bout.HENSINP();
  bout.SIPPAI();
  bout.KAISINHYOJI();
  // A count of 0 remaining shows that the four calls used exactly the three scripted rolls.
  EXPECT_EQ(random.remaining(), 0u);
  // The job changes to komuso before KAISINHYOJI runs, so the drain applies instead of the
  // transformer's step-in: West's attack drops from 30 to 27 and the damage becomes 1.
  EXPECT_EQ(stat(kJob, kEast), 9);
  EXPECT_EQ(stat(kAttack, kWest), 27);
  EXPECT_EQ(bout.DAMAGE, 1);
  EXPECT_TRUE(only("move").empty());
  EXPECT_EQ(only("Text3").front(), "Text3 東山は 「虚無僧」 に変身した！");
}

}  // namespace
}  // namespace zm
