// The board and the move rules of the chess table, in the local view: the
// own pieces stand at the bottom and move upward.
#include <cstdlib>

#include "games/qel_chessman.h"

namespace {

// The drawn lines are unevenly spaced (46 to 50 pixels between columns, 45 to 50 between rows), so
// positions come from tables instead of a fixed step.
constexpr int32_t kColumnX[9] = {269, 316, 363, 411, 460, 507, 553, 603, 650};
constexpr int32_t kRowY[10] = {6, 51, 96, 145, 194, 244, 290, 337, 387, 434};

// Start cells of ids 1..32 for the holder of the first set.
constexpr uint8_t kStartCells[33] = {0,  86, 85, 87, 84, 88, 82, 90, 83, 89, 65, 71, 55, 57, 59, 61, 63,
                                     5,  4,  6,  3,  7,  1,  9,  2,  8,  20, 26, 28, 30, 32, 34, 36};

// Cells run row by row from the top left, nine to a row and counted from 1: cell 77 is row 8,
// column 4.
int32_t Row(int32_t n) { return (n - 1) / 9; }
int32_t Col(int32_t n) { return (n - 1) % 9; }

bool OneOf(uint8_t v, std::initializer_list<uint8_t> list) {
  for (uint8_t x : list)
    if (x == v) return true;
  return false;
}

}  // namespace

// The second set repeats the order of the first, so its ids are folded back by 16: 17 becomes 1, a
// king, and 26 becomes 10, a cannon.
Tqel_ChessMan::Kind Tqel_ChessMan::KindOf(uint8_t id) {
  const uint8_t k = id > 16 ? static_cast<uint8_t>(id - 16) : id;
  if (k == 1) return King;
  if (k <= 3) return Advisor;
  if (k <= 5) return Elephant;
  if (k <= 7) return Chariot;
  if (k <= 9) return Horse;
  if (k <= 11) return Cannon;
  return Soldier;
}

// The table is written for the first-set holder; the other holder sees it turned round. Id 17
// starts on cell 5 there, but on 91 - 5 = 86, the bottom row, when the local player holds the
// second set.
uint8_t Tqel_ChessMan::StartCell(uint8_t id) const {
  if (id < 1 || id > Pieces) return 0;
  return FirstSetHeld ? kStartCells[id] : FlipCell(kStartCells[id]);
}

// The cell loop has to come first: PlacePiece copies its pixel position from the cell, and the
// side bytes must be empty before the pieces fill them in.
void Tqel_ChessMan::SetUpBoard() {
  for (int32_t n = 1; n <= Cells; ++n) {
    Cell& c = Board[static_cast<size_t>(n)];
    c.Number = static_cast<uint8_t>(n);
    c.X = kColumnX[Col(n)];
    c.Y = kRowY[Row(n)];
    c.Click = Rect{c.X + 7, c.Y + 8, c.X + 36, c.Y + 39};
    c.Side = 0;
    c.King = 0;
  }
  for (uint8_t id = 1; id <= Pieces; ++id) {
    Piece& p = PieceList[id];
    p = Piece{};
    p.Id = id;
    const uint8_t cell = StartCell(id);
    PlacePiece(id, cell);
    Board[cell].Side = id <= 16 ? 1 : 2;
    Board[cell].King = KindOf(id) == King ? 1 : 0;
  }
}

// Moves only the piece's record and hit area. The side bytes belong to Commit and SetUpBoard, so
// after an accepted move the mover must still be placed on its new cell.
void Tqel_ChessMan::PlacePiece(uint8_t id, uint8_t cell) {
  Piece& p = PieceList[id];
  const Cell& c = Board[cell];
  p.Cell = cell;
  p.X = c.X;
  p.Y = c.Y;
  p.HitArea = Rect{c.X, c.Y, c.X + 43, c.Y + 47};
}

// Cell 0 takes the piece out of PieceOnCell and makes OnBoard fail for it. The board bytes are
// left alone, as the mover's side already stands on that cell.
void Tqel_ChessMan::TakePiece(uint8_t id) {
  Piece& p = PieceList[id];
  p.Captured = true;
  p.Picked = false;
  p.Marked = false;
  p.Cell = 0;
  p.X = -100;
  p.Y = -100;
  p.HitArea = Rect{};
}

uint8_t Tqel_ChessMan::PieceOnCell(uint8_t cell) const {
  // Every captured piece has cell 0, so without this test a search for 0 would return one of them.
  if (cell == 0) return 0;
  for (uint8_t id = 1; id <= Pieces; ++id)
    if (PieceList[id].Cell == cell) return id;
  return 0;
}

bool Tqel_ChessMan::Commit(uint8_t s, uint8_t t, bool king) {
  Cell& from = Board[s];
  Cell& to = Board[t];
  const Cell savedFrom = from, savedTo = to;
  const bool tookKing = to.King != 0;
  to.Side = from.Side;
  from.Side = 0;
  // A taken king's flag goes with it; a moving king carries its own.
  to.King = king ? from.King : 0;
  if (king) from.King = 0;
  // KingsFace reads the kings' cells from the piece records, which have not moved yet. For a
  // king's own step it would judge the old cell, so MoveKing tests the column itself. After taking
  // a king, the taken one's record would still seem to face the own king and the winning move
  // would be undone.
  if (!king && !tookKing && KingsFace()) {
    from = savedFrom;
    to = savedTo;
    return false;
  }
  // The mover's record still names s at this point, so a record found on t is the taken piece.
  // Placing the mover before this search could make it capture itself.
  const uint8_t taken = PieceOnCell(t);
  if (taken != 0) TakePiece(taken);
  TakenPiece = taken;
  return true;
}

// Walks up the column from the own king to the enemy's and stops at the first occupied cell. With
// the kings on 86 and 5 it reads 77, 68 and so on to 14, eight cells; all must be empty for the
// kings to face.
bool Tqel_ChessMan::KingsFace() const {
  const uint8_t own = PieceList[OwnKingId()].Cell, enemy = PieceList[EnemyKingId()].Cell;
  if (!OnBoard(own) || !OnBoard(enemy)) return false;
  if (Col(own) < 3 || Col(own) > 5 || Row(own) < 7 || Col(enemy) != Col(own) || Row(enemy) > 2) return false;
  int32_t examined = 0;
  for (int32_t c = own - 9; c > enemy; c -= 9) {
    ++examined;
    if (Board[static_cast<size_t>(c)].Side != 0) return false;
  }
  return examined > 0;
}

// Searches by the king flag and side byte, not by the piece records, so it gives 0 once the flag
// has gone with a taken king.
uint8_t Tqel_ChessMan::FirstKingCell() const {
  for (int32_t n = Cells; n >= 1; --n)
    if (Board[static_cast<size_t>(n)].King != 0 && Board[static_cast<size_t>(n)].Side == 1) return static_cast<uint8_t>(n);
  return 0;
}

uint8_t Tqel_ChessMan::SecondKingCell() const {
  for (int32_t n = Cells; n >= 1; --n)
    if (Board[static_cast<size_t>(n)].King != 0 && Board[static_cast<size_t>(n)].Side == 2) return static_cast<uint8_t>(n);
  return 0;
}

bool Tqel_ChessMan::MoveKing(uint8_t s, uint8_t t) {
  if (!OnBoard(s) || !OnBoard(t) || Board[t].Side == Board[s].Side) return false;
  if (!OneOf(t, {67, 68, 69, 76, 77, 78, 85, 86, 87})) return false;
  if (Board[t].King == 0) {
    // The flying king: no step into an open column facing the enemy king.
    // The cells are read as they stand before the step, the king's own
    // among them.
    const uint8_t enemy = PieceList[EnemyKingId()].Cell;
    if (OnBoard(enemy) && Row(enemy) <= 2 && Col(enemy) == Col(t)) {
      bool open = true;
      for (int32_t c = t - 9; c > enemy; c -= 9)
        if (Board[static_cast<size_t>(c)].Side != 0) open = false;
      if (open) return false;
    }
  }
  // As t lies in the middle three columns, a difference of 1 cannot wrap from one row's end to the
  // next row's start.
  const int32_t d = t - s;
  if (d != 1 && d != -1 && d != 9 && d != -9) return false;
  return Commit(s, t, true);
}

bool Tqel_ChessMan::MoveAdvisor(uint8_t s, uint8_t t) {
  if (!OnBoard(s) || !OnBoard(t) || Board[t].Side == Board[s].Side) return false;
  // Each advisor step has the palace centre, 77, at one end and a corner at the other, so these
  // two cases cover both directions.
  const bool corner = OneOf(s, {67, 69, 85, 87});
  const bool ok = (corner && t == 77) || (s == 77 && OneOf(t, {67, 69, 85, 87}));
  return ok && Commit(s, t, false);
}

bool Tqel_ChessMan::MoveElephant(uint8_t s, uint8_t t) {
  if (!OnBoard(s) || !OnBoard(t) || Board[t].Side == Board[s].Side) return false;
  // The seven points an elephant can stand on are joined by eight steps, each usable both ways.
  // The eye is the cell midway, as 74 is between 84 and 64, and a piece there blocks the step. No
  // point lies above row 5, which keeps elephants on their own half.
  struct Step {
    uint8_t a, b, eye;
  };
  static constexpr Step kSteps[] = {{84, 64, 74}, {84, 68, 76}, {88, 68, 78}, {88, 72, 80},
                                    {64, 48, 56}, {72, 52, 62}, {48, 68, 58}, {52, 68, 60}};
  for (const Step& st : kSteps)
    if ((st.a == s && st.b == t) || (st.a == t && st.b == s))
      return Board[st.eye].Side == 0 && Commit(s, t, false);
  return false;
}

namespace {

// Occupied cells strictly between two cells of a row or a column; -1 when
// they share neither.
int32_t Between(const std::array<Tqel_ChessMan::Cell, Tqel_ChessMan::Cells + 1>& board, int32_t s, int32_t t) {
  // s and t must differ: with equal cells the walk would start beyond t and run off the board. The
  // callers' side test ensures this, since a cell has the same side as itself. From 82 to 64 the
  // step is -9 and only 73 is counted.
  int32_t step = 0;
  if (Row(s) == Row(t))
    step = t > s ? 1 : -1;
  else if (Col(s) == Col(t))
    step = t > s ? 9 : -9;
  else
    return -1;
  int32_t count = 0;
  for (int32_t c = s + step; c != t; c += step)
    if (board[static_cast<size_t>(c)].Side != 0) ++count;
  return count;
}

}  // namespace

bool Tqel_ChessMan::MoveChariot(uint8_t s, uint8_t t, bool attack) {
  if (!OnBoard(s) || !OnBoard(t) || Board[t].Side == Board[s].Side) return false;
  // Rejects both a blocked line and the -1 of cells that share no line.
  if (Between(Board, s, t) != 0) return false;
  return attack || Commit(s, t, false);
}

bool Tqel_ChessMan::MoveHorse(uint8_t s, uint8_t t, bool attack) {
  if (!OnBoard(s) || !OnBoard(t) || Board[t].Side == Board[s].Side) return false;
  // The leg is the neighbour of s in the direction of the longer part of the jump. From 89 to 70
  // the horse goes two rows up and one column left, so a piece on 80 blocks it.
  const int32_t dr = Row(t) - Row(s), dc = Col(t) - Col(s);
  int32_t leg = 0;
  if ((dr == 2 || dr == -2) && (dc == 1 || dc == -1))
    leg = s + (dr > 0 ? 9 : -9);
  else if ((dc == 2 || dc == -2) && (dr == 1 || dr == -1))
    leg = s + (dc > 0 ? 1 : -1);
  else
    return false;
  if (Board[static_cast<size_t>(leg)].Side != 0) return false;
  return attack || Commit(s, t, false);
}

bool Tqel_ChessMan::MoveCannon(uint8_t s, uint8_t t, bool attack) {
  if (!OnBoard(s) || !OnBoard(t) || Board[t].Side == Board[s].Side) return false;
  const int32_t screens = Between(Board, s, t);
  // A quiet move needs a clear line and a capture exactly one piece between. The -1 for cells off
  // a common line matches neither.
  if (screens != (Board[t].Side == 0 ? 0 : 1)) return false;
  return attack || Commit(s, t, false);
}

bool Tqel_ChessMan::MoveSoldier(uint8_t s, uint8_t t, bool attack) {
  if (!OnBoard(s) || !OnBoard(t) || Board[t].Side == Board[s].Side) return false;
  if (t >= 64) return false;
  if (s <= 45 && t >= 46) return false;
  if (s <= 36 && t == s + 9) return false;
  if (s >= 46 && s <= 63 && (t == s + 1 || t == s - 1 || t == s + 9)) return false;
  const bool forward = t == s - 9;
  // Sideways steps are open only beyond the river, on cells 1 to 45. The row test stops a wrap: 36
  // and 37 differ by 1 but lie in rows 3 and 4.
  const bool sideways = s <= 45 && Row(t) == Row(s) && std::abs(t - s) == 1;
  if (!forward && !sideways) return false;
  return attack || Commit(s, t, false);
}

bool Tqel_ChessMan::MovePiece(uint8_t id, uint8_t s, uint8_t t) {
  // Cleared first so that a refused move does not leave the piece taken by an earlier one.
  TakenPiece = 0;
  switch (KindOf(id)) {
    case King: return MoveKing(s, t);
    case Advisor: return MoveAdvisor(s, t);
    case Elephant: return MoveElephant(s, t);
    case Chariot: return MoveChariot(s, t, false);
    case Horse: return MoveHorse(s, t, false);
    case Cannon: return MoveCannon(s, t, false);
    case Soldier: return MoveSoldier(s, t, false);
  }
  return false;
}

// Scans cells from the top left, so with several attackers the lowest cell number wins. The rules
// run in attack mode and change nothing; cell is written only when an attacker is found, kingCell
// in every case.
uint8_t Tqel_ChessMan::FindCheck(bool firstSetMover, uint8_t& cell, uint8_t& kingCell) {
  const uint8_t side = firstSetMover ? 1 : 2;
  kingCell = firstSetMover ? SecondKingCell() : FirstKingCell();
  if (kingCell == 0) return 0;
  for (uint8_t c = 1; c <= Cells; ++c) {
    if (Board[c].Side != side) continue;
    const uint8_t id = PieceOnCell(c);
    // A cell can carry a side without a record between Commit and PlacePiece. Such a cell is
    // skipped, so place the mover before asking for check.
    if (id == 0) continue;
    bool attacks = false;
    switch (KindOf(id)) {
      case Chariot: attacks = MoveChariot(c, kingCell, true); break;
      case Horse: attacks = MoveHorse(c, kingCell, true); break;
      case Cannon: attacks = MoveCannon(c, kingCell, true); break;
      case Soldier: attacks = MoveSoldier(c, kingCell, true); break;
      default: break;
    }
    if (attacks) {
      cell = c;
      return id;
    }
  }
  return 0;
}
