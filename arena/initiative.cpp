// Initiative and attack rolls: first strike, base damage, critical hits, the transformer's
// change of job, whiffs and loss of balance, and the roll for a consecutive action.
#include <algorithm>
#include <cmath>
#include <string>

#include "arena/bout.h"
#include "roster/jobs.h"
#include "roster/numbers.h"

namespace zm {

namespace {
constexpr const char* kHensinHead = "は 「";
constexpr const char* kHensinTail = "」 に変身した！";
constexpr const char* kWhiffHead = "スカッ！";
constexpr const char* kWhiffTail = "は攻撃はむなしく空を切った！";
constexpr const char* kLostBalance = " は体勢を崩した！ 大ピンチ！";
}  // namespace

void Bout::SENKO() {
  random_.reseed();
  const int eastSpeed = roster_.PARA(kSpeed, kEast);
  const int westSpeed = roster_.PARA(kSpeed, kWest);
  // Equal speeds favour West.
  const Side faster = eastSpeed > westSpeed ? kEast : kWest;
  const Side slower = faster == kEast ? kWest : kEast;
  SEME = faster;
  UKE = slower;
  const int gap = roster_.PARA(kSpeed, faster) - roster_.PARA(kSpeed, slower);
  const int e = roll(random_, 101);
  // e < (100 - gap) / 4 + (luck + 1) / 2, kept exact in quarters.
  if (4 * e < (100 - gap) + 2 * (roster_.PARA(kLuck, slower) + 1)) {
    SEME = slower;
    UKE = faster;
  }
}

void Bout::KOUGEKI() {
  const std::int16_t A = toInt16(std::sqrt(double(roster_.PARA(kAttack, SEME))) * 1.8);
  const double u1 = random_.draw();
  const double u2 = random_.draw();
  const int defense = roster_.PARA(kDefense, UKE);
  // The game forms this product in single precision. A draw of 1 - 2^-25 or more rounds to
  // 1.0f, which would let x reach defense / 2; the draw is held to the largest float below 1.
  // Below 1 the product stays below defense / 2: for a half-defense that is not a power of
  // two, its shortfall is more than half a step of the float grid there.
  const float draw = std::min(static_cast<float>(u1), std::nextafter(1.0f, 0.0f));
  const float product = draw * (static_cast<float>(defense) / 2.0f);
  const auto x = intPart(product);
  const std::int16_t B = toInt16(std::sqrt(double(x)) + double(intPart(u2 * 2)));
  const std::int16_t C = toInt16(B + std::sqrt(double(defense)));
  DAMAGE = static_cast<std::int16_t>(A - C);
  if (DAMAGE < 2) DAMAGE = static_cast<std::int16_t>(intPart(random_.draw() * 2) + 1);
}

void Bout::KAISINP() {
  const int a = roll(random_, 190);
  if (a >= roster_.PARA(kLuck, SEME) + 1) return;
  KAISIN = Flag::ON;
  stage_.showMarker(SEME, Marker::Light);
  const std::int16_t D = DAMAGE;
  if (D >= 1 && D <= 3) {
    // The small scales add a roll of 1, which is always 0 but is still drawn.
    const auto zero = intPart(random_.draw() * 1);
    DAMAGE = static_cast<std::int16_t>(std::max<std::int64_t>(3 * D + zero, 4));
  } else if (D >= 4 && D <= 6) {
    const auto zero = intPart(random_.draw() * 1);
    DAMAGE = static_cast<std::int16_t>(2 * D + zero);
  } else {
    DAMAGE = toInt16(1.5 * D);
  }
}

void Bout::HENSINP() {
  const auto r = static_cast<std::int16_t>(roll(random_, 10));
  if (HENSIN[SEME] != Flag::ON) return;
  roster_.PARA(kJob, SEME) = r;
  std::string jobName;
  JOBmei(r, jobName);
  stage_.startTimer();
  stage_.setLine(3, roster_.CHARANAME(kName, SEME) + kHensinHead + jobName + kHensinTail);
  stage_.showPose(SEME, r, 0);
  stage_.pause(2);
}

void Bout::SIPPAI() {
  if (KAISIN == Flag::ON) return;
  const int luck = roster_.PARA(kLuck, SEME);
  const int a = roll(random_, 100);
  // a < 25 - luck * 3 / 4, kept exact in quarters.
  if (4 * a >= 100 - 3 * luck) return;
  const std::string& name = roster_.CHARANAME(kName, SEME);
  stage_.moveSprite(SEME, kStepInLeft[SEME]);
  stage_.showPose(SEME, roster_.PARA(kJob, SEME), 1);
  KARABURI = Flag::ON;
  stage_.startTimer();
  stage_.setLine(3, kWhiffHead + name + kWhiffTail);
  DAMAGE = 0;
  stage_.pause(2);
  const int b = roll(random_, 100);
  if (b >= 100 - luck) return;
  stage_.showPose(SEME, roster_.PARA(kJob, SEME), 3);
  KUZUSI[SEME] = Flag::ON;
  stage_.startTimer();
  stage_.setLine(3, name + kLostBalance);
  stage_.pause(2);
}

void Bout::RENZOKUHYOJI() {
  const int a = roll(random_, 105);
  if (RENZOKU == Flag::ON || roster_.PARA(kHp, UKE) == 0) {
    RENZOKU = Flag::OFF;
    return;
  }
  const int speed = roster_.PARA(kSpeed, SEME);
  const int other = roster_.PARA(kSpeed, UKE);
  const int luck = roster_.PARA(kLuck, SEME);
  // a < speed / 3 + (speed - other) + luck * 2 / 5, kept exact in fifteenths.
  if (15 * a < 5 * speed + 15 * (speed - other) + 6 * luck) {
    RENZOKU = Flag::ON;
    --KOUDOU;
  }
}

}  // namespace zm
