// The steady clock that paces the game's pauses.
#pragma once

namespace zm {

class Clock {
 public:
  virtual ~Clock() = default;
  // Elapsed seconds with their fraction, from any origin; never wraps or jumps.
  virtual double seconds() const = 0;
  // How many game seconds pass in one real second (1 for the real game; window tests run
  // faster). Timers that pace animations divide their intervals by it.
  virtual double speed() const { return 1.0; }
};

class SteadyClock : public Clock {
 public:
  double seconds() const override;
};

// The real steady clock, running `speed` times as fast (for window tests).
class FastClock : public Clock {
 public:
  explicit FastClock(double speed) : speed_(speed) {}
  double seconds() const override;
  double speed() const override { return speed_; }

 private:
  double speed_;
};

// A clock that moves only when a test moves it.
class ManualClock : public Clock {
 public:
  explicit ManualClock(double start = 0.0) : now_(start) {}
  double seconds() const override { return now_; }
  void set(double now) { now_ = now; }
  void advance(double by) { now_ += by; }

 private:
  double now_;
};

// The clock the game runs on: the steady clock unless a test installs another.
Clock& gameClock();
void setGameClock(Clock* clock);

}  // namespace zm
