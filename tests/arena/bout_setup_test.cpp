// Preparing a bout: the side panels and flags from the roster, the cleared state and lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/bout.h"
#include "arena/log_stage.h"

using namespace zm;

namespace {

// Each test starts from one fixed roster: East a job-10 transformer and West a job-9 komuso, with
// stats different enough that each panel line can be told apart by its side and slot.
struct BoutSetup : ::testing::Test {
  BoutSetup() {
    roster.CHARANAME(kName, kEast) = "東山";
    roster.CHARANAME(kJobName, kEast) = "変身人";
    roster.CHARANAME(kName, kWest) = "西川";
    roster.CHARANAME(kJobName, kWest) = "虚無僧";
    const std::int16_t east[] = {5, 0, 12, 45, 38}, west[] = {100, 7, 9, 0, 1};
    // The arrays are indexed by slot - 1, so the loop relies on kHp being 1 and the five slots up
    // to kLuck following one another without a gap.
    for (int slot = kHp; slot <= kLuck; ++slot) {
      roster.PARA(slot, kEast) = east[slot - 1];
      roster.PARA(slot, kWest) = west[slot - 1];
    }
    roster.PARA(kJob, kEast) = 10;
    roster.PARA(kJob, kWest) = 9;
  }
  Roster roster;
  LogStage stage;
  ScriptedRandom random;
  Bout bout{roster, stage, random};
};

TEST_F(BoutSetup, ParasetFillsPanelsInPlainDigitsAndRecordsTheStart) {
  bout.PARASET();
  // Each side shows its name, its job name, then six panels; the sixth repeats the HP (5 for East,
  // 100 for West), and every number is written in plain digits.
  const std::vector<std::string> expected = {
      "name 1 東山",  "job 1 変身人", "panel 1 1 5",   "panel 1 2 0",
      "panel 1 3 12", "panel 1 4 45", "panel 1 5 38",  "panel 1 6 5",
      "name 2 西川",  "job 2 虚無僧", "panel 2 1 100", "panel 2 2 7",
      "panel 2 3 9",  "panel 2 4 0",  "panel 2 5 1",   "panel 2 6 100"};
  EXPECT_EQ(stage.lines(), expected);
  EXPECT_EQ(bout.HENSIN[kEast], Flag::ON);
  EXPECT_EQ(bout.HENSIN[kWest], Flag::OFF);
  // The start attack and defense are recorded as PARASET found them in the roster, so East's zero
  // attack is kept as 0.
  EXPECT_EQ(bout.MOTOKOUGEKI[kEast], 0);
  EXPECT_EQ(bout.MOTOBOUGYO[kEast], 12);
  EXPECT_EQ(bout.MOTOKOUGEKI[kWest], 7);
  EXPECT_EQ(bout.MOTOBOUGYO[kWest], 9);
}

TEST_F(BoutSetup, OnlyTheTransformerIsFlagged) {
  for (std::int16_t job = 0; job <= 10; ++job) {
    roster.PARA(kJob, kWest) = job;
    // Each flag is first set to the opposite of the result the test expects, so PARASET must be
    // able to set it ON and also OFF, not only raise it.
    bout.HENSIN[kWest] = job == 10 ? Flag::OFF : Flag::ON;  // the opposite of what must come
    bout.PARASET();
    EXPECT_EQ(bout.HENSIN[kWest], job == 10 ? Flag::ON : Flag::OFF) << job;
  }
}

TEST_F(BoutSetup, SenclearClearsFlagsCountersAndBothMarkersOnly) {
  bout.RENZOKU = bout.KAISIN = bout.KARABURI = Flag::ON;
  bout.KUZUSI[kEast] = bout.KUZUSI[kWest] = Flag::ON;
  bout.TURN = 19;
  bout.KOUDOU = 9;
  bout.SEME = kWest;
  bout.UKE = kEast;
  bout.DAMAGE = 14;
  bout.HENSIN[kEast] = Flag::ON;
  bout.MOTOKOUGEKI[kWest] = 33;
  // Every field above starts at a value other than its default, so the checks below show which
  // ones SENCLEAR leaves alone: the two sides of the turn, the damage, the transform flag and the
  // start values.
  bout.SENCLEAR();
  for (Flag flag :
       {bout.RENZOKU, bout.KAISIN, bout.KARABURI, bout.KUZUSI[kEast], bout.KUZUSI[kWest]}) {
    EXPECT_EQ(flag, Flag::OFF);
  }
  EXPECT_EQ(bout.TURN, 0);
  EXPECT_EQ(bout.KOUDOU, 0);
  // SENCLEAR's only output on the stage hides the two markers, East's first and then West's.
  EXPECT_EQ(stage.lines(), (std::vector<std::string>{"hide 1", "hide 2"}));
  EXPECT_EQ(bout.SEME, kWest);
  EXPECT_EQ(bout.UKE, kEast);
  EXPECT_EQ(bout.DAMAGE, 14);
  EXPECT_EQ(bout.HENSIN[kEast], Flag::ON);
  EXPECT_EQ(bout.MOTOKOUGEKI[kWest], 33);
}

TEST_F(BoutSetup, TextclearEmptiesAllThreeLinesInOrder) {
  bout.TEXTCLEAR();
  // Each line is emptied, Text1 first and Text3 last, by sending an empty text after its name.
  EXPECT_EQ(stage.lines(), (std::vector<std::string>{"Text1 ", "Text2 ", "Text3 "}));
}

}  // namespace
