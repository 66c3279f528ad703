// The NPC talk window (the summoned merchant's four lines with the mouse on
// one) and the sect-storage item window with 20 icons, each drawn as a
// frame draws it, as shares of the 20 ms frame ("of_20ms_budget"). Icons
// and the item table are the demo's ground items.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bench_font.h"
#include "chars/gk_role.h"
#include "demo_ground_items.h"
#include "features/orgs/org_windows.h"
#include "items.h"
#include "picture_archives.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "res/gk_dxsuritemdb.h"
#include "res/gk_file.h"
#include "res/item_table.h"
#include "text/gk_tpu_chin.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "world/gk_scenectrl.h"

namespace {

// Seconds per iteration over 0.02: a window drawn in 50 microseconds shows as 0.0025.
void SetBudget(benchmark::State& state) {
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_NpcTalkFrame(benchmark::State& state) {
  bench::LoadBenchFont();
  CreateGameFont(2);
  MemoryPicSource pics;
  // The pixel vector must hold width x height values, here 591 x 375 = 221625; the picture is one
  // flat colour.
  pics.Add("tlk002", 591, 375, std::vector<uint16_t>(591 * 375, 0x2104));
  pics.Add("arr202", 36, 20, std::vector<uint16_t>(36 * 20, 0x7BEF));
  WidgetPics = &pics;
  Tgk_MenuHandler handler;
  GameMenuHandler = &handler;
  {
    // The inner block ends the window's life before ApplyDeferred runs and before the globals it
    // may use are cleared.
    TMir_NpcTalk talk(5);
    talk.ShowTalk(std::string(), 0);
    Surface back(800, 600);
    handler.Target = &back;
    // Set after ShowTalk and measured from the window's own corner, so the mouse rests on the same
    // spot of the window wherever it is placed.
    handler.MouseX = talk.Left + 250;
    handler.MouseY = talk.Top + 250;
    for (auto _ : state) {
      talk.Render(handler);
      benchmark::DoNotOptimize(back.Row(200));
    }
    // The handler outlives back, so it must not keep a pointer to that surface past the block.
    handler.Target = nullptr;
    talk.Release();
  }
  handler.ApplyDeferred();
  SetBudget(state);
  GameMenuHandler = nullptr;
  WidgetPics = nullptr;
  FreeGameFont();
}
BENCHMARK(BM_NpcTalkFrame)->Unit(benchmark::kMicrosecond);

void BM_SectStorageItemWindowFrame(benchmark::State& state) {
  // A copy, since DataDir itself is overwritten below.
  const std::string savedDir = DataDir;
  char pattern[] = "/tmp/qzbench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    state.SkipWithError("no data folder");
    return;
  }
  const std::filesystem::path dir = pattern;
  const std::vector<ItemRecord> records = databuilder::DemoGroundItemRecords();
  databuilder::WriteDemoGroundItems(dir, "");
  databuilder::WriteItemTableFile(dir, "Dat\\Item3.dat", databuilder::BuildItem3File(records));
  databuilder::WriteInterfaceArchives(dir);
  DataDir = dir.string() + "/";
  // Reads through DataDir, so it has to follow the file writing and the switch of folder.
  LoadItemTable();
  // Declared outside the window's block because the icons are created with it too, and they are
  // freed only at the end.
  Surface back(800, 600);
  CreateItemIcons(2, back);
  bench::LoadBenchFont();
  CreateGameFont(2);
  MemoryPicSource pics;
  pics.Add("ivt001", 550, 435, std::vector<uint16_t>(550 * 435, 0x2104));
  WidgetPics = &pics;
  Tgk_MenuHandler handler;
  GameMenuHandler = &handler;
  Tgk_Role role;
  OwnRole = &role;
  // The records are reused in turn to reach 20 items, which needs at least one record: the
  // remainder by an empty list's size would divide by zero.
  for (int i = 0; i < 20; ++i) role.AppendItem(1, records[static_cast<size_t>(i) % records.size()].Id(), 0, 100);
  {
    TMir_ItemForm window(4);
    window.ShowWithTotals(std::string());
    handler.Target = &back;
    handler.MouseX = window.Left + 80;
    handler.MouseY = window.Top + 220;
    uint32_t now = 1000000;
    for (auto _ : state) {
      // Time moves 20 ms per iteration, the first frame being at 1000020, so whatever follows
      // FrameNow advances as it would at 50 frames a second.
      FrameNow = now += 20;
      window.Render(handler);
      benchmark::DoNotOptimize(back.Row(200));
    }
    handler.Target = nullptr;
    window.Release();
  }
  handler.ApplyDeferred();
  SetBudget(state);
  // Taken down with the window already gone: the globals first, as they point at locals, then font
  // and icons, then the data folder's name and the item table, and the files last.
  OwnRole = nullptr;
  GameMenuHandler = nullptr;
  WidgetPics = nullptr;
  FreeGameFont();
  FreeItemIcons();
  DataDir = savedDir;
  LoadItemTableFrom({std::nullopt, std::nullopt, std::nullopt});
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SectStorageItemWindowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
