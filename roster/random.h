// Where the game's chance comes from: a source of draws in [0, 1) that can be reseeded.
#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace zm {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A uniform draw in [0, 1); never 1.0.
  virtual double draw() = 0;
  // Reseed from the time of day.
  virtual void reseed() = 0;
};

// A roll of n: the integer part of a draw times n, so 0 to n - 1.
int roll(RandomSource& random, int n);

// The real generator: a 64-bit Mersenne Twister turned into doubles by hand, so that a seed
// plays the same bouts with every standard library.
class SystemRandom : public RandomSource {
 public:
  SystemRandom();
  explicit SystemRandom(std::uint64_t seed) : engine_(seed) {}
  double draw() override;
  void reseed() override;

 private:
  std::mt19937_64 engine_;
};

// Hands out given draws in order. Drawing past the end throws ScriptExhausted; a test then
// checks remaining() == 0 to see that nothing was left undrawn. Reseeding draws nothing.
class ScriptedRandom : public RandomSource {
 public:
  struct ScriptExhausted : std::logic_error {
    using std::logic_error::logic_error;
  };
  ScriptedRandom() = default;
  explicit ScriptedRandom(std::vector<double> draws) : draws_(draws.begin(), draws.end()) {}
  void push(double value) { draws_.push_back(value); }
  double draw() override;
  void reseed() override { ++reseeds_; }
  std::size_t remaining() const { return draws_.size(); }
  int reseeds() const { return reseeds_; }
  int drawn() const { return drawn_; }

 private:
  std::deque<double> draws_;
  int reseeds_ = 0;
  int drawn_ = 0;
};

// The draw that makes a roll of n come out as k (the middle of its interval).
double drawFor(int k, int n);

// The source the game draws from: the real generator unless a test installs another.
RandomSource& gameRandom();
void setGameRandom(RandomSource* random);

}  // namespace zm
