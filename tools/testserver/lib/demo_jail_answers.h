// The demo's jailer and fish pond: the jail list of two prisoners (175/1)
// when the jailer's event is reported, the list again for 139/1, a rescue
// (139/2) answered with its result (175/2); the fish pond's sign answered
// with the fish's values (172/22). The small timed lines of the entry: a
// service line (199) and an item effect over 白鹤 (158).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "demo_life.h"
#include "request_layouts.h"

namespace testserver {

class TestServer;

// The jail's number in the demo's messages.
inline constexpr uint16_t DemoJailNumber = 12;
// The item whose effect 白鹤 shows.
inline constexpr uint16_t DemoEffectItem = 40304;

// True when the request was the jail's (139); the event reports of the
// jailer and the sign are answered here and left for the event answer too.
// A prisoner still in the jail with its own release time: the two walkers,
// back at each visit. A rescue takes one out; the other keeps its time.
struct DemoPrisoner {
  int32_t Id;
  uint32_t Release;
};

// The jailer's list and the rescues (the first form with the prisoners of
// DemoStateOf(server)).
bool DemoAnswerJail(TestServer& server, const std::string& request);
bool DemoAnswerJail(TestServer& server, std::vector<DemoPrisoner>& prisoners, const std::string& request,
                    const DecodedRequest& decoded);
// The own shark (172/14), sent at the entry.
std::string DemoSharkRecordMessage();
// The service line and the item effect, in time order.
std::vector<DemoBeat> DemoSmallBeats();

}  // namespace testserver
