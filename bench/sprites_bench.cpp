// The character sprite engine: one direction of a figure entry (15 frames of
// 40x80) unpacked into the body cache, and a frame of 300 figures of four
// layers with their shadows at 3/4 size drawn from warm caches into an 800x600
// picture. "of_20ms_budget" is the time as a fraction of the 20 ms frame; the
// decode is also measured against copying the same unpacked bytes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "chars/mainrole.h"
#include "items.h"
#include "mrg_writer.h"
#include "ratio.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "res/item_table.h"
#include "role_sprites.h"

namespace fs = std::filesystem;

namespace {

// One direction unpacks to 15 * 40 * 80 = 48,000 bytes, the amount both the decode and the copy
// bench report.
constexpr int kFrames = 15, kW = 40, kH = 80;

// A folder with figure 1 in action 2: body, shadow and three worn parts.
class SpriteFolder {
 public:
  // Writes the files and loads the item table first, then points DataDir at the folder, and
  // creates the engine last, when all of that is in place.
  SpriteFolder() {
    std::string pattern = (fs::temp_directory_path() / "qzbench-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer,
    // and the path is read back from it afterwards.
    if (!mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
    saved_ = DataDir;
    // Builds a figure entry of 8 * 15 = 120 frames, stored direction by direction. The direction
    // does not enter the shape, so all eight look alike; seed sets the parts apart in colour and
    // pattern.
    auto entry = [](int seed, uint16_t h, int16_t y) {
      databuilder::Palette256 palette{};
      for (int i = 1; i < 256; ++i) palette[static_cast<size_t>(i)] = static_cast<uint16_t>(i * 251 + seed);
      std::vector<databuilder::SpriteFrame> frames;
      for (int d = 0; d < 8; ++d)
        for (int f = 0; f < kFrames; ++f)
          frames.push_back(databuilder::ShapeFrame(-kW / 2, y, kW, h, [&](int c, int r) -> uint8_t {
            const int dx = c - kW / 2, dy = r - h / 2;
            // The ellipse test dx²/kW² + dy²/h² > 1/4, multiplied out to stay in integers. With h
            // = 80, dx = -20 and dy = 0 give 2,560,000 on both sides and the pixel is kept; dy = 1
            // adds 1,600 and it becomes 0.
            if (dx * dx * h * h + dy * dy * kW * kW > kW * kW * h * h / 4) return 0;
            // Inside the ellipse the index stays within 1 to 12, so it cannot be mistaken for the
            // empty 0. Adding f shifts the pattern, which makes successive frames differ.
            return static_cast<uint8_t>(1 + (c / 4 + r / 6 + f + seed) % 12);
          }));
      return databuilder::BuildSpriteFrameEntry(palette, frames);
    };
    databuilder::MrgWriter boy, npc;
    boy.Add("role\\m10000.cp2", entry(0, kH, 56 - kH));
    boy.Add("role\\b10s.cp2", entry(1, 12, 50));
    std::vector<databuilder::RolePalette> palettes;
    std::vector<ItemRecord> items;
    const char* prefixes[3] = {"MA01", "PA01", "WA01"};
    // One prefix ties three things together: for "MA01" the sprite entry is m1MA01, the palette
    // M1MA01 and the item's part code MA0101. The items get ids 1 to 3, which the map figure bench
    // wears.
    for (int k = 0; k < 3; ++k) {
      boy.Add(std::string("role\\m1") + prefixes[k] + ".cp2", entry(2 + k, static_cast<uint16_t>(kH - 20 * k), 56 - kH));
      databuilder::RolePalette p;
      p.name = std::string("M1") + prefixes[k];
      for (auto& v : p.colours)
        for (int i = 1; i < 256; ++i) v[static_cast<size_t>(i)] = static_cast<uint16_t>(i * 97 + k);
      palettes.push_back(p);
      ItemRecord item;
      item.SetId(static_cast<uint16_t>(1 + k));
      item.SetMalePartCode(std::string(prefixes[k]) + "01");
      items.push_back(item);
    }
    Write("role/boy01.mrg", boy.Bytes());
    Write("role/boy01.pal", databuilder::BuildRolePaletteFile(palettes));
    Write("role/boy02.pal", {});
    Write("role/girl.pal", {});
    ItemTableFiles files;
    files.item3 = databuilder::BuildItem3File(items);
    Write("dat/item3.dat", *files.item3);
    LoadItemTableFrom(files);
    // The trailing slash is needed where file names are appended to DataDir as plain text.
    DataDir = dir_.string() + "/";
    engine = Tmainrole::Create();
    engine->FrameCacheBudgets = {10 << 20, 10 << 20, 10 << 20};
  }
  ~SpriteFolder() {
    // The engine goes first, while DataDir and its files are still there.
    engine.reset();
    DataDir = saved_;
    LoadItemTableFrom({});
    // With an error code, remove_all reports a failed removal instead of throwing, which would end
    // the program from inside a destructor.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void Write(const std::string& rel, const std::vector<uint8_t>& bytes) {
    fs::create_directories((dir_ / rel).parent_path());
    databuilder::WriteFileBytes(dir_ / rel, bytes);
  }

  std::unique_ptr<Tmainrole> engine;

 private:
  fs::path dir_;
  std::string saved_;
};

void BM_DecodeFigureDirection(benchmark::State& state) {
  SpriteFolder folder;
  Tmainrole& e = *folder.engine;
  for (auto _ : state) {
    const int32_t slot = e.GetBodyFrames(1, 2, 4, 0);
    benchmark::DoNotOptimize(slot);
    // Giving the slot back makes the next iteration unpack the direction again; if it stayed held,
    // the loop would measure a cache hit.
    e.FreeBodySlot(slot);
  }
  state.SetBytesProcessed(state.iterations() * kFrames * kW * kH);
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DecodeFigureDirection)->Unit(benchmark::kMicrosecond);

// The peer: copying the unpacked bytes of the direction.
void BM_CopyFigureDirection(benchmark::State& state) {
  std::vector<uint8_t> from(static_cast<size_t>(kFrames) * kW * kH, 3), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    // Makes the compiler treat the copied bytes as read, so the memcpy cannot be dropped.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(from.size()));
}
BENCHMARK(BM_CopyFigureDirection)->Unit(benchmark::kMicrosecond);
// The constant exists so that the call runs during static initialisation. Both names must match
// the registered benchmarks.
const bool kDecodeRatio = bench::AddRatio("BM_DecodeFigureDirection", "BM_CopyFigureDirection");

void BM_ThreeHundredMapFigures(benchmark::State& state) {
  SpriteFolder folder;
  Tmainrole& e = *folder.engine;
  Tgk_PlainPic frame;
  frame.SetSize(800, 600);
  int64_t n = 0;
  for (auto _ : state) {
    for (int i = 0; i < 300; ++i) {
      std::array<uint16_t, 3> worn{1, 2, 3};
      // Scatters the figures over x 30 to 769 and y 100 to 579: i = 20 gives x = 30 + 740 % 740 =
      // 30 and y = 100 + 1060 % 480 = 200.
      const int32_t x = 30 + (i * 37) % 740, y = 100 + (i * 53) % 480;
      // Adding i to the pass number puts neighbours on different animation frames, and i % 8
      // spreads them over the directions. After 15 passes the frames repeat, so the figures come
      // from the cache.
      e.DrawMapFigure(x, y, 0, 0, 1, 1, 0, 0, frame, worn, static_cast<int32_t>((n + i) % kFrames), i % 8, 2, 1,
                      nullptr);
    }
    ++n;
    benchmark::DoNotOptimize(frame.Pixels);
  }
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ThreeHundredMapFigures)->Unit(benchmark::kMillisecond);

}  // namespace
