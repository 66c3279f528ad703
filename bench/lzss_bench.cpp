// LZSS unpacking against zlib inflate of the same bytes, in MB/s of output.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

#include "lzss_encoder.h"
#include "ratio.h"
#include "res/lzss.h"

namespace {

// About 4 MB shaped like map layers: runs of tile values, rows that repeat
// with small changes, a little noise.
const std::vector<uint8_t>& MapData() {
  // Built once on first use and then shared, so both decoders unpack the same bytes. The fixed
  // seed gives the same data in every run of a build.
  static const std::vector<uint8_t> data = [] {
    std::mt19937 rng(42);
    std::vector<uint8_t> out;
    constexpr int kWidth = 512;
    std::vector<uint8_t> row(kWidth);
    // Each pass adds one row of 512 bytes, so the loop ends after 8192 rows at exactly 4,194,304
    // bytes.
    while (out.size() < (4u << 20)) {
      if (rng() % 8 == 0) {  // a new row pattern now and then
        for (int x = 0; x < kWidth;) {
          const uint8_t tile = static_cast<uint8_t>(rng() % 24);
          const int run = 1 + static_cast<int>(rng() % 40);
          // Runs are 1 to 40 tiles long, and the last one is cut off at the row's end.
          for (int k = 0; k < run && x < kWidth; ++k) row[static_cast<size_t>(x++)] = tile;
        }
      }
      // The noise is written into row itself, so it stays in the following rows until a new
      // pattern covers it. Without a new pattern, neighbouring rows differ in at most four bytes.
      for (int k = 0; k < 4; ++k) row[rng() % kWidth] = static_cast<uint8_t>(rng());
      out.insert(out.end(), row.begin(), row.end());
    }
    return out;
  }();
  return data;
}

void BM_LzssDecode(benchmark::State& state) {
  const auto& plain = MapData();
  // Packing happens before the timed loop, so only decoding is measured.
  const std::vector<uint8_t> packed = databuilder::LzssEncode(plain, true);
  std::vector<uint8_t> out(plain.size());
  for (auto _ : state) {
    const int32_t n = LzssDecode(static_cast<int32_t>(packed.size()), packed.data(), out.data(),
                                 static_cast<int32_t>(out.size()));
    if (n != static_cast<int32_t>(plain.size())) state.SkipWithError("short output");
    benchmark::DoNotOptimize(out.data());
  }
  // Counts unpacked bytes, not packed ones. This produces the bytes_per_second counter from which
  // main.cpp takes its ratios.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(plain.size()));
  state.counters["packed_ratio"] = static_cast<double>(packed.size()) / static_cast<double>(plain.size());
}

void BM_ZlibInflate(benchmark::State& state) {
  const auto& plain = MapData();
  // compressBound gives the worst-case size for the buffer. compress2 then overwrites packedSize
  // with the real length, and the resize below trims the buffer so that inflate and packed_ratio
  // use that length.
  uLongf packedSize = compressBound(plain.size());
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, plain.data(), plain.size(), Z_DEFAULT_COMPRESSION) != Z_OK) {
    state.SkipWithError("compress failed");
    return;
  }
  packed.resize(packedSize);
  std::vector<uint8_t> out(plain.size());
  for (auto _ : state) {
    // uncompress takes the capacity in outSize and replaces it with the length written, so it is
    // set anew in each iteration.
    uLongf outSize = out.size();
    if (uncompress(out.data(), &outSize, packed.data(), packed.size()) != Z_OK ||
        outSize != plain.size()) {
      state.SkipWithError("inflate failed");
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(plain.size()));
  state.counters["packed_ratio"] = static_cast<double>(packed.size()) / static_cast<double>(plain.size());
}

BENCHMARK(BM_LzssDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibInflate)->Unit(benchmark::kMillisecond);
// The constant exists for its initialiser, which registers the pair before main reads the list.
// Both names must match the benchmark names exactly, or main finds no throughput for them.
const bool kLzssRatio = bench::AddRatio("BM_LzssDecode", "BM_ZlibInflate");

}  // namespace
