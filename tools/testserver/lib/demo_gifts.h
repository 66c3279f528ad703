// The demo server's gifts and party: a flower (128), a sky lantern (152/1)
// and the words that go with them (chat channels 11 and 13, the receiver's
// id ahead of the text) are checked and printed; a new party (38) is
// answered with the party-formed message (42), the own character its
// leader, and a recruit (44) of one of the demo's characters with its join
// (47 sub-code 1).
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "request_layouts.h"
#include "script.h"

namespace testserver {

class TestServer;

inline constexpr uint16_t DemoPartyId = 1;
inline constexpr const char* DemoPartyName = "演示队伍";

// The printed line of a gift request (a malformed one says so); "" for any
// other request.
std::string DemoGiftLine(const std::string& request);
std::string DemoGiftLine(const std::string& request, const DecodedRequest& decoded);
// The party answer, type and payload: 42 (leader id, party id, name) to a
// new party, 47 (sub-code 1, member id, leader id) to a recruit; type 0
// when the request asks for neither.
std::pair<uint8_t, std::string> DemoPartyAnswer(const std::string& request, int32_t ownId = DemoOwnId);
std::pair<uint8_t, std::string> DemoPartyAnswer(const std::string& request, const DecodedRequest& decoded,
                                                int32_t ownId);
// Prints and answers; true when the request was one of these.
bool DemoAnswerGift(TestServer& server, const std::string& request);
bool DemoAnswerGift(TestServer& server, const std::string& request, const DecodedRequest& decoded,
                    int32_t ownId);

}  // namespace testserver
