// The demo's organisation and party: the own role leads the organisation
// 演武堂 (柳青 holds a rank-2 slot); the party is the player's to form (the
// command bar's 组织队伍) and 柳青 and 石磊 join it when recruited; the server
// walks them to the points of each group move the client sends, and
// answers the organisation's rank view, rules and members-online requests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "demo_life.h"
#include "script.h"

namespace testserver {

class TestServer;

// Type 68: the organisation record of 演武堂; type 69: the party 演武队.
// The own character (ownId) leads both.
std::string DemoOrgRecordPayload(int32_t ownId = DemoOwnId);
std::string DemoPartyListPayload(int32_t ownId = DemoOwnId);
// The rank view (88), rules (89) and members online (92).
std::string DemoRankViewPayload();
std::string DemoRulesPayload();
std::string DemoMembersOnlinePayload();
// The invitation of 白鹤 into 白鹤帮 (84).
std::string DemoInvitationPayload();

// Type 42: the party 演武队 formed with ownId as its leader; type 47
// sub-code 1: that walker joins it.
std::string DemoPartyFormedPayload(int32_t ownId = DemoOwnId);
std::string DemoPartyJoinPayload(int32_t walker, int32_t ownId = DemoOwnId);

// Sent with the other organisation news at entry: the organisation record
// (68); no party.
void SendDemoOrgParty(TestServer& server, int32_t ownId = DemoOwnId);
// Answers 46 (the group move: the members walk there), 39 (the leader
// ownId disbands the party: 43, after which the dock's and the shipyard's
// menus open), 81 sub-codes 2 and 3, 79 sub-code 7 and the organisation
// steward's event report (107: the invitation, 84); false for other
// requests.
bool DemoAnswerOrgParty(TestServer& server, const std::string& message, int32_t ownId = DemoOwnId);

}  // namespace testserver
