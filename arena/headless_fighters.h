// Fighters for headless bouts: a roster entry from five stats, and random stats as the entry
// desk would allow them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "roster/jobs.h"
#include "roster/roster.h"

namespace zm {

// Fills the side's stats, job and name in the roster, as the entry desk does on registering.
inline void enterFighter(Roster& roster, Side side, const StatEntry& stats,
                         const std::string& name) {
  for (int slot = 1; slot <= 5; ++slot) roster.PARA(slot, side) = stats[slot];
  roster.PARA(kJob, side) = classifyJob(stats);
  roster.CHARANAME(kName, side) = name;
  JOBmei(roster.PARA(kJob, side), roster.CHARANAME(kJobName, side));
}

// 100 points over the five stats, HP, attack and defense at least 1, as the entry desk allows.
inline StatEntry randomStats(std::mt19937_64& gen) {
  StatEntry stats{0, 1, 1, 1, 0, 0};
  std::array<int, 5> order{1, 2, 3, 4, 5};
  std::shuffle(order.begin(), order.end(), gen);
  int left = 97;
  for (int i = 0; i < 4; ++i) {
    const int give = std::uniform_int_distribution<int>(0, left)(gen);
    stats[order[i]] = static_cast<std::int16_t>(stats[order[i]] + give);
    left -= give;
  }
  stats[order[4]] = static_cast<std::int16_t>(stats[order[4]] + left);
  return stats;
}

}  // namespace zm
