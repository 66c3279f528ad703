/*
 * Matches each raw request by its type, sub-codes and exact length, and collects the messages and
 * printed lines in an answer, which a separate step then sends. The loot state holds the keys
 * still in the bag, so a take shortens the next refresh.
 */
#include "demo_system.h"
#include "demo_answers.h"

#include "demo_items.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

// The demo's two records: key, a second value, item id and count.
struct DemoLootRecord {
  int32_t key;
  uint16_t item;
  int32_t count;
};
const DemoLootRecord kDemoLoot[2] = {{1001, databuilder::DemoPillItem, 3}, {1002, databuilder::DemoSwordItem, 1}};

}  // namespace

std::string DemoLootList(const DemoLootState& state) {
  std::string records;
  uint16_t n = 0;
  for (const DemoLootRecord& r : kDemoLoot) {
    if (state.Keys.count(r.key) == 0) continue;
    // Each record takes 16 bytes, so a full bag gives 5 + 2 * 16 = 37 bytes and an empty one just
    // the 5-byte head.
    records += Le(static_cast<uint32_t>(r.key), 4) + Le(0, 4) + Le(r.item, 4) + Le(static_cast<uint32_t>(r.count), 4);
    ++n;
  }
  return std::string{1, 1, 1} + Le(n, 2) + records;
}

DemoItemServiceAnswer DemoSystemRequestAnswer(const std::string& m, DemoLootState& state) {
  DemoItemServiceAnswer a;
  if (m.empty()) return a;
  const auto type = static_cast<uint8_t>(m[0]);
  if (type == 5 && m.size() == 1) {
    a.handled = true;
    a.lines.push_back("logout");
    return a;
  }
  if (type == 59 && m.size() == 1) {
    a.handled = true;
    a.messages.push_back({77, std::string(1, '\x01') + Le(500, 4) + Le(1500, 4)});
    a.lines.push_back("post office jobs: 500, 1500");
    return a;
  }
  // The length check comes first because the sub-code bytes at 1 and 2 are read from here on.
  if (type != 193 || m.size() < 3 || m[1] != 1) return a;
  if (m[2] == 3 && m.size() == 4) {
    a.handled = true;
    a.messages.push_back({93, DemoLootList(state)});
    a.lines.push_back("loot refresh: " + std::to_string(static_cast<uint8_t>(m[3])) + " free");
    return a;
  }
  if (m[2] == 2 && m.size() == 8) {
    a.handled = true;
    // The key is little-endian: E9 03 00 00 gives 233 + 3 * 256 = 1001. Each byte goes through
    // uint8_t first, since a signed char of 0x80 or more would spread its sign over the higher
    // bytes.
    const int32_t key = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint8_t>(m[3])) |
                                             static_cast<uint32_t>(static_cast<uint8_t>(m[4])) << 8 |
                                             static_cast<uint32_t>(static_cast<uint8_t>(m[5])) << 16 |
                                             static_cast<uint32_t>(static_cast<uint8_t>(m[6])) << 24);
    a.lines.push_back("loot take: key " + std::to_string(key) + ", line " + std::to_string(static_cast<uint8_t>(m[7])));
    for (const DemoLootRecord& r : kDemoLoot) {
      // The erase both tests for the key and removes it, so a repeated take is still handled and
      // printed but gives no item. The key comparison must come first, or another record's turn
      // would use the key up.
      if (r.key != key || state.Keys.erase(key) == 0) continue;
      a.messages.push_back({93, std::string{1, 3} + Le(static_cast<uint32_t>(key), 4) + std::string(1, '\0')});
      // The item reaches the inventory (the items-given message).
      a.messages.push_back({36, std::string(9, '\0') + Le(r.item, 2) + Le(1, 2) + Le(1, 1)});
    }
  }
  return a;
}

bool DemoAnswerSystem(TestServer& server, const std::string& m, DemoLootState& state) {
  // The taken key has already left the state here, before a message is sent.
  const DemoItemServiceAnswer a = DemoSystemRequestAnswer(m, state);
  if (!a.handled) return false;
  for (const auto& [type, payload] : a.messages) server.Send(type, payload);
  if (server.OnLine)
    for (const std::string& line : a.lines) server.OnLine(line);
  return true;
}

DemoAnswerSet DemoSystemRows() {
  DemoAnswerSet set{"demo_system.cpp", {}};
  const auto system = +[](DemoCall& c) {
    // The result is passed on, so a 193 request with other sub-codes or lengths is reported as not
    // handled.
    return DemoAnswerSystem(c.server, c.Message(), c.state.Loot);
  };
  set.AddTypes("system", {5, 59, 193}, DemoWhen::Always, system);
  return set;
}

}  // namespace testserver
