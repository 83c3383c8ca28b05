// Preparing a bout: the side panels, the bout flags and counters, and the message lines.
#include "arena/bout.h"
#include "roster/jobs.h"
#include "roster/numbers.h"

namespace zm {

void Bout::PARASET() {
  for (Side side : {kEast, kWest}) {
    stage_.setNameBox(side, roster_.CHARANAME(kName, side));
    stage_.setJobBox(side, roster_.CHARANAME(kJobName, side));
    for (int slot = kHp; slot <= kLuck; ++slot) {
      stage_.setPanelBox(side, slot, plainDigits(roster_.PARA(slot, side)));
    }
    // The endings read the starting HP back from this box.
    stage_.setPanelBox(side, kStartBox, plainDigits(roster_.PARA(kHp, side)));
    HENSIN[side] = roster_.PARA(kJob, side) == kTransformer ? Flag::ON : Flag::OFF;
    MOTOKOUGEKI[side] = roster_.PARA(kAttack, side);
    MOTOBOUGYO[side] = roster_.PARA(kDefense, side);
  }
}

void Bout::SENCLEAR() {
  RENZOKU = Flag::OFF;
  KAISIN = Flag::OFF;
  KARABURI = Flag::OFF;
  KUZUSI[kEast] = Flag::OFF;
  KUZUSI[kWest] = Flag::OFF;
  TURN = 0;
  KOUDOU = 0;
  stage_.hideMarker(kEast);
  stage_.hideMarker(kWest);
}

void Bout::TEXTCLEAR() {
  stage_.setLine(1, "");
  stage_.setLine(2, "");
  stage_.setLine(3, "");
}

}  // namespace zm
