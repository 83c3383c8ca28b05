// The program's start: the title window, loaded and shown.
#include <QApplication>

#include "forms/program.h"
#include "screens/game_setup.h"
#include "screens/quit_signals.h"
#include "screens/title_form.h"
#include "sound/sound_player.h"

int main(int argc, char** argv) {
  // Before QApplication starts Qt's threads, so that none of them can take a Ctrl+C or `kill`
  // while the quit handlers are not yet in; they keep it held back after.
  zm::holdBackQuitSignals();
  QApplication app(argc, argv);
  zm::setUpGame();
  // Ctrl+C, `kill` or the session's end quit as "失敬！" does: silence, then the end.
  zm::quitOnSignals([] {
    zm::SOUNDPLAY("", 1);
    zm::forms::endProgram();
  });

  auto* title = new zm::TitleForm();
  title->load();
  title->show();
  const int status = app.exec();
  zm::soundService().stop();
  return status;
}
