// The card game at 柳青's table end to end over loopback, answered by the
// demo server: the table is set up, shuffled, cut and dealt, the player's
// plays are shown and passed by the three seats, and 柳青's four kings and
// last card bring the result window. Chess mahjong's deal up to a win claim
// on 柳青's discard, the same way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chars/gk_role.h"
#include "demo_card_table_answers.h"
#include "demo_life.h"
#include "event_files.h"
#include "games/wyl_chessmj.h"
#include "games/wyl_poker.h"
#include "stage/scene_loopback_fixture.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "world/gk_scenectrl.h"

namespace {

class CardTablesLoopbackTest : public SceneLoopbackTest {
 protected:
  CardTablesLoopbackTest() {
    databuilder::WriteDemoEvents(data.path());
    server.OnLine = [this](const std::string& line) { lines.push_back(line); };
  }
  // The server's answers, and the table's drawing as the scene does it
  // (this run has no display).
  bool Answered() {
    while (auto r = server.TakeRequest()) testserver::DemoAnswerCardTables(server, r->message, OwnRole->Id);
    if (GameScene != nullptr) GameScene->DrawActivity(frame);
    return false;
  }
  bool Printed(const std::string& line) const {
    for (const std::string& l : lines)
      if (l == line) return true;
    return false;
  }
  // What the hall's requests bring: the room of the kind, and a seat at
  // table 1 (the lobby's own clicks are its tests' matter).
  void SitAt(int kind, int activity) {
    Enter();
    server.Send(8, SceneChange(1000, 480, 480, 2));
    ASSERT_TRUE(RunUntil([&] { return GameScene != nullptr && GameScene->MapNumber == 1000; }));
    server.Send(49, "");
    ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
    TakeTypes();
    testserver::DemoAnswerCardTables(server, std::string{'\x98', '\x16', static_cast<char>(kind), '\x01'},
                                     OwnRole->Id);
    GameScene->StartActivity(activity);
    testserver::DemoAnswerCardTables(server, std::string{'\x98', '\x1A', static_cast<char>(kind), '\x01'},
                                     OwnRole->Id);
  }
  std::vector<std::string> lines;
  Tgk_PlainPic frame;
};

TEST_F(CardTablesLoopbackTest, OneCardDealToItsResultWindow) {
  SitAt(6, 56);
  ASSERT_NE(CardGame, nullptr);
  TWyl_Poker& g = *CardGame;
  ASSERT_TRUE(RunUntil([&] { return Answered() || (g.TableToken == 1 && g.MyTurn == 1); }, 800));
  EXPECT_TRUE(Printed("card shuffled"));
  EXPECT_TRUE(Printed("card dealt"));
  EXPECT_EQ(g.Hands[0].Cards[1], 3) << "the ace, then the club three";
  EXPECT_EQ(g.Seats[1].Id, testserver::DemoWalkerA);
  const auto play = [&](uint8_t card) {
    g.ClearSelection();
    for (size_t i = 0; i < 13; ++i)
      if (g.Hands[0].Cards[i] == card) g.Hands[0].Selected[i] = 1;
    g.PlayClick();
  };
  const uint8_t plays[3] = {3, 16, 4};
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(RunUntil([&] { return Answered() || (g.MyTurn == 1 && g.TableKind == 0 && g.Hands[0].HandCount == 13 - k); }))
        << k;
    play(plays[k]);
    ASSERT_TRUE(RunUntil([&] { return Answered() || Printed("card play " + std::to_string(plays[k])); })) << k;
  }
  ASSERT_TRUE(RunUntil([&] { return Answered() || g.State == 4; }));
  EXPECT_TRUE(Printed("card deal won by 柳青"));
  ASSERT_NE(CardScoreWindow, nullptr);
  EXPECT_EQ(CardScoreWindow->Visible, 1);
  EXPECT_EQ(CardScoreWindow->Lines[1].Text, "获胜");
  EXPECT_EQ(g.Hands[0].HandCount, 10);
  // Over: the table is left for the map.
  CardScoreWindow->Quit();
  ASSERT_TRUE(RunUntil([&] { return Answered() || Printed("table left"); }));
  EXPECT_TRUE(Printed("card over"));
  EXPECT_EQ(GameScene->ActivityGame, nullptr);
}

TEST_F(CardTablesLoopbackTest, ChessMahjongDealToAWinClaim) {
  SitAt(5, 55);
  ASSERT_NE(ChessMahjongGame, nullptr);
  TWyl_ChessMJ& g = *ChessMahjongGame;
  ASSERT_TRUE(RunUntil([&] { return Answered() || g.MyTurn == 1; }, 800));
  EXPECT_TRUE(Printed("chess mahjong dealt"));
  EXPECT_EQ(g.DealerSeat, 1);
  g.DrawClick();
  ASSERT_TRUE(RunUntil([&] { return Answered() || g.DrawnPiece() != 0; }));
  EXPECT_EQ(g.DrawnPiece(), testserver::kDemoMahjongDrawn);
  g.SelectPiece(5);
  ASSERT_TRUE(RunUntil([&] { return Answered() || Printed("chess mahjong win claim 4"); }));
  EXPECT_TRUE(Printed("chess mahjong discard 14"));
  ASSERT_TRUE(RunUntil([&] { return Answered() || g.State == 4; }));
  ASSERT_NE(MahjongScoreWindow, nullptr);
  EXPECT_EQ(MahjongScoreWindow->ResultKind, 2);
  EXPECT_EQ(MahjongScoreWindow->TotalLine, "总计:1台 6000两");
  g.LeaveConfirmed();
  ASSERT_TRUE(RunUntil([&] { return Answered() || Printed("table left"); }));
  EXPECT_TRUE(Printed("chess mahjong leave"));
}

}  // namespace
