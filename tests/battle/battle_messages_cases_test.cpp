// Edge cases of the battle messages that bring markers, speeds, camps,
// actions and lives, driven through the battle message handler.
#include <array>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "battle/bx_occupancy.h"
#include "battle/bx_role_tables.h"
#include "battle/bx_sender.h"
#include "battle/bx_setup.h"
#include "battle_fixture.h"
#include "battle_tables_fixture.h"
#include "chars/gk_manmanager.h"
#include "features/housing/tev_kdraw.h"
#include "res/item_table.h"
#include "res/npc_table.h"
#include "windows/vrn_kflight.h"

namespace {

// Fixture for driving the battle message handler with hand-built payloads. A test starts a battle
// with Fight, or with Field when it needs a walkable grid, puts persons and NPCs into slots,
// passes a message number and raw bytes to HandleBattleMessage, and then reads the changed battle
// state back through the returned reference. The static helpers build the little byte strings, so
// their field order and widths have to match what the handler reads.
class BattleMessagesCasesTest : public BattleTablesTest<4> {
 protected:
  // Tests assign these role tables directly and leave them filled. An entry left behind for id
  // 500, for instance, could give a role to a person with the same id in a later test.
  ~BattleMessagesCasesTest() override {
    scene.TeamRoleTable = {};
    FamousFightRoleTable.clear();
    SceneRoleTableB = {};
    RoleBattleTable.clear();
  }
  // An NPC kind whose life is also its maximum.
  void Kind(uint16_t kind, int32_t life, const char* name = "") { BattleTablesTest::Kind(kind, life, life, name); }
  // Cells 0..extent walkable start cells of camp 1, with screen points.
  TBX_Fight& Field(uint8_t kind, int32_t number = 1000, int32_t extent = 30) {
    // Builds on Fight, so the fighter limit set there holds for grid battles too.
    TBX_Fight& f = Fight(kind, number);
    // GridExtent is the last valid index, not a count, which is why both loops run to r <= extent
    // and c <= extent. The default 30 gives 31 by 31 cells. The cast keeps one byte, so extent has
    // to stay at or below 255.
    f.GridExtent = static_cast<uint8_t>(extent);
    for (int32_t r = 0; r <= extent; ++r)
      for (int32_t c = 0; c <= extent; ++c) {
        f.Walk(r, c).Walkable = 1;
        f.Walk(r, c).AreaCamp = 1;
        // Rows and columns run diagonally across the screen. Cell (4, 6) lies at x = 100 + 16 * 2
        // = 132 and y = 200 + 8 * 10 = 280.
        f.Cell(r, c).CellX = 100 + 16 * (c - r);
        f.Cell(r, c).CellY = 200 + 8 * (c + r);
      }
    return f;
  }
  // Starts a battle without preparing any cells, which is enough for messages that touch only
  // fighters, markers or flags. Loops over cases take a new reference from here on each pass,
  // after ending the previous battle.
  TBX_Fight& Fight(uint8_t kind, int32_t number = 1000) {
    TBX_Fight& f = Start(kind, number);
    f.FighterLimit = 100;
    return f;
  }
  // Payload of message 213: a 16-bit record count, then 6 bytes per record (32-bit id, delay byte,
  // range byte). One record makes 8 bytes in total.
  static std::string Speeds(std::initializer_list<std::tuple<int32_t, int, int>> records) {
    std::string s = W(static_cast<uint16_t>(records.size()));
    for (const auto& [id, delay, range] : records) s += I(static_cast<uint32_t>(id)) + Bt(delay) + Bt(range);
    return s;
  }
  // Payload of message 216: one leading byte, then 8 bytes per record (id and new life). There is
  // no count, so the number of records follows from the payload length; two records make 17 bytes.
  static std::string Lives(std::initializer_list<std::pair<int32_t, int32_t>> records) {
    std::string s = Bt(0);
    for (const auto& [id, life] : records) s += I(static_cast<uint32_t>(id)) + I(static_cast<uint32_t>(life));
    return s;
  }
  // Full join records of 20 bytes (one status byte).
  struct Join {
    // The members stand in the order of the bytes in the record, because the tests fill this
    // struct by position. The status byte between look and notDrawn has no member here.
    int32_t id;
    // Each of these four is written as a single byte, so a direction of 255 is the largest value
    // that can be passed.
    int camp, row, column, direction;
    int32_t life;
    uint16_t look;
    uint8_t notDrawn;
    // The owner is given as a character id, not as a slot; the handler turns it into a slot. 0 is
    // used for fighters without an owner.
    int32_t owner;
  };
  // Payload of the full join message 220: a 16-bit count followed by the records. The status byte
  // is written as 0 in each record, so these joins bring no status; tests of status bits build
  // their own records.
  static std::string Joins(std::initializer_list<Join> records) {
    std::string s = W(static_cast<uint16_t>(records.size()));
    for (const Join& r : records)
      s += I(static_cast<uint32_t>(r.id)) + Bt(r.camp) + Bt(r.row) + Bt(r.column) + Bt(r.direction) +
           I(static_cast<uint32_t>(r.life)) + W(r.look) + Bt(0) + Bt(r.notDrawn) + I(static_cast<uint32_t>(r.owner));
    return s;
  }
  // An NPC id carries its slot and its kind. Slot 2 with kind 9001 gives 100000000 + 200000 + 9001
  // = 100209001. The kind has to stay below 100000, or it would spill into the slot part.
  static int32_t NpcId(int32_t slot, int32_t kind) { return 100000000 + slot * 100000 + kind; }
  // One 16-byte record of message 215: id, action code, a stage byte of 1, the 32-bit move id 100,
  // then six single bytes. The id may belong to a person or an NPC.
  static std::string Action(int32_t id, int code) {
    return I(static_cast<uint32_t>(id)) + Bt(code) + Bt(1) + I(100) + Bt(0) + Bt(5) + Bt(6) + Bt(7) + Bt(8) + Bt(2);
  }
};

// ---- markers ---------------------------------------------------------------------------

TEST_F(BattleMessagesCasesTest, MarkerSubCodesOneAndThreeAndTheIgnoredOnes) {
  TBX_Fight& f = Fight(3);
  // Sub-code 1: x = second byte, y = first; (x, y) (52, 53) is the special one.
  HandleBattleMessage(210, Bt(1) + Bt(53) + Bt(52));
  // The same two bytes swapped give (53, 52), an ordinary place with id 41132. Reading the bytes
  // in the wrong order would exchange the two expected ids.
  HandleBattleMessage(210, Bt(1) + Bt(52) + Bt(53));
  // Fatal on purpose: the list entries below mean nothing unless two markers were appended.
  ASSERT_EQ(f.MarkerCounts[0], 2);
  EXPECT_EQ(f.MarkerLists[0][0].X, 52);
  EXPECT_EQ(f.MarkerLists[0][0].Y, 53);
  EXPECT_EQ(f.MarkerLists[0][0].Id, 41131);
  EXPECT_EQ(f.MarkerLists[0][1].Id, 41132);
  // Sub-code 3 with flag 1 appends id 0; a trailing partial triple is ignored.
  HandleBattleMessage(210, Bt(3) + Bt(9) + Bt(8) + Bt(1) + Bt(4) + Bt(4));
  ASSERT_EQ(f.MarkerCounts[0], 3);
  EXPECT_EQ(f.MarkerLists[0][2].Id, 0);
  EXPECT_EQ(f.MarkerLists[0][2].X, 8);
  EXPECT_EQ(f.MarkerLists[0][2].Y, 9);
  // Sub-codes 0 and above 5 change no list.
  for (int sub : {0, 6, 255}) {
    SCOPED_TRACE(sub);
    HandleBattleMessage(210, Bt(sub) + Bt(1) + Bt(2) + Bt(1));
    // The count stays at the 3 reached above, so these sub-codes neither append nor clear.
    EXPECT_EQ(f.MarkerCounts[0], 3);
    EXPECT_EQ(f.MarkerCounts[1], 0);
    EXPECT_EQ(f.MarkerCounts[2], 0);
  }
  // Sub-code 1 with one byte: the second read fails, nothing is appended and
  // the next message is handled.
  HandleBattleMessage(210, Bt(1) + Bt(52));
  EXPECT_EQ(f.MarkerCounts[0], 3);
  HandleBattleMessage(210, Bt(1) + Bt(1) + Bt(2));
  EXPECT_EQ(f.MarkerCounts[0], 4);
}

TEST_F(BattleMessagesCasesTest, MaximumLifeGoesToEveryMatchingPerson) {
  TBX_Fight& f = Fight(3);
  // Id 5000 is placed in slots 1 and 3 with id 5001 between them, so a search that stops at the
  // first match, or at the first mismatch, would fail.
  Person(1, 5000, 1);
  Person(3, 5000, 2);
  Person(2, 5001, 1);
  Person(4, 5000, 2).InUse = 0;  // a free slot keeps its value
  HandleBattleMessage(210, Bt(5) + I(5000) + I(777));
  EXPECT_EQ(f.People[1].MaxLife, 777);
  EXPECT_EQ(f.People[3].MaxLife, 777);
  // 100 is the maximum life a person has from the fixture; seeing it here means the message did
  // not touch the slot.
  EXPECT_EQ(f.People[2].MaxLife, 100);
  EXPECT_EQ(f.People[4].MaxLife, 100);
}

// ---- speed and range -------------------------------------------------------------------

TEST_F(BattleMessagesCasesTest, SpeedsResetTheCounterAndTakeTheTeamRoleInAnyKind) {
  TBX_Fight& f = Fight(3);
  Human& p = Person(1, 500, 2);
  // The counters get values other than 0 first, since otherwise their reset could not be seen.
  p.DelayCounter = 9;
  // The entry pairs character id 500 with role index 4. It sits at position 6 while the person is
  // in slot 1, so the role must be found by id and not by slot.
  scene.TeamRoleTable[6] = {500, 4};
  f.WatchOf(f.People[0]).Counter = 5;
  HandleBattleMessage(213, Speeds({{500, 33, 7}, {kOwnId, 21, 3}}));
  EXPECT_EQ(p.DelayCounter, 0);
  EXPECT_EQ(p.RoleIndex, 4);
  EXPECT_EQ(p.Range, 7);
  EXPECT_EQ(f.People[0].ActionDelay, 21);
  EXPECT_EQ(f.WatchOf(f.People[0]).Counter, 0);  // the own stopwatch restarted
}

TEST_F(BattleMessagesCasesTest, FamousFightRolesGiveTheRangeAndAMissingRoleEndsTheMessage) {
  Fight(11);
  FamousFightRole a{}, b{};
  // Byte 13 of a famous fight role holds its range. The two roles get different values so that the
  // result shows which one was used.
  a[13] = 3;
  b[13] = 9;
  FamousFightRoleTable = {a, b};
  // Role indices count from 1: index 2 selects the second table entry, b, and so the range 9.
  // Index 0 means no role.
  scene.TeamRoleTable[0] = {500, 2};
  Human& p = Person(1, 500, 2);
  Human& q = Person(2, 600, 2);  // no team entry: role index 0
  Human& s = Person(3, 700, 2);
  HandleBattleMessage(213, Speeds({{500, 33, 7}, {600, 33, 7}, {700, 33, 7}}));
  // In this battle kind the delay is 20 and the 33 from the message is not used; the range 7 from
  // the message gives way to the role's 9 as well.
  EXPECT_EQ(p.ActionDelay, 20);
  EXPECT_EQ(p.BaseDelay, 20);
  EXPECT_EQ(p.Range, 9);
  // Person 600 has no role, and this is what ends the message. Its record comes second, so 500 is
  // already done and 700 is never read.
  EXPECT_EQ(q.RoleIndex, 0);
  EXPECT_EQ(s.ActionDelay, 0);  // not reached after the error
  EXPECT_EQ(s.Range, 0);
}

TEST_F(BattleMessagesCasesTest, NpcSpeedRangesAtTheirBounds) {
  struct Case {
    uint8_t kind;
    uint16_t npcKind;
    // Expected values after a message with delay 30 and range 7. A row that still shows 30, 7, 0
    // and 100 is a kind just outside a special range, or one tested in a different battle kind.
    int32_t delay, range, styleBase, maxLife;
  };
  // Each special range is tested at an end and just past it. In kind 13, NPC 58059 gets range 7 -
  // 1 = 6 with style base 6, while 58060 keeps 7 and 0. NPC 44003 gets the large maximum life in
  // kind 15 but not in kind 3.
  const std::vector<Case> cases = {
      {14, 60717, 30, 7, 0, 100},    {14, 60723, 1, 7, 0, 100},      {24, 60680, 30, 7, 0, 100},
      {24, 60681, 1, 7, 0, 100},     {24, 60696, 30, 7, 0, 100},     {15, 41391, 30, 7, 0, 100000},
      {15, 41393, 30, 7, 0, 100000}, {15, 41394, 30, 7, 0, 100},     {15, 44003, 30, 7, 0, 100000},
      {15, 44007, 30, 7, 0, 100000}, {15, 44008, 30, 7, 0, 100},     {15, 44018, 30, 7, 0, 100000},
      {15, 44019, 30, 7, 0, 100},    {3, 44003, 30, 7, 0, 100},      {29, 60990, 30, 7, 0, 100},
      {13, 58058, 30, 6, 6, 100},    {13, 58059, 30, 6, 6, 100},     {13, 58060, 30, 7, 0, 100},
      {13, 58128, 30, 6, 6, 100},    {13, 58135, 30, 6, 6, 100},     {13, 58136, 30, 7, 0, 100},
      {13, 58066, 30, 5, 6, 100},    {13, 58072, 30, 5, 6, 100},     {13, 58073, 30, 7, 0, 100},
      {13, 58088, 30, 5, 5, 100},    {13, 58097, 30, 5, 5, 100},     {13, 58098, 30, 7, 0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " kind " << c.npcKind);
    TBX_Fight& f = Fight(c.kind);
    Human& n = Npc(4, c.npcKind, 2);
    // Set for ordinary kinds too, because the stopwatch has to restart whether or not the NPC has
    // special values.
    f.WatchOf(n).Counter = 5;
    HandleBattleMessage(213, Speeds({{n.CharId, 30, 7}}));
    EXPECT_EQ(n.ActionDelay, c.delay);
    EXPECT_EQ(n.Range, c.range);
    EXPECT_EQ(n.StyleBase, c.styleBase);
    EXPECT_EQ(n.MaxLife, c.maxLife);
    EXPECT_EQ(f.WatchOf(n).Counter, 0);
    // Each pass starts its own battle, so the current one is ended first and no fighter is carried
    // into the next case.
    screen.EndBattle();
  }
}

TEST_F(BattleMessagesCasesTest, TheTwoStoryBattlesCopyTheNpcBehaviour) {
  struct Case {
    uint8_t kind;
    int32_t number;
    // Must be 0 for the copy to happen: battle 19002 of kind 3 copies with 0 and does not with 1.
    uint8_t altSetup;
    bool copied;
  };
  const std::vector<Case> cases = {
      {3, 19002, 0, true}, {3, 19003, 0, true}, {3, 19004, 0, false}, {3, 19002, 1, false}, {4, 19002, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.number << " " << int(c.altSetup));
    TBX_Fight& f = Fight(c.kind, c.number);
    screen.AltFieldSetup = c.altSetup;
    Human& n = Npc(4, 9001, 2);
    // Both buffers get the same filler, which neither copy nor table is expected to contain after
    // a successful message.
    std::memset(n.BehaviourCopy, 0xEE, sizeof n.BehaviourCopy);
    std::memset(f.Behaviour[4].Bytes, 0xEE, sizeof f.Behaviour[4].Bytes);
    HandleBattleMessage(213, Speeds({{n.CharId, 30, 7}}));
    if (c.copied) {
      // Equality alone would already hold for two untouched buffers. The next check, that the
      // filler is gone, proves that the slot's behaviour was filled in and copied.
      EXPECT_EQ(std::memcmp(n.BehaviourCopy, f.Behaviour[4].Bytes, 32), 0);
      EXPECT_NE(std::string(reinterpret_cast<char*>(n.BehaviourCopy), 32), std::string(32, '\xEE'));
    } else {
      EXPECT_EQ(std::string(reinterpret_cast<char*>(n.BehaviourCopy), 32), std::string(32, '\xEE'));
    }
    // The setting belongs to the screen and not to the battle, so it is put back by hand before
    // the next case.
    screen.AltFieldSetup = 0;
    screen.EndBattle();
  }
}

// ---- camps and actions -----------------------------------------------------------------

TEST_F(BattleMessagesCasesTest, CampsWithoutRecordsStillAskForJudgement) {
  TBX_Fight& f = Fight(3);
  Human& n = Npc(2, 9001, 2);
  // A record takes 5 bytes, an id and a camp byte, so 3 bytes hold none. The end steps run all the
  // same.
  HandleBattleMessage(214, std::string("\x01\x02\x03", 3));
  EXPECT_EQ(f.JudgeRequest, 1);
  EXPECT_EQ(f.CampsChanged, 1);
  // An NPC id whose slot holds another NPC is skipped.
  HandleBattleMessage(214, I(static_cast<uint32_t>(n.CharId + 1)) + Bt(7));
  // CharId + 1 still names slot 2 but the kind 9002. The slot alone is therefore not enough; the
  // whole id has to match before the camp 7 is taken.
  EXPECT_EQ(n.Camp, 2);
  EXPECT_EQ(f.JudgeRequest, 1);
}

TEST_F(BattleMessagesCasesTest, ActionsAreCountedOnlyInTheCountingBattles) {
  struct Case {
    uint8_t kind;
    int32_t number;
    // Expected count of the person after one action. It depends on the battle kind and number
    // together: 380250 counts in kind 14 but not in kind 3.
    int32_t count;
  };
  // In kind 14 the numbers 380250, 380300 and 380999 count, while 380400 inside that span and
  // 380199 below it do not.
  const std::vector<Case> cases = {
      {14, 380250, 1}, {14, 380300, 1}, {14, 380999, 1}, {14, 380400, 0}, {14, 380199, 0}, {3, 380250, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.number);
    TBX_Fight& f = Fight(c.kind, c.number);
    Human& p = Person(1, 500, 2);
    Human& n = Npc(2, 9001, 2);
    HandleBattleMessage(215, Action(500, 4));
    HandleBattleMessage(215, Action(n.CharId, 4));
    EXPECT_EQ(p.ActionCount, c.count);
    // The NPC sends the same action in the same battle, which shows that the count is kept for
    // persons and not for NPCs.
    EXPECT_EQ(n.ActionCount, 0);
    EXPECT_EQ(f.People[0].ActionCount, 0);
    screen.EndBattle();
  }
}

TEST_F(BattleMessagesCasesTest, AnActionOfAnUnknownFighterChangesNobody) {
  TBX_Fight& f = Fight(3);
  Human& p = Person(1, 500, 2);
  Human& n = Npc(2, 9001, 2);
  // Values other than 0 are set beforehand so that a handler clearing fields before it finds the
  // fighter would be noticed.
  p.ActionResult = n.ActionResult = 5;
  n.Gauge = 30;
  HandleBattleMessage(215, Action(501, 4));
  // This id points to the occupied slot 2 with a different kind, the NPC counterpart of the
  // unknown person 501.
  HandleBattleMessage(215, Action(n.CharId + 1, 4));
  EXPECT_EQ(p.ActionCode, 0);
  EXPECT_EQ(p.ActionResult, 5);
  EXPECT_EQ(n.ActionCode, 0);
  EXPECT_EQ(n.ActionResult, 5);
  EXPECT_EQ(n.Gauge, 30);
  EXPECT_EQ(f.JudgeRequest, 0);
  EXPECT_EQ(f.CampsChanged, 0);
}

// ---- life ------------------------------------------------------------------------------

TEST_F(BattleMessagesCasesTest, LifeMessagesThatEndEarly) {
  TBX_Fight& f = Fight(3);
  Human& p = Person(1, 500, 2);
  // Cleared after the battle has started, so that a 1 could come only from the message.
  f.RoleChanged = 0;
  HandleBattleMessage(216, std::string());
  EXPECT_EQ(f.JudgeRequest, 0);
  EXPECT_EQ(f.RoleChanged, 0);
  // A slot above 249 after a good record: the record stays, no end steps.
  HandleBattleMessage(216, Lives({{500, 60}, {100000000 + 250 * 100000 + 1, 5}, {500, 10}}));
  // Records are applied one by one as they are read. 500 gets 60, slot 250 stops the message, and
  // the last record, which would give 10, is not reached.
  EXPECT_EQ(p.Life, 60);
  // The judgement request belongs to the end steps, which an aborted message skips even though a
  // life has changed.
  EXPECT_EQ(f.JudgeRequest, 0);
}

TEST_F(BattleMessagesCasesTest, AFallenNpcTakesNoLife) {
  Fight(3);
  Human& n = Npc(2, 9001, 2);
  n.Life = 0;
  // Life 0 and the down mark are both set, as for an NPC that has fallen. The 50 in the message
  // must not bring it back or leave traces of healing or damage.
  n.Down = 1;
  HandleBattleMessage(216, Lives({{n.CharId, 50}}));
  EXPECT_EQ(n.Life, 0);
  EXPECT_EQ(n.Healed, 0);
  EXPECT_EQ(n.LifeChanged, 0);
  EXPECT_EQ(n.LastDamage, 0);
}

TEST_F(BattleMessagesCasesTest, NoMoneyNoticeWhileTheOwnFighterIsDown) {
  TBX_Fight& f = Fight(3);
  // With 5000 shown and 5750 owned there is a gain of 750 to tell, so only the down mark of the
  // own fighter holds the notice back.
  f.People[0].MoneyShown = 5000;
  f.People[0].Down = 1;
  role.Money = 5750;
  // Id 77 belongs to no fighter here. The message changes no life, and a notice could come only
  // from the money check.
  HandleBattleMessage(216, Lives({{77, 1}}));
  EXPECT_TRUE(log.Notices.empty());
  EXPECT_EQ(f.People[0].MoneyShown, 5000);
  // Money below what was shown tells nothing either.
  f.People[0].Down = 0;
  role.Money = 4000;
  HandleBattleMessage(216, Lives({{77, 1}}));
  EXPECT_TRUE(log.Notices.empty());
  // The shown amount is not lowered to 4000 either; it remains the mark that later money is
  // compared with.
  EXPECT_EQ(f.People[0].MoneyShown, 5000);
}

// ---- joins -----------------------------------------------------------------------------

TEST_F(BattleMessagesCasesTest, TheOwnRecordNotDrawnStandsOffTheGridAndTakesTheSpareLook) {
  struct Case {
    const char* name;
    uint8_t notDrawn;
    // Slot linked to the own fighter: -1 for none, 4 for the guardian of kind 38179, 5 for an NPC
    // of another kind.
    int32_t linked;
    // Expected NotDrawn value. The 3 from the record is kept, except that a linked guardian turns
    // it into 1.
    uint8_t drawnAfter;
    int32_t row;
  };
  const Case cases[] = {
      {"drawn", 0, 4, 0, 5}, {"not drawn", 3, -1, 3, 0}, {"not drawn with its guardian", 3, 4, 1, 0},
      {"linked to another kind", 3, 5, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBX_Fight& f = Field(3);
    Npc(4, 38179, 1);
    Npc(5, 9001, 1);
    f.Own().LinkedSlot = c.linked;
    // These marks are put on the spare fighter and must show up on the own fighter after the join.
    // That holds for the drawn case as well, not only for the ones not drawn.
    screen.SpareFighter.Hidden = 1;
    screen.SpareFighter.BlinkStep = 2;
    HandleBattleMessage(220, Joins({{kOwnId, 1, 5, 6, 2, 90, 0, c.notDrawn, 0}}));
    EXPECT_EQ(f.Own().NotDrawn, c.drawnAfter);
    EXPECT_EQ(f.Own().Row, c.row);
    // A fighter that is not drawn stands at (0, 0) instead of the (5, 6) from the record.
    EXPECT_EQ(f.Own().Column, c.row == 0 ? 0 : 6);
    EXPECT_EQ(f.Own().Hidden, 1);
    EXPECT_EQ(f.Own().BlinkStep, 2);
    screen.EndBattle();
  }
  // The spare fighter belongs to the screen, so ending the battle does not remove the marks set on
  // it above.
  screen.SpareFighter = Human{};
}

TEST_F(BattleMessagesCasesTest, AnAbsentPersonJoinsDownExceptInKindTwelve) {
  for (uint8_t kind : {3, 12}) {
    SCOPED_TRACE(int(kind));
    TBX_Fight& f = Field(kind);
    // Id 600 has not been added to the roster, which is what makes this person absent. The life 70
    // in the record is then taken in kind 12 and replaced by 0 in kind 3.
    HandleBattleMessage(220, Joins({{600, 2, 8, 9, 0, 70, 0, 0, 0}}));  // not on the map
    EXPECT_EQ(f.People[1].CharId, 600);
    EXPECT_EQ(f.People[1].Life, kind == 12 ? 70 : 0);
    EXPECT_EQ(f.People[1].Down, kind == 12 ? 0 : 1);
    screen.EndBattle();
  }
  // A short join of an NPC id is ignored.
  TBX_Fight& f = Field(3);
  HandleBattleMessage(219, Bt(1) + I(static_cast<uint32_t>(NpcId(1, 9001))) + Bt(2) + I(50) + W(0) + Bt(0));
  // The id is refused outright: it may not end up in the people table as a person, nor in the NPC
  // table.
  EXPECT_EQ(f.People[1].InUse, 0);
  EXPECT_EQ(f.Npcs[1].InUse, 0);
}

TEST_F(BattleMessagesCasesTest, JoiningNpcsTurnByKind) {
  struct Case {
    uint8_t kind;
    uint16_t npcKind;
    int direction;
    // Set when the NPC joins with direction 255 and its kind is 60236 or 60237; it then takes the
    // own fighter's direction. A direction such as 4 is kept, and 60238 keeps even the 255.
    uint8_t facesOwner;
    // In battle kind 7, NPC kinds from 22074 to 22108 that join with direction 0 are turned to 3.
    // A direction other than 0 is kept, as the row with 22080 and direction 2 shows.
    int directionAfter;
  };
  const Case cases[] = {
      {3, 60236, 255, 1, 5}, {3, 60237, 255, 1, 5}, {3, 60236, 4, 0, 4}, {3, 60238, 255, 0, 255},
      {7, 22074, 0, 0, 3},   {7, 22108, 0, 0, 3},   {7, 22109, 0, 0, 0}, {7, 22073, 0, 0, 0},
      {7, 22080, 2, 0, 2},   {3, 22080, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " kind " << c.npcKind << " dir " << c.direction);
    TBX_Fight& f = Field(c.kind);
    // 5 differs from the directions in the records, so finding it on an NPC proves that it was
    // taken from the own fighter.
    f.Own().Direction = 5;
    HandleBattleMessage(220, Joins({{NpcId(2, c.npcKind), 2, 10, 10, c.direction, 50, 0, 0, 0}}));
    EXPECT_EQ(f.Npcs[2].FacesOwner, c.facesOwner);
    EXPECT_EQ(f.Npcs[2].Direction, c.directionAfter);
    screen.EndBattle();
  }
}

TEST_F(BattleMessagesCasesTest, JoiningNpcsTakeTheirOwnersLifeAndThePresetName) {
  TBX_Fight& f = Field(3);
  Kind(9001, 400, "Wooden");
  Kind(38520, 300, "Shadow");
  Human& owner = Person(2, 88, 1);
  // Differs from the 300 of kind 38520, so the check below can tell the owner's maximum from the
  // kind's.
  owner.MaxLife = 777;
  // Presets are found by NPC slot. Slots 3 and 4 join with the same kind, but only slot 3 has a
  // preset name; slot 4 falls back to the name of its kind.
  f.NpcPresets[3].NpcNames.Set("Named");
  HandleBattleMessage(220, Joins({{NpcId(1, 38520), 1, 10, 10, 1, 50, 0, 0, 88},
                                  {NpcId(3, 9001), 2, 12, 12, 1, 50, 0, 0, 0},
                                  {NpcId(4, 9001), 2, 14, 14, 1, 50, 0, 0, 0}}));
  // Owner id 88 was resolved to the slot of that person, 2.
  EXPECT_EQ(f.Npcs[1].MasterSlot, 2);
  EXPECT_EQ(f.Npcs[1].MaxLife, 777);
  EXPECT_EQ(f.Npcs[3].ShortName.Str(), "Named");
  EXPECT_EQ(f.Npcs[4].ShortName.Str(), "Wooden");
  // Without an owner the maximum comes from the NPC kind, 400, and not from the life 50 in the
  // record.
  EXPECT_EQ(f.Npcs[4].MaxLife, 400);
}

// ---- thinker flag and server-triggered values ------------------------------------------

TEST_F(BattleMessagesCasesTest, TheRoleBattlesAlsoFreeTheirObjects) {
  for (uint8_t kind : {11, 13}) {
    SCOPED_TRACE(int(kind));
    TBX_Fight& f = Fight(kind);
    // The objects are written straight into the battle, so the count has to be raised as well for
    // them to belong to it.
    f.ObjectCount = 2;
    f.Objects[0].ActionState = 2;
    f.Objects[1].ActionState = 2;
    HandleBattleMessage(235, Bt(1));
    EXPECT_EQ(f.ThinkerFlag, 1);
    EXPECT_EQ(f.Objects[0].ActionState, 0);
    EXPECT_EQ(f.Objects[1].ActionState, 0);
    screen.EndBattle();
  }
}

TEST_F(BattleMessagesCasesTest, ACountdownAfterTheResultKeepsTheWaitClock) {
  for (uint8_t result : {0, 2}) {
    SCOPED_TRACE(int(result));
    TBX_Fight& f = Fight(3);
    f.WaitClock.Restart();
    // The test clock is moved by hand, so the wait clock reads at least 3000 ms before the message
    // without any real waiting.
    clock.Advance(3000);
    f.ResultCode = result;
    HandleBattleMessage(244, Bt(1));
    EXPECT_EQ(f.CountdownRunning, 1);
    EXPECT_EQ(f.CountdownKind, 1);
    // With no result yet the countdown restarts the wait clock, which then reads less than the
    // 3000 ms. Once a result is set, the time already waited is kept.
    if (result == 0) {
      EXPECT_LT(f.WaitClock.ElapsedMs(), 3000u);
    } else {
      EXPECT_GE(f.WaitClock.ElapsedMs(), 3000u);
    }
    screen.EndBattle();
  }
}

// Messages whose persons are looked up only below the people high water
// mark, and that match no NPC.
TEST_F(BattleMessagesCasesTest, PersonsAboveTheHighWaterMarkAreNotFound) {
  TBX_Fight& f = Field(13);
  Item(1001, 8, "金创药");
  Human& p = Person(3, 66, 1);
  Human& n = Npc(2, 9001, 1);
  // Lookups cover the slots below this mark, here 0 to 2, which leaves out the person in slot 3.
  // It is set after the person is placed so that the placing cannot change it.
  f.PeopleHighWater = 3;
  // The second id is that of an NPC which does exist; these messages must not find it either.
  for (int32_t id : {66, n.CharId}) {
    SCOPED_TRACE(id);
    HandleBattleMessage(245, I(static_cast<uint32_t>(id)));
    HandleBattleMessage(238, I(static_cast<uint32_t>(id)) + W(1) + W(2) + W(3) + W(4) + W(5));
    HandleBattleMessage(236, I(static_cast<uint32_t>(id)) + I(101901));
    HandleBattleMessage(229, I(static_cast<uint32_t>(id)) + W(4127) + Bt(1) + Bt(1));
    // Puts an item on cell (4, 6), so that the pick-up in the next message has something to take
    // if it wrongly finds its fighter.
    HandleBattleMessage(228, Bt(4) + Bt(6) + W(1001));
    HandleBattleMessage(232, I(static_cast<uint32_t>(id)) + Bt(4) + Bt(6));
    for (Human* h : {&p, &n}) {
      EXPECT_EQ(h->HoldsTally, 0);
      EXPECT_EQ(h->ItemSlots[2], 0);
      EXPECT_EQ(h->CurrentArt, 0);
      EXPECT_EQ(h->DeployArt, 0);
      EXPECT_EQ(h->CoopArt, 0);
    }
    // The cooperation message carried a valid-looking art, but without a fighter no light may be
    // created.
    EXPECT_EQ(CooperationLight, nullptr);
    EXPECT_EQ(f.Cell(4, 6).CellItem, 1001);  // nobody picked it up
  }
  EXPECT_TRUE(Notices().empty());
}

// ---- formations ------------------------------------------------------------------------

TEST_F(BattleMessagesCasesTest, GroupFormationLookUpAndModesWithoutMembership) {
  TBX_Fight& f = Field(3);
  Human& mate = Person(1, 88, 1);
  mate.Row = mate.Column = 20;
  mate.InUse = 0;  // the look-up does not test the in-use byte
  // One record of message 226: a 32-bit id, then mode, progress and bonus as single bytes.
  auto record = [](int32_t id, int mode, int progress, int bonus) {
    return I(static_cast<uint32_t>(id)) + Bt(mode) + Bt(progress) + Bt(bonus);
  };
  HandleBattleMessage(226, record(88, 4, 2, 1));
  // Mode 4 stores formation 413001. Progress 2 is taken along but does not form it yet.
  EXPECT_EQ(mate.GroupFormation, 413001);
  EXPECT_EQ(mate.FormationProgress, 2);
  // Modes above 4 change no membership but take the bytes; a 9 forms it and
  // only the own fighter is told.
  HandleBattleMessage(226, record(88, 5, 9, 3));
  // Membership and progress are handled apart: mode 5 leaves the formation as it was, while the
  // progress 9 in the same record marks it as formed.
  EXPECT_EQ(mate.GroupFormation, 413001);
  EXPECT_EQ(mate.FormationFormed, 1);
  EXPECT_EQ(mate.FormationBonus, 3);
  HandleBattleMessage(226, record(88, 0, 0, 0));
  EXPECT_EQ(mate.GroupFormation, 0);
  EXPECT_EQ(mate.FormationFormed, 0);
  // The formation of person 88 was formed above, but that person is not the own fighter, so no
  // notice appeared.
  EXPECT_TRUE(Notices().empty());
  HandleBattleMessage(226, record(kOwnId, 7, 9, 0));
  // The own fighter never joined a formation, and mode 7 does not make it a member. The formed
  // mark and the notice depend on the progress 9 alone.
  EXPECT_EQ(f.Own().GroupFormation, 0);
  EXPECT_EQ(f.Own().FormationFormed, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"阵型成立"});
}

// ---- placement, light, removal ---------------------------------------------------------

TEST_F(BattleMessagesCasesTest, AFirstCooperationLightIsStartedLarge) {
  TBX_Fight& f = Fight(3);
  Person(1, 88, 1);
  HandleBattleMessage(229, I(88) + W(4127) + Bt(1) + Bt(2));
  // Fatal, because the next check reads through the pointer.
  ASSERT_NE(CooperationLight, nullptr);
  EXPECT_EQ(CooperationLight->Kind, 0);
  // The stored art is 4127 * 100 + 1 = 412701; the message itself carries only 4127.
  EXPECT_EQ(f.People[1].CoopArt, 412701);
}

TEST_F(BattleMessagesCasesTest, ARemovedPersonLeavesItsFormationAndDeployment) {
  struct Case {
    const char* name;
    uint8_t camp, down;
    // The formation is cleared only for a standing person of the own camp. Fallen persons and
    // those of the other camp keep the number in their slot.
    int32_t formationAfter;
  };
  const Case cases[] = {
      {"own camp standing", 1, 0, 0},
      {"own camp fallen", 1, 1, 412801},
      {"other camp", 2, 0, 412801},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBX_Fight& f = Field(3);
    Human& p = Person(1, 88, c.camp);
    p.Row = p.Column = 8;
    p.Down = c.down;
    p.GroupFormation = 412801;
    p.DeployArt = 101901;
    p.CurrentArt = 101901;
    HandleBattleMessage(230, I(88));
    // Removal frees the slot but does not wipe it, so the remaining fields can still be read
    // through p. Both deployment fields are cleared whatever the camp.
    EXPECT_EQ(p.InUse, 0);
    EXPECT_EQ(p.GroupFormation, c.formationAfter);
    EXPECT_EQ(p.DeployArt, 0);
    EXPECT_EQ(p.CurrentArt, 0);
    EXPECT_EQ(f.Frozen, 0);
    EXPECT_TRUE(Notices().empty());
    screen.EndBattle();
  }
}

TEST_F(BattleMessagesCasesTest, AWatcherLeavesOnlyTheScoringBattles) {
  struct Case {
    uint8_t kind;
    int32_t removed;
    // True when the message ends the whole battle. This needs the own id and one of the kinds 10,
    // 18 or 32; the own id in kind 7, or id 88 in kind 10, leaves the battle running.
    bool leaves;
  };
  const Case cases[] = {{10, kOwnId, true}, {18, kOwnId, true}, {32, kOwnId, true},
                        {7, kOwnId, false}, {3, kOwnId, false}, {10, 88, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.removed);
    TBX_Fight& f = Fight(c.kind);
    Person(1, 88, 2);
    // The view mode is what makes the own side a watcher in this test.
    f.ViewMode = 6;
    HandleBattleMessage(230, I(static_cast<uint32_t>(c.removed)));
    // The battle may be gone after the message, so the check goes through the global pointer and f
    // is no longer used.
    EXPECT_EQ(CurrentFight == nullptr, c.leaves);
    // Ends the battle only where the message has not already done so.
    if (CurrentFight != nullptr) screen.EndBattle();
  }
}

// ---- fighter values --------------------------------------------------------------------

TEST_F(BattleMessagesCasesTest, AnActionModeGoesToTheFirstMatchOnly) {
  TBX_Fight& f = Fight(3);
  Person(1, 88, 2);
  Person(2, 88, 2);
  HandleBattleMessage(222, I(88) + Bt(7));
  // With id 88 in two slots, the lower slot takes the mode and the search stops. The maximum life
  // message treats duplicates differently and goes to every match.
  EXPECT_EQ(f.People[1].ActionResult, 7);
  EXPECT_EQ(f.People[2].ActionResult, 0);
}

TEST_F(BattleMessagesCasesTest, StatusTenGivesTheCampBackOnlyWhenEveryConditionHolds) {
  struct Case {
    const char* name;
    uint8_t autoOn;
    int32_t linked;
    uint8_t index;
    // Status values travel with 30000 added, so 30000 stands for 0 and 30001 for 1.
    uint16_t field;
  };
  // Each row breaks a single condition and keeps the others: automatic action on, a link to the
  // guardian of kind 38179, index 10 and value 0. Slot 5 holds the neighbouring kind 38178.
  const Case cases[] = {
      {"automatic off", 0, 4, 10, 30000},   {"no link", 1, -1, 10, 30000},
      {"link not a guardian", 1, 5, 10, 30000}, {"value not 0", 1, 4, 10, 30001},
      {"another index", 1, 4, 9, 30000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBX_Fight& f = Fight(3);
    Person(1, 88, 2);
    Npc(4, 38179, 3);
    Npc(5, 38178, 3);
    f.Own().Camp = 3;
    // This is the camp that would be given back. It differs from the current camp 3, so a return
    // would be seen.
    f.Own().SavedCamp = 1;
    f.Own().LinkedSlot = c.linked;
    f.AutoActionOn = c.autoOn;
    HandleBattleMessage(225, I(88) + Bt(c.index) + W(c.field));
    EXPECT_EQ(f.Own().Camp, 3);
    EXPECT_EQ(f.AutoActionOn, c.autoOn);
    // Nothing may be sent to the server either when the camp is not given back.
    EXPECT_TRUE(SentTypes().empty());
    screen.EndBattle();
  }
}

TEST_F(BattleMessagesCasesTest, AnotherPersonsStatusLeavesTheOwnRole) {
  TBX_Fight& f = Fight(3);
  Person(1, 88, 2);
  // Status 4 of the own role starts at 12, so a value of another person written to it by mistake
  // would show.
  role.StatusCounters[4] = 12;
  f.RoleChanged = 0;
  HandleBattleMessage(225, I(88) + Bt(4) + W(30005));
  // The field 30005 is stored as 30005 - 30000 = 5.
  EXPECT_EQ(f.People[1].StatusValues[4], 5);
  EXPECT_EQ(role.StatusCounters[4], 12);
  // The change mark is set even though the status belongs to another person and the own role is
  // untouched.
  EXPECT_EQ(f.RoleChanged, 1);
}

// ---- grid items and structures ---------------------------------------------------------

TEST_F(BattleMessagesCasesTest, ACellItemTakesItsKindFromTheItemTable) {
  TBX_Fight& f = Field(3);
  // Byte 173 of the item record is where the cell item's kind is read from.
  Item(1001, 8, "金创药").SetU8(173, 42);
  // Records take 4 bytes: row, column and a 16-bit item id. Two are complete; the single 9 at the
  // end starts a third that is left out without undoing the others.
  HandleBattleMessage(228, Bt(4) + Bt(6) + W(1001) + Bt(5) + Bt(5) + W(1001) + Bt(9));
  EXPECT_EQ(f.Cell(4, 6).CellItem, 1001);
  EXPECT_EQ(f.Cell(4, 6).CellItemKind, 42);
  EXPECT_EQ(f.Cell(5, 5).CellItemKind, 42);
  EXPECT_EQ(f.GridItemsShown, 1);
}

TEST_F(BattleMessagesCasesTest, DamageHalfOfAnOddLifeIsTakenTowardZero) {
  TBX_Fight& f = Field(8);
  Kind(210, 101);
  // Structure ids are built like NPC ids on a base of 200000000: slot 4 with kind 210 gives
  // 200400210.
  const int32_t gate = 200000000 + 4 * 100000 + 210;
  BattleStructure& s = f.LargeNpcs[4];
  s.InUse = 1;
  s.Id = gate;
  s.Kind = 210;
  s.NpcIndex = 1;
  s.Row = s.Column = 10;
  s.Width = s.Depth = 1;
  HandleBattleMessage(251, I(gate) + Bt(51));
  // Half of 101 in whole numbers is 50. Strength 51 is still above it and leaves the state at 0,
  // while 50 reaches it and gives state 1.
  EXPECT_EQ(s.ActionState, 0);
  EXPECT_EQ(s.Strength, 51);
  HandleBattleMessage(251, I(gate) + Bt(50));
  EXPECT_EQ(s.ActionState, 1);
  s.InUse = 0;  // a free entry is skipped
  HandleBattleMessage(251, I(gate) + Bt(0));
  // The message carried strength 0, so the 50 from before shows that the free entry was not
  // touched.
  EXPECT_EQ(s.Strength, 50);
  EXPECT_EQ(s.ActionState, 1);
}

// ---- art effects -----------------------------------------------------------------------

TEST_F(BattleMessagesCasesTest, ArtEffectCodesAtTheEdgesOfTheirRanges) {
  struct Case {
    uint8_t code;
    bool npc;
    bool miss;
    // Fields that receive the effect code itself, or stay 0. Which one takes it depends on the
    // range of the code and on whether the target is a person or an NPC.
    uint8_t showA, showB, frameA, hitState, art3;
    int floatText;  // 0 none, else which text started
  };
  // The codes sit at the ends of their ranges: 33 still goes to ShowCodeA and 34 to ShowCodeB, 62
  // is shown and 63 does nothing. For NPCs, 18 and 20 act as for persons, but 21 has no effect.
  const Case cases[] = {
      {1, false, true, 0, 0, 0, 0, 0, 0},     {18, false, true, 0, 0, 18, 0, 0, 0},
      {20, false, false, 0, 0, 0, 20, 0, 0},  {21, false, false, 21, 0, 0, 0, 0, 0},
      {33, false, false, 33, 0, 0, 0, 0, 0},  {34, false, false, 0, 34, 0, 0, 0, 0},
      {46, false, false, 0, 46, 0, 0, 0, 0},  {48, false, false, 0, 0, 0, 0, 0, 3},
      {58, false, false, 0, 0, 0, 0, 0, 3},   {59, false, false, 59, 0, 0, 0, 0, 0},
      {62, false, false, 62, 0, 0, 0, 0, 0},  {63, false, false, 0, 0, 0, 0, 0, 0},
      {71, false, false, 0, 0, 0, 0, 0, 4},   {74, false, false, 0, 0, 0, 0, 0, 1},
      {83, false, false, 0, 0, 0, 0, 0, 1},   {84, false, false, 0, 0, 0, 0, 0, 0},
      {18, true, true, 0, 0, 18, 0, 0, 0},    {20, true, false, 0, 0, 0, 20, 0, 0},
      {21, true, false, 0, 0, 0, 0, 0, 0},    {47, true, false, 0, 0, 0, 0, 0, 0},
      {50, true, false, 0, 0, 0, 0, 0, 0},    {73, true, false, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.code) << (c.npc ? " npc" : " person"));
    Fight(3);
    Human& h = c.npc ? Npc(0, 300, 2) : Person(1, 88, 2);
    // Starts at 1 because code 20 is expected to clear it; the other codes must leave it alone.
    h.HitToggle = 1;
    h.PosX = 200;
    h.PosY = 300;
    HandleBattleMessage(239, I(static_cast<uint32_t>(h.CharId)) + Bt(c.code));
    EXPECT_EQ(h.HitTextOn, c.miss ? 1 : 0);
    EXPECT_EQ(h.ShowCodeA, c.showA);
    EXPECT_EQ(h.ShowCodeB, c.showB);
    EXPECT_EQ(h.EffectFrameA, c.frameA);
    EXPECT_EQ(h.HitState, c.hitState);
    // Entering hit state 20 begins with a cleared toggle, which the life message later uses to
    // count updates.
    EXPECT_EQ(h.HitToggle, c.hitState == 20 ? 0 : 1);
    EXPECT_EQ(h.ArtEffect3, c.art3);
    EXPECT_EQ(h.FloatText1Phase, c.floatText == 1 ? 1 : 0);
    EXPECT_EQ(h.FloatText2Phase, c.floatText == 2 ? 1 : 0);
    EXPECT_EQ(h.FloatText3Phase, c.floatText == 3 ? 1 : 0);
    EXPECT_EQ(h.FloatText4Phase, c.floatText == 4 ? 1 : 0);
    if (c.floatText == 3) {
      // The third text starts at a fixed offset from the fighter: 200 + 120 and 300 + 30. The
      // first text uses 200 + 110 and 300 - 12.
      EXPECT_EQ(h.FloatText3X, 320);
      EXPECT_EQ(h.FloatText3Y, 330);
    }
    if (c.floatText == 1) {
      EXPECT_EQ(h.FloatText1X, 310);
      EXPECT_EQ(h.FloatText1Y, 288);
    }
    screen.EndBattle();
  }
}

TEST_F(BattleMessagesCasesTest, ArtEffectsGoToTheFirstMatchAndBuffNoticesOnlyForPersons) {
  TBX_Fight& f = Fight(3);
  Person(1, 88, 2);
  Person(2, 88, 2);
  Human& n = Npc(0, 300, 2);
  // One message with two records of 5 bytes each, an id and a code. The first id occurs in two
  // slots, the second belongs to an NPC.
  HandleBattleMessage(239, I(88) + Bt(1) + I(static_cast<uint32_t>(n.CharId)) + Bt(44));
  EXPECT_EQ(f.People[1].HitTextOn, 1);
  EXPECT_EQ(f.People[2].HitTextOn, 0);
  EXPECT_TRUE(log.Notices.empty());  // 44 for an NPC tells nothing
  for (int code : {44, 46}) {
    SCOPED_TRACE(code);
    log.Notices.clear();
    HandleBattleMessage(239, I(88) + Bt(code));
    ASSERT_EQ(log.Notices.size(), 1u);
    // Codes 44 and 46 are accepted for a person with one notice each, while the same code 44 for
    // an NPC above gave none.
    EXPECT_EQ(log.Notices[0].Kind, 2);
    EXPECT_FALSE(log.Notices[0].Text.empty());
  }
}

TEST_F(BattleMessagesCasesTest, OnlyHorsesAreCaptured) {
  struct Case {
    uint16_t kind;
    bool horse;
  };
  // The horse kinds run from 40116 to 40122; the other two rows are the kinds directly beside
  // them.
  const Case cases[] = {{40116, true}, {40122, true}, {40115, false}, {40123, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Notices pile up across the passes, and the check below counts them.
    log.Notices.clear();
    TBX_Fight& f = Field(3);
    f.Walk(2, 2).FleePoint = 1;
    Human& n = Npc(0, c.kind, 2);
    n.Row = n.Column = 4;
    HandleBattleMessage(239, I(static_cast<uint32_t>(n.CharId)) + Bt(14));
    EXPECT_EQ(Notices().size(), c.horse ? 1u : 0u);
    HandleBattleMessage(239, I(static_cast<uint32_t>(n.CharId)) + Bt(13));
    EXPECT_EQ(n.AiStep, c.horse ? 1 : 0);
    // The hit text appears for each kind tested; only the notice and the change of step are kept
    // for horses.
    EXPECT_EQ(n.HitTextOn, 1);
    screen.EndBattle();
  }
}

// ---- headquarters objects --------------------------------------------------------------

TEST_F(BattleMessagesCasesTest, DamagedLooksOfTowersByStrength) {
  struct Case {
    uint16_t kind;
    uint8_t strength;
    uint8_t state;
  };
  // For 45023 a strength up to 12 gives state 4, 13 to 25 gives 3, and 26 gives 0. 45029 has a
  // single step: 3 up to 15 and 0 from 16. Kinds 45022 and 45030 lie outside and keep 0 even at
  // strength 5.
  const Case cases[] = {
      {45023, 1, 4}, {45023, 12, 4}, {45023, 13, 3}, {45023, 25, 3}, {45023, 26, 0},
      {45028, 12, 4}, {45028, 13, 3}, {45029, 1, 3}, {45029, 15, 3}, {45029, 16, 0},
      {45022, 5, 0}, {45030, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " strength " << int(c.strength));
    TTev_KDraw layout;
    // The global points to a local layout, so it is reset at the end of each pass, before that
    // layout is destroyed.
    HqLayout = &layout;
    layout.Objects->LoadedPlace(0) = {c.kind, 11, 10, 10, 0, 0, 1, 1};
    TBX_Fight& f = Field(5, 1000);
    // This first message has no records; it creates the battle objects from the layout. The second
    // one then has an object whose strength it can set.
    HandleBattleMessage(240, Bt(1));
    ASSERT_EQ(f.ObjectCount, 1);
    const int32_t id = 200000000 + 11;
    // Through the build message and through the damage message alike.
    HandleBattleMessage(240, Bt(1) + I(id) + Bt(c.strength));
    EXPECT_EQ(layout.Objects->HqSlots[0][0].State, c.state);
    // Put back to 0 so that the damage message has to set the look itself and cannot pass on the
    // result of the build message.
    layout.Objects->LoadedPlace(0).State = 0;
    HandleBattleMessage(242, I(id) + Bt(c.strength));
    EXPECT_EQ(layout.Objects->HqSlots[0][0].State, c.state);
    EXPECT_EQ(f.Objects[0].Strength, c.strength);
    EXPECT_EQ(f.Objects[0].Mode, 0);
    screen.EndBattle();
    HqLayout = nullptr;
  }
}

TEST_F(BattleMessagesCasesTest, ObjectRecordsOfAnotherIdAreSkipped) {
  TTev_KDraw layout;
  HqLayout = &layout;
  layout.Objects->LoadedPlace(0) = {45006, 11, 10, 10, 0, 0, 1, 1};
  TBX_Fight& f = Field(5, 1000);
  HandleBattleMessage(240, Bt(1) + I(200000000 + 12) + Bt(0));
  // The record was meant for object 12, so object 11 keeps the strength of 35 it was built with
  // and does not drop to 0.
  EXPECT_EQ(f.Objects[0].Strength, 35);
  EXPECT_EQ(f.Objects[0].Mode, 0);
  EXPECT_EQ(f.CampsChanged, 1);
  f.ArmedObjectCount = 3;
  HandleBattleMessage(242, I(200000000 + 12) + Bt(0));
  EXPECT_EQ(f.Objects[0].Mode, 0);
  EXPECT_EQ(f.ArmedObjectCount, 3);
  HandleBattleMessage(242, I(200000000 + 11) + Bt(0));
  // Strength 0 for the matching id brings the object down: its mode becomes 2, the number of armed
  // objects falls from 3 to 2, and the level of its cell (10, 10) is set to 1.
  EXPECT_EQ(f.Objects[0].Mode, 2);
  EXPECT_EQ(f.ArmedObjectCount, 2);
  EXPECT_EQ(f.Walk(10, 10).CellLevel, 1);
  EXPECT_EQ(f.CampsChanged, 1);
}

// ---- action results --------------------------------------------------------------------

TEST_F(BattleMessagesCasesTest, AFailedFlightReportsOnlyTheFleeingModes) {
  struct Case {
    uint8_t mode;
    // Whether command 222 is sent after the failure. Only action results 7 and 8 lead to it; the
    // neighbours 6 and 9 do not.
    bool reported;
  };
  const Case cases[] = {{7, true}, {8, true}, {6, false}, {9, false}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    TBX_Fight& f = Field(3);
    f.Own().ActionResult = c.mode;
    HandleBattleMessage(249, Bt(0));
    EXPECT_EQ(SentTypes(), c.reported ? std::vector<int>{222} : std::vector<int>{});
    EXPECT_EQ(f.FleeResult, 0);
    screen.EndBattle();
  }
}

TEST_F(BattleMessagesCasesTest, AFailedFlightAfterASuccessClearsIt) {
  TBX_Fight& f = Field(3);
  // Stands for an earlier success, so the 0 below must come from the failure message.
  f.FleeResult = 1;
  role.ArtInUse = 5;
  HandleBattleMessage(249, Bt(0));
  EXPECT_EQ(f.FleeResult, 0);
  EXPECT_EQ(f.ResultCode, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"此处非逃离点"});
}

// ---- the command sender ----------------------------------------------------------------

TEST_F(BattleMessagesCasesTest, CommandsRefusedByBattleKind) {
  struct Case {
    uint8_t type;
    uint8_t kind;
    int32_t number;
    bool sent;
  };
  // Most refusals are tested next to a battle where the same command goes through. 217 is refused
  // in kind 14 for number 1739700 but sent for 1739701, and it is sent for 1739700 in kind 3.
  const Case cases[] = {
      {217, 14, 1739700, false}, {217, 14, 1739701, true}, {217, 3, 1739700, true},
      {219, 19, 1000, false},    {219, 28, 1000, false},   {219, 3, 1000, true},
      {218, 28, 1000, false},    {211, 6, 1000, false},    {211, 10, 1000, false},
      {211, 3, 1000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.type) << " in " << int(c.kind) << "/" << c.number);
    TBX_Fight& f = Fight(c.kind, c.number);
    role.LockstepFlag = 0;
    // A move needs this mark and uses it up when it is sent, so its value afterwards tells how far
    // a refused move came.
    f.People[0].CommandReady = 1;
    SendBattleCommand(c.type, c.type == 211 ? 4 : 0, c.type == 211 ? 5 : 0);
    EXPECT_EQ(SentTypes(), c.sent ? std::vector<int>{c.type} : std::vector<int>{});
    if (c.type == 211) {
      // A move refused by its kind stops before the send test.
      EXPECT_EQ(f.People[0].CommandReady, c.sent ? 0 : 1);
    }
    screen.EndBattle();
  }
}

TEST_F(BattleMessagesCasesTest, ALockstepMoveWithoutLeaveRestoresTheSpeed) {
  TBX_Fight& f = Fight(3, 5609);
  role.LockstepFlag = 1;
  f.People[0].CommandReady = 0;
  f.People[0].ActionDelay = 1;
  f.People[0].StartDelay = 25;
  SendBattleCommand(211, 4, 5);
  EXPECT_TRUE(Drain().empty());
  // The shortened delay of 1 is undone: the fighter goes back to its start delay of 25 although no
  // command left.
  EXPECT_EQ(f.People[0].ActionDelay, 25);
  EXPECT_EQ(f.People[0].CommandReady, 0);
  // The role outlives the battle, so the flag is cleared for whatever runs next.
  role.LockstepFlag = 0;
}

// ---- more edges of the lives, values, items, objects and flights -----------------------

TEST_F(BattleMessagesCasesTest, TheWeakenedBossChangesItsBehaviourAtAFifthOfItsLife) {
  struct Case {
    uint16_t kind;
    int32_t life;
    bool changed;
  };
  // With a maximum life of 100 the limit is 100 / 5 = 20. At 20 the behaviour changes, at 21 it
  // does not, and the neighbouring kind 60394 stays the same even at 5.
  const Case cases[] = {{60393, 20, true}, {60393, 21, false}, {60393, 5, true}, {60394, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " life " << c.life);
    TBX_Fight& f = Fight(3);
    Human& n = Npc(3, c.kind, 2);
    std::memset(n.BehaviourCopy, 0xEE, sizeof n.BehaviourCopy);
    HandleBattleMessage(216, Lives({{n.CharId, c.life}}));
    EXPECT_EQ(n.Life, c.life);
    EXPECT_EQ(n.NpcBehaviour, c.changed ? 7 : 0);
    if (c.changed) {
      // The change of behaviour also brings a new copy of the slot's 32 behaviour bytes, replacing
      // the filler.
      EXPECT_EQ(std::memcmp(n.BehaviourCopy, f.Behaviour[3].Bytes, 32), 0);
    } else {
      EXPECT_EQ(n.BehaviourCopy[0], 0xEE);
    }
    screen.EndBattle();
  }
}

TEST_F(BattleMessagesCasesTest, NpcStatusValuesAtTheEdgesOfTheGuardKinds) {
  struct Case {
    uint16_t kind;
    int16_t stored;
  };
  // Kinds 57000 to 57038 store 0; the kinds on either side store 30007 - 30000 = 7.
  const Case cases[] = {{56999, 7}, {57000, 0}, {57038, 0}, {57039, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TBX_Fight& f = Fight(3);
    Human& n = Npc(1, c.kind, 2);
    HandleBattleMessage(225, I(static_cast<uint32_t>(n.CharId)) + Bt(3) + W(30007));
    EXPECT_EQ(n.StatusValues[3], c.stored);
    HandleBattleMessage(224, I(static_cast<uint32_t>(n.CharId)) + I(90));
    // The status mark from message 224 is taken for the guard kinds too; they refuse only the
    // status values.
    EXPECT_EQ(n.StatusMark, 90);
    (void)f;
    screen.EndBattle();
  }
}

TEST_F(BattleMessagesCasesTest, StatuePickUpsAreToldToEveryoneInTheRoleBattles) {
  struct Case {
    uint8_t kind;
    uint16_t item;
    const char* notice;
  };
  // Which items count as statues depends on the battle: 40421 and 40425 in kind 11, 33731 and
  // 33733 in kind 13. Others there give the plain notice made from the item name, and kind 5 gives
  // none.
  const Case cases[] = {
      {11, 40421, "阿青 捡到 守护神"}, {11, 40425, "阿青 捡到 守护神"}, {13, 33731, "阿青 捡到 守护神"},
      {13, 33733, "阿青 捡到 守护神"}, {13, 40426, "捡到石像"},          {11, 33730, "捡到石像"},
      {5, 40422, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " item " << c.item);
    log.Notices.clear();
    Item(c.item, 9, "石像");
    TBX_Fight& f = Field(c.kind);
    Person(1, 88, 2).ShortName.Set("阿青");
    HandleBattleMessage(228, Bt(4) + Bt(6) + W(c.item));
    HandleBattleMessage(232, I(88) + Bt(4) + Bt(6));
    EXPECT_EQ(Notices(), c.notice == nullptr ? std::vector<std::string>{} : std::vector<std::string>{c.notice});
    // The item leaves the cell in every case, whether or not a notice is shown.
    EXPECT_EQ(f.Cell(4, 6).CellItem, 0);
    screen.EndBattle();
    // Removes the id from the item index again, so the entry made for this case is not found
    // later.
    ItemIdIndex[c.item] = 0;
  }
}

TEST_F(BattleMessagesCasesTest, HeadquartersCoresLinkTheFirstNpcOfTheirKindsInUseOrNot) {
  TTev_KDraw layout;
  HqLayout = &layout;
  layout.Objects->LoadedPlace(0) = {44010, 11, 10, 10, 0, 0, 1, 1};
  layout.Objects->LoadedPlace(1) = {44008, 12, 12, 12, 0, 0, 1, 1};
  TBX_Fight& f = Field(5, 1000);
  f.ObjectIdBase = 9;
  Npc(0, 44008, 2);
  Npc(1, 300, 2);
  // This NPC is not in use but is linked all the same. It is chosen because it is the first of a
  // fitting kind: slot 0 has 44008 and slot 1 has 300, which do not fit, and slot 3 comes later.
  Npc(2, 44020, 2).InUse = 0;
  Npc(3, 44030, 2);
  HandleBattleMessage(240, Bt(2));
  ASSERT_EQ(f.ObjectCount, 2);
  // The core takes the base 9 in place of its own index: 200000000 + 900000 + 11 = 200900011. The
  // second object, which is no core, uses its index 1 instead.
  EXPECT_EQ(f.Objects[0].Id, 200000000 + 9 * 100000 + 11);
  EXPECT_EQ(f.Npcs[2].OwnerId, 200000000 + 9 * 100000 + 11);
  EXPECT_EQ(f.Npcs[2].MasterSlot, 9);
  EXPECT_EQ(f.LinkedNpcKind, 44020);
  EXPECT_EQ(f.Npcs[0].OwnerId, 0);
  EXPECT_EQ(f.Npcs[3].OwnerId, 0);
  EXPECT_EQ(f.Objects[1].Id, 200000000 + 1 * 100000 + 12);  // kind 44008 is not linked
  EXPECT_EQ(f.Objects[1].Camp, 2);
}

TEST_F(BattleMessagesCasesTest, AnEmptyHeadquartersLayoutHasNoObjects) {
  TTev_KDraw layout;
  HqLayout = &layout;
  TBX_Fight& f = Field(5, 1000);
  // A count left over from before, which has to be replaced and not kept when the layout is empty.
  f.ObjectCount = 3;
  HandleBattleMessage(240, Bt(1) + I(200000000 + 11) + Bt(0));
  EXPECT_EQ(f.ObjectCount, 0);
  EXPECT_EQ(f.CampsChanged, 1);
}

TEST_F(BattleMessagesCasesTest, ASuccessfulFlightTellsNothingAndReportsNoMode) {
  TBX_Fight& f = Field(3);
  // Mode 7 is one of those reported after a failed flight, so the missing command below is due to
  // the success.
  f.Own().ActionResult = 7;
  role.ArtInUse = 20;
  HandleBattleMessage(249, Bt(1));
  EXPECT_EQ(f.FleeResult, 1);
  EXPECT_TRUE(Notices().empty());
  // Other commands may be sent after a success; only 222 is ruled out.
  for (int type : SentTypes()) {
    EXPECT_NE(type, 222);
  }
}

// ---- status bits of joins --------------------------------------------------------------

TEST_F(BattleMessagesCasesTest, ShortJoinsGiveStatusBitsToEveryoneButSlotZero) {
  TBX_Fight& f = Field(3);
  f.People[0] = Human{};  // slot 0 free: the first join takes it
  // Both persons have to be known to the roster, since an absent person would join as fallen.
  roster.AddMan(500);
  roster.AddMan(600);
  // One 12-byte record of the short join 219: id, camp, life, a 16-bit look and a single status
  // byte.
  auto record = [](int32_t id, uint8_t bits) {
    return I(static_cast<uint32_t>(id)) + Bt(1) + I(50) + W(0) + Bt(bits);
  };
  HandleBattleMessage(219, Bt(2) + record(500, 0xFF) + record(600, 0xFF));
  ASSERT_EQ(f.People[0].CharId, 500);
  ASSERT_EQ(f.People[1].CharId, 600);
  for (int k = 1; k <= 20; ++k) {
    SCOPED_TRACE(k);
    // Both records carry the same bits, so the difference between the two persons comes from the
    // slot alone.
    EXPECT_EQ(f.People[0].StatusValues[k], 0);
    EXPECT_EQ(f.People[1].StatusValues[k], StatusKindBit(k, 0xFF) ? 1 : 0);
  }
}

TEST_F(BattleMessagesCasesTest, LongJoinsOfPersonsCarryWideStatusBitsAndTheMaximumLife) {
  TBX_Fight& f = Field(3);
  roster.AddMan(500);
  roster.AddMan(600);
  // The long record has 26 bytes: the status field is 16 bits wide, and a flag byte and a maximum
  // life follow the owner.
  auto record = [](int32_t id, uint16_t bits, uint8_t flag, int32_t maxLife) {
    return I(static_cast<uint32_t>(id)) + Bt(1) + Bt(8) + Bt(9) + Bt(2) + I(50) + W(0) + W(bits) + Bt(0) + I(0) +
           Bt(flag) + I(static_cast<uint32_t>(maxLife));
  };
  HandleBattleMessage(220, W(2) + record(500, 0xFFFF, 1, 9000) + record(600, 0x0000, 0, 8000));
  Human& p = f.People[1];
  Human& q = f.People[2];
  ASSERT_EQ(p.CharId, 500);
  EXPECT_EQ(p.MaxLife, 9000);
  EXPECT_EQ(p.Row, 8);
  // With flag 0 the 8000 is not used and the maximum is the joined life, 50.
  EXPECT_EQ(q.MaxLife, 50);
  bool anyHighBit = false;
  for (int k = 1; k <= 20; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(p.StatusValues[k], StatusKindBit(k, 0xFFFF) ? 1 : 0);
    // Looks for a status that only the high byte can set. Without one, the loop would pass even if
    // the handler read just the low byte.
    if (StatusKindBit(k, 0xFF00) && !StatusKindBit(k, 0x00FF)) anyHighBit = true;
    EXPECT_EQ(q.StatusValues[k], 0);
  }
  EXPECT_TRUE(anyHighBit) << "the high byte names statuses of its own";
}

TEST_F(BattleMessagesCasesTest, RoleBattleJoinsTakeTheRolesLife) {
  TBX_Fight& f = Field(13);
  RoleBattleRole role13{};
  // The bytes are stored low first: 0x88, 0x13 is 0x1388 = 5000. Offset 20 gets 10000, so reading
  // the wrong field would give a different maximum.
  role13[16] = 0x88;
  role13[17] = 0x13;  // 5,000 at 16
  role13[20] = 0x10;
  role13[21] = 0x27;  // 10,000 at 20 (the speed message's value)
  RoleBattleTable = {role13};
  // The entry holds the character id, the role index and the role byte. Index 1 is the first entry
  // of RoleBattleTable.
  SceneRoleTableB[5] = {500, 1, 66};
  roster.AddMan(500);
  HandleBattleMessage(220, Joins({{500, 1, 8, 9, 0, 70, 0, 0, 0}}));
  EXPECT_EQ(f.People[1].RoleIndex, 1);
  EXPECT_EQ(f.People[1].RoleByte, 66);
  EXPECT_EQ(f.People[1].MaxLife, 5000);
  // The role sets only the maximum; the current life still comes from the record.
  EXPECT_EQ(f.People[1].Life, 70);
}

// ---- short payloads of the one-field messages ------------------------------------------

TEST_F(BattleMessagesCasesTest, EmptyOneFieldMessagesEndAtTheirFirstByte) {
  TBX_Fight& f = Fight(5, 9606);
  Human& n = Npc(0, 300, 2);
  n.TargetSlot = 4;
  // The values set here and above differ from what a message would leave behind, so a handler that
  // acts before its first read succeeds would be caught.
  f.ThinkerFlag = 1;
  f.ObjectIdBase = 7;
  HandleBattleMessage(235, std::string());
  EXPECT_EQ(f.ThinkerFlag, 1);
  EXPECT_EQ(n.TargetSlot, 4);
  HandleBattleMessage(244, std::string());
  EXPECT_EQ(f.CountdownRunning, 0);
  EXPECT_EQ(f.TablesChanged, 1);  // the error comes before the case clears it
  HandleBattleMessage(246, std::string());
  EXPECT_EQ(f.TablesChanged, 1);
  EXPECT_TRUE(log.Notices.empty());
  f.FleeResult = 1;
  HandleBattleMessage(249, std::string());
  EXPECT_EQ(f.FleeResult, 1);
  EXPECT_EQ(f.ResultCode, 0);
  // A decision result without its bytes changes nothing.
  f.Objects[3].InUse = 1;
  // The id names object 3 correctly, so it is the missing result bytes that stop the message.
  HandleBattleMessage(243, I(200000000 + 3 * 100000 + 1));
  EXPECT_EQ(f.Objects[3].ActionState, 0);
}

// A 16- or 32-bit field with too few bytes left reads as 0; the fields
// before it keep what the message gave them.
TEST_F(BattleMessagesCasesTest, ShortWordAndIntFieldsReadAsZero) {
  for (const std::string& payload : {std::string(), Bt(5)}) {
    SCOPED_TRACE(testing::Message() << "241 of " << payload.size() << " bytes");
    TBX_Fight& f = Fight(5, 9606);
    // A missing 16-bit value overwrites this 7 with 0 instead of leaving it. The message then runs
    // to its end and clears TablesChanged, unlike the messages whose first byte is missing.
    f.ObjectIdBase = 7;
    HandleBattleMessage(241, payload);
    EXPECT_EQ(f.ObjectIdBase, 0);
    EXPECT_EQ(f.TablesChanged, 0);
    screen.EndBattle();
  }
  Fight(3);
  Human& p = Person(1, 5000, 1);
  {
    SCOPED_TRACE("210 sub-code 5 with a 2-byte value");
    HandleBattleMessage(210, Bt(5) + I(5000) + Bt(1) + Bt(2));
    // The two bytes present are not used as a partial value: the maximum life becomes 0.
    EXPECT_EQ(p.MaxLife, 0);
  }
  {
    SCOPED_TRACE("215 with a 2-byte move id");
    p.MoveId = 55;
    HandleBattleMessage(215, I(5000) + Bt(4) + Bt(7) + Bt(1) + Bt(2));
    // Code and stage were complete before the move id ran short, so they keep the values 4 and 7.
    EXPECT_EQ(p.ActionCode, 4);
    EXPECT_EQ(p.ActionStage, 7);
    EXPECT_EQ(p.MoveId, 0);
  }
}

TEST_F(BattleMessagesCasesTest, TheOwnRoleFollowsTheKeptLifeInKind26AndNothingInKind31) {
  // In both kinds a life of 0 for the own fighter is not taken. Kind 26 still copies the kept 80
  // to the role, marks it as changed and asks for judgement; kind 31 does none of this.
  for (uint8_t kind : {26, 31}) {
    SCOPED_TRACE(int(kind));
    TBX_Fight& f = Fight(kind);
    f.Own().Life = 80;
    role.Qi = 80;
    f.RoleChanged = 0;
    HandleBattleMessage(216, Lives({{kOwnId, 0}}));
    EXPECT_EQ(f.Own().Life, 80);
    EXPECT_EQ(f.Own().Down, 0);
    EXPECT_EQ(role.Qi, 80);
    EXPECT_EQ(f.RoleChanged, kind == 26 ? 1 : 0);
    EXPECT_EQ(f.JudgeRequest, kind == 26 ? 1 : 0);
    screen.EndBattle();
  }
}

TEST_F(BattleMessagesCasesTest, AnNpcLeavesTheTwoHitStateAtItsSecondUpdate) {
  TBX_Fight& f = Fight(3);
  Human& n = Npc(2, 9001, 2);
  n.HitState = 20;
  // The NPC was added after the battle started, so the index has to be rebuilt before it can be
  // looked up.
  f.RebuildFighterIndex();
  const int32_t index = FindFighterIndex(f, n.CharId);
  ASSERT_GE(index, 0);
  // The draw table holds its own hit state, and the message has to clear both.
  f.DrawTable[index].HitState = 20;
  HandleBattleMessage(216, Lives({{n.CharId, 90}}));
  EXPECT_EQ(n.HitState, 20);
  // The toggle counts the updates: the first life message sets it and keeps state 20, the second
  // finds it set and clears both state and toggle.
  EXPECT_EQ(n.HitToggle, 1);
  HandleBattleMessage(216, Lives({{n.CharId, 80}}));
  EXPECT_EQ(n.HitState, 0);
  EXPECT_EQ(n.HitToggle, 0);
  EXPECT_EQ(f.DrawTable[index].HitState, 0);
}

}  // namespace
