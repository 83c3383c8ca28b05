// The one audio device that SOUNDPLAY's cues and the MIDI and WAVE players share on SDL2_mixer.
#pragma once

#include <cstdint>

namespace zm::mixer {

// Each sound service plays on a channel of its own, named here and reserved, so that neither takes
// or cuts the other's and the mixer never hands either out on its own (to a play on "any free
// channel"). The mixer's other channels stay as it made them, unreserved; the game plays nothing
// on them.
inline constexpr int kCueChannel = 0;        // SOUNDPLAY's one cue at a time
inline constexpr int kWaveAudioChannel = 1;  // the WAVE player's file
inline constexpr int kChannels = 2;

// Opens the device for one more user: at `rate` when nobody has it open, else on the settings
// it already has, so that no user's opening resets the sound of another. False when the machine
// has no audio device; nothing is opened then.
bool open(int rate, int framesPerBuffer);
// Lets the device go for one user; the last one closes it.
void close();

// The frames the device has mixed while open, since the program first opened it: its own time,
// which runs as slowly as the machine lets it play. Counted once for all its users, so that no
// user's closing stops the count of another; it goes on from where it was when the device
// opens again. Read it from any thread.
std::uint64_t framesMixed();

}  // namespace zm::mixer
