// The game hall's lobby and pop-up on the paths the other hall tests leave
// out (a closed table, leaving a seat, private seats, paging, the roster's
// figures, the pop-up's steps and texts); the spot-the-difference stages,
// hints and closing wait; the flies' fall and walls; and the catching
// game's catch area, drifting catches and first steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "games/casino/mir_casino.h"
#include "games/mini_game.h"
#include "games/ranto_finderror.h"
#include "games/tz_flapfly.h"
#include "games/vy_carvebee.h"
#include "games/vrn_catchmanhandle.h"
#include "platform/clock.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "stage/service_message_fixture.h"
#include "ui/gk_editor.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_memo.h"
#include "windows/gk_controlform.h"
#include "demo_puzzle_games.h"
#include "support/temp_dir.h"

namespace {

// Plays both sides of the hall: Send184 delivers what the server would say, PressSlot and the
// click calls act for the player, and Table152 collects what the client sent in reply. The lobby,
// the pop-up and the two shared boxes are reached through globals, so each test has to leave them
// empty for the next one.
class LobbyCases : public ServiceMessageTest {
 protected:
  static constexpr int32_t kLiuId = 70003;
  LobbyCases() {
    SharedConfirmBox = &confirm;
    SharedTextPrompt = &prompt;
    handler.AddForm(&confirm);
    handler.AddForm(&prompt);
    // The own character and 柳青 get player records here, so their ids can be resolved to names. An
    // id without a record, such as 4444 in later tests, stays a bare number.
    players.GetByIndex(players.AddPlayer(kLiuId))->SetName("柳青");
    players.GetByIndex(players.AddPlayer(kOwnId))->SetName("me");
  }
  ~LobbyCases() override {
    // The windows go first and the deferred changes are applied while both boxes still exist. The
    // boxes are members of this class, so they must leave the handler and the shared pointers
    // before they are destroyed.
    FreeGameHallWindows();
    handler.ApplyDeferred();
    handler.RemoveForm(&confirm);
    handler.RemoveForm(&prompt);
    SharedConfirmBox = nullptr;
    SharedTextPrompt = nullptr;
  }
  bool Send184(int sub, const std::string& body = {}) { return Send(184, Bt(sub) + body); }
  // Builds one table record. Kind 3 has neither chips nor stake, and kinds 5 and 6 write the stake
  // differently from kinds 1, 2 and 4. The kind itself is not written, so it must match the
  // lobby's. The caller decides how many seat ids follow: message 32 lists the whole table,
  // message 35 just the host.
  static std::string Rec(int kind, int table, int status, int time, int chips, int32_t stake, const std::string& msg,
                         std::vector<int32_t> seats) {
    std::string r = Bt(table) + Bt(status) + Bt(time);
    if (kind != 3) r += Bt(chips) + (kind == 5 || kind == 6 ? Bt(stake) : I(stake));
    r += Bt(static_cast<int>(msg.size())) + msg;
    for (int32_t id : seats) r += I(id);
    return r;
  }
  TMir_Casino& Enter(int kind, const std::string& records = {}) {
    // The records do not name their kind, so the pending value has to be set before the message
    // arrives; it tells the handler which hall is being entered.
    command.PendingValue = kind;
    EXPECT_TRUE(Send184(32, records));
    EXPECT_NE(CasinoLobby, nullptr);
    return *CasinoLobby;
  }
  // Slots count from 1, four to a row, 117 apart across and 136 down. Slot 6 gives column 1, row
  // 1, which is the point (167, 196) inside the lobby.
  void PressSlot(int s) {
    const int c = (s - 1) % 4, r = (s - 1) / 4;
    CasinoLobby->MouseDown(0, CasinoLobby->Left + 50 + 117 * c, CasinoLobby->Top + 60 + 136 * r);
  }
  // Draining empties the queue, so a bare call also serves to discard earlier traffic before a
  // check. Messages that do not start with 152 are dropped. The cast to uint8_t is needed because
  // a signed char holding 152 would compare as negative.
  std::vector<std::string> Table152() {
    std::vector<std::string> out;
    for (const std::string& m : Drain())
      if (!m.empty() && static_cast<uint8_t>(m[0]) == 152) out.push_back(m);
    return out;
  }
  static std::string M(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s.push_back(static_cast<char>(b));
    return s;
  }
  // OkClick may close this pop-up and open the next step. Applying the deferred changes completes
  // that, so the caller can look at CasinoMenu straight away.
  void Type(const std::string& text) {
    ASSERT_NE(CasinoMenu, nullptr);
    ASSERT_NE(CasinoMenu->Editor, nullptr);
    CasinoMenu->Editor->SetText(text);
    CasinoMenu->OkClick();
    handler.ApplyDeferred();
  }
  // Sits the own character at table t of the lobby (a public table).
  void SitDown(TMir_Casino& lobby, int kind, int slot) {
    // The slot number is also sent as the table number, which holds on page 1 only. The request is
    // drained, then answer 36 accepts the join and message 37 actually fills the seat.
    PressSlot(slot);
    ASSERT_EQ(lobby.SitDownActive, 1);
    lobby.SitDownClick();
    Table152();
    ASSERT_TRUE(Send184(36, Bt(1)));
    ASSERT_TRUE(Send184(37, Bt(kind) + Bt(slot) + I(kOwnId)));
  }

  Tgk_OKCancelForm confirm;
  Tgk_TextInputForm prompt;
};

// ---- the lobby -------------------------------------------------------------------

TEST_F(LobbyCases, AClosedTableIsEmptiedAndASeatedPlayerAsksForThePageAgain) {
  TMir_Casino& lobby = Enter(1, Rec(1, 3, 2, 10, 1, 500, "hi", {kFriendId, 0}));
  ASSERT_TRUE(Send184(41, Bt(1) + I(kFriendId) + I(kLiuId)));
  ASSERT_EQ(lobby.Players, (std::vector<std::string>{"friend", "柳青"}));
  PressSlot(3);
  ASSERT_EQ(lobby.SelectedTable, 3);
  ASSERT_EQ(lobby.SitDownActive, 1);
  // The body is kind, then table. The lobby shows kind 1, so this message for kind 2 must leave
  // even a table with the same number alone.
  ASSERT_TRUE(Send184(40, Bt(2) + Bt(3)));
  EXPECT_EQ(lobby.Tables[3].Status, 2) << "another kind's close is ignored";
  EXPECT_TRUE(Table152().empty());

  ASSERT_TRUE(Send184(40, Bt(1) + Bt(3)));
  EXPECT_EQ(lobby.Players, std::vector<std::string>{"柳青"}) << "the host leaves the player list";
  // The bytes after 152, 22 are the kind and the page, so this asks for page 1 of kind 1 again. It
  // is sent because the player had this table selected without being its host.
  EXPECT_EQ(Table152(), std::vector<std::string>{M({152, 22, 1, 1})});
  const LobbyTable& t = lobby.Tables[3];
  EXPECT_EQ(t.Status, 0);
  EXPECT_EQ(t.SeatCount, 0);
  EXPECT_EQ(t.HostName, "");
  EXPECT_EQ(t.SeatIds, (std::array<int32_t, 4>{}));
  EXPECT_EQ(t.TimeSetting, 0);
  EXPECT_EQ(t.Description, "");
  EXPECT_EQ(t.ChipsKind, 1) << "the chips kind stays";
  // Tables is indexed by the table number itself and Slots from zero, so table 3 on page 1 is
  // Slots[2]. Both copies have to be cleared.
  const LobbyPageSlot& s = lobby.Slots[2];
  EXPECT_EQ(s.Status, 0);
  EXPECT_EQ(s.SeatCount, 0);
  EXPECT_EQ(s.Seats[0].Id, 0);
  EXPECT_EQ(s.Seats[0].Name, "");
  EXPECT_EQ(lobby.SelectedTable, 0);
  EXPECT_EQ(lobby.SitDownActive, 0);
  EXPECT_EQ(lobby.LobbyFree, 1);
}

TEST_F(LobbyCases, TheHostsOwnClosedTableForgetsTheStoredSettingsWithoutARequest) {
  TMir_Casino& lobby = Enter(1);
  // This is the state a host is in after sending his table settings: they are stored and the lobby
  // is busy until an answer comes.
  lobby.SettingsStored = 1;
  lobby.LobbyFree = 0;
  // The record's host is the own character, which is why the lobby takes table 5 as the joined
  // one.
  ASSERT_TRUE(Send184(35, Bt(1) + Bt(1) + Rec(1, 5, 2, 10, 1, 500, "m", {kOwnId})));
  ASSERT_EQ(lobby.JoinedTable, 5);
  Table152();
  ASSERT_TRUE(Send184(40, Bt(1) + Bt(5)));
  EXPECT_EQ(lobby.SettingsStored, 0);
  EXPECT_TRUE(Table152().empty()) << "the host's own table: no page request";
  EXPECT_EQ(lobby.SelectedTable, 0);
  EXPECT_EQ(lobby.StartActive, 0);
  EXPECT_EQ(lobby.LobbyFree, 1);
  EXPECT_EQ(lobby.Tables[5].Status, 0);
}

TEST_F(LobbyCases, LeavingASeatOrTheOwnTable) {
  TMir_Casino& lobby = Enter(2, Rec(2, 1, 2, 10, 1, 0, "", {kLiuId, 0}));
  lobby.LeaveClick();
  EXPECT_TRUE(Table152().empty()) << "no table selected";
  SitDown(lobby, 2, 1);
  ASSERT_EQ(lobby.Tables[1].SeatIds[1], kOwnId);
  ASSERT_EQ(lobby.SelectedTable, 1);
  lobby.LeaveClick();
  // The bytes after 152, 24 are kind and table. The seat, the slot and the selection below are
  // cleared at once, without waiting for a server message.
  EXPECT_EQ(Table152(), std::vector<std::string>{M({152, 24, 2, 1})});
  EXPECT_EQ(lobby.Tables[1].SeatIds[1], 0);
  EXPECT_EQ(lobby.Slots[0].Seats[1].Id, 0);
  EXPECT_EQ(lobby.Slots[0].Seats[1].Name, "");
  EXPECT_EQ(lobby.Slots[0].Seats[1].Profession, 0);
  // OwnSeatNames leaves out the host, so entry 0 belongs to SeatIds[1], the second seat.
  EXPECT_EQ(lobby.OwnSeatNames[0], "");
  EXPECT_EQ(lobby.SelectedTable, 0);
  EXPECT_EQ(lobby.JoinedTable, 0);
  EXPECT_EQ(lobby.LobbyFree, 1);

  // The host's leave closes his table.
  ASSERT_TRUE(Send184(35, Bt(1) + Bt(2) + Rec(2, 6, 2, 10, 1, 0, "", {kOwnId})));
  ASSERT_EQ(lobby.JoinedTable, 6);
  Table152();
  // For a host the same click sends 28 in place of 24, again with kind and table.
  lobby.LeaveClick();
  EXPECT_EQ(Table152(), std::vector<std::string>{M({152, 28, 2, 6})});
  EXPECT_EQ(lobby.JoinedTable, 0);
}

TEST_F(LobbyCases, TheServerUnseatingTheOwnCharacterFreesTheLobby) {
  TMir_Casino& lobby = Enter(2, Rec(2, 1, 2, 10, 1, 0, "", {kLiuId, 0}));
  SitDown(lobby, 2, 1);
  // Set to busy by hand, so that the 1 expected below can only come from handling the message.
  lobby.LobbyFree = 0;
  ASSERT_TRUE(Send184(38, Bt(2) + Bt(1) + I(kOwnId)));
  EXPECT_EQ(lobby.Tables[1].SeatIds[1], 0);
  EXPECT_EQ(lobby.Slots[0].Seats[1].Id, 0);
  EXPECT_EQ(lobby.OwnSeatNames[0], "");
  EXPECT_EQ(lobby.SelectedTable, 0);
  EXPECT_EQ(lobby.LobbyFree, 1);
}

TEST_F(LobbyCases, APrivateSeatSendsTheFirstSixCharactersOfTheAnswer) {
  const struct {
    bool ok;
    const char* answer;
    std::vector<std::string> sent;
  } cases[] = {
      {true, "abcdefgh", {M({152, 26, 1, 2}) + "abcdef"}},
      {true, "ab", {M({152, 26, 1, 2}) + "ab    "}},
      {false, "abcdef", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // Status 3 makes the table private. With status 2, as in the other tests, sitting down does
    // not stop for a pass code.
    TMir_Casino& lobby = Enter(1, Rec(1, 2, 3, 10, 1, 5, "", {kLiuId, 0}));
    PressSlot(2);
    ASSERT_EQ(lobby.SitDownActive, 1);
    lobby.SitDownClick();
    EXPECT_TRUE(Table152().empty()) << "the pass code first";
    EXPECT_EQ(prompt.Prompt, "请输入该桌通行密码");
    lobby.PassCodeEntered(c.ok, c.answer);
    EXPECT_EQ(Table152(), c.sent);
    // An accepted prompt keeps the lobby busy until the server answers, while a cancelled one
    // frees it at once and joins no table.
    EXPECT_EQ(lobby.LobbyFree, c.ok ? 0 : 1);
    EXPECT_EQ(lobby.JoinedTable, c.ok ? 2 : 0);
    // The lobby is torn down in every round, so the next Enter starts from a fresh one.
    FreeGameHallWindows();
    handler.ApplyDeferred();
  }
}

TEST_F(LobbyCases, PagingEmptiesTheNewPagesTablesAndKeepsTheirChips) {
  // A page shows eight tables, so table 9 is the first slot of page 2. Its record is stored even
  // though page 1 is on show.
  TMir_Casino& lobby = Enter(1, Rec(1, 9, 2, 10, 2, 5, "x", {kFriendId, 0}) + Rec(1, 1, 2, 10, 1, 5, "", {kLiuId, 0}));
  ASSERT_EQ(lobby.Tables[9].Status, 2);
  lobby.NextPageClick();
  EXPECT_EQ(lobby.Page, 2);
  // The tables of the new page are emptied together with this request, so old entries are not
  // shown while the answer is on its way.
  EXPECT_EQ(Table152(), std::vector<std::string>{M({152, 22, 1, 2})});
  EXPECT_EQ(lobby.Tables[9].Status, 0);
  EXPECT_EQ(lobby.Tables[9].HostName, "");
  EXPECT_EQ(lobby.Tables[9].SeatIds[0], 0);
  EXPECT_EQ(lobby.Tables[9].Description, "");
  EXPECT_EQ(lobby.Tables[9].ChipsKind, 2);
  EXPECT_EQ(lobby.Tables[1].Status, 2) << "the page left keeps its tables";
  // The answer for page 2 fills slot 1 from table 9.
  ASSERT_TRUE(Send184(32, Rec(1, 9, 3, 7, 1, 5, "", {kFriendId, kLiuId})));
  EXPECT_EQ(lobby.Slots[0].Status, 3);
  EXPECT_EQ(lobby.Slots[0].Seats[1].Name, "柳青");
}

TEST_F(LobbyCases, ASeatTakenAtTheSelectedTableOffThePageStillFillsIt) {
  TMir_Casino& lobby = Enter(1, Rec(1, 3, 2, 10, 1, 5, "", {kOwnId, 0}));
  // The selection is what ties the player to table 3 once page 2, with tables 9 to 16, is on show.
  lobby.SelectedTable = 3;  // hosting table 3
  lobby.NextPageClick();
  ASSERT_EQ(lobby.Page, 2);
  ASSERT_TRUE(Send184(32, Rec(1, 3, 2, 10, 1, 5, "", {kOwnId, 0})));
  // The handler must work on the table's own data and the host's name strip here, since no slot on
  // page 2 stands for table 3.
  ASSERT_TRUE(Send184(37, Bt(1) + Bt(3) + I(kLiuId)));
  EXPECT_EQ(lobby.Tables[3].SeatIds[1], kLiuId);
  EXPECT_EQ(lobby.OwnSeatNames[0], "柳青");
  EXPECT_EQ(lobby.StartActive, 1) << "the host's table is full";
  for (const LobbyPageSlot& s : lobby.Slots) EXPECT_EQ(s.Seats[1].Id, 0) << "page 2 shows other tables";
  // Taking the seat back must undo the name and the start button too, as the table is no longer
  // full.
  ASSERT_TRUE(Send184(38, Bt(1) + Bt(3) + I(kLiuId)));
  EXPECT_EQ(lobby.Tables[3].SeatIds[1], 0);
  EXPECT_EQ(lobby.OwnSeatNames[0], "");
  EXPECT_EQ(lobby.StartActive, 0);
}

TEST_F(LobbyCases, SeatFiguresTakeTheRostersNameAndProfession) {
  const struct {
    // Codes 11 and 18 are shown as 1 and 8, and 138 and 145 as 128 and 135, so the second range in
    // each group loses 10. Codes 1, 4, 128 and 132 are already base codes and stay.
    uint8_t profession, shown;
  } cases[] = {{1, 1}, {4, 4}, {11, 1}, {18, 8}, {128, 128}, {132, 132}, {138, 128}, {145, 135}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.profession));
    // The record's figure code is its base profession code.
    Tgk_Player* friendPlayer = players.GetByIndex(players.IndexOfId(kFriendId));
    friendPlayer->Profession = c.profession;
    friendPlayer->Figure = c.profession;
    // Seat 1 holds a known player and seat 2 the id 4444, which has no record, so one table shows
    // both outcomes.
    TMir_Casino& lobby = Enter(1, Rec(1, 4, 2, 10, 1, 5, "", {kFriendId, 4444}));
    const LobbySeat& host = lobby.Slots[3].Seats[0];
    EXPECT_EQ(host.Name, "friend");
    EXPECT_EQ(host.Profession, c.shown);
    EXPECT_EQ(host.Frame, 0);
    // The delay is picked from a range, so just its limits are checked: 3000 up to, but not
    // including, 6000.
    EXPECT_GE(host.Delay, 3000);
    EXPECT_LT(host.Delay, 6000);
    const LobbySeat& stranger = lobby.Slots[3].Seats[1];
    EXPECT_EQ(stranger.Id, 4444) << "an unknown player keeps the seat";
    EXPECT_EQ(stranger.Name, "");
    EXPECT_EQ(stranger.Profession, 0);
    FreeGameHallWindows();
    handler.ApplyDeferred();
  }
}

TEST_F(LobbyCases, AnUnknownHostLeavesTheHostNameAsItWas) {
  TMir_Casino& lobby = Enter(1, Rec(1, 2, 2, 10, 1, 5, "", {kFriendId, 0}));
  ASSERT_EQ(lobby.Tables[2].HostName, "friend");
  // The second record brings an id that cannot be looked up. The seat takes the new id, but the
  // name is written only when a player is found, so the old one remains.
  ASSERT_TRUE(Send184(32, Rec(1, 2, 2, 10, 1, 5, "", {4444, 0})));
  EXPECT_EQ(lobby.Tables[2].SeatIds[0], 4444);
  EXPECT_EQ(lobby.Tables[2].HostName, "friend");
}

TEST_F(LobbyCases, AStartedFourSeatTableHandsOverItsSeatsInOrder) {
  // 10 - 8 is table 2. The zeros for chips and stake never reach the record, since Rec leaves both
  // out for kind 3.
  TMir_Casino& lobby = Enter(3, Rec(3, 10 - 8, 2, 30, 0, 0, "", {kLiuId, kFriendId, 0, 0}));
  ASSERT_EQ(lobby.Tables[2].SeatCount, 4);
  EXPECT_EQ(lobby.Tables[2].Description, "") << "mahjong has no stake part";
  SitDown(lobby, 3, 2);
  ASSERT_EQ(lobby.Tables[2].SeatIds[2], kOwnId) << "the first free seat among 2..4";
  ASSERT_TRUE(Send184(39, Bt(3) + Bt(2)));
  EXPECT_EQ(CasinoLobby, nullptr);
  // The lobby is gone by now, so the game has to find the seats in the scene: in seat order, with
  // 0 kept for the empty fourth place.
  EXPECT_EQ(scene.TableSeatIds, (std::vector<int32_t>{kLiuId, kFriendId, kOwnId, 0}));
  EXPECT_EQ(scene.TableTimeSetting, 30);
  // Kind 3 maps to game 38, the same pair the kind table test checks.
  EXPECT_EQ(scene.ActivityNumber, 38);
  scene.ActivityGame.reset();
}

TEST_F(LobbyCases, TheServersAnswersToOpeningAndSitting) {
  TMir_Casino& lobby = Enter(1);
  // Built by count, because a literal of two null characters would be read as an empty string.
  const std::string two(2, '\0');
  lobby.LobbyFree = 0;
  // The last byte is the result. With 0 the table was already taken, so the notice appears and the
  // lobby is free again.
  ASSERT_TRUE(Send184(33, two + I(kFriendId) + Bt(0)));
  EXPECT_EQ(LastNotice(), "此桌已经有人开局");
  EXPECT_EQ(lobby.LobbyFree, 1);
  ASSERT_TRUE(Send184(33, two + I(kFriendId) + Bt(1)));
  EXPECT_EQ(CasinoMenu, nullptr) << "another player's table";
  // Result 1 opens the settings pop-up when the id is the own one; the same answer for another
  // player, just above, opens nothing.
  ASSERT_TRUE(Send184(33, two + I(kOwnId) + Bt(1)));
  ASSERT_NE(CasinoMenu, nullptr);
  EXPECT_EQ(CasinoMenu->Mode, 2);
  CasinoMenu->CloseClick();
  handler.ApplyDeferred();

  lobby.LobbyFree = 0;
  lobby.JoinedTable = 3;
  // Answer 0 refuses the seat, so the joined table is forgotten along with the busy state.
  ASSERT_TRUE(Send184(36, Bt(0)));
  EXPECT_EQ(LastNotice(), "加入失败");
  EXPECT_EQ(lobby.LobbyFree, 1);
  EXPECT_EQ(lobby.JoinedTable, 0);
  lobby.SitDownActive = 1;
  // Answer 2 is taken as success just like 1 and switches the sit-down button off.
  ASSERT_TRUE(Send184(36, Bt(2)));
  EXPECT_EQ(LastNotice(), "加入成功");
  EXPECT_EQ(lobby.SitDownActive, 0);
}

TEST_F(LobbyCases, LobbyDataWithoutALobbyAreDropped) {
  const struct {
    int sub;
    std::string data;
  } cases[] = {
      {35, Bt(1) + Bt(1) + Rec(1, 5, 2, 10, 1, 500, "m", {kOwnId})},
      {36, Bt(1)},
      {37, Bt(1) + Bt(5) + I(kFriendId)},
      {38, Bt(1) + Bt(5) + I(kFriendId)},
      {39, Bt(1) + Bt(5)},
      {40, Bt(1) + Bt(5)},
      {41, Bt(1) + I(kFriendId)},
      {42, Bt(1) + I(kFriendId) + Bt(1)},
  };
  for (const auto& c : cases) {
    // The message still counts as handled: the call returns true, but no window opens, no table
    // number is set and nothing is sent.
    EXPECT_TRUE(Send184(c.sub, c.data)) << c.sub;
    EXPECT_EQ(CasinoLobby, nullptr) << c.sub;
    EXPECT_EQ(scene.TableNumber, 0) << c.sub;
  }
  EXPECT_TRUE(Table152().empty());
}

TEST_F(LobbyCases, PressesOnNamesChooseTheWhisperTarget) {
  Tgk_ControlForm bar;
  ControlBar = &bar;
  TMir_Casino& lobby = Enter(1, Rec(1, 1, 2, 10, 1, 5, "", {kFriendId, kLiuId}));
  ASSERT_TRUE(Send184(41, Bt(1) + I(kFriendId) + I(kLiuId)));
  ASSERT_EQ(lobby.Players, (std::vector<std::string>{"friend", "柳青"}));
  PressSlot(1);
  ASSERT_EQ(lobby.SelectedTable, 1);
  // Positions are relative to the lobby. The seat strips and the player rows both lie 20 apart, so
  // 355, 375 and 395 fall on three neighbouring seats.
  const struct {
    int32_t x, y, target;
    const char* what;
  } cases[] = {
      {100, 355, kFriendId, "the host's strip"},
      {50, 375, kLiuId, "seat 2's strip"},
      {50, 395, 0, "seat 3 of a two-seat table"},
      {300, 340, kFriendId, "the first player-list row"},
      {300, 360, kLiuId, "the second player-list row"},
  };
  for (const auto& c : cases) {
    // Cleared before each press, so the 0 expected for the third seat means that the press chose
    // nobody rather than kept the last target.
    bar.WhisperTarget = 0;
    lobby.MouseDown(0, lobby.Left + c.x, lobby.Top + c.y);
    EXPECT_EQ(bar.WhisperTarget, c.target) << c.what;
  }
  // The global points at a local object, so it has to be cleared before the test returns.
  ControlBar = nullptr;
}

TEST(LobbyKindTable, GameNumbersSeatsAndStakeLists) {
  const struct {
    int32_t kind, game, seats;
  } kinds[] = {{1, 36, 2}, {2, 37, 2}, {3, 38, 4}, {4, 39, 2}, {5, 55, 4}, {6, 56, 4}};
  for (const auto& k : kinds) {
    EXPECT_EQ(TMir_Casino::MiniGameOfKind(k.kind), k.game) << k.kind;
    EXPECT_EQ(TMir_Casino::SeatsOfKind(k.kind), k.seats) << k.kind;
  }
  const struct {
    int32_t kind, chips;
    std::vector<std::string> entries;
  } lists[] = {
      {5, 1, {"底   5000 - 台  1000", "底  10000 - 台  2000", "底  50000 - 台 10000", "底 100000 - 台 20000"}},
      {5, 2, {"底   5 - 台  1", "底  10 - 台  2", "底  50 - 台 10", "底 100 - 台 20"}},
      {6, 1, {"一张牌 2000", "一张牌 4000", "一张牌 6000", "一张牌 8000"}},
      {6, 2, {"一张牌 2", "一张牌 4", "一张牌 6", "一张牌 8"}},
  };
  for (const auto& l : lists) {
    // Entries count from 1 to 4, hence the e - 1 into the expected list. Numbers 0 and 5, just
    // outside, give an empty string instead of reading past the list.
    for (int32_t e = 1; e <= 4; ++e)
      EXPECT_EQ(TMir_Casino::StakeListEntry(l.kind, l.chips, e), l.entries[static_cast<size_t>(e - 1)])
          << l.kind << "/" << l.chips << "/" << e;
    EXPECT_EQ(TMir_Casino::StakeListEntry(l.kind, l.chips, 0), "");
    EXPECT_EQ(TMir_Casino::StakeListEntry(l.kind, l.chips, 5), "");
  }
}

// ---- the pop-up ------------------------------------------------------------------

TEST_F(LobbyCases, CancelForgetsTheSelectedTableAndTheCloseButtonKeepsIt) {
  const struct {
    uint8_t mode;
    bool cancel;
    int32_t selected;
  } cases[] = {{3, true, 0}, {4, true, 0}, {5, true, 0}, {13, true, 0}, {2, false, 4}, {9, false, 4}, {11, false, 4}};
  TMir_Casino& lobby = Enter(5);
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.mode));
    // Chosen anew in each round, because a cancelled pop-up has set it to 0.
    lobby.SelectedTable = 4;
    OpenCasinoMenu(c.mode);
    // Neither way out sends a message; they differ in whether the chosen table survives for
    // another attempt.
    ASSERT_NE(CasinoMenu, nullptr);
    if (c.cancel) {
      CasinoMenu->CancelClick();
    } else {
      CasinoMenu->CloseClick();
    }
    handler.ApplyDeferred();
    EXPECT_EQ(CasinoMenu, nullptr);
    EXPECT_EQ(lobby.SelectedTable, c.selected);
    EXPECT_TRUE(Table152().empty());
  }
}

TEST_F(LobbyCases, EachStepAsksWithItsOwnPrompt) {
  const struct {
    uint8_t mode, chips;
    const char* prompt;
  } cases[] = {
      {1, 1, "请选择游戏类别"},
      {3, 1, "请输入该桌通行密码"},
      {4, 1, "请输入桌长说明"},
      {9, 1, "请选择筹码为何？"},
      {11, 1, "请选择该桌下注大小"},
      {13, 1, "  请输入此局筹码      0~6000000两"},
      {13, 2, "  请输入此局筹码       0~6000两"},
      {5, 1, "请输入下25手的总时间范围1分~15分"},
      {6, 1, "请输入下10手的总时间范围1分~10分"},
      {7, 1, "请输入此局出手秒数范围5秒~60秒"},
      {8, 1, "请输入此局出手秒数范围5秒~60秒"},
      {10, 1, "请输入此局出手秒数范围5秒~10秒"},
      {12, 1, "请输入此局出手秒数范围10秒~20秒"},
  };
  TMir_Casino& lobby = Enter(5);
  lobby.SelectedTable = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.mode) * 10 + c.chips);
    // Set before the pop-up opens, because step 13 builds its text from it: a limit of 6000000 for
    // chips kind 1 and of 6000 for kind 2.
    lobby.ChipsKind = c.chips;
    // The previous pop-up has not been closed here, so opening a step also has to replace the one
    // before it.
    OpenCasinoMenu(c.mode);
    ASSERT_NE(CasinoMenu, nullptr);
    EXPECT_EQ(CasinoMenu->Prompt, c.prompt);
  }
}

TEST_F(LobbyCases, TheListStepsOfferTheirEntries) {
  TMir_Casino& lobby = Enter(6);
  // With kind 6 and chips kind 2, step 11 must offer the same four texts as StakeListEntry(6, 2,
  // 1) to (6, 2, 4).
  lobby.ChipsKind = 2;
  const struct {
    uint8_t mode;
    std::vector<std::string> entries;
  } cases[] = {
      {1, {"围棋", "象棋", "五子棋", "象棋麻将", "步步高升"}},
      {2, {"设定为公开台桌", "设定为私人台桌"}},
      {9, {"Quenkar币", "娱乐币"}},
      {11, {"一张牌 2", "一张牌 4", "一张牌 6", "一张牌 8"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.mode));
    OpenCasinoMenu(c.mode);
    ASSERT_NE(CasinoMenu, nullptr);
    EXPECT_EQ(CasinoMenu->Entries, c.entries);
  }
}

TEST_F(LobbyCases, TheInputStepsLimitWhatCanBeTyped) {
  // The lengths fit the largest value allowed: seven digits for 6000000, four for 6000 and two for
  // the minutes and seconds. The pass code takes six characters and is not limited to digits.
  const struct {
    uint8_t mode, chips;
    int32_t length;
    bool digits;
  } cases[] = {{3, 1, 6, false}, {13, 1, 7, true}, {13, 2, 4, true}, {5, 1, 2, true}, {6, 1, 2, true},
               {7, 1, 2, true},  {8, 1, 2, true},  {10, 1, 2, true}, {12, 1, 2, true}};
  TMir_Casino& lobby = Enter(1);
  lobby.SelectedTable = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.mode) * 10 + c.chips);
    lobby.ChipsKind = c.chips;
    OpenCasinoMenu(c.mode);
    ASSERT_NE(CasinoMenu, nullptr);
    ASSERT_NE(CasinoMenu->Editor, nullptr);
    EXPECT_EQ(CasinoMenu->Editor->MaxLength, c.length);
    EXPECT_EQ(CasinoMenu->Editor->LimitOn, 1);
    EXPECT_EQ(CasinoMenu->Editor->InputKind, c.digits ? 1 : 0);
  }
  // The table message is typed into a memo, not the one-line editor, so its limit of 100 is
  // checked there.
  OpenCasinoMenu(4);
  ASSERT_NE(CasinoMenu, nullptr);
  ASSERT_NE(CasinoMenu->Memo, nullptr);
  EXPECT_EQ(CasinoMenu->Memo->MaxLength, 100);
}

TEST_F(LobbyCases, AMahjongTableGoesFromTheMessageStraightToItsSeconds) {
  TMir_Casino& lobby = Enter(3);
  PressSlot(1);
  ASSERT_NE(CasinoMenu, nullptr);
  // The first entry makes the table public, so the pass code step is passed over and the message
  // step comes next.
  CasinoMenu->Choose(1);
  handler.ApplyDeferred();
  ASSERT_EQ(CasinoMenu->Mode, 4);
  CasinoMenu->Memo->SetText("go");
  CasinoMenu->OkClick();
  handler.ApplyDeferred();
  ASSERT_NE(CasinoMenu, nullptr);
  ASSERT_EQ(CasinoMenu->Mode, 7) << "no chips and no stake for mahjong";
  // The allowed range is 5 to 60 seconds, so 4 and 61 are the nearest refused values and 5 is the
  // lowest accepted one. A refusal leaves a pop-up open for another try.
  Type("4");
  ASSERT_NE(CasinoMenu, nullptr) << "4 seconds is refused";
  Type("61");
  ASSERT_NE(CasinoMenu, nullptr) << "61 seconds is refused";
  Type("5");
  EXPECT_EQ(CasinoMenu, nullptr);
  const std::vector<std::string> sent = Table152();
  ASSERT_FALSE(sent.empty());
  // After kind 3 and table 1 come the six places of the pass code, blank for a public table, then
  // the seconds and the message text.
  EXPECT_EQ(sent.back(), M({152, 25, 3, 1}) + "      " + Bt(5) + "go");
  EXPECT_EQ(lobby.SettingsStored, 1);
  EXPECT_EQ(lobby.LobbyFree, 0);
}

TEST_F(LobbyCases, AStepThatFindsTheLobbyClosedSendsNothing) {
  Enter(1).SelectedTable = 3;
  OpenCasinoMenu(5);
  ASSERT_NE(CasinoMenu, nullptr);
  // The lobby goes while its pop-up stays open, so OkClick must cope with a null CasinoLobby.
  // Whatever closing the lobby sends is drained before the check.
  TMir_Casino::Dispose();
  handler.ApplyDeferred();
  ASSERT_EQ(CasinoLobby, nullptr);
  Table152();
  // 10 lies within the 1 to 15 minutes of this step, so the silence below comes from the missing
  // lobby and not from a refused value.
  Type("10");
  EXPECT_TRUE(Table152().empty());
}

// ---- spot the difference ------------------------------------------------------------

class DifferenceCases : public ::testing::Test {
 protected:
  // A fixed seed makes the choice of puzzles and differences repeatable. The puzzle files are
  // written to a temporary folder before DataDir is pointed at it, and the old folder is kept for
  // the destructor, since DataDir is global.
  DifferenceCases() {
    FrameNow = 100000;
    RandSeed = 97;
    ActivityScore = -1;
    frame.SetSize(800, 600);
    databuilder::WritePuzzleGames(dir.path());
    saved = DataDir;
    DataDir = dir.path().string() + "/";
  }
  ~DifferenceCases() override { DataDir = saved; }
  // Update may be what asks for the end, so the flag is tested again before drawing.
  void Frame(TMiniGame& g) {
    FrameNow += 20;
    g.Update(0, 0);
    if (!g.EndAsked) g.Draw(frame);
  }
  void Press(TRanto_FindError& g, const TRanto_FindError::Chosen& c) {
    // Aims at the middle of the patch, which stays inside it whatever its size.
    const Rect r = g.PatchRect(c);
    g.MouseDown(0, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  // A point on the right copy that no patch holds.
  static std::pair<int32_t, int32_t> Blank(const TRanto_FindError& g) {
    // Searches a grid with steps of 3, which is enough to find a gap between the few patches of a
    // stage.
    for (int32_t y = 60; y < 450; y += 3)
      for (int32_t x = 420; x < 690; x += 3) {
        bool free = true;
        for (const auto& c : g.Choices) free = free && !g.PatchRect(c).Contains(x, y);
        if (free) return {x, y};
      }
    // A pair of zeros means that no free point was found; the callers check x before pressing
    // there.
    return {0, 0};
  }
  TempDir dir;
  std::string saved;
  Tgk_PlainPic frame;
};

TEST(DifferencePointsTest, TheFirstPuzzlesPointsAndTheOthersFirstOnes) {
  const DifferenceTable& t = GameDifferenceTable();
  // The order counts as well as the values, because the game addresses a point by puzzle and
  // difference number. The first puzzle is compared at 20 points, puzzles 1 and 14 at their first
  // four.
  const std::vector<std::pair<int32_t, int32_t>> first = {
      {467, 70},  {449, 113}, {438, 139}, {474, 140}, {455, 164}, {420, 178}, {454, 188},
      {496, 203}, {429, 212}, {445, 239}, {501, 240}, {413, 244}, {373, 266}, {475, 260},
      {477, 297}, {426, 317}, {494, 339}, {422, 362}, {447, 397}, {477, 392}};
  for (size_t d = 0; d < first.size(); ++d) {
    EXPECT_EQ(t[0][d].X, first[d].first) << d;
    EXPECT_EQ(t[0][d].Y, first[d].second) << d;
  }
  const struct {
    size_t puzzle;
    std::vector<std::pair<int32_t, int32_t>> points;
  } starts[] = {{1, {{507, 117}, {550, 133}, {415, 154}, {464, 159}}},
                {14, {{463, 103}, {402, 111}, {379, 134}, {403, 183}}}};
  for (const auto& s : starts)
    for (size_t d = 0; d < s.points.size(); ++d) {
      EXPECT_EQ(t[s.puzzle][d].X, s.points[d].first) << s.puzzle << " " << d;
      EXPECT_EQ(t[s.puzzle][d].Y, s.points[d].second) << s.puzzle << " " << d;
    }
}

TEST_F(DifferenceCases, EveryStageTakesANewPuzzleAndKeepsTheLivesAndHints) {
  TRanto_FindError g;
  Frame(g);
  // The first press just leaves the opening screen. Blank needs the patches of the stage, so it is
  // called after this.
  g.MouseDown(0, 10, 10);
  const auto [x, y] = Blank(g);
  ASSERT_NE(x, 0);
  g.MouseDown(0, x, y);  // a miss
  ASSERT_EQ(g.Crosses.size(), 1u);
  g.MouseDown(0, 93, 324);  // a hint
  ASSERT_EQ(g.HintsLeft, 2);
  std::vector<int32_t> puzzles;
  // The limit of six stops the loop if the game failed to finish; the check below then reports
  // more than the five stages expected.
  while (g.GameState == TRanto_FindError::Playing && puzzles.size() < 6) {
    puzzles.push_back(g.Puzzle);
    std::vector<int32_t> numbers;
    for (const auto& c : g.Choices) {
      EXPECT_GE(c.Difference, 0);
      EXPECT_LT(c.Difference, 20);
      numbers.push_back(c.Difference);
    }
    // Sorting puts equal numbers next to each other, so adjacent_find reaches the end only when
    // there are no duplicates.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end()) << "a difference chosen twice";
    for (const auto& c : g.Choices) Press(g, c);
    // The last find does not change the stage by itself; this frame moves on to the next puzzle or
    // to the final win.
    Frame(g);
    if (g.GameState == TRanto_FindError::Playing) {
      EXPECT_TRUE(g.Crosses.empty()) << "the crosses go with their stage";
      // One miss from five lives leaves four, and that number has to last through the remaining
      // stages.
      EXPECT_EQ(g.Lives, 4) << "lives are not renewed";
      EXPECT_EQ(g.HintsLeft, 2) << "hints are not renewed";
    }
  }
  EXPECT_EQ(puzzles.size(), 5u);
  std::vector<int32_t> sorted = puzzles;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a puzzle shown twice";
  for (int32_t p : puzzles) {
    EXPECT_GE(p, 0);
    EXPECT_LT(p, 15);
  }
  EXPECT_EQ(g.GameState, TRanto_FindError::WonAll);
}

TEST_F(DifferenceCases, AHintCirclesTheCentreOfAPatchNotYetFound) {
  TRanto_FindError g;
  Frame(g);
  g.MouseDown(0, 10, 10);
  ASSERT_EQ(g.Choices.size(), 3u);
  // Finding the first and third patch leaves one candidate, so the place of the hint can be worked
  // out exactly.
  Press(g, g.Choices[0]);
  Press(g, g.Choices[2]);
  ASSERT_EQ(g.Remaining, 1);
  g.MouseDown(0, 93, 324);
  EXPECT_EQ(g.HintsLeft, 2);
  EXPECT_EQ(g.HintTick, FrameNow);
  const TRanto_FindError::Chosen& left = g.Choices[1];
  ASSERT_NE(left.Patch, nullptr);
  const DifferencePoint& p = g.Table[static_cast<size_t>(g.Puzzle)][static_cast<size_t>(left.Difference)];
  // HintX and HintY are the circle's top left corner: the patch's centre less half the circle. For
  // a patch 40 wide at X 467 and a circle 60 wide, that is 467 + 20 - 30 = 457.
  EXPECT_EQ(g.HintX, p.X + left.Patch->Width / 2 - g.Circle.Width / 2);
  EXPECT_EQ(g.HintY, p.Y + left.Patch->Height / 2 - g.Circle.Height / 2);
  EXPECT_EQ(g.Lives, 5) << "a hint is no miss";
}

TEST_F(DifferenceCases, TheGameEndsJustOverThreeSecondsAfterItsResult) {
  TRanto_FindError g;
  Frame(g);
  g.MouseDown(0, 10, 10);
  const auto [x, y] = Blank(g);
  ASSERT_NE(x, 0);
  // Five misses on the same point use up the five lives, so a repeated miss costs as much as a new
  // one.
  for (int k = 0; k < 5; ++k) g.MouseDown(0, x, y);
  ASSERT_EQ(g.GameState, TRanto_FindError::LostLives);
  // The press decides the result, but Over, the score and EndTick are set by the frame after it.
  Frame(g);
  ASSERT_TRUE(g.Over);
  const uint32_t end = g.EndTick;
  EXPECT_EQ(end, FrameNow);
  EXPECT_EQ(ActivityScore, 0);
  while (!g.EndAsked && FrameNow - end < 5000) Frame(g);
  EXPECT_TRUE(g.EndAsked);
  // The wait must exceed 3000 ms. Frames come every 20 ms, so 3000 itself is not enough and the
  // end falls on 3020.
  EXPECT_GT(FrameNow - end, 3000u);
  EXPECT_LE(FrameNow - end, 3020u);
}

// ---- the needle ---------------------------------------------------------------------

TEST(NeedleCases, ThePathAndItsMarkedPoints) {
  // Samples a few rectangles along the path. The index counts from zero, while the failure text
  // prints it from one.
  const struct {
    size_t index;
    Rect area;
  } path[] = {{0, {-30, 244, 24, 255}}, {5, {98, 191, 107, 370}}, {22, {284, 418, 452, 427}},
              {36, {227, 114, 340, 123}}, {53, {480, 223, 489, 361}}, {68, {577, 201, 653, 210}}};
  for (const auto& p : path) {
    // The fields are compared as tuples, so a mismatch prints all four numbers at once.
    const Rect& r = Tvy_CarveBee::Path[p.index];
    EXPECT_EQ(std::make_tuple(r.left, r.top, r.right, r.bottom),
              std::make_tuple(p.area.left, p.area.top, p.area.right, p.area.bottom))
        << p.index + 1;
  }
  const struct {
    Rect area;
    int32_t markX, markY, backX, backY;
    const char* name;
  } points[] = {
      {{110, 193, 122, 200}, 146, 136, 116, 196, "委中"}, {{188, 363, 204, 371}, 258, 392, 197, 366, "列缺"},
      {{442, 393, 451, 405}, 559, 380, 447, 404, "合谷"}, {{244, 114, 258, 121}, 314, 52, 254, 118, "箕门"},
      {{444, 111, 461, 118}, 516, 46, 453, 117, "冲门"},  {{641, 200, 654, 210}, 750, 187, -1, -1, "血海"},
  };
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const Tvy_CarveBee::Point& p = Tvy_CarveBee::Points[i];
    EXPECT_EQ(std::make_tuple(p.Area.left, p.Area.top, p.Area.right, p.Area.bottom),
              std::make_tuple(points[i].area.left, points[i].area.top, points[i].area.right, points[i].area.bottom));
    EXPECT_EQ(p.MarkX, points[i].markX);
    EXPECT_EQ(p.MarkY, points[i].markY);
    // The -1 pair marks the last point, whose return position is not compared.
    if (points[i].backX >= 0) {
      EXPECT_EQ(p.BackX, points[i].backX);
      EXPECT_EQ(p.BackY, points[i].backY);
    }
    EXPECT_STREQ(p.Name, points[i].name);
  }
}

TEST(NeedleCases, PuttingBackGoesToTheHighestPointReachedOrTheStart) {
  FrameNow = 700000;
  // The highest index counts, not the order of reaching: points 3 and 1 lead back to point 3 at
  // (254, 118). With none reached, the needle goes to the start at (0, 250).
  const struct {
    std::vector<int> reached;
    int32_t x, y;
  } cases[] = {{{}, 0, 250}, {{0}, 116, 196}, {{0, 2}, 447, 404}, {{3, 1}, 254, 118}, {{4}, 453, 117}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reached.size());
    Tvy_CarveBee g;
    for (int r : c.reached) g.Reached[static_cast<size_t>(r)] = true;
    // A position that belongs to none of the cases, so a needle left where it was would fail in
    // each of them.
    g.Needle->X = 333;
    g.Needle->Y = 333;
    g.Grabbed = true;
    g.HitFlag = true;
    g.PutBack();
    EXPECT_EQ(g.Needle->X, c.x);
    EXPECT_EQ(g.Needle->Y, c.y);
    EXPECT_FALSE(g.Grabbed);
    EXPECT_FALSE(g.HitFlag);
    // The grip lies 51 to the right of the needle's position and 37 below it. It has to follow, or
    // the next grab would be looked for at the old place.
    const Rect grip = g.Needle->Grip();
    EXPECT_EQ(grip.left, c.x + 51) << "the grip moves with the needle";
    EXPECT_EQ(grip.top, c.y + 37);
  }
}

TEST(NeedleCases, TheClockCountsWholeSecondsToTheDeadline) {
  FrameNow = 700000;
  Tvy_CarveBee g;
  EXPECT_EQ(g.Deadline, 700000u + 300000u);
  EXPECT_EQ(g.Lives, 5);
  // Seconds are rounded down: at 298999 ms there are 1001 ms left, which gives 1, while at 299001
  // the last 999 ms already count as 0 and time is over. The last row lies past the deadline,
  // where an unsigned subtraction would wrap to a huge number. The third row steps back in time,
  // so the state has to be worked out anew in each update.
  const struct {
    uint32_t at, remaining;
    uint8_t state;
  } cases[] = {{1000, 299, Tvy_CarveBee::OnPath}, {299001, 0, Tvy_CarveBee::TimeOver},
               {298999, 1, Tvy_CarveBee::OnPath}, {300000, 0, Tvy_CarveBee::TimeOver},
               {400000, 0, Tvy_CarveBee::TimeOver}};
  for (const auto& c : cases) {
    FrameNow = 700000 + c.at;
    g.Update(0, 0);
    EXPECT_EQ(g.Remaining, c.remaining) << c.at;
    EXPECT_EQ(g.State, c.state) << c.at;
  }
}

// ---- flies ------------------------------------------------------------------------

TEST(FlyCases, ADeadFlyFallsThreeAFrameAndIsNotStruckAgain) {
  FrameNow = 500000;
  Tgk_PlainPic frame;
  frame.SetSize(800, 600);
  Ttz_FlapFly g;
  // The other flies are parked at rest away from the struck area, so the count can change through
  // fly 0 alone.
  for (Ttz_Fly& f : g.Flies) {
    f.X = 300;
    f.Y = 120;
    f.Resting = true;
  }
  g.Flies[0].X = 90;
  g.Flies[0].Y = 50;
  FrameNow += 501;
  g.KeyDown(37, 0);
  ASSERT_TRUE(g.Flies[0].Dead);
  // One of 15 flies is dead.
  ASSERT_EQ(g.Remaining, 14);
  g.Draw(frame);
  EXPECT_EQ(g.Flies[0].Y, 53);
  EXPECT_EQ(g.Flies[0].X, 90);
  // The key is released first so that the second press is a new stroke. The count staying at 14
  // then shows that the dead fly is passed over.
  g.KeyUp(37, 0);
  FrameNow += 501;
  g.KeyDown(37, 0);  // it still lies in the left area
  EXPECT_EQ(g.Remaining, 14);
}

TEST(FlyCases, TheHitEffectLastsUnder200Ms) {
  FrameNow = 500000;
  Tgk_PlainPic frame;
  frame.SetSize(800, 600);
  Ttz_FlapFly g;
  for (Ttz_Fly& f : g.Flies) {
    f.X = 300;
    f.Y = 120;
    f.Resting = true;
  }
  g.Flies[0].X = 260;
  g.Flies[0].Y = 20;
  FrameNow += 501;
  g.KeyDown(38, 0);
  const uint32_t strike = FrameNow;
  ASSERT_EQ(g.HitArea, 2);
  // The effect is ended by drawing, so the time is set straight to either side of the limit: at
  // 199 ms it still shows, at 200 it is gone.
  FrameNow = strike + 199;
  g.Draw(frame);
  EXPECT_EQ(g.HitArea, 2);
  FrameNow = strike + 200;
  g.Draw(frame);
  EXPECT_EQ(g.HitArea, 0);
}

TEST(FlyCases, RestingFliesMeetTheWallsAndTurn) {
  // A fly at x 10 or 600, or at y 10 or 150, is pushed 8 back inside and gets a new direction: 10
  // becomes 18 and 150 becomes 142. One step further in, at (11, 11) or (599, 149), nothing
  // happens. In the corner both walls act, which gives (18, 18).
  const struct {
    int32_t x, y, dir;
    int32_t ex, ey, edir;
  } cases[] = {
      {10, 80, 1, 18, 80, 4},   {300, 10, 7, 300, 18, 2},  {600, 80, 8, 592, 80, 3},
      {300, 150, 2, 300, 142, 5}, {11, 11, 1, 11, 11, 1},  {599, 149, 6, 599, 149, 6},
      {10, 10, 1, 18, 18, 7},
  };
  FrameNow = 500000;
  Tgk_PlainPic frame;
  frame.SetSize(800, 600);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    Ttz_FlapFly g;
    for (Ttz_Fly& f : g.Flies) {
      f.X = 300;
      f.Y = 80;
      // A resting fly makes no flight step of its own, so any change of position comes from the
      // walls.
      f.Resting = true;
    }
    g.Flies[0].X = c.x;
    g.Flies[0].Y = c.y;
    g.Flies[0].Direction = c.dir;
    g.Draw(frame);
    EXPECT_EQ(g.Flies[0].X, c.ex);
    EXPECT_EQ(g.Flies[0].Y, c.ey);
    EXPECT_EQ(g.Flies[0].Direction, c.edir);
  }
}

// ---- the catching game ------------------------------------------------------------

class CatchCases : public ::testing::Test {
 protected:
  // The clock is declared before the scope that installs it, so it is built first and destroyed
  // last. It starts at another value than FrameNow; what matters is that Frame moves both by the
  // same 20 ms.
  CatchCases() : clock(2000000), scoped(clock) {
    FrameNow = 200000;
    ActivityScore = -1;
    frame.SetSize(800, 600);
  }
  void Frame(TMiniGame& g) {
    clock.Advance(20);
    FrameNow += 20;
    g.Update(0, 0);
    if (!g.EndAsked) g.Draw(frame);
  }
  // One falling object at a place, with the sizes the catch test uses.
  static VRN_CatchManHandle::FallingObject& Drop(VRN_CatchManHandle& g, int32_t x, int32_t y) {
    // Spawn chooses its own place, which is then overwritten. The newest object sits at Spawned -
    // 1, and the returned reference points into the game's own list.
    g.Spawn();
    VRN_CatchManHandle::FallingObject& o = g.Objects[static_cast<size_t>(g.Spawned - 1)];
    o.X = x;
    o.Y = y;
    o.Speed = 1;
    return o;
  }
  FakeClock clock;
  ScopedClock scoped;
  Tgk_PlainPic frame;
};

TEST_F(CatchCases, AnObjectIsCaughtOnlyWithItsFootInTheCatchArea) {
  // Catcher at (300, 320), 60 x 90: the area is x 280..339, y 320..379
  // for objects 40 wide (half 20), measured at (x, y + 40).
  const struct {
    // The fall comes before the test: a foot at 318 reaches 320 and is caught, 317 reaches 319 and
    // is not. At the lower edge 377 becomes 379, the last row inside, and 378 becomes 380.
    int32_t x, y;  // the foot point, before the frame's fall of 2
    bool caught;
  } cases[] = {
      {280, 330, true},  {279, 330, false}, {339, 330, true},  {340, 330, false},
      {300, 318, true},  {300, 317, false}, {300, 377, true},  {300, 378, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    VRN_CatchManHandle g(0);
    g.CatcherWidth = 60;
    g.CatcherHeight = 90;
    g.ObjectWidth = 40;
    g.ObjectHeight = 40;
    g.CatcherX = 300;
    // The target is compared with the catcher's middle, 300 plus half of 60, so 330 keeps it from
    // walking.
    g.TargetX = 330;  // stands where it is
    // The object's Y is its top edge, so its height of 40 is taken off to put the foot at c.y.
    VRN_CatchManHandle::FallingObject& o = Drop(g, c.x, c.y - 40);
    Frame(g);
    EXPECT_EQ(o.State == VRN_CatchManHandle::Caught, c.caught);
    EXPECT_EQ(g.CaughtCount, c.caught ? 1 : 0);
    if (c.caught) {
      EXPECT_EQ(o.Frame, 4);
      EXPECT_EQ(g.CatcherState, VRN_CatchManHandle::Catching);
    }
  }
}

TEST_F(CatchCases, CaughtObjectsDriftOutSidewaysAndLandWithoutAMiss) {
  const struct {
    // The side is chosen at x 300: from 301 the object drifts right, at 300 it still goes left, 3
    // a frame either way.
    int32_t x, dx;
  } cases[] = {{301, 3}, {300, -3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    VRN_CatchManHandle g(0);
    VRN_CatchManHandle::FallingObject& o = Drop(g, c.x, 100);
    // The state is set by hand, so the drift is tested without needing a catch first.
    o.State = VRN_CatchManHandle::Caught;
    Frame(g);
    EXPECT_EQ(o.X, c.x + c.dx);
    EXPECT_GT(o.Y, 100) << "it drifts down";
  }
  // Leaving the field ends it.
  VRN_CatchManHandle g(0);
  // One step of 3 takes it from 799 to 802, past the right edge.
  VRN_CatchManHandle::FallingObject& out = Drop(g, 799, 100);
  out.State = VRN_CatchManHandle::Caught;
  Frame(g);
  EXPECT_EQ(out.State, VRN_CatchManHandle::Gone);
  // A caught object reaching the ground shows the landed picture, no miss.
  VRN_CatchManHandle h(0);
  VRN_CatchManHandle::FallingObject& low = Drop(h, 300, 450);
  low.State = VRN_CatchManHandle::Caught;
  // At most three frames are allowed for the landing, so an object that stayed in the caught state
  // fails the check below and does not hang the test.
  for (int i = 0; i < 3 && low.State == VRN_CatchManHandle::Caught; ++i) Frame(h);
  EXPECT_EQ(low.State, VRN_CatchManHandle::Landed);
  // The landing height is fixed at 451, even if the last step would have gone lower.
  EXPECT_EQ(low.Y, 451);
  EXPECT_EQ(low.Frame, 5);
  EXPECT_EQ(h.Misses, 0);
}

TEST_F(CatchCases, TheGameStartsStandingThenWalksRightAndSpawnsEveryTwoSeconds) {
  VRN_CatchManHandle g(2);
  EXPECT_EQ(g.CatcherX, 300);
  EXPECT_EQ(g.CatcherY, 320);
  // The target lies a full width to the right of the catcher's X and so half a width beyond its
  // middle, which makes it set off to the right.
  EXPECT_EQ(g.TargetX, 300 + g.CatcherWidth);
  EXPECT_EQ(g.Spawned, 0);
  EXPECT_EQ(g.CaughtCount, 0);
  EXPECT_EQ(g.Misses, 0);
  EXPECT_FALSE(g.EndFlag);
  // -1 means that the spawn has not been seen yet. If it never happens, the value stays negative
  // and the lower bounds below fail.
  int32_t firstAt = -1, secondAt = -1;
  for (int32_t t = 20; t <= 4200 && secondAt < 0; t += 20) {
    Frame(g);
    if (g.Spawned == 1 && firstAt < 0) firstAt = t;
    if (g.Spawned == 2) secondAt = t;
  }
  EXPECT_GE(firstAt, 2000);
  EXPECT_LE(firstAt, 2100);
  EXPECT_GE(secondAt - firstAt, 2000);
  EXPECT_LE(secondAt - firstAt, 2100);
}

TEST_F(CatchCases, TheCatcherStaysInsideTheField) {
  const struct {
    // The field runs from x 80 to 720. On the right the catcher's own width of 60 counts too, so
    // its X stops at 660.
    int32_t x, target, expected;
  } cases[] = {{70, 70, 80}, {700, 760, 720 - 60}};
  for (const auto& c : cases) {
    VRN_CatchManHandle g(0);
    g.CatcherWidth = 60;
    g.CatcherX = c.x;
    g.TargetX = c.target;
    Frame(g);
    EXPECT_EQ(g.CatcherX, c.expected) << c.x;
  }
}

}  // namespace
