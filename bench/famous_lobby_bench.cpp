// The famous-clan lobby as it costs a frame: the 800 x 500 background
// composed from four parts of its 500 x 400 picture, the corners, emblems,
// titles, 24 slot boxes and 24 outlined member names, the countdown and
// the battlefield. Pictures and glyphs are the demo's; "of_20ms_budget" is
// the frame as a share of the 20 ms frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_font.h"
#include "chars/gk_role.h"
#include "demo_famous_battle.h"
#include "demo_slot_machines.h"
#include "features/events/event_popups.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "text/gk_tpu_chin.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"

namespace {

MemoryPicSource& FamousLobbyPictures() {
  static MemoryPicSource* pics = [] {
    std::vector<databuilder::NamedPicture> list;
    databuilder::AddSlotMachinePictures(list, "");  // "ash005"
    databuilder::AddFamousBattlePictures(list, "");
    return bench::BenchPictures(list);
  }();
  return *pics;
}

void BM_FamousLobbyFrame(benchmark::State& state) {
  WidgetPics = &FamousLobbyPictures();
  const bool ownFont = GameFont == nullptr;
  if (ownFont) CreateGameFont(2);
  Tgk_MenuHandler handler;
  GameMenuHandler = &handler;
  Tgk_Role role;
  role.Id = 1;
  OwnRole = &role;
  {
    Tdov_FamousFight lobby;
    lobby.OpenerId = 1;
    lobby.SecondsLeft = 3600;
    for (uint8_t c = 1; c <= 3; ++c)
      for (int s = 0; s < Tdov_FamousFight::CampSize; ++s) lobby.AddMember(c, 100 * c + s, "名门好手" + std::to_string(s));
    Surface back(800, 600);
    handler.Target = &back;
    FrameNow = 100000;
    for (auto _ : state) {
      FrameNow += 20;
      lobby.Render(handler);
      benchmark::DoNotOptimize(back.Row(300));
    }
    handler.Target = nullptr;
    handler.SetModal(false, nullptr);
  }
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  OwnRole = nullptr;
  GameMenuHandler = nullptr;
  if (ownFont) FreeGameFont();
  WidgetPics = nullptr;
}
BENCHMARK(BM_FamousLobbyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
