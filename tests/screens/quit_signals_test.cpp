// SIGINT and SIGTERM reach the game's quit on the window thread, from inside a question box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <chrono>
#include <csignal>

#include "forms/program.h"
#include "screens/quit_signals.h"

using namespace zm;

namespace {
void (*handlerOf(int sig))(int) {
  struct sigaction now {};
  sigaction(sig, nullptr, &now);
  return now.sa_handler;
}
}  // namespace

// One test, in order: the handlers can be installed only once in a process.
TEST(QuitSignals, ASignalEndsTheGameFromInsideAQuestionBoxOnceAndAnIgnoredOneStaysIgnored) {
  std::signal(SIGINT, SIG_IGN);  // as a shell starts a background job
  int quits = 0;
  quitOnSignals([&] {
    ++quits;
    forms::endProgram();
  });
  EXPECT_EQ(handlerOf(SIGINT), SIG_IGN);
  EXPECT_NE(handlerOf(SIGTERM), SIG_DFL);
  EXPECT_NE(handlerOf(SIGTERM), SIG_IGN);

  // The signal comes while the question box waits for an answer in its own event loop.
  QTimer::singleShot(100, [] { std::raise(SIGTERM); });
  // Should the signal go unanswered, the box is answered No after 3 s so the test ends.
  QTimer::singleShot(3000, [] {
    if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) box->reject();
  });
  const auto asked = std::chrono::steady_clock::now();
  const bool yes = forms::askYesNo(nullptr, "この組み手でもう一度やりますか？", "ゾロモンタ");
  const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - asked;
  EXPECT_FALSE(yes);
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(forms::programEnding());
  EXPECT_LT(waited.count(), 1.0);
  // Good for one signal: a second one would end the process outright.
  EXPECT_EQ(handlerOf(SIGTERM), SIG_DFL);
  forms::resetProgramEnding();
}
