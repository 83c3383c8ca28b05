// The signals that ask the program to end, turned into an event of the window thread.
#include "screens/quit_signals.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace zm {

namespace {
// The handler only writes a byte into this pipe; the window thread reads it and quits.
int wakePipe[2] = {-1, -1};
// The signals that got the handler; one that was ignored at start is not among them.
int handled[2] = {0, 0};
std::function<void()> quitAction;
QSocketNotifier* notifier = nullptr;

extern "C" void onQuitSignal(int) {
  const int saved = errno;
  // The handler is good for one signal of either kind: if the game cannot answer it, the next
  // Ctrl+C or `kill` takes the default action and ends the process outright.
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  for (const int sig : handled) {
    if (sig != 0) sigaction(sig, &byDefault, nullptr);
  }
  const char byte = 1;
  [[maybe_unused]] const auto written = write(wakePipe[1], &byte, 1);
  errno = saved;
}
}  // namespace

void quitOnSignals(std::function<void()> quit) {
  if (wakePipe[0] < 0 && pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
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

  // Both held back until both handlers are in: a signal that came between the two would find
  // the default actions put back, and the second install would then take the next signal from
  // them. Held back, it comes once both are in.
  sigset_t both, before;
  sigemptyset(&both);
  sigaddset(&both, SIGINT);
  sigaddset(&both, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &both, &before);
  int count = 0;
  handled[0] = handled[1] = 0;
  for (const int sig : {SIGINT, SIGTERM}) {
    // A signal that whoever started the game chose to ignore (a shell does so with Ctrl+C for
    // a job it runs in the background) stays ignored, also after the other one came.
    struct sigaction now {};
    if (sigaction(sig, nullptr, &now) == 0 && now.sa_handler == SIG_IGN) continue;
    handled[count++] = sig;
  }
  struct sigaction action {};
  action.sa_handler = onQuitSignal;
  // Both held back while the handler runs, so that one arriving meanwhile finds the default
  // action in place once it returns.
  sigemptyset(&action.sa_mask);
  for (const int sig : handled) {
    if (sig != 0) sigaddset(&action.sa_mask, sig);
  }
  action.sa_flags = SA_RESTART;
  for (const int sig : handled) {
    if (sig != 0) sigaction(sig, &action, nullptr);
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace zm
