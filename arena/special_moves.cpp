// Special moves. (being built)
#include <stdexcept>

#include "arena/bout.h"

namespace zm {
void Bout::KAISINHYOJI() { throw std::logic_error("KAISINHYOJI not built yet"); }
}  // namespace zm
