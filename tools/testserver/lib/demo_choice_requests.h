// The demo server prints the requests of the item, crafting, enhancement,
// weapon-property and work choices, one line each, after checking each
// against its length: "choice request 49/162 ..." with the fields.
#pragma once

#include <string>

namespace testserver {

class TestServer;

// The line of a choice request; empty when the message is none of them.
std::string DemoChoiceRequestLine(const std::string& request);
// The demo character's advanced-skill entries (type 189, sub-code 4):
// lumbering of the first grade at level 10, so the demo's prospecting tool
// lists its first four resources.
std::string DemoCraftSkillsMessage();
// Prints the line; the request stays for the other answers.
void DemoPrintChoiceRequest(TestServer& server, const std::string& request);
// The prize clerk's event report: the prize list (169/151 kind 3).
bool DemoAnswerPrizeClerk(TestServer& server, const std::string& request);

}  // namespace testserver
