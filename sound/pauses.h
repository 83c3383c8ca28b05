// The two timed pauses of whole seconds, on the game's time.
#pragma once

#include <cstdint>

namespace zm {

// The marks of a pause begun at clock reading `now`: start = now rounded half to even,
// end = start + Pausetime.
struct PauseMarks {
  std::int32_t start;
  std::int32_t end;
};
PauseMarks pauseMarks(double now, std::int16_t Pausetime);

// INTERVAL1: waits until the end mark, serving window events (without spinning). If the
// program ends meanwhile, throws forms::ProgramEnding so that no further step runs.
void INTERVAL1(std::int16_t Pausetime);
// INTERVAL2: the same wait, serving no window events.
void INTERVAL2(std::int16_t Pausetime);

}  // namespace zm
