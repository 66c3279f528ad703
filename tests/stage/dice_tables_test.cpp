// The dice tables of scene kind 4 with their messages (154, 155, 171): the
// house table's places, bets, throw, cup and result, and the group's dice
// with its stake, confirmations, countdown, throws and the ways out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/orgs/gk_groupmanager.h"
#include "games/vrn_dicehandle.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "service_message_fixture.h"

namespace {

// Plays the house dice table and the group's dice by handing server messages to Send, moving the
// FrameNow clock by hand and pressing at screen points, then compares table state, money, notices
// and the bytes that Drain returns. Message 154 with byte 1 makes DiceGame and with byte 3
// TeamDiceGame; the later messages (155, or 171 with a sub-code) act on the table made. Time
// stands still unless a test moves FrameNow, and the timed steps need a rendered frame to show.
// State runs on from step to step inside a test, so Drain is also called to empty the sent
// messages before a press whose own message is to be checked. The fixture puts its own group table
// into the global GroupTable and gives the old one back at the end.
class DiceTableTest : public ServiceMessageTest {
 protected:
  DiceTableTest() {
    FrameNow = 300000;
    savedGroups = GroupTable;
    GroupTable = &groups;
    scene.SceneKind = 1;
  }
  // The tables go first, while GroupTable still points at a live object. The old pointer must come
  // back because groups dies with the fixture and the global would otherwise dangle.
  ~DiceTableTest() override {
    FreeDiceTables();
    groups.Clear();
    GroupTable = savedGroups;
  }
  // Moves the clock before each render, so the last frame is drawn at the full time. A span that
  // is no multiple of step is rounded up: 1700 ms gives 85 frames, 30 ms gives 2 frames and 40 ms.
  void Frames(uint32_t ms, uint32_t step = 20) {
    for (uint32_t t = 0; t < ms; t += step) {
      FrameNow += step;
      Frame();
    }
  }
  // Renders at the present FrameNow without moving it, which lets a test draw at an exact
  // millisecond. Either table may be absent.
  void Frame() {
    if (DiceGame != nullptr) DiceGame->Render(frame);
    if (TeamDiceGame != nullptr) TeamDiceGame->Render(frame);
  }
  // A press as the scene hands it on (and frees a table the press closed).
  void Press(uint8_t button, int32_t x, int32_t y) {
    // The scene's mouse calls take y before x. Both are plain integers, so the compiler would not
    // notice a swap.
    scene.DiceMouseDown(button, 0, y, x);
    scene.DiceMouseUp(button, 0, y, x);
  }
  // The expected throw message: the code 0x7E, then three bytes for each bet, the place and the
  // amount with its low byte first. 300 is 0x012C and goes out as 2C 01.
  static std::string Bets(std::initializer_list<std::pair<int, int>> bets) {
    std::string m(1, '\x7E');
    for (auto [area, amount] : bets) {
      m += static_cast<char>(area);
      m += static_cast<char>(amount & 0xFF);
      m += static_cast<char>(amount >> 8);
    }
    return m;
  }
  // The braces list the characters one by one, which keeps the zero byte; built from a plain
  // literal, the string would end before it.
  static std::string Leave() { return std::string{'\x7D', '\x00'}; }

  Tgk_GroupManager groups;
  Tgk_GroupManager* savedGroups = nullptr;
  Tgk_PlainPic frame;
};

// ---- the house table ----

TEST_F(DiceTableTest, ThePlacesPayTheirOdds) {
  Send(154, Bt(1));
  ASSERT_NE(DiceGame, nullptr);
  const struct {
    int area;
    Rect rect;
    int32_t odds;
  } cases[] = {
      {0, {253, 162, 317, 198}, 200}, {1, {322, 162, 386, 198}, 60}, {5, {320, 202, 385, 241}, 8},
      {14, {392, 292, 463, 338}, 60}, {21, {553, 342, 624, 390}, 200}, {22, {191, 155, 247, 235}, 1},
      {23, {170, 245, 230, 338}, 1},  {24, {539, 182, 607, 242}, 1},  {25, {548, 244, 611, 336}, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DiceGame->Areas[static_cast<size_t>(c.area)].Odds, c.odds) << c.area;
    EXPECT_EQ(DiceGame->Areas[static_cast<size_t>(c.area)].Area, c.rect) << c.area;
  }
  EXPECT_EQ(scene.SceneKind, 4);
  EXPECT_EQ(scene.DiceMode, 0);
}

TEST_F(DiceTableTest, BetsGoOutOnEveryThrowPressAndTheCupLiftsOnTheResult) {
  role.Money = 20000;
  Send(154, Bt(1));
  VRN_DiceHandle& t = *DiceGame;
  Press(0, 285, 180);
  EXPECT_EQ(t.SelectedArea, -1) << "no bets while the cup shakes";
  // The shaking phase must still hold at 1700 ms and be over at 2000 ms, the sum of the two calls.
  Frames(1700);
  EXPECT_EQ(t.DicePhase, 0);
  Frames(300);
  ASSERT_EQ(t.DicePhase, 1);

  Press(0, 285, 180);
  EXPECT_EQ(t.SelectedArea, 0);
  // The rows run in order on one place, so each accepted amount replaces the bet before it. After
  // 300, 10000 and 300 only 300 is off the 20000, which leaves 19700. 10001 is refused with the
  // limit's notice, 30000 is more than the role has and is refused silently.
  const struct {
    int32_t amount;
    int32_t bet;
    const char* notice;
  } amounts[] = {
      {10001, 0, "每次下注不可超过一万元"}, {30000, 0, ""}, {0, 0, ""}, {300, 300, ""}, {10000, 10000, ""}, {300, 300, ""},
  };
  for (const auto& a : amounts) {
    log.Notices.clear();
    t.BetAmount(true, a.amount);
    EXPECT_EQ(t.Areas[0].Bet, a.bet) << a.amount;
    EXPECT_EQ(LastNotice(), a.notice) << a.amount;
  }
  EXPECT_EQ(role.Money, 19700u);
  Press(0, 492, 180);
  t.BetAmount(true, 1000);
  EXPECT_EQ(t.TotalBet, 1300);
  // A right press gives the place's bet back; on a button it does nothing.
  Press(1, 492, 180);
  EXPECT_EQ(t.Areas[3].Bet, 0);
  EXPECT_EQ(role.Money, 19700u);
  // The right press on the throw button leaves place 3 selected, so the next amount still lands
  // there: 19700 - 1000 = 18700.
  Press(1, 130, 410);
  t.BetAmount(true, 1000);
  EXPECT_EQ(role.Money, 18700u);
  Drain();
  Press(0, 130, 410);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bets({{0, 300}, {3, 1000}})});
  Press(0, 130, 410);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bets({{0, 300}, {3, 1000}})}) << "every press sends the bets again";
  EXPECT_EQ(t.DicePhase, 1);

  // Three dice and the role's money after the throw. 18700 is what was left once 1300 had been
  // bet, so nothing was paid out and ThrowWin is -1300.
  Send(155, Bt(1) + Bt(2) + Bt(3) + I(18700));
  EXPECT_EQ(t.DicePhase, 2);
  EXPECT_EQ(t.ThrowWin, -1300);
  // The cup rises 3 per frame: 26 frames give -78, and the 27th reaches -81 and ends the lift. The
  // result then stays for more than 2000 ms, so at exactly 2000 the phase is still 2 and one
  // millisecond later it is 3.
  for (int i = 1; i <= 26; ++i) {
    FrameNow += 20;
    Frame();
  }
  EXPECT_EQ(t.CupLift, -78);
  EXPECT_EQ(t.Lifting, 1);
  FrameNow += 20;
  Frame();
  EXPECT_EQ(t.CupLift, -81);
  EXPECT_EQ(t.Lifting, 0);
  FrameNow += 2000;
  Frame();
  EXPECT_EQ(t.DicePhase, 2);
  FrameNow += 1;
  Frame();
  EXPECT_EQ(t.DicePhase, 3);
  EXPECT_EQ(t.WinText(), "你输了1300元");
  EXPECT_EQ(t.TotalBet, 0);

  // Again: the last bets come back once with the rebet button.
  t.AgainAnswer(true);
  EXPECT_EQ(t.DicePhase, 0);
  Frames(2000);
  ASSERT_EQ(t.DicePhase, 1);
  Press(0, 320, 410);
  EXPECT_EQ(t.Areas[0].Bet, 300);
  EXPECT_EQ(t.Areas[3].Bet, 1000);
  EXPECT_EQ(role.Money, 17400u);
  // Taking back the 300 on place 0 makes a second rebet visible, since it would put them there
  // again. Place 3 keeps its 1000 and the role now has 17700.
  Press(1, 285, 180);
  Press(0, 320, 410);
  EXPECT_EQ(t.Areas[0].Bet, 0) << "the rebet works once";
  Press(0, 130, 410);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bets({{3, 1000}})});
  // A win that equals the bets shows "你赢了0元".
  Send(155, Bt(6) + Bt(6) + Bt(6) + I(18700));
  EXPECT_EQ(t.WinText(), "你赢了0元");
  // Leaving while the cup lifts gives nothing back.
  Press(0, 520, 410);
  EXPECT_EQ(Drain(), std::vector<std::string>{Leave()});
  EXPECT_EQ(role.Money, 18700u);
  EXPECT_EQ(DiceGame, nullptr) << "freed after the press";
  EXPECT_EQ(scene.SceneKind, 1);
}

TEST_F(DiceTableTest, LeavingWhileBettingGivesTheBetsBack) {
  role.Money = 500;
  Send(154, Bt(1));
  Frames(2000);
  Press(0, 285, 180);
  DiceGame->BetAmount(true, 200);
  EXPECT_EQ(role.Money, 300u);
  Press(0, 520, 410);
  EXPECT_EQ(role.Money, 500u);
  EXPECT_EQ(Drain(), std::vector<std::string>{Leave()});
  EXPECT_EQ(DiceGame, nullptr);
  Send(155, Bt(1) + Bt(1) + Bt(1) + I(9));
  EXPECT_EQ(role.Money, 500u) << "no table: the result does nothing";
  // The play-again question answered no leaves without the bets.
  Send(154, Bt(1));
  ASSERT_NE(DiceGame, nullptr);
  // Phase 3 is set by hand to reach the question without playing a round. The answer is given
  // directly and not through Press, so the closed table has to be freed by an explicit call.
  DiceGame->DicePhase = 3;
  DiceGame->AgainAnswer(false);
  EXPECT_EQ(Drain(), std::vector<std::string>{Leave()});
  FreeClosedDiceTables();
  EXPECT_EQ(DiceGame, nullptr);
}

// ---- team dice ----

class TeamDiceTest : public DiceTableTest {
 protected:
  // The own character in a group of three: the leader first.
  void Group(bool ownLeads) {
    const int32_t leader = ownLeads ? kOwnId : kFriendId;
    groups.AddGroup(leader, "p");
    if (!ownLeads) groups.JoinGroup(leader, Own());
    if (ownLeads) groups.JoinGroup(leader, Man(kFriendId));
    groups.JoinGroup(leader, Man(70009));
    Own().GroupLeader = ownLeads ? 1 : 0;
    Send(154, Bt(3));
  }
};

TEST_F(TeamDiceTest, AMemberConfirmsCountsDownThrowsAndLeavesTheGroupToo) {
  role.Money = 100;
  Group(false);
  ASSERT_NE(TeamDiceGame, nullptr);
  VRN_MultiDiceHandle& t = *TeamDiceGame;
  EXPECT_EQ(t.TeamState, 1);
  EXPECT_EQ(t.MemberIds[0], kFriendId);
  EXPECT_EQ(t.MemberIds[1], kOwnId);
  Press(0, 150, 410);
  EXPECT_EQ(LastNotice(), "等待队长输入赌注");
  Send(171, Bt(4) + I(500));
  EXPECT_EQ(t.TeamState, 2);
  Press(0, 150, 410);
  EXPECT_EQ(LastNotice(), "钱不够");
  EXPECT_TRUE(Drain().empty());
  Press(0, 350, 410);
  EXPECT_EQ(LastNotice(), "请先确认赌注");
  // The table was made while the role had 100, so its StartMoney is raised together with the
  // role's money.
  role.Money = 1000;
  t.StartMoney = 1000;
  Press(0, 150, 410);
  // The extra parentheses keep the commas inside the braces from being read as separators of the
  // macro's arguments.
  EXPECT_EQ(Drain(), (std::vector<std::string>{std::string{'\x87', '\x02'}}));
  Send(171, Bt(1) + I(kOwnId));
  EXPECT_EQ(t.TeamState, 3);
  // Two stakes of 500 are in, the leader's and the own one; the third member has not confirmed.
  EXPECT_EQ(t.Pot, 1000);

  // The own turn: 14, 13, .. 0, then the throw goes out by itself.
  Send(171, Bt(6));
  std::vector<int32_t> shown;
  // Each pass draws first and moves the clock after, so the first value belongs to second 0. After
  // the 15th pass the clock stands at 15 seconds with nothing drawn there yet, so the throw is
  // sent only by the next Frame.
  for (int s = 0; s < 15; ++s) {
    Frame();
    shown.push_back(15 - t.ThrowCountdown);
    FrameNow += 1000;
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_TRUE(Drain().empty());
  Frame();
  EXPECT_EQ(Drain(), (std::vector<std::string>{std::string{'\x87', '\x03'}}));
  EXPECT_EQ(t.TeamState, 7);
  // The own throw animates until its result has set the points; then
  // sub-code 4 goes out once a game.
  Frames(1000);
  EXPECT_EQ(t.TeamState, 7);
  Send(171, Bt(3) + I(kOwnId) + Bt(3) + Bt(4));
  Frames(700);
  EXPECT_EQ(t.TeamState, 4);
  EXPECT_EQ(Drain(), (std::vector<std::string>{std::string{'\x87', '\x04'}}));
  // A second result for the same player in the same game ends its animation without sending
  // sub-code 4 again.
  Send(171, Bt(3) + I(kOwnId) + Bt(1) + Bt(1));
  Frames(700);
  EXPECT_TRUE(Drain().empty());
  // A loss names the stake, not the money's difference.
  Send(171, Bt(5) + I(300));
  Send(171, Bt(9));
  EXPECT_EQ(t.ResultText(), "你输了500元");
  Frame();
  Frames(4900);
  EXPECT_EQ(t.TeamState, 8);
  Frames(200);
  EXPECT_EQ(t.TeamState, 1) << "a new game on the same screen";
  EXPECT_EQ(t.Stake, 0);
  // A member who never confirmed sees the end of the game.
  t.TeamState = 8;
  EXPECT_EQ(t.ResultText(), "此赌局结束");
  t.TeamState = 1;

  Press(0, 550, 410);
  EXPECT_EQ(Drain(), (std::vector<std::string>{Leave(), std::string(1, '\x29')}));
  EXPECT_EQ(TeamDiceGame, nullptr);
  EXPECT_EQ(scene.SceneKind, 1);
}

TEST_F(TeamDiceTest, TheLeaderSetsTheStakeStartsAndMayNotLeaveAGame) {
  role.Money = 1000;
  Group(true);
  ASSERT_NE(TeamDiceGame, nullptr);
  VRN_MultiDiceHandle& t = *TeamDiceGame;
  EXPECT_EQ(t.TeamState, 0);
  Press(0, 350, 410);
  EXPECT_EQ(LastNotice(), "请先设定赌注");
  const struct {
    uint8_t state;
    int32_t amount;
    std::string sent;
  } stakes[] = {
      {0, 0, ""}, {0, 1001, ""}, {0, 400, std::string{'\x87', '\x01'} + I(400)},
      {3, 1400, std::string{'\x87', '\x05'} + I(1400)}, {3, 1401, ""},
  };
  for (const auto& s : stakes) {
    log.Notices.clear();
    t.TeamState = s.state;
    t.Stake = 400;
    t.StakeAmount(true, s.amount);
    const auto sent = Drain();
    if (s.sent.empty()) {
      EXPECT_TRUE(sent.empty()) << s.amount;
      EXPECT_EQ(LastNotice(), "设定赌注失败") << s.amount;
    } else {
      EXPECT_EQ(sent, std::vector<std::string>{s.sent}) << s.amount;
    }
  }
  t.TeamState = 0;
  Send(171, Bt(4) + I(400));
  EXPECT_EQ(t.TeamState, 3);
  EXPECT_EQ(t.Confirmed[0], 1);
  Press(0, 350, 410);
  EXPECT_EQ(LastNotice(), "需有队员确认赌注");
  EXPECT_TRUE(Drain().empty());
  // One member's confirmation turns both buttons round: the stake can no longer be changed and the
  // game can be started.
  Send(171, Bt(1) + I(kFriendId));
  Press(0, 150, 410);
  EXPECT_EQ(LastNotice(), "队员已确认赌注,不可变更赌注");
  Press(0, 350, 410);
  EXPECT_EQ(Drain(), (std::vector<std::string>{std::string{'\x87', '\x03'}}));
  EXPECT_EQ(t.TeamState, 7);
  Press(0, 550, 410);
  EXPECT_EQ(LastNotice(), "队长于赌局开始后不得离开赌局");
  EXPECT_TRUE(Drain().empty());
  EXPECT_NE(TeamDiceGame, nullptr);
  // A win names the difference of the money.
  Send(171, Bt(5) + I(1250));
  Send(171, Bt(9));
  EXPECT_EQ(t.ResultText(), "你赢了250元");
  // The leader leaves after the game without leaving the group.
  Press(0, 550, 410);
  EXPECT_EQ(Drain(), std::vector<std::string>{Leave()});
  EXPECT_EQ(TeamDiceGame, nullptr);
  // The server cancelling closes the screen with its notice.
  Send(154, Bt(3));
  ASSERT_NE(TeamDiceGame, nullptr);
  Send(171, Bt(7));
  EXPECT_EQ(TeamDiceGame, nullptr);
  EXPECT_EQ(LastNotice(), "赌局取消");
  EXPECT_TRUE(Drain().empty());
}

}  // namespace
