// The endings: who is spent, who wins, the prize, HP put back before the question, and what
// each answer restores.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "arena/bout.h"
#include "arena/log_stage.h"

using namespace zm;

namespace {

// Runs the real Bout on a LogStage. Both fighters share attack, defense and job, so each ending's
// result turns only on names, HP and the answers.
struct Endings : ::testing::Test {
  Endings() {
    roster.CHARANAME(kName, kEast) = "東山";
    roster.CHARANAME(kName, kWest) = "西川";
    for (Side side : {kEast, kWest}) {
      roster.PARA(kAttack, side) = 20;
      roster.PARA(kDefense, side) = 15;
      roster.PARA(kJob, side) = 1;
    }
  }

  // Starts a bout with these starting HP, then leaves the fighters with these HP.
  void fight(std::int16_t eastStart, std::int16_t westStart, std::int16_t eastHp,
             std::int16_t westHp) {
    // The HP set before PARASET are the starting values the bout keeps. The HP set after it are
    // where the fight left them: fight(4, 30, 1, 0) leaves East at 1 of 4 and West spent.
    roster.PARA(kHp, kEast) = eastStart;
    roster.PARA(kHp, kWest) = westStart;
    bout.PARASET();
    roster.PARA(kHp, kEast) = eastHp;
    roster.PARA(kHp, kWest) = westHp;
    log.clear();
    hpAtQuestion.clear();
  }

  // The second question is asked only after a no, so answers[1] is read only when answers[0] is
  // 'n'. "ny" gives four lines and "y" gives two.
  static std::vector<std::string> questions(const std::string& answers) {
    std::vector<std::string> lines = {"ask この組み手でもう一度やりますか？",
                                      answers[0] == 'y' ? "answer y" : "answer n"};
    if (answers[0] == 'n') {
      lines.push_back("ask   登録からやりなおしますか？");
      lines.push_back(answers[1] == 'y' ? "answer y" : "answer n");
    }
    return lines;
  }
  // With no answers scripted on the stage, the log shows two no answers, so these lines end with
  // questions("nn").
  static std::vector<std::string> knockOutLines(const std::string& spent, const std::string& winner,
                                                int prize) {
    std::vector<std::string> lines = {
        "pause 1",
        "timer",
        "Text2 " + spent + "は力つきた！",
        "sound - 1",
        "pause 2",
        "Text2 " + winner + "の勝ち！ あっぱれ、あっぱれ！",
        "sound \\IYO.WAV 1",
        "Text3 賞金として、小判を " + std::to_string(prize) + "枚もらった",
        "pause 2"};
    for (auto& line : questions("nn")) lines.push_back(line);
    return lines;
  }

  std::vector<std::string> log;
  std::vector<std::pair<int, int>> hpAtQuestion;  // both HP at each question
  Roster roster;
  LogStage stage{[this](const std::string& line) {
    log.push_back(line);
    // This runs inside the stage as each question is logged. The pair therefore holds the HP at
    // the moment of asking, not after the ending returns.
    if (line.rfind("ask ", 0) == 0) {
      hpAtQuestion.emplace_back(roster.PARA(kHp, kEast), roster.PARA(kHp, kWest));
    }
  }};
  ScriptedRandom random;
  Bout bout{roster, stage, random};
};

// The prize is ten times the winner's HP left over its start, rounded half to even. For example, 1
// of 4 is 2.5 and pays 2, 3 of 4 is 7.5 and pays 8, 7 of 20 is 3.5 and pays 4, and 1 of 98 is
// about 0.1 and pays 0.
TEST_F(Endings, KnockOutPaysTheWinnersHpRatioRoundedHalfToEven) {
  const struct {
    std::int16_t start, left, prize;
  } cases[] = {{4, 1, 2}, {4, 3, 8}, {20, 5, 2}, {20, 7, 4}, {98, 1, 0}, {50, 50, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + " of " + std::to_string(c.start));
    fight(c.start, 30, c.left, 0);
    bout.SEME = kEast;
    bout.UKE = kWest;
    EXPECT_EQ(bout.ENDSYORI(), Outcome::Quit);
    EXPECT_EQ(log, knockOutLines("西川", "東山", c.prize));
    // Both questions see the starting HP, not what was left, so HP are put back before the first
    // question.
    EXPECT_EQ(hpAtQuestion, (std::vector<std::pair<int, int>>{{c.start, 30}, {c.start, 30}}));
  }
}

// East is the attacker and sits at 0, and the lines name East as spent. So the spent side follows
// the HP, not the attacker or receiver role.
TEST_F(Endings, AReflectedBlowSpendsTheAttackerAndPaysTheShadow) {
  fight(25, 40, 0, 30);
  bout.SEME = kEast;
  bout.UKE = kWest;
  bout.ENDSYORI();
  EXPECT_EQ(log, knockOutLines("東山", "西川", 8));  // 30 of 40 is 7.5
  EXPECT_EQ(hpAtQuestion.front(), std::make_pair(25, 40));
}

// The HP-to-start ratios are compared, and an equal pair such as 30/60 against 25/50 goes to West.
// The prize is the winner's ratio times ten: 31/60 pays 5 and a tie at 0/10 pays 0.
TEST_F(Endings, TimeOutJudgesTheRatiosAndWestTakesATieInSilence) {
  const struct {
    std::int16_t eastStart, eastHp, westStart, westHp;
    bool eastWins;
    int prize;
  } cases[] = {{60, 30, 50, 25, false, 5},  // equal ratios
               {60, 31, 50, 25, true, 5},
               {10, 0, 10, 0, false, 0},
               {60, 60, 50, 49, true, 10},
               {50, 49, 60, 60, false, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.eastHp) + "/" + std::to_string(c.eastStart) + " against " +
                 std::to_string(c.westHp) + "/" + std::to_string(c.westStart));
    fight(c.eastStart, c.westStart, c.eastHp, c.westHp);
    EXPECT_EQ(bout.HIKIWAKESYORI(), Outcome::Quit);
    std::vector<std::string> expected = {"pause 2", "sound - 1",
                                         "Text2 タイムアウト！ 判定にもちこまれました！",
                                         "Text3 さあ、勝者はどちらか？", "pause 3"};
    // Only East's win stops the timer and plays the cheer; a West win shows its line alone.
    if (c.eastWins) {
      for (const char* line : {"timer", "Text2 東山の勝ち！", "sound \\IYO.WAV 1"}) {
        expected.push_back(line);
      }
    } else {
      expected.push_back("Text2 西川の勝ち！");
    }
    expected.push_back("Text3 賞金として、小判を " + std::to_string(c.prize) + "枚もらった");
    expected.push_back("pause 2");
    for (auto& line : questions("nn")) expected.push_back(line);
    EXPECT_EQ(log, expected);
    EXPECT_EQ(hpAtQuestion.front(), std::make_pair(int{c.eastStart}, int{c.westStart}));
  }
}

// East entered as a transformer and turned into a shadow; a komuso drained East's attack and
// West's defense. What each answer gives back:
TEST_F(Endings, EachAnswerRestoresItsOwnShareOfTheRoster) {
  // "y" restores East's job as well as the drained stats. "ny" restores the stats and counts one
  // redo but leaves East's job changed. "nn" restores only HP.
  const struct {
    const char* answers;
    Outcome outcome;
    std::int16_t eastJob;
    bool statsRestored;
    std::int16_t redo;
  } cases[] = {{"y", Outcome::Rematch, 10, true, 0},
               {"ny", Outcome::Redo, 6, true, 1},
               {"nn", Outcome::Quit, 6, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers);
    // This is reset for each case because the "ny" answer raises it.
    roster.YARINAOSI = 0;
    roster.PARA(kJob, kEast) = 10;
    roster.PARA(kJob, kWest) = 9;
    roster.PARA(kAttack, kEast) = 20;
    roster.PARA(kDefense, kWest) = 15;
    fight(30, 30, 12, 0);
    // These changes come after PARASET, so they stand for the fight's effects that an answer may
    // or may not undo.
    roster.PARA(kJob, kEast) = 6;
    roster.PARA(kAttack, kEast) = 8;
    roster.PARA(kDefense, kWest) = 6;
    bout.SEME = kEast;
    bout.UKE = kWest;
    std::deque<bool> answers;
    for (const char* a = c.answers; *a; ++a) answers.push_back(*a == 'y');
    stage.answer(answers);

    EXPECT_EQ(bout.ENDSYORI(), c.outcome);
    const auto asked = questions(c.answers);
    EXPECT_EQ(std::vector<std::string>(log.end() - asked.size(), log.end()), asked);
    EXPECT_EQ(roster.PARA(kJob, kEast), c.eastJob);
    EXPECT_EQ(roster.PARA(kJob, kWest), 9);
    EXPECT_EQ(roster.PARA(kAttack, kEast), c.statsRestored ? 20 : 8);
    EXPECT_EQ(roster.PARA(kDefense, kWest), c.statsRestored ? 15 : 6);
    EXPECT_EQ(roster.PARA(kDefense, kEast), 15);
    EXPECT_EQ(roster.YARINAOSI, c.redo);
    EXPECT_EQ(roster.PARA(kHp, kEast), 30);
    EXPECT_EQ(roster.PARA(kHp, kWest), 30);
  }
}

}  // namespace
