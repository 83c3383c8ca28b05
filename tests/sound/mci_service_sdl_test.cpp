// The SDL2_mixer command service, on SDL's disk audio driver, with files the tests write.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "sound/mci_players.h"
#include "sound/mci_service_sdl.h"
#include "sound/sdl_sound_service.h"

namespace zm {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The files play out in audio time, however slowly the machine runs; only a hung device or
// watch keeps a test waiting this long.
constexpr auto kHang = std::chrono::seconds(30);

void writeFile(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void putBig(Bytes& out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
void putLittle(Bytes& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void putVariable(Bytes& out, std::uint32_t value) {
  Bytes groups = {static_cast<std::uint8_t>(value & 0x7F)};
  while (value >>= 7)
    groups.insert(groups.begin(), static_cast<std::uint8_t>(0x80 | (value & 0x7F)));
  out.insert(out.end(), groups.begin(), groups.end());
}

// A standard MIDI file of one track that holds one note of `program` for `ticks`, at 96 ticks
// to the quarter and the default 120 beats a minute: 192 ticks a second.
Bytes noteMidi(std::uint8_t program, std::uint32_t ticks) {
  Bytes track = {0x00, 0xC0, program,        //
                 0x00, 0x90, 60,      100};  // note on
  putVariable(track, ticks);
  track.insert(track.end(), {0x80, 60, 0,               // note off
                             0x00, 0xFF, 0x2F, 0x00});  // end of track
  Bytes out = {'M', 'T', 'h', 'd'};
  putBig(out, 6, 4);
  putBig(out, 0, 2);  // one track
  putBig(out, 1, 2);
  putBig(out, 96, 2);
  out.insert(out.end(), {'M', 'T', 'r', 'k'});
  putBig(out, static_cast<std::uint32_t>(track.size()), 4);
  out.insert(out.end(), track.begin(), track.end());
  return out;
}

constexpr std::uint8_t kPiano = 0, kOrgan = 19;
// One piano note of a quarter second.
Bytes shortMidi() { return noteMidi(kPiano, 48); }

// A 16-bit mono WAVE file at 22050 Hz, `seconds` long, its n-th sample `sample(n)`.
constexpr int kWaveRate = 22050;
template <typename Sample>
Bytes monoWave(double seconds, Sample sample) {
  const int samples = static_cast<int>(kWaveRate * seconds);
  Bytes out = {'R', 'I', 'F', 'F'};
  putLittle(out, 36 + samples * 2, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  putLittle(out, 16, 4);
  putLittle(out, 1, 2);  // PCM
  putLittle(out, 1, 2);
  putLittle(out, kWaveRate, 4);
  putLittle(out, kWaveRate * 2, 4);
  putLittle(out, 2, 2);
  putLittle(out, 16, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  putLittle(out, samples * 2, 4);
  for (int i = 0; i < samples; ++i) {
    putLittle(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(sample(i))), 2);
  }
  return out;
}

// `seconds` of a 440 Hz tone at `level`.
Bytes toneWave(double seconds, double level = 8000) {
  return monoWave(seconds, [level](int i) {
    return level * std::sin(2 * std::numbers::pi * 440 * i / kWaveRate);
  });
}

// A fifth of a second of the tone.
Bytes shortWave() { return toneWave(0.2); }

// `seconds` of one steady level: a voice whose every buffer shows its level, so that the level
// of a mix tells which voices sound in it.
Bytes levelWave(double seconds, std::int16_t level) {
  return monoWave(seconds, [level](int) { return level; });
}

// Listens to what the mixer hands the device, buffer by buffer: how many frames have been
// mixed (audio time, which runs as slowly as the machine lets the device run) and the loudest
// sample of each buffer.
class MixTap {
 public:
  MixTap() { Mix_SetPostMix(&MixTap::listen, this); }
  ~MixTap() { Mix_SetPostMix(nullptr, nullptr); }
  MixTap(const MixTap&) = delete;
  MixTap& operator=(const MixTap&) = delete;

  // The device's frames a second; 0 while no device is open.
  static int rate() {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    return Mix_QuerySpec(&rate, &format, &channels) == 0 ? 0 : rate;
  }
  // Seconds of audio mixed since the tap went on; 0 until a device is open.
  double seconds() const {
    const int r = rate();
    return r == 0 ? 0 : double(frames_.load()) / r;
  }
  std::uint64_t frames() const { return frames_.load(); }
  // The most frames the device took at once.
  std::uint64_t bufferFrames() const { return bufferFrames_.load(); }
  // The quietest of the loudest samples of the buffers mixed from audio time `from` on.
  int quietestPeakSince(double from) const {
    const std::lock_guard lock(mutex_);
    int quietest = 1 << 16;
    for (const auto& [at, peak] : peaks_)
      if (at >= from) quietest = std::min(quietest, peak);
    return quietest;
  }
  // The quietest of the loudest samples of the buffers that began in [from, to); -1 for none.
  int quietestPeakBetween(double from, double to) const {
    const std::lock_guard lock(mutex_);
    int quietest = -1;
    for (const auto& [at, peak] : peaks_)
      if (at >= from && at < to) quietest = quietest < 0 ? peak : std::min(quietest, peak);
    return quietest;
  }
  // Serves `step` until `seconds` more of audio have been mixed; false on a hang.
  bool waitAudio(double more, const std::function<void()>& step = {}) {
    const double until = seconds() + more;
    const auto start = std::chrono::steady_clock::now();
    while (seconds() < until) {
      if (std::chrono::steady_clock::now() - start > kHang) return false;
      if (step) step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

 private:
  static void listen(void* self, Uint8* stream, int bytes) {
    auto& tap = *static_cast<MixTap*>(self);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS) return;
    const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
    const int count = bytes / 2;
    int peak = 0;
    for (int i = 0; i < count; ++i) peak = std::max(peak, std::abs(int(samples[i])));
    const std::uint64_t frames = static_cast<std::uint64_t>(count / channels);
    {
      const std::lock_guard lock(tap.mutex_);
      tap.peaks_.emplace_back(double(tap.frames_.load()) / rate, peak);
    }
    tap.bufferFrames_ = std::max<std::uint64_t>(tap.bufferFrames_.load(), frames);
    tap.frames_ += frames;
  }

  std::atomic<std::uint64_t> frames_{0}, bufferFrames_{0};
  mutable std::mutex mutex_;
  std::vector<std::pair<double, int>> peaks_;  // (audio time the buffer began, its peak)
};

class SdlService : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("zm-mci-" + std::to_string(::getpid()));
    fs::create_directories(dir / "two words");
    soundOut = dir / "sound.raw";
    // Sound goes to a file the test can read back, not to a device.
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", soundOut.c_str(), 1);
    midi = dir / "two words" / "tune type waveaudio alias wavefile.mid";
    wave = dir / "cheer.wav";
    writeFile(midi, shortMidi());
    writeFile(wave, shortWave());
  }
  void TearDown() override {
    // A test that stopped half-way leaves the players nothing of its own.
    setCommandService(nullptr);
    setWatchHost({});
    fs::remove_all(dir);
  }

  std::string status(SdlCommandService& service, const std::string& alias, int* code = nullptr) {
    std::string reply(16, ' ');
    int answer = service.send("status " + alias + " mode", &reply, 15);
    if (code) *code = answer;
    return reply;
  }

  // Whether the device was ever given anything but silence.
  bool soundWasMade() const {
    std::ifstream in(soundOut, std::ios::binary);
    char byte;
    while (in.get(byte))
      if (byte != 0) return true;
    return false;
  }

  fs::path dir, soundOut, midi, wave;
};

TEST_F(SdlService, PlaysAFileThenReadsStopped) {
  struct Case {
    std::string device;
    fs::path* file;
  };
  for (const Case& c : {Case{"sequencer", &midi}, Case{"waveaudio", &wave}}) {
    SCOPED_TRACE(c.device);
    fs::remove(soundOut);
    {
      SdlCommandService service;
      ASSERT_EQ(service.send("open " + c.file->string() + " type " + c.device + " alias tune",
                             nullptr, 0),
                0);
      EXPECT_EQ(status(service, "tune"), "stopped");
      ASSERT_EQ(service.send("play tune from 0", nullptr, 0), 0);
      EXPECT_EQ(status(service, "tune"), "playing");
      auto start = std::chrono::steady_clock::now();
      while (status(service, "tune") == "playing") {
        ASSERT_LT(std::chrono::steady_clock::now() - start, kHang)
            << "hang: the file still reads playing after " << kHang.count() << " s";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      EXPECT_EQ(status(service, "tune"), "stopped");
      std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      std::cout << c.device << " played for " << took.count() << " s\n";
      EXPECT_EQ(service.send("close tune", nullptr, 0), 0);
    }
    EXPECT_TRUE(soundWasMade());
  }
}

TEST_F(SdlService, AnswersEveryOtherCommandWithAnError) {
  SdlCommandService service;
  const std::string openMidi = "open " + midi.string() + " type sequencer alias midifile";
  ASSERT_EQ(service.send(openMidi, nullptr, 0), 0);
  struct Case {
    std::string command;
    int code;
  };
  const Case cases[] = {
      {"status wavefile mode", kMciNotOpen},
      {"stop wavefile ", kMciNotOpen},
      {"close wavefile", kMciNotOpen},
      {"play wavefile from 0", kMciNotOpen},
      {openMidi, SdlCommandService::kAliasInUse},
      {"open " + (dir / "missing.mid").string() + " type sequencer alias other",
       SdlCommandService::kCannotOpen},
      // The device decides what a file must be.
      {"open " + wave.string() + " type sequencer alias other", SdlCommandService::kCannotOpen},
      {"open " + midi.string() + " type waveaudio alias other", SdlCommandService::kCannotOpen},
      {"open " + wave.string() + " type cdaudio alias other", SdlCommandService::kNotUnderstood},
      {"open " + wave.string() + " type waveaudio", SdlCommandService::kNotUnderstood},
      {"open  type waveaudio alias other", SdlCommandService::kNotUnderstood},
      {"open " + wave.string() + " type waveaudio alias ", SdlCommandService::kNotUnderstood},
      {"play midifile", SdlCommandService::kNotUnderstood},
      {"play midifile from 10", SdlCommandService::kNotUnderstood},
      {"status midifile length", SdlCommandService::kNotUnderstood},
      {"pause midifile", SdlCommandService::kNotUnderstood},
      {"stop midifile now", SdlCommandService::kNotUnderstood},
      {"", SdlCommandService::kNotUnderstood},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    std::string reply(16, ' ');
    EXPECT_EQ(service.send(c.command, &reply, 15), c.code);
    EXPECT_EQ(reply, std::string(16, ' '));
  }
  // The file whose name holds command words opened under midifile alone.
  EXPECT_EQ(status(service, "midifile"), "stopped");
  std::string shortReply;
  EXPECT_EQ(service.send("status midifile mode", &shortReply, 4), 0);
  EXPECT_EQ(shortReply, "sto");
  EXPECT_EQ(service.send("stop midifile ", nullptr, 0), 0);
  EXPECT_EQ(service.send("close midifile", nullptr, 0), 0);
  int code = 0;
  status(service, "midifile", &code);
  EXPECT_EQ(code, kMciNotOpen);
}

// Passes commands on to the real service and counts the plays among them.
class CountingService : public CommandService {
 public:
  explicit CountingService(CommandService& inner) : inner_(inner) {}
  int send(const std::string& command, std::string* reply, int replyCapacity) override {
    if (command == "play midifile from 0") ++plays;
    return inner_.send(command, reply, replyCapacity);
  }
  int plays = 0;

 private:
  CommandService& inner_;
};

TEST_F(SdlService, MidiWatchRestartsTheFileUntilItIsClosed) {
  SdlCommandService real;
  CountingService service(real);
  setCommandService(&service);
  int passes = 0;
  auto start = std::chrono::steady_clock::now();
  // The watch runs on its own rest between passes; the file is closed after a restart.
  setWatchHost({[&] {
                  ++passes;
                  if (service.plays == 2) MIDIPLAY("", 1);
                  if (std::chrono::steady_clock::now() - start > kHang) {
                    ADD_FAILURE() << "hang: no restart within " << kHang.count() << " s";
                    LOOPFLAG = 0;
                  }
                },
                {}});
  MIDIPLAY(midi.string(), 0);
  std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  setCommandService(nullptr);
  setWatchHost({});
  std::cout << "two plays took " << took.count() << " s in " << passes << " passes\n";
  EXPECT_EQ(service.plays, 2);
  EXPECT_EQ(LOOPFLAG, 1);
  // Resting between passes: far fewer passes than a spinning watch would make.
  EXPECT_LT(passes, took.count() / kWatchRest.count() * 1000 + 2);
}

// Both devices sound at once: a WAVE played once while a MIDI plays leaves the MIDI playing,
// and sounding after the WAVE has ended.
TEST_F(SdlService, AWavePlayedOnceLeavesTheMidiPlaying) {
  const fs::path organ = dir / "organ.mid";
  writeFile(organ, noteMidi(kOrgan, 192 * 8));  // eight seconds
  MixTap tap;
  SdlCommandService service;
  ASSERT_EQ(service.send("open " + organ.string() + " type sequencer alias midifile", nullptr, 0),
            0);
  ASSERT_EQ(service.send("open " + wave.string() + " type waveaudio alias wavefile", nullptr, 0),
            0);
  ASSERT_EQ(service.send("play midifile from 0", nullptr, 0), 0);
  ASSERT_TRUE(tap.waitAudio(0.3)) << "hang: the device mixes nothing";
  ASSERT_EQ(service.send("play wavefile from 0", nullptr, 0), 0);
  EXPECT_EQ(status(service, "midifile"), "playing");
  EXPECT_EQ(status(service, "wavefile"), "playing");
  const auto start = std::chrono::steady_clock::now();
  while (status(service, "wavefile") == "playing") {
    ASSERT_LT(std::chrono::steady_clock::now() - start, kHang) << "hang: the WAVE never ends";
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const double waveEnded = tap.seconds();
  ASSERT_TRUE(tap.waitAudio(0.5)) << "hang: the device mixes nothing";
  EXPECT_EQ(status(service, "midifile"), "playing");
  // A held organ note never falls to silence while it plays.
  EXPECT_GT(tap.quietestPeakSince(waveEnded), 300) << "the MIDI fell silent after the WAVE";
}

// A call of WAVEPLAY in mode 1 from inside a MIDIPLAY watch ends the watch at its next pass, as
// the players share LOOPFLAG; the MIDI plays on, unwatched and never started again. A WAVE watch
// run on top of the MIDI watch hands it back a MIDI that still plays.
TEST_F(SdlService, AWaveFromInsideAMidiWatchLeavesTheMidiPlaying) {
  const fs::path organ = dir / "organ.mid";
  writeFile(organ, noteMidi(kOrgan, 192 * 8));
  struct Case {
    const char* name;
    std::function<void(int pass)> onPass;
    int passes;
  };
  const Case cases[] = {
      {"once",
       [&](int pass) {
         if (pass == 2) WAVEPLAY(wave.string(), 1);
       },
       2},
      // The WAVE watch takes passes 3 and 4; the MIDI watch goes on at pass 5.
      {"watched",
       [&](int pass) {
         if (pass == 2) WAVEPLAY(wave.string(), 0);
         if (pass == 4) WAVEPLAY("", 1);
         if (pass == 6) LOOPFLAG = 0;
       },
       6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MixTap tap;
    SdlCommandService real;
    CountingService service(real);
    setCommandService(&service);
    int passes = 0;
    const auto start = std::chrono::steady_clock::now();
    setWatchHost({[&] {
                    c.onPass(++passes);
                    if (std::chrono::steady_clock::now() - start > kHang) {
                      ADD_FAILURE() << "hang: the watch did not end";
                      LOOPFLAG = 0;
                    }
                  },
                  {}});
    MIDIPLAY(organ.string(), 0);
    setCommandService(nullptr);
    setWatchHost({});
    EXPECT_EQ(passes, c.passes);
    EXPECT_EQ(LOOPFLAG, 0);
    EXPECT_EQ(status(real, "midifile"), "playing");
    const double watchEnded = tap.seconds();
    ASSERT_TRUE(tap.waitAudio(0.5)) << "hang: the device mixes nothing";
    EXPECT_EQ(status(real, "midifile"), "playing");
    EXPECT_GT(tap.quietestPeakSince(watchEnded + 0.2), 300) << "the MIDI fell silent";
    EXPECT_EQ(service.plays, 1) << "the MIDI was started again";
  }
}

// The sequencer leaves the WAVE alone, as the WAVE leaves the MIDI: a MIDI stopped, closed, or
// started anew (once or watched, the same file or another) or none, while a WAVE plays, leaves
// the WAVE sounding. The WAVE is a steady level of 6000 and the organ and the piano swing both
// ways about it, so every buffer mixed while the WAVE sounds peaks at 6000 or more; one without
// it peaks at what the MIDI alone gives. Each step starts with the WAVE
// playing, and is judged by the audio mixed from just before it to a while after it.
TEST_F(SdlService, AMidiStoppedOrStartedLeavesTheWavePlaying) {
  const fs::path organ = dir / "organ.mid", piano = dir / "piano.mid", steady = dir / "steady.wav";
  writeFile(organ, noteMidi(kOrgan, 192 * 8));  // eight seconds
  writeFile(piano, noteMidi(kPiano, 192 * 8));
  // Long enough that no hold-up of this thread lets it end before the checks are done.
  writeFile(steady, levelWave(40.0, 6000));
  constexpr int kWaveLevel = 5800;
  MixTap tap;
  SdlCommandService service;
  setCommandService(&service);
  // The watched step ends its watch once its while of audio has been mixed.
  double watchedUntil = 0;
  const auto start = std::chrono::steady_clock::now();
  setWatchHost({[&] {
                  if (tap.seconds() >= watchedUntil) LOOPFLAG = 0;
                  if (std::chrono::steady_clock::now() - start > kHang) {
                    ADD_FAILURE() << "hang: the watch did not end";
                    LOOPFLAG = 0;
                  }
                },
                {}});
  auto send = [&](const std::string& command) {
    EXPECT_EQ(service.send(command, nullptr, 0), 0) << command;
  };
  struct Step {
    const char* name;
    std::function<void()> take;
  };
  const Step steps[] = {
      {"a MIDI started", [&] { MIDIPLAY(organ.string(), 1); }},
      {"the MIDI stopped", [&] { send("stop midifile "); }},
      {"the MIDI played again", [&] { send("play midifile from 0"); }},
      {"the MIDI closed", [&] { send("close midifile"); }},
      {"a MIDI started after a close", [&] { MIDIPLAY(organ.string(), 1); }},
      {"the same MIDI started anew", [&] { MIDIPLAY(organ.string(), 1); }},
      {"another MIDI started", [&] { MIDIPLAY(piano.string(), 1); }},
      {"another MIDI watched",
       [&] {
         watchedUntil = tap.seconds() + 0.3;
         MIDIPLAY(organ.string(), 0);
       }},
      {"the MIDI stopped and closed by the player", [&] { MIDIPLAY("", 0); }},
      {"no MIDI to stop", [&] { MIDIPLAY("", 1); }},
  };
  WAVEPLAY(steady.string(), 1);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // A step that cut the WAVE before is not held against the next one.
    if (status(service, "wavefile") != "playing") {
      send("play wavefile from 0");
      ASSERT_TRUE(tap.waitAudio(0.2)) << "hang: the device mixes nothing";
    }
    const double before = tap.seconds();
    step.take();
    const double after = tap.seconds();
    ASSERT_TRUE(tap.waitAudio(after + 0.3 - tap.seconds())) << "hang: the device mixes nothing";
    EXPECT_EQ(status(service, "wavefile"), "playing");
    EXPECT_GE(tap.quietestPeakBetween(before, after + 0.3), kWaveLevel) << "the WAVE was cut";
  }
  setCommandService(nullptr);
  setWatchHost({});
}

// With FluidSynth the mixer reads a finished MIDI file as playing for seconds after its last
// note; the watch must find it stopped at its end. A file of one half-second note, watched for 6
// s of audio, plays as often as its length allows: at least 6 times (12 would leave no gap at
// all); it never reads playing past its end, and never plays again before its end. So it does
// when another service has opened the device beside this one and ended meanwhile: the device's
// audio is still counted for the one left.
TEST_F(SdlService, AWatchedMidiIsRestartedOnceItsMusicHasEnded) {
  const fs::path note = dir / "half.mid";
  writeFile(note, noteMidi(kPiano, 96));  // half a second
  constexpr double kLength = 0.5, kWatched = 6.0;
  struct Case {
    const char* name;
    bool anotherServiceEnds;
  };
  for (const Case c : {Case{"alone", false}, Case{"after another service has ended", true}}) {
    SCOPED_TRACE(c.name);
    MixTap tap;
    SdlCommandService real;
    // Passes commands on and notes the audio time of every play and every answer "playing".
    // The tap is read before a play and after it, so that however long the machine holds this
    // thread between the two, each count errs on the side that cannot fail a right answer.
    struct PlayClock : CommandService {
      PlayClock(CommandService& inner, MixTap& tap) : inner(inner), tap(tap) {}
      int send(const std::string& command, std::string* reply, int replyCapacity) override {
        if (command == "play midifile from 0") {
          startedBefore.push_back(tap.frames());
          const int code = inner.send(command, reply, replyCapacity);
          startedAfter.push_back(tap.frames());
          return code;
        }
        const std::uint64_t asked = tap.frames();
        const int code = inner.send(command, reply, replyCapacity);
        if (command == "status midifile mode" && code == 0 && !startedAfter.empty()) {
          queries.push_back(asked);
          if (*reply == "playing")
            longestPlaying = std::max(longestPlaying, asked - std::min(asked, startedAfter.back()));
        }
        return code;
      }
      CommandService& inner;
      MixTap& tap;
      std::vector<std::uint64_t> startedBefore, startedAfter, queries;
      std::uint64_t longestPlaying = 0;  // the most audio after a play that still read "playing"
    } service(real, tap);
    setCommandService(&service);
    bool anotherEnded = !c.anotherServiceEnds;
    const auto start = std::chrono::steady_clock::now();
    setWatchHost({[&] {
                    // Once this service has the device open and its file playing, another opens
                    // the device for a WAVE of its own, and ends.
                    if (!anotherEnded) {
                      SdlCommandService another;
                      EXPECT_EQ(
                          another.send("open " + wave.string() + " type waveaudio alias wavefile",
                                       nullptr, 0),
                          0);
                      anotherEnded = true;
                    }
                    // Loading the soundfont takes what the machine gives it: the watched time
                    // runs from the first start.
                    if (!service.startedBefore.empty() &&
                        tap.frames() >= service.startedBefore.front() + kWatched * tap.rate())
                      MIDIPLAY("", 1);
                    if (std::chrono::steady_clock::now() - start > kHang) {
                      ADD_FAILURE() << "hang: " << kWatched << " s of audio took over "
                                    << kHang.count() << " s";
                      LOOPFLAG = 0;
                    }
                  },
                  {}});
    MIDIPLAY(note.string(), 0);
    setCommandService(nullptr);
    setWatchHost({});
    const int rate = tap.rate();
    const auto& plays = service.startedBefore;
    ASSERT_FALSE(plays.empty());
    std::uint64_t longestQueryGap = 0;
    for (std::size_t i = 1; i < service.queries.size(); ++i)
      longestQueryGap = std::max(longestQueryGap, service.queries[i] - service.queries[i - 1]);
    std::cout << c.name << ": " << plays.size() << " plays in "
              << double(tap.frames() - plays.front()) / rate
              << " s of audio from the first start; starts at";
    for (auto at : plays) std::cout << " " << double(at - plays.front()) / rate;
    std::cout << " s; read playing up to " << double(service.longestPlaying) / rate
              << " s after a start; queries at most " << double(longestQueryGap) / rate
              << " s of audio apart\n";
    // The device mixes a buffer at a time: the service may see the file start one buffer late,
    // and either count may be one buffer ahead of the other as it is read.
    const std::uint64_t fileFrames = static_cast<std::uint64_t>(kLength * rate),
                        slack = 2 * tap.bufferFrames();
    EXPECT_LT(service.longestPlaying, fileFrames + slack) << "the file read playing past its end";
    for (std::size_t i = 1; i < plays.size(); ++i) {
      EXPECT_GE(plays[i] + slack, plays[i - 1] + fileFrames)
          << "play " << i + 1 << " came before play " << i << " had ended";
    }
    EXPECT_GE(plays.size(), 6u) << "a half-second file restarted too late";
  }
}

// Services made and ended in any order leave the device nothing of theirs to call: three open
// the device in turn, each for a WAVE it plays, and end in each of the six orders, the device
// mixing a while after each end. In the sanitizer build, a count left behind by an ended
// service is a use of freed memory on the audio thread.
TEST_F(SdlService, ServicesEndedInAnyOrderLeaveTheDeviceNothingOfTheirs) {
  std::array<int, 3> order = {0, 1, 2};
  do {
    SCOPED_TRACE("ended in the order " + std::to_string(order[0]) + std::to_string(order[1]) +
                 std::to_string(order[2]));
    MixTap tap;
    std::array<std::unique_ptr<SdlCommandService>, 3> services;
    for (auto& service : services) {
      service = std::make_unique<SdlCommandService>();
      ASSERT_EQ(
          service->send("open " + wave.string() + " type waveaudio alias wavefile", nullptr, 0), 0);
      ASSERT_EQ(service->send("play wavefile from 0", nullptr, 0), 0);
    }
    for (int ending : order) {
      services[ending].reset();
      // The last one closes the device, and nothing is mixed after it.
      if (ending != order.back()) {
        ASSERT_TRUE(tap.waitAudio(0.2)) << "hang: the device mixes nothing";
      }
    }
  } while (std::next_permutation(order.begin(), order.end()));
}

// SOUNDPLAY's cues and the WAVE sound side by side, each on a voice of its own: a new cue does
// not cut the WAVE, the WAVE does not cut the cue, and either service may open and close the
// device first. Steady levels tell the voices apart in the mix: cue 3000, WAVE 6000.
TEST_F(SdlService, CuesAndTheWaveSoundSideBySide) {
  const fs::path cue = dir / "CUE.WAV", steady = dir / "steady.wav";
  writeFile(cue, levelWave(0.5, 3000));
  // Long enough that no hold-up of this thread lets it end before the checks are done.
  writeFile(steady, levelWave(40.0, 6000));
  constexpr int kBoth = 8500;
  struct Case {
    bool cuesOpenFirst;
    bool cuesCloseFirst;
  };
  for (const Case c :
       {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
    SCOPED_TRACE(std::string("cues open ") + (c.cuesOpenFirst ? "first" : "second") + ", close " +
                 (c.cuesCloseFirst ? "first" : "second"));
    MixTap tap;
    auto cues = std::make_unique<SdlSoundService>();
    auto mci = std::make_unique<SdlCommandService>();
    const std::string openWave = "open " + steady.string() + " type waveaudio alias wavefile";
    if (c.cuesOpenFirst) cues->play(cue.string(), true, false);
    ASSERT_EQ(mci->send(openWave, nullptr, 0), 0);
    ASSERT_EQ(mci->send("play wavefile from 0", nullptr, 0), 0);
    if (!c.cuesOpenFirst) cues->play(cue.string(), true, false);
    // Each step looks at the mix 0.1 to 0.3 s of audio after it was taken, however late this
    // thread gets there.
    auto mixAfter = [&](const char* step) {
      SCOPED_TRACE(step);
      const double at = tap.seconds();
      EXPECT_TRUE(tap.waitAudio(at + 0.3 - tap.seconds())) << "hang: the device mixes nothing";
      return tap.quietestPeakBetween(at + 0.1, at + 0.3);
    };
    EXPECT_GE(mixAfter("both started"), kBoth);
    cues->play(cue.string(), true, false);
    EXPECT_GE(mixAfter("a new cue"), kBoth);
    EXPECT_EQ(status(*mci, "wavefile"), "playing");
    ASSERT_EQ(mci->send("play wavefile from 0", nullptr, 0), 0);
    EXPECT_GE(mixAfter("the WAVE again"), kBoth);
    if (c.cuesCloseFirst) {
      cues.reset();
      const int alone = mixAfter("the cues closed");
      EXPECT_GE(alone, 5500);
      EXPECT_LT(alone, 6500);
      EXPECT_EQ(status(*mci, "wavefile"), "playing");
    } else {
      mci.reset();
      const int alone = mixAfter("the WAVE's service closed");
      EXPECT_GE(alone, 2500);
      EXPECT_LT(alone, 3500);
    }
  }
}

}  // namespace
}  // namespace zm
