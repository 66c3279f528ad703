// The lists two NPCs of the demo map hand out when a player talks to them
// (the bounty officer and the midwife): the event report of their NPC (107)
// is answered as every report is (125), and an accepted one brings the list.
// They came on a timer once and landed on whatever window was open.
#pragma once

#include <string>

namespace testserver {

class TestServer;

// The bounty list (type 115): name length, name, amount (4) per record.
std::string DemoBountyList();
// The own pregnancy's dates (type 191, sub-code 63: start and due date as
// two day counts).
std::string DemoPregnancyDates();
// After the answer to an event report: the bounty officer's accepted report
// brings the bounty list, the midwife's the dates. Printed.
void DemoAnswerPopupNpc(TestServer& server, const std::string& report);

}  // namespace testserver
