#include "demo_stall_trade.h"
#include "demo_answers.h"

#include "demo_life_skills.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

void StLine(TestServer& server, const std::string& text) {
  if (server.OnLine) server.OnLine(text);
}

// The request read by its layout (request_layouts_later.cpp): the owner,
// the slot and the count of a look or a purchase are its named fields.
bool AnswerStall(TestServer& server, const std::string& m, const DecodedRequest& d, int32_t ownId) {
  const int sub = static_cast<uint8_t>(m[1]);
  const bool second = sub >= 41 && sub <= 48;
  const int base = second ? 40 : 20;  // the answer's family: 2x or 4x
  const std::string data = m.substr(2);
  StLine(server, "stall (160/" + std::to_string(sub) + "): " + std::to_string(data.size()) + " bytes");
  switch (sub) {
    case 20:
    case 41:  // put in: the same item, key, extra and count come back
      if (data.size() >= 7) server.Send(189, B(base + 2) + data.substr(0, 7));
      return true;
    case 21:
    case 42:  // take out: item, key, extra (the item's own), count
      if (data.size() >= 6) server.Send(189, B(base + 3) + data.substr(0, 4) + B(0) + data.substr(4, 2));
      return true;
    case 22:
    case 43:
      if (data.size() >= 4) server.Send(189, B(base + 4) + data.substr(0, 4) + B(1));
      return true;
    case 23:
    case 44:
      if (!data.empty()) server.Send(189, B(base + 5) + data.substr(0, 1) + B(1));
      return true;
    case 24:
    case 45: {
      // The own stall's sign: first set at the character, second with a place.
      const std::string goods = B(0) + Le(DemoOwnStallGoods[0].first, 2);
      if (second)
        server.Send(189, B(46) + Le(static_cast<uint32_t>(ownId), 4) + Le(DemoStallY + 200, 4) +
                             Le(DemoStallX, 4) + B(data.empty() ? 1 : static_cast<uint8_t>(data[0])) + B(1) +
                             B(1) + goods + B(1) + B(8) + "好货便宜" + B(6) + "我的摊");
      else
        server.Send(189, B(26) + Le(static_cast<uint32_t>(ownId), 4) + B(1) + B(0) + B(1) + goods + B(1) +
                             B(8) + "好货便宜");
      return true;
    }
    case 25:
    case 46:
      server.Send(189, B(base + 7) + Le(static_cast<uint32_t>(ownId), 4));
      return true;
    case 47: {
      // The goods of the looked-at slot, at 20 a unit; the first set's answer.
      const auto slot = static_cast<uint32_t>(DecodedNumber(d, "slot"));
      const uint16_t item = DemoStallGoods[slot % 2];
      server.Send(189, B(28) + Le(item, 2) + Le(0, 2) + Le(5, 2) + Le(0, 2) + Le(0, 2) +
                           Le(DemoLookPrice, 4));
      return true;
    }
    case 27:
    case 48: {
      const auto slot = static_cast<uint32_t>(DecodedNumber(d, "slot"));
      const auto count = static_cast<uint32_t>(DecodedNumber(d, "count"));
      server.Send(189, B(second ? 49 : 29) + B(2) + Le(DemoStallGoods[slot % 2], 2) + Le(0, 2) + Le(count, 2));
      return true;
    }
    default:
      return false;
  }
}

std::string TradeItem(int32_t party, int action, const std::string& item) {
  return B(1) + B(1) + Le(static_cast<uint32_t>(party), 4) + B(action) + item + B(0);
}

bool AnswerTrade(TestServer& server, const std::string& m, const DecodedRequest& d, int32_t ownId) {
  const int action = static_cast<uint8_t>(m[2]);
  StLine(server, "trade (28/1/" + std::to_string(action) + ")");
  switch (action) {
    case 1: {
      if (DecodedNumber(d, "partner", -1) != DemoTradePartner) return false;
      for (const auto& [type, payload] : DemoTradeOpening(ownId, false)) server.Send(type, payload);
      return true;
    }
    case 2: {
      const auto kind = static_cast<int>(DecodedNumber(d, "action"));
      if (kind == 1) {
        server.Send(35, B(1) + Le(DemoTradePartner, 4));
        server.Send(35, B(4));
      } else if (kind == 3) {
        server.Send(34, std::string());
      } else {
        server.Send(35, B(0) + Le(DemoTradePartner, 4));
      }
      return true;
    }
    case 3:  // an offered or withdrawn item: 1 or 2, the item text, extra
      if (m.size() >= 11) server.Send(32, TradeItem(ownId, static_cast<uint8_t>(m[3]), m.substr(4, 7)));
      return true;
    case 4:
      if (m.size() >= 7) server.Send(33, Le(static_cast<uint32_t>(ownId), 4) + m.substr(3, 4));
      return true;
    default:
      return true;
  }
}

}  // namespace

std::vector<std::pair<int, std::string>> DemoTradeOpening(int32_t ownId, bool partnerAsks) {
  const std::string own = Le(static_cast<uint32_t>(ownId), 4), partner = Le(DemoTradePartner, 4);
  return {{31, partnerAsks ? partner + own : own + partner},
          {32, TradeItem(DemoTradePartner, 1, Le(4, 2) + Le(DemoTradePartnerItem, 2) + Le(0, 2) + B(0))},
          {33, partner + Le(DemoTradePartnerMoney, 4)}};
}

bool DemoAnswerStallTrade(TestServer& server, const std::string& m, int32_t ownId) {
  return DemoAnswerStallTrade(server, m, DecodeRequest(m), ownId);
}

bool DemoAnswerStallTrade(TestServer& server, const std::string& m, const DecodedRequest& d, int32_t ownId) {
  if (m.size() < 3) return false;
  const auto type = static_cast<uint8_t>(m[0]);
  // Only the stall's own sub-codes: the other advanced-skill requests of
  // 160 (the practice, the furnace, the repair) have answers of their own.
  const int sub = static_cast<uint8_t>(m[1]);
  const bool stall = (sub >= 20 && sub <= 25) || sub == 27 || (sub >= 41 && sub <= 48);
  if (type == 160 && stall) return AnswerStall(server, m, d, ownId);
  if (type == 28 && static_cast<uint8_t>(m[1]) == 1) return AnswerTrade(server, m, d, ownId);
  return false;
}

DemoAnswerSet DemoStallTradeRows() {
  DemoAnswerSet set{"demo_stall_trade.cpp", {}};
  const auto stall = +[](DemoCall& c) {
    return DemoAnswerStallTrade(c.server, c.Message(), c.Decoded(), c.OwnId());
  };
  set.Add("stall", 160, 20, 25, DemoWhen::InGame, stall);
  set.Add("stall", 160, 27, 27, DemoWhen::InGame, stall);
  set.Add("stall", 160, 41, 48, DemoWhen::InGame, stall);
  set.Add("stall", 28, 1, 1, DemoWhen::InGame, stall);
  return set;
}

}  // namespace testserver
