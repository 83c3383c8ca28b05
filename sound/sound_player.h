// SOUNDPLAY: the one routine through which the game makes sound.
#pragma once

#include <cstdint>
#include <string>

namespace zm {

// The cue names, exactly as the game's files are named (case kept).
inline constexpr const char* kBgm1 = "\\BGM1.WAV";  // title music, once
inline constexpr const char* kBgm2 = "\\BGM2.wav";  // entry desk, looped
inline constexpr const char* kBgm3 = "\\BGM3.wav";  // bout, looped
inline constexpr const char* kKan = "\\KAN.WAV";    // each curtain step
inline constexpr const char* kKan1 = "\\KAN1.WAV";  // bout start
inline constexpr const char* kIyo = "\\IYO.WAV";    // the winner's cheer

// The host's sound service: plays one WAV file at a time.
class SoundService {
 public:
  virtual ~SoundService() = default;
  // Ends the current sound, then plays `hostPath`; loop: over and over; wait: return only when
  // it has ended. A missing or unplayable file plays nothing and reports nothing.
  virtual void play(const std::string& hostPath, bool loop, bool wait) = 0;
  // Ends the current sound.
  virtual void stop() = 0;
};

// mode 0 loops in the background, a positive mode plays once in the background, a negative mode
// plays once and returns when the sound has ended; an empty path silences.
void SOUNDPLAY(const std::string& path, std::int16_t mode);

// APPDIR + "\NAME" as a host path: the cue name's backslash becomes the host's separator;
// the folder stays as the system reported it, and the case is kept.
std::string hostPath(const std::string& path);

// The service SOUNDPLAY uses: SDL2_mixer unless a test installs another.
SoundService& soundService();
void setSoundService(SoundService* service);

}  // namespace zm
