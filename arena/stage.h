// What the bout rules may do to the arena window: the narrow interface between the rules
// and the screen. The arena window implements it with its widgets; tests record it.
#pragma once

#include <cstdint>
#include <string>

#include "roster/roster.h"

namespace zm {

enum class Marker { Arrow, Light };

// Boxes of a side panel: 1..5 are the stat boxes (HPARAText / NPARAText in slot order).
inline constexpr int kStartBox = 6;  // HMOTOText / NMOTOText, the starting HP

// The named stage positions: a sprite's Left in twips.
inline constexpr int kHomeLeft[3] = {0, 3600, 5520};
inline constexpr int kStepInLeft[3] = {0, 5040, 4080};
inline constexpr int kDodgeLeft[3] = {0, 3240, 5880};
inline constexpr int kSpriteTop = 3720;

class Stage {
 public:
  virtual ~Stage() = default;

  // Setup of a bout.
  virtual void showArena() = 0;      // the window is shown and takes the focus
  virtual void closeCurtains() = 0;  // MAKUCOUNT = 0; both curtains closed
  // TIMERMODE: 0 the curtains at 200 ms a tick, 1 the commentator at 100 ms.
  virtual void setTimerMode(std::int16_t mode) = 0;
  virtual void startTimer() = 0;  // Timer1 enabled

  // INTERVAL1: a pause of whole seconds that serves window events.
  virtual void pause(std::int16_t seconds) = 0;
  // SOUNDPLAY(APPDIR + name, mode); an empty name silences.
  virtual void playCue(const std::string& name, std::int16_t mode) = 0;

  // Text1, Text2 or Text3 (1..3) gets the whole text.
  virtual void setLine(int line, const std::string& text) = 0;
  // Charaset0: the side's portrait; Charaset1: the side's fighter on the stage.
  virtual void showPortrait(Side side, std::int16_t job, std::int16_t pose) = 0;
  virtual void showPose(Side side, std::int16_t job, std::int16_t pose) = 0;
  // The sprite's Left, in twips.
  virtual void moveSprite(Side side, int left) = 0;
  // Yurasu: the receiver's sprite shakes and ends where it started.
  virtual void shake(Side side) = 0;
  // JUNImg(side) takes the picture of ARROWImg or LIGHTImg and is shown; or is hidden.
  virtual void showMarker(Side side, Marker marker) = 0;
  virtual void hideMarker(Side side) = 0;

  // Side panels.
  virtual void setNameBox(Side side, const std::string& text) = 0;
  virtual void setJobBox(Side side, const std::string& text) = 0;
  virtual void setPanelBox(Side side, int box, const std::string& text) = 0;
  virtual std::string panelBox(Side side, int box) const = 0;

  // A modal Yes/No box with caption "ゾロモンタ", Yes the default; true for Yes.
  virtual bool ask(const std::string& question) = 0;
};

}  // namespace zm
