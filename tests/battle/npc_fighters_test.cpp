// NPC fighters' walk and move executor, the act command, the hit reports,
// the strikes on objects and large NPCs, the own step's pick-ups, the gauge
// fill and action animation, and the command buttons with their layout files.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "battle/battle_fields.h"
#include "battle/bx_art_lists.h"
#include "battle/bx_buttons.h"
#include "battle/bx_knockout.h"
#include "battle/bx_msg_common.h"
#include "battle/bx_steps.h"
#include "battle/bx_role_tables.h"
#include "battle/rules/rules_npc.h"
#include "battle/rules/rules_ranges.h"
#include "res/gk_file.h"
#include "rules_fixture.h"
#include "support/temp_dir.h"

namespace {

// Runs battle commands, moves and animation against an in-memory field whose clock, random picks
// and outgoing queue belong to the base fixture. A typical test opens a field, places fighters by
// writing their fields, advances the clock, calls one battle function, then drains the queue and
// checks the bytes and fighter fields. Timing depends on globals outside the fixture, so setup and
// teardown both reset them. Draining empties the queue, so each check sees what was sent since the
// previous drain.
class NpcFightersTest : public RulesTest {
 protected:
  NpcFightersTest() {
    roster.AddMan(kOwnId);
    // With -1 here the first act of a test is not measured against an earlier one, so a test may
    // act at once.
    AttackClock = -1;
    TooFast = 0;
    LastAttackTiming = 0;
  }
  ~NpcFightersTest() override {
    // The three values outlive the fixture, so tests that use other fixtures in the same run would
    // inherit them without this reset.
    AttackClock = -1;
    TooFast = 0;
    LastAttackTiming = 0;
  }
  // An open field with screen points on every cell.
  TBX_Fight& Open(uint8_t kind, int32_t number = 1000) {
    TBX_Fight& f = Field(kind, number, 60);
    // The last two arguments receive the result, so all 3600 cells must pass through here before a
    // test relies on pixel positions.
    for (int32_t r = 0; r < 60; ++r)
      for (int32_t c = 0; c < 60; ++c) battle_rules::CellCorner(f, r, c, f.Cell(r, c).CellX, f.Cell(r, c).CellY);
    f.FighterLimit = 50;
    return f;
  }
  // Starts a fighter standing still, with no target (-1) and a Range of 4. The reference points
  // into the field, so later writes to it change what the battle code sees.
  Human& Walker(int32_t slot, int32_t kind, uint8_t camp, uint8_t row, uint8_t column) {
    Human& n = Npc(slot, kind, camp);
    n.Row = row;
    n.Column = column;
    n.Arrived = 1;
    n.Range = 4;
    n.TargetSlot = -1;
    return n;
  }
  // Uses EXPECT rather than ASSERT because a fatal assertion cannot leave a function that returns
  // a value. An empty queue therefore gives an empty string, and callers check the size before
  // cutting fields out of it.
  std::string OneSent() {
    std::vector<std::string> sent = Drain();
    EXPECT_EQ(sent.size(), 1u);
    return sent.empty() ? std::string() : sent[0];
  }
};

// ---- walking, the executor, falling --------------------------------------------------

TEST_F(NpcFightersTest, TheWalkStepsTheLongerAxisByNineAndTakesBackAnOvershoot) {
  TBX_Fight& f = Open(3);
  Human& n = Walker(0, 9002, 2, 10, 10);
  struct Case {
    int32_t dx, dy, stepX, stepY;
  };
  // dx 2, dy 40: 40 div 3 = 13, 8 div 14 = 0, so x moves 1; dx 30, dy 3:
  // 30 div 4 = 7, 8 div 8 = 1, so y moves 2.
  for (const Case& c : {Case{2, 40, 1, 9}, Case{40, 2, 9, 1}, Case{20, 20, 9, 9}, Case{5, 0, 5 - 9 + 9, 0},
                        Case{-30, 3, -9, 2}}) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    // The previous case moved the fighter, so each case starts again from 100,200 and the
    // differences below are the size of one step.
    n.PosX = 100;
    n.PosY = 200;
    n.WaypointX = 100 + c.dx;
    n.WaypointY = 200 + c.dy;
    StepTowardWaypoint(f, 2, 0);
    // From x 100 toward 105, a step of 9 would land on 109, so the move is undone rather than cut
    // to the waypoint. The equal case 20,20 follows the same arithmetic as the others: 20 div 21 =
    // 0, 8 div 1 = 8, plus 1 gives 9 on both axes.
    if (c.dx == 5) {
      // 9 past the waypoint is taken back: x stays.
      EXPECT_EQ(n.PosX, 100);
    } else {
      EXPECT_EQ(n.PosX - 100, c.stepX);
    }
    EXPECT_EQ(n.PosY - 200, c.stepY);
  }
}

TEST_F(NpcFightersTest, FourRefusedPicksLeaveTheNpcOnItsCellWithAFullGauge) {
  TBX_Fight& f = Open(3);
  Human& n = Walker(0, 9002, 2, 20, 20);
  n.Gauge = 0;
  // Every cell but the NPC's own is closed.
  for (int32_t r = 15; r <= 25; ++r)
    for (int32_t c = 15; c <= 25; ++c) f.Walk(r, c).Walkable = (r == 20 && c == 20) ? 1 : 0;
  ExecuteNpcMove(f, 0, 22, 22);
  EXPECT_EQ(n.MoveRow, 20);
  EXPECT_EQ(n.MoveColumn, 20);
  // 35 is the full gauge. The NPC started from 0, so a move that finds no open cell does not leave
  // it waiting for a refill.
  EXPECT_EQ(n.Gauge, 35);
  EXPECT_EQ(n.ActionCode, 0);
  // The own cell with an unchanged facing sends nothing but lands again.
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(n.Arrived, 0);
}

TEST_F(NpcFightersTest, ABodyguardMovesAs211FromItsOwnerOthersAs212) {
  TBX_Fight& f = Open(3);
  Human& guard = Walker(0, 38179, 1, 20, 20);
  guard.OwnerId = kOwnId;
  guard.MasterSlot = 0;
  Walker(1, 9002, 2, 30, 30);
  script = {1, 1, 1, 1};  // each pick steps one cell toward its target
  ExecuteNpcMove(f, 0, 21, 21);
  ExecuteNpcMove(f, 1, 31, 31);
  EXPECT_EQ(SentTypes(), (std::vector<int>{211, 212}));
  EXPECT_EQ(guard.ActionCode, 1);
  EXPECT_EQ(guard.Arrived, 0);
}

TEST_F(NpcFightersTest, ADestinationBeyondTheGridKeepsTheNpcWhereItIs) {
  TBX_Fight& f = Open(3);
  Human& n = Walker(0, 9002, 2, 0, 0);
  // 77 lies outside the 60 by 60 grid and is not among the destinations tried, so any write to the
  // move cell would show.
  n.MoveRow = n.MoveColumn = 77;
  for (auto [r, c] : {std::pair{255, 0}, std::pair{0, 255}, std::pair{60, 3}, std::pair{-1, 3}})
    battle_rules::NpcMoveStep(f, 0, r, c);
  EXPECT_EQ(n.MoveRow, 77);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(NpcFightersTest, KnockingOutTwiceDoesNothingTheSecondTime) {
  TBX_Fight& f = Open(3);
  Human& n = Walker(0, 9002, 2, 5, 5);
  n.Life = 0;
  KnockOutFighter(f, 0, 2);
  EXPECT_EQ(n.Down, 1);
  // Both flags are cleared between the calls so that the zeros below prove the second call left
  // them alone. Life is 0 both times; Down is what differs.
  f.JudgeNow = f.NpcMoved = 0;
  KnockOutFighter(f, 0, 2);
  EXPECT_EQ(f.JudgeNow, 0);
  EXPECT_EQ(f.NpcMoved, 0);
}

// ---- the act command -------------------------------------------------------------------

TEST_F(NpcFightersTest, TheTimingGuardDropsASecondActAndTheNextHitReport) {
  TBX_Fight& f = Open(3);
  Human& own = f.Own();
  own.ActionCode = 2;
  own.MoveId = 801201;
  f.LastAnimatedMoveId = 801201;  // the guard measures the last animated move
  SendBattleCommand(215, 0, 0);   // the first act is never early
  // Reading the types also empties the queue, otherwise the next emptiness check would still find
  // this act.
  EXPECT_EQ(SentTypes(), std::vector<int>{215});
  EXPECT_EQ(TooFast, 0);
  clock.Advance(10);
  own.ActionCode = 2;
  SendBattleCommand(215, 0, 0);
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(TooFast, 1);
  // The hit report that follows a refused act is refused with it, so no hit goes out for an act
  // that was never sent.
  SendBattleCommand(223, 0, 0);
  EXPECT_TRUE(Drain().empty());
  clock.Advance(5000);
  // The 5000 ms put this act well past the guard's wait, so it passes and also clears TooFast.
  SendBattleCommand(215, 0, 0);
  EXPECT_EQ(TooFast, 0);
  EXPECT_EQ(SentTypes(), std::vector<int>{215});
}

TEST_F(NpcFightersTest, TheActBodyCarriesTheDefaultMoveAndKeepsCode27) {
  TBX_Fight& f = Open(3);
  Human& own = f.Own();
  own.ActionCode = 27;
  own.ActionStage = 1;
  own.MoveId = 5500;  // ends in 00: the weapon's plain move (bare hands)
  own.MaskedAimRow = 9;
  own.MaskedAimColumn = 8;
  SendBattleCommand(215, 0, 0);
  const std::string m = OneSent();
  ASSERT_EQ(m.size(), 29u);
  EXPECT_EQ(ReadBattleInt32(m.substr(1, 4)), kOwnId);
  // The fighter holds code 27 but the message carries 3. The code is swapped for sending and put
  // back afterwards, which the last check of this test confirms.
  EXPECT_EQ(static_cast<uint8_t>(m[5]), 3);
  EXPECT_EQ(ReadBattleInt32(m.substr(7, 4)), 801201);
  const uint32_t serial = static_cast<uint32_t>(ReadBattleInt32(m.substr(22, 4)));
  // The final byte is a check over the values as sent: code 3 rather than 27, the substituted move
  // 801201 rather than 5500, and the masked aim cell 9,8.
  EXPECT_EQ(m.substr(28), BattleCheck(215, {3, 1, 801201, 9, 8}));
  EXPECT_EQ(serial, static_cast<uint32_t>(sender->GetSerial()));
  EXPECT_EQ(own.ActionCode, 27);
}

TEST_F(NpcFightersTest, AnActThatStopsBeforeItIsSentKeepsTheMessagesActionCode) {
  TBX_Fight& f = Open(3);
  Human& own = f.Own();
  own.MoveId = 801201;
  f.LastAnimatedMoveId = 801201;
  SendBattleCommand(215, 0, 0);  // the first act starts the timing guard's clock
  Drain();
  // Here kept is the code left on the fighter. Code 27 becomes 3, and code 2 with the special move
  // becomes 16, before the stops are reached; a return at that point skips the step that would
  // restore 27.
  struct Case {
    const char* name;
    int32_t moveId;
    uint8_t code, kept;
  };
  // Move 1 ends the act at once; move 101901 stops at the timing guard.
  for (const Case& c : {Case{"move 1, code 27", 1, 27, 3}, Case{"too early, code 27", 801201, 27, 3},
                        Case{"too early, special move", 101901, 2, 16}}) {
    SCOPED_TRACE(c.name);
    own.MoveId = c.moveId;
    f.LastAnimatedMoveId = c.moveId;
    own.ActionCode = c.code;
    own.CommandReady = 1;
    // Each case adds 10 ms, so even the third comes only 30 ms after the first act and is still
    // early. CommandReady stays 1 because no command was used up.
    clock.Advance(10);
    SendBattleCommand(215, 0, 0);
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(own.ActionCode, c.kept);
    EXPECT_EQ(own.CommandReady, 1);
  }
}

TEST_F(NpcFightersTest, APracticePillActSwitchesItsAutomaticUseOnOnlyWhenAsked) {
  TBX_Fight& f = Open(3);
  Human& own = f.Own();
  // Pointers to members let one body check both pills, each with its own option, automatic-use
  // flag and timer.
  struct Case {
    uint16_t pill;
    uint8_t Tgk_Role::*option;
    uint8_t Tgk_Role::*autoUse;
    KTime Tgk_Role::*timer;
    const char* notice;
  };
  for (const Case& c : {Case{28203, &Tgk_Role::AutoTrainPill, &Tgk_Role::PracticePillAutoUse,
                             &Tgk_Role::PracticePillTimer, "开始,自动使用「练功丹」"},
                        Case{28204, &Tgk_Role::AutoInnerPill, &Tgk_Role::InnerPillAutoUse, &Tgk_Role::InnerPillTimer,
                             "开始,自动使用「内力练功丹」"}}) {
    SCOPED_TRACE(c.pill);
    // The timer starts in both rounds, but the automatic-use flag and the notice follow the
    // option. Stopping the timer and clearing flag and notices first keeps one round from
    // satisfying the next.
    for (uint8_t option : {0, 1}) {
      (role.*c.timer).Stop();
      role.*c.option = option;
      role.*c.autoUse = 0;
      log.Notices.clear();
      own.ActionCode = 2;
      own.MoveId = 801201;
      own.PreparedArtId = c.pill;
      // Ten seconds between acts keep the timing guard from dropping the later rounds.
      clock.Advance(10000);
      SendBattleCommand(215, 0, 0);
      EXPECT_EQ(SentTypes(), std::vector<int>{215});
      EXPECT_EQ((role.*c.timer).Running, 1);
      EXPECT_EQ(role.*c.autoUse, option);
      bool shown = false;
      for (const NoticeEntry& n : log.Notices) shown = shown || n.Text == c.notice;
      EXPECT_EQ(shown, option == 1);
    }
  }
}

// ---- hit reports and strikes ---------------------------------------------------------------

TEST_F(NpcFightersTest, AnOwnPlainHitWaitsForTheAttackA223DoesNot) {
  TBX_Fight& f = Open(3);
  Human& own = f.Own();
  own.ActionCode = 2;
  own.MoveId = 801201;
  SendBattleCommand(215, 0, 0);
  Drain();
  LastAttackTiming = 1300;  // (1.3 - 0.3) x 0.75 = 0.75 s
  clock.Advance(700);
  // At 700 ms the wait of 750 ms is not over, so the plain report is dropped while 223 passes at
  // the same moment. After 50 ms more the time equals the wait exactly, and that is enough.
  SendBattleCommand(216, 0, 0);
  EXPECT_TRUE(Drain().empty());
  SendBattleCommand(223, 0, 0);
  EXPECT_EQ(SentTypes(), std::vector<int>{223});
  clock.Advance(50);
  SendBattleCommand(216, 0, 0);
  const std::string m = OneSent();
  // Type 1, id 4, count 1, serial 4 and check 1 make 11 bytes; every listed target adds 4. An own
  // report goes out even with an empty list.
  ASSERT_EQ(m.size(), 11u);  // no target in the area
  // Id and count are sent XORed with masks taken from the field, so applying the same mask again
  // gives the plain value.
  EXPECT_EQ(static_cast<uint32_t>(ReadBattleInt32(m.substr(1, 4))) ^ BattleIdMaskOf(f), static_cast<uint32_t>(kOwnId));
  EXPECT_EQ(static_cast<uint8_t>(m[5]) ^ BattleCountMaskOf(f), 0);
}

TEST_F(NpcFightersTest, AnNpcReportListsTheFoeInReachAndAGuardianUnderItsOwner) {
  TBX_Fight& f = Open(3);
  Human& n = Walker(0, 9002, 2, 10, 10);
  n.ActionCode = 2;
  n.BehaviourCopy[2] = 3;  // reach above 2: by grid distance
  Person(1, 900, 1).Row = 11;
  f.People[1].Column = 10;
  Human& guard = Walker(1, 38179, 1, 12, 10);
  guard.OwnerId = 900;
  Walker(2, 9001, 1, 30, 30);  // too far
  // The fighters were placed by writing their fields directly, so the index is rebuilt before the
  // report looks for targets.
  f.RebuildFighterIndex();
  SendBattleCommand(216, 1, 0);
  const std::string m = OneSent();
  const uint32_t mask = BattleIdMaskOf(f);
  // The person stands one cell away and the guardian two, both within the reach of 3. The guardian
  // is listed under OwnerId 900, so the same id appears twice and is not merged.
  ASSERT_EQ(static_cast<uint8_t>(m[5]) ^ BattleCountMaskOf(f), 2);
  EXPECT_EQ(static_cast<uint32_t>(ReadBattleInt32(m.substr(6, 4))) ^ mask, 900u);
  EXPECT_EQ(static_cast<uint32_t>(ReadBattleInt32(m.substr(10, 4))) ^ mask, 900u);
  // Nothing in reach: an NPC's report is not sent.
  n.BehaviourCopy[2] = 0;
  n.Row = n.Column = 40;
  // With a behaviour value of 0 the grid distance no longer decides, so the aim, area and second
  // cells must also move away from the foes.
  n.AimRow = n.AreaRow = n.SecondRow = 40;
  n.AimColumn = n.AreaColumn = n.SecondColumn = 41;
  f.RebuildFighterIndex();
  SendBattleCommand(216, 1, 0);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(NpcFightersTest, AGuardiansReportChecksTheOwnCharacterWhateverItsOwner) {
  TBX_Fight& f = Open(3);
  Person(1, 900, 1);
  Human& guard = Walker(0, 38179, 1, 10, 10);
  guard.ActionCode = 2;
  guard.BehaviourCopy[2] = 3;
  // The sender's id is found through MasterSlot, which points at person 900. When a guardian is a
  // target instead, its OwnerId supplies the listed id.
  guard.MasterSlot = 1;
  Walker(1, 9002, 2, 11, 10);
  f.RebuildFighterIndex();
  SendBattleCommand(216, 1, 0);
  const std::string m = OneSent();
  ASSERT_EQ(m.size(), 15u);
  // Sent under its owner, checked over the own character.
  EXPECT_EQ(static_cast<uint32_t>(ReadBattleInt32(m.substr(1, 4))) ^ BattleIdMaskOf(f), 900u);
  // The serial follows the single target, at 6 + 4 = 10. It is read back from the message so the
  // check can be recomputed with the very serial that was sent.
  const auto serial = static_cast<uint32_t>(ReadBattleInt32(m.substr(10, 4)));
  EXPECT_EQ(m.substr(14), BattleCheck(216, {static_cast<uint32_t>(kOwnId), 1}, serial));
}

TEST_F(NpcFightersTest, TenLargeNpcsInReachListTheFirstSixAnd243InKind12IsBare) {
  TBX_Fight& f = Open(3);
  f.Own().ActionCode = 2;
  for (int32_t i = 0; i < 10; ++i) {
    BattleStructure& l = f.LargeNpcs[i];
    l.InUse = 1;
    l.Id = 200000000 + i;
    l.Camp = 2;
    l.Attackable = 1;
  }
  f.LargeNpcCount = 10;
  SendBattleCommand(246, 0, 0);
  const std::string m = OneSent();
  // The type byte and 9 header bytes are followed by 6 ids of 4 bytes. The sixth id sits at 10 + 5
  // * 4 = 30, and the remaining four NPCs are left out.
  ASSERT_EQ(m.size(), 1u + 9 + 24);
  EXPECT_EQ(ReadBattleInt32(m.substr(10, 4)), 200000000);
  EXPECT_EQ(ReadBattleInt32(m.substr(30, 4)), 200000005);
  f.BattleKind = 12;
  SendBattleCommand(243, 3, 0);
  // 0xF3 is 243, so in kind 12 the message is its type byte and nothing else.
  EXPECT_EQ(OneSent(), std::string(1, '\xF3'));
  f.BattleKind = 3;
  // An index out of range must end in an exception and not in a message built from whatever lies
  // beyond the table.
  EXPECT_THROW(SendBattleCommand(241, 3, 1501), RangeError);
  // A wall strike in kind 11 whose wall test fails sends nothing.
  f.BattleKind = 11;
  SendBattleCommand(242, 0, 0);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(NpcFightersTest, AnNpcsHealingHitListsItsOwnCampItselfIncluded) {
  TBX_Fight& f = Open(3);
  // The own character would otherwise be able to turn up as one more foe and spoil the expected
  // list for code 2.
  f.Own().Row = f.Own().Column = 40;  // out of reach
  Human& n = Walker(0, 9002, 2, 10, 10);
  n.OwnerId = 777;
  n.AreaRow = n.AimRow = 10;
  n.AreaColumn = n.AimColumn = 10;
  n.MoveStyle = 0;
  // Mate and foe share the NPC's cell, so distance cannot separate them; camp and action code
  // alone decide who is listed.
  const Human& mate = Walker(1, 9003, 2, 10, 10);
  const Human& foe = Walker(2, 9004, 1, 10, 10);
  f.RebuildFighterIndex();
  struct Case {
    uint8_t code;
    std::vector<int32_t> listed;
  };
  for (const Case& c : {Case{6, {n.CharId, mate.CharId}}, Case{2, {foe.CharId}}}) {
    SCOPED_TRACE(static_cast<int>(c.code));
    n.ActionCode = c.code;
    SendBattleCommand(241, 4, 0);
    const std::string m = OneSent();
    ASSERT_GE(m.size(), 10u);
    // The sender field holds the owner's number 777, while the list below holds the fighters' own
    // CharIds.
    EXPECT_EQ(ReadBattleInt32(m.substr(1, 4)), 777);
    std::vector<int32_t> ids;
    for (size_t at = 10; at + 4 <= m.size(); at += 4) ids.push_back(ReadBattleInt32(m.substr(at, 4)));
    // The order of the list is not part of what is checked, so the ids are sorted to match the
    // ascending expected values.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, c.listed);
  }
}

// ---- own step, gauge, animation ---------------------------------------------------------------

TEST_F(NpcFightersTest, ATallyOnAFullInventoryIsRefused) {
  TBX_Fight& f = Open(5);
  role.Pages[0].Length = 300;
  // Any nonzero item id makes an entry occupied; with all 300 filled there is no place for the
  // tally.
  for (int32_t i = 0; i < 300; ++i) role.Pages[0].Entries[i].ItemId = 1;
  Human& own = f.Own();
  own.Row = own.Column = 10;
  f.Cell(10, 10).CellItem = 40421;
  BattleCellDestination(f, 10, 10, own.DestX, own.DestY);
  // Three pixels short of the destination, one PeopleStep is enough to arrive, and arriving is
  // what starts the pick-up.
  own.PosX = own.DestX + 3;
  own.PosY = own.DestY;
  own.Arrived = 0;
  PeopleStep(f);
  EXPECT_EQ(own.Arrived, 1);
  EXPECT_TRUE(log.IsNoticeQueued("空间不足"));
  // The refusal is decided locally: the player gets the notice and no pick-up request goes out.
  EXPECT_TRUE(Drain().empty());
}

// When the shoes' time ends in a role battle, the own range goes back to the
// speed of the own sect, found through the sect pairs by the own number.
TEST_F(NpcFightersTest, TheShoesEndRestoresTheOwnRangeFromTheSectTable) {
  // The table is global, so it is saved here and put back at the end for later tests. The checks
  // between are non-fatal, so the restore is reached even when one fails.
  const std::vector<RoleBattleRole> savedRoles = RoleBattleTable;
  RoleBattleTable.assign(3, RoleBattleRole{});
  // Sect 3 reads row 2, one below its number. Sect 9 would need row 8 of a table with 3 rows, so
  // its range must stay at 2.
  RoleBattleTable[2][15] = 7;
  struct Case {
    const char* what;
    int32_t pairId;
    uint8_t sect;
    uint8_t range;
  };
  for (const Case c : {Case{"own pair, sect 3", kOwnId, 3, 7}, Case{"no pair of the own id", 999, 3, 2},
                       Case{"sect beyond the table", kOwnId, 9, 2}}) {
    TBX_Fight& f = Open(13);
    Human& own = f.Own();
    own.Range = 2;
    SceneRoleTableB = {};
    // The pair sits at index 4 rather than first, so the own number has to be searched for.
    SceneRoleTableB[4] = {c.pairId, c.sect, 0};
    // The timer starts now; two minutes later its time is up, and the same step that empties it
    // sets the range.
    f.ShoeTimer.emplace();
    clock.Advance(120000);
    PeopleStep(f);
    EXPECT_FALSE(f.ShoeTimer.has_value()) << c.what;
    EXPECT_EQ(own.Range, c.range) << c.what;
  }
  SceneRoleTableB = {};
  RoleBattleTable = savedRoles;
}

TEST_F(NpcFightersTest, GaugesFillByThePeriodWithCarryForPeopleOnly) {
  TBX_Fight& f = Open(3);
  link.Connected = true;
  Human& own = f.Own();
  Human& n = Walker(0, 9002, 2, 5, 5);
  struct Case {
    int32_t slow5;  // status 5 of the own fighter (|v / 10| + 100 ms)
    uint32_t ms;
    int gained, carry;
  };
  // Status value 5 of -400 gives 40 + 100 = 140: too slow; use the NPC table
  // for slowdown 40 (ActionResult 9).
  for (const Case& c : {Case{0, 350, 3, 50}}) {
    own.Gauge = n.Gauge = 0;
    own.DelayCounter = 0;
    own.ActionDelay = n.ActionDelay = 100;
    f.WatchOf(own).Restart();
    f.WatchOf(n).Restart();
    clock.Advance(c.ms);
    FillGauges(f);
    // 350 ms at 100 ms a point give 3 points with 50 ms left over. People keep that rest in
    // DelayCounter for the next fill; the NPC gains the same 3 points but loses the rest.
    EXPECT_EQ(own.Gauge, c.gained);
    EXPECT_EQ(own.DelayCounter, c.carry);
    EXPECT_EQ(n.Gauge, c.gained);
    EXPECT_EQ(n.DelayCounter, 0);
  }
  // Slowdown 40 (a slowed action): 250 ms give one point, carry 250 mod 100.
  own.Gauge = 0;
  own.DelayCounter = 0;
  own.ActionResult = 9;
  f.WatchOf(own).Restart();
  clock.Advance(250);
  FillGauges(f);
  // The slowed period is 100 + 40 = 140, and 250 div 140 = 1 point. The carry is still taken from
  // the unslowed 100, hence 50 and not 110.
  EXPECT_EQ(own.Gauge, 1);
  EXPECT_EQ(own.DelayCounter, 50);
  // A fighter busy with an action stops at 34.
  own.ActionResult = 0;
  own.ActionCode = 3;
  own.Gauge = 30;
  f.WatchOf(own).Restart();
  // 5000 ms would be worth 50 points, but a busy fighter is held one short of the full 35, so it
  // cannot become ready in the middle of an action.
  clock.Advance(5000);
  FillGauges(f);
  EXPECT_EQ(own.Gauge, 34);
}

TEST_F(NpcFightersTest, AnActionRunsFourPhasesOf600MsAndReportsAtPhaseTwo) {
  TBX_Fight& f = Open(3);
  Human& own = f.Own();
  own.ActionCode = 3;
  own.ActionStage = 1;
  own.MoveId = 801201;
  f.AnimClock.Restart();
  clock.Advance(400);  // 5 steps at once
  AnimateActions(f, false);
  // A step takes 75 ms, so 400 div 75 = 5; eight steps make up one phase of 600 ms.
  EXPECT_EQ(own.AnimCounter, 5);
  clock.Advance(300);
  AnimateActions(f, false);
  // 300 ms add 4 steps to the 5, which passes 8 and opens stage 2. The hit report goes out on that
  // change, not when the action starts.
  EXPECT_EQ(own.ActionStage, 2);
  EXPECT_EQ(SentTypes(), std::vector<int>{223});
  // Forced before 75 ms: nothing advances, the clock restarts.
  clock.Advance(50);
  AnimateActions(f, true);
  EXPECT_EQ(own.AnimCounter, 0);
  // Stage 4 is the last. The forced call restarted the clock, so 600 ms from there are exactly the
  // 8 steps that finish it and clear stage, code and move.
  own.ActionStage = 4;
  clock.Advance(600);
  AnimateActions(f, false);
  EXPECT_EQ(own.ActionStage, 0);
  EXPECT_EQ(own.ActionCode, 0);
  EXPECT_EQ(own.MoveId, 0);
}

// ---- buttons, layouts, art lists --------------------------------------------------------------

class ButtonLayoutTest : public NpcFightersTest {
 protected:
  // The old DataDir is copied before the body replaces it. The slash is added because file names
  // are appended directly to this string.
  ButtonLayoutTest() : saved_(DataDir) { DataDir = dir.path().string() + "/"; }
  ~ButtonLayoutTest() override { DataDir = saved_; }
  // Binary mode keeps the packed integers from being altered by newline translation. The temporary
  // stream closes at the end of the statement, so the file is complete before anything reads it.
  void Put(const std::string& rel, const std::string& bytes) {
    std::filesystem::create_directories((dir.path() / rel).parent_path());
    std::ofstream(dir.path() / rel, std::ios::binary) << bytes;
  }
  // Builds 35 pairs of 4-byte x and y, 280 bytes in all. The first x slot carries the owner's
  // number instead of a position; button i then has x + i.
  static std::string Layout(int32_t owner, int32_t x, int32_t y) {
    std::string out;
    for (int i = 0; i < 35; ++i) out += WriteBattleInt32(i == 0 ? owner : x + i) + WriteBattleInt32(y);
    return out;
  }
  TempDir dir;

 private:
  std::string saved_;
};

TEST_F(ButtonLayoutTest, ANewCharacterTakesTheDefaultLayoutAndWritesItsOwn) {
  TBX_Fight& f = Open(3);
  // Owner 999 is not the own character, so this layout is passed over and button 2 gets 100 + 2
  // from the default file instead of 502.
  Put("FightDat/Button.dat", Layout(999, 500, 1));
  Put("FightDat/BtDefine.dat", Layout(0, 100, 7));
  InitTables(f);
  EXPECT_EQ(f.Tables[2].X, 102);
  EXPECT_EQ(f.Tables[2].Y, 7);
  std::ifstream in(dir.path() / ("prlfile/Btn" + std::to_string(kOwnId) + ".prl"), std::ios::binary);
  const std::string own((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(own.size(), 280u);
  EXPECT_EQ(ReadBattleInt32(own.substr(0, 4)), kOwnId);
  // Each button takes 8 bytes, so offset 16 is the x of button 2.
  EXPECT_EQ(ReadBattleInt32(own.substr(16, 4)), 102);
  // The next battle reads the own file; buttons 22..25 all 0 take the
  // defaults and button 26 goes to (15, 440).
  std::string next = Layout(kOwnId, 0, 5);
  // Only the x halves become 0 while y stays 5, so the defaults depend on x alone.
  for (int i = 22; i <= 25; ++i) next.replace(8 * i, 4, WriteBattleInt32(0));
  Put("prlfile/Btn" + std::to_string(kOwnId) + ".prl", next);
  f.Tables[0].X = 0;
  InitTables(f);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(f.Tables[22 + k].X, 30 + 40 * k);
    EXPECT_EQ(f.Tables[22 + k].Y, 400);
  }
  EXPECT_EQ(f.Tables[26].X, 15);
  EXPECT_EQ(f.Tables[26].Y, 440);
}

TEST_F(ButtonLayoutTest, TruncatedLayoutsKeepWhatWasRead) {
  TBX_Fight& f = Open(3);
  std::string bytes = Layout(kOwnId, 10, 3);
  // 37 bytes hold four whole pairs and five bytes of a fifth. The broken pair is not counted, and
  // button 3 keeps 10 + 3 = 13.
  EXPECT_EQ(ReadButtonLayout(bytes.substr(0, 8 * 4 + 5), f, kOwnId), 4);
  EXPECT_EQ(f.Tables[3].X, 13);
  // A foreign owner number stops the reading after the first pair, so a result of 1 marks a layout
  // that belongs to someone else.
  EXPECT_EQ(ReadButtonLayout(Layout(5, 10, 3), f, kOwnId), 1);
  // Without an expected owner the number is not compared, and reading ends at 35 buttons however
  // many bytes follow.
  EXPECT_EQ(ReadButtonLayout(bytes + bytes, f, std::nullopt), 35);
}

TEST_F(ButtonLayoutTest, BattleKindsOfferTheirButtons) {
  struct Case {
    uint8_t kind;
    int32_t number;
    int button;
    bool enabled;
  };
  for (const Case& c : {Case{13, 9602, 10, false}, Case{13, 9700, 10, true}, Case{15, 1000, 5, false},
                        Case{15, 1000, 9, false}, Case{3, 1000, 2, true}, Case{3, 1000, 8, false},
                        Case{3, 1000, 34, false}, Case{26, 1000, 34, true}, Case{11, 1000, 12, false}}) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << "/" << c.number << " button " << c.button);
    TBX_Fight& f = Open(c.kind, c.number);
    InitTables(f);
    EXPECT_EQ(f.Tables[c.button].Enabled != 0, c.enabled);
    if (c.kind == 15) { EXPECT_EQ(f.Tables[3].Caption.Str(), "放置炸弹(S)"); }
    // The fight is freed only after its buttons are checked, and clearing the pointer keeps the
    // next case from reaching a deleted object.
    delete CurrentFight;
    CurrentFight = nullptr;
  }
  TBX_Fight& f = Open(3);
  // Items 1 to 8 map to the eight bits of the mask, so 0 and 9 are refused even with every bit
  // set.
  for (int item : {0, 9}) EXPECT_FALSE(ItemAllowed(f, item, 0xFF));
  // Item 3 needs bit 3 - 1 = 2, which is 0x04; 0x02 belongs to item 2.
  EXPECT_TRUE(ItemAllowed(f, 3, 0x04));
  EXPECT_FALSE(ItemAllowed(f, 3, 0x02));
}

TEST_F(NpcFightersTest, AnArtInTwoSlotsIsListedOnce) {
  TBX_Fight& f = Open(3);
  role.PreparedArts[6] = 1201;  // bare hands: slot 6 and 11 are listed
  role.PreparedArts[11] = 1301;
  role.PreparedArts[0] = 1401;  // slot 0 needs a class-11 weapon
  // The same art goes into slots 8 and 14, and it must still give a single entry in its button's
  // list.
  role.PreparedArts[8] = 2001;
  role.PreparedArts[14] = 2001;
  role.PreparedArts[4] = 0;
  role.PreparedArts[3] = 0;
  role.PreparedArts[2] = 0;
  role.PreparedArts[1] = 1301;  // button 3 again, no weapon: not listed
  RefreshBattleEquipEffects(f);
  EXPECT_EQ(f.Tables[3].EntryCount, 1);
  // Entries count from 1, so index 1 is the only entry of a list whose count is 1.
  EXPECT_EQ(f.Tables[3].Entries[1].ArtId, 1301);
  EXPECT_EQ(f.Tables[19].EntryCount, 1);
  EXPECT_EQ(f.Tables[5].EntryCount, 1);
  EXPECT_EQ(f.Tables[4].EntryCount, 1);
  EXPECT_EQ(f.Tables[21].EntryCount, 10);
  // The faction contest withholds other sects' arts.
  struct Case {
    int32_t art, sect;
    bool blocked;
  };
  // The art number div 100 gives its sect: 1901 is open to sect 19, while 1201 belongs to 12 and
  // is withheld from 19. Sect 10 may still use 1201, and 4001 is open to sect 12 although 40 does
  // not match.
  f.BattleKind = 10;
  for (const Case& c : {Case{1201, 19, true}, Case{1901, 19, false}, Case{1201, 10, false}, Case{1201, 12, false},
                        Case{1101, 12, true}, Case{4001, 12, false}})
    EXPECT_EQ(ArtBlockedInKind10(f, c.art, c.sect), c.blocked) << c.art << " sect " << c.sect;
}

}  // namespace
