// The demo server's answers to the system commands: the loot bag (a refresh
// request 193/1/3 gets two demo items as the list 93/1/1; a take 193/1/2
// gets 93/1/3 with the record's key and the item itself, message 36), the
// post office's job list (59: rewards 500 and 1500 as 77/1) and the logout
// (5), which is printed.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "demo_bank_mall.h"

namespace testserver {

class TestServer;

struct DemoLootState {
  // The keys of the demo records still in the bag.
  std::set<int32_t> Keys{1001, 1002};
};

// The list payload after type 93: kind 1, sub-code 1, replace flag 1, the
// records still in the bag.
std::string DemoLootList(const DemoLootState& state);
// The answers and printed lines (handled false for other requests).
DemoItemServiceAnswer DemoSystemRequestAnswer(const std::string& request, DemoLootState& state);
// False when the request is none of these.
bool DemoAnswerSystem(TestServer& server, const std::string& request, DemoLootState& state);

}  // namespace testserver
