/*
 * Keeps the structures of battle kind 8 and the body shapes of the large NPCs 50001..50003.
 * LoadBattleStructures turns scene elements into entries of LargeNpcs, and PlaceStructure records
 * their rectangle and blocks the walk grid under it. Hovering, marking and area strikes then work
 * on these rectangles through InRect, mostly by way of StructureAtCell, so loading has to come
 * first. Large NPCs are ordinary entries of Npcs; their bodies are described by bands of offsets
 * from their own cell, and their place and aim are also stored in masked form.
 */
#include "battle/rules/rules_structures.h"

#include <cstdlib>

#include "battle/battle_grid.h"
#include "battle/bx_sender.h"
#include "battle/rules/rules_behaviour.h"
#include "battle/rules/rules_common.h"
#include "res/npc_table.h"

namespace battle_rules {

namespace {

// Row and column name the corner with the highest row and column, and the footprint reaches back
// from there. {990000, 101, 33, 31, 2, 3} covers rows 32..33 and columns 29..31.
struct Footprint {
  int32_t battle, type, row, column, rows, columns;  // row -1: the element's own cell
};
constexpr Footprint kFootprints[] = {
    {990000, 101, 33, 31, 2, 3}, {990000, 102, 33, 36, 1, 3}, {990000, 103, 34, 41, 2, 2},
    {990000, 104, 23, 31, 1, 3}, {990000, 105, 23, 36, 1, 3}, {990000, 106, 23, 39, 2, 2},
    {990000, 107, -2, 32, 3, 2},  // row 40 or 20 by the element's own row
    {990100, 104, 25, 29, 1, 3}, {990100, 105, 25, 34, 1, 3}, {990100, 106, 25, 37, 2, 2},
    {990100, 107, -1, 0, 3, 2},  {990200, 101, 44, 44, 2, 3}, {990200, 102, 44, 49, 2, 3},
    {990200, 103, 45, 54, 2, 3}, {990200, 104, 54, 44, 1, 3}, {990200, 105, 54, 48, 1, 3},
    {990200, 106, 54, 52, 2, 2}, {990200, 107, -1, 0, 3, 2},
};

bool IsStructureBattle(const TBX_Fight& f) { return f.BattleKind == 8; }

// Keeps loops inside the LargeNpcs array whatever the count says; a negative count gives no
// entries.
int32_t StructureLimit(const TBX_Fight& f) {
  return f.LargeNpcCount < 0 ? 0 : (f.LargeNpcCount > TBX_Fight::LargeNpcSlots ? TBX_Fight::LargeNpcSlots : f.LargeNpcCount);
}

// The far edge is excluded: Row 33 with Depth 2 holds rows 32 and 33. A Depth or Width of 0 holds
// no cell.
bool InRect(const BattleStructure& s, int32_t row, int32_t column) {
  return row <= s.Row && row > s.Row - s.Depth && column <= s.Column && column > s.Column - s.Width;
}

// A cell of a kind-8 structure or large NPC scrambled as battle messages
// carry it.
void StoreScrambledRow(TBX_Fight& f, Human& n, int32_t row) {
  // The row is cut to one byte before the XOR, so applying the same mask again gives back its low
  // byte.
  n.MaskedAimRow = static_cast<uint8_t>(static_cast<uint8_t>(row) ^ BattleRowMaskOf(f));
}
void StoreScrambledColumn(TBX_Fight& f, Human& n, int32_t column) {
  n.MaskedAimColumn = static_cast<uint8_t>(static_cast<uint8_t>(column) ^ BattleColumnMaskOf(f));
}

bool IsLargeKind(int32_t kind) { return kind == 50001 || kind == 50002 || kind == 50003; }

// One row band of a body: rows dr0..dr1 with up to two column spans.
struct Band {
  // Offsets are counted from the cell of the NPC and both ends are inclusive; negative ones lie at
  // lower rows or columns. The pair 1, 0 is the usual way to say there is no second span, as no
  // offset is both at least 1 and at most 0.
  int8_t r0, r1, c0, c1, c2, c3;  // c2 > c3: no second span
};
bool InBands(const Band* bands, size_t n, int32_t dr, int32_t dc) {
  for (size_t i = 0; i < n; ++i) {
    const Band& b = bands[i];
    if (dr < b.r0 || dr > b.r1) continue;
    if ((dc >= b.c0 && dc <= b.c1) || (dc >= b.c2 && dc <= b.c3)) return true;
  }
  return false;
}
// Takes the length from the array itself, so a band can be added without touching a count.
template <size_t N>
bool InBands(const Band (&bands)[N], int32_t dr, int32_t dc) {
  return InBands(bands, N, dr, dc);
}

constexpr Band k50001State2[] = {{-21, -21, -12, -10, 1, 0}, {-20, -19, -12, -8, 1, 0}, {-18, -17, -12, -7, 1, 0},
                                 {-16, -14, -11, -8, 1, 0}};
// The last band has a gap: at row offsets -15..-14 the column offset -7 is not part of the body.
constexpr Band k50001State3[] = {{-20, -19, -11, -8, 1, 0}, {-18, -16, -11, -6, 1, 0}, {-15, -14, -11, -8, -6, -5}};
constexpr Band k50001State4[] = {{-20, -14, -11, -8, 1, 0}};
constexpr Band k50003State01[] = {{-18, -18, -13, -12, -7, -5}, {-17, -14, -15, -12, -7, -5}};
constexpr Band k50003State3[] = {{-17, -17, -15, -10, 1, 0}, {-16, -16, -15, -9, 1, 0}, {-15, -15, -15, -12, -10, -9},
                                 {-14, -14, -15, -12, 1, 0}};
constexpr Band k50003State456[] = {{-17, -17, -15, -12, 1, 0}, {-16, -14, -15, -12, -6, -3}};
constexpr Band k50003Other[] = {{-17, -14, -15, -12, 1, 0}};
constexpr Band k50002Slot0[] = {{8, 8, 5, 9, 1, 0}};
constexpr Band k50002Slot1[] = {{-14, -14, -12, -10, 1, 0}};
constexpr Band k50002Wing0[] = {{-17, -17, -15, -13, 1, 0}, {-16, -16, -15, -12, 1, 0}, {-15, -15, -15, -11, 1, 0},
                                {-14, -14, -14, -10, 1, 0}};
constexpr Band k50002Wing3[] = {{-17, -17, -12, -9, 1, 0}, {-16, -15, -12, -7, 1, 0}, {-14, -14, -12, -9, 1, 0}};
constexpr Band k50002Head[] = {{8, 8, 2, 3, 1, 0},   {9, 9, 3, 4, 1, 0},   {10, 10, 3, 5, 1, 0},
                               {11, 11, 4, 5, 1, 0}, {12, 13, 5, 6, 1, 0}};

// Together with IsHeadSlot and the slots 0 and 1 this splits slots 0..8 without overlap;
// PlaceLargeNpcPart and LargeNpcCoversCell rely on the same split.
bool IsWingSlot(int32_t slot) { return slot == 2 || slot == 4 || slot == 6 || slot == 7; }
bool IsHeadSlot(int32_t slot) { return slot == 3 || slot == 5 || slot == 8; }

}  // namespace

int32_t StructureKindOfType(int32_t type) {
  if (type == 201) return 50023;
  if (type == 203 || type == 205) return 50022;
  if (type >= 101 && type <= 106) return 50024;
  if (type == 107) return 50021;
  return 0;
}

void LoadBattleStructures(TBX_Fight& f, const std::vector<SceneElement>& elements) {
  // A scene holds at most 201 elements (0..200); more are not read.
  const size_t count = elements.size() > 201 ? 201 : elements.size();
  // Counts skipped elements too, because the index of an element is also the index of its
  // structure. A smaller count would cut off the last structures.
  f.LargeNpcCount = static_cast<int32_t>(count);
  for (size_t i = 0; i < count; ++i) {
    const SceneElement& e = elements[i];
    char* end = nullptr;
    const long number = std::strtol(e.Name.c_str(), &end, 10);
    // The whole name must be a number: "107" passes, while "107a" or an empty name is skipped.
    if (e.Name.empty() || end == nullptr || *end != '\0') continue;
    // The last three digits are the type, so a name "2107" gives type 107. A negative number
    // leaves a type below 100 and is skipped by the next test.
    const int32_t type = static_cast<int32_t>(number % 1000);
    if (type < 100 || type >= 300) continue;
    BattleStructure& s = f.LargeNpcs[i];
    int32_t dx = (e.Width - 12) / 2, dy = e.Height - 15;
    // Type 205 replaces only dy and keeps the dx from above; 201 and 107 replace both.
    if (type == 201) dx = e.Width / 2, dy = e.Height - 23;
    else if (type == 205) dy = e.Height - 35;
    else if (type == 107) dx = e.Width / 2 - 10, dy = e.Height - 43;
    s.InUse = 1;
    s.DrawX = dx;
    s.DrawY = dy;
    int32_t ownRow = 0, ownColumn = 0;
    ScreenToCell(e.X + f.ViewX + dx, e.Y + f.ViewY + dy, f.ViewX, f.ViewY, f.FieldWidth, f.FieldHeight, ownRow, ownColumn);
    s.Kind = type;
    s.RuleValue = static_cast<uint16_t>(StructureKindOfType(type));
    // Index 3 with kind 50024 gives 200350024. Kinds stay below 100000, so ids of different
    // indexes cannot collide.
    s.Id = 200000000 + static_cast<int32_t>(i) * 100000 + s.RuleValue;
    s.NpcIndex = NpcIdIndex[s.RuleValue];
    // A type below 200 without a footprint for this battle keeps these zeros. It then stays in use
    // but covers no cell and blocks none.
    int32_t row = 0, column = 0, rows = 0, columns = 0;
    if (type >= 200) {
      row = ownRow, column = ownColumn, rows = columns = 1;
    } else {
      for (const Footprint& fp : kFootprints) {
        if (fp.battle != f.BattleNumber || fp.type != type) continue;
        rows = fp.rows, columns = fp.columns;
        // For -2 only the row depends on the element: an own row of 27 gives 40, and 26 gives 20.
        // The column comes from the table.
        if (fp.row == -1) row = ownRow, column = ownColumn;
        else if (fp.row == -2) row = ownRow > 26 ? 40 : 20, column = fp.column;
        else row = fp.row, column = fp.column;
      }
    }
    // A footprint reaching outside the walk grid is left off.
    if (row - rows + 1 < 0 || column - columns + 1 < 0 || row > 250 || column > 250) continue;
    PlaceStructure(f, static_cast<int32_t>(i), row, column, rows, columns);
  }
}

void PlaceStructure(TBX_Fight& f, int32_t index, int32_t row, int32_t column, int32_t rows, int32_t columns) {
  if (index < 0 || index >= TBX_Fight::LargeNpcSlots) return;
  BattleStructure& s = f.LargeNpcs[index];
  s.Row = row, s.Column = column, s.Depth = rows, s.Width = columns;
  // The rectangle is already stored, so a structure in state 2 can still be found by its cells but
  // does not block walking.
  if (s.ActionState == 2) return;
  for (int32_t r = row - rows + 1; r <= row; ++r)
    for (int32_t c = column - columns + 1; c <= column; ++c)
      if (r >= 0 && c >= 0 && r < BattleGrids::Size && c < BattleGrids::Size) f.Walk(r, c).CellLevel = 99;
}

// Where rectangles overlap, the highest index wins. The state is not tested, so structures in
// state 2 are found as well.
int32_t StructureAtCell(TBX_Fight& f, int32_t row, int32_t column) {
  if (!IsStructureBattle(f)) return -1;
  int32_t found = -1;
  for (int32_t i = 0; i < StructureLimit(f); ++i)
    if (f.LargeNpcs[i].InUse != 0 && InRect(f.LargeNpcs[i], row, column)) found = i;
  return found;
}

void UpdateStructureHover(TBX_Fight& f) {
  if (!IsStructureBattle(f)) return;
  for (int32_t i = 0; i < StructureLimit(f); ++i) {
    BattleStructure& s = f.LargeNpcs[i];
    if (s.InUse != 0) s.Hovered = InRect(s, f.HoverRow, f.HoverColumn) ? 1 : 0;
  }
}

void MarkStructureTarget(TBX_Fight& f, int32_t row, int32_t column) {
  if (!IsStructureBattle(f)) return;
  const int32_t mode = CommandMode(f);
  // Outside modes 2, 3 and 27, or once the own action has begun, all target flags are cleared. In
  // the other case flags are only added, so those set by earlier calls remain.
  if ((mode != 2 && mode != 3 && mode != 27) || f.Own().ActionStage != 0) {
    for (int32_t i = 0; i < StructureLimit(f); ++i) f.LargeNpcs[i].Targeted = 0;
    return;
  }
  if (!InGrid(f, row, column) || f.Cell(row, column).TargetMark == 0) return;
  const int32_t i = StructureAtCell(f, row, column);
  if (i >= 0 && f.LargeNpcs[i].Camp != f.Own().Camp) f.LargeNpcs[i].Targeted = 1;
}

// Depends on the AreaMark of the cell, which must be set before the call. Flags add up over the
// cells until ClearStructureAreaFlags resets them.
void MarkStructureInArea(TBX_Fight& f, int32_t row, int32_t column) {
  if (!IsStructureBattle(f) || !InGrid(f, row, column) || f.Cell(row, column).AreaMark == 0) return;
  const int32_t i = StructureAtCell(f, row, column);
  if (i >= 0 && f.LargeNpcs[i].Camp != f.Own().Camp) f.LargeNpcs[i].Attackable = 1;
}

void ClearStructureAreaFlags(TBX_Fight& f) {
  if (!IsStructureBattle(f)) return;
  for (int32_t i = 0; i < StructureLimit(f); ++i) f.LargeNpcs[i].Attackable = 0;
}

int32_t ChooseStructureTarget(TBX_Fight& f, int32_t npcSlot, int32_t& distance) {
  if (npcSlot < 0 || npcSlot >= TBX_Fight::SlotCount) return -1;
  Human& n = f.Npcs[npcSlot];
  // Starting from the sight range makes it the limit, and a structure exactly at that range still
  // counts. Ties go to the later index: with sight 5 and distances 5, 3, 3 the third is chosen.
  int32_t best = n.BehaviourCopy[kSight];
  int32_t choice = -1;
  for (int32_t i = 0; i < StructureLimit(f); ++i) {
    const BattleStructure& s = f.LargeNpcs[i];
    if (s.InUse == 0 || s.ActionState == 2 || s.Camp == n.Camp) continue;
    const int32_t d = Distance(n.Row, n.Column, s.Row, s.Column);
    if (d <= best) best = d, choice = i;
  }
  // When nothing was in sight this hands back the sight range, also if the old target is kept
  // below.
  distance = best;
  const bool hasOld = n.TargetTable == 4 && n.TargetSlot >= 0 && n.TargetSlot < TBX_Fight::LargeNpcSlots;
  if (choice == -1 && hasOld) {
    const BattleStructure& old = f.LargeNpcs[n.TargetSlot];
    if (old.InUse != 0 && old.ActionState != 2 && ThinkerDraw(9) > 0) choice = n.TargetSlot;
  }
  // An old target in state 2 also discards a new choice made above, so this call answers -1; with
  // TargetSlot cleared, the next call can choose freely.
  if (hasOld && f.LargeNpcs[n.TargetSlot].ActionState == 2) {
    n.TargetSlot = -1;
    choice = -1;
  }
  if (choice == -1 || n.BehaviourCopy[kPicksTargets] == 0 || n.BehaviourCopy[kChaseLimit] < distance) return -1;
  // Only the table is set here; the slot is handed back as the result.
  n.TargetTable = 4;
  return choice;
}

bool LargeNpcCoversCell(TBX_Fight& f, int32_t slot, int32_t row, int32_t column) {
  if (slot < 0 || slot >= TBX_Fight::SlotCount) return false;
  const Human& n = f.Npcs[slot];
  // Other kinds have no body shape here, so the answer is true and the decision is left to the
  // other conditions of the caller.
  if (!IsLargeKind(n.Number)) return true;
  const int32_t dr = row - n.Row, dc = column - n.Column;
  const uint8_t state = n.NpcShape;
  switch (n.Number) {
    case 50001:
      if (state == 2) return InBands(k50001State2, dr, dc);
      if (state == 3) return InBands(k50001State3, dr, dc);
      if (state == 4) return InBands(k50001State4, dr, dc);
      return false;
    case 50003:
      if (state <= 1) return InBands(k50003State01, dr, dc);
      if (state == 3) return InBands(k50003State3, dr, dc);
      if (state >= 4 && state <= 6) return InBands(k50003State456, dr, dc);
      return InBands(k50003Other, dr, dc);
    // In battle 990200 slot 3 stands at (35, 43); from state 3 on its first band, row offset 8 and
    // columns 2..3, covers (43, 45) and (43, 46).
    default:  // 50002: the body part follows the slot
      if (slot == 0) return InBands(k50002Slot0, dr, dc);
      if (slot == 1) return state >= 2 && InBands(k50002Slot1, dr, dc);
      if (IsWingSlot(slot) && state == 0) return InBands(k50002Wing0, dr, dc);
      if (IsWingSlot(slot) && state == 3) return InBands(k50002Wing3, dr, dc);
      if (IsHeadSlot(slot) && state >= 3) return InBands(k50002Head, dr, dc);
      return false;
  }
}

bool IsLargeNpcHitAt(TBX_Fight& f, int32_t slot, int32_t row, int32_t column) {
  // The bounds come first because the cell is read right after them.
  return row >= 0 && column >= 0 && row <= f.GridExtent && column <= f.GridExtent && InGrid(f, row, column) &&
         f.Cell(row, column).AreaMark != 0 && LargeNpcCoversCell(f, slot, row, column);
}

bool IsInLargeNpcBox(TBX_Fight& f, int32_t slot, int32_t row, int32_t column) {
  if (slot != 0 && slot != 3) return false;
  const Human& n = f.Npcs[slot];
  if (n.Number != 50002) return false;
  // Both ends are inclusive, so SpanRows 2 covers three rows.
  return row >= n.Row && row <= n.Row + n.SpanRows && column >= n.Column && column <= n.Column + n.SpanColumns;
}

void PlaceLargeNpcPart(TBX_Fight& f, int32_t slot) {
  if (slot < 0 || slot >= TBX_Fight::SlotCount) return;
  const bool first = f.BattleNumber == 990200;
  if (!first && f.BattleNumber != 990300) return;
  Human& n = f.Npcs[slot];
  int32_t row = -1, column = -1;
  if (n.Number == 50001 || n.Number == 50003) {
    // Columns are bytes: from slot 206 on the cell would not fit.
    if (slot <= 205) row = first ? 68 : 53, column = slot + (first ? 49 : 50);
  } else if (n.Number == 50002) {
    if (slot == 0) row = first ? 35 : 27, column = first ? 37 : 34;
    else if (slot == 1) row = first ? 68 : 53, column = first ? 52 : 48;
    else if (IsHeadSlot(slot)) row = first ? 35 : 27, column = slot + (first ? 40 : 34);
    else if (IsWingSlot(slot)) row = first ? 68 : 53, column = slot + (first ? 49 : 46);
  }
  // The row is still -1 when no rule matched the kind and slot; the NPC then keeps its place.
  if (row < 0 || column > 255) return;
  n.Row = static_cast<uint8_t>(row);
  n.Column = static_cast<uint8_t>(column);
  StoreScrambledRow(f, n, row);
  StoreScrambledColumn(f, n, column);
}

void LargeNpcAimCell(TBX_Fight& f, int32_t slot, int32_t& row, int32_t& column) {
  if (!IsStructureBattle(f) || slot < 0 || slot >= TBX_Fight::SlotCount) return;
  Human& n = f.Npcs[slot];
  if (!IsLargeKind(n.Number)) return;
  // The aim row is always the own row of the NPC; just the column follows the target. Without a
  // target, column is left as the caller gave it.
  row = n.Row;
  StoreScrambledRow(f, n, row);
  if (n.TargetSlot == -1) return;
  const int32_t all = f.PeopleHighWater + f.NpcHighWater;
  const bool fighter = n.TargetTable == 1 || n.TargetTable == 2;
  const bool fighterOk = n.TargetSlot >= 0 && n.TargetSlot < all && n.TargetSlot < 2 * TBX_Fight::SlotCount;
  const bool structureOk = n.TargetTable == 4 && n.TargetSlot >= 0 && n.TargetSlot < TBX_Fight::LargeNpcSlots;
  int32_t t = 0;
  if (fighter && fighterOk) t = f.DrawTable[n.TargetSlot].Column;
  else if (structureOk) t = f.LargeNpcs[n.TargetSlot].Column;
  else {
    StoreScrambledColumn(f, n, column);
    return;
  }
  // With a target in column 40, kind 50001 aims at 48 and 50003 at 43. Kind 50002 aims at 48 from
  // row 38 on; above row 37 it aims at 32 for a fighter, and the test for a column above 7 keeps
  // that result from going negative. In row 37 the column stays as given.
  if (n.Number == 50001) column = t + 8;
  else if (n.Number == 50003) column = t + 3;
  else if (n.Row >= 38) column = t + 8;
  else if (n.Row < 37 && fighterOk && f.DrawTable[n.TargetSlot].Column > 7) column = fighter ? t - 8 : t + 8;
  StoreScrambledColumn(f, n, column);
}

}  // namespace battle_rules
