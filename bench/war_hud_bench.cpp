// The hero battle's display as it costs a frame: the panel, the own hero's
// values, bonuses and bars, six carried items, four skills (one cooling
// down), the minimap with seven markers and the mouse on a skill (its hint
// drawn). Pictures and glyphs are the demo's; "of_20ms_budget" is the frame
// as a share of the 20 ms frame.
#include <benchmark/benchmark.h>

#include "bench_font.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "demo_hero_panel.h"
#include "features/events/dov_warkind19form.h"
#include "features/events/vexa_war.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "text/gk_tpu_chin.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "vexa_files.h"

namespace {

MemoryPicSource& HudPictures() {
  static MemoryPicSource* pics = [] {
    std::vector<databuilder::NamedPicture> list;
    databuilder::AddHeroPanelPictures(list, "");
    return bench::BenchPictures(list);
  }();
  return *pics;
}

void BM_WarHudFrame(benchmark::State& state) {
  WidgetPics = &HudPictures();
  const bool ownFont = GameFont == nullptr;
  if (ownFont) CreateGameFont(2);
  Tgk_MenuHandler handler;
  GameMenuHandler = &handler;
  Tgk_ManManager men;
  MapCharacters = &men;
  men.AddMan(5000);
  men.OwnCharacter().MapNumber = 17001;
  VexaHeroes.Bytes = databuilder::VexaHeroFile(databuilder::DemoVexaHeroes());
  VexaNotes.Bytes = databuilder::VexaNoteFile(databuilder::DemoVexaHeroes());
  VexaTips.Bytes = databuilder::VexaTipFile(databuilder::DemoVexaTips());
  VexaHeroState& h = VexaSlots[1];
  h.CharacterId = 5000;
  h.Hero = {};
  h.Hero[0] = 7;
  h.Hero[1] = 1;
  h.Hero[8] = 40;
  h.Hero[10] = 60;
  h.Hero[12] = 12;
  h.Hero[20] = 5;
  for (int32_t s = 1; s <= 4; ++s) h.Hero[static_cast<size_t>(41 + s)] = 2;
  h.Hero[47] = 1;
  for (int i = 0; i < 4; ++i) {
    h.Vitals[static_cast<size_t>(i)] = static_cast<uint8_t>(300 >> (8 * i));
    h.Vitals[static_cast<size_t>(4 + i)] = static_cast<uint8_t>(500 >> (8 * i));
  }
  for (size_t c = 0; c < 6; ++c) {
    h.Cells[3 * c] = static_cast<uint8_t>(100 + c);
    h.Cells[3 * c + 2] = 3;
  }
  for (size_t e = 0; e < 4; ++e) {
    h.SkillList[6 * e] = 1;
    h.SkillList[6 * e + 1] = static_cast<uint8_t>(4080 + e);
    h.SkillList[6 * e + 2] = static_cast<uint8_t>((4080 + e) >> 8);
  }
  {
    Tdov_Warkind_19_Form hud;
    hud.Visible = 1;
    hud.OwnSlot = {1, 1};
    hud.LoadSkills();
    hud.RefreshStatus(1);
    for (int32_t i = 1; i <= 7; ++i) {
      hud.MinimapMarks[static_cast<size_t>(i)] = {i, 20 + i, 40 + i, 17001, 0, 0};
      hud.PlaceMarker(i);
    }
    Surface back(800, 600);
    handler.Target = &back;
    handler.MouseX = 660;
    handler.MouseY = 545;
    FrameNow = 100000;
    hud.SkillButtons[2].LastUse = FrameNow;
    for (auto _ : state) {
      FrameNow += 20;
      hud.Render(handler);
      benchmark::DoNotOptimize(back.Row(500));
    }
    handler.Target = nullptr;
  }
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  ClearVexaSlots();
  MapCharacters = nullptr;
  GameMenuHandler = nullptr;
  if (ownFont) FreeGameFont();
  WidgetPics = nullptr;
}
BENCHMARK(BM_WarHudFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
