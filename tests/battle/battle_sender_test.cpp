// The battle command sender: the lockstep rule and the move, position,
// state, result and small commands.
#include "battle_fixture.h"

#include <functional>

#include "battle/battle_fields.h"
#include "net/protocol_profile.h"
#include "world/map/tev_eventpack.h"

namespace {

// Drives SendBattleCommand against a fight set up by the fixture and compares the queued messages
// byte for byte. Each test sets fighter, fight and role fields, sends a command by type, mode and
// value, then empties the queue, so one step's messages do not leak into the next. Most expected
// bodies are the type byte, little-endian fields and a one-byte check rebuilt through CheckOf.
// Where a message carries the sender's serial, the test reads GetSerial after the send, because
// the expected bytes must match the serial that went out.
class SenderTest : public BattleTest {
 protected:
  std::string One() {
    std::vector<std::string> sent = Drain();
    EXPECT_EQ(sent.size(), 1u);
    // EXPECT_EQ does not end the test, so an empty queue still reaches this line; the guard keeps
    // sent[0] from indexing an empty vector.
    return sent.empty() ? std::string() : sent[0];
  }
  // The default serial of 0 suits commands whose check covers fields alone; commands that write a
  // serial in the body pass that same serial here.
  std::string CheckOf(uint8_t type, std::initializer_list<uint32_t> fields, uint32_t serial = 0) {
    return BattleCheck(type, fields, serial);
  }
};

TEST_F(SenderTest, NothingWithoutAFightOrForTypesNeverSent) {
  // Type 220 does go out once a fight exists, so the silence here comes from the missing fight and
  // not from the type.
  SendBattleCommand(220, 0, 0);
  EXPECT_TRUE(Drain().empty());
  Start(3);
  // 209 is refused as a requested type, yet it is the leading byte (0xD1) of the whole moves sent
  // in kind 19.
  for (uint8_t t : {213, 221, 224, 225, 239, 240, 244, 247, 248, 209, 250})
    SendBattleCommand(t, 0, 0);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(SenderTest, OneMovePerOwnMayActInALockstepFight) {
  TBX_Fight& f = Start(3, 5609);
  role.LockstepFlag = 1;
  // Message 198 grants one command. The first move uses the grant up, so the second, sent without
  // another 198, is dropped.
  HandleBattleMessage(198, std::string());
  SendBattleCommand(211, 4, 5);
  SendBattleCommand(211, 6, 7);
  EXPECT_EQ(SentTypes(), std::vector<int>{211});
  EXPECT_EQ(f.People[0].CommandReady, 0);
  role.LockstepFlag = 0;
  f.People[0].CommandReady = 1;
  SendBattleCommand(211, 6, 7);
  EXPECT_EQ(f.People[0].CommandReady, 0) << "cleared in a free fight too";
  EXPECT_EQ(SentTypes(), std::vector<int>{211});
}

TEST_F(SenderTest, OwnMoveBody) {
  TBX_Fight& f = Start(3);
  // Row and column travel as single bytes: 0x105 leaves as 0x05, and the check is computed over
  // that cut value too.
  SendBattleCommand(211, 4, 0x105);
  // The tick is read after the send, so the comparison relies on the test clock standing still
  // between the two.
  const uint32_t tick = static_cast<uint32_t>(clock.MonotonicMs());
  EXPECT_EQ(One(), std::string(1, '\xD3') + WriteBattleInt32(static_cast<int32_t>(tick)) + "\x04\x05" +
                       CheckOf(211, {4, 5}));
  f.People[0].StatusValues[10] = 1;  // confused: the own cell
  f.People[0].Row = 9;
  f.People[0].Column = 8;
  f.People[0].Jumping = 1;
  SendBattleCommand(211, 4, 5);
  const std::string m = One();
  // Nine bytes are the type, four of tick, row, column, check and the jump byte, which is present
  // because Jumping is set.
  ASSERT_EQ(m.size(), 9u);
  // The requested cell 4,5 is replaced by the fighter's own 9,8 in both the body and the check.
  // The jump byte comes after the check and is not covered by it.
  EXPECT_EQ(m.substr(5), std::string("\x09\x08") + CheckOf(211, {9, 8}) + "\x01");
  SendBattleCommand(211, 4, 5);  // kind 6 and 10 never move
  f.BattleKind = 6;
  // Throws away the move just sent in the old kind, so the final empty check speaks for kind 6
  // alone.
  Drain();
  SendBattleCommand(211, 4, 5);
  EXPECT_TRUE(Drain().empty());
}

// A jump reports its kind: 2 when the light-body art the server set in the
// own role's status counter 38 is 1005, else 1.
TEST_F(SenderTest, AJumpingMoveEndsWithTheJumpKindOfTheServersCounter) {
  TBX_Fight& f = Start(3);
  f.People[0].Jumping = 1;
  // 1004 sits right beside 1005 and still gives 1, which pins the rule to the exact value.
  const struct {
    int64_t art;
    char kind;
  } cases[] = {{1005, '\x02'}, {1004, '\x01'}};
  for (const auto& c : cases) {
    role.SetStatusValue(62, 38, c.art);
    SendBattleCommand(211, 4, 5);
    const std::string m = One();
    ASSERT_EQ(m.size(), 9u) << c.art;
    EXPECT_EQ(m.back(), c.kind) << c.art;
  }
}

TEST_F(SenderTest, NpcMoveHasElevenBytesOrTwelveWhenJumping) {
  TBX_Fight& f = Start(3);
  Human& n = Npc(7, 300, 2);
  n.MoveRow = 3;
  n.MoveColumn = 4;
  // Mode 1 picks an NPC, and the value is its slot, here 7.
  SendBattleCommand(212, 1, 7);
  std::string m = One();
  EXPECT_EQ(m.size(), 1u + 11u);
  EXPECT_EQ(m.substr(1, 6), WriteBattleInt32(n.CharId) + "\x03\x04");
  // The body carries the target cell 3,4 while the check is taken over the NPC's current Row and
  // Column plus its id. Using one cell for both would break the match.
  EXPECT_EQ(m.substr(7, 1), CheckOf(212, {n.Row, n.Column, static_cast<uint32_t>(n.CharId)}));
  n.Jumping = 2;
  SendBattleCommand(212, 1, 7);
  m = One();
  EXPECT_EQ(m.size(), 1u + 12u);
  EXPECT_EQ(m.back(), '\x02');
  // Slot 250 raises RangeError before anything is queued, as the empty drain afterwards confirms.
  EXPECT_THROW(SendBattleCommand(212, 1, 250), RangeError);
  EXPECT_TRUE(Drain().empty());
  // In kind 19 the same command takes the whole-move form, which starts with 0xD1 0x09 instead of
  // 212.
  f.BattleKind = 19;
  SendBattleCommand(212, 1, 7);
  m = One();
  EXPECT_EQ(m.substr(0, 2), std::string("\xD1\x09"));
}

TEST_F(SenderTest, ResultOutcomes) {
  TBX_Fight& f = Start(3);
  // The outcome byte is sent XORed with a mask made from the own id and the fight seed. Applying
  // the same mask again restores it: 1 ^ mask ^ mask is 1.
  const uint8_t mask = protocol_profile::BattleOutcomeMask(kOwnId, f.FightSeed);
  struct Case {
    uint8_t type;
    uint16_t code;
    uint8_t ruleMode;
    int outcome;  // -1: random 4..7 (229) or 3..6 (230)
  };
  // Code 11 of type 230 shows the rule mode at work: mode 1 gives outcome 0, mode 0 gives 2. The
  // rows with -1 have no fixed outcome and are tested by range.
  const Case cases[] = {{229, 22, 0, 1},   {229, 1022, 0, 1}, {229, 1, 0, 0},  {229, 6, 0, 0},
                        {229, 0, 0, -1},   {230, 11, 1, 0},   {230, 11, 0, 2}, {230, 3, 0, 0},
                        {230, 6, 0, 1},    {230, 34, 0, -1}, {230, 33, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.type) << " code " << c.code);
    f.ResultCode = c.code;
    f.LoseRules.Raw[16] = c.ruleMode;
    SendBattleCommand(c.type, 0, 0);
    const std::string m = One();
    // Seven bytes are the type, the masked outcome, four of serial and the check. The assertion
    // must stop the test here, since the next lines index into the message.
    ASSERT_EQ(m.size(), 7u);
    const int outcome = static_cast<uint8_t>(m[1]) ^ mask;
    if (c.outcome >= 0) {
      EXPECT_EQ(outcome, c.outcome);
    } else {
      const int lo = c.type == 229 ? 4 : 3;
      EXPECT_GE(outcome, lo);
      EXPECT_LE(outcome, lo + 3);
    }
    EXPECT_EQ(m.substr(2, 4), Tgk_MsgSender::IntToBytes(static_cast<uint32_t>(sender->GetSerial())));
    // The check takes no fields, only the serial, so the outcome byte is not part of it.
    EXPECT_EQ(m.substr(6), CheckOf(c.type, {}, static_cast<uint32_t>(sender->GetSerial())));
  }
}

TEST_F(SenderTest, FleeOnlyFromTheFleeRowInKindFifteen) {
  TBX_Fight& f = Start(15);
  // Row 92 is one short of the flee row 93. The refusal also clears FleeResult and queues a notice
  // for the player.
  f.People[0].Row = 92;
  f.FleeResult = 1;
  SendBattleCommand(249, 0, 0);
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(f.FleeResult, 0);
  EXPECT_TRUE(log.IsNoticeQueued("此处非逃离点"));
  f.People[0].Row = 93;
  SendBattleCommand(249, 0, 0);
  EXPECT_EQ(One(), std::string(1, '\xF9'));
}

TEST_F(SenderTest, SmallBodies) {
  TBX_Fight& f = Start(3);
  screen.StartWord = 0x1234;
  f.GridExtent = 40;
  f.People[0].Camp = 2;
  f.People[0].ActionResult = 9;
  f.LagPeak = 3;
  SendBattleCommand(238, 0, 0);
  EXPECT_EQ(One(), std::string(1, '\xEE') + CheckOf(238, {kOwnId}));
  SendBattleCommand(232, 0, 0);
  // With mode 0 the cooperation command is three bytes long and lists no fighter ids.
  EXPECT_EQ(One().size(), 3u);
  SendBattleCommand(234, 2, 0);
  EXPECT_EQ(One(), std::string(1, '\xEA'));
  SendBattleCommand(227, 2, 0);
  EXPECT_TRUE(Drain().empty());
  SendBattleCommand(210, 0, 0);
  // The explicit length 6 keeps the embedded zero bytes, which would otherwise end the literal.
  // StartWord 0x1234 goes out low byte first, and the last byte 0x29 is 41, one above the
  // GridExtent of 40.
  EXPECT_EQ(One(), std::string("\xD2\x34\x12\x00\x00\x29", 6));
  SendBattleCommand(214, 0, 0);
  EXPECT_EQ(One(), std::string(1, '\xD6') + WriteBattleInt32(kOwnId) + "\x02" + CheckOf(214, {kOwnId, 2}));
  SendBattleCommand(222, 0, 0);
  const uint32_t serial = static_cast<uint32_t>(sender->GetSerial());
  // The check covers the action result and the serial, but not the fighter id that precedes them.
  EXPECT_EQ(One(), std::string(1, '\xDE') + WriteBattleInt32(kOwnId) + "\x09" +
                       WriteBattleInt32(static_cast<int32_t>(serial)) + CheckOf(222, {9}, serial));
  f.GridExtent = 0;
  f.Walk(0, 0) = WalkCell{1, 1, 1, 0};
  SendBattleCommand(217, 0, 0);
  // Here the check stands in the middle: it covers StartWord alone, and two zero bytes follow it.
  EXPECT_EQ(One(), std::string("\xD9\x34\x12", 3) + CheckOf(217, {0x1234}) + std::string(2, '\0'));
}

TEST_F(SenderTest, KindNineteenMovesLeaveWholeOnlyWhenTheServerLetsTheFighterAct) {
  TBX_Fight& f = Start(19);
  role.LockstepFlag = 1;
  Human& own = f.People[0];
  own.Row = 0x12;
  own.Column = 0x34;
  own.Direction = 5;
  // ActionDelay differs from StartDelay on purpose: the refused move has to copy 40 back over the
  // 1.
  own.ActionDelay = 1;
  own.StartDelay = 40;
  SendBattleCommand(211, 4, 5);
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(own.ActionDelay, 40) << "the real speed comes back";
  EXPECT_EQ(own.CommandReady, 0);
  own.CommandReady = 1;
  SendBattleCommand(211, 4, 5);
  // The whole move ignores the requested 4,5 and sends the own cell, with row and column as two
  // bytes each, low byte first (12 00, 34 00), then the direction. It ends without a check byte.
  EXPECT_EQ(One(), std::string("\xD1\x09", 2) + WriteBattleInt32(kOwnId) + std::string("\x12\x00\x34\x00\x05", 5));
  EXPECT_EQ(own.CommandReady, 0);
  role.LockstepFlag = 0;  // not lockstep: step 3 runs and sends nothing in kind 19
  own.CommandReady = 1;
  SendBattleCommand(211, 4, 5);
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(own.CommandReady, 0);
  // Slot 3 is valid, so it is the negative CharId that raises the error in the whole-move form.
  Npc(3, 300, 2).CharId = -5;
  EXPECT_THROW(SendBattleCommand(212, 1, 3), RangeError);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(SenderTest, StateAndFleeCommandsFollowTheLockstepRule) {
  TBX_Fight& f = Start(3, 5609);
  Human& own = f.People[0];
  // Both types run in kind 3, where fleeing does not depend on the row, so only the lockstep rule
  // decides.
  for (uint8_t type : {222, 249}) {
    SCOPED_TRACE(int(type));
    role.LockstepFlag = 0;
    own.CommandReady = 1;
    SendBattleCommand(type, 0, 0);
    EXPECT_EQ(SentTypes(), std::vector<int>{type});
    EXPECT_EQ(own.CommandReady, 0) << "cleared in a free fight too";
    // The free send just cleared CommandReady, so switching lockstep on leaves the fighter without
    // a grant and the next command is refused.
    role.LockstepFlag = 1;
    own.ActionDelay = 1;
    own.StartDelay = 30;
    SendBattleCommand(type, 0, 0);
    EXPECT_TRUE(Drain().empty()) << "no 198 since the last command";
    EXPECT_EQ(own.ActionDelay, 30);
    HandleBattleMessage(198, std::string());
    SendBattleCommand(type, 0, 0);
    SendBattleCommand(type, 0, 0);
    EXPECT_EQ(SentTypes(), std::vector<int>{type});
  }
  role.LockstepFlag = 0;
  // Lockstep is switched off first, so the scene kind is what blocks the flight. Unlike the wrong
  // row in kind 15, this refusal queues no notice but still clears FleeResult.
  scene.SceneKind = 1750;
  f.FleeResult = 1;
  SendBattleCommand(249, 0, 0);
  EXPECT_TRUE(Drain().empty()) << "no flight from this scene";
  EXPECT_EQ(f.FleeResult, 0);
  EXPECT_FALSE(log.IsNoticeQueued("此处非逃离点"));
}

TEST_F(SenderTest, PositionReportsAndTheOwnCell) {
  TBX_Fight& f = Start(3);
  Human& own = f.People[0];
  own.Row = 7;
  own.Column = 8;
  own.Direction = 3;
  Human& n = Npc(2, 300, 2);
  n.Row = 10;
  n.Column = 11;
  n.MoveRow = 12;
  n.MoveColumn = 13;
  n.Direction = 6;
  SendBattleCommand(227, 0, 0);
  EXPECT_EQ(One(), std::string(1, '\xE3') + WriteBattleInt32(kOwnId) + "\x07\x08\x03" + CheckOf(227, {kOwnId, 7, 8, 3}));
  // The NPC report sends the target cell 12,13 (0C 0D), while its check uses the current cell
  // 10,11.
  SendBattleCommand(227, 1, 2);
  EXPECT_EQ(One(), std::string(1, '\xE3') + WriteBattleInt32(n.CharId) + "\x0C\x0D\x06" +
                       CheckOf(227, {static_cast<uint32_t>(n.CharId), 10, 11, 6}));
  EXPECT_THROW(SendBattleCommand(227, 1, 250), RangeError);
  SendBattleCommand(228, 0, 0);
  // The own cell goes out bare, with no check byte.
  EXPECT_EQ(One(), std::string("\xE4\x07\x08", 3));
  // None of these kinds sends a position report. The queue is examined after the loop and after
  // the ViewMode 6 case, so a single stray message from either fails the test.
  for (uint8_t kind : {19, 23, 24, 25, 26, 28, 31}) {
    f.BattleKind = kind;
    SendBattleCommand(227, 0, 0);
  }
  f.BattleKind = 3;
  f.ViewMode = 6;
  SendBattleCommand(227, 0, 0);
  EXPECT_TRUE(Drain().empty());
  f.ViewMode = 0;
  struct CellCase {
    uint8_t kind;
    int32_t number;
    bool item;
    bool sent;
  };
  const CellCase cells[] = {{12, 9601, false, false}, {12, 9603, false, false}, {12, 9604, false, true},
                            {14, 1739700, true, false}, {14, 1739700, false, true}, {3, 1739700, true, true}};
  for (const CellCase& c : cells) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.number << (c.item ? " with 58994" : ""));
    f.BattleKind = c.kind;
    f.BattleNumber = c.number;
    // Emptying the first page stops item 58994 from carrying over from an earlier row.
    role.Pages[0] = InventoryPage{};
    if (c.item) role.AppendItem(1, 58994, 0, 0);
    // StandReportAllowed refuses only kind 14 with the item. For kind 12 with number 9601 or 9603
    // it still answers true, and the command is held back all the same, so the two answers are not
    // interchangeable.
    EXPECT_EQ(StandReportAllowed(), c.kind != 14 || !c.item);
    SendBattleCommand(228, 0, 0);
    EXPECT_EQ(Drain().size(), c.sent ? 1u : 0u);
  }
}

TEST_F(SenderTest, NpcStateReportsAndSetUpReportsSkipTheirExceptions) {
  TBX_Fight& f = Start(14);
  struct StateCase {
    uint8_t kind;
    int32_t npcKind;
    uint8_t result;
    bool sent;
  };
  // 60881 and 60892 are sent while 60882 and 60891 are not, which marks both edges of the silent
  // kinds. 58120 is silent only when kind 14 and result 9 meet; changing either one lets the
  // report out.
  const StateCase states[] = {{14, 60881, 1, true},  {14, 60882, 1, false}, {3, 60891, 1, false},
                              {14, 60892, 1, true},  {14, 58120, 9, false}, {14, 58120, 8, true},
                              {3, 58120, 9, true}};
  for (const StateCase& c : states) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.npcKind << " " << int(c.result));
    f.BattleKind = c.kind;
    Human& n = Npc(5, c.npcKind, 2);
    n.ActionResult = c.result;
    SendBattleCommand(222, 1, 5);
    const std::vector<std::string> sent = Drain();
    ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
    if (c.sent) {
      const uint32_t serial = static_cast<uint32_t>(sender->GetSerial());
      EXPECT_EQ(sent[0], std::string(1, '\xDE') + WriteBattleInt32(n.CharId) + Bt(c.result) +
                             WriteBattleInt32(static_cast<int32_t>(serial)) + CheckOf(222, {c.result}, serial));
    }
  }
  f.EndRuleByte = 9;
  // Kinds 19 and 28 suppress command 219, and kind 28 also suppresses 218.
  for (uint8_t kind : {19, 28}) {
    f.BattleKind = kind;
    SendBattleCommand(219, 0, 0);
  }
  f.BattleKind = 28;
  SendBattleCommand(218, 0, 0);
  EXPECT_TRUE(Drain().empty());
  f.BattleKind = 3;
  SendBattleCommand(219, 0, 0);
  EXPECT_EQ(One(), std::string("\xDB\x09", 2));
}

// Points the global MapEvents at a pack owned by the test. The destructor puts the old pointer
// back before the events member is destroyed, so no later test sees a dangling pointer.
class ResultReportTest : public SenderTest {
 protected:
  ResultReportTest() : saved(MapEvents) { MapEvents = &events; }
  ~ResultReportTest() override { MapEvents = saved; }
  TTev_EventPack* saved;
  TTev_EventPack events;
};

TEST_F(ResultReportTest, ALostOrEscapedReportStopsTheRunningMapEventOutsideRuleModeOne) {
  TBX_Fight& f = Start(3);
  struct StopCase {
    uint8_t type;
    uint16_t code;
    uint8_t ruleMode;
    int stops;
  };
  // Stopping does not follow the outcome number: 229 with code 22 and 230 with code 6 both report
  // outcome 1, but only the second stops the event. Rule mode 1 keeps the event running in each
  // row that uses it.
  const StopCase cases[] = {{229, 22, 0, 0}, {229, 1, 0, 1}, {229, 1011, 0, 1}, {229, 1, 1, 0},
                            {230, 6, 0, 1},  {230, 6, 1, 0}, {230, 11, 1, 0},   {230, 22, 0, 0}};
  for (const StopCase& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.type) << " code " << c.code << " mode " << int(c.ruleMode));
    // The counter adds up across sends, so it starts from zero for each row.
    events.RunningResets = 0;
    f.ResultCode = c.code;
    f.LoseRules.Raw[16] = c.ruleMode;
    SendBattleCommand(c.type, 0, 0);
    EXPECT_EQ(events.RunningResets, c.stops);
    // The report itself leaves whether or not the event is stopped.
    EXPECT_EQ(Drain().size(), 1u);
  }
}

TEST_F(SenderTest, CooperationListsCampMatesOfTheSameArtOnFormationCells) {
  TBX_Fight& f = Start(3);
  struct Mate {
    int32_t id;
    uint8_t camp;
    int32_t art;
    bool marked;
  };
  // Each rejected mate fails one condition: 5002 has another art, 5003 another camp, and 5004
  // stands on an unmarked cell. That leaves 5001 and 5005.
  const Mate mates[] = {{5001, 1, 7, true}, {5002, 1, 8, true}, {5003, 2, 7, true}, {5004, 1, 7, false},
                        {5005, 1, 7, true}};
  f.People[0].CurrentArt = 7;
  for (int i = 0; i < 5; ++i) {
    // Slots start at 1 because slot 0 holds the own fighter.
    Human& p = Person(i + 1, mates[i].id, mates[i].camp);
    p.CurrentArt = mates[i].art;
    p.Row = static_cast<uint8_t>(10 + i);
    p.Column = 20;
    f.Cell(p.Row, p.Column).FormationMark = mates[i].marked ? 1 : 0;
  }
  SendBattleCommand(232, 1, 0);
  EXPECT_EQ(One(), std::string("\xE8\x01", 2) + CheckOf(232, {1}) + WriteBattleInt32(5001) + WriteBattleInt32(5005));
  // The value names the asking slot. Slot 1 holds 5001, so only 5005 remains; the ids follow the
  // check and do not change it.
  SendBattleCommand(232, 1, 1);
  EXPECT_EQ(One(), std::string("\xE8\x01", 2) + CheckOf(232, {1}) + WriteBattleInt32(5005))
      << "the asking slot is left out, the own fighter stands on no formation cell";
}

TEST_F(SenderTest, OneFieldAnswers) {
  TBX_Fight& f = Start(3);
  Human& own = f.People[0];
  own.Direction = 4;
  // Four different byte values make the order visible: the answer must read 04 03 02 01.
  own.DeployArt = 0x01020304;
  Human& n = Npc(9, 300, 2);
  n.Direction = 2;
  n.NotDrawn = 1;
  Person(3, 5003, 1).NotDrawn = 2;
  f.AddNpc.AddNpcId = 100900300;
  f.LagPeak = 5;
  // Reads the serial when called, not when the table is built. The bodies are functions for this
  // reason: they run after their own command has been sent.
  const auto serial = [this] { return static_cast<uint32_t>(sender->GetSerial()); };
  const auto s4 = [&] { return WriteBattleInt32(static_cast<int32_t>(serial())); };
  struct Answer {
    const char* name;
    uint8_t type, mode;
    int32_t value;
    std::function<std::string()> body;
  };
  const Answer answers[] = {
      {"own facing", 231, 0, 0, [&] { return WriteBattleInt32(kOwnId) + "\x04"; }},
      {"NPC facing", 231, 1, 9, [&] { return WriteBattleInt32(n.CharId) + "\x02"; }},
      {"added NPC", 233, 2, 0,
       [&] {
         // The check covers the id and the 2, but not the three bytes after it.
         return WriteBattleInt32(100900300) + std::string("\x02\x00\x00\x04", 4) + s4() +
                CheckOf(233, {100900300u, 2}, serial());
       }},
      {"person drawn state", 234, 0, 3,
       [&] { return WriteBattleInt32(5003) + "\x02" + s4() + CheckOf(234, {5003, 2}, serial()); }},
      {"NPC drawn state", 234, 1, 9,
       [&] {
         return WriteBattleInt32(n.CharId) + "\x01" + s4() +
                CheckOf(234, {static_cast<uint32_t>(n.CharId), 1}, serial());
       }},
      {"not the thinker", 235, 0, 0, [&] { return std::string(1, '\0') + CheckOf(235, {0}); }},
      {"formation value", 236, 0, 0, [&] { return std::string("\x04\x03\x02\x01", 4) + CheckOf(236, {0x01020304}); }},
      {"lag peak", 237, 0, 0, [&] { return std::string("\x05"); }},
      {"tally key", 245, 7, 0, [&] { return std::string("\x07"); }},
      {"empty set-up answers", 220, 0, 0, [&] { return std::string(); }},
      {"empty own-step answer", 226, 0, 0, [&] { return std::string(); }},
  };
  for (const Answer& a : answers) {
    SCOPED_TRACE(a.name);
    // An empty body still means one message: types 220 and 226 go out as the bare type byte.
    SendBattleCommand(a.type, a.mode, a.value);
    EXPECT_EQ(One(), std::string(1, static_cast<char>(a.type)) + a.body());
  }
  // Raising the flag turns the 235 answer from 0 to 1, in the body and in the check.
  f.ThinkerFlag = 1;
  SendBattleCommand(235, 0, 0);
  EXPECT_EQ(One(), std::string("\xEB\x01", 2) + CheckOf(235, {1}));
  // Slots past the end and below zero both raise RangeError and leave the queue empty.
  EXPECT_THROW(SendBattleCommand(234, 1, 250), RangeError);
  EXPECT_THROW(SendBattleCommand(231, 1, -1), RangeError);
  EXPECT_TRUE(Drain().empty());
}

}  // namespace
