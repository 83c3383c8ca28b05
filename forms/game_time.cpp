// Real and virtual game time, and the game's timer control.
#include "forms/game_time.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "forms/program.h"

namespace zm::forms {

namespace {
GameTime* installed = nullptr;

std::int64_t toMicros(double seconds) { return std::llround(seconds * 1.0e6); }

// A timer of no interval fires once a millisecond of virtual time rather than never letting
// time move on.
std::int64_t intervalMicros(int milliseconds) {
  return std::int64_t{std::max(1, milliseconds)} * 1000;
}
}  // namespace

GameTime& gameTime() {
  static RealTime real;
  return installed ? *installed : real;
}

void setGameTime(GameTime* time) { installed = time; }

// ---- the timer control

Timer::Timer(QObject* parent) : QObject(parent) {
  connect(&real_, &QTimer::timeout, this, &Timer::timeout);
}

Timer::~Timer() { stop(); }

void Timer::start() {
  stop();
  armedOn_ = &gameTime();
  armedOn_->arm(*this);
}

void Timer::stop() {
  if (!armedOn_) return;
  GameTime* on = armedOn_;
  armedOn_ = nullptr;
  on->disarm(*this);
}

// ---- real time

double RealTime::seconds() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void RealTime::waitUntil(double end, bool serveEvents) {
  const double left = end - seconds();
  if (left <= 0.0) return;
  if (!serveEvents) {
    std::this_thread::sleep_for(
        std::chrono::microseconds(static_cast<std::int64_t>(std::ceil(left * 1.0e6))));
    return;
  }
  // Sleeps in the event loop until the end: events are served, the CPU stays idle. Rounded up,
  // so the wake-up is never early by design.
  QEventLoop loop;
  QTimer wake;
  bool woke = false;
  wake.setSingleShot(true);
  wake.setTimerType(Qt::PreciseTimer);
  QObject::connect(&wake, &QTimer::timeout, &loop, [&] {
    woke = true;
    loop.quit();
  });
  wake.start(static_cast<int>(std::min(std::ceil(left * 1000.0), 1.0e9)));
  loop.exec();
  // Once the application is told to quit, Qt starts no loop until its main loop runs again, and
  // leaves the one running. When that was the game ending, the wait is over; when it was not,
  // returning would have the pause read the clock without a break until its end, so the wait
  // goes on asleep, serving events as they come, until the wake-up.
  while (!woke && !programEnding()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

void RealTime::arm(Timer& timer) { timer.real_.start(timer.interval_); }

void RealTime::disarm(Timer& timer) { timer.real_.stop(); }

// ---- virtual time

VirtualTime::VirtualTime(double start) : nowMicros_(toMicros(start)) {}

VirtualTime::~VirtualTime() {
  for (Timer* timer : armed_) timer->armedOn_ = nullptr;
  if (installed == this) installed = nullptr;
}

double VirtualTime::seconds() const { return static_cast<double>(nowMicros_) / 1.0e6; }

Timer* VirtualTime::nextDue(std::int64_t until) const {
  Timer* next = nullptr;
  for (Timer* timer : armed_) {
    if (timer->dueMicros_ > until) continue;
    // The earliest due first; of two due together, the one started first.
    if (!next || timer->dueMicros_ < next->dueMicros_ ||
        (timer->dueMicros_ == next->dueMicros_ && timer->armedOrder_ < next->armedOrder_)) {
      next = timer;
    }
  }
  return next;
}

void VirtualTime::waitUntil(double end, bool serveEvents) {
  const std::int64_t endMicros = std::max(nowMicros_, toMicros(end));
  if (serveEvents) {
    // What was already waiting is served first, as a real pause serves it at once.
    QCoreApplication::processEvents();
    while (!programEnding()) {
      Timer* next = nextDue(endMicros);
      if (!next) break;
      // A timer that fell due while nothing was served fires once, late, as Qt's do.
      nowMicros_ = std::max(nowMicros_, next->dueMicros_);
      next->dueMicros_ = nowMicros_ + intervalMicros(next->interval_);
      emit next->timeout();
      QCoreApplication::processEvents();
    }
    if (programEnding()) return;
  }
  // A wait inside this one (a handler that waited) may have gone past this end already.
  nowMicros_ = std::max(nowMicros_, endMicros);
}

void VirtualTime::arm(Timer& timer) {
  timer.dueMicros_ = nowMicros_ + intervalMicros(timer.interval_);
  timer.armedOrder_ = ++arming_;
  armed_.push_back(&timer);
}

void VirtualTime::disarm(Timer& timer) { std::erase(armed_, &timer); }

void VirtualTime::advance(double by) { waitUntil(seconds() + by, true); }

}  // namespace zm::forms
