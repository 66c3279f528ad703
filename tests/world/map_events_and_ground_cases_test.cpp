// Cases for the free-cell rings and grid, the walkable-cell snap, the map
// object slots and the ground item look-ups, written from the behaviour the
// players and followers rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "chars/gk_manmanager.h"
#include "stage/gk_gameset.h"
#include "ui/gk_menuhandler.h"
#include "support/ground_fixture.h"
#include "support/temp_dir.h"
#include "world/gk_scenectrl.h"
#include "world/ground/tev_draw.h"
#include "world/map/event_scene_fixture.h"
#include "world/map/gk_mapctrl.h"
#include "world/ground_items_fixture.h"

namespace {

// ---- the ring search on a grid ----------------------------------------------------

class FreeCellCases : public ::testing::Test {
 protected:
  // RemakeGroundMap leaves a fresh map in the global GroundMap, and the destructor deletes it, so
  // a test must not delete it or keep a pointer to it.
  FreeCellCases() : data(dir.path()) {
    ScopedDataDir::RemakeGroundMap();
    GroundMap->Width = 100;
    GroundMap->Height = 100;
  }
  // Tests set MapCharacters to a roster on their own stack, which is gone by now, so the pointer
  // is dropped here.
  ~FreeCellCases() override {
    MapCharacters = nullptr;
    delete GroundMap;
    GroundMap = nullptr;
  }
  // Takes map cells and stores by x, then y, relative to the grid's origin. The cell must lie
  // inside the grid: a negative difference turns into a huge index through the cast.
  void Set(int32_t cx, int32_t cy, int16_t value) {
    v.Grid[static_cast<size_t>(cx - v.GridOriginX)][static_cast<size_t>(cy - v.GridOriginY)] = value;
  }
  TempDir dir;
  ScopedDataDir data;
  Tgk_MapCtrl v;
};

// A ring of radius r has 8 * r cells, and its four sides take 2 * r each, so that no corner is
// offered twice. For radius 1 the top ends at (10, 9), and the corner (11, 9) comes last with the
// right side.
TEST_F(FreeCellCases, RingCandidatesGoTopLeftBottomRight) {
  // Radius 1 around (10, 10), then radius 2: the order in which cells are offered.
  const std::vector<std::pair<int32_t, int32_t>> ring1 = {{9, 9},   {10, 9},  {9, 10},  {9, 11},
                                                          {11, 11}, {10, 11}, {11, 10}, {11, 9}};
  const std::vector<std::pair<int32_t, int32_t>> ring2 = {
      {8, 8},   {9, 8},   {10, 8},  {11, 8},  {8, 9},  {8, 10}, {8, 11},  {8, 12},
      {12, 12}, {11, 12}, {10, 12}, {9, 12},  {12, 11}, {12, 10}, {12, 9}, {12, 8}};
  const struct {
    int32_t r;
    const std::vector<std::pair<int32_t, int32_t>>* order;
  } rings[] = {{1, &ring1}, {2, &ring2}};
  for (const auto& ring : rings) {
    v.Grid = {};
    v.GridOriginX = 0;
    v.GridOriginY = 0;
    // Each taken cell (blocked, a character, reserved) passes the search on.
    const int16_t taken[] = {Tgk_MapCtrl::CellBlocked, Tgk_MapCtrl::CellCharacter, Tgk_MapCtrl::CellReserved};
    // Each pass takes the cell just found, so the next pass has to offer the following one. The
    // three taken values go round with i % 3.
    for (size_t i = 0; i < ring.order->size(); ++i) {
      v.FindFreeOnRing(10, 10, ring.r);
      ASSERT_EQ(v.FoundCount, 1) << ring.r << " #" << i;
      EXPECT_EQ(v.FoundList[0].X, (*ring.order)[i].first) << ring.r << " #" << i;
      EXPECT_EQ(v.FoundList[0].Y, (*ring.order)[i].second) << ring.r << " #" << i;
      Set((*ring.order)[i].first, (*ring.order)[i].second, taken[i % 3]);
    }
    v.FindFreeOnRing(10, 10, ring.r);
    EXPECT_EQ(v.FoundCount, 0) << ring.r;
  }
}

// Centre and result use different measures: the centre is given in map cells, the found cell
// counts from the grid's origin. With origin (20, 30), cell (24, 34) comes back as (4, 4), and the
// origin has to be added to get the map cell again.
TEST_F(FreeCellCases, RingCellsOutsideTheGridAreSkippedAndFoundCellsAreRelative) {
  v.Grid = {};
  v.GridOriginX = 0;
  v.GridOriginY = 0;
  v.FindFreeOnRing(0, 0, 1);  // top and left edges lie outside
  ASSERT_EQ(v.FoundCount, 1);
  EXPECT_EQ(v.FoundList[0].X, 1);
  EXPECT_EQ(v.FoundList[0].Y, 1);
  v.GridOriginX = 20;
  v.GridOriginY = 30;
  v.FindFreeOnRing(25, 35, 1);
  ASSERT_EQ(v.FoundCount, 1);
  EXPECT_EQ(v.FoundList[0].X, 4);  // (24, 34) relative to the origin
  EXPECT_EQ(v.FoundList[0].Y, 4);
  v.FindFreeOnRing(122, 132, 1);  // the whole ring beyond the grid's far corner
  EXPECT_EQ(v.FoundCount, 0);
}

TEST_F(FreeCellCases, TheGridMarksCharactersOfTheOwnMapAndBlockedCellsWin) {
  Tgk_ManManager roster;
  MapCharacters = &roster;
  const struct {
    int32_t id, cx, cy;
    uint16_t map;
  } men[] = {{1, 60, 60, 5},   // the own character
             {2, 62, 60, 5},   // on the own map
             {3, 64, 60, 6},   // on another map: not marked
             {4, 66, 60, 5}};  // on a blocked cell: blocked
  for (const auto& m : men) {
    Tgk_Man& man = *roster.GetByIndex(roster.AddMan(m.id));
    if (m.id == 1) roster.OwnMan = &man;
    man.MapNumber = m.map;
    man.SetPosition(m.cx * 16 + 3, m.cy * 16 + 5);
  }
  // A set walk bit means that the cell is blocked, not that it can be walked on.
  GroundMap->SetWalkBit(66 * 16, 60 * 16, true);
  GroundMap->SetWalkBit(70 * 16, 61 * 16, true);

  v.BuildGridAt(20, 20);
  EXPECT_EQ(v.GridOriginX, 20);
  EXPECT_EQ(v.GridOriginY, 20);
  EXPECT_EQ(v.GridAt(60, 60), Tgk_MapCtrl::CellCharacter);  // the own character too
  EXPECT_EQ(v.GridAt(62, 60), Tgk_MapCtrl::CellCharacter);
  EXPECT_EQ(v.GridAt(64, 60), Tgk_MapCtrl::CellFree);
  EXPECT_EQ(v.GridAt(66, 60), Tgk_MapCtrl::CellBlocked);
  EXPECT_EQ(v.GridAt(70, 61), Tgk_MapCtrl::CellBlocked);
  EXPECT_EQ(v.GridAt(61, 61), Tgk_MapCtrl::CellFree);

  // Around the own character: origin its cell minus 50, itself left out.
  v.BuildGridAroundOwn();
  // 60 - 50 = 10 on both axes. The own cell reads free in this grid, while BuildGridAt marked it
  // like any other character of the map.
  EXPECT_EQ(v.GridOriginX, 10);
  EXPECT_EQ(v.GridOriginY, 10);
  EXPECT_EQ(v.GridAt(60, 60), Tgk_MapCtrl::CellFree);
  EXPECT_EQ(v.GridAt(62, 60), Tgk_MapCtrl::CellCharacter);
  EXPECT_EQ(v.GridAt(66, 60), Tgk_MapCtrl::CellBlocked);

  // A character beyond the grid's 101 cells is not marked.
  v.BuildGridAt(63, 63);
  // The men stand in row 60, three above the origin row 63. Their relative row would be -3, so the
  // marking must leave them out and not write there.
  EXPECT_EQ(v.GridAt(64, 63), Tgk_MapCtrl::CellFree);
}

// The search begins at ring 1, so the point leaves (50, 50) even though that cell is empty. (49,
// 49) is taken by the other character and (50, 49) comes next. The place inside the cell is kept:
// y goes from 800 + 11 to 784 + 11 = 795.
TEST_F(FreeCellCases, MovingAPointAvoidsCharactersOfTheOwnMap) {
  Tgk_ManManager roster;
  MapCharacters = &roster;
  Tgk_Man& own = *roster.GetByIndex(roster.AddMan(1));
  roster.OwnMan = &own;
  own.MapNumber = 5;
  own.SetPosition(30 * 16 + 1, 30 * 16 + 1);
  // A character on the first candidate of the point at (50, 50).
  Tgk_Man& other = *roster.GetByIndex(roster.AddMan(2));
  other.MapNumber = 5;
  other.SetPosition(49 * 16 + 8, 49 * 16 + 8);
  int32_t x = 50 * 16 + 2, y = 50 * 16 + 11;
  EXPECT_TRUE(v.MoveToFreeCell(x, y, 50));
  EXPECT_EQ(x, 50 * 16 + 2);  // the second candidate (50, 49)
  EXPECT_EQ(y, 49 * 16 + 11);
}

// Unlike MoveToFreeCell, the snap puts the point on the middle of the new cell. For the first
// offset (1, 0) the result is 41 * 16 + 8 = 664 and 40 * 16 + 8 = 648; the 3 and 13 of the start
// are lost.
TEST_F(FreeCellCases, SnapTriesTheTwentyEightOffsetsInTheirOrder) {
  // Nearest first: straight steps of 1, the diagonals, straight steps of 2, the eight mixed ones,
  // the far diagonals, straight steps of 3. Where several cells are open, this order decides.
  const std::pair<int32_t, int32_t> offsets[] = {
      {1, 0},  {0, -1}, {-1, 0}, {0, 1},   {1, 1},   {1, -1}, {-1, 1},  {-1, -1}, {2, 0},  {0, -2},
      {-2, 0}, {0, 2},  {2, 1},  {2, -1},  {1, -2},  {-1, -2}, {-2, -1}, {-2, 1},  {-1, 2}, {1, 2},
      {2, 2},  {2, -2}, {-2, 2}, {-2, -2}, {3, 0},   {0, -3}, {-3, 0},  {0, 3}};
  const int32_t cx = 40, cy = 40;
  GroundMap->SetWalkBit(cx * 16, cy * 16, true);
  for (size_t k = 0; k < std::size(offsets); ++k) {
    int32_t x = cx * 16 + 3, y = cy * 16 + 13;
    v.SnapToWalkableCell(x, y);
    EXPECT_EQ(x, (cx + offsets[k].first) * 16 + 8) << "#" << k;
    EXPECT_EQ(y, (cy + offsets[k].second) * 16 + 8) << "#" << k;
    GroundMap->SetWalkBit((cx + offsets[k].first) * 16, (cy + offsets[k].second) * 16, true);
  }
  // All 28 blocked: the point stays although (3, 3) away is open.
  int32_t x = cx * 16 + 3, y = cy * 16 + 13;
  v.SnapToWalkableCell(x, y);
  EXPECT_EQ(x, cx * 16 + 3);
  EXPECT_EQ(y, cy * 16 + 13);
}

// The answer true does not mean that the point has moved: for kinds 6 and 8 both calls leave it
// untouched and still return true.
TEST_F(FreeCellCases, MapsWithoutACellGridLeaveThePointAndAnswerTrue) {
  Tgk_SceneCtrl scene;
  GameScene = &scene;
  for (const int32_t kind : {6, 8}) {
    scene.SceneKind = kind;
    int32_t x = 321, y = 654;
    EXPECT_TRUE(v.MoveToFreeCell(x, y, 50)) << kind;
    EXPECT_EQ(x, 321) << kind;
    EXPECT_EQ(y, 654) << kind;
    EXPECT_TRUE(v.MoveToFreeCellNear(x, y, 50)) << kind;
    EXPECT_EQ(x, 321) << kind;
    EXPECT_EQ(y, 654) << kind;
  }
  // GameScene is global and scene lives on this stack, and the fixture does not reset this
  // pointer.
  GameScene = nullptr;
}

// ---- map object slots ---------------------------------------------------------------

using MapObjectSlotCases = EventSceneTest;

TEST_F(MapObjectSlotCases, ClearFreesEverySlotAndFreeSlotIsTheLowest) {
  Load({Object(0, MapNpcObject, 1, 1, {3}), Object(1, MapTriggerArea, 2, 2, {4}), Object(3, MapNpcObject, 3, 3)}, {});
  EXPECT_EQ(MapObjects->Count, 3);
  EXPECT_EQ(MapObjects->FindFreeSlot(), 2);
  MapObjects->Clear();
  EXPECT_EQ(MapObjects->Count, 0);
  EXPECT_EQ(MapObjects->FindFreeSlot(), 0);
  for (const int32_t slot : {0, 1, 3}) {
    const TTev_Object& o = MapObjects->Slots[static_cast<size_t>(slot)];
    EXPECT_FALSE(o.Used()) << slot;
    EXPECT_EQ(o.X, 0) << slot;
    EXPECT_EQ(o.Y, 0) << slot;
    EXPECT_EQ(o.Index, 0) << slot;
    EXPECT_EQ(o.ObjType, 0) << slot;
    EXPECT_TRUE(o.Events.empty()) << slot;
    EXPECT_TRUE(o.Name.empty()) << slot;
  }
  // FindFreeSlot goes by the Id of the slots and not by Count, which still reads 0 here. An Id of
  // -1 marks a slot as free.
  for (auto& o : MapObjects->Slots) o.Id = 1;
  EXPECT_EQ(MapObjects->FindFreeSlot(), -1);
  MapObjects->Slots[3199].Id = -1;
  EXPECT_EQ(MapObjects->FindFreeSlot(), 3199);
}

TEST_F(MapObjectSlotCases, ARecordReadIntoASlotKeepsItsSlotNumberAndEvents) {
  TTev_Object o = Object(9, MapCreatureObject, 4, 5, {11, 12, 13});
  o.Req1Code = 2;
  o.Req1Op = 1;
  o.Req1Value = -7;
  o.Req2Code = 3;
  o.Req2Op = 2;
  o.Req2Value = 70000;
  // Read as signed, these 16 bits would be -1, which marks a free slot, and the object would
  // vanish.
  o.Id = 65535;  // 16 bits unsigned in the file
  Load({Object(9, MapNpcObject, 1, 1, {1}), o}, {});
  const TTev_Object& s = MapObjects->Slots[9];
  EXPECT_EQ(MapObjects->Count, 2);
  EXPECT_EQ(s.Index, 9);
  EXPECT_EQ(s.Id, 65535);
  EXPECT_EQ(s.ObjType, MapCreatureObject);
  EXPECT_EQ(s.Events, (std::vector<int32_t>{11, 12, 13}));  // replaced, not appended
  EXPECT_EQ(s.Req1Code, 2);
  EXPECT_EQ(s.Req1Value, -7);
  EXPECT_EQ(s.Req2Op, 2);
  EXPECT_EQ(s.Req2Value, 70000);
}

TEST_F(MapObjectSlotCases, AFullListEndsTheScanForBothKinds) {
  // 501 creatures, then an NPC: the creature list stops at 500 and the NPC
  // behind it gets no entry; the same the other way round after 801 NPCs.
  const struct {
    uint8_t many, after;
    int32_t count;
  } cases[] = {{MapCreatureObject, MapNpcObject, 501}, {MapNpcObject, MapCreatureObject, 801}};
  for (const auto& c : cases) {
    std::vector<TTev_Object> objects;
    for (int32_t i = 0; i < c.count; ++i) objects.push_back(Object(i, c.many, i % 90, 1));
    // Slots run from 0, so this object sits right behind the last of the many, in slot 501 or 801.
    // If the scan went on after one list was full, the other would get an entry.
    objects.push_back(Object(c.count, c.after, 5, 5));
    Load(objects, {});
    if (c.many == MapCreatureObject) {
      EXPECT_EQ(Events().CreatureCount, 500);
      EXPECT_EQ(Events().NpcCount, 0);
    } else {
      EXPECT_EQ(Events().NpcCount, 800);
      EXPECT_EQ(Events().CreatureCount, 0);
    }
  }
}

TEST_F(MapObjectSlotCases, ServerObjectsKeepTwentyCharactersAndNeedAFreeSlot) {
  Load({Object(0, MapNpcObject, 1, 1)}, {});
  // 1 byte, 2 skipped, id 10002, cell (3, 4), dir 2, 2 skipped, a 25-character name, no events.
  std::string payload = std::string("\0\0\0\x12\x27\x03\0\x04\0\x02\0\0\x19", 13);
  payload += "ABCDEFGHIJKLMNOPQRSTUVWXY";
  // The name is cut to 20 characters, but the reader has to pass all 25. If it stopped after 20,
  // the letter U would be read as the number of events in place of this zero.
  payload += std::string("\0", 1);
  Events().AddServerObject(41, payload);
  ASSERT_TRUE(MapObjects->Slots[1].Used());
  EXPECT_EQ(MapObjects->Slots[1].Name, "ABCDEFGHIJKLMNOPQRST");
  EXPECT_TRUE(MapObjects->Slots[1].Events.empty());
  EXPECT_EQ(MapObjects->Slots[1].Index, 1);
  // Every slot in use: nothing is placed and no NPC entry is made.
  for (auto& o : MapObjects->Slots)
    if (!o.Used()) o.Id = 1;
  MapObjects->Count = TTev_objArray::SlotCount;
  const int32_t npcs = Events().NpcCount;
  Events().AddServerObject(41, payload);
  EXPECT_EQ(MapObjects->Count, TTev_objArray::SlotCount);
  EXPECT_EQ(Events().NpcCount, npcs);
}

// ---- ground item look-ups -------------------------------------------------------------

using GroundItemLookupCases = GroundItemsTest;

// AllocItem gives a lying item, state 0. AddItem with owner -1 gives state 16 and owner 0, and
// with owner 55 it takes the given state. lying and dropped agree in the other values looked up,
// so the state alone tells index 0 from index 1.
TEST_F(GroundItemLookupCases, LookUpsMatchEveryValueAndTheState) {
  Tgk_GroundItem* lying = items_.AllocItem(kLight, 2, 30, 40, 5);
  Tgk_GroundItem* dropped = items_.AddItem(kLight, 2, 30, 40, 5, -1, 0);
  Tgk_GroundItem* stall = items_.AddItem(kOther, 1, 70, 80, 0, 55, 23);
  ASSERT_NE(lying, nullptr);
  ASSERT_NE(dropped, nullptr);
  ASSERT_NE(stall, nullptr);
  EXPECT_EQ(lying->State, 0);
  EXPECT_EQ(dropped->State, 16);
  EXPECT_EQ(dropped->Owner, 0);
  EXPECT_EQ(stall->State, 23);
  EXPECT_EQ(stall->Owner, 55);
  const struct {
    uint16_t id, key, x, y;
    uint8_t extra, state;
    int32_t want;
  } finds[] = {{kLight, 2, 30, 40, 5, 0, 0},  {kLight, 2, 30, 40, 5, 16, 1}, {kLight, 2, 30, 40, 5, 1, -1},
               {kLight, 3, 30, 40, 5, 0, -1}, {kLight, 2, 31, 40, 5, 0, -1}, {kLight, 2, 30, 41, 5, 0, -1},
               {kLight, 2, 30, 40, 6, 0, -1}, {kOther, 1, 70, 80, 0, 23, 2}};
  for (const auto& f : finds)
    EXPECT_EQ(items_.FindItem(f.id, f.key, f.x, f.y, f.extra, f.state), f.want)
        << f.key << " " << f.x << " " << f.y << " " << int(f.extra) << " " << int(f.state);
  // Stall items are found by their state, which is 20 plus the number asked for: 23 answers to 3.
  // The owner has to match too.
  EXPECT_EQ(items_.FindStallItem(55, 3), 2);
  EXPECT_EQ(items_.FindStallItem(55, 2), -1);
  EXPECT_EQ(items_.FindStallItem(56, 3), -1);
  EXPECT_EQ(items_.IndexOf(dropped), 1);
  Tgk_GroundItem stranger;
  EXPECT_EQ(items_.IndexOf(&stranger), -1);
  EXPECT_EQ(items_.IndexOf(nullptr), -1);
}

// Marking moves a listed item from state 0 to 1 and puts one placeholder into the role's items.
// outside has state 0 as well, so it is refused just for not being in the list.
TEST_F(GroundItemLookupCases, OnlyALyingListedItemIsMarkedPending) {
  Tgk_GroundItem* dropped = items_.AddItem(kLight, 2, 30, 40, 5, -1, 0);
  Tgk_GroundItem* stall = items_.AddItem(kOther, 1, 70, 80, 0, 55, 23);
  Tgk_GroundItem outside;
  items_.MarkPending(dropped);
  items_.MarkPending(stall);
  items_.MarkPending(&outside);
  items_.MarkPending(nullptr);
  EXPECT_EQ(dropped->State, 16);
  EXPECT_EQ(stall->State, 23);
  EXPECT_EQ(outside.State, 0);
  EXPECT_EQ(role.CountItem(kLight), 0);  // no placeholder for any of them
  Tgk_GroundItem* lying = items_.AllocItem(kLight, 2, 30, 40, 5);
  items_.MarkPending(lying);
  EXPECT_EQ(lying->State, 1);
  EXPECT_EQ(role.CountItem(kLight), 1);
  items_.MarkPending(lying);  // already pending: no second placeholder
  EXPECT_EQ(role.CountItem(kLight), 1);
}

// The two drops at indexes 1 and 2 are equal, and the first match goes. The count stays at 3
// because index 2 is still in use: it is the last used index plus one, not the number of items, so
// loops up to it must expect holes.
TEST_F(GroundItemLookupCases, FreeingTheOwnDropKeepsTheHighWaterCount) {
  items_.AllocItem(kOther, 1, 1, 1, 0);
  items_.AddItem(kLight, 2, 30, 40, 5, -1, 0);
  items_.AddItem(kLight, 2, 30, 40, 5, -1, 0);
  ASSERT_EQ(items_.HighWater, 3);
  items_.RemoveOwnDropped(kLight, 2, 6);  // other extra byte: nothing
  EXPECT_EQ(items_.LiveCount, 3);
  items_.RemoveOwnDropped(kLight, 2, 5);
  EXPECT_EQ(items_.LiveCount, 2);
  EXPECT_EQ(items_.HighWater, 3);
  EXPECT_EQ(items_.FindItem(kLight, 2, 30, 40, 5, 16), 2);  // the first went
  // The next item fills the hole below the high-water count.
  Tgk_GroundItem* next = items_.AllocItem(kHeavy, 0, 5, 5, 0);
  EXPECT_EQ(items_.IndexOf(next), 1);
  EXPECT_EQ(items_.HighWater, 3);
}

// The -1 stands for all stall items of owner 55, so 1, 3 and 4 go. The highest item left is index
// 2, which makes the count 2 + 1 = 3, and the hole at 1 stays.
TEST_F(GroundItemLookupCases, ClosingEveryStallOfAnOwnerSetsTheHighWaterPastTheLastItem) {
  items_.AllocItem(kOther, 1, 1, 1, 0);       // 0
  items_.AddItem(kLight, 1, 2, 2, 0, 55, 21);  // 1
  items_.AllocItem(kOther, 1, 3, 3, 0);       // 2
  items_.AddItem(kLight, 1, 4, 4, 0, 55, 22);  // 3
  items_.AddItem(kLight, 1, 5, 5, 0, 55, 23);  // 4
  items_.RemoveItem(55, -1);
  EXPECT_EQ(items_.LiveCount, 2);
  EXPECT_EQ(items_.HighWater, 3);
  EXPECT_EQ(items_.FindStallItem(55, 1), -1);
}

// a and b have the same values, and marking b makes them differ: pending 0 finds index 0 and
// pending 1 finds index 1.
TEST_F(GroundItemLookupCases, CorpseLookUpsMatchThePendingByteAndHolesAreReused) {
  Tgk_Body* a = bodies.AddBody(0, 40001, 1, 10, 20);
  Tgk_Body* b = bodies.AddBody(0, 40001, 1, 10, 20);
  Tgk_Body* c = bodies.AddBody(kOwnId, 40002, 1, 30, 40);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(c, nullptr);
  bodies.MarkPending(b);
  bodies.MarkPending(nullptr);
  Tgk_Body outside;
  bodies.MarkPending(&outside);
  EXPECT_EQ(outside.Pending, 0);
  const struct {
    uint16_t id, key, x, y;
    uint8_t pending;
    int32_t want;
  } finds[] = {{40001, 1, 10, 20, 0, 0}, {40001, 1, 10, 20, 1, 1}, {40002, 1, 30, 40, 0, 2},
               {40002, 1, 30, 40, 1, -1}, {40001, 3, 10, 20, 0, -1}, {40001, 1, 11, 20, 0, -1},
               {40001, 1, 10, 21, 0, -1}};
  for (const auto& f : finds)
    EXPECT_EQ(bodies.FindBody(f.id, f.key, f.x, f.y, f.pending), f.want)
        << f.id << " " << f.key << " " << f.x << " " << f.y << " " << int(f.pending);
  EXPECT_EQ(bodies.IndexOf(c), 2);
  EXPECT_EQ(bodies.IndexOf(&outside), -1);
  // A hole below the high-water count is filled first.
  bodies.RemoveAt(0);
  EXPECT_EQ(bodies.LiveCount, 2);
  EXPECT_EQ(bodies.HighWater, 3);
  EXPECT_EQ(bodies.IndexOf(bodies.AddBody(0, 40003, 1, 1, 1)), 0);
  // Removing the last ones shrinks the high-water count past the holes.
  bodies.RemoveAt(1);
  // Index 1 is a hole by now. Freeing 2 therefore takes the count from 3 down past both to 1, not
  // just to 2.
  bodies.RemoveAt(2);
  EXPECT_EQ(bodies.HighWater, 1);
  bodies.ClearAll();
  EXPECT_EQ(bodies.LiveCount, 0);
  EXPECT_EQ(bodies.HighWater, 0);
  EXPECT_EQ(bodies.IndexOf(bodies.AddBody(0, 40003, 1, 1, 1)), 0);
}

// ---- random encounters ----------------------------------------------------------------

class EncounterCases : public EventSceneTest {
 protected:
  // Slot 3 gets an encounter area with rate 30, whose event 0 holds one effect. ItemTable and
  // ItemIdIndex are global, so the record and the index entry used here are saved and the
  // destructor puts them back.
  EncounterCases() {
    databuilder::EventPackSpec pack;
    pack.Events = {Event({}, {0})};
    pack.Effects = {Effect(14, 5)};
    TTev_Object field = Object(3, MapEncounterArea, 2, 3, {0});
    field.EncounterRate = 30;
    Load({field}, pack);
    savedRecord = ItemTable[1];
    savedIndex = ItemIdIndex[kItem];
    ItemIdIndex[kItem] = 1;
  }
  ~EncounterCases() override {
    ItemTable[1] = savedRecord;
    ItemIdIndex[kItem] = savedIndex;
  }
  static constexpr uint16_t kItem = 27001;
  ItemRecord savedRecord;
  uint16_t savedIndex = 0;
  // Clears the effects an earlier encounter queued, then tries the area in slot 3 once. The answer
  // is whether an encounter began.
  bool Step() {
    GameScene->ClearEffectQueue();
    return Events().Happen(3, At(3));
  }
};

// A second roll at or above the threshold fires; below it no encounter comes and EncounterMode
// becomes 1. The threshold is 50 without an item and falls by 10 per started thousand of its
// value, down to 0. For 1001 it is 30, so roll 29 is refused and roll 30 fires.
TEST_F(EncounterCases, TheEncounterItemsValueSetsTheSecondRollsThreshold) {
  const struct {
    int32_t value, threshold;
  } cases[] = {{0, 50},    {1, 40},    {1000, 40}, {1001, 30}, {2000, 30},
               {2001, 20}, {3000, 20}, {3001, 10}, {4000, 10}, {4001, 0}, {5000, 0}};
  for (const auto& c : cases) {
    for (const bool below : {true, false}) {
      // No roll lies below 0, and 0 - 1 would turn into a huge unsigned number.
      if (below && c.threshold == 0) continue;
      OwnRole->EncounterMode = 0;
      OwnRole->WalkedDistance = 800;
      OwnRole->EncounterItem = c.value != 0 ? kItem : 0;
      ItemTable[1].SetPrice(c.value);
      const uint32_t second = static_cast<uint32_t>(below ? c.threshold - 1 : c.threshold);
      script = {0, second};
      EXPECT_EQ(Step(), !below) << c.value << " roll " << second;
      EXPECT_EQ(OwnRole->EncounterMode, below ? 1 : 0) << c.value << " roll " << second;
    }
  }
}

TEST_F(EncounterCases, TheLowRateSwitchAppliesOnlyOnEncounterSafeMaps) {
  // Roll 6: refused by the low-rate switch on a safe map; elsewhere the rate
  // roll passes (6 <= 30) and the second roll (99) fires.
  const struct {
    uint16_t map;
    bool safe;
  } maps[] = {{1000, true},  {1001, false}, {1799, false}, {1800, true},  {1868, true},  {1869, false},
              {2000, true},  {2600, true},  {2655, true},  {2656, false}, {3000, true},  {3647, true},
              {3648, false}, {4000, true},  {4700, true},  {4750, true},  {4751, false}, {5000, true},
              {6000, true},  {7000, true},  {8000, true},  {8001, false}, {9000, true},  {9099, true},
              {9100, false}, {9300, false}, {9301, true},  {9302, true},  {9303, false}};
  OwnRole->LowRateSwitch = 1;
  for (const auto& m : maps) {
    Own().MapNumber = m.map;
    OwnRole->EncounterMode = 1;
    OwnRole->WalkedDistance = 60;
    script = {6, 99};
    EXPECT_EQ(Step(), !m.safe) << m.map;
    // A refused first roll leaves the 99 in the script, which shows that the second roll was not
    // drawn at all.
    EXPECT_EQ(script.size(), m.safe ? 1u : 0u) << m.map;
  }
}

// The setting adds a roll between the two others: 0 passes the rate, then 70 goes on and 71 ends
// the try, then 99 fires. Firing from mode 1 leaves the mode at 1 as well.
TEST_F(EncounterCases, TheCautiousSettingRefusesRollsAboveSeventy) {
  OwnRole->EncounterSetting = 3;
  for (const auto& [roll, fires] : {std::pair<uint32_t, bool>{70, true}, {71, false}}) {
    OwnRole->EncounterMode = 1;
    OwnRole->WalkedDistance = 60;
    script = {0, roll, 99};
    EXPECT_EQ(Step(), fires) << roll;
    EXPECT_EQ(OwnRole->EncounterMode, 1) << roll;  // refused here: the mode stays
  }
}

// ---- the camera's follow margins for every walking direction ------------------------

class CameraMarginCases : public ::testing::Test {
 protected:
  CameraMarginCases() {
    GameMenuHandler = &menu;
    GameSettings = &settings;
    menu.MouseX = 400;
    menu.MouseY = 300;
    settings.SpecialOptions[Tgk_GameSet::CentredViewOption] = 0;  // the view scrolls
  }
  ~CameraMarginCases() override {
    GameMenuHandler = nullptr;
    GameSettings = nullptr;
  }
  Tgk_MenuHandler menu;
  Tgk_GameSet settings;
};

// The point starts one pixel outside the band of 40 to 760 by 100 to 440. Follow shifts the view
// until the point is back on the band's edge or 60 pixels further in. On the left, 39 becomes 40
// for direction 6 and 100 for direction 2, a shift of 1 or 61.
TEST_F(CameraMarginCases, EachEdgeKeepsTheWideMarginOnlyForTheDirectionsThatHeadThere) {
  // Per edge: where the point starts on the screen, the directions that end
  // at the first column/row, and the two ends (first, otherwise).
  const struct {
    const char* edge;
    int32_t sx, sy;
    std::vector<int32_t> firstDirs;
    bool horizontal;
    int32_t first, other;
  } edges[] = {
      {"left", 39, 300, {5, 6, 7, -1}, true, 40, 100},
      {"right", 761, 300, {0, 4, 5, 6, 7}, true, 700, 760},
      {"top", 400, 99, {0, 1, 2, 6, 7}, false, 160, 100},
      {"bottom", 400, 441, {2, 3, 4, 5, 6}, false, 380, 440},
  };
  for (const auto& e : edges) {
    for (const int32_t dir : {-1, 0, 1, 2, 3, 4, 5, 6, 7}) {
      Tgk_MapCtrl v;
      v.SetMapSize(4000, 4000);
      v.CenterOn(2000, 2000);
      // Taken before Follow, which moves the origin. The later difference to the new origin is the
      // point's new place on the screen.
      const int32_t x = v.OriginX + e.sx, y = v.OriginY + e.sy;
      v.Follow(x, y, dir);
      const bool first = std::find(e.firstDirs.begin(), e.firstDirs.end(), dir) != e.firstDirs.end();
      const int32_t want = first ? e.first : e.other;
      EXPECT_EQ(e.horizontal ? x - v.OriginX : y - v.OriginY, want) << e.edge << " dir " << dir;
      EXPECT_EQ(e.horizontal ? y - v.OriginY : x - v.OriginX, e.horizontal ? e.sy : e.sx) << e.edge << " dir " << dir;
    }
  }
  // On the band's own edges the view stays.
  for (const auto& [sx, sy] : {std::pair<int32_t, int32_t>{40, 100}, {760, 440}}) {
    Tgk_MapCtrl v;
    v.SetMapSize(4000, 4000);
    v.CenterOn(2000, 2000);
    const int32_t left = v.OriginX, top = v.OriginY;
    v.Follow(left + sx, top + sy, 2);
    EXPECT_EQ(v.OriginX, left) << sx;
    EXPECT_EQ(v.OriginY, top) << sy;
  }
}

// The view moves by 32 when the mouse is in rows 0 to 5 or from 595 on; ArrowScroll 3 and 1 do the
// same up and down. With the mouse, scrolling up needs the character above row 400, scrolling down
// needs it below row 140. So 399 ends at 431 and 141 at 109, both still inside the band of 100 to
// 440.
TEST_F(CameraMarginCases, TheMouseAtTheTopOrBottomScrollsUntilTheCharacterIsFarEnough) {
  const struct {
    int32_t mouseY, arrow, sy;
    int32_t moved;  // change of the view's top
  } cases[] = {{5, 0, 300, -32},   {6, 0, 300, 0},    {0, 0, 399, -32}, {0, 0, 400, 0},
               {595, 0, 300, 32},  {594, 0, 300, 0},  {599, 0, 141, 32}, {599, 0, 140, 0},
               {300, 3, 300, -32}, {300, 1, 300, 32}};
  for (const auto& c : cases) {
    Tgk_MapCtrl v;
    v.SetMapSize(4000, 4000);
    v.CenterOn(2000, 2000);
    menu.MouseY = c.mouseY;
    v.ArrowScroll = c.arrow;
    const int32_t top = v.OriginY;
    v.Follow(v.OriginX + 400, top + c.sy, -1);
    EXPECT_EQ(v.OriginY - top, c.moved) << c.mouseY << " arrow " << c.arrow << " row " << c.sy;
  }
}

}  // namespace
