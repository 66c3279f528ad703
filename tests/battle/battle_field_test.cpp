// The battle field: occupancy and footprints, the shared draw, the diamond
// grid, the draw list's order, fighter set-up, directions and counts, start
// placement, the field set-up and its battle set files.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>

#include "battle/battle_fields.h"
#include "battle/battle_grid.h"
#include "battle/bx_field.h"
#include "battle/bx_msg_common.h"
#include "battle/bx_occupancy.h"
#include "battle/bx_placement.h"
#include "battle/bx_role_tables.h"
#include "battle/bx_rules.h"
#include "battle/bx_setup.h"
#include "battle/bx_steps.h"
#include "battle_field_files.h"
#include "battle_fixture.h"
#include "chars/gk_player.h"
#include "platform/errors.h"
#include "res/gk_file.h"
#include "res/npc_table.h"
#include "support/temp_dir.h"
#include "world/map/tev_objarray.h"
#include "world/map/vrn_scenehandle.h"

namespace {

// Adds to the shared battle fixture a way to open walkable ground and a short reader for the
// occupancy counters. Where a test loops over cases with one fight each, it deletes CurrentFight
// and nulls the pointer at the end of the pass, so the next Start does not meet the old fight.
class BattleFieldTest : public BattleTest {
 protected:
  // A field whose cells 0..extent are all walkable.
  TBX_Fight& Field(uint8_t kind, int32_t extent = 20) {
    TBX_Fight& f = Start(kind);
    // Both bounds are inclusive: extent 4 opens 25 cells. Only Walkable is set, so a test that
    // depends on GridExtent must set that itself.
    for (int32_t r = 0; r <= extent; ++r)
      for (int32_t c = 0; c <= extent; ++c) f.Walk(r, c).Walkable = 1;
    return f;
  }
  // The counter comes back as uint16_t, but arithmetic on it promotes to int, so a difference
  // below zero stays negative instead of wrapping.
  static uint16_t Occ(TBX_Fight& f, int32_t r, int32_t c, int32_t camp = 1) { return f.Occupancy(r, c, camp); }
};

TEST_F(BattleFieldTest, FootprintsMarkTheirCellsAndUnmarkingRestoresEveryCounter) {
  struct Case {
    int32_t size, row, column;
    std::vector<std::array<int32_t, 3>> cells;  // row, column, amount
  };
  // The given cell is the highest row and column of a block: size 3 at (2, 2) covers rows and
  // columns 0 to 2, size 4 at (5, 5) covers 4 to 5. Size 3 at (1, 5) loses its row -1 and keeps
  // six cells. The common size puts 99 on its own cell and 1 on each side neighbour; at (0, 0) two
  // of those neighbours fall outside the grid.
  const std::vector<Case> cases = {
      {0, 0, 0, {{0, 0, 99}, {1, 0, 1}, {0, 1, 1}}},
      {3, 2, 2, {{0, 0, 99}, {0, 1, 99}, {0, 2, 99}, {1, 0, 99}, {1, 1, 99}, {1, 2, 99}, {2, 0, 99}, {2, 1, 99},
                 {2, 2, 99}}},
      {3, 1, 5, {{0, 3, 99}, {0, 4, 99}, {0, 5, 99}, {1, 3, 99}, {1, 4, 99}, {1, 5, 99}}},
      {4, 5, 5, {{4, 4, 99}, {4, 5, 99}, {5, 4, 99}, {5, 5, 99}}},
      // Size 5 outside the siege kinds is the common size.
      {5, 5, 5, {{5, 5, 99}, {4, 5, 1}, {6, 5, 1}, {5, 4, 1}, {5, 6, 1}}},
  };
  for (const Case& c : cases) {
    TBX_Fight& f = Field(4);
    f.BattleNumber = 100;
    // A count that was there before, on a cell none of the footprints touch. It must survive both
    // calls, which rules out marking or clearing by plain assignment over an area.
    f.Occupancy(3, 3, 1) = 7;
    MarkFootprint(f, 1, c.row, c.column, 1, c.size);
    int32_t total = 0;
    // The sum over a 9 by 9 area catches marks on cells the case does not list; the listed cells
    // reach no further than row and column 6.
    for (int32_t r = 0; r <= 8; ++r)
      for (int32_t col = 0; col <= 8; ++col) total += Occ(f, r, col) - (r == 3 && col == 3 ? 7 : 0);
    int32_t expected = 0;
    for (const auto& cell : c.cells) {
      EXPECT_EQ(Occ(f, cell[0], cell[1]) - (cell[0] == 3 && cell[1] == 3 ? 7 : 0), cell[2])
          << "size " << c.size << " cell " << cell[0] << "," << cell[1];
      expected += cell[2];
    }
    EXPECT_EQ(total, expected) << "size " << c.size;
    // Unmarking takes the same camp, cell, mode and size as marking, since the amounts to take
    // back follow from them.
    UnmarkFootprint(f, 1, c.row, c.column, 1, c.size);
    for (int32_t r = 0; r <= 8; ++r)
      for (int32_t col = 0; col <= 8; ++col) EXPECT_EQ(Occ(f, r, col), r == 3 && col == 3 ? 7 : 0);
    // Reading a row outside the grid gives 0, even after a footprint cut off by the edge.
    EXPECT_EQ(f.Occupancy(-1, 0, 1), 0);
    delete CurrentFight;
    CurrentFight = nullptr;
  }
}

TEST_F(BattleFieldTest, CountersSaturateAndModesAndOffFieldCellsAreRespected) {
  TBX_Fight& f = Field(4);
  f.Occupancy(2, 2, 1) = 65500;
  // The arguments after the fight are mode, camp, row, column and amount. 65500 + 99 is 65599,
  // which must stop at 65535; wrapped to 16 bits it would read 63.
  AddOccupancy(f, 1, 1, 2, 2, 99);
  EXPECT_EQ(Occ(f, 2, 2), 65535);
  // The counter starts at 0, so taking 99 away must stop there and not wrap to 65437.
  SubtractOccupancy(f, 1, 1, 3, 3, 99);
  EXPECT_EQ(Occ(f, 3, 3), 0);
  // Mode 0 keeps the start areas; mode 2 changes nothing.
  f.Walk(4, 4).AreaCamp = 2;
  // Cell (4, 4) belongs to a start area and (4, 5) does not, so in mode 0 the same call counts on
  // one and not on the other.
  AddOccupancy(f, 0, 1, 4, 4, 99);
  AddOccupancy(f, 0, 1, 4, 5, 99);
  AddOccupancy(f, 2, 1, 4, 6, 99);
  EXPECT_EQ(Occ(f, 4, 4), 0);
  EXPECT_EQ(Occ(f, 4, 5), 99);
  EXPECT_EQ(Occ(f, 4, 6), 0);
  // A cell off the field is counted up and never counted down again.
  f.Walk(30, 30).Walkable = 0;
  AddOccupancy(f, 1, 1, 30, 30, 99);
  SubtractOccupancy(f, 1, 1, 30, 30, 99);
  EXPECT_EQ(Occ(f, 30, 30), 99);
}

// The draw adds its argument to FightSeed, keeps the sum modulo 256 as k, reads table entry k *
// 256 + k and reduces it by the second argument.
TEST_F(BattleFieldTest, TheSharedDrawReadsTheDiagonalOfTheTable) {
  TBX_Fight& f = Start(1);
  screen.RandomTab[4 * 256 + 4] = 20;
  // A decoy beside the diagonal: reading column 5 of row 4 would give 99 % 7 = 1 instead of 20 % 7
  // = 6.
  screen.RandomTab[4 * 256 + 5] = 99;
  f.FightSeed = 250;
  // 250 + 10 = 260, which is 4 modulo 256, so entry (4, 4) is read. The seeds 260 and 250 + 768
  // below lead to the same entry.
  EXPECT_EQ(f.RandomFromTable(10, 7), 20 % 7);
  f.FightSeed = 260;
  EXPECT_EQ(f.RandomFromTable(0, 7), 20 % 7);
  f.FightSeed = 250 + 256 * 3;
  EXPECT_EQ(f.RandomFromTable(10, 7), 20 % 7);
  // The sum now ends at 5, and the draw must read (5, 5), not the 99 at (4, 5).
  EXPECT_EQ(f.RandomFromTable(11, 7), 0);
  // A limit of 0 gives 0 rather than a division by zero.
  EXPECT_EQ(f.RandomFromTable(10, 0), 0);
}

TEST_F(BattleFieldTest, OnScreenTestsStoreTheirAnswer) {
  TBX_Fight& f = Start(1);
  struct Case {
    int32_t x, y;
    bool on;
  };
  // The points sit on the limits: x from -96 up to 899 and y from -32 up to 699 count as on the
  // screen. The lower limits are one cell's width and height.
  for (const Case& c : {Case{-96, -32, true}, Case{899, 699, true}, Case{900, 0, false}, Case{0, 700, false}}) {
    f.Cell(1, 1).CellX = c.x;
    f.Cell(1, 1).CellY = c.y;
    EXPECT_EQ(f.CellOnScreen(1, 1), c.on) << c.x << "," << c.y;
    // The answer is also kept in the cell, so later code can read it without testing again; a
    // negative answer must overwrite an earlier 1.
    EXPECT_EQ(f.Cell(1, 1).OnScreen, c.on ? 1 : 0);
  }
  // The test for a point allows a wider margin than the one for a cell: -200 and 799 are both
  // refused there and accepted here.
  EXPECT_TRUE(f.PointOnScreen(-200, 799));
  EXPECT_FALSE(f.PointOnScreen(1000, 0));
}

TEST(BattleGrid, ScreenToCellUndoesCellToScreenAndNeverGoesNegative) {
  // The four view numbers are x offset, y offset, width and height. The second view has a negative
  // offset and an odd height, so integer halving matters in the round trip.
  for (const auto& view : {std::array<int32_t, 4>{0, 0, 800, 500}, std::array<int32_t, 4>{-37, 52, 1200, 901}})
    for (int32_t r : {0, 1, 7, 30, 120})
      for (int32_t c : {0, 2, 9, 31, 200}) {
        int32_t x = 0, y = 0, rr = -1, cc = -1;
        CellToScreen(r, c, view[0], view[1], view[2], view[3], x, y);
        ScreenToCell(x, y, view[0], view[1], view[2], view[3], rr, cc);
        EXPECT_EQ(rr, r);
        EXPECT_EQ(cc, c);
      }
  int32_t r = -1, c = -1;
  // The unclamped result is near row -25, column -23; both are raised to 0.
  ScreenToCell(400, -1000, 0, 0, 800, 500, r, c);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(c, 0);
  // Here the raw cell is about row 4, column -14. Only the column needs raising, which is why the
  // row is merely checked not to be negative.
  ScreenToCell(-500, -400, 0, 0, 800, 500, r, c);
  EXPECT_EQ(c, 0);
  EXPECT_GE(r, 0);
  // A wide object whose corner lies 296 pixels left of the screen still
  // reaches into it; its cell counts as on the screen.
  EXPECT_TRUE(GridCellOnScreen(4, 0, -296 - 400 + 96 + 192, 0, 800, 0, 0, 1));
  // A cell's left corner is offset + width / 2 - 96 + 48 * (column - row). For row 4, column 0 and
  // width 800 the terms 400, 96 and 192 cancel, leaving -297, one pixel past the limit.
  EXPECT_FALSE(GridCellOnScreen(4, 0, -297 - 400 + 96 + 192, 0, 800, 0, 0, 1));
  // With row, column and height 0 the cell's top equals the y offset, so the lower limit falls
  // between 631 and 632.
  EXPECT_TRUE(GridCellOnScreen(0, 0, 0, 631, 0, 0, 1, 1));
  EXPECT_FALSE(GridCellOnScreen(0, 0, 0, 632, 0, 0, 1, 1));
}

// The cell lookup rounds without the library call; it must round as the
// library does: halves to the even neighbour, both signs, and values too
// large to carry a fraction, besides every value a probe of a field forms.
TEST(BattleGrid, RoundingHalvesToEvenAsTheLibraryDoes) {
  // 0.49999999999999994 is the largest double below a half: adding 0.5 and cutting off the
  // fraction would give 1 instead of 0. The values around 4503599627370496 (2 to the 52nd) lie
  // where doubles stop carrying fractions, and 1e300 does not fit an integer type, so a plain cast
  // would fail on it.
  for (double v : {0.0, 0.5, 1.5, 2.5, -0.5, -1.5, -2.5, 0.49999999999999994, 2.5000000000000004, -7.75, 1e15 + 0.5,
                   -4503599627370495.5, 4503599627370497.0, 1e300, -1e300})
    EXPECT_EQ(RoundHalfEven(v), std::nearbyint(v)) << v;
  for (int32_t y = -700; y <= 700; y += 3)
    for (int32_t x = -500; x <= 1300; x += 7) {
      // This is the column sum of the cell lookup for the view -37, 52, 1200, 901, formed in the
      // same order of operations so that its rounding errors are the same too.
      const double v = y / 32.0 + x / 96.0 - 52 / 32.0 - 1200 / 192.0 + 3.0 * 901 / 192.0 - -37 / 96.0;
      // ASSERT stops at the first mismatch; the loops try some 120,000 points and would otherwise
      // flood the log.
      ASSERT_EQ(RoundHalfEven(v), std::nearbyint(v)) << x << "," << y;
    }
}

// The cell lookup finds its cell with integer steps and a table of the
// diamond; it must give what the rules' form in doubles gives: rounding in
// doubles, the diamond test in doubles, the neighbours tried in order. The
// views and field sizes are odd and even, the points dense around cell
// edges, on sums that are exact halves, and far off the field.
void PlainScreenToCell(int32_t x, int32_t y, int32_t vx, int32_t vy, int32_t w, int32_t h, int32_t& r, int32_t& c) {
  // Tells whether the point lies strictly inside the diamond of row i, column j. The corner is
  // formed in 64 bits because the extreme points of the test below would overflow 32.
  const auto inside = [&](int32_t i, int32_t j) {
    const int64_t left = int64_t{vx} + w / 2 - 96 + 48 * (int64_t{j} - i);
    const int64_t top = int64_t{vy} - h / 2 + 16 * (int64_t{j} + i);
    // The 96 by 32 bounding box comes first, and points on its border do not count as inside.
    if (!(left < x && x < left + 96 && top < y && y < top + 32)) return false;
    const double dx = static_cast<double>(x - left), dy = static_cast<double>(y - top);
    // The factor must stay 0.333, not a third. At dx 93, dy 17 the sum is 47.969 and the point is
    // inside; with an exact third it would be 48, on the edge and outside.
    const double s = dx * 0.333 + dy;
    return 16 < s && s < 48 && 3 * dy - 48 < dx && dx < 3 * dy + 48;
  };
  // The column is rounded first because the row is worked out from it. In view 0, 0, 800, 500 the
  // centre of cell (0, 0) is (352, -234): the column sum is -7.3125 + 3.6667 - 4.1667 + 7.8125 =
  // 0, and the row is -14.625 + 15.625 - 0 - 1 = 0.
  const double cc = std::nearbyint(y / 32.0 + x / 96.0 - vy / 32.0 - w / 192.0 + 3.0 * h / 192.0 - vx / 96.0);
  const double rr = std::nearbyint(y / 16.0 - vy / 16.0 + h / 32.0 - cc - 1);
  const int32_t c0 = static_cast<int32_t>(cc), r0 = static_cast<int32_t>(rr);
  r = r0;
  c = c0;
  if (!inside(r0, c0)) {
    // The first neighbour that accepts the point wins, so the order decides where two diamonds
    // both claim it. If none accepts it, as can happen on an edge, the rounded guess stands.
    static constexpr int32_t kTries[8][2] = {{-1, 0}, {0, -1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {1, 0}, {0, 1}};
    for (const auto& t : kTries)
      if (inside(r0 + t[0], c0 + t[1])) {
        r = r0 + t[0];
        c = c0 + t[1];
        break;
      }
  }
  // Clamping comes after the search, so a point may first match a cell with a negative index and
  // is then pulled to the border.
  r = std::max(r, 0);
  c = std::max(c, 0);
}

TEST(BattleGrid, ScreenToCellMatchesThePlainFormInDoubles) {
  // A fixed seed makes a failure repeatable. The generator's sequence is set by the standard,
  // whereas the library's distributions may differ between platforms, hence the plain modulo in
  // the next line.
  std::mt19937 rng(81);
  const auto within = [&](int32_t lo, int32_t hi) { return lo + static_cast<int32_t>(rng() % static_cast<uint32_t>(hi - lo + 1)); };
  for (int32_t view = 0; view < 40; ++view) {
    const int32_t vx = within(-3000, 3000), vy = within(-3000, 3000);
    // Every fourth view has sizes divisible by 192, so width / 192 and 3 * height / 192 are both
    // the whole number 50; the other views draw odd and even sizes.
    const int32_t w = view % 4 == 0 ? 9600 : within(0, 20000), h = view % 4 == 0 ? 3200 : within(0, 8000);
    // The finder takes the view once and then only points. It has to agree with the single call
    // and with the plain form.
    const ScreenCellFinder finder(vx, vy, w, h);
    for (int32_t i = 0; i < 4000; ++i) {
      int32_t x = within(-6000, 16000), y = within(-6000, 10000);
      if (i % 3 == 0) {
        // A column sum of exactly a half: 6y + 2x - 6vy - w + 3h - 2vx = 96 mod 192.
        const int64_t rest = (6 * int64_t{y} + 2 * int64_t{x} - 6 * int64_t{vy} - w + 3 * int64_t{h} - 2 * int64_t{vx}) % 192;
        // Adding 192 and reducing again brings the distance into 0 to 191; it is halved because x
        // counts twice in the sum. A remainder of 10 needs 86, so x moves by 43. With an odd
        // remainder the halving drops one and the sum lands 1/192 below the half.
        x += static_cast<int32_t>(((96 - rest) % 192 + 192) % 192 / 2);
      }
      // The lookups return nothing below 0, so a -1 left in one of these would show that a result
      // was not written.
      int32_t r = -1, c = -1, pr = -1, pc = -1, fr = -1, fc = -1;
      ScreenToCell(x, y, vx, vy, w, h, r, c);
      finder.Find(x, y, fr, fc);
      PlainScreenToCell(x, y, vx, vy, w, h, pr, pc);
      ASSERT_EQ(std::make_pair(r, c), std::make_pair(pr, pc)) << x << "," << y << " view " << vx << "," << vy << " " << w << "x" << h;
      ASSERT_EQ(std::make_pair(fr, fc), std::make_pair(pr, pc));
    }
  }
  // Points beyond the guess table's window (the guess's corner is never that
  // far, so only huge values reach it) and at the 32-bit ends.
  for (const auto& p : {std::array<int32_t, 2>{INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MIN},
                        {INT32_MIN / 2, INT32_MAX / 3}, {123456789, -98765432}}) {
    int32_t r = -1, c = -1, pr = -1, pc = -1;
    // At these points even x minus the offset -37 leaves the 32-bit range, so the lookup has to
    // widen before it calculates.
    ScreenToCell(p[0], p[1], -37, 52, 1201, 901, r, c);
    PlainScreenToCell(p[0], p[1], -37, 52, 1201, 901, pr, pc);
    EXPECT_EQ(std::make_pair(r, c), std::make_pair(pr, pc)) << p[0] << "," << p[1];
  }
}

TEST_F(BattleFieldTest, TheDrawListKeepsEqualDepthsInOrderWithObjectsFirst) {
  TBX_Fight& f = Start(3);
  f.FighterLimit = 2;
  f.DrawTable[0].InUse = 1;
  // A fighter's depth is PosY + 143, so these two come out at 300 and 100, level with the two
  // scene objects. The deeper one has the lower index, so index order alone would fail.
  f.DrawTable[0].PosY = 300 - 143;
  f.DrawTable[1].InUse = 1;
  f.DrawTable[1].PosY = 100 - 143;
  screen.SceneElements = {{5, 300}, {6, 100}};
  f.DrawListCount = 2;
  screen.BuildDrawList();
  std::vector<TBX::DrawCall> calls;
  screen.DrawTrace = &calls;
  screen.DrawDrawList();
  std::vector<int32_t> ids;
  // Objects are traced as 1000 plus their index and fighters by their bare index.
  for (const TBX::DrawCall& c : calls) ids.push_back(c.Id);
  // Depth 100: object 1 then fighter 1; depth 300: object 0 then fighter 0.
  EXPECT_EQ(ids, (std::vector<int32_t>{1001, 1, 1000, 0}));
  // Kind 13 battle 136: no objects.
  f.BattleKind = 13;
  f.BattleNumber = 136;
  screen.BuildDrawList();
  // The trace is appended to, so the calls of the first drawing must go before the second is
  // checked.
  calls.clear();
  screen.DrawDrawList();
  for (const TBX::DrawCall& c : calls) EXPECT_LT(c.Id, 1000);
}

// The draw list's own objects: in battle kinds 4 and 9 the trees (field
// objects of type 2) with their picture, not the items lying on cells; in
// the marker battles of kind 14 only the cells of the markers in use (a
// list's cleared records lie at (0, 0)).
TEST_F(BattleFieldTest, TheDrawListTakesTheCellsTreesAndOnlyTheMarkersInUse) {
  TBX_Fight& f = Field(4, 5);
  // Field opens the cells but leaves the grid's extent alone.
  f.GridExtent = 5;
  f.FighterLimit = 1;
  FieldGridCell& tree = f.Cell(2, 3);
  tree.GroundKind = 2;
  tree.GroundVariant = 1;
  tree.CellX = 300;
  tree.CellY = 200;
  FieldGridCell& item = f.Cell(1, 1);
  item.CellItem = 28055;
  item.CellItemKind = 2;
  screen.BuildDrawList();
  ASSERT_EQ(f.FieldObjects.size(), 1u);
  EXPECT_EQ(f.FieldObjects[0].X, 300);
  EXPECT_EQ(f.FieldObjects[0].Frame, 1);
  EXPECT_EQ(f.FieldObjects[0].Type, 2);
  // Just one entry although two cells hold something: the item's cell is left out.
  EXPECT_EQ(f.DrawListCount, 1);
  // A tree is sorted by its cell's top plus 16; the marker further down uses 24.
  EXPECT_EQ(f.DrawList[0].Depth, 200 + 16);
  EXPECT_EQ(f.DrawList[0].Id, 1000);

  TBX_Fight& g = Field(14, 5);
  g.BattleNumber = 1736603;
  g.GridExtent = 5;
  g.FighterLimit = 1;
  screen.SceneElements.clear();
  g.DrawListCount = 0;
  UpdateBattleMarkers(g, 1, 3, 2, 7, 0);
  // Confirms that a cleared record can be found at (0, 0), so the single object expected below
  // shows that such records are passed over.
  ASSERT_GE(FindMarker(g, 1, 0, 0), 1);
  g.Cell(2, 3).CellY = 200;
  screen.BuildDrawList();
  ASSERT_EQ(g.FieldObjects.size(), 1u);
  EXPECT_EQ(g.FieldObjects[0].Frame, 3);
  EXPECT_EQ(g.FieldObjects[0].Type, 2);
  EXPECT_EQ(g.DrawList[0].Depth, 200 + 24);
}

TEST_F(BattleFieldTest, TheDrawPassRunsItsLayersInOrder) {
  Start(3);
  std::vector<TBX::DrawCall> calls;
  screen.DrawTrace = &calls;
  screen.DrawBattle();
  std::vector<int32_t> steps;
  // Repeated calls of one step fold into one entry. A step that came back later would appear twice
  // and break the comparison.
  for (const TBX::DrawCall& c : calls)
    if (steps.empty() || steps.back() != c.Step) steps.push_back(c.Step);
  std::vector<int32_t> all(17);
  // Steps 1 to 17 must all occur, so each layer has to leave at least one call in the trace even
  // in this nearly empty fight.
  for (int32_t i = 0; i < 17; ++i) all[static_cast<size_t>(i)] = i + 1;
  EXPECT_EQ(steps, all);
}

TEST_F(BattleFieldTest, PresetsFillSlotsWithNpcIdsAndShapesGiveFootprints) {
  TBX_Fight& f = Field(4, 30);
  // Three start cells for the second camp, fewer than the ten NPCs asked for; they set the count
  // in the end.
  for (int32_t r = 1; r <= 3; ++r) f.Walk(r, 1).AreaCamp = 2;
  f.NpcCount = 10;
  f.NpcPresetCount = 3;
  f.NpcPresets[0].Kind = 0;  // skipped, uses no slot
  f.NpcPresets[0].MemberCount = 2;
  f.NpcPresets[1].Kind = 9001;
  f.NpcPresets[1].MemberCount = 3;
  f.NpcPresets[2].Kind = 9002;
  f.NpcPresets[2].MemberCount = 1;
  SetUpNpcSlots(f);
  EXPECT_EQ(f.NpcCount, 3);  // three cells of the second camp
  // An id is 100000000 + 100000 * slot + preset kind: slot 2 with kind 9001 gives 100209001.
  for (int32_t j = 0; j < 3; ++j) EXPECT_EQ(f.Npcs[j].CharId, 100000000 + 100000 * j + 9001);
  // Slot 3 is filled as well, although the count was cut to 3, so NpcCount does not tell how many
  // slots hold data.
  EXPECT_EQ(f.Npcs[3].CharId, 100000000 + 300000 + 9002);
  EXPECT_EQ(f.Npcs[0].Camp, 2);
  struct Shape {
    uint8_t shape, size, unit, spanRows, spanColumns;
  };
  // The tens digit of a shape is the footprint size and the units digit its unit. Size 4 spans 1
  // and size 3 spans 2, the number of cells the block reaches beyond its own. Shape 60 has no
  // usable size, so everything becomes 0.
  for (const Shape& s : {Shape{47, 4, 7, 1, 1}, Shape{60, 0, 0, 0, 0}, Shape{31, 3, 1, 2, 2}}) {
    Human& h = f.Npcs[5];
    h.Number = 1;
    h.NpcShape = s.shape;
    h.NpcShapeUnit = static_cast<uint8_t>(s.shape % 10);
    h.FootprintSize = static_cast<uint8_t>(s.shape / 10);
    InitFighterStance(f, 5);
    EXPECT_EQ(h.FootprintSize, s.size) << int(s.shape);
    EXPECT_EQ(h.NpcShapeUnit, s.unit);
    EXPECT_EQ(h.SpanRows, s.spanRows);
    EXPECT_EQ(h.SpanColumns, s.spanColumns);
  }
}

TEST_F(BattleFieldTest, TheOwnFighterAndThePresetNpcsTakeTheirNamesAndRoleValues) {
  Tgk_PlayerManager players;
  Tgk_PlayerManager* const savedPlayers = PlayerRoster;
  // The globals point at locals of this test and are put back at its end, before those locals are
  // destroyed.
  PlayerRoster = &players;
  players.GetByIndex(players.AddPlayer(kOwnId))->SetName("alpha");
  roster.AddMan(kOwnId);
  players.GetById(kOwnId)->SetSecondName("Eastern1");
  link.OnSecondServer = true;
  std::vector<RoleBattleRole> savedRoles = RoleBattleTable;
  RoleBattleRole role{};
  // Life and inner force are stored low byte first: 0x10, 0x27 is 0x2710 = 10000, and 0xF4, 0x01
  // is 0x01F4 = 500.
  role[16] = 0x10;  // life 10000
  role[17] = 0x27;
  role[20] = 0xF4;  // inner force 500
  role[21] = 0x01;
  RoleBattleTable = {RoleBattleRole{}, role};
  TTev_objArray objects;
  TTev_objArray* const savedObjects = MapObjects;
  MapObjects = &objects;
  objects.Slot(7)->Name = "铜人";

  TBX_Fight& f = Field(13, 30);
  // RoleIndex counts from 1, so 2 picks the second record of the table, the one filled above.
  f.Own().RoleIndex = 2;
  // The own fighter takes its name from the roster and its values from the role table, so both
  // must be in place before this call.
  SetUpOwnFighter(f);
  // On the second server the home server's short name comes first.
  EXPECT_EQ(f.Own().ShortName.Str(), "Easter alpha");
  EXPECT_EQ(f.Own().Life, 10000);
  EXPECT_EQ(f.Own().MaxLife, 10000);
  EXPECT_EQ(f.Own().InnerForce, 500);
  delete CurrentFight;
  CurrentFight = nullptr;

  // A preset's look index names the NPCs after its map object.
  TBX_Fight& g = Field(4, 30);
  for (int32_t r = 1; r <= 2; ++r) g.Walk(r, 1).AreaCamp = 2;
  g.NpcCount = 2;
  g.NpcPresetCount = 2;
  g.NpcPresets[0].Kind = 9001;
  g.NpcPresets[0].MemberCount = 1;
  g.NpcPresets[0].LookIndex = 7;
  g.NpcPresets[1].Kind = 9001;
  g.NpcPresets[1].MemberCount = 1;
  // The first preset takes the name of map object 7. The second has no look index and falls back
  // to the name in its NPC record.
  SetUpNpcSlots(g);
  EXPECT_EQ(g.Npcs[0].ShortName.Str(), "铜人");
  EXPECT_EQ(g.Npcs[1].ShortName.Str(), BattleNpcRecordOf(g.Npcs[1].RosterIndex).Name());

  MapObjects = savedObjects;
  RoleBattleTable = savedRoles;
  link.OnSecondServer = false;
  PlayerRoster = savedPlayers;
}

TEST_F(BattleFieldTest, FighterLookUpsSkipIdZeroAndFallenFighters) {
  TBX_Fight& f = Start(1);
  f.FighterLimit = 3;
  f.DrawTable[0].InUse = 1;  // CharId 0
  f.DrawTable[1].InUse = 1;
  f.DrawTable[1].CharId = 77;
  f.DrawTable[1].Number = 5;
  f.DrawTable[1].Down = 1;
  f.DrawTable[2].InUse = 1;
  f.DrawTable[2].Number = 5;
  // Slot 0 is in use with id 0, yet a search for 0 must fail, or an unset id would match it.
  EXPECT_EQ(FindFighterIndex(f, 0), -1);
  // The search by id does find a fallen fighter. Only the search by number below passes over slot
  // 1 and goes on to slot 2.
  EXPECT_EQ(FindFighterIndex(f, 77), 1);
  EXPECT_EQ(FindStandingFighterByNumber(f, 5), 2);
}

TEST(BattleDirections, DirectionsBetweenPoints) {
  struct Case {
    int32_t x, y;
    uint8_t dir;
  };
  // Directions run counter-clockwise from 0 for up: 2 is left, 4 down, 6 right, with the odd ones
  // between. They tell where the first point lies as seen from the second. A slope of 0.1 still
  // counts as straight right, 0.3 already as diagonal. Equal points have no direction and give 3,
  // the value passed last.
  for (const Case& c : {Case{100, 10, 6}, Case{100, -30, 7}, Case{10, 100, 4}, Case{-100, 0, 2}, Case{-50, -50, 1},
                        Case{-50, 50, 3}, Case{50, 50, 5}, Case{0, -5, 0}, Case{0, 0, 3}})
    EXPECT_EQ(DirectionBetweenCells(c.x, c.y, 0, 0, 3), c.dir) << c.x << "," << c.y;
}

TEST_F(BattleFieldTest, RecountsAndTheRingOfRemains) {
  TBX_Fight& f = Start(1);
  f.Npcs[0].InUse = 0;
  Person(7, 8, 1);
  RecountSlots(f);
  // The high-water mark is the last used index plus 1, not the number of people: slots 1 to 6 may
  // be empty.
  EXPECT_EQ(f.PeopleHighWater, 8);
  EXPECT_EQ(f.NpcHighWater, 0);
  EXPECT_EQ(f.FighterLimit, 8);
  f.People[0].InUse = f.People[7].InUse = 0;
  // In kind 29 the marks are a fixed 50, whatever slots are in use.
  f.BattleKind = 29;
  RecountSlots(f);
  EXPECT_EQ(f.PeopleHighWater, 50);
  EXPECT_EQ(f.NpcHighWater, 50);
  Human& h = Npc(1, 9001, 2);
  h.Down = 1;
  // The ring holds 31 places. Columns 1 to 32 are recorded, so the last lands on place 0 while
  // place 1 still holds column 2.
  for (int i = 0; i < 32; ++i) {
    h.Column = static_cast<uint8_t>(i + 1);
    RecordTrail(f, 2, 1);
  }
  EXPECT_EQ(f.Trail[0][0], 32);  // the 32nd overwrote the first
  EXPECT_EQ(f.Trail[1][0], 2);
}

TEST_F(BattleFieldTest, AnNpcTurnIsReportedAsThatNpcsFacing) {
  TBX_Fight& f = Start(1);
  f.ThinkerFlag = 1;
  Human& other = Npc(1, 9002, 2);
  other.PosX = 100;
  Human& npc = Npc(2, 9001, 2);
  npc.PosX = 0;
  npc.Direction = 2;
  // Empties the messages sent so far, so that the count below covers the turn alone.
  Drain();
  // The target's id is read after five leading bytes. The target stands at x 100 and the turning
  // NPC at 0, so it must face right, direction 6.
  TurnTowardFighter(f, 1, 11, 2, std::string("abcde") + WriteBattleInt32(other.CharId) + "x");
  EXPECT_EQ(npc.Direction, 6);
  const auto sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 231);
  // The report names the NPC that turned, not the one it turned to.
  EXPECT_EQ(ReadBattleInt32(std::string_view(sent[0]).substr(1, 4)), npc.CharId);
}

TEST_F(BattleFieldTest, PlacementSpreadsPeopleByJoinOrderAndPushesEnemiesForward) {
  TBX_Fight& f = Start(4);
  f.FieldHeight = 16 * 100;
  f.FieldWidth = 800;
  SetUpGridGeometry(f);
  // Two side-1 cells and two side-2 cells on the start rows of side 1.
  for (auto [r, c, camp] : {std::array<int32_t, 3>{17, 10, 1}, {17, 11, 1}, {31, 40, 2}, {31, 41, 2}}) {
    f.Walk(r, c).Walkable = 1;
    f.Walk(r, c).AreaCamp = static_cast<uint8_t>(camp);
  }
  // The ground ahead of the enemy start is opened as well, so the pushed position falls on
  // walkable cells.
  for (int32_t r = 31; r <= 40; ++r)
    for (int32_t c = 40; c <= 50; ++c) f.Walk(r, c).Walkable = 1;
  // The own fighter sits in the first slot but joined later, so it must get the second start cell,
  // column 11.
  f.People[0].JoinOrder = 1;
  Human& second = Person(1, 900, 1);
  second.JoinOrder = 0;
  f.FieldSide = 1;
  // The count enters the sideways push: (7 - 3) / 2 = 2 moves column 40 to 42.
  f.NpcCount = 3;
  Human& enemy = Npc(0, 9001, 2);
  RecountSlots(f);
  PlaceFightersAtStart(f);
  EXPECT_EQ(f.Own().Row, 17);
  EXPECT_EQ(f.Own().Column, 11);
  EXPECT_EQ(second.Placed, 1);
  // From (31, 40): three to six rows forward, (7 - 3) div 2 columns aside.
  EXPECT_GE(enemy.Row, 34);
  EXPECT_LE(enemy.Row, 37);
  EXPECT_EQ(enemy.Column, 42);
  EXPECT_EQ(enemy.PosX, f.Cell(enemy.Row, enemy.Column).CellX - 81);
  // A push never leaves the grid.
  EXPECT_EQ(ClampToGrid(f, 400), f.GridExtent);
  EXPECT_EQ(ClampToGrid(f, -3), 0);
}

TEST_F(BattleFieldTest, FieldNumbersOfKindFourChooseSideVariantLayoutAndScene) {
  struct Case {
    int32_t number;
    uint8_t side;
    int32_t variant, layout;
    const char* scene;
  };
  // The last two digits are the variant, the hundreds the layout and the thousands the side: 51234
  // gives 34, 2 and 1. The scene name usually follows the number, but 51234 loses its layout digit
  // (g51034) and 10345 has its 0 replaced by 1 (g11345).
  for (const Case& c : {Case{51234, 1, 34, 2, "g51034"}, Case{10345, 0, 45, 3, "g11345"},
                        Case{20345, 0, 45, 3, "g20345"}, Case{4100, 4, 0, 1, "g4100"}}) {
    TBX_Fight& f = Start(4, c.number);
    screen.LoadBattleArea(c.number);
    EXPECT_EQ(f.FieldSide, c.side) << c.number;
    EXPECT_EQ(f.FieldVariant, c.variant);
    EXPECT_EQ(f.FieldLayout, c.layout);
    EXPECT_EQ(screen.LastSceneName, c.scene);
    delete CurrentFight;
    CurrentFight = nullptr;
  }
}

TEST_F(BattleFieldTest, AFieldHigherThanTheGridIsRefused) {
  // A row is 16 pixels high: 4015 / 16 gives 250, the highest span allowed. 4016 would give 251,
  // and -16 a negative span; both throw.
  EXPECT_EQ(FieldGridSpan(0, 4015), 250);
  EXPECT_THROW(FieldGridSpan(0, 4016), RangeError);
  EXPECT_THROW(FieldGridSpan(0, -16), RangeError);
}

TEST_F(BattleFieldTest, TheThinkerSendsItsSetUpCommandsAndAWatcherAsksToWatch) {
  struct Case {
    uint8_t thinker, view;
    std::vector<int> sent;
  };
  // The thinker's commands must come in this order. View mode 6 sends only the request to watch,
  // and view mode 14 sends nothing even with the thinker flag set.
  for (const Case& c : {Case{1, 0, {217, 210, 218, 219}}, Case{0, 6, {238}}, Case{1, 14, {}}}) {
    TBX_Fight& f = Start(0);
    f.ThinkerFlag = c.thinker;
    f.ViewMode = c.view;
    // Set beforehand so that the check below proves the set-up clears BattleStarted.
    screen.BattleStarted = screen.FightersArrived = 1;
    Drain();
    screen.SetUpBattleField();
    std::vector<int> types = SentTypes();
    // Command 227 is left out of the comparison, so its number and position are not tested here.
    types.erase(std::remove(types.begin(), types.end(), 227), types.end());
    EXPECT_EQ(types, c.sent) << int(c.view);
    EXPECT_EQ(screen.BattleStarted, 0);
    delete CurrentFight;
    CurrentFight = nullptr;
  }
}

TEST_F(BattleFieldTest, ABattleSetFillsPresetsTalkSceneAndBehaviours) {
  TempDir dir;
  const std::string saved = DataDir;
  // The final slash is needed because file names are appended directly to DataDir.
  DataDir = dir.path().string() + "/";
  databuilder::BattleSetSpec set;
  set.Battle = 5609;
  set.Presets = {{12, 18, 9001, 2}, {200, 3, 9002, 2}};
  // The text id lies above 32767, so reading it as a signed 16-bit number would turn it negative.
  set.Talks = {{65535, 42222}};
  set.SceneName = "g1390";
  set.Area = 0;
  std::array<uint8_t, 32> b{};
  b[0] = 7;
  // Marks the last of the 32 bytes, to show that the whole record is carried over.
  b[31] = 9;
  set.Behaviours = {b};
  databuilder::WriteBattleSetArchives(dir.path(), {set});
  TBX_Fight& f = Start(3, 5609);
  screen.LoadBattleSet("rol\\5609.xxx");
  EXPECT_EQ(f.Cell(12, 18).PresetId, 9001);
  EXPECT_EQ(f.Cell(12, 18).PresetValue, 2);
  EXPECT_EQ(f.PresetRecords[1].Row, 200);  // kept, but no grid cell beyond row 150
  EXPECT_EQ(f.StoryLines[0].TextId, 42222);
  EXPECT_EQ(f.Behaviour[0].Bytes[31], 9);
  EXPECT_EQ(f.SceneNumber, 1390);
  EXPECT_EQ(screen.LastSceneName, "g1390");
  // A battle without entries keeps what it had.
  f.Cell(12, 18).PresetId = 1;
  // No set was written for battle 777; the 1 placed in the cell must still be there afterwards.
  screen.LoadBattleSet("rol\\777.xxx");
  EXPECT_EQ(f.Cell(12, 18).PresetId, 1);
  DataDir = saved;
}

// The event message's layout flag makes battles 19002 and 19003 of kind 3
// take only their scene record, not the presets of their battle set.
TEST_F(BattleFieldTest, TheLayoutFlagKeepsBattle19002ToItsSceneRecord) {
  TempDir dir;
  const std::string saved = DataDir;
  DataDir = dir.path().string() + "/";
  databuilder::BattleSetSpec set;
  set.Battle = 19002;
  set.Presets = {{12, 18, 9001, 2}};
  set.SceneName = "g1390";
  set.Area = 0;
  databuilder::WriteBattleSetArchives(dir.path(), {set});
  for (const auto& [flag, preset] : {std::pair<uint8_t, int32_t>{0, 9001}, {1, 0}}) {
    TBX_Fight& f = Start(3, 19002);
    screen.AltFieldSetup = flag;
    screen.BattleStarted = screen.FightersArrived = 1;
    // Cleared so that the scene name left by the first pass cannot satisfy the check in the
    // second.
    screen.LastSceneName.clear();
    screen.SetUpBattleField();
    EXPECT_EQ(f.Cell(12, 18).PresetId, preset) << int(flag);
    EXPECT_EQ(screen.LastSceneName, "g1390") << int(flag);
    delete CurrentFight;
    CurrentFight = nullptr;
  }
  screen.AltFieldSetup = 0;
  DataDir = saved;
}

TEST_F(BattleFieldTest, SmallRulesOnTheFight) {
  TBX_Fight& f = Start(1);
  f.Own().Row = 5;
  f.Own().Column = 5;
  // The own cell itself counts as a neighbour, and so do the diagonals.
  EXPECT_TRUE(IsNeighbourOfOwnCell(f, 5, 5));
  EXPECT_TRUE(IsNeighbourOfOwnCell(f, 6, 4));
  EXPECT_FALSE(IsNeighbourOfOwnCell(f, 7, 5));
  f.ObjectCount = 1;
  f.Objects[0].Template = 3;
  f.Objects[0].Row = 10;
  f.Objects[0].Column = 20;
  f.Objects[0].Depth = 3;
  f.Objects[0].Width = 2;
  // The object reaches back from its own cell (10, 20) by depth and width, covering rows 8 to 10
  // and columns 19 to 20. A hit on (9, 19) aims at the object's own cell, not at the cell asked
  // about; row 7 is just outside.
  EXPECT_TRUE(AimAtObjectCell(f, 9, 19));
  EXPECT_EQ(f.Own().AimRow, 10);
  EXPECT_EQ(f.Own().AimColumn, 20);
  EXPECT_FALSE(AimAtObjectCell(f, 7, 19));
  SetModeButtonCaption(f, 1);
  EXPECT_EQ(f.Tables[34].Caption.Str(), "服务(L)");
  SetModeButtonCaption(f, 3);
  EXPECT_EQ(f.Tables[34].Caption.Str(), "服务(L)");
  EXPECT_EQ(FindPeopleSlotById(f, kOwnId), 0);
  EXPECT_FALSE(SectSkillEnabled());
}

TEST_F(BattleFieldTest, TheNpcReportCarriesEveryUsedNpcUnderItsSum) {
  Start(3);
  Npc(0, 9001, 2);
  // Slot 1 stays empty, so the report must skip a gap rather than stop at it.
  Npc(2, 9002, 2);
  Drain();
  SendBattleCommand(218, 0, 0);
  const auto sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  const std::string& m = sent[0];
  // The message is one type byte, a 4-byte sum, two more bytes that begin with the count, then ten
  // bytes for each NPC.
  ASSERT_EQ(m.size(), 1u + 4 + 2 + 2 * 10);
  uint32_t sum = 0;
  // The sum covers what follows it, from byte 5 on. The cast is needed because char may be signed
  // and would subtract for bytes above 127.
  for (size_t i = 5; i < m.size(); ++i) sum += static_cast<uint8_t>(m[i]);
  EXPECT_EQ(static_cast<uint32_t>(ReadBattleInt32(std::string_view(m).substr(1, 4))), sum);
  EXPECT_EQ(m[5], 2);
  EXPECT_EQ(ReadBattleInt32(std::string_view(m).substr(7, 4)), 100009001);
  EXPECT_EQ(ReadBattleInt32(std::string_view(m).substr(17, 4)), 100209002);
  EXPECT_NE(static_cast<uint8_t>(m[14]) & 0x80, 0);  // the first record is keyed
}

TEST_F(BattleFieldTest, BattleKindTwentyMovesItsFleeCellsAndTakesItsGroupsLayoutRule) {
  VRN_SceneHandle scene;
  VRN_SceneHandle* saved = SceneMap;
  SceneMap = &scene;
  auto& area = scene.BattleFields[0];
  area.Left = 0;
  area.Top = 0;
  area.Right = 1500;
  area.Bottom = 1500;
  area.Cells = ZeroedArray<VRN_SceneHandle::BattleFieldCell>(static_cast<size_t>(VRN_SceneHandle::MaxFieldGrid) *
                                                               VRN_SceneHandle::MaxFieldGrid);
  // The area's cells are addressed column first, the walk grid row first.
  area.Cell(31, 19).Bytes = {1, 0, 0, 0};  // walk cell (19, 31)
  area.Cell(50, 40).Bytes = {1, 0, 1, 0};  // walk cell (40, 50), a flee cell
  TBX_Fight& f = Start(20, 100);
  // Side and layout are set before loading because the layout rule reads them.
  f.FieldLayout = 2;
  f.FieldSide = 0;
  screen.LoadBattleArea(100);
  // The flag is moved, not copied: its first cell loses it and (90, 75) gains it.
  EXPECT_EQ(f.Walk(40, 50).FleePoint, 0);
  EXPECT_EQ(f.Walk(90, 75).FleePoint, 1);
  // The layout rule of kinds 20..27 closes cell (19, 31) on side 0.
  EXPECT_EQ(f.Walk(19, 31).Walkable, 0);
  SceneMap = saved;
}

TEST_F(BattleFieldTest, AnAreaFillsTheWalkGridTransposedAndFewFleeCellsMakeEveryStartCellOne) {
  VRN_SceneHandle scene;
  VRN_SceneHandle* saved = SceneMap;
  SceneMap = &scene;
  auto& area = scene.BattleFields[0];
  area.Left = 100;
  area.Top = 50;
  area.Right = 300;
  area.Bottom = 210;
  area.GridSize = 17;
  area.Cells = ZeroedArray<VRN_SceneHandle::BattleFieldCell>(static_cast<size_t>(VRN_SceneHandle::MaxFieldGrid) *
                                                               VRN_SceneHandle::MaxFieldGrid);
  // The four bytes are walkable, camp, flee cell and level.
  area.Cell(5, 2).Bytes = {1, 2, 0, 7};  // walk cell (2, 5)
  area.Cell(3, 4).Bytes = {1, 1, 1, 0};  // walk cell (4, 3), a flee cell
  // Walkable but without a camp, so it is no start cell and must not become a flee cell below.
  area.Cell(6, 6).Bytes = {1, 0, 0, 0};
  TBX_Fight& f = Start(1, 130500);
  screen.LoadBattleArea(130500);
  EXPECT_EQ(screen.LastSceneName, "1305");
  EXPECT_EQ(f.FieldWidth, 300);
  EXPECT_EQ(f.FieldHeight, 260);
  EXPECT_EQ(f.GridExtent, 16);
  EXPECT_EQ(f.SceneOffsetX, -100);
  EXPECT_EQ(f.SceneOffsetY, -50);
  EXPECT_EQ(f.Walk(2, 5).Walkable, 1);
  EXPECT_EQ(f.Walk(2, 5).AreaCamp, 2);
  EXPECT_EQ(f.Walk(2, 5).CellLevel, 7);
  EXPECT_EQ(f.Walk(5, 2).Walkable, 0);
  // One flee cell among the start cells: every start cell becomes one.
  EXPECT_EQ(f.Walk(2, 5).FleePoint, 1);
  EXPECT_EQ(f.Walk(4, 3).FleePoint, 1);
  EXPECT_EQ(f.Walk(6, 6).FleePoint, 0);
  // Column minus row is 3 and column plus row is 7: x is 150 - 96 + 144 = 198, and y is -130 + 112
  // = -18, where 130 is half the field height of 260.
  EXPECT_EQ(f.Cell(2, 5).CellX, 300 / 2 - 96 + 48 * 3);
  EXPECT_EQ(f.Cell(2, 5).CellY, -130 + 16 * 7);
  SceneMap = saved;
}

}  // namespace
