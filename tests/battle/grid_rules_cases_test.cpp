// Cases for the battle grid's rules: line tests, target and area figures,
// the formation tables and patterns, formation commands and command marks.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/rules/rules_arrays.h"
#include "battle/rules/rules_formations.h"
#include "battle/rules/rules_marks.h"
#include "battle/rules/rules_ranges.h"
#include "battle/rules/rules_structures.h"
#include "battle/rules/rules_zones.h"
#include "chars/gk_role.h"
#include "rules_fixture.h"

using namespace battle_rules;

namespace {

using Cells = std::set<std::pair<int32_t, int32_t>>;

// Fixture for the figure tests. A rule is run over a block of cells, the accepted cells are
// gathered in a set and the whole set is compared with the expected one, so a cell too many fails
// a case just as a missing one does.
class GridRulesCases : public RulesTest {
 protected:
  // Collects the (row, column) pairs for which the predicate holds. Only rows and columns 10 to 30
  // are scanned, which leaves a margin of 10 around the centre (20, 20) that the cases use; a
  // figure reaching farther would be cut off without notice, so keep ranges below that.
  template <typename Pred>
  static Cells Around(Pred pred) {
    Cells out;
    for (int32_t r = 10; r <= 30; ++r) {
      for (int32_t c = 10; c <= 30; ++c) {
        if (pred(r, c)) {
          out.insert({r, c});
        }
      }
    }
    return out;
  }
  // Builds a diamond by filtering its bounding square with Distance, the rules' own measure. With
  // n = 0 only the centre remains, with n = 1 the centre and its four straight neighbours. The
  // result is not clipped to the block that Around scans.
  static Cells Diamond(int32_t cr, int32_t cc, int32_t n) {
    Cells out;
    for (int32_t r = cr - n; r <= cr + n; ++r) {
      for (int32_t c = cc - n; c <= cc + n; ++c) {
        if (Distance(r, c, cr, cc) <= n) {
          out.insert({r, c});
        }
      }
    }
    return out;
  }
  // Gives the own fighter a range, an area size and a shape, the three values the figure rules
  // read. It works on CurrentFight and takes no fight argument, so Field or Ready has to run
  // first. Range and size are narrowed to a byte, so values above 255 would wrap.
  Human& Own(int32_t range, int32_t size, int32_t shape) {
    Human& h = CurrentFight->Own();
    h.StyleBase = static_cast<uint8_t>(range);
    h.StyleBase2 = static_cast<uint8_t>(size);
    h.MoveStyle = shape;
    return h;
  }
};

// The two diagonals are not mirror images. With n = 4 the main diagonal reaches offset 4, as (24,
// 24) shows, while the cross diagonal accepts (23, 17) at offset 3 and refuses (24, 16) at offset
// 4. The centre lies on neither of them.
TEST_F(GridRulesCases, LineTests) {
  struct Case {
    int32_t r, c, n;
    bool main, cross;
  };
  // Centre (20, 20).
  const Case cases[] = {
      {24, 24, 4, true, false}, {16, 16, 4, true, false}, {25, 25, 4, false, false}, {20, 20, 4, false, false},
      {23, 17, 4, false, true}, {17, 23, 4, false, true}, {24, 16, 4, false, false}, {21, 19, 1, false, true},
      {22, 18, 1, false, false}, {22, 18, 2, false, true}, {21, 22, 4, false, false},
  };
  // The smaller n values show that n still limits the cross diagonal: (22, 18) is two steps out,
  // so it is refused with n = 1 and accepted with n = 2.
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.r << "," << k.c << " n=" << k.n);
    EXPECT_EQ(OnMainDiagonal(k.r, k.c, 20, 20, k.n), k.main);
    EXPECT_EQ(OnCrossDiagonal(k.r, k.c, 20, 20, k.n), k.cross);
  }
  struct Ray {
    int32_t r, c, ar, ac;
    bool on;
  };
  // A ray starts next to the centre and runs along the row or column toward the aim. The aim sets
  // the direction but not the length: with the aim at (20, 25), the cell (20, 27) is still on the
  // ray. The centre itself, the opposite side and a diagonal aim give no ray.
  const Ray rays[] = {
      {20, 22, 20, 25, true},  {20, 18, 20, 25, false}, {20, 20, 20, 25, false}, {23, 20, 25, 20, true},
      {17, 20, 25, 20, false}, {17, 20, 15, 20, true},  {21, 21, 25, 25, false}, {20, 27, 20, 25, true},
  };
  for (const Ray& k : rays) {
    SCOPED_TRACE(testing::Message() << "ray " << k.r << "," << k.c << " aim " << k.ar << "," << k.ac);
    EXPECT_EQ(OnRayTowardAim(k.r, k.c, 20, 20, k.ar, k.ac), k.on);
  }
}

// Checks which cells an attacker standing on (20, 20) may aim at, for each pair of mode and shape.
// The last two arguments of CanTargetCell name the fighter: table 1 with slot 0 is the own fighter
// that Own has just set up.
TEST_F(GridRulesCases, TargetFiguresByModeAndShape) {
  TBX_Fight& f = Field(3);
  struct Case {
    int32_t mode, range, size, shape;
    Cells cells;
  };
  Cells cross3;  // row and column of the centre within 3
  for (int32_t k = -3; k <= 3; ++k) {
    cross3.insert({20 + k, 20});
    cross3.insert({20, 20 + k});
  }
  // Shape 3 adds only the main diagonal to the cross, the cells where row and column move the same
  // way. (21, 19) and (19, 21) must stay out, so the figure is not a full eight-way star.
  Cells shape3 = cross3;
  for (int32_t k = 1; k <= 3; ++k) {
    shape3.insert({20 + k, 20 + k});
    shape3.insert({20 - k, 20 - k});
  }
  // Half-size 2 around the centre, rows and columns 18 to 22, is 25 cells. Its corners are at
  // distance 4, so this set also tells a square apart from a diamond of radius 2.
  Cells square2;
  for (int32_t r = 18; r <= 22; ++r) {
    for (int32_t c = 18; c <= 22; ++c) {
      square2.insert({r, c});
    }
  }
  // Half-size 1, the nine cells that range 3 gives under shape 7. Range 1 does not shrink further
  // to a single cell: its case expects the five-cell diamond.
  Cells square1;
  for (int32_t r = 19; r <= 21; ++r) {
    for (int32_t c = 19; c <= 21; ++c) {
      square1.insert({r, c});
    }
  }
  // Size and shape are filled in on purpose where they must not matter. Mode 17 carries size 5 and
  // shape 9 and still expects the plain diamond of range 2, because only modes 3 and 27 look at
  // the shape.
  const Case cases[] = {
      // Other ranged commands reach the diamond of their range.
      {4, 3, 0, 0, Diamond(20, 20, 3)},
      {17, 2, 5, 9, Diamond(20, 20, 2)},
      {5, 0, 0, 0, {{20, 20}}},
      // Martial-art shapes.
      {3, 3, 1, 0, Diamond(20, 20, 3)},
      {27, 3, 1, 10, Diamond(20, 20, 3)},
      {3, 3, 1, 1, cross3},
      {3, 3, 1, 2, cross3},
      {3, 3, 1, 3, shape3},
      // Shape 7: an odd range 5 gives h = 4 and the 5 x 5 square.
      {3, 5, 1, 7, square2},
      {3, 3, 1, 7, square1},
      {3, 1, 1, 7, Diamond(20, 20, 1)},
      // Shapes above 12 and modes that are not ranged reach nothing.
      {3, 3, 1, 13, {}},
      {1, 3, 1, 0, {}},
      {18, 3, 1, 0, {}},
      {22, 3, 1, 0, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << k.mode << " range " << k.range << " shape " << k.shape);
    // The fight is reused across the cases, so all three values are written each time and nothing
    // carries over from the case before.
    Own(k.range, k.size, k.shape);
    EXPECT_EQ(Around([&](int32_t r, int32_t c) { return CanTargetCell(f, r, c, 20, 20, k.mode, 1, 0); }), k.cells);
  }
}

// Checks which cells are hit once an aim is chosen. The attacker stays on (20, 20) and the aim
// moves with the case, because some shapes measure from the attacker, some from the aim and some
// from both.
TEST_F(GridRulesCases, AreaFiguresByModeAndShape) {
  TBX_Fight& f = Field(3);
  struct Case {
    int32_t mode, range, size, shape, aimRow, aimColumn;
    Cells cells;
  };
  Cells even;  // within 2 of the aim (22, 22) and of the aim's parity
  for (const auto& cell : Diamond(22, 22, 2)) {
    // The aim's row and column add up to 44, so cells with an even sum share its parity. The limit
    // of 4 is the attacker's range: of the nine even cells around the aim, (24, 22), (22, 24) and
    // (23, 23) are 6 away from the attacker and drop out, which leaves six.
    if ((cell.first + cell.second) % 2 == 0 && Distance(cell.first, cell.second, 20, 20) <= 4) {
      even.insert(cell);
    }
  }
  Cells tenth;
  for (const auto& cell : Diamond(22, 22, 2)) {
    // The attacker's range of 3 cuts the diamond around the aim down to five cells: (20, 22), (21,
    // 21), (21, 22), (22, 20) and (22, 21). The aim itself is 4 away from the attacker, so it is
    // not part of its own area here.
    if (Distance(cell.first, cell.second, 20, 20) <= 3) {
      tenth.insert(cell);
    }
  }
  // With the aim on the attacker's cell, shape 2 gives the row and column within the range of 2,
  // nine cells in all. The size of 1 in that case has no influence.
  Cells row2;
  for (int32_t k = -2; k <= 2; ++k) {
    row2.insert({20 + k, 20});
    row2.insert({20, 20 + k});
  }
  const Case cases[] = {
      // Other ranged commands hit the diamond of their area size.
      {4, 5, 2, 0, 20, 20, Diamond(20, 20, 2)},
      {20, 5, 0, 0, 20, 20, {{20, 20}}},
      // Martial arts hit by their shape and range, not their size.
      {3, 2, 0, 0, 20, 20, Diamond(20, 20, 2)},
      {27, 2, 1, 2, 20, 20, row2},
      // Shape 8: the square of half-size k around the aim (k = size below 2, else 1).
      {3, 4, 0, 8, 22, 22, {{22, 22}}},
      {3, 4, 5, 8, 22, 22, {{21, 21}, {21, 22}, {21, 23}, {22, 21}, {22, 22}, {22, 23}, {23, 21}, {23, 22}, {23, 23}}},
      {3, 3, 1, 10, 22, 22, tenth},
      {3, 4, 1, 12, 22, 22, even},
      // Shape 5: within the range of the centre and the size of the aim.
      {3, 4, 1, 5, 22, 20, {{22, 20}, {21, 20}, {23, 20}, {22, 19}, {22, 21}}},
      {3, 3, 1, 13, 20, 20, {}},
      {30, 3, 1, 0, 20, 20, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << k.mode << " range " << k.range << " size " << k.size << " shape "
                                    << k.shape);
    Own(k.range, k.size, k.shape);
    // Attacker and aim are separate arguments here, unlike in the target test, which knows only
    // the attacker's cell and the cell being asked about.
    EXPECT_EQ(Around([&](int32_t r, int32_t c) {
                return IsCellInArea(f, r, c, 20, 20, k.aimRow, k.aimColumn, k.mode, 1, 0);
              }),
              k.cells);
  }
}

TEST_F(GridRulesCases, NpcTablesAndTheNeighbourRule) {
  TBX_Fight& f = Field(3);
  struct Case {
    int32_t size, shape;
    bool diagonalNeighbour;
  };
  // A ray of range 4 reaches no diagonal cell by its shape; the neighbour
  // rule adds them only with a size and a shape other than 4 and 5.
  const Case cases[] = {{1, 1, true}, {0, 1, false}, {1, 4, false}, {1, 5, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "size " << k.size << " shape " << k.shape);
    Human& n = Npc(3, 300, 2);
    // Range 1 leaves the diagonal cell (21, 21), at distance 2, outside the shape's own reach. A
    // true answer can therefore come only from the neighbour rule.
    n.StyleBase = 1;
    n.StyleBase2 = static_cast<uint8_t>(k.size);
    n.MoveStyle = k.shape;
    // Table 2 with slot 3 selects the NPC just prepared. The second check below asks the same
    // question for table 1, where nobody was given a style, so an answer taken from the wrong
    // table would show.
    EXPECT_EQ(CanTargetCell(f, 21, 21, 20, 20, 3, 2, 3), k.diagonalNeighbour);
    // The people table's fighter in the same slot is not read.
    EXPECT_FALSE(CanTargetCell(f, 21, 21, 20, 20, 3, 1, 3));
  }
  // Table 4 reads the NPC table for the target test.
  Human& n = Npc(6, 300, 2);
  n.StyleBase = 3;
  n.StyleBase2 = 1;
  n.MoveStyle = 2;
  // Under mode 27 shape 2 counts, so (20, 23) on the attacker's row is reachable and (22, 21), off
  // both row and column, is not. Mode 4 ignores the shape and accepts (22, 21), because its
  // distance of 3 is within the range.
  EXPECT_TRUE(CanTargetCell(f, 20, 23, 20, 20, 27, 4, 6));
  EXPECT_FALSE(CanTargetCell(f, 22, 21, 20, 20, 27, 4, 6));
  EXPECT_TRUE(CanTargetCell(f, 22, 21, 20, 20, 4, 4, 6));
  // Other tables reach nothing.
  EXPECT_FALSE(CanTargetCell(f, 20, 21, 20, 20, 4, 3, 6));
  // Even the attacker's own cell is refused, so the false result comes from the table number and
  // not from range or size.
  EXPECT_FALSE(IsCellInArea(f, 20, 20, 20, 20, 20, 20, 4, 3, 6));
}

// Pins the lookup tables that the formation rules share. In each known row the school equals the
// first two digits of the move id, yet 101902 gives school 0, so an id has to match as a whole.
TEST_F(GridRulesCases, FormationTables) {
  struct Row {
    int32_t moveId, index, school, need, roleA, roleB;
  };
  // The last two rows are ids without a formation. They give 0 for index, school and need, but 10
  // for both roles, so a caller cannot test a role against 0 to find out whether a formation
  // exists.
  const Row rows[] = {
      {101901, 1, 10, 3, 3, 3},   {111301, 2, 11, 7, 2, 11}, {230601, 3, 23, 7, 2, 11}, {261501, 4, 26, 7, 4, 11},
      {190701, 5, 19, 5, 2, 2},   {121201, 6, 12, 4, 2, 11}, {361101, 7, 36, 3, 11, 11}, {212301, 8, 21, 3, 2, 2},
      {223301, 9, 22, 5, 11, 11}, {101902, 0, 0, 0, 10, 10}, {0, 0, 0, 0, 10, 10},
  };
  for (const Row& k : rows) {
    SCOPED_TRACE(k.moveId);
    EXPECT_EQ(FormationIndexOf(k.moveId), k.index);
    EXPECT_EQ(FormationSchoolOf(k.moveId), k.school);
    EXPECT_EQ(FormationNeedOf(k.moveId), k.need);
    EXPECT_EQ(FormationRoleA(k.moveId), k.roleA);
    EXPECT_EQ(FormationRoleB(k.moveId), k.roleB);
  }
  // Classes 0 and 18 share slot 11, so the mapping cannot be reversed with a single value. Classes
  // without a slot of their own, such as 11, 14 and 20, give slot 0.
  const std::pair<int32_t, int32_t> toSlot[] = {{0, 11}, {18, 11}, {12, 2}, {13, 4}, {15, 3}, {11, 0}, {14, 0}, {20, 0}};
  for (const auto& [w, s] : toSlot) {
    EXPECT_EQ(WeaponClassToArtSlot(w), s) << w;
  }
  struct Back {
    int32_t slot, a, b;
  };
  // The way back needs two functions because slot 11 stands for two classes, 0 and 18. Slots with
  // one class return it from both. Slots 0 and 10 return 20, a class that itself maps to slot 0,
  // so no real weapon class matches them.
  const Back backs[] = {{2, 12, 12}, {3, 15, 15}, {4, 13, 13}, {11, 0, 18}, {0, 20, 20}, {10, 20, 20}};
  for (const Back& k : backs) {
    EXPECT_EQ(RoleSlotToWeaponClassA(k.slot), k.a) << k.slot;
    EXPECT_EQ(RoleSlotToWeaponClassB(k.slot), k.b) << k.slot;
  }
}

// Compares each formation with its picture. A string is a grid row and a character a column, and
// the middle character of the middle string is the fighter's own cell. The other tests in
// direction 6 name cells that fit the same pictures.
TEST_F(GridRulesCases, EveryPatternAsPrinted) {
  TBX_Fight& f = Field(3);
  Human& own = f.Own();
  own.Row = own.Column = 10;
  own.Direction = 7;
  const std::pair<int32_t, std::vector<std::string>> patterns[] = {
      {101901, {"00000", "01010", "00100", "00000", "00000"}},
      {111301, {"00000", "00000", "10101", "01010", "10001"}},
      {230601, {"00100", "10001", "00100", "10001", "00100"}},
      {261501, {"00000", "01010", "10101", "01010", "00000"}},
      {190701, {"00000", "00000", "00100", "01010", "10001"}},
      {121201, {"00000", "00000", "00100", "01010", "00100"}},
      {361101, {"00000", "00000", "00100", "01010", "00000"}},
      {212301, {"00000", "00000", "00100", "01010", "00000"}},
      {223301, {"00000", "01010", "00100", "01010", "00000"}},
  };
  for (const auto& [id, rows] : patterns) {
    SCOPED_TRACE(id);
    // Changing the deployed art is enough to switch patterns, because IsInFormationPattern works
    // from the fighter's state and no marks are laid in this test.
    own.DeployArt = id;
    int32_t count = 0;
    for (int32_t k = 0; k < 5; ++k) {
      for (int32_t p = 0; p < 5; ++p) {
        const bool on = rows[k][p] == '1';
        count += on ? 1 : 0;
        // The offset of 8 puts the middle of the 5 x 5 picture on (10, 10). For 101901 the string
        // 01010 at k = 1 therefore means the cells (9, 9) and (9, 11).
        EXPECT_EQ(IsInFormationPattern(f, 8 + k, 8 + p, 0), on) << "row " << k << " position " << p;
      }
    }
    // The need is the number of cells of the pattern.
    EXPECT_EQ(count, FormationNeedOf(id));
    // Row 13 is three below the fighter and so just past the picture's last row, 12. The test must
    // say no there and not read on beyond the table.
    EXPECT_FALSE(IsInFormationPattern(f, 13, 10, 0));
  }
}

TEST_F(GridRulesCases, FormationCellsOfDownOrForeignFightersStay) {
  TBX_Fight& f = Field(3);
  Human& own = f.Own();
  own.Row = own.Column = 10;
  own.Direction = 6;
  own.DeployArt = 101901;  // cells (9,9), (9,11), (10,10)
  own.Down = 1;
  // Kind 4 lays formation cells. While the fighter is down the pass writes no mark and does not
  // raise FormationCellsChanged either.
  MarkBattleCells(f, 4, 0);
  EXPECT_EQ(f.Cell(10, 10).FormationMark, 0);
  EXPECT_EQ(f.FormationCellsChanged, 0);
  own.Down = 0;
  // A cell of the same formation outside the own pattern is left alone.
  f.Cell(10, 11).FormationMark = 1;
  // The cell (10, 11) is no part of the own pattern but carries the same formation id and a camp,
  // as if another fighter had laid it. The next pass must leave it alone while the own formation
  // is deployed.
  f.Cell(10, 11).FormationCamp = 1;
  f.Cell(10, 11).FormationId = 101901;
  MarkBattleCells(f, 4, 0);
  EXPECT_EQ(f.Cell(10, 10).FormationMark, 1);
  EXPECT_EQ(f.Cell(10, 10).FormationRoleA, 3);
  EXPECT_EQ(f.Cell(10, 10).FormationRoleB, 3);
  EXPECT_EQ(f.Cell(10, 11).FormationMark, 1);
  // A cell that is blocked but bare ground still takes the formation.
  own.DeployArt = 0;
  // With no art deployed the same pass works as a clean-up: the mark planted on (10, 11) goes too,
  // which gives the next step an empty start.
  MarkBattleCells(f, 4, 0);
  EXPECT_EQ(f.Cell(10, 11).FormationMark, 0);
  own.DeployArt = 101901;
  // Cleared beforehand so that the zero checked after the pass is the result of that pass and not
  // left over from earlier ones.
  f.FormationNoSpace = 0;
  f.ReachMark(9, 9, 0) = 99;
  MarkBattleCells(f, 4, 0);
  EXPECT_EQ(f.FormationNoSpace, 0);
  EXPECT_EQ(f.Cell(9, 9).FormationMark, 1);
}

// Two neighbours stand on the pattern with the right art and weapon, but the own fighter does not
// qualify. The count stops at 2 of the 3 needed, so nobody joins and nothing is sent.
TEST_F(GridRulesCases, EvaluationRefreshesOwnArtsAndReportsJoining) {
  TBX_Fight& f = Field(3);
  const auto saved = FormationWeaponClass;
  // FormationWeaponClass is a replaceable function, so the test decides what the other fighters
  // hold. Class 15 belongs to slot 3, the only role of formation 101901. The old function is saved
  // first and has to be put back at the end.
  FormationWeaponClass = [](TBX_Fight&, int32_t) { return 15; };
  role.PreparedArts[2] = 1201;
  role.PreparedArts[3] = 1005;
  role.PreparedArts[4] = 1301;
  role.PreparedArts[11] = 3800;
  // Slot 10 holds the formation art. An art becomes a move id by multiplying by 100 and adding 1,
  // so 1019 turns up in CurrentArt as 101901.
  role.PreparedArts[10] = 1019;
  Human& own = f.Own();
  own.ItemSlots[0] = 77;
  own.Row = own.Column = 10;
  own.Direction = 6;
  own.DeployArt = 101901;  // cells (9,9), (9,11), (10,10)
  // The cells must be marked before the evaluation, which counts members by the marks on the grid.
  MarkBattleCells(f, 4, 0);
  Human& a = Person(1, 901, 1);
  a.Row = a.Column = 9;
  Human& b = Person(2, 902, 1);
  b.Row = 9;
  b.Column = 11;
  for (Human* h : {&a, &b}) {
    h->CurrentArt = 101901;
    h->ItemSlots[3] = 1005;
  }
  Drain();
  EvaluateFormations(f);
  // The 77 planted in slot 0 must be gone, which shows that the evaluation rewrites the own slots
  // and does not just fill empty ones. Slots 2 to 4 are taken over unchanged, whereas the prepared
  // 3800 in slot 11 arrives as 2307.
  EXPECT_EQ(own.ItemSlots[0], 0);
  EXPECT_EQ(own.ItemSlots[2], 1201);
  EXPECT_EQ(own.ItemSlots[3], 1005);
  EXPECT_EQ(own.ItemSlots[4], 1301);
  EXPECT_EQ(own.ItemSlots[11], 2307);
  EXPECT_EQ(own.CurrentArt, 101901);
  // The own fighter counts by the role's weapon: none worn here, class 0.
  EXPECT_EQ(a.FormationMembers, 2);
  EXPECT_EQ(own.InFormation, 0);
  EXPECT_TRUE(SentTypes().empty());
  // A fighter of camp 255 on the pattern has no counter and breaks nothing.
  Human& stray = Person(3, 903, 255);
  stray.Row = 30;
  stray.Column = 30;
  f.HighestCamp = 255;
  EvaluateFormations(f);
  EXPECT_EQ(a.FormationMembers, 2);
  FormationWeaponClass = saved;
  for (uint16_t& art : role.PreparedArts) {
    art = 0;
  }
}

// Pins the messages a formation command sends and their order. Drain empties the queue, so each
// comparison sees only what was sent since the last one.
TEST_F(GridRulesCases, FormationCommandBytes) {
  TBX_Fight& f = Field(3);
  Human& own = f.Own();
  own.Direction = 3;
  Drain();
  IssueFormationCommand(f, 1019);
  std::vector<std::string> sent = Drain();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 231);
  // Byte 0 is the message type. The fighter's id takes the next four bytes and the direction, 3,
  // the one after.
  EXPECT_EQ(sent[0].substr(1, 5), I(kOwnId) + Bt(3));
  // Art 1019 is sent as move id 101901, followed by the check value made from the type and that
  // id. Only this leading part is compared; later bytes are not pinned.
  EXPECT_EQ(sent[1].substr(0, 5 + Check(236, {101901}).size()), Bt(236) + I(101901) + Check(236, {101901}));
  // The same formation again is not withdrawn first.
  IssueFormationCommand(f, 1019);
  EXPECT_EQ(SentTypes(), (std::vector<int>{231, 236}));
  // A formation art with an array running first drops the array.
  own.GroupFormation = 412701;
  IssueFormationCommand(f, 1113);
  sent = Drain();
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[0].substr(1, 4), I(0));
  EXPECT_EQ(static_cast<uint8_t>(sent[1][0]), 231);
  EXPECT_EQ(sent[2].substr(1, 4), I(0));
  EXPECT_EQ(sent[3].substr(1, 4), I(111301));
  EXPECT_EQ(own.DeployArt, 111301);
}

TEST_F(GridRulesCases, DissolvingEmptiesTheRoleSlotsOfTheCamp) {
  TBX_Fight& f = Field(3);
  Human& own = f.Own();
  own.Row = own.Column = 10;
  own.Direction = 6;
  own.DeployArt = 111301;  // roles 2 and 11
  MarkBattleCells(f, 4, 0);
  Human& mate = Person(1, 901, 1);
  Human& foe = Person(2, 902, 2);
  // All three fighters get identical values, so differences afterwards come only from camp and
  // role. The third argument of Person is the camp: the mate shares camp 1 and the foe has camp 2.
  for (Human* h : {&own, &mate, &foe}) {
    h->ItemSlots[2] = 1101;
    h->ItemSlots[3] = 1005;
    h->ItemSlots[11] = 1102;
    h->CurrentArt = 111301;
    h->FormationMembers = 2;
  }
  f.FormationNoSpace = 1;
  f.FormationCellsChanged = 1;
  DissolveFormation(f, 0);
  EXPECT_EQ(own.ItemSlots[2], 0);
  EXPECT_EQ(own.ItemSlots[11], 0);
  // Slot 3 is no role of formation 111301, so its art survives. Only the slots of roles 2 and 11
  // are emptied.
  EXPECT_EQ(own.ItemSlots[3], 1005);
  for (Human* h : {&own, &mate}) {
    EXPECT_EQ(h->FormationMembers, 0);
    EXPECT_EQ(h->CurrentArt, 0);
  }
  EXPECT_EQ(foe.ItemSlots[2], 1101);
  EXPECT_EQ(foe.CurrentArt, 111301);
  EXPECT_EQ(f.FormationNoSpace, 0);
  EXPECT_EQ(f.Cell(10, 8).FormationMark, 0);  // pattern row 2 as printed: 10101
}

// Fixture for the marks the player sees while choosing a command. Ready builds a fight in which a
// plain cell near the fighter gets its mark, and each case then spoils one condition, so a missing
// mark points to that condition.
class MarkCases : public GridRulesCases {
 protected:
  // The fighter stands on (20, 20) with 3 move points, attack range 3 and leap range 2. The action
  // mode decides which kind of mark may be set. A case that calls Ready again ends the previous
  // battle first.
  TBX_Fight& Ready(int32_t mode) {
    TBX_Fight& f = Field(3, 1000, 40);
    Human& own = f.Own();
    own.Row = own.Column = 20;
    own.Arrived = 1;
    own.Range = 3;
    own.StyleBase = 3;
    own.JumpRange = 2;
    f.CommandState.OwnActionMode() = static_cast<uint8_t>(mode);
    return f;
  }
  // Scans the whole 40 x 40 field for one kind of mark. The member pointer chooses the field, so
  // move, target and area marks share this helper.
  static Cells Marked(TBX_Fight& f, uint8_t FieldGridCell::*mark) {
    Cells out;
    for (int32_t r = 0; r < 40; ++r) {
      for (int32_t c = 0; c < 40; ++c) {
        if (f.Cell(r, c).*mark != 0) {
          out.insert({r, c});
        }
      }
    }
    return out;
  }
};

TEST_F(MarkCases, WalkCellConditions) {
  struct Case {
    const char* name;
    uint8_t ground, busy, down, arrived, mode;
    uint16_t ownOccupancy, cost;
    bool marked;
  };
  const Case cases[] = {
      {"plain", 0, 0, 0, 1, 1, 0, 2, true},        {"ground 1", 1, 0, 0, 1, 1, 0, 2, true},
      {"ground 5", 5, 0, 0, 1, 1, 0, 2, true},     {"ground 3", 3, 0, 0, 1, 1, 0, 2, false},
      {"ground 9", 9, 0, 0, 1, 1, 0, 2, false},    {"busy", 0, 1, 0, 1, 1, 0, 2, false},
      {"down", 0, 0, 1, 1, 1, 0, 2, false},        {"not ready", 0, 0, 0, 0, 1, 0, 2, false},
      {"attack mode", 0, 0, 0, 1, 2, 0, 2, false}, {"cost equal", 0, 0, 0, 1, 1, 0, 3, true},
      {"cost above", 0, 0, 0, 1, 1, 0, 4, false},  {"own camp 3", 0, 0, 0, 1, 1, 3, 2, true},
      {"own camp 4", 0, 0, 0, 1, 1, 4, 2, false},
  };
  // The limits are inclusive. A cost of 3 equals the move points and passes while 4 fails, and an
  // own-camp occupancy of 3 passes while 4 fails.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TBX_Fight& f = Ready(k.mode);
    f.ActionBusy = k.busy;
    f.Own().Down = k.down;
    f.Own().Arrived = k.arrived;
    f.Cell(21, 21).GroundKind = k.ground;
    f.ReachMark(21, 21, 0) = k.cost;
    f.Occupancy(21, 21, 1) = k.ownOccupancy;
    // The mark starts as the opposite of what is expected. The call therefore has to set it when
    // the cell qualifies and actively clear it when it does not; doing nothing fails in both
    // directions.
    f.Cell(21, 21).MoveMark = k.marked ? 0 : 1;
    MarkWalkCell(f, 21, 21);
    EXPECT_EQ(f.Cell(21, 21).MoveMark, k.marked ? 1 : 0);
    screen.EndBattle();
  }
}

// A leap is checked against two limits: the cell's step cost against the 3 move points, and the
// reach cost against the leap range of 2. The first case sits exactly on both, and the next two
// exceed one each. Mode 1 sets no leap mark even when both are low.
TEST_F(MarkCases, LeapNeedsTheStepCostAndItsOwnMode) {
  struct Case {
    uint8_t mode, stepCost;
    uint16_t cost;
    bool marked;
  };
  // Leap range 2, move points 3.
  const Case cases[] = {{18, 3, 2, true}, {18, 4, 2, false}, {18, 1, 3, false}, {1, 1, 1, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << int(k.mode) << " " << int(k.stepCost) << " " << k.cost);
    TBX_Fight& f = Ready(k.mode);
    f.Walk(21, 20).CellLevel = k.stepCost;
    f.ReachMark(21, 20, 0) = k.cost;
    MarkLeapCell(f, 21, 20);
    EXPECT_EQ(f.Cell(21, 20).MoveMark, k.marked ? 1 : 0);
    screen.EndBattle();
  }
}

// Attack marks need a ranged mode, a fighter who is ready and no action in progress. The cell (20,
// 22) is 2 away, within the attack range of 3, so distance never decides a case here.
TEST_F(MarkCases, AttackCellConditions) {
  struct Case {
    const char* name;
    int32_t mode;
    uint16_t reach;
    uint8_t arrived, busy;
    bool marked;
  };
  const Case cases[] = {
      {"ranged", 4, 0, 1, 0, true},       {"reach 99", 4, 99, 1, 0, true}, {"reach 100", 4, 100, 1, 0, false},
      {"walk mode", 1, 0, 1, 0, false},   {"not ready", 4, 0, 0, 0, false}, {"busy", 4, 0, 1, 1, false},
      {"mode 22", 22, 0, 1, 0, false},    {"mode 27", 27, 0, 1, 0, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TBX_Fight& f = Ready(k.mode);
    f.Own().Arrived = k.arrived;
    f.ActionBusy = k.busy;
    // Attacks read layer 1 of the reach marks, whereas walking and leaping read layer 0. The limit
    // is far looser too: 99 still passes and 100 does not.
    f.ReachMark(20, 22, 1) = k.reach;
    f.Cell(20, 22).TargetMark = k.marked ? 0 : 1;
    MarkAttackCell(f, 20, 22);
    EXPECT_EQ(f.Cell(20, 22).TargetMark, k.marked ? 1 : 0);
    screen.EndBattle();
  }
}

TEST_F(MarkCases, AreaMarksUniteTheFiguresAroundHoverAndAttacker) {
  struct Case {
    int32_t shape;
    Cells area;
  };
  // Range 3, hovered cell (20, 23).
  const Case cases[] = {
      // A ray exists only from the attacker toward the hovered cell.
      {1, {{20, 21}, {20, 22}, {20, 23}}},
      // Shape 0: the figure around the attacker covers every attack mark.
      {0, Diamond(20, 20, 3)},
      // Shape 10 counts around the hovered cell only.
      {10, {{20, 21}, {20, 22}, {20, 23}, {19, 22}, {21, 22}, {19, 23}, {21, 23}, {18, 23}, {22, 23}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.shape);
    TBX_Fight& f = Ready(3);
    Own(3, 1, k.shape);
    f.HoverRow = 20;
    f.HoverColumn = 23;
    // Attack marks come first, because the area pass depends on them: it marks nothing unless the
    // hovered cell carries one, and it marks only cells that have one themselves.
    MarkBattleCells(f, 2, 0);
    ASSERT_EQ(f.Cell(20, 23).TargetMark, 1);
    MarkBattleCells(f, 5, 0);
    Cells expected;
    for (const auto& cell : k.area) {
      // The listed figures are cut down to the attack marks. Under shape 10, for example, (18, 23)
      // lies within 2 of the hovered cell but 5 away from the attacker, beyond the range of 3.
      if (f.Cell(cell.first, cell.second).TargetMark != 0) {
        expected.insert(cell);
      }
    }
    EXPECT_EQ(Marked(f, &FieldGridCell::AreaMark), expected);
    screen.EndBattle();
  }
  // No area mark when the hovered cell carries no attack mark.
  TBX_Fight& f = Ready(4);
  Own(3, 2, 0);
  f.HoverRow = 30;
  f.HoverColumn = 30;
  MarkBattleCells(f, 2, 0);
  MarkBattleCells(f, 5, 0);
  EXPECT_TRUE(Marked(f, &FieldGridCell::AreaMark).empty());
}

TEST_F(MarkCases, SquareRadiusAndScreenPoints) {
  TBX_Fight& f = Ready(1);
  // The view offset differs in sign and size between x and y, so a swapped axis or a wrong sign
  // would show in the screen points.
  f.ViewX = 100;
  f.ViewY = -40;
  for (int32_t r = 0; r < 40; ++r) {
    for (int32_t c = 0; c < 40; ++c) {
      int32_t x = 0, y = 0;
      CellCorner(f, r, c, x, y);
      f.Cell(r, c).FieldX = x;
      f.Cell(r, c).FieldY = y;
    }
  }
  // The radius comes from the own fighter, the square from the slot's cell.
  Human& other = Person(1, 901, 1);
  other.Row = 5;
  other.Column = 5;
  f.Own().Range = 2;
  // Slot 1 stands on (5, 5) while the range of 2 belongs to the own fighter on (20, 20), so the
  // marks cover rows and columns 3 to 7. Corners are included: the pass walks a square and not a
  // diamond.
  MarkBattleCells(f, 1, 1);
  Cells square;
  for (int32_t r = 3; r <= 7; ++r) {
    for (int32_t c = 3; c <= 7; ++c) {
      square.insert({r, c});
    }
  }
  EXPECT_EQ(Marked(f, &FieldGridCell::MoveMark), square);
  EXPECT_EQ(f.Cell(7, 7).CellX, f.Cell(7, 7).FieldX + 100);
  EXPECT_EQ(f.Cell(7, 7).CellY, f.Cell(7, 7).FieldY - 40);
  // One step outside the square the screen point is still 0, so a pass refreshes only the cells it
  // visits and others keep their old values.
  EXPECT_EQ(f.Cell(8, 8).CellX, 0);
  // Any other kind refreshes the screen points within 10 and marks nothing.
  f.CommandState.OwnActionMode() = 0;
  MarkBattleCells(f, 7, 0);
  EXPECT_EQ(f.Cell(30, 30).CellX, f.Cell(30, 30).FieldX + 100);
  // Row 31 is 11 away from the fighter's row 20 and stays untouched, while (30, 30) is the corner
  // of the refreshed square.
  EXPECT_EQ(f.Cell(31, 30).CellX, 0);
  EXPECT_EQ(Marked(f, &FieldGridCell::MoveMark), square);
  // Cells off the field are skipped.
  f.Walk(20, 21).Walkable = 0;
  // The mark is planted so that skipping can be told from clearing: it must survive although the
  // cell is inside the range. The mark on (20, 22) proves that the pass did run.
  f.Cell(20, 21).MoveMark = 1;
  f.CommandState.OwnActionMode() = 1;
  f.Own().Range = 3;
  MarkBattleCells(f, 1, 0);
  EXPECT_EQ(f.Cell(20, 21).MoveMark, 1);
  EXPECT_EQ(f.Cell(20, 22).MoveMark, 1);
}

}  // namespace

namespace {

// Formation index 7 (school 36, need 3, roles 11 and 11): role slot 11 asks
// for no weapon (class 0), which every member here carries.
TEST_F(GridRulesCases, OwnJoiningAndLeavingIsReported) {
  TBX_Fight& f = Field(3);
  const auto saved = FormationWeaponClass;
  // Class 0 leads to slot 11, the one role of this formation, so the two others qualify along with
  // the own fighter and the need of 3 can be met.
  FormationWeaponClass = [](TBX_Fight&, int32_t) { return 0; };
  role.PreparedArts[10] = 3611;
  role.PreparedArts[11] = 3611;
  Human& own = f.Own();
  own.Row = own.Column = 10;
  own.Direction = 6;
  own.DeployArt = 361101;  // cells (10,10), (11,9), (11,11)
  MarkBattleCells(f, 4, 0);
  Human& a = Person(1, 901, 1);
  a.Row = 11;
  a.Column = 9;
  Human& b = Person(2, 902, 1);
  b.Row = 11;
  b.Column = 11;
  for (Human* h : {&a, &b}) {
    h->CurrentArt = 361101;
    h->ItemSlots[11] = 3611;
  }
  Drain();
  EvaluateFormations(f);
  EXPECT_EQ(own.FormationMembers, 3);
  EXPECT_EQ(own.InFormation, 1);
  EXPECT_EQ(b.InFormation, 1);
  std::vector<std::string> sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 232);
  // The byte after type 232 tells the direction of the change: 1 for joining, 0 for leaving. A
  // second evaluation without a change sends nothing, so the message follows the change and not
  // the state.
  EXPECT_EQ(static_cast<uint8_t>(sent[0][1]), 1);
  EvaluateFormations(f);
  EXPECT_TRUE(Drain().empty());
  // One member steps off the pattern: the own fighter leaves, once.
  b.Column = 12;
  EvaluateFormations(f);
  EXPECT_EQ(own.InFormation, 0);
  sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 232);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][1]), 0);
  // Dropping the own formation empties its cells and withdraws it.
  CancelOwnFormation(f);
  EXPECT_EQ(f.Cell(11, 9).FormationMark, 0);
  EXPECT_EQ(f.Cell(10, 10).FormationMark, 0);
  sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 5), Bt(236) + I(0));
  FormationWeaponClass = saved;
  role.PreparedArts[10] = role.PreparedArts[11] = 0;
}

}  // namespace

namespace {

// Every element is placed at 0, 0, so the expected row and column come from the battle number and
// the type. Type 104, for instance, starts at row 23, 25 or 54 in the three battles listed.
TEST_F(GridRulesCases, StructureFootprintsAndOffsetsByBattleAndType) {
  struct Case {
    int32_t number;
    const char* name;
    int32_t width, height;
    int32_t kind, drawX, drawY, row, column, rows, columns;
  };
  // Picture 101 x 81: the offsets truncate toward zero.
  const Case cases[] = {
      {990000, "102", 101, 81, 50024, 44, 66, 33, 36, 1, 3},
      {990000, "2103", 101, 81, 50024, 44, 66, 34, 41, 2, 2},
      {990000, "104", 101, 81, 50024, 44, 66, 23, 31, 1, 3},
      {990000, "105", 101, 81, 50024, 44, 66, 23, 36, 1, 3},
      {990000, "106", 101, 81, 50024, 44, 66, 23, 39, 2, 2},
      {990100, "104", 101, 81, 50024, 44, 66, 25, 29, 1, 3},
      {990100, "105", 101, 81, 50024, 44, 66, 25, 34, 1, 3},
      {990100, "106", 101, 81, 50024, 44, 66, 25, 37, 2, 2},
      {990200, "101", 101, 81, 50024, 44, 66, 44, 44, 2, 3},
      {990200, "102", 101, 81, 50024, 44, 66, 44, 49, 2, 3},
      {990200, "103", 101, 81, 50024, 44, 66, 45, 54, 2, 3},
      {990200, "104", 101, 81, 50024, 44, 66, 54, 44, 1, 3},
      {990200, "105", 101, 81, 50024, 44, 66, 54, 48, 1, 3},
      {990200, "106", 101, 81, 50024, 44, 66, 54, 52, 2, 2},
      // Types 101..107 in other battles get no footprint.
      {990300, "101", 101, 81, 50024, 44, 66, 0, 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.number << " " << k.name);
    TBX_Fight& f = Field(8, k.number);
    f.FieldWidth = 9600;
    f.FieldHeight = 3200;
    LoadBattleStructures(f, {SceneElement{k.name, 0, 0, k.width, k.height}});
    const BattleStructure& s = f.LargeNpcs[0];
    EXPECT_EQ(s.InUse, 1);
    EXPECT_EQ(s.RuleValue, k.kind);
    EXPECT_EQ(s.DrawX, k.drawX);
    EXPECT_EQ(s.DrawY, k.drawY);
    EXPECT_EQ(s.Row, k.row);
    EXPECT_EQ(s.Column, k.column);
    EXPECT_EQ(s.Depth, k.rows);
    EXPECT_EQ(s.Width, k.columns);
    screen.EndBattle();
  }
  struct Offset {
    const char* name;
    int32_t kind, drawX, drawY;
  };
  // Picture 61 x 91.
  const Offset offsets[] = {
      {"201", 50023, 30, 68}, {"205", 50022, 24, 56}, {"203", 50022, 24, 76}, {"250", 0, 24, 76}, {"107", 50021, 20, 48},
  };
  for (const Offset& k : offsets) {
    SCOPED_TRACE(k.name);
    TBX_Fight& f = Field(8, 990100);
    f.FieldWidth = 9600;
    f.FieldHeight = 3200;
    LoadBattleStructures(f, {SceneElement{k.name, 0, 0, 61, 91}});
    const BattleStructure& s = f.LargeNpcs[0];
    EXPECT_EQ(s.RuleValue, k.kind);
    EXPECT_EQ(s.DrawX, k.drawX);
    EXPECT_EQ(s.DrawY, k.drawY);
    // Types beginning with 2 take a single cell. The remaining one, 107, covers three rows and two
    // columns in this battle.
    if (k.name[0] == '2') {
      EXPECT_EQ(s.Depth, 1);
      EXPECT_EQ(s.Width, 1);
    } else {
      EXPECT_EQ(s.Depth, 3);
      EXPECT_EQ(s.Width, 2);
    }
    screen.EndBattle();
  }
}

// An array has five cells around its owner. Each kind counts on a counter of its own, index kind -
// 1, so arrays of different kinds can overlap on a cell without mixing.
TEST_F(GridRulesCases, ArrayFiguresOfEveryKind) {
  struct Case {
    int32_t kind;
    std::vector<std::pair<int32_t, int32_t>> offsets;  // (column, row)
  };
  const Case cases[] = {
      {1, {{0, 0}, {-2, 0}, {-1, -1}, {1, 1}, {2, 2}}},
      {2, {{0, 0}, {-2, 0}, {-1, -1}, {1, -1}, {2, 0}}},
      {3, {{0, 0}, {-2, -2}, {-1, -1}, {1, 1}, {1, 2}}},
      {4, {{0, 0}, {-1, 1}, {-1, 2}, {1, -1}, {1, -2}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind);
    TBX_Fight& f = Field(3);
    Human& own = f.Own();
    own.Row = 20;
    own.Column = 30;
    LayArray(f, 0, k.kind);
    Cells expected;
    for (size_t i = 0; i < k.offsets.size(); ++i) {
      const int32_t r = 20 + k.offsets[i].second, c = 30 + k.offsets[i].first;
      expected.insert({r, c});
      // The recorded cells hold the column first and the row second, the reverse of the row-first
      // order used for the grid. For kind 1 the entry (-2, 0) becomes column 28 and row 20.
      EXPECT_EQ(own.FormationCells[i][0], c) << i;
      EXPECT_EQ(own.FormationCells[i][1], r) << i;
    }
    Cells counted;
    for (int32_t r = 15; r <= 25; ++r) {
      for (int32_t c = 25; c <= 35; ++c) {
        for (int32_t j = 0; j < 4; ++j) {
          if (f.Cell(r, c).FormationCount[j] != 0) {
            EXPECT_EQ(j, k.kind - 1);
            EXPECT_EQ(f.Cell(r, c).FormationCount[j], 1);
            counted.insert({r, c});
          }
        }
      }
    }
    EXPECT_EQ(counted, expected);
    // Removing clears the counters, the recorded cells and the state bytes.
    own.GroupFormation = (k.kind + 4126) * 100 + 1;
    own.FormationProgress = own.FormationBonus = own.FormationFormed = 1;
    RemoveArray(f, 0);
    for (const auto& cell : expected) {
      EXPECT_EQ(f.Cell(cell.first, cell.second).FormationCount[k.kind - 1], 0);
    }
    EXPECT_EQ(own.FormationCells[4][0], 0);
    EXPECT_EQ(own.FormationCells[4][1], 0);
    EXPECT_EQ(own.FormationProgress, 0);
    EXPECT_EQ(own.FormationBonus, 0);
    EXPECT_EQ(own.FormationFormed, 0);
    screen.EndBattle();
  }
  // An id outside the array moves removes nothing.
  TBX_Fight& f = Field(3);
  Human& own = f.Own();
  own.Row = own.Column = 20;
  LayArray(f, 0, 1);
  // By the same formula this id would stand for kind 0, which does not exist. The counter and the
  // id must both stay as they are.
  own.GroupFormation = 412601;
  RemoveArray(f, 0);
  EXPECT_EQ(own.GroupFormation, 412601);
  EXPECT_EQ(f.Cell(20, 20).FormationCount[0], 1);
  // A fighter on row 250 skips the cells below the grid.
  own.Row = 250;
  own.Column = 100;
  LayArray(f, 0, 1);
  EXPECT_EQ(f.Cell(250, 100).FormationCount[0], 1);
  EXPECT_EQ(own.FormationCells[3][1], 21);  // the earlier entry stays
}

}  // namespace

namespace {

// Two separate rules decide whether a formation has room. Battles of the zoned kinds refuse rows
// inside the zone, while other kinds refuse by battle number, whatever the row.
TEST_F(GridRulesCases, FormationRoomLeavesOutTheSafeZone) {
  struct Case {
    uint8_t kind;
    int32_t number, row;
  };
  const Case cases[] = {{5, 1000, 90}, {5, 1000, 50}, {15, 1000, 90}, {13, 9601, 90}, {5, 9602, 50}, {4, 9603, 50}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << int(k.kind) << " " << k.number << " row " << k.row);
    TBX_Fight& f = Field(k.kind, k.number);
    Human& own = f.Own();
    own.Row = static_cast<uint8_t>(k.row);
    own.Column = 10;
    own.Direction = 6;
    own.DeployArt = 101901;  // rows row - 1 (two cells) and row
    MarkBattleCells(f, 4, 0);
    // Marking the cells can touch this flag as well, so it is cleared to make the result come from
    // CheckFormationSpace alone.
    f.FormationNoSpace = 0;
    CheckFormationSpace(f);
    const bool zoned = k.kind == 5 || k.kind == 11 || k.kind == 13 || k.kind == 15;
    bool fails = false;
    if (zoned) {
      // The pattern covers the fighter's row and the one above it, and a single cell in the zone
      // is enough to fail. The expectation asks IsInSafeZone for both rows, so it follows the
      // zone's borders without repeating them here.
      fails = IsInSafeZone(f, k.row) || IsInSafeZone(f, k.row - 1);
    } else {
      // The number counts only for kinds without a zone: 9603 fails with kind 4, while 9601 with
      // kind 13 and 9602 with kind 5 are judged by their rows.
      fails = k.number >= 9601 && k.number <= 9603;
    }
    EXPECT_EQ(f.FormationNoSpace, fails ? 1 : 0);
    screen.EndBattle();
  }
}

}  // namespace
