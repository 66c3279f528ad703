#include "demo_farm_answers.h"
#include "demo_answers.h"

#include <algorithm>

#include "demo_children.h"
#include "demo_districts.h"
#include "demo_events.h"
#include "demo_farm.h"
#include "demo_life.h"
#include "script.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

using databuilder::kDemoFarmMap;

void FarmLine(TestServer& server, const std::string& text) {
  if (server.OnLine) server.OnLine(text);
}

std::string RoastedList(const std::vector<uint16_t>& grill) {
  std::string s;
  for (uint16_t id : grill) s += Le(id, 2);
  return s;
}

// A resource-area record: item, owner, area, foot point, action.
std::string AreaRecord(uint16_t item, int32_t owner, uint16_t area, uint16_t x, uint16_t y, uint8_t action) {
  return Le(item, 2) + Le(static_cast<uint32_t>(owner), 4) + Le(area, 2) + Le(x, 2) + Le(y, 2) +
         B(action);
}

// The chicken the campfire holds, roasting from the start.
constexpr uint16_t kChicken = databuilder::kDemoCampfireChicken;
// What a step of gathering yields: wood for trees, ore for ore, a fish.
constexpr uint16_t kWood = 34902, kOre = 34901;

}  // namespace

uint16_t DemoFarmKeeperMap() { return databuilder::DemoPlaceOf("农场管事").Map; }

DemoFarmPoint DemoCampfirePoint() {
  const databuilder::DemoPlace keeper = databuilder::DemoPlaceOf("农场管事");
  return {static_cast<uint16_t>(keeper.X * 48 - 96), static_cast<uint16_t>(keeper.Y * 48 + 24)};
}

DemoFarmPoint DemoWishTreePoint() {
  // Clear of the stands' rows, below the first lane's eastern half.
  return {22 * 48 + 24, 15 * 48 + 24};
}

std::vector<std::pair<int, std::string>> DemoFarmMessages(int32_t event, int32_t ownId) {
  return DemoFarmMessages(DefaultDemoState().Grill, event, ownId);
}

std::vector<std::pair<int, std::string>> DemoFarmMessages(std::vector<uint16_t>& grill, int32_t event, int32_t ownId) {
  switch (event) {
    case databuilder::kDemoCampfireEvent:
      // The own fire (food 4, a chicken; a big fire), lit anew.
      grill = {kChicken};
      return {{184, B(25) + Le(static_cast<uint32_t>(ownId), 4)},
              {184, B(20) + Le(static_cast<uint32_t>(ownId), 4) + Le(DemoCampfirePoint().X, 2) +
                        Le(DemoCampfirePoint().Y, 2) + B(4) + B(0)}};
    case databuilder::kDemoWishTreeEvent:
    {
      // The tree of the keeper's map, dark until a wish; 柳青's castle
      // nearly done and 石磊's begun.
      const DemoFarmPoint tree = DemoWishTreePoint();
      const auto castleY = static_cast<uint16_t>(tree.Y + 96);
      return {{184, B(162) + Le(DemoFarmKeeperMap(), 2) + Le(tree.X, 2) + Le(tree.Y, 2) + Le(0, 2)},
              {184, B(90) + Le(DemoWalkerA, 4) + Le(tree.X + 220, 2) + Le(castleY, 2) + B(1) +
                        B(85) + Le(DemoWalkerB, 4) + Le(tree.X - 60, 2) + Le(castleY, 2) + B(2) +
                        B(30)}};
    }
    case databuilder::kDemoFarmTripEvent: {
      std::string areas = AreaRecord(59334, ownId, 501, 1500, 560, 1) + AreaRecord(59001, ownId, 502, 1300, 1000, 1) +
                          AreaRecord(59601, ownId, 503, 1600, 1000, 1) + AreaRecord(59521, DemoWalkerA, 504, 420, 640, 1);
      // Plot 1 grows (stage 3), plot 2 is sown and waits for the hoe, plots
      // 3 and 4 are empty for the seeds.
      const std::string plots =
          B(3) + Le(59601, 2) + B(2) + B(1) + Le(59601, 2) + B(0) + std::string(8, '\0');
      return {{8, Le(kDemoFarmMap, 2) + Le(databuilder::kDemoFarmStartX, 2) +
                      Le(databuilder::kDemoFarmStartY, 2) + B(4)},
              {49, std::string()},
              {109, B(1) + B(1) + B(41) + B(1) + B(2) + B(1) + B(44) + B(1) + B(3) +
                        B(1) + B(41) + B(1)},
              {108, plots},
              {189, B(2) + areas}};
    }
    default:
      return {};
  }
}

bool DemoAnswerFarm(TestServer& server, const std::string& m, int32_t ownId) {
  return DemoAnswerFarm(server, DemoStateOf(server).Grill, m, DecodeRequest(m), ownId);
}

bool DemoAnswerFarm(TestServer& server, std::vector<uint16_t>& grill, const std::string& m, const DecodedRequest& d,
                    int32_t ownId) {
  if (m.size() < 2) return false;
  const auto number = [&d](const char* field) { return DecodedNumber(d, field); };
  const auto type = static_cast<uint8_t>(m[0]);
  const auto sub = static_cast<uint8_t>(m[1]);
  if (type == 107) {
    const std::string answer = DemoEventAnswer(d);
    if (answer.size() > 4) {
      const auto event = static_cast<int32_t>(LeAt(answer, 0, 2));
      const auto messages = DemoFarmMessages(grill, event, ownId);
      for (const auto& [t, payload] : messages) server.Send(t, payload);
      // The own child 小宝 comes along to the farm with an axe, to cut its
      // trees (the kids menu's 练习技能, 伐木).
      if (event == databuilder::kDemoFarmTripEvent)
        server.Send(191, std::string(1, '\x44') + DemoFarmChildRecord(ownId), SendOptions{Form::Long});
      if (!messages.empty()) FarmLine(server, "farm keeper: event " + std::to_string(event) + " answered");
    }
    return false;
  }
  const auto own = static_cast<uint32_t>(ownId);
  if (type == 152) {
    switch (sub) {
      case 17:
        server.Send(184, B(22) + Le(own, 4));
        FarmLine(server, "campfire (152/17): food on the own fire");
        return true;
      case 18:
        server.Send(184, B(26) + RoastedList(grill));
        FarmLine(server, "campfire (152/18): the grill of " + std::to_string(number("owner")) + " opens with " +
                             std::to_string(grill.size()) + " item(s)");
        return true;
      case 19:
        FarmLine(server, "campfire (152/19): the grill is left");
        return true;
      case 20: {
        const auto item = static_cast<uint16_t>(number("item"));
        if (grill.size() < 10 && m.size() >= 11) {
          grill.push_back(item);
          // The piece leaves the bag (items used up: id, second key, extra
          // byte, count) before the grill lists it, which refills its grid
          // from the bag.
          server.Send(11, m.substr(6, 5) + B(1));
          server.Send(184, B(27) + Le(item, 2));
        }
        FarmLine(server, "campfire (152/20): roasts item " + std::to_string(item));
        return true;
      }
      case 21: {
        const auto item = static_cast<uint16_t>(number("item"));
        const auto it = std::find(grill.begin(), grill.end(), item);
        if (it != grill.end()) {
          grill.erase(it);
          server.Send(184, B(28) + Le(item, 2));
        }
        FarmLine(server, "campfire (152/21): takes item " + std::to_string(item));
        return true;
      }
      case 91:
        // A hand on the castle: ten percent more.
        server.Send(184, B(91) + m.substr(2, 4) + B(95));
        FarmLine(server, "sand castle (152/91): work on " + std::to_string(number("castle")));
        return true;
      case 162:
        server.Send(184, B(163) + Le(own, 4) + m.substr(2));
        FarmLine(server, "wish tree (152/162): a wish of " + std::to_string(m.size() - 2) + " bytes");
        return true;
      default:
        return false;
    }
  }
  if (type == 90 && m.size() >= 9) {
    // The work's step (1 start, 2 step, 3 stop), its kind and zone.
    const auto step = static_cast<uint8_t>(number("kind")), kind = static_cast<uint8_t>(number("b")),
               zone = static_cast<uint8_t>(number("c"));
    if (step == 2) {
      const uint16_t item = kind == 1 ? kWood : kind == 3 ? kOre : databuilder::kDemoRoastFish;
      server.Send(100, Le(item, 2) + B(1) + B(kind - 1) + B(10) + Le(100, 4));
    }
    FarmLine(server, "gathering (90): " + std::string(step == 1 ? "start" : step == 2 ? "step" : "stop") +
                         " kind " + std::to_string(kind) + " zone " + std::to_string(zone));
    return true;
  }
  if (type == 91 && m.size() >= 4) {
    const auto plot = static_cast<uint8_t>(number("a"));
    const auto seed = static_cast<uint16_t>(number("value"));
    server.Send(102, Le(own, 4) + B(plot) + Le(seed, 2) + B(1));
    FarmLine(server, "sowing (91): plot " + std::to_string(plot) + " seed " + std::to_string(seed));
    return true;
  }
  if (type == 92 && m.size() >= 7) {
    const auto plot = static_cast<uint8_t>(number("a")), step = static_cast<uint8_t>(number("b"));
    if (step == 2) server.Send(100, Le(databuilder::kDemoRiceSeed, 2) + B(2) + B(4) + B(10) + Le(100, 4));
    FarmLine(server, "farming (92): plot " + std::to_string(plot) + (step == 2 ? " harvested" : " farmed"));
    return true;
  }
  // The practice's first word is the area it works in.
  const auto area = number("w1");
  if (type == 160 && (sub == 7 || (sub == 4 && area >= 501 && area <= 504))) {
    FarmLine(server, sub == 4 ? "resource area (160/4): work of kind " + std::to_string(number("skill")) + " in area " +
                                    std::to_string(area)
                              : "resource area (160/7): workers of area " + std::to_string(number("area")));
    return true;
  }
  return false;
}

DemoAnswerSet DemoFarmAnswersRows() {
  DemoAnswerSet set{"demo_farm_answers.cpp", {}};
  const auto farm = +[](DemoCall& c) {
    return DemoAnswerFarm(c.server, c.state.Grill, c.Message(), c.Decoded(), c.OwnId());
  };
  set.AddTypes("farm", {90, 91, 92, 107, 160}, DemoWhen::InGame, farm);
  // The campfire, the sand castle and the wish tree.
  set.AddSubs("farm", 152, {17, 18, 19, 20, 21, 91, 162}, DemoWhen::InGame, farm);
  return set;
}

}  // namespace testserver
