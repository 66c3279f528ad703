// The sea headquarters' answers (databuilder's demo_sea_hq.h). At login
// 演武堂 becomes the holder of the sea headquarters (157/6, entry 9). The
// envoy's "1.布置海上总坛" (166/2) is answered with the facilities (194/1),
// the stock (194/2) and the start of editing on map 9857 (194/3 with 1); a
// layout (166/1) is printed and answered with success (194/3 with 4), the
// end without a change (166/3) is printed; "3.圣兽喂养" (166/4) is answered
// with the holy beast's state (194/4); the leader's reward per feeding unit
// (166/7, "4.设定收购金额") is printed. The special composing
// ("2.蛟龙特殊合成") of a facility (147/3 naming its demo recipe) adds one
// to its stock, which the next arranging shows.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace testserver {

class TestServer;

inline constexpr uint16_t DemoSeaHqOrgId = 12;
// The facility list the editor starts from (count, 9-byte records).
std::string DemoSeaHqFacilities();
// The stock of the five kinds 49053..49057, which the special composing
// adds to.
struct DemoSeaHqStockCounts {
  std::array<int, 5> Counts = {3, 2, 1, 4, 4};
};
// The stock records (item id, second key, flag, count) of the five kinds,
// and the stock of DefaultDemoState() back at its start.
void ResetDemoSeaHqStock();
std::string DemoSeaHqStock(const DemoSeaHqStockCounts& stock);
// The holy beast's state: level, a value, the feed value.
std::string DemoSeaHqBeast();
// The line printed for a layout request's data (after the sub-code).
std::string DemoSeaLayoutLine(const std::string& data);
// 157/6 with the sea headquarters' holder.
void SendDemoSeaHeadquarters(TestServer& server);
// True when the request was the sea headquarters'.
// True when the request was the sea headquarters' (the first form with the
// stock of DemoStateOf(server)).
bool DemoAnswerSeaHq(TestServer& server, const std::string& m);
bool DemoAnswerSeaHq(TestServer& server, DemoSeaHqStockCounts& stock, const std::string& m);

}  // namespace testserver
