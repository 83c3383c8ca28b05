// The game's host for the MIDI and WAVE players: SDL2_mixer's service, Qt's window events and the
// program's end.
#include "sound/mci_defaults.h"

#include <QCoreApplication>

#include "forms/program.h"
#include "sound/mci_service_sdl.h"

namespace zm {

namespace {

CommandService& sdlService() {
  static SdlCommandService service;
  return service;
}

// Nothing to serve where no application runs.
void serveQtEvents() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

// In place before main: linked as an object of its own, this file is always part of the program
// that links it.
[[maybe_unused]] const bool filledIn =
    (setMciDefaults({&sdlService, &serveQtEvents, &forms::programEnding}), true);

}  // namespace

}  // namespace zm
