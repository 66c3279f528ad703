// The loot bag, the portable service menus, the post office's jobs, the
// stall money window and the bounty service.
#include <gtest/gtest.h>

#include "features/housing/stalls/stall_windows.h"

#include "bank_fixture.h"
#include "chars/gk_man.h"
#include "features/arts/qel_highlevelskill.h"
#include "stage/message_reader.h"
#include "windows/dov_inputeditform_money.h"
#include "windows/qel_viservices.h"
#include "windows/vrn_backhandle.h"
#include "windows/vrn_postofficehandle.h"

namespace {

constexpr uint16_t kLootPill = 40001;   // "药"
constexpr uint16_t kLootSword = 11001;  // "长剑"

class LootBagTest : public ItemServicesTest {
 protected:
  // The bag exists from the game's entry; its answers reach it only then.
  LootBagTest() { GetLootBag(); }
  ~LootBagTest() override { FreeLootBag(); }

  static std::string Record(int32_t key, uint16_t item, int32_t count) { return I(key) + I(0) + I(item) + I(count); }
  // A replacing list of n records with keys 1..n (pills, counts 1..n).
  static std::string ListOf(int n) {
    std::string rest = Bt(1) + W(static_cast<uint16_t>(n));
    for (int i = 1; i <= n; ++i) rest += Record(i, i % 2 ? kLootPill : kLootSword, i);
    return rest;
  }
  VRN_BackHandle& Bag() { return *GetLootBag(); }
  std::vector<std::string> Lines() { return Bag().Window->List->Lines; }
  // A press on the shown line (0-based) of the list.
  void PressLine(int line) {
    VRN_ListBoxBack& list = *Bag().Window->List;
    const WidgetPoint at = list.ScreenPos();
    list.MouseDown(0, at.x + 21, at.y + 10 + line * list.LineHeight + 1);
  }
};

TEST_F(LootBagTest, TheFirstOpeningRefreshesAndLaterOnesWaitAMinute) {
  Bag().OpenLootBag();
  EXPECT_EQ(Sent(193, 4), (std::vector<std::string>{Bt(193) + Bt(1) + Bt(3) + Bt(50)}));
  Later(59000);
  Bag().Refresh();
  EXPECT_TRUE(Noticed("还未到刷新时间"));
  EXPECT_TRUE(Sent(193, 4).empty());
  Later(1000);
  Bag().Refresh();
  EXPECT_EQ(Sent(193, 4).size(), 1u);
  // A second opening lists what the bag holds.
  Bag().OpenLootBag();
  EXPECT_TRUE(Sent(193, 4).empty());
}

TEST_F(LootBagTest, ARefreshNeedsTwentyFreePlaces) {
  struct Case {
    int occupied;
    const char* notice;
    int sentFree;  // 0: nothing sent
  };
  for (const Case c : {Case{31, "背包已有物品,暂时无法刷新", 0}, Case{30, nullptr, 20}}) {
    SCOPED_TRACE(c.occupied);
    ReceiveLootMessage(1, ListOf(c.occupied));
    Bag().ClearSlots();  // the stopwatch back to "allowed", the slots empty
    ReceiveLootMessage(1, ListOf(c.occupied));
    log.Notices.clear();
    Drain();
    Bag().Refresh();
    if (c.notice != nullptr) { EXPECT_TRUE(Noticed(c.notice)); }
    const std::vector<std::string> sent = Sent(193, 4);
    if (c.sentFree == 0)
      EXPECT_TRUE(sent.empty());
    else
      EXPECT_EQ(sent, (std::vector<std::string>{Bt(193) + Bt(1) + Bt(3) + Bt(c.sentFree)}));
  }
}

TEST_F(LootBagTest, ListsReplaceOrKeepTheSlots) {
  ReceiveLootMessage(1, ListOf(2));
  EXPECT_EQ(Bag().RecordCount, 2);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"药              X 1", "长剑            X 2"}));
  // Replace flag 0: the slots stay, the lines are rebuilt from them.
  ReceiveLootMessage(1, Bt(0));
  EXPECT_EQ(Bag().RecordCount, 2);
  EXPECT_EQ(Lines().size(), 2u);
  // A replacing list without records empties the bag.
  log.Notices.clear();
  ReceiveLootMessage(1, Bt(1) + W(0));
  EXPECT_EQ(Bag().RecordCount, 0);
  EXPECT_TRUE(Lines().empty());
  EXPECT_TRUE(Noticed("您没有任何物品"));
  // More records than slots: the 50 first stay.
  ReceiveLootMessage(1, ListOf(53));
  EXPECT_EQ(Bag().RecordCount, 50);
  // A cut list changes nothing.
  EXPECT_THROW(ReceiveLootMessage(1, Bt(1) + W(2) + Record(1, kLootPill, 1)), RangeError);
  EXPECT_EQ(Bag().RecordCount, 50);
}

TEST_F(LootBagTest, TakingALineMovesTheLaterLinesUp) {
  ReceiveLootMessage(1, ListOf(5));
  const std::vector<std::string> before = Lines();
  Drain();
  PressLine(2);
  EXPECT_EQ(Sent(193, 8), (std::vector<std::string>{Bt(193) + Bt(1) + Bt(2) + I(3) + Bt(3)}));
  EXPECT_EQ(Bag().RecordCount, 5) << "nothing changes before the answer";
  ReceiveLootMessage(3, I(3) + Bt(0));
  EXPECT_TRUE(Noticed("恭喜您领取了药*3"));
  EXPECT_EQ(Lines(), (std::vector<std::string>{before[0], before[1], before[3], before[4]}));
  // An answer for a key no slot holds changes nothing.
  ReceiveLootMessage(3, I(99) + Bt(0));
  EXPECT_EQ(Bag().RecordCount, 4);
}

TEST_F(LootBagTest, PressesArePaced) {
  ReceiveLootMessage(1, ListOf(3));
  Drain();
  PressLine(0);
  Later(1500);
  PressLine(1);
  EXPECT_EQ(Sent(193, 3).size(), 1u) << "a press 1,500 ms after the first takes nothing";
  Later(500);
  PressLine(1);
  EXPECT_EQ(Sent(193, 8), (std::vector<std::string>{Bt(193) + Bt(1) + Bt(2) + I(2) + Bt(2)}));
  // The refresh button: one press per 2,000 ms.
  Bag().Window->RefreshPressed();
  Later(1000);
  log.Notices.clear();
  Bag().Window->RefreshPressed();
  EXPECT_TRUE(Noticed("还未到刷新时间"));
}

// ---- portable services ----

class PortableServicesTest : public ItemServicesTest {
 protected:
  ~PortableServicesTest() override {
    for (Tqel_VIServiceForm* w : {static_cast<Tqel_VIServiceForm*>(PortableBankWindow),
                                  static_cast<Tqel_VIServiceForm*>(PortableLogisticsWindow),
                                  static_cast<Tqel_VIServiceForm*>(PortableEscortWindow)})
      if (w != nullptr) w->CloseForm();
    FreeBankWindows();
  }
  static void PressOption(Tqel_VIServiceForm& w, int i) { w.MouseDown(0, w.Left + 81, w.Top + 100 + 28 * i + 1); }
};

TEST_F(PortableServicesTest, RateLimitedOptionsLeaveTheMenuOpen) {
  ASSERT_TRUE(OpenPortableService("Tqel_VIBank", 4));
  ASSERT_NE(PortableBankWindow, nullptr);
  EXPECT_EQ(Own().PortableBankFlag, 1);
  EXPECT_EQ(Own().PortableBankSlot, 4);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(role.CanSendRequest());
  for (int option : {2, 3}) {
    PressOption(*PortableBankWindow, option);
    ASSERT_NE(PortableBankWindow, nullptr) << option;
  }
  EXPECT_TRUE(Sent(35, 1).empty());
  // A press between two lines does nothing.
  PortableBankWindow->MouseDown(0, PortableBankWindow->Left + 81, PortableBankWindow->Top + 100 + 20);
  EXPECT_NE(PortableBankWindow, nullptr);
  // The leave option closes.
  PressOption(*PortableBankWindow, 5);
  EXPECT_EQ(PortableBankWindow, nullptr);
}

TEST_F(PortableServicesTest, TheMoneyLockRefusesTheWithdrawalAndCloses) {
  role.MoneyLock = 1;
  OpenPortableService("Tqel_VIBank", 0);
  PressOption(*PortableBankWindow, 1);
  EXPECT_TRUE(Noticed("钱装上锁，请开通手机锁"));
  EXPECT_TRUE(Sent(35, 1).empty());
  EXPECT_EQ(PortableBankWindow, nullptr);
  EXPECT_EQ(GetBankHandle()->Mode, 0) << "the mode is set all the same";
}

TEST_F(PortableServicesTest, LogisticsSendTheirRequestsAndThePurpose) {
  struct Case {
    int option;
    uint8_t sub;
    uint8_t purpose;
  };
  Tqel_HighLevelSkill skill;
  AdvancedSkillState = &skill;
  for (const Case c : {Case{0, 42, 0}, Case{1, 47, 1}, Case{2, 47, 2}, Case{3, 44, 0}, Case{4, 40, 0}, Case{5, 47, 3}}) {
    SCOPED_TRACE(c.option);
    skill.PermitAction = 0;
    OpenPortableService("Tqel_VIExpress", 0);
    PressOption(*PortableLogisticsWindow, c.option);
    EXPECT_EQ(Sent(158, 2), (std::vector<std::string>{Bt(158) + Bt(c.sub)}));
    EXPECT_EQ(skill.PermitAction, c.purpose);
    EXPECT_EQ(PortableLogisticsWindow, nullptr);
  }
  AdvancedSkillState = nullptr;
}

// ---- post office ----

class PostOfficeTest : public ItemServicesTest {
 protected:
  ~PostOfficeTest() override { EndPostOfficeVisit(); }
};

TEST_F(PostOfficeTest, JobLinesAndTheirList) {
  EXPECT_EQ(JobLine(500), "报酬 500 元的工作");
  EXPECT_EQ(JobLine(1000), "报酬 1000 元的工作");
  EXPECT_EQ(JobLine(1500), "报酬1500 元的工作");
  GetPostOffice();
  // A trailing partial reward is not read.
  ReceiveJobList(I(500) + I(0) + I(1500) + "\x05\x06");
  ASSERT_NE(JobListWindow, nullptr);
  EXPECT_EQ(PostOfficeService->Rewards, (std::vector<int32_t>{500, 0, 1500}));
  EXPECT_EQ(JobListWindow->List->Lines.size(), 3u);
  EXPECT_TRUE(JobListWindow->Visible);
  // A job of reward 0 cannot be picked; another one is hired and ends the visit.
  JobListWindow->OnJobPicked(1);
  EXPECT_NE(PostOfficeService, nullptr);
  JobListWindow->OnJobPicked(2);
  EXPECT_EQ(Sent(67, 6), (std::vector<std::string>{Bt(67) + Bt(1) + I(1500)}));
  EXPECT_EQ(PostOfficeService, nullptr);
  // A list without a visit has nowhere to go.
  ReceiveJobList(I(700));
  EXPECT_EQ(PostOfficeService, nullptr);
}

TEST_F(PostOfficeTest, AJobItemBlocksTheListAndIsHandedIn) {
  EXPECT_FALSE(VRN_PostOfficeHandle::IsJobItem(47085));
  EXPECT_TRUE(VRN_PostOfficeHandle::IsJobItem(47162));
  InventoryPage& page = role.Pages[2];
  page.Entries[page.Length] = InventoryEntry{47162, 9, 3, 1, 0, 0};
  ++page.Length;
  ++page.Count;
  GetPostOffice()->Rewards = {500};
  PostOfficeService->ShowJobs();
  EXPECT_TRUE(Noticed("您的身上已经有打工物品"));
  PostOfficeService->HandInJob();
  EXPECT_EQ(Sent(60, 6), (std::vector<std::string>{Bt(60) + W(47162) + W(9) + Bt(3)}));
  EXPECT_NE(PostOfficeService, nullptr) << "a hand-in keeps the visit";
  role.Pages[2] = InventoryPage{};
  PostOfficeService->HandInJob();
  EXPECT_TRUE(Noticed("您的身上没有打工物品"));
  EXPECT_EQ(PostOfficeService, nullptr);
}

// ---- stall money and bounty ----

class StallBountyTest : public ItemServicesTest {
 protected:
  ~StallBountyTest() override {
    if (StallMoneyWindow != nullptr) StallMoneyWindow->CloseWindow();
    EndBountyService();
    handler.ApplyDeferred();
    ControlBar->StallMoney = 0;
  }
  void Submit(const char* text) {
    StallMoneyWindow->Editor->SetText(text);
    StallMoneyWindow->Submit();
  }
};

TEST_F(StallBountyTest, StallMoneyChecksThePurseAndTheStall) {
  role.Money = 5999000;
  ControlBar->StallMoney = 3000;
  // The stall window's withdraw button opens the money window once.
  TK_StallInOutItemForm stall;
  stall.DoAction(5);
  Tdov_InputEditForm_Money* first = StallMoneyWindow;
  ASSERT_NE(first, nullptr);
  stall.DoAction(5);
  EXPECT_EQ(StallMoneyWindow, first) << "a second press does nothing";
  Submit("1001");
  EXPECT_TRUE(Noticed("玩家金额上限已满"));
  EXPECT_TRUE(StallMoneyWindow->Editor->Text.empty());
  log.Notices.clear();
  Submit("12a");
  EXPECT_TRUE(StallMoneyWindow->Editor->Text.empty());
  EXPECT_TRUE(log.Notices.empty()) << "letters empty the editor silently";
  Submit("");
  EXPECT_TRUE(Noticed("请输入正确数字"));
  Submit("0");
  EXPECT_NE(StallMoneyWindow, nullptr) << "0 passes and does nothing";
  EXPECT_TRUE(Sent(160, 6).empty());
  Submit("1000");
  EXPECT_EQ(Sent(160, 6), (std::vector<std::string>{Bt(160) + Bt(50) + I(1000)}));
  EXPECT_EQ(StallMoneyWindow, nullptr);
  // Not enough in the stall.
  role.Money = 0;
  ControlBar->StallMoney = 100;
  OpenStallMoneyWindow();
  Submit("101");
  EXPECT_TRUE(Noticed("随身摊内无那么多金额！"));
}

TEST_F(StallBountyTest, TheLicenceAndTheBounty) {
  InventoryPage& page = role.Pages[2];
  page.Entries[page.Length++] = InventoryEntry{VRN_PrizeHunterHandle::kLicence, 0, 0, 1, 0, 0};
  ++page.Count;
  role.PkValue = 1;
  GetBountyService()->RequestLicence();
  EXPECT_TRUE(Noticed("您的PK值需为零"));
  EXPECT_FALSE(Noticed("您身上已经有赏金猎人执照了")) << "the PK test comes first";
  role.PkValue = 0;
  BountyService->RequestLicence();
  EXPECT_TRUE(Noticed("您身上已经有赏金猎人执照了"));
  EXPECT_TRUE(Sent(101, 1).empty());

  role.Money = 500;
  BountyService->OnTargetName(true, "小明");
  // The client does not test the sign: an unreadable entry (-1) and 0 pass
  // the money test and go out.
  BountyService->OnAmount(true, -1);
  BountyService->OnAmount(true, 0);
  EXPECT_EQ(Sent(100, 20), (std::vector<std::string>{Bt(100) + Bt(4) + "小明" + I(-1), Bt(100) + Bt(4) + "小明" + I(0)}));
  BountyService->OnAmount(true, 501);
  EXPECT_TRUE(Noticed("您的钱不够喔"));
  EXPECT_TRUE(Sent(100, 20).empty());
  BountyService->OnAmount(true, 500);
  EXPECT_EQ(Sent(100, 20), (std::vector<std::string>{Bt(100) + Bt(4) + "小明" + I(500)}));
}

TEST_F(StallBountyTest, TheAmountPromptAnswersOkWithNothingTyped) {
  role.Money = 500;
  GetBountyService()->OnTargetName(true, "小明");
  ASSERT_NE(BountyAmountPrompt, nullptr);
  EXPECT_EQ(BountyAmountPrompt->Prompt, "请输入悬赏金额");
  // OK on an empty editor answers ok with -1, which goes out unchecked.
  BountyAmountPrompt->OkButton->MouseDown(0, 0, 0);
  EXPECT_EQ(Sent(100, 20), (std::vector<std::string>{Bt(100) + Bt(4) + "小明" + I(-1)}));
  // Cancel sends nothing.
  BountyService->OnTargetName(true, "小明");
  BountyAmountPrompt->CancelButton->MouseDown(0, 0, 0);
  EXPECT_TRUE(Sent(100, 20).empty());
}

}  // namespace
