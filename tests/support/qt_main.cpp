// main() of the window tests: a QApplication with the game's font substitutions and style, and a
// watch that fails any test which leaves the program ended for the tests after it.
#include <gtest/gtest.h>
#include <pthread.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <csignal>

#include "forms/forms.h"
#include "forms/game_time.h"
#include "forms/program.h"

namespace {

// Whether Qt still runs an event loop: an application told to quit refuses every new one.
bool eventLoopsRun() {
  QEventLoop loop;
  QTimer::singleShot(0, &loop, [&loop] { loop.exit(1); });
  return loop.exec() == 1;
}

// A test program runs its tests shuffled and repeated in one process, so each test must hand
// the next one the program as it found it: not ending, running event loops, on real time, with
// no mouse button held down.
// What a test leaves behind fails that test, here, rather than an innocent one after it.
class LeftBehindWatch : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override {
    const bool ending = zm::forms::programEnding();
    const bool loops = eventLoopsRun();
    const bool realTime = dynamic_cast<zm::forms::RealTime*>(&zm::forms::gameTime()) != nullptr;
    // Qt Test keeps a pressed button down until it is released, for every test after.
    EXPECT_EQ(QGuiApplication::mouseButtons(), Qt::NoButton)
        << "the test left a mouse button held down";
    EXPECT_FALSE(ending) << "the test left the program ending";
    EXPECT_TRUE(loops) << "the test left Qt refusing to run event loops";
    EXPECT_TRUE(realTime) << "the test left its own game time installed";
    if (ending || !loops) zm::forms::resetProgramEnding();
    if (!realTime) zm::forms::setGameTime(nullptr);
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Window tests run without a display and without a sound device unless one is asked for:
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // a cue that reaches SDL then plays into its silent driver.
  if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
  // The threads that Qt starts with the application (on xcb, its X event reader) hold Ctrl+C
  // and `kill` back for good, as the game's do, so that a signal a test sends to the process
  // waits for the thread the test means, whichever platform runs. This thread takes them again.
  sigset_t quitSignals, before;
  sigemptyset(&quitSignals);
  sigaddset(&quitSignals, SIGINT);
  sigaddset(&quitSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &quitSignals, &before);
  QApplication app(argc, argv);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  zm::forms::registerFontSubstitutions();
  zm::forms::installStyle();
  ::testing::InitGoogleTest(&argc, argv);
  // Appended after the result printer, so it reports before the test's result is printed.
  ::testing::UnitTest::GetInstance()->listeners().Append(new LeftBehindWatch);
  return RUN_ALL_TESTS();
}
