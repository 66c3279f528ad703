// The battle command sender: the lockstep rule and the move, position,
// state, result and small commands.
#include "battle_fixture.h"

#include "battle/battle_fields.h"
#include "net/protocol_profile.h"

namespace {

class SenderTest : public BattleTest {
 protected:
  std::string One() {
    std::vector<std::string> sent = Drain();
    EXPECT_EQ(sent.size(), 1u);
    return sent.empty() ? std::string() : sent[0];
  }
  std::string CheckOf(uint8_t type, std::initializer_list<uint32_t> fields, uint32_t serial = 0) {
    return BattleCheck(type, fields, serial);
  }
};

TEST_F(SenderTest, NothingWithoutAFightOrForTypesNeverSent) {
  SendBattleCommand(220, 0, 0);
  EXPECT_TRUE(Drain().empty());
  Start(3);
  for (uint8_t t : {213, 221, 224, 225, 239, 240, 244, 247, 248, 209, 250})
    SendBattleCommand(t, 0, 0);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(SenderTest, OneMovePerOwnMayActInALockstepFight) {
  TBX_Fight& f = Start(3, 5609);
  role.LockstepFlag = 1;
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
  SendBattleCommand(211, 4, 0x105);
  const uint32_t tick = static_cast<uint32_t>(clock.MonotonicMs());
  EXPECT_EQ(One(), std::string(1, '\xD3') + WriteBattleInt32(static_cast<int32_t>(tick)) + "\x04\x05" +
                       CheckOf(211, {4, 5}));
  f.People[0].StatusValues[10] = 1;  // confused: the own cell
  f.People[0].Row = 9;
  f.People[0].Column = 8;
  f.People[0].Jumping = 1;
  SendBattleCommand(211, 4, 5);
  const std::string m = One();
  ASSERT_EQ(m.size(), 9u);
  EXPECT_EQ(m.substr(5), std::string("\x09\x08") + CheckOf(211, {9, 8}) + "\x01");
  SendBattleCommand(211, 4, 5);  // kind 6 and 10 never move
  f.BattleKind = 6;
  Drain();
  SendBattleCommand(211, 4, 5);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(SenderTest, NpcMoveHasElevenBytesOrTwelveWhenJumping) {
  TBX_Fight& f = Start(3);
  Human& n = Npc(7, 300, 2);
  n.MoveRow = 3;
  n.MoveColumn = 4;
  SendBattleCommand(212, 1, 7);
  std::string m = One();
  EXPECT_EQ(m.size(), 1u + 11u);
  EXPECT_EQ(m.substr(1, 6), WriteBattleInt32(n.CharId) + "\x03\x04");
  EXPECT_EQ(m.substr(7, 1), CheckOf(212, {n.Row, n.Column, static_cast<uint32_t>(n.CharId)}));
  n.Jumping = 2;
  SendBattleCommand(212, 1, 7);
  m = One();
  EXPECT_EQ(m.size(), 1u + 12u);
  EXPECT_EQ(m.back(), '\x02');
  EXPECT_THROW(SendBattleCommand(212, 1, 250), RangeError);
  EXPECT_TRUE(Drain().empty());
  f.BattleKind = 19;
  SendBattleCommand(212, 1, 7);
  m = One();
  EXPECT_EQ(m.substr(0, 2), std::string("\xD1\x09"));
}

TEST_F(SenderTest, ResultOutcomes) {
  TBX_Fight& f = Start(3);
  const uint8_t mask = protocol_profile::BattleOutcomeMask(kOwnId, f.FightSeed);
  struct Case {
    uint8_t type;
    uint16_t code;
    uint8_t ruleMode;
    int outcome;  // -1: random 4..7 (229) or 3..6 (230)
  };
  const Case cases[] = {{229, 22, 0, 1},   {229, 1022, 0, 1}, {229, 1, 0, 0},  {229, 6, 0, 0},
                        {229, 0, 0, -1},   {230, 11, 1, 0},   {230, 11, 0, 2}, {230, 3, 0, 0},
                        {230, 6, 0, 1},    {230, 34, 0, -1}, {230, 33, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.type) << " code " << c.code);
    f.ResultCode = c.code;
    f.LoseRules.Raw[16] = c.ruleMode;
    SendBattleCommand(c.type, 0, 0);
    const std::string m = One();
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
    EXPECT_EQ(m.substr(6), CheckOf(c.type, {}, static_cast<uint32_t>(sender->GetSerial())));
  }
}

TEST_F(SenderTest, FleeOnlyFromTheFleeRowInKindFifteen) {
  TBX_Fight& f = Start(15);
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
  EXPECT_EQ(One().size(), 3u);
  SendBattleCommand(234, 2, 0);
  EXPECT_EQ(One(), std::string(1, '\xEA'));
  SendBattleCommand(227, 2, 0);
  EXPECT_TRUE(Drain().empty());
  SendBattleCommand(210, 0, 0);
  EXPECT_EQ(One(), std::string("\xD2\x34\x12\x00\x00\x29", 6));
  SendBattleCommand(214, 0, 0);
  EXPECT_EQ(One(), std::string(1, '\xD6') + WriteBattleInt32(kOwnId) + "\x02" + CheckOf(214, {kOwnId, 2}));
  SendBattleCommand(222, 0, 0);
  const uint32_t serial = static_cast<uint32_t>(sender->GetSerial());
  EXPECT_EQ(One(), std::string(1, '\xDE') + WriteBattleInt32(kOwnId) + "\x09" +
                       WriteBattleInt32(static_cast<int32_t>(serial)) + CheckOf(222, {9}, serial));
  f.GridExtent = 0;
  f.Walk(0, 0) = WalkCell{1, 1, 1, 0};
  SendBattleCommand(217, 0, 0);
  EXPECT_EQ(One(), std::string("\xD9\x34\x12", 3) + CheckOf(217, {0x1234}) + std::string(2, '\0'));
}

}  // namespace
