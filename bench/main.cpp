// Benchmarks run on the headless GL view (Mesa's llvmpipe through SDL's
// offscreen driver), created once before any of them.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench_support.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!bench::openView()) {
    std::fprintf(stderr, "bench: no headless GLES 2 view\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
