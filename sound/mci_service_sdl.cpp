// The command-string media service on SDL2_mixer.
#include "sound/mci_service_sdl.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <optional>
#include <vector>

#include "sound/midi_length.h"
#include "sound/mixer_device.h"

namespace zm {

namespace {

// The General MIDI soundfont the sequencer falls back on when the mixer finds none itself
// (neither SDL_SOUNDFONTS nor a system default).
inline constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
inline constexpr const char* kPlaying = "playing";
inline constexpr const char* kStoppedMode = "stopped";

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::string::size_type at = 0;
  while (at < text.size()) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    auto end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(at, end - at));
    at = end;
  }
  return out;
}

struct OpenCommand {
  std::string path;
  std::string device;
  std::string alias;
};

// "open <path> type <device> alias <alias>", split from the right so that the path keeps
// every blank and word it holds.
std::optional<OpenCommand> parseOpen(const std::string& command) {
  static const std::string kOpen = "open ";
  if (!command.starts_with(kOpen)) return std::nullopt;
  std::string rest = command.substr(kOpen.size());
  std::array<std::string, 4> tail;
  for (int i = 3; i >= 0; --i) {
    auto blank = rest.rfind(' ');
    if (blank == std::string::npos) return std::nullopt;
    tail[i] = rest.substr(blank + 1);
    rest.erase(blank);
  }
  if (rest.empty() || tail[0] != "type" || tail[2] != "alias" || tail[3].empty())
    return std::nullopt;
  return OpenCommand{rest, tail[1], tail[3]};
}

// Whether the file starts as the device's kind of file: a standard MIDI file (bare or wrapped
// in RIFF) for the sequencer, a RIFF WAVE file for waveaudio. SDL would take either for the
// other and play silence.
bool fileFitsDevice(SDL_RWops* file, Mix_MusicType type) {
  char head[12] = {};
  bool read = SDL_RWread(file, head, sizeof head, 1) == 1;
  SDL_RWseek(file, 0, RW_SEEK_SET);
  if (!read) return false;
  std::string magic(head, 4), riffKind(head + 8, 4);
  if (type == MUS_MID) return magic == "MThd" || (magic == "RIFF" && riffKind == "RMID");
  return magic == "RIFF" && riffKind == "WAVE";
}

// How long the music of a MIDI file lasts, read from the file; nothing when it cannot be read,
// and the mixer's own end of the music then counts.
std::optional<double> musicSeconds(SDL_RWops* file) {
  const Sint64 size = SDL_RWsize(file);
  if (size <= 0) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  const bool read = SDL_RWread(file, bytes.data(), bytes.size(), 1) == 1;
  SDL_RWseek(file, 0, RW_SEEK_SET);
  if (!read) return std::nullopt;
  return midiFileSeconds(bytes);
}

}  // namespace

// An open file: music for the sequencer, a sound chunk for waveaudio.
struct SdlCommandService::File {
  File() = default;
  ~File() {
    if (music) Mix_FreeMusic(music);
    if (chunk) Mix_FreeChunk(chunk);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  Mix_Music* music = nullptr;
  Mix_Chunk* chunk = nullptr;
  std::optional<double> seconds;  // the music's length, where the file tells it
};

SdlCommandService::SdlCommandService() = default;

SdlCommandService::~SdlCommandService() {
  // The files go before the device that plays them.
  while (!open_.empty()) close(std::string(open_.begin()->first));
  closeDevice();
}

bool SdlCommandService::openDevice() {
  if (deviceOpen_) return true;
  if (!mixer::open(MIX_DEFAULT_FREQUENCY, 2048)) return false;
  // The device counts its own frames; the service needs only their rate.
  Mix_QuerySpec(&rate_, nullptr, nullptr);
  if (!Mix_GetSoundFonts()) Mix_SetSoundFonts(kSoundFont);
  deviceOpen_ = true;
  return true;
}

void SdlCommandService::closeDevice() {
  if (!deviceOpen_) return;
  mixer::close();
  deviceOpen_ = false;
}

int SdlCommandService::send(const std::string& command, std::string* reply, int replyCapacity) {
  if (auto open = parseOpen(command)) return this->open(open->path, open->device, open->alias);
  auto w = words(command);
  if (w.size() == 2 && w[0] == "stop") return stop(w[1]);
  if (w.size() == 2 && w[0] == "close") return close(w[1]);
  if (w.size() == 4 && w[0] == "play" && w[2] == "from" && w[3] == "0") return play(w[1]);
  if (w.size() == 3 && w[0] == "status" && w[2] == "mode")
    return status(w[1], reply, replyCapacity);
  return kNotUnderstood;
}

int SdlCommandService::open(const std::string& path, const std::string& device,
                            const std::string& alias) {
  Mix_MusicType type;
  if (device == "sequencer") {
    type = MUS_MID;
  } else if (device == "waveaudio") {
    type = MUS_WAV;
  } else {
    return kNotUnderstood;
  }
  if (open_.contains(alias)) return kAliasInUse;
  if (!openDevice()) return kNoDevice;
  SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
  if (!stream) return kCannotOpen;
  if (!fileFitsDevice(stream, type)) {
    SDL_RWclose(stream);
    return kCannotOpen;
  }
  auto file = std::make_unique<File>();
  if (type == MUS_MID) {
    file->seconds = musicSeconds(stream);
    file->music = Mix_LoadMUSType_RW(stream, type, 1);
  } else {
    file->chunk = Mix_LoadWAV_RW(stream, 1);
  }
  if (!file->music && !file->chunk) return kCannotOpen;
  open_[alias] = std::move(file);
  return 0;
}

bool SdlCommandService::playing(const std::string& alias) const {
  const File& file = *open_.at(alias);
  if (file.chunk) {
    return alias == waving_ && Mix_Playing(mixer::kWaveAudioChannel) &&
           Mix_GetChunk(mixer::kWaveAudioChannel) == file.chunk;
  }
  if (alias != sequencing_ || !Mix_PlayingMusic()) return false;
  // The synthesizer behind the mixer plays on for seconds past the file's last event; the
  // file has ended when that event has been mixed.
  return !file.seconds || double(mixer::framesMixed() - sequenceStart_) / rate_ < *file.seconds;
}

int SdlCommandService::play(const std::string& alias) {
  auto found = open_.find(alias);
  if (found == open_.end()) return kMciNotOpen;
  File& file = *found->second;
  if (file.chunk) {
    if (Mix_PlayChannel(mixer::kWaveAudioChannel, file.chunk, 0) < 0) return kNoDevice;
    waving_ = alias;
    return 0;
  }
  if (Mix_PlayMusic(file.music, 0) != 0) return kNoDevice;
  // The device mixes the music from the buffer after this one on, give or take the one buffer
  // that may be mixed in between.
  sequenceStart_ = mixer::framesMixed();
  sequencing_ = alias;
  return 0;
}

int SdlCommandService::stop(const std::string& alias) {
  auto found = open_.find(alias);
  if (found == open_.end()) return kMciNotOpen;
  // A file that reads stopped may still ring out its last notes: stop silences them too.
  if (found->second->chunk) {
    if (alias == waving_) Mix_HaltChannel(mixer::kWaveAudioChannel);
  } else if (alias == sequencing_) {
    Mix_HaltMusic();
  }
  return 0;
}

int SdlCommandService::close(const std::string& alias) {
  auto found = open_.find(alias);
  if (found == open_.end()) return kMciNotOpen;
  // Halting holds the audio thread off the file, so it may be freed right after.
  stop(alias);
  if (alias == waving_) waving_.clear();
  if (alias == sequencing_) sequencing_.clear();
  open_.erase(found);
  return 0;
}

int SdlCommandService::status(const std::string& alias, std::string* reply, int replyCapacity) {
  if (!open_.contains(alias)) return kMciNotOpen;
  if (reply && replyCapacity > 0) {
    std::string mode = playing(alias) ? kPlaying : kStoppedMode;
    *reply = mode.substr(0, static_cast<std::size_t>(replyCapacity - 1));
  }
  return 0;
}

}  // namespace zm
