// Move animations as they cost a frame: twenty animations stepping once each
// from a warm picture cache, and one picture found in the cache against one
// decoded from its archive entry. "of_20ms_budget" is the cost as a share of
// the 20 ms frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include <unistd.h>

#include "mrg_writer.h"
#include "pictures.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "windows/gk_cachepictures.h"
#include "windows/vrn_kfhandle.h"

namespace {

// An archive of `count` 150 x 150 pictures named 1..count, in a folder that
// goes with the object.
struct MoveBenchArchive {
  // The archive is written first, then DataDir is switched, and only then is "moves.mrg" opened,
  // because the open passes a bare file name. DataDir needs its trailing slash. The process id
  // keeps two running benches out of each other's folder, but two of these objects alive in one
  // process would share it.
  explicit MoveBenchArchive(int count) {
    dir = std::filesystem::temp_directory_path() / ("qz-move-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::vector<uint8_t> indexes(150 * 150);
    // The indexes run 0 to 6 and start again at pixel 7, so they stay within the seven palette
    // colours passed below.
    for (size_t i = 0; i < indexes.size(); ++i) indexes[i] = static_cast<uint8_t>(i % 7);
    databuilder::MrgWriter w;
    for (int i = 1; i <= count; ++i)
      w.Add(std::to_string(i), databuilder::PalettePicEntry(150, 150, 0, 0, {0, 0x1111, 0x2222, 0x3333, 0x4444, 0x5555, 0x6666}, indexes));
    w.Write(dir / "moves.mrg");
    savedDataDir = DataDir;
    DataDir = dir.string() + "/";
    archive = std::make_unique<Tgk_MrgFile>("moves.mrg");
  }
  // The archive is closed before its folder goes. The error_code form of remove_all reports a
  // failed removal without throwing a filesystem error out of the destructor.
  ~MoveBenchArchive() {
    archive.reset();
    DataDir = savedDataDir;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
  std::string savedDataDir;
  std::unique_ptr<Tgk_MrgFile> archive;
};

// `pics` is declared first and so destroyed last, after the animations whose records hold raw
// pointers to its archive.
void BM_TwentyMoveAnimsWarmCache(benchmark::State& state) {
  MoveBenchArchive pics(20);
  Tgk_CachePictures cache;
  cache.SetBudget(Tgk_CachePictures::ClassBudgets[0]);
  KFAnimCache = &cache;
  Tgk_PlainPic frame;
  frame.SetSize(800, 600);
  Tgk_PlainPic* saved = FramePic;
  FramePic = &frame;
  VRN_KFHandle::PlaySound = nullptr;
  std::vector<std::unique_ptr<VRN_KFHandle>> anims;
  for (int a = 0; a < 20; ++a) {
    auto h = std::make_unique<VRN_KFHandle>();
    h->Script.Kind = 0;
    h->Script.LeadIn = 0;
    h->Script.LastPage = 7;
    h->Script.Pages.resize(8);
    // All eight pages, 0 to LastPage 7, show the same picture, so stepping from page to page asks
    // for no new one.
    for (MovePage& p : h->Script.Pages) {
      MovePictureRef r;
      r.Name = std::to_string(a + 1);
      r.Right = 150;
      r.Bottom = 150;
      p.Pictures.push_back(r);
    }
    h->PictureList.push_back({a + 1, pics.archive.get(), pics.archive->IndexOf(std::to_string(a + 1)), 0, 150});
    anims.push_back(std::move(h));
  }
  // One untimed step each brings the twenty pictures into the cache before the loop starts.
  for (auto& h : anims) h->Fly(100, 100, 600, 400, 0, true, false);
  for (auto _ : state) {
    // An animation whose Fly returns true is rewound, so the loop can run for any number of
    // iterations.
    for (int a = 0; a < 20; ++a)
      if (anims[static_cast<size_t>(a)]->Fly(60 + 30 * a, 200, 600, 400, 0, true, false)) anims[static_cast<size_t>(a)]->Rewind();
    benchmark::DoNotOptimize(frame.Pixels[200 * 800 + 100]);
  }
  // The inverted rate gives time per iteration divided by 0.02 s: 1 ms a frame reads as 0.05.
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  FramePic = saved;
  KFAnimCache = nullptr;
}
BENCHMARK(BM_TwentyMoveAnimsWarmCache)->Unit(benchmark::kMicrosecond);

void BM_MovePictureCacheHit(benchmark::State& state) {
  MoveBenchArchive pics(1);
  Tgk_CachePictures cache;
  cache.SetBudget(Tgk_CachePictures::ClassBudgets[0]);
  MovePictureRecord r{1, pics.archive.get(), pics.archive->IndexOf("1"), 0, 150};
  // This first call loads the picture, so the timed calls find it.
  cache.GetPicture(r);
  for (auto _ : state) benchmark::DoNotOptimize(cache.GetPicture(r));
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MovePictureCacheHit);

void BM_MovePictureDecode(benchmark::State& state) {
  MoveBenchArchive pics(1);
  const int32_t e = pics.archive->IndexOf("1");
  Tgk_Mem8bit pic;
  for (auto _ : state) {
    // Seeking to the entry on each pass makes a load independent of where the one before left the
    // archive.
    pics.archive->Seek(e, 0);
    pic.LoadFromMrg(*pics.archive, e);
    benchmark::DoNotOptimize(pic.Pixels);
  }
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MovePictureDecode)->Unit(benchmark::kMicrosecond);

}  // namespace
