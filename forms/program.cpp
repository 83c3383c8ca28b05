// Ending the program and the Yes/No question box.
#include "forms/program.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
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

void resetProgramEnding() { ending = false; }

bool askYesNo(QWidget* parent, const QString& text, const QString& caption) {
  if (answerer) return answerer(text);
  QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
  box.setDefaultButton(QMessageBox::Yes);
  // The buttons read as a Japanese desktop writes them.
  box.button(QMessageBox::Yes)->setText(QString::fromUtf8(kYesButton));
  box.button(QMessageBox::No)->setText(QString::fromUtf8(kNoButton));
  return box.exec() == QMessageBox::Yes;
}

void setYesNoAnswerer(std::function<bool(const QString& text)> a) { answerer = std::move(a); }

}  // namespace zm::forms
