// The open holy-beast window as it costs a frame: the background, the
// texts in the 24- and 16-pixel sets, the feed button, the bar and the
// animated beast (the demo's pet figure stands in for a beast sprite), the
// mouse resting on the bar so that the threshold hint is drawn too.
// "of_20ms_budget" is the frame's drawing as a share of the 20 ms frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "chars/gk_manmanager.h"
#include "demo_world.h"
#include "features/pets/dov_newholy.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"

namespace {

class HolyBeastWorld {
 public:
  HolyBeastWorld() : data_("holy_beast") {
    const auto plain = [this](const char* name, int32_t w, int32_t h, uint16_t colour) {
      pics_.Add(name, w, h, std::vector<uint16_t>(static_cast<size_t>(w * h), colour));
    };
    plain("market01", 522, 397, 0x2945);
    plain("gstove1", 240, 38, 0x4208);
    plain("gstove2", 229, 26, 0xFC00);
    plain("lote01", 172, 30, 0x8410);
    plain("cls002", 16, 16, 0xF800);
    WidgetPics = &pics_;
    GameMenuHandler = &handler_;
    GameStage = &stage_;
    MapCharacters = &roster_;
    roster_.OwnMan = roster_.GetByIndex(roster_.AddMan(1));
    roster_.OwnMan->MapNumber = 9607;
    stage_.HolyBeastTable[2] = {2, 3, 40000, 52009};
    HolyBeastWindow = new Tdov_NewHoly(HeadquartersIndex(9607));
    handler_.AddForm(HolyBeastWindow);
    HolyBeastWindow->Activate();
  }
  ~HolyBeastWorld() {
    HolyBeastWindow->Close();
    handler_.ApplyDeferred();
    MapCharacters = nullptr;
    GameStage = nullptr;
    GameMenuHandler = nullptr;
    WidgetPics = nullptr;
  }

  void Frame(Surface& back) {
    handler_.Target = &back;
    handler_.MouseX = 500;
    handler_.MouseY = 355;
    HolyBeastWindow->Render(handler_);
    handler_.Target = nullptr;
  }

 private:
  bench::DemoDataFolder data_;
  bench::DemoSpriteEngine engine_;
  MemoryPicSource pics_;
  Tgk_MenuHandler handler_;
  Tgk_StageCtrl stage_;
  Tgk_ManManager roster_;
};

void BM_HolyBeastWindowFrame(benchmark::State& state) {
  HolyBeastWorld world;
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
BENCHMARK(BM_HolyBeastWindowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
