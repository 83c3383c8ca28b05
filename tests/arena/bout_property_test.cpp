// Thousands of whole bouts with random fighters and real draws, watched after every step.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <set>
#include <string>

#include "arena/bout.h"
#include "arena/headless_fighters.h"
#include "arena/log_stage.h"
#include "roster/random.h"
#include "roster/roster.h"

namespace zm {
namespace {

// The real generator with fixed seeds: a reseed moves on to the next seed of the bout, so a
// failure replays exactly.
class FixedSeeds : public RandomSource {
 public:
  explicit FixedSeeds(std::uint64_t seed) : seed_(seed), real_(seed) {}
  double draw() override { return real_.draw(); }
  void reseed() override { real_ = SystemRandom(seed_ * 7919 + ++reseeds_); }

 private:
  std::uint64_t seed_;
  std::uint64_t reseeds_ = 0;
  SystemRandom real_;
};

// What the run saw, for the check that it reached every corner of the rules.
struct Seen {
  std::set<std::int16_t> jobs;
  int knockOuts = 0;
  int timeOuts = 0;
  int reflections = 0;
  int consecutive = 0;
};

// A bout that checks the knock-out and time-out marks as the endings begin and remembers which
// side transformed.
class WatchedBout : public Bout {
 public:
  using Bout::Bout;
  std::int16_t koudouBefore = 0;  // KOUDOU as the stage's previous call found it
  bool transformed[3] = {false, false, false};
  Seen* seen = nullptr;

  void HENSINP() override {
    Bout::HENSINP();
    if (HENSIN[SEME] == Flag::ON) transformed[SEME] = true;
  }
  Outcome ENDSYORI() override {
    EXPECT_TRUE(KOUDOU == 9 || KOUDOU == 10) << KOUDOU;
    EXPECT_TRUE(roster_.PARA(kHp, kEast) == 0 || roster_.PARA(kHp, kWest) == 0);
    ++seen->knockOuts;
    return Bout::ENDSYORI();
  }
  Outcome HIKIWAKESYORI() override {
    EXPECT_EQ(TURN, 20);
    EXPECT_EQ(koudouBefore, 2);
    EXPECT_GT(roster_.PARA(kHp, kEast), 0);
    EXPECT_GT(roster_.PARA(kHp, kWest), 0);
    ++seen->timeOuts;
    return Bout::HIKIWAKESYORI();
  }
};

// Watches the bout at every call it makes on the stage.
class Watch {
 public:
  Watch(const Roster& roster, Seen& seen) : roster_(roster), seen_(seen) {}
  void attach(WatchedBout& bout) { bout_ = &bout; }

  void operator()(const std::string& line) {
    if (testing::Test::HasFatalFailure()) return;
    for (Side s : {kEast, kWest}) {
      ASSERT_GE(roster_.PARA(kHp, s), 0) << line;
      ASSERT_GE(roster_.PARA(kAttack, s), 1) << line;
      ASSERT_GE(roster_.PARA(kDefense, s), 1) << line;
      if (bout_->transformed[s]) {
        ASSERT_GE(roster_.PARA(kJob, s), 0) << line;
        ASSERT_LE(roster_.PARA(kJob, s), 9) << line;
      }
    }
    if (line.rfind("Text1 第", 0) == 0) {
      ++turns_;
      ASSERT_LE(turns_, 19);
      // The previous turn's action loop ended with both sides' actions counted.
      if (turns_ > 1) {
        ASSERT_EQ(bout_->koudouBefore, 2) << "turn " << turns_;
      }
      actionsInTurn_ = 0;
      consecutiveInTurn_ = 0;
      lastActor_ = 0;
      run_ = 0;
    } else if (line.rfind("Text2 [", 0) == 0) {
      ++actionsInTurn_;
      ASSERT_LE(actionsInTurn_, 4);
      const Side actor = line.rfind("Text2 [東]", 0) == 0 ? kEast : kWest;
      run_ = actor == lastActor_ ? run_ + 1 : 1;
      lastActor_ = actor;
      ASSERT_LE(run_, 2) << "a side acted three times in a row";
      if (line.find("の連続攻撃!!") != std::string::npos) {
        ++consecutiveInTurn_;
        ++seen_.consecutive;
        ASSERT_LE(consecutiveInTurn_, 2);
        ASSERT_EQ(run_, 2) << "a consecutive action by the other side";
      }
    } else if (line == "Text3 影 奥義・不知火！") {
      ++seen_.reflections;
    }
    bout_->koudouBefore = bout_->KOUDOU;
  }

 private:
  const Roster& roster_;
  Seen& seen_;
  WatchedBout* bout_ = nullptr;
  int turns_ = 0;
  int actionsInTurn_ = 0;
  int consecutiveInTurn_ = 0;
  Side lastActor_ = 0;
  int run_ = 0;
};

TEST(BoutProperty, TenThousandBoutsKeepTheRulesInvariants) {
  constexpr int kBouts = 10000;
  std::mt19937_64 fighters(20261214);
  Seen seen;
  const StatEntry allTwenty{0, 20, 20, 20, 20, 20};
  for (int i = 0; i < kBouts; ++i) {
    Roster roster;
    enterFighter(roster, kEast, i % 11 == 0 ? allTwenty : randomStats(fighters), "東の者");
    enterFighter(roster, kWest, i % 13 == 0 ? allTwenty : randomStats(fighters), "西の者");
    seen.jobs.insert(roster.PARA(kJob, kEast));
    seen.jobs.insert(roster.PARA(kJob, kWest));
    Watch watch(roster, seen);
    LogStage stage([&watch](const std::string& line) { watch(line); });
    FixedSeeds random(static_cast<std::uint64_t>(i) + 1);
    WatchedBout bout(roster, stage, random);
    bout.seen = &seen;
    watch.attach(bout);
    const Outcome outcome = bout.run();
    ASSERT_EQ(outcome, Outcome::Quit) << "bout " << i;
    if (testing::Test::HasFailure()) FAIL() << "bout " << i << " seed " << i + 1;
  }
  EXPECT_EQ(seen.knockOuts + seen.timeOuts, kBouts);
  // The run reached every job, both endings, reflections and consecutive actions.
  EXPECT_EQ(seen.jobs.size(), 11u);
  EXPECT_GT(seen.knockOuts, 0);
  EXPECT_GT(seen.timeOuts, 0);
  EXPECT_GT(seen.reflections, 0);
  EXPECT_GT(seen.consecutive, 0);
  std::printf("bouts %d: knock-outs %d, time-outs %d, reflections %d, consecutive actions %d\n",
              kBouts, seen.knockOuts, seen.timeOuts, seen.reflections, seen.consecutive);
}

}  // namespace
}  // namespace zm
