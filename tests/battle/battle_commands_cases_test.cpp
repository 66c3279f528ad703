// The act command of the own fighter and of the NPCs: its body, the local
// rules applied before it leaves, and the acts that are never sent.
#include "battle_fixture.h"

#include "battle/battle_fields.h"

#include <filesystem>
#include <fstream>
#include "battle/bx_art_lists.h"
#include "battle/bx_buttons.h"
#include "battle/bx_commands.h"
#include "battle/bx_role_tables.h"
#include "battle/bx_steps.h"
#include "battle/rules/rules_ranges.h"
#include "battle/rules/rules_zones.h"
#include "net/protocol_profile.h"

namespace {

// Sets up fighters, NPCs and objects, calls SendBattleCommand with a message type, a mode and a
// slot, and compares the queued bytes with a body built from the helpers here. Type 215 is the
// act, 216 and 223 are hit reports, and 241, 242, 243 and 246 concern objects and large NPCs. An
// act has to pass the timing guard, which marks a dropped one in TooFast, and later reports obey
// that mark. Further tests cover the camera, the gauges and the buttons with their art lists.
// Several globals are shared with the program, so the fixture and the tests put them back.
std::string B1(uint32_t v) { return std::string(1, static_cast<char>(v & 0xFF)); }
// Low byte first: W2(0x0102) gives the bytes 02 01.
std::string W2(uint32_t v) { return B1(v) + B1(v >> 8); }
// Goes through the battle code's own writer, so expected bodies keep its byte order.
std::string I4(uint32_t v) { return WriteBattleInt32(static_cast<int32_t>(v)); }

class ActCommandCasesTest : public BattleTest {
 protected:
  // The globals outlive a single test. An AttackClock of -1 stands for no act yet, which lets the
  // first act of each test through without a pause.
  ActCommandCasesTest() {
    AttackClock = -1;
    TooFast = 0;
    MusketCounter = 0;
    GameMasterMode = 0;
  }
  ~ActCommandCasesTest() override {
    AttackClock = -1;
    TooFast = 0;
    GameMasterMode = 0;
  }
  // A plain own act in a free fight.
  Human& OwnAct(TBX_Fight& f) {
    // Nearly every field gets a value of its own, so two swapped fields would show in the body.
    // Row, Column and the worn weapon are left as they were, and tests that depend on them set
    // them.
    Human& h = f.People[0];
    h.ActionCode = 4;
    h.ActionStage = 2;
    h.MoveId = 101203;
    // Wider than the one byte the message has for it: only 0x07 leaves.
    h.MoveStyle = 0x107;
    h.AimRow = 5;
    h.AimColumn = 6;
    h.MaskedAimRow = 0x21;
    h.MaskedAimColumn = 0x22;
    h.Direction = 3;
    h.PreparedArtId = 0;
    h.PreparedItemPlace = 0x0102;
    h.PreparedItemSlot = 9;
    h.MoveLevel = 0x0304;
    // An accepted act clears this flag, so it is raised again for each new act.
    h.CommandReady = 1;
    return h;
  }
  // Also empties the queues, so each call returns what was sent since the one before.
  std::vector<std::string> Sent() { return Drain(); }
  // Moves past the attack pause so the next own act is not too early.
  void PastThePause(TBX_Fight& f) { clock.Advance(static_cast<uint64_t>(AttackDelay(f)) + 1000); }
};

TEST_F(ActCommandCasesTest, OwnActBodyFieldByField) {
  TBX_Fight& f = Start(3);
  Human& h = OwnAct(f);
  SendBattleCommand(215, 0, 0);
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  const std::string& m = sent[0];
  // 28 body bytes and one check byte. The code stands at 5, the stage at 6, the move at 7 to 10,
  // the style at 11, the cells at 12 to 15, the direction at 16, the item at 17 to 21, the serial
  // at 22 to 25 and the level at 26; the other tests cut the message at these places.
  ASSERT_EQ(m.size(), 29u);
  // Read after the send, so that it is the serial the message carries.
  const uint32_t serial = static_cast<uint32_t>(sender->GetSerial());
  EXPECT_EQ(m.substr(0, 28), B1(215) + I4(kOwnId) + B1(4) + B1(2) + I4(101203) + B1(0x07) + B1(5) + B1(6) +
                                 B1(0x21) + B1(0x22) + B1(3) + W2(0) + W2(0x0102) + B1(9) + I4(serial) +
                                 W2(0x0304));
  // The check byte is computed from the code, the stage, the move and the two masked aim bytes,
  // not from the whole body.
  EXPECT_EQ(m.substr(28), BattleCheck(215, {4, 2, 101203, 0x21, 0x22}));
  EXPECT_EQ(h.CommandReady, 0);
  EXPECT_EQ(TooFast, 0);
}

TEST_F(ActCommandCasesTest, ActionCodeConversionsHoldOnlyForTheMessage) {
  TBX_Fight& f = Start(3);
  struct Case {
    uint8_t code;
    int32_t move;
    uint8_t sentCode;
  };
  // Code 27 leaves as 3 whatever the move. Code 4 becomes 16 for some moves: 101901 is one, its
  // neighbour 101902 is not. Code 26 stays.
  const Case cases[] = {{27, 101203, 3},  {4, 101901, 16}, {4, 111301, 16}, {27, 361101, 3},
                        {4, 190701, 16},  {4, 101902, 4},  {26, 101203, 26}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.code) << " move " << c.move);
    // The cases share one fight and one clock, so without the wait the timing guard would drop the
    // second act.
    PastThePause(f);
    Human& h = OwnAct(f);
    h.ActionCode = c.code;
    h.MoveId = c.move;
    SendBattleCommand(215, 0, 0);
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(static_cast<uint8_t>(sent[0][5]), c.sentCode);
    EXPECT_EQ(h.ActionCode, c.code) << "the fighter keeps its own code";
  }
}

TEST_F(ActCommandCasesTest, MovesEndingInZeroTakeTheWeaponDefaultAndMoveOneIsNeverSent) {
  TBX_Fight& f = Start(3);
  Human& h = OwnAct(f);
  h.MoveId = 101200;  // no weapon worn: no known weapon class
  SendBattleCommand(215, 0, 0);
  std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // With no weapon class to go by, 101200 is replaced by 801201 instead of being sent as it is.
  EXPECT_EQ(sent[0].substr(7, 4), I4(801201));

  PastThePause(f);
  OwnAct(f).MoveId = 1;
  SendBattleCommand(215, 0, 0);
  EXPECT_TRUE(Sent().empty());
  // The fighter's move is rewritten although nothing was sent, so the next act would carry 390201.
  EXPECT_EQ(f.People[0].MoveId, 390201);
  EXPECT_EQ(f.People[0].CommandReady, 1) << "stopped before the send test";
}

TEST_F(ActCommandCasesTest, TheTimingGuardDropsAnActWithinThePause) {
  TBX_Fight& f = Start(3);
  OwnAct(f);
  f.LastAnimatedMoveId = 101203;  // the move's animation has started: a real pause
  const int32_t pause = AttackDelay(f);
  ASSERT_GT(pause, 1);
  SendBattleCommand(215, 0, 0);
  EXPECT_EQ(Sent().size(), 1u) << "the first act of a run is never too early";
  EXPECT_EQ(TooFast, 0);

  // One millisecond short of the pause, the last moment at which an act is still too early.
  clock.Advance(static_cast<uint64_t>(pause - 1));
  // Filled again because the accepted act had cleared CommandReady.
  Human& h = OwnAct(f);
  SendBattleCommand(215, 0, 0);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(TooFast, 1);
  EXPECT_EQ(h.CommandReady, 1) << "a dropped act leaves the ready flag";
  EXPECT_EQ(ActSentTime, clock.MonotonicMs()) << "the dropped act still marks the send time";

  // The hit report after a dropped act is not sent either.
  SendBattleCommand(216, 0, 0);
  EXPECT_TRUE(Sent().empty());

  clock.Advance(1);  // the pause counts from the last accepted act
  // Accepted exactly one pause after the first act. Had the dropped act restarted the pause, this
  // one would be dropped too.
  SendBattleCommand(215, 0, 0);
  EXPECT_EQ(Sent().size(), 1u);
  EXPECT_EQ(TooFast, 0);
}

TEST_F(ActCommandCasesTest, SomePreparedItemsAreDroppedOutsideTheirMoves) {
  TBX_Fight& f = Start(3);
  struct Case {
    uint16_t art;
    int32_t move;
    bool dropped;
  };
  // 58179 goes through with move 800901 but not with 101203. 16020 is kept for 360701, 361301 and
  // 361601, while 361401, though between two of them, loses it. 58180 has no such rule.
  const Case cases[] = {{58179, 101203, true}, {58179, 800901, false}, {58031, 101203, true},
                        {16020, 360701, false}, {16020, 361301, false}, {16020, 361601, false},
                        {16020, 361401, true},  {58180, 101203, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.art << " move " << c.move);
    PastThePause(f);
    Human& h = OwnAct(f);
    h.MoveId = c.move;
    h.PreparedArtId = c.art;
    // Set to non-zero values so that the clearing of each field can be seen.
    h.PreparedItemIndex = 4;
    h.PreparedItemKind = 2;
    h.PreparedItemCount = 3;
    SendBattleCommand(215, 0, 0);
    const std::vector<std::string> sent = Sent();
    // Dropping the item does not stop the act; it leaves with the five item bytes at zero.
    ASSERT_EQ(sent.size(), 1u);
    if (c.dropped) {
      EXPECT_EQ(sent[0].substr(17, 5), std::string(5, '\0'));
      EXPECT_EQ(h.PreparedArtId, 0);
      EXPECT_EQ(h.PreparedItemIndex, 0);
      EXPECT_EQ(h.PreparedItemPlace, 0);
      EXPECT_EQ(h.PreparedItemSlot, 0);
      EXPECT_EQ(h.PreparedItemKind, 0);
      EXPECT_EQ(h.PreparedItemCount, 0);
    } else {
      EXPECT_EQ(sent[0].substr(17, 5), W2(c.art) + W2(0x0102) + B1(9));
    }
  }
}

TEST_F(ActCommandCasesTest, TimedPillsStartWhenTheirActIsSent) {
  TBX_Fight& f = Start(3);
  struct Case {
    uint16_t art;
    // A pointer to member lets one loop check three different timers of the role.
    KTime Tgk_Role::*timer;
    int32_t seconds;
    const char* notice;
  };
  const Case cases[] = {{28202, &Tgk_Role::KillPillTimer, 1200, "「杀气不减丹」药效开始"},
                        {28203, &Tgk_Role::PracticePillTimer, 7200, "「练功丹」药效开始"},
                        {28204, &Tgk_Role::InnerPillTimer, 7200, "「内力练功丹」药效开始"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.art);
    PastThePause(f);
    Human& h = OwnAct(f);
    h.PreparedArtId = c.art;
    (role.*c.timer).Running = 0;
    SendBattleCommand(215, 0, 0);
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ((role.*c.timer).Running, 1);
    // In seconds: 1200 is 20 minutes and 7200 is two hours.
    EXPECT_EQ((role.*c.timer).Duration, c.seconds);
    EXPECT_TRUE(log.IsNoticeQueued(c.notice));
  }
  // A pill whose effect already runs starts nothing and says nothing, but
  // the act still leaves.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.art << " running");
    // The first loop left the same notices queued, which would make the check for their absence
    // fail.
    log.Notices.clear();
    PastThePause(f);
    Human& h = OwnAct(f);
    h.PreparedArtId = c.art;
    (role.*c.timer).Running = 1;
    (role.*c.timer).Duration = 5;
    SendBattleCommand(215, 0, 0);
    EXPECT_EQ(Sent().size(), 1u);
    // Still 5: the running effect is not started afresh with its full time.
    EXPECT_EQ((role.*c.timer).Duration, 5);
    EXPECT_FALSE(log.IsNoticeQueued(c.notice));
  }
}

TEST_F(ActCommandCasesTest, PracticePillsSwitchOnTheirAutomaticUseWhenAsked) {
  TBX_Fight& f = Start(3);
  role.AutoTrainPill = 1;
  role.AutoInnerPill = 1;
  // Both timers must be idle, since a pill whose effect already runs starts nothing.
  role.PracticePillTimer.Running = 0;
  role.InnerPillTimer.Running = 0;
  OwnAct(f).PreparedArtId = 28203;
  SendBattleCommand(215, 0, 0);
  EXPECT_EQ(role.PracticePillAutoUse, 1);
  EXPECT_TRUE(log.IsNoticeQueued("开始,自动使用「练功丹」"));
  PastThePause(f);
  OwnAct(f).PreparedArtId = 28204;
  SendBattleCommand(215, 0, 0);
  EXPECT_EQ(role.InnerPillAutoUse, 1);
  EXPECT_TRUE(log.IsNoticeQueued("开始,自动使用「内力练功丹」"));
  EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(ActCommandCasesTest, ItemsAndSiegeRolesChangeTheSentMove) {
  TBX_Fight& f = Start(3);
  // The cleansing item aimed at the own cell clears the own statuses but 17.
  Human& h = OwnAct(f);
  // The same cell as the aim that OwnAct sets, (5, 6).
  h.Row = 5;
  h.Column = 6;
  h.PreparedArtId = 28172;
  // Each counter gets a non-zero value, so index 17 has to keep its 18 while the others drop to 0.
  for (int i = 0; i < 28; ++i) role.StatusCounters[i] = static_cast<int16_t>(i + 1);
  SendBattleCommand(215, 0, 0);
  EXPECT_EQ(Sent().size(), 1u);
  for (int i = 0; i < 28; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(role.StatusCounters[i], i == 17 ? 18 : 0);
  }
  // Aimed elsewhere it clears nothing.
  PastThePause(f);
  Human& h2 = OwnAct(f);
  // Row 9 no longer matches the aimed row 5, so the own cell is not the target.
  h2.Row = 9;
  h2.PreparedArtId = 28172;
  role.StatusCounters[3] = 7;
  SendBattleCommand(215, 0, 0);
  EXPECT_EQ(Sent().size(), 1u);
  EXPECT_EQ(role.StatusCounters[3], 7);

  // The net items become the net move.
  for (uint16_t art : {28267, 28268, 28271, 28272, 28331, 30004}) {
    SCOPED_TRACE(art);
    PastThePause(f);
    // Reset so that the 12 read below was written by this pass and not by the one before.
    f.CommandState.OwnActionMode() = 0;
    OwnAct(f).PreparedArtId = art;
    SendBattleCommand(215, 0, 0);
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // The item turns code 4 into 6 and the move into 801001, and the own command mode changes
    // along with them.
    EXPECT_EQ(static_cast<uint8_t>(sent[0][5]), 6);
    EXPECT_EQ(sent[0].substr(7, 4), I4(801001));
    EXPECT_EQ(f.CommandState.OwnActionMode(), 12);
  }

  // A besieger's or defender's plain attack in the siege is sent as a plain hit.
  f.BattleKind = 5;
  for (uint8_t siegeRole : {1, 2}) {
    SCOPED_TRACE(int(siegeRole));
    PastThePause(f);
    Human& s = OwnAct(f);
    s.SiegeRole = siegeRole;
    s.ActionCode = 3;
    s.Row = 0;  // keep clear of any zone row
    SendBattleCommand(215, 0, 0);
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(static_cast<uint8_t>(sent[0][5]), 2);
    // Code 3 becomes 2, the move becomes 801201, and both style and level are sent as 0 although
    // OwnAct set others.
    EXPECT_EQ(sent[0].substr(7, 5), I4(801201) + B1(0));
    EXPECT_EQ(sent[0].substr(26, 2), W2(0));
  }
}

TEST_F(ActCommandCasesTest, CountingBattlesCountTheOwnActs) {
  struct Case {
    uint8_t kind;
    int32_t number;
    int counted;
  };
  // In kind 14 the numbers 380201, 380399 and 380901 count acts while 380401 does not, and kind 3
  // does not count even with a number that qualifies in kind 14.
  const Case cases[] = {{14, 380201, 1}, {14, 380399, 1}, {14, 380901, 1}, {14, 380401, 0}, {3, 380201, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.number);
    TBX_Fight& f = Start(c.kind, c.number);
    // The clock stands still between these fights, so the guard would take the second act as too
    // early.
    AttackClock = -1;
    Human& h = OwnAct(f);
    h.ActionCount = 5;
    SendBattleCommand(215, 0, 0);
    EXPECT_EQ(h.ActionCount, 5 + c.counted);
    Sent();
  }
}

TEST_F(ActCommandCasesTest, GameMastersSeeTheSentMove) {
  TBX_Fight& f = Start(3);
  GameMasterMode = 1;
  OwnAct(f).MoveStyle = 7;
  // The notice comes in addition to the message: the act leaves as it would for a normal player.
  SendBattleCommand(215, 0, 0);
  EXPECT_EQ(Sent().size(), 1u);
  EXPECT_TRUE(log.IsNoticeQueued(" ID: 101203 Style: 7"));
}

TEST_F(ActCommandCasesTest, KindFifteenSendsItsOwnMessageForTheReadyCannon) {
  TBX_Fight& f = Start(15);
  Human& h = OwnAct(f);
  int32_t safe = -1, open = -1;
  // Looks up the first row inside a safe zone and the first outside, so the test does not depend
  // on where the zones lie.
  for (int32_t r = 0; r < 200; ++r) {
    if (battle_rules::IsInSafeZone(f, r)) {
      if (safe < 0) safe = r;
    } else if (open < 0) {
      open = r;
    }
  }
  ASSERT_GE(open, 0);
  // A fight without safe rows skips this half of the test.
  if (safe >= 0) {
    h.Row = static_cast<uint8_t>(safe);
    h.MoveId = 800901;
    SendBattleCommand(215, 0, 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(log.IsNoticeQueued("安全区域范围攻击无效"));
    // Kept, so the same shot can be sent once the fighter stands on an open row.
    EXPECT_EQ(h.CommandReady, 1);
  }
  h.Row = static_cast<uint8_t>(open);
  h.MoveId = 800901;
  SendBattleCommand(215, 0, 0);
  std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // Four bytes in all, the last two being the aimed row 5 and column 6; the usual act body with
  // serial and check byte is not used. The length is given so that the string holds exactly these
  // bytes.
  EXPECT_EQ(sent[0], std::string("\x9B\x26\x05\x06", 4));
  EXPECT_EQ(h.CommandReady, 0);
  // Not ready, or another move: nothing.
  SendBattleCommand(215, 0, 0);
  h.CommandReady = 1;
  h.MoveId = 101203;
  SendBattleCommand(215, 0, 0);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ActCommandCasesTest, NpcActs) {
  TBX_Fight& f = Start(3);
  Human& n = Npc(4, 300, 2);
  n.ActionCode = 4;
  n.ActionStage = 1;
  n.MoveId = 500100;
  n.MoveStyle = 2;
  n.AimRow = 7;
  n.AimColumn = 8;
  n.SecondRow = 0x11;
  n.SecondColumn = 0x12;
  n.Direction = 6;
  n.MoveLevel = 3;
  // Mode 1 means an NPC, and the last argument is its slot.
  SendBattleCommand(215, 1, 4);
  std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].size(), 29u);
  const uint32_t serial = static_cast<uint32_t>(sender->GetSerial());
  // The same layout as the own act, but with the second cell where the own act has its masked aim,
  // and the item bytes at zero. An ordinary NPC sends that cell unmasked.
  EXPECT_EQ(sent[0].substr(0, 28), B1(215) + I4(static_cast<uint32_t>(n.CharId)) + B1(4) + B1(1) + I4(500101) +
                                       B1(2) + B1(7) + B1(8) + B1(0x11) + B1(0x12) + B1(6) + W2(0) + W2(0) + B1(0) +
                                       I4(serial) + W2(3))
      << "a move ending in 00 is sent as its first move";

  // The guardian acts in its owner's name with masked second cell, only on
  // the server's turn and only when its owner is the own fighter.
  Human& g = Npc(5, 38179, 1);
  // Slot 0 is the own fighter, which makes this guardian the player's.
  g.MasterSlot = 0;
  g.ActionCode = 4;
  g.MoveId = 101203;
  g.SecondRow = 0x11;
  g.SecondColumn = 0x12;
  g.CommandReady = 1;
  role.LockstepFlag = 0;
  SendBattleCommand(215, 1, 5);
  EXPECT_TRUE(Sent().empty()) << "not a lockstep fight";
  role.LockstepFlag = 1;
  // Message 198 comes between the refused try and the accepted one; with the lockstep flag set,
  // the act then leaves.
  HandleBattleMessage(198, std::string());
  // Raised again so that the flag cannot be the reason for a refusal.
  g.CommandReady = 1;
  SendBattleCommand(215, 1, 5);
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // The id bytes hold the owner's id, not the guardian's.
  EXPECT_EQ(sent[0].substr(1, 4), I4(kOwnId));
  EXPECT_EQ(static_cast<uint8_t>(sent[0][14]), 0x11 ^ BattleRowMaskOf(f));
  EXPECT_EQ(static_cast<uint8_t>(sent[0][15]), 0x12 ^ BattleColumnMaskOf(f));
  EXPECT_EQ(g.CommandReady, 0);
  role.LockstepFlag = 0;

  // Kinds that never act, and the one that always attacks.
  for (int32_t kind : {44003, 44007, 44016, 44018, 41391, 41399}) {
    SCOPED_TRACE(kind);
    Human& s = Npc(6, kind, 2);
    s.MoveId = 101203;
    SendBattleCommand(215, 1, 6);
    EXPECT_TRUE(Sent().empty());
  }
  Human& a = Npc(7, 10014408, 2);
  a.ActionCode = 5;
  a.MoveId = 1;
  SendBattleCommand(215, 1, 7);
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // Code 5 is sent as 3 for this kind. Its move 1 leaves as 390201, whereas the own fighter's move
  // 1 is held back.
  EXPECT_EQ(static_cast<uint8_t>(sent[0][5]), 3);
  EXPECT_EQ(sent[0].substr(7, 4), I4(390201)) << "move 1 is sent as 390201";

  EXPECT_THROW(SendBattleCommand(215, 1, 250), RangeError);
  // The guardian's own slot is valid here; the bad owner slot has to be caught as well.
  g.MasterSlot = 250;
  EXPECT_THROW(SendBattleCommand(215, 1, 5), RangeError);
  // The errors come before anything is queued, so no partial message is left.
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ActCommandCasesTest, KindNineteenActsLeaveAsWholeMessages) {
  TBX_Fight& f = Start(19);
  Human& h = OwnAct(f);
  h.SecondRow = 0x12;
  h.SecondColumn = 0x34;
  h.Direction = 5;
  // A move the server answers as the sub-code-7 message.
  h.MoveId = 101203;
  h.AimRow = 7;
  h.AimColumn = 8;
  SendBattleCommand(215, 0, 0);
  std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // The move is sent without its last two digits, 101203 as 1012, and the cells take two bytes
  // each. Serial and check byte are absent.
  EXPECT_EQ(sent[0], std::string("\xD1\x07", 2) + I4(kOwnId) + W2(1012) + W2(7) + W2(8) + W2(0x12) + W2(0x34));

  // The plain attack leaves only on the server's turn in a lockstep fight.
  h.ActionCode = 3;
  h.MoveId = 801201;
  // The refusal that follows is therefore due to the lockstep flag alone.
  h.CommandReady = 1;
  role.LockstepFlag = 0;
  SendBattleCommand(215, 0, 0);
  EXPECT_TRUE(Sent().empty());
  role.LockstepFlag = 1;
  SendBattleCommand(215, 0, 0);
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // Carries the second cell and the direction; move and aim are not in it.
  EXPECT_EQ(sent[0], std::string("\xD1\x0A", 2) + I4(kOwnId) + W2(0x12) + W2(0x34) + B1(5));
  EXPECT_EQ(h.CommandReady, 1) << "not cleared here";
  role.LockstepFlag = 0;

  // No move yet: the plain attack is chosen and a target is asked for.
  h.ActionCode = 4;
  // With no move there is nothing to send, so the call fills in 801201 with style 8 and resets the
  // targeting mode, shown by the 5 turning to 0.
  h.MoveId = 0;
  f.ContinuousAction = 0;
  War19TargetingMode = 5;
  SendBattleCommand(215, 0, 0);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(h.MoveId, 801201);
  EXPECT_EQ(h.MoveStyle, 8);
  EXPECT_EQ(War19TargetingMode, 0);

  // An NPC's act in kind 19 is the sub-code-10 message with its own id.
  Human& n = Npc(3, 300, 2);
  n.SecondRow = 4;
  n.SecondColumn = 9;
  n.Direction = 2;
  n.MoveId = 101203;
  // Sent although the lockstep flag is 0 again: the wait for the turn does not hold for this NPC.
  SendBattleCommand(215, 1, 3);
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\xD1\x0A", 2) + I4(static_cast<uint32_t>(n.CharId)) + W2(4) + W2(9) + B1(2));
}

// The hit report: the fighters an act reaches, listed by masked id.
class HitReportCasesTest : public ActCommandCasesTest {
 protected:
  // The own fighter at (10, 10) strikes the cell (10, 11), marked as the
  // act's target cell.
  Human& Striker(TBX_Fight& f, uint8_t code = 4) {
    f.GridExtent = 30;
    Human& h = OwnAct(f);
    h.Row = 10;
    h.Column = 10;
    h.ActionCode = code;
    h.AimRow = h.AreaRow = 10;
    h.AimColumn = h.AreaColumn = 11;
    // Reports depend on the marks in the grid; without this one the strike reaches nobody.
    f.Cell(10, 11).TargetMark = 1;
    return h;
  }
  // Moves the fighter but not the index of fighters, so the tests call RebuildFighterIndex after
  // placing everyone.
  Human& StandAt(Human& h, uint8_t row, uint8_t column) {
    h.Row = row;
    h.Column = column;
    return h;
  }
  // The ids a report lists, unmasked.
  std::vector<int32_t> Listed(const TBX_Fight& f, const std::string& m) {
    std::vector<int32_t> out;
    // The count stands at byte 5, so a shorter message has none to read.
    if (m.size() < 6) return out;
    const uint32_t idMask = BattleIdMaskOf(f);
    const size_t n = static_cast<uint8_t>(m[5]) ^ BattleCountMaskOf(f);
    // Type, striker, count, four bytes for each target, serial and check: 11 bytes with no target,
    // 15 with one.
    if (m.size() != 1 + 4 + 1 + 4 * n + 4 + 1) {
      ADD_FAILURE() << "report of " << m.size() << " bytes for " << n << " targets";
      return out;
    }
    for (size_t i = 0; i < n; ++i) {
      uint32_t v = 0;
      // Puts the id together low byte first, before the mask is taken off.
      for (int b = 0; b < 4; ++b) v |= static_cast<uint32_t>(static_cast<uint8_t>(m[6 + 4 * i + b])) << (8 * b);
      out.push_back(static_cast<int32_t>(v ^ idMask));
    }
    return out;
  }
};

TEST_F(HitReportCasesTest, AnOwnStrikeListsTheFoesInItsAreaOnly) {
  TBX_Fight& f = Start(3);
  Striker(f);
  StandAt(Person(1, 5001, 2), 10, 11);                 // a foe on the struck cell
  StandAt(Person(2, 5002, 1), 10, 11);                 // a camp mate on it
  StandAt(Person(3, 5003, 2), 20, 20).Row = 20;        // a foe elsewhere
  StandAt(Npc(4, 44005, 2), 10, 11);                   // a kind never struck
  StandAt(Person(5, 5005, 2), 10, 11).NotDrawn = 1;    // never a target
  StandAt(Person(6, 5006, 2), 10, 11).Down = 1;
  f.RebuildFighterIndex();
  // Makes sure the struck cell counts as reached, so those left out below are left out for what
  // they are and not for where they stand.
  ASSERT_TRUE(battle_rules::IsCellInArea(f, 10, 11, 10, 11, 10, 11, 4, 1, 0));
  SendBattleCommand(223, 0, 0);
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  const std::string& m = sent[0];
  EXPECT_EQ(static_cast<uint8_t>(m[0]), 223);
  EXPECT_EQ(m.substr(1, 4), I4(static_cast<uint32_t>(kOwnId) ^ BattleIdMaskOf(f)));
  EXPECT_EQ(Listed(f, m), std::vector<int32_t>{5001});
  const uint32_t serial = static_cast<uint32_t>(sender->GetSerial());
  if (m.size() == 15u) {
    EXPECT_EQ(m.substr(10, 4), I4(serial));
    // The check byte uses the plain id and the plain count of 1, although both travel masked.
    EXPECT_EQ(m.substr(14), BattleCheck(223, {static_cast<uint32_t>(kOwnId), 1}, serial));
  }
}

TEST_F(HitReportCasesTest, ReportsThatAreNeverSent) {
  TBX_Fight& f = Start(3);
  Striker(f);
  StandAt(Person(1, 5001, 2), 10, 11);
  f.RebuildFighterIndex();
  for (uint8_t kind : {15, 19}) {
    SCOPED_TRACE(int(kind));
    f.BattleKind = kind;
    SendBattleCommand(223, 0, 0);
    EXPECT_TRUE(Sent().empty());
  }
  f.BattleKind = 3;
  SendBattleCommand(223, 2, 0);
  EXPECT_TRUE(Sent().empty()) << "modes other than 0 and 1";
  // Stands for an act dropped by the timing guard; its hits must not be reported either.
  TooFast = 1;
  SendBattleCommand(223, 0, 0);
  EXPECT_TRUE(Sent().empty()) << "after a dropped act";
  TooFast = 0;
  EXPECT_THROW(SendBattleCommand(223, 1, 250), RangeError);
  // An own report with nobody reached still leaves; an NPC's does not.
  f.Cell(10, 11).TargetMark = 0;
  // Together with the removed mark this leaves nobody to strike. The own report still goes out,
  // with a count of zero.
  f.People[1].Row = 25;
  f.RebuildFighterIndex();
  SendBattleCommand(223, 0, 0);
  std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(Listed(f, sent[0]).empty());
  Human& n = StandAt(Npc(3, 300, 2), 0, 0);
  n.ActionCode = 4;
  n.BehaviourCopy[2] = 1;
  f.RebuildFighterIndex();
  SendBattleCommand(223, 1, 3);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(HitReportCasesTest, TheStrikeReportWaitsForTheBlowAndTheActionReportDoesNot) {
  TBX_Fight& f = Start(3);
  Striker(f);
  StandAt(Person(1, 5001, 2), 10, 11);
  f.RebuildFighterIndex();
  LastAttackTiming = 1300;  // (1.3 - 0.3) x 0.75 = 0.75 s
  // The wait for the blow is counted from the time the act was sent.
  ActSentTime = clock.MonotonicMs();
  clock.Advance(740);
  SendBattleCommand(216, 0, 0);
  EXPECT_TRUE(Sent().empty());
  SendBattleCommand(223, 0, 0);
  EXPECT_EQ(Sent().size(), 1u);
  // 740 + 10 reaches the 750 ms exactly, and the report leaves.
  clock.Advance(10);
  SendBattleCommand(216, 0, 0);
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(HitReportCasesTest, GuardiansAreListedUnderTheirOwner) {
  TBX_Fight& f = Start(3);
  Striker(f);
  Human& g = StandAt(Npc(2, 38179, 2), 10, 11);
  // The report names 6001, so the server hears of the owner and not of the NPC's own id.
  g.OwnerId = 6001;
  f.RebuildFighterIndex();
  SendBattleCommand(223, 0, 0);
  std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Listed(f, sent[0]), std::vector<int32_t>{6001});
}

TEST_F(HitReportCasesTest, KindTwentySixStrikesCampMatesButNeverTheOwnFighterOrItsGuardian) {
  TBX_Fight& f = Start(26);
  Striker(f);
  f.People[0].Row = 10;
  f.People[0].Column = 11;  // the own fighter stands in its own area
  // Own fighter, camp mate and guardian share the struck cell and the same camp, so camp alone
  // cannot decide; only the mate is listed.
  StandAt(Person(1, 5001, 1), 10, 11);
  StandAt(Npc(2, 38179, 1), 10, 11).OwnerId = kOwnId;
  f.RebuildFighterIndex();
  SendBattleCommand(223, 0, 0);
  std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Listed(f, sent[0]), std::vector<int32_t>{5001});
}

TEST_F(HitReportCasesTest, TheSingleTargetHealingItemListsOnlyTheOwnFighter) {
  TBX_Fight& f = Start(3);
  Human& h = Striker(f, 6);
  h.AimColumn = h.AreaColumn = 10;  // aimed at the own cell
  f.Cell(10, 10).TargetMark = 1;
  h.HealItemId = 28055;
  // A camp mate on the healed cell, who must not be healed along with the own fighter.
  StandAt(Person(1, 5001, 1), 10, 10);
  f.RebuildFighterIndex();
  SendBattleCommand(223, 0, 0);
  std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Listed(f, sent[0]), std::vector<int32_t>{kOwnId});
  // Cleared with the report, so the item does not affect the next one.
  EXPECT_EQ(f.People[0].HealItemId, 0);
}

// A musket: the worn gun's loaded state is the fighter's action timer.
TEST_F(ActCommandCasesTest, AMusketShotUnloadsTheGunAndStillLeaves) {
  TBX_Fight& f = Start(3);
  struct Case {
    uint16_t gun;
    bool firstGroup;
  };
  const Case cases[] = {{14901, true}, {14908, true}, {14909, false}, {14911, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gun);
    PastThePause(f);
    log.Notices.clear();
    Human& h = OwnAct(f);
    h.WeaponItemId = c.gun;
    h.MoveId = 398001;
    h.MoveStyle = 9;
    h.MoveLevel = 7;
    f.KTimers.assign(1, KTime{});
    f.KTimers[0].Running = 1;
    // Timers are numbered from 1: the value 1 refers to KTimers[0].
    h.ActionTimer = 1;
    // Neither 0 nor 1, so both outcomes below differ from the starting value.
    MusketCounter = 5;
    SendBattleCommand(215, 0, 0);
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 1u) << "an empty gun does not stop the act";
    EXPECT_EQ(f.KTimers[0].Running, 0);
    // Style 9 leaves as 4 and level 7 as 1: the musket move brings its own values.
    EXPECT_EQ(static_cast<uint8_t>(sent[0][11]), 4) << "the musket move's style";
    EXPECT_EQ(sent[0].substr(26, 2), W2(1));
    // No shot loaded (no charge on the worn slot): only the first group says so
    // and, with the weapon mode at most 1, starts counting the hit reports.
    EXPECT_EQ(log.IsNoticeQueued("已无弹药,请装填.."), c.firstGroup);
    EXPECT_EQ(MusketCounter, c.firstGroup ? 1 : 0);
  }
  // Not loaded: none of it.
  PastThePause(f);
  Human& h = OwnAct(f);
  h.WeaponItemId = 14901;
  // A stopped timer means an unloaded gun, so the counter keeps its 5 and no musket step is taken.
  f.KTimers[0].Running = 0;
  MusketCounter = 5;
  SendBattleCommand(215, 0, 0);
  EXPECT_EQ(Sent().size(), 1u);
  EXPECT_EQ(MusketCounter, 5);
}

TEST_F(HitReportCasesTest, TheThirdReportAfterAMusketShotClearsTheRangeMarks) {
  TBX_Fight& f = Start(3);
  Human& h = Striker(f);
  h.WeaponItemId = 14903;
  f.KTimers.assign(1, KTime{});
  h.ActionTimer = 1;
  StandAt(Person(1, 5001, 2), 10, 11);
  // Row and column equal the grid extent of 30, so clearing has to include the extent itself and
  // not stop at 29.
  f.Cell(30, 30).AreaMark = 1;
  f.RebuildFighterIndex();
  // The value an empty shot leaves behind. The first report keeps the marks; the second removes
  // them and sets the counter back to 0.
  MusketCounter = 1;
  for (int report = 1; report <= 2; ++report) {
    SCOPED_TRACE(report);
    SendBattleCommand(223, 0, 0);
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(f.Cell(10, 11).TargetMark, report == 1 ? 1 : 0);
    EXPECT_EQ(f.Cell(30, 30).AreaMark, report == 1 ? 1 : 0) << "the grid's far corner included";
  }
  EXPECT_EQ(MusketCounter, 0);
  // Without a shot the counter stays off and the marks stay.
  f.Cell(10, 11).TargetMark = 1;
  SendBattleCommand(223, 0, 0);
  SendBattleCommand(223, 0, 0);
  SendBattleCommand(223, 0, 0);
  EXPECT_EQ(Sent().size(), 3u);
  EXPECT_EQ(f.Cell(10, 11).TargetMark, 1);
}

// Strikes on structures and large NPCs, and the objects' own hits.
class StrikeCasesTest : public HitReportCasesTest {
 protected:
  BattleObject& Object(TBX_Fight& f, int32_t slot, uint16_t kind, int32_t id, uint8_t camp) {
    BattleObject& o = f.Objects[slot];
    o.InUse = 1;
    o.Kind = kind;
    o.Id = id;
    o.Camp = camp;
    o.Template = 1;
    o.Attackable = 1;
    // Raises the count just enough to cover the slot, since objects beyond it might not be looked
    // at.
    if (slot + 1 > f.ObjectCount) f.ObjectCount = slot + 1;
    return o;
  }
  static std::vector<int32_t> IdsAfterCheck(const std::string& m) {
    std::vector<int32_t> ids;
    // The ids begin at byte 10, after type, striker, serial and check byte, and are not masked.
    for (size_t at = 10; at + 4 <= m.size(); at += 4) ids.push_back(ReadBattleInt32(m.substr(at, 4)));
    return ids;
  }
};

TEST_F(StrikeCasesTest, AStructureStrikeListsTheStrikableObjectsTrapsFirst) {
  TBX_Fight& f = Start(3);
  Striker(f, 3);
  Object(f, 0, 500, 9000, 2);
  Object(f, 1, 44003, 9001, 2);           // put at the front
  Object(f, 2, 500, 9002, 1);             // own camp
  Object(f, 3, 46001, 9003, 2);           // never struck
  Object(f, 4, 500, 9004, 2).Mode = 2;    // left alone
  Object(f, 5, 500, 9005, 2).Attackable = 0;
  Object(f, 6, 500, 9006, 2).Template = 0;
  Object(f, 7, 41399, 9007, 2);
  Object(f, 8, 500, 9008, 2);
  SendBattleCommand(242, 0, 0);
  std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  const std::string& m = sent[0];
  ASSERT_GE(m.size(), 10u);
  const uint32_t serial = static_cast<uint32_t>(sender->GetSerial());
  EXPECT_EQ(m.substr(0, 9), B1(242) + I4(kOwnId) + I4(serial));
  EXPECT_EQ(m.substr(9, 1), BattleCheck(242, {static_cast<uint32_t>(kOwnId)}, serial));
  const std::vector<int32_t> front = {9001, 9007};
  const std::vector<int32_t> ids = IdsAfterCheck(m);
  // Four of nine objects remain. Kinds 44003 and 41399 come first, in slot order, although slot 0
  // holds a strikable object; 9000 and 9008 follow.
  ASSERT_EQ(ids.size(), 4u);
  EXPECT_EQ(std::vector<int32_t>(ids.begin(), ids.begin() + 2), front);
  EXPECT_EQ((std::vector<int32_t>{ids[2], ids[3]}), (std::vector<int32_t>{9000, 9008}));

  // A helpful act strikes nothing but the report still leaves, empty.
  f.People[0].ActionCode = 6;
  SendBattleCommand(242, 0, 0);
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].size(), 10u);
  // An NPC strikes structures only for the thinker.
  Human& n = StandAt(Npc(2, 300, 2), 10, 11);
  n.ActionCode = 3;
  SendBattleCommand(242, 1, 2);
  EXPECT_TRUE(Sent().empty());
  f.ThinkerFlag = 1;
  // The thinker flag is now set, so it is the slot outside the table that ends these calls.
  EXPECT_THROW(SendBattleCommand(242, 1, 250), RangeError);
  EXPECT_THROW(SendBattleCommand(246, 1, 250), RangeError);
  EXPECT_THROW(SendBattleCommand(241, 5, 1501), RangeError);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(StrikeCasesTest, LargeNpcStrikes) {
  TBX_Fight& f = Start(3);
  Striker(f, 2);
  struct Entry {
    int32_t id;
    uint8_t camp, state, attackable;
  };
  // 300 and 305 remain: 301 is in the own camp, 302 is in state 2, 303 cannot be attacked and one
  // entry has no id. State 3 does not protect 305.
  const Entry entries[] = {{300, 2, 0, 1}, {301, 1, 0, 1}, {302, 2, 2, 1}, {303, 2, 0, 0}, {0, 2, 0, 1}, {305, 2, 3, 1}};
  for (int i = 0; i < 6; ++i) {
    BattleStructure& l = f.LargeNpcs[i];
    l.InUse = 1;
    l.Id = entries[i].id;
    l.Camp = entries[i].camp;
    l.ActionState = entries[i].state;
    l.Attackable = entries[i].attackable;
  }
  f.LargeNpcCount = 6;
  SendBattleCommand(246, 0, 0);
  std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(IdsAfterCheck(sent[0]), (std::vector<int32_t>{300, 305}));
  EXPECT_EQ(sent[0].substr(0, 5), B1(246) + I4(kOwnId));
  // Nobody in reach: nothing.
  f.LargeNpcs[0].InUse = 0;
  f.LargeNpcs[5].Camp = 1;
  SendBattleCommand(246, 0, 0);
  EXPECT_TRUE(Sent().empty());
  // An NPC only for the thinker.
  StandAt(Npc(2, 300, 1), 10, 11).ActionCode = 2;
  SendBattleCommand(246, 1, 2);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(StrikeCasesTest, ObjectsHitTheFighterOnTheirCell) {
  TBX_Fight& f = Start(3);
  f.GridExtent = 30;
  BattleObject& o = Object(f, 3, 46005, 7003, 2);
  o.Row = 12;
  o.Column = 13;
  o.ActionState = 2;
  o.TargetRow = 14;
  o.TargetColumn = 15;
  // Level 98 is the highest cell still stood on here; the 99 set further down is too high.
  f.Walk(12, 13) = WalkCell{1, 0, 0, 98};
  StandAt(f.People[0], 12, 13);
  StandAt(Person(1, 5001, 1), 12, 13);
  StandAt(Person(2, 5002, 1), 14, 15);
  StandAt(Person(3, 5003, 1), 14, 15);
  f.RebuildFighterIndex();
  // The thinker's decision: the first foe on the object's own cell.
  SendBattleCommand(241, 3, 3);
  std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  const uint32_t serial = static_cast<uint32_t>(sender->GetSerial());
  EXPECT_EQ(sent[0], B1(241) + I4(7003) + I4(serial) + BattleCheck(241, {7003}, serial) + I4(kOwnId));
  // The animation's hit: one fighter on the aimed cell at most.
  SendBattleCommand(241, 5, 3);
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(IdsAfterCheck(sent[0]), std::vector<int32_t>{5002});
  // A cell too high to stand on, or a free object: sent with nobody listed.
  f.Walk(12, 13).CellLevel = 99;
  SendBattleCommand(241, 3, 3);
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].size(), 10u);
  // With state 0 the object counts as free: the message leaves, but its list is empty although two
  // foes stand on the aimed cell.
  o.ActionState = 0;
  SendBattleCommand(241, 5, 3);
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].size(), 10u);
  // Kinds without object hits.
  o.ActionState = 2;
  for (uint8_t kind : {11, 12, 13, 15, 23, 24, 25, 26, 28, 31}) {
    f.BattleKind = kind;
    SendBattleCommand(241, 5, 3);
  }
  EXPECT_TRUE(Sent().empty());
  // The object's decision.
  f.BattleKind = 3;
  o.ActionState = 4;
  SendBattleCommand(243, 3, 3);
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // Eight bytes: the object's id, its state and the aimed cell, with no serial and no check byte.
  EXPECT_EQ(sent[0], B1(243) + I4(7003) + B1(4) + B1(14) + B1(15));
  // Mode 0 sends the bare type byte, without any word of the object.
  SendBattleCommand(243, 0, 3);
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], B1(243));
}

TEST_F(ActCommandCasesTest, CheckVariantsOutsideTheTableAreZeroAndTheSecondTrainingSceneForbidsFlight) {
  for (int32_t n : {0, -1, 13, 1000}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(CheckByteForVariant(n), 0);
  }
  TBX_Fight& f = Start(3);
  scene.SceneKind = 1751;
  f.FleeResult = 1;
  f.People[0].CommandReady = 1;
  SendBattleCommand(249, 0, 0);
  EXPECT_TRUE(Sent().empty());
  // The pending flight is withdrawn too, not just left unsent.
  EXPECT_EQ(f.FleeResult, 0);
}

// The camera: scroll keys and the follow shift of the own fighter's step.
TEST_F(ActCommandCasesTest, ScrollKeysAndTheFollowShiftMoveTheViewWithinTheirBounds) {
  struct Case {
    const char* name;
    uint8_t right, up, down;
    int32_t viewX, viewY, shiftX1, shiftY1;
    int32_t wantX, wantY;
  };
  // A key moves the view by 60, so -100 becomes -160 or -40, and opposite keys cancel out. Shifts
  // are added as they are and then bounded: 10 + 50 stops at 0, and -800 - 50 stays at -800. A
  // view already at -620 is past the 600 limit, so the shift of -10 is ignored.
  const Case cases[] = {
      {"right key", 1, 0, 0, -100, -100, 0, 0, -160, -100},
      {"up key", 0, 1, 0, -100, -100, 0, 0, -100, -40},
      {"down key", 0, 0, 1, -100, -100, 0, 0, -100, -160},
      {"up and down together", 0, 1, 1, -100, -100, 0, 0, -100, -100},
      {"follow left", 0, 0, 0, -100, -100, -50, 0, -150, -100},
      {"follow right", 0, 0, 0, -100, -100, 50, 0, -50, -100},
      {"follow right stops at the near edge", 0, 0, 0, 10, -100, 50, 0, 0, -100},
      {"follow down", 0, 0, 0, -100, -100, 0, -20, -100, -120},
      {"follow down tests 600, not 565", 0, 0, 0, -100, -620, 0, -10, -100, -620},
      {"follow left beyond the far edge is clamped", 0, 0, 0, -800, -100, -50, 0, -800, -100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBX_Fight& f = Start(3);
    f.FieldWidth = 1600;
    f.FieldHeight = 1200;
    // Away from the edges, so that the mouse does not scroll the view as well.
    f.MouseX = 400;
    f.MouseY = 300;
    f.ViewX = c.viewX;
    f.ViewY = c.viewY;
    f.ScrollRight = c.right;
    f.ScrollUp = c.up;
    f.ScrollDown = c.down;
    f.ShiftX1 = c.shiftX1;
    f.ShiftY1 = c.shiftY1;
    f.CameraStep();
    EXPECT_EQ(f.ViewX, c.wantX);
    EXPECT_EQ(f.ViewY, c.wantY);
    // The shift is used up even when the view could not move, so it does not add up over the
    // frames.
    EXPECT_EQ(f.ShiftX1, 0);
    EXPECT_EQ(f.ShiftY1, 0);
    screen.EndBattle();
  }
}

// The gauge fill: 3 s at 100 ms a point, slowed by the fighter's state.
TEST_F(ActCommandCasesTest, OwnGaugeSlowdownsByState) {
  struct Case {
    const char* name;
    uint8_t kind;
    std::vector<std::pair<int, int16_t>> statuses;
    uint8_t result, code;
    int gained;  // 3000 div (100 + slowdown)
  };
  // Where two statuses are given, the stronger one decides: 6 wins over 9, and 9 over 3. Status 21
  // works in steps with limits at 25, 50 and 150, hence the pairs on either side of each limit.
  // Status 5 counts when negative, and status 23 from 151 on.
  const Case cases[] = {
      {"free", 3, {}, 0, 0, 30},
      {"status 6", 3, {{6, 1}, {9, 1}}, 0, 0, 2},
      {"status 9", 3, {{9, 1}, {3, 1}}, 0, 0, 3},
      {"status 21 at 51", 3, {{21, 51}}, 0, 0, 9},
      {"status 21 at 150", 3, {{21, 150}}, 0, 0, 7},
      {"status 21 at 151", 3, {{21, 151}}, 0, 0, 5},
      {"status 3", 3, {{3, 1}}, 0, 0, 10},
      {"status 19", 3, {{19, 1}}, 0, 0, 10},
      {"status 5 at -500", 3, {{5, -500}}, 0, 0, 12},
      {"status 23 at 151", 3, {{23, 151}}, 0, 0, 12},
      {"status 23 at 150", 3, {{23, 150}}, 0, 0, 30},
      {"status 16", 3, {{16, 1}}, 0, 0, 15},
      {"a slowed action", 3, {}, 9, 0, 21},
      {"busy", 3, {}, 0, 3, 25},
      {"status 21 at 25", 3, {{21, 25}}, 0, 0, 15},
      {"status 21 at 26", 3, {{21, 26}}, 0, 0, 12},
      {"status 21 at 50", 3, {{21, 50}}, 0, 0, 12},
      {"kind 19 ignores every state", 19, {{6, 1}}, 9, 0, 30},
      {"big battles: only the slow value", 11, {{6, 1}}, 0, 0, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBX_Fight& f = Start(c.kind);
    // Gauges stand still without a connection, so each fight needs it.
    link.Connected = true;
    Human& own = f.People[0];
    for (const auto& [index, value] : c.statuses) own.StatusValues[index] = value;
    own.ActionResult = c.result;
    own.ActionCode = c.code;
    own.ActionDelay = 100;
    own.Gauge = 0;
    own.DelayCounter = 0;
    // Started before the clock moves; the fill is worked out from the time on this watch.
    f.WatchOf(own).Restart();
    clock.Advance(3000);
    FillGauges(f);
    EXPECT_EQ(own.Gauge, c.gained);
    screen.EndBattle();
  }
  // The big battles' slow value replaces status 5 and slows by 40.
  TBX_Fight& f = Start(13);
  link.Connected = true;
  Human& own = f.People[0];
  own.BigBattleSlow = 7;
  own.ActionDelay = 100;
  f.WatchOf(own).Restart();
  clock.Advance(3000);
  FillGauges(f);
  // 3000 div 140 is 21.
  EXPECT_EQ(own.Gauge, 21);
  EXPECT_EQ(own.StatusValues[5], 7);
}

TEST_F(ActCommandCasesTest, NpcGaugeSlowdownsByState) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int16_t>> statuses;
    uint8_t result, code;
    int gained;
  };
  // NPCs have their own slowdowns: status 9 leaves them 6 points where the own fighter gets 3, and
  // status 3 leaves them 4 instead of 10.
  const Case cases[] = {
      {"free", {}, 0, 0, 30},
      {"status 6", {{6, 1}, {9, 1}}, 0, 0, 2},
      {"status 9", {{9, 1}, {3, 1}}, 0, 0, 6},
      {"status 3", {{3, 1}}, 0, 0, 4},
      {"status 5 at -300", {{5, -300}}, 0, 0, 13},
      {"status 5 at -1110", {{5, -1110}}, 0, 0, 10},
      {"a slowed action", {}, 9, 0, 21},
      {"busy", {}, 0, 4, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBX_Fight& f = Start(3);
    link.Connected = true;
    Human& n = Npc(2, 300, 2);
    for (const auto& [index, value] : c.statuses) n.StatusValues[index] = value;
    n.ActionResult = c.result;
    n.ActionCode = c.code;
    n.ActionDelay = 100;
    n.Gauge = 0;
    f.WatchOf(n).Restart();
    clock.Advance(3000);
    FillGauges(f);
    EXPECT_EQ(n.Gauge, c.gained);
    screen.EndBattle();
  }
  // A bodyguard follows its owner's state.
  TBX_Fight& f = Start(3);
  link.Connected = true;
  Human& owner = Person(1, 5001, 1);
  owner.StatusValues[9] = 1;
  Human& g = Npc(3, 38179, 1);
  g.MasterSlot = 1;
  g.ActionDelay = 100;
  f.WatchOf(g).Restart();
  clock.Advance(3000);
  FillGauges(f);
  // 3000 div 900 is 3. An NPC with status 9 of its own would have got 6, so the guard follows the
  // value for players.
  EXPECT_EQ(g.Gauge, 3) << "the owner's status 9 gives 800";
  // Without the link nothing fills.
  link.Connected = false;
  g.Gauge = 0;
  clock.Advance(3000);
  FillGauges(f);
  EXPECT_EQ(g.Gauge, 0);
}

TEST_F(ActCommandCasesTest, FinishingAnOwnCommandEmptiesTheGaugeButAnAimedMusketStays) {
  TBX_Fight& f = Start(3);
  Human& own = f.People[0];
  own.Gauge = 35;
  f.CommandState.OwnActionMode() = 4;
  FinishOwnCommand(f, 0);
  // A command that was not carried out ends without costing the gauge.
  EXPECT_EQ(own.Gauge, 35) << "not spent";
  EXPECT_EQ(f.CommandState.OwnActionMode(), 0);
  f.CommandState.OwnActionMode() = 4;
  FinishOwnCommand(f, 1);
  EXPECT_EQ(own.Gauge, 0);
  EXPECT_FALSE(GaugeFull(f));
  own.Gauge = 35;
  EXPECT_TRUE(GaugeFull(f));
  // An aimed, loaded musket keeps its command and gauge.
  own.WeaponItemId = 14902;
  // A running timer marks the gun as loaded; a stopped one would let the command end normally.
  f.KTimers.assign(1, KTime{});
  f.KTimers[0].Running = 1;
  own.ActionTimer = 1;
  f.CommandState.OwnActionMode() = 3;
  FinishOwnCommand(f, 1);
  EXPECT_EQ(own.Gauge, 35);
  EXPECT_EQ(f.CommandState.OwnActionMode(), 3);
  // Repetition remembers the command when the setting is on.
  RepeatLastBattleCommand = true;
  // The musket is put away first, because with it loaded the command would be kept and nothing
  // remembered.
  own.WeaponItemId = 0;
  f.CommandState.CommandMenuLevel = 1;
  f.CommandState.OwnActionMode() = 5;
  f.CommandState.RepeatBlocked = 0;
  FinishOwnCommand(f, 1);
  // A global setting, switched off before the checks so that later tests do not inherit it.
  RepeatLastBattleCommand = false;
  EXPECT_EQ(f.CommandState.RepeatCommand, 5);
  EXPECT_EQ(f.CommandState.RepeatLevel, 1);
  EXPECT_EQ(f.CommandState.RepeatPending, 1);
}

// Which buttons a battle offers.
TEST_F(ActCommandCasesTest, ButtonsOfferedByCommandAndBattleKind) {
  struct Case {
    uint8_t kind;
    int32_t number;
    uint8_t siegeRole, eventFlag;
    std::vector<int> off, on;
  };
  // Some rows differ in one input only. In kind 5 the siege role switches off 2, 4, 9, 13, 15 and
  // 20; in kind 14 with number 211400 the event flag switches off even 1 and 14.
  const Case cases[] = {
      {3, 1000, 0, 0, {8, 11, 21, 22, 23, 24, 25, 26, 28, 29, 34}, {1, 2, 3, 4, 5, 6, 7, 9, 10, 12, 20}},
      {5, 1000, 1, 0, {2, 4, 9, 11, 13, 15, 20, 27}, {1, 3, 10, 14}},
      {5, 1000, 0, 0, {}, {2, 4, 9, 13, 15, 20}},
      {11, 1000, 0, 0, {5, 7, 10, 13, 15, 20}, {1, 2, 3, 4, 6, 9, 14}},
      {13, 9601, 0, 0, {5, 7, 10, 13, 15, 20}, {1, 2, 3, 4, 6, 9, 14}},
      {13, 9606, 0, 0, {4, 5, 6, 7, 13, 28}, {1, 2, 3, 9, 10, 14}},
      {14, 211400, 0, 0, {2, 7, 13, 15, 21, 27}, {1, 14}},
      {14, 211400, 0, 1, {1, 2, 10, 14, 20}, {}},
      {14, 211401, 0, 0, {}, {1, 2, 13, 14}},
      {15, 1000, 0, 0, {5, 9, 11, 13, 15, 21}, {1, 2, 3, 4, 10, 14}},
      {25, 1000, 0, 0, {4, 5, 6}, {1, 2, 3, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << "/" << c.number << " role " << int(c.siegeRole) << " flag "
                                    << int(c.eventFlag));
    TBX_Fight& f = Start(c.kind, c.number);
    // Set before InitTables, which decides the buttons from it.
    f.People[0].SiegeRole = c.siegeRole;
    ControlFormEventFlag = c.eventFlag;
    InitTables(f);
    // Put back at once, since the flag is global and the next case may expect 0.
    ControlFormEventFlag = 0;
    for (int b : c.off) EXPECT_EQ(f.Tables[b].Enabled, 0) << "button " << b;
    for (int b : c.on) EXPECT_EQ(f.Tables[b].Enabled, 1) << "button " << b;
    if (c.kind == 15) {
      EXPECT_EQ(f.Tables[2].Caption.Str(), "撞击城墙(A)");
      EXPECT_EQ(f.Tables[4].Caption.Str(), "引爆(T)");
    }
    screen.EndBattle();
  }
}

TEST_F(ActCommandCasesTest, TheDefaultLayoutFillsTheButtonsItLeavesEmpty) {
  TBX_Fight& f = Start(3);
  std::string bytes = I4(0) + I4(0);
  // One pair of X and Y for each button, after a leading pair that holds the owner. Buttons 22 to
  // 25, 30 to 33 and 34 get X 0 and count as empty; the others get 100 plus their number.
  for (int i = 1; i < 35; ++i) bytes += I4(i == 34 || (i >= 22 && i <= 25) || (i >= 30 && i <= 33) ? 0 : 100 + i) + I4(9);
  std::filesystem::create_directories(DataDir + "FightDat");
  std::ofstream(DataDir + "FightDat/BtDefine.dat", std::ios::binary) << bytes;
  InitTables(f);
  EXPECT_EQ(f.Tables[2].X, 102);
  EXPECT_EQ(f.Tables[34].X, 700);
  EXPECT_EQ(f.Tables[34].Y, 370);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    // Gives 50, 94, 138 and 182 for the upper row, and 30, 70, 110 and 150 for buttons 22 to 25.
    EXPECT_EQ(f.Tables[30 + k].X, 44 * k + 50);
    EXPECT_EQ(f.Tables[30 + k].Y, 15);
    EXPECT_EQ(f.Tables[22 + k].X, 40 * k + 30);
    EXPECT_EQ(f.Tables[22 + k].Y, 400);
  }
  // The file says 126 for this button; the defaults for 22 to 25 bring their own place for 26 as
  // well.
  EXPECT_EQ(f.Tables[26].X, 15);
  EXPECT_EQ(f.Tables[26].Y, 440);
  // An own file whose buttons 22..25 all hold the own id takes defaults A too.
  std::string own = I4(kOwnId) + I4(0);
  for (int i = 1; i < 35; ++i) own += I4(i >= 22 && i <= 25 ? kOwnId : 200 + i) + I4(3);
  std::filesystem::create_directories(DataDir + "prlfile");
  std::ofstream(DataDir + "prlfile/Btn" + std::to_string(kOwnId) + ".prl", std::ios::binary) << own;
  f.Tables[0].X = 0;
  InitTables(f);
  // 202 comes from the character's own file, which goes before the shared layout and its 102.
  EXPECT_EQ(f.Tables[2].X, 202);
  EXPECT_EQ(f.Tables[23].X, 70);
  EXPECT_EQ(f.Tables[26].X, 15);
}

// The art lists of the buttons from the role's battle-art slots.
TEST_F(ActCommandCasesTest, UltimateArtsGoToTheirButtonOnlyWithTheRightWeapon) {
  TBX_Fight& f = Start(3);
  // Emptied so that the counts below come from the four arts placed here.
  for (uint16_t& a : role.PreparedArts) a = 0;
  role.PreparedArts[0] = 5502;  // bare hands suit it: button 27
  role.PreparedArts[1] = 5501;  // needs class 12: stays on button 3, whose slot 1 needs class 14
  role.PreparedArts[5] = 5506;  // never an ultimate: the internal-force list
  role.PreparedArts[9] = 5509;  // needs class 15: the medical list
  RefreshBattleEquipEffects(f);
  EXPECT_EQ(f.Tables[27].EntryCount, 1);
  // Entries are counted from 1, so the first art of a list is Entries[1].
  EXPECT_EQ(f.Tables[27].Entries[1].ArtId, 5502);
  EXPECT_EQ(f.Tables[3].EntryCount, 0);
  EXPECT_EQ(f.Tables[17].EntryCount, 7) << "the internal-force list always offers its seven actions";
  EXPECT_EQ(f.Tables[17].Entries[1].ArtId, 5506);
  EXPECT_EQ(f.Tables[6].EntryCount, 1);
  EXPECT_EQ(f.Tables[6].Entries[1].ArtId, 5509);
  EXPECT_EQ(f.MarksChanged, 1);
  // An empty internal-force slot leaves that list empty.
  role.PreparedArts[5] = 0;
  RefreshBattleEquipEffects(f);
  EXPECT_EQ(f.Tables[17].EntryCount, 0);
}

TEST_F(ActCommandCasesTest, TheFactionContestWithholdsOtherSectsArts) {
  TBX_Fight& f = Start(10);
  struct Case {
    int32_t art, sect;
    bool blocked;
  };
  // An art passes when its leading digits are the sect, as 1501 for 15 or 3201 for 32. Arts such
  // as 1201 and 4001 pass for other sects too, while 3601 is refused to 15 and 1001 to 19.
  const Case cases[] = {{1201, 11, false}, {1201, 23, false}, {1501, 15, false}, {3601, 15, true},
                        {4001, 15, false}, {3301, 26, true},  {3201, 32, false}, {2501, 32, true},
                        {1001, 19, true},  {1901, 19, false}, {1201, 40, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(ArtBlockedInKind10(f, c.art, c.sect), c.blocked) << c.art << " sect " << c.sect;
  }
  f.BattleKind = 3;
  // The pair refused above is free again: the rule belongs to kind 10.
  EXPECT_FALSE(ArtBlockedInKind10(f, 1001, 19));
}

TEST_F(ActCommandCasesTest, RoleBattlesGiveEveryButtonTheRolesArt) {
  TBX_Fight& f = Start(11);
  for (uint16_t& a : role.PreparedArts) a = 0;
  // Roles are numbered from 1, so index 2 reads the table's second row, [1].
  f.People[0].RoleIndex = 2;
  const std::vector<FamousFightRole> saved = FamousFightRoleTable;
  FamousFightRoleTable.assign(2, FamousFightRole{});
  const std::string art = I4(123456);
  // The art id takes bytes 8 to 11 of the role's row.
  for (int i = 0; i < 4; ++i) FamousFightRoleTable[1][8 + i] = static_cast<uint8_t>(art[i]);
  RefreshBattleEquipEffects(f);
  // The table is global and goes back before any check runs.
  FamousFightRoleTable = saved;
  for (int b : {1, 3, 20}) {
    SCOPED_TRACE(b);
    const auto& t = f.Tables[b];
    EXPECT_EQ(t.EntryCount, 0);
    // The art is written at index EntryCount, here 0, and the count does not grow. Code that loops
    // over the entries will not see it; it has to be read at this index.
    EXPECT_EQ(t.Entries[t.EntryCount].ArtId, 123456);
    EXPECT_EQ(t.Entries[t.EntryCount].Level, 100);
  }
  // A watcher gets none.
  f.ViewMode = 6;
  // Wiped because the earlier refresh left the role's art here, which would look as if the watcher
  // had received it.
  f.Tables[3].Entries[0] = WugonRd{};
  RefreshBattleEquipEffects(f);
  EXPECT_EQ(f.Tables[3].Entries[0].ArtId, 0);
}

}  // namespace
