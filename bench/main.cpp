// The benchmark program's entry; the benchmarks register themselves.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
