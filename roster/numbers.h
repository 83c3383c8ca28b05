// Number helpers shared by every rule: 16-bit stores, integer parts and the two text forms.
#pragma once

#include <cstdint>
#include <string>

namespace zm {

// A fraction stored into a 16-bit cell: rounded half to even (2.5 -> 2, 3.5 -> 4),
// held to the 16-bit range.
std::int16_t toInt16(double value);

// Rounded half to even into 32 bits (the pauses' start mark).
std::int32_t toInt32(double value);

// The integer part of a fraction: the floor (-0.5 -> -1).
std::int64_t intPart(double value);

// Message lines and the points-left box: a non-negative number gets one leading blank.
std::string signedForm(std::int64_t value);

// Stat boxes and side panels: plain digits.
std::string plainDigits(std::int64_t value);

}  // namespace zm
