// The receiver's reply and the damage. (being built)
#include <stdexcept>

#include "arena/bout.h"

namespace zm {
void Bout::DAMAGEHYOJI() { throw std::logic_error("DAMAGEHYOJI not built yet"); }
void Bout::Yurasu() { throw std::logic_error("Yurasu not built yet"); }
}  // namespace zm
