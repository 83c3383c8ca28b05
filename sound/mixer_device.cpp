// Opening and closing the shared SDL2_mixer device.
#include "sound/mixer_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace zm::mixer {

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
  return true;
}

void close() {
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace zm::mixer
