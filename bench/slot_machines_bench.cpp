// The chest machine as it costs a frame with its lamp running: the
// background, eighteen 120 x 120 prize pictures with their cell lines, the
// overlay, the lamp, six buttons, the key counts and the picture under the
// lamp, the mouse on a cell (its hint drawn). Pictures and glyphs are the
// demo's; "of_20ms_budget" is the frame as a share of the 20 ms frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench_font.h"
#include "chars/gk_role.h"
#include "demo_slot_machines.h"
#include "features/events/flt_laba.h"
#include "features/events/laba_common.h"
#include "features/events/slot_machine_messages.h"
#include "glyph_writer.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "text/gk_tpu_chin.h"
#include "text/glyph_files.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"

namespace {

MemoryPicSource& SlotPictures() {
  static MemoryPicSource* pics = [] {
    std::vector<databuilder::NamedPicture> list;
    databuilder::AddSlotMachinePictures(list, "");
    for (uint16_t id : databuilder::DemoChestPrizes())
      list.push_back({"big" + std::to_string(id), 120, 120, std::vector<uint16_t>(120 * 120, static_cast<uint16_t>(id * 7 | 1))});
    return bench::BenchPictures(list);
  }();
  return *pics;
}

void BM_ChestMachineLampFrame(benchmark::State& state) {
  WidgetPics = &SlotPictures();
  const bool ownFont = GameFont == nullptr;
  if (ownFont) CreateGameFont(2);
  Tgk_MenuHandler handler;
  GameMenuHandler = &handler;
  Tgk_Role role;
  OwnRole = &role;
  const auto prizes = databuilder::DemoChestPrizes();
  for (size_t i = 0; i < role.ChestRing.size(); ++i) role.ChestRing[i] = PrizeRingEntry{1, prizes[i], 1};
  {
    // Opened as the chest answer opens it: registered, shown and modal, so
    // its render step paints (a hidden window draws nothing).
    TFLT_Laba& chest = *laba::MakeForm(ChestMachine);
    chest.Show();
    Surface back(800, 600);
    handler.Target = &back;
    handler.MouseX = 130;
    handler.MouseY = 20;
    FrameNow = 100000;
    chest.StartLamp(9, FrameNow);
    for (auto _ : state) {
      // A frame's worth of game time; a stopped lamp starts again.
      FrameNow += 20;
      if (chest.State != 1) chest.StartLamp(static_cast<uint8_t>(1 + FrameNow % 18), FrameNow);
      chest.Render(handler);
      benchmark::DoNotOptimize(back.Row(300));
    }
    handler.Target = nullptr;
    FreeSlotMachineWindows();
  }
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  OwnRole = nullptr;
  GameMenuHandler = nullptr;
  if (ownFont) FreeGameFont();
  WidgetPics = nullptr;
}
BENCHMARK(BM_ChestMachineLampFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
