// How the desk reads what a player typed into a stat box.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zm {

// Values beyond this size are all alike to the desk: far past the budget, or far below 0.
inline constexpr std::int64_t kStatTextLimit = 1'000'000'000;

// The number a stat box stands for, rounded half to even to a whole number, or nothing when
// the text is not a number. A number is: blanks, an optional "+" or "-", digits with at most
// one ".", at least one digit, blanks. Full-width digits, signs, point and blank count as
// their half-width forms, since a player may leave the input method in full-width mode.
// Magnitudes beyond kStatTextLimit come back as +/-kStatTextLimit.
std::optional<std::int64_t> readStatText(std::string_view text);

// True when the text is a number whose value is exactly zero (" 0", "0.0", "-0").
bool readsAsZero(std::string_view text);

}  // namespace zm
