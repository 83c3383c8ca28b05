// Fighters for tests that play real bouts: written straight into the roster as the desk would
// register them, and a seeded generator that plays the same bouts on every run.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "roster/random.h"
#include "roster/roster.h"

namespace zm::test {

// Name, job name, the five stats (HP, attack, defense, speed, luck) and the job code of a side.
inline void registerFighter(Roster& roster, Side side, const std::string& name,
                            const std::string& jobName, const std::array<std::int16_t, 5>& stats,
                            std::int16_t job) {
  roster.CHARANAME(kName, side) = name;
  roster.CHARANAME(kJobName, side) = jobName;
  for (int slot = kHp; slot <= kLuck; ++slot) roster.PARA(slot, side) = stats[slot - 1];
  roster.PARA(kJob, side) = job;
}

// The real generator with its reseeds from the time of day left out, so that a seed plays the
// same bouts on every run.
class FixedSeedRandom : public SystemRandom {
 public:
  using SystemRandom::SystemRandom;
  void reseed() override {}
};

}  // namespace zm::test
