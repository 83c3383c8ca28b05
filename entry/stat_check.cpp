// The stat box check: reading the value, holding it to the budget, and what the desk shows.
#include "entry/stat_check.h"

#include "entry/stat_text.h"

namespace zm {

namespace {
// Summed wider than a cell, so no value read from a box can overflow it.
std::int64_t othersThan(const DeskEntry& entry, int k) {
  std::int64_t sum = 0;
  for (int i = 1; i <= 5; ++i) {
    if (i != k) sum += entry.PARAIN[i];
  }
  return sum;
}
std::int64_t total(const DeskEntry& entry) { return othersThan(entry, 0); }
}  // namespace

StatCheck checkStat(DeskEntry& entry, int k, std::string_view text) {
  StatCheck result;
  std::int16_t& cell = entry.PARAIN.at(k);

  const std::optional<std::int64_t> value = readStatText(text);
  if (!value || *value < 0) {
    // Rejected: the box is emptied without a word; a cell already at 0 ends the check here.
    result.boxText = "";
    if (cell <= 0) return result;
    cell = 0;
  } else if (*value + othersThan(entry, k) > kBudget) {
    result.boxText = "0";
    cell = 0;
    result.bugyo = kOverBudgetLine;
  } else {
    cell = static_cast<std::int16_t>(*value);
  }

  entry.NOKORI = static_cast<std::int16_t>(kBudget - total(entry));
  result.recounted = true;
  if (entry.NOKORI != 0) {
    result.end = CheckEnd::PointsLeft;
  } else if (entry.PARAIN[kHp] < 1 || entry.PARAIN[kAttack] < 1 || entry.PARAIN[kDefense] < 1) {
    result.end = CheckEnd::Warning;
    result.bugyo = kAtLeastOneLine;
  } else {
    result.end = CheckEnd::Spent;
  }
  return result;
}

}  // namespace zm
