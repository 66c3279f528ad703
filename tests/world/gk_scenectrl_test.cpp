/*
 * Checks the scene controller's life cycle and the rules it derives from a map number: scene kind,
 * server zone, forbidden commands, music, world offset and map name. The life-cycle test builds
 * its own stage and compares the recorded order of every creation and release, phase by phase. The
 * rule tests walk case tables and mostly run on the scene fixture, writing a map number straight
 * into the scene or the own character instead of changing scene. The offset and name tables, the
 * recorder and the frame tick are shared by the whole program, so a test that replaces a table or
 * sets the recorder puts it back before it ends.
 */
#include "world/gk_scenectrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chars/gk_man.h"
#include "res/const_texts.h"
#include "chars/gk_npcmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/fireworks/particlesystem.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/mir_ctrlboat.h"
#include "features/housing/tev_work.h"
#include "features/dov_kdraw.h"
#include "res/frame_now.h"
#include "tables.h"
#include "scene_fixture.h"
#include "world/ground/flashpicmanager.h"
#include "world/ground/gk_findpath.h"
#include "world/ground/tev_draw.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/tev_objarray.h"
#include "world/map/vrn_scenehandle.h"

namespace {

// The whole list is compared for equality, so a new world object needs its entry here at the exact
// place where it is made. The names count the path finders from 1, while the array itself is
// indexed from 0.
const std::vector<std::string> kSetUpOrder = {
    "+PathFinders[1]", "+PathFinders[2]", "+PathFinders[3]", "+PathFinders[4]", "+PathFinders[5]",
    "+PathFinders[6]", "+PathFinders[7]", "+PathFinders[8]", "+GroundMap",      "+FlashPics",
    "+SceneMap",       "+HomeLayout",     "+HqLayout",       "+PlayerRoster",   "+KidInfoTable",
    "+FactionTable",   "+OrgTable",       "+PartyTable",     "+MapCharacters",  "+ChildTable",
    "+KidRoutes",      "+OwnRole",        "+NpcList",        "+CreatureList",   "+GroupTable",
    "+CartLines",      "+MapView",        "+MapObjects",     "+GroundItems",    "+GroundBodies",
    "+SkyLanterns",     "+HouseState",     "+AdvancedSkillState"};

// This is not the reverse of the set-up: the scene map goes first and the path finders go 1, 3, 5,
// 2, 4, 6, 7, 8. It has 30 entries against 33 above, because the flash pictures, the home layout
// and the sky lanterns outlive a tear-down.
const std::vector<std::string> kTearDownOrder = {
    "-SceneMap",       "-PathFinders[1]", "-PathFinders[3]", "-PathFinders[5]", "-PathFinders[2]",
    "-PathFinders[4]", "-PathFinders[6]", "-PathFinders[7]", "-PathFinders[8]", "-GroundMap",
    "-HqLayout",       "-GroundBodies",   "-GroundItems",    "-OwnRole",        "-GroupTable",
    "-PartyTable",     "-MapCharacters",  "-OrgTable",       "-FactionTable",       "-PlayerRoster",
    "-NpcList",        "-CreatureList",   "-CartLines",      "-MapView",        "-MapObjects",
    "-HouseState",     "-AdvancedSkillState", "-ChildTable", "-KidInfoTable",      "-KidRoutes"};

TEST(SceneWorld, SetUpAndTearDownFollowTheirOrdersAndLeaveNoGlobalBehind) {
  Tgk_StageCtrl stage;
  GameStage = &stage;
  // The id must be set before the world is built, since the first character and the own role take
  // it from the stage.
  stage.OwnId = 4242;
  std::vector<std::string> record;
  Tgk_SceneCtrl::Record = &record;
  // Repeated rounds show that a world can be built again after a tear-down, and that the kept
  // objects are made in round 0 alone.
  for (int round = 0; round < 10; ++round) {
    record.clear();
    auto* scene = new Tgk_SceneCtrl();
    // These two live as long as the scene object itself, not as long as the world, so they are
    // recorded by the constructor and destructor.
    EXPECT_EQ(record, (std::vector<std::string>{"+GatheringWork", "+Fireworks"}));
    EXPECT_NE(GatheringWork, nullptr);
    record.clear();
    scene->SetUpWorld();
    // Made once, then kept across rounds.
    std::vector<std::string> expected = kSetUpOrder;
    if (round > 0)
      std::erase_if(expected, [](const std::string& s) {
        return s == "+FlashPics" || s == "+HomeLayout" || s == "+SkyLanterns";
      });
    EXPECT_EQ(record, expected) << round;
    EXPECT_EQ(PathFinders[0]->Columns, 51);
    EXPECT_EQ(PathFinders[4]->NodePool, 224);
    EXPECT_EQ(PathFinders[7]->Rows, 31);
    EXPECT_EQ(GroundMap->ObjectPictureBudget, 3145728);
    EXPECT_TRUE(FlashPics->TableLoaded);
    EXPECT_EQ(MapCharacters->GetByIndex(0)->Id, 4242);
    // Both must be the same object, not two characters with equal ids.
    EXPECT_EQ(MapCharacters->OwnMan, MapCharacters->GetByIndex(0));
    EXPECT_EQ(OwnRole->Id, 4242);
    record.clear();
    // The ship list and the ship panel are made by the ship messages; the
    // tear-down frees them after the map objects when they exist.
    std::vector<std::string> tearDown = kTearDownOrder;
    // One round with ships is enough: the other rounds show that nothing is recorded for them when
    // they do not exist.
    if (round == 1) {
      // The tear-down takes ownership of both objects, so the test must not delete them.
      SeaShips = new TMir_BoatManager();
      ShipPanel = new TMir_CtrlBoat();
      // The insertion needs "-MapObjects" to be in the list; if it were missing, the position
      // would lie past the end.
      tearDown.insert(std::find(tearDown.begin(), tearDown.end(), "-MapObjects") + 1, {"-SeaShips", "-ShipPanel"});
    }
    scene->TearDownWorld();
    EXPECT_EQ(record, tearDown) << round;
    EXPECT_EQ(SeaShips, nullptr);
    EXPECT_EQ(ShipPanel, nullptr);
    for (auto* f : PathFinders) EXPECT_EQ(f, nullptr);
    EXPECT_EQ(MapCharacters, nullptr);
    EXPECT_EQ(OwnRole, nullptr);
    EXPECT_EQ(SceneMap, nullptr);
    EXPECT_NE(FlashPics, nullptr);
    record.clear();
    delete scene;
    EXPECT_EQ(record, (std::vector<std::string>{"-Fireworks", "-GatheringWork"}));
    EXPECT_EQ(Fireworks, nullptr);
  }
  Tgk_SceneCtrl::FreeLongLivedWorld();
  EXPECT_EQ(FlashPics, nullptr);
  EXPECT_EQ(HomeLayout, nullptr);
  // The recorder points to a local vector, so it must be cleared before the test returns, or a
  // later scene would write into a destroyed list.
  Tgk_SceneCtrl::Record = nullptr;
  GameStage = nullptr;
}

// Maps 6457 and 109 are the rows where the two answers differ: 0 on a change, 1 on a reload, so
// one function cannot stand in for the other. Many other rows sit on range edges, such as 9359 and
// 9360, or 8201 and 8202.
TEST(SceneRules, SceneKindOfAMap) {
  const struct {
    int32_t map;
    int32_t change;  // kind given by a scene change
    int32_t reload;  // kind given by the reload after a battle
  } cases[] = {
      {9360, 1, 1}, {9363, 1, 1}, {9364, 0, 0},  {9359, 0, 0},  {9902, 0, 0},   {9903, 0, 0},
      {9601, 6, 6}, {9713, 6, 6}, {23005, 8, 8}, {24999, 8, 8}, {1000, 0, 0},   {6457, 0, 1},
      {109, 0, 1},  {7, 0, 0},    {61, 0, 0},    {15046, 0, 0}, {21001, 1, 1},  {100, 1, 1},
      {0, 1, 1},    {8201, 0, 0}, {8202, 1, 1},  {9999, 0, 0},  {10000, 1, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Tgk_SceneCtrl::SceneKindOf(c.map), c.change) << c.map;
    EXPECT_EQ(Tgk_SceneCtrl::ReloadKindOf(c.map), c.reload) << c.map;
  }
}

// Neighbouring numbers can fall into different zones: 9705 and 9711 give 125, but 9706 and 9710
// between them give 97. Likewise 4400 gives 44, its hundreds, while 4399 gives 46 and not 43.
TEST(SceneRules, ServerZones) {
  const struct {
    int32_t map, zone;
  } cases[] = {{9705, 125}, {9711, 125}, {9706, 97}, {9710, 97}, {35, 106},   {4311, 46},  {4399, 46},
               {4400, 44},  {0, 106},    {100, 106}, {101, 1},   {1, 101},    {8, 28},     {17, 104},
               {26, 111},   {55, 115},   {64, 108},  {1235, 107}, {9007, 202}, {9155, 355}, {9211, 218},
               {9517, 237}, {9612, 123}, {9855, 455}, {9861, 98}};
  for (const auto& c : cases) EXPECT_EQ(MapServerZone(c.map), c.zone) << c.map;
  EXPECT_TRUE(Tgk_SceneCtrl::SameZone(9601, 9606));
  EXPECT_FALSE(Tgk_SceneCtrl::SameZone(9604, 9605));
}

// An answer of 1 comes with exactly one notice, an answer of 0 with none. The command name passed
// in shows up in the text for kind 5; the other refusals here have their own wording.
TEST_F(SceneTest, ForbiddenCommandsByMap) {
  const struct {
    uint16_t map;
    int32_t kind;
    int32_t answer;
    const char* notice;  // null: none
  } cases[] = {
      {15940, 5, 1, "此场景无法使用轻功"}, {15940, 0, 0, nullptr},       {17369, 3, 1, "此场景无法交易"},
      {17369, 7, 1, "此场景无法叫战"},     {17375, 6, 1, "此场景无法抓拿公敌"}, {17375, 3, 0, nullptr},
      {17375, 1, 1, "此场景无法PK"},       {100, 0, 0, nullptr},          {17369, 8, 0, nullptr},
  };
  for (const auto& c : cases) {
    log.Notices.clear();
    GameScene->MapNumber = c.map;
    EXPECT_EQ(GameScene->CommandForbiddenHere(c.kind, "轻功"), c.answer) << c.map << "/" << c.kind;
    if (c.notice) {
      // Stops the test here when the count is wrong, so the next line cannot read from an empty
      // list.
      ASSERT_EQ(log.Notices.size(), 1u);
      EXPECT_EQ(log.Notices[0].Text, c.notice);
    } else {
      EXPECT_TRUE(log.Notices.empty());
    }
  }
}

// The map comes from the own character, not from the scene. On map 1000 the frame tick decides as
// well: tick 7 gives 1 and tick 8 gives 4, so the tick is set for each case.
TEST_F(SceneTest, MusicKindOfTheOwnMap) {
  const struct {
    uint16_t map;
    uint32_t tick;
    int32_t kind;
  } cases[] = {{2850, 7, 2}, {1300, 8, 2}, {22, 8, 2}, {58, 8, 2}, {9850, 7, 3}, {1000, 7, 1}, {1000, 8, 4}};
  for (const auto& c : cases) {
    Own().MapNumber = c.map;
    FrameNow = c.tick;
    EXPECT_EQ(GameScene->MusicKind(), c.kind) << c.map;
  }
}

// The world offset the look-up gives a map.
void ExpectOffset(uint16_t map, int32_t x, int32_t y) {
  // The look-up reads this number and leaves its result in two fields, so the number has to be set
  // first.
  GameScene->MapNumber = map;
  GameScene->LookUpWorldOffset();
  EXPECT_EQ(GameScene->WorldOffsetX, x) << map;
  EXPECT_EQ(GameScene->WorldOffsetY, y) << map;
}

TEST_F(SceneTest, WorldOffsetFirstRowWinsAndUnknownMapsGiveZero) {
  // Map 777 comes right after 5000 in the cases, so its zero shows that a failed look-up clears
  // the old offset of 25600 instead of keeping it.
  Tgk_SceneCtrl::WorldOffsetTable = {{1000, 0, 0}, {2640, 10, 20}, {2640, 30, 40}, {5000, 25600, 0}};
  const struct {
    uint16_t map;
    int32_t x, y;
  } cases[] = {{2640, 10, 20}, {5000, 25600, 0}, {777, 0, 0}};
  for (const auto& c : cases) ExpectOffset(c.map, c.x, c.y);
  Tgk_SceneCtrl::ResetWorldOffsets();
}

// The world-offset rows of the data file follow the rows the program knows.
TEST_F(SceneTest, WorldOffsetFileAddsRowsBehindTheKnownOnes) {
  const auto lines = databuilder::WorldOffsetLines({
      "1305,0,2400",   // added
      "1000,77,88",    // known map: the known row stays first
      "2640,10,20",    // a map twice: the first wins
      "2640,30,40",
      "",              // ignored
      "4682,1,2,3",    // four fields
      "4682,1",        // two fields
      "4682,,2",       // empty field
      "4682,-1,2",     // sign
      "4682,65536,0",  // past 16 bits
      "70000,0,0",     // map past 16 bits
      "12a,0,0",       // not a number
      " 4683,1,1",     // blank
  });
  const Tgk_SceneCtrl::WorldOffsetLoadResult r = Tgk_SceneCtrl::LoadWorldOffsetsFromBytes(lines);
  EXPECT_TRUE(r.Found);
  // Applied counts stored rows, not rows that take effect: 1305, 1000 and both 2640 rows make 4,
  // though two of them are never found. The empty line counts neither as applied nor as skipped.
  EXPECT_EQ(r.Applied, 4);
  EXPECT_EQ(r.Skipped, 8);
  // Five known rows plus the four applied ones.
  ASSERT_EQ(Tgk_SceneCtrl::WorldOffsetTable.size(), 9u);
  const struct {
    uint16_t map;
    int32_t x, y;
  } cases[] = {{1000, 0, 0},     {1300, 0, 2400},  {4661, 5760, 0}, {4657, 5760, 720}, {5000, 25600, 0},
               {1305, 0, 2400},  {2640, 10, 20},   {4682, 0, 0},    {4683, 0, 0}};
  for (const auto& c : cases) ExpectOffset(c.map, c.x, c.y);
  Tgk_SceneCtrl::ResetWorldOffsets();
}

TEST_F(SceneTest, WorldOffsetTableHoldsAtMost372Rows) {
  std::vector<databuilder::WorldOffsetEntry> rows;
  for (int i = 0; i < 400; ++i) rows.push_back({10000 + i, i, i});
  const auto r = Tgk_SceneCtrl::LoadWorldOffsetsFromBytes(databuilder::WorldOffsetFile(rows));
  EXPECT_EQ(Tgk_SceneCtrl::WorldOffsetTable.size(), 372u);
  // The five known rows use up part of the limit: 372 - 5 leaves 367, and the other 33 of the 400
  // are skipped. The last row stored is therefore number 366 counted from 0, map 10366.
  EXPECT_EQ(r.Applied, 367);
  EXPECT_EQ(r.Skipped, 33);
  EXPECT_EQ(Tgk_SceneCtrl::WorldOffsetTable.back().Map, 10366);
  // Without a file only the known rows stay.
  const auto none = Tgk_SceneCtrl::LoadWorldOffsets("dat\\NoSuchOffsets.dat");
  EXPECT_FALSE(none.Found);
  // A load starts again from the known rows, so the 367 rows of the load before are gone even
  // though no file was found.
  EXPECT_EQ(Tgk_SceneCtrl::WorldOffsetTable.size(), 5u);
  EXPECT_EQ(Tgk_SceneCtrl::WorldOffsetTable[1].Y, 2400);
}

TEST_F(SceneTest, MapNameRowsFromTheirFile) {
  // Entry 461 is the last one accepted and 462 the first one refused.
  const auto r = Tgk_SceneCtrl::LoadMapNameRowsFromBytes(databuilder::MapNameRowFile(
      {{1300, 1305, 12}, {1306, 1306, 461}, {1400, 1300, 5}, {1500, 1500, 462}}));
  EXPECT_TRUE(r.Found);
  EXPECT_EQ(r.Applied, 2);
  EXPECT_EQ(r.Skipped, 2) << "a range that runs backwards, an entry beyond the table";
  // The test sets the name itself, so the result does not depend on which names are loaded.
  MapNames[12] = "x";
  EXPECT_EQ(Tgk_SceneCtrl::MapName(1302), "x");
  EXPECT_EQ(Tgk_SceneCtrl::MapName(1350), "");
  MapNames[12].clear();
  EXPECT_FALSE(Tgk_SceneCtrl::LoadMapNameRows("dat\\NoSuchRows.dat").Found);
  // A load that finds no file also empties the rows, so none from the load above reach a later
  // test.
  EXPECT_TRUE(Tgk_SceneCtrl::MapNameRows.empty());
}

}  // namespace
