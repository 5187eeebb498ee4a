// Process signals (desktop and headless runs; the browser sends none).
//
// - SIGXFSZ (a write past the file-size limit) is ignored: the write then
//   fails with EFBIG and the game reports it as it reports a full disk,
//   instead of being killed.
// - Headless runs end cleanly on SIGTERM and SIGINT (Ctrl-C): the handler
//   only notes the request; the script runner and GameDriver::step stop at
//   the next frame, and main shuts the engine down as after a finished
//   script, then exits with 128 + the signal when the script was cut short
//   (0 when there was no script of its own); a signal during start-up
//   counts too. The window keeps SDL's own
//   handling (the signal becomes a quit event for the window loop).
#pragma once

namespace shell {

void ignoreFileSizeSignal();
void catchStopSignals();
// True once SIGTERM or SIGINT arrived after catchStopSignals.
bool stopRequested();
// The signal that asked to stop, 0 when none did.
int stopSignal();

}  // namespace shell
