// Field codecs of battle messages, the grid's geometry, command ranges and
// area shapes.
#include <set>
#include <string>
#include <utility>

#include "battle/battle_fields.h"
#include "battle/rules/rules_ranges.h"
#include "rules_fixture.h"

namespace {

using namespace battle_rules;
using CellSet = std::set<std::pair<int32_t, int32_t>>;

// Checks the byte codecs of message fields and the cell geometry first, then which cells a command
// may target and which it hits. The range tests set a fighter's range, size and shape and ask
// CanTargetCell or IsCellInArea about cells, often comparing the whole set that passes, so one
// cell too many fails just like one missing. The mode selects the rule, while the table and slot
// select whose values are read.
TEST(BattleFieldCodecs, ReadsShortFieldsAsZeroAndOnlyOneAsTrue) {
  struct Case {
    std::string bytes;
    int32_t word, int32;
  };
  // Fields are little-endian: 0x34 + 0x12 * 256 = 4660. A field shorter than its type reads as 0
  // instead of in part, so three FF bytes give a full word but no int32, and bytes past the type's
  // width are ignored.
  const Case cases[] = {
      {std::string("\x34\x12", 2), 4660, 0},
      {std::string("\x34", 1), 0, 0},
      {std::string("\xFF\xFF\xFF\xFF", 4), 65535, -1},
      {std::string("\xFF\xFF\xFF", 3), 65535, 0},
      {std::string("\x01\x00\x00\x00\x99", 5), 1, 1},
      {std::string(), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.size());
    EXPECT_EQ(ReadBattleWord(c.bytes), c.word);
    EXPECT_EQ(ReadBattleInt32(c.bytes), c.int32);
  }
  EXPECT_TRUE(ReadBattleBool(std::string("\x01", 1)));
  EXPECT_FALSE(ReadBattleBool(std::string("\x02", 1)));
  EXPECT_FALSE(ReadBattleBool(std::string("\x00", 1)));
  // Unlike the word and int32 readers, which give 0 for an empty field, the bool reader throws.
  EXPECT_THROW(ReadBattleBool(""), RangeError);
  EXPECT_EQ(WriteBattleWord(4660), std::string("\x34\x12", 2));
  EXPECT_EQ(WriteBattleInt32(1), std::string("\x01\x00\x00\x00", 4));
  EXPECT_EQ(WriteBattleBool(true), std::string("\x01", 1));
  EXPECT_EQ(ReadBattleInt32(WriteBattleInt32(-123456)), -123456);
}

TEST_F(RulesTest, CellCornersFollowTheDiamondGrid) {
  TBX_Fight& f = Field(3, 1000, 50);
  int32_t x = 0, y = 0;
  CellCorner(f, 0, 0, x, y);
  EXPECT_EQ(x, f.FieldWidth / 2 - 96);
  EXPECT_EQ(y, -f.FieldHeight / 2);
  int32_t x1 = 0, y1 = 0;
  // One column on moves a cell 48 right and 16 down; one row on moves it 48 left and 16 down.
  CellCorner(f, 0, 1, x1, y1);
  EXPECT_EQ(x1 - x, 48);
  EXPECT_EQ(y1 - y, 16);
  CellCorner(f, 1, 0, x1, y1);
  EXPECT_EQ(x1 - x, -48);
  EXPECT_EQ(y1 - y, 16);
  // Rows and columns add up, 3 + 2 = 5, so a diagonal neighbour is at distance 2.
  EXPECT_EQ(CellDistance(2, 3, 5, 1), 5);
}

class RangeTest : public RulesTest {
 protected:
  // Every cell within 10 of (20, 20) that passes the test.
  template <typename Pred>
  CellSet Cells(Pred pred) {
    CellSet out;
    // Only this window is scanned, so a cell passing further out would go unnoticed; shapes under
    // test must fit within 10 cells of the centre.
    for (int32_t r = 10; r <= 30; ++r)
      for (int32_t c = 10; c <= 30; ++c)
        if (pred(r, c)) out.insert({r, c});
    return out;
  }
  // Holds (2 * half + 1) squared cells, one fewer without the centre: half 2 gives 25 or 24.
  static CellSet Square(int32_t half, bool withCentre) {
    CellSet out;
    for (int32_t r = 20 - half; r <= 20 + half; ++r)
      for (int32_t c = 20 - half; c <= 20 + half; ++c)
        if (withCentre || r != 20 || c != 20) out.insert({r, c});
    return out;
  }
  // Writes to the own fighter of CurrentFight, so Field has to come first. Range and size are
  // stored as bytes and must stay within 0 to 255.
  Human& Attacker(int32_t range, int32_t size, int32_t shape) {
    Human& h = CurrentFight->Own();
    h.StyleBase = static_cast<uint8_t>(range);
    h.StyleBase2 = static_cast<uint8_t>(size);
    h.MoveStyle = shape;
    return h;
  }
};

TEST_F(RangeTest, PlainAttackReachesTheEightNeighboursOnly) {
  TBX_Fight& f = Field(3);
  Attacker(7, 3, 0);
  // Mode 2 does not use the style's range 7 and size 3; it gives a fixed 2 and 0.
  EXPECT_EQ(ActionRange(f, 1, 2, 0), 2);
  EXPECT_EQ(ActionAreaSize(f, 1, 2, 0), 0);
  // The attacker's own cell passes the test too; cells two steps away do not.
  EXPECT_EQ(Cells([&](int32_t r, int32_t c) { return CanTargetCell(f, r, c, 20, 20, 2, 1, 0); }), Square(1, true));
  // A plain attack hits the centre cell only.
  EXPECT_EQ(Cells([&](int32_t r, int32_t c) { return IsCellInArea(f, r, c, 20, 20, 20, 20, 2, 1, 0); }),
            CellSet({{20, 20}}));
}

TEST_F(RangeTest, ModesAboveOneHundredCountDividedByTen) {
  TBX_Fight& f = Field(3);
  Attacker(4, 2, 0);
  // 300 acts as 30: no ranged command, nothing targeted or hit.
  EXPECT_EQ(ActionRange(f, 1, 300, 0), 0);
  EXPECT_TRUE(Cells([&](int32_t r, int32_t c) { return CanTargetCell(f, r, c, 20, 20, 300, 1, 0); }).empty());
  EXPECT_TRUE(Cells([&](int32_t r, int32_t c) { return IsCellInArea(f, r, c, 20, 20, 20, 20, 300, 1, 0); }).empty());
  // 170 acts as 17, a ranged command.
  EXPECT_EQ(ActionRange(f, 1, 170, 0), 4);
  // Unknown tables read nothing; table 4 reads the NPC table for the range.
  EXPECT_EQ(ActionRange(f, 3, 4, 0), 0);
  f.Npcs[5].StyleBase = 6;
  EXPECT_EQ(ActionRange(f, 4, 4, 5), 6);
  EXPECT_EQ(ActionAreaSize(f, 4, 4, 5), 0);
}

TEST_F(RangeTest, ShapeSixCoversTheSquareBorderAndTheNeighbours) {
  TBX_Fight& f = Field(3);
  // The border lies at half the range. With range 4 that is two cells out, which together with the
  // neighbours fills the whole square.
  Attacker(4, 1, 6);
  EXPECT_EQ(Cells([&](int32_t r, int32_t c) { return CanTargetCell(f, r, c, 20, 20, 3, 1, 0); }), Square(2, false));
  EXPECT_EQ(Cells([&](int32_t r, int32_t c) { return IsCellInArea(f, r, c, 20, 20, 20, 20, 3, 1, 0); }),
            Square(2, false));
  // Range 6 puts the border three cells out, leaving a gap at two: 24 border cells and 8
  // neighbours pass.
  Attacker(6, 1, 6);
  CellSet ring = Square(1, false);
  for (const auto& cell : Square(3, false))
    if (std::abs(cell.first - 20) == 3 || std::abs(cell.second - 20) == 3) ring.insert(cell);
  EXPECT_EQ(Cells([&](int32_t r, int32_t c) { return CanTargetCell(f, r, c, 20, 20, 27, 1, 0); }), ring);
}

TEST_F(RangeTest, ShapeNineReachesFurtherOnTheMainDiagonal) {
  TBX_Fight& f = Field(3);
  Attacker(4, 1, 9);
  const auto target = [&](int32_t r, int32_t c) { return CanTargetCell(f, r, c, 20, 20, 3, 1, 0); };
  for (int32_t k = 1; k <= 4; ++k) {
    EXPECT_TRUE(target(20 + k, 20 + k)) << k;
    EXPECT_TRUE(target(20 - k, 20 - k)) << k;
  }
  EXPECT_FALSE(target(25, 25));
  // The other diagonal stops one step earlier, at three, although the range is 4.
  for (int32_t k = 1; k <= 3; ++k) EXPECT_TRUE(target(20 + k, 20 - k)) << k;
  EXPECT_FALSE(target(24, 16));
  EXPECT_TRUE(target(20, 24));
  EXPECT_FALSE(target(20, 25));
  // Its distance is 1 + 3 = 4, within the range, but it lies on neither a diagonal nor a straight
  // line from the centre.
  EXPECT_FALSE(target(21, 23));
}

TEST_F(RangeTest, AreaShapesAroundTheAim) {
  TBX_Fight& f = Field(3);
  Attacker(4, 1, 11);
  // The area sits on the aim at (22, 22), not on the attacker: the aim itself and its four
  // diagonal neighbours.
  EXPECT_EQ(Cells([&](int32_t r, int32_t c) { return IsCellInArea(f, r, c, 20, 20, 22, 22, 3, 1, 0); }),
            CellSet({{22, 22}, {21, 21}, {21, 23}, {23, 21}, {23, 23}}));
  // Shape 1, a ray from the centre toward the aim.
  Attacker(3, 1, 1);
  // The ray's length comes from the range 3, not from the aim five columns away, and the centre is
  // left out.
  EXPECT_EQ(Cells([&](int32_t r, int32_t c) { return IsCellInArea(f, r, c, 20, 20, 20, 25, 3, 1, 0); }),
            CellSet({{20, 21}, {20, 22}, {20, 23}}));
  // Shapes 4 and 5: within the range and within the size of the aim.
  Attacker(5, 0, 4);
  // Size 0 leaves just the aim, which is hit because its distance of 2 is within the range 5.
  EXPECT_EQ(Cells([&](int32_t r, int32_t c) { return IsCellInArea(f, r, c, 20, 20, 22, 20, 27, 1, 0); }),
            CellSet({{22, 20}}));
  // Shapes above 12 hit nothing.
  Attacker(5, 2, 13);
  EXPECT_TRUE(Cells([&](int32_t r, int32_t c) { return IsCellInArea(f, r, c, 20, 20, 20, 20, 3, 1, 0); }).empty());
}

TEST_F(RangeTest, NpcNeighbourRuleSparesTheOwnerProxy) {
  TBX_Fight& f = Field(3);
  // Cell (21, 21) is off the ray for both kinds, so only the neighbour rule can let it pass.
  for (int32_t kind : {300, 38179}) {
    SCOPED_TRACE(kind);
    Human& n = Npc(4, kind, 2);
    n.StyleBase = 4;
    n.StyleBase2 = 1;
    n.MoveStyle = 1;  // a ray: only the centre's row and column
    const bool diagonal = CanTargetCell(f, 21, 21, 20, 20, 3, 2, 4);
    EXPECT_EQ(diagonal, kind != 38179);
    EXPECT_EQ(IsCellInArea(f, 21, 21, 20, 20, 20, 24, 3, 2, 4), kind != 38179);
  }
}

TEST_F(RangeTest, LargeNpcHitsAroundItsTargetCellInEveryMode) {
  TBX_Fight& f = Field(3);
  Human& n = Npc(7, 50003, 2);
  // Set far from the origin and aim at (20, 20), so that a hit near (40, 40) can come only from
  // these fields.
  n.SecondRow = 40;  // the target cell (the origin may be its own cell)
  n.SecondColumn = 40;
  EXPECT_TRUE(IsCellInArea(f, 41, 41, 20, 20, 20, 20, 2, 2, 7));
  EXPECT_TRUE(IsCellInArea(f, 40, 42, 20, 20, 20, 20, 30, 2, 7));
  EXPECT_FALSE(IsCellInArea(f, 40, 43, 20, 20, 20, 20, 2, 2, 7));
  // Only the number changes, and the cell hit above is no longer hit: the rule goes by kind.
  n.Number = 50006;
  EXPECT_FALSE(IsCellInArea(f, 41, 41, 20, 20, 20, 20, 2, 2, 7));
}

}  // namespace
