#include "demo_trade.h"
#include "demo_stall_trade.h"

#include <string>

#include "script.h"
#include "wire_bytes.h"

namespace testserver {

std::vector<DemoBeat> DemoTradeBeats() {
  const uint32_t t = DemoTradeAtMs;
  std::string firework = std::string(1, '\x02') + Le(520, 4) + Le(300, 4) + std::string("\x03\x00", 2);
  firework += "演武村欢迎你";
  // Only what is drawn comes on the timer: 石磊's trade window opens when the
  // player asks him for a trade, never over what the player is doing.
  return {
      {t + 8000, 177, firework},
      {t + 9000, 166, std::string("本期字花开出：龙，恭喜中奖的朋友")},
  };
}

}  // namespace testserver
