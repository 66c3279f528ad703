// The event list pop-up as it costs a frame in a task mode: the short
// background, the countdown line, the two rows (the mouse on the first) and
// the four explanation lines, with the close button. Pictures are a plain
// panel, glyphs the demo's; "of_20ms_budget" is the frame as a share of the
// 20 ms frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_font.h"
#include "features/events/dov_pop5.h"
#include "glyph_writer.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "text/gk_tpu_chin.h"
#include "text/glyph_files.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"

namespace {

MemoryPicSource& EventListPictures() {
  static MemoryPicSource* pics = [] {
    std::vector<databuilder::NamedPicture> list;
    list.push_back({"ash002", 254, 240, std::vector<uint16_t>(254 * 240, 0x9CD3)});
    list.push_back({"cls002", 32, 16, std::vector<uint16_t>(32 * 16, 0xA145)});
    return bench::BenchPictures(list);
  }();
  return *pics;
}

void BM_EventListTaskFrame(benchmark::State& state) {
  WidgetPics = &EventListPictures();
  const bool ownFont = GameFont == nullptr;
  if (ownFont) CreateGameFont(2);
  Tgk_MenuHandler handler;
  GameMenuHandler = &handler;
  {
    Surface back(800, 600);
    handler.Target = &back;
    FrameNow = 100000;
    Tdov_Pop_5* pop = OpenEventListPopup(2, 5);
    pop->StartTick = FrameNow;
    handler.MouseX = pop->Left + 30;
    handler.MouseY = pop->Top + 50;
    for (auto _ : state) {
      // The countdown restarts before it runs out.
      FrameNow += 20;
      if (FrameNow - pop->StartTick > 170000) pop->StartTick = FrameNow;
      pop->Render(handler);
      benchmark::DoNotOptimize(back.Row(300));
    }
    Tdov_Pop_5::ClosePopup();
    handler.ApplyDeferred();
    handler.Target = nullptr;
  }
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  GameMenuHandler = nullptr;
  if (ownFont) FreeGameFont();
  WidgetPics = nullptr;
}
BENCHMARK(BM_EventListTaskFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
