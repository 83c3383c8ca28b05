// Measures the CPU time a bout pause costs: `pause_bench [seconds]`.
// It runs INTERVAL1 with the arena's 100 ms timer ticking, next to a loop that reads the clock
// without a break for as long.
#include <sys/resource.h>

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

#include "forms/game_time.h"
#include "sound/pauses.h"

namespace {

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto secs = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
  return secs(u.ru_utime) + secs(u.ru_stime);
}

void report(const char* what, double wall, double cpu) {
  std::printf("%-34s wall %6.3f s  cpu %6.3f s  = %6.2f %% of one core\n", what, wall, cpu,
              100.0 * cpu / wall);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
  zm::forms::GameTime& clock = zm::forms::gameTime();

  int ticks = 0;
  zm::forms::Timer timer;
  timer.setInterval(100);
  QObject::connect(&timer, &zm::forms::Timer::timeout, [&] { ++ticks; });
  timer.start();
  double wall0 = clock.seconds(), cpu0 = cpuSeconds();
  zm::INTERVAL1(static_cast<std::int16_t>(seconds));
  double wall = clock.seconds() - wall0, cpu = cpuSeconds() - cpu0;
  timer.stop();
  report("INTERVAL1 with a 100 ms timer", wall, cpu);
  std::printf("%-34s %d ticks\n", "", ticks);

  wall0 = clock.seconds();
  cpu0 = cpuSeconds();
  double last = wall0;
  do {
    last = clock.seconds();
  } while (last - wall0 < wall);
  report("reading the clock without a break", last - wall0, cpuSeconds() - cpu0);
  return 0;
}
