// Field structures, large NPC bodies and arrays on the battle grid.
#include <gtest/gtest.h>

#include "battle/rules/rules_arrays.h"
#include "battle/rules/rules_behaviour.h"
#include "battle/rules/rules_structures.h"
#include "rules_fixture.h"

using namespace battle_rules;

namespace {

BattleStructure& PlaceTestStructure(TBX_Fight& f, int32_t i, int32_t row, int32_t column, int32_t rows, int32_t columns,
                          uint8_t camp = 2) {
  BattleStructure& s = f.LargeNpcs[i];
  // Use and camp are written before PlaceStructure, so that it works on a live entry. Fields this
  // helper does not touch, such as ActionState, can be set by the test beforehand.
  s.InUse = 1;
  s.Camp = camp;
  // The count is one past the highest slot placed and is not lowered, so gaps are allowed: placing
  // slots 2 and 5 gives 6.
  if (f.LargeNpcCount < i + 1) f.LargeNpcCount = i + 1;
  PlaceStructure(f, i, row, column, rows, columns);
  return s;
}

}  // namespace

TEST_F(RulesTest, StructuresCloseTheirCellsUnlessOutOfPlay) {
  TBX_Fight& f = Field(8);
  PlaceTestStructure(f, 0, 10, 10, 2, 3);
  // The loop runs one cell or more past the footprint on each side, so a structure that closes too
  // many cells is caught as well as one that closes too few.
  for (int32_t r = 8; r <= 11; ++r)
    for (int32_t c = 7; c <= 11; ++c) {
      const bool inside = r >= 9 && r <= 10 && c >= 8 && c <= 10;
      EXPECT_EQ(f.Walk(r, c).CellLevel, inside ? 99 : 1) << r << "," << c;
    }
  // The state must be set before placing. Size and position are still stored, but the cells keep
  // cost 1.
  f.LargeNpcs[1].ActionState = 2;
  PlaceTestStructure(f, 1, 20, 20, 2, 2);
  EXPECT_EQ(f.LargeNpcs[1].Depth, 2);
  EXPECT_EQ(f.LargeNpcs[1].Row, 20);
  EXPECT_EQ(f.Walk(20, 20).CellLevel, 1);
  EXPECT_EQ(f.Walk(19, 19).CellLevel, 1);
}

TEST_F(RulesTest, StructureAtCellAnswersTheHigherIndexOnlyInKind8) {
  TBX_Fight& f = Field(8);
  // Slot 2 covers rows and columns 8 to 10 and slot 5 covers 10 to 11, so (10,10) belongs to both.
  PlaceTestStructure(f, 2, 10, 10, 3, 3);
  PlaceTestStructure(f, 5, 11, 11, 2, 2);
  EXPECT_EQ(StructureAtCell(f, 10, 10), 5);
  EXPECT_EQ(StructureAtCell(f, 8, 8), 2);
  EXPECT_EQ(StructureAtCell(f, 12, 12), -1);
  f.LargeNpcs[5].InUse = 0;
  EXPECT_EQ(StructureAtCell(f, 10, 10), 2);
  // Slot 2 still covers the cell, so the battle kind alone turns the answer to -1.
  f.BattleKind = 3;
  EXPECT_EQ(StructureAtCell(f, 10, 10), -1);
}

TEST_F(RulesTest, StructureFlagsFollowTheMarksAndTheCamp) {
  TBX_Fight& f = Field(8);
  PlaceTestStructure(f, 0, 10, 10, 1, 1, 2);
  PlaceTestStructure(f, 1, 12, 12, 1, 1, 1);  // own camp
  f.CommandState.OwnActionMode() = 3;
  // Both cells carry the mark, so the camp is what keeps slot 1 from becoming a target.
  f.Cell(10, 10).TargetMark = f.Cell(12, 12).TargetMark = 1;
  MarkStructureTarget(f, 10, 10);
  MarkStructureTarget(f, 12, 12);
  EXPECT_EQ(f.LargeNpcs[0].Targeted, 1);
  EXPECT_EQ(f.LargeNpcs[1].Targeted, 0);
  // A walk command clears every target flag on the next pass.
  f.CommandState.OwnActionMode() = 4;
  // No structure stands at (30,30), yet the flag of slot 0 falls, so a pass is not limited to the
  // cell it is given.
  MarkStructureTarget(f, 30, 30);
  EXPECT_EQ(f.LargeNpcs[0].Targeted, 0);

  f.Cell(10, 10).AreaMark = 1;
  MarkStructureInArea(f, 10, 10);
  EXPECT_EQ(f.LargeNpcs[0].Attackable, 1);
  ClearStructureAreaFlags(f);
  EXPECT_EQ(f.LargeNpcs[0].Attackable, 0);

  f.HoverRow = f.HoverColumn = 10;
  UpdateStructureHover(f);
  EXPECT_EQ(f.LargeNpcs[0].Hovered, 1);
  EXPECT_EQ(f.LargeNpcs[1].Hovered, 0);
}

TEST_F(RulesTest, NpcStructureChoiceBySightChaseLimitAndState) {
  TBX_Fight& f = Field(8);
  Human& n = Npc(0, 1234, 1);
  n.Row = n.Column = 20;
  n.TargetSlot = -1;
  n.BehaviourCopy[kSight] = 10;
  n.BehaviourCopy[kPicksTargets] = 1;
  n.BehaviourCopy[kChaseLimit] = 10;
  PlaceTestStructure(f, 0, 25, 20, 1, 1, 2);  // distance 5
  PlaceTestStructure(f, 1, 20, 25, 1, 1, 2);  // distance 5, later entry wins the tie
  PlaceTestStructure(f, 2, 21, 20, 1, 1, 1);  // own camp
  int32_t d = 0;
  // Slot 2 is just 1 away but shares camp 1 with the NPC, so the two enemies at distance 5 decide.
  EXPECT_EQ(ChooseStructureTarget(f, 0, d), 1);
  EXPECT_EQ(d, 5);
  EXPECT_EQ(n.TargetTable, 4);
  n.BehaviourCopy[kChaseLimit] = 4;
  EXPECT_EQ(ChooseStructureTarget(f, 0, d), -1);

  // Sight 0 finds only a structure on its own cell.
  n.BehaviourCopy[kSight] = 0;
  n.BehaviourCopy[kChaseLimit] = 10;
  // The held slot is emptied first; otherwise the fallback to an old target could answer instead
  // of the search.
  n.TargetSlot = -1;
  EXPECT_EQ(ChooseStructureTarget(f, 0, d), -1);
  PlaceTestStructure(f, 3, 20, 20, 1, 1, 2);
  EXPECT_EQ(ChooseStructureTarget(f, 0, d), 3);

  // Nothing in sight: the old target stays with a draw above 0; a target
  // taken out of play is dropped.
  f.LargeNpcs[3].InUse = 0;
  n.TargetSlot = 0;
  n.TargetTable = 4;
  // A draw of 4 keeps the held target and the 0 below gives it up, so a target out of sight can be
  // lost by chance.
  script = {4};
  EXPECT_EQ(ChooseStructureTarget(f, 0, d), 0);
  script = {0};
  EXPECT_EQ(ChooseStructureTarget(f, 0, d), -1);
  // Slot 0 is still in use, so InUse is not enough to judge a held target; ActionState 2 rules it
  // out too.
  f.LargeNpcs[0].ActionState = 2;
  EXPECT_EQ(ChooseStructureTarget(f, 0, d), -1);
  EXPECT_EQ(n.TargetSlot, -1);
}

TEST_F(RulesTest, LoadBattleStructuresFromSceneElements) {
  TBX_Fight& f = Field(8, 990000);
  f.FieldWidth = 9600;
  f.FieldHeight = 3200;
  std::vector<SceneElement> elements(4);
  elements[0] = {"1101", 0, 0, 100, 80};  // type 101: fixed footprint
  elements[1] = {"tree", 0, 0, 10, 10};   // not a number
  elements[2] = {"7050", 0, 0, 10, 10};   // type 50: not a structure
  elements[3] = {"1107", 0, 0, 60, 90};   // type 107: row by its own row
  LoadBattleStructures(f, elements);
  // Elements keep their index as slot number. The count is therefore 4 although slots 1 and 2 stay
  // unused, and the gate sits in slot 3.
  EXPECT_EQ(f.LargeNpcCount, 4);
  const BattleStructure& s = f.LargeNpcs[0];
  EXPECT_EQ(s.InUse, 1);
  EXPECT_EQ(s.Kind, 101);
  EXPECT_EQ(s.RuleValue, 50024);
  EXPECT_EQ(s.Id, 200000000 + 50024);
  EXPECT_EQ(s.DrawX, 44);
  EXPECT_EQ(s.DrawY, 65);
  EXPECT_EQ(s.Row, 33);
  EXPECT_EQ(s.Column, 31);
  EXPECT_EQ(s.Depth, 2);
  EXPECT_EQ(s.Width, 3);
  // Anchor (33,31) with depth 2 and width 3 covers rows 32 to 33 and columns 29 to 31; this is the
  // corner farthest from the anchor.
  EXPECT_EQ(f.Walk(32, 29).CellLevel, 99);
  EXPECT_EQ(f.LargeNpcs[1].InUse, 0);
  EXPECT_EQ(f.LargeNpcs[2].InUse, 0);
  const BattleStructure& gate = f.LargeNpcs[3];
  EXPECT_EQ(gate.RuleValue, 50021);
  // The slot enters the Id times 100000, giving 200350021 here, so structures with the same
  // RuleValue in different slots get different Ids.
  EXPECT_EQ(gate.Id, 200000000 + 3 * 100000 + 50021);
  EXPECT_EQ(gate.DrawX, 20);
  EXPECT_EQ(gate.DrawY, 47);
  EXPECT_TRUE(gate.Row == 40 || gate.Row == 20);
  EXPECT_EQ(gate.Column, 32);
  EXPECT_EQ(StructureKindOfType(203), 50022);
  EXPECT_EQ(StructureKindOfType(205), 50022);
  EXPECT_EQ(StructureKindOfType(201), 50023);
  EXPECT_EQ(StructureKindOfType(299), 0);
}

TEST_F(RulesTest, LargeNpcBodiesBySlotAndState) {
  TBX_Fight& f = Field(8, 990200);
  struct Case {
    int32_t kind, slot;
    uint8_t state;
    int32_t dr, dc;
    bool covers;
  };
  // Offsets count from the NPC's own cell, and many cases sit on either side of an edge: 50001 in
  // state 2 covers column -10 of row -21 but not column -9.
  const Case cases[] = {
      {1234, 4, 0, 50, -50, true},   // ordinary NPCs cover every cell
      {50001, 0, 2, -21, -10, true}, {50001, 0, 2, -21, -9, false}, {50001, 0, 3, -15, -7, false},
      {50001, 0, 3, -15, -5, true},  {50001, 0, 4, -14, -8, true},  {50001, 0, 5, -14, -8, false},
      {50003, 0, 1, -18, -6, true},  {50003, 0, 1, -18, -9, false}, {50003, 0, 3, -16, -9, true},
      {50003, 0, 6, -15, -3, true},  {50003, 0, 9, -15, -3, false}, {50003, 0, 9, -17, -12, true},
      {50002, 0, 7, 8, 9, true},     {50002, 1, 1, -14, -11, false}, {50002, 1, 2, -14, -11, true},
      {50002, 6, 0, -14, -10, true}, {50002, 6, 3, -14, -9, true},  {50002, 6, 1, -14, -9, false},
      {50002, 8, 3, 12, 6, true},    {50002, 8, 2, 12, 6, false},   {50002, 9, 3, 12, 6, false},
      {50002, 9, 0, 8, 5, false},
  };
  for (const Case& c : cases) {
    Human& n = Npc(c.slot, c.kind, 2);
    n.Row = n.Column = 100;
    // NpcShape selects the body, so one cell can change sides: for 50002 in slot 8 the offset
    // (12,6) is covered in state 3 and not in state 2.
    n.NpcShape = c.state;
    EXPECT_EQ(LargeNpcCoversCell(f, c.slot, 100 + c.dr, 100 + c.dc), c.covers)
        << c.kind << " slot " << c.slot << " state " << int(c.state) << " at " << c.dr << ":" << c.dc;
  }
  // A hit needs the area mark as well.
  Human& n = Npc(0, 50002, 2);
  n.Row = n.Column = 20;
  EXPECT_FALSE(IsLargeNpcHitAt(f, 0, 28, 25));
  f.Cell(28, 25).AreaMark = 1;
  EXPECT_TRUE(IsLargeNpcHitAt(f, 0, 28, 25));
  // The box of kind 50002 in slots 0 and 3.
  n.SpanRows = 2;
  n.SpanColumns = 3;
  // The span is inclusive: from (20,20) with 2 rows and 3 columns, (22,23) is inside and row 23 is
  // outside.
  EXPECT_TRUE(IsInLargeNpcBox(f, 0, 22, 23));
  EXPECT_FALSE(IsInLargeNpcBox(f, 0, 23, 23));
  EXPECT_FALSE(IsInLargeNpcBox(f, 1, 20, 20));
}

TEST_F(RulesTest, LargeNpcPlacementAndAimCells) {
  TBX_Fight& f = Field(8, 990200);
  struct Case {
    int32_t number, kind, slot, row, column;  // row -1: not placed
  };
  const Case cases[] = {
      {990200, 50001, 3, 68, 52},  {990300, 50003, 3, 53, 53}, {990200, 50001, 206, -1, 0},
      {990200, 50002, 0, 35, 37},  {990300, 50002, 1, 53, 48}, {990200, 50002, 5, 35, 45},
      {990300, 50002, 7, 53, 53},  {990200, 50002, 9, -1, 0},  {990100, 50002, 0, -1, 0},
  };
  for (const Case& c : cases) {
    f.BattleNumber = c.number;
    Human& n = Npc(c.slot, c.kind, 2);
    // No placed case expects (1,1), so a part that was left alone can be told from one that was
    // moved.
    n.Row = n.Column = 1;
    PlaceLargeNpcPart(f, c.slot);
    const int32_t row = c.row < 0 ? 1 : c.row, column = c.row < 0 ? 1 : c.column;
    EXPECT_EQ(n.Row, row) << c.kind << " slot " << c.slot;
    EXPECT_EQ(n.Column, column) << c.kind << " slot " << c.slot;
    if (c.row >= 0) {
      // The aim is stored masked, so XOR with the battle's mask brings it back. A placed part aims
      // at its own cell.
      EXPECT_EQ(n.MaskedAimRow ^ BattleRowMaskOf(f), row);
      EXPECT_EQ(n.MaskedAimColumn ^ BattleColumnMaskOf(f), column);
    }
  }

  Human& p = Person(1, 900, 1);
  p.Column = 30;
  f.DrawTable[1] = p;
  f.LargeNpcs[4].Column = 40;
  struct Aim {
    int32_t kind, row, targetKind, expected;
  };
  // The aim is the target's column plus a shift: 30 + 8 = 38 for 50001 and 30 + 3 = 33 for 50003.
  // For 50002 the NPC's own row decides: row 40 gives +8, row 30 gives -8 and row 37 leaves the
  // column alone.
  const Aim aims[] = {
      {50001, 50, 1, 38}, {50003, 50, 2, 33}, {50002, 40, 1, 38}, {50002, 30, 1, 22},
      {50002, 37, 1, 99}, {50003, 50, 3, 99}, {50001, 50, 4, 48},
  };
  for (const Aim& a : aims) {
    Human& n = Npc(10, a.kind, 2);
    n.Row = static_cast<uint8_t>(a.row);
    n.TargetTable = static_cast<uint8_t>(a.targetKind);
    n.TargetSlot = a.targetKind == 4 ? 4 : 1;
    // A column still at 99 shows that no aim was found. The masked aim is written even then and
    // holds that 99.
    int32_t row = 0, column = 99;
    LargeNpcAimCell(f, 10, row, column);
    EXPECT_EQ(row, a.row);
    EXPECT_EQ(column, a.expected) << a.kind << " row " << a.row << " kind " << a.targetKind;
    EXPECT_EQ(n.MaskedAimColumn ^ BattleColumnMaskOf(f), a.expected);
  }
}

TEST_F(RulesTest, ArraysCountOverlapsAndRemoveOnce) {
  TBX_Fight& f = Field(3);
  Human& a = f.Own();
  a.Row = a.Column = 10;
  Human& b = Person(1, 900, 1);
  b.Row = 11;
  b.Column = 11;
  // Cells hold counts and not flags because arrays can overlap, and removing one must leave the
  // other's cells covered.
  LayArray(f, 0, 1);
  LayArray(f, 1, 1);
  // Kind 1 from (10,10): (10,10) (10,8) (9,9) (11,11) (12,12); from (11,11):
  // (11,11) (11,9) (10,10) (12,12) (13,13).
  EXPECT_EQ(f.Cell(10, 10).FormationCount[0], 2);
  EXPECT_EQ(f.Cell(11, 11).FormationCount[0], 2);
  EXPECT_EQ(f.Cell(12, 12).FormationCount[0], 2);
  EXPECT_EQ(f.Cell(10, 8).FormationCount[0], 1);
  EXPECT_EQ(f.Cell(10, 8).FormationCount[1], 0);

  a.GroupFormation = 412701;
  a.FormationFormed = 1;
  RemoveArray(f, 0);
  EXPECT_EQ(a.GroupFormation, 0);
  EXPECT_EQ(a.FormationFormed, 0);
  // The count drops from 2 to 1 because b's array still covers this cell, while (10,8) belonged to
  // a alone and drops to 0.
  EXPECT_EQ(f.Cell(10, 10).FormationCount[0], 1);
  EXPECT_EQ(f.Cell(10, 8).FormationCount[0], 0);
  RemoveArray(f, 0);  // nothing left to remove
  EXPECT_EQ(f.Cell(10, 10).FormationCount[0], 1);

  // At column 1 kind 1 skips the cell two columns to the left.
  Human& c = Person(2, 901, 1);
  c.Row = 30;
  c.Column = 1;
  LayArray(f, 2, 1);
  // The skipped cell would be (30,-1), off the grid, and its entry stays 0,0. Column 0 is still
  // valid, so (29,0) is counted below.
  EXPECT_EQ(c.FormationCells[1][0], 0);
  EXPECT_EQ(c.FormationCells[1][1], 0);
  EXPECT_EQ(f.Cell(29, 0).FormationCount[0], 1);
  EXPECT_EQ(f.Cell(30, 1).FormationCount[0], 1);
  LayArray(f, 2, 5);  // no such kind
  EXPECT_EQ(f.Cell(30, 1).FormationCount[0], 1);

  EXPECT_EQ(ArrayKindOfMove(413001), 4);
  EXPECT_EQ(ArrayKindOfMove(412601), 0);
}

TEST_F(RulesTest, ArrayMessageCarriesATrailingOne) {
  TBX_Fight& f = Field(3);
  SendArrayMessage(f, 412801);
  // A value of 0 is sent as a full message as well, so two messages must be queued.
  SendArrayMessage(f, 0);
  const std::vector<std::string> sent = Drain();
  ASSERT_EQ(sent.size(), 2u);
  // The trailing 1 comes after the check value and is not among the numbers passed to Check.
  EXPECT_EQ(sent[0], Bt(236) + I(412801) + Check(236, {412801}) + Bt(1));
  EXPECT_EQ(sent[1], Bt(236) + I(0) + Check(236, {0}) + Bt(1));
}
