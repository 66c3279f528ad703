// The confession ranking as it costs a frame: 100 letters of 254 bytes with
// replies, the mouse on a row so its letter fills the description pop, list
// and pop drawn. Glyphs are the demo's pattern glyphs; "of_20ms_budget" is
// the frame's drawing as a share of the 20 ms frame.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_font.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "stage/gk_stagectrl.h"
#include "text/gk_tpu_chin.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_form.h"
#include "windows/confession_service.h"

namespace {

std::string BoardField(const std::string& text, size_t width) {
  std::string f(width, '\0');
  f[0] = static_cast<char>(text.size());
  f.replace(1, text.size(), text);
  return f;
}

std::string BoardLe(uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

void BM_ConfessionRankingHoveredFrame(benchmark::State& state) {
  bench::LoadBenchFont();
  CreateGameFont(2);
  Tgk_MenuHandler handler;
  GameMenuHandler = &handler;
  Tgk_StageCtrl stage;
  GameStage = &stage;
  TMir_Form list;
  TValentNotePop pop;
  list.TextPop = &pop;
  OptionListForm = &list;
  std::string letter, reply;
  for (int i = 0; i < 127; ++i) letter += "爱";
  for (int i = 0; i < 125; ++i) reply += "好";
  ShowConfessionMenu();
  for (uint32_t i = 0; i < 100; ++i)
    stage.ConfessionRanking.push_back(BoardLe(100 - i) + BoardLe(1000 + i) + BoardField("柳青", 9) +
                                      BoardField(letter, 255) + BoardField("石磊", 9) + BoardField(reply, 251) +
                                      BoardField("湖畔之约", 31));
  OnConfessionMenuChosen(&list, 1);
  Surface back(800, 600);
  handler.Target = &back;
  const Rect box = list.PickBox(3);
  handler.MouseX = box.left + 4;
  handler.MouseY = box.top + 4;
  uint32_t now = 1000000;
  for (auto _ : state) {
    FrameNow = now += 20;
    list.Render(handler);
    pop.Paint(back);
    benchmark::DoNotOptimize(back.Row(150));
  }
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  handler.Target = nullptr;
  list.TextPop = nullptr;
  OptionListForm = nullptr;
  GameStage = nullptr;
  GameMenuHandler = nullptr;
}
BENCHMARK(BM_ConfessionRankingHoveredFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
