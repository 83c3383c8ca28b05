// Number helpers: banker's rounding into 16 and 32 bits, floors and the text forms.
#include "roster/numbers.h"

#include <cmath>
#include <limits>

namespace zm {

namespace {
// Exact halves go to the even neighbour. For 2.5 the floor is 2, which is even, so the result is
// 2. For -2.5 the floor is -3, fmod gives -1, so the result is -2.
double roundHalfEven(double value) {
  const double floor = std::floor(value);
  const double diff = value - floor;
  if (diff > 0.5) return floor + 1.0;
  if (diff < 0.5) return floor;
  return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

template <typename T>
T clampTo(double value) {
  // NaN becomes 0, and out-of-range values stop at the limit: 40000 into 16 bits gives 32767.
  if (std::isnan(value)) return 0;
  const double lo = std::numeric_limits<T>::min();
  const double hi = std::numeric_limits<T>::max();
  if (value < lo) return std::numeric_limits<T>::min();
  if (value > hi) return std::numeric_limits<T>::max();
  return static_cast<T>(value);
}
}  // namespace

std::int16_t toInt16(double value) { return clampTo<std::int16_t>(roundHalfEven(value)); }

std::int32_t toInt32(double value) { return clampTo<std::int32_t>(roundHalfEven(value)); }

std::int64_t intPart(double value) { return static_cast<std::int64_t>(std::floor(value)); }

std::string signedForm(std::int64_t value) {
  // 5 gives " 5", 0 gives " 0" and -5 gives "-5", so the minus sign takes the blank's place.
  return value >= 0 ? " " + std::to_string(value) : std::to_string(value);
}

std::string plainDigits(std::int64_t value) { return std::to_string(value); }

}  // namespace zm
