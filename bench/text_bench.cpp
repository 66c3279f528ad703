// Drawing a screen of wrapped text: 30 lines of 40 double-byte characters a
// frame onto the 800x600 back surface, in frames per second of that work
// alone. The peer is the floor under it: the same number of glyph-sized
// keyed copies from a ready atlas, without conversion, look-up or layout.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "glyph_writer.h"
#include "platform/surface.h"
#include "bench_font.h"
#include "ratio.h"
#include "res/gk_file.h"
#include "text/gk_tpu_chin.h"
#include "text/glyph_files.h"

namespace {

constexpr int kLines = 30;
constexpr int kColumns = 40;
constexpr int64_t kGlyphBytes = 16 * 15 * 2;

using bench::LoadBenchFont;

// 1,200 GB2312 characters from 300 different ones, as chat and quest text
// repeats its characters.
std::string ScreenText() {
  std::string text;
  for (int i = 0; i < kLines * kColumns; ++i) {
    const int k = (i * 7) % 300;
    text.push_back(static_cast<char>(0xB0 + k / 94));
    text.push_back(static_cast<char>(0xA1 + k % 94));
  }
  return text;
}

void BM_DrawTextScreen(benchmark::State& state) {
  LoadBenchFont();
  CreateGameFont(2);
  const std::string text = ScreenText();
  Surface back(800, 600);
  const uint8_t style = static_cast<uint8_t>(state.range(0));
  for (auto _ : state) {
    GameFont->DrawText(10, 10, style, 0xFFFF, 0, kColumns * 16 + 4, 19, text, back, true);
    benchmark::DoNotOptimize(back.Row(0));
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kLines * kColumns * kGlyphBytes);
  FreeGameFont();
}
BENCHMARK(BM_DrawTextScreen)->Arg(0)->Arg(1);

void BM_AtlasBlitScreen(benchmark::State& state) {
  Surface atlas(360, 680);
  for (int y = 0; y < atlas.Height(); ++y)
    for (int x = 0; x < atlas.Width(); ++x) atlas.SetPixel(x, y, (x * 7 + y) % 5 == 0 ? 0xFFFF : 0);
  Surface back(800, 600);
  for (auto _ : state) {
    for (int i = 0; i < kLines * kColumns; ++i) {
      const int slot = (i * 7) % 300;
      const int ax = (slot % 20) * 18, ay = (slot / 20) * 17;
      back.Blit(10 + (i % kColumns) * 16, 10 + (i / kColumns) * 19, atlas, Rect{ax, ay, ax + 16, ay + 15}, true);
    }
    benchmark::DoNotOptimize(back.Row(0));
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kLines * kColumns * kGlyphBytes);
}
BENCHMARK(BM_AtlasBlitScreen);

const bool kTextRatio = bench::AddRatio("BM_DrawTextScreen/0", "BM_AtlasBlitScreen");

}  // namespace
