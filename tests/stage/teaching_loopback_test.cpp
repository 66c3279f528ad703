// The demo's teaching over loopback: at entry the server sends the own
// teaching list; the teaching window adds 基本刀法, a level is set and
// confirmed and goes out as 153/12 with art 8001 and the level. The
// teaching elder's row 柳青的拜帖 brings 柳青's invitation, which opens the
// offer window; its acceptance goes out as 153/17. The elder's row 离线练功
// opens the logout study, whose study (31 A8 + art) the server sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo_districts.h"
#include "demo_apprentice.h"
#include "demo_events.h"
#include "demo_life.h"
#include "demo_master.h"
#include "event_files.h"
#include "requests/gk_msgsender.h"
#include "stage/scene_loopback_fixture.h"
#include "ui/gk_textinputform.h"
#include "windows/gk_talkform.h"
#include "windows/gk_commandform.h"
#include "windows/qel_wugontrain.h"
#include "windows/qel_wugontraininfo.h"
#include "windows/gk_noteform.h"
#include "windows/vrn_kfmanager.h"
#include "windows/wyl_logoutstudy.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/tev_objarray.h"

namespace {

// The demo map the service of this test stands on (the village or one of
// its districts).
uint16_t TeachingServiceMap() { return databuilder::DemoMapOfSlot(databuilder::kDemoTeachingElderSlot); }

class TeachingLoopbackTest : public SceneLoopbackTest {
 protected:
  TeachingLoopbackTest() {
    saved_ = KFData;
    KFData = &arts_;
    SharedTextPrompt = &prompt_;
    databuilder::WriteDemoEvents(data.path());
  }
  ~TeachingLoopbackTest() override {
    SharedTextPrompt = nullptr;
    KFData = saved_;
  }
  void EnterMap() {
    Enter();
    server.Send(8, SceneChange(TeachingServiceMap(), 480, 480, 2));
    ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == TeachingServiceMap(); }));
    server.Send(49, "");
    ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
    TakeTypes();
  }
  // Sends the demo's teaching beats of the entry.
  void Beats() {
    for (const testserver::DemoBeat& b : testserver::DemoTeachingBeats()) server.Send(b.Type, b.Payload);
  }
  // Answers the requests as the demo server does and keeps those of type 153.
  // Runs the elder's answer row (0-based) of his question.
  void AskElder(int32_t answer) {
    TTev_Context elder;
    elder.Slot = databuilder::kDemoTeachingElderSlot;
    ASSERT_TRUE(MapObjects->Events.Happen(elder.Slot, elder));
    ASSERT_TRUE(RunUntil([] { return TalkWindow != nullptr && TalkWindow->AnswersPresent; }));
    ASSERT_EQ(TalkWindow->AnswerCount, 3);
    const Rect row = TalkWindow->AnswerAreas[answer];
    TalkWindow->MouseDown(0, row.left + 1, row.top + 1);
  }
  template <class Pred>
  bool Serve(Pred pred) {
    return RunUntil([&] {
      while (auto r = server.TakeRequest()) {
        if (r->type == 153 || r->type == 0x31) sent.push_back(r->message);
        if (!testserver::DemoAnswerMaster(server, r->message)) testserver::DemoAnswerEventReport(server, r->message);
      }
      return pred();
    });
  }

  VRN_KFManager arts_;
  VRN_KFManager* saved_ = nullptr;
  Tgk_TextInputForm prompt_;
  std::vector<std::string> sent;
};

TEST_F(TeachingLoopbackTest, ALevelSetForTheFirstBasicArtGoesOutAsTeachingLevels) {
  EnterMap();
  Beats();
  ASSERT_TRUE(RunUntil([] { return KFData->TeachingList.Count == 2; }));
  EXPECT_EQ(KFData->TeachingList.Entries[0].ArtId, 8006);
  EXPECT_EQ(KFData->TeachingList.TeachingIntro, "勤练武功 方成大器");
  ASSERT_NE(TeachingWindow, nullptr);
  EXPECT_FALSE(TeachingWindow->Visible) << "made by the list, not shown";
  // The master knows 基本刀法 at 30: the levels he may offer are 15..26
  // without a faction, 15..30 with one.
  OwnRole->BasicSkills[0].Level = 30;
  TeachingWindow->ShowTeaching();
  TeachingWindow->ChooseBasicArt(0);
  ASSERT_EQ(KFData->TeachingList.Entries[2].ArtId, 8001);
  TeachingWindow->ChooseEntry(2);
  TeachingWindow->OnLevelEntered(true, 20);
  TeachingWindow->ConfirmClick();
  ASSERT_TRUE(Serve([&] { return !sent.empty() && sent.back().substr(0, 4) == std::string("\x99\x0C\x41\x1F", 4); }));
  EXPECT_EQ(sent.back(), std::string("\x99\x0C\x41\x1F\x14\x00", 6));
  TeachingWindow->CloseClick();
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(TeachingLoopbackTest, LiuQingsOfferCanBeAccepted) {
  EnterMap();
  // Nothing opens by itself: the elder's second row asks for the invitation.
  EXPECT_EQ(ApprenticeOfferWindow, nullptr);
  AskElder(1);
  EXPECT_EQ(TalkWindow->Answers[1], "柳青的拜帖");
  ASSERT_TRUE(Serve([] { return ApprenticeOfferWindow != nullptr && ApprenticeOfferWindow->Visible; }));
  EXPECT_EQ(ApprenticeOfferWindow->HasAnswerButtons, 1);
  EXPECT_EQ(GameStage->InvitingMasterName, "柳青");
  EXPECT_EQ(GameStage->FactionFeaturesKnown, 1);
  ApprenticeOfferWindow->AcceptClick();
  ASSERT_TRUE(Serve([&] { return !sent.empty(); }));
  EXPECT_EQ(sent, std::vector<std::string>{std::string("\x99\x11", 2) +
                                           Tgk_MsgSender::IntToBytes(testserver::DemoWalkerA) + "\x01"});
  EXPECT_EQ(ApprenticeOfferWindow, nullptr);
}

TEST_F(TeachingLoopbackTest, TheEldersStudyRowOpensTheLogoutStudyAndTheServerSetsIt) {
  EnterMap();
  // One art the role may study while logged out: its basic art (category
  // 6) and the combat experience are high enough for level 10.
  KFAtrRecord art;
  art.Id = 1201;
  art.GrowthC = 10.0f;
  art.Category1 = 6;
  arts_.Records.push_back(art);
  arts_.Names.push_back({1201, "太极剑"});
  OwnRole->MartialArts[0] = {0, 10, 0, 1201};
  OwnRole->MartialArtCount = 1;
  OwnRole->BasicSkills[5].Level = 100;
  OwnRole->Experience = 1000000;
  AskElder(0);
  ASSERT_TRUE(RunUntil([] { return LogoutStudyWindow != nullptr && LogoutStudyWindow->Visible; }));
  LogoutStudyWindow->ClickAt(20, 70);
  LogoutStudyWindow->StudyButton->MouseDown(0, 0, 0);
  ASSERT_TRUE(Serve([&] { return MessageLog->IsNoticeQueued("离线练功设定成功"); }));
  EXPECT_EQ(sent, std::vector<std::string>{std::string("\x31\xA8\xB1\x04", 4)});
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
