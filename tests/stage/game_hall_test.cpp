// The game hall: the table lobby mirrored from 184/32..42, its requests
// (152), the settings pop-up, and the hand-over of a started table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/casino/mir_casino.h"
#include "games/mini_game.h"
#include "platform/cursors.h"
#include "res/frame_now.h"
#include "service_message_fixture.h"
#include "ui/gk_cursor.h"
#include "ui/gk_editor.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_memo.h"

namespace {

// Each test plays the server: a 184 message goes in, the lobby or pop-up is worked through its
// click handlers, and the queued requests are compared byte by byte. CasinoLobby and CasinoMenu
// are globals that come and go on the way, so they are read afresh after each step.
class GameHallTest : public ServiceMessageTest {
 protected:
  static constexpr int32_t kLiuId = 70003;
  GameHallTest() {
    SharedConfirmBox = &confirm;
    SharedTextPrompt = &prompt;
    handler.AddForm(&confirm);
    handler.AddForm(&prompt);
    players.GetByIndex(players.AddPlayer(kLiuId))->SetName("柳青");
    players.GetByIndex(players.AddPlayer(kOwnId))->SetName("me");
  }
  ~GameHallTest() override {
    // The hall's windows go first, and deferred work runs while both boxes are still registered.
    // The boxes are members, destroyed after this body, so the handler and the shared pointers
    // must let go of them here.
    FreeGameHallWindows();
    handler.ApplyDeferred();
    handler.RemoveForm(&confirm);
    handler.RemoveForm(&prompt);
    SharedConfirmBox = nullptr;
    SharedTextPrompt = nullptr;
  }
  bool Send184(int sub, const std::string& body = {}) { return Send(184, Bt(sub) + body); }
  // A record of kinds 1, 2, 4 (number stake), 5, 6 (list entry) or 3.
  static std::string Record(int kind, int table, int status, int time, int chips, int32_t stake,
                            const std::string& msg, std::vector<int32_t> seats) {
    // Nothing in a record tells its kind or its number of seats. In a list, a wrong count of ids
    // would shift the records behind it: kind 1 is given two ids, kind 5 four.
    std::string r = Bt(table) + Bt(status) + Bt(time);
    // Kind 3 has neither chips nor stake. For 5 and 6 the stake is one byte, an entry of the stake
    // list; for the others it is the amount itself.
    if (kind != 3) r += Bt(chips) + (kind == 5 || kind == 6 ? Bt(stake) : I(stake));
    r += Bt(static_cast<int>(msg.size())) + msg;
    for (int32_t id : seats) r += I(id);
    return r;
  }
  TMir_Casino& Enter(int kind, const std::string& records = {}) {
    // Message 32 has no kind byte, so the lobby learns its kind from PendingValue, which must be
    // set beforehand; handling the message puts it back to 0.
    command.PendingValue = kind;
    EXPECT_TRUE(Send184(32, records));
    EXPECT_NE(CasinoLobby, nullptr);
    EXPECT_EQ(command.PendingValue, 0);
    return *CasinoLobby;
  }
  // A press on table slot s (1..8) of the lobby.
  void PressSlot(int s) {
    // Slots lie in two rows of four. Slot 7 gives c = 2 and r = 1, a press at Left + 284, Top +
    // 196.
    const int c = (s - 1) % 4, r = (s - 1) / 4;
    CasinoLobby->MouseDown(0, CasinoLobby->Left + 50 + 117 * c, CasinoLobby->Top + 60 + 136 * r);
  }
  // The type 152 requests queued since the last call.
  std::vector<std::string> Table152() {
    // Drain empties the queue, so requests of other types are lost here too, and each call sees
    // only what came after the last one.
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
  // The change of step is deferred work. After it CasinoMenu is the next step's pop-up, the same
  // step if the text was refused, or null after the last one.
  void Type(const std::string& text) {
    ASSERT_NE(CasinoMenu, nullptr);
    ASSERT_NE(CasinoMenu->Editor, nullptr);
    CasinoMenu->Editor->SetText(text);
    CasinoMenu->OkClick();
    handler.ApplyDeferred();
  }

  Tgk_OKCancelForm confirm;
  Tgk_TextInputForm prompt;
};

TEST_F(GameHallTest, PagesAndPagingByKind) {
  const struct {
    int kind;
    int pages;
  } kinds[] = {{1, 2}, {2, 2}, {3, 5}, {4, 2}, {5, 5}, {6, 5}};
  for (const auto& k : kinds) {
    TMir_Casino& lobby = Enter(k.kind);
    EXPECT_EQ(lobby.PageCount(), k.pages) << k.kind;
    EXPECT_EQ(lobby.Page, 1);
    lobby.PrevPageClick();
    EXPECT_TRUE(Table152().empty()) << "page 1 has no previous page";
    for (int p = 2; p <= k.pages; ++p) {
      lobby.NextPageClick();
      EXPECT_EQ(Table152(), std::vector<std::string>{M({152, 22, k.kind, p})});
    }
    lobby.NextPageClick();
    EXPECT_TRUE(Table152().empty()) << "the last page has no next page";
    FreeGameHallWindows();
  }
}

TEST_F(GameHallTest, TableRecordsFillTheTablesAndBadOnesAreDropped) {
  // The middle record names table 97, which this lobby doesn't take. Its bytes must still be read
  // to the end, or the record for table 3 would start at the wrong place.
  const std::string records = Record(1, 2, 2, 10, 1, 500, "hi", {kFriendId, 0}) +
                              Record(1, 97, 2, 10, 1, 5, "", {kFriendId, 0}) + Record(1, 3, 3, 5, 1, 7, "", {kLiuId, kOwnId});
  TMir_Casino& lobby = Enter(1, records + Bt(4) + Bt(2));  // a fourth record cut short
  EXPECT_EQ(lobby.Tables[2].Status, 2);
  EXPECT_EQ(lobby.Tables[2].HostName, "friend");
  // The stake is filled up with blanks to 22 characters, here 3 digits and 19 blanks, and the
  // message follows.
  EXPECT_EQ(lobby.Tables[2].Description, "500" + std::string(19, ' ') + "hi");
  EXPECT_EQ(lobby.Tables[2].ChipsKind, 1);
  EXPECT_EQ(lobby.Tables[3].SeatIds[1], kOwnId) << "the record after the dropped one is read";
  EXPECT_EQ(lobby.Tables[4].Status, 0);
  EXPECT_EQ(lobby.Slots[1].Seats[0].Name, "friend");
  FreeGameHallWindows();
  // Stake entries count from 1: entry 2 is shown as its text, while 5 is no entry of the list and
  // costs the whole record.
  TMir_Casino& cm = Enter(5, Record(5, 1, 2, 8, 1, 2, "", {kFriendId, 0, 0, 0}) +
                                 Record(5, 2, 2, 8, 1, 5, "", {kFriendId, 0, 0, 0}));
  EXPECT_EQ(cm.Tables[1].Description, "底  10000 - 台  2000  ");
  EXPECT_EQ(cm.Tables[2].Status, 0) << "stake entry 5 is dropped";
}

TEST_F(GameHallTest, OpeningAGoTableRunsThePopUpAndStoredSettingsAreReused) {
  TMir_Casino& lobby = Enter(1);
  PressSlot(7);
  EXPECT_EQ(lobby.SelectedTable, 7);
  ASSERT_NE(CasinoMenu, nullptr);
  EXPECT_EQ(CasinoMenu->Mode, 2) << "no settings yet: the public-or-private step";
  // The steps of a public table: 2, then 4 for the message, 9, 13 for the stake and 5 for the
  // time. Step 3, the pass code, is passed over.
  CasinoMenu->Choose(1);
  handler.ApplyDeferred();
  ASSERT_NE(CasinoMenu, nullptr);
  ASSERT_EQ(CasinoMenu->Mode, 4);
  CasinoMenu->OkClick();  // an empty message
  handler.ApplyDeferred();
  ASSERT_EQ(CasinoMenu->Mode, 9);
  CasinoMenu->Choose(2);
  EXPECT_EQ(LastNotice(), "此功能尚未开放");
  CasinoMenu->Choose(1);
  handler.ApplyDeferred();
  ASSERT_EQ(CasinoMenu->Mode, 13);
  Type("500");
  ASSERT_EQ(CasinoMenu->Mode, 5);
  Type("10");
  EXPECT_EQ(CasinoMenu, nullptr);
  const std::string msg = "桌长无讯息留言";
  // The stake goes out before the table is opened. 500 is 0x01F4, sent in four bytes with the
  // lowest first: F4 01 00 00. In the opening request six blanks stand where a private table has
  // its pass code, then come the time and the default text.
  EXPECT_EQ(Table152(), (std::vector<std::string>{M({152, 193, 1, 7, 1, 0xF4, 1, 0, 0}),
                                                   M({152, 25, 1, 7}) + "      " + Bt(10) + msg}));
  EXPECT_EQ(lobby.LobbyFree, 0);
  PressSlot(6);
  EXPECT_EQ(lobby.SelectedTable, 7) << "busy: table presses are ignored";
  // 35 with 0 refuses the table. It frees the lobby again but keeps the settings, which is why the
  // next press asks a question instead of starting the pop-up.
  ASSERT_TRUE(Send184(35, Bt(0)));
  EXPECT_EQ(LastNotice(), "开桌失败");
  EXPECT_EQ(lobby.LobbyFree, 1);
  PressSlot(7);
  EXPECT_EQ(confirm.Question, "确定要开第7桌？");
  EXPECT_EQ(CasinoMenu, nullptr);
  confirm.OkClick();
  EXPECT_EQ(Table152(), std::vector<std::string>{M({152, 25, 1, 7}) + "      " + Bt(10) + msg})
      << "the stored settings, no stake request";
}

TEST_F(GameHallTest, PopUpSendsTheStakeRequestsOfEachKind) {
  // Chess-mahjong, private, second stake, 8 seconds; then 步步高升.
  for (int kind : {5, 6}) {
    TMir_Casino& lobby = Enter(kind);
    PressSlot(3);
    CasinoMenu->Choose(2);
    handler.ApplyDeferred();
    ASSERT_EQ(CasinoMenu->Mode, 3);
    EXPECT_NE(dynamic_cast<Tgk_PasswdEditor*>(CasinoMenu->Editor), nullptr) << "the pass code is typed masked";
    Type("ab");
    ASSERT_EQ(CasinoMenu->Mode, 4);
    CasinoMenu->Memo->SetText("  hello ");
    CasinoMenu->OkClick();
    handler.ApplyDeferred();
    CasinoMenu->Choose(1);
    handler.ApplyDeferred();
    ASSERT_EQ(CasinoMenu->Mode, 11);
    EXPECT_EQ(CasinoMenu->Entries[1], kind == 5 ? "底  10000 - 台  2000" : "一张牌 4000");
    CasinoMenu->Choose(2);
    handler.ApplyDeferred();
    ASSERT_EQ(CasinoMenu->Mode, kind == 5 ? 10 : 12);
    Type(kind == 5 ? "8" : "15");
    const std::string open = M({152, 25, kind, 3}) + "ab    " + Bt(kind == 5 ? 8 : 15) + "hello";
    // Both kinds name table 3 and stake entry 2 before opening. Kind 5 sends 182 and then 193,
    // with the entry in the four stake bytes; kind 6 sends 188 alone.
    if (kind == 5)
      EXPECT_EQ(Table152(), (std::vector<std::string>{M({152, 182, 3, 2, 1}), M({152, 193, 5, 3, 1, 2, 0, 0, 0}), open}));
    else
      EXPECT_EQ(Table152(), (std::vector<std::string>{M({152, 188, 3, 2, 1}), open}));
    EXPECT_EQ(lobby.Settings.PassCode, "ab    ");
    FreeGameHallWindows();
  }
}

TEST_F(GameHallTest, NumericStepsKeepTheirBounds) {
  const struct {
    uint8_t mode, chips;
    int64_t low, high;
  } cases[] = {{13, 1, 0, 6000000}, {13, 2, 0, 6000}, {5, 1, 1, 15}, {6, 1, 1, 10},
               {7, 1, 5, 60},       {8, 1, 5, 60},    {10, 1, 5, 10}, {12, 1, 10, 20}};
  for (const auto& c : cases) {
    // Both start at -9, a value found in no row, so a Bounds that returned true without writing
    // them would be noticed.
    int64_t low = -9, high = -9;
    ASSERT_TRUE(TMir_CasinoMenu::Bounds(c.mode, c.chips, low, high));
    EXPECT_EQ(low, c.low) << int(c.mode);
    EXPECT_EQ(high, c.high) << int(c.mode);
  }
  // Out of bounds clears the editor and keeps the step.
  TMir_Casino& lobby = Enter(1);
  lobby.SelectedTable = 1;
  for (const char* v : {"0", "16"}) {
    OpenCasinoMenu(5);
    Type(v);
    ASSERT_NE(CasinoMenu, nullptr) << v;
    EXPECT_EQ(CasinoMenu->Editor->Text, "") << v;
  }
  // The highest stake depends on the chips: 6000000 for kind 1, 6000 for kind 2. The bound itself
  // is allowed, so 6001 stays at step 13 while 6000 leads on to step 5.
  lobby.ChipsKind = 2;
  OpenCasinoMenu(13);
  Type("6001");
  ASSERT_NE(CasinoMenu, nullptr);
  EXPECT_EQ(CasinoMenu->Mode, 13);
  Type("6000");
  ASSERT_NE(CasinoMenu, nullptr);
  EXPECT_EQ(CasinoMenu->Mode, 5);
  EXPECT_EQ(lobby.Settings.Stake, 6000);
}

// Each step shows the controls it uses: the scroll buttons and thumb only
// on the long lists, the close button only on the list steps; a hidden
// control stays hidden once the step is on the screen.
TEST_F(GameHallTest, EachStepShowsOnlyTheControlsItUses) {
  Enter(5);
  CasinoLobby->SelectedTable = 2;
  const struct {
    uint8_t mode;
    bool scroll, close;
  } cases[] = {{1, true, true},   {2, false, true},   {3, false, false}, {4, false, false}, {5, false, false},
               {9, true, true},   {11, true, true},   {10, false, false}, {12, false, false}, {13, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.mode));
    OpenCasinoMenu(c.mode);
    ASSERT_NE(CasinoMenu, nullptr);
    EXPECT_EQ(CasinoMenu->Visible, 1);
    EXPECT_EQ(CasinoMenu->LineUpButton->Visible, c.scroll ? 1 : 0);
    EXPECT_EQ(CasinoMenu->LineDownButton->Visible, c.scroll ? 1 : 0);
    EXPECT_EQ(CasinoMenu->Thumb->Visible, c.scroll ? 1 : 0);
    EXPECT_EQ(CasinoMenu->CloseButton->Visible, c.close ? 1 : 0);
    // A press that focuses a part of the pop-up shows it again.
    handler.SetFocus(nullptr);
    handler.SetFocus(CasinoMenu);
    EXPECT_EQ(CasinoMenu->Thumb->Visible, c.scroll ? 1 : 0);
    EXPECT_EQ(CasinoMenu->CloseButton->Visible, c.close ? 1 : 0);
  }
}

TEST_F(GameHallTest, TheGameChoiceEntersTheLobbyOfItsKind) {
  // The entry's place in the list isn't the kind: 3 leads to kind 4 and 5 to kind 6. The kind
  // waits in PendingValue until message 32 builds the lobby.
  for (int entry : {3, 5}) {
    OpenCasinoMenu(1);
    CasinoMenu->Choose(entry);
    handler.ApplyDeferred();
    EXPECT_EQ(CasinoMenu, nullptr);
    const int kind = entry == 3 ? 4 : 6;
    EXPECT_EQ(Table152(), std::vector<std::string>{M({152, 22, kind, 1})});
    EXPECT_EQ(command.PendingValue, kind);
  }
}

TEST_F(GameHallTest, HostingClosingAndTheStartButton) {
  TMir_Casino& lobby = Enter(1);
  // Page 0 in request 22 means leaving. The lobby goes away with the deferred work, so the
  // reference is dead from then on and host names a new one.
  lobby.CloseClick();
  handler.ApplyDeferred();
  EXPECT_EQ(Table152(), std::vector<std::string>{M({152, 22, 1, 0})}) << "not hosting: leave the lobby";
  EXPECT_EQ(CasinoLobby, nullptr);
  TMir_Casino& host = Enter(1);
  // 35 with 1 accepts the table and brings its record, with the host's own id alone. The guest's
  // seat is filled by 37 and emptied by 38, and the start button follows it.
  ASSERT_TRUE(Send184(35, Bt(1) + Bt(1) + Record(1, 5, 2, 10, 1, 500, "m", {kOwnId})));
  EXPECT_EQ(host.SelectedTable, 5);
  EXPECT_EQ(host.JoinedTable, 5);
  ASSERT_TRUE(Send184(37, Bt(1) + Bt(5) + I(kFriendId)));
  EXPECT_EQ(host.StartActive, 1);
  EXPECT_EQ(host.OwnSeatNames[0], "friend");
  // The start button blinks every 250 ms.
  const uint8_t phase = host.BlinkPhase;
  host.Animate(FrameNow + 200);
  EXPECT_EQ(host.BlinkPhase, phase);
  host.Animate(FrameNow + 251);
  EXPECT_NE(host.BlinkPhase, phase);
  // The last change was at 251, so 400 is only 149 ms later, while 502 is 251 ms later and turns
  // the phase back.
  host.Animate(FrameNow + 400);
  EXPECT_NE(host.BlinkPhase, phase) << "not 250 ms since the last change";
  host.Animate(FrameNow + 502);
  EXPECT_EQ(host.BlinkPhase, phase);
  ASSERT_TRUE(Send184(38, Bt(1) + Bt(5) + I(kFriendId)));
  EXPECT_EQ(host.StartActive, 0);
  EXPECT_EQ(host.Tables[5].SeatIds[1], 0);
  ASSERT_TRUE(Send184(37, Bt(1) + Bt(5) + I(kFriendId)));
  host.StartClick();
  EXPECT_EQ(Table152(), std::vector<std::string>{M({152, 27, 1, 5})});
  ASSERT_TRUE(Send184(39, Bt(1) + Bt(6)));
  EXPECT_EQ(CasinoLobby, &host) << "39 for another table changes nothing";
  EXPECT_EQ(scene.TableNumber, 0);
  host.CloseClick();
  handler.ApplyDeferred();
  EXPECT_EQ(Table152(), std::vector<std::string>{M({152, 28, 1, 5})}) << "hosting: close the own table";
}

TEST_F(GameHallTest, SittingDownAndTheGameStart) {
  TMir_Casino& lobby = Enter(2, Record(2, 1, 2, 10, 1, 0, "", {kLiuId, 0}) + Record(2, 2, 1, 10, 1, 0, "", {kFriendId, 0}));
  // Status 1 is a table its host is still setting up. It can be picked and the button is active,
  // but the click ends in a notice and no request.
  PressSlot(2);
  EXPECT_EQ(lobby.SitDownActive, 1);
  lobby.SitDownClick();
  EXPECT_EQ(LastNotice(), "开桌设定中...");
  EXPECT_TRUE(Table152().empty());
  PressSlot(1);
  lobby.SitDownClick();
  EXPECT_EQ(Table152(), std::vector<std::string>{M({152, 26, 2, 1})});
  EXPECT_EQ(lobby.LobbyFree, 0);
  ASSERT_TRUE(Send184(36, Bt(1)));
  EXPECT_EQ(LastNotice(), "加入成功");
  ASSERT_TRUE(Send184(37, Bt(2) + Bt(1) + I(kOwnId)));
  EXPECT_EQ(lobby.Tables[1].SeatIds[1], kOwnId);
  // 39 for the joined table hands seats, time and chips over to the scene and removes the lobby,
  // so the reference must not be used after this line.
  ASSERT_TRUE(Send184(39, Bt(2) + Bt(1)));
  EXPECT_EQ(CasinoLobby, nullptr);
  EXPECT_EQ(scene.TableNumber, 1);
  EXPECT_EQ(scene.TableSeatIds, (std::vector<int32_t>{kLiuId, kOwnId}));
  EXPECT_EQ(scene.TableTimeSetting, 10);
  EXPECT_EQ(scene.TableChipsKind, 1);
  EXPECT_EQ(scene.ActivityNumber, 37);
  scene.ActivityGame.reset();
}

TEST_F(GameHallTest, ThePlayerListKeepsNamesOnceAndNeverTheOwn) {
  TMir_Casino& lobby = Enter(1);
  ASSERT_TRUE(Send184(41, Bt(1) + I(kFriendId) + I(kOwnId) + I(kFriendId) + I(4444) + I(kLiuId)));
  EXPECT_EQ(lobby.Players, (std::vector<std::string>{"friend", "柳青"}));
  ASSERT_TRUE(Send184(42, Bt(1) + I(kFriendId) + Bt(0)));
  EXPECT_EQ(lobby.Players, std::vector<std::string>{"柳青"});
  ASSERT_TRUE(Send184(42, Bt(2) + I(kFriendId) + Bt(1)));
  EXPECT_EQ(lobby.Players, std::vector<std::string>{"柳青"}) << "another kind's data are ignored";
}

TEST_F(GameHallTest, ClosingTheHallOrItsChoiceResumesTheSavedCursor) {
  Tgk_Cursor cursor;
  // The cursor lives on this test's stack, so the global must be put back before the test ends.
  Tgk_Cursor* const saved = GameCursor;
  GameCursor = &cursor;
  const struct {
    const char* what;
    bool choice;
    uint8_t code;
    int32_t mode;
    uint8_t workState;
    int32_t shape;  // 0: nothing applied
  } cases[] = {
      {"the choice closed without a choice: the work shape at once", true, 2, 0, 0, 22},
      {"the hall: the work shape only while the role works", false, 2, 0, 0, 0},
      {"the hall while the role works", false, 2, 0, 5, 22},
      {"the hall over the placing cursor 88", false, 3, 88, 0, 88},
  };
  for (const auto& c : cases) {
    // Clearing the shape first makes 0 in the table mean that closing applied nothing.
    ApplyCursorShape(0);
    cursor.ActionKind = c.code;
    cursor.Mode = c.mode;
    role.WorkState = c.workState;
    role.WorkByte = 1;
    if (c.choice) {
      OpenCasinoMenu(1);
      CasinoMenu->CloseClick();
    } else {
      Enter(1).CloseClick();
    }
    handler.ApplyDeferred();
    EXPECT_EQ(CurrentCursorShape(), c.shape) << c.what;
    EXPECT_EQ(cursor.ActionKind, 0) << c.what;
  }
  role.WorkState = 0;
  GameCursor = saved;
}

}  // namespace
