// The game's set-up once its application is made.
#include "screens/game_setup.h"

#include <QApplication>

#include "arena/arena_window.h"
#include "entry/entry_window.h"
#include "forms/forms.h"

namespace zm {

void setUpGame() {
  forms::setUpLook();
  QApplication::setQuitOnLastWindowClosed(false);
  setRedoHandler(openEntryDesk);
}

}  // namespace zm
