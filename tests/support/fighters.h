// Fighters for tests that play real bouts: written straight into the roster as the desk would
// register them, and a seeded generator that plays the same bouts on every run.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "roster/jobs.h"
#include "roster/random.h"
#include "roster/roster.h"

namespace zm::test {

// The job the desk gives these five stats (HP, attack, defense, speed, luck), by the game's
// own rule.
inline std::int16_t jobOf(const std::array<std::int16_t, 5>& stats) {
  StatEntry entry{};
  for (int slot = kHp; slot <= kLuck; ++slot) entry[slot] = stats[slot - 1];
  return classifyJob(entry);
}

// A side's name and five stats, with the job and job name the desk would give them, so that a
// test fighter is always one the game can make.
inline void registerFighter(Roster& roster, Side side, const std::string& name,
                            const std::array<std::int16_t, 5>& stats) {
  roster.CHARANAME(kName, side) = name;
  for (int slot = kHp; slot <= kLuck; ++slot) roster.PARA(slot, side) = stats[slot - 1];
  roster.PARA(kJob, side) = jobOf(stats);
  JOBmei(roster.PARA(kJob, side), roster.CHARANAME(kJobName, side));
}

// The real generator with its reseeds from the time of day left out, so that a seed plays the
// same bouts on every run.
class FixedSeedRandom : public SystemRandom {
 public:
  using SystemRandom::SystemRandom;
  void reseed() override {}
};

}  // namespace zm::test
