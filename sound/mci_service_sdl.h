// A command-string media service on SDL2_mixer: a sequencer and a waveaudio device.
#pragma once

#include <cstdint>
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
// opened, and only for reading.
// The two devices sound side by side, each on a voice of its own: the sequencer on the mixer's
// music stream, waveaudio on a mixer channel that SOUNDPLAY's cues never take. Each device sounds
// one of its aliases at a time: playing one halts the device's other. A MIDI file reads
// "stopped" once its last event has played, measured in audio time (frames mixed), as a
// sequencer that has played everything; the release of its last notes may ring on.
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
  bool playing(const std::string& alias) const;
  bool openDevice();
  void closeDevice();

  struct File;
  std::map<std::string, std::unique_ptr<File>> open_;
  std::string sequencing_;  // the alias the sequencer last started
  std::string waving_;      // the alias the waveaudio device last started
  bool deviceOpen_ = false;
  int rate_ = 0;
  std::uint64_t sequenceStart_ = 0;  // the device's frames mixed as the sequencer last started
};

}  // namespace zm
