// The open special-skill exchange window as it costs a frame: the
// background, the portrait, the health figure with its walker stepping
// along its graph, the five skills and the points left. "of_20ms_budget"
// is the frame's drawing as a share of the 20 ms frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "chars/gk_role.h"
#include "demo_world.h"
#include "features/growth/dov_exchangepoint.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"

namespace {

class ExchangeWindowWorld {
 public:
  ExchangeWindowWorld() : data_("exchange_window") {
    const auto plain = [this](const char* name, int32_t w, int32_t h, uint16_t colour) {
      pics_.Add(name, w, h, std::vector<uint16_t>(static_cast<size_t>(w * h), colour));
    };
    plain("inf007", 523, 458, 0x2945);
    for (const char* figure : {"inf001", "inf002", "inf003", "inf008"}) plain(figure, 88, 96, 0x4208);
    for (const char* walker : {"inf004", "inf005", "inf006", "inf009"}) plain(walker, 24, 12, 0xFFE0);
    plain("cls002", 16, 16, 0xF800);
    plain("lottery2", 11, 11, 0x07E0);
    WidgetPics = &pics_;
    GameMenuHandler = &handler_;
    OwnRole = &role_;
    role_.Sex = 1;
    role_.StatusCounters[3] = 2;
    for (uint8_t i = 0; i < 5; ++i) role_.SpecialSkillPoints[i] = static_cast<uint8_t>(10 * i);
    role_.SpecialSkillRemaining = 60;
    OpenExchangePoint();
  }
  ~ExchangeWindowWorld() {
    ExchangePointForm->Close();
    handler_.ApplyDeferred();
    GameMenuHandler = nullptr;
    WidgetPics = nullptr;
    OwnRole = nullptr;
  }

  void Frame(Surface& back) {
    handler_.Target = &back;
    handler_.MouseX = ExchangePointForm->Left + 300;
    handler_.MouseY = ExchangePointForm->Top + 200;
    ExchangePointForm->Render(handler_);
    handler_.Target = nullptr;
  }

 private:
  bench::DemoDataFolder data_;
  MemoryPicSource pics_;
  Tgk_MenuHandler handler_;
  Tgk_Role role_;
};

void BM_ExchangeWindowFrame(benchmark::State& state) {
  ExchangeWindowWorld world;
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
BENCHMARK(BM_ExchangeWindowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
