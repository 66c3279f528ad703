// The mercenary merchant and the tournament herald of map 1000 over
// loopback: the merchant's "take out" lists the two stored mercenaries, a
// hire comes back as the success box with the mercenary that follows (on the
// map behind the own character), and the herald's sign-up as "报名成功" with
// three prizes.
#include <gtest/gtest.h>

#include "demo_districts.h"
#include "demo_families.h"
#include "demo_family_answers.h"
#include "event_files.h"
#include "features/orgs/race_windows.h"
#include "stage/scene_loopback_fixture.h"
#include "chars/gk_car.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "ui/gk_messageform.h"
#include "windows/gk_noteform.h"
#include "windows/gk_talkform.h"
#include "windows/vy_mercenaryform.h"
#include "world/map/tev_objarray.h"

namespace {

class FamiliesLoopbackTest : public SceneLoopbackTest {
 protected:
  FamiliesLoopbackTest() {
    databuilder::WriteDemoEvents(data.path());
    SharedMessageBox = &box;
  }
  ~FamiliesLoopbackTest() override {
    SharedMessageBox = nullptr;
    CloseRaceWindows();
  }
  template <class Pred>
  bool Serve(Pred pred) {
    return RunUntil([&] {
      while (auto r = server.TakeRequest()) testserver::DemoAnswerFamilies(server, r->message, kOwnId);
      return pred();
    });
  }
  // Onto the demo map where the service of the slot stands.
  void EnterMapOf(int32_t slot) {
    Enter();
    const uint16_t map = databuilder::DemoMapOfSlot(slot);
    server.Send(8, SceneChange(map, 480, 480, 2));
    ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == map; }));
    server.Send(49, "");
    ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
    TakeTypes();
  }
  void Press(int32_t slot) {
    TTev_Context who;
    who.Slot = slot;
    ASSERT_TRUE(MapObjects->Events.Happen(slot, who));
  }
  Tgk_MessageForm box;
};

TEST_F(FamiliesLoopbackTest, TheMerchantListsTwoMercenariesAndHires) {
  EnterMapOf(databuilder::kDemoMercenaryMerchantSlot);
  Press(databuilder::kDemoMercenaryMerchantSlot);
  ASSERT_TRUE(RunUntil([] { return TalkWindow != nullptr && TalkWindow->AnswersPresent; }));
  EXPECT_EQ(TalkWindow->SpeakerName, "佣兵商人");
  ASSERT_EQ(TalkWindow->AnswerCount, 3);
  EXPECT_EQ(TalkWindow->Answers[1], "领取佣兵");
  EXPECT_EQ(TalkWindow->Answers[2], "离开");

  // "Take out": the stored mercenaries come back and show in that mode.
  const Rect second = TalkWindow->AnswerAreas[1];
  TalkWindow->MouseDown(0, second.left + 1, second.top + 1);
  ASSERT_TRUE(Serve([] { return MercenaryWindow != nullptr && MercenaryWindow->Entries.size() == 2; }));
  EXPECT_EQ(MercenaryWindow->Mode, 2);
  EXPECT_EQ(MercenaryWindow->Entries[0].Name, "阿大");
  EXPECT_EQ(OwnRole->Mercenaries[1].Kind, 43002);

  // A hire: the success box, the money and the mercenary that follows.
  ASSERT_TRUE(GameSender->SendHireMercenary(3, "小虎"));
  ASSERT_TRUE(Serve([&] { return OwnRole->MercenarySelector == 1; }));
  EXPECT_EQ(box.Caption, "雇用佣兵小虎成功,欲使用佣兵请至佣兵商人处领取");
  EXPECT_EQ(OwnRole->Money, static_cast<uint32_t>(testserver::DemoHireMoney));

  Tgk_Man& own = MapCharacters->OwnCharacter();
  auto follower = [&own] {
    return own.Escort ? std::pair{own.Escort->Kind, own.Escort->GetName()} : std::pair{0, std::string()};
  };
  // The hired kind follows on the map, under the name it was given.
  ASSERT_TRUE(Serve([&] { return own.Escort != nullptr; }));
  EXPECT_EQ(follower(), (std::pair{43003, std::string("小虎")}));

  // Dismissing the following mercenary takes it off the map.
  ASSERT_TRUE(GameSender->SendDismissMercenary(1));
  ASSERT_TRUE(Serve([&] { return OwnRole->MercenarySelector == 0; }));
  EXPECT_EQ(box.Caption, "解雇佣兵成功");
  EXPECT_EQ(OwnRole->Mercenaries[0].Name, "阿二");
  EXPECT_TRUE(Serve([&] { return own.Escort == nullptr; }));

  // Picking a stored one puts it behind the character.
  ASSERT_TRUE(GameSender->SendCollectMercenary(2));
  ASSERT_TRUE(Serve([&] { return OwnRole->MercenarySelector == 2 && follower().first == 43002; }));
  EXPECT_EQ(follower().second, "阿二");
  EXPECT_EQ(own.Escort->Type, 7) << "drawn as a mercenary";
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(FamiliesLoopbackTest, TheHeraldSignsThePlayerUp) {
  EnterMapOf(databuilder::kDemoHeraldSlot);
  Press(databuilder::kDemoHeraldSlot);
  ASSERT_TRUE(Serve([] { return PrizeWindow != nullptr && PrizeWindow->Visible; }));
  EXPECT_TRUE(MessageLog->IsNoticeQueued("报名成功"));
  for (size_t p = 0; p < 3; ++p) EXPECT_EQ(PrizeWindow->PlaceImages[p]->Item(), testserver::DemoPrizes[p]);
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
