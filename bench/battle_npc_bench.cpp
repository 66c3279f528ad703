// The thinker's decisions of one logic step: ThinkNpc for 250 NPC fighters
// with full gauges against 250 people on a 100 x 100 field (target scans
// over the combined list of 500). "of_25ms_budget" is the work as a
// fraction of the 25 ms battle frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "battle/bx_fight.h"
#include "battle/rules/rules_behaviour.h"
#include "battle/rules/rules_npc.h"

namespace {

void BM_ThinkNpc250(benchmark::State& state) {
  auto fight = std::make_unique<TBX_Fight>();
  TBX_Fight& f = *fight;
  f.BattleKind = 3;
  f.GridExtent = 99;
  f.ThinkerFlag = 1;
  for (int32_t r = 0; r < 100; ++r)
    for (int32_t c = 0; c < 100; ++c) f.Walk(r, c).Walkable = 1;
  for (int32_t i = 0; i < TBX_Fight::SlotCount; ++i) {
    Human& p = f.People[i];
    p.InUse = 1;
    p.Camp = 1;
    p.Life = p.MaxLife = 100;
    p.Row = static_cast<uint8_t>((i * 13) % 100);
    p.Column = static_cast<uint8_t>((i * 29) % 100);
    Human& n = f.Npcs[i];
    n.InUse = 1;
    n.Number = 1234;
    n.CharId = 100000000 + i;
    n.Camp = 2;
    n.Life = n.MaxLife = 100;
    n.TargetSlot = -1;
    n.Range = 4;
    n.Row = static_cast<uint8_t>((i * 7) % 100);
    n.Column = static_cast<uint8_t>((i * 11) % 100);
    n.BehaviourCopy[battle_rules::kSight] = 12;
    n.BehaviourCopy[battle_rules::kPicksTargets] = 1;
    n.BehaviourCopy[battle_rules::kChaseLimit] = 12;
    n.BehaviourCopy[battle_rules::kRoams] = 1;
  }
  f.PeopleHighWater = 250;
  f.NpcHighWater = 250;
  f.RebuildFighterIndex();
  for (auto _ : state) {
    for (int32_t i = 0; i < TBX_Fight::SlotCount; ++i) {
      f.Npcs[i].Gauge = 35;
      battle_rules::ThinkNpc(f, i);
    }
    benchmark::DoNotOptimize(f.Npcs[249].TargetSlot);
  }
  state.counters["of_25ms_budget"] =
      benchmark::Counter(0.025, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ThinkNpc250)->Unit(benchmark::kMicrosecond);

}  // namespace
