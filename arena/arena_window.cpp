// Loading and unloading the arena: each load plays one bout from the event loop, and the
// player's answer at its end starts the rematch, the redo or the end of the game.
#include "arena/arena_window.h"

#include <QPointer>
#include <QTimer>

#include "arena/bout.h"
#include "arena/game_form.h"
#include "forms/program.h"
#include "roster/random.h"
#include "roster/roster.h"

namespace zm {

namespace {

QPointer<GameForm>& loadedArena() {
  static QPointer<GameForm> arena;
  return arena;
}

std::function<void()>& redoHandler() {
  static std::function<void()> handler;
  return handler;
}

std::function<Outcome(Stage&)>& boutRunner() {
  static std::function<Outcome(Stage&)> runner;
  return runner;
}

Outcome playBout(GameForm& arena) {
  if (boutRunner()) return boutRunner()(arena);
  Bout bout(theRoster(), arena, gameRandom());
  return bout.run();
}

void unload(GameForm* arena) {
  if (!arena) return;
  arena->markUnloading();
  arena->hide();
  // Deleted once control is back in the event loop: the bout that ran in it has returned.
  arena->deleteLater();
  if (loadedArena() == arena) loadedArena() = nullptr;
}

// The arena's load handler: the whole bout, then what the player chose.
void load(GameForm* arena) {
  arena->centre();
  Outcome outcome;
  try {
    outcome = playBout(*arena);
  } catch (const forms::ProgramEnding&) {
    return;  // the program is ending, in a pause or at a question: no further step
  }
  switch (outcome) {
    case Outcome::Rematch:
      // The finished arena closes and a fresh one plays, started from the event loop, so no
      // bout runs inside another and the call depth stays flat however many rematches follow.
      unload(arena);
      loadArena();
      break;
    case Outcome::Redo:
      arena->hide();
      if (redoHandler()) redoHandler()();
      break;
    case Outcome::Quit:
      forms::endProgram();
      break;
  }
}

}  // namespace

void loadArena() {
  // One arena at a time: any arena still loaded gives way to the fresh one.
  unload(loadedArena());
  auto* arena = new GameForm();
  loadedArena() = arena;
  QTimer::singleShot(0, arena, [arena] { load(arena); });
}

void unloadArena() { unload(loadedArena()); }

bool arenaLoaded() { return !loadedArena().isNull(); }

void setRedoHandler(std::function<void()> openEntryDesk) {
  redoHandler() = std::move(openEntryDesk);
}

void setBoutRunner(std::function<Outcome(Stage&)> runner) { boutRunner() = std::move(runner); }

}  // namespace zm
