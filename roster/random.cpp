// The real and the scripted sources of draws.
#include "roster/random.h"

#include <chrono>

namespace zm {

// The cast truncates, which is the floor for a non-negative draw: a draw of 0.74 with n = 4 gives
// 2.96, so 2.
int roll(RandomSource& random, int n) { return static_cast<int>(random.draw() * n); }

namespace {
std::uint64_t timeOfDaySeed() {
  // Nanoseconds of the wall clock: two reseeds never give the same sequence.
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}
}  // namespace

SystemRandom::SystemRandom() : engine_(timeOfDaySeed()) {}

// The top 53 bits scaled by 2^-53 give a multiple of 2^-53 from 0 up to 1 - 2^-53.
double SystemRandom::draw() { return static_cast<double>(engine_() >> 11) * 0x1p-53; }

void SystemRandom::reseed() { engine_.seed(timeOfDaySeed()); }

double ScriptedRandom::draw() {
  if (draws_.empty()) {
    throw ScriptExhausted("a rule drew more values than the script holds (draw #" +
                          std::to_string(drawn_ + 1) + ")");
  }
  const double value = draws_.front();
  draws_.pop_front();
  ++drawn_;
  return value;
}

// drawFor(2, 4) = 2.5 / 4 = 0.625, and roll gives 0.625 * 4 = 2.5, which truncates to 2.
double drawFor(int k, int n) { return (k + 0.5) / n; }

namespace {
RandomSource* currentRandom = nullptr;
}

RandomSource& gameRandom() {
  static SystemRandom real;
  return currentRandom ? *currentRandom : real;
}

// Only the pointer is kept, and nullptr goes back to the real generator.
void setGameRandom(RandomSource* random) { currentRandom = random; }

}  // namespace zm
