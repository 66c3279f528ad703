// Drawing a frame's interface pictures and item icons from warm caches: 200
// interface pictures (60 different ones, 16x16 to 96x48) and 100 item icons a
// frame onto the 800x600 back surface, with the per-frame ageing, in frames
// per second of that work alone. The peer is the floor under it: the same
// keyed copies from ready surfaces, without look-up, use counts or rings.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "items.h"
#include "mrg_writer.h"
#include "pictures.h"
#include "platform/surface.h"
#include "ratio.h"
#include "res/gk_cache_pic_db.h"
#include "res/gk_dx_sur_item_db.h"
#include "res/gk_file.h"
#include "res/item_table.h"

namespace {

constexpr int kPictures = 60;
// With 60 pictures, 200 draws go through the set three times and then draw the first 20 once more.
constexpr int kPicturesPerFrame = 200;
constexpr int kIconsPerFrame = 100;

// Widths step through 16 to 96 by 16 and heights through 16 to 48 by 8. The pair repeats every 30
// pictures, so each size occurs twice; picture 29 is the largest, 96x48.
int PicWidth(int i) { return 16 + (i * 16) % 96; }
int PicHeight(int i) { return 16 + (i * 8) % 40; }

// Counts two bytes for every pixel, including the zero ones. Both benchmarks report this same
// figure, which keeps their byte rates comparable.
int64_t FrameBytes() {
  int64_t bytes = 0;
  for (int k = 0; k < kPicturesPerFrame; ++k) bytes += PicWidth(k % kPictures) * PicHeight(k % kPictures) * 2;
  return bytes + kIconsPerFrame * 36 * 36 * 2;
}

// Every ninth pixel is 0, shifted by the seed: pixels 0, 9, 18 for seed 0, and 8, 17 for seed 1.
// With the sizes and seeds used here the other values stay far below 65536, so none wraps round to
// 0.
std::vector<uint16_t> Pixels(int w, int h, int seed) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * h);
  for (int i = 0; i < w * h; ++i) px[static_cast<size_t>(i)] = (i + seed) % 9 == 0 ? 0 : static_cast<uint16_t>(0x1000 + seed * 31 + i);
  return px;
}

// Picture and item archives and the item table, written once into a folder of
// their own.
void PrepareData() {
  // The static initialiser does the work on the first call only, although the benchmark function
  // is entered again for each argument. DataDir keeps pointing at this folder afterwards.
  static const bool ready = [] {
    const auto dir = std::filesystem::temp_directory_path() / ("qz_pic_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "pic");
    databuilder::MrgWriter menu;
    for (int i = 0; i < kPictures; ++i) {
      menu.Add("pic" + std::to_string(i), databuilder::MenuPicEntry(PicWidth(i), PicHeight(i), Pixels(PicWidth(i), PicHeight(i), i)));
    }
    menu.Write(dir / "pic" / "menu.mrg");
    databuilder::MrgWriter items;
    std::vector<ItemRecord> records;
    // Ids start at 1, and the picture number equals the id: item 1 goes with entry "bm00001".
    for (uint16_t id = 1; id <= kIconsPerFrame; ++id) {
      char name[16];
      std::snprintf(name, sizeof name, "bm%05u", static_cast<unsigned>(id));
      items.Add(name, databuilder::PlainPicEntry(36, 36, Pixels(36, 36, id)));
      ItemRecord r;
      r.SetId(id);
      r.SetName("item");
      r.SetPictureNumber(id);
      records.push_back(r);
    }
    items.Write(dir / "pic" / "items.mrg");
    LoadItemTableFrom({databuilder::BuildItem3File(records), std::nullopt, std::nullopt});
    DataDir = dir.string() + "/";
    return true;
  }();
  (void)ready;
}

void BM_DrawCachedPictures(benchmark::State& state) {
  PrepareData();
  const auto videoClass = static_cast<uint8_t>(state.range(0));
  Surface back(800, 600);
  CreateMenuPicCache(2, videoClass);
  // The icons receive the target surface here, which is why DrawIcon takes none. `back` must live
  // until FreeItemIcons.
  CreateItemIcons(videoClass, back);
  std::vector<int32_t> ids;
  // Names are resolved to indexes once, outside the timed loop, so the frames draw by index.
  for (int i = 0; i < kPictures; ++i) ids.push_back(MenuPicCache->IndexOfPic("pic" + std::to_string(i)));
  auto frame = [&] {
    for (int k = 0; k < kPicturesPerFrame; ++k) {
      MenuPicCache->DrawPic(ids[static_cast<size_t>(k % kPictures)], back, (k * 37) % 720, (k * 53) % 560, true);
    }
    for (int k = 0; k < kIconsPerFrame; ++k) {
      // Twenty columns by five rows at a 38 pixel pitch; the last icon, k = 99, lies at 742, 452.
      // The id is k + 1 because ids start at 1.
      ItemIcons->DrawIcon(20 + (k % 20) * 38, 300 + (k / 20) * 38, static_cast<uint16_t>(k + 1), true);
    }
    MenuPicCache->AgePictures();
  };
  frame();  // warm
  for (auto _ : state) {
    frame();
    benchmark::DoNotOptimize(back.Row(0));
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * FrameBytes());
  FreeItemIcons();
  FreeMenuPicCache();
}
// The arguments are the video classes, and they become the "/2" and "/0" name endings that the
// ratios below refer to.
BENCHMARK(BM_DrawCachedPictures)->Arg(2)->Arg(0);

void BM_PlainSurfaceBlits(benchmark::State& state) {
  std::vector<Surface> pics;
  for (int i = 0; i < kPictures; ++i) {
    pics.emplace_back(PicWidth(i), PicHeight(i));
    const auto px = Pixels(PicWidth(i), PicHeight(i), i);
    for (int y = 0; y < PicHeight(i); ++y)
      for (int x = 0; x < PicWidth(i); ++x) pics.back().SetPixel(x, y, px[static_cast<size_t>(y) * PicWidth(i) + x]);
  }
  // Holds 20 by 5 cells of 36 pixels. Icon 45, for example, is copied from 180, 72.
  Surface atlas(720, 180);
  Surface back(800, 600);
  for (auto _ : state) {
    for (int k = 0; k < kPicturesPerFrame; ++k) {
      const Surface& p = pics[static_cast<size_t>(k % kPictures)];
      // Same positions and picture order as in the cached benchmark; change both together or the
      // ratio loses its meaning.
      back.Blit((k * 37) % 720, (k * 53) % 560, p, p.Bounds(), true);
    }
    for (int k = 0; k < kIconsPerFrame; ++k) {
      const int ax = (k % 20) * 36, ay = (k / 20) * 36;
      back.Blit(20 + (k % 20) * 38, 300 + (k / 20) * 38, atlas, Rect{ax, ay, ax + 36, ay + 36}, true);
    }
    benchmark::DoNotOptimize(back.Row(0));
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * FrameBytes());
}
BENCHMARK(BM_PlainSurfaceBlits);

// These constants exist to run AddRatio during static initialisation. The names must match the
// registered benchmarks, argument ending included.
const bool kRatio2 = bench::AddRatio("BM_DrawCachedPictures/2", "BM_PlainSurfaceBlits");
const bool kRatio0 = bench::AddRatio("BM_DrawCachedPictures/0", "BM_PlainSurfaceBlits");

}  // namespace
