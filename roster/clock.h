// The steady clock that paces the game: elapsed seconds, from any origin.
#pragma once

namespace zm {

class Clock {
 public:
  virtual ~Clock() = default;
  // Elapsed seconds with their fraction, from any origin; never wraps or jumps back.
  virtual double seconds() const = 0;
};

}  // namespace zm
