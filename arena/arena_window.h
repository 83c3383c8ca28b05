// How the other windows reach the arena: load a fresh arena that plays one bout, unload one
// left from an earlier bout, and where a redo goes.
#pragma once

#include <functional>

namespace zm {

class Stage;
enum class Outcome;

// Loads a fresh GameForm and plays one bout in it. The bout starts from the event loop, after
// the caller has returned, so no bout ever runs inside another.
void loadArena();
// Unloads an arena left from an earlier bout (it was hidden by a redo); nothing if none.
void unloadArena();
// True while an arena window is loaded.
bool arenaLoaded();
// What "Yes" to "  登録からやりなおしますか？" opens after the arena is hidden: the entry desk.
void setRedoHandler(std::function<void()> openEntryDesk);
// What a loaded arena plays: the real bout unless a test installs a short one of its own
// (an empty function puts the real bout back).
void setBoutRunner(std::function<Outcome(Stage&)> runner);

}  // namespace zm
