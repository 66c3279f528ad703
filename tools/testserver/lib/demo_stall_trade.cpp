#include "demo_stall_trade.h"

#include "demo_life_skills.h"
#include "test_server.h"

namespace testserver {

namespace {

std::string StLe(uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}
std::string StB(int v) { return std::string(1, static_cast<char>(v)); }
uint32_t StRead(const std::string& m, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes && at + i < m.size(); ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(m[at + i])) << (8 * i);
  return v;
}
void StLine(TestServer& server, const std::string& text) {
  if (server.OnLine) server.OnLine(text);
}

bool AnswerStall(TestServer& server, const std::string& m, int32_t ownId) {
  const int sub = static_cast<uint8_t>(m[1]);
  const bool second = sub >= 41 && sub <= 48;
  const int base = second ? 40 : 20;  // the answer's family: 2x or 4x
  const std::string data = m.substr(2);
  StLine(server, "stall (160/" + std::to_string(sub) + "): " + std::to_string(data.size()) + " bytes");
  switch (sub) {
    case 20:
    case 41:  // put in: the same item, key, extra and count come back
      if (data.size() >= 7) server.Send(189, StB(base + 2) + data.substr(0, 7));
      return true;
    case 21:
    case 42:  // take out: item, key, extra (the item's own), count
      if (data.size() >= 6) server.Send(189, StB(base + 3) + data.substr(0, 4) + StB(0) + data.substr(4, 2));
      return true;
    case 22:
    case 43:
      if (data.size() >= 4) server.Send(189, StB(base + 4) + data.substr(0, 4) + StB(1));
      return true;
    case 23:
    case 44:
      if (!data.empty()) server.Send(189, StB(base + 5) + data.substr(0, 1) + StB(1));
      return true;
    case 24:
    case 45: {
      // The own stall's sign: first set at the character, second with a place.
      const std::string goods = StB(0) + StLe(DemoOwnStallGoods[0].first, 2);
      if (second)
        server.Send(189, StB(46) + StLe(static_cast<uint32_t>(ownId), 4) + StLe(DemoStallY + 200, 4) +
                             StLe(DemoStallX, 4) + StB(data.empty() ? 1 : static_cast<uint8_t>(data[0])) + StB(1) +
                             StB(1) + goods + StB(1) + StB(8) + "好货便宜" + StB(6) + "我的摊");
      else
        server.Send(189, StB(26) + StLe(static_cast<uint32_t>(ownId), 4) + StB(1) + StB(0) + StB(1) + goods + StB(1) +
                             StB(8) + "好货便宜");
      return true;
    }
    case 25:
    case 46:
      server.Send(189, StB(base + 7) + StLe(static_cast<uint32_t>(ownId), 4));
      return true;
    case 47: {
      // The goods of the looked-at slot, at 20 a unit; the first set's answer.
      const uint32_t slot = StRead(data, 4, 1);
      const uint16_t item = DemoStallGoods[slot % 2];
      server.Send(189, StB(28) + StLe(item, 2) + StLe(0, 2) + StLe(5, 2) + StLe(0, 2) + StLe(0, 2) +
                           StLe(DemoLookPrice, 4));
      return true;
    }
    case 27:
    case 48: {
      const uint32_t slot = StRead(data, 4, 1), count = StRead(data, 5, 2);
      server.Send(189, StB(second ? 49 : 29) + StB(2) + StLe(DemoStallGoods[slot % 2], 2) + StLe(0, 2) + StLe(count, 2));
      return true;
    }
    default:
      return false;
  }
}

std::string TradeItem(int32_t party, int action, const std::string& item) {
  return StB(1) + StB(1) + StLe(static_cast<uint32_t>(party), 4) + StB(action) + item + StB(0);
}

bool AnswerTrade(TestServer& server, const std::string& m, int32_t ownId) {
  const int action = static_cast<uint8_t>(m[2]);
  StLine(server, "trade (28/1/" + std::to_string(action) + ")");
  switch (action) {
    case 1: {
      if (static_cast<int32_t>(StRead(m, 3, 4)) != DemoTradePartner) return false;
      for (const auto& [type, payload] : DemoTradeOpening(ownId, false)) server.Send(type, payload);
      return true;
    }
    case 2: {
      const int kind = m.size() > 3 ? static_cast<uint8_t>(m[3]) : 0;
      if (kind == 1) {
        server.Send(35, StB(1) + StLe(DemoTradePartner, 4));
        server.Send(35, StB(4));
      } else if (kind == 3) {
        server.Send(34, std::string());
      } else {
        server.Send(35, StB(0) + StLe(DemoTradePartner, 4));
      }
      return true;
    }
    case 3:  // an offered or withdrawn item: 1 or 2, the item text, extra
      if (m.size() >= 11) server.Send(32, TradeItem(ownId, static_cast<uint8_t>(m[3]), m.substr(4, 7)));
      return true;
    case 4:
      if (m.size() >= 7) server.Send(33, StLe(static_cast<uint32_t>(ownId), 4) + m.substr(3, 4));
      return true;
    default:
      return true;
  }
}

}  // namespace

std::vector<std::pair<int, std::string>> DemoTradeOpening(int32_t ownId, bool partnerAsks) {
  const std::string own = StLe(static_cast<uint32_t>(ownId), 4), partner = StLe(DemoTradePartner, 4);
  return {{31, partnerAsks ? partner + own : own + partner},
          {32, TradeItem(DemoTradePartner, 1, StLe(4, 2) + StLe(DemoTradePartnerItem, 2) + StLe(0, 2) + StB(0))},
          {33, partner + StLe(DemoTradePartnerMoney, 4)}};
}

bool DemoAnswerStallTrade(TestServer& server, const std::string& m, int32_t ownId) {
  if (m.size() < 3) return false;
  const auto type = static_cast<uint8_t>(m[0]);
  // Only the stall's own sub-codes: the other advanced-skill requests of
  // 160 (the practice, the furnace, the repair) have answers of their own.
  const int sub = static_cast<uint8_t>(m[1]);
  const bool stall = (sub >= 20 && sub <= 25) || sub == 27 || (sub >= 41 && sub <= 48);
  if (type == 160 && stall) return AnswerStall(server, m, ownId);
  if (type == 28 && static_cast<uint8_t>(m[1]) == 1) return AnswerTrade(server, m, ownId);
  return false;
}

}  // namespace testserver
