// What the MIDI and WAVE players use where no caller installs a service or a watch host of its
// own.
#pragma once

#include "sound/mci_players.h"

namespace zm {

// The host's part of the players. The plain players have none of their own: with nothing
// filled in, every command fails as if nothing were open (263), so a mode-0 call returns at its
// first query, and a watch serves no events and never sees the program end.
struct MciDefaults {
  CommandService& (*service)() = nullptr;  // the media service
  void (*serveEvents)() = nullptr;         // serves the pending window events, and returns
  bool (*programEnding)() = nullptr;       // whether the program is ending
};
void setMciDefaults(const MciDefaults& defaults);

// The game's host, filled in before main by any program that links zm_mci_defaults:
// - the service is SDL2_mixer's (SdlCommandService), made on first use; it opens the audio
//   device only when a file opens;
// - a watch serves the window events pending in Qt's queue, so the game's ways to quit can run
//   inside it, and it returns once the program is ending (forms::programEnding()), as the pauses
//   do; the file goes on playing until the program exits.
// Where no application runs, a watch serves nothing and nothing can end the program: a mode-0
// call with a playable file then never returns, since no event can call a player to end its
// watch. Only a file that fails to open ends it. The players and the service are for the one
// thread that calls them: none of them locks anything.

}  // namespace zm
