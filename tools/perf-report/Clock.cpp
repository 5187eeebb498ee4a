/*
 * Reads the monotonic clock and the calling thread's CPU clock through clock_gettime, and reduces
 * a list of samples to its median, worst value and count.
 */
#include "Clock.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <ctime>

namespace perf {

namespace {
double toMs(const timespec& t) { return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6; }
}  // namespace

double wallMs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return toMs(t);
}

double threadCpuMs() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return toMs(t);
}

long long monotonicNs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

Stats summarise(std::vector<double> samples) {
  Stats s;
  if (samples.empty()) return s;
  std::sort(samples.begin(), samples.end());
  size_t n = samples.size();
  // An even count averages the middle pair, so 1, 2, 4, 9 gives 3; an odd one takes the middle, so
  // 1, 2, 9 gives 2.
  s.median = n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
  s.worst = samples.back();
  s.count = int(n);
  return s;
}

void finishGpu() { glFinish(); }

}  // namespace perf
