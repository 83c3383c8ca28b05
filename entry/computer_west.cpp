// The computer-made West: a mode roll, a specialist's presets, the fill and the luck.
#include "entry/computer_west.h"

#include <cmath>

#include "roster/numbers.h"

namespace zm {

namespace {

struct Pair {
  int first, second, d;
};
// Kinds 6 to 9: the two stats a pair specialist is strong in.
constexpr Pair kPairs[] = {
    {kSpeed, kLuck, 5},
    {kAttack, kDefense, 4},
    {kAttack, kSpeed, 3},
    {kDefense, kLuck, 2},
};

// Writes the presets of a specialist into West's slots; returns their sum.
int preset(Roster& roster, int kind, RandomSource& random) {
  if (kind <= 5) {
    const auto value = static_cast<std::int16_t>(50 + roll(random, 5));
    roster.PARA(kind, kWest) = value;
    return value;
  }
  if (kind <= 9) {
    const Pair& pair = kPairs[kind - 6];
    roster.PARA(pair.first, kWest) = static_cast<std::int16_t>(35 + roll(random, 5));
    random.reseed();
    const double r1 = random.draw();
    const double r2 = random.draw();
    roster.PARA(pair.second, kWest) = toInt16(35.0 + static_cast<double>(intPart(r1 * 5)) +
                                              std::sqrt(double(intPart(r2 * pair.d))));
    return roster.PARA(pair.first, kWest) + roster.PARA(pair.second, kWest);
  }
  for (int slot = kHp; slot <= kLuck; ++slot) roster.PARA(slot, kWest) = 20;
  return 100;
}

}  // namespace

void JIDOSET(Roster& roster, StatEntry& PARAIN, std::int16_t& JOBCODE, std::string& jobText,
             JobPicture& picture, RandomSource& random) {
  random.reseed();
  int sum = 0;
  const int mode = 1 + roll(random, 2);
  if (mode == 2) {
    random.reseed();
    const int kind = 1 + roll(random, 10);
    sum = preset(roster, kind, random);
  }

  // Each stat not preset is drawn under a bound that grows by one per slot; a draw that
  // crosses it is taken back and drawn anew. Luck is never drawn.
  for (int i = kHp; i <= kSpeed; ++i) {
    if (roster.PARA(i, kWest) >= 1) {
      PARAIN[i] = roster.PARA(i, kWest);
      continue;
    }
    for (;;) {
      const int v = 1 + roll(random, 90);
      PARAIN[i] = static_cast<std::int16_t>(v);
      sum += v;
      if (sum <= 95 + i) break;
      sum -= v;
    }
  }
  PARAIN[kLuck] = roster.PARA(kLuck, kWest) > 19 ? roster.PARA(kLuck, kWest)
                                                 : static_cast<std::int16_t>(100 - sum);

  JOBset(PARAIN, kWest, JOBCODE, picture);
  JOBmei(JOBCODE, jobText);

  roster.CHARANAME(kName, kWest) = kComputerName;
  roster.CHARANAME(kJobName, kWest) = jobText;
  for (int i = kHp; i <= kLuck; ++i) roster.PARA(i, kWest) = PARAIN[i];
  roster.PARA(kJob, kWest) = JOBCODE;
}

}  // namespace zm
