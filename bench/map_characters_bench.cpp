// A full in-game frame with a crowd, as a share of the 20 ms frame
// ("of_20ms_budget"): 300 characters of the demo figures wearing three
// pieces of clothing (four layers with their shadows), every label shown,
// bubbles over a third of them. On the demo ground map (map 1000, 3/4-size
// figures): the ground, the standing objects and the characters in depth
// order, the light pass onto the back surface, then the overlays and labels,
// as the stage draws a frame (the ground map's picture is not cleared first,
// the light mask is refilled through its record).
// On the demo's scene 1305 taken as a scene map (full-size figures): the
// characters, the light pass and their overlays and labels. The "...People"
// variants add 200 NPCs and 100 creatures in view, stepped, drawn and
// labelled with the characters.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "chars/gk_huntermanager.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_npcmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "chars/mainrole.h"
#include "demo.h"
#include "demo_world.h"
#include "platform/surface.h"
#include "res/blit_kernels.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "res/item_table.h"
#include "res/light_mask.h"
#include "res/npc_table.h"
#include "stage/gk_gameset.h"
#include "text/gk_tpu_chin.h"
#include "text/glyph_files.h"
#include "world/gk_scenectrl.h"
#include "world/ground/tev_draw.h"
#include "world/map/gk_mapctrl.h"

namespace {

// The demo's ground map, figures and glyphs in a temporary data folder, and
// the game objects a frame reads, while alive.
class CrowdWorld {
 public:
  CrowdWorld(int32_t sceneKind, bool people) : data_("crowd") {
    settings_.SpecialOptions[Tgk_GameSet::ShowAllNamesOption] = 1;
    GameSettings = &settings_;
    PlayerRoster = &players_;
    scene_.SceneKind = sceneKind;
    GameScene = &scene_;
    ground_.SetPictureBudget(3145728);
    ground_.LoadMap("1000");
    GroundMap = &ground_;
    view_.SetMapSize(2880, 1920);
    view_.OriginX = 800;
    view_.OriginY = 500;
    MapView = &view_;
    OwnRole = &role_;
    role_.Id = 1;
    MapCharacters = &roster_;
    for (int32_t i = 0; i < 300; ++i) {
      Tgk_Man& m = *roster_.GetByIndex(roster_.AddMan(i + 1));
      if (i == 0) roster_.OwnMan = &m;
      m.MapNumber = 1305;
      m.SetFigure(i % 2 == 0 ? 1 : 128);
      m.SetName("侠客" + std::to_string(i));
      m.SetPosition(830 + (i * 37) % 740, 560 + (i * 53) % 500);
      m.Direction = static_cast<uint8_t>(i % 8);
      m.Action = static_cast<uint8_t>(i % 3 == 0 ? 1 : 0);
      for (int k = 0; k < 3; ++k) m.Worn[static_cast<size_t>(k)].ItemId = static_cast<uint16_t>(2001 + k);
      if (i % 3 == 0) m.Say("今天天气不错", false);
      m.EvilValue = (i % 5 - 2) * 200;
    }
    if (!people) return;
    LoadNpcTable();
    npcs_.Random = creatures_.Random = [](uint32_t below) { return below / 3; };
    NpcList = &npcs_;
    CreatureList = &creatures_;
    for (int32_t i = 0; i < 200; ++i) {
      Tgk_NPC& n = *npcs_.At(npcs_.Add(static_cast<uint16_t>(i), static_cast<uint16_t>(10001 + i % 5), "NPC"));
      n.X = n.HomeX = n.StartX = 820 + (i * 41) % 760;
      n.Y = n.HomeY = n.StartY = 540 + (i * 29) % 520;
      n.Shown = 1;
      n.MoveMode = static_cast<uint8_t>(i % 4 == 0 ? 3 : 0);
      if (i % 10 == 0) n.ShoutTexts[0] = n.Shout = "新到的草药，便宜卖了！";
    }
    for (int32_t i = 0; i < 100; ++i) {
      Tgk_Hunter& h = *creatures_.GetByIndex(creatures_.Add(static_cast<uint16_t>(i), static_cast<uint16_t>(i), 20001));
      h.X = h.HomeX = h.StartX = 840 + (i * 67) % 720;
      h.Y = h.HomeY = h.StartY = 560 + (i * 31) % 480;
      h.Looks1[3] = 255;
      h.Name = "野狼";
    }
  }
  ~CrowdWorld() {
    NpcList = nullptr;
    CreatureList = nullptr;
    MapCharacters = nullptr;
    OwnRole = nullptr;
    MapView = nullptr;
    GroundMap = nullptr;
    GameScene = nullptr;
    PlayerRoster = nullptr;
    GameSettings = nullptr;
  }

  Tmainrole& Engine() { return engine_.Engine(); }
  void Frame(Surface& back) {
    // As the stage's frame: the picture is cleared only where the ground
    // does not cover it, and the light mask's record refills only what the
    // light writers changed.
    if (!scene_.DrawsWholeFramePic()) FillRows800(FramePic->Pixels, 0, 600);
    FramePic2Record.Fill(*FramePic2, LightFill::Rows, 128);
    for (int i = 0; i < roster_.Count(); ++i) roster_.GetByIndex(i)->BubbleStartTick = FrameNow;
    if (NpcList != nullptr) NpcList->UpdateAll();
    if (CreatureList != nullptr) CreatureList->UpdateAll();
    if (scene_.SceneKind == 0) {
      view_.DrawMapFrame();
    } else {
      // No scene map is loaded: the characters alone, in depth order.
      view_.ClearDrawList();
      roster_.CollectForDrawing(view_.OriginX, view_.OriginY);
      if (NpcList != nullptr) NpcList->CollectForDrawing(view_.OriginX, view_.OriginY);
      if (CreatureList != nullptr) CreatureList->CollectForDrawing(view_.OriginX, view_.OriginY);
      for (int32_t i = 0; i < view_.DrawCount; ++i) view_.DrawEntryObject(view_.DrawList[static_cast<size_t>(i)], view_.OriginX, view_.OriginY);
    }
    uint16_t* target = back.Lock();
    FramePic2Record.ApplyLight(FramePic->Pixels, *FramePic2, target, back.PitchBytes(), 0, false);
    back.Unlock();
    Tgk_Man::OverlaySurface = &back;
    view_.DrawOverlays();
    view_.DrawTopMarks();
    Tgk_Man::OverlaySurface = nullptr;
  }

 private:
  bench::DemoDataFolder data_;
  bench::DemoSpriteEngine engine_;
  Tgk_GameSet settings_;
  Tgk_PlayerManager players_;
  Tgk_SceneCtrl scene_;
  TTev_Draw ground_;
  Tgk_MapCtrl view_;
  Tgk_Role role_;
  Tgk_ManManager roster_;
  Tgk_NPCManager npcs_;
  Tgk_HunterManager creatures_;
};

void RunCrowdFrames(benchmark::State& state, int32_t sceneKind, bool people = false) {
  CrowdWorld world(sceneKind, people);
  Surface back(800, 600);
  uint32_t now = 1000000;
  for (auto _ : state) {
    FrameNow = now += 20;
    world.Frame(back);
    benchmark::DoNotOptimize(back.Lock());
    back.Unlock();
  }
  state.counters["body_kb"] = world.Engine().Bodies().Total / 1024;
  state.counters["part_kb"] = world.Engine().Parts().Total / 1024;
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_GroundMapFrame300Characters(benchmark::State& state) { RunCrowdFrames(state, 0); }
void BM_SceneMapFrame300Characters(benchmark::State& state) { RunCrowdFrames(state, 1); }
BENCHMARK(BM_GroundMapFrame300Characters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneMapFrame300Characters)->Unit(benchmark::kMillisecond);
void BM_GroundMapFrame300CharactersPeople(benchmark::State& state) { RunCrowdFrames(state, 0, true); }
void BM_SceneMapFrame300CharactersPeople(benchmark::State& state) { RunCrowdFrames(state, 1, true); }
BENCHMARK(BM_GroundMapFrame300CharactersPeople)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneMapFrame300CharactersPeople)->Unit(benchmark::kMillisecond);

}  // namespace
