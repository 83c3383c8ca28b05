// The SDL2_mixer command service, on SDL's disk audio driver, with files the tests write.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "sound/mci_players.h"
#include "sound/mci_service_sdl.h"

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

// One piano note of a quarter second: 96 ticks to the quarter at the default 120 beats.
Bytes shortMidi() {
  const Bytes track = {0x00, 0xC0, 0x00,         // piano
                       0x00, 0x90, 60,   100,    // note on
                       0x30, 0x80, 60,   0,      // 48 ticks later, note off
                       0x00, 0xFF, 0x2F, 0x00};  // end of track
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

// A fifth of a second of a 440 Hz tone, 16-bit mono at 22050 Hz.
Bytes shortWave() {
  const int rate = 22050, samples = rate / 5;
  Bytes out = {'R', 'I', 'F', 'F'};
  putLittle(out, 36 + samples * 2, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  putLittle(out, 16, 4);
  putLittle(out, 1, 2);  // PCM
  putLittle(out, 1, 2);
  putLittle(out, rate, 4);
  putLittle(out, rate * 2, 4);
  putLittle(out, 2, 2);
  putLittle(out, 16, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  putLittle(out, samples * 2, 4);
  for (int i = 0; i < samples; ++i) {
    auto value = static_cast<std::int16_t>(8000 * std::sin(2 * std::numbers::pi * 440 * i / rate));
    putLittle(out, static_cast<std::uint16_t>(value), 2);
  }
  return out;
}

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
  void TearDown() override { fs::remove_all(dir); }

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

}  // namespace
}  // namespace zm
