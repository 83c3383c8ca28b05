// The start and end marks of a timed pause.
#include <algorithm>
#include <limits>

#include "roster/numbers.h"
#include "sound/pauses.h"

namespace zm {

PauseMarks pauseMarks(double now, std::int16_t Pausetime) {
  const std::int32_t start = toInt32(now);
  // Held to 32 bits rather than wrapping, so a pause never ends before it begins.
  const std::int64_t end = std::clamp<std::int64_t>(std::int64_t{start} + Pausetime,
                                                    std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max());
  return {start, static_cast<std::int32_t>(end)};
}

}  // namespace zm
