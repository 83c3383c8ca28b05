// The stat box check: which texts are numbers, the budget, and the desk's answers.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "entry/stat_check.h"
#include "entry/stat_text.h"

using namespace zm;

// Each case gives a text and the value readStatText must return. Exact halves go to the even
// neighbour (12.5 → 12, 13.5 → 14, -0.5 → 0, -1.5 → -2), and other fractions go to the nearest
// integer. Magnitudes past the limit clamp to ±kStatTextLimit instead of failing to read.
TEST(StatText, ReadsNumbersRoundingHalfToEven) {
  const struct {
    const char* text;
    std::int64_t value;
  } cases[] = {
      {"50", 50},
      {"+50", 50},
      {"-5", -5},
      {" 50  ", 50},
      {"12.5", 12},
      {"13.5", 14},
      {".5", 0},
      {"1.5", 2},
      {"5.", 5},
      {"0.5", 0},
      {"-0.5", 0},
      {"-0.4", 0},
      {"-0.6", -1},
      {"-1.5", -2},
      {"2.4999", 2},
      {"2.5000000000000000000001", 3},  // beyond a double's reach: read from the digits
      {"007", 7},
      {"40000", 40000},
      {"-40000", -40000},
      {"99999999999999999999999999", kStatTextLimit},
      {"-99999999999999999999999999", -kStatTextLimit},
      // Full-width forms read as their half-width ones.
      {"５０", 50},
      {"－５", -5},
      {"＋１２．５", 12},
      {"　３０　", 30},
      {"5０", 50},
  };
  // ASSERT_TRUE returns from the whole test at the first unreadable text, so the cases after it go
  // unchecked. The quotes in the message make leading and trailing blanks visible.
  for (const auto& c : cases) {
    const auto value = readStatText(c.text);
    ASSERT_TRUE(value.has_value()) << '"' << c.text << '"';
    EXPECT_EQ(*value, c.value) << '"' << c.text << '"';
  }
}

// Spaces around a number are accepted but a tab or newline is not. The embedded NUL is built with
// an explicit length because a plain literal would end at it. The last entries are control and
// non-text bytes.
TEST(StatText, OtherTextsAreNoNumber) {
  const std::string notNumbers[] = {
      "",     " ",
      "　",   "abc",
      "5a",   "1.2.3",
      "+",    "-",
      ".",    "+.",
      "--5",  "+-5",
      "5-",   "5+",
      "1e2",  "1,000",
      "0x10", "(5)",
      "¥5",   "５ａ",
      "ＡＢ", "五十",
      "\t5",  "5\n",
      "1 0",  std::string("5\0", 2),
      "\x01", "\xEF\xBC",
      "\xFF",
  };
  // readsAsZero must also refuse every one of these, so an unreadable text never passes as zero.
  for (const std::string& text : notNumbers) {
    EXPECT_FALSE(readStatText(text).has_value()) << '"' << text << '"';
    EXPECT_FALSE(readsAsZero(text)) << '"' << text << '"';
  }
}

// Any spelling of exactly zero counts, with sign, blanks or trailing zeros. "-0.4" does not count
// even though it rounds to 0, and neither does "00001".
TEST(StatText, ZeroIsOnlyAnExactZero) {
  for (const char* zero : {" 0", "0", "-0", "0.000", ".0", "+0."}) EXPECT_TRUE(readsAsZero(zero));
  for (const char* other : {" 100", "0.1", "-0.4", " 30", "00001"})
    EXPECT_FALSE(readsAsZero(other)) << other;
}

namespace {

// One call to checkStat, with the outcome, box text, magistrate line, remaining points and cells
// expected right after it.
struct Step {
  int box;
  const char* text;
  CheckEnd end;
  const char* boxText;  // nullptr: the box keeps what was typed
  const char* bugyo;    // nullptr: the magistrate's line is not touched
  int nokori;
  // Index 0 is never counted; indices 1 to 5 are the five boxes.
  StatEntry after;
};

// The steps run in order on one entry, so each step starts from the cells and points the previous
// step left.
struct Scenario {
  const char* name;
  StatEntry start;
  std::vector<Step> steps;
};

// NOKORI is set consistent with the cells. For example, {0, 60, 20, 20, 0, 0} sums to 100 over
// indices 1..5 and gives NOKORI 0.
DeskEntry entryOf(const StatEntry& stats) {
  DeskEntry entry;
  entry.PARAIN = stats;
  int sum = 0;
  for (int k = 1; k <= 5; ++k) sum += stats[k];
  entry.NOKORI = static_cast<std::int16_t>(100 - sum);
  return entry;
}

}  // namespace

// A box may take at most NOKORI plus its cell's current value. Past that, the cell drops to 0, the
// box shows "0", the over-budget line is given and NOKORI is recounted. On the prefilled page, 0
// left plus attack's 30 allows 30, so 35 is over and NOKORI becomes 30.
TEST(StatCheck, FollowsTheBudgetStepByStep) {
  using enum CheckEnd;
  const char* over = kOverBudgetLine;
  // A rejected text (negative, unreadable or empty) clears the box and zeroes the cell, ending
  // Unchanged if the cell was already 0. "-0.6" rounds to -1 and is rejected, while "-0.4" rounds
  // to 0 and is accepted. 65596 would read as 60 if cut to 16 bits, yet it is still over.
  const Scenario scenarios[] = {
      {"three boxes spend the budget",
       {},
       {{1, "60", PointsLeft, nullptr, nullptr, 40, {0, 60, 0, 0, 0, 0}},
        {2, "20", PointsLeft, nullptr, nullptr, 20, {0, 60, 20, 0, 0, 0}},
        {3, "20", Spent, nullptr, nullptr, 0, {0, 60, 20, 20, 0, 0}}}},
      {"100 in HP spends the budget with attack 0",
       {},
       {{1, "100", Warning, nullptr, kAtLeastOneLine, 0, {0, 100, 0, 0, 0, 0}}}},
      {"halves round to even and the text stays",
       {},
       {{1, "12.5", PointsLeft, nullptr, nullptr, 88, {0, 12, 0, 0, 0, 0}},
        {2, "13.5", PointsLeft, nullptr, nullptr, 74, {0, 12, 14, 0, 0, 0}}}},
      {"a negative or a word empties a box that held 20",
       {0, 20, 20, 0, 0, 0},
       {{2, "-5", PointsLeft, "", nullptr, 80, {0, 20, 0, 0, 0, 0}},
        {1, "abc", PointsLeft, "", nullptr, 100, {0, 0, 0, 0, 0, 0}}}},
      {"an empty box on a cell at 0 changes nothing",
       {0, 30, 0, 0, 0, 0},
       {{2, "", Unchanged, "", nullptr, 70, {0, 30, 0, 0, 0, 0}},
        {3, "-0.6", Unchanged, "", nullptr, 70, {0, 30, 0, 0, 0, 0}}}},
      {"-0.4 counts as 0 and is accepted",
       {0, 30, 0, 0, 0, 0},
       {{2, "-0.4", PointsLeft, nullptr, nullptr, 70, {0, 30, 0, 0, 0, 0}}}},
      {"HP 70 then attack 40 is over the budget",
       {},
       {{1, "70", PointsLeft, nullptr, nullptr, 30, {0, 70, 0, 0, 0, 0}},
        {2, "40", PointsLeft, "0", over, 30, {0, 70, 0, 0, 0, 0}}}},
      {"5 more on a spent page keeps the preview",
       {0, 60, 20, 20, 0, 0},
       {{4, "5", Spent, "0", over, 0, {0, 60, 20, 20, 0, 0}}}},
      {"values past 16 bits neither wrap nor pass",
       {0, 10, 10, 10, 10, 0},
       {{5, "40000", PointsLeft, "0", over, 60, {0, 10, 10, 10, 10, 0}},
        {5, "65596", PointsLeft, "0", over, 60, {0, 10, 10, 10, 10, 0}},  // 60 + 65536
        {5, "-40000", Unchanged, "", nullptr, 60, {0, 10, 10, 10, 10, 0}},
        {5, "999999999999999999999999", PointsLeft, "0", over, 60, {0, 10, 10, 10, 10, 0}},
        {5, "60", Spent, nullptr, nullptr, 0, {0, 10, 10, 10, 10, 60}}}},
      {"a prefilled page: attack 30 changed to 35",
       {0, 40, 30, 10, 10, 10},
       {{2, "35", PointsLeft, "0", over, 30, {0, 40, 0, 10, 10, 10}}}},
      {"lowering a spent cell leaves points",
       {0, 40, 30, 10, 10, 10},
       {{2, "25", PointsLeft, nullptr, nullptr, 5, {0, 40, 25, 10, 10, 10}}}},
      {"full-width digits count",
       {0, 40, 30, 10, 10, 0},
       {{5, "１０", Spent, nullptr, nullptr, 0, {0, 40, 30, 10, 10, 10}}}},
      {"defense left at 0 when the budget is spent",
       {0, 50, 30, 0, 10, 0},
       {{5, "10", Warning, nullptr, kAtLeastOneLine, 0, {0, 50, 30, 0, 10, 10}}}},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    DeskEntry entry = entryOf(s.start);
    // Kept so that a scenario whose last step changes nothing can be checked against its starting
    // points.
    const std::int16_t nokoriBefore = entry.NOKORI;
    for (const Step& step : s.steps) {
      SCOPED_TRACE(step.text);
      const StatCheck r = checkStat(entry, step.box, step.text);
      EXPECT_EQ(r.end, step.end);
      // The text itself is compared only when both sides have one, so a missing text fails once
      // instead of being dereferenced.
      EXPECT_EQ(r.boxText.has_value(), step.boxText != nullptr);
      if (step.boxText && r.boxText) {
        EXPECT_EQ(*r.boxText, step.boxText);
      }
      // EXPECT_STREQ treats two null pointers as equal, so a step with no line checks that bugyo
      // is null.
      EXPECT_STREQ(r.bugyo, step.bugyo);
      EXPECT_EQ(entry.NOKORI, step.nokori);
      EXPECT_EQ(entry.PARAIN, step.after);
      // Every outcome but Unchanged recounts the page.
      EXPECT_EQ(r.recounted, step.end != Unchanged);
    }
    if (s.steps.back().end == Unchanged) {
      EXPECT_EQ(entry.NOKORI, nokoriBefore);
    }
  }
}

// Whatever is typed, the check ends in one of its outcomes and never leaves an entry that the
// confirmation could accept without spending exactly 100 points with HP, attack, defense >= 1.
TEST(StatCheck, FuzzedTextsKeepTheBudget) {
  // A fixed seed makes a failing round come back on every run.
  std::mt19937_64 gen(20261214);
  const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(gen() % n); };
  const std::vector<std::string> pieces = {"0",           "1",
                                           "2",           "5",
                                           "9",           "20",
                                           "35",          "50",
                                           "99",          "100",
                                           "-",           "+",
                                           ".",           " ",
                                           "a",           "Z",
                                           "e",           ",",
                                           "\t",          "\n",
                                           "\x01",        std::string(1, '\0'),
                                           "０",          "５",
                                           "－",          "．",
                                           "　",          "影",
                                           "ー",          "\xFF",
                                           "32767",       "32768",
                                           "40000",       "65536",
                                           "999999999999"};
  DeskEntry entry;
  const auto makeText = [&](int box) -> std::string {
    switch (pick(5)) {
      case 4:  // what the box may hold to spend the budget exactly, as a player would type it
        // This is the largest value the box may hold. With 30 left and a cell of 10 it gives
        // "40.4" or "40 ", both read as 40, spending the page exactly.
        return std::to_string(entry.NOKORI + entry.PARAIN[box]) + (pick(2) ? ".4" : " ");
      case 0:  // a plausible number near the budget, with sign, fraction and blanks
        return std::string(pick(3), ' ') + (pick(4) == 0 ? "-" : "") + std::to_string(pick(120)) +
               (pick(3) == 0 ? "." + std::to_string(pick(100)) : "") + std::string(pick(2), ' ');
      case 1:  // a number far outside 16 bits
        // Up to eleven digits, far beyond the 16-bit range in either sign.
        return (pick(2) ? "-" : "") + std::to_string(gen() % 100000000000ULL);
      case 2: {  // a long text of a thousand pieces
        std::string text;
        for (int i = 0; i < 1000; ++i) text += pieces[pick(pieces.size())];
        return text;
      }
      default: {  // a few pieces
        std::string text;
        for (std::size_t i = pick(6); i > 0; --i) text += pieces[pick(pieces.size())];
        return text;
      }
    }
  };

  // One slot per outcome, indexed by the enumerator's integer value, so the loop at the end
  // expects four outcomes numbered 0 to 3.
  int seen[4] = {};
  int rejected = 0, over = 0;
  // The entry carries over between rounds, so most texts land on pages already partly filled.
  for (int round = 0; round < 20000; ++round) {
    const int box = 1 + static_cast<int>(pick(5));
    const std::string text = makeText(box);
    const StatCheck r = checkStat(entry, box, text);
    ++seen[static_cast<int>(r.end)];
    if (r.boxText && r.boxText->empty()) ++rejected;
    if (r.bugyo && std::string_view(r.bugyo) == kOverBudgetLine) ++over;

    // After any call, each cell lies in 0..100, the cells total at most 100, and NOKORI is exactly
    // what remains.
    int sum = 0;
    for (int k = 1; k <= 5; ++k) {
      ASSERT_GE(entry.PARAIN[k], 0) << text;
      ASSERT_LE(entry.PARAIN[k], 100) << text;
      sum += entry.PARAIN[k];
    }
    ASSERT_LE(sum, 100) << text;
    ASSERT_EQ(entry.NOKORI, 100 - sum) << text;
    if (!r.boxText) {  // the text stayed in the box: it must denote the cell's value
      const auto value = readStatText(text);
      ASSERT_TRUE(value.has_value()) << text;
      ASSERT_EQ(*value, entry.PARAIN[box]) << text;
    }
    // The reset comes before the check below, so a page that drew a warning is never taken for a
    // confirmable one.
    if (r.end == CheckEnd::Warning) entry = DeskEntry{};  // the desk resets the page
    // A page with nothing left is what confirmation accepts. It must have ended Spent or
    // Unchanged, with HP, attack and defense each at least 1.
    if (entry.NOKORI == 0) {
      ASSERT_TRUE(r.end == CheckEnd::Spent || r.end == CheckEnd::Unchanged) << text;
      ASSERT_GE(entry.PARAIN[1], 1);
      ASSERT_GE(entry.PARAIN[2], 1);
      ASSERT_GE(entry.PARAIN[3], 1);
    }
    // Only about one spent page in three moves on. The others stay, so later texts also hit a
    // spent page.
    if (r.end == CheckEnd::Spent && pick(3) == 0) entry = DeskEntry{};  // confirmed: next page
  }
  // The generator reached every outcome, so the invariants above were tried on each.
  for (int end = 0; end < 4; ++end) EXPECT_GT(seen[end], 0) << "outcome " << end;
  // Both the emptying of a box and the over-budget line must have been produced at least once.
  EXPECT_GT(rejected, 0);
  EXPECT_GT(over, 0);
}
