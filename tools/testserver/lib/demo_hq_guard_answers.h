// The headquarters guard's answers (databuilder's demo_hq_guard.h): 演武堂
// holds headquarters 5 (157/6). A bid (146/2) is answered with its result
// (180/2) and the bid list (180/1); the attack times (148/8) with 181/9;
// booking (event 533, or 148/9) with 181/11; a booked line (148/10) with
// 181/12; the donation (event 534) with the totals (180/4); the news
// (event 535) with the war news (173/10) and the ranking (181/34). The
// wayfarer's encounter (event 651) is answered with 188/61 and its story
// (event 652) with 169/46.
#pragma once

#include <string>

#include "request_layouts.h"

namespace testserver {

class TestServer;

// The bid list's entries after the own bid of the amount.
std::string DemoHqBidList(uint64_t amount);
// True when the request was the guard's.
bool DemoAnswerHqGuard(TestServer& server, const std::string& m);
bool DemoAnswerHqGuard(TestServer& server, const std::string& m, const DecodedRequest& decoded);

}  // namespace testserver
