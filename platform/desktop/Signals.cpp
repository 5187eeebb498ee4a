/*
 * Notes SIGTERM or SIGINT in a flag for the program to poll.
 */
#include "Signals.h"

#include <signal.h>

#include <atomic>

namespace desktop {
namespace {
volatile sig_atomic_t g_stopSignal = 0;

void noteStop(int signal) { g_stopSignal = signal; }
}  // namespace

// A write past the file size limit then fails with EFBIG instead of ending the process.
void ignoreFileSizeSignal() { ::signal(SIGXFSZ, SIG_IGN); }

void catchStopSignals() {
  struct sigaction action = {};
  action.sa_handler = noteStop;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
}

bool stopRequested() { return g_stopSignal != 0; }

int stopSignal() { return g_stopSignal; }

}  // namespace desktop
