// The job names and the classification of five stats into a job.
#include <gtest/gtest.h>

#include "roster/jobs.h"

using namespace zm;

TEST(Jobs, ClassifiesStatsInTheRulesOrder) {
  const struct {
    StatEntry stats;  // {unused, HP, attack, defense, speed, luck}
    std::int16_t job;
  } cases[] = {
      {{0, 50, 20, 10, 10, 10}, 1},  {{0, 49, 21, 10, 10, 10}, 0},  // HP single, 49 not enough
      {{0, 10, 35, 35, 10, 10}, 7},  {{0, 10, 34, 36, 10, 10}, 0},  // a pair needs both at 35
      {{0, 1, 50, 35, 7, 7}, 7},                                    // pair over single
      {{0, 10, 10, 10, 35, 35}, 6},  {{0, 10, 10, 35, 10, 35}, 9},
      {{0, 10, 35, 10, 35, 10}, 8},  {{0, 20, 20, 20, 20, 20}, 10},
      {{0, 20, 20, 20, 19, 21}, 0},  {{0, 20, 10, 60, 5, 5}, 3},
      {{0, 10, 10, 10, 60, 10}, 4},  {{0, 10, 10, 10, 10, 60}, 5},
      {{0, 10, 60, 10, 10, 10}, 2},
      // The rule is defined for any values: later single over earlier, later pair over earlier.
      {{0, 60, 60, 0, 0, 0}, 2},     {{0, 0, 40, 40, 40, 40}, 9},
      {{0, 0, 40, 0, 40, 40}, 8},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(classifyJob(c.stats), c.job)
        << c.stats[1] << "," << c.stats[2] << "," << c.stats[3] << "," << c.stats[4] << ","
        << c.stats[5];
  }
}

TEST(Jobs, NamesKeepTheirBlanksAndOddCodesLeaveTheText) {
  const char* expected[] = {"田舎侍", "相撲取り", "空手家", "鎧武者", "盗っ人", "遊び人",
                            "  影  ", "将 軍",    "忍 者",  "虚無僧", "変身人"};
  for (std::int16_t code = 0; code <= 10; ++code) {
    std::string name = "x";
    JOBmei(code, name);
    EXPECT_EQ(name, expected[code]);
  }
  std::string shadow;
  JOBmei(6, shadow);
  EXPECT_EQ(shadow, std::string("  ") + "影" + "  ");

  for (std::int16_t code : {11, -1, 32767}) {
    std::string kept = "前の名";
    JOBmei(code, kept);
    EXPECT_EQ(kept, "前の名");
    std::string empty;
    JOBmei(code, empty);
    EXPECT_EQ(empty, "");
  }
}

namespace {
struct RecordedPicture : JobPicture {
  void Charaset(Side I, std::int16_t CODE, std::int16_t S) override {
    ++calls;
    side = I;
    job = CODE;
    pose = S;
  }
  int calls = 0;
  Side side = 0;
  std::int16_t job = -1, pose = -1;
};
}  // namespace

TEST(Jobs, JobSetShowsTheStandingPictureOfTheSideBeingRegistered) {
  for (Side side : {kEast, kWest}) {
    RecordedPicture picture;
    std::int16_t JOBCODE = -5;
    JOBset({0, 10, 10, 10, 35, 35}, side, JOBCODE, picture);
    EXPECT_EQ(JOBCODE, 6);
    EXPECT_EQ(picture.calls, 1);
    EXPECT_EQ(picture.side, side);
    EXPECT_EQ(picture.job, 6);
    EXPECT_EQ(picture.pose, 0);
  }
}
