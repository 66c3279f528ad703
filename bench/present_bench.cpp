// Presenting on a 32-bit window surface: the rows of an 800x600 frame where
// snow-like flakes moved since the last frame are brought up to the picture
// shown and converted, against SDL's converter turning the whole frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/present_rows.h"
#include "ratio.h"

namespace {

constexpr int kW = kPresentRowPixels, kH = 600;

// Two frames of one ground picture, each with its own flakes (about one
// group of sixteen pixels in twelve differs).
std::vector<std::vector<uint16_t>> SnowFrames() {
  std::mt19937 random(3);
  std::vector<uint16_t> ground(kW * kH);
  for (int i = 0; i < kW * kH; ++i) ground[i] = static_cast<uint16_t>(0x3A60 + (i % 7) * 0x21 + (i / kW % 5));
  std::vector<std::vector<uint16_t>> frames(2, ground);
  for (auto& frame : frames)
    for (int n = 0; n < 2500; ++n) frame[random() % (kW * kH)] = 0xFFFF;
  return frames;
}

void BM_PresentChangedRows(benchmark::State& state) {
  const auto path = static_cast<PresentRowPath>(state.range(0));
  if (path > BestPresentRows()) {
    state.SkipWithError("the processor lacks this form");
    return;
  }
  PresentRows = path;
  const auto frames = SnowFrames();
  std::vector<uint16_t> shown = frames[1];
  std::vector<uint32_t> out(kW * kH);
  size_t k = 0;
  for (auto _ : state) {
    const std::vector<uint16_t>& frame = frames[k++ & 1];
    for (int y = 0; y < kH; ++y) {
      const PresentSpan span = UpdatePresentRow(frame.data() + y * kW, shown.data() + y * kW, out.data() + y * kW);
      benchmark::DoNotOptimize(span);
    }
    benchmark::ClobberMemory();
  }
  PresentRows = BestPresentRows();
  state.SetBytesProcessed(state.iterations() * kW * kH * 2);
}

void BM_SdlConvertFrame(benchmark::State& state) {
  const auto frames = SnowFrames();
  std::vector<uint32_t> out(kW * kH);
  size_t k = 0;
  for (auto _ : state) {
    SDL_ConvertPixels(kW, kH, SDL_PIXELFORMAT_RGB565, frames[k++ & 1].data(), kW * 2, SDL_PIXELFORMAT_ARGB8888,
                      out.data(), kW * 4);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kW * kH * 2);
}

}  // namespace

BENCHMARK(BM_PresentChangedRows)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_SdlConvertFrame);

static const bool kPresentRatio = bench::AddRatio("BM_PresentChangedRows/2", "BM_SdlConvertFrame");
