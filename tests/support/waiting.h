// Time in window tests: the game's time made virtual, waits for a state reached (never for a
// moment), and answers for modal boxes that cannot leave a failing test hanging.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QStringList>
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

// Writes down the text of every question box the moment it is shown, however briefly. Should a
// box stay open past the hang guard, it is answered No, so that a failing test fails, not hangs.
class QuestionBoxWatch : public QObject {
 public:
  QuestionBoxWatch() {
    qApp->installEventFilter(this);
    QObject::connect(&fallback_, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        fellBack_ = true;
        box->reject();
      }
    });
    fallback_.start(kHangGuardMs);
  }
  ~QuestionBoxWatch() override { qApp->removeEventFilter(this); }

  QStringList shown;
  // Runs as the first box shows.
  std::function<void()> onFirstShown;
  // A box stayed open until the hang guard answered it.
  bool fellBack() const { return fellBack_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (auto* box = qobject_cast<QMessageBox*>(watched); box && event->type() == QEvent::Show) {
      shown << box->text();
      if (shown.size() == 1 && onFirstShown) onFirstShown();
    }
    return false;
  }

 private:
  QTimer fallback_;
  bool fellBack_ = false;
};

}  // namespace zm::test
