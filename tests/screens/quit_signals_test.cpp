// SIGINT and SIGTERM reach the game's quit on the window thread, from inside a question box,
// and a second signal ends a game that cannot answer the first.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QStringList>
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

// Writes down the text of every message box the moment it is shown, however briefly.
class BoxWatch : public QObject {
 public:
  BoxWatch() { qApp->installEventFilter(this); }
  ~BoxWatch() override { qApp->removeEventFilter(this); }
  std::function<void()> onFirstShown;
  QStringList shown;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      if (auto* box = qobject_cast<QMessageBox*>(watched)) {
        shown << box->text();
        if (shown.size() == 1 && onFirstShown) onFirstShown();
      }
    }
    return false;
  }
};

}  // namespace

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

// The handlers are installed once in this process. A signal while the end-of-bout rematch
// question waits ends the game as "失敬！" does: the box closes, and no further question is put,
// not even for a moment.
TEST(QuitSignals, ASignalAtTheRematchQuestionEndsTheGameWithNoFurtherQuestion) {
  std::signal(SIGINT, SIG_IGN);  // as a shell starts a background job
  RecordingSound sound;          // the bout plays its cues into it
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

  BoxWatch boxes;
  boxes.onFirstShown = [] { std::raise(SIGTERM); };
  // Should a box go unanswered, it is answered No, so that a failing test fails, not hangs.
  bool fellBack = false;
  QTimer fallback;
  QObject::connect(&fallback, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      fellBack = true;
      box->reject();
    }
  });
  fallback.start(30000);

  loadArena();
  // The bout and its question run inside this wait; the limit only guards against a hang.
  const bool ended =
      test::serveUntil([] { return forms::programEnding() && !QApplication::activeModalWidget(); });
  fallback.stop();

  EXPECT_TRUE(ended);
  EXPECT_FALSE(fellBack);
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(boxes.shown.join(" | ").toStdString(), "この組み手でもう一度やりますか？");
  // Good for one signal: the next one of either kind ends the process, unless it was ignored.
  EXPECT_EQ(handlerOf(SIGTERM), SIG_DFL);
  EXPECT_EQ(handlerOf(SIGINT), SIG_IGN);

  setGameRandom(nullptr);
  test::unloadEveryWindow();
  forms::resetProgramEnding();
}
