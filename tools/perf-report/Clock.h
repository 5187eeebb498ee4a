// Clocks and summaries of the report's measurements.
#pragma once
#include <vector>

namespace perf {

double wallMs();          // a steady clock, milliseconds
double threadCpuMs();     // CPU time of the calling thread, milliseconds
long long monotonicNs();  // CLOCK_MONOTONIC: the same clock in every process

struct Stats {
  double median = 0, worst = 0;
  int count = 0;  // 0: nothing was measured
};
Stats summarise(std::vector<double> samples);

void finishGpu();  // waits until every GL command issued so far is done

}  // namespace perf
