// The famous-clan battle driven through its event messages (type 50) and
// its windows: the match chooser and list, the lobby, the spoils windows,
// the kill board, the fighters' marks and shields, and the role-battle
// chooser, with the exact requests they queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "battle/bx_fight.h"
#include "battle/bx_role_tables.h"
#include "features/events/event_popups.h"
#include "features/events/event_windows.h"
#include "features/events/famous_messages.h"
#include "features/events/famous_spoils.h"
#include "platform/errors.h"
#include "platform/surface.h"
#include "res/famous_cast_table.h"
#include "res/item_table.h"
#include "ui/widget_text.h"
#include "windows/chat_fixture.h"

namespace {

// Each int is narrowed with a cast, so bytes above 127 such as 0xD7 can stand in the braced list
// without a narrowing error.
std::string FBytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s.push_back(static_cast<char>(b));
  return s;
}
// Writes the lowest byte first: FLe(1751, 2) is 0x06D7 and gives D7 06. n may be at most 4, since
// a shift by 32 or more is undefined for a uint32_t.
std::string FLe(uint32_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
  return s;
}
// One nine-byte entry of the match list (message 31): match number, four-byte opener id, three
// head counts and the started flag. The chooser shows the sum of a, b and c as its player count.
std::string MatchRecord(int match, uint32_t opener, int a, int b, int c, int started) {
  return FBytes({match}) + FLe(opener, 4) + FBytes({a, b, c, started});
}

// Names are numbered from 1 while the arrays count from 0, so Roles[18] belongs to character 19.
// That role gets a 14-character name, which the tests use both for the width of a press area and
// for the cut to the battle's shorter name field.
FamousCastTexts TestCast() {
  FamousCastTexts t;
  for (size_t i = 0; i < t.Famous.size(); ++i) t.Famous[i] = {"F" + std::to_string(i + 1), "skill"};
  for (size_t i = 0; i < t.Roles.size(); ++i) t.Roles[i] = {"Role" + std::to_string(i + 1), "art"};
  t.Roles[18].Name = "LongRoleName19";
  t.Groups = {"GroupA", "GroupB"};
  t.ContestTitle = "Contest";
  return t;
}

class FamousBattleTest : public ChatWorld {
 protected:
  // Ids 9001 to 9004 are put on the map so that messages can resolve them to names; 7777 is left
  // out and serves as the absent player. Item id 28202 reaches record 29990 through ItemIdIndex,
  // which is how the shop finds "PillOfPower".
  FamousBattleTest() {
    SetFamousCast(TestCast());
    for (int id : {9001, 9002, 9003, 9004}) AddPlayer(id, "P" + std::to_string(id), true);
    ItemTable[29990].SetName("PillOfPower");
    ItemTable[29990].SetKind(20);
    ItemIdIndex[28202] = 29990;
  }
  // These tables and pointers are global and outlive the fixture, so each is put back for the next
  // test. CurrentFight is cleared here, in the body, because the fight it points to is destroyed
  // with the members right afterwards.
  ~FamousBattleTest() override {
    CloseEventWindows();
    ForgetFamousCast();
    RoleBattleTable.clear();
    CurrentFight = nullptr;
    ItemIdIndex[28202] = 0;
    ItemTable[29990] = ItemRecord{};
  }
  void Event(const std::string& payload) { stage->DispatchMessage(50, payload); }
  // The opener's lobby of match 4 with 120 seconds left.
  Tdov_FamousFight& OpenOwnLobby() {
    // The payload is message 32, result 1, match 4 and a two-byte count of seconds. The notices
    // raised by the opening are drained, so a test sees just those it causes itself. The returned
    // reference is good only while the lobby exists.
    Event(FBytes({32, 1, 4}) + FLe(120, 2));
    Notices();
    return *FamousFightWindow;
  }
  // A member's lobby of match 2 (the own character is not the opener).
  Tdov_FamousFight& JoinLobby(const std::string& records = {}) {
    // Here records is a run of five-byte members, a four-byte id and a camp number from 1 to 3,
    // which follows the match and the seconds.
    Event(FBytes({33, 2}) + FLe(300, 2) + records);
    Notices();
    return *FamousFightWindow;
  }
  // Fighters take slots in the order of the ids, so a test can reach the second id as People[1].
  // PeopleHighWater becomes the number of slots filled.
  TBX_Fight& StartFight(std::initializer_list<int32_t> ids) {
    fight = std::make_unique<TBX_Fight>();
    int32_t slot = 0;
    for (int32_t id : ids) {
      Human& h = fight->People[slot++];
      h.InUse = 1;
      h.CharId = h.Number = id;
    }
    fight->PeopleHighWater = static_cast<uint8_t>(slot);
    CurrentFight = fight.get();
    return *fight;
  }
  static uint16_t ShortcutItem(Tgk_GameSet& s) { return s.ShortcutPageTable[0][0].ItemId; }

  // Owns the fight; CurrentFight merely borrows the pointer.
  std::unique_ptr<TBX_Fight> fight;
};

// ---- match chooser and list ----

TEST_F(FamousBattleTest, MatchListKeepsTheLaterEntryAndStopsAtABadRecord) {
  // Each row mixes good and bad records for matches 3 and 9. Player counts are sums, so the repeat
  // row expects 2 + 0 + 1 = 3 from the later entry. In the match 0 row the good record for match 9
  // comes after the bad one, and open9 is false because reading has already stopped. The cut-short
  // row has 6 of 9 bytes, which leaves match 3 empty but keeps match 9 before it. An absent opener
  // leaves the name empty and still counts the players.
  const struct {
    const char* what;
    std::string records;
    std::string opener3;
    int players3;
    bool open9;
  } cases[] = {
      {"repeat", MatchRecord(3, 9001, 1, 1, 1, 0) + MatchRecord(3, 9002, 2, 0, 1, 0), "P9002", 3, false},
      {"match 0", MatchRecord(3, 9001, 1, 0, 0, 0) + MatchRecord(0, 9003, 0, 0, 0, 0) + MatchRecord(9, 9002, 0, 0, 0, 0),
       "P9001", 1, false},
      {"match 11", MatchRecord(3, 9001, 4, 0, 0, 0) + MatchRecord(11, 9003, 0, 0, 0, 0), "P9001", 4, false},
      {"top bit", MatchRecord(3, 9001, 0, 0, 0, 0) + MatchRecord(9, 0x80000001, 0, 0, 0, 0), "P9001", 0, false},
      {"cut short", MatchRecord(9, 9002, 0, 0, 0, 0) + MatchRecord(3, 9001, 0, 0, 0, 0).substr(0, 6), "", 0, true},
      {"absent opener", MatchRecord(3, 7777, 5, 0, 0, 0), "", 5, false},
  };
  for (const auto& c : cases) {
    Event(FBytes({31}) + c.records);
    ASSERT_NE(FamousMatchChooser, nullptr) << c.what;
    // Matches counts from 0, so index 2 is match 3 and index 8 is match 9.
    const auto& m = FamousMatchChooser->Matches;
    EXPECT_EQ(m[2].OpenerName, c.opener3) << c.what;
    EXPECT_EQ(m[2].Players, c.players3) << c.what;
    EXPECT_EQ(m[8].Open(), c.open9) << c.what;
    // The chooser has to be gone before the next row, because a list that arrives while one is
    // open is ignored and the old entries would be checked again.
    Tdov_SelFamousFight_Num::CloseWindow();
    handler.ApplyDeferred();
  }
  // A second list while the chooser is open changes nothing.
  Event(FBytes({31}) + MatchRecord(3, 9001, 0, 0, 0, 0));
  Event(FBytes({31}) + MatchRecord(3, 9002, 0, 0, 0, 0));
  EXPECT_EQ(FamousMatchChooser->Matches[2].OpenerName, "P9001");
}

TEST_F(FamousBattleTest, ChooserOpensJoinsAnOpenMatchAndRefusesAnUnopenedOne) {
  Event(FBytes({31}) + MatchRecord(3, 9001, 1, 0, 0, 0) + MatchRecord(5, 7777, 1, 0, 0, 0));
  Tdov_SelFamousFight_Num& w = *FamousMatchChooser;
  EXPECT_EQ(handler.ModalForm, &w);
  const int32_t joinX = w.Left + 30, joinY = w.Top + 60;
  // Option 2 joins the selected match; the press at Top + 42 further down opens a new one. At 17
  // pixels from the left edge the point is still outside the option.
  ASSERT_EQ(w.OptionAt(joinX, joinY), 2);
  EXPECT_EQ(w.OptionAt(w.Left + 17, joinY), 0);
  // Match 1 (selected at creation) and match 5 (its opener is elsewhere)
  // cannot be joined.
  for (uint8_t match : {1, 5}) {
    // The selection is set directly, and a refused press must leave the same window open, so the
    // loop can go on using w.
    w.SelectedMatch = match;
    w.MouseDown(0, joinX, joinY);
    EXPECT_EQ(Notices(), std::vector<std::string>{"尚未有人开启名门之战！"}) << int(match);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(FamousMatchChooser, &w);
  }
  // The list: a started match is refused, another is selected and the
  // list is let go.
  w.OpenMatchList();
  ASSERT_NE(RankPopup, nullptr);
  Tdov_RankPop& list = *RankPopup;
  // Match 7 was not in the message, so the flag is set by hand. List rows are 20 pixels high below
  // a 4-pixel edge: offset 4 + 20 * 6 + 2 falls in row 6, counted from 0, which is match 7.
  w.Matches[6].Started = 1;
  list.MouseDown(0, list.Left + 15, list.Top + 4 + 20 * 6 + 2);
  EXPECT_EQ(Notices(), std::vector<std::string>{"该场次已开战"});
  EXPECT_EQ(RankPopup, &list);
  list.MouseDown(0, list.Left + 15, list.Top + 4 + 20 * 2 + 2);
  EXPECT_EQ(w.SelectedMatch, 3);
  EXPECT_EQ(RankPopup, nullptr);
  w.MouseDown(0, joinX, joinY);
  EXPECT_EQ(Sent(), std::vector<std::string>{FBytes({0x31, 0x17, 3})});
  EXPECT_EQ(FamousMatchChooser, nullptr);

  // A list without records still brings up the chooser, and opening a match needs no selected
  // entry: the request carries no match number.
  Event(FBytes({31}));
  FamousMatchChooser->MouseDown(0, FamousMatchChooser->Left + 30, FamousMatchChooser->Top + 42);
  EXPECT_EQ(Sent(), std::vector<std::string>{FBytes({0x31, 0x16})});
  EXPECT_EQ(FamousMatchChooser, nullptr);
}

// ---- lobby ----

TEST_F(FamousBattleTest, OpenersLobbyStartsChangesTheFieldAndCancels) {
  Tdov_FamousFight& w = OpenOwnLobby();
  EXPECT_EQ(w.OpenerId, kOwnId);
  EXPECT_EQ(w.Match, 4);
  EXPECT_EQ(w.SecondsLeft, 120);
  EXPECT_EQ(handler.ModalForm, &w);
  // Rendering without a target still runs the part that updates the chosen camp and the visibility
  // of the buttons, which is what the next checks read.
  handler.Target = nullptr;
  w.Render(handler);
  EXPECT_EQ(w.ChosenCamp, 1) << "the opener stands in camp 1 without a press";
  EXPECT_EQ(w.JoinButton->Visible, 0);
  EXPECT_EQ(w.StartButton->Visible, 1);
  EXPECT_EQ(w.Marker->Visible, 1);

  // The field: the one shown sends nothing; the server's answer moves it.
  w.ChooseBattlefield(1750);
  EXPECT_TRUE(Sent().empty());
  w.ChooseBattlefield(1751);
  // The field goes out as 1751, low byte first, after match 4. Battlefield stays at 1 until
  // message 36 confirms the change.
  EXPECT_EQ(Sent(), std::vector<std::string>{FBytes({0x31, 0x1A, 4, 0xD7, 0x06})});
  EXPECT_EQ(w.Battlefield, 1);
  Event(FBytes({36}) + FLe(1751, 2));
  EXPECT_EQ(w.Battlefield, 2);
  EXPECT_EQ(Notices(), std::vector<std::string>{"开启人将战场变更为冰 原"});
  // 1750 and 1751 map to fields 1 and 2; 1752 is outside that range, so the field shown is kept.
  Event(FBytes({36}) + FLe(1752, 2));
  EXPECT_EQ(w.Battlefield, 2);

  // Start needs a member in camp 2 or 3.
  w.AddMember(1, 9001, "P9001");
  w.Start();
  EXPECT_EQ(Notices(), std::vector<std::string>{"其他阵营人数不足"});
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(FamousFightWindow, &w);
  // A second opening while the lobby is open changes nothing.
  Event(FBytes({32, 1, 7}) + FLe(30, 2));
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(w.Match, 4);
  w.AddMember(3, 9002, "P9002");
  w.Start();
  // The last byte tells a start (2) from a cancel (1), which closing the opener's lobby sends
  // below.
  EXPECT_EQ(Sent(), std::vector<std::string>{FBytes({0x31, 0x1B, 4, 2})});
  EXPECT_EQ(FamousFightWindow, nullptr);
  handler.ApplyDeferred();

  OpenOwnLobby();
  Tdov_FamousFight::CloseLobby();
  EXPECT_EQ(Sent(), std::vector<std::string>{FBytes({0x31, 0x1B, 4, 1})});
  EXPECT_EQ(FamousFightWindow, nullptr);
  // Results 2 and 3 carry no match or time, and each yields just a notice.
  for (const auto& [result, notice] : {std::pair{2, "名门之战场次已满"}, std::pair{3, "不合法"}}) {
    Event(FBytes({32, result}));
    EXPECT_EQ(Notices(), std::vector<std::string>{notice});
  }
}

TEST_F(FamousBattleTest, MembersLobbyJoinsLeavesAndSendsNothingWithoutACamp) {
  // The records put 9001 and 7777 into camp 2. Camp 4 is invalid and stops the reading, so 9003,
  // which would otherwise take the first place of camp 1, is never added.
  Tdov_FamousFight& w = JoinLobby(FLe(9001, 4) + FBytes({2}) + FLe(7777, 4) + FBytes({2}) + FLe(9002, 4) +
                                  FBytes({4}) + FLe(9003, 4) + FBytes({1}));
  EXPECT_EQ(w.Camps[1][0].Name, "P9001");
  EXPECT_EQ(w.Camps[1][1].Id, 7777);
  EXPECT_EQ(w.Camps[1][1].Name, "") << "not on the map";
  EXPECT_EQ(w.Camps[0][0].Id, 0) << "camp 4 ended the records";
  handler.Target = nullptr;
  w.Render(handler);
  EXPECT_EQ(w.ChosenCamp, 0);
  EXPECT_EQ(w.StartButton->Visible, 0);
  // The opener's buttons do nothing for a member.
  w.ChooseBattlefield(1751);
  // Camp 2 has members, so an opener's Start would go through here. That no request is queued
  // therefore comes from the own character not being the opener.
  w.AddMember(2, 9004, "P9004");
  w.Start();
  EXPECT_TRUE(Sent().empty());
  // Closing without a camp sends nothing.
  Tdov_FamousFight::CloseLobby();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(FamousFightWindow, nullptr);
  handler.ApplyDeferred();

  Tdov_FamousFight& v = JoinLobby();
  v.Join();
  // Joining without a choice is still sent, with camp 0, and the lobby stays open for the second
  // try.
  EXPECT_EQ(Sent(), std::vector<std::string>{FBytes({0x31, 0x18, 2, 0})});
  v.ChooseCamp(3);
  v.Join();
  EXPECT_EQ(Sent(), std::vector<std::string>{FBytes({0x31, 0x18, 2, 3})});
  // The server's answer, not the press on Join, changes the buttons: Join disappears, and of the
  // two camp buttons checked only the joined camp's stays.
  Event(FBytes({34, 1}) + FLe(kOwnId, 4) + FBytes({3}));
  EXPECT_EQ(Notices(), std::vector<std::string>{"Me已加入"});
  EXPECT_EQ(v.JoinButton->Visible, 0);
  EXPECT_EQ(v.CampButtons[0]->Visible, 0);
  EXPECT_EQ(v.CampButtons[2]->Visible, 1);
  v.Leave();
  EXPECT_EQ(Sent(), std::vector<std::string>{FBytes({0x31, 0x19, 2})});
  EXPECT_EQ(FamousFightWindow, nullptr);
}

TEST_F(FamousBattleTest, JoinsIntoAFullCampAndLeavesFromTwoCamps) {
  Tdov_FamousFight& w = JoinLobby();
  // Eight members, ids 100 to 107, fill camp 1. The check on place 7 below shows that the dropped
  // ninth does not overwrite the last one.
  for (int i = 0; i < 8; ++i) w.AddMember(1, 100 + i, "m");
  // The own join into the full camp is dropped without a notice, but the
  // own buttons are hidden all the same.
  Event(FBytes({34, 1}) + FLe(kOwnId, 4) + FBytes({1}));
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(w.JoinButton->Visible, 0);
  EXPECT_EQ(w.CampButtons[0]->Visible, 1);
  EXPECT_EQ(w.CampButtons[1]->Visible, 0);
  EXPECT_EQ(w.Camps[0][7].Id, 107);
  const struct {
    int result;
    std::vector<std::string> notices;
  } refusals[] = {{2, {"此阵营人数已满"}}, {3, {"此场次已开战"}}, {4, {}}};
  // Refusals consist of the result byte alone; result 4 passes without a notice.
  for (const auto& r : refusals) {
    Event(FBytes({34, r.result}));
    EXPECT_EQ(Notices(), r.notices) << r.result;
  }
  Event(FBytes({34, 1}) + FLe(9001, 4) + FBytes({2}));
  // A second join does not take the member out of the first camp, so 9001 now stands in camps 2
  // and 3. The leave message clears both places and gives one notice for each.
  Event(FBytes({34, 1}) + FLe(9001, 4) + FBytes({3}));
  Notices();
  Event(FBytes({35}) + FLe(9001, 4));
  EXPECT_EQ(Notices(), (std::vector<std::string>{"P9001已离开", "P9001已离开"}));
  EXPECT_EQ(w.Camps[1][0].Id, 0);
  EXPECT_EQ(w.Camps[2][0].Id, 0);
  Event(FBytes({37}));
  EXPECT_EQ(Notices(), std::vector<std::string>{"场次关闭"});
  EXPECT_EQ(FamousFightWindow, nullptr);
  // Without a lobby 34..36 change nothing.
  Event(FBytes({34, 1}) + FLe(9001, 4) + FBytes({2}));
  Event(FBytes({35}) + FLe(9001, 4));
  Event(FBytes({36}) + FLe(1750, 2));
  EXPECT_TRUE(Notices().empty());
  // Result 1 must be followed by a four-byte id, but one byte is left. The read throws even though
  // no lobby is open, so the payload is parsed before the window matters.
  EXPECT_THROW(DispatchFamousMessage(FBytes({34, 1, 1})), RangeError);
}

TEST_F(FamousBattleTest, CountdownStepsOncePerSecondAndTurnsRedBelowAMinute) {
  // The border lies between 60 and 59: exactly one minute still has the colour of the longer
  // times.
  const struct {
    int32_t seconds;
    const char* text;
    uint16_t colour;
  } cases[] = {{61, "离开战时间剩余:1分1秒", 0x001F},
               {60, "离开战时间剩余:1分0秒", 0x001F},
               {59, "离开战时间剩余:0分59秒", 0xFFFF},
               {0, "离开战时间剩余:0分0秒", 0xFFFF}};
  for (const auto& c : cases) {
    EXPECT_EQ(Tdov_FamousFight::CountdownText(c.seconds), c.text);
    EXPECT_EQ(Tdov_FamousFight::CountdownColour(c.seconds), c.colour) << c.seconds;
  }
  Tdov_FamousFight& w = OpenOwnLobby();
  w.SecondsLeft = 2;
  w.LastTick = 1000;
  w.StepCountdown(2000);
  EXPECT_EQ(w.SecondsLeft, 2) << "1,000 ms are not more than a second";
  w.StepCountdown(9000);
  EXPECT_EQ(w.SecondsLeft, 1) << "one second per step at most";
  // This call comes 1,001 ms after the previous one, just past the limit, and takes the count from
  // 1 to 0. The call at 20000 is late enough for another step, yet the count must not go below 0.
  w.StepCountdown(10001);
  w.StepCountdown(20000);
  EXPECT_EQ(w.SecondsLeft, 0);
}

// ---- spoils windows ----

TEST_F(FamousBattleTest, CharacterChooserChargesItsPriceAndPagesWrap) {
  // The price depends on the character: 199 is too little for character 1, selected at first, but
  // is enough for character 10 further down, with the balance unchanged.
  role.BattleSpoils = 199;
  OpenFamousServiceWindow("Tdov_FamousSelNpc", 0, 0);
  ASSERT_NE(FamousCharacterChooser, nullptr);
  Tdov_FamousSelNpc& w = *FamousCharacterChooser;
  EXPECT_EQ(handler.ModalForm, &w);
  w.Confirm();
  EXPECT_EQ(Notices(), std::vector<std::string>{"战利金金额不足"});
  EXPECT_TRUE(Sent().empty());
  // A press at y 150 turns back and one at 390 turns forward, both wrapping over three pages: 1,
  // 3, 2, then 3, 1. These are screen positions, not offsets from the window.
  const struct {
    int32_t x, y;
    uint8_t page;
  } turns[] = {{650, 150, 3}, {650, 150, 2}, {650, 390, 3}, {650, 390, 1}};
  for (const auto& t : turns) {
    w.MouseDown(0, t.x, t.y);
    EXPECT_EQ(w.Page, t.page);
  }
  w.MouseDown(0, 650, 390);  // page 2: characters 10..18
  // Rows are 25 pixels high and count from 1, so this is row 1. A name takes 16 pixels per
  // character with its right edge included: for "F10" offset 80 + 48 hits and one pixel more
  // misses, leaving the selection alone.
  const int32_t rowY = w.Top + 80 + 25 + 3;
  w.MouseDown(0, w.Left + 80 + 16 * 3 + 1, rowY);  // right of "F10"
  EXPECT_EQ(w.SelectedCharacter, 1);
  w.MouseDown(0, w.Left + 80 + 16 * 3, rowY);
  EXPECT_EQ(w.SelectedCharacter, 10);
  w.MouseDown(0, 650, 390);  // page 3: two rows
  // With nine rows to a page, row 2 of page 3 is 2 * 9 + 2 = 20, the last character. Rows beyond
  // it give 0.
  EXPECT_EQ(w.CharacterOfRow(2), 20);
  EXPECT_EQ(w.CharacterOfRow(3), 0);
  w.Confirm();
  EXPECT_EQ(Sent(), std::vector<std::string>{FBytes({0x31, 0x1C, 0x02, 0x99, 0xE2})});
  EXPECT_EQ(FamousCharacterChooser, nullptr);
  // The figure steps once per call, after 150 ms, through 0..6.
  Tdov_FamousSelNpc probe;
  probe.AnimTick = 0;
  probe.StepFigure(150);
  EXPECT_EQ(probe.AnimFrame, 0);
  // Calls come at 151, 302 and so on, each 151 ms after the last and so just over the limit. Seven
  // steps lead through frame 6 and back to 0.
  for (uint32_t t = 151, i = 1; i <= 7; ++i, t += 151) probe.StepFigure(t);
  EXPECT_EQ(probe.AnimFrame, 0);
}

TEST_F(FamousBattleTest, ShopItemGoesOntoTheShortcutBarWithThePurchase) {
  OpenFamousServiceWindow("Tdov_Famous_BuyItem", 0, 0);
  ASSERT_NE(FamousItemShop, nullptr);
  Tdov_Famous_BuyItem& w = *FamousItemShop;
  EXPECT_EQ(w.Names[5], "PillOfPower");
  w.Buy();
  EXPECT_TRUE(Sent().empty()) << "nothing selected";
  // Entry 6 is the second of the right column; its press area ends at
  // 200 + 16 x the name's length.
  const int32_t x = w.Left + 270, y = w.Top + 53 + 70 + 2;
  EXPECT_EQ(w.EntryAt(x, y), 6);
  EXPECT_EQ(w.EntryAt(w.Left + 200 + 16 * 11 + 1, y), 0) << "right of the name";
  w.MouseDown(0, x, y);
  // The price is 300: one less is refused with the window left open, and the exact amount is
  // enough.
  role.BattleSpoils = 299;
  w.Buy();
  EXPECT_EQ(Notices(), std::vector<std::string>{"战利金金额不足"});
  role.BattleSpoils = 300;
  w.Buy();
  EXPECT_EQ(Sent(), std::vector<std::string>{FBytes({0x31, 0x1C, 0x03, 0x2A, 0x6E})});
  EXPECT_EQ(FamousItemShop, nullptr);
  EXPECT_EQ(ShortcutItem(settings), 28202) << "with the request, before the server's answer";
  // Message 39 sets the spoils to the amount it carries, here 0, and leaves the shortcut as the
  // purchase put it.
  Event(FBytes({39}) + FLe(0, 2));
  EXPECT_EQ(role.BattleSpoils, 0);
  EXPECT_EQ(ShortcutItem(settings), 28202);
}

// ---- kill board, marks and shields ----

TEST_F(FamousBattleTest, KillBoardKeepsEightEntriesAndUpdatesARepeatedId) {
  std::string records;
  // Nine ids meet eight places, so 9009 is dropped. The repeated 9002 after it still updates its
  // count to 99, which shows that a full board does not end the reading. The two trailing bytes
  // are too short for a six-byte record and are ignored.
  for (int i = 0; i < 9; ++i) records += FLe(9001 + i, 4) + FLe(10 + i, 2);
  Event(FBytes({38}) + records + FLe(9002, 4) + FLe(99, 2) + FBytes({1, 2}));
  EXPECT_EQ(role.KillList[1].Name, "P9001");
  EXPECT_EQ(role.KillList[2].Count, 99);
  EXPECT_EQ(role.KillList[8].Id, 9008);
  EXPECT_EQ(role.KillList[5].Name, "") << "not on the map";
  for (size_t i = 1; i <= 8; ++i) EXPECT_NE(role.KillList[i].Id, 9009);
  // Spoils, leaving, the flags.
  Event(FBytes({40}) + FLe(9003, 4));
  // An id that is not on the map gives no notice, so the five messages here yield four.
  Event(FBytes({40}) + FLe(7777, 4));
  Event(FBytes({41}));
  Event(FBytes({46, 1}));
  Event(FBytes({46, 2}));
  EXPECT_EQ(Notices(), (std::vector<std::string>{"P9003离开战斗", "人数不足，或不合理", "此战役上限人数已满",
                                                 "此场次已开战"}));
  Event(FBytes({42}));
  EXPECT_EQ(OwnRoleBattle.MountByte, 1);
  // This global is not reset by the fixture's destructor, so the test puts it back itself.
  OwnRoleBattle.MountByte = 0;
}

TEST_F(FamousBattleTest, MarksShieldsLossesAndHitsOfTheFighters) {
  // A 13-byte record of message 79. For a status with a shield, a, b and c end up in MountSprite,
  // MountLife and MountWord.
  const auto mark = [](int32_t id, int status, uint16_t a, int32_t b, uint16_t c) {
    return FLe(static_cast<uint32_t>(id), 4) + FBytes({status}) + FLe(a, 2) + FLe(static_cast<uint32_t>(b), 4) +
           FLe(c, 2);
  };
  // Without a fight the marks change nothing.
  Event(FBytes({79}) + mark(9001, 3, 5, 500, 1));
  Event(FBytes({88, 1}));
  TBX_Fight& f = StartFight({kOwnId, 9001, 9002});
  Human& other = f.People[1];
  Event(FBytes({79}) + mark(9001, 2, 5, 500, 1));
  EXPECT_EQ(other.StatusMarks[2], 1);
  EXPECT_EQ(other.MountLife, 0) << "status 2 leaves the shield";
  // Statuses 3 and 4 bring a shield. The own character's mark is kept in the fight's
  // OwnStatusMarks, while other fighters hold theirs in StatusMarks. Status 5 is out of range and
  // stops the reading, so the valid record after it has no effect.
  Event(FBytes({79}) + mark(9001, 3, 5, 500, 7) + mark(kOwnId, 4, 6, 80, 0) + mark(9002, 5, 1, 1, 1) +
        mark(9002, 3, 1, 1, 1));
  EXPECT_EQ(other.MountSprite, 5);
  EXPECT_EQ(other.MountLife, 500);
  EXPECT_EQ(other.MountWord, 7);
  EXPECT_EQ(f.OwnStatusMarks[4], 1);
  EXPECT_EQ(f.Own().MountLife, 80);
  EXPECT_EQ(f.People[2].MountLife, 0) << "status 5 ended the message";

  // 9 is a marker value: had the raise from 500 to 600 started the display, the frame would be 0.
  // The drop from 600 to 450 does restart it and shows the difference, 150.
  other.EffectFrameF = 9;
  Event(FBytes({81}) + FLe(9001, 4) + FLe(600, 4));
  EXPECT_EQ(other.MountLife, 600);
  EXPECT_EQ(other.EffectFrameF, 9) << "a raise starts no loss display";
  EXPECT_EQ(other.EffectValueF2, 0);
  Event(FBytes({81}) + FLe(9001, 4) + FLe(450, 4));
  EXPECT_EQ(other.EffectFrameF, 0);
  EXPECT_EQ(other.EffectValueF2, 150);

  // Both fighters start the effect at frame 1, but only the second id in the message receives the
  // value.
  Event(FBytes({84}) + FLe(kOwnId, 4) + FLe(9002, 4) + FLe(321, 4));
  EXPECT_EQ(f.Own().EffectFrameG, 1);
  EXPECT_EQ(f.Own().EffectValueG, 0);
  EXPECT_EQ(f.People[2].EffectFrameG, 1);
  EXPECT_EQ(f.People[2].EffectValueG, 321);

  // Each record is an id, a status and a mode. Mode 2 removes the mark together with the shield,
  // mode 1 the mark alone.
  Event(FBytes({85}) + FLe(9001, 4) + FBytes({3, 2}) + FLe(kOwnId, 4) + FBytes({4, 1}));
  EXPECT_EQ(other.StatusMarks[3], 0);
  EXPECT_EQ(other.MountLife, 0);
  EXPECT_EQ(f.OwnStatusMarks[4], 0);
  EXPECT_EQ(f.Own().MountLife, 80) << "mode 1 keeps the shield";

  // 7777 is not in the fight, and its record is passed over without an error.
  Event(FBytes({87}) + FLe(9002, 4) + FBytes({2}) + FLe(7777, 4) + FBytes({1}));
  EXPECT_EQ(f.People[2].EventState, 2);
  Event(FBytes({88, 1}));
  EXPECT_EQ(f.SleepMark, 1);
  EXPECT_THROW(DispatchFamousMessage(FBytes({81, 1, 2})), RangeError);
}

// ---- role-battle chooser ----

TEST_F(FamousBattleTest, RoleBattleChooserSendsTheCharacterAndSide) {
  OpenFamousServiceWindow("TEminentFight_SelectNpc", 2, 0);
  ASSERT_NE(RoleBattleChooser, nullptr);
  TEminentFight_SelectNpc& w = *RoleBattleChooser;
  EXPECT_EQ(handler.ModalForm, &w);
  // Turning back from page 1 wraps to page 3. With the last argument 0 there are 21 characters, so
  // that page has three rows.
  w.MouseDown(0, 650, 150);  // page 3: characters 19..21
  EXPECT_EQ(w.CharacterOfRow(3), 21);
  EXPECT_EQ(w.CharacterOfRow(4), 0);
  // The press lands on the right edge of the 14-character name, 16 * 14 pixels from its start,
  // which still counts as a hit.
  w.MouseDown(0, w.Left + 80 + 16 * 14, w.Top + 80 + 25 + 2);
  EXPECT_EQ(w.SelectedCharacter, 19);
  w.Confirm();
  // Character 19 is sent as its own number, 0x13. Character 23 in the second part goes out as
  // 0x2A, which is 42, so the number on the window is not the one to expect in each request.
  EXPECT_EQ(Sent(), std::vector<std::string>{FBytes({0x9B, 0x1A, 0x13, 0x02, 0x01})});
  EXPECT_EQ(Notices(), std::vector<std::string>{"加入了《GroupB》"});
  EXPECT_EQ(RoleBattleChooser, nullptr);

  // With the last argument 1 the window offers characters 22 and 23 instead. They fit on one page,
  // so both page presses leave it at 1 and the label reads "1/1".
  OpenFamousServiceWindow("TEminentFight_SelectNpc", 2, 1);
  TEminentFight_SelectNpc& c = *RoleBattleChooser;
  EXPECT_EQ(c.SelectedCharacter, 22);
  std::vector<std::string> texts;
  // The observer is global and captures a local vector by reference, so it has to be cleared
  // before the test returns. The same goes for handler.Target, which points to the local surface.
  WidgetTextObserver = [&texts](const WidgetTextDraw& d) { texts.push_back(d.Text); };
  Surface target(800, 600);
  for (int32_t y : {150, 390}) c.MouseDown(0, 650, y);
  handler.Target = &target;
  c.Render(handler);
  handler.Target = nullptr;
  WidgetTextObserver = nullptr;
  EXPECT_EQ(c.Page, 1);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "1/1"), texts.end());
  c.MouseDown(0, c.Left + 82, c.Top + 80 + 50 + 2);
  EXPECT_EQ(c.SelectedCharacter, 23);
  c.Confirm();
  EXPECT_EQ(Sent(), std::vector<std::string>{FBytes({0x9B, 0x1A, 0x2A, 0x01, 0x02})});
  EXPECT_EQ(Notices(), std::vector<std::string>{"您扮演Role23"});
}

TEST_F(FamousBattleTest, CastFileRoundTripsAndRefusesDamage) {
  const FamousCastTexts t = TestCast();
  const std::vector<uint8_t> bytes = WriteFamousCast(t);
  FamousCastTexts back;
  std::string error;
  ASSERT_TRUE(ReadFamousCast(bytes.data(), bytes.size(), "cast", back, error)) << error;
  EXPECT_EQ(back.Roles[18].Name, "LongRoleName19");
  EXPECT_EQ(back.ContestTitle, "Contest");
  std::vector<uint8_t> longer = bytes;
  longer.push_back(0);
  std::vector<uint8_t> tooLong = bytes;
  tooLong[0] = 31;
  // The three damaged copies are one byte short, one byte long, and one whose first byte is 31. A
  // refused read must leave the caller's texts alone, which the "kept" title shows.
  for (const auto& damaged : {std::vector<uint8_t>(bytes.begin(), bytes.end() - 1), longer, tooLong}) {
    FamousCastTexts out;
    out.ContestTitle = "kept";
    EXPECT_FALSE(ReadFamousCast(damaged.data(), damaged.size(), "cast", out, error));
    EXPECT_EQ(out.ContestTitle, "kept");
  }
  FamousCastTexts bad;
  bad.Groups[0] = std::string(31, 'x');
  EXPECT_THROW(WriteFamousCast(bad), std::invalid_argument);
  // The battle's role names are cut to their 9-byte field.
  FillRoleBattleTable();
  // The table is filled from the cast set by the fixture, and its size is asserted before entry 18
  // is read. Byte 0 of an entry is the name's length: the 14 characters of role 19 become 9.
  ASSERT_EQ(RoleBattleTable.size(), 23u);
  EXPECT_EQ(RoleBattleTable[18][0], 9);
  EXPECT_EQ(RoleBattleSpeed(22), 6);
  EXPECT_EQ(RoleBattleLife(22), 90000);
}

}  // namespace
