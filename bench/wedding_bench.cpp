// The wedding booking table as it costs a frame: all 32 slots taken with
// two-line names and three prizes each, the mouse on a cell (its whole name
// and the prize tooltip drawn). Pictures and glyphs are the demo's;
// "of_20ms_budget" is the frame's drawing as a share of the 20 ms frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench_font.h"
#include "demo_wedding.h"
#include "features/family/family_windows.h"
#include "glyph_writer.h"
#include "platform/surface.h"
#include "res/gk_file.h"
#include "res/item_table.h"
#include "text/gk_tpu_chin.h"
#include "text/glyph_files.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"

namespace {

MemoryPicSource& WeddingPictures() {
  static MemoryPicSource* pics = [] {
    std::vector<databuilder::NamedPicture> list;
    databuilder::AddWeddingWindowPictures(list, "");
    return bench::BenchPictures(list);
  }();
  return *pics;
}

std::string BenchLe32(int32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
  return s;
}

void BM_WeddingTableFullFrame(benchmark::State& state) {
  WidgetPics = &WeddingPictures();
  const bool ownFont = GameFont == nullptr;
  if (ownFont) CreateGameFont(2);
  Tgk_MenuHandler handler;
  GameMenuHandler = &handler;
  const uint16_t prizes[3] = {61001, 61002, 61003};
  const char* const prizeNames[3] = {"玉佩", "金钗", "银镯"};
  for (int i = 0; i < 3; ++i) {
    ItemTable[29990 + i].SetName(prizeNames[i]);
    ItemIdIndex[prizes[i]] = static_cast<uint16_t>(29990 + i);
  }
  {
    std::string table = BenchLe32(2880);
    for (int s = 1; s <= 32; ++s) {
      const std::string name = "新郎官第" + std::to_string(s) + "号";
      std::string rec = BenchLe32(0) + std::string(1, static_cast<char>(name.size())) + name +
                        std::string(16 - name.size(), '\0');
      for (uint16_t p : prizes)
        rec += std::string{static_cast<char>(p & 0xFF), static_cast<char>(p >> 8), 0, 0, 0};
      table += std::string(1, static_cast<char>(s)) + rec;
    }
    TMir_BookWedding book;
    book.LoadTable(1, table);
    Surface back(800, 600);
    handler.Target = &back;
    handler.MouseX = book.Left + 104 + 72 * 3 + 10;
    handler.MouseY = book.Top + 124 + 42 + 10;
    for (auto _ : state) {
      book.Render(handler);
      benchmark::DoNotOptimize(back.Row(200));
    }
    handler.Target = nullptr;
  }
  for (int i = 0; i < 3; ++i) {
    ItemTable[29990 + i] = ItemRecord{};
    ItemIdIndex[prizes[i]] = 0;
  }
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  GameMenuHandler = nullptr;
  if (ownFont) FreeGameFont();
  WidgetPics = nullptr;
}
BENCHMARK(BM_WeddingTableFullFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
