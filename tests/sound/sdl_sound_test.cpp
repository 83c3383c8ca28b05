// The SDL2_mixer service on SDL's disk driver: what it really sends to the audio device.
#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "sound/sdl_sound_service.h"
#include "sound/wav_file.h"

using namespace zm;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr int kCueRate = 22050;
// Only a device that has stopped taking audio keeps a wait on it going this long.
constexpr auto kHang = 30s;

// Runs on the reading thread before each read of a cue's file, where a test sets it to make
// the read as slow as a busy disk would.
std::function<void()> beforeRead;

}  // namespace

// The link sends every read of a cue's file, the service's and the tests', through here.
extern "C" Mix_Chunk* __real_Mix_LoadWAV(const char* file);
extern "C" Mix_Chunk* __wrap_Mix_LoadWAV(const char* file) {
  if (beforeRead) beforeRead();
  return __real_Mix_LoadWAV(file);
}

namespace {

// A square wave never touches zero, so every frame it reaches is plainly not silence, and its
// level tells which cue a frame came from.
std::vector<std::int16_t> squareTone(double seconds, std::int16_t level = 8000) {
  std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * kCueRate));
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = (i / 25) % 2 ? level : -level;
  return s;
}

// What the disk driver wrote, as frames that are silent or not.
struct DeviceOutput {
  std::vector<bool> sounding;
  std::vector<int> level;  // the loudest sample of each frame
  int rate = 0;
  std::size_t bufferFrames = 0;  // the most the mixer handed the device at once
  double seconds(std::size_t frames) const { return double(frames) / rate; }
  std::size_t longestRun() const {
    std::size_t best = 0, run = 0;
    for (bool s : sounding) best = std::max(best, run = s ? run + 1 : 0);
    return best;
  }
  std::size_t silentTail() const {
    std::size_t n = 0;
    for (auto it = sounding.rbegin(); it != sounding.rend() && !*it; ++it) ++n;
    return n;
  }
  bool anySound() const { return longestRun() > 0; }
};

class SdlSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("zm_sound_" + std::to_string(getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    deviceFile = dir / "device.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", deviceFile.c_str(), 1);
    writeMonoWav(dir / "TONE.WAV", squareTone(0.2), kCueRate);
    // The mixer keeps the tap over the opening and closing of devices.
    Mix_SetPostMix(tap, this);
    service = std::make_unique<SdlSoundService>();
  }
  void TearDown() override {
    beforeRead = nullptr;
    setSoundService(nullptr);
    service.reset();
    Mix_SetPostMix(nullptr, nullptr);
    Mix_ChannelFinished(nullptr);
    fs::remove_all(dir);
  }

  // The device format is read while the device is open; closing it flushes the file.
  DeviceOutput closeAndRead() {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    const bool open = Mix_QuerySpec(&rate, &format, &channels) != 0;
    service.reset();
    DeviceOutput out;
    if (!open) return out;
    EXPECT_EQ(format, AUDIO_S16SYS);
    out.rate = rate;
    out.bufferFrames = largestBuffer / (2 * static_cast<std::size_t>(channels));
    std::ifstream in(deviceFile, std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t frameBytes = 2 * static_cast<std::size_t>(channels);
    for (std::size_t f = 0; f + frameBytes <= raw.size(); f += frameBytes) {
      int loudest = 0;
      for (std::size_t c = 0; c < frameBytes; c += 2) {
        std::int16_t v;
        std::memcpy(&v, &raw[f + c], 2);
        loudest = std::max(loudest, std::abs(int(v)));
      }
      out.sounding.push_back(loudest != 0);
      out.level.push_back(loudest);
    }
    return out;
  }

  // The audio clock: the disk driver mixes a buffer, writes it to the file and then waits as
  // long as a real device would take to play it, so the audio mixed so far is the time that
  // has passed for the device, however little of the wall clock the machine gives the process.
  double mixedSeconds() const { return seconds(samplesMixed); }
  // How much of that audio held sound.
  double soundSeconds() const { return seconds(soundingSamples); }

  // Waits until the open device has taken `more` seconds of audio.
  ::testing::AssertionResult letDevicePlay(double more) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0)
      return ::testing::AssertionFailure() << "no device is open to play on";
    const double target = mixedSeconds() + more;
    const auto giveUp = std::chrono::steady_clock::now() + kHang;
    while (mixedSeconds() < target) {
      if (std::chrono::steady_clock::now() > giveUp)
        return ::testing::AssertionFailure()
               << "hang: the device took " << mixedSeconds() << " s of audio in " << kHang.count()
               << " s of wall time, waiting for " << target << " s";
      std::this_thread::sleep_for(2ms);
    }
    return ::testing::AssertionSuccess();
  }

  fs::path dir, deviceFile;
  std::unique_ptr<SdlSoundService> service;

 private:
  // Runs on the audio thread with every buffer the mixer hands to the device.
  static void tap(void* fixture, Uint8* stream, int bytes) {
    auto& self = *static_cast<SdlSoundTest*>(fixture);
    std::uint64_t sounding = 0;
    for (int i = 0; i + 1 < bytes; i += 2) {
      std::int16_t v;
      std::memcpy(&v, stream + i, 2);
      sounding += v != 0;
    }
    self.samplesMixed += static_cast<std::uint64_t>(bytes) / 2;
    if (static_cast<std::size_t>(bytes) > self.largestBuffer) self.largestBuffer = bytes;
    self.soundingSamples += sounding;
  }
  // 16-bit samples counted on the device's clock: zero while no device is open.
  double seconds(const std::atomic<std::uint64_t>& samples) const {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) return 0;
    return double(samples) / channels / rate;
  }

  std::atomic<std::uint64_t> samplesMixed{0}, soundingSamples{0};
  std::atomic<std::size_t> largestBuffer{0};
};

// Runs `body` with the process's standard error sent to a file and returns what was written.
template <typename F>
std::string stderrOf(const fs::path& file, F body) {
  std::fflush(stderr);
  const int saved = dup(2);
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(fd, 2);
  close(fd);
  body();
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  std::ifstream in(file);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST_F(SdlSoundTest, ALoopOutlastsItsOwnLengthUntilAnEmptyPathSilencesIt) {
  setSoundService(service.get());
  SOUNDPLAY((dir / "TONE.WAV").string(), 0);
  ASSERT_TRUE(letDevicePlay(0.8));
  SOUNDPLAY("", 1);
  ASSERT_TRUE(letDevicePlay(0.4));
  const DeviceOutput out = closeAndRead();
  ASSERT_GT(out.rate, 0);
  // The 0.2 s cue sounded without a break for several of its own lengths.
  EXPECT_GE(out.seconds(out.longestRun()), 0.5);
  EXPECT_GE(out.seconds(out.silentTail()), 0.2);
}

TEST_F(SdlSoundTest, ASecondCueCutsTheLoopThatPlaysAndTheLoopDoesNotComeBack) {
  writeMonoWav(dir / "SOFT.WAV", squareTone(0.2, 3000), kCueRate);
  setSoundService(service.get());
  SOUNDPLAY((dir / "TONE.WAV").string(), 0);
  ASSERT_TRUE(letDevicePlay(0.5));
  // The second cue's file takes a while to read, measured on the device's own clock so that a
  // loaded machine cannot shorten it: a loop halted before the read leaves the device that
  // much silence, far more than the one buffer allowed below.
  constexpr double kSlowRead = 0.15;
  int slowReads = 0;
  ::testing::AssertionResult readWaited = ::testing::AssertionSuccess();
  beforeRead = [&] {
    ++slowReads;
    readWaited = letDevicePlay(kSlowRead);
  };
  SOUNDPLAY((dir / "SOFT.WAV").string(), 1);
  beforeRead = nullptr;
  ASSERT_EQ(slowReads, 1) << "the service read the cue without going through the slow read";
  ASSERT_TRUE(readWaited);
  ASSERT_TRUE(letDevicePlay(0.5));
  const DeviceOutput out = closeAndRead();
  ASSERT_GT(out.rate, 0);
  ASSERT_GT(kSlowRead * out.rate, 2.0 * out.bufferFrames)
      << "a slow read must outlast two of the device's buffers to be told from one";
  // The device heard the loop alone (8000), then the second cue alone (3000) for its length,
  // then silence: never both mixed, never the loop again. The device's channel conversion may
  // take a unit off a sample, so levels are taken to the nearest thousand.
  std::vector<std::pair<int, std::size_t>> runs;
  for (int loudest : out.level) {
    const int level = (loudest + 500) / 1000 * 1000;
    if (runs.empty() || runs.back().first != level) {
      runs.emplace_back(level, 1);
    } else {
      ++runs.back().second;
    }
  }
  // Silence before the first cue reached the device is left out.
  if (!runs.empty() && runs.front().first == 0) runs.erase(runs.begin());
  // Between the two the device may mix one buffer of silence at most, should it mix one just
  // as the loop is halted; not a gap the player hears.
  if (runs.size() > 2 && runs[0].first == 8000 && runs[1].first == 0 && runs[2].first == 3000) {
    EXPECT_LE(runs[1].second, out.bufferFrames) << "frames of silence between the cues";
    runs.erase(runs.begin() + 1);
  }
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].first, 8000);
  EXPECT_GE(out.seconds(runs[0].second), 0.3);
  EXPECT_EQ(runs[1].first, 3000);
  EXPECT_NEAR(out.seconds(runs[1].second), 0.2, 0.01);
  EXPECT_EQ(runs[2].first, 0);
  EXPECT_GE(out.seconds(runs[2].second), 0.2);
}

TEST_F(SdlSoundTest, ACueOnceSoundsForItsLengthAndTheWaitingModeHoldsTheCaller) {
  service->play((dir / "TONE.WAV").string(), false, true);
  // By its return the cue had sounded on the device: all of its 0.2 s, less at most the
  // buffer being mixed when the channel was seen to end.
  const double heard = soundSeconds();
  ASSERT_TRUE(letDevicePlay(0.3));
  const DeviceOutput out = closeAndRead();
  ASSERT_GT(out.rate, 0);
  EXPECT_GE(heard, 0.15);
  EXPECT_NEAR(out.seconds(out.longestRun()), 0.2, 0.01);
  EXPECT_GE(out.seconds(out.silentTail()), 0.2);
}

TEST_F(SdlSoundTest, AMissingOrUnplayableFileCutsTheCurrentCueAndGivesSilenceOnly) {
  std::ofstream(dir / "BROKEN.WAV") << "RIFF not really a wave";
  service->play((dir / "TONE.WAV").string(), true, false);
  ASSERT_TRUE(letDevicePlay(0.3));
  const std::string printed = stderrOf(dir / "stderr.txt", [&] {
    service->play((dir / "MISSING.WAV").string(), true, false);
    service->play((dir / "BROKEN.WAV").string(), false, false);
    service->play((dir / "missing.wav").string(), false, true);
  });
  ASSERT_TRUE(letDevicePlay(0.5));
  const DeviceOutput out = closeAndRead();
  ASSERT_GT(out.rate, 0);
  EXPECT_TRUE(out.anySound());
  EXPECT_GE(out.seconds(out.silentTail()), 0.3);
  EXPECT_EQ(printed, "");
}

TEST_F(SdlSoundTest, NoAudioDeviceMeansSilenceAndTheGameGoesOn) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // A waiting cue with no device to play on must not hold the caller for the cue's length
  // (20 s); the bound, half of that, leaves ample room for a slow, loaded machine.
  writeMonoWav(dir / "LONG.WAV", squareTone(20.0), kCueRate);
  std::string printed = stderrOf(dir / "stderr.txt", [&] {
    const auto before = std::chrono::steady_clock::now();
    service->play((dir / "LONG.WAV").string(), true, false);
    service->play((dir / "LONG.WAV").string(), false, true);
    service->stop();
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count(),
              10.0);
  });
  EXPECT_EQ(printed, "");
  EXPECT_FALSE(fs::exists(deviceFile));
}

TEST_F(SdlSoundTest, OpeningTheSystemsSoundDeviceWritesNothingToTheTerminal) {
  // Without a sound card the system's sound library complains on the standard error.
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  writeMonoWav(dir / "QUIET.WAV", std::vector<std::int16_t>(2205, 0), kCueRate);
  const std::string printed = stderrOf(
      dir / "stderr.txt", [&] { service->play((dir / "QUIET.WAV").string(), false, false); });
  EXPECT_EQ(printed, "");
}

namespace {
// Set by the mixer's audio thread when channel 0 ends a cue, played out or halted.
std::atomic<bool> channelEnded{false};
}  // namespace

TEST_F(SdlSoundTest, EveryShippedCueIsFoundByItsGameNameAndSounds) {
  Mix_ChannelFinished([](int) { channelEnded = true; });
  for (const char* name : {kBgm1, kBgm2, kBgm3, kKan, kKan1, kIyo}) {
    const fs::path file = hostPath(std::string(ZM_SOUNDS_DIR) + name);
    // The cue before is halted here, so that an ending seen after the play is this cue's own.
    service->stop();
    channelEnded = false;
    service->play(file.string(), false, false);
    // A short cue may already have played out on a slow machine.
    ASSERT_TRUE(Mix_Playing(0) != 0 || channelEnded) << file;
    // A loaded chunk that holds only silence would play just as well.
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    ASSERT_NE(chunk, nullptr) << file;
    std::int16_t peak = 0;
    for (Uint32 i = 0; i + 1 < chunk->alen; i += 2) {
      std::int16_t v;
      std::memcpy(&v, chunk->abuf + i, 2);
      peak = std::max<std::int16_t>(peak, static_cast<std::int16_t>(std::abs(v)));
    }
    Mix_FreeChunk(chunk);
    EXPECT_GT(peak, 16000) << file;
  }
}

TEST_F(SdlSoundTest, ACueSoundsWhenTheGameStartsFromAFolderWhoseNameHoldsABackslash) {
  // The game is started from such a folder, and its path, as the system reports it, is
  // joined with the cue's backslash name.
  const fs::path folder = dir / "Edo\\Game\\";
  fs::create_directories(folder);
  writeMonoWav(folder / "TONE.WAV", squareTone(0.2), kCueRate);
  const fs::path before = fs::current_path();
  fs::current_path(folder);
  const std::string appdir = fs::current_path().string();
  fs::current_path(before);
  ASSERT_NE(appdir.find("Edo\\Game\\"), std::string::npos) << appdir;
  setSoundService(service.get());
  SOUNDPLAY(appdir + "\\TONE.WAV", 1);
  ASSERT_TRUE(letDevicePlay(0.4));
  const DeviceOutput out = closeAndRead();
  ASSERT_GT(out.rate, 0);
  EXPECT_NEAR(out.seconds(out.longestRun()), 0.2, 0.01);
}

TEST_F(SdlSoundTest, OpeningTheDeviceLeavesCtrlCAndKillToTheProgram) {
  // SDL would put its own handlers on both, which only queue an event that nobody reads. It
  // leaves an ignored signal alone, so both start at their default actions here, whatever the
  // test program was given (run as a shell's background job, it finds Ctrl+C ignored).
  struct sigaction given[2]{}, byDefault {};
  byDefault.sa_handler = SIG_DFL;
  for (int i : {0, 1}) sigaction(i ? SIGTERM : SIGINT, &byDefault, &given[i]);
  for (const char* driver : {"disk", "no-such-driver"}) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    service = std::make_unique<SdlSoundService>();
    service->play((dir / "TONE.WAV").string(), true, false);
    for (int sig : {SIGINT, SIGTERM}) {
      struct sigaction now {};
      sigaction(sig, nullptr, &now);
      EXPECT_EQ(now.sa_handler, SIG_DFL) << driver << " signal " << sig;
    }
    service.reset();
  }
  for (int i : {0, 1}) sigaction(i ? SIGTERM : SIGINT, &given[i], nullptr);
}
