#include "demo_children.h"

#include "demo_scene.h"
#include "script.h"
#include "test_server.h"

namespace testserver {

namespace {

std::string Word(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

std::string Long(int32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
  return s;
}

std::string Name17(const std::string& name) {
  std::string s(1, static_cast<char>(name.size()));
  s += name;
  s.resize(17, '\0');
  return s;
}

// A child of the child list (39 bytes) beside its parent, in state 0.
std::string ChildOf(int32_t parent, uint8_t face, uint8_t look, const std::string& name, uint16_t x, uint16_t y) {
  return Long(parent + DemoKidIdOffset) + std::string(1, static_cast<char>(face)) +
         std::string(1, static_cast<char>(look)) + Word(0) + Word(0) + Word(0) + Name17(name) + std::string(1, '\0') +
         Word(0) + std::string(1, '\0') + Word(x) + Word(y) + Word(0);
}

// A traveller (35 bytes) in state 5 at a place, just set out.
std::string Traveller(int32_t parent, uint8_t face, uint8_t look, const std::string& name, uint16_t place) {
  return Long(parent + DemoKidIdOffset) + std::string(1, static_cast<char>(face)) +
         std::string(1, static_cast<char>(look)) + Word(0) + Word(0) + Word(0) + Name17(name) + std::string(1, '\x05') +
         Word(place) + std::string(1, '\0') + Word(0);
}

std::string Sub(uint8_t sub) { return std::string(1, static_cast<char>(sub)); }

}  // namespace

std::string DemoOwnChildRecord(int32_t ownId, uint16_t x, uint16_t y) {
  std::string r(1777, '\0');
  r.replace(11, 4, Long(ownId + DemoKidIdOffset));
  r.replace(15, 4, Long(ownId));
  r.replace(23, 4, Long(ownId));
  r[28] = 1;  // the figure
  r[29] = 1;  // a boy
  r.replace(38, 2, Word(x));
  r.replace(40, 2, Word(y));
  r.replace(42, 2, Word(DemoSceneMap));
  r.replace(44, 17, Name17("小宝"));
  r.replace(61, 17, Name17("demo"));
  // A few carried things: two knives of the demo's item table and a
  // third item.
  r.replace(144, 5, Word(2101) + Word(21) + std::string(1, '\0'));
  r.replace(149, 5, Word(2101) + Word(22) + std::string(1, '\0'));
  r.replace(154, 5, Word(2102) + Word(1) + std::string(1, '\0'));
  return r;
}

std::vector<DemoBeat> DemoChildBeats() {
  return {
      {DemoOwnChildAtMs, 191, Sub(68) + DemoOwnChildRecord(DemoOwnId, DemoX, DemoY)},
      {DemoWalkerChildrenAtMs, 191,
       Sub(82) + Word(2) + ChildOf(DemoWalkerB, 1, 1, "石头", 660, 400) + ChildOf(DemoWalkerA, 1, 0x81, "青青", 300, 420)},
      {DemoTravellerAtMs, 191, Sub(101) + Word(1) + Traveller(DemoWalkerA, 1, 0x81, "青青", DemoTravelPlace)},
  };
}

bool DemoAnswerChildCommand(TestServer& server, const std::string& m) {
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
  return false;
}

}  // namespace testserver
