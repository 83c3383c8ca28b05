// INTERVAL1 and INTERVAL2: the timed pauses on the game's time.
#include "forms/game_time.h"
#include "forms/program.h"
#include "sound/pauses.h"

namespace zm {

namespace {
// Waits from the rounded start mark to the end mark, reading the clock before anything is
// served, so a pause whose end has already come returns at once.
void pauseOn(std::int16_t Pausetime, bool serveEvents) {
  forms::GameTime& time = forms::gameTime();
  const double end = pauseMarks(time.seconds(), Pausetime).end;
  for (double now = time.seconds(); now < end; now = time.seconds()) {
    if (serveEvents && forms::programEnding()) throw forms::ProgramEnding{};
    time.waitUntil(end, serveEvents);
    if (serveEvents && forms::programEnding()) throw forms::ProgramEnding{};
  }
}
}  // namespace

void INTERVAL1(std::int16_t Pausetime) { pauseOn(Pausetime, true); }

void INTERVAL2(std::int16_t Pausetime) { pauseOn(Pausetime, false); }

}  // namespace zm
