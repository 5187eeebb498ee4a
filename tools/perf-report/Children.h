// The figures taken from other processes, so that each starts cold and
// owns its memory counters:
// - start-up: `plattery --headless` from the moment it is started to its
//   first presented frame that shows the loading picture (noted by
//   first_frame_shim.c, preloaded), beside a
//   bare process that only opens SDL's offscreen GL view and presents one
//   cleared frame (this program with --bare-first-frame);
// - memory: this program with --memory-roads N plays N roads in one process
//   and prints its resident and peak memory after booting and after each;
// - frames in a real window: this program with --window-road plays one road
//   in a window and prints every frame's kind and time ("frame MS KIND").
#pragma once
#include <string>
#include <vector>

#include "Motion.h"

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

// One road in a real window at `frame` ("WxH", drawn at that size): this
// program with --window-road, under a virtual X server of its own.
MotionSamples measureWindowMotion(const std::string& frame, const std::string& scratch);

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
