// Edge cases of the battle messages that bring markers, speeds, camps,
// actions and lives, driven through the battle message handler.
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "battle/bx_role_tables.h"
#include "battle_fixture.h"

namespace {

class BattleMessagesCasesTest : public BattleTest {
 protected:
  ~BattleMessagesCasesTest() override {
    scene.TeamRoleTable = {};
    FamousFightRoleTable.clear();
  }
  TBX_Fight& Fight(uint8_t kind, int32_t number = 1000) {
    TBX_Fight& f = Start(kind, number);
    f.FighterLimit = 100;
    return f;
  }
  static std::string Speeds(std::initializer_list<std::tuple<int32_t, int, int>> records) {
    std::string s = W(static_cast<uint16_t>(records.size()));
    for (const auto& [id, delay, range] : records) s += I(static_cast<uint32_t>(id)) + Bt(delay) + Bt(range);
    return s;
  }
  static std::string Lives(std::initializer_list<std::pair<int32_t, int32_t>> records) {
    std::string s = Bt(0);
    for (const auto& [id, life] : records) s += I(static_cast<uint32_t>(id)) + I(static_cast<uint32_t>(life));
    return s;
  }
  static std::string Action(int32_t id, int code) {
    return I(static_cast<uint32_t>(id)) + Bt(code) + Bt(1) + I(100) + Bt(0) + Bt(5) + Bt(6) + Bt(7) + Bt(8) + Bt(2);
  }
};

// ---- markers ---------------------------------------------------------------------------

TEST_F(BattleMessagesCasesTest, MarkerSubCodesOneAndThreeAndTheIgnoredOnes) {
  TBX_Fight& f = Fight(3);
  // Sub-code 1: x = second byte, y = first; (x, y) (52, 53) is the special one.
  HandleBattleMessage(210, Bt(1) + Bt(53) + Bt(52));
  HandleBattleMessage(210, Bt(1) + Bt(52) + Bt(53));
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
  Person(1, 5000, 1);
  Person(3, 5000, 2);
  Person(2, 5001, 1);
  Person(4, 5000, 2).InUse = 0;  // a free slot keeps its value
  HandleBattleMessage(210, Bt(5) + I(5000) + I(777));
  EXPECT_EQ(f.People[1].MaxLife, 777);
  EXPECT_EQ(f.People[3].MaxLife, 777);
  EXPECT_EQ(f.People[2].MaxLife, 100);
  EXPECT_EQ(f.People[4].MaxLife, 100);
}

// ---- speed and range -------------------------------------------------------------------

TEST_F(BattleMessagesCasesTest, SpeedsResetTheCounterAndTakeTheTeamRoleInAnyKind) {
  TBX_Fight& f = Fight(3);
  Human& p = Person(1, 500, 2);
  p.DelayCounter = 9;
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
  a[13] = 3;
  b[13] = 9;
  FamousFightRoleTable = {a, b};
  scene.TeamRoleTable[0] = {500, 2};
  Human& p = Person(1, 500, 2);
  Human& q = Person(2, 600, 2);  // no team entry: role index 0
  Human& s = Person(3, 700, 2);
  HandleBattleMessage(213, Speeds({{500, 33, 7}, {600, 33, 7}, {700, 33, 7}}));
  EXPECT_EQ(p.ActionDelay, 20);
  EXPECT_EQ(p.BaseDelay, 20);
  EXPECT_EQ(p.Range, 9);
  EXPECT_EQ(q.RoleIndex, 0);
  EXPECT_EQ(s.ActionDelay, 0);  // not reached after the error
  EXPECT_EQ(s.Range, 0);
}

TEST_F(BattleMessagesCasesTest, NpcSpeedRangesAtTheirBounds) {
  struct Case {
    uint8_t kind;
    uint16_t npcKind;
    int32_t delay, range, styleBase, maxLife;
  };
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
    f.WatchOf(n).Counter = 5;
    HandleBattleMessage(213, Speeds({{n.CharId, 30, 7}}));
    EXPECT_EQ(n.ActionDelay, c.delay);
    EXPECT_EQ(n.Range, c.range);
    EXPECT_EQ(n.StyleBase, c.styleBase);
    EXPECT_EQ(n.MaxLife, c.maxLife);
    EXPECT_EQ(f.WatchOf(n).Counter, 0);
    screen.EndBattle();
  }
}

TEST_F(BattleMessagesCasesTest, TheTwoStoryBattlesCopyTheNpcBehaviour) {
  struct Case {
    uint8_t kind;
    int32_t number;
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
    std::memset(n.BehaviourCopy, 0xEE, sizeof n.BehaviourCopy);
    std::memset(f.Behaviour[4].Bytes, 0xEE, sizeof f.Behaviour[4].Bytes);
    HandleBattleMessage(213, Speeds({{n.CharId, 30, 7}}));
    if (c.copied) {
      EXPECT_EQ(std::memcmp(n.BehaviourCopy, f.Behaviour[4].Bytes, 32), 0);
      EXPECT_NE(std::string(reinterpret_cast<char*>(n.BehaviourCopy), 32), std::string(32, '\xEE'));
    } else {
      EXPECT_EQ(std::string(reinterpret_cast<char*>(n.BehaviourCopy), 32), std::string(32, '\xEE'));
    }
    screen.AltFieldSetup = 0;
    screen.EndBattle();
  }
}

// ---- camps and actions -----------------------------------------------------------------

TEST_F(BattleMessagesCasesTest, CampsWithoutRecordsStillAskForJudgement) {
  TBX_Fight& f = Fight(3);
  Human& n = Npc(2, 9001, 2);
  HandleBattleMessage(214, std::string("\x01\x02\x03", 3));
  EXPECT_EQ(f.JudgeRequest, 1);
  EXPECT_EQ(f.CampsChanged, 1);
  // An NPC id whose slot holds another NPC is skipped.
  HandleBattleMessage(214, I(static_cast<uint32_t>(n.CharId + 1)) + Bt(7));
  EXPECT_EQ(n.Camp, 2);
  EXPECT_EQ(f.JudgeRequest, 1);
}

TEST_F(BattleMessagesCasesTest, ActionsAreCountedOnlyInTheCountingBattles) {
  struct Case {
    uint8_t kind;
    int32_t number;
    int32_t count;
  };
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
    EXPECT_EQ(n.ActionCount, 0);
    EXPECT_EQ(f.People[0].ActionCount, 0);
    screen.EndBattle();
  }
}

TEST_F(BattleMessagesCasesTest, AnActionOfAnUnknownFighterChangesNobody) {
  TBX_Fight& f = Fight(3);
  Human& p = Person(1, 500, 2);
  Human& n = Npc(2, 9001, 2);
  p.ActionResult = n.ActionResult = 5;
  n.Gauge = 30;
  HandleBattleMessage(215, Action(501, 4));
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
  f.RoleChanged = 0;
  HandleBattleMessage(216, std::string());
  EXPECT_EQ(f.JudgeRequest, 0);
  EXPECT_EQ(f.RoleChanged, 0);
  // A slot above 249 after a good record: the record stays, no end steps.
  HandleBattleMessage(216, Lives({{500, 60}, {100000000 + 250 * 100000 + 1, 5}, {500, 10}}));
  EXPECT_EQ(p.Life, 60);
  EXPECT_EQ(f.JudgeRequest, 0);
}

TEST_F(BattleMessagesCasesTest, AFallenNpcTakesNoLife) {
  Fight(3);
  Human& n = Npc(2, 9001, 2);
  n.Life = 0;
  n.Down = 1;
  HandleBattleMessage(216, Lives({{n.CharId, 50}}));
  EXPECT_EQ(n.Life, 0);
  EXPECT_EQ(n.Healed, 0);
  EXPECT_EQ(n.LifeChanged, 0);
  EXPECT_EQ(n.LastDamage, 0);
}

TEST_F(BattleMessagesCasesTest, NoMoneyNoticeWhileTheOwnFighterIsDown) {
  TBX_Fight& f = Fight(3);
  f.People[0].MoneyShown = 5000;
  f.People[0].Down = 1;
  role.Money = 5750;
  HandleBattleMessage(216, Lives({{77, 1}}));
  EXPECT_TRUE(log.Notices.empty());
  EXPECT_EQ(f.People[0].MoneyShown, 5000);
  // Money below what was shown tells nothing either.
  f.People[0].Down = 0;
  role.Money = 4000;
  HandleBattleMessage(216, Lives({{77, 1}}));
  EXPECT_TRUE(log.Notices.empty());
  EXPECT_EQ(f.People[0].MoneyShown, 5000);
}

}  // namespace
