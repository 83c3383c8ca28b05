// The steady clock and the game's current clock.
#include "roster/clock.h"

#include <chrono>

namespace zm {

namespace {
double steadyNow() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
Clock* current = nullptr;
}  // namespace

double SteadyClock::seconds() const { return steadyNow(); }

double FastClock::seconds() const { return steadyNow() * speed_; }

Clock& gameClock() {
  static SteadyClock steady;
  return current ? *current : steady;
}

void setGameClock(Clock* clock) { current = clock; }

}  // namespace zm
