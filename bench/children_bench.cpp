// 300 children on the demo ground map (map 1000, map-size figures), two
// thirds of them walking back and forth: each frame steps their walks,
// collects them into the draw list, draws their figures in depth order and
// their name labels, as a share of the 20 ms frame ("of_20ms_budget").
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "chars/mainrole.h"
#include "demo.h"
#include "demo_world.h"
#include "features/family/mir_childmanager.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "res/item_table.h"
#include "text/gk_tpu_chin.h"
#include "text/glyph_files.h"
#include "world/gk_scenectrl.h"
#include "world/ground/tev_draw.h"
#include "world/map/gk_mapctrl.h"

namespace {

// Times one frame of a crowd of children on a ground map. The constructor builds the map, view,
// rosters and children as members and points the game's globals at them, since the code being
// measured reaches them through those globals. The benchmark advances the clock, then calls Frame,
// which moves the children, gathers them into the view's draw list and walks that list twice, for
// figures and for labels.
class ChildrenWorld {
 public:
  ChildrenWorld() : data_("children") {
    scene_.SceneKind = 0;
    scene_.MapNumber = 1000;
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
    roster_.OwnMan = roster_.GetByIndex(roster_.AddMan(1));
    ChildTable = &children_;
    for (int32_t i = 0; i < 300; ++i) {
      TMir_ChildMan& c = *children_.GetByIndex(children_.AddChild(TMir_ChildManager::KidIdOffset + 100 + i));
      c.Map = 1000;
      c.Face = static_cast<uint8_t>(i % 2 == 0 ? 1 : 128);
      c.SetName("小孩" + std::to_string(i));
      for (int k = 0; k < 3; ++k) c.Worn[static_cast<size_t>(k)].ItemId = static_cast<int16_t>(2001 + k);
      // Spreads the children over the 800 x 600 view at origin (800, 500): child 299 gets x 830 +
      // 11063 % 740 = 1533 and y 560 + 15847 % 500 = 907.
      c.PlaceAt(830 + (i * 37) % 740, 560 + (i * 53) % 500, static_cast<uint8_t>(i % 8));
    }
  }
  // Runs before the members are destroyed, so no global is left pointing at a dead one.
  ~ChildrenWorld() {
    ChildTable = nullptr;
    MapCharacters = nullptr;
    OwnRole = nullptr;
    MapView = nullptr;
    GroundMap = nullptr;
    GameScene = nullptr;
  }

  void Frame(Surface& back, uint32_t frame) {
    // Every 100th frame two thirds of them turn round.
    if (frame % 100 == 0)
      for (int i = 0; i < children_.HighWater(); ++i)
        if (i % 3 != 0) {
          TMir_ChildMan& c = *children_.GetByIndex(i);
          // Frame 0 sends them right, frame 100 left, frame 200 right again, each time from where
          // they stand.
          c.WalkTo(frame % 200 == 0 ? c.X + 120 : c.X - 120, c.Y);
        }
    children_.Update(FrameNow);
    view_.ClearDrawList();
    children_.CollectForDrawing(view_.OriginX, view_.OriginY);
    for (int32_t i = 0; i < view_.DrawCount; ++i)
      view_.DrawEntryObject(view_.DrawList[static_cast<size_t>(i)], view_.OriginX, view_.OriginY);
    Tgk_Man::OverlaySurface = &back;
    // The cast holds because only children were collected since the list was cleared.
    for (int32_t i = 0; i < view_.DrawCount; ++i)
      static_cast<TMir_ChildMan*>(view_.DrawList[static_cast<size_t>(i)].Object)->DrawLabel();
    Tgk_Man::OverlaySurface = nullptr;
  }

 private:
  // Must stay ahead of engine_, whose constructor loads the item table from this folder.
  bench::DemoDataFolder data_;
  bench::DemoSpriteEngine engine_;
  Tgk_SceneCtrl scene_;
  TTev_Draw ground_;
  Tgk_MapCtrl view_;
  Tgk_Role role_;
  Tgk_ManManager roster_;
  TMir_ChildManager children_;
};

void BM_GroundMapFrame300Children(benchmark::State& state) {
  ChildrenWorld world;
  Surface back(800, 600);
  uint32_t now = 1000000, frame = 0;
  for (auto _ : state) {
    FrameNow = now += 20;
    world.Frame(back, frame++);
    benchmark::DoNotOptimize(back.Lock());
    back.Unlock();
  }
  // Inverted rate: a 5 ms frame reads 0.005 / 0.02 = 0.25.
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GroundMapFrame300Children)->Unit(benchmark::kMillisecond);

}  // namespace
