// The map objects: slots from the object file, hit tests, the per-frame
// search, the NPC and creature lists and objects the server places.
#include <gtest/gtest.h>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_npcmanager.h"
#include "chars/gk_role.h"
#include "features/housing/qel_homehandle.h"
#include "world/map/event_scene_fixture.h"
#include "world/map/vrn_scenehandle.h"

namespace {

using ObjectsTest = EventSceneTest;

// Both records name slot 7. The later one replaces the earlier, while Count still goes up per
// record, so it reads 2 with one slot in use. Code that needs the used slots has to ask Used() and
// cannot loop up to Count.
TEST_F(ObjectsTest, ARecordGoesIntoItsSlotAndTheCountIsTheRecordCount) {
  TTev_Object first = Object(7, MapNpcObject, 1, 1);
  first.Name = "first";
  TTev_Object second = Object(7, MapNpcObject, 4, 5);
  second.Name = "second";
  Load({first, second}, {});
  EXPECT_EQ(MapObjects->Count, 2);
  const TTev_Object& o = MapObjects->Slots[7];
  EXPECT_EQ(o.Name, "second");
  EXPECT_EQ(o.X, 4);
  EXPECT_EQ(o.Index, 7);
  EXPECT_EQ(MapObjects->FindFreeSlot(), 0);
  EXPECT_FALSE(MapObjects->Slots[0].Used());
}

// LoadMap takes over the new number even when the map has no objects, and it empties the slots
// together with the NPC and creature lists. Entries of the last map would otherwise refer to slots
// that are free.
TEST_F(ObjectsTest, AMapWithoutObjectsLeavesNothingOfTheLastOne) {
  Load({Object(1, MapNpcObject, 1, 1), Object(2, MapCreatureObject, 1, 1)}, {});
  ASSERT_EQ(Events().NpcCount, 1);
  MapObjects->LoadMap(4242);
  EXPECT_EQ(MapObjects->LoadedMap, 4242);
  EXPECT_EQ(MapObjects->Count, 0);
  EXPECT_FALSE(MapObjects->Slots[1].Used());
  EXPECT_EQ(Events().NpcCount, 0);
  EXPECT_EQ(Events().CreatureCount, 0);
}

TEST_F(ObjectsTest, TheHeaderNameDecidesTheCellSize) {
  struct Case {
    const char* header;
    int32_t cell;
  };
  for (const Case& c : {Case{"TownMap", 48}, Case{"townmap", 48}, Case{"Maps", 20}, Case{"Scene", 20}, Case{"", 20}}) {
    Load({}, {}, c.header);
    EXPECT_EQ(Events().CellSize(), c.cell) << c.header;
  }
}

// Contains works from the cell size of the loaded map and from the own character's state, not from
// the object alone. That is why the same Object() arguments give different answers below after a
// disguise or another Load.
TEST_F(ObjectsTest, HitAreasOfTriggerAreasAndCentredKinds) {
  Load({}, {});
  struct Case {
    uint8_t kind;
    int32_t x, y;
    bool hit;
  };
  // Cell (2, 3) starts at pixel (96, 144). A trigger area runs from there over 48 by 96 pixels
  // with the far edges left out, so x 143 hits and 144 misses. The centred kinds have that pixel
  // in their middle: 23 pixels sideways and 47 up or down still hit, 24 and 48 do not.
  const Case cases[] = {
      {MapTriggerArea, 96, 144, true},   {MapTriggerArea, 143, 239, true},  {MapTriggerArea, 144, 144, false},
      {MapTriggerArea, 95, 144, false},  {MapTriggerArea, 96, 240, false},  {MapNpcObject, 96 + 23, 144 - 47, true},
      {MapNpcObject, 96 - 23, 144 + 47, true}, {MapNpcObject, 96 + 24, 144, false}, {MapNpcObject, 96, 144 - 48, false},
      {MapEncounterArea, 96, 144, true}, {MapCreatureObject, 96 - 24, 144, false},
  };
  for (const Case& c : cases) {
    TTev_Object o = Object(0, c.kind, 2, 3);
    EXPECT_EQ(o.Contains(c.x, c.y), c.hit) << int(c.kind) << " " << c.x << "," << c.y;
  }
  // Column -1 means no place on the map. Plain arithmetic would put the area's corner at -1 * 48 =
  // -48 and the point would hit, so the negative column has to be ruled out separately.
  TTev_Object nowhere = Object(0, MapTriggerArea, -1, 3);
  EXPECT_FALSE(nowhere.Contains(-48, 144));
  // A disguise hides from NPCs, creatures and encounters, not from doors.
  for (uint16_t item : {23045, 23046}) {
    OwnRole->WornSlots[7].ItemId = item;
    EXPECT_FALSE(Object(0, MapNpcObject, 2, 3).Contains(96, 144));
    EXPECT_TRUE(Object(0, MapTriggerArea, 2, 3).Contains(96, 144));
  }
  // The worn item must go first, or it would hide the encounter area by itself and SpecialFigure
  // would not be put to the test.
  OwnRole->WornSlots[7].ItemId = 0;
  Own().SpecialFigure = 1;
  EXPECT_FALSE(Object(0, MapEncounterArea, 2, 3).Contains(96, 144));
  Own().SpecialFigure = 0;
  // Scene maps count 20-pixel cells.
  Load({}, {}, "Scene");
  // Here the corner is (2 * 20, 3 * 20) = (40, 60). The point (96, 204) of the next check would
  // lie inside the area if cells still had 48 pixels.
  EXPECT_TRUE(Object(0, MapTriggerArea, 2, 3).Contains(40, 60));
  EXPECT_FALSE(Object(0, MapTriggerArea, 2, 3).Contains(96, 144 + 60));
}

// On a home map Contains does more than answer: for a door whose event leads to another map it
// writes the target into HouseState, even if the door then refuses the hit. A target that divides
// by 100 is no house and hits. A house hits when an entry of Houses lists it with Kind 1.
TEST_F(ObjectsTest, DoorsOfHomeMapsMarkTheHoverAndKeepOutOfClosedHouses) {
  databuilder::EventPackSpec pack;
  TTev_Effect toHouse = Effect(3);
  toHouse.TargetMap = 23001;
  TTev_Effect toStreet = Effect(3);
  toStreet.TargetMap = 23000;
  pack.Events = {Event({}, {0}), Event({}, {1})};
  pack.Effects = {toHouse, toStreet};
  Load({}, pack, "Home");
  Own().MapNumber = 21005;
  struct Case {
    std::vector<int32_t> events;
    bool enterable;
    bool hit;
    int32_t hovered;
  };
  const Case cases[] = {
      {{}, false, false, 0},        // no event: no door
      {{0}, false, false, 23001},  // a house the role may not enter
      {{0}, true, true, 23001},
      {{1}, false, true, 23000},   // a whole hundred is no single house
  };
  for (const Case& c : cases) {
    // Contains writes these two fields. The second and third case expect the same 23001, so a mark
    // left over from one would let the other pass unnoticed.
    HouseState->DoorHovered = false;
    HouseState->HoveredHouseMap = 0;
    Rqel_EmptySpace house;
    house.Kind = c.enterable ? 1 : 0;
    house.HouseMaps = {23001, 23002};
    HouseState->Houses = {house};
    TTev_Object door = Object(0, MapTriggerArea, 2, 3, c.events);
    EXPECT_EQ(door.Contains(40, 60), c.hit) << c.hovered;
    EXPECT_EQ(HouseState->DoorHovered, c.hovered != 0);
    EXPECT_EQ(HouseState->HoveredHouseMap, c.hovered);
  }
  // Elsewhere the same door is a plain trigger area.
  Own().MapNumber = 1305;
  HouseState->DoorHovered = false;
  EXPECT_TRUE(Object(0, MapTriggerArea, 2, 3).Contains(40, 60));
  EXPECT_FALSE(HouseState->DoorHovered);
}

// The records come in the order 5, 2, 9 and the answer in the order 2, 5. The return value is 1
// for the hand or -1 for none and is no count: two areas are found here and it is still 1.
TEST_F(ObjectsTest, FindObjectsAtListsInSlotOrderAndShowsTheHandOverWalkableTriggerAreas) {
  Load({Object(5, MapTriggerArea, 2, 3), Object(2, MapTriggerArea, 1, 2), Object(9, MapNpcObject, 20, 20)}, {},
       "Scene");
  SceneMap->SetWalkGrid(20, 20);
  std::vector<int32_t> out = {99};
  // (40, 60) lies in both areas; the mouse at (41, 61) over walkable ground.
  EXPECT_EQ(Events().FindObjectsAt(40, 60, out, 41, 61), 1);
  EXPECT_EQ(out, (std::vector<int32_t>{2, 5}));
  SceneMap->SetBlocked(3, 2, true);  // row 61 / 20, column 41 / 20
  EXPECT_EQ(Events().FindObjectsAt(40, 60, out, 41, 61), -1);
  EXPECT_EQ(Events().FindObjectsAt(0, 0, out, 300, 300), -1);
  EXPECT_TRUE(out.empty());
}

// The search walks only the used slots; what it finds must be what a walk
// over every slot finds, in the same order, wherever the points lie and
// however the slots were filled.
TEST_F(ObjectsTest, FindObjectsAtAnswersAsAWalkOverEverySlot) {
  // The reference answer: ascending slot numbers, with no use of the list of used slots that the
  // search relies on.
  const auto everySlot = [](int32_t x, int32_t y) {
    std::vector<int32_t> found;
    for (size_t i = 0; i < MapObjects->Slots.size(); ++i)
      if (MapObjects->Slots[i].Used() && MapObjects->Slots[i].Contains(x, y)) found.push_back(static_cast<int32_t>(i));
    return found;
  };
  const auto triggerAreaAt = [](int32_t x, int32_t y) {
    for (const TTev_Object& o : MapObjects->Slots)
      if (o.Used() && o.ObjType == MapTriggerArea && o.Contains(x, y)) return 1;
    return -1;
  };
  struct Point {
    int32_t x, y;
  };
  // Map corners and edges, points inside several overlapping objects, just
  // outside them, and far off the map.
  const Point points[] = {{0, 0},     {-1, -1},  {47, 95},  {48, 96},  {40, 60},   {39, 59},     {41, 61},
                          {63, 83},   {64, 84},  {96, 144}, {72, 120}, {100, 150}, {3999, 3999}, {-500, 20}};
  // The hand is compared on scene maps, whose ground the test makes walkable.
  const auto compareAll = [&](const char* when) {
    std::vector<int32_t> out;
    for (const Point& p : points) {
      const int32_t hand = Events().FindObjectsAt(p.x, p.y, out, p.x, p.y);
      if (Events().SceneUnits) { EXPECT_EQ(hand, triggerAreaAt(p.x, p.y)) << when << " " << p.x << "," << p.y; }
      EXPECT_EQ(out, everySlot(p.x, p.y)) << when << " " << p.x << "," << p.y;
    }
  };
  TTev_Object nowhere = Object(41, MapNpcObject, -1, 3);
  const std::vector<TTev_Object> objects = {
      Object(3199, MapNpcObject, 2, 3),     Object(5, MapTriggerArea, 2, 3), Object(0, MapTriggerArea, 0, 0),
      Object(2, MapTriggerArea, 1, 2),      Object(40, MapEncounterArea, 2, 3), Object(17, MapCreatureObject, 2, 3),
      nowhere,                              Object(9, MapNpcObject, 199, 199)};
  for (const char* header : {"Scene", "TestMap"}) {
    Load(objects, {}, header);
    SceneMap->SetWalkGrid(300, 300);
    compareAll(header);
  }
  Load(objects, {}, "Scene");
  std::vector<int32_t> out;
  Events().FindObjectsAt(40, 60, out, 40, 60);
  // Slots 9 and 41 hold objects too, but 9 stands at cell 199 and 41 has no place on the map.
  EXPECT_EQ(out, (std::vector<int32_t>{0, 2, 5, 17, 40, 3199}));
  // An object the server places goes into the first free slot and is found
  // in its slot's turn.
  MapObjects->Spare.Width = 48;
  MapObjects->Spare.Height = 96;
  // 1 byte, 2 skipped, id 10001, cell (2, 3), dir 2, 2 skipped, "NPC", no events.
  Events().AddServerObject(41, std::string("\0\0\0\x11\x27\x02\0\x03\0\x02\0\0\x03NPC\0", 17));
  ASSERT_TRUE(MapObjects->Slots[1].Used());
  Events().FindObjectsAt(40, 60, out, 40, 60);
  EXPECT_EQ(out, (std::vector<int32_t>{0, 1, 2, 5, 17, 40, 3199}));
  compareAll("server object");
  // A damaged file keeps its whole records; a map without objects keeps none.
  const auto whole = databuilder::MapObjectFileRaw("Scene", {Object(6, MapTriggerArea, 2, 3), Object(4, MapNpcObject, 2, 3)});
  // One missing byte spoils the second record, slot 4, so slot 6 alone remains. The objects of the
  // earlier load are gone as well.
  const std::vector<uint8_t> cut(whole.begin(), whole.end() - 1);
  EXPECT_NE(MapObjects->ReadObjects(cut.data(), cut.size()), "");
  Events().FindObjectsAt(40, 60, out, 40, 60);
  EXPECT_EQ(out, (std::vector<int32_t>{6}));
  compareAll("damaged file");
  MapObjects->LoadMap(4242);
  compareAll("no objects");
  // UsedSlots has to follow the slots through a load, a server object, a broken-off read and a map
  // without objects. A stale entry would make the search visit a freed slot, a lacking one would
  // hide an object.
  EXPECT_TRUE(MapObjects->UsedSlots().empty());
}

// Text numbers are taken over for an NPC whose event is off and has no conditions. Of {7, -1, 9}
// the -1 becomes 0 in its place, giving 7, 0, 9 and then zeros up to nine entries.
TEST_F(ObjectsTest, TalkOnlyNpcsCarryTheirTextNumbers) {
  databuilder::EventPackSpec pack;
  TTev_Event off = Event({}, {0});
  off.Status = 0;
  TTev_Event withCondition = off;
  // Condition 0 is one that holds, so what rules this event out is having a condition, not failing
  // it.
  withCondition.Conditions = {0};
  pack.Events = {off, Event({}, {0}), withCondition};
  pack.Conditions = {AlwaysHolds()};
  TTev_Effect talk = Effect(1);
  talk.Numbers = {7, -1, 9};
  pack.Effects = {talk};
  TTev_Object creature = Object(4, MapCreatureObject, 6, 7, {0});
  creature.Name = "wolf";
  Load({Object(1, MapNpcObject, 2, 3, {0}), Object(2, MapNpcObject, 2, 3, {1}), Object(3, MapNpcObject, 2, 3, {2}),
        creature},
       pack);
  ASSERT_EQ(Events().NpcCount, 3);
  EXPECT_EQ(Events().NpcEntries[0].TalkTexts, (std::array<int32_t, 9>{7, 0, 9, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Events().NpcEntries[0].Index, 1);
  EXPECT_EQ(Events().NpcEntries[0].Id, 101);
  // An event that is on, or one with conditions, gives no text numbers.
  EXPECT_EQ(Events().NpcEntries[1].TalkTexts, (std::array<int32_t, 9>{}));
  EXPECT_EQ(Events().NpcEntries[2].TalkTexts, (std::array<int32_t, 9>{}));
  ASSERT_EQ(Events().CreatureCount, 1);
  EXPECT_EQ(Events().CreatureEntries[0].Name, "wolf");
  EXPECT_EQ(Events().CreatureEntries[0].X, 6);
}

// Slots are taken in ascending order, so of 805 NPCs those in slots 0 to 799 get an entry and the
// last five get none.
TEST_F(ObjectsTest, TheNpcListEndsAtEightHundred) {
  std::vector<TTev_Object> objects;
  for (int32_t i = 0; i < 805; ++i) objects.push_back(Object(i, MapNpcObject, i, 1));
  Load(objects, {});
  EXPECT_EQ(Events().NpcCount, 800);
  EXPECT_EQ(Events().NpcEntries[799].Index, 799);
}

// Code 0 asks for nothing: the first case passes although the money is 0 and the value 500. Code
// 60 compares money with the value, so 10 fails and 600 holds. The own id 100 and the worn
// disguise refuse the object even with no requirement set.
TEST_F(ObjectsTest, CreatureRequirements) {
  struct Case {
    const char* name;
    int32_t ownId;
    uint16_t worn8;
    uint8_t req1, req2;
    int32_t money;
    bool meets;
  };
  const Case cases[] = {
      {"none", 77, 0, 0, 0, 0, true},          {"test account id", 100, 0, 0, 0, 0, false},
      {"disguise", 77, 23046, 0, 0, 0, false}, {"first fails", 77, 0, 60, 0, 10, false},
      {"first holds", 77, 0, 60, 0, 600, true}, {"second fails", 77, 0, 0, 60, 10, false},
  };
  for (const Case& c : cases) {
    Own().Id = c.ownId;
    OwnRole->WornSlots[7].ItemId = c.worn8;
    OwnRole->Money = static_cast<uint32_t>(c.money);
    TTev_Object o = Object(3, MapCreatureObject, 1, 1);
    o.Req1Code = c.req1;
    o.Req1Value = 500;
    o.Req2Code = c.req2;
    o.Req2Value = 500;
    Load({o}, {});
    EXPECT_EQ(Events().CheckObjectRequirements(3), c.meets) << c.name;
  }
  EXPECT_FALSE(Events().CheckObjectRequirements(3200));
}

TEST_F(ObjectsTest, DamagedObjectFilesStopKeepingTheWholeRecords) {
  const auto whole = databuilder::MapObjectFileRaw("TestMap", {Object(1, MapNpcObject, 1, 1), Object(2, MapNpcObject, 2, 2)});
  std::vector<uint8_t> cut(whole.begin(), whole.end() - 1);
  auto badSlot = whole;
  // 34 bytes come before the records. Halving the rest finds the second record only while both
  // have names and event lists of the same length.
  const size_t second = 34 + (whole.size() - 34) / 2;  // equal records
  // A record starts with its slot number, low byte first, so these two bytes read 0x0C80.
  badSlot[second] = 0x80;
  badSlot[second + 1] = 0x0C;  // slot 3200
  for (const auto* bytes : {&cut, &badSlot}) {
    EXPECT_NE(MapObjects->ReadObjects(bytes->data(), bytes->size()), "");
    EXPECT_EQ(MapObjects->Count, 1);
    EXPECT_TRUE(MapObjects->Slots[1].Used());
    EXPECT_FALSE(MapObjects->Slots[2].Used());
  }
  // 20 bytes do not even hold the 34 that come before the records, so none is read, and the object
  // kept by the previous read is gone too.
  EXPECT_NE(MapObjects->ReadObjects(whole.data(), 20), "");
  EXPECT_EQ(MapObjects->Count, 0);
}

// A server object shows up in three places: the slot, a new NPC entry and a new character in
// NpcList. The object keeps its cell, X = 3, while the character stands at pixels, 3 * 48 = 144.
TEST_F(ObjectsTest, TheServerPlacesAnNpcObjectInTheFirstFreeSlot) {
  Load({Object(0, MapNpcObject, 1, 1)}, {});
  // The slot's last object leaves its second point and looks behind.
  MapObjects->Slots[1].Point2X = 9;
  MapObjects->Slots[1].Looks1[0] = 3;
  const int32_t npcsBefore = NpcList->Count;
  // 1 byte, 2 skipped, id 10001, cell (3, 4), dir 2, 2 skipped, "NPC", events 7 and 1.
  const std::string payload = std::string("\0\0\0\x11\x27\x03\0\x04\0\x02\0\0\x03NPC\x02\x07\0\x01\0", 21);
  Events().AddServerObject(41, payload);
  const TTev_Object& o = MapObjects->Slots[1];
  EXPECT_EQ(o.Id, 10001);
  EXPECT_EQ(o.X, 3);
  EXPECT_EQ(o.Y, 4);
  EXPECT_EQ(o.Dir, 2);
  EXPECT_EQ(o.Name, "NPC");
  EXPECT_EQ(o.ObjType, MapNpcObject);
  EXPECT_EQ(o.Events, (std::vector<int32_t>{7, 1}));
  // The two leftovers go back to different values, 0 for the point and 255 for the look, so
  // filling the slot with zeros would not do.
  EXPECT_EQ(o.Point2X, 0);
  EXPECT_EQ(o.Looks1[0], 255);
  EXPECT_EQ(MapObjects->Count, 2);
  ASSERT_EQ(Events().NpcCount, 2);
  EXPECT_EQ(Events().NpcEntries[1].Id, 10001);
  ASSERT_EQ(NpcList->Count, npcsBefore + 1);
  EXPECT_EQ(NpcList->At(npcsBefore)->NpcId, 10001);
  EXPECT_EQ(NpcList->At(npcsBefore)->X, 3 * 48);
  // Other sub-codes and cut payloads place nothing.
  Events().AddServerObject(42, payload);
  // The whole payload has 21 bytes: 13 up to and with the name length, 3 for the name, 1 for the
  // event count and 2 for each event. Cut to 20, the last event lacks its high byte, and the
  // object is dropped as a whole, not placed with one event.
  Events().AddServerObject(41, payload.substr(0, 20));
  EXPECT_EQ(MapObjects->Count, 2);
  EXPECT_FALSE(MapObjects->Slots[2].Used());
}

}  // namespace
