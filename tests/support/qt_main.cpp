// main() of the window tests: a QApplication with the game's font substitutions.
#include <gtest/gtest.h>

#include <QApplication>

#include "forms/forms.h"

int main(int argc, char** argv) {
  // Window tests run without a display and without a sound device unless one is asked for:
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // a cue that reaches SDL then plays into its silent driver.
  if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
  QApplication app(argc, argv);
  zm::forms::registerFontSubstitutions();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
