// The result notices of message 26: the notice of each sub-code and the
// clean-ups some of them run.
#include <gtest/gtest.h>

#include "features/housing/trade/vrn_bodygaurdhandle.h"
#include "stage/service_message_fixture.h"
#include "windows/gk_controlform.h"
#include "windows/gk_talkform.h"
#include "windows/tev_comchooseform2.h"
#include "windows/tev_store.h"
#include "windows/vrn_postofficehandle.h"

namespace {

constexpr uint16_t kNoticeLotteryWord = 40322, kNoticePill = 40001;
constexpr uint16_t kNoticeLotteryIndex = 900;

// Borrows one slot of the global item table for a lottery word and plugs in a visible talk window,
// so that notices can name the item and the clean-ups have a window to hide.
class ResultNoticeTest : public ServiceMessageTest {
 protected:
  ResultNoticeTest() {
    // The old record must be saved before the slot is overwritten, since the table is global and
    // the destructor puts it back.
    saved = ItemTable[kNoticeLotteryIndex];
    ItemTable[kNoticeLotteryIndex] = ItemRecord{};
    ItemTable[kNoticeLotteryIndex].SetId(kNoticeLotteryWord);
    ItemTable[kNoticeLotteryIndex].SetKind(21);
    ItemTable[kNoticeLotteryIndex].SetName("字花");
    ItemIdIndex[kNoticeLotteryWord] = kNoticeLotteryIndex;
    TalkWindow = &talk;
    talk.SetVisible(true);
  }
  // TalkWindow points at a member, so it is cleared before that member is destroyed. The index
  // entry goes back to 0 and the slot to its saved record, which leaves later tests no trace of
  // the word.
  ~ResultNoticeTest() override {
    FreeBodyGuardObjects();
    EndPostOfficeVisit();
    FreeShopModel();
    TalkWindow = nullptr;
    ItemIdIndex[kNoticeLotteryWord] = 0;
    ItemTable[kNoticeLotteryIndex] = saved;
  }
  // Drops what Send returns. A test that needs that result calls Send itself, as the one for code
  // 14 does with a cut record.
  void Result(uint8_t code, const std::string& rest = "") { Send(26, Bt(code) + rest); }
  ItemRecord saved;
  Tgk_TalkForm talk;
};

TEST_F(ResultNoticeTest, NoticesByCodeWithTheirNamesAndTexts) {
  // An empty rest leaves the notice with its fixed text alone, as for code 4. Code 28 ignores its
  // rest, while 100 and 106 show the rest as the whole notice.
  struct Case {
    uint8_t code;
    std::string rest;
    const char* notice;
  } cases[] = {
      {3, "friend", "信件已成功寄给：friend"},
      {4, "", "对方信箱已满,无法寄信给："},
      {8, "who", "寄件失败,查无以下玩家：who"},
      {28, "ignored", "钱不够"},
      {80, "", "商人说：每位玩家最多只能卖十件，请过一会儿再来"},
      {100, "自由文字", "自由文字"},
      {103, "", "刊登失败"},
      {106, "x", "x"},
  };
  for (const Case& c : cases) {
    Result(c.code, c.rest);
    EXPECT_EQ(LastNotice(), c.notice) << int(c.code);
  }
  // 102 goes to the chat log, kind 10.
  const size_t notices = log.Notices.size();
  Result(102, "聊天");
  EXPECT_EQ(log.Notices.size(), notices);
  ASSERT_FALSE(log.RawLines.empty());
  EXPECT_EQ(log.RawLines.back(), "聊天");
}

TEST_F(ResultNoticeTest, CodesWithoutARowShowNothing) {
  std::vector<int> silent = {0, 1, 2, 6, 13, 30, 45};
  for (int c = 81; c <= 99; ++c) silent.push_back(c);
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int c = 107; c <= 255; ++c) silent.push_back(c);
  for (int c : silent) Result(static_cast<uint8_t>(c), "text");
  EXPECT_TRUE(log.Notices.empty());
  EXPECT_TRUE(log.RawLines.empty());
}

TEST_F(ResultNoticeTest, WeddingGiftTakesTwoHundredDownToZero) {
  // 200 - 200 = 0 and 201 - 200 = 1, but 50 is less than the price and must stop at 0 instead of
  // wrapping round to a huge unsigned amount.
  for (const auto& [before, after] : {std::pair{200u, 0u}, {201u, 1u}, {50u, 0u}}) {
    role.Money = before;
    Result(79);
    EXPECT_EQ(role.Money, after) << before;
  }
}

TEST_F(ResultNoticeTest, JobCleanUpsCloseTheEscortJobFirst) {
  // With both jobs running, the first code 11 ends the escort only. The second finds no escort and
  // so reaches the post office.
  StartEscort(1);
  GetPostOffice();
  Result(11);
  EXPECT_EQ(CurrentEscort, nullptr);
  EXPECT_NE(PostOfficeService, nullptr) << "only the escort model goes";
  EXPECT_FALSE(talk.Visible);
  Result(11);
  EXPECT_EQ(PostOfficeService, nullptr);

  struct Case {
    uint8_t code;
    bool hidesTalk;
  } cases[] = {{12, false}, {15, true}, {16, true}, {17, true}, {18, true}, {19, true},
               {20, false}, {21, false}, {22, true}};
  for (const Case& c : cases) {
    // The case before has ended the escort and may have hidden the window, so both are set up
    // afresh.
    StartEscort(2);
    talk.SetVisible(true);
    Result(c.code);
    EXPECT_EQ(CurrentEscort, nullptr) << int(c.code);
    EXPECT_EQ(talk.Visible, !c.hidesTalk) << int(c.code);
  }
}

TEST_F(ResultNoticeTest, ConsignmentTakesTheGoodsOnlyWithAWholeRecord) {
  for (uint16_t key = 1; key <= 3; ++key) Give(kNoticePill, 5, 0);
  Give(kNoticePill, 5, 0, 20);  // on the quick bar: not taken
  // The record is one byte short: 5 bytes follow the code where the whole one below has 6. Send
  // reports false, no notice appears and all four pills stay.
  EXPECT_FALSE(Send(26, Bt(14) + Bt(2) + W(kNoticePill) + W(5)));
  EXPECT_TRUE(log.Notices.empty());
  EXPECT_EQ(Count(kNoticePill), 4);
  Result(14, Bt(9) + W(kNoticePill) + W(5) + Bt(0));
  // The three pills in state 0 go and the one in state 20 stays, which makes 4 - 3 = 1 left.
  EXPECT_EQ(CountInState(kNoticePill, 0), 0);
  EXPECT_EQ(CountInState(kNoticePill, 20), 1);
  EXPECT_EQ(LastNotice(), "托镖成功");
}

TEST_F(ResultNoticeTest, ExpiredLotteryWordsLeaveTheQuickBar) {
  Give(kNoticeLotteryWord, 1, 0);
  Give(kNoticeLotteryWord, 2, 0, 20);
  Give(kNoticeLotteryWord, 3, 0);
  Result(58);
  // Three words were given. The two in state 0 are removed, whatever their second argument, and
  // the one in state 20 remains.
  EXPECT_EQ(Count(kNoticeLotteryWord), 1);
  EXPECT_EQ(CountInState(kNoticeLotteryWord, 20), 1);
  EXPECT_EQ(LastNotice(), "字花已过期");
}

TEST_F(ResultNoticeTest, OtherCleanUps) {
  // 5: the pigeon off.
  bar.Bird->SetNewMail(true);
  Result(5);
  EXPECT_EQ(bar.Bird->NewMail, 0);
  // 39: the shop may close again.
  TTev_Store* shop = TTev_Store::Create();
  // Starting from 0 shows that message 39 itself sets the flag to 1.
  shop->Refreshed = 0;
  Result(39);
  EXPECT_EQ(shop->Refreshed, 1);
  EXPECT_EQ(LastNotice(), "空间或负重不足");
  // 41: automatic composing stops.
  ComposeWindow().AutoOn = 1;
  Result(41);
  EXPECT_EQ(ComposeWindow().AutoOn, 0);
  // 101: only the fight's flag.
  const size_t notices = log.Notices.size();
  // Sent once before any fight exists, which must pass without effect, and again after StartFight,
  // when it sets the mark. Neither adds a notice.
  Result(101);
  StartFight(1);
  Result(101);
  EXPECT_EQ(fight->RobberyMark, 1);
  EXPECT_EQ(log.Notices.size(), notices);
}

}  // namespace
