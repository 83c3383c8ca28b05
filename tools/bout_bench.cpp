// Measures how many whole bouts per second the rules play on a stage that shows nothing.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <utility>

#include "arena/bout.h"
#include "arena/stage.h"
#include "roster/jobs.h"
#include "roster/random.h"
#include "roster/roster.h"

namespace {

using namespace zm;

// Shows nothing and never waits; it keeps only the panel boxes, which the endings read back.
class SilentStage : public Stage {
 public:
  void showArena() override {}
  void closeCurtains() override {}
  void setTimerMode(std::int16_t) override {}
  void startTimer() override {}
  void pause(std::int16_t) override {}
  void playCue(const std::string&, std::int16_t) override {}
  void setLine(int, const std::string&) override {}
  void showPortrait(Side, std::int16_t, std::int16_t) override {}
  void showPose(Side, std::int16_t, std::int16_t) override {}
  void moveSprite(Side, int) override {}
  void shake(Side) override {}
  void showMarker(Side, Marker) override {}
  void hideMarker(Side) override {}
  void setNameBox(Side, const std::string&) override {}
  void setJobBox(Side, const std::string&) override {}
  // Boxes are kept by side and box number, so panelBox reads back what the bout last wrote there.
  void setPanelBox(Side side, int box, const std::string& text) override {
    boxes_[{side, box}] = text;
  }
  // A box that was never written reads back as an empty string.
  std::string panelBox(Side side, int box) const override {
    const auto it = boxes_.find({side, box});
    return it == boxes_.end() ? std::string() : it->second;
  }
  // Every question is answered false, so no bout waits for a player.
  bool ask(const std::string&) override { return false; }

 private:
  std::map<std::pair<int, int>, std::string> boxes_;
};

// 100 points over the five stats with HP, attack and defense at least 1.
StatEntry randomStats(std::mt19937_64& gen) {
  // Slot 0 is not a stat; slots 1 to 5 hold HP, attack, defense, speed and luck. HP, attack and
  // defense start at 1, leaving 97 of the 100 points to share.
  StatEntry stats{0, 1, 1, 1, 0, 0};
  std::array<int, 5> order{1, 2, 3, 4, 5};
  // Shuffled because earlier stats draw from a larger remainder. Without it the first stat would
  // take about 48 points on average and the last would be starved.
  std::shuffle(order.begin(), order.end(), gen);
  int left = 97;
  for (int i = 0; i < 4; ++i) {
    // Each give is drawn uniformly from 0 to what is still left, so no stat can take more than the
    // remainder.
    const int give = std::uniform_int_distribution<int>(0, left)(gen);
    stats[order[i]] = static_cast<std::int16_t>(stats[order[i]] + give);
    left -= give;
  }
  // The last stat takes whatever is left, so the five always sum to 100. Draws of 40, 30, 20 and 5
  // leave 2 for it.
  stats[order[4]] = static_cast<std::int16_t>(stats[order[4]] + left);
  return stats;
}

void enter(Roster& roster, Side side, const StatEntry& stats) {
  for (int slot = 1; slot <= 5; ++slot) roster.PARA(slot, side) = stats[slot];
  roster.PARA(kJob, side) = classifyJob(stats);
  // Names are fixed per side; the job is classified from the stats and JOBmei fills the job name
  // from it.
  roster.CHARANAME(kName, side) = side == kEast ? "東の者" : "西の者";
  JOBmei(roster.PARA(kJob, side), roster.CHARANAME(kJobName, side));
}

}  // namespace

int main(int argc, char** argv) {
  // With no argument it runs 100000 bouts. A zero, negative or unreadable argument gives 1, since
  // atoi returns 0 for text it cannot read.
  const int bouts = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
  // Fighters and bout draws come from separate generators, each seeded 1, so every run meets the
  // same sequence of fighters.
  std::mt19937_64 fighters(1);
  SystemRandom random(1);
  long long turns = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < bouts; ++i) {
    // A fresh roster and stage for each bout keep one bout's state out of the next; only the bout
    // generator carries on.
    Roster roster;
    enter(roster, kEast, randomStats(fighters));
    enter(roster, kWest, randomStats(fighters));
    SilentStage stage;
    Bout bout(roster, stage, random);
    bout.run();
    turns += bout.TURN;
  }
  // The timed span includes making and entering the fighters, not only the bouts.
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%d bouts (%lld turns) in %.3f s: %.0f bouts per second\n", bouts, turns, seconds,
              bouts / seconds);
  return 0;
}
