// The check a stat box runs when it loses the focus: the 100-point budget and its answers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "roster/jobs.h"

namespace zm {

inline constexpr std::int16_t kBudget = 100;

// The magistrate's answers.
inline constexpr char kOverBudgetLine[] = "百を越えておるぞ！";
inline constexpr char kAtLeastOneLine[] = "体力、攻撃力、防御力は一以上にすべし";
// JobText while points are left after a check (one blank longer than a fresh page's).
inline constexpr char kPointsLeftJobText[] = "    ?     ";

// The entry being made on the desk: PARAIN(1..5) and the points left NOKORI.
struct DeskEntry {
  StatEntry PARAIN{};
  std::int16_t NOKORI = kBudget;
};

enum class CheckEnd {
  Unchanged,   // the box was emptied on a cell that already held 0: nothing else changes
  PointsLeft,  // clear the job picture; JobText shows kPointsLeftJobText
  Spent,       // job preview and the focus to OKComm
  Warning,     // kAtLeastOneLine for two seconds, then the page resets
};

struct StatCheck {
  CheckEnd end = CheckEnd::Unchanged;
  std::optional<std::string> boxText;  // set when the check rewrote the box ("" or "0")
  const char* bugyo = nullptr;         // the magistrate's line, when the check gives one
  bool recounted = false;              // NOKORI was recomputed: Nokoritext shows it anew
};

// Checks box k (1..5) holding `text` against the entry and updates the entry. Whatever the
// text, afterwards every cell holds 0 to 100, the cells total at most 100, NOKORI is 100 minus
// that total, and the end is Spent only with the total at 100 and HP, attack, defense >= 1.
StatCheck checkStat(DeskEntry& entry, int k, std::string_view text);

}  // namespace zm
