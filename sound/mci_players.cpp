// MIDIPLAY and WAVEPLAY over the installed command service.
#include "sound/mci_players.h"

#include <cctype>
#include <thread>
#include <utility>

#include "sound/mci_defaults.h"

namespace zm {

std::int16_t LOOPFLAG = 0;

namespace {

CommandService* installedService = nullptr;
WatchHost watchHost;
// Filled in before main by whatever links the host's defaults; constant-initialized, so it is
// in place before any such filling in.
constinit MciDefaults hostDefaults{};

// With no host: nothing is ever open, so a watch ends at its first query.
class NoDevice : public CommandService {
 public:
  int send(const std::string&, std::string*, int) override { return kMciNotOpen; }
};

// The command words of one player.
struct Player {
  const char* stop;
  const char* close;
  const char* openBefore;  // the open command is openBefore + path + openAfter
  const char* openAfter;
  const char* play;
  const char* status;
  bool watching;  // a watch of this player is running
};

Player midiPlayer{
    "stop midifile ",       "close midifile",       "open ", " type sequencer alias midifile",
    "play midifile from 0", "status midifile mode", false};
Player wavePlayer{
    "stop wavefile ",       "close wavefile",       "open ", " type waveaudio alias wavefile",
    "play wavefile from 0", "status wavefile mode", false};

inline constexpr const char* kStopped = "STOPPED";
inline constexpr int kStatusBlanks = 16;
inline constexpr int kStatusCapacity = 15;

int send(const std::string& command) { return commandService().send(command, nullptr, 0); }

// Keeps the player marked as watching for as long as its watch runs, also when a handler
// served inside it throws.
class WatchMark {
 public:
  explicit WatchMark(Player& player) : player_(player) { player_.watching = true; }
  ~WatchMark() { player_.watching = false; }
  WatchMark(const WatchMark&) = delete;
  WatchMark& operator=(const WatchMark&) = delete;

 private:
  Player& player_;
};

bool readsStopped(const std::string& status) {
  std::string head = status.substr(0, 7);
  for (char& c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return head == kStopped;
}

bool programEnding() {
  if (watchHost.ending) return watchHost.ending();
  return hostDefaults.programEnding && hostDefaults.programEnding();
}

void watch(Player& player) {
  WatchMark mark(player);
  for (;;) {
    // A handler served here may end the program; nothing would end the watch after that.
    if (programEnding()) return;
    if (watchHost.serveEvents) {
      watchHost.serveEvents();
    } else if (hostDefaults.serveEvents) {
      hostDefaults.serveEvents();
    }
    if (programEnding()) return;
    if (LOOPFLAG != 1) return;
    std::string status(kStatusBlanks, ' ');
    if (commandService().send(player.status, &status, kStatusCapacity) == kMciNotOpen) return;
    if (readsStopped(status)) send(player.play);
    if (watchHost.rest) {
      watchHost.rest();
    } else {
      std::this_thread::sleep_for(kWatchRest);
    }
  }
}

void playFile(Player& player, const std::string& path, std::int16_t mode) {
  send(player.stop);
  send(player.close);
  if (path.empty()) return;
  send(player.openBefore + path + player.openAfter);
  send(player.play);
  if (mode != 0) {
    LOOPFLAG = 0;
    return;
  }
  LOOPFLAG = 1;
  // Calls made from inside a running watch would otherwise pile watch upon watch; the one
  // already running goes on and watches the file just opened.
  if (player.watching) return;
  watch(player);
}

}  // namespace

CommandService& commandService() {
  static NoDevice noDevice;
  if (installedService) return *installedService;
  return hostDefaults.service ? hostDefaults.service() : noDevice;
}

void setMciDefaults(const MciDefaults& defaults) { hostDefaults = defaults; }

void setCommandService(CommandService* service) { installedService = service; }

void setWatchHost(WatchHost host) { watchHost = std::move(host); }

void MIDIPLAY(const std::string& path, std::int16_t mode) { playFile(midiPlayer, path, mode); }

void WAVEPLAY(const std::string& path, std::int16_t mode) { playFile(wavePlayer, path, mode); }

}  // namespace zm
