// Ending the program from anywhere, including from inside a pause of the bout.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace zm::forms {

// Thrown out of a pause or a question once the program is ending, so that no further step of
// the bout runs.
// Whoever started the bout catches it; it never crosses a Qt event handler.
struct ProgramEnding {};

// Marks the program as ending, closes every window and leaves every running event loop; the
// program then exits with status 0. The caller silences the sound first.
void endProgram();
bool programEnding();
// For tests that end the program and go on in the same process: the program runs again, its
// event loops included. Called where no event loop runs: inside one, it stops the program with a
// message.
void resetProgramEnding();

// A modal Yes/No box: no icon, Yes the default. Tests install an answerer in its place. Once the
// program is ending no box opens, and a box open when it ends closes: both throw ProgramEnding.
bool askYesNo(QWidget* parent, const QString& text, const QString& caption);
void setYesNoAnswerer(std::function<bool(const QString& text)> answerer);

}  // namespace zm::forms
