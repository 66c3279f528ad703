// The open practice window as it costs a frame: 50 arts listed, scrolled to
// the middle, the mouse resting on a row, the refill caption and the
// third-turn marks drawn. Glyphs are the demo's; "of_20ms_budget" is the
// frame's drawing as a share of the 20 ms frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "chars/gk_role.h"
#include "demo_world.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "windows/mir_drillwugon.h"

namespace {

class PracticeWindowWorld {
 public:
  PracticeWindowWorld() : data_("practice_window") {
    const auto plain = [this](const char* name, int32_t w, int32_t h, uint16_t colour) {
      pics_.Add(name, w, h, std::vector<uint16_t>(static_cast<size_t>(w * h), colour));
    };
    plain("add011", 290, 300, 0x2945);
    plain("scr004", 10, 296, 0x4208);
    plain("scr005", 10, 10, 0x8410);
    plain("scr007", 12, 12, 0x8410);
    plain("scr008", 12, 12, 0x8410);
    plain("cls002", 16, 16, 0xF800);
    WidgetPics = &pics_;
    GameMenuHandler = &handler_;
    OwnRole = &role_;
    for (uint16_t i = 0; i < 50; ++i)
      role_.MartialArts[i] = MartialArtSlot{0, static_cast<uint16_t>(10 + i), 1000 * i, static_cast<uint16_t>(6000 + i)};
    OpenPracticeWindow();
    TMir_DrillWugon& w = *DrillWugonForm;
    for (size_t i = 0; i < w.Names.size(); ++i) w.Names[i] = "武功招式" + std::to_string(i);
    for (int i = 0; i < 20; ++i) w.ScrollDown();
    w.Selected = 22;
  }
  ~PracticeWindowWorld() {
    DrillWugonForm->CloseButtonClick();
    handler_.ApplyDeferred();
    GameMenuHandler = nullptr;
    WidgetPics = nullptr;
    OwnRole = nullptr;
  }

  void Frame(Surface& back) {
    handler_.Target = &back;
    handler_.MouseX = DrillWugonForm->Left + 40;
    handler_.MouseY = DrillWugonForm->Top + 85 + 21 * 3;
    DrillWugonForm->Render(handler_);
    handler_.Target = nullptr;
  }

 private:
  bench::DemoDataFolder data_;
  MemoryPicSource pics_;
  Tgk_MenuHandler handler_;
  Tgk_Role role_;
};

void BM_PracticeWindowFrame(benchmark::State& state) {
  PracticeWindowWorld world;
  Surface back(800, 600);
  uint32_t now = 1000000;
  for (auto _ : state) {
    FrameNow = now += 20;
    world.Frame(back);
    benchmark::DoNotOptimize(back.Lock());
    back.Unlock();
  }
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PracticeWindowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
