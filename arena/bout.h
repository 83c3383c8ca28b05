// One bout in the arena: its state and every rule procedure, acting on the roster and the stage.
#pragma once

#include <cstdint>

#include "arena/stage.h"
#include "roster/random.h"
#include "roster/roster.h"

namespace zm {

enum class Flag : std::uint8_t { OFF, ON };

// What the player chose when the bout ended.
enum class Outcome { Rematch, Redo, Quit };

class Bout {
 public:
  Bout(Roster& roster, Stage& stage, RandomSource& random)
      : roster_(roster), stage_(stage), random_(random) {}
  virtual ~Bout() = default;
  Bout(const Bout&) = delete;
  Bout& operator=(const Bout&) = delete;

  // The driver: setup, curtains, the turns and the ending. Returns the player's choice once
  // the ending has asked; the caller starts the rematch, the redo or the end of the program.
  Outcome run();

  // Preparing a bout.
  void PARASET();
  void SENCLEAR();
  void TEXTCLEAR();

  // Initiative and attack rolls.
  virtual void SENKO();
  virtual void KOUGEKI();
  virtual void KAISINP();
  virtual void HENSINP();
  virtual void SIPPAI();
  virtual void RENZOKUHYOJI();
  // Special moves.
  virtual void KAISINHYOJI();
  // The receiver's reply and the damage.
  virtual void DAMAGEHYOJI();
  void Yurasu();
  // Endings.
  virtual Outcome ENDSYORI();
  virtual Outcome HIKIWAKESYORI();

  // Bout state.
  Side SEME = 0;
  Side UKE = 0;
  std::int16_t DAMAGE = 0;
  std::int16_t TURN = 0;
  std::int16_t KOUDOU = 0;
  Flag RENZOKU = Flag::OFF;
  Flag KAISIN = Flag::OFF;
  Flag KARABURI = Flag::OFF;
  Flag KUZUSI[3] = {Flag::OFF, Flag::OFF, Flag::OFF};
  Flag HENSIN[3] = {Flag::OFF, Flag::OFF, Flag::OFF};
  std::int16_t MOTOKOUGEKI[3] = {0, 0, 0};
  std::int16_t MOTOBOUGYO[3] = {0, 0, 0};

  // What the ending decided, for anyone who looks back on the bout (the bout log).
  Side winner = 0;
  std::int16_t prize = 0;

 protected:
  // The action loop of one turn; returns when KOUDOU is 2 or above 8.
  void playActions();
  // One action of SEME against UKE.
  void playAction();

  // The endings' helpers: the starting HP read back from the side's start box, the HP ratio
  // (current over starting HP, times 10), putting HP back, the prize line and the choice.
  std::int16_t startingHp(Side side) const;
  double hpRatio(Side side) const;
  void restoreHp();
  void showPrize(std::int16_t prize);
  void restoreAttackAndDefense();
  Outcome askForMore();

  Roster& roster_;
  Stage& stage_;
  RandomSource& random_;
};

}  // namespace zm
