// The champion-king registration over loopback with the demo server: the
// team table arrives, the player joins 白鹤's team with its password (the
// server checks it) and sees the own name in the team; a wrong password
// changes nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "demo_champion_king_answers.h"
#include "features/events/qz_kingform.h"
#include "stage/scene_loopback_fixture.h"
#include "ui/gk_editor.h"
#include "ui/gk_textinputform.h"

namespace {

class ChampionKingLoopbackTest : public SceneLoopbackTest {
 protected:
  // The loopback stage makes no shared dialogs: the password prompt is the test's.
  ChampionKingLoopbackTest() {
    savedPrompt = SharedTextPrompt;
    SharedTextPrompt = &prompt;
  }
  ~ChampionKingLoopbackTest() override { SharedTextPrompt = savedPrompt; }
  void EnterAs(const std::string& name) {
    Enter();
    // The role data of the game's entry names the player.
    MapCharacters->OwnCharacter().SetName(name);
  }

  Tgk_TextInputForm prompt;
  Tgk_TextInputForm* savedPrompt = nullptr;
};

TEST_F(ChampionKingLoopbackTest, APlayerJoinsATeamWithItsPassword) {
  testserver::ResetDemoChampionKing();
  EnterAs("无名");
  testserver::SendDemoKingTeams(server);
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

}  // namespace
