// The champion-king envoy 冠军王使者 of map 1000 over loopback with the demo
// server: its registration answer brings the team table, the player joins
// 白鹤's team with its password (the server checks it) and sees the own name
// in the team, a wrong password changes nothing; its prize answer opens the
// prize box with the five prizes, which a map change closes.
#include <gtest/gtest.h>

#include <algorithm>

#include "demo_districts.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "demo_champion_king.h"
#include "demo_champion_king_answers.h"
#include "event_files.h"
#include "features/events/qz_kingbox.h"
#include "features/events/qz_kingform.h"
#include "stage/scene_loopback_fixture.h"
#include "ui/gk_editor.h"
#include "ui/gk_textinputform.h"
#include "windows/gk_talkform.h"
#include "world/map/tev_objarray.h"

namespace {

// The demo map the service of this test stands on (the village or one of
// its districts).
uint16_t ChampionKingServiceMap() { return databuilder::DemoMapOfSlot(databuilder::kDemoKingEnvoySlot); }

class ChampionKingLoopbackTest : public SceneLoopbackTest {
 protected:
  // The loopback stage makes no shared dialogs: the password prompt is the test's.
  ChampionKingLoopbackTest() {
    databuilder::WriteDemoEvents(data.path());
    savedPrompt = SharedTextPrompt;
    SharedTextPrompt = &prompt;
  }
  ~ChampionKingLoopbackTest() override { SharedTextPrompt = savedPrompt; }
  void EnterAs(const std::string& name) {
    Enter();
    // The role data of the game's entry names the player.
    MapCharacters->OwnCharacter().SetName(name);
    server.Send(8, SceneChange(ChampionKingServiceMap(), 480, 480, 2));
    ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == ChampionKingServiceMap(); }));
    server.Send(49, "");
    ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
    TakeTypes();
  }
  // Talks to the envoy and takes answer n (0 registration, 1 prizes); the
  // answer's event is reported and the demo server answers it.
  void AskEnvoy(size_t n) {
    ASSERT_EQ(MapObjects->Slots[databuilder::kDemoKingEnvoySlot].Name, "冠军王使者");
    TTev_Context envoy;
    envoy.Slot = databuilder::kDemoKingEnvoySlot;
    ASSERT_TRUE(MapObjects->Events.Happen(envoy.Slot, envoy));
    ASSERT_TRUE(RunUntil([] { return TalkWindow != nullptr && TalkWindow->AnswersPresent; }));
    ASSERT_EQ(TalkWindow->AnswerCount, 3);
    ASSERT_EQ(TalkWindow->Answers[2], "离开");
    const Rect r = TalkWindow->AnswerAreas[n];
    TalkWindow->MouseDown(0, r.left + 1, r.top + 1);
    const std::string me = MapCharacters->OwnCharacter().GetName();
    ASSERT_TRUE(RunUntil([&] {
      bool reported = false;
      while (auto q = server.TakeRequest())
        if (q->type == 107) reported = true, testserver::DemoAnswerChampionKing(server, q->message, me);
      return reported;
    }));
  }

  Tgk_TextInputForm prompt;
  Tgk_TextInputForm* savedPrompt = nullptr;
};

TEST_F(ChampionKingLoopbackTest, APlayerJoinsATeamWithItsPassword) {
  testserver::ResetDemoChampionKing();
  EnterAs("无名");
  AskEnvoy(0);
  ASSERT_TRUE(RunUntil([&] { return KingTeamWindow != nullptr && GameStage->ChampionKingTeams[1].HasPassword == 1; }));
  const std::string me = MapCharacters->OwnCharacter().GetName();
  // The team's members themselves, not a copy: begin and end must be of one array.
  const auto members = [&]() -> const auto& { return GameStage->ChampionKingTeams[1].Members; };
  const auto join = [&](const std::string& password) {
    KingTeamWindow->JoinTeam(1);
    ASSERT_NE(SharedTextPrompt, nullptr);
    SharedTextPrompt->TextEditor->Text = password;
    SharedTextPrompt->OkClick();
    const std::string request = NextRequest('1');
    EXPECT_EQ(request, "1g\x01" + password);
    EXPECT_TRUE(testserver::DemoAnswerChampionKing(server, request, me));
  };
  join("999");
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(std::count(members().begin(), members().end(), me), 0);
  join("123");
  ASSERT_TRUE(RunUntil([&] { return members()[3] == me; }));
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(ChampionKingLoopbackTest, TheEnvoysPrizeAnswerOpensThePrizeBox) {
  testserver::ResetDemoChampionKing();
  EnterAs("无名");
  AskEnvoy(1);
  ASSERT_TRUE(RunUntil([] { return KingPrizeBox != nullptr && KingPrizeBox->Visible; }));
  EXPECT_EQ(KingPrizeBox->PrizeCount, 5);
  EXPECT_EQ(GameStage->KingPrizeList.size(), 5u);
  // Leaving the map closes the box.
  server.Send(8, SceneChange(ChampionKingServiceMap(), 528, 480, 2));
  ASSERT_TRUE(RunUntil([] { return KingPrizeBox == nullptr || !KingPrizeBox->Visible; }));
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
