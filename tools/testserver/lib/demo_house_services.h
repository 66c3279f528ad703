// The demo's house services and the sky. The logistics centre beside the
// bank (event 630) lists the centre's items (188/46: what was stored so
// far) and the two bank items that can be stored (188/48); a store
// (158/41) is answered with its result (188/47). The bed of the home
// (map 23001) asks its fee (188/39) on a rest request (158/34) and starts
// the paid rest (188/42) when the fee is accepted (158/35); the rest's
// start (type 87 without a sub-code) is printed. A thunderstorm comes 60 s
// after the entry (188/64: lightning, then rain) and the sky clears at 90 s.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "demo_life.h"

namespace testserver {

class TestServer;

inline constexpr uint32_t DemoThunderAtMs = 60000;
inline constexpr uint32_t DemoClearSkyAtMs = 90000;
inline constexpr uint32_t DemoRestFee = 200;

// The two bank items the centre may take (item id, count).
std::vector<std::pair<uint16_t, uint16_t>> DemoBankItemsToStore();

struct DemoLogisticsState {
  // Units stored in the centre by item id.
  std::map<uint16_t, uint16_t> Stored;
};

// The sky's beats of the timeline.
std::vector<DemoBeat> DemoSkyBeats();

// The answers (type, payload) to a request of the centre, the bed or the
// rest; empty for others. money is the purse before the request; the
// change of the purse is added to moneyDelta.
std::vector<std::pair<int, std::string>> DemoHouseServiceAnswers(const std::string& request, uint32_t money,
                                                                 DemoLogisticsState& state, int64_t& moneyDelta);
// Sends and prints the answers; false when the request is none of these.
bool DemoAnswerHouseServices(TestServer& server, DemoLogisticsState& state, const std::string& request, uint32_t money,
                             int64_t& moneyDelta);
// The same with the centre of DemoStateOf(server).
bool DemoAnswerHouseServices(TestServer& server, const std::string& request, uint32_t money, int64_t& moneyDelta);

// The practice book's run: the item at work (188/55) that the first step of
// a run announces.
std::string DemoItemInUseMessage(uint16_t item);

}  // namespace testserver
