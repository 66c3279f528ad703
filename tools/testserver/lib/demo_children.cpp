#include "demo_children.h"

#include "demo_scene.h"
#include "script.h"
#include "test_server.h"

namespace testserver {

namespace {

std::string ChildWord(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

std::string ChildLong(int32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
  return s;
}

std::string ChildName17(const std::string& name) {
  std::string s(1, static_cast<char>(name.size()));
  s += name;
  s.resize(17, '\0');
  return s;
}

// A child of the child list (39 bytes) beside its parent, in state 0.
std::string DemoChildOf(int32_t parent, uint8_t face, uint8_t look, const std::string& name, uint16_t x, uint16_t y) {
  return ChildLong(parent + DemoKidIdOffset) + std::string(1, static_cast<char>(face)) +
         std::string(1, static_cast<char>(look)) + ChildWord(0) + ChildWord(0) + ChildWord(0) + ChildName17(name) + std::string(1, '\0') +
         ChildWord(0) + std::string(1, '\0') + ChildWord(x) + ChildWord(y) + ChildWord(0);
}

// A traveller (35 bytes) in state 5 at a place, just set out.
std::string DemoTraveller(int32_t parent, uint8_t face, uint8_t look, const std::string& name, uint16_t place) {
  return ChildLong(parent + DemoKidIdOffset) + std::string(1, static_cast<char>(face)) +
         std::string(1, static_cast<char>(look)) + ChildWord(0) + ChildWord(0) + ChildWord(0) + ChildName17(name) + std::string(1, '\x05') +
         ChildWord(place) + std::string(1, '\0') + ChildWord(0);
}

std::string ChildSub(uint8_t sub) { return std::string(1, static_cast<char>(sub)); }

}  // namespace

std::string DemoOwnChildRecord(int32_t ownId, uint16_t x, uint16_t y) {
  std::string r(1777, '\0');
  r.replace(11, 4, ChildLong(ownId + DemoKidIdOffset));
  r.replace(15, 4, ChildLong(ownId));
  r.replace(23, 4, ChildLong(ownId));
  r[28] = 1;  // the figure
  r[29] = 1;  // a boy
  r.replace(38, 2, ChildWord(x));
  r.replace(40, 2, ChildWord(y));
  r.replace(42, 2, ChildWord(DemoSceneMap));
  r.replace(44, 17, ChildName17("小宝"));
  r.replace(61, 17, ChildName17("demo"));
  // A few carried things: two knives of the demo's item table and a
  // third item.
  r.replace(144, 5, ChildWord(2101) + ChildWord(21) + std::string(1, '\0'));
  r.replace(149, 5, ChildWord(2101) + ChildWord(22) + std::string(1, '\0'));
  r.replace(154, 5, ChildWord(2102) + ChildWord(1) + std::string(1, '\0'));
  return r;
}

std::vector<DemoBeat> DemoChildBeats() {
  return {
      {DemoOwnChildAtMs, 191, ChildSub(68) + DemoOwnChildRecord(DemoOwnId, DemoX, DemoY)},
      {DemoWalkerChildrenAtMs, 191,
       ChildSub(82) + ChildWord(2) + DemoChildOf(DemoWalkerB, 1, 1, "石头", 660, 400) + DemoChildOf(DemoWalkerA, 1, 0x81, "青青", 300, 420)},
      {DemoTravellerAtMs, 191, ChildSub(101) + ChildWord(1) + DemoTraveller(DemoWalkerA, 1, 0x81, "青青", DemoTravelPlace)},
  };
}

bool DemoAnswerChildCommand(TestServer& server, const std::string& m, int32_t ownId) {
  if (m.size() < 2 || static_cast<uint8_t>(m[0]) != 164) return false;
  const auto sub = static_cast<uint8_t>(m[1]);
  if (sub == 28 && m.size() >= 4) {
    const uint16_t code = static_cast<uint16_t>(static_cast<uint8_t>(m[2]) | static_cast<uint8_t>(m[3]) << 8);
    if (server.OnLine) server.OnLine("child report (164/28): next leg " + std::to_string(code));
    return true;
  }
  if (sub == 29) {
    if (server.OnLine) server.OnLine("child report (164/29): still travelling");
    return true;
  }
  // The kids menu's orders: a new name is given back to the child on the
  // map; the skill list and the guardian request are only reported.
  if (sub == 12 && m.size() > 2) {
    const std::string name = m.substr(2, 16);
    server.Send(191, ChildSub(65) + ChildLong(ownId + DemoKidIdOffset) + name);
    if (server.OnLine) server.OnLine("child command (164/12): renamed");
    return true;
  }
  if (sub == 13) {
    if (server.OnLine) server.OnLine("child command (164/13): skill list asked");
    return true;
  }
  if (sub == 22 && m.size() >= 6) {
    if (server.OnLine) server.OnLine("child command (164/22): new guardian asked");
    return true;
  }
  // The shopping trip: route code, record count, (item, quantity) records.
  if (sub == 14 && m.size() >= 5) {
    const uint16_t route = static_cast<uint16_t>(static_cast<uint8_t>(m[2]) | static_cast<uint8_t>(m[3]) << 8);
    const size_t count = static_cast<uint8_t>(m[4]);
    std::string line = "child shopping (164/14): route " + std::to_string(route);
    for (size_t i = 0; i < count && 5 + 4 * i + 4 <= m.size(); ++i) {
      const size_t at = 5 + 4 * i;
      const auto word = [&m](size_t k) {
        return static_cast<uint16_t>(static_cast<uint8_t>(m[k]) | static_cast<uint8_t>(m[k + 1]) << 8);
      };
      line += ", " + std::to_string(word(at)) + " x " + std::to_string(word(at + 2));
    }
    if (server.OnLine) server.OnLine(line);
    return true;
  }
  if (sub == 17) {
    if (server.OnLine) server.OnLine("child command (164/17): stop working");
    return true;
  }
  return false;
}

}  // namespace testserver
