// SIGTERM and SIGINT: the handler only notes the signal, and every loop of
// the port that waits looks at the note. In play the game's window is asked
// to close, as a session ending asks on Windows; inside a box, or when the
// game has not ended a moment later, the process ends at once, the display
// mode restored first.
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include "core/platform_internal.h"

namespace vl {
namespace internal {
namespace {

volatile sig_atomic_t g_signal = 0;

// The longest the game may take to end by itself after the signal (a slow
// frame, a world still loading) before the port ends it.
constexpr long kGraceMicroseconds = 700000;

void ArmGrace() {
  itimerval timer{};
  timer.it_value.tv_sec = kGraceMicroseconds / 1000000;
  timer.it_value.tv_usec = kGraceMicroseconds % 1000000;
  setitimer(ITIMER_REAL, &timer, nullptr);
}

// Ends the process by the signal itself, so the parent sees how it ended.
void DieBy(int sig) {
  signal(sig, SIG_DFL);
  raise(sig);
}

void OnQuitSignal(int sig) {
  if (g_signal != 0) {
    DieBy(sig);  // asked twice: at once
    return;
  }
  g_signal = sig;
  ArmGrace();
}

void OnGraceOver(int) { DieBy(g_signal != 0 ? g_signal : SIGTERM); }

}  // namespace

void InstallQuitSignals() {
  // Installed before any display is opened: SDL then leaves the signals to
  // us instead of turning them into a quit event, which a box's loop keeps
  // until it is answered.
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = OnQuitSignal;
  for (int sig : {SIGTERM, SIGINT}) {
    // A signal the parent ignores stays ignored (a shell's background job
    // is not meant to hear the terminal's ^C).
    struct sigaction before {};
    if (sigaction(sig, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    sigaction(sig, &action, nullptr);
  }
  action.sa_handler = OnGraceOver;
  sigaction(SIGALRM, &action, nullptr);
}

int QuitSignal() { return g_signal; }

void EndForQuitSignal() {
  const int sig = g_signal != 0 ? g_signal : SIGTERM;
  // A restore that hangs must not keep the process alive.
  ArmGrace();
  LeaveFullscreenWindows();
  DieBy(sig);
  _exit(128 + sig);  // only if the signal could not be raised
}

void EndIfQuitSignal() {
  if (g_signal != 0) EndForQuitSignal();
}

}  // namespace internal
}  // namespace vl
