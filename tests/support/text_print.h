// A failing check prints a text as the player reads it: a QString, and a C string compared
// with one, alike (GoogleTest would print the C string as an address).
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <ostream>
#include <string>

inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace testing::internal {

template <>
class FormatForComparison<const char*, QString> {
 public:
  static std::string Format(const char* value) { return PrintToString(QString::fromUtf8(value)); }
};

template <>
class FormatForComparison<char*, QString> {
 public:
  static std::string Format(char* value) { return PrintToString(QString::fromUtf8(value)); }
};

}  // namespace testing::internal
