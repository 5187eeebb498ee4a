// The figures taken from other processes, so that each starts cold and
// owns its memory counters:
// - start-up: `plattery --headless` from the moment it is started to its
//   first presented frame (noted by first_frame_shim.c, preloaded), beside a
//   bare process that only opens SDL's offscreen GL view and presents one
//   cleared frame (this program with --bare-first-frame);
// - memory: this program with --memory-roads N plays N roads in one process
//   and prints its resident and peak memory after booting and after each.
#pragma once
#include <string>
#include <vector>

namespace perf {

struct StartupFigures {
  std::vector<double> gameMs, bareMs;
  long bareHwmKb = -1;  // peak memory of the bare process
  std::string problem;
};

struct MemoryFigures {
  long bootRssKb = -1;
  // After each road: resident, and the road's own peak (the first road's
  // includes booting; later ones start from a reset peak).
  std::vector<long> rssKb, hwmKb;
  std::string problem;
};

StartupFigures measureStartup(int runs, const std::string& frame, const std::string& scratch);
MemoryFigures measureMemory(int roads, const std::string& frame, bool smoke,
                            const std::string& scratch);

// VmRSS and VmHWM of this process in kB (/proc/self/status); -1 unknown.
long residentKb();
long peakKb();
// Starts VmHWM again from the resident size (/proc/self/clear_refs); false
// when the kernel refuses.
bool resetPeak();

}  // namespace perf
