// SIGINT and SIGTERM reach the game's quit on the window thread, from inside a question box,
// also when sent to the whole process while other threads run, and a second signal ends a game
// that cannot answer the first.
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "arena/arena_window.h"
#include "forms/program.h"
#include "roster/random.h"
#include "roster/roster.h"
#include "screens/quit_signals.h"
#include "sound/sound_player.h"
#include "tests/support/fighters.h"
#include "tests/support/recording_sound.h"
#include "tests/support/waiting.h"
#include "tests/support/windows.h"

using namespace zm;

namespace {

void (*handlerOf(int sig))(int) {
  struct sigaction now {};
  sigaction(sig, nullptr, &now);
  return now.sa_handler;
}

// What SIGINT and SIGTERM do, and whether this thread holds them back, put back as they were
// when it goes.
class SignalDispositions {
 public:
  SignalDispositions() {
    for (int i = 0; i < 2; ++i) sigaction(kSignals[i], nullptr, &saved_[i]);
    pthread_sigmask(SIG_SETMASK, nullptr, &mask_);
  }
  ~SignalDispositions() {
    for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &saved_[i], nullptr);
    pthread_sigmask(SIG_SETMASK, &mask_, nullptr);
  }

 private:
  static constexpr int kSignals[2] = {SIGINT, SIGTERM};
  struct sigaction saved_[2]{};
  sigset_t mask_{};
};

// Whether the calling thread holds `sig` back, asked of its own signal mask.
bool thisThreadHoldsBack(int sig) {
  sigset_t mask;
  pthread_sigmask(SIG_SETMASK, nullptr, &mask);
  return sigismember(&mask, sig) == 1;
}

// A thread that runs all along, as Qt's do: which of SIGINT and SIGTERM it holds back (a bit
// each, read once it runs; -1 until then). It never changes its mask, so this stays true,
// except while it runs a handler.
std::atomic<int> otherThreadHoldsBack{-1};

void startAThreadAsQtDoes() {
  std::thread([] {
    int held = 0;
    for (const int sig : {SIGINT, SIGTERM}) {
      if (thisThreadHoldsBack(sig)) held |= 1 << sig;
    }
    otherThreadHoldsBack = held;
    for (;;) pause();
  }).detach();
  while (otherThreadHoldsBack < 0) std::this_thread::yield();
}

// The handlers go in through sigaction. Armed, this lets a signal arrive the moment the
// handler for SIGINT (the first to go in) is in, as a Ctrl+C or a `kill` can come while the
// game is still putting in the one for SIGTERM: SIGINT raised in the installing thread, or
// the signal in sendWhileInstalling sent to the whole process.
bool sigintWhileInstalling = false;
std::atomic<int> sendWhileInstalling{0};
// The signals given back their default action since the armed signal was sent, as a bit
// each; the quit handler does so for both when it runs, in whichever thread took the signal.
std::atomic<unsigned> defaultsPutBack{0};
constexpr unsigned kBothPutBack = (1u << SIGINT) | (1u << SIGTERM);

// The kernel hands a signal sent to the process to a thread that does not hold it back, and
// that thread runs the handler whenever it next gets the processor. Unless every thread holds
// the signal back (the test program's main starts Qt's own threads holding it back, as the
// game's does), so that it waits, the game goes on installing only after that handler has run,
// the worst moment for it.
void sendToTheProcessAndLetItLand(int sig) {
  defaultsPutBack = 0;
  kill(getpid(), sig);
  if (thisThreadHoldsBack(sig) && (otherThreadHoldsBack & (1 << sig))) return;
  const auto giveUp =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(test::kHangGuardMs);
  while (defaultsPutBack != kBothPutBack) {
    if (std::chrono::steady_clock::now() > giveUp) {
      std::fprintf(stderr, "no thread took the signal\n");
      return;
    }
    std::this_thread::yield();
  }
}

}  // namespace

extern "C" int __real_sigaction(int sig, const struct sigaction* act, struct sigaction* old);
extern "C" int __wrap_sigaction(int sig, const struct sigaction* act, struct sigaction* old) {
  const int result = __real_sigaction(sig, act, old);
  if (act && act->sa_handler == SIG_DFL) defaultsPutBack.fetch_or(1u << sig);
  if (sig == SIGINT && act && act->sa_handler != SIG_DFL && act->sa_handler != SIG_IGN) {
    if (sigintWhileInstalling) {
      sigintWhileInstalling = false;
      std::raise(SIGINT);
    }
    if (const int sent = sendWhileInstalling.exchange(0)) sendToTheProcessAndLetItLand(sent);
  }
  return result;
}

// Ctrl+C and `kill` at their default actions, as the game finds them when started from a
// desktop or a terminal. Each process a death test starts inherits what the test program was
// given: run as a shell's background job it finds Ctrl+C ignored, which the game rightly
// leaves alone, and the cases below would test that instead.
static void atTheirDefaults() {
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
}

// Each case runs in a fresh process in which the game's quit never gets to run, because no
// event is served: the signals after the first must still end it, by their own default action,
// except one that was ignored from the start.
TEST(QuitSignalsDeathTest, AfterTheFirstSignalTheNextEndsTheProcessAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    const char* what;
    std::vector<int> ignored;  // as whoever started the game left them
    std::vector<int> raised;   // in order; the process must survive all but the last
  } cases[] = {
      {"Ctrl+C, then kill", {}, {SIGINT, SIGTERM}},
      {"kill, then Ctrl+C", {}, {SIGTERM, SIGINT}},
      {"kill twice", {}, {SIGTERM, SIGTERM}},
      {"Ctrl+C ignored: kill, Ctrl+C, kill", {SIGINT}, {SIGTERM, SIGINT, SIGTERM}},
      {"kill ignored: Ctrl+C, kill, Ctrl+C", {SIGTERM}, {SIGINT, SIGTERM, SIGINT}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string survived;
    for (std::size_t i = 0; i + 1 < c.raised.size(); ++i) {
      survived += "survived " + std::to_string(c.raised[i]) + "\n";
    }
    EXPECT_EXIT(
        {
          atTheirDefaults();
          for (const int sig : c.ignored) std::signal(sig, SIG_IGN);
          quitOnSignals([] { std::_Exit(3); });
          for (const int sig : c.raised) {
            std::raise(sig);
            std::fprintf(stderr, "survived %d\n", sig);
          }
          std::_Exit(4);
        },
        ::testing::KilledBySignal(c.raised.back()), survived);
  }
}

// A Ctrl+C that comes while the handlers go in is the first signal like any other: the game
// quits on it, and the next signal of either kind ends the process.
TEST(QuitSignalsDeathTest, ASignalWhileTheHandlersGoInLeavesTheNextOneToEndTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const int next : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(next);
    EXPECT_EXIT(
        {
          atTheirDefaults();
          sigintWhileInstalling = true;
          quitOnSignals([] { std::_Exit(3); });
          if (!sigintWhileInstalling) std::fprintf(stderr, "came while installing, survived\n");
          std::raise(next);
          std::_Exit(4);
        },
        ::testing::KilledBySignal(next), "came while installing, survived");
  }
}

// Ctrl+C and `kill` go to the whole process, and the kernel hands them to any thread that
// does not hold them back: Qt's threads, started with the QApplication before the handlers go
// in, run all along. One that comes while the handlers go in must still wait for both and be
// the first signal, leaving the next of either kind to end the process. (Ctrl+C twice is not
// among the cases: whichever thread took the first, its handler puts back the default action
// of Ctrl+C, which the install of the second handler leaves alone, so the next Ctrl+C ends the
// process whether or not the first waited.)
TEST(QuitSignalsDeathTest, ASignalToTheProcessWhileTheHandlersGoInLeavesTheNextOneToEndIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    int sent;  // to the process the moment the first handler is in
    int next;  // to the process once the handlers are in
  } cases[] = {{SIGINT, SIGTERM}, {SIGTERM, SIGINT}, {SIGTERM, SIGTERM}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.sent) + " while installing, then " + std::to_string(c.next));
    EXPECT_EXIT(
        {
          atTheirDefaults();
          holdBackQuitSignals();  // as main does before the QApplication
          startAThreadAsQtDoes();
          sendWhileInstalling = c.sent;
          quitOnSignals([] { std::_Exit(3); });
          if (defaultsPutBack == kBothPutBack) {
            std::fprintf(stderr, "came while installing, survived\n");
          }
          kill(getpid(), c.next);
          std::_Exit(4);
        },
        ::testing::KilledBySignal(c.next), "came while installing, survived");
  }
}

// Only the main thread's signal mask decides when the signals can come; a call from any other
// thread must not pass unnoticed.
TEST(QuitSignalsDeathTest, OutsideTheMainThreadTheCallsAbortWithAMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    const char* name;
    void (*call)();
  } cases[] = {
      {"holdBackQuitSignals", [] { holdBackQuitSignals(); }},
      {"quitOnSignals", [] { quitOnSignals([] { std::_Exit(3); }); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(
        {
          std::thread(c.call).join();
          std::_Exit(4);
        },
        ::testing::KilledBySignal(SIGABRT),
        std::string(c.name) + ": called outside the main thread");
  }
}

// A signal while the end-of-bout rematch question waits ends the game as "失敬！" does: the box
// closes, and no further question is put, not even for a moment.
TEST(QuitSignals, ASignalAtTheRematchQuestionEndsTheGameWithNoFurtherQuestion) {
  const SignalDispositions asTheyWere;
  std::signal(SIGINT, SIG_IGN);  // as a shell starts a background job
  test::RecordingSound sound;    // the bout plays its cues into it
  int quits = 0;
  quitOnSignals([&] {
    ++quits;
    SOUNDPLAY("", 1);
    forms::endProgram();
  });
  EXPECT_EQ(handlerOf(SIGINT), SIG_IGN);
  EXPECT_NE(handlerOf(SIGTERM), SIG_DFL);
  EXPECT_NE(handlerOf(SIGTERM), SIG_IGN);

  test::registerFighter(theRoster(), kEast, "弁慶", {30, 30, 20, 10, 10});
  test::registerFighter(theRoster(), kWest, "小次郎", {20, 20, 20, 20, 20});
  test::FixedSeedRandom random(216);  // East wins by a knock-out in the third turn
  setGameRandom(&random);
  test::VirtualGameTime time;

  test::QuestionBoxWatch boxes;
  boxes.onFirstShown = [] { std::raise(SIGTERM); };

  loadArena();
  // The bout and its question run inside this wait; the limit only guards against a hang.
  const bool ended =
      test::serveUntil([] { return forms::programEnding() && !QApplication::activeModalWidget(); });

  EXPECT_TRUE(ended);
  EXPECT_FALSE(boxes.fellBack());
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(boxes.shown.join(" | ").toStdString(), "この組み手でもう一度やりますか？");
  // Good for one signal: the next one of either kind ends the process, unless it was ignored.
  EXPECT_EQ(handlerOf(SIGTERM), SIG_DFL);
  EXPECT_EQ(handlerOf(SIGINT), SIG_IGN);

  setGameRandom(nullptr);
  test::unloadEveryWindow();
  forms::resetProgramEnding();
}
