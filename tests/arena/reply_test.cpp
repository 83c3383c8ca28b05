// The receiver's reply and the damage: reflection, dodge, guard, the hit and the knock-out mark.
#include <gtest/gtest.h>

#include "tests/arena/rules_fixture.h"

namespace zm {
namespace {

using ReplyTest = RulesTest;

// The draw that makes the dodge roll (1 to 103) come out as d.
double dodgeDraw(int d) { return drawFor(d - 1, 103); }

// An off-balance receiver spends no roll, since nothing is scripted, and takes double: 7 becomes
// 14 and West's 50 HP falls to 36. The doubling adds a shake of side 2 and a timer before the
// damage line, and the last line puts 36 on West's panel.
TEST_F(ReplyTest, OffBalanceReceiverTakesDoubleWithAShakeAndDrawsNothing) {
  bout.KUZUSI[kWest] = Flag::ON;
  bout.DAMAGE = 7;
  bout.DAMAGEHYOJI();
  EXPECT_EQ(bout.DAMAGE, 14);
  EXPECT_EQ(stat(kHp, kWest), 36);
  // KOUDOU stays 0 because West survives; a hit to 0 HP sets 9 instead.
  EXPECT_EQ(bout.KOUDOU, 0);
  EXPECT_EQ(log(), (Log{"pose 2 0 2", "shake 2", "timer", "Text3 西川は 14 のダメージをうけた",
                        "pause 2", "Text3 東山: 50   西川: 36", "pause 1", "panel 2 1 36"}));
}

// A whiff leaves DAMAGE at 0, so the reply ends in the no-damage line.
TEST_F(ReplyTest, WhiffEndsInTheNoDamageLine) {
  bout.KARABURI = Flag::ON;
  bout.DAMAGE = 0;
  bout.KUZUSI[kWest] = Flag::ON;  // off balance: no rolls at all, nothing doubled
  bout.DAMAGEHYOJI();
  EXPECT_EQ(log(), Log{"Text3 西川 はダメージを受けていない"});

  // Standing: the reflection and dodge rolls are drawn, the guard roll is not, and even a
  // winning dodge roll does not dodge.
  stage.clear();
  bout.KUZUSI[kWest] = Flag::OFF;
  stat(kSpeed, kWest) = 100;
  draws({0.0, dodgeDraw(1)});
  bout.DAMAGEHYOJI();
  EXPECT_EQ(log(), Log{"Text3 西川 はダメージを受けていない"});
  EXPECT_EQ(random.remaining(), 0u);
  // West's HP is untouched because the whiff deals nothing.
  EXPECT_EQ(stat(kHp, kWest), 50);
}

// Only job 6 reflects, and only a critical, when a roll of 103 falls below a threshold. The
// comments' thresholds of 30 and 20.5 both fit half the speed plus the luck, and with speed and
// luck at 0 not even roll 0 reflects. The reflection roll is drawn in every case.
TEST_F(ReplyTest, ShadowReflectsACriticalHitBelowItsThreshold) {
  struct Case {
    std::int16_t job, speed, luck;
    Flag critical;
    int r;
    bool reflects;
  };
  const Case cases[] = {
      {6, 40, 10, Flag::ON, 29, true},                                   // threshold 30
      {6, 40, 10, Flag::ON, 30, false}, {6, 41, 0, Flag::ON, 20, true},  // 20.5
      {6, 41, 0, Flag::ON, 21, false},  {6, 0, 0, Flag::ON, 0, false},
      {6, 40, 10, Flag::OFF, 0, false},  // only a critical hit is reflected
      {8, 40, 10, Flag::ON, 0, false},   // only the shadow reflects
  };
  for (const auto& c : cases) {
    stage.clear();
    // HP is reset in each case, because a reflection drops East to 44 and a landed hit drops West
    // to 41.
    stat(kHp, kEast) = 50;
    stat(kHp, kWest) = 50;
    stat(kJob, kWest) = c.job;
    stat(kSpeed, kWest) = c.speed;
    stat(kLuck, kWest) = c.luck;
    bout.KAISIN = c.critical;
    bout.DAMAGE = 9;
    random.push(drawFor(c.r, 103));
    // Without a reflection the reply goes on: dodge roll 103 and guard roll 119 of 120 both fail,
    // so the 9 lands on West.
    if (!c.reflects) draws({dodgeDraw(103), drawFor(119, 120)});
    bout.DAMAGEHYOJI();
    SCOPED_TRACE(testing::Message()
                 << "job " << c.job << " speed " << c.speed << " luck " << c.luck << " r " << c.r);
    EXPECT_EQ(random.remaining(), 0u);
    // A reflection deals two thirds of 9, which is 6, to East and spares West.
    EXPECT_EQ(stat(kHp, kEast), c.reflects ? 44 : 50);
    EXPECT_EQ(stat(kHp, kWest), c.reflects ? 50 : 41);
  }
}

// The reflected amount is two thirds of DAMAGE rounded to nearest: 4 gives 2.67 and so 3, 5 gives
// 3.33 and so 3, and -5 gives -3. It replaces DAMAGE and is shown two characters wide, so 1 prints
// as " 1".
TEST_F(ReplyTest, ReflectedAmountIsTwoThirdsRounded) {
  struct Case {
    std::int16_t damage, reflected;
    const char* shown;
  };
  const Case cases[] = {{1, 1, " 1"}, {2, 1, " 1"},  {3, 2, " 2"}, {4, 3, " 3"},
                        {5, 3, " 3"}, {10, 7, " 7"}, {0, 0, " 0"}, {-5, -3, "-3"}};
  // Job 6 stays set for every case, and with West's fixture speed and luck roll 0 reflects each
  // time, as the single scripted roll shows.
  stat(kJob, kWest) = 6;
  for (const auto& [damage, reflected, shown] : cases) {
    stage.clear();
    stat(kHp, kEast) = 30;
    bout.KAISIN = Flag::ON;
    bout.DAMAGE = damage;
    rolls({{0, 103}});
    bout.DAMAGEHYOJI();
    SCOPED_TRACE(damage);
    EXPECT_EQ(random.remaining(), 0u);
    EXPECT_EQ(bout.DAMAGE, reflected);
    EXPECT_EQ(stat(kHp, kEast), 30 - reflected);  // -3 raises the attacker's HP
    EXPECT_EQ(stat(kHp, kWest), 50);
    // The damage line is the last Text3 line the reflection writes.
    EXPECT_EQ(only("Text3").back(), "Text3 東山は" + std::string(shown) + "のダメージをうけた");
  }
}

// East at 4 HP takes 6 reflected, so its HP stops at 0 rather than -2 and KOUDOU gets the mark 9.
// The pose uses East's job 2, and the log ends on East's panel without the HP summary line.
TEST_F(ReplyTest, ReflectionCanKnockOutTheAttacker) {
  stat(kJob, kWest) = 6;
  stat(kHp, kEast) = 4;
  stat(kJob, kEast) = 2;
  bout.KAISIN = Flag::ON;
  bout.DAMAGE = 9;
  rolls({{0, 103}});
  bout.DAMAGEHYOJI();
  EXPECT_EQ(stat(kHp, kEast), 0);
  EXPECT_EQ(stat(kHp, kWest), 50);
  EXPECT_EQ(bout.KOUDOU, 9);
  EXPECT_EQ(log(), (Log{"Text3 影 奥義・不知火！", "hide 1", "marker 2 light", "pause 2", "hide 2",
                        "timer", "Text3 なんと、西川は攻撃をはじきかえした？！", "pause 2",
                        "pose 1 2 2", "timer", "Text3 東山は 6のダメージをうけた", "panel 1 1 0"}));
}

// A non-critical hit is dodged when the roll of 1 to 103 falls below a threshold set by speed and
// luck: 58 for speed 50 with luck 10, and 27 for speed 25 with luck 1. On a critical the roll is
// still spent but never dodges. A dodge zeroes DAMAGE, writes one move line and spends no guard
// roll.
TEST_F(ReplyTest, DodgeThresholdFollowsSpeedAndLuck) {
  struct Case {
    std::int16_t speed, luck;
    int d;
    Flag critical;
    bool dodges;
  };
  const Case cases[] = {
      {50, 10, 57, Flag::OFF, true},  {50, 10, 58, Flag::OFF, false},  // threshold 58
      {25, 1, 26, Flag::OFF, true},   {25, 1, 27, Flag::OFF, false},   // 27
      {0, 0, 1, Flag::OFF, false},    {100, 100, 103, Flag::OFF, true},
      {100, 100, 1, Flag::ON, false},  // a critical hit is never dodged
  };
  for (const auto& c : cases) {
    stage.clear();
    stat(kHp, kWest) = 50;
    stat(kSpeed, kWest) = c.speed;
    stat(kLuck, kWest) = c.luck;
    bout.KAISIN = c.critical;
    bout.DAMAGE = 5;
    // The reflection roll of 102 out of 103 comes first and does not reflect for the fixture's job
    // 0.
    draws({drawFor(102, 103), dodgeDraw(c.d)});
    // Only a hit that is not dodged reaches the guard roll, and 119 out of 120 fails it.
    if (!c.dodges) random.push(drawFor(119, 120));
    bout.DAMAGEHYOJI();
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << " luck " << c.luck << " d " << c.d);
    EXPECT_EQ(random.remaining(), 0u);
    EXPECT_EQ(bout.DAMAGE, c.dodges ? 0 : 5);
    EXPECT_EQ(stat(kHp, kWest), c.dodges ? 50 : 45);
    EXPECT_EQ(only("move").size(), c.dodges ? 1u : 0u);
  }
}

// A receiver with speed 100 dodges on roll 1 and logs a timer, then any job lines, then a fixed
// tail: a move to kDodgeLeft for its side, a pose with its job, the dodge line and the no-damage
// line. Jobs 8, 5, 6 and 4 add lines, while jobs 0, 10 and 9 add none.
TEST_F(ReplyTest, DodgeLinesByJob) {
  struct Case {
    Side receiver;
    std::int16_t job;
    Log jobLines;
  };
  const Case cases[] = {
      {kWest, 8, {"Text3 忍法 分身の術！"}},
      {kWest, 5, {"Text3 西川 は寝返りをうった？？"}},
      {kWest, 6, {"Text3 影 奥義・月影！"}},
      {kWest,
       4,
       {"Text3 西川 は銭をばらまいた？？", "pause 1",
        "Text3 東山 が気をとられている その隙に・・・", "pause 1"}},
      {kWest, 0, {}},
      {kWest, 10, {}},  // a transformer before its first action
      {kEast, 9, {}},
  };
  for (const auto& c : cases) {
    stage.clear();
    bout.UKE = c.receiver;
    // The attacker is the other side, and job 4's lines name it.
    bout.SEME = c.receiver == kEast ? kWest : kEast;
    stat(kJob, c.receiver) = c.job;
    stat(kSpeed, c.receiver) = 100;
    bout.DAMAGE = 8;
    draws({drawFor(102, 103), dodgeDraw(1)});
    bout.DAMAGEHYOJI();
    // The tail is built from the receiver's side number and name, so one check covers both sides.
    const std::string n = roster.CHARANAME(kName, c.receiver);
    const std::string s = std::to_string(c.receiver);
    Log expected{"timer"};
    expected.insert(expected.end(), c.jobLines.begin(), c.jobLines.end());
    for (const std::string& line :
         {std::string("pause 1"), "move " + s + " " + std::to_string(kDodgeLeft[c.receiver]),
          "pose " + s + " " + std::to_string(c.job) + " 0", std::string("timer"),
          "Text3 " + n + " は攻撃をかわした！", std::string("pause 2"),
          "Text3 " + n + " はダメージを受けていない"}) {
      expected.push_back(line);
    }
    SCOPED_TRACE(testing::Message() << "job " << c.job);
    EXPECT_EQ(log(), expected);
    EXPECT_EQ(random.remaining(), 0u);
  }
}

// After a failed dodge, the guard roll of 120 succeeds below luck plus 15, so luck 40 guards on 54
// but not on 55. A guard by job 3, 9 or 7 cuts DAMAGE and writes that job's line: job 3 turns 7
// into 4, job 9 turns 7 into 3 and job 7 turns 4 into 3. Jobs 0 and 10 guard with no line and no
// cut.
TEST_F(ReplyTest, GuardThresholdAndAmountsByJob) {
  struct Case {
    std::int16_t job, luck;
    int g;
    std::int16_t damage, after;
    std::string line;  // empty: a silent second
  };
  const std::string armour = "西川 の鉄壁の防御！！";
  const std::string shogun = "西川 の防御陣！！";
  const std::string komuso = "西川 は籠を深くかぶった！！";
  const Case cases[] = {
      {9, 40, 54, 7, 3, komuso},                            // luck 40 guards on 0 to 54
      {9, 40, 55, 7, 7, ""},     {3, 0, 14, 7, 4, armour},  // luck 0: 0 to 14
      {3, 0, 15, 7, 7, ""},      {3, 0, 0, 1, 0, armour},  {3, 0, 0, 3, 2, armour},
      {3, 0, 0, 5, 2, armour},   {9, 0, 0, 1, 0, komuso},  {9, 0, 0, 2, 1, komuso},
      {9, 0, 0, 3, 1, komuso},   {9, 0, 0, 4, 2, komuso},  {7, 0, 0, 1, 1, shogun},
      {7, 0, 0, 2, 1, shogun},   {7, 0, 0, 4, 3, shogun},  {0, 0, 0, 7, 7, ""},
      {10, 0, 0, 7, 7, ""},
  };
  for (const auto& c : cases) {
    stage.clear();
    stat(kHp, kWest) = 50;
    stat(kJob, kWest) = c.job;
    stat(kLuck, kWest) = c.luck;
    // Speed 0 together with the highest dodge roll keeps every case from dodging.
    stat(kSpeed, kWest) = 0;
    bout.DAMAGE = c.damage;
    draws({drawFor(102, 103), dodgeDraw(103), drawFor(c.g, 120)});
    bout.DAMAGEHYOJI();
    SCOPED_TRACE(testing::Message() << "job " << c.job << " luck " << c.luck << " g " << c.g
                                    << " damage " << c.damage);
    EXPECT_EQ(random.remaining(), 0u);
    EXPECT_EQ(bout.DAMAGE, c.after);
    EXPECT_EQ(stat(kHp, kWest), 50 - c.after);
    const bool guarded = c.g < c.luck + 15;
    Log head = guarded ? Log{"timer"} : Log{};
    if (!c.line.empty()) head.push_back("Text3 " + c.line);
    if (guarded) head.push_back("pause 1");
    // A guard that leaves DAMAGE below 1 ends in the no-damage line; otherwise the hit starts with
    // West's pose.
    head.push_back(c.after < 1 ? "Text3 西川 はダメージを受けていない"
                               : "pose 2 " + std::to_string(c.job) + " 2");
    // This is checked first so that the prefix comparison never reads past the end of the log.
    ASSERT_GE(log().size(), head.size());
    EXPECT_EQ(Log(log().begin(), log().begin() + head.size()), head);
  }
}

// A plain hit of 9 on 5 HP stops West at 0 and sets KOUDOU to the mark 9. Without a critical or an
// off-balance receiver there is no shake and no timer before the damage line.
TEST_F(ReplyTest, HitToZeroSetsTheKnockOutMark) {
  stat(kHp, kWest) = 5;
  bout.DAMAGE = 9;
  bout.KOUDOU = 1;
  draws({drawFor(102, 103), dodgeDraw(103), drawFor(119, 120)});
  bout.DAMAGEHYOJI();
  EXPECT_EQ(random.remaining(), 0u);
  EXPECT_EQ(stat(kHp, kWest), 0);
  EXPECT_EQ(bout.KOUDOU, 9);
  EXPECT_EQ(log(), (Log{"pose 2 0 2", "Text3 西川は 9 のダメージをうけた", "pause 2",
                        "Text3 東山: 50   西川: 0", "pause 1", "panel 2 1 0"}));
}

// A critical on East is not dodged even on roll 1 at speed 100. It adds a shake of side 1 and a
// timer before the damage line, and 12 takes East from 50 to 38.
TEST_F(ReplyTest, CriticalHitShakesTheReceiverAndStartsTheTimer) {
  bout.SEME = kWest;
  bout.UKE = kEast;
  bout.KAISIN = Flag::ON;
  bout.DAMAGE = 12;
  stat(kSpeed, kEast) = 100;
  draws({drawFor(102, 103), dodgeDraw(1), drawFor(119, 120)});
  bout.DAMAGEHYOJI();
  EXPECT_EQ(random.remaining(), 0u);
  EXPECT_EQ(log(), (Log{"pose 1 0 2", "shake 1", "timer", "Text3 東山は 12 のダメージをうけた",
                        "pause 2", "Text3 東山: 38   西川: 50", "pause 1", "panel 1 1 38"}));
}

}  // namespace
}  // namespace zm
