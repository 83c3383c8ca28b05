// The signals that ask the program to end, turned into an event of the window thread.
#include "screens/quit_signals.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace zm {

namespace {
// The handler only writes a byte into this pipe; the window thread reads it and quits.
int wakePipe[2] = {-1, -1};

// What the handler reads may change while it runs in another thread: a thread started after
// the handlers went in takes the signals too, and the main thread can put the handlers in
// anew meanwhile. A signal handler may only read shared data through lock-free atomics, and
// the handled signals are one word, so the handler sees either the old set or the new one,
// never half of each.
std::atomic<unsigned> handledSignals{0};
std::atomic<int> wakeWriteEnd{-1};
static_assert(std::atomic<unsigned>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

constexpr unsigned bitOf(int sig) { return 1u << sig; }
static_assert(SIGINT < 32 && SIGTERM < 32);

std::function<void()> quitAction;
QSocketNotifier* notifier = nullptr;

extern "C" void onQuitSignal(int) {
  const int saved = errno;
  // The handler is good for one signal of either kind: if the game cannot answer it, the next
  // Ctrl+C or `kill` takes the default action and ends the process outright.
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  const unsigned handled = handledSignals.load();
  for (const int sig : {SIGINT, SIGTERM}) {
    if (handled & bitOf(sig)) sigaction(sig, &byDefault, nullptr);
  }
  const char byte = 1;
  [[maybe_unused]] const auto written = write(wakeWriteEnd.load(), &byte, 1);
  errno = saved;
}

sigset_t bothSignals() {
  sigset_t both;
  sigemptyset(&both);
  sigaddset(&both, SIGINT);
  sigaddset(&both, SIGTERM);
  return both;
}

// The main thread takes the signals once the handlers are in, and the threads started before
// inherit its mask: a call from any other thread would leave a Ctrl+C held back for good, or
// let one in before the handlers.
void onMainThreadOnly(const char* what) {
  if (gettid() == getpid()) return;
  std::fprintf(stderr, "%s: called outside the main thread\n", what);
  std::abort();
}
}  // namespace

void holdBackQuitSignals() {
  onMainThreadOnly("holdBackQuitSignals");
  const sigset_t both = bothSignals();
  pthread_sigmask(SIG_BLOCK, &both, nullptr);
}

void quitOnSignals(std::function<void()> quit) {
  onMainThreadOnly("quitOnSignals");
  const sigset_t both = bothSignals();
  if (wakePipe[0] < 0 && pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    // With no way to answer them, the signals end the game by their default action.
    pthread_sigmask(SIG_UNBLOCK, &both, nullptr);
    return;
  }
  wakeWriteEnd.store(wakePipe[1]);
  quitAction = std::move(quit);
  if (!notifier) {
    notifier =
        new QSocketNotifier(wakePipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
      char bytes[16];
      while (read(wakePipe[0], bytes, sizeof bytes) > 0) {
      }
      notifier->setEnabled(false);
      quitAction();
    });
  }
  notifier->setEnabled(true);

  // Both held back in this thread until both handlers are in (the threads started after
  // holdBackQuitSignals still hold them back): a signal that came between the two would find
  // the default actions put back, and the second install would then take the next signal from
  // them. Held back, it comes once both are in.
  pthread_sigmask(SIG_BLOCK, &both, nullptr);
  unsigned handled = 0;
  for (const int sig : {SIGINT, SIGTERM}) {
    // A signal that whoever started the game chose to ignore (a shell does so with Ctrl+C for
    // a job it runs in the background) stays ignored, also after the other one came.
    struct sigaction now {};
    if (sigaction(sig, nullptr, &now) == 0 && now.sa_handler == SIG_IGN) continue;
    handled |= bitOf(sig);
  }
  handledSignals.store(handled);
  struct sigaction action {};
  action.sa_handler = onQuitSignal;
  // Both held back while the handler runs, so that one arriving meanwhile finds the default
  // action in place once it returns.
  sigemptyset(&action.sa_mask);
  for (const int sig : {SIGINT, SIGTERM}) {
    if (handled & bitOf(sig)) sigaddset(&action.sa_mask, sig);
  }
  action.sa_flags = SA_RESTART;
  for (const int sig : {SIGINT, SIGTERM}) {
    if (handled & bitOf(sig)) sigaction(sig, &action, nullptr);
  }
  // From here this thread takes them, one that waited while held back first of all.
  pthread_sigmask(SIG_UNBLOCK, &both, nullptr);
}

}  // namespace zm
