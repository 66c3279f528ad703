// The demo's headquarters and the building answers: the door cell 总坛 on
// map 1000 (event 590) makes 演武堂, the player's organisation, the holder
// of headquarters 1 and takes the player into its hall, map 9701, with its
// layout (180/8). There the organisation's build command (147/4) is answered
// with the stock (180/5) and the store (180/7), a saved layout (147/5) with
// success (180/6) and the layout again (with the statue), a cabinet click (147/9) with the box
// choice (180/9). In the home: furnishing (157/1) with the stock, the
// pieces holding items (187/1) and the home store (187/4), a saved layout
// (157/2) with success (187/2); the stalls' lists (158/16, 158/20) and a
// purchase (158/23).
#pragma once

#include <cstdint>
#include <string>

#include "request_layouts.h"

namespace testserver {

class TestServer;

inline constexpr uint16_t DemoHqMap = 9701;
inline constexpr uint16_t DemoHqOrgId = 12;

// The stored layout of the hall: (key, A, B) triples; the guardian statue
// of the hall (the builder leaves statues out of what it sends).
std::string DemoHqLayout();
std::string DemoHqStatue();
// The stock of the build answer: (key, count u16) records.
std::string DemoHqStock();
// The scene change into the hall as the door sends it.
std::string DemoHqEntry();
// True when the request was one of the above and answered; money is the
// character's money (a buying-stall order is paid from it).
bool DemoAnswerHq(TestServer& server, const std::string& request, uint32_t money);
bool DemoAnswerHq(TestServer& server, const std::string& request, const DecodedRequest& decoded, uint32_t money);

}  // namespace testserver
