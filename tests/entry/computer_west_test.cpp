// The computer-made West: its reseeds and draws as one sequence, the presets, the fill and luck.
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

#include "entry/computer_west.h"

using namespace zm;

namespace {

struct RecordedPicture : JobPicture {
  void Charaset(Side I, std::int16_t CODE, std::int16_t S) override {
    calls.push_back({I, CODE, S});
  }
  std::vector<std::array<std::int16_t, 3>> calls;
};

// Hands out the draws of a script that also marks where each reseed must come, and writes
// down what the rule really did, reseeds and draws as one sequence ("R" and "d").
class SequenceRandom : public RandomSource {
 public:
  static constexpr double kReseed = -1.0;
  explicit SequenceRandom(const std::vector<double>& script) {
    for (double step : script) {
      expected += step == kReseed ? 'R' : 'd';
      if (step != kReseed) draws_.push_back(step);
    }
  }
  double draw() override {
    done += 'd';
    if (draws_.empty()) throw ScriptedRandom::ScriptExhausted("drew past the script");
    const double d = draws_.front();
    draws_.pop_front();
    return d;
  }
  void reseed() override { done += 'R'; }
  std::string expected, done;

 private:
  std::deque<double> draws_;
};
constexpr double R = SequenceRandom::kReseed;

// A roll of n that comes out as value - offset.
double rollTo(int value, int offset, int n) { return drawFor(value - offset, n); }
double mode(int m) { return rollTo(m, 1, 2); }
double kind(int k) { return rollTo(k, 1, 10); }
double stat(int v) { return rollTo(v, 1, 90); }  // a drawn stat, 1 to 90
double single(int v) { return rollTo(v, 50, 5); }
double pairFirst(int v) { return rollTo(v, 35, 5); }

struct Case {
  const char* name;
  std::vector<double> script;  // the draws, with R where the generator must be reseeded
  StatEntry stats;
  std::int16_t job;
};

int total(const StatEntry& s) { return s[1] + s[2] + s[3] + s[4] + s[5]; }

}  // namespace

TEST(ComputerWest, DrawsInOrderForEachModeAndKind) {
  const Case cases[] = {
      {"mode 1: luck takes the rest; a draw past the bound is drawn anew, the bound itself fits",
       {R, mode(1), stat(90), stat(8), stat(7), stat(2), stat(1), stat(1)},
       {0, 90, 7, 1, 1, 1},
       1},
      {"mode 1, balanced",
       {R, mode(1), stat(30), stat(30), stat(20), stat(10)},
       {0, 30, 30, 20, 10, 10},
       0},
      {"kind 1",
       {R, mode(2), R, kind(1), single(54), stat(10), stat(10), stat(10)},
       {0, 54, 10, 10, 10, 16},
       1},
      {"kind 2: the sum after HP may be exactly 96",
       {R, mode(2), R, kind(2), single(54), stat(43), stat(42), stat(3), stat(2), stat(1)},
       {0, 42, 54, 2, 1, 1},
       2},
      {"kind 3",
       {R, mode(2), R, kind(3), single(52), stat(20), stat(20), stat(5)},
       {0, 20, 20, 52, 5, 3},
       3},
      {"kind 4",
       {R, mode(2), R, kind(4), single(50), stat(10), stat(10), stat(10)},
       {0, 10, 10, 10, 50, 20},
       4},
      {"kind 5: luck keeps its preset and the total falls short",
       {R, mode(2), R, kind(5), single(50), stat(10), stat(10), stat(10), stat(10)},
       {0, 10, 10, 10, 10, 50},
       5},
      // Pairs: the second slot is 35 + int(r1 * 5) + sqrt(int(r2 * d)), rounded.
      {"kind 6: sqrt 3 rounds to 2",
       {R, mode(2), R, kind(6), pairFirst(37), R, drawFor(4, 5), drawFor(3, 5), stat(5), stat(5),
        stat(5)},
       {0, 5, 5, 5, 37, 41},
       6},
      {"kind 7: sqrt 2 rounds to 1",
       {R, mode(2), R, kind(7), pairFirst(35), R, drawFor(0, 5), drawFor(2, 4), stat(10), stat(10)},
       {0, 10, 35, 36, 10, 9},
       7},
      {"kind 8: speed preset, so luck is at least 2",
       {R, mode(2), R, kind(8), pairFirst(39), R, drawFor(4, 5), drawFor(2, 3), stat(10), stat(10),
        stat(9)},
       {0, 10, 39, 9, 40, 2},
       8},
      {"kind 9",
       {R, mode(2), R, kind(9), pairFirst(35), R, drawFor(0, 5), drawFor(1, 2), stat(10), stat(10),
        stat(8)},
       {0, 10, 10, 35, 8, 36},
       9},
      {"kind 10 draws nothing more", {R, mode(2), R, kind(10)}, {0, 20, 20, 20, 20, 20}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Roster roster;
    roster.CHARANAME(kName, kEast) = "東の者";
    roster.PARA(kHp, kEast) = 40;
    SequenceRandom random(c.script);
    RecordedPicture picture;
    StatEntry PARAIN{};
    std::int16_t JOBCODE = -1;
    std::string jobText = "    ?    ";

    JIDOSET(roster, PARAIN, JOBCODE, jobText, picture, random);

    EXPECT_EQ(random.done, random.expected);
    EXPECT_EQ(PARAIN, c.stats);
    EXPECT_EQ(JOBCODE, c.job);
    std::string name;
    JOBmei(c.job, name);
    EXPECT_EQ(jobText, name);
    ASSERT_EQ(picture.calls.size(), 1u);
    EXPECT_EQ(picture.calls[0], (std::array<std::int16_t, 3>{kWest, c.job, 0}));

    EXPECT_EQ(roster.CHARANAME(kName, kWest), "もじゃぽん");
    EXPECT_EQ(roster.CHARANAME(kJobName, kWest), name);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(roster.PARA(k, kWest), c.stats[k]) << k;
    EXPECT_EQ(roster.PARA(kJob, kWest), c.job);
    EXPECT_EQ(roster.PARA(6, kWest), 0);
    EXPECT_EQ(roster.CHARANAME(kName, kEast), "東の者");
    EXPECT_EQ(roster.PARA(kHp, kEast), 40);
  }
}

// Many fighters from the real generator: always a fighter the bout can use, and the shortfall
// from 100 only where luck was preset.
TEST(ComputerWest, RealDrawsAlwaysMakeAUsableFighter) {
  struct Seeded : RandomSource {
    std::mt19937_64 engine{77};
    double draw() override { return static_cast<double>(engine() >> 11) * 0x1p-53; }
    void reseed() override {}  // keep the sequence reproducible
  } random;
  int shortTotals = 0, jobsSeen[11] = {};
  for (int n = 0; n < 5000; ++n) {
    Roster roster;
    RecordedPicture picture;
    StatEntry PARAIN{};
    std::int16_t JOBCODE = -1;
    std::string jobText;
    JIDOSET(roster, PARAIN, JOBCODE, jobText, picture, random);
    for (int k = 1; k <= 5; ++k) ASSERT_GE(PARAIN[k], 1) << k;
    ASSERT_LE(total(PARAIN), 100);
    ASSERT_EQ(JOBCODE, classifyJob(PARAIN));
    if (total(PARAIN) < 100) {
      ++shortTotals;
      // Only a preset luck (kinds 5, 6, 9) leaves points unspent.
      ASSERT_TRUE(JOBCODE == 5 || JOBCODE == 6 || JOBCODE == 9) << JOBCODE;
      ASSERT_GE(PARAIN[kLuck], 35);
    }
    ++jobsSeen[JOBCODE];
  }
  EXPECT_GT(shortTotals, 0);
  for (int job = 1; job <= 10; ++job) EXPECT_GT(jobsSeen[job], 0) << job;
}
