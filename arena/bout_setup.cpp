// Preparing a bout: panels, flags and message lines. (being built)
#include <stdexcept>

#include "arena/bout.h"

namespace zm {
void Bout::PARASET() { throw std::logic_error("PARASET not built yet"); }
void Bout::SENCLEAR() { throw std::logic_error("SENCLEAR not built yet"); }
void Bout::TEXTCLEAR() { throw std::logic_error("TEXTCLEAR not built yet"); }
}  // namespace zm
