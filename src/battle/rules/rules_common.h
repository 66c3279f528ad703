// Shared ground of the battle rules: free functions over the running fight
// (CurrentFight), its fighters and its grids.
//
// The rules read the fight record's own field names. Other names of the same
// fields used in the rules' descriptions:
// - Human: NpcKind = Number, CharacterId = CharId, NpcIndex = RosterIndex,
//   AiType = NpcBehaviour, Behaviour = BehaviourCopy, LinkSlot = MasterSlot,
//   LinkedNpc = LinkedSlot, Facing = Direction, MovePoints = Range,
//   LeapRange = JumpRange, ActionRange = StyleBase, AreaSize = StyleBase2,
//   AreaShape = MoveStyle, TargetRow/Column (an NPC's action cell) =
//   SecondRow/Column, OriginRow/Column (where the action starts) =
//   AimRow/Column (the order of the act command's cells), DrawX/DrawY =
//   PosX/PosY, TargetScreenX/Y =
//   WaypointX/Y, TargetIndex = TargetSlot, TargetKind = TargetTable (1
//   person, 2 NPC, 3 object, 4 position), Released (kinds 60236 and 60237
//   no longer follow their owner: their facing arrived as 255) = FacesOwner.
// - Fight: GridMax = GridExtent, Behaviours = Behaviour[], AllFighters =
//   DrawTable (PeopleHighWater + NpcHighWater entries), Seed = FightSeed,
//   Orientation = FieldSide, LayoutMode = FieldLayout, CommandMode =
//   CommandState.OwnActionMode(), CoreNumber = ObjectIdBase, CoreNpcKind =
//   LinkedNpcKind, TowerCount = ArmedObjectCount, ItemSpot = TallyRow/Column,
//   SpotA = GoalRow1/Column1, SpotB = GoalRow2/Column2.
// - Walk cell: OnField = Walkable, SideMark = AreaCamp, EscapeMark =
//   FleePoint, StepCost = CellLevel.
// - Grid cell: AttackMark = TargetMark, CampOccupancy = Occupancy, GroundItem
//   = CellItem; the four reach marks are, in order, MoveCost (the step count
//   the battle screen compares with a fighter's range), ReachCost, the
//   occupancy total and the other-camp occupancy.
// - Object (siege object): ObjectId = Kind, UniqueId = Id, Code = Template,
//   DrawHeight = HeightSteps, Frame = RuinFrame, State = Mode, Life =
//   Strength, Height = Depth, Hovered = BarShown, Obscuring = Frame,
//   NearCore = HitFlag, Targeted = TargetFlag, AreaTargeted = Attackable,
//   FireState = ActionState, TriggerMark = Switch.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "battle/bx_fight.h"

namespace battle_rules {

inline constexpr int kMoveCost = 0;
inline constexpr int kReachCost = 1;
inline constexpr int kOccupancyTotal = 2;
inline constexpr int kOtherCampOccupancy = 3;

// A cell inside the grid of the fight: both indexes 0..GridExtent.
inline bool InGrid(const TBX_Fight& f, int32_t r, int32_t c) {
  return r >= 0 && c >= 0 && r <= f.GridExtent && c <= f.GridExtent && r < BattleGrids::Size &&
         c < BattleGrids::Size;
}
// A cell of the grid that belongs to the field.
inline bool OnField(const TBX_Fight& f, int32_t r, int32_t c) {
  return InGrid(f, r, c) && f.Grids->Walk[r][c].Walkable != 0;
}
// A cell of the walk grid (0..250) that belongs to the field, whatever the
// grid's extent.
inline bool OnWalkField(const TBX_Fight& f, int32_t r, int32_t c) {
  return r >= 0 && c >= 0 && r < BattleGrids::Size && c < BattleGrids::Size && f.Grids->Walk[r][c].Walkable != 0;
}
inline uint16_t& MoveCost(TBX_Fight& f, int32_t r, int32_t c) { return f.ReachMark(r, c, kMoveCost); }
inline uint16_t& ReachCost(TBX_Fight& f, int32_t r, int32_t c) { return f.ReachMark(r, c, kReachCost); }

inline int32_t Distance(int32_t r1, int32_t c1, int32_t r2, int32_t c2) {
  return (r1 > r2 ? r1 - r2 : r2 - r1) + (c1 > c2 ? c1 - c2 : c2 - c1);
}

// The fighter of table 1 (people) or 2 (NPCs), slot 0..249; null otherwise.
Human* FighterAt(TBX_Fight& f, int32_t table, int32_t slot);

// The command the player has chosen; above 100 it counts divided by 10.
inline int32_t CommandMode(TBX_Fight& f) { return f.CommandState.OwnActionMode(); }

// The shared random table every client of a fight draws from. Until the
// battle pictures load the table it is what tests or the set-up put here.
extern std::array<uint8_t, 256> SharedRandomTable;
// The fight's shared draw: the byte at (index + seed) mod 256, modulo the
// range (a range below 1 counts as 1).
int32_t RandomFromTable(const TBX_Fight& f, uint8_t index, int32_t range);

// The thinker's own draws (towers, decisions): a number 0..n-1. Tests
// replace it; by default the platform's generator.
extern std::function<int32_t(int32_t)> ThinkerDraw;

// A notice on the notice line (kind 0); nothing when no log exists.
void RulesNotice(const char* text);

}  // namespace battle_rules
