// The demo server's banker, mall and auction house: requests built by the
// client's own request builders are read by their layouts and answered with
// the bank list, money and item results and the fee; the mall's catalogue
// answers the catalogue request and only the first opening; a checkout and
// the auction requests are printed; refusals for bad amounts and counts.
#include "demo_bank_mall.h"
#include "demo_items.h"

#include <gtest/gtest.h>

#include "requests/msg_sender_fixture.h"
#include "res/role_syncinfo.h"

namespace {

class DemoItemServicesTest : public MsgSenderTest {
 protected:
  // The one request the operation queues.
  std::string One(const std::function<bool(Tgk_MsgSender&)>& op) {
    EXPECT_TRUE(op(*sender));
    const std::vector<std::string> m = Drain();
    EXPECT_EQ(m.size(), 1u);
    return m.empty() ? std::string() : m[0];
  }
  testserver::DemoItemServiceAnswer Ask(const std::string& request, uint32_t money = 1000) {
    return testserver::DemoItemServiceRequestAnswer(request, money, bank);
  }
  testserver::DemoBankState bank;
};

TEST_F(DemoItemServicesTest, TheBankerKeepsSavingsAndItems) {
  auto a = Ask(One([](auto& s) { return s.SendBankMoney(0, 300); }));
  ASSERT_EQ(a.error, "");
  ASSERT_EQ(a.messages.size(), 1u);
  EXPECT_EQ(a.messages[0], (std::pair<int, std::string>{38, Bt(0) + I(300) + I(700)}));
  EXPECT_EQ(a.moneyDelta, -300);
  EXPECT_EQ(bank.Savings, 300);

  a = Ask(One([](auto& s) { return s.SendStoreItem(0, 40001, 2, 9, 3); }));
  ASSERT_EQ(a.error, "");
  EXPECT_EQ(a.messages[0], (std::pair<int, std::string>{39, Bt(0) + W(40001) + W(2) + W(3) + I(1000 - 30) + Bt(9)}));

  a = Ask(One([](auto& s) { return s.SendOpenMoneyBox(); }));
  EXPECT_EQ(a.messages[0], (std::pair<int, std::string>{40, I(300) + W(40001) + W(2) + Bt(9) + W(3)}));

  a = Ask(One([](auto& s) { return s.SendStoreCheck(40001, 2, 9); }));
  EXPECT_EQ(a.messages[0], (std::pair<int, std::string>{136, W(40001) + W(2) + Bt(9) + I(testserver::DemoStorageFee)}));

  struct Case {
    const char* name;
    std::function<bool(Tgk_MsgSender&)> op;
  };
  const Case refused[] = {
      {"withdraw more than saved", [](auto& s) { return s.SendBankMoney(1, 301); }},
      {"deposit more than the purse", [](auto& s) { return s.SendBankMoney(0, 1001); }},
      {"a zero remittance", [](auto& s) { return s.SendBankTransfer(2, 0, "bob"); }},
      {"take more than stored", [](auto& s) { return s.SendStoreItem(1, 40001, 2, 9, 4); }},
      {"store no unit", [](auto& s) { return s.SendStoreItem(0, 40001, 2, 9, 0); }},
  };
  for (const Case& c : refused) {
    a = Ask(One(c.op));
    EXPECT_NE(a.error, "") << c.name;
    EXPECT_TRUE(a.messages.empty()) << c.name;
  }
  EXPECT_EQ(bank.Savings, 300);
  EXPECT_EQ(bank.Items.begin()->second, 3);
  EXPECT_NE(Ask(Bt(35) + Bt(1)).error, "") << "a money box request with a stray byte";
}

TEST_F(DemoItemServicesTest, TheMallAnswersTheCatalogueRequestAndTheFirstOpening) {
  auto a = Ask(TRole_SyncInfo::BuildMallCatalogueRequest());
  ASSERT_EQ(a.error, "");
  ASSERT_EQ(a.messages.size(), 1u);
  EXPECT_EQ(a.messages[0].first, 93);
  // The catalogue reads back as one bracket of two series.
  const std::string& p = a.messages[0].second;
  ASSERT_EQ(p.substr(0, 2), Bt(9) + Bt(2));
  std::vector<TWyl_Bracket> saved = MallCatalogue;
  TRole_SyncInfo info;
  info.ReadMallCatalogue(p.substr(2));
  ASSERT_EQ(MallCatalogue.size(), 1u);
  EXPECT_EQ(MallCatalogue[0].Series.size(), 2u);
  MallCatalogue = saved;

  EXPECT_EQ(Ask("1w").messages.size(), 1u) << "the first opening";
  EXPECT_TRUE(Ask("1w").messages.empty()) << "a later opening stays unanswered";

  // A checkout spends the game points at the catalogue's prices (items the
  // mall does not sell cost nothing) and answers with the balance (50/111)
  // and the purchase notice (50/95).
  bank.GamePoints = testserver::DemoGamePoints;
  a = Ask(Bt(159) + "3" + W(databuilder::DemoPillItem) + W(3) + W(databuilder::DemoSwordItem) + W(1) + W(11001) +
          W(1));
  ASSERT_EQ(a.error, "");
  const int64_t left = testserver::DemoGamePoints - 3 * 30 - 120;
  EXPECT_EQ(a.lines, (std::vector<std::string>{"mall checkout: item " + std::to_string(databuilder::DemoPillItem) +
                                               " x 3 item " + std::to_string(databuilder::DemoSwordItem) +
                                               " x 1 item 11001 x 1, game points left " + std::to_string(left)}));
  ASSERT_EQ(a.messages.size(), 2u);
  EXPECT_EQ(a.messages[0].first, 50);
  EXPECT_EQ(a.messages[0].second, testserver::DemoGamePointsMessage(left));
  EXPECT_EQ(a.messages[0].second, Bt(111) + W(static_cast<uint16_t>(left)) + W(0));
  EXPECT_EQ(a.messages[1], (std::pair<int, std::string>{50, Bt(95) + Bt(1)})) << "the purchase notice";
  // More than the points left leaves the balance at nothing.
  a = Ask(Bt(159) + "3" + W(databuilder::DemoSwordItem) + W(50));
  EXPECT_EQ(bank.GamePoints, 0);
  EXPECT_NE(Ask(Bt(159) + "3" + W(40001)).error, "") << "a cut pair";
}

TEST_F(DemoItemServicesTest, AuctionRequestsAreReadAndPrinted) {
  struct Case {
    std::function<bool(Tgk_MsgSender&)> op;
    const char* line;
  };
  const Case cases[] = {
      {[](auto& s) { return s.SendOpenAuction(); }, "auction entered"},
      {[](auto& s) { return s.SendAuctionBid(2, 5101); }, "auction bid: channel 2, 5101"},
      {[](auto& s) { return s.SendAuctionOffer(3, 40001, 4, 9, 2, 11999999); },
       "auction lot: channel 3, item 40001 x 2 at 11999999"},
  };
  for (const Case& c : cases) {
    const auto a = Ask(One(c.op));
    EXPECT_EQ(a.error, "") << c.line;
    EXPECT_EQ(a.lines, (std::vector<std::string>{c.line}));
  }
}

}  // namespace
