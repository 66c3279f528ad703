// A Go game at 石磊's table and the house dice table end to end over
// loopback, answered by the demo server: 石磊 opens, each stone of the player
// is echoed and answered until 石磊 resigns, and refusing to play on leaves
// the table; the house table opens, takes a bet, throws and lifts the cup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chars/gk_role.h"
#include "demo_board_games.h"
#include "demo_chess.h"
#include "demo_game_hall_answers.h"
#include "demo_life.h"
#include "event_files.h"
#include "games/casino/mir_casino.h"
#include "games/tb_gogame.h"
#include "games/vrn_dicehandle.h"
#include "requests/gk_msgsender.h"
#include "res/gk_memsur.h"
#include "stage/scene_loopback_fixture.h"
#include "ui/b_sgame.h"

namespace {

class BoardDiceLoopbackTest : public SceneLoopbackTest {
 protected:
  BoardDiceLoopbackTest() {
    databuilder::WriteDemoEvents(data.path());
    server.OnLine = [this](const std::string& line) { lines.push_back(line); };
  }
  bool Answered() {
    while (auto r = server.TakeRequest()) {
      if (testserver::DemoAnswerBoardsAndDice(server, r->message, money, moneyDelta)) continue;
      if (!testserver::DemoAnswerChess(server, r->message)) testserver::DemoAnswerGameHall(server, r->message);
    }
    return false;
  }
  bool Printed(const std::string& line) const {
    for (const std::string& l : lines)
      if (l == line) return true;
    return false;
  }
  // The table's frame as the scene draws it (this run has no display).
  bool DiceFrame() {
    if (DiceGame != nullptr) DiceGame->Render(frame);
    return false;
  }
  TB_GoGame* Go() { return dynamic_cast<TB_GoGame*>(GameScene->ActivityGame.get()); }
  std::string BoxText(const TB_GoGame& g) {
    std::string t;
    for (const auto& line : g.BoardMessageBox->Lines) t += line.text;
    return t;
  }
  std::vector<std::string> lines;
  Tgk_PlainPic frame;
  uint32_t money = 5000;
  int64_t moneyDelta = 0;
};

TEST_F(BoardDiceLoopbackTest, AGoGameAtShiLeisTableEndsWithHisResignation) {
  Enter();
  server.Send(8, SceneChange(1000, 480, 480, 2));
  ASSERT_TRUE(RunUntil([&] { return GameScene != nullptr && GameScene->MapNumber == 1000; }));
  TakeTypes();
  ASSERT_TRUE(OpenGameHallWindow("TMir_CasinoMenu"));
  CasinoMenu->Choose(1);
  ASSERT_TRUE(RunUntil([&] { return Answered() || (CasinoLobby != nullptr && CasinoLobby->Tables[1].Status == 2); }));
  CasinoLobby->MouseDown(0, CasinoLobby->Left + 60, CasinoLobby->Top + 60);
  CasinoLobby->SitDownClick();
  ASSERT_TRUE(RunUntil([&] {
    Answered();
    return Go() != nullptr && Go()->At(3, 3).Stone == 1;
  }));
  TB_GoGame& g = *Go();
  // The demo server seats its own character's id; this client has the
  // fixture's: the seat is set right and the game opened again.
  GameScene->TableSeatIds = {testserver::DemoWalkerB, OwnRole->Id};
  testserver::DemoOpenBoardGame(server, 1);
  ASSERT_TRUE(RunUntil([&] { return Answered() || (g.MySeat == 1 && g.TurnFlag[1] != 0); }));
  EXPECT_EQ(g.MySeat, 1);
  EXPECT_EQ(g.MyColour, 2);
  EXPECT_EQ(g.Panels[1].Points.Text, "1200");
  EXPECT_EQ(g.Panels[0].Points.Text, "800");
  // The victory conditions first: their OK.
  ASSERT_TRUE(g.BoxShown());
  g.BoardMessageBox->YesButton->OnClick(0, 0);
  for (int k = 0; k < 5; ++k) {
    ASSERT_TRUE(RunUntil([&] { return Answered() || (g.TurnFlag[1] != 0 && !g.BoxShown()); })) << k;
    const Rect r = TB_BoardGame::PointRect(k, 10);
    g.MouseDown(0, r.left + 10, r.top + 10);
    EXPECT_EQ(g.At(k, 10).Stone, 2) << k;
    ASSERT_TRUE(RunUntil([&] { return Answered() || Printed("go move " + std::to_string(k) + " 10"); })) << k;
  }
  ASSERT_TRUE(RunUntil([&] { return Answered() || g.BoxShown(); }));
  EXPECT_TRUE(Printed("go resign 石磊"));
  EXPECT_EQ(BoxText(g), "对方认输了 是否愿意继续下一局");
  EXPECT_EQ(g.SeatState[0], 1);
  EXPECT_EQ(g.Playing, 0);
  EXPECT_EQ(g.MovesLeft[1], 20u);
  // No: the table is left for the map.
  g.AnswerBox(0, 5);
  EXPECT_EQ(GameScene->ActivityGame, nullptr);
  ASSERT_TRUE(RunUntil([&] { return Answered() || Printed("table end 1"); }));
  EXPECT_TRUE(Printed("go again 2"));
}

TEST_F(BoardDiceLoopbackTest, TheHouseTableTakesABetThrowsAndLiftsTheCup) {
  Enter();
  server.Send(8, SceneChange(1000, 480, 480, 2));
  ASSERT_TRUE(RunUntil([&] { return GameScene != nullptr && GameScene->MapNumber == 1000; }));
  TakeTypes();
  OwnRole->Money = 5000;
  // What the keeper's first answer does (effect 25).
  GameSender->SendRecreation(1);
  ASSERT_TRUE(RunUntil([&] { return Answered() || DiceFrame() || (DiceGame != nullptr && DiceGame->DicePhase == 1); }));
  EXPECT_TRUE(Printed("house dice open"));
  EXPECT_EQ(GameScene->SceneKind, 4);
  VRN_DiceHandle& t = *DiceGame;
  // 1000 on the total of 10 (place 7), 200 on small (22).
  GameScene->DiceMouseDown(0, 0, 220, 490);
  t.BetAmount(true, 1000);
  GameScene->DiceMouseDown(0, 0, 200, 210);
  t.BetAmount(true, 200);
  EXPECT_EQ(OwnRole->Money, 3800u);
  GameScene->DiceMouseDown(0, 0, 410, 130);
  ASSERT_TRUE(RunUntil([&] { return Answered() || DiceFrame() || t.DicePhase == 2; }));

  EXPECT_TRUE(Printed("dice bets 7:1000 22:200 total 1200"));
  EXPECT_TRUE(Printed("dice throw 2 3 5 money 12200"));
  EXPECT_EQ(t.ThrowWin, 7200);
  ASSERT_TRUE(RunUntil([&] { return DiceFrame() || t.Lifting == 0; }));
  EXPECT_LT(t.CupLift, -80);
  ASSERT_TRUE(RunUntil([&] { return DiceFrame() || t.DicePhase == 3; }, 200));
  EXPECT_EQ(t.WinText(), "你赢了7200元");
  EXPECT_EQ(OwnRole->Money, 12200u);
  GameScene->DiceMouseDown(0, 0, 410, 520);
  EXPECT_EQ(DiceGame, nullptr);
  ASSERT_TRUE(RunUntil([&] { return Answered() || Printed("dice leave"); }));
}

}  // namespace
