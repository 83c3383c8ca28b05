// The receiver's reply and the damage: the shadow's reflection, dodges, guards, the hit itself,
// the HP summary and the shake of a hard-hit fighter.
#include <string>

#include "arena/bout.h"
#include "roster/jobs.h"
#include "roster/numbers.h"

namespace zm {

namespace {
constexpr const char* kReflectLine = "影 奥義・不知火！";
constexpr const char* kReflectHead = "なんと、";
constexpr const char* kReflectTail = "は攻撃をはじきかえした？！";
constexpr const char* kReflectedDamageHead = "は";
constexpr const char* kReflectedDamageTail = "のダメージをうけた";

constexpr const char* kNinjaDodgeLine = "忍法 分身の術！";
constexpr const char* kIdlerDodgeTail = " は寝返りをうった？？";
constexpr const char* kShadowDodgeLine = "影 奥義・月影！";
constexpr const char* kThiefDodgeTail = " は銭をばらまいた？？";
constexpr const char* kThiefDistractionTail = " が気をとられている その隙に・・・";
constexpr const char* kDodgedTail = " は攻撃をかわした！";

constexpr const char* kArmourGuardTail = " の鉄壁の防御！！";
constexpr const char* kShogunGuardTail = " の防御陣！！";
constexpr const char* kKomusoGuardTail = " は籠を深くかぶった！！";

constexpr const char* kNoDamageTail = " はダメージを受けていない";
constexpr const char* kDamageHead = "は";
constexpr const char* kDamageTail = " のダメージをうけた";
constexpr const char* kSummaryColon = ":";
constexpr const char* kSummaryGap = "   ";
}  // namespace

// Resolves the receiver's reply to an attack and then the hit: an off-balance receiver gets no
// reply, otherwise a shadow may reflect a critical hit, and failing that the receiver may dodge or
// guard. A reflection returns at once, so the receiver's HP and the summary line stay untouched.
void Bout::DAMAGEHYOJI() {
  const auto name = [this](Side side) -> const std::string& {
    return roster_.CHARANAME(kName, side);
  };
  const auto job = [this](Side side) { return roster_.PARA(kJob, side); };
  // An HP that falls below 1 is a knock-out.
  const auto lowerHp = [this](Side side) {
    std::int16_t& hp = roster_.PARA(kHp, side);
    // The subtraction is done in int, so a large DAMAGE cannot wrap the int16 HP; for example, HP
    // 5 and DAMAGE 7 leave -2, which is stored as 0 and sets KOUDOU to 9.
    const int left = hp - DAMAGE;
    if (left < 1) {
      hp = 0;
      KOUDOU = 9;
    } else {
      hp = static_cast<std::int16_t>(left);
    }
  };

  const auto reflect = [&] {
    stage_.setLine(3, kReflectLine);
    stage_.hideMarker(SEME);
    stage_.showMarker(UKE, Marker::Light);
    stage_.pause(2);
    stage_.hideMarker(UKE);
    stage_.startTimer();
    stage_.setLine(3, kReflectHead + name(UKE) + kReflectTail);
    stage_.pause(2);
    stage_.showPose(SEME, job(SEME), 2);
    // For example, DAMAGE 9 comes back to the attacker as 9 * 2 / 3 = 6.
    DAMAGE = toInt16(DAMAGE * 2 / 3.0);
    stage_.startTimer();
    stage_.setLine(3,
                   name(SEME) + kReflectedDamageHead + signedForm(DAMAGE) + kReflectedDamageTail);
    // A negative amount, left by a sumo wrestler's move, heals the attacker.
    lowerHp(SEME);
    // Only the attacker's HP box changes here.
    stage_.setPanelBox(SEME, kHp, plainDigits(roster_.PARA(kHp, SEME)));
  };

  // Job lines come first and then the common dodge; with DAMAGE at 0, the check below shows the
  // no-damage line.
  const auto dodge = [&] {
    stage_.startTimer();
    switch (job(UKE)) {
      case kNinja:
        stage_.setLine(3, kNinjaDodgeLine);
        break;
      case kIdler:
        stage_.setLine(3, name(UKE) + kIdlerDodgeTail);
        break;
      case kShadow:
        stage_.setLine(3, kShadowDodgeLine);
        break;
      case kThief:
        stage_.setLine(3, name(UKE) + kThiefDodgeTail);
        stage_.pause(1);
        stage_.setLine(3, name(SEME) + kThiefDistractionTail);
        stage_.pause(1);
        break;
      default:
        break;
    }
    stage_.pause(1);
    // The receiver's sprite goes to its named dodge position, not back home.
    stage_.moveSprite(UKE, kDodgeLeft[UKE]);
    stage_.showPose(UKE, job(UKE), 0);
    stage_.startTimer();
    stage_.setLine(3, name(UKE) + kDodgedTail);
    DAMAGE = 0;
    stage_.pause(2);
  };

  // For example, DAMAGE 10 becomes 5 for armour and 4 for a komuso, while a shogun's 6.67 is left
  // to toInt16.
  const auto guard = [&] {
    stage_.startTimer();
    switch (job(UKE)) {
      case kArmour:
        DAMAGE = toInt16(DAMAGE / 2.0);
        stage_.setLine(3, name(UKE) + kArmourGuardTail);
        break;
      case kShogun:
        DAMAGE = toInt16(DAMAGE * 2 / 3.0);
        stage_.setLine(3, name(UKE) + kShogunGuardTail);
        break;
      case kKomuso:
        DAMAGE = toInt16(DAMAGE * 2 / 5.0);
        stage_.setLine(3, name(UKE) + kKomusoGuardTail);
        break;
      default:
        // A job without a guard still spends the second.
        break;
    }
    stage_.pause(1);
  };

  // The flag is read once, before any reply; an off-balance receiver skips every roll here, and
  // its damage doubles further down.
  const bool offBalance = KUZUSI[UKE] == Flag::ON;
  if (!offBalance) {
    const int speed = roster_.PARA(kSpeed, UKE);
    const int luck = roster_.PARA(kLuck, UKE);
    // This roll is drawn for every job, even where it cannot matter, so the draws after it keep
    // their order.
    const int r = roll(random_, 103);
    // r < speed / 2 + luck, kept exact in halves.
    if (job(UKE) == kShadow && KAISIN == Flag::ON && 2 * r < speed + 2 * luck) {
      reflect();
      return;
    }
    const auto d = intPart(random_.draw() * 103 + 1);
    // d < speed * 1.06 + luck / 2, kept exact in fiftieths.
    if (50 * d < 53 * speed + 25 * luck && KAISIN == Flag::OFF && KARABURI == Flag::OFF) {
      dodge();
    } else if (KARABURI == Flag::OFF) {
      const int g = roll(random_, 120);
      if (g < luck + 15) guard();
    }
  }

  // A whiff, a dodge or a guard that leaves DAMAGE below 1 ends the turn here; a negative amount
  // does not heal the receiver.
  if (DAMAGE < 1) {
    stage_.setLine(3, name(UKE) + kNoDamageTail);
    return;
  }
  if (offBalance) DAMAGE = toInt16(DAMAGE * 2.0);
  stage_.showPose(UKE, job(UKE), 2);
  // Only doubled or critical hits shake the sprite, and the timer is restarted after the shake.
  if (offBalance || KAISIN == Flag::ON) {
    Yurasu();
    stage_.startTimer();
  }
  stage_.setLine(3, name(UKE) + kDamageHead + signedForm(DAMAGE) + kDamageTail);
  lowerHp(UKE);
  stage_.pause(2);
  stage_.setLine(3, name(kEast) + kSummaryColon + signedForm(roster_.PARA(kHp, kEast)) +
                        kSummaryGap + name(kWest) + kSummaryColon +
                        signedForm(roster_.PARA(kHp, kWest)));
  stage_.pause(1);
  // Only the receiver's HP box is refreshed; the attacker's box changes only on a reflection.
  stage_.setPanelBox(UKE, kHp, plainDigits(roster_.PARA(kHp, UKE)));
}

void Bout::Yurasu() { stage_.shake(UKE); }

}  // namespace zm
