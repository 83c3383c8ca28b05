// INTERVAL1 and INTERVAL2: the timed pauses on the game's clock, in the Qt event loop.
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "forms/program.h"
#include "roster/clock.h"
#include "sound/pauses.h"

namespace zm {

namespace {
// Real milliseconds until the clock reaches `end`, rounded up so a wake-up is never early by
// design; the caller still reads the clock again before it returns.
int realMillisUntil(const Clock& clock, double now, double end) {
  const double ms = std::ceil((end - now) / clock.speed() * 1000.0);
  return ms < 1.0 ? 1 : static_cast<int>(std::min(ms, 1.0e9));
}
}  // namespace

void INTERVAL1(std::int16_t Pausetime) {
  Clock& clock = gameClock();
  const PauseMarks marks = pauseMarks(clock.seconds(), Pausetime);
  const double end = marks.end;
  for (double now = clock.seconds(); now < end; now = clock.seconds()) {
    if (forms::programEnding()) throw forms::ProgramEnding{};
    // Sleep in the event loop until the end mark: events are served, the CPU stays idle.
    QEventLoop loop;
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    QObject::connect(&wake, &QTimer::timeout, &loop, &QEventLoop::quit);
    wake.start(realMillisUntil(clock, now, end));
    if (loop.exec() == -1 && !forms::programEnding()) {
      // Qt refuses to start a loop once the application has been told to quit (a test that
      // ended the program and went on); wait for the timer by hand instead of spinning.
      while (wake.isActive()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
      }
    }
    if (forms::programEnding()) throw forms::ProgramEnding{};
  }
}

void INTERVAL2(std::int16_t Pausetime) {
  Clock& clock = gameClock();
  const PauseMarks marks = pauseMarks(clock.seconds(), Pausetime);
  const double end = marks.end;
  for (double now = clock.seconds(); now < end; now = clock.seconds()) {
    const double micros = std::ceil((end - now) / clock.speed() * 1.0e6);
    std::this_thread::sleep_for(std::chrono::microseconds(static_cast<std::int64_t>(micros)));
  }
}

}  // namespace zm
