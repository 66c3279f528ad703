// The lotto after the purchase: the prize-claim window's period range and
// requests, its record, draw and pool lines, the exchange's picks and claim
// bytes, and the draw animation with its record window, its end by time,
// by a press and by a battle.
#include <gtest/gtest.h>

#include "battle/bx_fight.h"
#include "features/events/dov_lotto2.h"
#include "games/lotto/lotto_prize.h"
#include "games/lotto/lotto_purchase.h"
#include "ui/b_combobox.h"
#include "ui/b_listbox.h"
#include "windows/chat_fixture.h"

namespace {

// Each int is narrowed to one byte, so 0xA2 becomes a single character and zero bytes are kept,
// because the string grows by push_back and not from a C string.
std::string PBytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s.push_back(static_cast<char>(b));
  return s;
}
// Writes the low n bytes of v, lowest first: PLe(7, 2) gives 07 00. n must not exceed 8, since a
// shift by 64 or more is undefined.
std::string PLe(uint64_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
  return s;
}
// Eight prize counts with [6] first, [7] second, [5] third, [4] fourth and
// [3] regular.
std::string LottoCounts(uint32_t first, uint32_t second, uint32_t third, uint32_t fourth, uint32_t regular) {
  // The arguments run in prize order but the slots do not: first goes to slot 6 and second to slot
  // 7. One block is 8 x 4 = 32 bytes, a size the cut-short cases below rely on.
  return PLe(0, 4) + PLe(0, 4) + PLe(0, 4) + PLe(regular, 4) + PLe(fourth, 4) + PLe(third, 4) + PLe(first, 4) +
         PLe(second, 4);
}

// Wraps the chat fixture with the steps the lotto windows need. They are reached through global
// pointers, so whatever a test leaves open has to be freed here before the next test starts.
class LottoPrizeTest : public ChatWorld {
 protected:
  LottoPrizeTest() { role.Money = 1000000; }
  // Some tests point CurrentFight at a fight on their own stack, which is gone by the time the
  // fixture is destroyed, so the pointer is cleared before any window is torn down. ApplyDeferred
  // comes last to carry out the frees that the closes only queue.
  ~LottoPrizeTest() override {
    CurrentFight = nullptr;
    FreeLottoPrizeWindows();
    FreeLottoPurchaseWindow();
    TB_ChooseForm::Close();
    handler.ApplyDeferred();
  }
  // The purchase window's period and sales, then a claim window made.
  TB_Num_Gift_Form& Claim(uint16_t current, bool closed) {
    // Period and sales flag must be set before ShowLottoPrize, because the claim window works out
    // its period range from them when it is made. The returned reference ends with the window, at
    // the ApplyDeferred after a close.
    OpenLottoPurchase()->CurrentPeriod = current;
    LottoPurchaseWindow->SalesClosed = closed ? 1 : 0;
    ShowLottoPrize();
    return *LottoPrizeWindow;
  }
  std::vector<std::string> Lines(const TB_ListBox& list) const {
    std::vector<std::string> out;
    for (int64_t i = 0; i < list.Count; ++i) out.push_back(list.GetLine(i).Text);
    return out;
  }
  // Steps the clock 20 ms a frame, so Frames(400) is 8 seconds. The window pointer is tested again
  // each round because a frame may end with the draw window freed.
  void Frames(int n) {
    for (int i = 0; i < n && LottoDrawWindow != nullptr; ++i) {
      FrameNow += 20;
      LottoDrawWindow->Render(handler);
      handler.ApplyDeferred();
    }
  }
};

// While sales are open the current period can be chosen but has no draw yet: current 2 lists 1 and
// 2 but requests draws 1 to 1. With sales closed the current period counts as drawn, so current 10
// lists 7 to 10 and requests four draws. Period 0 still lists "1" but requests nothing.
TEST_F(LottoPrizeTest, ThePeriodRangeFollowsThePurchaseWindow) {
  const struct {
    uint16_t current;
    bool closed;
    std::vector<std::string> items;
    std::vector<std::string> sent;
    size_t draws;
  } cases[] = {
      {2, false, {"1", "2"}, {PBytes({0xA2, 0x1A, 1, 0, 1, 0})}, 1},
      {10, true, {"7", "8", "9", "10"}, {PBytes({0xA2, 0x1A, 7, 0, 10, 0})}, 4},
      {0, false, {"1"}, {}, 0},
  };
  for (const auto& c : cases) {
    TB_Num_Gift_Form& w = Claim(c.current, c.closed);
    std::vector<std::string> items;
    // GetItem gives an empty string past the last item, which is what ends this loop.
    for (int32_t i = 0; !w.PeriodBox->GetItem(i).empty(); ++i) items.push_back(w.PeriodBox->GetItem(i));
    EXPECT_EQ(items, c.items) << c.current;
    EXPECT_EQ(Sent(), c.sent) << c.current;
    EXPECT_EQ(w.DrawNumbers.size(), c.draws);
    w.CloseForm();
    // The window must really be gone before the next case, or its range would not be built from
    // the new period.
    handler.ApplyDeferred();
    EXPECT_EQ(LottoPrizeWindow, nullptr);
  }
}

TEST_F(LottoPrizeTest, QueryAndClaimOfTheOpenPeriod) {
  TB_Num_Gift_Form& w = Claim(2, false);
  // Reading Sent also empties it, so this drops the draw request made on opening and the later
  // comparison sees the query's bytes alone.
  Sent();
  // 5 lies outside the offered range 1 to 2, so both the query and the claim refuse it with the
  // same notice.
  w.PeriodBox->SetText("5");
  w.QueryClick();
  w.ClaimClick();
  EXPECT_EQ(Notices(), (std::vector<std::string>{"请选择期数", "请选择期数"}));
  w.PeriodBox->SetText("2");
  w.QueryClick();
  // One query sends two requests, 0x1B and 0x1D, each followed by the period as two bytes, low
  // byte first.
  EXPECT_EQ(Sent(), (std::vector<std::string>{PBytes({0xA2, 0x1B, 2, 0}), PBytes({0xA2, 0x1D, 2, 0})}));
  EXPECT_EQ(bar->LotteryValue, 2);
  // The first-prize winners of period 2 arrive: it has no draw yet.
  stage->DispatchMessage(151, PBytes({38}) + PLe(2, 2) + PBytes({6}) + PLe(0, 2) + std::string(190, '\0'));
  EXPECT_EQ(w.List->Count, 0);
  w.ClaimClick();
  EXPECT_EQ(Notices(), std::vector<std::string>{"本期尚未开奖"});
  // Period 1 is drawn: the chooser asks for the kind.
  w.PeriodBox->SetText("1");
  w.ClaimClick();
  // The first argument tells whether the chooser was confirmed. Confirming with index -1, nothing
  // selected, gives a notice; cancelling does nothing even with a valid index; confirming index 5
  // stores kind 6, since kinds count from 1.
  w.ClaimKindChosen(true, -1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"请选择选项"});
  w.ClaimKindChosen(false, 2);
  EXPECT_EQ(LottoExchangeWindow, nullptr);
  w.ClaimKindChosen(true, 5);
  EXPECT_EQ(w.ClaimKind, 6);
  ASSERT_NE(LottoExchangeWindow, nullptr);
  EXPECT_TRUE(LottoExchangeWindow->Visible);
}

TEST_F(LottoPrizeTest, DrawResultsAndRecordLines) {
  TB_Num_Gift_Form& w = Claim(2, true);
  // Both draws' numbers, then both draws' winner counts.
  const std::string numbers = PBytes({3, 7, 12, 25, 31, 49, 18}) + PBytes({1, 2, 3, 4, 5, 6, 7});
  const std::string counts = LottoCounts(1, 2, 3, 4, 5) + LottoCounts(0, 0, 0, 0, 0);
  // A count that is not the range's, or data cut short: ignored.
  stage->DispatchMessage(151, PBytes({36}) + PLe(1, 2) + PLe(3, 2) + numbers + counts);
  // Two draws need 2 x 32 = 64 bytes of winner counts, so 63 is one short. The numbers in front
  // are complete, yet none may be stored: the message is taken whole or not at all.
  stage->DispatchMessage(151, PBytes({36}) + PLe(1, 2) + PLe(2, 2) + numbers + counts.substr(0, 63));
  EXPECT_EQ(w.DrawNumbers[0][0], 0);
  stage->DispatchMessage(151, PBytes({36}) + PLe(1, 2) + PLe(2, 2) + numbers + counts);
  EXPECT_EQ(w.DrawNumbers[0][6], 18);
  w.PeriodBox->SetText("1");
  w.QueryClick();
  std::string winners(190, '\0');
  // A winner entry starts with the name's length and then its characters; byte 17 holds the number
  // of groups won, shown below as 2.
  winners[0] = 3;
  winners.replace(1, 3, "Ann");
  winners[17] = 2;
  stage->DispatchMessage(151, PBytes({38}) + PLe(1, 2) + PBytes({6}) + PLe(0, 2) + winners);
  // The lines join two messages: the drawn numbers and the group totals come from message 36, the
  // winner's name from message 38.
  EXPECT_EQ(Lines(*w.List), (std::vector<std::string>{"第1期的开奖号码：", "03,07,12,25,31,49,特别号:18", "",
                                                      "第1期所有玩家中奖总组数：", "头奖：共1组_", "由Ann获得2组_",
                                                      "二奖：共2组_", "三奖：共3组_", "四奖：共4组_", "普奖：共5组_", ""}));
  // Own picks with their prizes; a full wheel of 17 numbers.
  w.List->Clear();
  stage->DispatchMessage(151, PBytes({38}) + PLe(1, 2) + PBytes({1}) + PLe(1, 2) + PBytes({3, 7, 12, 25, 31, 49}) +
                                  LottoCounts(1, 0, 0, 0, 2));
  // A wheel record has 49 number slots, with zero marking an unused one. The 17 used here print
  // eight to a line, so as 8, 8 and 1.
  std::string wheel(49, '\0');
  for (int i = 0; i < 17; ++i) wheel[static_cast<size_t>(i)] = static_cast<char>(i + 1);
  stage->DispatchMessage(151, PBytes({38}) + PLe(1, 2) + PBytes({3}) + PLe(1, 2) + wheel + LottoCounts(0, 0, 0, 0, 0));
  EXPECT_EQ(Lines(*w.List),
            (std::vector<std::string>{"您所购买的玩家选号共有1组_", "03,07,12,25,31,49", "您所购买的玩家选号中奖情形：",
                                      "头奖 x1", "二奖 x0", "三奖 x0", "四奖 x0", "普奖 x2", "",
                                      "您所购买的连碰包牌共有1组_", "第1组有17个数字：", "01,02,03,04,05,06,07,08,",
                                      "09,10,11,12,13,14,15,16,", "17", "您所购买的连碰包牌中奖情形：", "头奖 x0",
                                      "二奖 x0", "三奖 x0", "四奖 x0", "普奖 x0", ""}));
  // The wheel reply carried only zero counts, and the prizes won by the picks before it must still
  // stand. The pool's share lines are worked out from these totals.
  EXPECT_EQ(w.PrizeCounts.Count[6], 1u);
  EXPECT_EQ(w.PrizeCounts.Count[3], 2u);
  // Two records announced, one and a half sent: the whole one, no prizes.
  w.List->Clear();
  // Eight bytes hold one six-number record and two spare bytes. The heading still shows the
  // announced 2, but only the whole record is listed.
  stage->DispatchMessage(151, PBytes({38}) + PLe(1, 2) + PBytes({2}) + PLe(2, 2) + PBytes({1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(Lines(*w.List), (std::vector<std::string>{"您所购买的电脑选号共有2组_", "01,02,03,04,05,06"}));
}

TEST_F(LottoPrizeTest, ThePrizePoolAndTheOwnShare) {
  TB_Num_Gift_Form& w = Claim(3, true);
  w.PeriodBox->SetText("2");
  w.QueryClick();
  w.PrizeCounts.Count[6] = 2;
  w.PrizeCounts.Count[3] = 1;
  // The layout is an 8-byte total, then for each of four grades an 8-byte pool and a 4-byte winner
  // count, 56 bytes in all. The player's 2 of 3 first-prize groups give 1000000 x 2 / 3 = 666666,
  // rounded down.
  const std::string drawn = PLe(0, 8) + PLe(1000000, 8) + PLe(3, 4) + PLe(500000, 8) + PLe(0, 4) + PLe(90000, 8) +
                            PLe(9, 4) + PLe(40000, 8) + PLe(4, 4);
  stage->DispatchMessage(151, PBytes({41}) + PLe(2, 2) + drawn);
  EXPECT_EQ(Lines(*w.List),
            (std::vector<std::string>{"本期乐透总彩金分布:", "头奖:1000000元", "二奖:500000元", "三奖:90000元",
                                      "四奖:40000元", "", "您各奖所中的数量：", "头奖：", "晶化钻X2 个666666元", "",
                                      "普奖：", "2000元", ""}));
  // A damaged pool whose share passes the 64-bit range shows the limit (the
  // list's width then cuts the unit off).
  w.List->Clear();
  // substr(20) skips the total, the first pool and its winner count (8 + 8 + 4), which are
  // replaced here. Two groups of an INT64_MAX pool with one winner would overflow, so the share
  // stops at the largest value.
  stage->DispatchMessage(151, PBytes({41}) + PLe(2, 2) + PLe(0, 8) + PLe(INT64_MAX, 8) + PLe(1, 4) + drawn.substr(20));
  ASSERT_GE(w.List->Count, 9);
  EXPECT_EQ(Lines(*w.List)[8], "晶化钻X2 个9223372036854775807");
  w.List->Clear();
  // For period 3, the current one, the same layout is shown differently: the leading 777 appears
  // as the total and the grade pools as amounts carried over, without winner counts or an own
  // share.
  stage->DispatchMessage(151, PBytes({41}) + PLe(3, 2) + PLe(777, 8) + drawn.substr(8));
  EXPECT_EQ(Lines(*w.List), (std::vector<std::string>{"总奖金：777", "上期累积奖金如下：", "头奖：共：1000000",
                                                      "二奖：共：500000", "三奖：共：90000", "四奖：共：40000"}));
  // Cut short: nothing.
  w.List->Clear();
  // 55 bytes is one short of the full 56.
  stage->DispatchMessage(151, PBytes({41}) + PLe(3, 2) + drawn.substr(0, 55));
  EXPECT_EQ(w.List->Count, 0);
}

TEST_F(LottoPrizeTest, TheExchangePicksOnePerGradeAndSendsTheClaim) {
  TB_Num_Gift_Form& claim = Claim(3, true);
  claim.PeriodBox->SetText("2");
  claim.QueryClick();
  // Set directly in place of going through the chooser; it becomes the kind byte of the claim sent
  // below.
  claim.ClaimKind = 1;
  Sent();
  stage->DispatchMessage(151, PBytes({42}) + PLe(5, 4) + PLe(0, 4) + PLe(7, 4) + PLe(9, 4));
  ASSERT_NE(LottoExchangeWindow, nullptr);
  TDov_Lotto2& x = *LottoExchangeWindow;
  EXPECT_EQ(x.Grades[0].Lines.size(), 3u);
  EXPECT_EQ(x.Grades[3].Lines.size(), 2u);
  EXPECT_EQ(x.Grades[0].Lines[1].substr(x.Grades[0].Lines[1].size() - 2), "X5");
  EXPECT_EQ(x.Grades[1].Lines[2].substr(x.Grades[1].Lines[2].size() - 2), "X0");
  // A grade holds one pick. A second line is refused with a notice until the first is clicked
  // again to release it.
  x.LineClick(0, 0);
  x.LineClick(0, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"头奖:选项上限已满"});
  x.LineClick(0, 0);  // deselected: the pick can change
  x.LineClick(0, 2);
  x.LineClick(1, 0);
  x.LineClick(2, 1);
  // Grade 3 has no pick yet, so the claim is held back and the window stays open with its picks.
  x.ConfirmClick();
  EXPECT_EQ(Notices(), std::vector<std::string>{"尚未完成,各组选项"});
  EXPECT_TRUE(Sent().empty());
  // A refill keeps the picks.
  stage->DispatchMessage(151, PBytes({42}) + PLe(5, 4) + PLe(0, 4) + PLe(7, 4) + PLe(9, 4));
  x.LineClick(3, 1);
  x.ConfirmClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{PBytes({0xA2, 0x1C, 2, 0, 1, 3, 1, 2, 2})});
  // A sent claim closes the exchange, so x must not be used past this point.
  handler.ApplyDeferred();
  EXPECT_EQ(LottoExchangeWindow, nullptr);
  // The claim goes for the period the claim window shows, queried or not;
  // a text that is no number 0..65535 claims nothing.
  claim.PeriodBox->SetText("1");
  // 65536 is one past the 16-bit range and would wrap to period 0 if merely narrowed; "1a" checks
  // that trailing characters are refused and not skipped.
  for (const auto& [text, sent] : std::initializer_list<std::pair<std::string, bool>>{
           {"1", true}, {"", false}, {"1a", false}, {"65536", false}}) {
    claim.PeriodBox->SetText(text);
    TDov_Lotto2& again = *OpenLottoExchange();
    again.ShowPrizeLists();
    for (int g = 0; g < 4; ++g) again.LineClick(g, 0);
    again.ConfirmClick();
    if (sent)
      EXPECT_EQ(Sent(), std::vector<std::string>{PBytes({0xA2, 0x1C, 1, 0, 1, 1, 1, 1, 1})});
    else
      EXPECT_TRUE(Sent().empty()) << text;
    again.CloseForm();
    handler.ApplyDeferred();
  }
}

TEST_F(LottoPrizeTest, TheDrawAtOnceWhenAnimationsAreOffOrAFightRuns) {
  OpenLottoPurchase()->CurrentPeriod = 7;
  const std::string draw = PBytes({37, 4}) + PLe(7, 2) + PBytes({3, 7, 12, 25, 31, 49, 18});
  settings.LottoAnimation = 0;
  stage->DispatchMessage(151, draw);
  EXPECT_EQ(LottoDrawWindow, nullptr);
  ASSERT_GE(log->RawLines.size(), 2u);
  EXPECT_EQ(log->RawLines[log->RawLines.size() - 2], "乐透讯息:第7期乐透彩开奖结果");
  EXPECT_EQ(LastChatLine(), "3,7,12,25,31,49,特别号:18");
  settings.LottoAnimation = 1;
  TBX_Fight fight;
  CurrentFight = &fight;
  // Both draws give the same text, so without this the check below could pass on the line left by
  // the first one.
  log->RawLines.clear();
  stage->DispatchMessage(151, draw);
  EXPECT_EQ(LottoDrawWindow, nullptr);
  EXPECT_EQ(LastChatLine(), "3,7,12,25,31,49,特别号:18");
}

TEST_F(LottoPrizeTest, TheAnimationDrawsSevenBallsAndEndsByTimePressOrBattle) {
  OpenLottoPurchase()->CurrentPeriod = 7;
  Sent();
  const std::string draw = PBytes({37, 4}) + PLe(7, 2) + PBytes({3, 7, 12, 25, 31, 49, 18});
  stage->DispatchMessage(151, draw);
  ASSERT_NE(LottoDrawWindow, nullptr);
  ASSERT_NE(LottoRecordWindow, nullptr);
  // Starting the animation also asks for the player's own records of that period, with the same
  // 0x1B request the claim window uses.
  EXPECT_EQ(Sent(), std::vector<std::string>{PBytes({0xA2, 0x1B, 7, 0})});
  // The player's records of the period go beside the draw.
  stage->DispatchMessage(151, PBytes({38}) + PLe(7, 2) + PBytes({1}) + PLe(1, 2) + PBytes({3, 7, 12, 25, 31, 49}) +
                                  LottoCounts(1, 0, 0, 0, 0));
  // With the draw running, the record reply fills this window and opens no claim window. The first
  // prize in the reply is not listed, unlike in the claim window.
  EXPECT_EQ(Lines(*LottoRecordWindow->List),
            (std::vector<std::string>{"您所购买的玩家选号共有1组_", "03,07,12,25,31,49", ""}));
  EXPECT_EQ(LottoPrizeWindow, nullptr);
  log->RawLines.clear();
  Frames(400);  // 8 s: some balls are out, in order
  const TB_LotteryAnim& a = *LottoDrawWindow;
  EXPECT_NE(a.ShownNumbers[0], 0);
  for (size_t i = 1; i < 7; ++i)
    if (a.ShownNumbers[i] != 0) { EXPECT_NE(a.ShownNumbers[i - 1], 0) << i; }
  // Another 60 seconds, well past the end. The window is hidden but still allocated, and the two
  // chat lines are written once however many frames follow.
  Frames(3000);
  ASSERT_NE(LottoDrawWindow, nullptr);
  EXPECT_EQ(LottoDrawWindow->ShownNumbers, (LottoDraw{3, 7, 12, 25, 31, 49, 18}));
  EXPECT_FALSE(LottoDrawWindow->Visible) << "hidden after the hold";
  EXPECT_EQ(log->RawLines.size(), 2u);
  EXPECT_EQ(LastChatLine(), "3,7,12,25,31,49,特别号:18");
  EXPECT_FALSE(LottoDrawShown());

  // A press before the end: the lines at once, both windows freed.
  stage->DispatchMessage(151, draw);
  log->RawLines.clear();
  Frames(10);
  // A press after only 200 ms ends the draw early. Unlike the end by time it frees both windows,
  // once the deferred work has run.
  LottoDrawWindow->MouseDown(0, 400, 250);
  handler.ApplyDeferred();
  EXPECT_EQ(LottoDrawWindow, nullptr);
  EXPECT_EQ(LottoRecordWindow, nullptr);
  EXPECT_EQ(log->RawLines.size(), 2u);

  // A battle: the lines and the windows hidden.
  stage->DispatchMessage(151, draw);
  log->RawLines.clear();
  TBX_Fight fight;
  CurrentFight = &fight;
  // The fight begins after the draw has started, so it is the next rendered frame that notices it
  // and ends the draw.
  Frames(1);
  EXPECT_EQ(log->RawLines.size(), 2u);
  EXPECT_FALSE(LottoDrawShown());
}

TEST_F(LottoPrizeTest, ClaimResultsAndRepeatedClaims) {
  std::string m = PBytes({39}) + std::string(6, '\0');
  // After six leading bytes each record is a kind byte and 32 more, 33 in all. Kinds 1 and 9 share
  // one notice text while 5 has another. The 32 bytes appended below fall one short of a record
  // and give no fourth notice.
  for (int kind : {1, 9, 5}) m += PBytes({kind}) + std::string(32, '\0');
  stage->DispatchMessage(151, m + std::string(32, '\0'));
  EXPECT_EQ(Notices(), (std::vector<std::string>{"自选号码兑奖成功", "自选号码兑奖成功", "组合包牌兑奖成功"}));
  stage->DispatchMessage(151, PBytes({40}) + PLe(6, 2));
  EXPECT_EQ(Notices(), std::vector<std::string>{"第6期的奖已经兑过了"});
}

}  // namespace
