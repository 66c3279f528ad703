// One demo mahjong hand end to end over loopback: the mahjong hall (the
// command bar's pending value 3, as the lobby pop-up offers no mahjong)
// lists 柳青's table where 石磊 and 白鹤 sit; sitting down starts the table,
// the dice roll and the player is dealt a complete hand as dealer; the win
// request carries the hand and its patterns, the result and the scores come
// back, and leaving ends the table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo_game_hall_answers.h"
#include "demo_mahjong_table.h"
#include "event_files.h"
#include "games/casino/mir_casino.h"
#include "demo_games.h"
#include "demo_mahjong.h"
#include "games/dov_mj.h"
#include "games/qel_finddirtdollgame.h"
#include "games/qel_killassassin.h"
#include "platform/random.h"
#include "world/map/tev_objarray.h"
#include "res/gk_memsur.h"
#include "stage/scene_loopback_fixture.h"
#include "windows/gk_commandform.h"

namespace {

class MahjongLoopbackTest : public SceneLoopbackTest {
 protected:
  MahjongLoopbackTest() {
    databuilder::WriteDemoEvents(data.path());
    frame.SetSize(800, 600);
    savedSeed = RandSeed;
    server.OnLine = [this](const std::string& line) { lines.push_back(line); };
  }
  // The table's dice and avatars draw random numbers: the tests after these
  // see the generator as they would without them.
  ~MahjongLoopbackTest() override { RandSeed = savedSeed; }
  // The table runs its frame in its drawing, which a headless client skips:
  // the test draws it.
  bool Answered() {
    if (TDOV_Mj* mj = Table()) mj->Draw(frame);
    while (auto r = server.TakeRequest()) {
      requests.push_back(r->message);
      if (!testserver::DemoAnswerMahjong(server, r->message, kOwnId)) testserver::DemoAnswerGameHall(server, r->message);
    }
    return false;
  }
  bool Printed(const std::string& prefix) const {
    for (const std::string& l : lines)
      if (l.rfind(prefix, 0) == 0) return true;
    return false;
  }
  TDOV_Mj* Table() const {
    return GameScene != nullptr ? dynamic_cast<TDOV_Mj*>(GameScene->ActivityGame.get()) : nullptr;
  }
  std::vector<std::string> lines, requests;
  Tgk_PlainPic frame;
  uint32_t savedSeed = 0;
};

TEST_F(MahjongLoopbackTest, ADemoHandIsDealtWonScoredAndLeft) {
  Enter();
  server.Send(8, SceneChange(1000, 480, 480, 2));
  ASSERT_TRUE(RunUntil([&] { return GameScene != nullptr && GameScene->MapNumber == 1000; }));
  TakeTypes();
  ASSERT_NE(CommandBar, nullptr);
  CommandBar->PendingValue = 3;
  GameSender->SendGameTableCommand(22, std::string{'\x03', '\x01'});
  ASSERT_TRUE(RunUntil([&] { return Answered() || (CasinoLobby != nullptr && CasinoLobby->Tables[1].Status == 2); }));
  TMir_Casino& lobby = *CasinoLobby;
  EXPECT_EQ(lobby.GameKind, 3);
  EXPECT_EQ(lobby.Tables[1].HostName, "柳青");
  lobby.MouseDown(0, lobby.Left + 60, lobby.Top + 60);
  ASSERT_EQ(lobby.SitDownActive, 1);
  lobby.SitDownClick();
  ASSERT_TRUE(RunUntil([&] { return Answered() || Table() != nullptr; }));
  EXPECT_TRUE(Printed("lobby sit table 1"));
  ASSERT_EQ(GameScene->TableSeatIds.size(), 4u);
  EXPECT_EQ(GameScene->TableSeatIds[3], kOwnId);
  // The dice, then the play with the dealt hand and the win button lit.
  ASSERT_TRUE(RunUntil([&] {
    Answered();
    return Table() != nullptr && Table()->State == 0 && Table()->Hands[0].size() == 14;
  }));
  TDOV_Mj& mj = *Table();
  EXPECT_EQ(mj.OwnSeat, 4);
  EXPECT_EQ(mj.DealerSeat, 4);
  EXPECT_EQ(mj.MjPlayers[1].Name, "柳青") << "the seat after the own";
  EXPECT_EQ(mj.MjPlayers[3].Name, "白鹤");
  EXPECT_EQ(mj.ClaimFlags[1], 1);
  ASSERT_TRUE(mj.WinValid);
  const std::vector<std::string> tai = mj.TaiList;
  EXPECT_NE(std::find(tai.begin(), tai.end(), "35"), tai.end());
  const uint8_t total = mj.TaiTotal;
  mj.MouseMove(460, 460);
  mj.MouseDown(0, 460, 460);
  ASSERT_TRUE(RunUntil([&] {
    Answered();
    return Table() != nullptr && Table()->State == 2 && Table()->HandScores[3] == 30;
  }));
  // The win request: 152 44 3 table, points, n, the hand, m, the patterns.
  std::string win{static_cast<char>(152), 44, 3, 1, static_cast<char>(total), 14};
  for (const uint8_t t : testserver::kDemoMahjongDeal) win.push_back(static_cast<char>(t));
  win.push_back(0);
  for (const std::string& id : tai) win.push_back(static_cast<char>(std::stoi(id)));
  EXPECT_NE(std::find(requests.begin(), requests.end(), win), requests.end());
  EXPECT_TRUE(Printed("mahjong sub=44 3 1 " + std::to_string(total) + " 14 1 2 3"));
  EXPECT_EQ(Table()->TaiList, tai) << "the server's result shows the patterns sent";
  EXPECT_EQ(Table()->MjPlayers[0].HandScore, 30);
  EXPECT_EQ(Table()->Hands[1].size(), 13u) << "柳青's hand revealed";
  // Leaving: 51 with 3, answered by 62 with 3, ends the table.
  Table()->MouseMove(730, 460);
  Table()->MouseDown(0, 730, 460);
  ASSERT_TRUE(RunUntil([&] {
    Answered();
    return Table() == nullptr;
  }));
  EXPECT_TRUE(Printed("mahjong sub=51 3 1 4 3"));
  EXPECT_NE(GameScene->SceneKind, 3);
}

TEST_F(MahjongLoopbackTest, TheKeepersDollsAndAssassinsEndWithTheTableMessages) {
  Enter();
  server.Send(8, SceneChange(1000, 480, 480, 2));
  ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == 1000; }));
  server.Send(49, "");
  ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
  TakeTypes();
  ASSERT_NE(MapObjects, nullptr);
  TTev_EventPack& events = MapObjects->Events;
  for (const int32_t selector : databuilder::kDemoDollsAssassinsSelectors) {
    int32_t index = -1;
    for (int32_t i = 0; i < 3200 && index < 0; ++i)
      if (const TTev_Effect* e = events.EffectTable.At(i); e != nullptr && e->Type == 26 && e->Code == selector)
        index = i;
    ASSERT_GE(index, 0) << selector;
    GameScene->ClearEffectQueue();
    TTev_Context trigger;
    trigger.Slot = databuilder::kDemoGamesKeeperSlot;
    TTev_Effect* queued = GameScene->AddEffect(trigger);
    *queued = *events.EffectTable.At(index);
    queued->TableIndex = index;
    GameScene->RunEffect();
    ASSERT_EQ(GameScene->ActivityNumber, selector);
    // Decided at once: the closing text's seconds run out in the frames.
    if (auto* dolls = dynamic_cast<Tqel_FindDirtDollGame*>(GameScene->ActivityGame.get())) {
      dolls->Won = 1;
    } else {
      auto* assassins = dynamic_cast<Tqel_KillAssassin*>(GameScene->ActivityGame.get());
      ASSERT_NE(assassins, nullptr);
      assassins->Started = 1;
      assassins->Kills = 10;
    }
    lines.clear();
    for (int i = 0; i < 400 && GameScene->ActivityGame != nullptr; ++i) {
      Frame();
      Answered();
      if (GameScene->ActivityGame != nullptr) GameScene->DrawActivity(frame);
    }
    ASSERT_EQ(GameScene->ActivityGame, nullptr) << selector;
    ASSERT_TRUE(RunUntil([&] { return Answered() || Printed("table end 0"); })) << selector;
  }
}

}  // namespace
