// Ending the program and the Yes/No question box.
#include "forms/program.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace zm::forms {

namespace {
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
  return box.exec() == QMessageBox::Yes;
}

void setYesNoAnswerer(std::function<bool(const QString& text)> a) { answerer = std::move(a); }

}  // namespace zm::forms
