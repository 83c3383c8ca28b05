// SOUNDPLAY against a recording sound service: modes, silence, host paths, one sound at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sound/pauses.h"
#include "sound/sound_player.h"

using namespace zm;

namespace {

// Records each request.
class RecordingService : public SoundService {
 public:
  void play(const std::string& path, bool loop, bool wait) override {
    // Each request becomes one entry: "play", the path, "loop" or "once", then " wait" only when
    // asked, so one string checks all three arguments.
    calls.push_back("play " + path + (loop ? " loop" : " once") + (wait ? " wait" : ""));
  }
  void stop() override { calls.push_back("stop"); }
  std::vector<std::string> calls;
};

class SoundPlayTest : public ::testing::Test {
 protected:
  // The recorder is installed for each test and removed afterwards, so the service never points at
  // a recorder destroyed with its fixture.
  void SetUp() override { setSoundService(&service); }
  void TearDown() override { setSoundService(nullptr); }
  RecordingService service;
};

}  // namespace

// The cases give the rule. Mode 0 loops, a positive mode plays once, and a negative mode plays
// once and waits, the extremes 32767 and -32768 included. An empty path stops the sound whatever
// the mode.
TEST_F(SoundPlayTest, ModeAndPathChooseTheRequest) {
  struct Case {
    std::string path;
    std::int16_t mode;
    std::string call;
  };
  const std::vector<Case> cases = {
      {"/game" + std::string(kBgm2), 0, "play /game/BGM2.wav loop"},
      {"/game" + std::string(kBgm1), 1, "play /game/BGM1.WAV once"},
      {"/game" + std::string(kIyo), 32767, "play /game/IYO.WAV once"},
      {"/game" + std::string(kKan), -1, "play /game/KAN.WAV once wait"},
      {"/game" + std::string(kKan1), -32768, "play /game/KAN1.WAV once wait"},
      {"", 1, "stop"},
      {"", 0, "stop"},
      {"", -1, "stop"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so each SOUNDPLAY must make exactly one request and nothing more.
    service.calls.clear();
    SOUNDPLAY(c.path, c.mode);
    EXPECT_EQ(service.calls, std::vector<std::string>{c.call}) << c.path << " mode " << c.mode;
  }
}

TEST(HostPath, OnlyTheCueNamesBackslashBecomesASeparatorAndCaseIsKept) {
  EXPECT_EQ(hostPath("/home/edo/Game\\BGM2.wav"), "/home/edo/Game/BGM2.wav");
  EXPECT_EQ(hostPath(std::string("/x") + kBgm3), "/x/BGM3.wav");
  EXPECT_EQ(hostPath(""), "");
  // A folder's name on the host may hold backslashes, even at its end; they stay as they are.
  EXPECT_EQ(hostPath("/tmp\\sub\\KAN1.WAV"), "/tmp\\sub/KAN1.WAV");
  // Each cue constant begins with the separator that becomes "/". A folder that already ends in a
  // backslash keeps it and gains a "/" after it.
  EXPECT_EQ(hostPath(std::string("/home/a\\b\\") + kIyo), "/home/a\\b\\/IYO.WAV");
  EXPECT_EQ(hostPath(std::string("\\") + kKan), "\\/KAN.WAV");
  // A name with no backslash at all is left alone.
  EXPECT_EQ(hostPath("/game/BGM1.WAV"), "/game/BGM1.WAV");
}

// The start rounds half to even: 10.5 gives 10, 11.5 gives 12 and -0.5 gives 0. The end is start
// plus the pause, even for a pause of 0 or a negative one (10 - 3 = 7). The end is held at
// 2147483647 instead of passing it.
TEST(PauseMarks, StartIsTheReadingRoundedHalfToEven) {
  struct Case {
    double now;
    std::int16_t pause;
    std::int32_t start, end;
  };
  const std::vector<Case> cases = {
      {10.4, 1, 10, 11},
      {10.6, 1, 11, 12},
      {10.5, 2, 10, 12},
      {11.5, 2, 12, 14},
      {0.0, 5, 0, 5},
      {10.6, 0, 11, 11},
      {10.4, -3, 10, 7},
      {-0.5, 1, 0, 1},
      {86399.7, 3, 86400, 86403},
      {2147483647.0, 1, 2147483647, 2147483647},
  };
  for (const Case& c : cases) {
    const PauseMarks m = pauseMarks(c.now, c.pause);
    EXPECT_EQ(m.start, c.start) << c.now;
    EXPECT_EQ(m.end, c.end) << c.now << " + " << c.pause;
  }
}
