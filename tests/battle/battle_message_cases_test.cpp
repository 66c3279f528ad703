// The battle messages of the thinker and server-triggered commands, the
// formations, placement and removal, the roster, arriving NPCs, fighter
// values, grid items and structures, art effects, headquarters objects and
// action results, driven through the battle message handler.
#include <algorithm>
#include <array>
#include <string>
#include <tuple>

#include "battle/bx_occupancy.h"
#include "battle/bx_setup.h"
#include "battle/rules/rules_behaviour.h"
#include "battle_fixture.h"
#include "battle_tables_fixture.h"
#include "chars/gk_car.h"
#include "chars/gk_manmanager.h"
#include "features/housing/tev_kdraw.h"
#include "res/item_table.h"
#include "res/npc_table.h"
#include "windows/vrn_kflight.h"
#include "world/map/tev_objarray.h"

namespace {

std::string BmI(int32_t v) { return Tgk_MsgSender::IntToBytes(static_cast<uint32_t>(v)); }
std::string BmW(uint16_t v) { return Tgk_MsgSender::WordToBytes(v); }
std::string BmB(int v) { return std::string(1, static_cast<char>(v)); }
int32_t BmNpcId(int32_t slot, int32_t kind) { return 100000000 + slot * 100000 + kind; }
int32_t BmObjectId(int32_t slot, int32_t code) { return 200000000 + slot * 100000 + code; }

class BattleMessageCasesTest : public BattleTablesTest<6> {
 protected:
  ~BattleMessageCasesTest() override {
    for (SummonLife& e : SummonLifeTable) e = {};
  }

  // A fight of the kind in which persons are looked up.
  TBX_Fight& Begin(uint8_t kind, int32_t number = 1000) {
    TBX_Fight& f = Start(kind, number);
    f.FighterLimit = 100;
    return f;
  }
  // A fight whose cells 0..extent are walkable start cells of camp 1, with
  // screen points.
  TBX_Fight& Field(uint8_t kind, int32_t number = 1000, uint8_t ownCamp = 1, int32_t extent = 40) {
    TBX_Fight& f = Start(kind, number, ownCamp);
    f.GridExtent = static_cast<uint8_t>(extent);
    for (int32_t r = 0; r <= extent; ++r)
      for (int32_t c = 0; c <= extent; ++c) {
        f.Walk(r, c).Walkable = 1;
        f.Walk(r, c).AreaCamp = 1;
        f.Cell(r, c).CellX = 100 + 16 * (c - r);
        f.Cell(r, c).CellY = 200 + 8 * (c + r);
      }
    f.FighterLimit = 100;
    return f;
  }
  static uint16_t Occ(TBX_Fight& f, int32_t r, int32_t c, int32_t camp) { return f.Occupancy(r, c, camp); }

};

// ---- thinker flag and server-triggered commands -----------------------------------------

TEST_F(BattleMessageCasesTest, TheThinkerFlagResetsDecisionsWhetherGivenOrTaken) {
  struct Case {
    uint8_t kind;
    int32_t number;
    uint8_t flag;
    uint8_t thinker;
    bool objectsReset;
  };
  const Case cases[] = {
      {3, 1000, 1, 1, false}, {3, 1000, 2, 0, false}, {5, 9606, 2, 0, true},
      {12, 9602, 1, 1, true}, {12, 9604, 1, 1, false}, {15, 1000, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << "/" << c.number << " flag " << int(c.flag));
    TBX_Fight& f = Begin(c.kind, c.number);
    f.ThinkerFlag = c.thinker == 1 ? 0 : 1;
    f.ObjectCount = 2;
    f.Objects[1].ActionState = 2;
    f.Objects[2].ActionState = 2;  // beyond the count
    Human& used = Npc(0, 300, 2);
    used.TargetSlot = 4;
    used.TargetTable = 1;
    used.ActionCode = 3;
    used.ActionStage = 2;
    Human& idle = f.Npcs[1];
    idle.TargetSlot = 7;
    f.NpcHighWater = 2;
    HandleBattleMessage(235, BmB(c.flag));
    EXPECT_EQ(f.ThinkerFlag, c.thinker);
    EXPECT_EQ(f.Objects[1].ActionState, c.objectsReset ? 0 : 2);
    EXPECT_EQ(f.Objects[2].ActionState, 2);
    EXPECT_EQ(used.TargetSlot, -1);
    EXPECT_EQ(used.TargetTable, 0);
    EXPECT_EQ(used.ActionCode, 0);
    EXPECT_EQ(used.ActionStage, 0);
    EXPECT_EQ(idle.TargetSlot, 7);  // a free slot is left alone
    delete CurrentFight;
    CurrentFight = nullptr;
  }
}

TEST_F(BattleMessageCasesTest, ItemValuesOfPersonsAndTheOwnDeployment) {
  TBX_Fight& f = Begin(3);
  Human& own = f.Own();
  Human& other = Person(1, 88, 1);
  Npc(0, 300, 2);
  auto record = [](int32_t id, uint16_t a, uint16_t b, uint16_t c, uint16_t d, uint16_t art) {
    return BmI(id) + BmW(a) + BmW(b) + BmW(c) + BmW(d) + BmW(art);
  };
  // 20 bytes: one record, the rest ignored.
  other.ItemSlots[0] = 9;
  HandleBattleMessage(238, record(88, 1, 2, 3, 3800, 17) + std::string(6, '\x01'));
  EXPECT_EQ(other.ItemSlots[0], 0);
  EXPECT_EQ(other.ItemSlots[2], 1);
  EXPECT_EQ(other.ItemSlots[3], 2);
  EXPECT_EQ(other.ItemSlots[4], 3);
  EXPECT_EQ(other.ItemSlots[11], 2307);
  EXPECT_EQ(other.CurrentArt, 1701);
  EXPECT_EQ(f.OwnMoved, 1);
  EXPECT_TRUE(SentTypes().empty());
  // The own deployment stays while the art is the deployed one.
  own.DeployArt = 101901;
  HandleBattleMessage(238, record(kOwnId, 0, 0, 0, 0, 1019));
  EXPECT_EQ(own.DeployArt, 101901);
  EXPECT_TRUE(SentTypes().empty());
  // Another art ends it and reports the empty deployment.
  HandleBattleMessage(238, record(kOwnId, 0, 0, 0, 0, 1020));
  EXPECT_EQ(own.DeployArt, 0);
  EXPECT_EQ(own.CurrentArt, 102001);
  EXPECT_EQ(SentTypes(), std::vector<int>{236});
  // An NPC id matches nothing.
  HandleBattleMessage(238, record(BmNpcId(0, 300), 5, 5, 5, 5, 5));
  EXPECT_EQ(f.Npcs[0].ItemSlots[2], 0);
  EXPECT_EQ(f.Npcs[0].CurrentArt, 0);
}

TEST_F(BattleMessageCasesTest, GaugeLagObjectsCountdownAndTally) {
  TBX_Fight& f = Begin(5, 9606);
  // 223 acts on people slot 0 whatever it holds.
  f.People[0].InUse = 0;
  HandleBattleMessage(223, "");
  EXPECT_EQ(f.People[0].Gauge, 35);
  // 237 reports the lag peak at once.
  f.LagPeak = 4;
  HandleBattleMessage(237, "");
  EXPECT_EQ(Drain(), std::vector<std::string>{std::string("\xED\x04", 2)});
  // 241 sets the object id base and does not count as a table change.
  HandleBattleMessage(241, BmW(12));
  EXPECT_EQ(f.ObjectIdBase, 12);
  EXPECT_EQ(f.TablesChanged, 0);
  // 243: only an object in use takes the decision; the id is not compared.
  f.Objects[3].InUse = 1;
  HandleBattleMessage(243, BmI(BmObjectId(3, 999)) + BmB(2) + BmB(7) + BmB(8));
  EXPECT_EQ(f.Objects[3].ActionState, 2);
  EXPECT_EQ(f.Objects[3].TargetRow, 7);
  EXPECT_EQ(f.Objects[3].TargetColumn, 8);
  HandleBattleMessage(243, BmI(BmObjectId(4, 1)) + BmB(2) + BmB(7) + BmB(8));
  EXPECT_EQ(f.Objects[4].ActionState, 0);
  HandleBattleMessage(243, BmI(BmObjectId(1501, 1)) + BmB(2) + BmB(7) + BmB(8));  // ends, no crash
  // 244: the first starts the stopwatch, a second changes only the kind.
  HandleBattleMessage(244, BmB(2));
  EXPECT_EQ(f.CountdownRunning, 1);
  EXPECT_EQ(f.CountdownKind, 2);
  EXPECT_EQ(f.TablesChanged, 0);
  clock.Advance(3000);
  HandleBattleMessage(244, BmB(4));
  EXPECT_EQ(f.CountdownKind, 4);
  EXPECT_GE(f.WaitClock.ElapsedMs(), 3000u);
  // 245 marks the tally holder among the persons.
  Person(2, 66, 2);
  HandleBattleMessage(245, BmI(66));
  EXPECT_EQ(f.People[2].HoldsTally, 1);
}

// ---- formations --------------------------------------------------------------------------

TEST_F(BattleMessageCasesTest, GroupFormationRecords) {
  TBX_Fight& f = Field(3);
  Human& own = f.Own();
  own.Row = own.Column = 10;
  Human& mate = Person(1, 88, 1);
  mate.Row = mate.Column = 20;
  Human& foe = Person(2, 99, 2);
  auto record = [](int32_t id, int mode, int progress, int bonus) {
    return BmI(id) + BmB(mode) + BmB(progress) + BmB(bonus);
  };
  // A person of the other camp changes nothing.
  HandleBattleMessage(226, record(99, 1, 9, 2));
  EXPECT_EQ(foe.GroupFormation, 0);
  EXPECT_EQ(foe.FormationFormed, 0);
  // Joining kind 1 lays its cells; a later kind 2 record keeps kind 1.
  HandleBattleMessage(226, record(88, 1, 3, 1));
  EXPECT_EQ(mate.GroupFormation, 412701);
  EXPECT_EQ(mate.FormationProgress, 3);
  EXPECT_EQ(f.Cell(20, 20).FormationCount[0], 1);
  HandleBattleMessage(226, record(88, 2, 5, 2));
  EXPECT_EQ(mate.GroupFormation, 412701);
  EXPECT_EQ(mate.FormationProgress, 5);
  EXPECT_EQ(mate.FormationBonus, 2);
  EXPECT_EQ(f.Cell(20, 20).FormationCount[0], 1);
  // The own fighter: formed, then a mode-0 record with 9 clears and sets
  // FormationFormed again.
  HandleBattleMessage(226, record(kOwnId, 3, 9, 1));
  EXPECT_EQ(own.GroupFormation, 412901);
  EXPECT_EQ(own.FormationFormed, 1);
  HandleBattleMessage(226, record(kOwnId, 0, 9, 4));
  EXPECT_EQ(own.GroupFormation, 0);
  EXPECT_EQ(own.LastGroupFormation, 3);
  EXPECT_EQ(own.FormationFormed, 1);
  EXPECT_EQ(own.FormationBonus, 4);
  EXPECT_EQ(f.Cell(10, 10).FormationCount[2], 0);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"阵型成立", "取消布阵", "阵型成立"}));
  // A short last record: no person for id 0 drops it; a matching person
  // ends the message at the missing byte after what came before.
  HandleBattleMessage(226, record(88, 0, 0, 0) + BmW(7));
  EXPECT_EQ(mate.GroupFormation, 0);
  HandleBattleMessage(226, record(88, 1, 1, 1) + BmI(88) + BmB(2));
  EXPECT_EQ(mate.GroupFormation, 412701);
  EXPECT_EQ(mate.FormationProgress, 1);
}

TEST_F(BattleMessageCasesTest, DeploymentsWithoutRoomFailOnceAndStillMarkOthers) {
  TBX_Fight& f = Field(3);
  Human& own = f.Own();
  own.Row = own.Column = 10;
  own.Direction = 6;
  // The own pattern cells (9,9) and (9,11) are off the field: no room.
  f.Walk(9, 9).Walkable = 0;
  f.Walk(9, 11).Walkable = 0;
  Human& other = Person(1, 88, 2);
  other.Row = other.Column = 30;
  other.Direction = 6;
  HandleBattleMessage(236, BmI(kOwnId) + BmI(101901) + BmI(88) + BmI(101901));
  EXPECT_EQ(Notices(), std::vector<std::string>{"空间不足,布阵失败"});
  EXPECT_EQ(own.DeployArt, 0);
  EXPECT_EQ(SentTypes(), std::vector<int>{236});
  EXPECT_EQ(other.DeployArt, 101901);
  EXPECT_EQ(f.Cell(29, 31).FormationMark, 1);
  EXPECT_EQ(f.Cell(29, 31).FormationCamp, 2);
  EXPECT_EQ(f.OwnMoved, 1);
  // Value 0 ends a deployment and empties the camp's cells.
  own.CurrentArt = 101901;
  HandleBattleMessage(236, BmI(kOwnId) + BmI(0));
  EXPECT_EQ(own.DeployArt, 0);
  EXPECT_EQ(own.CurrentArt, 0);
  // Room: "布阵成功"; 12 bytes handle one record.
  f.Walk(9, 9).Walkable = 1;
  f.Walk(9, 11).Walkable = 1;
  HandleBattleMessage(236, BmI(kOwnId) + BmI(101901) + BmI(88));
  EXPECT_EQ(Notices().back(), "布阵成功");
  EXPECT_EQ(own.DeployArt, 101901);
  EXPECT_EQ(f.Cell(9, 11).FormationMark, 1);
}

// ---- placement, facing, cooperation light, removal ---------------------------------------

TEST_F(BattleMessageCasesTest, PlacementMovesFootprintsAndBringsFreedNpcsBack) {
  TBX_Fight& f = Field(3);
  Human& mate = Person(1, 88, 1);
  mate.Row = mate.Column = 5;
  MarkFootprint(f, 1, 5, 5, 1, 0);
  mate.NotDrawn = 1;
  HandleBattleMessage(227, BmI(88) + BmB(8) + BmB(9) + BmB(3));
  EXPECT_EQ(mate.Row, 8);
  EXPECT_EQ(mate.Column, 9);
  EXPECT_EQ(mate.Direction, 3);
  EXPECT_EQ(mate.NotDrawn, 0);
  EXPECT_EQ(mate.PosX, f.Cell(8, 9).CellX - 81);
  EXPECT_EQ(mate.DestY, f.Cell(8, 9).CellY - 91);
  EXPECT_EQ(Occ(f, 5, 5, 1), 0);
  EXPECT_EQ(Occ(f, 8, 9, 1), 99);
  EXPECT_EQ(f.OwnMoved + f.JudgeRequest + f.CampsChanged, 3);
  // A fallen person leaves no footprint on its new cell.
  mate.Down = 1;
  HandleBattleMessage(227, BmI(88) + BmB(12) + BmB(12) + BmB(3));
  EXPECT_EQ(Occ(f, 8, 9, 1), 0);
  EXPECT_EQ(Occ(f, 12, 12, 1), 0);
  // A freed NPC whose id still matches comes back.
  Human& n = Npc(3, 300, 2);
  n.InUse = 0;
  HandleBattleMessage(227, BmI(n.CharId) + BmB(14) + BmB(15) + BmB(1));
  EXPECT_EQ(n.InUse, 1);
  EXPECT_EQ(n.Row, 14);
  // Nobody matches: the flags are still set.
  f.OwnMoved = 0;
  HandleBattleMessage(227, BmI(12345) + BmB(1) + BmB(1) + BmB(1));
  EXPECT_EQ(f.OwnMoved, 1);
  // Battle kind 20 moves the view for the own character.
  f.BattleKind = 20;
  HandleBattleMessage(227, BmI(kOwnId) + BmB(3) + BmB(3) + BmB(1));
  EXPECT_EQ(f.ShiftX2, 3508);
  EXPECT_EQ(f.ShiftY2, 92);
  EXPECT_EQ(f.ViewX, -1400);
}

TEST_F(BattleMessageCasesTest, FacingsAndTheCooperationLight) {
  TBX_Fight& f = Begin(3);
  Person(1, 88, 1);
  Npc(0, 300, 2);
  // 7 bytes: one record.
  HandleBattleMessage(231, BmI(88) + BmB(5) + BmW(0x0101));
  EXPECT_EQ(f.People[1].Direction, 5);
  HandleBattleMessage(231, BmI(f.Npcs[0].CharId) + BmB(2));
  EXPECT_EQ(f.Npcs[0].Direction, 2);
  // A running light is kept; the art and show bytes are still taken.
  auto* running = new TDOV_CooperateLight();
  CooperationLight = running;
  HandleBattleMessage(229, BmI(88) + BmW(4127) + BmB(3) + BmB(4));
  EXPECT_EQ(CooperationLight, running);
  EXPECT_EQ(f.People[1].CoopArt, 412701);
  EXPECT_EQ(f.People[1].CoopShow1, 3);
  EXPECT_EQ(f.People[1].CoopShow2, 4);
}

TEST_F(BattleMessageCasesTest, RemovalFreezesOrMakesTheOwnClientASpectator) {
  struct Case {
    const char* name;
    std::string tail;
    uint8_t inUse, frozen, notDrawn, camp, viewMode;
  };
  const Case cases[] = {
      {"4 bytes", "", 0, 1, 0, 1, 0},
      {"5 bytes", std::string(1, '\0'), 1, 0, 1, 0, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBX_Fight& f = Field(3);
    Human& own = f.Own();
    own.Row = own.Column = 6;
    own.HoldsTally = 1;
    MarkFootprint(f, 1, 6, 6, 1, 0);
    f.ResultCode = 3;
    HandleBattleMessage(230, BmI(kOwnId) + c.tail);
    EXPECT_EQ(own.InUse, c.inUse);
    EXPECT_EQ(f.Frozen, c.frozen);
    EXPECT_EQ(own.NotDrawn, c.notDrawn);
    EXPECT_EQ(own.Camp, c.camp);
    EXPECT_EQ(f.ViewMode, c.viewMode);
    EXPECT_EQ(f.ResultCode, c.viewMode == 6 ? 0 : 3);
    EXPECT_EQ(Occ(f, 6, 6, 1), 0);
    EXPECT_EQ(own.HoldsTally, 0);
    EXPECT_EQ(own.Row, 0);
    EXPECT_EQ(screen.SpareFighter.CharId, kOwnId);
    EXPECT_EQ(f.JudgeNow, 1);
    delete CurrentFight;
    CurrentFight = nullptr;
  }
  // Someone not in the fight: the three flags are still set.
  TBX_Fight& f = Begin(3);
  HandleBattleMessage(230, BmI(555));
  EXPECT_EQ(f.OwnMoved + f.JudgeRequest + f.CampsChanged, 3);
  // An NPC: freed, its footprint removed, its cell cleared.
  Human& n = Npc(2, 300, 2);
  n.Row = n.Column = 4;
  HandleBattleMessage(230, BmI(n.CharId));
  EXPECT_EQ(n.InUse, 0);
  EXPECT_EQ(n.Row, 0);
}

TEST_F(BattleMessageCasesTest, AWatcherRemovedFromAScoringBattleLeavesForTheMap) {
  TBX_Fight& f = Begin(6);
  HandleBattleMessage(230, BmI(kOwnId) + BmB(0));
  ASSERT_EQ(CurrentFight, &f);
  EXPECT_EQ(f.ViewMode, 6);
  // Removed again while watching: the battle ends.
  HandleBattleMessage(230, BmI(kOwnId));
  EXPECT_EQ(CurrentFight, nullptr);
}

// ---- roster -----------------------------------------------------------------------------

TEST_F(BattleMessageCasesTest, RosterRecordsOfElevenAndTwelveBytes) {
  // Status bits 0x0280: entry 2 (bit 128) and entry 3 (bit 512).
  struct Case {
    size_t size;
    int16_t entry2, entry3;
  };
  const Case cases[] = {{11, 1, 0}, {12, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    TBX_Fight& f = Begin(3);
    roster.AddMan(88);
    std::string rec = BmI(88) + BmI(70) + BmW(5) + (c.size == 11 ? BmB(0x80) : BmW(0x0280));
    HandleBattleMessage(221, BmB(1) + BmB(2) + rec);
    const Human& h = f.People[1];
    EXPECT_EQ(h.InUse, 1);
    EXPECT_EQ(h.CharId, 88);
    EXPECT_EQ(h.Camp, 2);
    EXPECT_EQ(h.Life, 70);
    EXPECT_EQ(h.MaxLife, 70);
    EXPECT_EQ(h.LookIndex, 5);
    EXPECT_EQ(h.StatusValues[2], c.entry2);
    EXPECT_EQ(h.StatusValues[3], c.entry3);
    EXPECT_EQ(f.CampsChanged, 1);
    EXPECT_EQ(screen.FightersArrived, 1);
    delete CurrentFight;
    CurrentFight = nullptr;
    screen.FightersArrived = 0;
  }
}

TEST_F(BattleMessageCasesTest, RosterKeepsAPersonsSlotAndFillsFreeNpcSlots) {
  TBX_Fight& f = Begin(3);
  Kind(300, 40, 400, "木人");
  roster.AddMan(88);
  Person(7, 88, 1).Life = 5;
  auto rec = [](int32_t id, int32_t life) { return BmI(id) + BmI(life) + BmW(0) + BmW(0); };
  // Already in slot 7 while slot 3 is free: it keeps slot 7 (no copy).
  HandleBattleMessage(221, BmB(1) + BmB(1) + rec(88, 60));
  EXPECT_EQ(f.People[7].Life, 60);
  EXPECT_EQ(f.People[1].InUse, 0);
  // A person unknown to the map takes the first free slot with life 0.
  HandleBattleMessage(221, BmB(1) + BmB(1) + rec(999, 60));
  EXPECT_EQ(f.People[1].CharId, 999);
  EXPECT_EQ(f.People[1].Life, 0);
  // The own record keeps its maximum life.
  f.Own().MaxLife = 500;
  HandleBattleMessage(221, BmB(1) + BmB(1) + rec(kOwnId, 90));
  EXPECT_EQ(f.Own().Life, 90);
  EXPECT_EQ(f.Own().MaxLife, 500);
  // NPCs: a free slot is filled from the table; an occupied one is ignored.
  Npc(1, 300, 2).Life = 3;
  HandleBattleMessage(221, BmB(2) + BmB(2) + rec(BmNpcId(0, 300), 33) + rec(BmNpcId(1, 300), 44));
  EXPECT_EQ(f.Npcs[0].InUse, 1);
  EXPECT_EQ(f.Npcs[0].Life, 33);
  EXPECT_EQ(f.Npcs[0].MaxLife, 400);
  EXPECT_EQ(f.Npcs[0].Number, 300);
  EXPECT_EQ(f.Npcs[0].ShortName.Str(), "木人");
  EXPECT_EQ(f.Npcs[0].JoinOrder, 0);
  EXPECT_EQ(f.Npcs[1].Life, 3);
  // n = 0 does nothing.
  f.CampsChanged = 0;
  HandleBattleMessage(221, BmB(0) + BmB(1));
  EXPECT_EQ(f.CampsChanged, 0);
}

TEST_F(BattleMessageCasesTest, RosterNpcTakesTheNameOfItsMapObject) {
  TBX_Fight& f = Begin(3);
  Kind(300, 40, 400, "木人");
  TTev_objArray objects;
  TTev_objArray* const savedObjects = MapObjects;
  MapObjects = &objects;
  objects.Slot(0)->Name = "石碑";
  objects.Slot(5)->Name = "铜人";
  auto rec = [](int32_t id, uint16_t look) { return BmI(id) + BmI(30) + BmW(look) + BmW(0); };
  // Look 0 is map object 0 like any other index, not the table's name.
  HandleBattleMessage(221, BmB(2) + BmB(2) + rec(BmNpcId(0, 300), 0) + rec(BmNpcId(1, 300), 5));
  EXPECT_EQ(f.Npcs[0].ShortName.Str(), "石碑");
  EXPECT_EQ(f.Npcs[1].ShortName.Str(), "铜人");
  MapObjects = savedObjects;
}

TEST_F(BattleMessageCasesTest, NpcLevelsAndBehaviour) {
  TBX_Fight& f = Begin(3);
  Kind(300, 40, 400, "木人");
  Human& n = Npc(0, 300, 2);
  n.RosterIndex = 1;
  n.Life = 77;
  HandleBattleMessage(248, BmI(n.CharId) + BmW(3) + BmB(2) + BmI(BmNpcId(5, 300)) + BmW(9) + BmB(1));
  EXPECT_EQ(n.NpcLevel, 3);
  EXPECT_EQ(n.NpcBehaviour, 2);
  EXPECT_EQ(n.MaxLife, 250);
  EXPECT_EQ(n.Life, 77);
  EXPECT_EQ(n.ShortName.Str(), "木人");
  // An owner on the map takes its follower's name; without a follower the
  // record is dropped whole.
  const int index = roster.AddMan(88);
  n.OwnerId = 88;
  HandleBattleMessage(248, BmI(n.CharId) + BmW(4) + BmB(3));
  EXPECT_EQ(n.NpcLevel, 3);
  Tgk_Man* owner = roster.GetByIndex(index);
  owner->Cart = std::make_unique<Tgk_Car>(owner);
  owner->Cart->SetName("小马车");
  HandleBattleMessage(248, BmI(n.CharId) + BmW(4) + BmB(3));
  EXPECT_EQ(n.NpcLevel, 4);
  EXPECT_EQ(n.ShortName.Str(), "小马车");
  // 247 on a free slot still rebuilds that slot's behaviour record.
  f.Behaviour[9] = {};
  HandleBattleMessage(247, BmI(BmNpcId(9, 300)) + BmB(4));
  battle_rules::InitFighterAI(f, 9);
  const auto expected = f.Behaviour[9];
  f.Behaviour[9] = {};
  HandleBattleMessage(247, BmI(BmNpcId(9, 300)) + BmB(4));
  EXPECT_TRUE(std::equal(std::begin(expected.Bytes), std::end(expected.Bytes), std::begin(f.Behaviour[9].Bytes)));
  EXPECT_TRUE(std::equal(std::begin(expected.Bytes), std::end(expected.Bytes), std::begin(f.Npcs[9].BehaviourCopy)));
  EXPECT_EQ(f.Npcs[9].InUse, 0);
}

// ---- arriving NPCs ----------------------------------------------------------------------

std::string Arrival(int32_t id, int camp, int row, int column, int direction, int32_t owner,
                    int32_t life = -1) {
  std::string s = BmI(id) + BmB(camp) + BmB(row) + BmB(column) + BmB(direction) + BmB(30) + BmB(3) + BmI(owner);
  if (life >= 0) s += BmI(life);
  return s;
}

TEST_F(BattleMessageCasesTest, ArrivingNpcsOfHeadquartersKindsTakeTheirLifeAndRange) {
  struct Case {
    uint16_t kind;
    int32_t life;
    uint8_t range, style;
  };
  const Case cases[] = {{58090, 15000, 5, 5}, {58128, 90000, 6, 7}, {58130, 70000, 6, 7}, {58133, 50000, 6, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TBX_Fight& f = Field(13, 9606);
    HandleBattleMessage(233, Arrival(BmNpcId(2, c.kind), 2, 4, 5, 1, 0));
    const Human& n = f.Npcs[2];
    EXPECT_EQ(n.InUse, 1);
    EXPECT_EQ(n.Life, c.life);
    EXPECT_EQ(n.MaxLife, c.life);
    EXPECT_EQ(n.Range, c.range);
    EXPECT_EQ(n.StyleBase, c.style);
    EXPECT_EQ(n.Row, 4);
    EXPECT_EQ(n.PosX, f.Cell(4, 5).CellX - 81);
    EXPECT_EQ(n.MasterSlot, -1);
    delete CurrentFight;
    CurrentFight = nullptr;
  }
}

TEST_F(BattleMessageCasesTest, ArrivingNpcsReplaceSearchAndReportTheirCell) {
  TBX_Fight& f = Field(3);
  Kind(300, 40, 400, "木人");
  // An NPC slot in use is replaced entirely.
  Human& old = Npc(1, 301, 2);
  old.StatusValues[4] = 9;
  HandleBattleMessage(233, Arrival(BmNpcId(1, 300), 2, 6, 7, 2, 0));
  EXPECT_EQ(old.Number, 300);
  EXPECT_EQ(old.Life, 40);
  EXPECT_EQ(old.MaxLife, 400);
  EXPECT_EQ(old.StatusValues[4], 0);
  EXPECT_EQ(old.ActionDelay, 30);
  EXPECT_EQ(old.Direction, 2);
  EXPECT_EQ(f.JudgeRequest + f.CampsChanged + f.OwnMoved, 3);
  EXPECT_TRUE(SentTypes().empty());
  // Cell 0,0: the first start cell of its camp, reported with 227.
  f.Walk(0, 0).AreaCamp = 2;
  HandleBattleMessage(233, Arrival(BmNpcId(2, 300), 2, 0, 0, 2, 0));
  EXPECT_EQ(f.Npcs[2].Row, 0);
  EXPECT_EQ(f.Npcs[2].Column, 0);
  EXPECT_EQ(SentTypes(), std::vector<int>{227});
  f.Walk(0, 0).AreaCamp = 1;
  // A mount of its owner reads its life from the record.
  HandleBattleMessage(233, Arrival(BmNpcId(3, 40118), 1, 5, 5, 2, 0, 1234));
  EXPECT_EQ(f.Npcs[3].Life, 1234);
  // Kind 38520 without its owner among the persons: the handling ends
  // before its owner's life, its position and the end flags; the NPC stays
  // in use with its camp and cell.
  f.JudgeRequest = f.CampsChanged = f.OwnMoved = 0;
  HandleBattleMessage(233, Arrival(BmNpcId(4, 38520), 1, 5, 5, 2, 4242));
  EXPECT_EQ(f.Npcs[4].InUse, 1);
  EXPECT_EQ(f.Npcs[4].Camp, 1);
  EXPECT_EQ(f.Npcs[4].Row, 5);
  EXPECT_EQ(f.Npcs[4].PosX, 0);
  EXPECT_EQ(f.JudgeRequest + f.CampsChanged + f.OwnMoved, 0);
  // A mount's record cut before its life: the short field reads as 0 and
  // the mount still comes in.
  HandleBattleMessage(233, Arrival(BmNpcId(5, 40118), 1, 5, 5, 2, 0));
  EXPECT_EQ(f.Npcs[5].InUse, 1);
  EXPECT_EQ(f.Npcs[5].Row, 5);
  EXPECT_EQ(f.Npcs[5].Life, 0);
}

// The own fighter's guardian gauges and moves as the own fighter does: its
// action delay and range are the own ones, not the message's.
TEST_F(BattleMessageCasesTest, TheOwnGuardianTakesTheOwnDelayAndRange) {
  TBX_Fight& f = Field(3);
  Kind(38179, 50, 50, "Guard");
  f.Own().ActionDelay = 37;
  f.Own().Range = 4;
  Person(1, 900, 2).ActionDelay = 55;
  HandleBattleMessage(233, Arrival(BmNpcId(2, 38179), 1, 6, 7, 2, kOwnId));
  EXPECT_EQ(f.Npcs[2].ActionDelay, 37);
  EXPECT_EQ(f.Npcs[2].Range, 4);
  EXPECT_EQ(f.Npcs[2].MasterSlot, 0);
  // Another person's guardian keeps the message's values (delay 30, range 3).
  HandleBattleMessage(233, Arrival(BmNpcId(3, 38179), 2, 6, 8, 2, 900));
  EXPECT_EQ(f.Npcs[3].ActionDelay, 30);
  EXPECT_EQ(f.Npcs[3].Range, 3);
}

TEST_F(BattleMessageCasesTest, FollowersArriveNextToTheirOwners) {
  TBX_Fight& f = Field(3);
  Kind(300, 40, 400, "木人");
  f.Own().Row = f.Own().Column = 10;
  Human& other = Person(1, 88, 5);
  other.Row = other.Column = 20;
  f.Walk(3, 4).AreaCamp = 2;
  auto follower = [](int32_t id, int32_t owner) {
    return BmI(id) + BmB(20) + BmB(2) + BmI(owner) + BmW(3) + BmI(180) + BmB(1);
  };
  // An owner on the map without its follower: the handling ends before the
  // name; the NPC stays in use with its level and life but no camp.
  HandleBattleMessage(234, follower(BmNpcId(6, 300), kOwnId));
  EXPECT_EQ(f.Npcs[6].InUse, 1);
  EXPECT_EQ(f.Npcs[6].MaxLife, 250);
  EXPECT_EQ(f.Npcs[6].Camp, 0);
  EXPECT_EQ(f.Npcs[6].ShortName.Str(), "木人");
  Tgk_Man* ownMan = roster.GetByIndex(0);
  ownMan->Cart = std::make_unique<Tgk_Car>(ownMan);
  ownMan->Cart->SetName("护卫");
  // The own follower: its name, searched cell, 227, the own FollowerSlot.
  HandleBattleMessage(234, follower(BmNpcId(6, 300), kOwnId));
  const Human& mine = f.Npcs[6];
  EXPECT_EQ(mine.InUse, 1);
  EXPECT_EQ(mine.Camp, 1);
  EXPECT_EQ(mine.Row, 0);
  EXPECT_EQ(mine.Column, 0);
  EXPECT_EQ(mine.MaxLife, 250);
  EXPECT_EQ(mine.Life, 180);
  EXPECT_EQ(mine.NpcBehaviour, 1);
  EXPECT_EQ(mine.MasterSlot, 0);
  EXPECT_EQ(mine.ShortName.Str(), "护卫");
  EXPECT_EQ(f.Own().FollowerSlot, 6);
  EXPECT_EQ(SentTypes(), std::vector<int>{227});
  // Another's follower (its owner not on the map: the table's name): camp
  // 5 searches the cells of area camp 2; nothing is sent.
  HandleBattleMessage(234, follower(BmNpcId(7, 300), 88));
  EXPECT_EQ(f.Npcs[7].ShortName.Str(), "木人");
  EXPECT_EQ(f.Npcs[7].Camp, 5);
  EXPECT_EQ(f.Npcs[7].Row, 3);
  EXPECT_EQ(f.Npcs[7].Column, 4);
  EXPECT_TRUE(SentTypes().empty());
  // An owner not among the persons: the handling ends before the camp; the
  // NPC stays in use with its table values, level and name, without a cell.
  f.JudgeRequest = f.CampsChanged = f.OwnMoved = 0;
  HandleBattleMessage(234, follower(BmNpcId(8, 300), 4242));
  EXPECT_EQ(f.Npcs[8].InUse, 1);
  EXPECT_EQ(f.Npcs[8].MaxLife, 250);
  EXPECT_EQ(f.Npcs[8].Camp, 0);
  EXPECT_EQ(f.Npcs[8].MasterSlot, -1);
  EXPECT_TRUE(SentTypes().empty());
  EXPECT_EQ(f.JudgeRequest + f.CampsChanged + f.OwnMoved, 0);
}

// ---- fighter values ---------------------------------------------------------------------

TEST_F(BattleMessageCasesTest, StatusValuesAndTheirLimits) {
  struct Case {
    uint16_t field;
    int16_t stored;
  };
  const Case cases[] = {{30000, 0}, {29990, -10}, {0, -30000}, {62767, 32767}};
  TBX_Fight& f = Begin(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    f.RoleChanged = 0;
    HandleBattleMessage(225, BmI(kOwnId) + BmB(4) + BmW(c.field));
    EXPECT_EQ(f.Own().StatusValues[4], c.stored);
    EXPECT_EQ(role.StatusCounters[4], c.stored);
    EXPECT_EQ(f.RoleChanged, 1);
  }
  // Index 28 or a value beyond 16 bits ends the message; earlier records
  // stay.
  HandleBattleMessage(225, BmI(kOwnId) + BmB(5) + BmW(30001) + BmI(kOwnId) + BmB(28) + BmW(30001) + BmI(kOwnId) +
                               BmB(6) + BmW(30001));
  EXPECT_EQ(f.Own().StatusValues[5], 1);
  EXPECT_EQ(f.Own().StatusValues[6], 0);
  HandleBattleMessage(225, BmI(kOwnId) + BmB(6) + BmW(62768));
  EXPECT_EQ(f.Own().StatusValues[6], 0);
  // NPCs: not in battle kind 9 nor kinds 57000..57038; never RoleChanged.
  Human& n = Npc(0, 300, 2);
  Human& guard = Npc(1, 57010, 2);
  f.RoleChanged = 0;
  HandleBattleMessage(225, BmI(n.CharId) + BmB(3) + BmW(30007) + BmI(guard.CharId) + BmB(3) + BmW(30007));
  EXPECT_EQ(n.StatusValues[3], 7);
  EXPECT_EQ(guard.StatusValues[3], 0);
  EXPECT_EQ(f.RoleChanged, 0);
  f.BattleKind = 9;
  HandleBattleMessage(225, BmI(n.CharId) + BmB(3) + BmW(30001));
  EXPECT_EQ(n.StatusValues[3], 7);
}

TEST_F(BattleMessageCasesTest, StatusTenEndingGivesTheGuardedOwnFighterItsCamp) {
  TBX_Fight& f = Begin(3);
  Person(1, 88, 2);
  Npc(4, 38179, 3);
  f.Own().Camp = 3;
  f.Own().SavedCamp = 1;
  f.Own().LinkedSlot = 4;
  f.AutoActionOn = 1;
  // Any person's record triggers the test on the own fighter.
  HandleBattleMessage(225, BmI(88) + BmB(10) + BmW(30000) + BmI(88) + BmB(10) + BmW(30000));
  EXPECT_EQ(f.Own().Camp, 1);
  EXPECT_EQ(f.AutoActionOn, 0);
  EXPECT_EQ(SentTypes(), std::vector<int>{214});
}

TEST_F(BattleMessageCasesTest, ActionModesAndPoints) {
  TBX_Fight& f = Begin(6);
  Person(1, 88, 2);
  Npc(0, 300, 2);
  HandleBattleMessage(222, BmI(88) + BmB(7));
  EXPECT_EQ(f.People[1].ActionResult, 7);
  HandleBattleMessage(222, BmI(f.Npcs[0].CharId) + BmB(9));
  EXPECT_EQ(f.Npcs[0].ActionResult, 9);
  // 12 bytes: one record.
  HandleBattleMessage(224, BmI(88) + BmI(1500) + BmI(kOwnId));
  EXPECT_EQ(f.People[1].StatusMark, 1500);
  EXPECT_EQ(f.Own().StatusMark, 0);
}

// ---- grid items and structures ----------------------------------------------------------

TEST_F(BattleMessageCasesTest, ItemsOnCellsAndPickUpNotices) {
  Item(40422, 7, "青龙像");
  Item(1001, 8, "金创药");
  struct Case {
    uint8_t kind;
    int32_t picker;
    uint16_t item;
    std::vector<std::string> notices;
  };
  const Case cases[] = {
      {13, 88, 40422, {"阿青 捡到 守护神"}},
      {13, 88, 1001, {"捡到金创药"}},
      {3, 88, 1001, {}},
      {3, kOwnId, 1001, {"捡到金创药"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.picker << " " << c.item);
    log.Notices.clear();
    TBX_Fight& f = Field(c.kind, 9606);
    Person(1, 88, 2).ShortName.Set("阿青");
    HandleBattleMessage(228, BmB(4) + BmB(6) + BmW(c.item));
    EXPECT_EQ(f.Cell(4, 6).CellItem, c.item);
    EXPECT_EQ(f.GridItemsShown, 1);
    f.Cell(4, 6).CellItem2 = 5;
    HandleBattleMessage(232, BmI(c.picker) + BmB(4) + BmB(6));
    EXPECT_EQ(Notices(), c.notices);
    EXPECT_EQ(f.Cell(4, 6).CellItem, 0);
    EXPECT_EQ(f.Cell(4, 6).CellItem2, 0);
    delete CurrentFight;
    CurrentFight = nullptr;
  }
}

TEST_F(BattleMessageCasesTest, StructuresAppearTakeDamageAndFall) {
  TBX_Fight& f = Field(8);
  Kind(150, 100, 100, "城墙");
  const int32_t wall = BmObjectId(3, 150), gate = BmObjectId(4, 210), tower = BmObjectId(5, 107);
  HandleBattleMessage(250, BmI(wall) + BmB(2) + BmB(0) + BmI(gate) + BmB(1) + BmB(60));
  EXPECT_EQ(f.LargeNpcs[3].InUse, 1);
  EXPECT_EQ(f.LargeNpcs[3].ActionState, 2);  // already destroyed
  EXPECT_EQ(f.LargeNpcs[4].ActionState, 0);
  EXPECT_EQ(f.LargeNpcs[4].Strength, 60);
  EXPECT_EQ(f.LargeNpcs[4].Camp, 1);
  EXPECT_EQ(f.CampsChanged, 1);
  for (auto [slot, id, kind] : {std::tuple{3, wall, 150}, std::tuple{4, gate, 210}, std::tuple{5, tower, 107}}) {
    BattleStructure& s = f.LargeNpcs[slot];
    s.InUse = 1;
    s.Id = id;
    s.Kind = kind;
    s.NpcIndex = 1;
    s.Row = 10;
    s.Column = 10;
    s.Width = 2;
    s.Depth = 2;
    s.ActionState = 0;
  }
  // Half the maximum life (100 / 2) marks it damaged; more keeps it so.
  HandleBattleMessage(251, BmI(gate) + BmB(50));
  EXPECT_EQ(f.LargeNpcs[4].ActionState, 1);
  HandleBattleMessage(251, BmI(gate) + BmB(80));
  EXPECT_EQ(f.LargeNpcs[4].ActionState, 1);
  EXPECT_EQ(f.LargeNpcs[4].Strength, 80);
  // Falling: kind 150 leaves the walk grid; kind 200 and more opens it.
  HandleBattleMessage(251, BmI(wall) + BmB(0));
  EXPECT_EQ(f.LargeNpcs[3].ActionState, 2);
  EXPECT_EQ(f.Walk(9, 9).CellLevel, 0);
  HandleBattleMessage(251, BmI(gate) + BmB(0));
  EXPECT_EQ(f.Walk(9, 9).CellLevel, 1);
  EXPECT_EQ(f.Walk(10, 10).CellLevel, 1);
  EXPECT_EQ(f.Walk(8, 10).CellLevel, 0);
  HandleBattleMessage(251, BmI(tower) + BmB(0));
  EXPECT_EQ(f.SpecialStructureDown, 1);
  // Another id on the slot is skipped; a slot above 255 ends the message.
  HandleBattleMessage(251, BmI(BmObjectId(5, 999)) + BmB(7));
  EXPECT_EQ(f.LargeNpcs[5].Strength, 0);
  HandleBattleMessage(250, BmI(BmObjectId(256, 1)) + BmB(1) + BmB(1) + BmI(BmObjectId(6, 1)) + BmB(1) + BmB(1));
  EXPECT_EQ(f.LargeNpcs[6].InUse, 0);
}

// ---- art effects --------------------------------------------------------------------------

TEST_F(BattleMessageCasesTest, ArtEffectCodesForPersonsAndNpcs) {
  struct Case {
    uint8_t code;
    bool npc;
    bool miss;
    uint8_t showA, showB, art3;
    int floatText;  // 0 none, else which text started
  };
  const Case cases[] = {
      {19, false, true, 19, 0, 0, 0}, {19, true, true, 0, 0, 19, 0},  {73, false, false, 0, 73, 0, 0},
      {72, false, false, 0, 0, 0, 4}, {70, false, false, 0, 0, 0, 1}, {50, false, false, 0, 0, 0, 3},
      {47, false, false, 0, 0, 0, 2}, {17, true, true, 17, 0, 0, 0},  {60, false, false, 60, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.code) << (c.npc ? " npc" : " person"));
    Begin(3);
    Human& h = c.npc ? Npc(0, 300, 2) : Person(1, 88, 2);
    h.PosX = 200;
    h.PosY = 300;
    HandleBattleMessage(239, BmI(h.CharId) + BmB(c.code));
    EXPECT_EQ(h.HitTextOn, c.miss ? 1 : 0);
    if (c.miss) {
      EXPECT_EQ(h.HitText.Str(), "Miss");
      EXPECT_EQ(h.HitTextX, 310);
      EXPECT_EQ(h.HitTextY, 288);
    }
    EXPECT_EQ(h.ShowCodeA, c.showA);
    EXPECT_EQ(h.ShowCodeB, c.showB);
    EXPECT_EQ(h.ArtEffect3, c.art3);
    EXPECT_EQ(h.FloatText1Phase, c.floatText == 1 ? 1 : 0);
    EXPECT_EQ(h.FloatText2Phase, c.floatText == 2 ? 1 : 0);
    EXPECT_EQ(h.FloatText3Phase, c.floatText == 3 ? 1 : 0);
    EXPECT_EQ(h.FloatText4Phase, c.floatText == 4 ? 1 : 0);
    if (c.floatText == 4) {
      EXPECT_EQ(h.FloatText4X, 320);
      EXPECT_EQ(h.FloatText4Y, 300);
      EXPECT_FALSE(h.FloatText4.Empty());
    }
    delete CurrentFight;
    CurrentFight = nullptr;
  }
}

TEST_F(BattleMessageCasesTest, ArtEffectsCaptureHorsesAndShowBuffNotices) {
  TBX_Fight& f = Field(3);
  Human& horse = Npc(0, 40118, 2);
  Human& deer = Npc(1, 40130, 2);
  f.Walk(2, 2).FleePoint = 1;
  // 9 bytes: one record.
  HandleBattleMessage(239, BmI(deer.CharId) + BmB(13) + BmI(horse.CharId));
  EXPECT_EQ(deer.HitTextOn, 1);
  EXPECT_EQ(deer.AiStep, 0);
  EXPECT_EQ(horse.HitTextOn, 0);
  HandleBattleMessage(239, BmI(horse.CharId) + BmB(13));
  EXPECT_EQ(horse.HitTextOn, 1);
  EXPECT_EQ(horse.AiStep, 1);
  HandleBattleMessage(239, BmI(horse.CharId) + BmB(14));
  EXPECT_EQ(Notices(), std::vector<std::string>{"拥有马的数量己达上限,无法再捕捉"});
  Person(1, 88, 1);
  HandleBattleMessage(239, BmI(88) + BmB(45) + BmI(88) + BmB(0));
  EXPECT_EQ(log.Notices.size(), 2u);
  EXPECT_EQ(log.Notices.back().Kind, 2);
  EXPECT_EQ(f.People[1].ShowCodeB, 45);
}

// ---- headquarters objects -----------------------------------------------------------------

TEST_F(BattleMessageCasesTest, HeadquartersObjectsAndTheirDamage) {
  TTev_KDraw layout;
  HqLayout = &layout;
  auto& copy = layout.Objects->StoredSlot(10);
  copy[0] = {45025, 11, 10, 10, 0, 0, 2, 2};
  copy[1] = {46010, 12, 20, 20, 0, 0, 1, 1};
  copy[2] = {45006, 13, 30, 30, 0, 0, 1, 1};
  copy[3] = {41392, 14, 35, 35, 0, 0, 1, 1};
  TBX_Fight& f = Field(5, 9605);
  f.ObjectIdBase = 7;
  Npc(0, 300, 2);
  Npc(1, 41393, 2).InUse = 0;
  Npc(2, 41395, 2);
  // 9605 loads copy 10; a record with strength 0 destroys at once.
  HandleBattleMessage(240, BmB(2) + BmI(BmObjectId(2, 13)) + BmB(0));
  EXPECT_EQ(f.ObjectCount, 4);
  EXPECT_EQ(f.Objects[0].Kind, 45025);
  EXPECT_EQ(f.Objects[0].Camp, 2);
  EXPECT_EQ(f.Objects[0].Strength, 35);
  EXPECT_EQ(f.Objects[2].Mode, 2);
  EXPECT_EQ(f.Walk(30, 30).CellLevel, 1);
  EXPECT_EQ(layout.Objects->HqSlots[0][2].State, 2);
  // The core links the first NPC in use of its kinds, under the id base.
  EXPECT_EQ(f.Objects[3].Id, BmObjectId(7, 14));
  EXPECT_EQ(f.Npcs[2].OwnerId, BmObjectId(7, 14));
  EXPECT_EQ(f.Npcs[2].MasterSlot, 7);
  EXPECT_EQ(f.Npcs[1].OwnerId, 0);
  EXPECT_EQ(f.LinkedNpcKind, 41395);
  // The damaged looks of kind 45025 by strength.
  struct Case {
    uint8_t strength;
    uint8_t state;
  };
  for (const Case& c : {Case{30, 0}, Case{20, 3}, Case{10, 4}}) {
    SCOPED_TRACE(int(c.strength));
    layout.Objects->LoadedPlace(0).State = 0;
    HandleBattleMessage(242, BmI(BmObjectId(0, 11)) + BmB(c.strength));
    EXPECT_EQ(layout.Objects->HqSlots[0][0].State, c.state);
    EXPECT_EQ(f.Objects[0].Strength, c.strength);
  }
  // A switch object at 0 turns off without being destroyed.
  HandleBattleMessage(242, BmI(BmObjectId(1, 12)) + BmB(0));
  EXPECT_EQ(f.Objects[1].Switch, 0);
  EXPECT_EQ(f.Objects[1].ActionState, 2);
  EXPECT_NE(f.Objects[1].Mode, 2);
  // The armed count never goes below 0.
  f.ArmedObjectCount = 1;
  HandleBattleMessage(242, BmI(BmObjectId(0, 11)) + BmB(0));
  EXPECT_EQ(f.ArmedObjectCount, 0);
  EXPECT_EQ(f.Objects[0].Mode, 2);
  f.Objects[0].Mode = 0;
  HandleBattleMessage(242, BmI(BmObjectId(0, 11)) + BmB(0));
  EXPECT_EQ(f.ArmedObjectCount, 0);
  // A slot above 1,500 ends the message.
  HandleBattleMessage(242, BmI(BmObjectId(1501, 1)) + BmB(0) + BmI(BmObjectId(2, 13)) + BmB(9));
  EXPECT_EQ(f.Objects[2].Strength, 0);
}

// ---- action results -----------------------------------------------------------------------

TEST_F(BattleMessageCasesTest, UseFailureNotices) {
  const char* const texts[] = {"", "精不足,无法使用", "气不足,无法使用", "神不足,无法使用", "内力不足,无法使用",
                               "使用药品失败", ""};
  TBX_Fight& f = Begin(3);
  for (int code = 0; code <= 6; ++code) {
    SCOPED_TRACE(code);
    log.Notices.clear();
    HandleBattleMessage(246, BmB(code));
    EXPECT_EQ(Notices(), *texts[code] == 0 ? std::vector<std::string>{} : std::vector<std::string>{texts[code]});
    EXPECT_EQ(f.TablesChanged, 0);
  }
}

TEST_F(BattleMessageCasesTest, FlightResultsAndTheirNotices) {
  struct Case {
    bool fleePoint;
    uint16_t art;
    const char* notice;
  };
  const Case cases[] = {{true, 3, "逃离失败"}, {false, 20, "使用轻功逃离失败"}, {false, 19, "此处非逃离点"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice);
    log.Notices.clear();
    TBX_Fight& f = Field(3);
    f.Own().Row = f.Own().Column = 3;
    f.Walk(3, 3).FleePoint = c.fleePoint ? 1 : 0;
    role.ArtInUse = c.art;
    HandleBattleMessage(249, BmB(0));
    EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
    EXPECT_EQ(f.ResultCode, 0);
    EXPECT_TRUE(SentTypes().empty());
    delete CurrentFight;
    CurrentFight = nullptr;
  }
  // A failure while the own mode is 7 reports the mode.
  TBX_Fight& f = Field(3);
  f.Own().ActionResult = 7;
  HandleBattleMessage(249, BmB(0));
  EXPECT_EQ(SentTypes(), std::vector<int>{222});
  // Success ends the battle at once (result 6, the report) while both camps
  // still stand; a later r = 2 keeps the success.
  Person(1, 88, 2);
  f.RebuildFighterIndex();
  HandleBattleMessage(249, BmB(1));
  EXPECT_EQ(f.FleeResult, 1);
  EXPECT_EQ(f.ResultCode, 1006);
  const std::vector<int> sent = SentTypes();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(sent[0] == 229 || sent[0] == 230);
  f.ResultCode = 0;
  HandleBattleMessage(249, BmB(2));
  EXPECT_EQ(f.ResultCode, 1006);
}

}  // namespace
