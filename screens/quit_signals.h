// Ctrl+C in the terminal, `kill`, or the desktop session ending: the game quits the way
// "失敬！" does, sound first, wherever it is (a pause of the bout or a question box included).
#pragma once

#include <functional>

namespace zm {

// Holds SIGINT and SIGTERM back in the main thread, and for good in every thread started
// before quitOnSignals, which inherit its mask: call it first thing in `main`, before any
// thread exists (Qt starts its own with the QApplication). Until quitOnSignals, a Ctrl+C or
// `kill` waits. Main thread only, as quitOnSignals.
void holdBackQuitSignals();

// From now on SIGINT and SIGTERM run `quit` on the window thread, as soon as its event loop
// (or a nested one) serves events. A second signal of either kind before the program is gone
// ends it at once; one that was ignored when the game started stays ignored. Called again, it
// puts the handlers in anew with the new `quit`.
// Main thread only, where the window thread's event loop runs: it takes the signals in this
// thread once both handlers are in, one held back meanwhile included; the threads started
// between holdBackQuitSignals and this call keep holding them back, so none of them can take
// one before both handlers are in. Called from another thread, it aborts with a message.
void quitOnSignals(std::function<void()> quit);

}  // namespace zm
