// INTERVAL1 and INTERVAL2: how long they last on the game's clock and what they serve.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <string>
#include <vector>

#include "forms/program.h"
#include "roster/clock.h"
#include "sound/pauses.h"

using namespace zm;

namespace {

// Moves on by a fixed step each time it is read, and counts as very fast so that the pause's
// real waits are near zero: the pause then runs through its readings at once.
class SteppingClock : public Clock {
 public:
  SteppingClock(double start, double step) : start_(start), step_(step) {}
  double seconds() const override {
    const double now = start_ + step_ * static_cast<double>(readings_.size());
    readings_.push_back(now);
    return now;
  }
  double speed() const override { return 1.0e6; }
  // The time from the call to the reading that let the pause return.
  double lastPauseLength(std::size_t from) const { return readings_.back() - readings_.at(from); }
  std::size_t readCount() const { return readings_.size(); }

 private:
  double start_, step_;
  mutable std::vector<double> readings_;
};

class PauseTest : public ::testing::Test {
 protected:
  void TearDown() override { setGameClock(nullptr); }
};

using Pause = void (*)(std::int16_t);

}  // namespace

TEST_F(PauseTest, LengthFollowsTheRoundedStartMark) {
  struct Case {
    double start;
    std::int16_t pause;
    double length;
  };
  const std::vector<Case> cases = {
      {10.4, 1, 0.6}, {10.6, 1, 1.4}, {10.5, 1, 0.5},  {11.5, 1, 1.5},      {7.25, 5, 4.75},
      {10.2, 0, 0.0}, {10.6, 0, 0.4}, {10.6, -1, 0.0}, {10.4, -32768, 0.0},
  };
  constexpr double kStep = 0.01;
  for (Pause pause : {&INTERVAL1, &INTERVAL2}) {
    for (const Case& c : cases) {
      SteppingClock clock(c.start, kStep);
      setGameClock(&clock);
      pause(c.pause);
      // The pause returns at the first reading at or past its end mark.
      EXPECT_NEAR(clock.lastPauseLength(0), c.length, kStep * 1.5)
          << (pause == &INTERVAL1 ? "INTERVAL1 " : "INTERVAL2 ") << c.start << " " << c.pause;
      if (c.length == 0.0) {
        EXPECT_EQ(clock.readCount(), 2u);
      }
    }
  }
}

TEST_F(PauseTest, APauseRightAfterAnotherLastsItsFullLength) {
  SteppingClock clock(20.7, 0.01);
  setGameClock(&clock);
  INTERVAL1(1);
  const std::size_t second = clock.readCount();
  EXPECT_NEAR(clock.lastPauseLength(0), 1.3, 0.015);
  INTERVAL1(2);
  // Begun just past the whole second the first one ended on.
  EXPECT_NEAR(clock.lastPauseLength(second), 1.99, 0.015);
}

TEST_F(PauseTest, Interval1ServesTimerTicksAndInterval2ServesNone) {
  int ticks = 0;
  QTimer timer;
  timer.setInterval(100);
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start();
  INTERVAL1(2);
  const int duringInterval1 = ticks;
  // The pause lasts 1.5 to 2.5 s: 15 to 25 ticks, fewer when a loaded machine delays some.
  EXPECT_GE(duringInterval1, 10);
  EXPECT_LE(duringInterval1, 25);
  INTERVAL2(2);
  EXPECT_EQ(ticks, duringInterval1);
}

// The clock is read before anything is served: a pause whose end has already come returns
// with a waiting event still unserved.
TEST_F(PauseTest, APauseAlreadyOverServesNoEvent) {
  struct Case {
    double start, step;
    std::int16_t pause;
  };
  const Case cases[] = {
      {10.2, 0.01, 0},   // rounds down: the end mark is the reading's own second
      {10.6, 0.01, -1},  // a negative length
      {10.4, 2.0, 1},    // the end mark, 11, has passed by the first look at the clock
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.pause));
    SteppingClock clock(c.start, c.step);
    setGameClock(&clock);
    int served = 0;
    QTimer::singleShot(0, [&] { ++served; });
    INTERVAL1(c.pause);
    EXPECT_EQ(served, 0);
    EXPECT_EQ(clock.readCount(), 2u);
    // The event was waiting all along.
    QCoreApplication::processEvents();
    EXPECT_EQ(served, 1);
  }
}

TEST_F(PauseTest, EndingTheProgramInsideInterval1StopsTheBoutThere) {
  ManualClock clock(100.0);
  setGameClock(&clock);
  QTimer::singleShot(0, [] { forms::endProgram(); });
  // Should the pause miss the ending, time runs out instead of the test hanging.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] { clock.advance(1000.0); });
  guard.start(3000);
  EXPECT_THROW(INTERVAL1(60), forms::ProgramEnding);
  forms::resetProgramEnding();
  // A pause after the reset must still wait on its timer rather than fail or spin forever.
  SteppingClock stepping(5.6, 0.01);
  setGameClock(&stepping);
  INTERVAL1(1);
  EXPECT_NEAR(stepping.lastPauseLength(0), 1.4, 0.015);
}
