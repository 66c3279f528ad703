// One logic step of a full battle: 250 persons and 250 NPC fighters with
// running effect timers, the fighter index rebuilt twice and the judgement
// counting them. "of_25ms_budget" is one step as a fraction of the 25 ms
// battle frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "battle/bx_fight.h"

static void BM_BattleLogicStep500Fighters(benchmark::State& state) {
  auto fight = std::make_unique<TBX_Fight>();
  CurrentFight = fight.get();
  fight->BattleKind = 3;
  fight->FighterLimit = 250;
  fight->PeopleHighWater = 250;
  fight->NpcHighWater = 250;
  for (int32_t i = 0; i < TBX_Fight::SlotCount; ++i) {
    Human& p = fight->People[i];
    p.InUse = 1;
    p.CharId = p.Number = 1000 + i;
    p.Camp = static_cast<uint8_t>(1 + i % 2);
    p.Life = 100;
    Human& n = fight->Npcs[i];
    n.InUse = 1;
    n.Number = 300;
    n.CharId = 100000000 + i * 100000 + 300;
    n.Camp = 2;
    n.Life = 100;
  }
  int32_t step = 0;
  for (auto _ : state) {
    // Keep the timers running, as hits and texts start them in a battle.
    if (step++ % 20 == 0)
      for (int32_t i = 0; i < TBX_Fight::SlotCount; ++i) {
        fight->People[i].LifeChanged = fight->People[i].HitTextOn = fight->People[i].FloatText1Phase = 1;
        fight->Npcs[i].LifeChanged = fight->Npcs[i].HitTextOn = 1;
      }
    fight->TablesChanged = 1;
    fight->JudgeNow = 1;
    fight->LogicStep();
    benchmark::DoNotOptimize(fight->DrawTable[499].Life);
  }
  state.counters["of_25ms_budget"] =
      benchmark::Counter(0.025, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  CurrentFight = nullptr;
}
BENCHMARK(BM_BattleLogicStep500Fighters)->Unit(benchmark::kMicrosecond);
