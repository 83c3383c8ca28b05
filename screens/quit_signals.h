// Ctrl+C in the terminal, `kill`, or the desktop session ending: the game quits the way
// "失敬！" does, sound first, wherever it is (a pause of the bout or a question box included).
#pragma once

#include <functional>

namespace zm {

// From now on SIGINT and SIGTERM run `quit` on the window thread, as soon as its event loop
// (or a nested one) serves events. A second signal of either kind before the program is gone
// ends it at once; one that was ignored when the game started stays ignored. Called again, it
// puts the handlers in anew with the new `quit`.
void quitOnSignals(std::function<void()> quit);

}  // namespace zm
