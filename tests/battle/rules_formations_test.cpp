// Formations and command marks on the battle grid.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "battle/battle_grid.h"
#include "battle/rules/rules_formations.h"
#include "battle/rules/rules_marks.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "res/item_table.h"
#include "rules_fixture.h"

using namespace battle_rules;

namespace {

using FormationCellSet = std::set<std::pair<int32_t, int32_t>>;

FormationCellSet PatternCells(TBX_Fight& f, int32_t slot) {
  FormationCellSet out;
  const Human& h = f.People[slot];
  for (int32_t r = h.Row - 3; r <= h.Row + 3; ++r)
    for (int32_t c = h.Column - 3; c <= h.Column + 3; ++c)
      if (IsInFormationPattern(f, r, c, slot)) out.insert({r, c});
  return out;
}

}  // namespace

class FormationTest : public RulesTest {
 protected:
  FormationTest() {
    saved_ = FormationWeaponClass;
    FormationWeaponClass = [this](TBX_Fight&, int32_t slot) { return weapon[slot]; };
  }
  ~FormationTest() override { FormationWeaponClass = saved_; }
  int32_t weapon[250]{};

 private:
  std::function<int32_t(TBX_Fight&, int32_t)> saved_;
};

TEST_F(FormationTest, PatternsTurnWithTheFacing) {
  TBX_Fight& f = Field(3);
  Human& own = f.Own();
  own.Row = own.Column = 10;
  own.DeployArt = 190701;  // rows 00000 00000 00100 01010 10001
  struct Case {
    uint8_t facing;
    FormationCellSet cells;
  };
  const Case cases[] = {
      // As printed: pattern row k is grid row 8 + k, position p column 8 + p.
      {6, {{10, 10}, {11, 9}, {11, 11}, {12, 8}, {12, 12}}},
      {7, {{10, 10}, {11, 9}, {11, 11}, {12, 8}, {12, 12}}},
      // Swapped: pattern row k is column 8 + k, position p row 8 + p.
      {0, {{10, 10}, {9, 11}, {11, 11}, {8, 12}, {12, 12}}},
      // Mirrored: pattern row k is column 12 - k, position p row 12 - p.
      {4, {{10, 10}, {11, 9}, {9, 9}, {12, 8}, {8, 8}}},
      {5, {{10, 10}, {11, 9}, {9, 9}, {12, 8}, {8, 8}}},
      // Facing 2: pattern row k is row 12 - k, position p column 8 + p.
      {2, {{10, 10}, {9, 9}, {9, 11}, {8, 8}, {8, 12}}},
      {8, {}},
  };
  for (const Case& c : cases) {
    own.Direction = c.facing;
    EXPECT_EQ(PatternCells(f, 0), c.cells) << "facing " << int(c.facing);
  }
  own.DeployArt = 123401;  // no formation
  own.Direction = 6;
  EXPECT_TRUE(PatternCells(f, 0).empty());
}

TEST_F(FormationTest, MarkFormationCellsLayEmptyAndReportNoRoom) {
  TBX_Fight& f = Field(3);
  Human& own = f.Own();
  own.Row = own.Column = 10;
  own.Direction = 6;
  own.DeployArt = 101901;  // (9,9) (9,11) (10,10)
  MarkBattleCells(f, 4, 0);
  const FieldGridCell& cell = f.Cell(9, 11);
  EXPECT_EQ(cell.FormationMark, 1);
  EXPECT_EQ(cell.FormationCamp, 1);
  EXPECT_EQ(cell.FormationId, 101901);
  EXPECT_EQ(cell.FormationNeed, 3);
  EXPECT_EQ(cell.FormationSchool, 10);
  EXPECT_EQ(f.FormationCellsChanged, 1);
  EXPECT_EQ(f.Cell(10, 11).FormationMark, 0);
  EXPECT_EQ(f.FormationNoSpace, 0);
  // Laying again finds its cells taken.
  MarkBattleCells(f, 4, 0);
  EXPECT_EQ(f.FormationNoSpace, 1);
  // Without a formation the camp's cells are emptied; another camp's stay.
  f.Cell(11, 11).FormationMark = 1;
  f.Cell(11, 11).FormationCamp = 2;
  own.DeployArt = 0;
  MarkBattleCells(f, 4, 0);
  EXPECT_EQ(f.Cell(9, 11).FormationMark, 0);
  EXPECT_EQ(f.Cell(9, 11).FormationRoleA, 10);
  EXPECT_EQ(f.Cell(11, 11).FormationMark, 1);
  // A blocked cell with a field object leaves no room.
  own.DeployArt = 101901;
  f.FormationNoSpace = 0;
  f.ReachMark(9, 9, 0) = 99;
  f.Cell(9, 9).GroundKind = 3;
  MarkBattleCells(f, 4, 0);
  EXPECT_EQ(f.FormationNoSpace, 1);
  EXPECT_EQ(f.Cell(9, 9).FormationMark, 0);
}

TEST_F(FormationTest, AnnouncedOwnFormationWithoutRoomIsWithdrawn) {
  struct Case {
    uint8_t kind;
    int32_t number;
    bool fails;
  };
  const Case cases[] = {{3, 1000, false}, {3, 9602, true}, {12, 9601, true}, {11, 9603, false}};
  for (const Case& c : cases) {
    TBX_Fight& f = Field(c.kind, c.number);
    Human& own = f.Own();
    own.Row = own.Column = 20;
    own.Direction = 6;
    own.DeployArt = 101901;
    Drain();
    log.Notices.clear();
    OnFormationAnnounced(f, 0);
    ASSERT_EQ(log.Notices.size(), 1u);
    EXPECT_EQ(log.Notices[0].Text, c.fails ? "空间不足,布阵失败" : "布阵成功") << c.number;
    EXPECT_EQ(own.DeployArt, c.fails ? 0 : 101901);
    const std::vector<std::string> sent = Drain();
    if (c.fails) {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 236);
      EXPECT_EQ(sent[0].substr(1, 4), I(0));
    } else {
      EXPECT_TRUE(sent.empty());
    }
    screen.EndBattle();
  }
}

TEST_F(FormationTest, EvaluationCountsFittingMembersOnly) {
  TBX_Fight& f = Field(3);
  // Formation index 1 (school 10, need 3, roles 3 and 3) laid by person 1 at
  // (10,10) facing 6: cells (9,9), (9,11), (10,10).
  Human& leader = Person(1, 900, 1);
  leader.Row = leader.Column = 10;
  leader.Direction = 6;
  leader.DeployArt = 101901;
  MarkBattleCells(f, 4, 1);
  const std::pair<int32_t, int32_t> spots[] = {{9, 9}, {9, 11}, {10, 10}};
  for (int32_t j = 1; j <= 3; ++j) {
    Human& h = j == 1 ? leader : Person(j, 900 + j, 1);
    h.Row = static_cast<uint8_t>(spots[j - 1].first);
    h.Column = static_cast<uint8_t>(spots[j - 1].second);
    h.CurrentArt = 101901;
    h.ItemSlots[3] = 1005;  // school 10 in the slot of weapon class 15
    weapon[j] = 15;
  }
  f.Own().Row = f.Own().Column = 40;
  EvaluateFormations(f);
  EXPECT_EQ(leader.FormationMembers, 3);
  EXPECT_EQ(leader.InFormation, 1);
  EXPECT_EQ(f.People[3].InFormation, 1);

  // A sword (class 12) fills slot 2 which holds no art of school 10.
  weapon[2] = 12;
  EvaluateFormations(f);
  EXPECT_EQ(leader.FormationMembers, 2);
  EXPECT_EQ(leader.InFormation, 0);
  weapon[2] = 15;
  // An art of another school does not count either.
  f.People[2].ItemSlots[3] = 1105;
  EvaluateFormations(f);
  EXPECT_EQ(leader.FormationMembers, 2);
  f.People[2].ItemSlots[3] = 1005;
  // No map character: not counted.
  weapon[3] = -1;
  EvaluateFormations(f);
  EXPECT_EQ(leader.FormationMembers, 2);
  weapon[3] = 15;
  // Two fighters on one cell stop the counting from there on.
  Human& extra = Person(4, 990, 2);
  extra.Row = 9;
  extra.Column = 11;
  EvaluateFormations(f);
  EXPECT_EQ(leader.FormationMembers, 1);
}

// Without a stand-in hook the weapon classes come from what each member's map
// character shows, and for the own fighter from the own role's weapon slot.
TEST_F(RulesTest, FormationMembersAreWeighedByTheWeaponsTheyCarry) {
  constexpr uint16_t kSpear = 14321;  // item kind 5: weapon class 15
  ItemTable[20900] = ItemRecord{};
  ItemTable[20900].SetId(kSpear);
  ItemTable[20900].SetKind(5);
  const uint16_t savedIndex = ItemIdIndex[kSpear];
  ItemIdIndex[kSpear] = 20900;
  TBX_Fight& f = Field(3);
  // Formation index 1 (school 10, need 3, roles 3 and 3) laid by person 1 at
  // (10,10) facing 6: cells (9,9), (9,11), (10,10). The own fighter stands on
  // the first, persons 1 and 2 on the others.
  Human& leader = Person(1, 901, 1);
  leader.Row = leader.Column = 10;
  leader.Direction = 6;
  leader.DeployArt = 101901;
  MarkBattleCells(f, 4, 1);
  Human& second = Person(2, 902, 1);
  second.Row = 9;
  second.Column = 11;
  f.Own().Row = f.Own().Column = 9;
  for (Human* h : {&leader, &second}) {
    h->CurrentArt = 101901;
    h->ItemSlots[3] = 1005;
  }
  role.PreparedArts[3] = 1005;
  role.PreparedArts[10] = 1019;  // the own formation art: 101901
  for (int32_t id : {kOwnId, 901, 902}) roster.GetByIndex(roster.AddMan(id))->Worn[2].ItemId = kSpear;
  role.WornSlots[5].ItemId = kSpear;
  EvaluateFormations(f);
  EXPECT_EQ(leader.FormationMembers, 3);
  EXPECT_EQ(leader.InFormation, 1);
  // The own fighter counts by the role's weapon, not by its shown one.
  role.WornSlots[5].ItemId = 0;
  EvaluateFormations(f);
  EXPECT_EQ(leader.FormationMembers, 2);
  role.WornSlots[5] = {};
  role.PreparedArts[3] = role.PreparedArts[10] = 0;
  ItemTable[20900] = ItemRecord{};
  ItemIdIndex[kSpear] = savedIndex;
}

TEST_F(FormationTest, OwnMembershipIsReportedAndArtsApplied) {
  TBX_Fight& f = Field(3);
  Human& own = f.Own();
  own.Row = 10;
  own.Column = 10;
  own.Direction = 6;
  own.DeployArt = 230601;  // school 23, need 7
  MarkBattleCells(f, 4, 0);
  FieldGridCell& cell = f.Cell(10, 10);
  ASSERT_EQ(cell.FormationId, 230601);
  own.InFormation = 1;
  ApplyFormationArt(f, 3800);
  EXPECT_EQ(own.MoveId, 230601);
  ApplyFormationArt(f, 2399);
  EXPECT_EQ(own.MoveId, 230601);
  ApplyFormationArt(f, 1005);
  EXPECT_EQ(own.MoveId, 100501);
  own.InFormation = 0;
  ApplyFormationArt(f, 2399);
  EXPECT_EQ(own.MoveId, 100501);

  // Leaving the formation tells the server once.
  own.InFormation = 1;
  Drain();
  EvaluateFormations(f);
  EXPECT_EQ(own.InFormation, 0);
  EXPECT_EQ(SentTypes(), std::vector<int>{232});
  EvaluateFormations(f);
  EXPECT_TRUE(SentTypes().empty());
}

TEST_F(FormationTest, FormationCommandAndArrays) {
  TBX_Fight& f = Field(3);
  Human& own = f.Own();
  Drain();
  IssueFormationCommand(f, 1019);
  EXPECT_EQ(own.DeployArt, 101901);
  EXPECT_EQ(SentTypes(), (std::vector<int>{231, 236}));
  // Another formation first withdraws the old one.
  IssueFormationCommand(f, 1113);
  EXPECT_EQ(own.DeployArt, 111301);
  EXPECT_EQ(SentTypes(), (std::vector<int>{231, 236, 236}));
  // An array skill drops the formation and asks for the array.
  IssueFormationCommand(f, 4128);
  EXPECT_EQ(own.DeployArt, 0);
  std::vector<std::string> sent = Drain();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1], Bt(236) + I(412801) + Check(236, {412801}) + Bt(1));
  // The same array again cancels it; another array cancels then asks.
  own.GroupFormation = 412801;
  IssueFormationCommand(f, 4128);
  sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(1, 4), I(0));
  IssueFormationCommand(f, 4130);
  sent = Drain();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].substr(1, 4), I(413001));

  // Dissolving clears the camp's members and the formation cells.
  own.DeployArt = 101901;
  own.Row = own.Column = 10;
  own.Direction = 6;
  MarkBattleCells(f, 4, 0);
  own.InFormation = 1;
  own.FormationMembers = 3;
  Human& mate = Person(1, 900, 1);
  mate.InFormation = 1;
  mate.CurrentArt = 101901;
  DissolveFormation(f, 0);
  EXPECT_EQ(own.DeployArt, 0);
  EXPECT_EQ(own.InFormation, 0);
  EXPECT_EQ(mate.InFormation, 0);
  EXPECT_EQ(mate.CurrentArt, 0);
  EXPECT_EQ(f.Cell(9, 9).FormationMark, 0);
  EXPECT_EQ(SentTypes(), std::vector<int>{232});

  own.DeployArt = 101901;
  CancelOwnFormation(f);
  EXPECT_EQ(own.DeployArt, 0);
  EXPECT_EQ(SentTypes(), std::vector<int>{236});
  CancelOwnFormation(f);
  EXPECT_TRUE(SentTypes().empty());
}

class MarksTest : public RulesTest {
 protected:
  TBX_Fight& Ready(uint8_t kind, int32_t mode) {
    TBX_Fight& f = Field(kind, 1000, 40);
    Human& own = f.Own();
    own.Row = own.Column = 20;
    // Standing on its cell; the lockstep pacing byte (CommandReady) is left
    // clear, as it stays in every fight that is not lockstep.
    own.Arrived = 1;
    own.Range = 3;
    own.StyleBase = 5;
    own.JumpRange = 2;
    f.CommandState.OwnActionMode() = static_cast<uint8_t>(mode);
    return f;
  }
  static int32_t Count(TBX_Fight& f, uint8_t FieldGridCell::*mark) {
    int32_t n = 0;
    for (int32_t r = 0; r < 40; ++r)
      for (int32_t c = 0; c < 40; ++c) n += f.Cell(r, c).*mark != 0 ? 1 : 0;
    return n;
  }
};

TEST_F(MarksTest, WalkMarksFollowCostGroundAndBattleKind) {
  TBX_Fight& f = Ready(3, 1);
  for (int32_t r = 0; r < 40; ++r)
    for (int32_t c = 0; c < 40; ++c) f.ReachMark(r, c, 0) = static_cast<uint16_t>(Distance(r, c, 20, 20));
  f.Cell(20, 21).GroundKind = 2;
  f.Occupancy(21, 20, 1) = 99;
  MarkBattleCells(f, 1, 0);
  EXPECT_EQ(f.Cell(20, 23).MoveMark, 1);
  EXPECT_EQ(f.Cell(20, 24).MoveMark, 0);
  EXPECT_EQ(f.Cell(20, 21).MoveMark, 0);
  EXPECT_EQ(f.Cell(21, 20).MoveMark, 0);
  EXPECT_EQ(Count(f, &FieldGridCell::MoveMark), 25 - 2);
  EXPECT_NE(f.Cell(20, 23).CellX, 0);

  // Leap marks use the leap range and leave the screen points alone.
  f.CommandState.OwnActionMode() = 18;
  f.Cell(22, 20).CellX = 7;
  MarkBattleCells(f, 8, 0);
  EXPECT_EQ(f.Cell(22, 20).MoveMark, 1);
  EXPECT_EQ(f.Cell(20, 23).MoveMark, 1);  // outside the leap square: unchanged
  EXPECT_EQ(f.Cell(22, 20).CellX, 7);
  // While the own fighter walks to its cell it marks nothing.
  f.Own().Arrived = 0;
  f.CommandState.OwnActionMode() = 1;
  MarkBattleCells(f, 1, 0);
  EXPECT_EQ(Count(f, &FieldGridCell::MoveMark), 0);
  screen.EndBattle();

  for (uint8_t kind : {6, 10}) {
    TBX_Fight& g = Ready(kind, 1);
    MarkBattleCells(g, 1, 0);
    g.CommandState.OwnActionMode() = 18;
    MarkBattleCells(g, 8, 0);
    EXPECT_EQ(Count(g, &FieldGridCell::MoveMark), 0) << int(kind);
    screen.EndBattle();
  }
}

TEST_F(MarksTest, AreaMarksStayWithinAttackMarksAndKind3Clears) {
  TBX_Fight& f = Ready(3, 2);
  f.HoverRow = 20;
  f.HoverColumn = 21;
  MarkBattleCells(f, 2, 0);
  EXPECT_EQ(f.Cell(20, 21).TargetMark, 1);
  EXPECT_EQ(f.Cell(20, 25).TargetMark, 0);
  MarkBattleCells(f, 5, 0);
  EXPECT_EQ(Count(f, &FieldGridCell::AreaMark), 1);
  EXPECT_EQ(f.Cell(20, 21).AreaMark, 1);

  // A running own action keeps attack marks and clears area marks.
  f.Own().ActionStage = 2;
  MarkBattleCells(f, 3, 0);
  EXPECT_EQ(f.Cell(20, 21).TargetMark, 1);
  EXPECT_EQ(Count(f, &FieldGridCell::AreaMark), 0);

  // Kind 3 with no command wipes the square of the larger of range (5) and
  // move points (3), and nothing beyond.
  f.Own().ActionStage = 0;
  for (int32_t r = 0; r < 40; ++r)
    for (int32_t c = 0; c < 40; ++c) f.Cell(r, c).MoveMark = f.Cell(r, c).TargetMark = f.Cell(r, c).AreaMark = 1;
  f.CommandState.OwnActionMode() = 0;
  MarkBattleCells(f, 3, 0);
  const int32_t outside = 40 * 40 - 11 * 11;
  EXPECT_EQ(Count(f, &FieldGridCell::MoveMark), outside);
  EXPECT_EQ(Count(f, &FieldGridCell::TargetMark), outside);
  EXPECT_EQ(Count(f, &FieldGridCell::AreaMark), outside);
  EXPECT_EQ(f.Cell(25, 25).MoveMark, 0);
  EXPECT_EQ(f.Cell(26, 20).MoveMark, 1);
}

TEST_F(MarksTest, SquaresClipAtTheGridAndHoverFollowsThePointer) {
  TBX_Fight& f = Ready(3, 1);
  f.Own().Row = 0;
  f.Own().Column = 39;
  f.Own().Range = 60;
  MarkBattleCells(f, 1, 0);
  EXPECT_EQ(Count(f, &FieldGridCell::MoveMark), 40 * 40);

  int32_t x = 0, y = 0;
  CellToScreen(7, 9, f.ViewX, f.ViewY, f.FieldWidth, f.FieldHeight, x, y);
  f.MouseX = x;
  f.MouseY = y;
  f.HoverRow = 3;
  f.HoverColumn = 4;
  MarkBattleCells(f, 0, 0);
  EXPECT_EQ(f.LastHoverRow, 3);
  EXPECT_EQ(f.LastHoverColumn, 4);
  EXPECT_EQ(f.HoverRow, 7);
  EXPECT_EQ(f.HoverColumn, 9);
}
