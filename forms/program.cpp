// Ending the program and the Yes/No question box.
#include "forms/program.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace zm::forms {

namespace {
constexpr const char* kYesButton = "はい(&Y)";
constexpr const char* kNoButton = "いいえ(&N)";
bool ending = false;
std::function<bool(const QString&)> answerer;
}  // namespace

void endProgram() {
  ending = true;
  for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
  // Leaves the main loop and every nested one (a pause, a question box).
  QCoreApplication::exit(0);
}

bool programEnding() { return ending; }

void resetProgramEnding() {
  // Qt runs no main loop inside another loop: the reset would leave loops refused and its quit
  // waiting to end the next loop that runs.
  if (QThread::currentThread()->loopLevel() > 0) {
    qFatal(
        "resetProgramEnding: called inside a running event loop, where Qt's loops cannot be "
        "given back");
  }
  ending = false;
  // Qt refuses every new event loop once told to quit, until its main loop has run again: a
  // main loop that leaves at once gives the process its loops back. The quit goes with its
  // context, so none is left waiting should the loop not run.
  QObject leaving;
  QTimer::singleShot(0, &leaving, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

bool askYesNo(QWidget* parent, const QString& text, const QString& caption) {
  // A box that the program's end closed was never answered; taking that as No would lead the
  // asker on to its next question, which would flash up as the program goes.
  if (ending) throw ProgramEnding{};
  bool yes = false;
  if (answerer) {
    yes = answerer(text);
  } else {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    // The buttons read as a Japanese desktop writes them.
    box.button(QMessageBox::Yes)->setText(QString::fromUtf8(kYesButton));
    box.button(QMessageBox::No)->setText(QString::fromUtf8(kNoButton));
    yes = box.exec() == QMessageBox::Yes;
  }
  if (ending) throw ProgramEnding{};
  return yes;
}

void setYesNoAnswerer(std::function<bool(const QString& text)> a) { answerer = std::move(a); }

}  // namespace zm::forms
