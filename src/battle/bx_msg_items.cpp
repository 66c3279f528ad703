// What lies on the grid besides the fighters: items placed on cells (228)
// and picked up (232), structures that appear (250) and take damage (251).
#include <algorithm>
#include <string>

#include "battle/bx_fight.h"
#include "battle/bx_messages.h"
#include "battle/bx_msg_common.h"
#include "battle/rules/rules_common.h"
#include "battle/rules/rules_siege.h"
#include "res/item_table.h"
#include "res/npc_table.h"

namespace {

// The last valid slot and not the count, because BattleObjectSlot accepts its limit.
constexpr int32_t kMaxStructureSlot = TBX_Fight::LargeNpcSlots - 1;

bool IsGuardianStatue(uint16_t item) {
  return (item >= 40421 && item <= 40425) || (item >= 33731 && item <= 33733);
}

void ItemsOnCells(TBX_Fight& f, MessageReader& r) {
  // A record is one byte each for row and column and two for the item; a shorter rest is ignored.
  const size_t n = r.Left() / 4;
  for (size_t u = 0; u < n; ++u) {
    const uint8_t row = r.U8();
    const uint8_t column = r.U8();
    const uint16_t item = r.U16();
    FieldGridCell& cell = f.Cell(row, column);
    cell.CellItem = item;
    uint16_t index = 0;
    cell.CellItemKind = GetItemRecord(item, index).FullValue();
    // Comes after the cell is filled, because the call is given only the row and column and not
    // the item.
    battle_rules::OnBattleItemPlaced(f, row, column);
  }
  f.GridItemsShown = 1;
}

void ItemPickedUp(TBX_Fight& f, MessageReader& r) {
  const int32_t id = r.I32();
  const uint8_t row = r.U8();
  const uint8_t column = r.U8();
  const int32_t slot = BattlePersonSlotBelow(f, id, f.PeopleHighWater);
  // With an unknown picker nothing is announced and the item stays on its cell.
  if (slot < 0) return;
  FieldGridCell& cell = f.Cell(row, column);
  uint16_t index = 0;
  // The message does not carry the item, so its name must be read from the cell before the cell is
  // cleared below.
  const std::string itemName = GetItemRecord(cell.CellItem, index).Name();
  if (f.BattleKind == 11 || f.BattleKind == 13) {
    // Headquarters battles tell everyone who took what.
    if (IsGuardianStatue(cell.CellItem))
      battle_rules::RulesNotice((f.People[slot].ShortName.Str() + " 捡到 守护神").c_str());
    else
      battle_rules::RulesNotice(("捡到" + itemName).c_str());
  } else if (id == BattleOwnCharId()) {
    battle_rules::RulesNotice(("捡到" + itemName).c_str());
  }
  // Called while the cell still holds the item; clearing first would leave nothing there to tell
  // what was taken.
  battle_rules::OnBattleItemTaken(f, row, column);
  cell.CellItem = 0;
  cell.CellItem2 = 0;
}

void Structures(TBX_Fight& f, MessageReader& r) {
  const size_t n = r.Left() / 6;
  for (size_t u = 0; u < n; ++u) {
    const int32_t slot = BattleObjectSlot(r.I32(), kMaxStructureSlot);
    const uint8_t camp = r.U8();
    const uint8_t strength = r.U8();
    BattleStructure& s = f.LargeNpcs[slot];
    s.InUse = 1;
    s.Camp = camp;
    s.Strength = strength;
    // A structure announced with strength 0 gets state 2 at once, the same state that
    // StructureDamage gives a fallen one.
    s.ActionState = strength == 0 ? 2 : 0;
  }
  f.CampsChanged = 1;
}

// A fallen structure of the walking kinds opens the cells under it.
void OpenCellsUnder(TBX_Fight& f, const BattleStructure& s) {
  const int32_t width = std::clamp(s.Width, 0, BattleGrids::Size);
  const int32_t depth = std::clamp(s.Depth, 0, BattleGrids::Size);
  for (int32_t a = 0; a < width; ++a)
    for (int32_t b = 0; b < depth; ++b) {
      // Depth runs along the rows and width along the columns, both back from the stored corner:
      // row 10 with depth 3 covers rows 10, 9 and 8.
      const int32_t row = s.Row - b, column = s.Column - a;
      if (row < 0 || column < 0 || row >= BattleGrids::Size || column >= BattleGrids::Size) continue;
      f.Walk(row, column).CellLevel = 1;
    }
}

void StructureDamage(TBX_Fight& f, MessageReader& r) {
  const size_t n = r.Left() / 5;
  for (size_t u = 0; u < n; ++u) {
    const int32_t id = r.I32();
    const uint8_t v = r.U8();
    BattleStructure& s = f.LargeNpcs[BattleObjectSlot(id, kMaxStructureSlot)];
    // The slot is only part of the id, so the full id is compared before any damage is taken over.
    if (s.InUse == 0 || s.Id != id) continue;
    // Half is rounded down: a table value of 35 gives 17, so strength 17 sets state 1 and 18 does
    // not. Strength 0 can pass this test too, which is why state 2 is set afterwards and replaces
    // it.
    if (v <= BattleNpcRecordOf(s.NpcIndex).I32(37) / 2) s.ActionState = 1;
    s.Strength = v;
    if (v != 0) continue;
    s.ActionState = 2;
    if (s.Kind == 107) f.SpecialStructureDown = 1;
    // Kinds below 200 leave the walk grid as it is when they fall.
    if (s.Kind >= 200) OpenCellsUnder(f, s);
  }
}

}  // namespace

// Any type other than these four is ignored without reading the payload.
void HandleGridItems(TBX_Fight& f, uint8_t type, MessageReader& r) {
  switch (type) {
    case 228: ItemsOnCells(f, r); break;
    case 232: ItemPickedUp(f, r); break;
    case 250: Structures(f, r); break;
    case 251: StructureDamage(f, r); break;
    default: break;
  }
}
