#include "demo_world_map.h"
#include "demo_answers.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

std::string MarkerEntry(uint16_t map, uint16_t x, uint16_t y) { return Le(map, 2) + Le(x, 2) + Le(y, 2); }

}  // namespace

std::string DemoMapMarkers() {
  // One on the demo's ground map north of the middle, one on the western
  // plain: both on the world map's first page.
  return MarkerEntry(1000, 1600, 800) + MarkerEntry(6000, 6400, 9600);
}

std::vector<DemoBeat> DemoWorldMapBeats() {
  return {{3000, 20, std::string(1, '\x05') + "江湖快讯：少林寺方丈召集群雄，共商武林大事。"}};
}

DemoAnswerSet DemoWorldMapRows() {
  DemoAnswerSet set{"demo_world_map.cpp", {}};
  const auto mapMarkers = +[](DemoCall& c) {
    c.server.Send(149, DemoMapMarkers());
    return true;
  };
  set.AddTypes("map markers", {122}, DemoWhen::Always, mapMarkers);
  return set;
}

}  // namespace testserver
