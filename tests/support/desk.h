// Working the loaded entry desk in window tests: its boxes by name, the focus, the page colour,
// clicks, typing and whole entries.
#pragma once

#include <QApplication>
#include <QColor>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>

#include "entry/config_form.h"
#include "tests/support/text_print.h"
#include "tests/support/typing.h"

namespace zm::test {

inline ConfigForm& desk() { return *loadedEntryDesk(); }
inline forms::TextBoxControl& box(const char* name) {
  return *desk().findChild<forms::TextBoxControl*>(name);
}
inline QString text(const char* name) { return box(name).text(); }
inline QString focusName() {
  QWidget* w = QApplication::focusWidget();
  return w ? w->objectName() : QString("(none)");
}
inline QColor pageColour() { return desk().palette().color(QPalette::Window); }
inline void click(const char* name) {
  QTest::mouseClick(desk().findChild<QPushButton*>(name), Qt::LeftButton);
}
// Clicks into a box (which checks the box that had the focus) and types over its text.
inline void typeInto(const char* name, const QString& typed) {
  QTest::mouseClick(&box(name), Qt::LeftButton);
  box(name).selectAll();
  type(typed);
}

inline void enter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }
// Types a whole entry with Enter after the name and each stat, as a player would: Enter selects
// the text of the box it moves to, so each stat typed replaces what the box held.
inline void typeEntry(const QString& name, const QStringList& stats) {
  typeInto("NameText", name);
  enter();
  for (const QString& stat : stats) {
    type(stat);
    enter();
  }
}

}  // namespace zm::test
