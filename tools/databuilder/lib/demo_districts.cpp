#include "demo_districts.h"

#include "platform/code_page.h"
#include "demo_farm.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace databuilder {

namespace {

// The stand cells of a district, filled row by row: three rows four cells
// apart, the middle column (the road from the door) left free.
constexpr int32_t kDistrictStandColumns[] = {4, 8, 12, 20, 24, 28};
constexpr int32_t kDistrictStandRows[] = {8, 12, 16};
// A door among a district's services stands on the top row beside the way
// back, off every walk between the people: one among the stands lay on the
// straight line to the cell below it, so a walk past took the player
// through. It keeps its stand's turn, so the people after it stay where
// they stand.
constexpr int32_t kDistrictDoorColumns[] = {12, 20, 8, 24};

TTev_Effect DistrictSceneChange(uint16_t map, int32_t x, int32_t y, uint8_t dir) {
  TTev_Effect e;
  e.Type = 3;
  e.TargetMap = map;
  e.TargetX = x;
  e.TargetY = y;
  e.TargetDir = dir;
  return e;
}

DemoWorld BuildDemoDistricts() {
  DemoWorld world;
  world.Village = DemoVillageEvents();
  std::vector<TTev_Object>& village = world.Village.Objects;
  EventPackSpec& pack = world.Village.Pack;
  int32_t doorSlot = kDemoDistrictDoorSlot;
  for (const DemoDistrict& d : DemoDistricts()) {
    std::vector<TTev_Object>& here = world.Districts[d.Map];
    size_t stand = 0, door = 0;
    for (const std::string& name : d.Services) {
      bool found = false;
      // Every object of the name moves (two lottery sellers share one).
      for (auto it = village.begin(); it != village.end();) {
        if (it->Name != name) {
          ++it;
          continue;
        }
        if (stand >= std::size(kDistrictStandColumns) * std::size(kDistrictStandRows))
          throw std::logic_error("district " + std::string(d.Name) + " has no stand left for " + name);
        // Its stand is its one cell: a builder that gave it another (or a
        // patrol point about one) would keep a cell where it does not stand.
        if (it->X != kDemoNoCell || it->Y != kDemoNoCell || it->Point2X != 0 || it->Point2Y != 0)
          throw std::logic_error(name + " of district " + std::string(d.Name) + " is made with a cell of its own");
        TTev_Object o = std::move(*it);
        it = village.erase(it);
        if (o.ObjType == MapTriggerArea) {
          if (door >= std::size(kDistrictDoorColumns))
            throw std::logic_error("district " + std::string(d.Name) + " has no door place left for " + name);
          o.X = kDistrictDoorColumns[door++];
          o.Y = kDemoDistrictBackY;
        } else {
          o.X = kDistrictStandColumns[stand % std::size(kDistrictStandColumns)];
          o.Y = kDistrictStandRows[stand / std::size(kDistrictStandColumns)];
        }
        ++stand;
        here.push_back(std::move(o));
        found = true;
      }
      if (!found) throw std::logic_error("no village object named " + name + " for district " + d.Name);
    }
    // The village's door leads to the district's arrival cell; the
    // district's door at its top leads back to the cell below the village's.
    const int32_t in = AddDemoEffectEvent(pack, DistrictSceneChange(d.Map, kDemoDistrictArrivalX, kDemoDistrictArrivalY, 4));
    const int32_t out = AddDemoEffectEvent(pack, DistrictSceneChange(1000, d.DoorX, d.DoorY + 1, 4));
    village.push_back(DemoObject(doorSlot++, MapTriggerArea, d.DoorX, d.DoorY, 1, d.Name, {in}));
    here.push_back(DemoObject(kDemoDistrictDoorSlot, MapTriggerArea, kDemoDistrictBackX, kDemoDistrictBackY, 1, "回村", {out}));
  }
  for (const TTev_Object& o : village)
    if (o.X == kDemoNoCell) throw std::logic_error("no district names " + o.Name + ", which has no cell");
  for (const DemoWayBack& w : DemoWayBacks()) {
    const auto door = std::find_if(village.begin(), village.end(), [&w](const TTev_Object& o) { return o.Name == w.Door; });
    if (door == village.end()) throw std::logic_error(std::string("no village door ") + w.Door);
    const int32_t out = AddDemoEffectEvent(pack, DistrictSceneChange(1000, door->X, door->Y + 1, 4));
    world.SideMaps[w.Map].push_back(DemoObject(kDemoDistrictDoorSlot, MapTriggerArea, w.X, w.Y, 1, "回村", {out}));
  }
  // The farm, reached from the farm keeper on the harbour, leads back to the
  // cell below his stand.
  const std::vector<TTev_Object>& harbour = world.Districts[kDemoHarbourDistrictMap];
  const auto keeper = std::find_if(harbour.begin(), harbour.end(), [](const TTev_Object& o) { return o.Name == "农场管事"; });
  if (keeper == harbour.end()) throw std::logic_error("no farm keeper on the harbour");
  const int32_t farmOut = AddDemoEffectEvent(pack, DistrictSceneChange(kDemoHarbourDistrictMap, keeper->X, keeper->Y + 1, 4));
  world.SideMaps[kDemoFarmMap].push_back(
      DemoObject(kDemoDistrictDoorSlot, MapTriggerArea, kDemoFarmBackX, kDemoFarmBackY, 1, kDemoFarmBackName, {farmOut}));
  return world;
}

}  // namespace

const std::vector<DemoDistrict>& DemoDistricts() {
  static const std::vector<DemoDistrict> districts = {
      {kDemoMarketMap, "集市街", 14, 24, 8,
       {"彩票商", "兑奖使者", "每日登入", "Q宝管家", "Q宝商人", "佣兵商人", "月老", "育婴婆婆", "告白榜", "活动司仪",
        "活动使者"}},
      {kDemoGamesMap, "游艺馆", 15, 29, 8, {"游戏总管", "骰子庄家", "拉霸机", "问答先生", "生肖摊", "题目牌"}},
      {kDemoHarbourDistrictMap, "码头", 16, 34, 8,
       {"车马管事", "船坞管事", "物流中心", "造船厂管事", "渡口船夫", "镖局老板", "海上总坛使者", "农场管事", "鲨鱼师傅"}},
      {kDemoContestMap, "会武场", 17, 39, 8,
       {"总坛", "总坛看守员", "帮会总管", "名门之战使者", "群英会使者", "比武传令官", "比武总管", "比武司仪",
        "英雄战场使者", "英雄战道", "冠军王使者", "跨服使者", "试炼使者"}},
      {kDemoMastersMap, "名师堂", 18, 44, 8,
       {"武功记录员", "武馆教头", "传功长老", "五行道长", "武学宗师", "技能删除师", "圣兽坛", "马厩教头", "狱卒",
        "鱼池"}},
  };
  return districts;
}

const std::vector<DemoWayBack>& DemoWayBacks() {
  // A few steps right of where the door's scene change sets the player, on
  // open ground, the board standing just above the cell.
  static const std::vector<DemoWayBack> ways = {
      {1305, "门", 6, 7, 272, 272},
      {2808, "灯会", 15, 9, 704, 368},
      {21000, "房屋区", 21, 10, 992, 416},
  };
  return ways;
}

const DemoWorld& DemoWorldEvents() {
  static const DemoWorld world = BuildDemoDistricts();
  return world;
}

const std::vector<TTev_Object>& DemoMapObjects(uint16_t map) {
  static const std::vector<TTev_Object> none;
  const DemoWorld& world = DemoWorldEvents();
  if (map == 1000) return world.Village.Objects;
  // The farm is a ground map of its own with its way back.
  if (map == kDemoFarmMap) return world.SideMaps.at(kDemoFarmMap);
  const auto it = world.Districts.find(map);
  return it == world.Districts.end() ? none : it->second;
}

namespace {

template <class Pred>
DemoPlace FindPlace(Pred pred) {
  const DemoWorld& world = DemoWorldEvents();
  for (const TTev_Object& o : world.Village.Objects)
    if (pred(o)) return {1000, o.X, o.Y};
  for (const auto& [map, objects] : world.Districts)
    for (const TTev_Object& o : objects)
      if (pred(o)) return {map, o.X, o.Y};
  return {};
}

}  // namespace

DemoPlace DemoPlaceOf(const std::string& name) {
  return FindPlace([&name](const TTev_Object& o) { return o.Name == name; });
}

uint16_t DemoMapOfSlot(int32_t slot) {
  return FindPlace([slot](const TTev_Object& o) { return o.Index == slot; }).Map;
}

DemoPlace DemoPlaceOfId(int32_t id) {
  return FindPlace([id](const TTev_Object& o) { return o.ObjType == MapNpcObject && o.Id == id; });
}

Command DemoPlacesCommand() {
  return {"demo-places", "demo-places  (map, cell, kind and name of every object of the demo village and districts)",
          [](int argc, char**) {
            if (argc != 0) {
              std::fputs("usage: databuilder demo-places\n", stderr);
              return 2;
            }
            const DemoWorld& world = DemoWorldEvents();
            const auto print = [](uint16_t map, const TTev_Object& o) {
              const char* kind = o.ObjType == MapNpcObject        ? "person"
                                 : o.ObjType == MapTriggerArea    ? "door"
                                 : o.ObjType == MapCreatureObject ? "creature"
                                 : o.ObjType == MapEncounterArea  ? "encounter"
                                                                  : "other";
              std::printf("%u\t%d,%d\t%s\t%s\n", map, o.X, o.Y, kind, CodePage::GbkToUtf8(o.Name).c_str());
            };
            for (const TTev_Object& o : world.Village.Objects) print(1000, o);
            for (const auto& [map, objects] : world.Districts)
              for (const TTev_Object& o : objects) print(map, o);
            return 0;
          }};
}

}  // namespace databuilder
