// The mahjong table's play frame and the assassin run's frame with the
// demo's pictures and the bitmap font, each draw into the frame picture as a
// share of the 20 ms frame ("of_20ms_budget"): the table with a full hand
// and a drawn tile, every seat's exposed sets and a concealed kong, 42
// discards and the buttons lit; the assassin run with an assassin winding
// up, the swordsman running and the road moving.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <string>

#include "demo_mahjong.h"
#include "game_data.h"
#include "games/dov_mj.h"
#include "games/qel_killassassin.h"
#include "platform/clock.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"

namespace {

void WithTableGameData(benchmark::State& state, const std::function<void()>& body) {
  bench::WithGameDataFolder(
      state, [](const std::filesystem::path& dir) { databuilder::WriteDemoTableGamePictures(dir, ""); }, body);
}

void BM_MahjongPlayFrame(benchmark::State& state) {
  FakeClock clock(0);
  ScopedClock use(clock);
  WithTableGameData(state, [&] {
    TDOV_Mj mj;
    mj.State = 0;
    mj.OwnSeat = mj.DealerSeat = mj.TurnSeat = 1;
    for (const int t : {2, 3, 4, 12, 13, 14, 22, 23, 24, 31, 31}) mj.Hands[0].push_back(TDOV_Mj::TileText(t));
    mj.DrawnTile = 35;
    mj.ConcealedKongs[0] = {"09"};
    for (int k = 0; k < 4; ++k)
      for (const int t : {5, 6, 7, 41 + k}) mj.Exposed[k].push_back(TDOV_Mj::TileText(t));
    for (int i = 0; i < 42; ++i) mj.AddDiscard(static_cast<uint8_t>(1 + i % 9 + 10 * (i % 3)));
    mj.ClaimFlags[1] = mj.ClaimFlags[3] = 1;
    mj.Announcement = 1;
    mj.AnnouncementPos = 2;
    mj.MouseMove(400, 420);
    for (auto _ : state) {
      FrameNow += 20;
      clock.Advance(20);
      mj.RemainingSeconds = 20;
      mj.Draw(*FramePic);
      benchmark::DoNotOptimize(FramePic->Pixels);
    }
  });
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MahjongPlayFrame)->Unit(benchmark::kMicrosecond);

void BM_AssassinFrame(benchmark::State& state) {
  FakeClock clock(0);
  ScopedClock use(clock);
  WithTableGameData(state, [&] {
    Tqel_KillAssassin game;
    game.Started = 1;
    for (auto _ : state) {
      FrameNow += 20;
      clock.Advance(20);
      // An assassin winding up, the game never decided.
      game.Frame = 5;
      game.AtFrame5 = 1;
      game.Frame5Moment = FrameNow - 200;
      game.Start = FrameNow;
      game.Draw(*FramePic);
      benchmark::DoNotOptimize(FramePic->Pixels);
    }
  });
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AssassinFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
