// The bout driver: setup, the curtains, the turns and their actions, up to the ending.
#include <string>
#include <utility>

#include "arena/bout.h"
#include "roster/numbers.h"
#include "sound/sound_player.h"

namespace zm {

namespace {
constexpr const char* kStartLine = "試合はじめ！！！";
constexpr const char* kTurnHead = "第";
constexpr const char* kTurnTail = "ターン";
constexpr const char* kEastTag = "[東] ";
constexpr const char* kWestTag = "[西] ";
constexpr const char* kConsecutiveHead = " の連続攻撃!!";
constexpr const char* kFirstStrikeHead = " の先制攻撃！";
constexpr const char* kCounterHead = " の反撃";
constexpr const char* kRecovered = " は 体勢をたてなおした!  いざ、攻撃！";
constexpr const char* kNotRecovered = " は 体勢をたてなおせない！! ピンチが続く！";

constexpr std::int16_t kLastTurn = 19;
constexpr std::int16_t kKnockedOut = 8;  // KOUDOU above this marks a knock-out

constexpr std::int16_t kStanding = 0;
constexpr std::int16_t kOffBalance = 3;
}  // namespace

Outcome Bout::run() {
  for (Side side : {kEast, kWest}) stage_.showPortrait(side, roster_.PARA(kJob, side), kStanding);
  for (Side side : {kEast, kWest}) stage_.showPose(side, roster_.PARA(kJob, side), kStanding);
  stage_.showArena();
  stage_.playCue("", 1);
  stage_.closeCurtains();
  stage_.setTimerMode(0);
  stage_.startTimer();
  PARASET();
  SENCLEAR();
  TEXTCLEAR();
  stage_.pause(5);  // the curtains open meanwhile
  stage_.playCue(kKan1, 1);
  stage_.setTimerMode(1);
  stage_.setLine(1, kStartLine);
  stage_.pause(1);
  stage_.playCue(kBgm3, 0);

  for (;;) {
    ++TURN;
    // The time-out comes at the head of the turn after the last one, with no headline of its own.
    if (TURN > kLastTurn) return HIKIWAKESYORI();
    stage_.setLine(1, kTurnHead + signedForm(TURN) + kTurnTail);
    random_.reseed();
    SENKO();
    playActions();
    if (KOUDOU > kKnockedOut) return ENDSYORI();
    KOUDOU = 0;
  }
}

void Bout::playActions() {
  for (;;) {
    playAction();
    if (KOUDOU != 0 && KOUDOU != 1) return;
    if (RENZOKU == Flag::OFF) std::swap(SEME, UKE);
  }
}

void Bout::playAction() {
  stage_.moveSprite(kEast, kHomeLeft[kEast]);
  stage_.moveSprite(kWest, kHomeLeft[kWest]);
  for (Side side : {kEast, kWest}) {
    stage_.showPose(side, roster_.PARA(kJob, side),
                    KUZUSI[side] == Flag::ON ? kOffBalance : kStanding);
  }
  stage_.setLine(2, "");
  stage_.setLine(3, "");
  stage_.pause(2);

  stage_.showMarker(SEME, Marker::Arrow);
  const std::string& name = roster_.CHARANAME(kName, SEME);
  std::string headline = (SEME == kEast ? kEastTag : kWestTag) + name;
  // A consecutive action is announced as such whatever KOUDOU says.
  if (RENZOKU == Flag::ON) {
    headline += kConsecutiveHead;
  } else if (KOUDOU == 0) {
    headline += kFirstStrikeHead;
  } else if (KOUDOU == 1) {
    headline += kCounterHead;
  }
  stage_.setLine(2, headline);

  if (KUZUSI[SEME] == Flag::ON) {
    const int threshold = 50 + roster_.PARA(kLuck, SEME) + roster_.PARA(kSpeed, SEME);
    if (roll(random_, 100) < threshold) {
      KUZUSI[SEME] = Flag::OFF;
      stage_.pause(1);
      stage_.startTimer();
      stage_.setLine(3, name + kRecovered);
      stage_.showPose(SEME, roster_.PARA(kJob, SEME), kStanding);
      stage_.pause(1);
    } else {
      stage_.pause(1);
      stage_.startTimer();
      stage_.setLine(3, name + kNotRecovered);
      stage_.pause(2);
      ++KOUDOU;
      stage_.hideMarker(SEME);
      // The spent action still counts; ending a consecutive action here lets the other side
      // answer, so every turn keeps its shape of two to four actions.
      RENZOKU = Flag::OFF;
      return;
    }
  }

  stage_.pause(1);
  stage_.hideMarker(SEME);
  KOUGEKI();
  KAISINP();
  HENSINP();
  SIPPAI();
  KAISINHYOJI();
  stage_.pause(1);
  DAMAGEHYOJI();
  KARABURI = Flag::OFF;
  ++KOUDOU;
  RENZOKUHYOJI();
  KAISIN = Flag::OFF;
  stage_.pause(2);
}

}  // namespace zm
