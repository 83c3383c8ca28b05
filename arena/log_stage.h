// A stage that writes down, one line each, what the arena would show: for tests and the bout
// log tool. It keeps the panel boxes so that the endings can read them back.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "arena/stage.h"

namespace zm {

class LogStage : public Stage {
 public:
  // Each line goes to `sink`; without one, lines are kept in lines().
  explicit LogStage(std::function<void(const std::string&)> sink = {}) : sink_(std::move(sink)) {}

  // The answers to the end-of-bout questions, in order; when they run out the answer is No.
  void answer(std::deque<bool> answers) { answers_ = std::move(answers); }
  const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }

  void showArena() override { log("show"); }
  void closeCurtains() override { log("curtains"); }
  void setTimerMode(std::int16_t mode) override { log("timermode " + std::to_string(mode)); }
  void startTimer() override { log("timer"); }
  void pause(std::int16_t seconds) override { log("pause " + std::to_string(seconds)); }
  void playCue(const std::string& name, std::int16_t mode) override {
    log("sound " + (name.empty() ? std::string("-") : name) + " " + std::to_string(mode));
  }
  void setLine(int line, const std::string& text) override {
    log("Text" + std::to_string(line) + " " + text);
  }
  void showPortrait(Side side, std::int16_t job, std::int16_t pose) override {
    log("portrait " + triple(side, job, pose));
  }
  void showPose(Side side, std::int16_t job, std::int16_t pose) override {
    log("pose " + triple(side, job, pose));
  }
  void moveSprite(Side side, int left) override {
    log("move " + std::to_string(side) + " " + std::to_string(left));
  }
  void shake(Side side) override { log("shake " + std::to_string(side)); }
  void showMarker(Side side, Marker marker) override {
    log("marker " + std::to_string(side) + (marker == Marker::Arrow ? " arrow" : " light"));
  }
  void hideMarker(Side side) override { log("hide " + std::to_string(side)); }
  void setNameBox(Side side, const std::string& text) override {
    log("name " + std::to_string(side) + " " + text);
  }
  void setJobBox(Side side, const std::string& text) override {
    log("job " + std::to_string(side) + " " + text);
  }
  void setPanelBox(Side side, int box, const std::string& text) override {
    boxes_[{side, box}] = text;
    log("panel " + std::to_string(side) + " " + std::to_string(box) + " " + text);
  }
  std::string panelBox(Side side, int box) const override {
    const auto it = boxes_.find({side, box});
    return it == boxes_.end() ? std::string() : it->second;
  }
  bool ask(const std::string& question) override {
    log("ask " + question);
    bool yes = false;
    if (!answers_.empty()) {
      yes = answers_.front();
      answers_.pop_front();
    }
    log(yes ? "answer y" : "answer n");
    return yes;
  }

 private:
  static std::string triple(int a, int b, int c) {
    return std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c);
  }
  void log(const std::string& line) {
    if (sink_) {
      sink_(line);
    } else {
      lines_.push_back(line);
    }
  }

  std::function<void(const std::string&)> sink_;
  std::vector<std::string> lines_;
  std::deque<bool> answers_;
  std::map<std::pair<int, int>, std::string> boxes_;
};

}  // namespace zm
