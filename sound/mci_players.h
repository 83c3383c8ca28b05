// MIDIPLAY and WAVEPLAY: players that drive a media service through command strings.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace zm {

// A media service that takes command strings such as "play midifile from 0".
class CommandService {
 public:
  virtual ~CommandService() = default;
  // Carries out `command` and returns 0 on success or an error code. A command with an answer
  // gets `reply` and its capacity: on success the service replaces *reply with its answer, cut
  // to replyCapacity - 1 characters as a C buffer of that size would hold it; on failure it
  // leaves *reply alone. Commands without an answer pass nullptr and 0.
  virtual int send(const std::string& command, std::string* reply, int replyCapacity) = 0;
};

// The service's answer to a command on an alias under which nothing is open.
inline constexpr int kMciNotOpen = 263;

// The service the players use: the one a caller installs, else the host's (mci_defaults.h);
// nullptr puts the host's back.
CommandService& commandService();
void setCommandService(CommandService* service);

// What a watch does between its status queries. serveEvents runs at the top of every pass and
// serves the pending window events (handlers it runs may call the players again); rest runs
// at the end of every pass so that the watch does not spin the processor. Once ending reads
// true, before or after the events are served, the watch returns: the program is ending.
struct WatchHost {
  std::function<void()> serveEvents = {};  // empty: the host's window events
  std::function<void()> rest = {};         // empty: sleep kWatchRest
  std::function<bool()> ending = {};       // empty: the host's end of the program
};
inline constexpr std::chrono::milliseconds kWatchRest{10};
void setWatchHost(WatchHost host);

// Shared by both players: a watch goes on only while it is 1.
extern std::int16_t LOOPFLAG;

// Plays a MIDI file through the sequencer under the alias "midifile". Mode 0 keeps restarting
// it whenever it stops and returns only when the watch ends; any other mode plays it once in
// the background. An empty path stops and closes the alias.
void MIDIPLAY(const std::string& path, std::int16_t mode);
// The same for a WAVE file through the waveaudio device under the alias "wavefile".
void WAVEPLAY(const std::string& path, std::int16_t mode);

}  // namespace zm
