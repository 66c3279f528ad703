// Benchmarks are measured against the peer a user would pick. A benchmark
// file registers each pair here; after the run, main prints the ratio of the
// two throughputs (bytes per second: ours / peer), so >1 means ours is faster.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace bench {

struct RatioPair {
  std::string ours;  // full benchmark names, as printed
  std::string peer;
};

inline std::vector<RatioPair>& RatioPairs() {
  static std::vector<RatioPair> pairs;
  return pairs;
}

// Use at namespace scope: static const bool k = bench::AddRatio("A", "B");
inline bool AddRatio(std::string ours, std::string peer) {
  RatioPairs().push_back({std::move(ours), std::move(peer)});
  return true;
}

}  // namespace bench
