// The battle rules' grid work of one logic step: the move-cost field around a
// fighter (radius 13), and a planned move for each of 250 NPC fighters (the
// cost field around the NPC, then the planner) on a 100 x 100 field with
// scattered closed cells. "of_25ms_budget" is the work as a fraction of the
// 25 ms battle frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "battle/bx_fight.h"
#include "battle/rules/rules_costs.h"
#include "battle/rules/rules_paths.h"

namespace {

std::unique_ptr<TBX_Fight> OpenField() {
  auto fight = std::make_unique<TBX_Fight>();
  fight->BattleKind = 3;
  fight->GridExtent = 99;
  fight->FieldWidth = 9600;
  fight->FieldHeight = 3200;
  fight->HighestCamp = 2;
  for (int32_t r = 0; r < 100; ++r)
    for (int32_t c = 0; c < 100; ++c) {
      fight->Walk(r, c).Walkable = 1;
      fight->Walk(r, c).CellLevel = (r * 7 + c * 13) % 17 == 0 ? 99 : 1;
    }
  return fight;
}

void BM_MarkCellsAroundRadius13(benchmark::State& state) {
  auto fight = OpenField();
  for (auto _ : state) {
    battle_rules::MarkCellsAround(*fight, 50, 50, 1, 13, 0);
    benchmark::DoNotOptimize(fight->ReachMark(63, 63, 0));
  }
  state.counters["of_25ms_budget"] =
      benchmark::Counter(0.025, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MarkCellsAroundRadius13)->Unit(benchmark::kMicrosecond);

void BM_MoveFighterTo250Npcs(benchmark::State& state) {
  auto fight = OpenField();
  for (int32_t i = 0; i < TBX_Fight::SlotCount; ++i) {
    Human& n = fight->Npcs[i];
    n.InUse = 1;
    n.Camp = 2;
    n.Range = 6;
    n.Row = static_cast<uint8_t>(10 + (i * 7) % 80);
    n.Column = static_cast<uint8_t>(10 + (i * 11) % 80);
  }
  for (auto _ : state) {
    for (int32_t i = 0; i < TBX_Fight::SlotCount; ++i) {
      Human& n = fight->Npcs[i];
      battle_rules::MarkCellsAround(*fight, n.Row, n.Column, n.Camp, n.Range, 0);
      battle_rules::MoveFighterTo(*fight, 0, n.Row + 4, n.Column - 3, n.Row, n.Column, 2, i);
    }
    benchmark::DoNotOptimize(fight->Npcs[249].WaypointCount);
  }
  state.counters["of_25ms_budget"] =
      benchmark::Counter(0.025, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MoveFighterTo250Npcs)->Unit(benchmark::kMicrosecond);

}  // namespace
