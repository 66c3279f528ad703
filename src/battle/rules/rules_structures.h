// Field structures of kind 8 battle maps and the large NPCs (kinds 50001..
// 50003) that cover several cells.
//
// The structure table is the fight's LargeNpcs (256 BattleStructure records,
// LargeNpcCount loaded). The fight record's names of fields the rules'
// descriptions name otherwise: Kind = RuleValue, Type = Kind, Columns =
// Width, Rows = Depth, State = ActionState, InArea = Attackable, Structures
// = LargeNpcs, StructureCount = LargeNpcCount. A large NPC's BodyState is
// its NpcShape, its body extent SpanRows/SpanColumns; scrambled target cells
// are MaskedAimRow/Column, scrambled with the fight's row and column masks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/bx_fight.h"

namespace battle_rules {

// One element of the battle scene as the scene reports it: its name, its
// screen point for the current view and its picture's size.
struct SceneElement {
  std::string Name;
  int32_t X = 0, Y = 0;
  int32_t Width = 0, Height = 0;
};

// The NPC kind standing for a structure type; 0 for none.
int32_t StructureKindOfType(int32_t type);
// Builds the structure table from the battle scene's elements (kind 8).
void LoadBattleStructures(TBX_Fight& f, const std::vector<SceneElement>& elements);
void PlaceStructure(TBX_Fight& f, int32_t index, int32_t row, int32_t column, int32_t rows, int32_t columns);
int32_t StructureAtCell(TBX_Fight& f, int32_t row, int32_t column);
void UpdateStructureHover(TBX_Fight& f);
void MarkStructureTarget(TBX_Fight& f, int32_t row, int32_t column);
void MarkStructureInArea(TBX_Fight& f, int32_t row, int32_t column);
void ClearStructureAreaFlags(TBX_Fight& f);
// A structure index or -1; distance gets the best distance found.
int32_t ChooseStructureTarget(TBX_Fight& f, int32_t npcSlot, int32_t& distance);

// Also called IsBodyCell.
bool LargeNpcCoversCell(TBX_Fight& f, int32_t npcSlot, int32_t row, int32_t column);
bool IsLargeNpcHitAt(TBX_Fight& f, int32_t npcSlot, int32_t row, int32_t column);
bool IsInLargeNpcBox(TBX_Fight& f, int32_t npcSlot, int32_t row, int32_t column);
void PlaceLargeNpcPart(TBX_Fight& f, int32_t npcSlot);
void LargeNpcAimCell(TBX_Fight& f, int32_t npcSlot, int32_t& row, int32_t& column);

}  // namespace battle_rules
