// A small bout for the rule tests: two named fighters, a recording stage and scripted rolls.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/bout.h"
#include "arena/log_stage.h"
#include "roster/random.h"
#include "roster/roster.h"

namespace zm {

inline const std::string kEastName = "東山";
inline const std::string kWestName = "西川";

class RulesTest : public ::testing::Test {
 protected:
  RulesTest() {
    roster.CHARANAME(kName, kEast) = kEastName;
    roster.CHARANAME(kName, kWest) = kWestName;
    fighter(kEast, {50, 20, 20, 20, 20}, 0);
    fighter(kWest, {50, 20, 20, 20, 20}, 0);
    bout.SEME = kEast;
    bout.UKE = kWest;
    bout.TURN = 1;
  }

  struct Stats {
    std::int16_t hp, attack, defense, speed, luck;
  };
  void fighter(Side side, Stats s, std::int16_t job) {
    roster.PARA(kHp, side) = s.hp;
    roster.PARA(kAttack, side) = s.attack;
    roster.PARA(kDefense, side) = s.defense;
    roster.PARA(kSpeed, side) = s.speed;
    roster.PARA(kLuck, side) = s.luck;
    roster.PARA(kJob, side) = job;
  }
  std::int16_t& stat(int slot, Side side) { return roster.PARA(slot, side); }

  // Scripts the rolls: each pair is (k, n), the roll of n that comes out as k.
  void rolls(std::initializer_list<std::pair<int, int>> list) {
    for (const auto& [k, n] : list) random.push(drawFor(k, n));
  }
  void draws(std::initializer_list<double> list) {
    for (double d : list) random.push(d);
  }

  const std::vector<std::string>& log() const { return stage.lines(); }
  // The lines of the log that start with `prefix`.
  std::vector<std::string> only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& line : stage.lines()) {
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    }
    return out;
  }

  Roster roster;
  LogStage stage;
  ScriptedRandom random;
  Bout bout{roster, stage, random};
};

using Log = std::vector<std::string>;

}  // namespace zm
