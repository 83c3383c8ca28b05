// What the game puts in place once its application is made, before its first window opens: the
// same for the program and for the tests that play whole games.
#pragma once

namespace zm {

// The look of every window (forms::setUpLook); windows that close and open as the game moves on
// without ending the program, which ends only by its quit paths; and the arena's redo, which
// opens the entry desk again.
void setUpGame();

}  // namespace zm
