// The gathering work of the ground maps: cutting trees, fishing and mining
// in the fixed work zones of a map, and sowing and farming the farm plots.
// The client finds the zone or plot at the clicked point, checks energy and
// level, sends the start, then a step every 8 seconds while the work cursor
// stays on, and mirrors what the server reports of zones and plots. Made
// with the scene controller, which frees it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class TTev_Work {
 public:
  // A work zone's rectangle in map pixels (right and bottom exclusive); an
  // empty zone is all 0 and contains no point.
  struct Zone {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Contains(int32_t x, int32_t y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
  };
  static constexpr int32_t TreeZones = 57, FishZones = 53, MineZones = 60;
  // The zone tables, numbered from 1 (entry 0 unused).
  static const std::array<Zone, TreeZones + 1> TreeZoneTable;
  static const std::array<Zone, FishZones + 1> FishZoneTable;
  static const std::array<Zone, MineZones + 1> MineZoneTable;
  // The zone of a kind (1 trees, 2 fish, 3 ore); null outside its table.
  static const Zone* ZoneOf(int32_t kind, int32_t zone);

  // The step timer of the running work and its carry.
  uint32_t WorkStart = 0;
  uint32_t WorkCarry = 0;
  // The timer of AgePlots and its one carry for all plots.
  uint32_t PlotTick = 0;
  uint32_t PlotCarry = 0;
  // The work kind of the map spot at the last start (-1 none, 1 tree, 2
  // fishing, 3 mining, 4 farm plot).
  int32_t AreaKind = -1;
  // The zone of the running work, or the plot sown or farmed (-1 at
  // creation, 0 after farming ends).
  int32_t CurrentZone = -1;
  // The running work's kind, for the result's failure text (0 idle).
  int32_t ShownKind = 0;
  // The target kind of the work in hand (4 = seed collecting).
  uint16_t TargetKind = 0;
  // Each zone's open flag: 1 while it can be worked.
  std::array<uint8_t, TreeZones + 1> TreeOpen{};
  std::array<uint8_t, FishZones + 1> FishOpen{};
  std::array<uint8_t, MineZones + 1> MineOpen{};
  // Farm plots 1..20 (entry 0 unused).
  struct FarmPlot {
    uint32_t Owner = 0;
    uint16_t Seed = 0;
    uint8_t Stage = 0;
    uint32_t Timer = 0;
  };
  static constexpr int32_t PlotCount = 20;
  std::array<FarmPlot, PlotCount + 1> Plots{};
  // Set by the game stage while it resumes an interrupted automatic work of
  // its kind 2: mining zone 59 then needs no level.
  uint8_t MiningLevelWaived = 0;

  // The work kind of an item: 1 axes, 2 rods, 3 picks, 4 seeds and crops,
  // 5 hoes, 0 any other item.
  static int32_t WorkKindOfItem(uint16_t itemId);
  // Kinds 1..3: the first zone of the own map's zones tried that holds the
  // point, -1 none. Kind 4: the automatic farming plot, else the plot under
  // the mouse. Other kinds -1.
  int32_t FindWorkZone(int32_t x, int32_t y, int32_t kind) const;
  // Whether the own role has the energy for a step.
  static bool HasWorkEnergy();
  // The start of the work of the tool at the map point; true when a request
  // was sent.
  bool StartWork(int32_t x, int32_t y, uint16_t tool, uint16_t secondKey, uint8_t extra);
  // Every frame while the own role works: the step every 8 seconds.
  void WorkTick(uint16_t tool, uint16_t secondKey, uint8_t extra);
  // Every frame while the current plot is farmed.
  void FarmTick(uint16_t tool, uint16_t secondKey, uint8_t extra);
  void FinishFarming(uint16_t tool, uint16_t secondKey, uint8_t extra);
  // Every frame on the farm maps 9500..9599: the other plots grow.
  void AgePlots();
  void StopWork();
  void ResetWork();
  // A zone's open flag; value 0 stops the work in hand, whatever zone.
  void SetZoneOpen(int32_t kind, int32_t zone, uint16_t value);
  uint8_t ZoneOpen(int32_t kind, int32_t zone) const;
  // The plot messages; plots outside 1..20 are dropped.
  void SetPlotSeed(uint32_t owner, int32_t plot, uint16_t seed);
  void MarkPlotRipe(int32_t plot);
  void SetPlotState(int32_t plot, uint8_t stage);
  void SetPlotInfo(int32_t plot, uint8_t stage, uint16_t seed, uint8_t seconds);
  // A work step's result: the catch is added, or sent back when the work
  // filter is on, the work runs by itself and the item is one not to keep;
  // then the work skill of the index takes the level and experience (an
  // index past the eleven work skills stores nothing).
  static void WorkResult(uint16_t item, uint8_t count, int32_t experience, uint8_t level, uint8_t skillIndex);
  void SowRequest(int32_t plot, uint16_t seed);
  void FarmRequest(int32_t plot, uint8_t sub, uint16_t tool, uint16_t secondKey, uint8_t extra);
  static bool ValidPlot(int32_t plot) { return plot >= 1 && plot <= PlotCount; }
};

// Seeds and crops (work kind 4).
bool IsCropItem(uint16_t itemId);

// The gathering work; made with the scene controller.
extern TTev_Work* GatheringWork;
