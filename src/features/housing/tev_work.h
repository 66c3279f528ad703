// The resource work: gathering of trees, fish, ore and crops.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class TTev_Work {
 public:
  int32_t State = 0;
  // A work zone: kind 1 trees, 2 fishing, 3 mining; number 1.. within the
  // kind; the map rectangle it covers (right and bottom exclusive).
  struct Zone {
    int32_t Kind = 0;
    int32_t Number = 0;
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  };
  std::vector<Zone> Zones;
  // The number of the first zone of the kind containing the map point, 0
  // when none does.
  int32_t FindWorkZone(int32_t x, int32_t y, int32_t kind) const {
    for (const Zone& z : Zones)
      if (z.Kind == kind && x >= z.Left && x < z.Right && y >= z.Top && y < z.Bottom) return z.Number;
    return 0;
  }
  // Resource availability of each tree (1..57), fishing (1..53) and mining
  // (1..60) zone: non-zero when the resource is there.
  std::array<uint8_t, 58> TreeFlags{};
  std::array<uint8_t, 54> FishFlags{};
  std::array<uint8_t, 61> MineFlags{};
  // Farm plots 1..20: growth state (0 nothing planted, 1..17 the growth
  // picture) and the seed item's key.
  std::array<uint8_t, 21> PlotState{};
  std::array<uint16_t, 21> PlotSeed{};
  // Each plot's owner (a child's plot: above TMir_KidManager::KidIdOffset)
  // and growth time.
  std::array<int32_t, 21> PlotOwner{};
  std::array<uint32_t, 21> PlotGrowthMs{};
  // A plot's state; state 0 also clears its seed. False for a plot outside
  // 1..20.
  bool SetPlotState(int32_t plot, uint8_t state) {
    if (plot < 1 || plot > 20) return false;
    PlotState[static_cast<size_t>(plot)] = state;
    if (state == 0) PlotSeed[static_cast<size_t>(plot)] = 0;
    return true;
  }
  // Each plot's ripening timer: 1 lets a plot of stage 1 age.
  std::array<uint32_t, 21> PlotTimer{};
  // A plot sown (stage 1) with the seed by the owner; the own character's
  // plot becomes the current zone. False for a plot outside 1..20.
  bool SetPlotSeed(int32_t owner, int32_t plot, uint16_t seed, bool own) {
    if (plot < 1 || plot > 20) return false;
    const auto p = static_cast<size_t>(plot);
    if (own) CurrentZone = plot;
    PlotSeed[p] = seed;
    PlotState[p] = 1;
    PlotOwner[p] = owner;
    return true;
  }
  bool MarkPlotRipe(int32_t plot) {
    if (plot < 1 || plot > 20) return false;
    PlotTimer[static_cast<size_t>(plot)] = 1;
    return true;
  }
  // The current work kind: 1 wood, 2 fishing, 3 digging, 4 seeds or farming.
  int32_t WorkKind = 0;
  // The target kind of the work in hand (4 = seed collecting).
  uint16_t TargetKind = 0;
  // Stores a zone's resource as the server counts it: 1 while the low 16
  // bits of the amount are not 0, else 0. False for a zone outside its kind.
  bool SetZoneAmount(int32_t kind, int32_t number, int32_t amount) {
    const auto put = [number, amount](auto& flags) {
      if (number < 1 || number >= static_cast<int32_t>(flags.size())) return false;
      flags[static_cast<size_t>(number)] = (amount & 0xFFFF) != 0 ? 1 : 0;
      return true;
    };
    if (kind == 1) return put(TreeFlags);
    if (kind == 2) return put(FishFlags);
    if (kind == 3) return put(MineFlags);
    return false;
  }
  // The availability flag of a zone of a kind; 0 for a number outside it.
  uint8_t ZoneFlag(int32_t kind, int32_t number) const {
    const auto pick = [number](const auto& flags) -> uint8_t {
      return number >= 1 && number < static_cast<int32_t>(flags.size()) ? flags[static_cast<size_t>(number)] : 0;
    };
    if (kind == 1) return pick(TreeFlags);
    if (kind == 2) return pick(FishFlags);
    if (kind == 3) return pick(MineFlags);
    return 0;
  }
  // The work kind of an item: 1 axes, 2 rods, 3 picks, 4 seeds and crops,
  // 5 hoes, 0 any other item.
  static int32_t WorkKindOfItem(uint16_t itemId);
  // The zone the last started work step is in (0 none).
  int32_t CurrentZone = 0;
  // A work step of the item at the map point: its kind's zone (a farm plot
  // for seeds and hoes, a sown plot for hoes) must contain the point; true
  // when the step started. Least form: the work engine grows the checks,
  // notices and requests.
  bool BeginWorkAt(int32_t x, int32_t y, uint8_t extra, uint16_t secondKey, uint16_t itemId);
};

// Seeds and crops (work kind 4).
bool IsCropItem(uint16_t itemId);

// The resource work; made with the scene controller.
extern TTev_Work* GatheringWork;
