// The focus mark in window tests: a control that has the focus, however it came, looks as it
// does when the keyboard brought the focus to it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QRect>
#include <QTest>
#include <QWidget>
#include <string>

#include "tests/support/pixels.h"

namespace zm::test {

// A widget as drawn now, its pending paints served first.
inline QImage drawnNow(QWidget& w) {
  QApplication::processEvents();
  return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Where two drawings of the same size differ, for a failure message.
inline std::string differences(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return "the drawings differ in size";
  const PixelDifference d = pixelDifference(a, b);
  return std::to_string(d.count) + " pixels differ, within (" + std::to_string(d.where.x()) + ", " +
         std::to_string(d.where.y()) + ") " + std::to_string(d.where.width()) + " x " +
         std::to_string(d.where.height());
}

// Expects `control`, which has the focus, to show the mark the keyboard gives it: its window
// looks, pixel for pixel, as it does once Tab has taken the focus away and Shift+Tab has brought
// it back. The control's look with the focus elsewhere must differ from that look, or the
// comparison would prove nothing.
inline void expectKeyboardsFocusMark(QWidget& control) {
  ASSERT_TRUE(control.hasFocus()) << control.objectName().toStdString() << " has no focus";
  QWidget& window = *control.window();
  const QImage given = drawnNow(window);

  QTest::keyClick(&control, Qt::Key_Tab);
  ASSERT_FALSE(control.hasFocus())
      << "Tab left the focus on " << control.objectName().toStdString();
  const QImage without = drawnNow(control);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_TRUE(control.hasFocus()) << "Shift+Tab did not bring the focus back to "
                                  << control.objectName().toStdString();
  const QImage byKeyboard = drawnNow(window);

  EXPECT_TRUE(without != drawnNow(control))
      << control.objectName().toStdString() << " looks the same with the focus and without it";
  EXPECT_TRUE(given == byKeyboard) << control.objectName().toStdString()
                                   << " shows no focus mark until the keyboard moves the focus: "
                                   << differences(given, byKeyboard);
}

}  // namespace zm::test
