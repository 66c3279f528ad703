// The jigsaw's frame with the demo's pictures: the update, the draw of the
// tray and the board (half the pieces placed, one dragged) into the frame
// picture, and the grid lines over the back surface after the copy, as a
// share of the 20 ms frame ("of_20ms_budget").
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bench_font.h"
#include "demo_games.h"
#include "demo_puzzle_games.h"
#include "games/mir_jigsaw.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "text/gk_tpu_chin.h"

namespace {

void BM_JigsawFrameWithGrid(benchmark::State& state) {
  bench::LoadBenchFont();
  const std::string saved = DataDir;
  char pattern[] = "/tmp/qzbench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    state.SkipWithError("no data folder");
    return;
  }
  const std::filesystem::path dir = pattern;
  databuilder::WriteDemoGames(dir);
  databuilder::WritePuzzleGames(dir);
  DataDir = dir.string() + "/";
  CreateFramePictures();
  const bool ownFont = GameFont == nullptr;
  if (ownFont) CreateGameFont(2);
  {
    TMir_Jigsaw game(0);
    game.BuildLayout();
    game.PictureNumber = 3;  // the finest grid: 100 pieces, 11 + 11 lines a side
    game.BuildLayout();
    for (int32_t s = 0; s < game.PieceCount / 2; ++s) game.MovePieceToCell(s, game.TrayOrder[static_cast<size_t>(s)]);
    game.DraggedSlot = static_cast<int32_t>(game.PieceCount - 1);
    Surface back(800, 600);
    for (auto _ : state) {
      FrameNow += 20;
      game.SecondsLeft = 300;  // the clock never runs out here
      game.Update(400, 300);
      game.Draw(*FramePic);
      game.DrawOverlay(back);
      benchmark::DoNotOptimize(FramePic->Pixels);
      benchmark::DoNotOptimize(back.Row(4));
    }
  }
  if (ownFont) FreeGameFont();
  FreeFramePictures();
  DataDir = saved;
  std::filesystem::remove_all(dir);
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_JigsawFrameWithGrid)->Unit(benchmark::kMicrosecond);

}  // namespace
