// The game's one shared roster.
#include "roster/roster.h"

namespace zm {

Roster& theRoster() {
  static Roster roster;
  return roster;
}

}  // namespace zm
