// The bout driver: the order of setup, turns and actions, with the rule procedures stood in
// for by small scripted doubles that note each call in the same log as the stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "arena/bout.h"
#include "arena/log_stage.h"

using namespace zm;

namespace {

template <typename T>
T next(std::deque<T>& script, T otherwise) {
  if (script.empty()) return otherwise;
  T value = script.front();
  script.pop_front();
  return value;
}

// A bout whose rules only do what the test scripts: who opens each turn, who loses balance,
// the damage of each action (negative: a reflected blow that hits the attacker instead) and
// the consecutive grants. The endings only note that they were reached.
class ScriptedBout : public Bout {
 public:
  ScriptedBout(Roster& roster, Stage& stage, RandomSource& random, std::vector<std::string>& log)
      : Bout(roster, stage, random), log_(log) {}

  std::deque<Side> opener;
  std::deque<bool> loseBalance;
  std::deque<int> damage;
  std::deque<bool> grant;

  void SENKO() override {
    note("SENKO");
    SEME = next(opener, kEast);
    UKE = SEME == kEast ? kWest : kEast;
  }
  void KOUGEKI() override { note("KOUGEKI"); }
  void KAISINP() override { note("KAISINP"); }
  void HENSINP() override { note("HENSINP"); }
  void SIPPAI() override {
    note("SIPPAI");
    if (next(loseBalance, false)) KUZUSI[SEME] = Flag::ON;
  }
  void KAISINHYOJI() override { note("KAISINHYOJI"); }
  void DAMAGEHYOJI() override {
    note("DAMAGEHYOJI");
    const int amount = next(damage, 0);
    std::int16_t& hp = roster_.PARA(kHp, amount < 0 ? SEME : UKE);
    hp = static_cast<std::int16_t>(hp - (amount < 0 ? -amount : amount));
    if (hp < 1) {
      hp = 0;
      KOUDOU = 9;
    }
  }
  void RENZOKUHYOJI() override {
    note("RENZOKUHYOJI");
    const bool granted = next(grant, false);
    if (RENZOKU == Flag::ON || roster_.PARA(kHp, UKE) == 0) {
      RENZOKU = Flag::OFF;
    } else if (granted) {
      RENZOKU = Flag::ON;
      --KOUDOU;
    }
  }
  Outcome ENDSYORI() override {
    note("ENDSYORI");
    return Outcome::Redo;
  }
  Outcome HIKIWAKESYORI() override {
    note("HIKIWAKESYORI");
    return Outcome::Rematch;
  }

 private:
  void note(const std::string& what) { log_.push_back(what); }
  std::vector<std::string>& log_;
};

struct Driver : ::testing::Test {
  Driver() {
    roster.CHARANAME(kName, kEast) = "東山";
    roster.CHARANAME(kJobName, kEast) = "空手家";
    roster.CHARANAME(kName, kWest) = "西川";
    roster.CHARANAME(kJobName, kWest) = "鎧武者";
    const std::int16_t east[] = {30, 20, 20, 20, 10}, west[] = {40, 25, 15, 10, 10};
    for (int slot = kHp; slot <= kLuck; ++slot) {
      roster.PARA(slot, kEast) = east[slot - 1];
      roster.PARA(slot, kWest) = west[slot - 1];
    }
    roster.PARA(kJob, kEast) = 2;
    roster.PARA(kJob, kWest) = 3;
  }

  // The log from the first line equal to `from`, up to `count` lines.
  std::vector<std::string> slice(const std::string& from, std::size_t count) const {
    auto it = std::find(log.begin(), log.end(), from);
    const auto end = log.end() - it < static_cast<std::ptrdiff_t>(count) ? log.end() : it + count;
    return {it, end};
  }
  // What the lines starting with `prefix` showed, leaving out the clearings.
  std::vector<std::string> linesOf(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const auto& line : log) {
      if (line.rfind(prefix, 0) == 0 && line != prefix) found.push_back(line.substr(prefix.size()));
    }
    return found;
  }

  std::vector<std::string> log;
  Roster roster;
  LogStage stage{[this](const std::string& line) { log.push_back(line); }};
  ScriptedRandom random;
  ScriptedBout bout{roster, stage, random, log};
};

TEST_F(Driver, SetupThenAPlainActionThatKnocksOutEndsBeforeTheOtherSideActs) {
  bout.damage = {100};
  EXPECT_EQ(bout.run(), Outcome::Redo);
  const std::vector<std::string> expected = {
      // setup, with the curtains closed and the lines empty
      "portrait 1 2 0", "portrait 2 3 0", "pose 1 2 0", "pose 2 3 0", "show", "sound - 1",
      "curtains", "timermode 0", "timer", "name 1 東山", "job 1 空手家", "panel 1 1 30",
      "panel 1 2 20", "panel 1 3 20", "panel 1 4 20", "panel 1 5 10", "panel 1 6 30", "name 2 西川",
      "job 2 鎧武者", "panel 2 1 40", "panel 2 2 25", "panel 2 3 15", "panel 2 4 10",
      "panel 2 5 10", "panel 2 6 40", "hide 1", "hide 2", "Text1 ", "Text2 ", "Text3 ", "pause 5",
      "sound \\KAN1.WAV 1", "timermode 1", "Text1 試合はじめ！！！", "pause 1",
      "sound \\BGM3.wav 0",
      // the first turn and its first action
      "Text1 第 1ターン", "SENKO", "move 1 3600", "move 2 5520", "pose 1 2 0", "pose 2 3 0",
      "Text2 ", "Text3 ", "pause 2", "marker 1 arrow", "Text2 [東] 東山 の先制攻撃！", "pause 1",
      "hide 1", "KOUGEKI", "KAISINP", "HENSINP", "SIPPAI", "KAISINHYOJI", "pause 1", "DAMAGEHYOJI",
      "RENZOKUHYOJI", "pause 2", "ENDSYORI"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(random.reseeds(), 1);
  EXPECT_EQ(bout.KOUDOU, 10);
}

TEST_F(Driver, NineteenTurnsThenTheTimeOutWithNoHeadline) {
  bout.opener = {kWest};
  EXPECT_EQ(bout.run(), Outcome::Rematch);
  std::vector<std::string> headlines = {"試合はじめ！！！"};
  for (int turn = 1; turn <= 19; ++turn)
    headlines.push_back("第 " + std::to_string(turn) + "ターン");
  const auto shown = linesOf("Text1 ");
  EXPECT_EQ(shown, headlines);
  // One blank before the number and none after it, for one and two digits alike.
  ASSERT_EQ(shown.size(), 20u);
  EXPECT_EQ(shown[1], "第 1ターン");
  EXPECT_EQ(shown[9], "第 9ターン");
  EXPECT_EQ(shown[12], "第 12ターン");
  EXPECT_EQ(shown[19], "第 19ターン");
  EXPECT_EQ(log.back(), "HIKIWAKESYORI");
  EXPECT_EQ(log[log.size() - 2], "pause 2");  // the last action's closing pause
  EXPECT_EQ(bout.TURN, 20);
  EXPECT_EQ(random.reseeds(), 19);
  // Every turn: the opener strikes first, the other side answers.
  const auto actions = linesOf("Text2 ");
  ASSERT_EQ(actions.size(), 38u);
  EXPECT_EQ(actions[0], "[西] 西川 の先制攻撃！");
  EXPECT_EQ(actions[1], "[東] 東山 の反撃");
  EXPECT_EQ(actions[36], "[東] 東山 の先制攻撃！");
  EXPECT_EQ(actions[37], "[西] 西川 の反撃");
}

// East, off balance since turn 1, rolls to recover at the head of turn 2.
TEST_F(Driver, RecoveryRollAgainstFiftyPlusLuckAndSpeed) {
  const struct {
    std::int16_t luck, speed;
    int roll;
    bool recovers;
  } cases[] = {{0, 0, 49, true},
               {0, 0, 50, false},
               {10, 5, 64, true},
               {10, 5, 65, false},
               {30, 20, 99, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("luck " + std::to_string(c.luck) + " speed " + std::to_string(c.speed) + " roll " +
                 std::to_string(c.roll));
    log.clear();
    roster.PARA(kHp, kEast) = 30;
    roster.PARA(kLuck, kEast) = c.luck;
    roster.PARA(kSpeed, kEast) = c.speed;
    random.push(drawFor(c.roll, 100));
    bout.loseBalance = {true};
    // Turn 1: East and West deal nothing; turn 2: West knocks East out.
    bout.damage = c.recovers ? std::deque<int>{0, 0, 0, 100} : std::deque<int>{0, 0, 100};
    bout.run();
    EXPECT_EQ(random.remaining(), 0u);

    const std::vector<std::string> head = {"Text1 第 2ターン",
                                           "SENKO",
                                           "move 1 3600",
                                           "move 2 5520",
                                           "pose 1 2 3",
                                           "pose 2 3 0",
                                           "Text2 ",
                                           "Text3 ",
                                           "pause 2",
                                           "marker 1 arrow",
                                           "Text2 [東] 東山 の先制攻撃！",
                                           "pause 1",
                                           "timer"};
    std::vector<std::string> expected = head;
    if (c.recovers) {
      for (const char* line : {"Text3 東山 は 体勢をたてなおした!  いざ、攻撃！", "pose 1 2 0",
                               "pause 1", "pause 1", "hide 1", "KOUGEKI"}) {
        expected.push_back(line);
      }
    } else {
      // No rule runs; East stays off balance while West answers.
      for (const char* line :
           {"Text3 東山 は 体勢をたてなおせない！! ピンチが続く！", "pause 2", "hide 1",
            "move 1 3600", "move 2 5520", "pose 1 2 3", "pose 2 3 0", "Text2 ", "Text3 ", "pause 2",
            "marker 2 arrow", "Text2 [西] 西川 の反撃", "pause 1", "hide 2", "KOUGEKI"}) {
        expected.push_back(line);
      }
    }
    EXPECT_EQ(slice("Text1 第 2ターン", expected.size()), expected);
    EXPECT_EQ(log.back(), "ENDSYORI");
  }
}

// The shape of the turns: which side acts, and how each action is headed.
TEST_F(Driver, TurnShapesWithConsecutiveActionsAndKnockOuts) {
  const struct {
    const char* name;
    std::deque<bool> loseBalance;
    std::deque<int> damage;
    std::deque<bool> grant;
    std::vector<int> rolls;
    std::vector<std::string> headlines;
    std::int16_t koudou;  // at the knock-out that ends the bout
  } cases[] = {
      {"both sides act twice in turn 1; the consecutive flag is spent after one extra action",
       {},
       {0, 0, 0, 0, 0, 100},
       {true, true, true, true, false},
       {},
       {"[東] 東山 の先制攻撃！", "[東] 東山 の連続攻撃!!", "[西] 西川 の反撃",
        "[西] 西川 の連続攻撃!!", "[東] 東山 の先制攻撃！", "[西] 西川 の反撃"},
       10},
      {"a failed recovery ends the consecutive action and West still answers",
       {true},
       {0, 0, 0, 100},
       {true, false, false},
       {99, 0},
       {"[東] 東山 の先制攻撃！", "[東] 東山 の連続攻撃!!", "[西] 西川 の反撃",
        "[東] 東山 の先制攻撃！", "[西] 西川 の反撃"},
       10},
      {"a reflected blow knocks the attacker out and a grant leaves KOUDOU at 9",
       {},
       {-100},
       {true},
       {},
       {"[東] 東山 の先制攻撃！"},
       9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    roster.PARA(kHp, kEast) = 30;
    roster.PARA(kHp, kWest) = 40;
    roster.PARA(kLuck, kEast) = roster.PARA(kSpeed, kEast) = 0;
    for (int roll : c.rolls) random.push(drawFor(roll, 100));
    bout.loseBalance = c.loseBalance;
    bout.damage = c.damage;
    bout.grant = c.grant;
    EXPECT_EQ(bout.run(), Outcome::Redo);
    EXPECT_EQ(linesOf("Text2 "), c.headlines);
    EXPECT_EQ(log.back(), "ENDSYORI");
    EXPECT_EQ(bout.KOUDOU, c.koudou);
    EXPECT_EQ(random.remaining(), 0u);
  }
}

}  // namespace
