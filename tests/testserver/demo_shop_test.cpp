// The demo server's shop keeper: purchases and sales answered record by
// record with the money after each, refusals for prices it does not hold,
// money short, cut records and requests outside a visit.
#include "demo_shop.h"

#include <gtest/gtest.h>

#include <string>

#include "demo_items.h"

namespace {

std::string ShopLe(uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

std::string BuyRecord(uint16_t id, uint32_t price) { return ShopLe(id, 2) + ShopLe(0, 2) + ShopLe(price, 4); }
std::string SellRecord(uint16_t id, uint32_t price) {
  return ShopLe(id, 2) + ShopLe(0, 2) + std::string(1, '\x01') + ShopLe(price, 4);
}

TEST(DemoShop, PurchasesAndSalesAreAnsweredRecordByRecord) {
  testserver::DemoShopState state;
  const uint16_t pill = databuilder::DemoPillItem;
  EXPECT_NE(testserver::DemoShopRequestAnswer(std::string(1, '\x0A') + BuyRecord(pill, 50), 100, state).error, "")
      << "no shop is open";
  state.Open = true;

  // Two pills at 50 with 120 taels: the second leaves 20; a third is short;
  // a wrong price is a price change.
  auto a = testserver::DemoShopRequestAnswer(
      std::string(1, '\x0A') + BuyRecord(pill, 50) + BuyRecord(pill, 50) + BuyRecord(pill, 50) + BuyRecord(pill, 7), 120,
      state);
  ASSERT_EQ(a.error, "");
  ASSERT_EQ(a.messages.size(), 1u);
  EXPECT_EQ(a.messages[0].first, 10);
  const std::string& buy = a.messages[0].second;
  ASSERT_EQ(buy.size(), 4u * 9);
  EXPECT_EQ(buy.substr(0, 9), std::string(1, '\x01') + ShopLe(pill, 2) + ShopLe(0, 2) + ShopLe(70, 4));
  EXPECT_EQ(buy.substr(9, 9), std::string(1, '\x01') + ShopLe(pill, 2) + ShopLe(0, 2) + ShopLe(20, 4));
  EXPECT_EQ(buy[18], '\x03');
  EXPECT_EQ(buy[27], '\x02');
  EXPECT_EQ(state.MoneyDelta, -100);

  // A sale at the offered price adds it; goods the shop does not buy are a
  // price change.
  a = testserver::DemoShopRequestAnswer(std::string(1, '\x32') + SellRecord(pill, 20) + SellRecord(40943, 10), 20,
                                        state);
  ASSERT_EQ(a.messages.size(), 1u);
  EXPECT_EQ(a.messages[0].first, 52);
  EXPECT_EQ(a.messages[0].second.substr(0, 10),
            std::string(1, '\x01') + ShopLe(pill, 2) + ShopLe(0, 2) + '\x01' + ShopLe(40, 4));
  EXPECT_EQ(a.messages[0].second[10], '\x02');
  EXPECT_EQ(state.MoneyDelta, -80);

  // The refresh is answered with the offer; an empty purchase with an empty result.
  a = testserver::DemoShopRequestAnswer(std::string(1, '\x2B'), 0, state);
  ASSERT_EQ(a.messages.size(), 1u);
  EXPECT_EQ(a.messages[0], (std::pair<int, std::string>{27, testserver::DemoShopOffer()}));
  EXPECT_EQ(testserver::DemoShopOffer().size() % 9, 0u);
  a = testserver::DemoShopRequestAnswer(std::string(1, '\x0A'), 0, state);
  EXPECT_EQ(a.messages[0], (std::pair<int, std::string>{10, ""}));

  EXPECT_NE(testserver::DemoShopRequestAnswer(std::string(1, '\x0A') + "\x01\x02\x03", 0, state).error, "")
      << "a cut record";
  EXPECT_TRUE(testserver::DemoShopRequestAnswer(std::string(1, '\x0B'), 0, state).messages.empty()) << "no shop request";
  // The goods start with code 0 and hold whole 8-byte records.
  EXPECT_EQ(testserver::DemoShopGoods()[0], '\0');
  EXPECT_EQ((testserver::DemoShopGoods().size() - 1) % 8, 0u);
}

}  // namespace
