// The faction status window in its status mode (mode 2) as it costs a frame:
// 200 members, eight duty holders, the full status with the ten feature
// lines, the mouse on a member line. Pictures and glyphs are the demo's;
// "of_20ms_budget" is the frame's drawing as a share of the 20 ms frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "demo_faction_windows.h"
#include "faction_pictures.h"
#include "features/orgs/org_windows.h"
#include "glyph_writer.h"
#include "platform/surface.h"
#include "res/gk_file.h"
#include "text/gk_tpu_chin.h"
#include "text/glyph_files.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"

namespace {

std::string BenchField(const std::string& text, size_t max) {
  std::string s(1, static_cast<char>(text.size()));
  s += text;
  s.resize(max + 1, '\0');
  return s;
}

void BM_FactionMembersStatusFrame(benchmark::State& state) {
  WidgetPics = &bench::FactionWindowPictures();
  const bool ownFont = GameFont == nullptr;
  if (ownFont) CreateGameFont(2);
  Tgk_MenuHandler handler;
  GameMenuHandler = &handler;
  {
    std::string status(104, '\0');
    status.replace(4, 17, BenchField("掌门人", 16));
    status.replace(21, 17, BenchField("开山祖师", 16));
    status.replace(40, 9, BenchField("演武门", 8));
    for (int k = 0; k < 10; ++k) status[73 + 2 * k] = static_cast<char>(k * 3);
    std::string payload = status;
    for (int s = 0; s < 8; ++s) payload += BenchField("负责人" + std::to_string(s), 16);
    payload += std::string{static_cast<char>(200), 0};
    for (int m = 0; m < 200; ++m)
      payload += BenchField("门人第" + std::to_string(m) + "号", 16) + BenchField("弟子", 8) + std::string(1, m % 3 ? 1 : 0);
    auto window = std::make_unique<TMir_MyFactionMember>(2);
    window->SetData(payload);
    Surface back(800, 600);
    handler.Target = &back;
    handler.MouseX = window->Left + 400;
    handler.MouseY = window->Top + 87 + 20 * 12 + 5;
    for (auto _ : state) {
      window->Render(handler);
      benchmark::DoNotOptimize(back.Row(200));
    }
    handler.Target = nullptr;
    window->Release();
  }
  handler.ApplyDeferred();
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  GameMenuHandler = nullptr;
  if (ownFont) FreeGameFont();
  WidgetPics = nullptr;
}
BENCHMARK(BM_FactionMembersStatusFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
