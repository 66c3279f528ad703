// The chess-mahjong and card tables with the demo's pictures, as shares of
// the 20 ms frame ("of_20ms_budget"): chess mahjong in play with every hand,
// a full discard pile, the large discard, the arrow and the countdown; the
// card game in play with every hand, the last plays, the large play and a
// sliding banner.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>

#include "game_data.h"
#include "demo_card_tables.h"
#include "demo_table_games.h"
#include "games/wyl_chessmj.h"
#include "games/wyl_poker.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "text/gk_tpu_chin.h"
#include "ui/wyl_ani.h"

namespace {

void WithCardTablePictures(benchmark::State& state, const std::function<void(benchmark::State&)>& run) {
  bench::WithGameDataFolder(
      state,
      [](const std::filesystem::path& dir) {
        databuilder::WriteDemoTableGames(dir, "");
        databuilder::WriteDemoCardTablePictures(dir, "");
      },
      [&] { run(state); });
}

void BM_ChessMahjongTableFrame(benchmark::State& state) {
  WithCardTablePictures(state, [](benchmark::State& s) {
    TWyl_ChessMJ game;
    game.State = 3;
    for (auto& h : game.Hands) h.Pieces = {1, 4, 7, 9, 12};
    for (int i = 0; i < TWyl_ChessMJ::PileSize; ++i) game.DiscardPile.push_back(static_cast<uint8_t>(1 + i % 14));
    game.LastDiscard = 5;
    game.LastDiscarder = 2;
    game.TurnSeat = 1;
    game.MyTurn = 1;
    game.TurnSeconds = 99;
    game.Countdown->Start(99);
    for (auto _ : s) {
      FrameNow += 20;
      game.BigDiscardShown = 1;
      game.DiscardTick = FrameNow;
      game.Countdown->Mark = FrameNow;
      game.Draw(*FramePic);
      benchmark::DoNotOptimize(FramePic->Pixels);
    }
  });
}
BENCHMARK(BM_ChessMahjongTableFrame);

void BM_CardTableFrame(benchmark::State& state) {
  WithCardTablePictures(state, [](benchmark::State& s) {
    TWyl_Poker game;
    game.State = 3;
    for (size_t i = 0; i < 13; ++i) game.Hands[0].Cards[i] = static_cast<uint8_t>(1 + 4 * i);
    for (auto& h : game.Hands) h.LastPlay = {2, 15, 28, 41, 5};
    game.LastPlaySeat = 2;
    game.Countdown->Start(99);
    for (auto _ : s) {
      FrameNow += 20;
      game.BigPlayShown = 1;
      game.PlayTick = FrameNow;
      game.Countdown->Mark = FrameNow;
      if (!game.A_four2->Active) {
        game.A_four2->MinX = 234;
        game.A_four2->Start(534, 120, 0, 20);
      }
      game.Draw(*FramePic);
      benchmark::DoNotOptimize(FramePic->Pixels);
    }
  });
}
BENCHMARK(BM_CardTableFrame);

}  // namespace
