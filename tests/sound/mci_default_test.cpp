// The MIDI and WAVE players as a caller finds them, with nothing set up: they play through
// SDL2_mixer (its silent dummy driver here), and a watch serves Qt's window events.
#include <gtest/gtest.h>

#include <QObject>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "forms/program.h"
#include "sound/mci_players.h"
#include "tests/support/waiting.h"

namespace zm {
namespace {

// Ends the process with a message should the guarded call not return within the limit: a
// watch that serves no events could never be ended from one, and nothing else would stop it.
class HangGuard {
 public:
  HangGuard(const char* what, std::chrono::milliseconds limit)
      : thread_([this, what, limit] {
          std::unique_lock lock(mutex_);
          if (!done_.wait_for(lock, limit, [this] { return returned_; })) {
            std::fprintf(stderr, "hang: %s still running after %lld ms\n", what,
                         static_cast<long long>(limit.count()));
            std::_Exit(1);
          }
        }) {}
  ~HangGuard() {
    {
      const std::lock_guard lock(mutex_);
      returned_ = true;
    }
    done_.notify_one();
    thread_.join();
  }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool returned_ = false;
  std::thread thread_;
};

// A mode-0 call watches its file until a call with an empty path, made from a window event
// that was queued before it and served inside its watch, closes the alias.
TEST(MciPlayersWithNothingSetUp, AWatchedWaveIsEndedFromAQueuedWindowEvent) {
  const std::string file = std::string(ZM_SOUNDS_DIR) + "/BGM3.wav";
  bool inside = false, servedInside = false;
  int statusCode = -1;
  std::string status(16, ' ');
  const QObject context;  // takes the event along should the test end before it is served
  QTimer::singleShot(0, &context, [&] {
    servedInside = inside;
    // What the service says of the file the watch looks after.
    statusCode = commandService().send("status wavefile mode", &status, 15);
    WAVEPLAY("", 1);
  });
  {
    const HangGuard guard("the watch of WAVEPLAY(BGM3.wav, 0)",
                          std::chrono::milliseconds(test::kHangGuardMs));
    inside = true;
    WAVEPLAY(file, 0);
    inside = false;
  }
  EXPECT_TRUE(servedInside) << "the watch served no window event";
  EXPECT_EQ(statusCode, 0) << "the file did not open";
  EXPECT_EQ(status, "playing");
  EXPECT_EQ(LOOPFLAG, 1);
  // The empty path closed the alias.
  std::string after(16, ' ');
  EXPECT_EQ(commandService().send("status wavefile mode", &after, 15), kMciNotOpen);
}

// The game's ways to quit can run inside a watch, as it serves window events; once the program
// is ending, the watch returns, as the pauses do, so the program can exit.
TEST(MciPlayersWithNothingSetUp, AWatchReturnsOnceTheProgramEndsInsideIt) {
  const std::string file = std::string(ZM_SOUNDS_DIR) + "/BGM3.wav";
  bool inside = false, servedInside = false;
  const QObject context;
  QTimer::singleShot(0, &context, [&] {
    servedInside = inside;
    forms::endProgram();
  });
  {
    const HangGuard guard("the watch of WAVEPLAY(BGM3.wav, 0) after the program ended",
                          std::chrono::milliseconds(test::kHangGuardMs));
    inside = true;
    WAVEPLAY(file, 0);
    inside = false;
  }
  EXPECT_TRUE(servedInside) << "the watch served no window event";
  EXPECT_TRUE(forms::programEnding());
  WAVEPLAY("", 1);
  forms::resetProgramEnding();
}

}  // namespace
}  // namespace zm
