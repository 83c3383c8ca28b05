// A stage that shows nothing and never waits: for headless bouts that only want the result.
#pragma once

#include <string>

#include "arena/stage.h"

namespace zm {

class QuietStage : public Stage {
 public:
  // With `rematchAlways` every end-of-bout question is answered Yes, so each bout ends in a
  // rematch and the roster is restored for the next; otherwise every answer is No.
  explicit QuietStage(bool rematchAlways = false) : rematchAlways_(rematchAlways) {}

  void showArena() override {}
  void closeCurtains() override {}
  void setTimerMode(std::int16_t) override {}
  void startTimer() override {}
  void pause(std::int16_t) override {}
  void playCue(const std::string&, std::int16_t) override {}
  void setLine(int, const std::string&) override {}
  void showPortrait(Side, std::int16_t, std::int16_t) override {}
  void showPose(Side, std::int16_t, std::int16_t) override {}
  void moveSprite(Side, int) override {}
  void shake(Side) override {}
  void showMarker(Side, Marker) override {}
  void hideMarker(Side) override {}
  void setNameBox(Side, const std::string&) override {}
  void setJobBox(Side, const std::string&) override {}
  // The endings read back only the starting HP, so that is all this stage keeps.
  void setPanelBox(Side side, int box, const std::string& text) override {
    if (box == kStartBox) start_[side] = text;
  }
  std::string panelBox(Side side, int box) const override {
    return box == kStartBox ? start_[side] : std::string();
  }
  bool ask(const std::string&) override { return rematchAlways_; }

 private:
  bool rematchAlways_;
  std::string start_[3];
};

}  // namespace zm
