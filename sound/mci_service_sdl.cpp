// The command-string media service on SDL2_mixer.
#include "sound/mci_service_sdl.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <optional>
#include <vector>

#include "sound/mci_defaults.h"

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

}  // namespace

struct SdlCommandService::Music {
  explicit Music(Mix_Music* m) : music(m) {}
  ~Music() { Mix_FreeMusic(music); }
  Music(const Music&) = delete;
  Music& operator=(const Music&) = delete;
  Mix_Music* music;
};

SdlCommandService::SdlCommandService() = default;

SdlCommandService::~SdlCommandService() {
  // The music goes before the device that plays it.
  open_.clear();
  if (deviceOpen_) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool SdlCommandService::openDevice() {
  if (deviceOpen_) return true;
  // SDL would take SIGINT and SIGTERM for a quit event that nobody reads here; the
  // program keeps them, so Ctrl+C and `kill` still end it.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // Share the mixer on its own settings if the game's sound player has it open already.
  int frequency = MIX_DEFAULT_FREQUENCY;
  Uint16 format = MIX_DEFAULT_FORMAT;
  int channels = MIX_DEFAULT_CHANNELS;
  Mix_QuerySpec(&frequency, &format, &channels);
  if (Mix_OpenAudio(frequency, format, channels, 2048) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  if (!Mix_GetSoundFonts()) Mix_SetSoundFonts(kSoundFont);
  deviceOpen_ = true;
  return true;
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
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return kCannotOpen;
  if (!fileFitsDevice(file, type)) {
    SDL_RWclose(file);
    return kCannotOpen;
  }
  Mix_Music* music = Mix_LoadMUSType_RW(file, type, 1);
  if (!music) return kCannotOpen;
  open_[alias] = std::make_unique<Music>(music);
  return 0;
}

bool SdlCommandService::sounding(const std::string& alias) const {
  return alias == current_ && Mix_PlayingMusic();
}

int SdlCommandService::play(const std::string& alias) {
  auto found = open_.find(alias);
  if (found == open_.end()) return kMciNotOpen;
  if (Mix_PlayMusic(found->second->music, 0) != 0) return kNoDevice;
  current_ = alias;
  return 0;
}

int SdlCommandService::stop(const std::string& alias) {
  if (!open_.contains(alias)) return kMciNotOpen;
  if (sounding(alias)) Mix_HaltMusic();
  return 0;
}

int SdlCommandService::close(const std::string& alias) {
  auto found = open_.find(alias);
  if (found == open_.end()) return kMciNotOpen;
  if (alias == current_) {
    Mix_HaltMusic();
    current_.clear();
  }
  open_.erase(found);
  return 0;
}

int SdlCommandService::status(const std::string& alias, std::string* reply, int replyCapacity) {
  if (!open_.contains(alias)) return kMciNotOpen;
  if (reply && replyCapacity > 0) {
    std::string mode = sounding(alias) ? kPlaying : kStoppedMode;
    *reply = mode.substr(0, static_cast<std::size_t>(replyCapacity - 1));
  }
  return 0;
}

CommandService& defaultCommandService() {
  static SdlCommandService service;
  return service;
}

}  // namespace zm
