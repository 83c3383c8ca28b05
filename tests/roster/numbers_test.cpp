// Rounding into 16 bits, floors and the two text forms of numbers.
#include <gtest/gtest.h>

#include "roster/numbers.h"

using namespace zm;

// Ties go to the even neighbour (2.5 to 2, 3.5 to 4, -2.5 to -2), other values go to the nearest,
// and values past the 16-bit range clamp to 32767 or -32768.
TEST(Numbers, StoresRoundHalfToEven) {
  const struct {
    double in;
    std::int16_t out;
  } cases[] = {{2.5, 2},     {3.5, 4},      {-2.5, -2},         {0.5, 0},   {1.5, 2},
               {2.4999, 2},  {2.5001, 3},   {-0.6, -1},         {-0.4, 0},  {12.5, 12},
               {13.5, 14},   {40000, 32767}, {-40000, -32768}, {0.0, 0}};
  for (const auto& c : cases) EXPECT_EQ(toInt16(c.in), c.out) << c.in;
}

TEST(Numbers, IntegerPartFloors) {
  EXPECT_EQ(intPart(0.99), 0);
  EXPECT_EQ(intPart(5.0), 5);
  // -0.5 gives -1, so negative values move down rather than toward zero.
  EXPECT_EQ(intPart(-0.5), -1);
}

TEST(Numbers, SignedFormGivesNonNegativesOneBlank) {
  EXPECT_EQ(signedForm(5), " 5");
  EXPECT_EQ(signedForm(0), " 0");
  EXPECT_EQ(signedForm(-4), "-4");
  EXPECT_EQ(signedForm(12), " 12");
  EXPECT_EQ(plainDigits(5), "5");
  EXPECT_EQ(plainDigits(0), "0");
}
