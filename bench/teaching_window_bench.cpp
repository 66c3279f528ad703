// The open teaching window as it costs a frame: a full list of 65 taught
// arts from the server, the teaching list scrolled to its last page, the
// mouse resting on a row, the martial-art tab with 50 arts. Glyphs are the
// demo's; "of_20ms_budget" is the frame's drawing as a share of the 20 ms
// frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "chars/gk_role.h"
#include "demo_world.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "windows/qel_wugontrain.h"
#include "windows/vrn_kfmanager.h"

namespace {

class TeachingWindowWorld {
 public:
  TeachingWindowWorld() : data_("teaching_window") {
    const auto plain = [this](const char* name, int32_t w, int32_t h, uint16_t colour) {
      pics_.Add(name, w, h, std::vector<uint16_t>(static_cast<size_t>(w * h), colour));
    };
    plain("teach01", 750, 408, 0x2945);
    plain("teach02", 200, 60, 0x4208);
    plain("teach04", 280, 90, 0x4208);
    plain("teach07", 300, 200, 0x3186);
    plain("teach08", 88, 20, 0x8410);
    plain("teach03", 88, 20, 0x8410);
    plain("pad020", 74, 30, 0x8410);
    plain("pad021", 74, 30, 0x8410);
    plain("cls002", 16, 16, 0xF800);
    WidgetPics = &pics_;
    GameMenuHandler = &handler_;
    OwnRole = &role_;
    KFData = &kf_;
    role_.SetFactionId(10);
    for (auto& b : role_.BasicSkills) b.Level = 150;
    for (uint16_t i = 0; i < 50; ++i)
      role_.MartialArts[i] = MartialArtSlot{0, static_cast<uint16_t>(100 + i), 0, static_cast<uint16_t>(6000 + i)};
    role_.MartialArtCount = 50;
    std::string list;
    for (uint16_t i = 0; i < 65; ++i) {
      const uint16_t art = 6000 + i % 50, level = 90;
      list += std::string{static_cast<char>(art & 0xFF), static_cast<char>(art >> 8), static_cast<char>(level),
                          '\0'};
    }
    kf_.FillTeachingList(list);
    for (auto& e : kf_.TeachingList.Entries) e.Name = "武功招式" + std::to_string(e.ArtId);
    Tqel_WuGonTrain& w = *OpenTeachingWindow();
    w.ShowTeaching();
    w.TabClick(2);
    w.LeftScroll = 20;
    w.RightScroll = 58;
  }
  ~TeachingWindowWorld() {
    TeachingWindow->CloseClick();
    handler_.ApplyDeferred();
    GameMenuHandler = nullptr;
    WidgetPics = nullptr;
    OwnRole = nullptr;
    KFData = nullptr;
  }

  void Frame(Surface& back) {
    handler_.Target = &back;
    handler_.MouseX = TeachingWindow->Left + 400;
    handler_.MouseY = TeachingWindow->Top + 201 + 21 * 3;
    TeachingWindow->Render(handler_);
    handler_.Target = nullptr;
  }

 private:
  bench::DemoDataFolder data_;
  MemoryPicSource pics_;
  Tgk_MenuHandler handler_;
  Tgk_Role role_;
  VRN_KFManager kf_;
};

void BM_TeachingWindowFrame(benchmark::State& state) {
  TeachingWindowWorld world;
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
BENCHMARK(BM_TeachingWindowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
