// The one audio device that SOUNDPLAY's cues and the MIDI and WAVE players share on SDL2_mixer.
#pragma once

namespace zm::mixer {

// Each sound service plays on channels of its own, named here, so that neither takes or cuts the
// other's; no channel is left for the mixer to hand out on its own.
inline constexpr int kCueChannel = 0;        // SOUNDPLAY's one cue at a time
inline constexpr int kWaveAudioChannel = 1;  // the WAVE player's file
inline constexpr int kChannels = 2;

// Opens the device for one more user: at `rate` when nobody has it open, else on the settings
// it already has, so that no user's opening resets the sound of another. False when the machine
// has no audio device; nothing is opened then.
bool open(int rate, int framesPerBuffer);
// Lets the device go for one user; the last one closes it.
void close();

}  // namespace zm::mixer
