// The demo's player-made faction over loopback: command 3017 shows the
// explanation pages, the last choice's box opens the faction window, 门派规范
// brings the demo rules, and duties set in the status window go out as the
// 32 bytes of 161/7.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "demo_faction.h"
#include "features/orgs/gk_factionmanager.h"
#include "features/orgs/org_windows.h"
#include "simulate_file.h"
#include "stage/scene_loopback_fixture.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_commandform.h"

namespace {

class FactionLoopbackTest : public SceneLoopbackTest {
 protected:
  // Answers the faction requests until pred holds; keeps them.
  template <class Pred>
  bool Serve(Pred pred) {
    // The queue is drained before pred is tested, so a window opened by an answer can satisfy pred
    // in the same pass. Requests that the demo does not answer are taken off the queue and not
    // kept.
    return RunUntil([&] {
      while (auto r = server.TakeRequest())
        if (testserver::DemoAnswerFaction(server, r->message, kOwnId)) requests.push_back(r->message);
      return pred();
    });
  }
  // Clicks 20 right of the window edge and 2 below the top of choice i, counted from 0. The
  // position comes from the page on screen, so the page must be current before the call.
  void PressChoice(size_t i) {
    TMir_Simulate& w = *FactionGuideWindow;
    w.MouseDown(0, w.Left + 20, w.Top + w.ChoiceY[i] + 2);
  }
  std::vector<std::string> requests;
};

std::string FacLe32(int32_t v) {
  std::string s;
  // Low byte first; the shift works on the unsigned value, so a negative id is cut into bytes as
  // well. 2002 is 0x07D2 and gives D2 07 00 00.
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
  return s;
}

TEST_F(FactionLoopbackTest, ThePagesLeadToTheFactionWindowAndItsRulesAndDuties) {
  // The pages must be on disk before command 3017 runs: without them the command opens the faction
  // window directly and the guide assertions fail.
  databuilder::WriteDemoSimulateFile(data.path());
  Enter();
  testserver::SendDemoFaction(server, kOwnId);
  ASSERT_TRUE(RunUntil([] { return FactionTable != nullptr && FactionTable->IsMaster(testserver::DemoFactionId, kOwnId); }));
  EXPECT_EQ(OwnRole->GetFactionId(), testserver::DemoFactionId);
  EXPECT_EQ(OwnRole->ApprenticeSupport, 150);
  ASSERT_NE(CommandBar, nullptr);
  CommandBar->ExecuteCommand(3017);
  ASSERT_TRUE(FactionGuideWindow);
  EXPECT_EQ(FactionGuideWindow->Pages.size(), 3u);
  PressChoice(1);  // 门规与权责
  EXPECT_EQ(FactionGuideWindow->CurrentPage, 2);
  PressChoice(0);  // 打开门派指令: the reading ends
  ASSERT_TRUE(RunUntil([] { return !FactionGuideWindow && FactionGuideMessageBox; }));
  EXPECT_EQ(FactionGuideMessageBox->Message, "打开门派指令");
  FactionGuideMessageBox->Confirm();
  ASSERT_TRUE(RunUntil([] { return FactionWindow != nullptr; }));
  if (GameMenuHandler != nullptr) { EXPECT_EQ(GameMenuHandler->ModalForm, FactionWindow.get()); }

  // 门派规范 on the master's tab.
  TMir_MyFactionForm& form = *FactionWindow;
  ASSERT_EQ(form.HitTestCommand(form.Left + 170, form.Top + 105), 102);
  form.MouseDown(0, form.Left + 170, form.Top + 105);
  ASSERT_TRUE(Serve([] { return FactionRuleWindow != nullptr; }));
  // 0xA1 is type 161 and 0x08 the sub-code; the request carries no data.
  EXPECT_EQ(requests.back(), std::string("\xA1\x08"));
  EXPECT_EQ(FactionRuleWindow->Mode, 1);
  EXPECT_EQ(FactionRuleWindow->Lines[1][0], "1.尊师重道，不得欺师灭祖。");
  EXPECT_EQ(FactionRuleWindow->Rows[1].Kind, 2);
  FactionRuleWindow->CloseWindow();

  // 权责分配: the duties go out as eight ids.
  Tgk_Player& shilei = *PlayerRoster->GetByIndex(PlayerRoster->AddPlayer(2002));
  // The duty answer is a name that has to be turned into an id, so 2002 needs its name in the
  // roster before the dialog is answered.
  shilei.SetName("石磊");
  OpenFactionWindow();
  FactionWindow->ExecuteCommand(105);
  ASSERT_TRUE(Serve([] { return FactionMemberWindow != nullptr; }));
  TMir_MyFactionMember& members = *FactionMemberWindow;
  EXPECT_EQ(members.Mode, 1);
  EXPECT_EQ(members.FeatureLine(1), "毒-50");
  members.Selected = 0;
  members.DutyHolderAnswer(true, "石磊");
  members.Selected = 7;
  members.DutyHolderAnswer(true, "石磊");
  members.ConfirmDuties();
  ASSERT_TRUE(Serve([&] { return requests.size() >= 3; }));
  // The rules request and the member window's request come first, so the duties are the third.
  // Slots 0 and 7 hold 2002 and the six between are empty: 4 + 24 + 4 = 32 bytes.
  EXPECT_EQ(requests[2], std::string("\xA1\x07") + FacLe32(2002) + std::string(24, '\0') + FacLe32(2002));
  EXPECT_EQ(requests[2].size(), 2u + 32u);
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
