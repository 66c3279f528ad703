// Runs every benchmark, then prints the ratios registered in ratio.h.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "ratio.h"

namespace {

// The console output as usual, keeping each run's throughput by name.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // The base class prints first, then the throughput is kept. Runs without a byte count are passed
  // over, and a later run with the same name replaces the earlier value.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const auto it = run.counters.find("bytes_per_second");
      if (it != run.counters.end()) throughput[run.benchmark_name()] = it->second.value;
    }
  }
  std::map<std::string, double> throughput;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& pair : bench::RatioPairs()) {
    const auto ours = reporter.throughput.find(pair.ours);
    const auto peer = reporter.throughput.find(pair.peer);
    // A pair is left out when either side has no throughput, for example because a filter excluded
    // it. The zero check guards the division below.
    if (ours == reporter.throughput.end() || peer == reporter.throughput.end() || peer->second <= 0) {
      continue;
    }
    // With 600e6 and 300e6 bytes per second this prints 600.0, 300.0 and ratio 2.00; above 1 means
    // the first is faster.
    std::printf("%s: %.1f MB/s, %s: %.1f MB/s, ratio %.2f\n", pair.ours.c_str(), ours->second / 1e6,
                pair.peer.c_str(), peer->second / 1e6, ours->second / peer->second);
  }
  benchmark::Shutdown();
  return 0;
}
