/*
 * Plays 柳青's side of a scripted chess game, taking requests of type 152 and sending messages of
 * type 184, with one DemoChessTable as the game's state. Opening a game resets the table and plays
 * a fixed first move. After that each 152/60 puts the player's move on the board, lets PlayNext
 * pick a reply from kScript and sends the clocks. The move counters and the script cursor belong
 * to a single game, so Reset has to run before a new one is played.
 */
#include "demo_chess.h"
#include "demo_answers.h"
#include "wire_bytes.h"

#include <array>

#include "demo_life.h"
#include "script.h"
#include "test_server.h"

namespace testserver {

namespace {

// 柳青's game after the opening: piece, from, to, and the cell that must be
// empty for the move (a horse's leg; 0 for none).
struct ScriptedMove {
  uint8_t piece, from, to, leg;
};
constexpr ScriptedMove kScript[] = {
    {9, 89, 70, 80},  // 马二进三
    {7, 90, 89, 0},   // 车一平二
    {8, 83, 66, 74},  // 马八进七
    {6, 82, 83, 0},   // 车九平八
    {14, 61, 52, 0},  // 兵三进一
    {13, 57, 48, 0},  // 兵七进一
    {10, 65, 67, 0},  // 炮八平六
};

// Indexed by piece id, with slot 0 unused because id 0 marks an empty cell. Id 11 starts on cell
// 71, where the opening move picks it up. Ids 1 to 16 are 柳青's, 17 to 32 the player's.
constexpr uint8_t kStartCells[33] = {0,  86, 85, 87, 84, 88, 82, 90, 83, 89, 65, 71, 55, 57, 59, 61, 63,
                                     5,  4,  6,  3,  7,  1,  9,  2,  8,  20, 26, 28, 30, 32, 34, 36};

void SendClocks(TestServer& server, const DemoChessTable& t) {
  // No time is measured: both figures grow by a fixed amount per move. After the opening and one
  // exchange LiuMoves is 2 and OwnMoves is 1, so the values sent are 75, 14, 2, 9, 1, with the
  // times two bytes wide.
  server.Send(184, B(75) + Le(static_cast<uint32_t>(7 * t.LiuMoves), 2) + B(t.LiuMoves) +
                       Le(static_cast<uint32_t>(9 * t.OwnMoves), 2) + B(t.OwnMoves));
}

void ChessPlay(TestServer& server, DemoChessTable& t, uint8_t piece, uint8_t from, uint8_t to) {
  // Read before Move overwrites the target cell; 0 means that nothing was captured.
  const uint8_t taken = t.Cells[to];
  t.Move(from, to);
  ++t.LiuMoves;
  server.Send(184, B(70) + B(piece) + B(from) + B(to) + B(taken));
}

// The first scripted move the board still allows: her piece on its cell,
// the leg free, the target empty or the player's.
bool PlayNext(TestServer& server, DemoChessTable& t) {
  while (t.Next < std::size(kScript)) {
    // The cursor moves on even when the entry is then skipped, so a blocked move is not tried
    // again in this game. If a piece on cell 80 stops the first horse move, the horse stays on 89
    // and the chariot's move from 90 to 89 is skipped too, since its target holds one of her own
    // pieces.
    const ScriptedMove& m = kScript[t.Next++];
    const uint8_t on = t.Cells[m.to];
    if (t.Cells[m.from] != m.piece || (m.leg != 0 && t.Cells[m.leg] != 0) || (on >= 1 && on <= 16)) continue;
    ChessPlay(server, t, m.piece, m.from, m.to);
    return true;
  }
  return false;
}

}  // namespace

void DemoChessTable::Reset() {
  Cells.fill(0);
  for (uint8_t id = 1; id <= 32; ++id) Cells[kStartCells[id]] = id;
  Next = 0;
  OwnMoves = LiuMoves = 0;
}

void DemoChessTable::Move(uint8_t from, uint8_t to) {
  // Cells has 91 entries, so this keeps the cell numbers of a request inside the array and leaves
  // cell 0 unused.
  if (from < 1 || from > 90 || to < 1 || to > 90) return;
  Cells[to] = Cells[from];
  Cells[from] = 0;
}

void DemoOpenChessGame(TestServer& server, DemoChessTable& t) {
  t.Reset();
  server.Send(184, B(76) + Le(DemoWalkerA, 4) + Le(5000, 4) + Le(3000, 4));
  ChessPlay(server, t, kDemoChessOpeningPiece, kDemoChessOpeningFrom, kDemoChessOpeningTo);
  Line(server, "chess opening 炮二平五");
  SendClocks(server, t);
}

void DemoOpenChessGame(TestServer& server) { DemoOpenChessGame(server, DemoStateOf(server).Chess); }

bool DemoAnswerChess(TestServer& server, const std::string& m) {
  return DemoAnswerChess(server, DemoStateOf(server).Chess, m);
}

bool DemoAnswerChess(TestServer& server, DemoChessTable& t, const std::string& m) {
  if (m.size() < 2 || static_cast<uint8_t>(m[0]) != 152) return false;
  const int sub = U8At(m, 1);
  switch (sub) {
    case 60: {
      Line(server, "chess move " + std::to_string(U8At(m, 3)) + " " + std::to_string(U8At(m, 4)) + " " +
                       std::to_string(U8At(m, 5)) + " " + std::to_string(U8At(m, 6)));
      // The player's move goes on the board first, because PlayNext tests legs and targets against
      // it. The clocks go last so that they count both moves, and they are sent even when the
      // script has run out.
      t.Move(static_cast<uint8_t>(U8At(m, 4)), static_cast<uint8_t>(U8At(m, 5)));
      ++t.OwnMoves;
      PlayNext(server, t);
      SendClocks(server, t);
      return true;
    }
    case 61:
      Line(server, "chess draw offer");
      server.Send(184, B(73) + B(2));
      return true;
    case 62:
      Line(server, "chess draw answer " + std::to_string(U8At(m, 3)));
      return true;
    case 63:
      Line(server, "chess lose " + std::to_string(U8At(m, 3)));
      server.Send(184, B(74) + Le(DemoOwnId, 4) + B(3));
      server.Send(184, B(77));
      return true;
    case 65:
      Line(server, "chess continue " + std::to_string(U8At(m, 3)));
      if (U8At(m, 3) == 1) DemoOpenChessGame(server, t);
      return true;
    case 66:
      Line(server, "chess check " + std::to_string(U8At(m, 3)) + " " + std::to_string(U8At(m, 4)) + " " +
                       std::to_string(U8At(m, 5)));
      return true;
    case 190:
      Line(server, "table end " + std::to_string(U8At(m, 2)));
      return true;
    default:
      return false;
  }
}

DemoAnswerSet DemoChessRows() {
  DemoAnswerSet set{"demo_chess.cpp", {}};
  const auto chess = +[](DemoCall& c) {
    return DemoAnswerChess(c.server, c.state.Chess, c.Message());
  };
  set.AddSubs("chess", 152, {60, 61, 62, 63, 65, 66, 190}, DemoWhen::InGame, chess);
  return set;
}

}  // namespace testserver
