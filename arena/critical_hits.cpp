// Special moves: each job's critical-hit move, the komuso's drain, and the attacker's step-in.
#include <cmath>
#include <string>

#include "arena/bout.h"
#include "roster/jobs.h"
#include "roster/numbers.h"

namespace zm {

namespace {
constexpr const char* kCriticalLine = "かいしんの一撃だ！！！";
constexpr const char* kSumoLine = "つっぱり！つっぱり！";
constexpr const char* kKaratekaLine = "でた！ ｼﾞｬﾝﾋﾟﾝｸﾞ空手ﾁｮｯﾌﾟ!!!";
constexpr const char* kThiefLine = "ﾄﾞﾒｷｵ直伝、目にもとまらぬ盗みの手口！！";
constexpr const char* kIdlerTail = " は遊んでいる？？？";
constexpr const char* kShadowLine = "影 奥義・黒一閃！";
constexpr const char* kShogunLine = "秘技、満月斬り！！！";
constexpr const char* kNinjaLine = "忍法 火炎の術！！！";
constexpr const char* kFluteTail = " は尺八を吹いた!";
constexpr const char* kDrainedTail = " は力が抜けていく～";

// The flute takes a tenth, rounded half to even, and never below 1.
std::int16_t drained(std::int16_t value) {
  // Example: a value of 20 gives 9.0 × 20 / 10.0 = 18; a value of 0 gives 0, which the floor then
  // lifts to 1.
  const std::int16_t lowered = toInt16(9.0 * value / 10.0);
  return lowered < 1 ? std::int16_t{1} : lowered;
}
}  // namespace

// Runs after the attack rolls have set DAMAGE, KAISIN and KARABURI, and before DAMAGEHYOJI uses
// DAMAGE. A critical hit replaces DAMAGE by a job-specific formula, and any action that is not a
// whiff then steps the attacker in.
void Bout::KAISINHYOJI() {
  const std::int16_t job = roster_.PARA(kJob, SEME);
  if (KAISIN == Flag::ON) {
    const std::string& name = roster_.CHARANAME(kName, SEME);
    // The rolled damage, kept as a double so every formula below can take square roots of it
    // before toInt16 brings the result back.
    const double D = DAMAGE;
    // The komuso does not raise the damage. It lowers UKE's attack and defense in the roster and
    // on the panel, then deals a fixed 1.
    if (job == kKomuso) {
      stage_.setLine(3, name + kFluteTail);
      stage_.pause(2);
      stage_.setLine(3, roster_.CHARANAME(kName, UKE) + kDrainedTail);
      std::int16_t& attack = roster_.PARA(kAttack, UKE);
      std::int16_t& defense = roster_.PARA(kDefense, UKE);
      attack = drained(attack);
      defense = drained(defense);
      stage_.setPanelBox(UKE, kAttack, plainDigits(attack));
      stage_.setPanelBox(UKE, kDefense, plainDigits(defense));
      DAMAGE = 1;
      stage_.pause(2);
      stage_.startTimer();
      stage_.setLine(3, kCriticalLine);
      stage_.pause(1);
      stage_.hideMarker(SEME);
      // The komuso plays from where it stands: no step-in.
      return;
    }
    switch (job) {
      case kSumo:
        stage_.setLine(3, kSumoLine);
        // Example: D = 10, attacker HP 49 and TURN 4 give 10 + 7 − 2 × 2 = 13, so this bonus
        // shrinks as the bout goes on.
        DAMAGE =
            toInt16(D + std::sqrt(double(roster_.PARA(kHp, SEME))) - std::sqrt(double(TURN)) * 2);
        break;
      case kKarateka:
        stage_.setLine(3, kKaratekaLine);
        // Example: D = 16 gives 16 + √√16 = 16 + 2 = 18.
        DAMAGE = toInt16(D + std::sqrt(std::sqrt(D)));
        break;
      case kThief:
        stage_.setLine(3, kThiefLine);
        // Example: D = 9 gives 9 + 3 = 12; the idler, shadow and shogun below use the same
        // formula.
        DAMAGE = toInt16(D + std::sqrt(D));
        break;
      case kIdler:
        stage_.setLine(3, name + kIdlerTail);
        DAMAGE = toInt16(D + std::sqrt(D));
        break;
      case kShadow:
        stage_.setLine(3, kShadowLine);
        DAMAGE = toInt16(D + std::sqrt(D));
        break;
      case kShogun:
        stage_.setLine(3, kShogunLine);
        DAMAGE = toInt16(D + std::sqrt(D));
        break;
      case kNinja:
        stage_.setLine(3, kNinjaLine);
        // Example: luck 25 gives √25 × 3 / 5 = 3, so the damage becomes D + 3.
        DAMAGE = toInt16(D + std::sqrt(double(roster_.PARA(kLuck, SEME))) * 3 / 5);
        break;
      default:
        // The country samurai and the armoured warrior hit hard without a word.
        break;
    }
    // This is the shared tail of every critical hit except the komuso's, the unnamed jobs
    // included: a pause, the commentator animation, the critical-hit line, and the marker hidden.
    stage_.pause(2);
    stage_.startTimer();
    stage_.setLine(3, kCriticalLine);
    stage_.pause(1);
    stage_.hideMarker(SEME);
  }
  // A whiff has already carried the attacker in.
  if (KARABURI == Flag::ON) return;
  // This also runs for ordinary hits with KAISIN off. It moves SEME to its step-in position and
  // shows pose 1.
  stage_.moveSprite(SEME, kStepInLeft[SEME]);
  stage_.showPose(SEME, job, 1);
}

}  // namespace zm
