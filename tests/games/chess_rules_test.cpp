// The chess rules on boards drawn as text (ten rows of nine cells, the
// local player at the bottom): upper case the local pieces, lower case the
// opponent's; K king, A advisor, E elephant, R chariot, H horse, C cannon,
// S soldier.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "games/qel_chessman.h"

namespace {

// Each test draws a position with Board, then asks the rules through Allowed or Reach, which try a
// move for real on g and roll it back. Tests that need the effects of a move, such as a capture,
// call MovePiece on g directly. Cells are numbered 1 to 90 row by row from the top left, and piece
// ids run from 1 to 16 for the first set and from 17 to 32 for the second.
class ChessRulesTest : public ::testing::Test {
 protected:
  // Clears the board and stands the drawn pieces on it, giving each the
  // next free id of its kind in its set.
  void Board(const std::vector<std::string>& rows, bool firstSetHeld = true) {
    // FirstSetHeld has to be set before SetUpBoard, because it decides which set starts at the
    // bottom. SetUpBoard also gives every piece a cell, which the clearing loop below reads.
    g.FirstSetHeld = firstSetHeld;
    g.SetUpBoard();
    for (uint8_t id = 1; id <= 32; ++id) {
      g.Board[g.PieceList[id].Cell].Side = 0;
      g.Board[g.PieceList[id].Cell].King = 0;
      g.TakePiece(id);
      g.PieceList[id].Captured = true;
    }
    std::set<uint8_t> used;
    // A fatal assertion returns from Board alone, not from the test that called it.
    ASSERT_EQ(rows.size(), 10u);
    for (size_t r = 0; r < rows.size(); ++r) {
      ASSERT_EQ(rows[r].size(), 9u) << r;
      for (size_t c = 0; c < 9; ++c) {
        const char ch = rows[r][c];
        if (ch == '.') continue;
        const bool local = ch >= 'A' && ch <= 'Z';
        // With firstSetHeld true, upper case means ids 1 to 16. With it false, upper case means 17
        // to 32 and lower case is the first set, so the local player stays at the bottom either
        // way.
        const bool firstSet = local == firstSetHeld;
        const Tqel_ChessMan::Kind kind = KindOfLetter(static_cast<char>(local ? ch : ch - 'a' + 'A'));
        // The search goes up from the set's first id and has no upper bound, so a drawing must not
        // hold more pieces of a kind than one set has.
        uint8_t id = firstSet ? 1 : 17;
        while (Tqel_ChessMan::KindOf(id) != kind || used.count(id) != 0) ++id;
        used.insert(id);
        // Row 9, column 4 gives 81 + 4 + 1 = 86, the local king's start cell.
        const uint8_t cell = static_cast<uint8_t>(r * 9 + c + 1);
        g.PieceList[id].Captured = false;
        g.PlacePiece(id, cell);
        g.Board[cell].Side = firstSet ? 1 : 2;
        g.Board[cell].King = kind == Tqel_ChessMan::King ? 1 : 0;
      }
    }
  }
  // Letters not listed, S among them, become soldiers.
  static Tqel_ChessMan::Kind KindOfLetter(char c) {
    switch (c) {
      case 'K': return Tqel_ChessMan::King;
      case 'A': return Tqel_ChessMan::Advisor;
      case 'E': return Tqel_ChessMan::Elephant;
      case 'R': return Tqel_ChessMan::Chariot;
      case 'H': return Tqel_ChessMan::Horse;
      case 'C': return Tqel_ChessMan::Cannon;
      default: return Tqel_ChessMan::Soldier;
    }
  }
  // Whether the piece on s may go to t; the board is put back afterwards.
  bool Allowed(uint8_t s, uint8_t t) {
    // MovePiece carries out the move when it is legal, so both arrays are copied first. Only these
    // two are put back; TakenPiece keeps what the trial left in it.
    const auto board = g.Board;
    const auto pieces = g.PieceList;
    const uint8_t id = g.PieceOnCell(s);
    EXPECT_NE(id, 0) << "no piece on " << int(s);
    const bool ok = g.MovePiece(id, s, t);
    g.Board = board;
    g.PieceList = pieces;
    return ok;
  }
  // Every target 1..90 the piece on s may reach.
  std::set<int> Reach(uint8_t s) {
    // Every target is tried from the same position, since Allowed undoes each trial. The piece's
    // own cell is among the targets.
    std::set<int> out;
    for (uint8_t t = 1; t <= 90; ++t)
      if (Allowed(s, t)) out.insert(t);
    return out;
  }

  Tqel_ChessMan g;
};

TEST_F(ChessRulesTest, TheStartPositionMirrorsForTheSecondSet) {
  g.FirstSetHeld = true;
  g.SetUpBoard();
  EXPECT_EQ(g.PieceList[1].Cell, 86);
  EXPECT_EQ(g.PieceList[17].Cell, 5);
  EXPECT_EQ(g.PieceList[11].Cell, 71);
  EXPECT_EQ(g.FirstKingCell(), 86);
  EXPECT_EQ(g.SecondKingCell(), 5);
  EXPECT_EQ(g.PieceList[1].HitArea, (Rect{460, 434, 503, 481}));
  // The click area lies inside the piece's hit area, 7 pixels in at the left and right and 8 at
  // the top and bottom.
  EXPECT_EQ(g.Board[86].Click, (Rect{467, 442, 496, 473}));
  g.FirstSetHeld = false;
  g.SetUpBoard();
  EXPECT_EQ(g.PieceList[1].Cell, 5);
  EXPECT_EQ(g.PieceList[17].Cell, 86);
  EXPECT_EQ(g.Board[86].Side, 2);
  EXPECT_EQ(g.FirstKingCell(), 5);
  // Mirrored cells add up to 91: 1 and 90, or the king cells 5 and 86.
  EXPECT_EQ(Tqel_ChessMan::FlipCell(1), 90);
}

TEST_F(ChessRulesTest, KingMayNotStepIntoTheEnemyKingsOpenColumn) {
  Board({"...k.....",
         ".........",
         ".........",
         ".........",
         ".........",
         ".........",
         ".........",
         ".........",
         ".........",
         "....K...."});
  EXPECT_FALSE(Allowed(86, 85)) << "column 3 is open up to the enemy king";
  EXPECT_TRUE(Allowed(86, 87));
  EXPECT_TRUE(Allowed(86, 77));
  EXPECT_FALSE(Allowed(86, 68)) << "two rows at once";
  Board({"...k.....",
         ".........",
         ".........",
         "...S.....",
         ".........",
         ".........",
         ".........",
         ".........",
         ".........",
         "....K...."});
  EXPECT_TRUE(Allowed(86, 85)) << "a piece between the kings";
  EXPECT_FALSE(Allowed(86, 88)) << "outside the palace";
  // A step down its own column: the cells above the target are read as they
  // stand before the step, so the king itself stands between.
  Board({"....k....",
         ".........",
         ".........",
         ".........",
         ".........",
         ".........",
         ".........",
         ".........",
         "....K....",
         "........."});
  EXPECT_TRUE(Allowed(77, 86));
}

TEST_F(ChessRulesTest, APieceAloneBetweenTheKings) {
  const std::vector<std::string> chariot{"....k....", ".........", ".........", ".........", "....R....",
                                         ".........", ".........", ".........", ".........", "....K...."};
  Board(chariot);
  EXPECT_FALSE(Allowed(41, 40)) << "leaving the column opens it";
  EXPECT_TRUE(Allowed(41, 23)) << "along the column it still stands between";
  EXPECT_TRUE(Allowed(41, 5)) << "taking the king skips the facing test";
  {
    // MovePiece is called directly here, because Allowed would restore PieceList and wipe the
    // capture marks checked below.
    const uint8_t id = g.PieceOnCell(41);
    ASSERT_TRUE(g.MovePiece(id, 41, 5));
    EXPECT_EQ(g.TakenPiece, 17);
    EXPECT_TRUE(g.PieceList[17].Captured);
    EXPECT_EQ(g.PieceList[17].X, -100);
  }
  Board({"....k....", ".........", ".........", ".........", "....C....", ".........", ".........", ".........",
         ".........", "....K...."});
  EXPECT_FALSE(Allowed(41, 40));
  EXPECT_FALSE(Allowed(41, 5)) << "no screen";
  EXPECT_EQ(g.Board[41].Side, 1) << "a refused move changes nothing";
}

TEST_F(ChessRulesTest, HorseSoldierElephantAndCannonGeometry) {
  Board({"...k.....", ".........", ".........", ".........", ".........", "S........", ".........", ".........",
         ".........", ".H..K...."});
  // From row 9, column 1 the leg at 74 opens 64 and 66, and the leg at 84 opens 76. The other
  // sideways jumps leave the board.
  EXPECT_EQ(Reach(83), (std::set<int>{64, 66, 76}));
  Board({"...k.....", ".........", ".........", ".........", ".........", ".........", ".........", ".........",
         ".........", "H...K...."});
  // Numbers run on from row to row, so two left and one up from 82 would give 71, at the far side
  // of row 7. The expected set allows no such wrap.
  EXPECT_EQ(Reach(82), (std::set<int>{65, 75}));
  Board({"...k.....", ".........", ".........", ".........", ".........", ".........", ".........", ".........",
         "S........", "HS..K...."});
  EXPECT_EQ(Reach(82), (std::set<int>{})) << "legs 73 and 83 taken";
  Board({"...k.....", ".........", ".........", ".........", ".........", ".........", "S........", ".........",
         ".........", "....K...."});
  // Row 6 is still on the local side of the river, so the soldier only goes forward.
  EXPECT_EQ(Reach(55), (std::set<int>{46}));
  Board({"...k.....", ".........", ".........", ".........", "S........", ".........", ".........", ".........",
         ".........", "....K...."});
  // Row 4 is across the river, which adds the sideways step to 38. The left step would be 36,
  // which is the end of the row above.
  EXPECT_EQ(Reach(37), (std::set<int>{28, 38}));
  Board({"...k.....", ".........", ".........", ".........", ".........", ".........", ".........", ".........",
         ".........", "..E.K...."});
  // The eyes of the two jumps are 74 for the target 64 and 76 for the target 68.
  EXPECT_EQ(Reach(84), (std::set<int>{64, 68}));
  Board({"...k.....", ".........", ".........", ".........", ".........", ".........", ".........", ".........",
         ".S.......", "..E.K...."});
  EXPECT_EQ(Reach(84), (std::set<int>{68})) << "the eye at 74";
  // Cannon: none between moves, one takes, two take nothing.
  Board({"...k.....", ".........", ".........", "c........", ".........", "s........", ".........", ".........",
         ".........", "C...K...."});
  EXPECT_TRUE(Allowed(82, 64));
  EXPECT_FALSE(Allowed(82, 46)) << "a piece on the target without a screen";
  // Only the soldier on 46 stands between 82 and the cannon on 28.
  EXPECT_TRUE(Allowed(82, 28)) << "over exactly one screen";
  EXPECT_FALSE(Allowed(82, 19)) << "an empty cell beyond a screen";
  Board({"...k.....", ".........", ".........", "c........", ".........", "s........", "s........", ".........",
         ".........", "C...K...."});
  // The soldiers on 46 and 55 both stand between now.
  EXPECT_FALSE(Allowed(82, 28)) << "two screens";
  EXPECT_FALSE(Allowed(82, 82)) << "its own cell";
}

TEST_F(ChessRulesTest, TheCheckScanFindsTheFirstAttacker) {
  Board({"....k....", ".........", ".........", ".........", ".........", ".........", ".........", ".........",
         "....R....", "...K....."});
  // FindCheck returns the attacker's id, or 0 for no check, and reports the attacker's cell and
  // the threatened king's cell through these two.
  uint8_t cell = 0, king = 0;
  const uint8_t id = g.FindCheck(true, cell, king);
  EXPECT_EQ(Tqel_ChessMan::KindOf(id), Tqel_ChessMan::Chariot);
  EXPECT_EQ(cell, 77);
  EXPECT_EQ(king, 5);
  Board({"....k....", ".........", ".........", ".........", "....s....", ".........", ".........", ".........",
         "....R....", "...K....."});
  EXPECT_EQ(g.FindCheck(true, cell, king), 0) << "blocked";
}

}  // namespace
