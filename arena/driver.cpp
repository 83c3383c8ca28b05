// The bout driver. (being built)
#include <stdexcept>

#include "arena/bout.h"

namespace zm {
Outcome Bout::run() { throw std::logic_error("the driver is not built yet"); }
void Bout::playActions() { throw std::logic_error("the driver is not built yet"); }
void Bout::playAction() { throw std::logic_error("the driver is not built yet"); }
}  // namespace zm
