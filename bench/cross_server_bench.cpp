// The cross-server battle lobby as it costs a frame: twenty open games, the
// first fourteen shown with their server, host, name and counts, the mouse
// on a row (drawn hovered) and another row selected, the buttons and the
// scroll thumb. Pictures are plain panels, glyphs the bench font's;
// "of_20ms_budget" is the frame as a share of the 20 ms frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_font.h"
#include "features/events/dov_pxq.h"
#include "features/events/pxq_tables.h"
#include "platform/surface.h"
#include "stage/gk_stagectrl.h"
#include "text/gk_tpu_chin.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"

namespace {

MemoryPicSource& CrossLobbyPictures() {
  static MemoryPicSource* pics = [] {
    std::vector<databuilder::NamedPicture> list;
    list.push_back({"cser_1", 500, 450, std::vector<uint16_t>(500 * 450, 0x2945)});
    list.push_back({"cser_3", 450, 330, std::vector<uint16_t>(450 * 330, 0x3186)});
    for (const char* button : {"cser_15", "cser_16", "cser_17", "cser_9", "cser_10", "cser_11"})
      list.push_back({button, 95, 32, std::vector<uint16_t>(95 * 32, 0x8410)});
    return bench::BenchPictures(list);
  }();
  return *pics;
}

void BM_CrossServerLobbyFrame(benchmark::State& state) {
  WidgetPics = &CrossLobbyPictures();
  const bool ownFont = GameFont == nullptr;
  if (ownFont) CreateGameFont(2);
  Tgk_MenuHandler handler;
  GameMenuHandler = &handler;
  auto stage = std::make_unique<Tgk_StageCtrl>();
  GameStage = stage.get();
  for (size_t i = 1; i <= 20; ++i) {
    PXQGameRecord& g = stage->PXQGameTable[i];
    g.SetGameId(static_cast<int32_t>(9000 + i));
    g.SetHostServerName("演武村(" + std::to_string(i) + ")");
    g.SetGameName("比武第" + std::to_string(i) + "桌");
    g.CurrentPlayers() = static_cast<uint8_t>(i % 16 + 1);
    g.MaximumPlayers() = 16;
  }
  {
    Surface back(800, 600);
    handler.Target = &back;
    OpenPXQLobby();
    PXQLobby->Selected = 3;
    handler.MouseX = PXQLobby->Left + 100;
    handler.MouseY = PXQLobby->Top + 80 + 21 * 5 + 4;
    for (auto _ : state) {
      PXQLobby->Render(handler);
      benchmark::DoNotOptimize(back.Row(300));
    }
    PXQLobby->Close();
    handler.ApplyDeferred();
    handler.Target = nullptr;
  }
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  GameStage = nullptr;
  GameMenuHandler = nullptr;
  if (ownFont) FreeGameFont();
  WidgetPics = nullptr;
}
BENCHMARK(BM_CrossServerLobbyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
