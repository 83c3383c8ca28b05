// Initiative and attack rolls. (being built)
#include <stdexcept>

#include "arena/bout.h"

namespace zm {
void Bout::SENKO() { throw std::logic_error("SENKO not built yet"); }
void Bout::KOUGEKI() { throw std::logic_error("KOUGEKI not built yet"); }
void Bout::KAISINP() { throw std::logic_error("KAISINP not built yet"); }
void Bout::HENSINP() { throw std::logic_error("HENSINP not built yet"); }
void Bout::SIPPAI() { throw std::logic_error("SIPPAI not built yet"); }
void Bout::RENZOKUHYOJI() { throw std::logic_error("RENZOKUHYOJI not built yet"); }
}  // namespace zm
