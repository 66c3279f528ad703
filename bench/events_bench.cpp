// The map objects' per-frame search as a share of the 20 ms frame
// ("of_20ms_budget"): FindObjectsAt over 3200 used slots of all four kinds,
// the mouse over walkable ground where no trigger area lies, so both scans
// visit every slot.
#include <benchmark/benchmark.h>

#include <vector>

#include "world/map/tev_objarray.h"
#include "world/map/vrn_scenehandle.h"

namespace {

void BM_FindObjectsAt3200Slots(benchmark::State& state) {
  TTev_objArray objects;
  objects.Events.SceneUnits = true;
  VRN_SceneHandle scene;
  scene.SetWalkGrid(350, 343);
  VRN_SceneHandle* savedScene = SceneMap;
  SceneMap = &scene;
  for (int32_t i = 0; i < TTev_objArray::SlotCount; ++i) {
    TTev_Object& o = objects.Slots[static_cast<size_t>(i)];
    o.Id = 1000 + i;
    o.Index = i;
    o.ObjType = static_cast<uint8_t>(i % 4);
    o.X = (i * 7) % 300;
    o.Y = (i * 13) % 300;
    o.Width = 48;
    o.Height = 96;
    o.Events = {0};
    objects.MarkUsed(i);
  }
  objects.Count = TTev_objArray::SlotCount;
  std::vector<int32_t> out;
  int32_t x = 3000;
  for (auto _ : state) {
    // The own character walks along an empty row; the mouse rests beside it.
    x = x == 3000 ? 3001 : 3000;
    benchmark::DoNotOptimize(objects.Events.FindObjectsAt(x, 6500, out, x + 20, 6500));
  }
  SceneMap = savedScene;
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FindObjectsAt3200Slots);

}  // namespace
