// INTERVAL1 and INTERVAL2: how long they last on the game's time, what they serve, and the
// game's timers that tick inside them, on virtual time and on the real time the game runs on,
// also while Qt refuses event loops; and where the reset that gives the loops back may be made.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <cmath>
#include <string>
#include <vector>

#include "forms/game_time.h"
#include "forms/program.h"
#include "sound/pauses.h"
#include "tests/support/waiting.h"

using namespace zm;

namespace {

// Moves on by a fixed step each time it is read, so a pause runs through its readings at
// once; its waits serve the events that are waiting, as a real pause's do.
class SteppingTime : public forms::GameTime {
 public:
  SteppingTime(double start, double step) : start_(start), step_(step) { forms::setGameTime(this); }
  ~SteppingTime() override { forms::setGameTime(nullptr); }
  double seconds() const override {
    const double now = start_ + step_ * static_cast<double>(readings_.size());
    readings_.push_back(now);
    return now;
  }
  void waitUntil(double, bool serveEvents) override {
    if (serveEvents) QCoreApplication::processEvents();
  }
  void arm(forms::Timer&) override {}
  void disarm(forms::Timer&) override {}
  // The time from the reading `from` to the reading that let the pause return.
  double lastPauseLength(std::size_t from) const { return readings_.back() - readings_.at(from); }
  std::size_t readCount() const { return readings_.size(); }

 private:
  double start_, step_;
  mutable std::vector<double> readings_;
};

using Pause = void (*)(std::int16_t);

}  // namespace

TEST(PauseTest, LengthFollowsTheRoundedStartMark) {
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
      SteppingTime time(c.start, kStep);
      pause(c.pause);
      // The pause returns at the first reading at or past its end mark.
      EXPECT_NEAR(time.lastPauseLength(0), c.length, kStep * 1.5)
          << (pause == &INTERVAL1 ? "INTERVAL1 " : "INTERVAL2 ") << c.start << " " << c.pause;
      if (c.length == 0.0) {
        EXPECT_EQ(time.readCount(), 2u);
      }
    }
  }
}

TEST(PauseTest, APauseRightAfterAnotherLastsItsFullLength) {
  SteppingTime time(20.7, 0.01);
  INTERVAL1(1);
  const std::size_t second = time.readCount();
  EXPECT_NEAR(time.lastPauseLength(0), 1.3, 0.015);
  INTERVAL1(2);
  // Begun just past the whole second the first one ended on.
  EXPECT_NEAR(time.lastPauseLength(second), 1.99, 0.015);
}

// The clock is read before anything is served: a pause whose end has already come returns
// with a waiting event still unserved.
TEST(PauseTest, APauseAlreadyOverServesNoEvent) {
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
    SteppingTime time(c.start, c.step);
    int served = 0;
    QTimer::singleShot(0, [&] { ++served; });
    INTERVAL1(c.pause);
    EXPECT_EQ(served, 0);
    EXPECT_EQ(time.readCount(), 2u);
    // The event was waiting all along.
    QCoreApplication::processEvents();
    EXPECT_EQ(served, 1);
  }
}

// The arena's timers tick only inside INTERVAL1, at their own pace on the same clock as the
// pause; one that fell due in INTERVAL2 ticks once, late, when events are served again.
TEST(PauseTest, GameTimersTickInsideInterval1AndNotInsideInterval2) {
  test::VirtualGameTime time(10.0);
  std::vector<std::string> ticks;
  forms::Timer every100, every300;
  every100.setInterval(100);
  every300.setInterval(300);
  auto note = [&](const char* which) {
    ticks.push_back(which + std::to_string(std::lround(time.seconds() * 1000)));
  };
  QObject::connect(&every100, &forms::Timer::timeout, [&] { note("a"); });
  QObject::connect(&every300, &forms::Timer::timeout, [&] {
    note("b");
    if (time.seconds() >= 10.55) every100.stop();  // one timer's tick stops the other
  });
  every100.start();
  every300.start();
  INTERVAL1(1);
  EXPECT_EQ(ticks, (std::vector<std::string>{"a10100", "a10200", "a10300", "b10300", "a10400",
                                             "a10500", "a10600", "b10600", "b10900"}));
  EXPECT_EQ(time.seconds(), 11.0);
  EXPECT_FALSE(every100.isActive());

  ticks.clear();
  INTERVAL2(2);
  EXPECT_TRUE(ticks.empty());
  EXPECT_EQ(time.seconds(), 13.0);
  INTERVAL1(1);
  EXPECT_EQ(ticks, (std::vector<std::string>{"b13000", "b13300", "b13600", "b13900"}));
  EXPECT_EQ(time.seconds(), 14.0);
}

TEST(PauseTest, EndingTheProgramInsideInterval1StopsTheBoutThere) {
  test::VirtualGameTime time(100.0);
  QTimer::singleShot(0, [] { forms::endProgram(); });
  EXPECT_THROW(INTERVAL1(60), forms::ProgramEnding);
  EXPECT_EQ(time.seconds(), 100.0);  // no further time passed in the game
  forms::resetProgramEnding();
}

// The game never waits inside a wait, but should a timer's handler do so, the clock still
// keeps its word: it never goes back.
TEST(PauseTest, VirtualTimeNeverGoesBackAfterAWaitInsideAWait) {
  test::VirtualGameTime time;
  forms::Timer timer;
  timer.setInterval(100);
  std::vector<double> readings;
  QObject::connect(&timer, &forms::Timer::timeout, [&] {
    timer.stop();
    time.waitUntil(1.1, true);
    readings.push_back(time.seconds());
  });
  timer.start();
  time.waitUntil(0.5, true);
  readings.push_back(time.seconds());
  EXPECT_EQ(readings, (std::vector<double>{1.1, 1.1}));
}

// ---- Real time, the one the game ships with. These check states and ratios that a loaded
// machine keeps too: what was served, in what order, at what share of a core; never how long
// something took.

namespace {

double cpuSeconds() {
  rusage used{};
  getrusage(RUSAGE_SELF, &used);
  const auto secs = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
  return secs(used.ru_utime) + secs(used.ru_stime);
}

// A game timer running on real time, with the time of each tick since it started.
class RealTicks {
 public:
  explicit RealTicks(int interval) {
    timer_.setInterval(interval);
    QObject::connect(&timer_, &forms::Timer::timeout,
                     [this] { ticks_.push_back(forms::gameTime().seconds() - start_); });
    start_ = forms::gameTime().seconds();
    timer_.start();
  }
  const std::vector<double>& ticks() const { return ticks_; }
  int interval() const { return timer_.interval(); }

 private:
  forms::Timer timer_;
  double start_ = 0.0;
  std::vector<double> ticks_;
};

// A bare Qt timer of the same interval, started just after a game timer and served by the same
// loop: how many ticks this machine gives a timer right now. A machine busy enough starves any
// timer (seen: 10 ticks for 16 intervals at a load of 35 on eight cores), so a game timer is held
// to what the bare one got, not to the clock.
class BareTicks {
 public:
  explicit BareTicks(int interval) : interval_(interval) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { ++ticks_; });
    start_ = forms::gameTime().seconds();
    timer_.start(interval);
  }
  int ticks() const { return ticks_; }
  // The whole intervals gone by since it started.
  int intervals() const {
    return static_cast<int>((forms::gameTime().seconds() - start_) * 1000.0 / interval_);
  }

 private:
  QTimer timer_;
  int interval_;
  double start_ = 0.0;
  int ticks_ = 0;
};

// The share of the bare timer's ticks that a game timer must have had by the end of a pause.
// Started first, it falls due no later than the bare one each time, and ticks as often; a game
// timer 1.5 times slow gets two thirds of them.
constexpr double kShareOfBareTicks = 0.9;
// The share of its intervals in which the bare timer must have ticked: a pause that serves
// events misses few of them even on a loaded machine, and one that serves none gives it no tick
// at all, which a share of nothing would let pass.
constexpr double kShareOfIntervals = 0.25;

void expectKeepsPace(const RealTicks& game, const BareTicks& bare) {
  const int intervals = bare.intervals();
  EXPECT_GE(double(bare.ticks()), kShareOfIntervals * intervals)
      << "a bare timer ticked " << bare.ticks() << " times in " << intervals
      << " intervals: the pause served too few events to tell";
  EXPECT_GE(double(game.ticks().size()), kShareOfBareTicks * bare.ticks())
      << game.ticks().size() << " ticks where a bare timer of the same interval had "
      << bare.ticks();
}

}  // namespace

TEST(RealPause, Interval1ServesATimersTicksAndInterval2ServesNone) {
  RealTicks timer(100);
  INTERVAL1(1);
  const std::size_t served = timer.ticks().size();
  EXPECT_GT(served, 0u);

  INTERVAL2(1);
  EXPECT_EQ(timer.ticks().size(), served);
  // The tick that fell due meanwhile comes once, late, as soon as events are served.
  QCoreApplication::processEvents();
  EXPECT_EQ(timer.ticks().size(), served + 1);
}

// While a pause waits with the commentator's timer running, the game sleeps: it takes a small
// share of one core, and a pause that read the clock without a break would take all it could
// get (measured on two cores each loaded with a busy loop: at most 1.2 % asleep in INTERVAL1,
// 0.2 % in INTERVAL2, and 50 % spinning). INTERVAL2 holds the desk's warning line the same way.
TEST(RealPause, AWaitingPauseSleeps) {
  struct Case {
    const char* name;
    Pause pause;
    bool servesTicks;
  };
  const Case cases[] = {{"INTERVAL1", &INTERVAL1, true}, {"INTERVAL2", &INTERVAL2, false}};
  forms::GameTime& time = forms::gameTime();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RealTicks timer(100);
    const double wall = time.seconds(), cpu = cpuSeconds();
    c.pause(2);
    const double share = (cpuSeconds() - cpu) / (time.seconds() - wall);
    EXPECT_LT(share, 0.10);
    EXPECT_EQ(!timer.ticks().empty(), c.servesTicks);
  }
}

// A game timer keeps its interval through a pause, as the curtains and the commentator need to
// finish on time. No sooner: its k-th tick comes no sooner than k intervals after its start,
// less what Qt may take off each for a coarse timer: 5 % of the interval, and the fraction of a
// millisecond it drops as it rounds (measured: a 200 ms timer ticking every 189.9 ms, tick
// after tick). No later: it ticks as often as a bare Qt timer of its interval beside it.
TEST(RealTimer, KeepsItsIntervalThroughAPause) {
  struct Pair {
    RealTicks game;
    BareTicks bare;
  };
  Pair commentator{RealTicks(100), BareTicks(100)}, curtains{RealTicks(200), BareTicks(200)};
  INTERVAL1(2);
  for (const Pair* timer : {&commentator, &curtains}) {
    SCOPED_TRACE(timer->game.interval());
    ASSERT_FALSE(timer->game.ticks().empty());
    for (std::size_t k = 1; k <= timer->game.ticks().size(); ++k) {
      const double soonest = double(k) * (0.95 * timer->game.interval() - 1.0) / 1000.0;
      EXPECT_GE(timer->game.ticks()[k - 1], soonest) << "tick " << k;
    }
    expectKeepsPace(timer->game, timer->bare);
  }
}

// Qt refuses every new event loop once the application is told to quit, until its main loop
// runs again. Whatever told it so, while the game itself is not ending a pause still waits to
// its end: asleep, and serving the game's timers.
class RefusedLoops : public ::testing::Test {
 protected:
  void SetUp() override {
    QCoreApplication::exit(0);
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&loop] { loop.exit(1); });
    ASSERT_EQ(loop.exec(), -1) << "Qt ran a loop after being told to quit";
    ASSERT_FALSE(forms::programEnding());
  }
  // Gives Qt its loops back for the tests after this one.
  void TearDown() override { forms::resetProgramEnding(); }
};

TEST_F(RefusedLoops, APauseStillSleepsToItsEndAndServesTicks) {
  forms::GameTime& time = forms::gameTime();
  RealTicks timer(100);
  BareTicks bare(100);
  const double wall = time.seconds(), cpu = cpuSeconds();
  // A wait may return early only when the game ends.
  const double end = wall + 0.5;
  time.waitUntil(end, true);
  EXPECT_GE(time.seconds(), end) << "the wait returned " << end - time.seconds() << " s early";
  INTERVAL1(1);
  const double share = (cpuSeconds() - cpu) / (time.seconds() - wall);
  EXPECT_LT(share, 0.10);
  expectKeepsPace(timer, bare);
}

// The reset gives Qt its loops back by running the application's main loop, which Qt will not
// start inside another loop. There the reset cannot be made, and it stops the program with a
// message rather than leave a quit behind that would end the next loop to run.
TEST(ProgramEndingDeathTest, AResetInsideARunningLoopStopsTheProgramLoudly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&loop] {
          forms::resetProgramEnding();
          // Only a reset that lets the program go on gets here; the loop then ends, and with
          // it the statement, so the test fails at once instead of waiting for ever.
          loop.exit();
        });
        loop.exec();
      },
      "inside a running event loop");
}
