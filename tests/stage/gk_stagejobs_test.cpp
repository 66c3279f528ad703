// The odd-job and escort-agency messages (71..77) on the own role, the two
// job models and their windows.
#include <gtest/gtest.h>

#include "features/housing/trade/vrn_bodygaurdhandle.h"
#include "stage/service_message_fixture.h"
#include "windows/gk_talkform.h"
#include "windows/vrn_postofficehandle.h"

namespace {

constexpr uint16_t kJobPill = 40001, kJobToken = 40002, kJobSword = 11001;

class JobMessageTest : public ServiceMessageTest {
 protected:
  JobMessageTest() {
    TalkWindow = &talk;
    talk.SetVisible(true);
    Record(kJobPill).SetDescription("一颗药丸");
  }
  ~JobMessageTest() override {
    FreeBodyGuardObjects();
    EndPostOfficeVisit();
    TalkWindow = nullptr;
  }
  static std::string GoodsRecord(const std::string& sender, uint16_t id) {
    return Bt(static_cast<int>(sender.size())) + sender + W(id) + W(1) + Bt(0);
  }
  Tgk_TalkForm talk;
};

TEST_F(JobMessageTest, JobRewardShowsSignedGainsFreesBothJobsAndTakesTheirItems) {
  role.Money = 1000;
  role.WorldExperience = 50;
  role.Fame = 10;
  Give(kJobToken, 3, 0);
  Give(kJobPill, 4, 0);
  GetBodyGuardHandle(2)->JobItemId = kJobToken;
  BodyGuardHandle->JobItemKey = 3;
  GetPostOffice()->JobItemId = kJobPill;
  PostOfficeService->JobItemKey = 4;
  Send(72, I(900) + I(70) + I(10));
  EXPECT_EQ(Notices(), (std::vector<std::string>{"获得金钱-100", "获得江湖历练20", "获得名声0"}));
  EXPECT_EQ(role.Money, 900u);
  EXPECT_EQ(role.WorldExperience, 70u);
  EXPECT_EQ(BodyGuardHandle, nullptr);
  EXPECT_EQ(PostOfficeService, nullptr);
  EXPECT_EQ(Count(kJobToken) + Count(kJobPill), 0);
  EXPECT_FALSE(talk.Visible);
  // The gain is taken from the unsigned old total: 4,000,000,000 to 0.
  role.Money = 4000000000u;
  Send(72, I(0) + I(70) + I(10));
  EXPECT_EQ(Notices()[3], "获得金钱-4000000000");
}

TEST_F(JobMessageTest, ConsignedGoodsListSendersCutAtTenAndOpenTheReceiveWindow) {
  GetBodyGuardHandle(3);
  Send(73, GoodsRecord("abcdefghij", kJobPill) + GoodsRecord("abcdefghijk", kJobSword));
  ASSERT_NE(BodyGuardReceiveWindow, nullptr);
  EXPECT_TRUE(BodyGuardReceiveWindow->Active);
  EXPECT_TRUE(BodyGuardReceiveWindow->Visible);
  EXPECT_EQ(handler.ModalForm, BodyGuardReceiveWindow);
  const std::string pad(25 - std::string("药").size(), ' ');
  ASSERT_EQ(BodyGuardReceiveWindow->Lines.size(), 2u);
  EXPECT_EQ(BodyGuardReceiveWindow->Lines[0], "药" + pad + "abcdefghij");
  EXPECT_EQ(BodyGuardReceiveWindow->Lines[1], "长剑" + std::string(21, ' ') + "abcdefghij..");
  ASSERT_EQ(BodyGuardHandle->Goods.size(), 2u);
  EXPECT_EQ(BodyGuardHandle->Goods[1].Sender, "abcdefghijk");
  EXPECT_EQ(BodyGuardHandle->Mode, 1);
  EXPECT_FALSE(talk.Visible);
  // A press closes it and frees the game's input.
  BodyGuardReceiveWindow->MouseDown(0, 300, 200);
  EXPECT_EQ(handler.ModalForm, nullptr);

  // A cut record keeps the records before it but shows no window; without a
  // job model the window is still filled and shown.
  EXPECT_FALSE(Send(73, GoodsRecord("x", kJobPill) + GoodsRecord("yy", kJobPill).substr(0, 4)));
  EXPECT_FALSE(BodyGuardReceiveWindow->Visible);
  EXPECT_EQ(BodyGuardHandle->Goods.size(), 3u);
  FreeBodyGuardHandle();
  Send(73, GoodsRecord("z", kJobPill));
  EXPECT_TRUE(BodyGuardReceiveWindow->Visible);
  EXPECT_EQ(BodyGuardReceiveWindow->Lines.size(), 1u);
}

TEST_F(JobMessageTest, JobListsGoToTheirModelsWithTheRewardLines) {
  // No model: nothing opens.
  Send(77, Bt(1) + I(1000));
  Send(77, Bt(2) + I(1000));
  EXPECT_EQ(JobListWindow, nullptr);
  EXPECT_EQ(BodyGuardJobWindow, nullptr);

  GetPostOffice();
  Send(77, Bt(1) + I(1000) + I(1001) + "\x05\x06");  // a trailing part is ignored
  ASSERT_NE(JobListWindow, nullptr);
  EXPECT_EQ(JobListWindow->List->Lines, (std::vector<std::string>{"报酬 1000 元的工作", "报酬1001 元的工作"}));
  EXPECT_TRUE(JobListWindow->Visible);
  // A carried job item blocking the list: the post office's own tests.

  for (int kind : {2, 6}) {
    GetBodyGuardHandle(kind);
    Send(77, Bt(kind) + I(20000));
    ASSERT_NE(BodyGuardJobWindow, nullptr);
    EXPECT_EQ(BodyGuardJobWindow->Lines, std::vector<std::string>{"报酬20000 元的工作"});
    EXPECT_EQ(BodyGuardHandle->Rewards, std::vector<int32_t>{20000});
    BodyGuardJobWindow->Close();
  }
  Send(77, Bt(7) + I(1));
  EXPECT_FALSE(BodyGuardJobWindow->Visible);
}

TEST_F(JobMessageTest, ConsignmentSentNamesOnlyAnotherKnownSender) {
  struct Case {
    int32_t sender;
    uint16_t notify;
    const char* notice;  // null: none
  } cases[] = {
      {kFriendId, 1, "friend托镖给您"},
      {kFriendId, 0, nullptr},
      {kOwnId, 1, nullptr},
      {12345, 1, nullptr},
  };
  players.GetByIndex(players.AddPlayer(kOwnId))->SetName("me");
  for (const Case& c : cases) {
    log.Notices.clear();
    Send(74, I(static_cast<uint32_t>(c.sender)) + W(c.notify) + "abc" + I(4321));
    EXPECT_EQ(role.Money, 4321u);
    EXPECT_EQ(LastNotice(), c.notice ? c.notice : "") << c.sender;
  }
}

TEST_F(JobMessageTest, JobItemsAndReceivedGoodsEnterTheInventory) {
  Send(71, W(kJobPill) + W(2) + Bt(9));
  EXPECT_EQ(role.CountItemExact(kJobPill, 2, 9), 1);
  EXPECT_EQ(LastNotice(), "获得打工物品一颗药丸");

  Send(75, W(kJobPill) + W(5) + Bt(0) + W(kJobSword) + W(6) + Bt(0) + "\x01\x02");
  EXPECT_EQ(role.CountItemExact(kJobSword, 6, 0), 1);
  EXPECT_EQ(LastNotice(), "您已成功领取物品");

  GetBodyGuardHandle(4);
  Send(76, W(kJobToken) + W(7) + Bt(0) + I(777));
  EXPECT_EQ(Count(kJobToken), 1);
  EXPECT_EQ(role.Money, 777u);
  EXPECT_EQ(BodyGuardHandle, nullptr);
  EXPECT_EQ(LastNotice(), "获得打工物品");
}

}  // namespace
