// The demo's safe trade and portable stalls over loopback: a trade request
// to 石磊 opens the trade with his pill and money, the player offers money,
// confirms, says yes to the final question and the trade
// completes; a look at another stall's goods opens the buying window and a
// purchase brings the goods.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chars/gk_role.h"
#include "demo_stall_trade.h"
#include "features/housing/stalls/stall_windows.h"
#include "features/housing/trade/vrn_playertradehandle.h"
#include "features/housing/trade/vrn_playertradeitemform.h"
#include "requests/gk_msgsender.h"
#include "stage/scene_loopback_fixture.h"
#include "ui/gk_okcancelform.h"
#include "windows/gk_noteform.h"

namespace {

class StallTradeLoopbackTest : public SceneLoopbackTest {
 protected:
  // The trade's final question goes through the shared confirmation box.
  StallTradeLoopbackTest() { SharedConfirmBox = &confirm; }
  ~StallTradeLoopbackTest() override { SharedConfirmBox = nullptr; }
  template <class Pred>
  bool Serve(Pred pred) {
    return RunUntil([&] {
      while (auto r = server.TakeRequest()) {
        const int32_t own = OwnRole != nullptr ? OwnRole->Id : 0;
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
  ASSERT_TRUE(Serve([] { return CurrentTrade != nullptr && CurrentTrade->PartnerMoney != 0; }));
  EXPECT_EQ(CurrentTrade->PartnerId, testserver::DemoTradePartner);
  EXPECT_EQ(CurrentTrade->PartnerOfferCount, 1);
  ASSERT_NE(TradeWindow, nullptr);
  GameSender->SendTradeMoney(100);
  ASSERT_TRUE(Serve([&] { return OwnRole->Money == money - 100; }));
  TradeWindow->ConfirmClick();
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
  GameSender->SendStallCommand(47, std::string("\xD1\x07\x00\x00\x00", 5));
  ASSERT_TRUE(Serve([] { return FirstStall.BuyWindow != nullptr; }));
  StallBuyWindow& w = *FirstStall.BuyWindow;
  EXPECT_EQ(w.PriceText, "金钱 " + std::to_string(testserver::DemoLookPrice));
  ASSERT_GT(w.MaxQuantity, 0);
  const uint16_t goods = w.Offer.ItemId;
  const std::string bought = "购买1个" + StallItemName(goods) + "成功";
  w.QuantityEditor->Text = "1";
  w.Buy();
  EXPECT_EQ(FirstStall.BuyWindow, nullptr);
  ASSERT_TRUE(Serve([&] { return MessageLog->IsNoticeQueued(bought); }));
  EXPECT_EQ(requests.back(), std::string("\xA0\x1B\xD1\x07\x00\x00\x00\x01\x00", 9));
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
