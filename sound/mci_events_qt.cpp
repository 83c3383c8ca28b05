// The window events a watch of the MIDI and WAVE players serves: Qt's.
#include <QCoreApplication>

#include "sound/mci_defaults.h"

namespace zm {

void serveWindowEvents() { QCoreApplication::processEvents(); }

}  // namespace zm
