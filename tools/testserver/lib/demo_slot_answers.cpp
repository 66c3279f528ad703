/*
 * Answers the prize machines with fixed prizes, so the same request gives the same result apart
 * from the chosen prize and the pokes left. Event reports (107) go through DemoEventAnswer to find
 * the event number, then DemoSlotAttendantMessages lays out that machine; the machines' own
 * requests go to DemoSlotMachineAnswer. Both work on one DemoSlotState: opening a machine sets the
 * prize or refills the pokes, and later requests read or use them up. DemoAnswerSlotMachines does
 * the sending and printing and decides whether the request counts as handled.
 */
#include "demo_slot_answers.h"
#include "demo_answers.h"

#include <cstdio>

#include "demo_events.h"
#include "demo_slot_machines.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

std::string SlotEntry(uint16_t item) { return B(1) + Le(item, 2) + B(1); }

std::string SlotRing(int sub, const std::vector<uint16_t>& items) {
  std::string p = B(sub);
  for (uint16_t id : items) p += SlotEntry(id);
  return p;
}

// A ranking record: two values, the chests opened, the player's and the
// server's names.
std::string RankRecord(uint32_t opened, const std::string& name, const std::string& server) {
  // The names are padded to 16 and 12 bytes, counted in bytes and not characters. A longer one
  // would make the unsigned subtraction wrap, so callers must stay within these lengths.
  return Le(0, 4) + Le(0, 4) + Le(opened, 4) + B(static_cast<int>(name.size())) + name +
         std::string(16 - name.size(), '\0') + B(static_cast<int>(server.size())) + server +
         std::string(12 - server.size(), '\0');
}

constexpr uint16_t kPokeKey = 0x0102;
// Sent when the grid opens and repeated in each poke's answers, so all of them carry the same game
// number.
constexpr uint32_t kPokeGame = 77;

}  // namespace

std::vector<std::pair<int, std::string>> DemoSlotAttendantMessages(int32_t event) {
  // Callers of this form share one state, unlike those that pass their own.
  return DemoSlotAttendantMessages(DefaultDemoState().Slots, event);
}

std::vector<std::pair<int, std::string>> DemoSlotAttendantMessages(DemoSlotState& slot, int32_t event) {
  switch (event) {
    case databuilder::kDemoPointsLampEvent: {
      // The ring of a confirmed choice (counters 46..67), then the machine.
      std::string values;
      const std::vector<uint16_t> layout = databuilder::DemoPointsLayout();
      for (size_t i = 0; i < layout.size(); ++i) values += B(62) + B(static_cast<int>(46 + i)) + B(0) + Le(layout[i], 4);
      // The first prize of the layout counts as chosen until a 0x3F request names another; the
      // layout must not be empty.
      slot.ChosenPrize = layout[0];
      return {{114, values}, {50, B(96) + B(1)}};
    }
    case databuilder::kDemoOnlineLampEvent:
      return {{50, SlotRing(112, databuilder::DemoOnlinePrizes())}};
    case databuilder::kDemoChestEvent:
      return {{50, SlotRing(115, databuilder::DemoChestPrizes())}};
    case databuilder::kDemoPokeEvent: {
      std::string cells(100, '\0');
      cells[0] = cells[11] = cells[55] = 1;
      // Each newly opened grid starts with the full number of pokes, whatever was left of the last
      // one.
      slot.PokesLeft = kDemoSlotPokes;
      return {{50, B(101) + Le(kPokeKey, 2) + Le(kPokeGame, 4) + cells}};
    }
    default:
      return {};
  }
}

std::vector<std::pair<int, std::string>> DemoSlotMachineAnswer(const std::string& m) {
  return DemoSlotMachineAnswer(DefaultDemoState().Slots, m);
}

std::vector<std::pair<int, std::string>> DemoSlotMachineAnswer(DemoSlotState& slot, const std::string& m) {
  if (m.size() >= 3 && static_cast<uint8_t>(m[0]) == 11) {
    // The id's low byte comes first: 68 E3 gives 0xE368, which is 58216. The casts to uint8_t keep
    // a byte of 0x80 or more from turning negative and filling the upper bits.
    const auto item = static_cast<uint16_t>(static_cast<uint8_t>(m[1]) | static_cast<uint8_t>(m[2]) << 8);
    if (item == databuilder::kDemoReelTicket) return {{190, B(16) + Le(databuilder::kDemoReelPrize, 2)}};
    return {};
  }
  if (m.size() < 2 || static_cast<uint8_t>(m[0]) != 0x31) return {};
  // The cases below index these lists directly, so the chest needs at least 10 prizes and the
  // online ring at least 6.
  const std::vector<uint16_t> chest = databuilder::DemoChestPrizes();
  const std::vector<uint16_t> online = databuilder::DemoOnlinePrizes();
  switch (static_cast<uint8_t>(m[1])) {
    case 0x3F:
      // A request too short to hold a prize still opens the machine and keeps the earlier choice.
      if (m.size() >= 4)
        slot.ChosenPrize = static_cast<uint16_t>(static_cast<uint8_t>(m[2]) | static_cast<uint8_t>(m[3]) << 8);
      return {{50, B(96) + B(1)}};
    case 0x40:
      return {{50, B(97) + Le(slot.ChosenPrize != 0 ? slot.ChosenPrize : 34110, 2)}};
    case 0x80: return {{50, B(113) + SlotEntry(online[1])}};
    case 0x81: return {{50, B(113) + SlotEntry(online[5])}};
    case 0xA3:
    case 0x9A: return {{50, B(116) + SlotEntry(chest[3])}};
    case 0x9B: return {{50, B(116) + SlotEntry(chest[8])}};
    case 0x9D: return {{50, B(119)}};
    case 0x99: return {{50, SlotRing(115, chest)}};
    case 0x9C:
      return {{50, B(120) + Le(12, 2) + RankRecord(88, "柳青", "演武") + RankRecord(41, "石磊", "演武") +
                       RankRecord(12, "demo", "演武")}};
    case 0x46:
      // Bytes 8 and 9 are echoed in the answers, so all 10 bytes must be there.
      if (m.size() < 10) return {};
      if (slot.PokesLeft <= 0) return {{50, B(103) + Le(0, 2) + Le(kPokeGame, 4) + m.substr(8, 2) + B(5) + Le(0, 3)}};
      // Lowered before the answer is built: the first poke of a new grid reports 54. The test
      // above keeps the count from going below 0.
      --slot.PokesLeft;
      return {{50, B(102) + Le(0, 2) + Le(kPokeGame, 4) + m.substr(8, 2) + B(40) + B(slot.PokesLeft) + B(5)},
              {50, B(103) + Le(0, 2) + Le(kPokeGame, 4) + m.substr(8, 2) + B(3) +
                       Le(databuilder::DemoChestPrizes()[9], 2) + B(1)}};
    default:
      return {};
  }
}

bool DemoAnswerSlotMachines(TestServer& server, const std::string& m) {
  return DemoAnswerSlotMachines(server, DemoStateOf(server).Slots, m);
}

bool DemoAnswerSlotMachines(TestServer& server, DemoSlotState& slot, const std::string& m) {
  if (m.size() >= 2 && static_cast<uint8_t>(m[0]) == 107) {
    const std::string answer = DemoEventAnswer(m);
    if (answer.size() > 4) {
      const auto event = static_cast<int32_t>(static_cast<uint8_t>(answer[0]) | (static_cast<uint8_t>(answer[1]) << 8));
      const auto messages = DemoSlotAttendantMessages(slot, event);
      for (const auto& [type, payload] : messages) server.Send(type, payload);
      if (!messages.empty() && server.OnLine) server.OnLine("slot attendant: event " + std::to_string(event) + " answered");
    }
    // False even after the layout was sent, so that the event itself still gets its answer.
    return false;
  }
  const bool machine = m.size() >= 2 && static_cast<uint8_t>(m[0]) == 0x31;
  const auto answer = DemoSlotMachineAnswer(slot, m);
  if (answer.empty() && !machine) return false;
  // The sub-codes claimed here, including some with no answer above: 0x41, for example, is printed
  // and counts as handled, but nothing is sent.
  static const uint8_t kMachineSubs[] = {0x3F, 0x40, 0x41, 0x42, 0x46, 0x47, 0x80, 0x81, 0x82, 0x88,
                                         0x99, 0x9A, 0x9B, 0x9C, 0x9D, 0xA3, 0xB7};
  if (machine) {
    bool ours = false;
    for (uint8_t s : kMachineSubs) ours = ours || static_cast<uint8_t>(m[1]) == s;
    if (!ours) return false;
  }
  for (const auto& [type, payload] : answer) server.Send(type, payload);
  if (server.OnLine) {
    std::string line = "slot machine request:";
    // Prints at most the first 12 bytes; unsigned char keeps a high byte at two digits, which with
    // the space and the end mark fill hex exactly.
    for (unsigned char c : m.substr(0, 12)) {
      char hex[4];
      std::snprintf(hex, sizeof hex, " %02X", c);
      line += hex;
    }
    server.OnLine(line + (answer.empty() ? "" : " answered"));
  }
  return true;
}

DemoAnswerSet DemoSlotAnswersRows() {
  DemoAnswerSet set{"demo_slot_answers.cpp", {}};
  const auto slotMachines = +[](DemoCall& c) {
    return DemoAnswerSlotMachines(c.server, c.state.Slots, c.Message());
  };
  set.AddTypes("slot machines", {11, 107}, DemoWhen::InGame, slotMachines);
  // 49 is 0x31. The list matches kMachineSubs; a sub-code added only here would be turned down
  // there with false.
  set.AddSubs("slot machines", 49,
              {0x3F, 0x40, 0x41, 0x42, 0x46, 0x47, 0x80, 0x81, 0x82, 0x88, 0x99, 0x9A, 0x9B, 0x9C, 0x9D, 0xA3, 0xB7},
              DemoWhen::InGame, slotMachines);
  return set;
}

}  // namespace testserver
