// Opening and closing the shared SDL2_mixer device, and counting the audio it mixes.
#include "sound/mixer_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>

namespace zm::mixer {

namespace {

// The users that have the device open; only the program's main thread opens and closes it.
int users = 0;
std::atomic<std::uint64_t> frames{0};
int frameBytes = 0;  // set before the count starts, read by the audio thread only after

// Runs on the audio thread over each buffer of the final mix.
void countFrames(int, void*, int bytes, void*) {
  frames += static_cast<std::uint64_t>(bytes / frameBytes);
}

}  // namespace

bool open(int rate, int framesPerBuffer) {
  // SDL would take SIGINT and SIGTERM for a quit event that nobody reads here; the program
  // keeps them, so Ctrl+C and `kill` still end it.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // The mixer counts its users only while they ask for the format it has: any other format
  // closes it for all of them and opens it anew.
  int openRate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&openRate, &format, &channels) != 0) rate = openRate;
  if (Mix_OpenAudio(rate, AUDIO_S16SYS, 2, framesPerBuffer) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // Only ever grown: a channel taken away would cut whatever plays on it.
  if (Mix_AllocateChannels(-1) < kChannels) Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(kChannels);
  if (users++ == 0) {
    Mix_QuerySpec(&openRate, &format, &channels);
    frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    // The one count of the device, for all its users; nothing of any user's is handed to the
    // audio thread, so none can be left there when its user goes.
    Mix_RegisterEffect(MIX_CHANNEL_POST, &countFrames, nullptr, nullptr);
  }
  return true;
}

void close() {
  if (--users == 0) Mix_UnregisterEffect(MIX_CHANNEL_POST, &countFrames);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::uint64_t framesMixed() { return frames.load(); }

}  // namespace zm::mixer
