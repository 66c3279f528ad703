// The battle draw pass over the demo's battle field with 50 fighter entries:
// the draw list built and sorted, each fighter's ring, figure and life bar.
// "of_25ms_budget" is one pass as a fraction of the 25 ms battle frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "battle/bx_steps.h"
#include "battle_field_files.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"

namespace {

// Owns a fresh temporary folder for the length of one scope: the constructor creates it, the
// destructor deletes it with everything inside. Copying is not blocked, so keep one instance; a
// copy's destructor would remove the same folder.
class BenchFolder {
 public:
  BenchFolder() {
    // mkdtemp overwrites the six X's in place, so the name is built in a writable string, which
    // afterwards holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "qzbench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~BenchFolder() {
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

static void BM_BattleDrawPass50Fighters(benchmark::State& state) {
  BenchFolder folder;
  databuilder::WriteBattlePictureArchives(folder.path());
  const std::string savedDir = DataDir;
  DataDir = folder.path().string() + "/";
  auto screen = std::make_unique<TBX>();
  BattleScreen = screen.get();
  screen->LoadBattlePictures();
  Tgk_PlainPic* savedFrame = FramePic;
  Tgk_PlainPic frame;
  frame.SetSize(800, 600);
  FramePic = &frame;
  auto fight = std::make_unique<TBX_Fight>();
  CurrentFight = fight.get();
  fight->BattleKind = 3;
  fight->FieldWidth = 800;
  fight->FieldHeight = 500;
  SetUpGridGeometry(*fight);
  for (int32_t i = 0; i < 50; ++i) {
    Human& h = i < 25 ? fight->People[i] : fight->Npcs[i - 25];
    h.InUse = 1;
    h.ListKind = i < 25 ? 1 : 2;
    h.Camp = static_cast<uint8_t>(1 + i % 2);
    h.Life = 50 + i;
    h.MaxLife = 100;
    // Rows and columns both run from 10 to 19 and no two fighters share a cell: i = 23 stands at
    // row 13, column 14.
    const FieldGridCell& cell = fight->Cell(10 + i % 10, 10 + i / 5);
    h.PosX = cell.CellX - 81;
    h.PosY = cell.CellY - 91;
  }
  fight->PeopleHighWater = fight->NpcHighWater = 25;
  fight->RebuildFighterIndex();
  fight->FighterLimit = 50;
  for (auto _ : state) {
    screen->DrawBattle();
    benchmark::DoNotOptimize(frame.Pixels[300 * 800 + 400]);
  }
  // The inverted rate gives time per pass divided by 0.025 s, so a 5 ms pass reads 0.2.
  state.counters["of_25ms_budget"] =
      benchmark::Counter(0.025, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  // The globals let go of these locals before the locals are destroyed on return.
  CurrentFight = nullptr;
  BattleScreen = nullptr;
  FramePic = savedFrame;
  DataDir = savedDir;
}
BENCHMARK(BM_BattleDrawPass50Fighters)->Unit(benchmark::kMicrosecond);
