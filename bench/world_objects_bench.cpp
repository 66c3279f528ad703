// World objects as a share of the 20 ms frame ("of_20ms_budget"): a ground
// map at night with 300 objects in view, 200 campfires with fire, food and
// light and 100 stalls with talk bubbles; each frame animates the list,
// queues the visible objects and draws both passes.
#include <benchmark/benchmark.h>

#include <memory>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_memsur.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"

namespace {

constexpr int32_t kCampfires = 200, kStalls = 100;

// A picture of one colour with holes: every pixel whose x + y divides by 3 is 0, so each row
// breaks into runs of at most two coloured pixels. Pitch is in bytes and a pixel takes two, hence
// the Pitch / 2 for a row's step.
std::unique_ptr<Tgk_Mem8bit> Solid(int32_t w, int32_t h, uint16_t colour) {
  auto p = std::make_unique<Tgk_Mem8bit>();
  p->Width = w;
  p->Height = h;
  p->AllocPixels();
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) p->Pixels[y * (p->Pitch / 2) + x] = (x + y) % 3 == 0 ? 0 : colour;
  p->SetTransparent(1);
  return p;
}

void BM_WorldObjects300(benchmark::State& state) {
  // Frame pictures that are already there are used again.
  if (FramePic == nullptr) CreateFramePictures();
  Tgk_ManManager roster;
  roster.AddMan(7);
  roster.OwnCharacter().MapNumber = 1000;
  Tgk_SceneCtrl scene;
  scene.SceneKind = 0;
  scene.MapNumber = 1000;
  scene.ClockHour = 0;
  Tgk_MapCtrl view;
  MapCharacters = &roster;
  GameScene = &scene;
  MapView = &view;
  Tgk_PlainPic mask;
  mask.SetSize(120, 120);
  // Fills whole rows by the pitch, so any padding past the 120 pixels gets the value too.
  for (int32_t i = 0; i < 120 * (mask.Pitch / 2); ++i) mask.Pixels[i] = 180;
  Tgk_PlainPic* savedMasks[4][2];
  // The comma saves each entry before it is replaced. All eight then share the one local mask, so
  // they must be put back before this function returns.
  for (int k = 0; k < 4; ++k)
    for (int f = 0; f < 2; ++f) savedMasks[k][f] = LightMaskPics[k][f], LightMaskPics[k][f] = &mask;
  WorldObjectList = new TMir_ItemNpcManager();
  TMir_ItemNpcManager& list = *WorldObjectList;
  list.CampfirePictures[0] = Solid(384, 96, 0xF800);
  list.CampfirePictures[5] = Solid(864, 144, 0x07E0);
  list.StallPictures[1] = Solid(280, 140, 0x001F);
  list.StallSign = Solid(60, 40, 0xFFE0);
  list.CampfireLoaded = list.StallLoaded = 1;
  // Twenty to a row, 40 pixels apart, with rows 50 apart: number 25 stands at (260, 130).
  for (int32_t i = 0; i < kCampfires; ++i)
    list.AddObject(static_cast<uint32_t>(i), TMir_ItemNpc::Campfire, 60 + (i % 20) * 40, 80 + (i / 20) * 50, 3, 0);
  list.StallTalkRecord.TalkCount = 2;
  list.StallTalkRecord.TalkLines = {"便宜卖", "", "", "快来看看", ""};
  // Ids start at 1000, clear of the campfires' 0 to 199. Ten to a row: number 25 stands at (500,
  // 240).
  for (int32_t i = 0; i < kStalls; ++i)
    list.AddStallWithTalk(static_cast<uint32_t>(1000 + i), 150 + (i % 10) * 70, 150 + (i / 10) * 45, 1, 0, "");
  Surface back(800, 600);
  uint32_t now = 1000000;
  for (auto _ : state) {
    FrameNow = now += 20;
    list.Update(now);
    // Without this the list would still hold the last frame's objects when the next ones are
    // queued.
    view.ClearDrawList();
    list.QueueForDrawing(0, 0);
    // The cast holds because this manager alone queues into the view here.
    for (int32_t i = 0; i < view.DrawCount; ++i)
      static_cast<TMir_ItemNpc*>(view.DrawList[static_cast<size_t>(i)].Object)->Draw(0, 0);
    // A second loop, so that no overlay is drawn before the last object's own picture.
    for (int32_t i = 0; i < view.DrawCount; ++i)
      static_cast<TMir_ItemNpc*>(view.DrawList[static_cast<size_t>(i)].Object)->DrawOverlay(0, 0, back);
    benchmark::DoNotOptimize(FramePic->Pixels[0]);
  }
  // Counts what the last frame queued, not what was added, so it shows if objects drop out of
  // view.
  state.counters["objects"] = static_cast<double>(view.DrawCount);
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  // Frees the list made with new above, while the scene, the view and the masks are still in
  // place.
  TMir_ItemNpcManager::FreeManager();
  for (int k = 0; k < 4; ++k)
    for (int f = 0; f < 2; ++f) LightMaskPics[k][f] = savedMasks[k][f];
  MapCharacters = nullptr;
  GameScene = nullptr;
  MapView = nullptr;
}

}  // namespace

BENCHMARK(BM_WorldObjects300)->Unit(benchmark::kMicrosecond);
