// Time in window tests: the game's time made virtual, waits for a state reached (never for a
// moment), and answers for modal boxes that cannot leave a failing test hanging.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "forms/game_time.h"

namespace zm::test {

// How long a test serves events for a state before it calls the game hung. It only guards
// against a hang, far beyond what any state needs on a loaded machine in the sanitizer build;
// no test asserts how soon a state comes.
inline constexpr int kHangGuardMs = 120000;

// Serves events until `reached` holds; false only if the hang guard ran out first.
inline bool serveUntil(const std::function<bool()>& reached) {
  return QTest::qWaitFor(reached, kHangGuardMs);
}

// Virtual game time that is the game's time while it lives: pauses and the arena's timers then
// run on one schedule that moves only as the game waits.
class VirtualGameTime : public forms::VirtualTime {
 public:
  explicit VirtualGameTime(double start = 0.0) : VirtualTime(start) { forms::setGameTime(this); }
};

// Answers the next modal box from inside its own event loop: `act` looks at it and answers it.
// Should `act` leave the box open (a failed check returned early), the box is rejected at once,
// and answered() stays false so the test fails instead of hanging.
class ModalBoxAnswer {
 public:
  explicit ModalBoxAnswer(std::function<void(QMessageBox&)> act) : act_(std::move(act)) {
    QObject::connect(&look_, &QTimer::timeout, [this] { look(); });
    look_.start(1);
    since_.start();
  }
  // The box came and `act` answered it.
  bool answered() const { return answered_; }

 private:
  void look() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      if (since_.hasExpired(kHangGuardMs)) look_.stop();
      return;
    }
    look_.stop();
    act_(*box);
    if (box->isVisible()) {
      box->reject();
    } else {
      answered_ = true;
    }
  }

  std::function<void(QMessageBox&)> act_;
  QTimer look_;
  QElapsedTimer since_;
  bool answered_ = false;
};

}  // namespace zm::test
