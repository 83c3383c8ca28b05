// The game's sound service on SDL2_mixer: one cue at a time on a channel of its own.
#pragma once

#include <string>

#include "sound/sound_player.h"

struct Mix_Chunk;

namespace zm {

class SdlSoundService : public SoundService {
 public:
  SdlSoundService() = default;
  ~SdlSoundService() override;
  SdlSoundService(const SdlSoundService&) = delete;
  SdlSoundService& operator=(const SdlSoundService&) = delete;

  void play(const std::string& hostPath, bool loop, bool wait) override;
  void stop() override;

 private:
  // Opens the audio device on the first cue; false when the machine has none.
  bool ready();

  enum class Device { Unopened, Open, Missing };
  Device device_ = Device::Unopened;
  Mix_Chunk* current_ = nullptr;
};

}  // namespace zm
