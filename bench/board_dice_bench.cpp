// A full Go board and the house dice table with the demo's pictures, as
// shares of the 20 ms frame ("of_20ms_budget"): the Go board with all 361
// points taken, both panels, the clocks and the hover marker; the dice
// table with a chip on every place while the call for bets blinks.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>

#include "game_data.h"
#include "demo_board_dice.h"
#include "demo_table_games.h"
#include "games/tb_gogame.h"
#include "games/vrn_dicehandle.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "text/gk_tpu_chin.h"

namespace {

void WithBoardDicePictures(benchmark::State& state, const std::function<void(benchmark::State&)>& run) {
  bench::WithGameDataFolder(
      state,
      [](const std::filesystem::path& dir) {
        databuilder::WriteDemoTableGames(dir, "");
        databuilder::WriteDemoBoardDicePictures(dir, "");
      },
      [&] { run(state); });
}

void BM_FullGoBoardFrame(benchmark::State& state) {
  WithBoardDicePictures(state, [](benchmark::State& s) {
    TB_GoGame game;
    game.Start(1, 1200, 800);
    for (int32_t x = 0; x < TB_BoardGame::Size; ++x)
      for (int32_t y = 0; y < TB_BoardGame::Size; ++y) game.At(x, y).Stone = static_cast<uint8_t>(1 + (x + y) % 2);
    game.OnMove(0, 1, 9, 9);
    for (auto _ : s) {
      FrameNow += 20;
      game.LastTick = {FrameNow, FrameNow};  // the clocks never run out here
      game.Draw(*FramePic);
      benchmark::DoNotOptimize(FramePic->Pixels);
    }
  });
}
BENCHMARK(BM_FullGoBoardFrame)->Unit(benchmark::kMicrosecond);

void BM_HouseDiceFrame(benchmark::State& state) {
  WithBoardDicePictures(state, [](benchmark::State& s) {
    VRN_DiceHandle table;
    table.DicePhase = 1;
    for (auto& a : table.Areas) a.Bet = 100;
    table.MouseMove(285, 180);
    for (auto _ : s) {
      FrameNow += 20;
      table.Render(*FramePic);
      benchmark::DoNotOptimize(FramePic->Pixels);
    }
  });
}
BENCHMARK(BM_HouseDiceFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
