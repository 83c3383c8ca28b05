// What the MIDI and WAVE players use when nobody installs anything of their own.
#pragma once

#include "sound/mci_players.h"

namespace zm {

// SDL2_mixer's command service, made on first use; it opens the audio device only when a file
// opens.
CommandService& defaultCommandService();
// Serves the window events pending in Qt's queue, and returns; nothing when there is no
// application to serve them.
void serveWindowEvents();

}  // namespace zm
