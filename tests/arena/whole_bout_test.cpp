// A whole bout with the real rules and chosen draws: the driver and the rules meet on every
// draw, every line and the knock-out mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/bout.h"
#include "arena/log_stage.h"

using namespace zm;

namespace {

TEST(WholeBout, TwoTurnsFromCurtainsToRematch) {
  Roster roster;
  roster.CHARANAME(kName, kEast) = "東山";
  roster.CHARANAME(kJobName, kEast) = "田舎侍";
  roster.CHARANAME(kName, kWest) = "西川";
  roster.CHARANAME(kJobName, kWest) = "田舎侍";
  const std::int16_t east[] = {50, 98, 1, 1, 0}, west[] = {40, 1, 1, 0, 0};
  for (int slot = kHp; slot <= kLuck; ++slot) {
    roster.PARA(slot, kEast) = east[slot - 1];
    roster.PARA(slot, kWest) = west[slot - 1];
  }
  LogStage stage;
  stage.answer({true});

  ScriptedRandom random;
  const auto rolls = [&](std::initializer_list<std::pair<int, int>> list) {
    for (const auto& [k, n] : list) random.push(drawFor(k, n));
  };
  // Turn 1: East keeps the first strike and hits for 17 with no reply from West.
  rolls({{100, 101}});
  random.push(0.5);
  rolls({{0, 2}, {189, 190}, {3, 10}, {99, 100}, {102, 103}});
  random.push(0.5);
  rolls({{119, 120}, {104, 105}});
  // West's answer whiffs and loses its balance; East neither dodges nor guards a whiff.
  random.push(0.5);
  rolls({{0, 2}, {0, 2}, {189, 190}, {0, 10}, {0, 100}, {0, 100}, {102, 103}});
  random.push(0.99);
  rolls({{104, 105}});
  // Turn 2: West steals the first strike but cannot stand up; East hits the off-balance West
  // for double and knocks it out.
  rolls({{0, 101}, {99, 100}});
  random.push(0.5);
  rolls({{0, 2}, {189, 190}, {0, 10}, {99, 100}, {0, 105}});

  Bout bout(roster, stage, random);
  EXPECT_EQ(bout.run(), Outcome::Rematch);
  EXPECT_EQ(random.remaining(), 0u);

  std::vector<std::string> story;
  for (const auto& line : stage.lines()) {
    if (line.rfind("Text", 0) == 0 && line.size() > 6) story.push_back(line);
  }
  const std::vector<std::string> expected = {"Text1 試合はじめ！！！",
                                             "Text1 第 1ターン",
                                             "Text2 [東] 東山 の先制攻撃！",
                                             "Text3 西川は 17 のダメージをうけた",
                                             "Text3 東山: 50   西川: 23",
                                             "Text2 [西] 西川 の反撃",
                                             "Text3 スカッ！西川は攻撃はむなしく空を切った！",
                                             "Text3 西川 は体勢を崩した！ 大ピンチ！",
                                             "Text3 東山 はダメージを受けていない",
                                             "Text1 第 2ターン",
                                             "Text2 [西] 西川 の先制攻撃！",
                                             "Text3 西川 は 体勢をたてなおせない！! ピンチが続く！",
                                             "Text2 [東] 東山 の反撃",
                                             "Text3 西川は 34 のダメージをうけた",
                                             "Text3 東山: 50   西川: 0",
                                             "Text2 西川は力つきた！",
                                             "Text2 東山の勝ち！ あっぱれ、あっぱれ！",
                                             "Text3 賞金として、小判を 10枚もらった"};
  EXPECT_EQ(story, expected);
  EXPECT_EQ(stage.panelBox(kWest, 1), "0");
  EXPECT_EQ(stage.lines().back(), "answer y");
  EXPECT_EQ(roster.PARA(kHp, kEast), 50);
  EXPECT_EQ(roster.PARA(kHp, kWest), 40);
  EXPECT_EQ(bout.TURN, 2);
}

}  // namespace
