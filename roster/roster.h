// The roster: both entrants' stats and names, the game-mode flags and the sound folder.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zm {

using Side = std::int16_t;  // 1 East (東), 2 West (西)
inline constexpr Side kEast = 1;
inline constexpr Side kWest = 2;

// Stat slots of PARA.
inline constexpr int kHp = 1;
inline constexpr int kAttack = 2;
inline constexpr int kDefense = 3;
inline constexpr int kSpeed = 4;
inline constexpr int kLuck = 5;
inline constexpr int kJob = 7;

// Fields of CHARANAME.
inline constexpr int kName = 1;
inline constexpr int kJobName = 2;

struct Roster {
  // PARA(slot, side): slots 1..7 (6 never used), sides 1 and 2; index 0 is never touched.
  std::int16_t& PARA(int slot, int side) { return para_.at(slot).at(side); }
  std::int16_t PARA(int slot, int side) const { return para_.at(slot).at(side); }
  // CHARANAME(1, side) the name, CHARANAME(2, side) the job-name text.
  std::string& CHARANAME(int field, int side) { return names_.at(field).at(side); }
  const std::string& CHARANAME(int field, int side) const { return names_.at(field).at(side); }

  std::int16_t HITORI = 0;     // 1 when the computer makes West
  std::int16_t YARINAOSI = 0;  // 1 once a redo of the registration was chosen; never reset
  std::string APPDIR;          // the current directory at start-up

 private:
  std::array<std::array<std::int16_t, 3>, 8> para_{};
  std::array<std::array<std::string, 3>, 3> names_{};
};

// The game's one roster, alive for the whole run.
Roster& theRoster();

}  // namespace zm
