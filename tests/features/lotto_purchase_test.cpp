// The lotto purchase window: the group counts, the own pick, the wheels
// listed at once and by the worker, the picks' refusals, the purchase
// requests' bytes, the money and sales checks, and the lotto messages that
// answer purchases, set the period and announce the draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "games/lotto/lotto_purchase.h"
#include "platform/errors.h"
#include "stage/gk_stagectrl.h"
#include "ui/b_combobox.h"
#include "ui/b_image.h"
#include "ui/b_label.h"
#include "ui/b_listbox.h"
#include "ui/gk_button.h"
#include "ui/gk_textinputform.h"
#include "windows/chat_fixture.h"

namespace {

std::string LBytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s.push_back(static_cast<char>(b));
  return s;
}
std::string LLe(uint32_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
  return s;
}

class LottoPurchaseTest : public ChatWorld {
 protected:
  LottoPurchaseTest() {
    SharedTextPrompt = &prompt;
    handler.AddForm(&prompt);
    role.Money = 100000000;
    w = OpenLottoPurchase();
    w->ShowForm();
    Notices();
  }
  ~LottoPurchaseTest() override {
    FreeLottoPurchaseWindow();
    handler.ApplyDeferred();
    handler.RemoveForm(&prompt);
    SharedTextPrompt = nullptr;
  }
  void Pick(int32_t tag, uint8_t n) { w->SetSlotNumber(tag, n); }
  void PickMany(int32_t base, std::initializer_list<int> numbers) {
    int32_t i = 0;
    for (int n : numbers) Pick(base + i++, static_cast<uint8_t>(n));
  }
  std::string Line(int64_t i) const { return w->GroupList->GetLine(i).Text; }
  // Runs frames until the worker has handed every group over (bounded; the
  // worker's own state ends the wait, not the wall clock).
  void DrainAll() {
    for (long i = 0; i < 200000000L && w->StopButton->Visible; ++i) {
      w->DrainWorker();
      std::this_thread::yield();
    }
  }
  // Runs frames until the worker has handed some groups over.
  void DrainSome() {
    for (long i = 0; i < 200000000L && w->GroupList->Count == 0 && w->StopButton->Visible; ++i) {
      w->DrainWorker();
      std::this_thread::yield();
    }
  }
  Tgk_TextInputForm prompt;
  TB_SelectNumForm* w = nullptr;
};

TEST_F(LottoPurchaseTest, CombinationsCountAsTheLottoDoes) {
  const struct {
    uint8_t n, k;
    uint32_t c;
  } cases[] = {{49, 6, 13983816}, {13, 6, 1716}, {12, 6, 924}, {6, 6, 1}, {7, 6, 7},
               {8, 1, 8},         {5, 0, 0},     {0, 0, 0},    {5, 6, 0}, {48, 5, 1712304}};
  for (const auto& c : cases) EXPECT_EQ(Combinations(c.n, c.k), c.c) << int(c.n) << " " << int(c.k);
  EXPECT_EQ(LottoGroupLine({3, 7, 12, 25, 31, 49}), "03 ,07 ,12 ,25 ,31 ,49");
}

TEST_F(LottoPurchaseTest, OwnPickListsBuysAndRefuses) {
  PickMany(0, {3, 7, 12, 25, 31});
  w->ListClick();
  w->BuyClick();
  EXPECT_EQ(Notices(), (std::vector<std::string>{"请选择六个数字", "请选择六个数字"}));
  EXPECT_TRUE(Sent().empty());
  Pick(5, 7);
  EXPECT_EQ(Notices(), std::vector<std::string>{"这个数字你已经选了"});
  Pick(5, 49);
  w->ListClick();
  ASSERT_EQ(w->GroupList->Count, 1);
  EXPECT_EQ(Line(0), "3, 7, 12, 25, 31, 49");
  EXPECT_EQ(w->CountText(), "1");
  EXPECT_EQ(w->TotalText(), "2000");
  w->BuyClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{LBytes({0xA2, 0x15, 3, 7, 12, 25, 31, 49})});
  // The server's answer: the bought group, the money and the count.
  stage->DispatchMessage(151, LBytes({31}) + LLe(2, 2) + LLe(98000, 4) + LBytes({3, 7, 12, 25, 31, 49}));
  EXPECT_EQ(Line(1), "03 ,07 ,12 ,25 ,31 ,49");
  EXPECT_EQ(role.Money, 98000u);
  EXPECT_EQ(w->OwnPickCount, 2);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"购买玩家选号成功", "您的玩家选号已有2组"}));
  // Too little money: refused, nothing sent.
  role.Money = 1999;
  w->BuyClick();
  EXPECT_EQ(Notices(), std::vector<std::string>{"钱不够"});
  EXPECT_TRUE(Sent().empty());
}

TEST_F(LottoPurchaseTest, FullWheelsListAtOnceOrThroughTheWorker) {
  const struct {
    int numbers;
    int64_t lines;
  } direct[] = {{6, 1}, {7, 7}, {12, 924}};
  for (const auto& c : direct) {
    w->TabClick(FullWheel);
    for (int i = 0; i < c.numbers; ++i) Pick(i, static_cast<uint8_t>(c.numbers - i));  // picked descending
    w->ListClick();
    EXPECT_EQ(w->GroupList->Count, c.lines) << c.numbers;
    EXPECT_TRUE(w->Worker == nullptr);
    EXPECT_FALSE(w->StopButton->Visible);
  }
  EXPECT_EQ(Line(0), "01 ,02 ,03 ,04 ,05 ,06") << "sorted before listing";
  // Thirteen numbers: 1716 groups by the worker, in lexicographic order.
  w->TabClick(FullWheel);
  for (int i = 0; i < 13; ++i) Pick(i, static_cast<uint8_t>(i + 1));
  w->ListClick();
  ASSERT_TRUE(w->Worker != nullptr);
  EXPECT_TRUE(w->StopButton->Visible);
  EXPECT_FALSE(w->ListButton->Visible);
  EXPECT_EQ(w->CountText(), "1716");
  DrainAll();
  EXPECT_TRUE(w->ListButton->Visible);
  ASSERT_EQ(w->GroupList->Count, 1716);
  EXPECT_EQ(Line(1), "01 ,02 ,03 ,04 ,05 ,07");
  EXPECT_EQ(Line(1715), "08 ,09 ,10 ,11 ,12 ,13");
  EXPECT_TRUE(std::is_sorted(w->Groups.begin(), w->Groups.end()));
  EXPECT_EQ(w->CountText(), "1716");
  w->BuyClick();
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 2), LBytes({0xA2, 0x17}));
  EXPECT_EQ(sent[0].size(), 2u + 49u);
  EXPECT_EQ(sent[0].substr(2, 14), LBytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0}));
}

TEST_F(LottoPurchaseTest, AllFortyNineAndAStopThatKeepsTheListStill) {
  w->TabClick(FullWheel);
  w->AllLabel->OnClick(0);
  w->ListClick();
  EXPECT_EQ(w->CountText(), "13983816");
  EXPECT_EQ(w->TotalText(), "27967632000");
  // A little of the run, then a tab switch: the worker stops first and no
  // line of the old wheel follows the reset.
  DrainSome();
  ASSERT_GT(w->GroupList->Count, 0);
  w->TabClick(FullWheel);
  EXPECT_TRUE(w->Worker == nullptr);
  EXPECT_EQ(w->GroupList->Count, 0);
  w->DrainWorker();
  EXPECT_EQ(w->GroupList->Count, 0);
  // Its cost does not fit the money: refused.
  w->AllLabel->OnClick(0);
  w->BuyClick();
  EXPECT_EQ(Notices(), std::vector<std::string>{"钱不够"});
  EXPECT_TRUE(Sent().empty());
}

TEST_F(LottoPurchaseTest, SmartAndCombinationWheels) {
  // Smart wheel: 37 excluded numbers leave too few.
  w->TabClick(SmartWheel);
  for (int i = 0; i < 37; ++i) Pick(i, static_cast<uint8_t>(i + 1));
  Pick(100, 45);
  w->ListClick();
  EXPECT_EQ(Notices(), std::vector<std::string>{"可用的数字不足六个"});
  // 36 excluded (6..41), 5 priority numbers picked 49, 45, 5, 1, 2: 8
  // others, 8 groups, the priority numbers sorted first.
  w->TabClick(SmartWheel);
  for (int i = 0; i < 36; ++i) Pick(i, static_cast<uint8_t>(i + 6));
  PickMany(100, {49, 45, 5, 1, 2});
  w->ListClick();
  ASSERT_EQ(w->GroupList->Count, 8);
  EXPECT_EQ(Line(0), "01 ,02 ,05 ,45 ,49 ,03");
  // Clearing the first excluded number moves the others up; a priority
  // number picked into the excluded list moves there.
  Pick(0, 0);
  EXPECT_EQ(w->NumList2.front(), 7);
  EXPECT_FALSE(w->FirstSlots[36]->Visible);
  EXPECT_TRUE(w->FirstSlots[35]->Visible);
  Pick(35, 45);
  EXPECT_EQ(w->NumList1.size(), 4u);
  EXPECT_EQ(w->NumList2.back(), 45);
  EXPECT_TRUE(Notices().empty());
  w->BuyClick();
  std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].size(), 2u + 5u + 48u);
  EXPECT_EQ(sent[0].substr(0, 7), LBytes({0xA2, 0x18, 49, 5, 1, 2, 0}));
  // Combination wheel: use count 5 with two numbers in group 1 becomes 2.
  w->TabClick(ComboWheel);
  PickMany(0, {9, 3});
  PickMany(50, {11, 12, 13, 14});
  w->UseCountBox->SetText("5");
  w->ListClick();
  EXPECT_EQ(w->UseCountBox->GetText(), "2");
  ASSERT_EQ(w->GroupList->Count, 1);
  EXPECT_EQ(Line(0), "09 ,03 ,11 ,12 ,13 ,14") << "picking order kept";
  w->BuyClick();
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].size(), 2u + 98u);
  EXPECT_EQ(sent[0].substr(0, 5), LBytes({0xA2, 0x19, 2, 9, 3}));
  EXPECT_EQ(sent[0].substr(51, 5), LBytes({4, 11, 12, 13, 14}));
  for (const char* typed : {"6", "0"}) {
    w->UseCountBox->SetText(typed);
    w->ListClick();
    EXPECT_EQ(Notices(), std::vector<std::string>{"请选择选项"}) << typed;
  }
}

TEST_F(LottoPurchaseTest, ComputerPickSalesAndTheDraw) {
  w->ComputerPickClick();
  EXPECT_EQ(w->Mode, ComputerPick);
  prompt.TextEditor->Text = "5";
  prompt.OkClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{LBytes({0xA2, 0x16, 5, 0})});
  w->ComputerPickAnswer(true, 1001);
  EXPECT_EQ(Notices(), std::vector<std::string>{"钱不够"}) << "above the period's limit";
  stage->DispatchMessage(151, LBytes({32}) + LLe(2, 2) + LLe(96000, 4) + LLe(0, 2) +
                                  LBytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(w->GroupList->Count, 2);
  EXPECT_EQ(w->ComputerPickCount, 2);
  // Cut short or with a number outside 1..49: dropped, nothing changes.
  EXPECT_THROW(stage->DispatchMessage(151, LBytes({31, 1, 0, 5})), RangeError);
  stage->DispatchMessage(151, LBytes({31}) + LLe(9, 2) + LLe(5, 4) + LBytes({1, 2, 3, 4, 5, 50}));
  EXPECT_EQ(w->GroupList->Count, 2);
  EXPECT_EQ(w->OwnPickCount, 0);
  EXPECT_EQ(role.Money, 96000u);
  stage->DispatchMessage(151, LBytes({34, 2}) + LLe(96000, 4));
  EXPECT_EQ(Notices(), (std::vector<std::string>{"购买电脑选号成功", "您的电脑选号已有2组", "购买聪明包牌失败"}));
  // The period, the draw of it (the window closes, sales stop), reopening.
  stage->DispatchMessage(151, LBytes({37, 1}) + LLe(7, 2));
  EXPECT_EQ(w->CurrentPeriod, 7);
  settings.LottoAnimation = 0;  // the result is printed at once, without the draw animation
  stage->DispatchMessage(151, LBytes({37, 4}) + LLe(7, 2) + LBytes({3, 7, 12, 25, 31, 49, 18}));
  EXPECT_EQ(w->SalesClosed, 1);
  handler.ApplyDeferred();
  EXPECT_FALSE(w->Visible);
  EXPECT_EQ(LastChatLine(), "3,7,12,25,31,49,特别号:18");
  w->TabClick(OwnPick);
  PickMany(0, {1, 2, 3, 4, 5, 6});
  w->BuyClick();
  EXPECT_EQ(Notices(), std::vector<std::string>{"目前尚不能购买"});
  stage->DispatchMessage(151, LBytes({37, 5, 0}));
  w->BuyClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{LBytes({0xA2, 0x15, 1, 2, 3, 4, 5, 6})});
}

}  // namespace
