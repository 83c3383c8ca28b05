// The SDL2_mixer sound service and the default service of the game.
#include "sound/sdl_sound_service.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "sound/default_service.h"
#include "sound/mixer_device.h"

namespace zm {

namespace {
constexpr int kChannel = mixer::kCueChannel;
constexpr int kRate = 22050;
constexpr int kFramesPerBuffer = 1024;

// The sound libraries below SDL write their complaints (no sound card, say) straight to the
// terminal; while the device opens, the standard error goes nowhere so the player sees none.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int sink = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && sink >= 0) dup2(sink, STDERR_FILENO);
    if (sink >= 0) close(sink);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};
}  // namespace

SdlSoundService::~SdlSoundService() {
  if (device_ != Device::Open) return;
  stop();
  mixer::close();
}

bool SdlSoundService::ready() {
  if (device_ == Device::Unopened) {
    device_ = Device::Missing;
    const QuietStderr quiet;
    // No audio device means a silent game, never an error shown to the player.
    if (!mixer::open(kRate, kFramesPerBuffer)) return false;
    device_ = Device::Open;
  }
  return device_ == Device::Open;
}

void SdlSoundService::stop() {
  if (device_ != Device::Open) return;
  // Halting holds the audio thread off the chunk, so it may be freed right after.
  Mix_HaltChannel(kChannel);
  if (current_) {
    Mix_FreeChunk(current_);
    current_ = nullptr;
  }
}

void SdlSoundService::play(const std::string& hostPath, bool loop, bool wait) {
  // The next cue is read while the current one still sounds, then takes its place on the
  // channel in one step, so the device mixes no silence between the two. One that cannot be
  // read or played cuts the current cue all the same.
  Mix_Chunk* next = hostPath.empty() || !ready() ? nullptr : Mix_LoadWAV(hostPath.c_str());
  if (!next || Mix_PlayChannel(kChannel, next, loop ? -1 : 0) < 0) {
    if (next) Mix_FreeChunk(next);
    stop();
    return;
  }
  // The channel let go of the cue before as it took the next one.
  if (current_) Mix_FreeChunk(current_);
  current_ = next;
  if (wait && !loop) {
    while (Mix_Playing(kChannel)) SDL_Delay(5);
  }
}

SoundService& defaultSoundService() {
  static SdlSoundService service;
  return service;
}

}  // namespace zm
