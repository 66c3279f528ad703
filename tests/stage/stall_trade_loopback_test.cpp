// The demo's safe trade and portable stalls over loopback: a trade request
// to 石磊 opens the trade with his pill and money, the player offers money,
// confirms, says yes to the final question and the trade
// completes; a look at another stall's goods opens the buying window and a
// purchase brings the goods; each stall set takes goods back out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chars/gk_role.h"
#include "demo_life_skills.h"
#include "demo_stall_trade.h"
#include "features/housing/stalls/stall_windows.h"
#include "features/housing/trade/vrn_playertradehandle.h"
#include "features/housing/trade/vrn_playertradeitemform.h"
#include "requests/gk_msgsender.h"
#include "stage/scene_loopback_fixture.h"
#include "ui/gk_okcancelform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"

namespace {

// The trade part and the stall part of the demo server are played by Serve, so a test sends a
// request and then waits on client state. The base's TearDown runs before this destructor, so
// windows freed there still find the shared box set.
class StallTradeLoopbackTest : public SceneLoopbackTest {
 protected:
  // The trade's final question goes through the shared confirmation box.
  StallTradeLoopbackTest() { SharedConfirmBox = &confirm; }
  ~StallTradeLoopbackTest() override { SharedConfirmBox = nullptr; }
  template <class Pred>
  bool Serve(Pred pred) {
    // The whole request queue is answered before the condition is tested in each round.
    return RunUntil([&] {
      while (auto r = server.TakeRequest()) {
        const int32_t own = OwnRole != nullptr ? OwnRole->Id : 0;
        // Only requests the demo answers as stall or trade requests are kept, so requests.back()
        // is not disturbed by other traffic.
        if (testserver::DemoAnswerStallTrade(server, r->message, own)) requests.push_back(r->message);
      }
      return pred();
    });
  }
  std::vector<std::string> requests;
  Tgk_OKCancelForm confirm;
};

TEST_F(StallTradeLoopbackTest, ATradeWithShiLeiCompletes) {
  Enter();
  OwnRole->Money = 1000;
  const uint32_t money = OwnRole->Money;
  GameSender->SendTradeRequest(testserver::DemoTradePartner);
  // A trade object alone is not enough here: the wait also needs the partner's money, because the
  // checks below read the partner's side.
  ASSERT_TRUE(Serve([] { return CurrentTrade != nullptr && CurrentTrade->PartnerMoney != 0; }));
  EXPECT_EQ(CurrentTrade->PartnerId, testserver::DemoTradePartner);
  EXPECT_EQ(CurrentTrade->PartnerOfferCount, 1);
  ASSERT_NE(TradeWindow, nullptr);
  GameSender->SendTradeMoney(100);
  // The offered money leaves the purse before the trade completes: 1000 becomes 900.
  ASSERT_TRUE(Serve([&] { return OwnRole->Money == money - 100; }));
  TradeWindow->ConfirmClick();
  // Tag 929 marks the final question. The answer is then given straight to the trade handler,
  // without a click in the box.
  ASSERT_TRUE(Serve([] { return SharedConfirmBox != nullptr && SharedConfirmBox->AnswerTag == 929; }));
  VRN_PlayerTradeHandle::ConfirmAnswered(true);
  ASSERT_TRUE(Serve([] { return CurrentTrade == nullptr; }));
  EXPECT_EQ(TradeWindow, nullptr);
  EXPECT_TRUE(MessageLog->IsNoticeQueued("交易完成"));
  EXPECT_EQ(OwnRole->Money, money - 100 + static_cast<uint32_t>(testserver::DemoTradePartnerMoney));
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(StallTradeLoopbackTest, LookingAtAStallOpensTheBuyingWindowAndBuys) {
  Enter();
  OwnRole->Money = 1000;
  OwnRole->Strength = 255;
  OwnRole->ViewedStallOwner = 2001;
  OwnRole->ViewedStallSlot = 0;
  // Four bytes hold the owner, lowest first (0x07D1 is 2001), and one holds slot 0. The explicit
  // length 5 is needed, since the literal would otherwise end at its first zero byte.
  GameSender->SendStallCommand(47, std::string("\xD1\x07\x00\x00\x00", 5));
  ASSERT_TRUE(Serve([] { return FirstStall.BuyWindow != nullptr; }));
  StallBuyWindow& w = *FirstStall.BuyWindow;
  EXPECT_EQ(w.PriceText, "金钱 " + std::to_string(testserver::DemoLookPrice));
  ASSERT_GT(w.MaxQuantity, 0);
  // The item is read before Buy, because a successful purchase closes the window and w may not be
  // used afterwards.
  const uint16_t goods = w.Offer.ItemId;
  const std::string bought = "购买1个" + StallItemName(goods) + "成功";
  w.QuantityEditor->Text = "1";
  w.Buy();
  EXPECT_EQ(FirstStall.BuyWindow, nullptr);
  ASSERT_TRUE(Serve([&] { return MessageLog->IsNoticeQueued(bought); }));
  // The bytes are 160, code 27, owner 2001 in four bytes, slot 0 and quantity 1 in two bytes.
  EXPECT_EQ(requests.back(), std::string("\xA0\x1B\xD1\x07\x00\x00\x00\x01\x00", 9));
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(StallTradeLoopbackTest, BothStallSetsTakeGoodsBackThroughTheServer) {
  Enter();
  // The own stall's goods and the second set's time, as the demo's login
  // gives them.
  const uint16_t item = testserver::DemoOwnStallGoods[0].first;
  Tgk_Role::StallEntry goods;
  goods.ItemId = item;
  goods.Count = testserver::DemoOwnStallGoods[0].second;
  OwnRole->AddStallItem(goods);
  ASSERT_NE(ControlBar, nullptr);
  // The second set refuses to give goods back once its time is up, so it needs time left.
  ControlBar->StallPeriodLeft = 3600;
  const std::string back = "已将1个" + StallItemName(item) + "放入身上";
  const struct {
    StallSet* set;
    int sub;
  } sets[] = {{&FirstStall, 21}, {&SecondStall, 42}};
  // Both sets draw on the same stall entries of the role, so the expected count falls on from one
  // set to the next and is not reset.
  int left = testserver::DemoOwnStallGoods[0].second;
  for (const auto& c : sets) {
    StallItemWindow& w = EnsureStallGoods(*c.set);
    w.Open();
    ASSERT_GT(w.LineCount(), 0) << c.sub;
    const int32_t line = w.RowOf(item, 0);
    ASSERT_GE(line, 0) << c.sub;
    w.TakeOneItem(line);
    // The entry is looked up again at each poll, as the server's answer changes the stall. The -1
    // keeps a kind that is gone apart from a count of 0.
    const auto count = [item] {
      const int32_t at = OwnRole->FindStallItem(item, 0);
      return at >= 0 ? int{OwnRole->StallEntries[static_cast<size_t>(at)]->Count} : -1;
    };
    ASSERT_TRUE(Serve([&] { return count() == left - 1; })) << c.sub;
    EXPECT_TRUE(MessageLog->IsNoticeQueued(back));
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back(), std::string("\xA0") + static_cast<char>(c.sub) + Tgk_MsgSender::WordToBytes(item) +
                                   Tgk_MsgSender::WordToBytes(0) + Tgk_MsgSender::WordToBytes(1));
    --left;
    CloseStallWindow(c.set->Goods);
  }
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
