#include "demo_trade.h"

#include <string>

#include "script.h"

namespace testserver {

namespace {

std::string TradeLe(uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

std::string TradeState(uint8_t code, int32_t id) {
  return std::string(1, static_cast<char>(code)) + TradeLe(static_cast<uint32_t>(id), 4);
}

}  // namespace

std::vector<DemoBeat> DemoTradeBeats() {
  const uint32_t t = DemoTradeAtMs;
  // The offered item: markers 1, 1, the party, kind 1 (offered), the item
  // text (length 4: id and key), the extra byte and a spare byte.
  const std::string knife = std::string("\x01\x01", 2) + TradeLe(DemoWalkerA, 4) + std::string(1, '\x01') +
                            TradeLe(4, 2) + TradeLe(DemoDroppedKnife, 2) + TradeLe(DemoTradeKnifeKey, 2) +
                            std::string(2, '\0');
  std::string firework = std::string(1, '\x02') + TradeLe(520, 4) + TradeLe(300, 4) + std::string("\x03\x00", 2);
  firework += "演武村欢迎你";
  return {
      {t, 31, TradeLe(DemoWalkerA, 4) + TradeLe(DemoOwnId, 4)},
      {t + 1000, 32, knife},
      {t + 1500, 33, TradeLe(DemoWalkerA, 4) + TradeLe(DemoTradeMoney, 4)},
      {t + 2500, 35, TradeState(1, DemoWalkerA)},
      {t + 4500, 35, TradeState(3, DemoWalkerA)},
      {t + 6500, 35, TradeState(0, DemoWalkerA)},
      {t + 8000, 177, firework},
      {t + 9000, 166, std::string("本期字花开出：龙，恭喜中奖的朋友")},
  };
}

}  // namespace testserver
