// The headquarters guard of map 1000 over loopback: its question offers the
// bid, the attack times, the booking, the donation and the news; a bid of
// 5000 goes to the demo server, which answers with its result and the bid
// list, and the booking window books line 2. The wayfarer beside it starts
// a roadside encounter that ends in a fight, or a story read from the texts
// file.
#include <gtest/gtest.h>

#include "demo_districts.h"
#include "battle/bx.h"
#include "battle_rules.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "demo_hq_guard.h"
#include "demo_hq_guard_answers.h"
#include "demo_org_party.h"
#include "demo_wayfarer.h"
#include "npc_talk_texts.h"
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

// The demo map the service of this test stands on (the village or one of
// its districts).
uint16_t HqGuardServiceMap() { return databuilder::DemoMapOfSlot(databuilder::kDemoHqGuardSlot); }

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
  // Asks the guard (or another NPC of the map) and takes answer n (0-based).
  void Choose(int32_t n, int32_t slot = databuilder::kDemoHqGuardSlot, int32_t answers = 6) {
    TTev_Context guard;
    guard.Slot = slot;
    ASSERT_TRUE(MapObjects->Events.Happen(guard.Slot, guard));
    ASSERT_TRUE(RunUntil([] { return TalkWindow != nullptr && TalkWindow->AnswersPresent; }));
    ASSERT_EQ(TalkWindow->AnswerCount, answers);
    const Rect r = TalkWindow->AnswerAreas[static_cast<size_t>(n)];
    TalkWindow->MouseDown(0, r.left + 1, r.top + 1);
  }
  Tgk_TextInputForm prompt;
  std::vector<std::string> sent;
};

TEST_F(HqGuardLoopbackTest, TheGuardTakesABidAndBooksLineTwo) {
  Enter();
  server.Send(8, SceneChange(HqGuardServiceMap(), 480, 480, 2));
  ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == HqGuardServiceMap(); }));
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

TEST_F(HqGuardLoopbackTest, TheWayfarersEncounterEndsInAFightAndItsStoryReadsTheTexts) {
  databuilder::WriteLimArchive(data.path(), databuilder::DemoEndRules());
  databuilder::WriteDemoNpcTalkTexts(data.path());
  ASSERT_TRUE(LoadNpcTalkTexts());
  TBX screen;
  BattleScreen = &screen;
  Enter();
  // The wayfarer walks the village.
  server.Send(8, SceneChange(1000, 480, 480, 2));
  ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == 1000; }));
  server.Send(49, "");
  ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
  TakeTypes();
  EXPECT_EQ(MapObjects->Slots[databuilder::kDemoWayfarerSlot].Name, "行路人");

  // The encounter: kind 6 with the server's outcome 2; any reaction shows
  // that outcome, and the arrow asks for the fight against 14015.
  Choose(0, databuilder::kDemoWayfarerSlot, 3);
  ASSERT_TRUE(Serve([] { return OrgTalkWindow != nullptr; }));
  EXPECT_EQ(OrgTalkWindow->Kind, 6);
  EXPECT_EQ(OrgTalkWindow->Value, 2);
  const NpcTalkTextTable demo = databuilder::DemoNpcTalkTexts();
  EXPECT_EQ(OrgTalkWindow->Question, demo.Encounters[0].Situation);
  OrgTalkWindow->MouseDown(0, OrgTalkWindow->Left + 210, OrgTalkWindow->Top + 232);
  EXPECT_EQ(OrgTalkWindow->Lines, std::vector<std::string>{demo.Encounters[0].Outcomes[1]});
  sent.clear();
  OrgTalkWindow->ArrowClick();
  EXPECT_FALSE(OrgTalkWindow);
  EXPECT_EQ(screen.RequestNumber, databuilder::kDemoEncounterEnemy);
  ASSERT_TRUE(Serve([&] {
    return std::any_of(sent.begin(), sent.end(), [](const std::string& m) { return static_cast<uint8_t>(m[0]) == 48; });
  }));
  EXPECT_NE(std::find(sent.begin(), sent.end(), std::string{'\x9E', '\x36', '\x01'}), sent.end());
  BattleScreen = nullptr;

  // The story: the storyteller's, its lines from the texts file (the first
  // story is the task NPC's, who stands on another map).
  Choose(1, databuilder::kDemoWayfarerSlot, 3);
  ASSERT_TRUE(Serve([] { return OrgTalkWindow != nullptr; }));
  EXPECT_EQ(OrgTalkWindow->Kind, databuilder::kDemoWayfarerStoryKind);
  EXPECT_EQ(OrgTalkWindow->Lines, demo.Stories[databuilder::kDemoWayfarerStoryKind - 17].Lines);
  EXPECT_TRUE(server.FrameErrors().empty());
  NpcTalkTexts = NpcTalkTextTable();
}

}  // namespace
