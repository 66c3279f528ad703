// The busiest firework sky: 5000 burst sparks and shells, ten text
// fireworks and all 100 map firework slots, stepped and drawn together
// with the demo's pictures onto the back surface, as a share of the 20 ms
// frame ("of_20ms_budget").
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench_font.h"
#include "chars/gk_man.h"
#include "demo_firework_pictures.h"
#include "features/fireworks/mir_letcharfire.h"
#include "features/fireworks/particlesystem.h"
#include "mrg_writer.h"
#include "pictures.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_file.h"
#include "text/gk_tpu_chin.h"
#include "world/map/gk_mapctrl.h"

namespace {

// Refills every free slot of the global table. FirstFree returning 0 means none is left, so slot 0
// is never filled, and the loop ends only because the writes below make a slot count as taken.
void FillTextSlots() {
  static const std::string text = "\xD1\xDD\xCE\xE4\xB4\xE5\xBB\xB6\xD3\xAD\xC4\xE3";  // 演武村欢迎你
  for (int32_t slot = TextFireworkTable.FirstFree(); slot != 0; slot = TextFireworkTable.FirstFree()) {
    // The length is in bytes, not characters: six characters of two bytes each give 12.
    TextFireworkTable.TextLength[static_cast<size_t>(slot)] = static_cast<int32_t>(text.size());
    auto f = std::make_unique<TMir_LetCharFire>();
    f->Slot = static_cast<uint8_t>(slot);
    // Each slot gets its own column: slot 1 stands at 1640 and slot 10 at 2000.
    f->Prepare(2, 1600 + 40 * slot, 1900);
    f->SetText(5, 2, text);
    // Already past its wait, so that its sparks fly and show.
    f->StartTime -= TMir_LetCharFire::StartDelayMs;
    // The table owns the firework from here on, and f is empty afterwards.
    TextFireworkTable.Firework[static_cast<size_t>(slot)] = std::move(f);
    TextFireworkTable.Active = 1;
  }
}

void BM_FireworkSky(benchmark::State& state) {
  bench::LoadBenchFont();
  CreateGameFont(2);
  const std::string saved = DataDir;
  // mkdtemp writes the final name over the X's, so this has to be a writable array.
  char pattern[] = "/tmp/qzbench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    state.SkipWithError("no data folder");
    return;
  }
  const std::filesystem::path dir = pattern;
  std::filesystem::create_directories(dir / "pic");
  std::vector<databuilder::NamedPicture> pictures;
  databuilder::AddFireworkPictures(pictures);
  databuilder::MrgWriter mrg;
  for (const auto& p : pictures) mrg.Add(p.name, databuilder::MenuPicEntry(p.width, p.height, p.pixels));
  // The archive is written before the cache is given its path below.
  mrg.Write(dir / "pic" / "menu.mrg");
  DataDir = dir.string() + "/";
  const int32_t savedPool = MenuPicPoolSize;
  MenuPicPoolSize = 2000000;
  {
    Tgk_CachePicDB cache(DataDir + "pic\\menu.mrg");
    MenuPicCache = &cache;
    Surface back(800, 600);
    // A static pointer to a local surface, so it is cleared before this block ends.
    Tgk_Man::OverlaySurface = &back;
    TParticleSystem sky;
    Tgk_MapCtrl view;
    view.OriginX = 1600;
    view.OriginY = 1600;
    view.ShowOn = 1;
    view.ShowCounter = Tgk_MapCtrl::SingleFirework;
    while (sky.Count < sky.Capacity) sky.LaunchBursts(2000, 1000, 1, 40);
    uint64_t drawn = 0;
    for (auto _ : state) {
      // The clock advances by a fixed 20 ms per iteration, so the animation steps alike however
      // long a frame really takes.
      FrameNow += 20;
      // Tops up only with more than 50 places free: at a capacity of 5000, a count of 4949
      // launches and 4950 does not.
      if (sky.Count + 50 < sky.Capacity) sky.LaunchBursts(2000, 1000, 1, 8);
      FillTextSlots();
      // Kind 0 marks a free slot. Restarts spread by index, from x 100 for slot 0 to 694 for slot
      // 99, with the last two arguments cycling from 1 to 5.
      for (int32_t i = 0; i < Tgk_MapCtrl::FireSlotCount; ++i)
        if (view.FireSlots[static_cast<size_t>(i)].Kind == 0) view.StartFirework(100 + 6 * i, 300, 1 + i % 5, 1 + i % 5);
      // Both systems are stepped before either is drawn.
      sky.Update();
      view.UpdateFireworks();
      view.DrawFireworks();
      sky.Draw(view.OriginX, view.OriginY);
      drawn += sky.Count;
      benchmark::DoNotOptimize(back.Pixel(400, 300));
    }
    // Averages the count over the iterations, which shows whether the sky stayed full: 5000, 4990
    // and 4980 give 4990.
    state.counters["sparks"] = benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
    // The table outlives this function, so its fireworks are destroyed here, while the picture
    // cache still exists.
    for (auto& f : TextFireworkTable.Firework) f.reset();
    TextFireworkTable.Active = 0;
    Tgk_Man::OverlaySurface = nullptr;
    MenuPicCache = nullptr;
  }
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  FreeGameFont();
  MenuPicPoolSize = savedPool;
  // DataDir leaves the temporary folder before that is deleted.
  DataDir = saved;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FireworkSky)->Unit(benchmark::kMicrosecond);

}  // namespace
