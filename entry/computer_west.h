// JIDOSET: the computer makes the West fighter of a one-player game.
#pragma once

#include <cstdint>
#include <string>

#include "roster/jobs.h"
#include "roster/random.h"
#include "roster/roster.h"

namespace zm {

// The computer fighter's name.
inline constexpr const char* kComputerName = "もじゃぽん";

// Makes West from West's stat slots 1..5 of `roster` (0 on entry, or presets it writes
// itself): fills PARAIN, sets JOBCODE through JOBset (showing West's picture on `picture`),
// puts the job's name into jobText (the desk's JobText) and writes the West entry into the
// roster. Every draw and reseed comes from `random`.
void JIDOSET(Roster& roster, StatEntry& PARAIN, std::int16_t& JOBCODE, std::string& jobText,
             JobPicture& picture, RandomSource& random);

}  // namespace zm
