// The demo's player-made faction: the player is master of 演武门 (faction
// 120) with 柳青 a trainee and 石磊 a formal member. At entry the faction
// record (67), the role's faction (123 code 65) and the own standing
// (191/36) arrive; the faction requests (161) are printed, and the rules
// (8), status (9), feature points (22), notes (24) and the warehouse (19)
// are answered; a warehouse take (18) is printed.
#pragma once

#include <cstdint>
#include <string>

#include "request_layouts.h"

namespace testserver {

class TestServer;

inline constexpr uint16_t DemoFactionId = 120;

// The payloads behind the sub-code of 191/6, 191/7, 191/20 and 191/27.
std::string DemoFactionRules();
std::string DemoFactionStatus(int32_t ownId);
std::string DemoFactionFeatures();
std::string DemoFactionNotes();
// The warehouse list behind 191/17: three stored items.
std::string DemoFactionWarehouse();
void SendDemoFaction(TestServer& server, int32_t ownId);
bool DemoAnswerFaction(TestServer& server, const std::string& request, int32_t ownId);
bool DemoAnswerFaction(TestServer& server, const std::string& request, const DecodedRequest& decoded, int32_t ownId);

}  // namespace testserver
