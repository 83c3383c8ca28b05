// MIDIPLAY and WAVEPLAY against a command service that records what they send.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sound/mci_players.h"

namespace zm {
namespace {

// A media service with a few files on disk. It records every command (and every serving of
// window events, as "serve"), opens only the files it holds, and answers status queries of an
// open alias from a script; a query past the script fails the test and closes the alias.
class RecordingService : public CommandService {
 public:
  struct Answer {
    int code;
    std::string text;  // written only on success
  };

  int send(const std::string& command, std::string* reply, int replyCapacity) override {
    log.push_back(command);
    if (command.starts_with("status ")) {
      EXPECT_NE(reply, nullptr);
      if (!reply) return 1;
      EXPECT_EQ(*reply, std::string(16, ' '));
      EXPECT_EQ(replyCapacity, 15);
      std::string alias = aliasOf(command);
      if (!open.contains(alias)) return kMciNotOpen;
      auto& script = status[alias];
      if (script.empty()) {
        ADD_FAILURE() << "status query past the script: " << command;
        open.erase(alias);
        return kMciNotOpen;
      }
      Answer answer = script.front();
      script.pop_front();
      if (answer.code == 0) *reply = answer.text.substr(0, replyCapacity - 1);
      return answer.code;
    }
    EXPECT_EQ(reply, nullptr) << command;
    EXPECT_EQ(replyCapacity, 0) << command;
    if (command.starts_with("open ")) {
      auto typeAt = command.find(" type ");
      std::string path = command.substr(5, typeAt - 5);
      if (!files.contains(path)) return 275;
      open.insert(command.substr(command.rfind(' ') + 1));
      return 0;
    }
    std::string alias = aliasOf(command);
    if (!open.contains(alias)) return kMciNotOpen;
    if (command.starts_with("close ")) open.erase(alias);
    return 0;
  }

  static std::string aliasOf(const std::string& command) {
    auto from = command.find(' ') + 1;
    return command.substr(from, command.find(' ', from) - from);
  }

  std::set<std::string> files;
  std::set<std::string> open;
  std::map<std::string, std::deque<Answer>> status;
  std::vector<std::string> log;
};

// A watch still going after this many passes would never end: the test fails, and ends it as
// the players' own flag does, rather than spin until CTest gives up.
void endARunawayWatch(int passes) {
  if (passes > 50) {
    ADD_FAILURE() << "the watch does not end";
    LOOPFLAG = 0;
  }
}

class MciPlayers : public ::testing::Test {
 protected:
  void SetUp() override {
    LOOPFLAG = 0;
    setCommandService(&service);
    // A test's handler runs at the chosen pass of the watch; a runaway watch fails the test.
    setWatchHost({[this] {
                    service.log.push_back("serve");
                    ++passes;
                    if (auto found = onPass.find(passes); found != onPass.end()) found->second();
                    endARunawayWatch(passes);
                  },
                  [this] { ++rests; }, [this] { return programEnds; }});
  }
  void TearDown() override {
    setCommandService(nullptr);
    setWatchHost({});
  }

  RecordingService service;
  std::map<int, std::function<void()>> onPass;
  int passes = 0;
  int rests = 0;
  bool programEnds = false;
};

using Player = void (*)(const std::string&, std::int16_t);

struct PlayerCase {
  const char* name;
  Player play;
  std::string alias;
  std::string device;
};
const PlayerCase kPlayers[] = {{"MIDIPLAY", MIDIPLAY, "midifile", "sequencer"},
                               {"WAVEPLAY", WAVEPLAY, "wavefile", "waveaudio"}};

TEST_F(MciPlayers, EmptyPathOnlyStopsAndClosesAndKeepsTheFlag) {
  for (const auto& player : kPlayers) {
    for (std::int16_t flag : {0, 1}) {
      for (std::int16_t mode : {0, 1, -1}) {
        SCOPED_TRACE(std::string(player.name) + " flag " + std::to_string(flag) + " mode " +
                     std::to_string(mode));
        service.log.clear();
        LOOPFLAG = flag;
        player.play("", mode);
        EXPECT_EQ(service.log, (std::vector<std::string>{"stop " + player.alias + " ",
                                                         "close " + player.alias}));
        EXPECT_EQ(LOOPFLAG, flag);
      }
    }
  }
}

TEST_F(MciPlayers, OtherModesPlayOnceAndClearTheFlag) {
  // The path goes in as it stands, blanks and all.
  const std::string path = "C:\\ゲーム\\my tune";
  service.files.insert(path);
  for (const auto& player : kPlayers) {
    for (std::int16_t mode : {1, -1, 7, -32768}) {
      SCOPED_TRACE(std::string(player.name) + " mode " + std::to_string(mode));
      service.log.clear();
      service.open.clear();
      LOOPFLAG = 1;
      player.play(path, mode);
      EXPECT_EQ(service.log,
                (std::vector<std::string>{
                    "stop " + player.alias + " ", "close " + player.alias,
                    "open " + path + " type " + player.device + " alias " + player.alias,
                    "play " + player.alias + " from 0"}));
      EXPECT_EQ(LOOPFLAG, 0);
    }
  }
  EXPECT_EQ(passes, 0);
}

TEST_F(MciPlayers, WatchRestartsAStoppedFileWhateverTheCase) {
  service.files.insert("a.mid");
  // Pass 1 reads "playing"; then one answer per case; an error that writes nothing must not
  // read as the previous "stopped", since the buffer is blanked before every query.
  service.status["midifile"] = {{0, "playing"}, {0, "stopped"}, {0, "STOPPED"},
                                {0, "Stopped"}, {1, ""},        {0, "sToPpEd!"},
                                {0, "stoppe"},  {0, "stop"},    {0, ""}};
  onPass[10] = [] { MIDIPLAY("", 1); };  // closes the alias: the next query ends the watch
  MIDIPLAY("a.mid", 0);

  const std::string s = "status midifile mode", p = "play midifile from 0";
  EXPECT_EQ(service.log, (std::vector<std::string>{"stop midifile ",
                                                   "close midifile",  //
                                                   "open a.mid type sequencer alias midifile",
                                                   p,  //
                                                   "serve",
                                                   s,
                                                   "serve",
                                                   s,
                                                   p,
                                                   "serve",
                                                   s,
                                                   p,
                                                   "serve",
                                                   s,
                                                   p,  //
                                                   "serve",
                                                   s,
                                                   "serve",
                                                   s,
                                                   p,
                                                   "serve",
                                                   s,
                                                   "serve",
                                                   s,
                                                   "serve",
                                                   s,  //
                                                   "serve",
                                                   "stop midifile ",
                                                   "close midifile",
                                                   s}));
  EXPECT_EQ(LOOPFLAG, 1);
  EXPECT_EQ(rests, 9);
}

TEST_F(MciPlayers, MissingFileEndsTheWatchAtItsFirstQuery) {
  for (const auto& player : kPlayers) {
    SCOPED_TRACE(player.name);
    service.log.clear();
    passes = 0;
    player.play("gone.mid", 0);
    EXPECT_EQ(service.log, (std::vector<std::string>{
                               "stop " + player.alias + " ", "close " + player.alias,
                               "open gone.mid type " + player.device + " alias " + player.alias,
                               "play " + player.alias + " from 0", "serve",
                               "status " + player.alias + " mode"}));
    EXPECT_EQ(LOOPFLAG, 1);
  }
}

TEST_F(MciPlayers, WaveOnceFromInsideAMidiWatchEndsIt) {
  service.files = {"a.mid", "b.wav"};
  service.status["midifile"] = {{0, "playing"}};
  onPass[2] = [] { WAVEPLAY("b.wav", 1); };
  MIDIPLAY("a.mid", 0);
  EXPECT_EQ(LOOPFLAG, 0);
  EXPECT_EQ(service.log,
            (std::vector<std::string>{
                "stop midifile ", "close midifile", "open a.mid type sequencer alias midifile",
                "play midifile from 0", "serve", "status midifile mode",  //
                "serve", "stop wavefile ", "close wavefile",
                "open b.wav type waveaudio alias wavefile", "play wavefile from 0"}));
}

TEST_F(MciPlayers, LoopFromInsideItsOwnWatchHandsTheNewFileToIt) {
  service.files = {"a.mid", "b.mid"};
  service.status["midifile"] = {{0, "playing"}, {0, "stopped"}};
  onPass[2] = [] {
    LOOPFLAG = 0;  // the nested call must set it again
    MIDIPLAY("b.mid", 0);
  };
  onPass[3] = [] { MIDIPLAY("", 1); };
  MIDIPLAY("a.mid", 0);
  // No second watch: the nested call returns straight after its play, and the running watch
  // restarts the new file.
  EXPECT_EQ(
      service.log,
      (std::vector<std::string>{
          "stop midifile ", "close midifile", "open a.mid type sequencer alias midifile",
          "play midifile from 0", "serve", "status midifile mode",  //
          "serve", "stop midifile ", "close midifile", "open b.mid type sequencer alias midifile",
          "play midifile from 0", "status midifile mode", "play midifile from 0",  //
          "serve", "stop midifile ", "close midifile", "status midifile mode"}));
  EXPECT_EQ(LOOPFLAG, 1);
}

TEST_F(MciPlayers, OtherPlayersWatchRunsOnTopAndClosingItLeavesTheFirstWatching) {
  service.files = {"a.mid", "b.wav"};
  service.status["midifile"] = {{0, "playing"}, {0, "playing"}};
  service.status["wavefile"] = {{0, "playing"}};
  onPass[2] = [] { WAVEPLAY("b.wav", 0); };  // pass 3 is the wave watch's first
  onPass[4] = [] { WAVEPLAY("", 1); };       // ends the wave watch only
  onPass[5] = [] { MIDIPLAY("", 1); };
  MIDIPLAY("a.mid", 0);
  EXPECT_EQ(service.log, (std::vector<std::string>{"stop midifile ",
                                                   "close midifile",
                                                   "open a.mid type sequencer alias midifile",
                                                   "play midifile from 0",
                                                   "serve",
                                                   "status midifile mode",  //
                                                   "serve",
                                                   "stop wavefile ",
                                                   "close wavefile",
                                                   "open b.wav type waveaudio alias wavefile",
                                                   "play wavefile from 0",  //
                                                   "serve",
                                                   "status wavefile mode",  //
                                                   "serve",
                                                   "stop wavefile ",
                                                   "close wavefile",
                                                   "status wavefile mode",  //
                                                   "status midifile mode",  //
                                                   "serve",
                                                   "stop midifile ",
                                                   "close midifile",
                                                   "status midifile mode"}));
}

TEST_F(MciPlayers, WatchEndedByAThrowingHandlerLetsTheNextCallWatch) {
  service.files = {"a.mid"};
  service.status["midifile"] = {{0, "playing"}};
  struct Ending {};
  onPass[1] = [] { throw Ending{}; };
  EXPECT_THROW(MIDIPLAY("a.mid", 0), Ending);
  onPass[3] = [] { MIDIPLAY("", 1); };
  MIDIPLAY("a.mid", 0);
  EXPECT_EQ(passes, 3);
}

// A handler served inside a watch may end the program; the watch then returns at once, queries
// nothing more and leaves the file playing and LOOPFLAG as it is. A call made once the program
// is ending starts its file but serves nothing.
TEST_F(MciPlayers, WatchReturnsOnceTheProgramIsEnding) {
  service.files.insert("a.mid");
  const std::vector<std::string> started = {"stop midifile ", "close midifile",
                                            "open a.mid type sequencer alias midifile",
                                            "play midifile from 0"};
  struct Case {
    const char* name;
    bool endingAtCall;
    std::vector<std::string> watched;
  };
  const Case cases[] = {
      {"ended inside the watch", false, {"serve", "status midifile mode", "serve"}},
      {"ending at the call", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    service.log.clear();
    service.open.clear();
    service.status["midifile"] = {{0, "playing"}};
    passes = 0;
    programEnds = c.endingAtCall;
    onPass[2] = [this] { programEnds = true; };
    MIDIPLAY("a.mid", 0);
    auto expected = started;
    expected.insert(expected.end(), c.watched.begin(), c.watched.end());
    EXPECT_EQ(service.log, expected);
    EXPECT_EQ(LOOPFLAG, 1);
    EXPECT_TRUE(service.open.contains("midifile"));
  }
}

// A program that links no host has no device: every command finds nothing open, so a watched
// file ends its watch at the first query, having served what the watch host serves.
TEST(MciPlayersWithNoHost, FindNothingOpenAndEndAWatchAtOnce) {
  int passes = 0;
  setWatchHost({[&passes] { endARunawayWatch(++passes); }, [] {}});
  LOOPFLAG = 0;
  MIDIPLAY("a.mid", 0);
  WAVEPLAY("b.wav", 0);
  setWatchHost({});
  EXPECT_EQ(passes, 2);
  EXPECT_EQ(LOOPFLAG, 1);
  std::string reply(16, ' ');
  EXPECT_EQ(commandService().send("status midifile mode", &reply, 15), kMciNotOpen);
  EXPECT_EQ(commandService().send("open a.mid type sequencer alias midifile", nullptr, 0),
            kMciNotOpen);
}

}  // namespace
}  // namespace zm
