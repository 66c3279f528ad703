// The demo server's gifts and party: a flower (128), a sky lantern (152/1)
// and the words that go with them (chat channels 11 and 13, the receiver's
// id ahead of the text) are checked and printed; a party invitation (44) of
// one of the demo's characters, or a new party (38), is answered with the
// party-formed message (42) so the own character leads a party.
#pragma once

#include <cstdint>
#include <string>

#include "request_layouts.h"

namespace testserver {

class TestServer;

inline constexpr uint16_t DemoPartyId = 1;
inline constexpr const char* DemoPartyName = "演示队伍";

// The printed line of a gift request (a malformed one says so); "" for any
// other request.
std::string DemoGiftLine(const std::string& request);
std::string DemoGiftLine(const std::string& request, const DecodedRequest& decoded);
// The payload of the party-formed answer (leader id, party id, name); ""
// when the request asks for no party.
std::string DemoPartyAnswer(const std::string& request);
std::string DemoPartyAnswer(const std::string& request, const DecodedRequest& decoded);
// Prints and answers; true when the request was one of these.
bool DemoAnswerGift(TestServer& server, const std::string& request);
bool DemoAnswerGift(TestServer& server, const std::string& request, const DecodedRequest& decoded);

}  // namespace testserver
