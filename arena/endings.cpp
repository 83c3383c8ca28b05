// Bout endings. (being built)
#include <stdexcept>

#include "arena/bout.h"

namespace zm {
Outcome Bout::ENDSYORI() { throw std::logic_error("ENDSYORI not built yet"); }
Outcome Bout::HIKIWAKESYORI() { throw std::logic_error("HIKIWAKESYORI not built yet"); }
}  // namespace zm
