// The message log and the control bar as they cost a frame: the log with 200
// rows holding item links and 30 notices waiting, drawn in its panel mode
// with the mouse on a row; the bar unfolded with its row shown, the mouse
// on a gauge; and the bar in a contest with its event panels full. Pictures and glyphs are the demo's; "of_20ms_budget" is the
// time of one frame's drawing as a share of the 20 ms frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_font.h"
#include "chars/gk_role.h"
#include "demo_game_screen.h"
#include "glyph_writer.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/item_table.h"
#include "res/light_mask.h"
#include "res/screen_cover.h"
#include "stage/gk_gameset.h"
#include "text/gk_tpu_chin.h"
#include "text/glyph_files.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"

namespace {

// The demo's pictures in memory and the pattern glyphs loaded, once.
MemoryPicSource& ScreenPictures() {
  static MemoryPicSource* pics = [] {
    std::vector<databuilder::NamedPicture> list;
    databuilder::AddGameScreenPictures(list, "");
    return bench::BenchPictures(list);
  }();
  return *pics;
}

std::string Marker(uint16_t item) {
  const char b[6] = {0, static_cast<char>(item & 0xFF), static_cast<char>(item >> 8), 1, 0, 2};
  return std::string(b, 6);
}

void SetUpScreen() {
  WidgetPics = &ScreenPictures();
  CreateGameFont(2);
  if (GameMenuHandler == nullptr) GameMenuHandler = new Tgk_MenuHandler();
  if (GameSettings == nullptr) GameSettings = new Tgk_GameSet();
  if (OwnRole == nullptr) OwnRole = new Tgk_Role();
  ItemTable[1].SetName("青锋剑");
  ItemIdIndex[300] = 1;
}

void BM_MessageLogFrame(benchmark::State& state) {
  SetUpScreen();
  Tgk_NoteForm log;
  for (int i = 0; i < 200; ++i)
    log.AddChatLine("玩家" + std::to_string(i) + ": 看看这把" + Marker(300) + "怎么样", 1, 500 + i);
  log.PanelFlag = 1;
  log.Mode = 2;
  Surface back(800, 600);
  GameMenuHandler->Target = &back;
  GameMenuHandler->MouseX = 60;
  GameMenuHandler->MouseY = log.Top + 40;
  uint32_t now = 1000000;
  for (auto _ : state) {
    state.PauseTiming();
    while (log.Notices.size() < 30) log.ShowNotice("你获得了一件物品", 0);
    state.ResumeTiming();
    FrameNow = now += 20;
    log.Render(*GameMenuHandler);
    benchmark::DoNotOptimize(back.Row(100));
  }
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  GameMenuHandler->Target = nullptr;
}
BENCHMARK(BM_MessageLogFrame)->Unit(benchmark::kMicrosecond);

void BM_ControlBarFrame(benchmark::State& state) {
  SetUpScreen();
  Tgk_ControlForm bar;
  ControlBar = &bar;
  bar.MapNameText = "演武村";
  OwnRole->Essence = 60;
  OwnRole->EssenceMax = 100;
  OwnRole->Qi = 300;
  OwnRole->QiMax = 400;
  bar.Bird->SetNewMail(true);
  Surface back(800, 600);
  GameMenuHandler->Target = &back;
  GameMenuHandler->MouseX = 50;
  GameMenuHandler->MouseY = 600 - 90;
  uint32_t now = 1000000;
  for (auto _ : state) {
    FrameNow = now += 20;
    bar.Render(*GameMenuHandler);
    benchmark::DoNotOptimize(back.Row(500));
  }
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  GameMenuHandler->Target = nullptr;
  ControlBar = nullptr;
}
BENCHMARK(BM_ControlBarFrame)->Unit(benchmark::kMicrosecond);

// The bar in a contest: four full mark lists, the boss announcement shown
// and the counter panel on, as the contest messages leave them.
void BM_ControlBarContestFrame(benchmark::State& state) {
  SetUpScreen();
  Tgk_ControlForm bar;
  ControlBar = &bar;
  bar.MapNameText = "演武村";
  for (Tgk_ControlForm::MarkList* list : {&bar.MarkListA, &bar.MarkListB, &bar.MarkListC, &bar.MarkListD})
    for (uint8_t i = 0; i < Tgk_ControlForm::MarkListSize; ++i)
      Tgk_ControlForm::AddMark(*list, static_cast<uint8_t>(i + 1), static_cast<uint8_t>(i + 2));
  bar.BossText = "魔头现身，众侠士速往演武村！";
  bar.BossShow = 2;
  bar.CounterOn = 1;
  bar.CounterValue1 = 12;
  bar.CounterValue2 = 7;
  bar.CounterCount = 300;
  Surface back(800, 600);
  GameMenuHandler->Target = &back;
  GameMenuHandler->MouseX = 50;
  GameMenuHandler->MouseY = 600 - 90;
  uint32_t now = 1000000;
  bar.BossTime = now;
  for (auto _ : state) {
    FrameNow = now += 20;
    bar.Render(*GameMenuHandler);
    benchmark::DoNotOptimize(back.Row(500));
  }
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  GameMenuHandler->Target = nullptr;
  ControlBar = nullptr;
}
BENCHMARK(BM_ControlBarContestFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// The light pass of a standing frame (one light level, no glows) and the bar
// unfolded over it: 0 lights the whole frame, 1 first takes the bar's
// promised cover and leaves those pixels to the bar.
void BM_LightPassUnderTheBar(benchmark::State& state) {
  SetUpScreen();
  Tgk_ControlForm bar;
  ControlBar = &bar;
  const bool leave = state.range(0) != 0;
  Tgk_PlainPic frame, mask;
  frame.SetSize(800, 600);
  mask.SetSize(800, 600);
  for (int i = 0; i < 800 * 600; ++i) frame.Pixels[i] = static_cast<uint16_t>(i * 2654435761u >> 16);
  LightMaskRecord record;
  record.Fill(mask, LightFill::Rows, 52);
  Surface back(800, 600);
  GameMenuHandler->Target = &back;
  ScreenCover cover;
  for (auto _ : state) {
    if (leave) {
      cover.Clear();
      bar.AddCover(cover);
    }
    uint16_t* bits = back.Lock();
    record.ApplyLight(frame.Pixels, mask, bits, back.PitchBytes(), 0x0841, false, leave ? &cover : nullptr);
    back.Unlock();
    // The bar draws its frame, as it does after the light pass (the
    // promise is checked there).
    bar.Render(*GameMenuHandler);
    benchmark::DoNotOptimize(back.Row(500));
  }
  state.counters["covered"] = static_cast<double>(cover.Area());
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  GameMenuHandler->Target = nullptr;
  ControlBar = nullptr;
}
BENCHMARK(BM_LightPassUnderTheBar)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The kept ground copied onto the frame picture under the unfolded bar: 0
// copies the whole frame, 1 leaves what the bar covers (its promise taken
// and kept).
void BM_GroundCopyUnderTheBar(benchmark::State& state) {
  SetUpScreen();
  Tgk_ControlForm bar;
  ControlBar = &bar;
  const bool leave = state.range(0) != 0;
  std::vector<uint16_t> ground(800 * 600), frame(800 * 600);
  for (size_t i = 0; i < ground.size(); ++i) ground[i] = static_cast<uint16_t>(i * 2654435761u >> 16);
  Surface back(800, 600);
  GameMenuHandler->Target = &back;
  ScreenCover cover;
  for (auto _ : state) {
    if (leave) {
      cover.Clear();
      bar.AddCover(cover);
      CopyFrameLeavingCover(frame.data(), ground.data(), cover);
    } else {
      std::memcpy(frame.data(), ground.data(), ground.size() * sizeof(uint16_t));
    }
    bar.Render(*GameMenuHandler);
    benchmark::DoNotOptimize(frame.data());
  }
  state.counters["covered"] = static_cast<double>(cover.Area());
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  GameMenuHandler->Target = nullptr;
  ControlBar = nullptr;
}
BENCHMARK(BM_GroundCopyUnderTheBar)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
