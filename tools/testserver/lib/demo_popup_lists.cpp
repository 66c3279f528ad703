/*
 * Answers a reported NPC event with the list that belongs to it. The row at the end passes the
 * whole message to DemoAnswerPopupNpc, which takes the event number from DemoEventAnswer's result
 * and sends the bounty list, the two dates or nothing. The lists hold fixed data and are built
 * afresh for each send.
 */
#include "demo_popup_lists.h"
#include "demo_answers.h"

#include <cstdint>
#include <cstring>

#include "demo_events.h"
#include "demo_popup_npcs.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

// A date-time as its eight bytes (days since 1899-12-30).
std::string DayCount(double days) {
  std::string bytes(8, '\0');
  std::memcpy(bytes.data(), &days, 8);
  return bytes;
}

// The length byte counts the name's bytes, not its characters, so a name may take 255 bytes at
// most.
std::string Bounty(const std::string& name, int32_t amount) {
  return std::string(1, static_cast<char>(name.size())) + name + Le(amount, 4);
}

}  // namespace

std::string DemoBountyList() { return Bounty("石磊", 12000) + Bounty("柳青", 5000) + Bounty("白鹤", 800); }

std::string DemoPregnancyDates() { return std::string(1, '\x3f') + DayCount(46023.5) + DayCount(46290.0); }

void DemoAnswerPopupNpc(TestServer& server, const std::string& report) {
  const std::string answer = DemoEventAnswer(report);
  // A refused report carries the event number alone.
  if (answer.size() <= 4) return;
  // Low byte first: 0x9A 0x01 gives 410. The casts to uint8_t keep bytes from 0x80 up from turning
  // negative.
  const uint32_t event = static_cast<uint8_t>(answer[0]) | (static_cast<uint8_t>(answer[1]) << 8);
  if (event == static_cast<uint32_t>(databuilder::kDemoBountyEvent)) {
    server.Send(115, DemoBountyList());
    if (server.OnLine) server.OnLine("sent type=115 bounty list");
  } else if (event == static_cast<uint32_t>(databuilder::kDemoDatesEvent)) {
    server.Send(191, DemoPregnancyDates());
    if (server.OnLine) server.OnLine("sent type=191 sub=63 pregnancy dates");
  }
}

DemoAnswerSet DemoPopupListsRows() {
  DemoAnswerSet set{"demo_popup_lists.cpp", {}};
  const auto popupLists = +[](DemoCall& c) {
    DemoAnswerPopupNpc(c.server, c.Message());
    return true;
  };
  set.AddTypes("popup lists", {107, 111}, DemoWhen::Always, popupLists);
  return set;
}

}  // namespace testserver
