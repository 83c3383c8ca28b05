// Game time: the one clock that paces the bout's pauses and the game's own timers (the arena's
// curtains and commentator), and the timer control that runs on it.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <vector>

namespace zm::forms {

class Timer;

// The game runs on real time: the steady clock, Qt's event loop and Qt's timers. Tests install
// a VirtualTime, on which pauses and timers share one schedule that moves only as the game waits.
class GameTime {
 public:
  virtual ~GameTime() = default;
  // Elapsed seconds with their fraction, from any origin; never wraps or jumps back.
  virtual double seconds() const = 0;
  // Lets time pass towards `end` (a reading of this clock). With `serveEvents`, window events
  // are served meanwhile and the wait may return early, once an event has ended the program;
  // without, nothing is served. The caller reads the clock again to know where it is.
  virtual void waitUntil(double end, bool serveEvents) = 0;
  // Puts a started game timer on this time's schedule, or takes it off.
  virtual void arm(Timer& timer) = 0;
  virtual void disarm(Timer& timer) = 0;
};

// The time the game runs on: real time unless a test installs another.
GameTime& gameTime();
void setGameTime(GameTime* time);

// A timer of a game window: while it runs, it fires every `interval` milliseconds of game time.
// A timer whose time is overdue fires once, late, as soon as events are served again.
class Timer : public QObject {
  Q_OBJECT
 public:
  explicit Timer(QObject* parent = nullptr);
  ~Timer() override;

  void setInterval(int milliseconds) { interval_ = milliseconds; }
  int interval() const { return interval_; }
  // Starts it anew from now, on the game's current time.
  void start();
  void stop();
  bool isActive() const { return armedOn_ != nullptr; }

 signals:
  void timeout();

 private:
  friend class RealTime;
  friend class VirtualTime;

  int interval_ = 0;
  GameTime* armedOn_ = nullptr;
  QTimer real_;                 // real time's schedule
  std::int64_t dueMicros_ = 0;  // virtual time's schedule
  std::uint64_t armedOrder_ = 0;
};

// Real time, which the game runs on.
class RealTime : public GameTime {
 public:
  double seconds() const override;
  void waitUntil(double end, bool serveEvents) override;
  void arm(Timer& timer) override;
  void disarm(Timer& timer) override;
};

// Time that passes only while the game waits: a wait moves the clock to each timer that falls
// due before its end, in order, fires it and serves the events pending, and then moves to the
// end. Nothing sleeps, and what a window shows depends only on the game's own steps, never on
// how busy the machine is. Counted in whole microseconds, so timer steps add up exactly.
class VirtualTime : public GameTime {
 public:
  explicit VirtualTime(double start = 0.0);
  ~VirtualTime() override;

  double seconds() const override;
  void waitUntil(double end, bool serveEvents) override;
  void arm(Timer& timer) override;
  void disarm(Timer& timer) override;

  // Lets `by` seconds pass as a pause does: due timers fire and events are served.
  void advance(double by);

 private:
  Timer* nextDue(std::int64_t until) const;

  std::int64_t nowMicros_;
  std::uint64_t arming_ = 0;
  std::vector<Timer*> armed_;
};

}  // namespace zm::forms
