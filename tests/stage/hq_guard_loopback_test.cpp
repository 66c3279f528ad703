// The headquarters guard of map 1000 over loopback: its question offers the
// bid, the attack times, the booking, the donation and the news; a bid of
// 5000 goes to the demo server, which answers with its result and the bid
// list, and the booking window books line 2.
#include <gtest/gtest.h>

#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "demo_hq_guard.h"
#include "demo_hq_guard_answers.h"
#include "demo_org_party.h"
#include "event_files.h"
#include "features/orgs/gk_orgmanager.h"
#include "features/orgs/org_windows.h"
#include "res/const_texts.h"
#include "stage/scene_loopback_fixture.h"
#include "ui/gk_textinputform.h"
#include "windows/gk_noteform.h"
#include "windows/gk_talkform.h"
#include "world/map/tev_objarray.h"

namespace {

class HqGuardLoopbackTest : public SceneLoopbackTest {
 protected:
  HqGuardLoopbackTest() {
    databuilder::WriteDemoEvents(data.path());
    SharedTextPrompt = &prompt;
  }
  ~HqGuardLoopbackTest() override {
    CloseOrgWindows();
    SharedTextPrompt = nullptr;
  }
  template <class Pred>
  bool Serve(Pred pred) {
    return RunUntil([&] {
      while (auto r = server.TakeRequest()) {
        sent.push_back(r->message);
        testserver::DemoAnswerHqGuard(server, r->message);
      }
      return pred();
    });
  }
  // Asks the guard and takes answer n (0-based).
  void Choose(int32_t n) {
    TTev_Context guard;
    guard.Slot = databuilder::kDemoHqGuardSlot;
    ASSERT_TRUE(MapObjects->Events.Happen(guard.Slot, guard));
    ASSERT_TRUE(RunUntil([] { return TalkWindow != nullptr && TalkWindow->AnswersPresent; }));
    ASSERT_EQ(TalkWindow->AnswerCount, 6);
    const Rect r = TalkWindow->AnswerAreas[static_cast<size_t>(n)];
    TalkWindow->MouseDown(0, r.left + 1, r.top + 1);
  }
  Tgk_TextInputForm prompt;
  std::vector<std::string> sent;
};

TEST_F(HqGuardLoopbackTest, TheGuardTakesABidAndBooksLineTwo) {
  Enter();
  server.Send(8, SceneChange(1000, 480, 480, 2));
  ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == 1000; }));
  server.Send(49, "");
  ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
  // The player leads 演武堂.
  server.Send(68, testserver::DemoOrgRecordPayload(kOwnId));
  OwnRole->SetOrganisationId(12);
  ASSERT_TRUE(RunUntil([] { return OrgTable->Find(12) != nullptr; }));
  if (Tgk_Player* p = PlayerRoster->GetById(kOwnId)) p->OrgId = 12;
  TakeTypes();
  EXPECT_EQ(MapObjects->Slots[databuilder::kDemoHqGuardSlot].Name, "总坛看守员");

  // The bid: 92 02 05 and the amount in 8 bytes; the list comes back.
  Choose(0);
  ASSERT_TRUE(RunUntil([] { return SharedTextPrompt->Prompt == "请输入要竞标的价钱"; }));
  EXPECT_EQ(OrgTable->SelectedHq, databuilder::kDemoGuardedHq);
  ASSERT_TRUE(SharedTextPrompt->NumberCallback);
  SharedTextPrompt->NumberCallback(SharedTextPrompt->Context, true, 5000);
  ASSERT_TRUE(Serve([] { return OrgBidWindow != nullptr; }));
  const std::string bid = std::string{'\x92', '\x02', '\x05', '\x88', '\x13'} + std::string(6, '\0');
  EXPECT_NE(std::find(sent.begin(), sent.end(), bid), sent.end());
  EXPECT_EQ(OrgBidWindow->Second[1], "5000");
  OrgBidWindow->ClosePress();

  // The booking: the window comes with the data; line 2 is booked.
  Choose(2);
  ASSERT_TRUE(Serve([] { return SetSiegeDayWindow != nullptr; }));
  SetSiegeDayWindow->OpenTimes();
  TMir_OrgFightTimePop& pop = *SetSiegeDayWindow->Pop;
  pop.MouseDown(0, pop.Left + 20, pop.Top + 10 + 18 + 5);
  ASSERT_EQ(pop.Tag, 2);
  SetSiegeDayWindow->BookClick();
  sent.clear();
  ASSERT_TRUE(Serve([] { return MessageLog->IsNoticeQueued(SiegeTimeSlots[1] + "  预定成功"); }));
  EXPECT_NE(std::find(sent.begin(), sent.end(), std::string{'\x94', '\x0A', '\x02'}), sent.end());
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
