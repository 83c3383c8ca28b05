// SIGINT and SIGTERM reach the game's quit on the window thread, from inside a question box,
// and a second signal ends a game that cannot answer the first.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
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

// What SIGINT and SIGTERM do, put back as they were when it goes.
class SignalDispositions {
 public:
  SignalDispositions() {
    for (int i = 0; i < 2; ++i) sigaction(kSignals[i], nullptr, &saved_[i]);
  }
  ~SignalDispositions() {
    for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &saved_[i], nullptr);
  }

 private:
  static constexpr int kSignals[2] = {SIGINT, SIGTERM};
  struct sigaction saved_[2]{};
};

// The handlers go in through sigaction. Armed, this lets SIGINT arrive the moment its handler
// is in, as a Ctrl+C can come while the game is still putting in the one for SIGTERM.
bool sigintWhileInstalling = false;

}  // namespace

extern "C" int __real_sigaction(int sig, const struct sigaction* act, struct sigaction* old);
extern "C" int __wrap_sigaction(int sig, const struct sigaction* act, struct sigaction* old) {
  const int result = __real_sigaction(sig, act, old);
  if (sigintWhileInstalling && sig == SIGINT && act && act->sa_handler != SIG_DFL &&
      act->sa_handler != SIG_IGN) {
    sigintWhileInstalling = false;
    std::raise(SIGINT);
  }
  return result;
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
          sigintWhileInstalling = true;
          quitOnSignals([] { std::_Exit(3); });
          if (!sigintWhileInstalling) std::fprintf(stderr, "came while installing, survived\n");
          std::raise(next);
          std::_Exit(4);
        },
        ::testing::KilledBySignal(next), "came while installing, survived");
  }
}

// A signal while the end-of-bout A signal while the end-of-bout rematch
// question waits ends the game as "失敬！" does: the box closes, and no further question is put,
// not even for a moment.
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
