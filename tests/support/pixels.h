// Where two drawings of a window test differ, pixel by pixel.
#pragma once

#include <QImage>
#include <QRect>

namespace zm::test {

struct PixelDifference {
  int count = 0;  // how many pixels differ
  QRect where;    // the smallest rectangle holding them
};

// Both drawings must be of one size.
inline PixelDifference pixelDifference(const QImage& a, const QImage& b) {
  PixelDifference d;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) {
        ++d.count;
        d.where |= QRect(x, y, 1, 1);
      }
  return d;
}

}  // namespace zm::test
