// The two endings of a bout, knock-out and time-out, with the prize and the rematch choice.
#include <charconv>
#include <string>

#include "arena/bout.h"
#include "roster/jobs.h"
#include "roster/numbers.h"
#include "sound/sound_player.h"

namespace zm {

namespace {
constexpr const char* kSpentTail = "は力つきた！";
constexpr const char* kKnockOutWinTail = "の勝ち！ あっぱれ、あっぱれ！";
constexpr const char* kTimeOut = "タイムアウト！ 判定にもちこまれました！";
constexpr const char* kWhoWins = "さあ、勝者はどちらか？";
constexpr const char* kDecisionWinTail = "の勝ち！";
constexpr const char* kPrizeHead = "賞金として、小判を";
constexpr const char* kPrizeTail = "枚もらった";
constexpr const char* kRematchQuestion = "この組み手でもう一度やりますか？";
constexpr const char* kRedoQuestion = "  登録からやりなおしますか？";

Side otherSide(Side side) { return side == kEast ? kWest : kEast; }
}  // namespace

std::int16_t Bout::startingHp(Side side) const {
  // The arena wrote the box itself as plain digits; read back the number it starts with.
  const std::string text = stage_.panelBox(side, kStartBox);
  std::int16_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

double Bout::hpRatio(Side side) const { return roster_.PARA(kHp, side) * 10.0 / startingHp(side); }

void Bout::restoreHp() {
  const std::int16_t east = startingHp(kEast);
  const std::int16_t west = startingHp(kWest);
  roster_.PARA(kHp, kEast) = east;
  roster_.PARA(kHp, kWest) = west;
}

void Bout::showPrize(std::int16_t prize) {
  stage_.setLine(3, kPrizeHead + signedForm(prize) + kPrizeTail);
}

Outcome Bout::ENDSYORI() {
  stage_.pause(1);
  stage_.startTimer();
  // The receiver is spent, unless a reflected blow brought the attacker down instead.
  const bool attackerSpent = roster_.PARA(kHp, SEME) == 0 && roster_.PARA(kHp, UKE) != 0;
  const Side spent = attackerSpent ? SEME : UKE;
  winner = otherSide(spent);
  stage_.setLine(2, roster_.CHARANAME(kName, spent) + kSpentTail);
  stage_.playCue("", 1);
  stage_.pause(2);
  stage_.setLine(2, roster_.CHARANAME(kName, winner) + kKnockOutWinTail);
  stage_.playCue(kIyo, 1);
  prize = toInt16(hpRatio(winner));
  restoreHp();
  showPrize(prize);
  stage_.pause(2);
  return askForMore();
}

Outcome Bout::HIKIWAKESYORI() {
  stage_.pause(2);
  stage_.playCue("", 1);
  stage_.setLine(2, kTimeOut);
  stage_.setLine(3, kWhoWins);
  stage_.pause(3);
  const float east = static_cast<float>(hpRatio(kEast));
  const float west = static_cast<float>(hpRatio(kWest));
  restoreHp();
  if (east > west) {
    stage_.startTimer();
    stage_.setLine(2, roster_.CHARANAME(kName, kEast) + kDecisionWinTail);
    stage_.playCue(kIyo, 1);
    winner = kEast;
    prize = toInt16(east);
  } else {
    // West takes a tie too, announced in silence.
    stage_.setLine(2, roster_.CHARANAME(kName, kWest) + kDecisionWinTail);
    winner = kWest;
    prize = toInt16(west);
  }
  showPrize(prize);
  stage_.pause(2);
  return askForMore();
}

void Bout::restoreAttackAndDefense() {
  roster_.PARA(kAttack, kEast) = MOTOKOUGEKI[kEast];
  roster_.PARA(kAttack, kWest) = MOTOKOUGEKI[kWest];
  roster_.PARA(kDefense, kEast) = MOTOBOUGYO[kEast];
  roster_.PARA(kDefense, kWest) = MOTOBOUGYO[kWest];
}

Outcome Bout::askForMore() {
  if (stage_.ask(kRematchQuestion)) {
    for (Side side : {kEast, kWest}) {
      if (HENSIN[side] == Flag::ON) roster_.PARA(kJob, side) = kTransformer;
    }
    restoreAttackAndDefense();
    return Outcome::Rematch;
  }
  if (stage_.ask(kRedoQuestion)) {
    // The desk classifies every entry again, so the job codes are left as they are.
    restoreAttackAndDefense();
    roster_.YARINAOSI = 1;
    return Outcome::Redo;
  }
  return Outcome::Quit;
}

}  // namespace zm
