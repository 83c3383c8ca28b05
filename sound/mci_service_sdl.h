// A command-string media service on SDL2_mixer's music stream.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "sound/mci_players.h"

namespace zm {

// Understands exactly these commands, with `alias` one word:
//   open <path> type sequencer alias <alias>    (a MIDI file, played through a soundfont)
//   open <path> type waveaudio alias <alias>    (a WAVE file)
//   play <alias> from 0
//   stop <alias>
//   close <alias>
//   status <alias> mode                          (answers "playing" or "stopped")
// The path is everything between "open " and the last four words, taken as it stands, so a
// blank or a command word inside a file name stays part of the name. Only the file named is
// opened, and only for reading. One alias sounds at a time; playing one halts the other.
class SdlCommandService : public CommandService {
 public:
  SdlCommandService();
  ~SdlCommandService() override;
  SdlCommandService(const SdlCommandService&) = delete;
  SdlCommandService& operator=(const SdlCommandService&) = delete;

  int send(const std::string& command, std::string* reply, int replyCapacity) override;

  // Error codes beside kMciNotOpen.
  static constexpr int kNotUnderstood = 261;
  static constexpr int kCannotOpen = 275;
  static constexpr int kAliasInUse = 289;
  static constexpr int kNoDevice = 266;

 private:
  int open(const std::string& path, const std::string& type, const std::string& alias);
  int play(const std::string& alias);
  int stop(const std::string& alias);
  int close(const std::string& alias);
  int status(const std::string& alias, std::string* reply, int replyCapacity);
  bool sounding(const std::string& alias) const;
  bool openDevice();

  struct Music;
  std::map<std::string, std::unique_ptr<Music>> open_;
  std::string current_;  // the alias last started
  bool deviceOpen_ = false;
};

}  // namespace zm
