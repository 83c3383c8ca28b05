// The host's own sound service, used whenever no other one is installed.
#pragma once

#include "sound/sound_player.h"

namespace zm {

// SDL2_mixer's player, made on first use; it opens the audio device only when a cue starts.
SoundService& defaultSoundService();

}  // namespace zm
