// The job catalogue and the classification of five stats into a job.
#include "roster/jobs.h"

namespace zm {

// Indexed by job code, so kJobNames[kShogun] is the shogun's text; the blanks are part of the
// names.
const std::array<const char*, kJobCount> kJobNames = {
    "田舎侍", "相撲取り", "空手家", "鎧武者", "盗っ人", "遊び人",
    "  影  ", "将 軍",    "忍 者",  "虚無僧", "変身人",
};

void JOBmei(std::int16_t CODE, std::string& Mei) {
  if (CODE >= 0 && CODE < kJobCount) Mei = kJobNames[CODE];
}

std::int16_t classifyJob(const StatEntry& PARAIN) {
  std::int16_t JOBCODE = 0;
  for (std::int16_t k = 1; k <= 5; ++k) {
    // Attack 60 and luck 55 give 2 and then 5, so the later slot wins.
    if (PARAIN[k] > 49) JOBCODE = k;
  }
  const auto pair = [&](int a, int b) { return PARAIN[a] > 34 && PARAIN[b] > 34; };
  if (pair(kSpeed, kLuck)) JOBCODE = 6;
  // Attack, defense and speed all at 40 give pair 7 and then pair 8, so the result is 8.
  if (pair(kAttack, kDefense)) JOBCODE = 7;
  if (pair(kAttack, kSpeed)) JOBCODE = 8;
  if (pair(kDefense, kLuck)) JOBCODE = 9;
  int twenties = 0;
  for (int k = 1; k <= 5; ++k) {
    if (PARAIN[k] == 20) ++twenties;
  }
  // Only all five at exactly 20 count; four at 20 keep the earlier result.
  if (twenties == 5) JOBCODE = kTransformer;
  return JOBCODE;
}

void JOBset(const StatEntry& PARAIN, Side TOUROKU, std::int16_t& JOBCODE, JobPicture& picture) {
  JOBCODE = classifyJob(PARAIN);
  picture.Charaset(TOUROKU, JOBCODE, 0);
}

}  // namespace zm
