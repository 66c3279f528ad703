/*
 * Answers a client's scene change by echoing the asked map, point and direction as message 8, then
 * sending 49 and what lies on that map's ground. The map number is decoded in one place for both
 * the answer and the row's handler, which adds the lantern square's or the district's extras after
 * the scene itself has gone out.
 */
#include "demo_scene.h"
#include "demo_answers.h"

#include "demo_districts.h"
#include "demo_houses.h"
#include "demo_lying_things.h"
#include "demo_quiz_answers.h"
#include "demo_wishes.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

std::vector<std::pair<int, std::string>> DemoSceneMessages() {
  return {{8, Le(DemoSceneMap, 2) + Le(DemoX, 2) + Le(DemoY, 2) + std::string(1, static_cast<char>(DemoDirection))},
          {49, std::string()}};
}

void SendDemoScene(TestServer& server) {
  for (const auto& [type, payload] : DemoSceneMessages()) server.Send(type, payload);
}

uint16_t DemoRequestedMap(const std::string& m) {
  if (m.empty()) return 0;
  const size_t at = static_cast<uint8_t>(m[0]) == 93 ? 1 : 5;
  // Seven bytes must follow the header, so type 93 needs 8 bytes in all and type 8 needs 12.
  // AnswerDemoSceneRequest relies on this check when it cuts the same seven bytes.
  if (m.size() < at + 7) return 0;
  return static_cast<uint16_t>(static_cast<uint8_t>(m[at]) | static_cast<uint8_t>(m[at + 1]) << 8);
}

bool AnswerDemoSceneRequest(TestServer& server, const std::string& m) {
  const uint16_t map = DemoRequestedMap(m);
  // The lantern square has its own scene map in the demo data.
  if (map != DemoYardMap && map != DemoLanternSquare && map != DemoDistrictMap && !IsDemoTownMap(map)) return false;
  const size_t at = static_cast<uint8_t>(m[0]) == 93 ? 1 : 5;
  server.Send(8, m.substr(at, 7));
  server.Send(49, std::string());
  SendDemoGroundOfMap(server, map);
  return true;
}

DemoSpot DemoSpotBelow(const std::string& name) {
  const databuilder::DemoPlace p = databuilder::DemoPlaceOf(name);
  // A cell is 48 units wide and 24 reaches its middle: a place at cell (10, 9) gives x 10 * 48 +
  // 24 = 504 and y (9 + 1) * 48 + 24 = 504.
  return {p.Map, static_cast<uint16_t>(p.X * 48 + 24), static_cast<uint16_t>((p.Y + 1) * 48 + 24)};
}

bool IsDemoTownMap(int64_t map) {
  if (map == DemoSceneMap) return true;
  for (const databuilder::DemoDistrict& d : databuilder::DemoDistricts())
    if (map == d.Map) return true;
  return false;
}

DemoAnswerSet DemoSceneRows() {
  DemoAnswerSet set{"demo_scene.cpp", {}};
  // The demo's yard and the lantern square (its wishes and riddles come
  // with it), and the district's houses.
  const auto scene = +[](DemoCall& c) {
    const std::string& m = c.Message();
    if (AnswerDemoSceneRequest(c.server, m) && DemoRequestedMap(m) == DemoLanternSquare) {
      SendDemoWishLights(c.server);
      SendDemoLanternRiddles(c.server);
    }
    if (DemoRequestedMap(m) == DemoDistrictMap) SendDemoDistrict(c.server, c.OwnId());
    return true;
  };
  set.AddTypes("scene", {8, 93}, DemoWhen::Always, scene);
  return set;
}

}  // namespace testserver
