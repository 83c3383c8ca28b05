// The check after every window test: what a test left behind fails that test, and is put right.
#include "tests/support/left_behind.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "forms/game_time.h"
#include "forms/program.h"

namespace zm::test {

namespace {

// Whether Qt still runs an event loop: an application told to quit refuses every new one.
bool eventLoopsRun() {
  QEventLoop loop;
  QTimer::singleShot(0, &loop, [&loop] { loop.exit(1); });
  return loop.exec() == 1;
}

// Lets go of every button still down, through Qt Test as the test pressed it: Qt Test keeps a
// pressed button down for every test after until it is released.
void releaseHeldButtons(Qt::MouseButtons held) {
  QWidget scratch;
  for (const Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
    if (held & b) QTest::mouseRelease(&scratch, b);
  }
}

}  // namespace

// A test program runs its tests shuffled and repeated in one process, so each test must hand
// the next one the program as it found it: not ending, running event loops, on real time, with
// no mouse button held down.
void checkNothingLeftBehind() {
  const bool ending = forms::programEnding();
  const bool loops = eventLoopsRun();
  const bool realTime = dynamic_cast<forms::RealTime*>(&forms::gameTime()) != nullptr;
  const Qt::MouseButtons held = QGuiApplication::mouseButtons();
  EXPECT_EQ(held, Qt::NoButton) << "the test left a mouse button held down";
  EXPECT_FALSE(ending) << "the test left the program ending";
  EXPECT_TRUE(loops) << "the test left Qt refusing to run event loops";
  EXPECT_TRUE(realTime) << "the test left its own game time installed";
  if (ending || !loops) forms::resetProgramEnding();
  if (!realTime) forms::setGameTime(nullptr);
  if (held != Qt::NoButton) releaseHeldButtons(held);
}

}  // namespace zm::test
