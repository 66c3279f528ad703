#include "demo_children.h"
#include "demo_answers.h"

#include "demo_events.h"
#include "demo_farm.h"
#include "demo_scene.h"
#include "demo_wedding.h"
#include "script.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

std::string ChildName17(const std::string& name) {
  std::string s(1, static_cast<char>(name.size()));
  s += name;
  s.resize(17, '\0');
  return s;
}

// A child of the child list (39 bytes) beside its parent, in state 0.
std::string DemoChildOf(int32_t parent, uint8_t face, uint8_t look, const std::string& name, uint16_t x, uint16_t y) {
  return Le(parent + DemoKidIdOffset, 4) + std::string(1, static_cast<char>(face)) +
         std::string(1, static_cast<char>(look)) + Le(0, 2) + Le(0, 2) + Le(0, 2) + ChildName17(name) + std::string(1, '\0') +
         Le(0, 2) + std::string(1, '\0') + Le(x, 2) + Le(y, 2) + Le(0, 2);
}

// A traveller (35 bytes) in state 5 at a place, just set out.
std::string DemoTraveller(int32_t parent, uint8_t face, uint8_t look, const std::string& name, uint16_t place) {
  return Le(parent + DemoKidIdOffset, 4) + std::string(1, static_cast<char>(face)) +
         std::string(1, static_cast<char>(look)) + Le(0, 2) + Le(0, 2) + Le(0, 2) + ChildName17(name) + std::string(1, '\x05') +
         Le(place, 2) + std::string(1, '\0') + Le(0, 2);
}

std::string ChildSub(uint8_t sub) { return std::string(1, static_cast<char>(sub)); }

// A child of the nursery's list (63 bytes): key, guardian flag (mother),
// sex, stage, not taken back, birth, names, closeness of both parents.
std::string NurseryChild(uint16_t key, uint8_t sex, uint8_t stage, const std::string& name, uint8_t father, uint8_t mother) {
  return Le(key, 2) + std::string(1, '\x01') + std::string(1, static_cast<char>(sex)) +
         std::string(1, static_cast<char>(stage)) + std::string(1, '\0') + Le(40000, 4) + ChildName17(name) +
         ChildName17("demo") + ChildName17("柳青") + std::string(1, static_cast<char>(father)) +
         std::string(1, static_cast<char>(mother));
}

std::string NurseryVisit(uint16_t key, double father, double mother) {
  std::string s = Le(key, 2);
  s.append(reinterpret_cast<const char*>(&father), 8);
  s.append(reinterpret_cast<const char*>(&mother), 8);
  return s;
}

// The bytes of a request from offset at, as text for a printed line.

}  // namespace

std::string DemoOwnChildRecord(int32_t ownId, uint16_t x, uint16_t y) {
  std::string r(1777, '\0');
  r.replace(11, 4, Le(ownId + DemoKidIdOffset, 4));
  // The demo character (a man) is the father and the guardian; the
  // mother is nobody of the demo world.
  r.replace(19, 4, Le(ownId, 4));
  r.replace(23, 4, Le(ownId, 4));
  r[28] = 1;  // the figure
  r[29] = 1;  // a boy
  r.replace(38, 2, Le(x, 2));
  r.replace(40, 2, Le(y, 2));
  r.replace(42, 2, Le(DemoSceneMap, 2));
  r.replace(44, 17, ChildName17("小宝"));
  r.replace(61, 17, ChildName17("demo"));
  // A few carried things: two knives of the demo's item table and a
  // third item.
  r.replace(144, 5, Le(2101, 2) + Le(21, 2) + std::string(1, '\0'));
  r.replace(149, 5, Le(2101, 2) + Le(22, 2) + std::string(1, '\0'));
  r.replace(154, 5, Le(2102, 2) + Le(1, 2) + std::string(1, '\0'));
  return r;
}

std::string DemoFarmChildRecord(int32_t ownId) {
  std::string r = DemoOwnChildRecord(ownId, databuilder::kDemoFarmStartX + 40, databuilder::kDemoFarmStartY);
  r.replace(42, 2, Le(databuilder::kDemoFarmMap, 2));
  r.replace(159, 5, Le(databuilder::kDemoAxe, 2) + Le(1, 2) + std::string(1, '\x64'));
  return r;
}

std::vector<DemoBeat> DemoChildBeats() {
  return {
      {DemoOwnChildAtMs, 191, ChildSub(68) + DemoOwnChildRecord(DemoOwnId, DemoX, DemoY)},
      {DemoWalkerChildrenAtMs, 191,
       ChildSub(82) + Le(2, 2) + DemoChildOf(DemoWalkerB, 1, 1, "石头", 660, 400) + DemoChildOf(DemoWalkerA, 1, 0x81, "青青", 300, 420)},
      {DemoTravellerAtMs, 191, ChildSub(101) + Le(1, 2) + DemoTraveller(DemoWalkerA, 1, 0x81, "青青", DemoTravelPlace)},
  };
}

bool DemoAnswerChildCommand(TestServer& server, const std::string& m, int32_t ownId) {
  return DemoAnswerChildCommand(server, m, DecodeRequest(m), ownId);
}

bool DemoAnswerChildCommand(TestServer& server, const std::string& m, const DecodedRequest& d, int32_t ownId) {
  if (m.size() < 2 || static_cast<uint8_t>(m[0]) != 164) return false;
  const auto number = [&d](const char* field) { return std::to_string(DecodedNumber(d, field)); };
  const auto sub = static_cast<uint8_t>(m[1]);
  const int32_t kid = ownId + DemoKidIdOffset;
  // The nursery's visit or take-back list (asked by its list's rows 1 and
  // 2): the children list, then the parents' last visits.
  if (sub == 6) {
    server.Send(191, ChildSub(67) + std::string(1, '\x03') + NurseryChild(7, 1, 1, "小宝", 12, 14) +
                         NurseryChild(8, 2, 3, "小玉", 8, 16) + NurseryChild(9, 1, 5, "大牛", 16, 16));
    // Early January dates: their texts ("2026/1/4,12:00") end inside the
    // child view, whose values start right of the middle.
    server.Send(191, ChildSub(84) + std::string(1, '\x02') + NurseryVisit(7, 46026.5, 0.5) + NurseryVisit(8, 0, 46025.25));
    if (server.OnLine) server.OnLine("nursery (164/6): children list (191/67) and visits (191/84) sent");
    return true;
  }
  if (sub == 24) {
    // 寄放小孩: the own child stays in the nursery and leaves the map.
    server.Send(191, ChildSub(78) + Le(kid, 4));
    if (server.OnLine) server.OnLine("nursery (164/24): the own child left in the nursery (191/78)");
    return true;
  }
  if (sub == 7 && m.size() >= 4) {
    // 接回小孩 of 小宝 (child 7): he comes back, beside the nursery keeper
    // where the player asked; the other children stay where they are.
    const bool own = DecodedNumber(d, "child") == 7;
    if (own) {
      const DemoSpot keeper = DemoSpotBelow("育婴婆婆");
      server.Send(191, ChildSub(68) + DemoOwnChildRecord(ownId, keeper.X, keeper.Y), SendOptions{Form::Long});
    }
    if (server.OnLine)
      server.OnLine("nursery (164/7): take back child " + number("child") + (own ? ", 小宝 comes back (191/68)" : ""));
    return true;
  }
  // Equip and take off: the answer names the same item and slot.
  if ((sub == 10 || sub == 11) && m.size() >= 8) {
    server.Send(191, ChildSub(sub == 10 ? 71 : 72) + Le(kid, 4) + m.substr(2, 6));
    if (server.OnLine)
      server.OnLine("child command (164/" + std::to_string(sub) + "): " + (sub == 10 ? "put on " : "took off ") +
                    number("item") + " slot " + number("slot"));
    return true;
  }
  // Items given to the child or taken back: the same whole entries.
  if ((sub == 8 || sub == 9) && m.size() >= 7) {
    const std::string entries = m.substr(2, (m.size() - 2) / 5 * 5);
    server.Send(191, ChildSub(sub == 8 ? 69 : 70) + entries);
    if (server.OnLine)
      server.OnLine("child command (164/" + std::to_string(sub) + "): " + std::to_string(entries.size() / 5) +
                    (sub == 8 ? " items given" : " items taken back"));
    return true;
  }
  // To market: the child sets off.
  if (sub == 15 && m.size() >= 5) {
    server.Send(191, ChildSub(76) + Le(kid, 4) + std::string(1, '\x05'));
    if (server.OnLine)
      server.OnLine("child command (164/15): to market by leg " + number("leg") + " with " + number("items") +
                    " items");
    return true;
  }
  // Work: the child takes the work kind as its state.
  if (sub == 16 && m.size() >= 4) {
    const auto kind = static_cast<uint8_t>(DecodedNumber(d, "work"));
    if (kind >= 1 && kind <= 4) server.Send(191, ChildSub(76) + Le(kid, 4) + std::string(1, static_cast<char>(kind)));
    if (server.OnLine)
      server.OnLine("child command (164/16): work kind " + std::to_string(kind) + " zone " + number("zone") +
                    " with " + number("with"));
    return true;
  }
  if (sub == 18 || sub == 19) {
    server.Send(191, ChildSub(sub == 18 ? 86 : 87));
    if (server.OnLine) server.OnLine(std::string("child command (164/") + std::to_string(sub) + "): " + (sub == 18 ? "kept resources" : "picked drops") + " set");
    return true;
  }
  if (sub == 25 || sub == 26) {
    if (server.OnLine)
      server.OnLine("child command (164/" + std::to_string(sub) + "): " +
                    (DecodedNumber(d, "all") == 1 ? "all" : "listed"));
    return true;
  }
  if (sub == 28 && m.size() >= 4) {
    if (server.OnLine) server.OnLine("child report (164/28): next leg " + number("leg"));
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
    server.Send(191, ChildSub(65) + Le(ownId + DemoKidIdOffset, 4) + name);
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
    const auto count = static_cast<size_t>(DecodedNumber(d, "count"));
    const std::string records = DecodedText(d, "records");
    std::string line = "child shopping (164/14): route " + number("route");
    // (item, quantity) records.
    for (size_t i = 0; i < count && 4 * i + 4 <= records.size(); ++i)
      line += ", " + std::to_string(U16At(records, 4 * i)) + " x " + std::to_string(U16At(records, 4 * i + 2));
    if (server.OnLine) server.OnLine(line);
    return true;
  }
  if (sub == 17) {
    if (server.OnLine) server.OnLine("child command (164/17): stop working");
    return true;
  }
  return false;
}

DemoAnswerSet DemoChildrenRows() {
  DemoAnswerSet set{"demo_children.cpp", {}};
  const auto childCommands = +[](DemoCall& c) {
    return DemoAnswerChildCommand(c.server, c.Message(), c.Decoded(), c.OwnId());
  };
  set.AddTypes("child commands", {164}, DemoWhen::InGame, childCommands);
  return set;
}

}  // namespace testserver
