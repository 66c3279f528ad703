// The advanced skills' work of a frame, as shares of the 20 ms frame
// ("of_20ms_budget"): the state's per-frame upkeep with a porter round, four
// expired charms and all 17 pill slots running, the drawing of the
// advanced values on the equipment window, and one burning frame of the
// crystal furnace (its fire and smoke strips copied keyed).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_font.h"
#include "chars/gk_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/arts/qel_stonemaker.h"
#include "pictures.h"
#include "res/gk_memsur.h"
#include "net/gk_commute.h"
#include "platform/surface.h"
#include "requests/gk_msgsender.h"
#include "text/gk_tpu_chin.h"

namespace {

void BM_AdvancedSkillUpdate(benchmark::State& state) {
  Tgk_Commute link;
  GameLink = &link;
  auto sender = std::make_unique<Tgk_MsgSender>();
  GameSender = sender.get();
  auto role = std::make_unique<Tgk_Role>();
  OwnRole = role.get();
  role->Strength = 100;
  for (int i = 0; i < 3; ++i) role->AddItem(40001, 0, 1, 0);
  Tqel_HighLevelSkill skill;
  skill.PorterKind = 2;
  for (auto& p : skill.PorterSlots) p = {40001, 0, 1};
  uint32_t now = 10000000;
  for (auto _ : state) {
    // Every round: the porter's cycle is due, the charms expired, the pills
    // still running (their durations are far from over).
    skill.PorterTick = now - 5001;
    for (auto& c : skill.DefenceCharms) c = now - Tqel_HighLevelSkill::kCharmDuration;
    for (auto& p : skill.PillSlots) p.Start = now - 1;
    skill.Update(now);
    now += 20;
    link.ClearSendQueues();
  }
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  OwnRole = nullptr;
  GameSender = nullptr;
  GameLink = nullptr;
}
BENCHMARK(BM_AdvancedSkillUpdate)->Unit(benchmark::kMicrosecond);

void BM_DrawAdvancedStats(benchmark::State& state) {
  bench::LoadBenchFont();
  const bool ownFont = GameFont == nullptr;
  if (ownFont) CreateGameFont(2);
  auto role = std::make_unique<Tgk_Role>();
  OwnRole = role.get();
  Tqel_HighLevelSkill skill;
  skill.SunAttack = 115;
  skill.MoonAttack = 25;
  skill.StarDefence = 700;
  skill.IceDefence = 150;
  Surface back(800, 600);
  for (auto _ : state) {
    skill.DrawAdvancedStats(back, 100, 80, true, 0);
    benchmark::DoNotOptimize(back.Row(200));
  }
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  OwnRole = nullptr;
  if (ownFont) FreeGameFont();
}
BENCHMARK(BM_DrawAdvancedStats)->Unit(benchmark::kMicrosecond);

// A strip of frames with every other pixel lit (the key colour between).
std::unique_ptr<Tgk_Mem8bit> FurnaceStrip(int32_t w, int32_t h, int32_t frames) {
  std::vector<uint8_t> indexes(static_cast<size_t>(w * h * frames));
  for (size_t i = 0; i < indexes.size(); ++i) indexes[i] = static_cast<uint8_t>(i % 2 == 0 ? 1 + i % 3 : 0);
  const std::vector<uint8_t> entry =
      databuilder::PalettePicEntry(w, h * frames, 0, 0, {0, 0xF800, 0xFBE0, 0xFFE0}, indexes);
  auto pic = std::make_unique<Tgk_Mem8bit>();
  pic->LoadFromBytes(entry.data(), entry.size());
  pic->SetColorKey(0);
  pic->SetTransparent(1);
  return pic;
}

void BM_FurnaceFrame(benchmark::State& state) {
  Tqel_StoneMaker furnace;
  furnace.Fire = FurnaceStrip(Tqel_StoneMaker::kFireWidth, Tqel_StoneMaker::kFireHeight, Tqel_StoneMaker::kFireFrames);
  furnace.Smoke =
      FurnaceStrip(Tqel_StoneMaker::kSmokeWidth, Tqel_StoneMaker::kSmokeHeight, Tqel_StoneMaker::kSmokeFrames);
  Surface back(800, 600);
  uint32_t now = 1000000;
  for (auto _ : state) {
    // Always within the five seconds: every frame advances and draws.
    furnace.StartTick = now - 1000;
    furnace.Animate(back, now);
    now += 61;
    benchmark::DoNotOptimize(back.Row(300));
  }
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FurnaceFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
