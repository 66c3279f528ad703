// The demo's children: soon after the entry the own child 小宝 follows the
// demo character (family message 191 sub-code 68: its record, carrying a few
// items), the two walkers' children follow them (sub-code 82), and a little
// later the first walker's child sets off on a journey (sub-code 101): it
// whirls where it stands and walks the route line across map 1000. The own
// child's travel reports (type 164, sub-codes 28 and 29) are printed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "demo_life.h"
#include "request_layouts.h"

namespace testserver {

class TestServer;

inline constexpr int32_t DemoKidIdOffset = 30000000;
inline constexpr uint32_t DemoOwnChildAtMs = 600;
inline constexpr uint32_t DemoWalkerChildrenAtMs = 1200;
inline constexpr uint32_t DemoTravellerAtMs = 7000;
// The leg code of the line across map 1000 (databuilder "childroutes").
inline constexpr uint16_t DemoTravelPlace = 121;

std::vector<DemoBeat> DemoChildBeats();

// The own child's 1777-byte record (own id + the offset), standing at (x, y)
// of map 1000.
std::string DemoOwnChildRecord(int32_t ownId, uint16_t x, uint16_t y);
// The same child on the farm map beside the farm's start, carrying the
// demo's axe as well.
std::string DemoFarmChildRecord(int32_t ownId);

// A child request (type 164): sub-codes 28 and 29 print
// "child report (164/28|29): ..." through OnLine; 12 (a new name) gives the
// name back to the own child of ownId (191/65); 10 and 11 are answered with
// 71 and 72 (put on, taken off), 8 and 9 with 69 and 70 (the entries given
// and taken back), 15 with 76 state 5 (off to market), 16 with 76 the work
// kind, 18 and 19 with 86 and 87; 13, 22, 25 and 26 are printed. The
// nursery's list (6) is answered with 191/67 and 191/84; its take-back (7)
// and leave (24) are printed. False for others.
bool DemoAnswerChildCommand(TestServer& server, const std::string& request, int32_t ownId);
bool DemoAnswerChildCommand(TestServer& server, const std::string& request, const DecodedRequest& decoded,
                            int32_t ownId);

}  // namespace testserver
