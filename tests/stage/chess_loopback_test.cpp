// A game at 柳青's chess table end to end over loopback, answered by the demo
// server: she opens, the player's move goes out in wire cells and is
// answered by hers with fresh clocks, resigning ends the game with the
// question to play on, and refusing it leaves the table for the map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo_chess.h"
#include "demo_game_hall_answers.h"
#include "event_files.h"
#include "games/casino/mir_casino.h"
#include "games/qel_chessman.h"
#include "stage/scene_loopback_fixture.h"

namespace {

class ChessLoopbackTest : public SceneLoopbackTest {
 protected:
  ChessLoopbackTest() {
    databuilder::WriteDemoEvents(data.path());
    server.OnLine = [this](const std::string& line) { lines.push_back(line); };
  }
  bool Answered() {
    while (auto r = server.TakeRequest())
      if (!testserver::DemoAnswerChess(server, r->message)) testserver::DemoAnswerGameHall(server, r->message);
    return false;
  }
  bool Printed(const std::string& line) const {
    for (const std::string& l : lines)
      if (l == line) return true;
    return false;
  }
  Tqel_ChessMan* Chess() { return dynamic_cast<Tqel_ChessMan*>(GameScene->ActivityGame.get()); }
  std::vector<std::string> lines;
};

TEST_F(ChessLoopbackTest, AMoveIsAnsweredAndResigningThenRefusingLeavesTheTable) {
  Enter();
  server.Send(8, SceneChange(1000, 480, 480, 2));
  ASSERT_TRUE(RunUntil([&] { return GameScene != nullptr && GameScene->MapNumber == 1000; }));
  TakeTypes();
  ASSERT_TRUE(OpenGameHallWindow("TMir_CasinoMenu"));
  CasinoMenu->Choose(2);
  ASSERT_TRUE(RunUntil([&] { return Answered() || (CasinoLobby != nullptr && CasinoLobby->Tables[1].Status == 2); }));
  CasinoLobby->MouseDown(0, CasinoLobby->Left + 60, CasinoLobby->Top + 60);
  CasinoLobby->SitDownClick();
  ASSERT_TRUE(RunUntil([&] {
    Answered();
    return Chess() != nullptr && Chess()->LastOpponentPiece == testserver::kDemoChessOpeningPiece;
  }));
  Tqel_ChessMan& g = *Chess();
  EXPECT_FALSE(g.FirstSetHeld);
  EXPECT_TRUE(g.OwnTurn);
  EXPECT_EQ(g.PieceList[11].Cell, 91 - 68);
  EXPECT_EQ(g.OwnChips, 3000);
  EXPECT_EQ(g.OpponentChips, 5000);
  // The own horse from 83 to 66 goes out as 8 -> 25; 柳青's horse answers.
  const Rect& hit = g.PieceList[25].HitArea;
  g.MouseDown(0, hit.left + 20, hit.top + 20);
  g.MouseUp(0, g.Board[66].Click.left + 5, g.Board[66].Click.top + 5);
  EXPECT_FALSE(g.OwnTurn);
  ASSERT_TRUE(RunUntil([&] { return Answered() || g.OwnTurn; }));
  EXPECT_TRUE(Printed("chess move 25 8 25 0"));
  EXPECT_EQ(g.LastOpponentPiece, 9);
  EXPECT_EQ(g.PieceList[9].Cell, 91 - 70);
  EXPECT_EQ(g.OwnMoves, 1);
  EXPECT_EQ(g.OpponentMoves, 2);
  // Resigning: the result and the question to play on.
  g.MouseDown(0, g.ResignButton.Area.left + 5, g.ResignButton.Area.top + 5);
  g.MouseUp(0, 0, 0);
  ASSERT_TRUE(RunUntil([&] { return Answered() || g.ContinuePending; }));
  EXPECT_TRUE(Printed("chess lose 1"));
  EXPECT_TRUE(g.GameOver);
  EXPECT_EQ(g.ResultCode, 3);
  // No: the table is left for the map.
  g.MouseDown(0, g.NoArea.left + 5, g.NoArea.top + 5);
  EXPECT_EQ(GameScene->ActivityGame, nullptr);
  EXPECT_NE(GameScene->SceneKind, 3);
  ASSERT_TRUE(RunUntil([&] { return Answered() || Printed("table end 1"); }));
  EXPECT_TRUE(Printed("chess continue 2"));
}

}  // namespace
