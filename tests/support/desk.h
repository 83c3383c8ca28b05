// Working the loaded entry desk in window tests: its boxes by name, the focus, the page colour,
// clicks and typing.
#pragma once

#include <QApplication>
#include <QColor>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTest>

#include "entry/config_form.h"
#include "tests/support/typing.h"

namespace zm::test {

inline ConfigForm& desk() { return *loadedEntryDesk(); }
inline QLineEdit& box(const char* name) { return *desk().findChild<QLineEdit*>(name); }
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

}  // namespace zm::test
