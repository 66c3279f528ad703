// The odd-job and escort-agency messages (71..77) on the own role, the two
// job models and their windows.
#include <gtest/gtest.h>

#include "features/housing/trade/vrn_bodygaurdhandle.h"
#include "stage/service_message_fixture.h"
#include "windows/gk_talkform.h"
#include "windows/vrn_postofficehandle.h"

namespace {

constexpr uint16_t kJobPill = 40001, kJobToken = 40002, kJobSword = 11001;

// Puts a visible talk window behind the global TalkWindow, so that the tests can see which
// messages hide it. Only the pill gets a description; a notice about the token therefore ends
// after its fixed text.
class JobMessageTest : public ServiceMessageTest {
 protected:
  JobMessageTest() {
    TalkWindow = &talk;
    talk.SetVisible(true);
    Record(kJobPill).SetDescription("一颗药丸");
  }
  // Runs before the member talk is destroyed, so TalkWindow never points to a dead form. Both job
  // models live in globals and have to go here too: the job list test starts by expecting that no
  // post office exists.
  ~JobMessageTest() override {
    FreeBodyGuardObjects();
    EndPostOfficeVisit();
    TalkWindow = nullptr;
  }
  // One record is a length byte, the sender, the item id, the amount 1 and a closing zero byte.
  // For "yy" that makes 1 + 2 + 2 + 2 + 1 = 8 bytes.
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
  StartEscort(2)->WorkItem = {kJobToken, 3, 0};
  GetPostOffice()->JobItemId = kJobPill;
  PostOfficeService->JobItemKey = 4;
  // The message carries new totals, not gains. The notices show the difference from the old
  // values: 900 - 1000 = -100, 70 - 50 = 20 and 10 - 10 = 0.
  Send(72, I(900) + I(70) + I(10));
  EXPECT_EQ(Notices(), (std::vector<std::string>{"获得金钱-100", "获得江湖历练20", "获得名声0"}));
  EXPECT_EQ(role.Money, 900u);
  EXPECT_EQ(role.WorldExperience, 70u);
  EXPECT_EQ(CurrentEscort, nullptr);
  EXPECT_EQ(PostOfficeService, nullptr);
  EXPECT_EQ(Count(kJobToken) + Count(kJobPill), 0);
  EXPECT_FALSE(talk.Visible);
  // The gain is taken from the unsigned old total: 4,000,000,000 to 0.
  role.Money = 4000000000u;
  Send(72, I(0) + I(70) + I(10));
  // Index 3 is the first notice of the second message, as the three before it are still in the
  // log. The difference does not fit in 32 signed bits, so it must be computed in a wider type.
  EXPECT_EQ(Notices()[3], "获得金钱-4000000000");
}

TEST_F(JobMessageTest, ConsignedGoodsListSendersCutAtTenAndOpenTheGoodsWindow) {
  StartEscort(VRN_BodyGaurdHandle::ModeReceive);
  Send(73, GoodsRecord("abcdefghij", kJobPill) + GoodsRecord("abcdefghijk", kJobSword));
  ASSERT_NE(GoodsWindow, nullptr);
  EXPECT_EQ(GoodsWindow->MultiSelect, 1);
  EXPECT_TRUE(GoodsWindow->Visible);
  EXPECT_EQ(handler.ModalForm, GoodsWindow);
  const std::string pad(25 - std::string("药").size(), ' ');
  ASSERT_EQ(GoodsWindow->List->Lines.size(), 2u);
  EXPECT_EQ(GoodsWindow->List->Lines[0], "药" + pad + "abcdefghij");
  EXPECT_EQ(GoodsWindow->List->Lines[1], "长剑" + std::string(21, ' ') + "abcdefghij..");
  ASSERT_EQ(CurrentEscort->Goods.size(), 2u);
  // The cut to ten characters plus ".." is for display only; the model keeps all eleven.
  EXPECT_EQ(CurrentEscort->Goods[1].Sender, "abcdefghijk");
  EXPECT_FALSE(talk.Visible);
  // The close button frees the game's input and the escort.
  GoodsWindow->CloseButton->OnClick();
  EXPECT_EQ(handler.ModalForm, nullptr);
  EXPECT_EQ(GoodsWindow, nullptr);
  EXPECT_EQ(CurrentEscort, nullptr);
  handler.ApplyDeferred();

  // A cut record shows no window; without an escort the message makes one.
  EXPECT_FALSE(Send(73, GoodsRecord("x", kJobPill) + GoodsRecord("yy", kJobPill).substr(0, 4)));
  // The cut leaves 4 of the second record's 8 bytes, which end inside the item id. The whole
  // record before it is not enough to open the window.
  EXPECT_EQ(GoodsWindow, nullptr);
  Send(73, GoodsRecord("z", kJobPill));
  ASSERT_NE(CurrentEscort, nullptr);
  EXPECT_EQ(CurrentEscort->EscortMode, VRN_BodyGaurdHandle::ModeReceive);
  EXPECT_TRUE(GoodsWindow->Visible);
  EXPECT_EQ(GoodsWindow->List->Lines.size(), 1u);
}

TEST_F(JobMessageTest, JobListsGoToTheirModelsWithTheRewardLines) {
  // No model: nothing opens.
  Send(77, Bt(1) + I(1000));
  EXPECT_EQ(JobListWindow, nullptr);

  GetPostOffice();
  Send(77, Bt(1) + I(1000) + I(1001) + "\x05\x06");  // a trailing part is ignored
  ASSERT_NE(JobListWindow, nullptr);
  // The texts are compared exactly: the first post office line has a blank before the amount, the
  // second has none.
  EXPECT_EQ(JobListWindow->List->Lines, (std::vector<std::string>{"报酬 1000 元的工作", "报酬1001 元的工作"}));
  EXPECT_TRUE(JobListWindow->Visible);
  // A carried job item blocking the list: the post office's own tests.

  // The agency's lists: without an escort the message makes one of the job
  // mode.
  for (int kind : {2, 6}) {
    // Kind 2 arrives without an escort started here, kind 6 finds one already set to that kind, so
    // both ways to the agency's window are run.
    if (kind == 6) StartEscort(VRN_BodyGaurdHandle::ModeJob)->EscortJobKind = 6;
    Send(77, Bt(kind) + I(20000));
    ASSERT_NE(EscortJobListWindow, nullptr);
    EXPECT_EQ(EscortJobListWindow->List->Lines, std::vector<std::string>{"报酬20000 元的工作"});
    EXPECT_EQ(CurrentEscort->Rewards, std::vector<int32_t>{20000});
    EXPECT_EQ(handler.ModalForm, EscortJobListWindow);
    EscortJobListWindow->CloseButton->OnClick();
    EXPECT_EQ(EscortJobListWindow, nullptr);
    handler.ApplyDeferred();
  }
  Send(77, Bt(7) + I(1));
  EXPECT_EQ(EscortJobListWindow, nullptr);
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
  // The own character gets a roster entry with a name, so the silence in the kOwnId case comes
  // from the id being the player's own and not from a missing name.
  players.GetByIndex(players.AddPlayer(kOwnId))->SetName("me");
  for (const Case& c : cases) {
    log.Notices.clear();
    // Three filler bytes lie between the notify flag and the money total. The total is taken over
    // in every case, with or without a notice.
    Send(74, I(static_cast<uint32_t>(c.sender)) + W(c.notify) + "abc" + I(4321));
    EXPECT_EQ(role.Money, 4321u);
    EXPECT_EQ(LastNotice(), c.notice ? c.notice : "") << c.sender;
  }
}

TEST_F(JobMessageTest, JobItemsAndReceivedGoodsEnterTheInventory) {
  Send(71, W(kJobPill) + W(2) + Bt(9));
  EXPECT_EQ(role.CountItemExact(kJobPill, 2, 9), 1);
  EXPECT_EQ(LastNotice(), "获得打工物品一颗药丸");

  // An item takes five bytes, so the two left over cannot form a third and are dropped without
  // spoiling the success notice.
  Send(75, W(kJobPill) + W(5) + Bt(0) + W(kJobSword) + W(6) + Bt(0) + "\x01\x02");
  EXPECT_EQ(role.CountItemExact(kJobSword, 6, 0), 1);
  EXPECT_EQ(LastNotice(), "您已成功领取物品");

  StartEscort(VRN_BodyGaurdHandle::ModeHandIn);
  Send(76, W(kJobToken) + W(7) + Bt(0) + I(777));
  EXPECT_EQ(Count(kJobToken), 1);
  EXPECT_EQ(role.Money, 777u);
  EXPECT_EQ(CurrentEscort, nullptr);
  EXPECT_EQ(LastNotice(), "获得打工物品");
}

}  // namespace
