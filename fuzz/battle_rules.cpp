// Drives the battle rules on a fight whose grid, fighters and headquarters
// layout come from the input, as the server's battle messages can set them:
// rows, columns, ranges, styles and the highest camp up to 255 (the large
// ones rarer, the grid mostly of up to 32 rows), any step costs and
// occupancy, any object anchors and sizes, any core number.
// No rule may read or write outside the fight's tables and grids.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "battle/rules/rules_behaviour.h"
#include "battle/rules/rules_common.h"
#include "battle/rules/rules_costs.h"
#include "battle/rules/rules_field.h"
#include "battle/rules/rules_paths.h"
#include "battle/rules/rules_ranges.h"
#include "battle/rules/rules_siege.h"
#include "battle/rules/rules_special_cells.h"
#include "battle/rules/rules_zones.h"
#include "features/housing/tev_kdraw.h"
#include "platform/errors.h"

namespace {

struct Input {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  uint8_t Byte() { return at < size ? data[at++] : 0; }
  int32_t Int() {
    int32_t v = 0;
    for (int i = 0; i < 4; ++i) v = static_cast<int32_t>(static_cast<uint32_t>(v) << 8 | Byte());
    return v;
  }
};

// A fighter's range or style. The rules' fields cover the square a range
// spans, clipped to the grid: a range near 255 costs a field over the whole
// grid, and three of them in every input set the pace of the run. Most
// inputs get the small ranges fights use (0..7); four byte values of 256
// (0xF0..0xF3, not the 0xFF of filled seeds) give 63, 127, 191 and 255, so
// the fields that reach past every edge of the grid stay in the run.
uint8_t Reach(Input& in) {
  const uint8_t b = in.Byte();
  return static_cast<uint8_t>(b >= 0xF0 && b <= 0xF3 ? 63 + (b - 0xF0) * 64 : b % 8);
}

// An object's extent: laying an object sets every grid cell of its
// rectangle, so any 32-bit extent from the input lays it over the whole grid,
// eight objects twice an input. Mostly a small one (0..15); by the top four
// bits, one in sixteen 0..511 (up to past every edge) and one in sixteen the
// number as it came (negative).
int32_t Extent(Input& in) {
  const uint32_t v = static_cast<uint32_t>(in.Int());
  if (v >> 28 == 0xF) return static_cast<int32_t>(v);
  return static_cast<int32_t>(v >> 28 == 0xE ? v % 512 : v % 16);
}

// An object's place in the layout's list of 1500. The rules walk the list
// up to its last object several times an input, so a place anywhere made
// most inputs walk a thousand places; mostly one of the first 64, and
// anywhere when the high byte is one of 0xF0..0xF3 (the eight objects of
// an input then reach past the first 64 in one input of eight).
uint16_t ObjectPlace(Input& in) {
  const uint8_t high = in.Byte(), low = in.Byte();
  return static_cast<uint16_t>(high >= 0xF0 && high <= 0xF3 ? (high << 8 | low) % TTev_KBuildingNPC::MaxObjects
                                                            : low % 64);
}

// The grid's last row and column. A field covers at most the grid, so a
// grid over all 251 rows makes every large range a field of 63,001 cells,
// and the fuzzer keeps such inputs for the counts their loops reach until
// they set the pace of the run. Mostly a grid of up to 32 rows, which every
// large range reaches past; the four large values give 63, 127, 191 and 255,
// the last past the grids' 251 rows.
uint8_t GridExtent(Input& in) {
  const uint8_t b = in.Byte();
  return static_cast<uint8_t>(b >= 0xF0 && b <= 0xF3 ? 63 + (b - 0xF0) * 64 : b % 32);
}

// A fighter's row or column (or where a move starts): mostly in the grid or
// just past its last row, one byte value in 64 anywhere as read (252..255).
// A move walks its straight path pixel by pixel, so far places cost
// thousands of steps each.
uint8_t Place(Input& in, uint8_t extent) {
  const uint8_t b = in.Byte();
  return static_cast<uint8_t>(b >= 0xFC ? b : b % (extent + 2));
}

void FillFighter(Input& in, Human& h, uint8_t extent) {
  h.InUse = 1;
  h.Number = in.Int();
  h.Camp = in.Byte();
  h.Row = Place(in, extent);
  h.Column = Place(in, extent);
  h.Range = Reach(in);
  h.JumpRange = Reach(in);
  h.StyleBase = Reach(in);
  h.StyleBase2 = Reach(in);
  h.MoveStyle = in.Int();
  h.AimRow = in.Byte();
  h.AimColumn = in.Byte();
  h.MasterSlot = in.Int();
  h.RosterIndex = in.Int();
  h.TargetSlot = in.Int();
  h.TargetTable = in.Byte();
  h.WaypointIndex = in.Byte();
  h.NpcBehaviour = in.Byte();
  h.Life = in.Int();
  h.MaxLife = in.Int();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace battle_rules;
  static TBX screen;
  static TBX_Fight* fight = new TBX_Fight();
  static TTev_KDraw layout;
  BattleScreen = &screen;
  HqLayout = &layout;
  CurrentFight = fight;
  ThinkerDraw = [](int32_t n) { return n > 1 ? n / 2 : 0; };
  Input in{data, size};
  TBX_Fight& f = *fight;
  f.BattleKind = in.Byte();
  f.BattleNumber = in.Int();
  f.GridExtent = GridExtent(in);
  f.FieldWidth = in.Int() % 100000;
  f.FieldHeight = in.Int() % 100000;
  f.ViewX = in.Int() % 100000;
  f.ViewY = in.Int() % 100000;
  f.ThinkerFlag = 1;
  // The fields sum every camp's count 0..highest in each of their cells, so
  // a highest camp near 254 in most inputs made each field hundreds of
  // passes over the grid; fights have a few camps. Mostly 0..3, and the four
  // large values of the ranges (up to 255, past the rules' cap of 254).
  const uint8_t camps = in.Byte();
  f.HighestCamp = static_cast<uint8_t>(camps >= 0xF0 && camps <= 0xF3 ? 63 + (camps - 0xF0) * 64 : camps % 4);
  f.ObjectIdBase = in.Int();
  f.FieldSide = in.Byte() & 1;
  f.FieldLayout = in.Byte();
  // A patch of the grid from the input, the rest open: every seventh cell
  // of the grid and one step of them past it (the whole 251 rows took a
  // tenth of each input).
  const uint8_t patch = in.Byte();
  const int32_t opened = std::min<int32_t>(f.GridExtent + 8, BattleGrids::Size);
  for (int32_t r = 0; r < opened; r += 7)
    for (int32_t c = 0; c < opened; c += 7) {
      f.Walk(r, c).Walkable = 1;
      f.Walk(r, c).CellLevel = static_cast<uint8_t>(patch + r + c);
    }
  for (int k = 0; k < 64; ++k) {
    const uint8_t r = in.Byte(), c = in.Byte();
    if (r >= BattleGrids::Size || c >= BattleGrids::Size) continue;
    f.Walk(r, c).Walkable = in.Byte() & 1;
    f.Walk(r, c).CellLevel = in.Byte();
    // The count is read before the camp, as the inputs were made.
    const uint16_t count = static_cast<uint16_t>(in.Int());
    f.Occupancy(r, c, in.Byte() % 255) = count;
  }
  f.PeopleHighWater = 4;
  f.NpcHighWater = 4;
  for (int i = 0; i < 4; ++i) {
    FillFighter(in, f.People[i], f.GridExtent);
    FillFighter(in, f.Npcs[i], f.GridExtent);
  }
  in.Int();  // keeps the input layout of earlier corpora
  // Only the places the last input used are cleared (all of them at first).
  TTev_KBuildingNPC& objects = *layout.Objects;
  static int32_t used = TTev_KBuildingNPC::MaxObjects;
  for (int32_t n = 0; n < used; ++n) objects.LoadedPlace(n) = PlacedObject{};
  used = 0;
  for (int k = 0; k < 8; ++k) {
    const uint16_t n = ObjectPlace(in);
    used = std::max<int32_t>(used, n + 1);
    auto& e = objects.LoadedPlace(n);
    e.ItemId = static_cast<uint16_t>(45000 + in.Byte() * 8);
    e.Key = in.Byte();
    e.AnchorB = static_cast<uint16_t>(in.Byte() << 8 | in.Byte());
    e.AnchorA = static_cast<uint16_t>(in.Byte() << 8 | in.Byte());
    e.ExtentB = Extent(in);
    e.ExtentA = Extent(in);
  }
  try {
    f.RebuildFighterIndex();
    PrepareBattleField(f);
    PrepareSiegeField(f);
    for (int i = 0; i < 4; ++i) {
      InitAndCopyFighterAI(f, i);
      UpdateObjectLife(f, i, f.Npcs[i].Life);
      CheckNpcRage(f, i);
      int32_t d = 0;
      NearestEnemyObject(f, i, d);
      ChooseTowerTarget(f, in.Byte());
    }
    TowersFire(f);
    MarkObjectsNearCore(f);
    MarkHoveredObject(f);
    UpdateObjectObscuring(f);
    const Human& own = f.Own();
    MarkCellsAround(f, own.Row, own.Column, own.Camp, own.Range, in.Byte() & 1);
    MarkReachAround(f, own.Row, own.Column, own.Camp, own.StyleBase, own.MoveStyle);
    MarkStepsAround(f, own.Row, own.Column, own.Camp, own.StyleBase, 0);
    for (int i = 0; i < 4; ++i) {
      const Human& n = f.Npcs[i];
      // A start far past a small grid made the longest walks of the run.
      const uint8_t startRow = Place(in, f.GridExtent), startColumn = Place(in, f.GridExtent);
      MoveFighterTo(f, 0, startRow, startColumn, n.Row, n.Column, 2, i);
      FollowFighterPath(f, 2, i);
      int32_t r = in.Byte(), c = in.Byte();
      StepFighterCell(f, in.Byte(), r, c);
      FindFreeSpotNear(f, i, r, c);
      TriggerTraps(f, n.Row, n.Column, n.Camp);
      MarkObjectTargets(f, n.Row, n.Column);
      MarkObjectAreaTargets(f, n.Row, n.Column);
      OnBattleItemPlaced(f, n.Row, n.Column);
      OnBattleItemTaken(f, n.Row, n.Column);
      const int32_t mode = in.Byte();
      for (int32_t k = 0; k < 16; ++k) {
        CanTargetCell(f, in.Byte(), in.Byte(), n.Row, n.Column, mode, 1 + k % 4, i);
        IsCellInArea(f, in.Byte(), in.Byte(), n.Row, n.Column, n.AimRow, n.AimColumn, mode, 1 + k % 4, i);
      }
      IsTeleportCell(f, n.Row, n.Column);
      IsEscapeCell(f, n.Row, n.Column);
      IsNoEntryCell(f, n.Row, n.Column);
      IsNpcBarrierCell(f, n.Row, n.Column);
      IsWalkStopCell(f, n.Row, n.Column);
      IsDeploymentCell(f, n.Row, n.Column);
    }
  } catch (const RangeError&) {
    // A rule may refuse a cell outside the grid with a range error.
  }
  HqLayout = nullptr;
  CurrentFight = nullptr;
  return 0;
}
