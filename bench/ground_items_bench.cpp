// Things lying on the ground, as shares of the 20 ms frame ("of_20ms_budget"):
// 10,000 items and 2800 corpses spread over a 4000 x 4000 map, the ones in
// the view collected into the map view's draw list, then drawn as the frame
// draws them (corpse marks first, then the icons in depth order) with the
// demo's item pictures.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "demo_ground_items.h"
#include "items.h"
#include "picture_archives.h"
#include "platform/surface.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_dxsuritemdb.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "res/item_table.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_bodymanager.h"
#include "world/map/gk_gditemmanager.h"
#include "world/map/gk_mapctrl.h"

namespace {

// The demo's ground-item pictures and the skeleton strip in a temporary
// data folder, loaded while alive.
class GroundItemsBenchFolder {
 public:
  // The item table and picture loaders called here take no path, so the order matters: the files
  // are written first, DataDir is pointed at them, then the loads run. ok_ turns true on the last
  // line, so Ok() stays false when mkdtemp fails and the constructor returns early.
  GroundItemsBenchFolder() : saved_(DataDir), back_(800, 600) {
    char pattern[] = "/tmp/qzbench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return;
    dir_ = pattern;
    databuilder::WriteDemoGroundItems(dir_, "");
    databuilder::WriteItemTableFile(dir_, "Dat\\Item3.dat",
                                    databuilder::BuildItem3File(databuilder::DemoGroundItemRecords()));
    databuilder::WriteInterfaceArchives(dir_);
    DataDir = dir_.string() + "/";
    LoadItemTable();
    CreateFramePictures();
    LoadMaskPictures();
    // back_ is a member, so the surface handed over here still exists when the destructor body
    // frees the icons.
    CreateItemIcons(2, back_);
    ok_ = true;
  }
  ~GroundItemsBenchFolder() {
    FreeItemIcons();
    FreeMaskPictures();
    FreeFramePictures();
    DataDir = saved_;
    // DataDir is already restored at this point, but the table in memory still holds the demo's
    // records; loading from three absent files keeps them from staying behind for a later
    // benchmark.
    LoadItemTableFrom({std::nullopt, std::nullopt, std::nullopt});
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  bool Ok() const { return ok_; }

 private:
  std::string saved_;
  Surface back_;
  std::filesystem::path dir_;
  bool ok_ = false;
};

void BM_GroundItemsCollectAndDraw(benchmark::State& state) {
  // Declared first, so it is destroyed last: the scene, the view and both managers go before the
  // pictures and the folder do.
  GroundItemsBenchFolder folder;
  if (!folder.Ok()) state.SkipWithError("no data folder");
  Tgk_SceneCtrl scene;
  Tgk_MapCtrl view;
  Tgk_GdItemManager items;
  Tgk_BodyManager bodies;
  GameScene = &scene;
  MapView = &view;
  GroundItems = &items;
  GroundBodies = &bodies;
  scene.SceneKind = 0;
  scene.MapNumber = 1000;
  // A fixed seed gives the same sequence of draws on every run. The unsigned product wraps at 32
  // bits, and the shift drops the low 8 bits, which repeat with short periods in such a generator.
  // The first draw with range 4000 turns the seed into 3892296291, shifted to 15204282, and
  // returns 282. The range must be above 0 and small enough for the result to fit 16 bits.
  uint32_t seed = 4242;
  auto next = [&seed](int32_t range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<uint16_t>((seed >> 8) % static_cast<uint32_t>(range));
  };
  const uint16_t kinds[3] = {2101, 2102, 2103};
  for (int32_t i = 0; i < Tgk_GdItemManager::Capacity; ++i)
    items.AllocItem(kinds[i % 3], 2, next(4000), next(4000), 0);
  for (int32_t i = 0; i < Tgk_BodyManager::Capacity; ++i) bodies.AddBody(0, 40193, 1, next(4000), next(4000));
  view.OriginX = 1600;
  view.OriginY = 1600;
  int32_t drawn = 0;
  for (auto _ : state) {
    // Both collectors add to this one list, so it is emptied first; otherwise entries of earlier
    // iterations would be drawn again.
    view.ClearDrawList();
    items.CollectForDrawing(view.OriginX, view.OriginY);
    bodies.CollectForDrawing(view.OriginX, view.OriginY);
    bodies.DrawGroundMarks(view.OriginX, view.OriginY);
    for (int32_t i = 0; i < view.DrawCount; ++i) {
      // Kind is the sole sign of what Object points to, so each cast must stay paired with its
      // kind. Entries of another kind are passed over.
      const auto& e = view.DrawList[static_cast<size_t>(i)];
      if (e.Kind == Tgk_MapCtrl::DrawGroundItem)
        static_cast<Tgk_GroundItem*>(const_cast<void*>(static_cast<const void*>(e.Object)))->Draw(view.OriginX, view.OriginY);
      else if (e.Kind == Tgk_MapCtrl::DrawCorpse)
        static_cast<Tgk_Body*>(const_cast<void*>(static_cast<const void*>(e.Object)))->Draw(view.OriginX, view.OriginY);
    }
    drawn = view.DrawCount;
    benchmark::DoNotOptimize(FramePic->Pixels);
  }
  state.counters["in_view"] = drawn;
  // The inverted rate gives seconds per iteration divided by 0.02: an iteration of 1 ms shows as
  // 0.05, and 1.0 would fill the whole frame.
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  // The globals point at locals of this function, so they are cleared before those go out of
  // scope.
  GroundBodies = nullptr;
  GroundItems = nullptr;
  MapView = nullptr;
  GameScene = nullptr;
}
BENCHMARK(BM_GroundItemsCollectAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
