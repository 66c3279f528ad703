/*
 * Prices purchases and sales from one constant table and sends the replies. DemoAnswerShop hands a
 * request to DemoShopRequestAnswer, which checks it, builds the payloads and updates DemoShopState
 * without sending anything; DemoAnswerShop then sends and prints the result. An accepted 9 has to
 * come first, because it sets Open and the other shop requests are refused without it. The money
 * comes in by value with each request, so MoneyDelta is the only lasting trace of what was spent
 * or gained.
 */
#include "demo_shop.h"
#include "demo_answers.h"

#include "demo_items.h"
#include "request_layouts.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

struct ShopGoods {
  uint16_t id;
  uint32_t price;
  uint32_t buyBack;  // what the shop pays for one; 0: it does not buy it
};

// The goods: pills, the strength pill, the book, the waist pack and the bag
// (all page-3 items, so the shop buys from the third page).
const ShopGoods kShopGoods[] = {
    {databuilder::DemoPillItem, 50, 20}, {28902, 500, 200},   {databuilder::DemoBookItem, 800, 300},
    {40943, 3000, 0},                    {58276, 5000, 0},
};

// Each record of the shop keeper's purchases and sales carries the money
// after it; a record the money cannot pay is refused with result 3.
constexpr int kMaxRecords = 300;

}  // namespace

std::string DemoShopGoods() {
  std::string p(1, '\0');
  for (const ShopGoods& g : kShopGoods) p += Le(g.id, 2) + Le(0, 2) + Le(g.price, 4);
  return p;
}

std::string DemoShopOffer() {
  std::string p;
  // Goods with a buyBack of 0 are skipped, so three of the five entries are offered.
  for (const ShopGoods& g : kShopGoods)
    if (g.buyBack != 0) p += Le(g.id, 2) + Le(0, 2) + std::string(1, '\x01') + Le(g.buyBack, 4);
  return p;
}

DemoShopAnswer DemoShopRequestAnswer(const std::string& request, uint32_t money, DemoShopState& state) {
  // No messages and no error together mean "not a shop request"; DemoAnswerShop turns that pair
  // into false.
  if (request.empty()) return {};
  const auto type = static_cast<uint8_t>(request[0]);
  if (type != 9 && type != 10 && type != 50 && type != 43) return {};
  const DecodedRequest d = DecodeRequest(request);
  if (!d.error.empty()) return {{}, d.error};
  int64_t have = static_cast<int64_t>(money);
  if (type == 9) {
    if (d.numbers.at("service") != DemoShopService) return {{}, "open service: no such shop"};
    state.Open = true;
    return {{{9, DemoShopGoods()}, {27, DemoShopOffer()}}, {}};
  }
  if (!state.Open) return {{}, "shop request while no shop is open"};
  if (type == 43) return {{{27, DemoShopOffer()}}, {}};
  const std::string body = request.substr(1);
  // A purchase record is id, key and price (2 + 2 + 4 bytes); a sale has one extra byte before the
  // price, hence 9.
  const size_t size = type == 10 ? 8 : 9;
  if (body.size() % size != 0) return {{}, "shop request: a cut record"};
  if (body.size() / size > kMaxRecords) return {{}, "shop request: too many records"};
  std::string answer;
  for (size_t at = 0; at < body.size(); at += size) {
    const auto id = static_cast<uint16_t>(LeAt(body, at, 2));
    const auto key = static_cast<uint16_t>(LeAt(body, at + 2, 2));
    const ShopGoods* goods = nullptr;
    for (const ShopGoods& g : kShopGoods)
      if (g.id == id) goods = &g;
    if (type == 10) {
      const uint32_t price = LeAt(body, at + 4, 4);
      uint8_t result = 1;
      // The price sent must equal the table's, and this is tested before the money. With 900 in
      // hand, a book at 800 gives result 1 and leaves 100, a second book gives 3 and still 100,
      // and a pill at 50 gives 1 and leaves 50.
      if (goods == nullptr || goods->price != price)
        result = 2;
      else if (have < price)
        result = 3;
      else
        have -= price;
      answer += std::string(1, static_cast<char>(result)) + Le(id, 2) + Le(key, 2) +
                Le(static_cast<uint32_t>(have), 4);
    } else {
      const auto extra = static_cast<uint8_t>(body[at + 4]);
      const uint32_t price = LeAt(body, at + 5, 4);
      uint8_t result = 1;
      if (goods == nullptr || goods->buyBack == 0 || goods->buyBack != price)
        result = 2;
      else
        have += price;
      answer += std::string(1, static_cast<char>(result)) + Le(id, 2) + Le(key, 2) +
                std::string(1, static_cast<char>(extra)) + Le(static_cast<uint32_t>(have), 4);
    }
  }
  // Added once for the whole request, after its last record; the purchases above would add -850.
  state.MoneyDelta += have - static_cast<int64_t>(money);
  return {{{type == 10 ? 10 : 52, answer}}, {}};
}

bool DemoAnswerShop(TestServer& server, const std::string& request, uint32_t money, DemoShopState& state) {
  const DemoShopAnswer a = DemoShopRequestAnswer(request, money, state);
  if (!a.error.empty() && server.OnLine) server.OnLine("demo: refused shop request: " + a.error);
  // A refusal sends nothing but still counts as handled.
  if (a.messages.empty()) return !a.error.empty();
  for (const auto& [type, payload] : a.messages) {
    server.Send(type, payload);
    if (server.OnLine)
      server.OnLine("sent type=" + std::to_string(type) + " shop " +
                    (type == 9 ? "goods" : type == 27 ? "offer" : type == 10 ? "buy result" : "sell result") +
                    " (" + std::to_string(payload.size()) + " bytes)");
  }
  return true;
}

DemoAnswerSet DemoShopRows() {
  DemoAnswerSet set{"demo_shop.cpp", {}};
  const auto shop = +[](DemoCall& c) {
    DemoAnswerShop(c.server, c.Message(), c.Money(), c.state.Shop);
    // For the four types registered below there is either a message or an error, so the result can
    // be ignored.
    return true;
  };
  set.AddTypes("shop", {9, 10, 43, 50}, DemoWhen::Always, shop);
  return set;
}

}  // namespace testserver
