// The fighters' battle messages: moves (211, 212), speed and range (213),
// camps and actions (214, 215), life updates (216, 217) and joins (219,
// 220), driven through the battle message handler.
#include <array>
#include <climits>
#include <string>

#include "battle/bx_knockout.h"
#include "battle/bx_role_tables.h"
#include "battle/bx_occupancy.h"
#include "battle/bx_setup.h"
#include "battle/rules/rules_arrays.h"
#include "battle_fixture.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "res/npc_table.h"
#include "stage/gk_stagectrl.h"

namespace {

// Integers go out as four bytes, words as two and plain values as one; the record sizes worked out
// in the helpers below rest on these widths.
std::string FmI(int32_t v) { return Tgk_MsgSender::IntToBytes(static_cast<uint32_t>(v)); }
std::string FmW(uint16_t v) { return Tgk_MsgSender::WordToBytes(v); }
// The cast keeps just the low byte, so a value has to fit in eight bits to arrive as written.
std::string FmB(int v) { return std::string(1, static_cast<char>(v)); }

// Besides the fight itself, the tests fill global tables: roles, summon lives, own haste, range
// halving and the NPC table. The constructor and destructor bracket each test so that one test's
// entries are not found by the next.
class FighterMessagesTest : public BattleTest {
 protected:
  // The own character is the roster's first (its own) character; map
  // characters carry their names in the known players.
  FighterMessagesTest() {
    // The global points into this fixture, so the destructor has to clear it before the member
    // goes away.
    PlayerRoster = &players;
    roster.AddMan(kOwnId);
  }
  // These tables outlive the fixture. Entries left behind would give roles, lives or delays to
  // persons of later tests that use the same ids, such as 500.
  ~FighterMessagesTest() override {
    PlayerRoster = nullptr;
    scene.TeamRoleTable = {};
    SceneRoleTableB = {};
    FamousFightRoleTable.clear();
    RoleBattleTable.clear();
    OwnHaste = {};
    RangeHalving = {};
    for (SummonLife& e : SummonLifeTable) e = {};
    // The NPC table was saved only if a test called NpcKind, so an empty list means there is
    // nothing to put back. Table entries count from 1 while the saved copies count from 0.
    if (!npcIds_.empty()) {
      for (size_t i = 0; i < saved_.size(); ++i) NpcTable[i + 1] = saved_[i];
      NpcCount = savedCount_;
    }
  }

  // A fight whose cells 0..extent are walkable, with screen points.
  TBX_Fight& Field(uint8_t kind, int32_t number = 1000, uint8_t ownCamp = 1, int32_t extent = 40) {
    // Starts the fight first, because the cells belong to it. Cells outside the extent are not
    // prepared here: tests that place slot 0 at row 117 rely only on its row and column, not on a
    // walkable cell.
    TBX_Fight& f = Start(kind, number, ownCamp);
    for (int32_t r = 0; r <= extent; ++r)
      for (int32_t c = 0; c <= extent; ++c) {
        f.Walk(r, c).Walkable = 1;
        // Screen points follow a slanted grid: a column step adds 16 to x and a row step takes 16
        // away, while both add 8 to y. Cell (6, 8) thus lies at x 100 + 16 * 2 = 132 and y 200 + 8
        // * 14 = 312.
        f.Cell(r, c).CellX = 100 + 16 * (c - r);
        f.Cell(r, c).CellY = 200 + 8 * (c + r);
      }
    f.FighterLimit = 100;
    return f;
  }
  // In these tests an occupied cell reads 99 for the camp asked about and a free one reads 0.
  static uint16_t Occ(TBX_Fight& f, int32_t r, int32_t c, int32_t camp) { return f.Occupancy(r, c, camp); }
  // The short move of six bytes: four of id, then row and column. Tests append a tail to reach the
  // longer forms.
  static std::string Move(int32_t id, int row, int column) { return I(id) + Bt(row) + Bt(column); }
  // One leading byte, then eight bytes per record, id before life. There is no count in the
  // message, so the handler has to derive the number of records from the length.
  static std::string Life(std::initializer_list<std::pair<int32_t, int32_t>> records) {
    std::string s = Bt(0);
    for (const auto& [id, life] : records) s += I(id) + I(life);
    return s;
  }
  std::vector<std::string> NoticeTexts() const {
    std::vector<std::string> out;
    for (const NoticeEntry& n : log.Notices) out.push_back(n.Text);
    return out;
  }
  // NPC kinds in the table, added in ascending order (the table is sorted).
  NpcRecord& NpcKind(uint16_t kind, int32_t maxLife, uint8_t shape, const char* name) {
    // The table is saved once, before the first kind overwrites it; saving again on a later call
    // would store test entries as the originals.
    if (npcIds_.empty()) {
      savedCount_ = NpcCount;
      for (size_t i = 0; i < saved_.size(); ++i) saved_[i] = NpcTable[i + 1];
    }
    // The id is added before the table is indexed, so the first kind lands in entry 1 and the
    // count equals the last used entry.
    npcIds_.push_back(kind);
    NpcRecord& r = NpcTable[npcIds_.size()];
    r = NpcRecord{};
    r.SetId(kind);
    r.SetName(name);
    // Offset 37 holds the maximum life and offset 54 the shape byte, the two values the joins read
    // back.
    r.SetI32(37, maxLife);
    r.SetU8(54, shape);
    NpcCount = static_cast<uint16_t>(npcIds_.size());
    return r;
  }
  // Four saved entries limit a test to four NPC kinds. A fifth would overwrite a table entry that
  // the destructor does not restore.
  std::array<NpcRecord, 4> saved_;
  uint16_t savedCount_ = 0;
  Tgk_PlayerManager players;
  std::vector<uint16_t> npcIds_;
};

// ---- moves -----------------------------------------------------------------------------

TEST_F(FighterMessagesTest, AMoveOfTheOwnIdMovesNothingYetTheSupplyCellQueuesTheTransferEveryTime) {
  // The special cell is looked up from where slot 0 stands, not from the row and column in the
  // message. The message asks for (5, 5), yet slot 0 stays at (117, 113) and that cell triggers
  // the transfer.
  TBX_Fight& f = Field(3);
  scene.MapNumber = 1750;
  f.People[0].Row = 117;
  f.People[0].Column = 113;
  // The second round shows that nothing remembers the first: as long as slot 0 stands on the cell,
  // each move message queues the bytes again.
  for (int k = 0; k < 2; ++k) {
    HandleBattleMessage(211, Move(kOwnId, 5, 5));
    EXPECT_EQ(Drain(), std::vector<std::string>{std::string("\x31\x1C\x05", 3)});
  }
  EXPECT_EQ(f.People[0].Row, 117);
  EXPECT_EQ(f.OwnMoved, 0);
  // Watching: slot 0 holds someone else; the notice names it.
  f.People[0].Number = f.People[0].CharId = 12;
  f.People[0].ShortName.Set("Lan");
  // With id 12 in slot 0 the player is not the one on the cell, so the same check yields a notice
  // and sends nothing.
  HandleBattleMessage(211, Move(55, 5, 5));
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"Lan传送至补给场"});
}

TEST_F(FighterMessagesTest, TheSpecialCellsOfMovesByCampAndCell) {
  struct Case {
    uint8_t kind;
    int32_t number;
    uint16_t map;
    uint8_t camp, row, column;
    std::vector<std::string> sent;
  };
  const std::string supply("\x31\x1C\x05", 3), escape("\x9B\x1B", 2);
  // The cases with an empty list are near misses. Cell (117, 113) of map 1750 does nothing in map
  // 1752, column 112 is one short, and in fight 9601 column 70 of row 27 counts for camp 2 while
  // 71 does not.
  const std::vector<Case> cases = {
      {3, 1000, 1751, 2, 38, 67, {supply}},
      {3, 1000, 1751, 7, 70, 54, {supply}},
      {3, 1000, 1752, 1, 117, 113, {}},
      {3, 1000, 1750, 1, 117, 112, {}},
      {13, 9601, 0, 2, 27, 70, {escape}},
      {13, 9601, 0, 2, 27, 71, {}},
      {13, 9601, 0, 1, 85, 61, {escape}},
      {13, 9601, 0, 1, 27, 65, {}},
      {13, 9602, 0, 2, 27, 65, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << "/" << c.number << " camp " << int(c.camp) << " ("
                                    << int(c.row) << "," << int(c.column) << ")");
    TBX_Fight& f = Start(c.kind, c.number, c.camp);
    scene.MapNumber = c.map;
    f.People[0].Row = c.row;
    f.People[0].Column = c.column;
    // Id 99 is nobody on the field. The mover need not exist for slot 0's cell to be checked.
    HandleBattleMessage(211, Move(99, 1, 1));
    EXPECT_EQ(Drain(), c.sent);
    screen.EndBattle();
  }
}

TEST_F(FighterMessagesTest, TheGoalCellOfKind11EndsTheFightForItsHolder) {
  // The own camp is 2, so the second goal's row, column and holder are the ones compared with slot
  // 0. All three have to match; being on the cell without holding the goal has no effect.
  TBX_Fight& f = Field(11, 1000, 2);
  f.GoalRow2 = 9;
  f.GoalColumn2 = 8;
  f.GoalHolder2 = kOwnId;
  f.GoalHolder1 = kOwnId;  // the other camp's goal does not count
  f.People[0].Row = 9;
  f.People[0].Column = 8;
  HandleBattleMessage(211, Move(99, 1, 1));
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(155) + Bt(17)});
  EXPECT_EQ(f.ResultCode, 11);
  // The result has to be reset by hand, otherwise the 11 of the first message would hide whether
  // the second one sets it.
  f.ResultCode = 0;
  f.GoalHolder2 = 5;
  HandleBattleMessage(211, Move(99, 1, 1));
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(f.ResultCode, 0);
}

TEST_F(FighterMessagesTest, APersonMovesWithItsFootprintAndTheJumpByteOnlyInSevenBytes) {
  struct Case {
    std::string tail;
    uint8_t jumping;
  };
  // The tail makes messages of 6, 7 and 8 bytes. Only the 7-byte form carries a jump byte; at 8
  // bytes the extra data is ignored, so the preset 9 survives just as it does at 6.
  const std::vector<Case> cases = {{"", 9}, {Bt(1), 1}, {Bt(1) + Bt(2), 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail.size());
    TBX_Fight& f = Field(3);
    Human& p = Person(1, 500, 2);
    p.Row = p.Column = 5;
    p.Range = 3;
    p.Gauge = 20;
    p.Jumping = 9;
    p.ActionCode = 0;
    p.Arrived = 1;
    // The old footprint is laid by hand, since placing a person through its row and column marks
    // no cells. Without it the later check for a cleared cell (5, 5) would pass for no reason.
    MarkFootprint(f, 1, 5, 5, 2, 0);
    HandleBattleMessage(211, Move(500, 6, 8) + c.tail);
    EXPECT_EQ(p.Row, 6);
    EXPECT_EQ(p.Column, 8);
    EXPECT_EQ(p.Jumping, c.jumping);
    EXPECT_EQ(p.Gauge, 0);
    EXPECT_EQ(p.ActionCode, 1);
    EXPECT_EQ(p.Arrived, 0);
    // The destination is the cell's screen point less a fixed offset: for (6, 8) that is 132 - 81
    // = 51 and 312 - 91 = 221.
    EXPECT_EQ(p.DestX, f.Cell(6, 8).CellX - 81);
    EXPECT_EQ(p.DestY, f.Cell(6, 8).CellY - 91);
    EXPECT_EQ(Occ(f, 5, 5, 2), 0);
    EXPECT_EQ(Occ(f, 6, 8, 2), 99);
    EXPECT_EQ(f.OwnMoved, 1);
    screen.EndBattle();
  }
}

// A person's linked guardian walks after it: the person's new cell,
// facing and destination, a move under way and not arrived.
TEST_F(FighterMessagesTest, ALinkedGuardianWalksAfterItsMovingOwner) {
  TBX_Fight& f = Field(3);
  Human& p = Person(1, 500, 2);
  p.Row = p.Column = 5;
  // The link runs both ways: the person's LinkedSlot is a slot in the NPC table, the guardian's
  // MasterSlot a slot in the person table. The message names the person alone, and the guardian is
  // reached through the link.
  Human& g = Npc(4, 38179, 2);
  g.Row = g.Column = 5;
  g.OwnerId = 500;
  g.MasterSlot = 1;
  g.Arrived = 1;
  g.ActionCode = 0;
  p.LinkedSlot = 4;
  HandleBattleMessage(211, Move(500, 6, 8));
  EXPECT_EQ(g.Row, 6);
  EXPECT_EQ(g.Column, 8);
  EXPECT_EQ(g.Direction, p.Direction);
  EXPECT_EQ(g.DestX, f.Cell(6, 8).CellX - 81 - f.ViewX);
  EXPECT_EQ(g.DestY, f.Cell(6, 8).CellY - 91 - f.ViewY);
  EXPECT_EQ(g.ActionCode, 1);
  EXPECT_EQ(g.Arrived, 0);
}

TEST_F(FighterMessagesTest, AStayKeepsTheGaugeAndAFallenPersonLeavesNoFootprint) {
  TBX_Fight& f = Field(3);
  Human& p = Person(1, 500, 2);
  p.Row = p.Column = 5;
  p.Gauge = 20;
  // A move to the cell already held counts as a stay: the gauge of 20 is kept, where a real change
  // of cell sets it to 0.
  HandleBattleMessage(211, Move(500, 5, 5));
  EXPECT_EQ(p.Gauge, 20);
  // A fallen person still takes the new row and column but must not block the cell for others, so
  // the occupancy stays 0.
  p.Down = 1;
  HandleBattleMessage(211, Move(500, 7, 7));
  EXPECT_EQ(p.Row, 7);
  EXPECT_EQ(Occ(f, 7, 7, 2), 0);
}

TEST_F(FighterMessagesTest, AnNpcMovesWithItsFootprintSizeAndABadSlotEndsTheMessage) {
  TBX_Fight& f = Field(3);
  Human& n = Npc(3, 9001, 2);
  n.Row = n.Column = 10;
  n.FootprintSize = 4;
  MarkFootprint(f, 1, 10, 10, 2, 4);
  // An NPC id is 100,000,000 plus 100,000 times its slot plus its kind, so slot 3 with kind 9001
  // is 100309001. The handler gets the slot from the id.
  HandleBattleMessage(212, Move(n.CharId, 12, 12) + Bt(1));
  EXPECT_EQ(n.Row, 12);
  EXPECT_EQ(n.Jumping, 1);
  EXPECT_EQ(f.NpcMoved, 1);
  EXPECT_EQ(Occ(f, 10, 10, 2), 0);
  EXPECT_EQ(Occ(f, 12, 12, 2), 99);
  // A cell beside the new centre is taken too, which shows that the NPC's own footprint size is
  // used and not the single-cell size of a person.
  EXPECT_EQ(Occ(f, 11, 11, 2), 99);
  f.NpcMoved = 0;
  // Slot 250 is beyond the last valid NPC slot, 249. Neither this id nor the empty slot 4 below
  // may raise the moved flag, which is why it was cleared first.
  HandleBattleMessage(212, Move(100000000 + 250 * 100000 + 1, 3, 3));
  HandleBattleMessage(212, Move(100000000 + 4 * 100000 + 9001, 3, 3));  // nobody in that slot
  EXPECT_EQ(f.NpcMoved, 0);
}

TEST_F(FighterMessagesTest, TheOwnCampsArrayFollowsItsMover) {
  TBX_Fight& f = Field(3);
  Human& p = Person(1, 500, 1);
  p.Row = p.Column = 10;
  // The array has to be laid before the move, so that there are counted cells to take back and lay
  // again.
  p.GroupFormation = 412701;
  battle_rules::LayArray(f, 1, 1);
  // Each entry holds the column first and then the row. Both are copied now because the move
  // rewrites them, and the old cell is needed to check that its count drops from 1 to 0.
  const int32_t oldColumn = p.FormationCells[0][0], oldRow = p.FormationCells[0][1];
  ASSERT_EQ(f.Cell(oldRow, oldColumn).FormationCount[0], 1);
  HandleBattleMessage(211, Move(500, 20, 20));
  EXPECT_EQ(f.Cell(oldRow, oldColumn).FormationCount[0], 0);
  // The person went from (10, 10) to (20, 20), so its array cell shifts by ten rows and ten
  // columns. Index 0 of the count belongs to camp 1.
  EXPECT_EQ(f.Cell(oldRow + 10, oldColumn + 10).FormationCount[0], 1);
  // Another camp's person keeps no array cells.
  Human& q = Person(2, 600, 2);
  q.Row = q.Column = 30;
  q.GroupFormation = 412701;
  HandleBattleMessage(211, Move(600, 31, 31));
  EXPECT_EQ(q.FormationCells[0][0], 0);
}

// ---- speed and range -------------------------------------------------------------------

std::string SpeedRecords(std::initializer_list<std::tuple<int32_t, int, int>> records) {
  // A two-byte count followed by six-byte records: four of id, one of delay and one of range.
  std::string s = FmW(static_cast<uint16_t>(records.size()));
  for (const auto& [id, delay, range] : records) s += FmI(id) + FmB(delay) + FmB(range);
  return s;
}

TEST_F(FighterMessagesTest, SpeedAndRangeByBattleKind) {
  struct Case {
    uint8_t kind;
    uint8_t siegeRole;
    int32_t delay, baseDelay, range, maxLife;
  };
  // The message carries delay 33 and range 7 in each case. Kinds 3 and 5 with siege role 2 take
  // them as sent, kind 15 puts in its own 20 and 4, and siege role 1 of kind 5 gets 45 and 6. The
  // start delay keeps the 33 sent in all of them.
  const std::vector<Case> cases = {
      {3, 0, 33, 0, 7, 100},   {15, 0, 20, 20, 4, 1000}, {5, 1, 45, 45, 6, 100},
      {5, 2, 33, 0, 7, 100},  {13, 0, 33, 0, 2, 100},    // no role entry: the range stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    Field(c.kind);
    Human& p = Person(1, 500, 2);
    // The range is preset to a value that no message sends, so that kind 13 without a role entry
    // can be seen to leave it alone.
    p.Range = 2;
    p.SiegeRole = c.siegeRole;
    HandleBattleMessage(213, SpeedRecords({{500, 33, 7}}));
    EXPECT_EQ(p.ActionDelay, c.delay);
    EXPECT_EQ(p.StartDelay, 33);
    EXPECT_EQ(p.BaseDelay, c.baseDelay);
    EXPECT_EQ(p.Range, c.range);
    EXPECT_EQ(p.MaxLife, c.maxLife);
    screen.EndBattle();
  }
}

TEST_F(FighterMessagesTest, RoleBattlesTakeTheirRolesAndABadRoleEndsTheMessage) {
  Field(13);
  RoleBattleRole role{};
  // Byte 15 of a role is its range. Bytes 20 and 21 form the maximum life, low byte first: 0x10 +
  // 0x27 * 256 = 16 + 9,984 = 10,000.
  role[15] = 5;
  role[20] = 0x10;
  role[21] = 0x27;  // 10,000
  // Role numbers count from 1, so with two entries role 2 is the last valid one and role 3 is out
  // of range. Persons are matched by id, whatever slot of the scene table they are in.
  RoleBattleTable = {role, role};
  SceneRoleTableB[3] = {500, 2, 77};
  SceneRoleTableB[4] = {600, 3, 0};  // past the table
  Human& p = Person(1, 500, 2);
  Human& q = Person(2, 600, 2);
  Human& s = Person(3, 700, 2);
  HandleBattleMessage(213, SpeedRecords({{500, 33, 7}, {600, 33, 7}, {700, 33, 7}}));
  EXPECT_EQ(p.RoleIndex, 2);
  EXPECT_EQ(p.RoleByte, 77);
  EXPECT_EQ(p.MaxLife, 10000);
  EXPECT_EQ(p.Range, 5);
  EXPECT_EQ(p.ActionDelay, 20);
  // The role number is stored before it is checked against the table, so the person of the failing
  // record keeps the 3.
  EXPECT_EQ(q.RoleIndex, 3);
  EXPECT_EQ(s.ActionDelay, 0);  // after the error nothing more
}

TEST_F(FighterMessagesTest, TheOwnHasteAndRangeHalvingStayInForce) {
  TBX_Fight& f = Field(3);
  // While the haste is on, the acting delay is held at 1 and the delay sent goes to the saved
  // field, so that it is not lost.
  OwnHaste.On = 1;
  HandleBattleMessage(213, SpeedRecords({{kOwnId, 40, 1}}));
  EXPECT_EQ(f.People[0].ActionDelay, 1);
  EXPECT_EQ(OwnHaste.SavedDelay, 40);
  OwnHaste.On = 0;
  RangeHalving.On = 1;
  RangeHalving.StateNumber = 27173;
  // Halving rounds down but does not go below 1: 7 gives 3, 2 gives 1, and 1 would give 0 and is
  // raised to 1. The full range is saved each time.
  for (const auto& [range, halved] : {std::pair{7, 3}, {1, 1}, {2, 1}}) {
    SCOPED_TRACE(range);
    HandleBattleMessage(213, SpeedRecords({{kOwnId, 40, range}}));
    EXPECT_EQ(f.People[0].Range, halved);
    EXPECT_EQ(RangeHalving.SavedRange, range);
  }
  // The switch alone is not enough: with state number 27172 the range of 7 is taken whole although
  // halving is still on.
  RangeHalving.StateNumber = 27172;
  HandleBattleMessage(213, SpeedRecords({{kOwnId, 40, 7}}));
  EXPECT_EQ(f.People[0].Range, 7);
}

TEST_F(FighterMessagesTest, EachPersonGetsOnePictureAndFreshTimersWithoutGrowingTheTables) {
  TBX_Fight& f = Field(3);
  Human& p = Person(1, 500, 2);
  HandleBattleMessage(213, SpeedRecords({{500, 30, 3}}));
  const uint16_t image = p.EffectImage;
  ASSERT_NE(f.ImageOf(image), nullptr);
  EXPECT_EQ(f.ImageOf(image)->Picture, "014");
  ASSERT_NE(f.TimerOf(p.ActionTimer), nullptr);
  EXPECT_EQ(f.TimerOf(p.ActionTimer)->Duration, 5);
  EXPECT_EQ(f.TimerOf(p.ActionTimer)->Armed, 0);
  // A changed duration makes the refresh visible: the second message has to bring it back to 5 in
  // the same timer, with no new timer or image added.
  f.TimerOf(p.ActionTimer)->Duration = 9;
  const size_t timers = f.KTimers.size();
  HandleBattleMessage(213, SpeedRecords({{500, 30, 3}}));
  EXPECT_EQ(p.EffectImage, image);
  EXPECT_EQ(f.Images.size(), 1u);
  EXPECT_EQ(f.KTimers.size(), timers);
  EXPECT_EQ(f.TimerOf(p.ActionTimer)->Duration, 5);
}

TEST_F(FighterMessagesTest, NpcSpeedsOfSpecialKindsAndCutRecords) {
  struct Case {
    uint8_t kind;
    uint16_t npcKind;
    int32_t delay, range, styleBase, maxLife;
  };
  // Each message sends delay 30 and range 7, so any other number comes from the pair of battle
  // kind and NPC kind. Kind 58090 shows that both count: in battle kind 13 it gets range 5 and
  // style base 5, in kind 3 it keeps the values sent.
  const std::vector<Case> cases = {
      {14, 60718, 1, 7, 0, 100},   {14, 60724, 30, 7, 0, 100},   {24, 60695, 1, 7, 0, 100},
      {15, 44016, 30, 7, 0, 100000}, {29, 60991, 24, 7, 0, 100}, {13, 58130, 30, 6, 6, 100},
      {13, 58070, 30, 5, 6, 100},  {13, 58090, 30, 5, 5, 100},    {3, 58090, 30, 7, 0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " kind " << c.npcKind);
    Field(c.kind);
    Human& n = Npc(4, c.npcKind, 2);
    HandleBattleMessage(213, SpeedRecords({{n.CharId, 30, 7}}));
    EXPECT_EQ(n.ActionDelay, c.delay);
    EXPECT_EQ(n.Range, c.range);
    EXPECT_EQ(n.StyleBase, c.styleBase);
    EXPECT_EQ(n.MaxLife, c.maxLife);
    screen.EndBattle();
  }
  TBX_Fight& f = Field(3);
  Human& summoned = Npc(5, 60236, 2);
  // An entry with owner 0 must not match a summoned NPC that has no owner, or unused entries would
  // hand out their life.
  SummonLifeTable[2] = {0, 900};
  HandleBattleMessage(213, SpeedRecords({{summoned.CharId, 30, 7}}));
  EXPECT_EQ(summoned.MaxLife, 100);  // no owner: no summon life
  summoned.OwnerId = 321;
  // Two entries name the same owner, and the NPC ends with the 850 of entry 6, not the 800 found
  // first.
  SummonLifeTable[1] = {321, 800};
  SummonLifeTable[6] = {321, 850};
  HandleBattleMessage(213, SpeedRecords({{summoned.CharId, 30, 7}}));
  EXPECT_EQ(summoned.MaxLife, 850);
  // Counted records beyond the payload, and a slot above 249 after a good one.
  Human& p = Person(1, 500, 2);
  // The count promises three records but the payload holds one. Reading stops at the end of the
  // data and the complete record is applied.
  HandleBattleMessage(213, W(3) + I(500) + Bt(11) + Bt(2));
  EXPECT_EQ(p.ActionDelay, 11);
  // Records take effect one by one, so the delay of 12 stays although the next record names slot
  // 251 and ends the message.
  HandleBattleMessage(213, W(2) + I(500) + Bt(12) + Bt(2) + I(100000000 + 251 * 100000) + Bt(1) + Bt(1));
  EXPECT_EQ(p.ActionDelay, 12);
  // The count limits the reading as well: with 0 the record behind it is ignored. The single byte
  // after that is too short even for the count.
  HandleBattleMessage(213, W(0) + I(500) + Bt(13) + Bt(2));
  HandleBattleMessage(213, Bt(1));
  EXPECT_EQ(p.ActionDelay, 12);
  EXPECT_EQ(f.TablesChanged, 1);
}

// ---- camps and actions -----------------------------------------------------------------

TEST_F(FighterMessagesTest, CampsTakeWholeRecordsAndRaiseTheHighestCamp) {
  TBX_Fight& f = Field(3);
  Human& p = Person(1, 500, 1);
  Human& n = Npc(2, 9001, 2);
  // A record is five bytes, id and camp, so 9 / 5 leaves one whole record and the NPC id without a
  // camp byte is dropped.
  HandleBattleMessage(214, I(500) + Bt(6) + I(n.CharId));  // 9 bytes: one record
  EXPECT_EQ(p.Camp, 6);
  EXPECT_EQ(n.Camp, 2);
  EXPECT_EQ(f.HighestCamp, 6);
  EXPECT_EQ(f.JudgeRequest, 1);
  EXPECT_EQ(f.CampsChanged, 1);
  // Both flags stood at 1 after the first message and read 0 after this one, so they are cleared
  // at the start and set again only when the message is read to its end. The camp of the good
  // record stays changed.
  HandleBattleMessage(214, I(n.CharId) + Bt(3) + I(100000000 + 250 * 100000) + Bt(4));
  EXPECT_EQ(n.Camp, 3);
  EXPECT_EQ(f.JudgeRequest, 0);  // the bad slot ends it before the flags
  EXPECT_EQ(f.CampsChanged, 0);
}

TEST_F(FighterMessagesTest, AnActionStartsWithItsFieldsAndCode16IsStoredPerTable) {
  TBX_Fight& f = Field(3);
  Human& own = f.People[0];
  Human& p = Person(1, 500, 1);
  Human& n = Npc(2, 9001, 2);
  // Preset results and gauges tell the three cases apart: the own fighter keeps both, while the
  // others have theirs reset by the new action.
  for (Human* h : {&own, &p, &n}) {
    h->ActionResult = 5;
    h->Gauge = 30;
  }
  p.Hidden = 1;
  // After the id and the code come stage, move id, style, aim row and column, second row and
  // column, and direction, 16 bytes in all.
  const std::string fields = Bt(2) + I(400102) + Bt(3) + Bt(10) + Bt(11) + Bt(12) + Bt(13) + Bt(6);
  // Code 16 is stored as 3 for persons, the own fighter included, and stays 16 for an NPC. The
  // hidden person also starts to blink.
  for (Human* h : {&own, &p, &n}) HandleBattleMessage(215, I(h->CharId) + Bt(16) + fields);
  EXPECT_EQ(own.ActionCode, 3);
  EXPECT_EQ(own.ActionResult, 5);
  EXPECT_EQ(own.Gauge, 30);
  EXPECT_EQ(p.ActionCode, 3);
  EXPECT_EQ(p.ActionResult, 0);
  EXPECT_EQ(p.BlinkStep, 1);
  EXPECT_EQ(n.ActionCode, 16);
  EXPECT_EQ(n.Gauge, 0);
  for (Human* h : {&own, &p, &n}) {
    EXPECT_EQ(h->ActionStage, 2);
    EXPECT_EQ(h->MoveId, 400102);
    EXPECT_EQ(h->MoveStyle, 3);
    EXPECT_EQ(h->AimRow, 10);
    EXPECT_EQ(h->AimColumn, 11);
    EXPECT_EQ(h->SecondRow, 12);
    EXPECT_EQ(h->SecondColumn, 13);
    EXPECT_EQ(h->Direction, 6);
  }
  // Cut short: the fields before the end stay.
  HandleBattleMessage(215, I(500) + Bt(4) + Bt(7) + I(1));
  EXPECT_EQ(p.ActionCode, 4);
  EXPECT_EQ(p.MoveId, 1);
  EXPECT_EQ(p.AimRow, 10);
}

// ---- life ------------------------------------------------------------------------------

TEST_F(FighterMessagesTest, LifeUpdatesMarkHitsAndHealsCountAbsorbedDamageAndRaiseAPersonsMaximum) {
  TBX_Fight& f = Field(3);
  Human& p = Person(1, 500, 2);
  Human& n = Npc(2, 9001, 2);
  p.AbsorbOn[1] = 1;
  p.AbsorbAmount[1] = 15;
  p.AbsorbAmount[2] = 50;  // its entry is off
  // The person falls from 100 to 60, a loss of 40. The active absorb entry takes 15 of it, which
  // leaves a damage of 25, and the entry is used up. The NPC gains 30, shown as damage -30. The
  // two bytes at the end make no whole record.
  HandleBattleMessage(216, Life({{500, 60}, {n.CharId, 130}}) + Bt(1) + Bt(2));
  EXPECT_EQ(p.Life, 60);
  EXPECT_EQ(p.Hurt, 1);
  EXPECT_EQ(p.LastDamage, 25);
  EXPECT_EQ(p.AbsorbAmount[1], 0);
  EXPECT_EQ(p.AbsorbAmount[2], 50);
  EXPECT_EQ(p.LifeChanged, 1);
  EXPECT_EQ(n.Life, 130);
  EXPECT_EQ(n.Healed, 1);
  EXPECT_EQ(n.MaxLife, 100);
  EXPECT_EQ(n.LastDamage, -30);
  EXPECT_EQ(f.JudgeRequest, 1);
  // A life above the maximum raises the maximum of a person. The NPC above went to 130 and kept
  // its maximum of 100.
  HandleBattleMessage(216, Life({{500, 150}}));
  EXPECT_EQ(p.MaxLife, 150);
  EXPECT_EQ(p.Healed, 1);
  HandleBattleMessage(216, Bt(0) + I(500) + I(40) + std::string(7, '\0'));  // 16 bytes: one record
  EXPECT_EQ(p.Life, 40);
}

TEST_F(FighterMessagesTest, LivesFarApartGiveAClampedDamage) {
  Field(3);
  Human& p = Person(1, 500, 2);
  Human& n = Npc(2, 9001, 2);
  // The difference is 4,000,000,000, and the negative absorb amount pushes the person's to
  // 6,000,000,000. Both exceed 32 bits, so the sum needs a wider type and is clamped to
  // 2,147,483,647 before it is stored.
  p.Life = n.Life = 2000000000;
  p.AbsorbOn[0] = 1;
  p.AbsorbAmount[0] = -2000000000;
  HandleBattleMessage(216, Life({{500, -2000000000}, {n.CharId, -2000000000}}));
  EXPECT_EQ(p.LastDamage, INT32_MAX);
  EXPECT_EQ(n.LastDamage, INT32_MAX);
  EXPECT_EQ(n.Down, 1);
}

TEST_F(FighterMessagesTest, AFallenPersonStaysDownYetTheOwnRoleFollowsItsLife) {
  TBX_Fight& f = Field(3);
  Human& own = f.People[0];
  // The fighter is already down, so the update may not revive it or mark a hit or a heal. The
  // role's own life is a separate value and still follows the message.
  own.Life = 0;
  own.Down = 1;
  role.Qi = 70;
  HandleBattleMessage(216, Life({{kOwnId, 35}}));
  EXPECT_EQ(own.Life, 0);
  EXPECT_EQ(own.Hurt + own.Healed, 0);
  EXPECT_EQ(role.Qi, 35);
  EXPECT_EQ(f.RoleChanged, 1);
  // In these kinds the battle life is not carried over to the role, so the 20 sent leaves the 35
  // of the earlier message.
  for (uint8_t kind : {11, 13, 15}) {
    SCOPED_TRACE(int(kind));
    f.BattleKind = kind;
    HandleBattleMessage(216, Life({{kOwnId, 20}}));
    EXPECT_EQ(role.Qi, 35);
  }
}

TEST_F(FighterMessagesTest, ALifeOfZeroKnocksOutOnceByKind) {
  struct Case {
    uint8_t kind;
    int32_t life;
    uint8_t down;
    bool laterRecord;
  };
  // Kind 3 knocks the person out, and it stays at 0. In kinds 26 and 31 it is left standing with a
  // life of 100. Kind 31 also ends the message there, so the second person's 77 is not applied.
  const std::vector<Case> cases = {{3, 0, 1, true}, {26, 100, 0, true}, {31, 100, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    TBX_Fight& f = Field(c.kind);
    Human& p = Person(1, 500, 2);
    Human& q = Person(2, 600, 2);
    p.Row = p.Column = 4;
    MarkFootprint(f, 1, 4, 4, 2, 0);
    HandleBattleMessage(216, Life({{500, 0}, {600, 77}}));
    EXPECT_EQ(p.Life, c.life);
    EXPECT_EQ(p.Down, c.down);
    EXPECT_EQ(p.Hurt, 0);
    // The footprint goes only with a real knock-out; a person who is still standing must go on
    // blocking its cell.
    EXPECT_EQ(Occ(f, 4, 4, 2), c.down == 1 ? 0 : 99);
    EXPECT_EQ(q.Life, c.laterRecord ? 77 : 100);
    screen.EndBattle();
  }
}

TEST_F(FighterMessagesTest, KindTwentySixTurnsTheAimingNpcAway) {
  TBX_Fight& f = Field(26);
  Person(1, 500, 2);
  Npc(0, 9001, 1);
  // The draw table is addressed by fighter index, so the index has to be rebuilt after the
  // fighters are placed and before it is searched.
  f.RebuildFighterIndex();
  const int32_t npcIndex = FindFighterIndex(f, f.Npcs[0].CharId);
  const int32_t personIndex = FindFighterIndex(f, 500);
  ASSERT_GE(npcIndex, 0);
  f.DrawTable[npcIndex].TargetSlot = personIndex;
  f.DrawTable[npcIndex].TargetTable = 1;
  f.People[1].AbsorbOn[0] = 1;
  f.People[1].AbsorbAmount[0] = 4;
  HandleBattleMessage(216, Life({{500, 0}}));
  EXPECT_EQ(f.DrawTable[npcIndex].TargetSlot, -1);
  EXPECT_EQ(f.DrawTable[npcIndex].TargetTable, 0);
  // The life is back at 100 before the damage is worked out, so the loss is 0 and the absorbed 4
  // is still taken off, giving -4.
  EXPECT_EQ(f.People[1].LastDamage, -4);
}

TEST_F(FighterMessagesTest, TheTwoHitStateEndsAtTheSecondUpdate) {
  TBX_Fight& f = Field(3);
  Human& p = Person(1, 500, 2);
  // The hit state is kept in the fighter and in its draw entry. One update leaves it in place, the
  // second has to clear both copies, and the toggle must be back at 0 for the next such state.
  p.HitState = 20;
  f.RebuildFighterIndex();
  const int32_t index = FindFighterIndex(f, 500);
  f.DrawTable[index].HitState = 20;
  HandleBattleMessage(216, Life({{500, 90}}));
  EXPECT_EQ(p.HitState, 20);
  HandleBattleMessage(216, Life({{500, 80}}));
  EXPECT_EQ(p.HitState, 0);
  EXPECT_EQ(p.HitToggle, 0);
  EXPECT_EQ(f.DrawTable[index].HitState, 0);
}

TEST_F(FighterMessagesTest, TheMoneyTheBattleBroughtIsToldOnce) {
  TBX_Fight& f = Field(3);
  // The notice gives the difference between the role's money and the amount last shown, 5750 -
  // 5000 = 750. The shown amount is then brought up to date, so the second message finds no
  // difference. Person 500 is not even in the fight.
  f.People[0].MoneyShown = 5000;
  role.Money = 5750;
  HandleBattleMessage(216, Life({{500, 1}}));
  HandleBattleMessage(216, Life({{500, 1}}));
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"得到金钱750两"});
  EXPECT_EQ(f.People[0].MoneyShown, 5750);
  f.People[0].MoneyShown = 0;  // never filled: no notice
  role.Money = 9000;
  HandleBattleMessage(216, Life({{500, 1}}));
  EXPECT_EQ(log.Notices.size(), 1u);
}

TEST_F(FighterMessagesTest, JudgementIsAskedExceptInHeadquartersKindsAndTheEscapeBattles) {
  const std::vector<std::pair<std::pair<uint8_t, int32_t>, uint8_t>> cases = {
      {{3, 1000}, 1}, {{5, 1000}, 0}, {{11, 1000}, 0}, {{13, 1000}, 0}, {{15, 1000}, 0}, {{3, 9602}, 0},
  };
  for (const auto& [fight, judge] : cases) {
    SCOPED_TRACE(int(fight.first));
    TBX_Fight& f = Field(fight.first, fight.second);
    // Nobody has id 77, so the request for judgement depends on the kind and number of the fight,
    // not on a life having changed.
    HandleBattleMessage(216, Life({{77, 1}}));
    EXPECT_EQ(f.JudgeRequest, judge);
    // Message 217 leaves the own fighter's life at 100 and drops the request that 216 may have
    // raised.
    HandleBattleMessage(217, Life({{kOwnId, 1}}));
    EXPECT_EQ(f.People[0].Life, 100);
    EXPECT_EQ(f.JudgeRequest, 0);
    screen.EndBattle();
  }
}

TEST_F(FighterMessagesTest, AnEscortedNpcOfTheOwnFighterLosesTheFightWhenItFalls) {
  TBX_Fight& f = Field(3);
  Human& n = Npc(1, 39036, 1);
  // The owner is what ties this NPC to the player: its fall counts as the player's loss because
  // the owner id is the own id.
  n.OwnerId = kOwnId;
  HandleBattleMessage(216, Life({{n.CharId, 0}}));
  EXPECT_EQ(n.Down, 1);
  EXPECT_EQ(n.TargetSlot, -1);
  EXPECT_EQ(f.ResultCode, 11);
  EXPECT_EQ(f.JudgeNow, 1);
  n.Life = 0;
  f.ResultCode = 0;
  // The NPC is already down, so a direct second call must not set the result again.
  KnockOutFighter(f, 1, 2);  // once only
  EXPECT_EQ(f.ResultCode, 0);
}

// ---- joins -----------------------------------------------------------------------------

std::string JoinRecord219(int32_t id, int camp, int32_t life, uint16_t look, int status) {
  // Twelve bytes: id 4, camp 1, life 4, look 2 and status 1.
  return FmI(id) + FmB(camp) + FmI(life) + FmW(look) +
         FmB(status);
}

TEST_F(FighterMessagesTest, PersonsJoinWithShortRecordsFromTheFirstFreeSlot) {
  TBX_Fight& f = Field(3);
  f.People[0] = Human{};  // slot 0 free
  // Name and life come from being on the map. Person 500 is added to the roster and 600 is not, so
  // 600 gets a slot but joins without life.
  const int index = roster.AddMan(500);
  roster.GetByIndex(index)->SetName("Mei");
  // n 2 and 25 bytes: 12-byte records with one status byte each.
  HandleBattleMessage(219, Bt(2) + JoinRecord219(500, 2, 80, 7, 0) + JoinRecord219(600, 1, 90, 8, 0));
  EXPECT_EQ(f.People[0].CharId, 500);
  EXPECT_EQ(f.People[0].ShortName.Str(), "Mei");
  EXPECT_EQ(f.People[0].Life, 80);
  EXPECT_EQ(f.People[0].MaxLife, 80);
  EXPECT_EQ(f.People[0].LookIndex, 7);
  EXPECT_EQ(f.People[0].NotDrawn, 2);
  EXPECT_EQ(f.People[1].CharId, 600);
  EXPECT_EQ(f.People[1].Life, 0);  // not on the map: absent and down
  EXPECT_EQ(f.People[1].Down, 1);
  EXPECT_EQ(f.HighestCamp, 2);
  EXPECT_EQ(f.OwnMoved, 1);
  EXPECT_EQ(f.JudgeRequest, 1);
  EXPECT_EQ(f.CampsChanged, 1);
  // An empty join still clears the flag left by the message before it.
  HandleBattleMessage(219, Bt(0));
  EXPECT_EQ(f.CampsChanged, 0);
}

// One join record of message 220. The flag chooses the layout, so all records given to one message
// should agree on it: the size of a record follows from the payload length and the count.
struct Full {
  int32_t id;
  int camp, row, column, direction;
  int32_t life;
  uint16_t look;
  uint8_t notDrawn;
  int32_t owner;
  int maxFlag = -1;  // -1: a 20-byte record
  int32_t maxLife = 0;
};

std::string JoinRecords220(std::initializer_list<Full> records) {
  std::string s = FmW(static_cast<uint16_t>(records.size()));
  for (const Full& r : records) {
    // Both layouts share these 14 bytes. The short one adds 6 for a total of 20; the long one adds
    // 12, with the flag and maximum life at its end, for a total of 26.
    s += FmI(r.id) + FmB(r.camp) + FmB(r.row) + FmB(r.column) + FmB(r.direction) + FmI(r.life) + FmW(r.look);
    if (r.maxFlag < 0) {
      s += FmB(0) + FmB(r.notDrawn) + FmI(r.owner);
    } else {
      s += FmW(0) + FmB(r.notDrawn) + FmI(r.owner) + FmB(r.maxFlag) + FmI(r.maxLife);
    }
  }
  return s;
}

TEST_F(FighterMessagesTest, TheOwnRecordOverwritesSlotZeroAndOthersNeverTakeIt) {
  TBX_Fight& f = Field(3);
  // An odd maximum shows that the own record renews camp, cell, direction and life but leaves the
  // maximum life alone.
  f.People[0].MaxLife = 321;
  HandleBattleMessage(220, JoinRecords220({{kOwnId, 2, 5, 6, 3, 150, 0, 0, 0}}));
  EXPECT_EQ(f.People[0].Camp, 2);
  EXPECT_EQ(f.People[0].Row, 5);
  EXPECT_EQ(f.People[0].Direction, 3);
  EXPECT_EQ(f.People[0].Life, 150);
  EXPECT_EQ(f.People[0].MaxLife, 321);
  // Cell (5, 6) lies at x 100 + 16 = 116, so the fighter is drawn at 116 - 81 = 35. A joining
  // fighter is put there at once rather than walking to it.
  EXPECT_EQ(f.People[0].PosX, f.Cell(5, 6).CellX - 81);
  EXPECT_EQ(Occ(f, 5, 6, 2), 0);  // no footprint for the own fighter
  EXPECT_EQ(screen.FightersArrived, 1);
  // Slot 0 is emptied to show that message 220 keeps it for the own fighter: the other person goes
  // to slot 1, where message 219 would have filled slot 0.
  f.People[0] = Human{};
  const int index = roster.AddMan(500);
  roster.GetByIndex(index)->SetName("Mei");
  HandleBattleMessage(220, JoinRecords220({{500, 1, 8, 9, 0, 60, 0, 0, 0}}));
  EXPECT_EQ(f.People[0].InUse, 0);
  EXPECT_EQ(f.People[1].CharId, 500);
  EXPECT_EQ(f.People[1].Life, 60);
  EXPECT_EQ(Occ(f, 8, 9, 1), 99);
}

TEST_F(FighterMessagesTest, FamousFightRolesSetTheLifeOfJoiningPersons) {
  // Roles 1 to 36 are valid. Role 36 still gives its life of 50000, while 37 and 0 fall outside
  // and leave the 70 of the record.
  const std::vector<std::pair<uint8_t, int32_t>> cases = {{29, 15000}, {1, 40000}, {36, 50000}, {37, 70}, {0, 70}};
  for (const auto& [roleIndex, life] : cases) {
    SCOPED_TRACE(int(roleIndex));
    TBX_Fight& f = Field(11);
    roster.AddMan(500);
    scene.TeamRoleTable[2] = {500, roleIndex};
    HandleBattleMessage(220, JoinRecords220({{500, 1, 8, 9, 0, 70, 0, 0, 0}}));
    EXPECT_EQ(f.People[1].Life, life);
    EXPECT_EQ(f.People[1].MaxLife, life);
    EXPECT_EQ(f.People[1].InnerForce, 1000);
    screen.EndBattle();
    // The person has to leave the roster again, since the next case adds the same id.
    roster.RemoveMan(500);
  }
}

// The team roles the contest answers give are the roles of battle kind 11:
// a person joins with its role's life and moves as far as its role reaches.
TEST_F(FighterMessagesTest, TheContestAnswersGiveThePersonsTheirRolesInKind11) {
  Tgk_StageCtrl stage;
  FamousFightRoleTable.assign(36, FamousFightRole{});
  // Byte 13 of these roles is the range. Role r is entry r - 1, so role 3 reaches 2 % 5 + 2 = 4,
  // role 29 reaches 5 and role 30 reaches 6; the three cases can be told apart by range.
  for (int i = 0; i < 36; ++i) FamousFightRoleTable[i][13] = static_cast<uint8_t>(i % 5 + 2);
  auto roles = [](uint8_t sub, std::initializer_list<std::pair<int32_t, int>> records) {
    // Sub-message 24 has one more byte before its records than 22 has.
    std::string s = Bt(sub) + (sub == 24 ? Bt(0) : std::string());
    for (const auto& [id, role] : records) s += I(id) + Bt(role);
    return s;
  };
  struct Case {
    const char* what;
    std::vector<std::string> answers;
    uint8_t role;
    int32_t life;
  };
  // A second answer of kind 24 replaces the role given by the first, and one of kind 22 changes
  // the role of a person already listed. In each case 500 is not the first record of the last
  // answer, or is the only one tested after it.
  const std::vector<Case> cases = {
      {"filled", {roles(24, {{600, 2}, {500, 3}})}, 3, 40000},
      {"refilled", {roles(24, {{500, 2}}), roles(24, {{600, 1}, {500, 29}})}, 29, 15000},
      {"changed", {roles(24, {{500, 3}}), roles(22, {{700, 9}, {500, 30}})}, 30, 20000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TBX_Fight& f = Field(11);
    roster.AddMan(500);
    // The answers have to come before the join, because the join takes the role and with it the
    // life.
    for (const std::string& a : c.answers) stage.DispatchMessage(169, a);
    HandleBattleMessage(220, JoinRecords220({{500, 1, 8, 9, 0, 70, 0, 0, 0}}));
    EXPECT_EQ(f.People[1].RoleIndex, c.role);
    EXPECT_EQ(f.People[1].Life, c.life);
    // The delay of 33 and range of 7 sent here give way to the role's range and the fixed delay of
    // 20.
    HandleBattleMessage(213, SpeedRecords({{500, 33, 7}}));
    EXPECT_EQ(f.People[1].Range, (c.role - 1) % 5 + 2);
    EXPECT_EQ(f.People[1].ActionDelay, 20);
    screen.EndBattle();
    // Ending the battle empties the team roles, so a later fight starts without them.
    EXPECT_EQ(scene.TeamRoleTable[0].Id, 0);
    roster.RemoveMan(500);
  }
  // A person no slot names keeps the life of its record.
  TBX_Fight& f = Field(11);
  roster.AddMan(500);
  stage.DispatchMessage(169, roles(24, {{600, 3}}));
  HandleBattleMessage(220, JoinRecords220({{500, 1, 8, 9, 0, 70, 0, 0, 0}}));
  EXPECT_EQ(f.People[1].RoleIndex, 0);
  EXPECT_EQ(f.People[1].Life, 70);
  roster.RemoveMan(500);
}

TEST_F(FighterMessagesTest, NpcsJoinFromTheNpcTableAndFallAtOnceWithoutLife) {
  TBX_Fight& f = Field(3);
  // The shape 31 is read as two digits: 3 becomes the footprint size and 1 the shape unit.
  NpcKind(9001, 400, 31, "Wooden");
  NpcKind(38179, 50, 0, "Guard");
  const int32_t a = 100000000 + 1 * 100000 + 9001, b = 100000000 + 2 * 100000 + 9001;
  const int32_t mine = 100000000 + 3 * 100000 + 38179, theirs = 100000000 + 4 * 100000 + 38179;
  // The four records cover an NPC with life, one that joins with none and so is down without a
  // footprint, a guardian of the player and a guardian of somebody else. Only the last is marked
  // as not drawn.
  HandleBattleMessage(220, JoinRecords220({{a, 2, 10, 10, 1, 300, 0, 0, 0},
                                           {b, 2, 20, 20, 1, 0, 0, 0, 0},
                                           {mine, 1, 30, 30, 1, 50, 0, 0, kOwnId},
                                           {theirs, 2, 31, 31, 1, 50, 0, 0, 999}}));
  const Human& na = f.Npcs[1];
  EXPECT_EQ(na.Number, 9001);
  EXPECT_EQ(na.ShortName.Str(), "Wooden");
  EXPECT_EQ(na.MaxLife, 400);
  EXPECT_EQ(na.FootprintSize, 3);
  EXPECT_EQ(na.NpcShapeUnit, 1);
  EXPECT_EQ(Occ(f, 10, 10, 2), 99);
  EXPECT_EQ(f.Npcs[2].Down, 1);
  EXPECT_EQ(Occ(f, 20, 20, 2), 0);
  EXPECT_EQ(f.Npcs[3].NotDrawn, 0);
  EXPECT_EQ(f.Npcs[3].MasterSlot, 0);
  EXPECT_EQ(f.Npcs[4].NotDrawn, 1);
  // The highest slot filled is 4, so the mark is one past it. The limit of 100 set by Field is
  // replaced as well.
  EXPECT_EQ(f.NpcHighWater, 5);
  EXPECT_EQ(f.FighterLimit, 6);
  // An NPC already in its slot is not refreshed.
  HandleBattleMessage(220, JoinRecords220({{a, 1, 12, 12, 1, 5, 0, 0, 0}}));
  EXPECT_EQ(na.Camp, 2);
  EXPECT_EQ(na.Life, 300);
}

TEST_F(FighterMessagesTest, TheMaximumLifeOverrideNeedsTheLongRecordAndItsFlag) {
  TBX_Fight& f = Field(3);
  NpcKind(9001, 400, 0, "Wooden");
  const int32_t a = 100000000 + 1 * 100000 + 9001, b = 100000000 + 2 * 100000 + 9001;
  // Both records are long and carry a maximum, but only the one whose flag is 1 uses it. The other
  // keeps the 400 of the NPC table.
  HandleBattleMessage(220, JoinRecords220({{a, 2, 10, 10, 1, 300, 0, 0, 0, 1, 5000}, {b, 2, 11, 11, 1, 300, 0, 0, 0, 0, 6000}}));
  EXPECT_EQ(f.Npcs[1].MaxLife, 5000);
  EXPECT_EQ(f.Npcs[2].MaxLife, 400);
  // An NPC slot above 249 after a good record: the good one stays, the end
  // steps do not run.
  screen.FightersArrived = 0;
  const int32_t c = 100000000 + 3 * 100000 + 9001, bad = 100000000 + 251 * 100000 + 9001;
  HandleBattleMessage(220, JoinRecords220({{c, 2, 12, 12, 1, 300, 0, 0, 0}, {bad, 2, 13, 13, 1, 300, 0, 0, 0}}));
  EXPECT_EQ(f.Npcs[3].InUse, 1);
  EXPECT_EQ(screen.FightersArrived, 0);
  // Records of 21 to 25 bytes have no known layout: nothing joins.
  const int32_t d = 100000000 + 5 * 100000 + 9001;
  // The three extra bytes leave 23 for the single record, which is neither 20 nor 26.
  HandleBattleMessage(220, JoinRecords220({{d, 2, 14, 14, 1, 300, 0, 0, 0}}) + std::string(3, '\0'));
  EXPECT_EQ(f.Npcs[5].InUse, 0);
  HandleBattleMessage(220, W(0));
  EXPECT_EQ(screen.FightersArrived, 0);
}

}  // namespace
