// A sound service for window tests that writes down every cue the game hands to the host.
#pragma once

#include <string>
#include <vector>

#include "sound/sound_player.h"

namespace zm::test {

// While it lives it is the game's sound service. Each call is one entry: the host path with
// " loop" and " wait" as asked, or "stop" for a silence.
class RecordingSound : public SoundService {
 public:
  RecordingSound() { setSoundService(this); }
  ~RecordingSound() override { setSoundService(nullptr); }
  RecordingSound(const RecordingSound&) = delete;
  RecordingSound& operator=(const RecordingSound&) = delete;

  void play(const std::string& path, bool loop, bool wait) override {
    calls.push_back(path + (loop ? " loop" : "") + (wait ? " wait" : ""));
  }
  void stop() override { calls.push_back("stop"); }

  std::vector<std::string> calls;
};

}  // namespace zm::test
