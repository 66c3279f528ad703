// The game hall and the number lottery end to end over loopback, answered
// by the demo server's game hall: the chess hall shows 柳青's and 石磊's
// tables, sitting down at 柳青's starts the chess table (39) and the server
// prints "lobby sit table 1", then 柳青 opens with her first move; the lottery seller's effect opens the ticket
// window, a ticket reaches the server as "number lottery 1 2 3", and the
// ball it brings opens the gift exchange.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo_chess.h"
#include "demo_game_hall.h"
#include "demo_game_hall_answers.h"
#include "event_files.h"
#include "games/lotto/lottery_windows.h"
#include "games/casino/mir_casino.h"
#include "games/qel_chessman.h"
#include "stage/scene_loopback_fixture.h"
#include "ui/gk_editor.h"
#include "world/map/tev_objarray.h"

namespace {

class GameHallLoopbackTest : public SceneLoopbackTest {
 protected:
  GameHallLoopbackTest() {
    databuilder::WriteDemoEvents(data.path());
    server.OnLine = [this](const std::string& line) { lines.push_back(line); };
  }
  // Answers what the client sent with the demo's game hall.
  bool Answered() {
    while (auto r = server.TakeRequest()) testserver::DemoAnswerGameHall(server, r->message);
    return false;
  }
  bool Printed(const std::string& line) const {
    for (const std::string& l : lines)
      if (l == line) return true;
    return false;
  }
  std::vector<std::string> lines;
};

TEST_F(GameHallLoopbackTest, SittingDownAtLiuQingsTableStartsTheChessGame) {
  Enter();
  server.Send(8, SceneChange(1000, 480, 480, 2));
  ASSERT_TRUE(RunUntil([&] { return GameScene != nullptr && GameScene->MapNumber == 1000; }));
  TakeTypes();
  ASSERT_TRUE(OpenGameHallWindow("TMir_CasinoMenu"));
  ASSERT_NE(CasinoMenu, nullptr);
  CasinoMenu->Choose(2);  // 象棋
  ASSERT_TRUE(RunUntil([&] { return Answered() || (CasinoLobby != nullptr && CasinoLobby->Tables[2].Status == 2); }));
  TMir_Casino& lobby = *CasinoLobby;
  EXPECT_EQ(lobby.GameKind, 2);
  EXPECT_EQ(lobby.PageCount(), 2);
  EXPECT_EQ(lobby.Tables[1].HostName, "柳青");
  EXPECT_EQ(lobby.Tables[2].HostName, "石磊");
  EXPECT_EQ(lobby.Players, (std::vector<std::string>{"柳青", "石磊"}));
  lobby.MouseDown(0, lobby.Left + 60, lobby.Top + 60);  // table 1
  ASSERT_EQ(lobby.SitDownActive, 1);
  lobby.SitDownClick();
  ASSERT_TRUE(RunUntil([&] { return Answered() || GameScene->ActivityNumber == 37; }));
  EXPECT_EQ(CasinoLobby, nullptr);
  EXPECT_EQ(GameScene->TableNumber, 1);
  ASSERT_EQ(GameScene->TableSeatIds.size(), 2u);
  EXPECT_EQ(GameScene->TableSeatIds[0], 2001);
  EXPECT_TRUE(Printed("lobby sit table 1"));
  // 柳青 opens the game and makes the first move on the running board.
  ASSERT_TRUE(RunUntil([&] {
    Answered();
    auto* chess = dynamic_cast<Tqel_ChessMan*>(GameScene->ActivityGame.get());
    return chess != nullptr && chess->LastOpponentPiece == testserver::kDemoChessOpeningPiece;
  }));
  auto& chess = dynamic_cast<Tqel_ChessMan&>(*GameScene->ActivityGame);
  EXPECT_FALSE(chess.FirstSetHeld) << "柳青 holds the first set";
  EXPECT_EQ(chess.PieceList[testserver::kDemoChessOpeningPiece].Cell, chess.WireCell(testserver::kDemoChessOpeningTo));
  EXPECT_TRUE(Printed("chess opening 炮二平五"));
}

TEST_F(GameHallLoopbackTest, TheLotterySellerSellsATicket) {
  Enter();
  server.Send(8, SceneChange(1000, 480, 480, 2));
  ASSERT_TRUE(RunUntil([&] { return GameScene != nullptr && GameScene->MapNumber == 1000; }));
  server.Send(49, "");
  ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
  TakeTypes();
  ASSERT_NE(MapObjects, nullptr);
  // The seller's effect: kind 19 with 27.
  const TTev_Effect* effect = nullptr;
  for (int32_t i = 0; i < 3200 && effect == nullptr; ++i)
    if (const TTev_Effect* e = MapObjects->Events.EffectTable.At(i); e != nullptr && e->Type == 19 && e->Code == 27)
      effect = e;
  ASSERT_NE(effect, nullptr);
  GameScene->ClearEffectQueue();
  TTev_Context trigger;
  trigger.Slot = databuilder::kDemoLotterySellerSlot;
  *GameScene->AddEffect(trigger) = *effect;
  GameScene->RunEffect();
  ASSERT_NE(NumberLotteryWindow, nullptr);
  OwnRole->Money = 1000;
  for (int i = 0; i < 3; ++i) NumberLotteryWindow->Fields[static_cast<size_t>(i)]->SetText(std::to_string(i + 1));
  NumberLotteryWindow->Submit();
  ASSERT_TRUE(RunUntil([&] { return Answered() || Printed("number lottery 1 2 3"); }));
  // The ticket's lottery ball and the words held, shown for exchange.
  ASSERT_TRUE(RunUntil([&] { return GiftExchangeWindow != nullptr && GiftExchangeWindow->Visible; }));
  EXPECT_EQ(GiftExchangeWindow->Counts[0], 4);
  EXPECT_TRUE(TB_ChangeGiftForm::PrizeMet(GiftExchangeWindow->Counts, 0));
}

}  // namespace
