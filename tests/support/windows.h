// Ending a window test: every window the game opened is unloaded and deleted.
#pragma once

#include <QApplication>
#include <QWidget>

#include "arena/arena_window.h"
#include "entry/config_form.h"

namespace zm::test {

inline void unloadEveryWindow() {
  if (ConfigForm* desk = loadedEntryDesk()) {
    desk->markUnloading();
    delete desk;
  }
  unloadArena();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (QWidget* w : QApplication::topLevelWidgets()) delete w;
}

}  // namespace zm::test
