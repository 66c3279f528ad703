// The inventory window as it costs a frame: twenty slots with icons, the
// worn equipment and the item pop-up open over them. "of_20ms_budget" is
// the frame's drawing as a share of the 20 ms frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_font.h"
#include "chars/gk_role.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "text/gk_tpu_chin.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "windows/gk_itemform.h"
#include "windows/gk_iteminfoform.h"

namespace {

void BM_InventoryWithPopupFrame(benchmark::State& state) {
  bench::LoadBenchFont();
  CreateGameFont(2);
  MemoryPicSource pics;
  pics.Add("frm004", 523, 458, std::vector<uint16_t>(523 * 458, 0x4208));
  pics.Add("add014", 316, 288, std::vector<uint16_t>(316 * 288, 0x2104));
  for (int i = 0; i < 20; ++i) pics.Add("item" + std::to_string(20000 + i), 36, 36, std::vector<uint16_t>(36 * 36, 0x7BEF));
  WidgetPics = &pics;
  Tgk_MenuHandler handler;
  GameMenuHandler = &handler;
  Tgk_Role role;
  OwnRole = &role;
  for (int i = 0; i < 20; ++i) role.AppendItem(1, static_cast<uint16_t>(20000 + i), 0, 100);
  Tgk_ItemForm window;
  Tgk_ItemInfoForm popup;
  ItemInfoPopup = &popup;
  window.SetVisible(true);
  window.RefreshScroll();
  popup.ShowItemInfo(20003, 0, 80, 300, 250, -1);
  Surface back(800, 600);
  handler.Target = &back;
  handler.MouseX = 250;
  handler.MouseY = 210;
  uint32_t now = 1000000;
  for (auto _ : state) {
    FrameNow = now += 20;
    window.Render(handler);
    popup.Render(handler);
    benchmark::DoNotOptimize(back.Row(200));
  }
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  handler.Target = nullptr;
  ItemInfoPopup = nullptr;
  OwnRole = nullptr;
  GameMenuHandler = nullptr;
  WidgetPics = nullptr;
}
BENCHMARK(BM_InventoryWithPopupFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
