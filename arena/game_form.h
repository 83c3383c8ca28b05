// GameForm, the arena window: its controls, the curtain and commentator timer, and the stage
// that the bout rules act on.
#pragma once

#include <cstdint>
#include <span>

#include "arena/stage.h"
#include "forms/forms.h"
#include "forms/game_time.h"

namespace zm {

class GameForm : public forms::Form, public Stage {
  Q_OBJECT
 public:
  // Every control of the arena's definition, listed front to back.
  static std::span<const forms::ControlDef> controlTable();

  explicit GameForm(QWidget* parent = nullptr);
  ~GameForm() override;

  // Stage.
  void showArena() override;
  void closeCurtains() override;
  void setTimerMode(std::int16_t mode) override;
  void startTimer() override;
  void pause(std::int16_t seconds) override;
  void playCue(const std::string& name, std::int16_t mode) override;
  void setLine(int line, const std::string& text) override;
  void showPortrait(Side side, std::int16_t job, std::int16_t pose) override;
  void showPose(Side side, std::int16_t job, std::int16_t pose) override;
  void moveSprite(Side side, int left) override;
  void shake(Side side) override;
  void showMarker(Side side, Marker marker) override;
  void hideMarker(Side side) override;
  void setNameBox(Side side, const std::string& text) override;
  void setJobBox(Side side, const std::string& text) override;
  void setPanelBox(Side side, int slot, const std::string& text) override;
  std::string panelBox(Side side, int slot) const override;
  bool ask(const std::string& question) override;

  forms::Timer& Timer1() { return Timer1_; }
  std::int16_t MAKUCOUNT() const { return MAKUCOUNT_; }
  std::int16_t TIMERMODE() const { return TIMERMODE_; }

  // A control's Left and Top in twips.
  static int leftOf(const QWidget& control);
  static int topOf(const QWidget& control);

  // Set while the arena is being unloaded on purpose, so that closing it is not a quit.
  void markUnloading() { unloading_ = true; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Timer1_Timer();
  void JIKKYOImg_Click();
  void moveLeft(QWidget& control, int left);
  void moveTop(QWidget& control, int top);
  forms::ImageControl& image(const char* name) const;
  QWidget& sprite(Side side) const;

  forms::Timer Timer1_{this};
  std::int16_t TIMERMODE_ = 0;
  std::int16_t MAKUCOUNT_ = 0;
  // JIKKYOCOUNT: the frame step, the tick count and the frame shown.
  std::int16_t jikkyoStep_ = 0;
  std::int16_t jikkyoTicks_ = 0;
  std::int16_t jikkyoFrame_ = 0;
  bool unloading_ = false;
};

}  // namespace zm
