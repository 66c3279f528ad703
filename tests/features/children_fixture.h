// The children's tables over the map-character services: the two child
// tables, the route tables with one line across map 1000 (codes 121/122)
// and a walk through city 1300, the own character (id 7) on map 1000, and
// builders of the family message's records.
#pragma once

#include <string>

#include "chars/chars_fixture.h"
#include "child_routes.h"
#include "features/family/child_route.h"
#include "features/family/mir_childmanager.h"
#include "features/family/mir_kidmanager.h"
#include "support/ground_fixture.h"
#include "support/temp_dir.h"

class ChildrenTest : public CharsTest {
 protected:
  static constexpr int32_t kKid = TMir_ChildManager::KidIdOffset;

  ChildrenTest() {
    std::vector<databuilder::ChildLineSpec> lines = {
        databuilder::StraightChildLine(2, 1000, 1300, 100, 500, 100 + 19 * 130, 500)};
    std::vector<std::vector<databuilder::CityEntrySpec>> blocks(5);
    blocks[1] = {{1300, 100, 100}, {1300, 230, 100}, {1300, 360, 100}, {1305, 500, 500}, {1305, 630, 500}};
    const auto lineBytes = databuilder::ChildLineFile(lines);
    const auto cityBytes = databuilder::CityChildFile(blocks);
    routes.LoadRoutes(std::string(lineBytes.begin(), lineBytes.end()));
    routes.LoadCities(std::string(cityBytes.begin(), cityBytes.end()));
    routes.BuildCityLists();
    KidRoutes = &routes;
    KidInfoTable = &kids;
    ChildTable = &children;
    scene.MapNumber = 1000;
    Own().MapNumber = 1000;
    Own().PlaceAt(400, 400, 4);
  }
  ~ChildrenTest() override {
    ChildTable = nullptr;
    KidInfoTable = nullptr;
    KidRoutes = nullptr;
  }

  static std::string W(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
  static std::string L(int32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
    return s;
  }
  static std::string Name17(const std::string& name) {
    std::string s(1, static_cast<char>(name.size()));
    s += name;
    s.resize(17, '\0');
    return s;
  }
  // A 39-byte child record.
  static std::string ChildRec(int32_t id, uint8_t state, uint16_t x, uint16_t y, const std::string& name = "kid",
                              uint16_t npc = 0) {
    return L(id) + std::string{1, 2} + W(0) + W(0) + W(0) + Name17(name) + std::string(1, static_cast<char>(state)) +
           W(0) + std::string(1, '\0') + W(x) + W(y) + W(npc);
  }
  // A 35-byte traveller record.
  static std::string TravelRec(int32_t id, uint8_t state, uint16_t place, uint8_t seconds,
                               const std::string& name = "trav") {
    return L(id) + std::string{1, 2} + W(0) + W(0) + W(0) + Name17(name) + std::string(1, static_cast<char>(state)) +
           W(place) + std::string(1, static_cast<char>(seconds)) + W(0);
  }
  // A 1777-byte own child record at (x, y) of map 1000.
  static std::string OwnRec(uint16_t x, uint16_t y, const std::string& name = "baby") {
    std::string r(TMir_ChildManager::OwnChildRecordSize, '\0');
    r.replace(11, 4, L(kOwnId + kKid));
    r.replace(15, 4, L(kOwnId));
    r.replace(23, 4, L(kOwnId));
    r[28] = 3;
    r[29] = static_cast<char>(0x81);
    r.replace(38, 2, W(x));
    r.replace(40, 2, W(y));
    r.replace(42, 2, W(1000));
    r.replace(44, 17, Name17(name));
    r.replace(99, 5, W(1111) + W(1) + std::string(1, '\x05'));  // worn slot 1
    r.replace(109, 5, W(3333) + W(1) + std::string(1, '\0'));   // worn slot 3
    r[1748] = 1;
    r.replace(1754, 4, L(500));
    return r;
  }
  // A known player with a child flag and its character on the map.
  Tgk_Man& Parent(int32_t id, int32_t x, int32_t y) {
    players.GetByIndex(players.AddPlayer(id))->HasChild = 1;
    Tgk_Man& m = Man(id);
    m.PlaceAt(x, y, 4);
    m.MapNumber = 1000;
    return m;
  }
  TMir_ChildMan* Child(int32_t id) { return children.GetByIndex(children.IndexOfId(id)); }
  void Frame(uint32_t tick) {
    At(tick);
    children.Update(tick);
  }

  TChild_Route routes;
  TMir_KidManager kids;
  TMir_ChildManager children;
};
