// The eleven jobs: their names, and the rule that turns five stats into a job.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "roster/roster.h"

namespace zm {

inline constexpr std::int16_t kJobCount = 11;

// The job codes that PARA(kJob, side) holds; 0 is the country samurai.
inline constexpr std::int16_t kSumo = 1;
inline constexpr std::int16_t kKarateka = 2;
inline constexpr std::int16_t kArmour = 3;
inline constexpr std::int16_t kThief = 4;
inline constexpr std::int16_t kIdler = 5;
inline constexpr std::int16_t kShadow = 6;
inline constexpr std::int16_t kShogun = 7;
inline constexpr std::int16_t kNinja = 8;
inline constexpr std::int16_t kKomuso = 9;
inline constexpr std::int16_t kTransformer = 10;

// The job-name texts, blanks included ("  影  ", "将 軍", "忍 者").
extern const std::array<const char*, kJobCount> kJobNames;

// Mei becomes the name of job CODE; a code outside 0..10 leaves Mei as it was.
void JOBmei(std::int16_t CODE, std::string& Mei);

// Where JOBset shows the standing picture of the job it found (the entry desk's job picture).
class JobPicture {
 public:
  virtual ~JobPicture() = default;
  virtual void Charaset(Side I, std::int16_t CODE, std::int16_t S) = 0;
};

// PARAIN(1..5) in stat-slot order; index 0 is unused.
using StatEntry = std::array<std::int16_t, 6>;

// The classification alone: later single over earlier single, any pair over a single, later
// pair over earlier pair, all five at 20 over everything.
std::int16_t classifyJob(const StatEntry& PARAIN);

// JOBCODE = the job of PARAIN, then the standing picture of side TOUROKU and that job is put
// on the desk's job picture.
void JOBset(const StatEntry& PARAIN, Side TOUROKU, std::int16_t& JOBCODE, JobPicture& picture);

}  // namespace zm
