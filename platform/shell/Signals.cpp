#include "platform/shell/Signals.h"

#include <signal.h>
#include <stdlib.h>

#include <atomic>

namespace shell {
namespace {
volatile sig_atomic_t g_stopSignal = 0;

void noteStop(int signal) { g_stopSignal = signal; }
}  // namespace

void ignoreFileSizeSignal() { ::signal(SIGXFSZ, SIG_IGN); }

void catchStopSignals() {
  // SDL would otherwise turn them into quit events nobody polls headless.
  ::setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
  struct sigaction action = {};
  action.sa_handler = noteStop;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
}

bool stopRequested() { return g_stopSignal != 0; }

int stopSignal() { return g_stopSignal; }

}  // namespace shell
