// The riddle lanterns as a share of the 20 ms frame ("of_20ms_budget"): all
// twenty lanterns of map 2808 moved into one view (the worst case; on the
// map they spread over three views), each animated, drawn with the demo's
// pictures, its light stamped into the light layer and hit-tested against
// the mouse, after the handler has queued them on the map's draw list.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "chars/gk_manmanager.h"
#include "demo_world_extras.h"
#include "features/events/mir_guesslighthandler.h"
#include "mrg_writer.h"
#include "pictures.h"
#include "res/frame_now.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "ui/gk_menuhandler.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"

namespace {

void BM_TwentyLanternsWithLight(benchmark::State& state) {
  const std::string saved = DataDir;
  char pattern[] = "/tmp/qzbench-XXXXXX";
  // mkdtemp writes the folder's real name into pattern, so the array must be writable. A failure
  // returns here, before any global has been changed.
  if (mkdtemp(pattern) == nullptr) {
    state.SkipWithError("no data folder");
    return;
  }
  const std::filesystem::path dir = pattern;
  std::filesystem::create_directories(dir / "pic");
  std::vector<databuilder::NamedPicture> pictures;
  databuilder::AddWorldExtrasPictures(pictures, "");
  databuilder::MrgWriter mrg;
  for (const auto& p : pictures)
    if (p.name.rfind("glt", 0) == 0) mrg.Add(p.name, databuilder::MenuPicEntry(p.width, p.height, p.pixels));
  mrg.Write(dir / "pic" / "menu.mrg");
  // The trailing slash is needed because file names are appended to DataDir directly, as the cache
  // path below is.
  DataDir = dir.string() + "/";
  if (FramePic == nullptr) CreateFramePictures();
  Tgk_PlainPic mask;
  mask.SetSize(120, 120);
  // Pitch counts bytes and a pixel takes two, so Pitch / 2 is the row length in pixels and the
  // fill also covers any padding at the row ends.
  for (int32_t i = 0; i < 120 * (mask.Pitch / 2); ++i) mask.Pixels[i] = 180;
  Tgk_PlainPic* savedMasks[4][2];
  for (int k = 0; k < 4; ++k)
    for (int f = 0; f < 2; ++f) savedMasks[k][f] = LightMaskPics[k][f], LightMaskPics[k][f] = &mask;
  {
    Tgk_CachePicDB cache(DataDir + "pic\\menu.mrg");
    MenuPicCache = &cache;
    Tgk_ManManager roster;
    roster.AddMan(7);
    roster.OwnCharacter().MapNumber = TMir_GuessLightHandler::LanternMap;
    Tgk_SceneCtrl scene;
    scene.MapNumber = TMir_GuessLightHandler::LanternMap;
    Tgk_MapCtrl view;
    Tgk_MenuHandler menus;
    menus.MouseX = 420;
    menus.MouseY = 300;
    MapCharacters = &roster;
    GameScene = &scene;
    MapView = &view;
    GameMenuHandler = &menus;
    auto* handler = new TMir_GuessLightHandler();
    LanternRiddles = handler;
    constexpr int32_t originX = 1000, originY = 500;
    for (int32_t i = 0; i < TMir_GuessLightHandler::LanternCount; ++i) {
      TMir_GuessLight& l = handler->Lanterns[static_cast<size_t>(i)];
      // Ten lanterns a row, 78 apart, in two rows 250 apart. Lantern 13 gets X = 1000 + 10 + 78 *
      // 3 = 1244 and Y = 500 + 40 + 250 = 790, which is 244, 290 from the view's origin.
      l.X = originX + 10 + 78 * (i % 10);
      l.Y = originY + 40 + 250 * (i / 10);
    }
    uint32_t now = 1000000;
    for (auto _ : state) {
      FrameNow = now += 20;
      // The list is emptied each frame so that it holds this frame's lanterns alone. That also
      // makes the cast below valid, since nothing else is queued here.
      view.ClearDrawList();
      handler->AddLanternsToDrawList(originX, originY);
      for (int32_t i = 0; i < view.DrawCount; ++i)
        static_cast<TMir_GuessLight*>(view.DrawList[static_cast<size_t>(i)].Object)->DrawAndHitTest(originX, originY);
      benchmark::DoNotOptimize(FramePic->Pixels[0]);
      benchmark::DoNotOptimize(FramePic2->Pixels[0]);
    }
    state.counters["lanterns"] = static_cast<double>(view.DrawCount);
    handler->ClearLights();
    GameMenuHandler = nullptr;
    MapView = nullptr;
    GameScene = nullptr;
    MapCharacters = nullptr;
    MenuPicCache = nullptr;
  }
  // The saved pointers go back before mask is destroyed at the end of the function.
  for (int k = 0; k < 4; ++k)
    for (int f = 0; f < 2; ++f) LightMaskPics[k][f] = savedMasks[k][f];
  DataDir = saved;
  std::filesystem::remove_all(dir);
  // The inverted rate gives time per iteration divided by 0.02 s, so a frame of 1 ms shows as
  // 0.05.
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_TwentyLanternsWithLight)->Unit(benchmark::kMicrosecond);
