// main() of the window tests: a QApplication with the game's look (its fonts and style), and a
// watch that fails any test which leaves something behind for the tests after it.
#include <gtest/gtest.h>
#include <pthread.h>

#include <QApplication>
#include <csignal>

#include "forms/forms.h"
#include "tests/support/left_behind.h"

namespace {

class LeftBehindWatch : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override { zm::test::checkNothingLeftBehind(); }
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
  zm::forms::setUpLook();
  ::testing::InitGoogleTest(&argc, argv);
  // Appended after the result printer, so it reports before the test's result is printed.
  ::testing::UnitTest::GetInstance()->listeners().Append(new LeftBehindWatch);
  return RUN_ALL_TESTS();
}
