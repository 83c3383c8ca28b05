// Measures how many whole bouts per second the rules play on a stage that shows nothing.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "arena/bout.h"
#include "arena/headless_fighters.h"
#include "arena/quiet_stage.h"
#include "roster/random.h"
#include "roster/roster.h"

using namespace zm;

int main(int argc, char** argv) {
  // Defaults to 100000 bouts; an argument that reads as 0 or less, or not as a number, gives 1.
  const int bouts = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
  std::mt19937_64 fighters(1);
  SystemRandom random(1);
  long long turns = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < bouts; ++i) {
    Roster roster;
    // Each bout takes two new fighters from the generator seeded 1, east first, so every run meets
    // the same fighters.
    enterFighter(roster, kEast, randomStats(fighters), "東の者");
    enterFighter(roster, kWest, randomStats(fighters), "西の者");
    QuietStage stage;
    Bout bout(roster, stage, random);
    bout.run();
    // Turns are summed over all bouts for the closing report.
    turns += bout.TURN;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%d bouts (%lld turns) in %.3f s: %.0f bouts per second\n", bouts, turns, seconds,
              bouts / seconds);
  return 0;
}
