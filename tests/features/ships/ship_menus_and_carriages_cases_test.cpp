// Cases for the dock windows (supply, owned-ship choice, dock and shipyard
// menus, the market and the new-ship window), the crew information pop-up
// and the carriage and ferry lines' messages and rides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "features/events/mir_editor.h"
#include "features/ships/crew_windows.h"
#include "features/ships/mir_buildship.h"
#include "features/ships/mir_cartmanager.h"
#include "features/ships/mir_workerpop.h"
#include "features/ships/sea_geometry.h"
#include "features/ships/ship_windows.h"
#include "platform/code_page.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "text/code_tables.h"
#include "ship_window_fixture.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"

namespace {

// Little-endian builders for message payloads and expected requests. MenuB keeps the low byte,
// MenuW the low two bytes with the low one first: MenuW(500), which is 0x01F4, gives the bytes F4
// 01.
std::string MenuB(int32_t v) { return std::string(1, static_cast<char>(v)); }
std::string MenuW(int32_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
// Whether a shown text is the word: the same bytes, or (for a word written
// in traditional characters) the same glyphs as the font draws them.
bool SameWord(const std::string& shown, const std::string& word) {
  // The word counts as GBK bytes. When the bytes differ, the shown text is taken through GbToBig5
  // and both sides are compared as UTF-8, so a caption kept in simplified characters still matches
  // an expected word written in traditional ones.
  return shown == word || CodePage::Big5ToUtf8(GbToBig5(shown, true)) == CodePage::GbkToUtf8(word);
}
// The value becomes unsigned before it is shifted, so negative amounts keep their bit pattern:
// MenuI(-1) gives four FF bytes, which the cases about a negative worth or cost depend on.
std::string MenuI(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  return std::string{static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF), static_cast<char>((u >> 16) & 0xFF),
                     static_cast<char>(u >> 24)};
}

// Fixture for the window cases: it puts a stage, a ship panel and a rich character in place, and
// takes the globals down again afterwards. Notices() and Commands() hand over what was collected
// and empty it, so a bare call ahead of a step throws away older entries and the next comparison
// sees that step alone.
class ShipMenusCases : public ShipWindowWorld {
 protected:
  ShipMenusCases() {
    // The global points at a member of this fixture. The destructor body clears it before the
    // members are destroyed, so nothing can reach the stage after its end.
    GameStage = &stage;
    EnsureHeldForm(ShipPanel);
    // These limits reappear in expected results: a window of kind 4 clamps food at 1000 and the
    // shared ammunition room at 50. The large sum of money keeps the price checks quiet unless a
    // case sets its own.
    ShipPanel->ShipKind = 3;
    ShipPanel->FoodCapacity = 1000;
    ShipPanel->SailorCapacity = 200;
    ShipPanel->AmmoCapacity = 50;
    role.Money = 10000000;
  }
  ~ShipMenusCases() override {
    // The windows go before the panel, because a supply window takes its amounts and limits from
    // ShipPanel.
    FreeShipWindows();
    CloseHeldForm(ShipPanel);
    // Puts back each borrowed item slot. The index entry is set to 0 and not to a former value, so
    // NameItem should be given only ids that had no entry before the test.
    for (size_t i = 0; i < savedItems.size(); ++i) {
      ItemTable[29100 + i] = savedItems[i];
      ItemIdIndex[savedIds[i]] = 0;
    }
    GameStage = nullptr;
  }
  // Supply rows count from 1, so row 0 stays untouched. Rows beyond the given amounts keep their
  // old values, which is why the callers pass all eight.
  void Panel(std::initializer_list<uint16_t> amounts) {
    size_t r = 1;
    for (uint16_t a : amounts) ShipPanel->Supplies[r++] = a;
  }
  // Gives an item id a name for the length of one test by borrowing a table slot from 29100
  // upwards. The slot follows from the number already saved, so it must be worked out before the
  // push: the first call takes 29100, the second 29101, and the destructor relies on the same
  // order.
  void NameItem(uint16_t id, const std::string& name) {
    const auto index = static_cast<uint16_t>(29100 + savedItems.size());
    savedItems.push_back(ItemTable[index]);
    savedIds.push_back(id);
    ItemRecord& r = ItemTable[index];
    r = ItemRecord{};
    r.SetId(id);
    r.SetKind(21);
    r.SetName(name);
    ItemIdIndex[id] = index;
  }
  // Plays the player's answer to the confirm pop-up, handing back the context and tag stored with
  // the question. The callback is copied first, since answering may close a window or ask another
  // question and so overwrite the stored one while it runs.
  void AnswerConfirm(bool ok) {
    ASSERT_TRUE(confirm.TagCallback);
    auto cb = confirm.TagCallback;
    cb(confirm.Context, ok, confirm.AnswerTag);
  }

  Tgk_StageCtrl stage;
  std::vector<ItemRecord> savedItems;
  std::vector<uint16_t> savedIds;
};

// ---- the supply window -------------------------------------------------------------

TEST_F(ShipMenusCases, SupplyFillsEachKindFromItsSource) {
  // Rows 1 to 7 hold different amounts, so a window that mixed up two of them would fail. The
  // eighth, 3, has no row in kind 4 and returns in the kind 3 part.
  Panel({300, 40, 5, 6, 7, 8, 9, 3});
  // Kind 4: the panel's amounts, rows 1..7.
  OpenSupplyWindow(4, "");
  ASSERT_NE(SupplyWindow, nullptr);
  EXPECT_EQ(SupplyWindow->RowCount, 7);
  for (int32_t r = 1; r <= 7; ++r) {
    EXPECT_EQ(SupplyWindow->Value(r), ShipPanel->Supplies[static_cast<size_t>(r)]) << r;
    EXPECT_EQ(SupplyWindow->OnBoard[static_cast<size_t>(r)], ShipPanel->Supplies[static_cast<size_t>(r)]) << r;
  }
  // Kind 2: capacities from the message; the ammunition room is the first
  // non-zero capacity of rows 3..7; the bomb row is skipped.
  OpenSupplyWindow(2, MenuB(1) + MenuW(500) + MenuW(100) + MenuB(3) + MenuW(0) + MenuW(0) + MenuB(4) + MenuW(80) +
                          MenuW(10) + MenuB(5) + MenuW(90) + MenuW(0) + MenuB(8) + MenuW(5) + MenuW(5));
  ASSERT_NE(SupplyWindow, nullptr);
  // Each entry of the message is a row byte, a capacity word and an amount word. The first one
  // reads as row 1, capacity 500, 100 on board.
  EXPECT_EQ(SupplyWindow->Capacity[1], 500);
  EXPECT_EQ(SupplyWindow->Value(1), 100);
  EXPECT_EQ(SupplyWindow->Base[4], 10);
  // Row 3 brings capacity 0 and is passed over, row 4 brings 80 and sets the room, and the 90 of
  // row 5 comes too late to change it.
  EXPECT_EQ(SupplyWindow->AmmoRoomCapacity, 80);
  EXPECT_EQ(SupplyWindow->OnBoard[8], 0);
  EXPECT_EQ(SupplyWindow->Capacity[8], 0);
  // Kind 3: eight rows, editors at 0, remaining = the own ship's amounts.
  OpenSupplyWindow(3, MenuB(1) + MenuW(500) + MenuW(100) + MenuB(8) + MenuW(20) + MenuW(4));
  ASSERT_NE(SupplyWindow, nullptr);
  EXPECT_EQ(SupplyWindow->RowCount, 8);
  // In kind 3 the editor holds what is to be given away, so it starts at 0. The 100 from the
  // message is the other ship's stock and goes to OnBoard, while Remaining counts down the giver's
  // own stock.
  EXPECT_EQ(SupplyWindow->Value(1), 0);
  EXPECT_EQ(SupplyWindow->Base[1], 0);
  EXPECT_EQ(SupplyWindow->OnBoard[1], 100);
  EXPECT_EQ(SupplyWindow->Capacity[8], 20);
  for (int32_t r = 1; r <= 8; ++r)
    EXPECT_EQ(SupplyWindow->Remaining[static_cast<size_t>(r)], ShipPanel->Supplies[static_cast<size_t>(r)]) << r;
}

// The refusal must look in the right place for the ship's kind: a window of kind 2 goes by
// PendingValue, the kind picked in the choice window, and a window of kind 4 goes by the panel.
// The first row sets the panel to the harmless kind 3, so only the pending 7 can cause the notice.
TEST_F(ShipMenusCases, SupplyPlusRefusesAmmunitionForGhostAndExplosiveShips) {
  const struct {
    const char* what;
    uint8_t openKind;
    int32_t pending;
    uint8_t panelKind;
    int32_t row;
    int32_t after;
    std::string notice;
  } cases[] = {
      {"ghost by the chosen kind", 2, 7, 3, 3, 0, "幽灵船不能补给弹药"},
      {"ghost by the panel", 4, 0, 7, 7, 0, "幽灵船不能补给弹药"},
      {"explosive", 4, 0, 8, 5, 0, "爆炸船不能补给弹药"},
      {"ghost food still steps", 2, 7, 3, 1, 100, ""},
      {"ghost sailors still step", 2, 7, 3, 2, 100, ""},
      {"ammunition steps by ten", 4, 0, 3, 4, 10, ""},
  };
  for (const auto& c : cases) {
    Panel({0, 0, 0, 0, 0, 0, 0, 0});
    ShipPanel->ShipKind = c.panelKind;
    commands.PendingValue = c.pending;
    std::string payload;
    // Every row gets capacity 1000 with nothing on board, so a step of 100 always has room and a
    // value left at 0 can only mean a refusal.
    if (c.openKind == 2)
      for (int r = 1; r <= 7; ++r) payload += MenuB(r) + MenuW(1000) + MenuW(0);
    OpenSupplyWindow(c.openKind, payload);
    ASSERT_NE(SupplyWindow, nullptr) << c.what;
    // Set a second time because the window of the previous round is still open when the new one is
    // made, and closing a supply window clears PendingValue.
    commands.PendingValue = c.pending;
    Notices();
    SupplyWindow->StepUp(c.row);
    EXPECT_EQ(SupplyWindow->Value(c.row), c.after) << c.what;
    const auto n = Notices();
    if (c.notice.empty()) {
      EXPECT_TRUE(n.empty()) << c.what;
    } else {
      EXPECT_EQ(n, std::vector<std::string>{c.notice}) << c.what;
    }
  }
  // A text that is not all digits becomes "0" on either button.
  ShipPanel->ShipKind = 3;
  OpenSupplyWindow(4, "");
  SupplyWindow->Editors[1]->SetText("1a");
  SupplyWindow->StepUp(1);
  // The bad text is replaced and no step is added to it: the result is 0, not 100.
  EXPECT_EQ(SupplyWindow->Editors[1]->Text, "0");
  SupplyWindow->Editors[2]->SetText("x");
  SupplyWindow->StepDown(2);
  EXPECT_EQ(SupplyWindow->Editors[2]->Text, "0");
}

TEST_F(ShipMenusCases, SupplyMinusInAidHasFloorZeroAndKeepsTheRemaining) {
  Panel({50, 0, 0, 0, 0, 0, 0, 0});
  OpenSupplyWindow(3, MenuB(1) + MenuW(500) + MenuW(100));
  TMir_SeaSupply& s = *SupplyWindow;
  const struct {
    int32_t from, to;
  } steps[] = {{25, 15}, {5, 4}, {0, 0}};
  // The step depends on the size of the amount: 25 drops by ten to 15, while 5 drops by one to 4.
  // Remaining follows the editor, so those leave 50 - 15 = 35 and 50 - 4 = 46 with the giver.
  for (const auto& c : steps) {
    s.SetValue(1, c.from);
    s.StepDown(1);
    EXPECT_EQ(s.Value(1), c.to) << c.from;
    if (c.from != 0) { EXPECT_EQ(s.Remaining[1], 50 - c.to) << c.from; }
  }
  // Outside aid the floor is what is on board: nothing below it.
  Panel({50, 0, 0, 0, 0, 0, 0, 0});
  OpenSupplyWindow(4, "");
  // The 50 on board came from the panel and cannot be unloaded here, so the button leaves the
  // editor where it is.
  SupplyWindow->StepDown(1);
  EXPECT_EQ(SupplyWindow->Value(1), 50);
}

TEST_F(ShipMenusCases, SupplyOverloadsClampToTheRoomAndAnnounceOnce) {
  Panel({0, 0, 0, 25, 0, 0, 0, 0});
  OpenSupplyWindow(4, "");
  TMir_SeaSupply& s = *SupplyWindow;
  // SetValue writes the editor without any check, so an overload can be set up at will;
  // ValidateRow then does the clamping. Rows 3 and 4 draw on the same ammunition room of 50.
  s.SetValue(3, 30);
  s.SetValue(4, 30);
  s.ValidateRow(4);
  // Limit 50 - 30 = 20, below the 25 on board: the amount on board.
  EXPECT_EQ(s.Value(4), 25);
  EXPECT_EQ(Notices(), std::vector<std::string>{"迅雷弹已超载，弹药室总置入量是50"});
  // Row 4 is over the limit again and drops back to 25 without a second notice. The next check
  // counts on that 25.
  s.SetValue(4, 40);
  s.ValidateRow(4);
  EXPECT_TRUE(Notices().empty()) << "the same row's overload is announced once";
  // Another row overloading is announced even though the text differs only in the item's name: the
  // silence applies to a repeat by the same row.
  s.SetValue(3, 60);
  s.ValidateRow(3);
  EXPECT_EQ(s.Value(3), 25) << "50 less the 25 of row 4";
  EXPECT_EQ(Notices(), std::vector<std::string>{"雷火弹已超载，弹药室总置入量是50"});
  // Food over the panel's capacity.
  s.SetValue(1, 1200);
  s.ValidateRow(1);
  EXPECT_EQ(s.Value(1), 1000);
  EXPECT_EQ(Notices(), std::vector<std::string>{"粮食已超载，上限是1000"});
  // Dock supply: the limits of the message.
  OpenSupplyWindow(2, MenuB(1) + MenuW(300) + MenuW(10) + MenuB(3) + MenuW(40) + MenuW(0) + MenuB(4) + MenuW(40) +
                          MenuW(0));
  // With kind 2 the limits come from the message, so food stops at 300 although the panel would
  // allow 1000, and ammunition stops at the 40 of row 3.
  SupplyWindow->SetValue(1, 400);
  SupplyWindow->ValidateRow(1);
  EXPECT_EQ(SupplyWindow->Value(1), 300);
  SupplyWindow->SetValue(3, 45);
  SupplyWindow->ValidateRow(3);
  EXPECT_EQ(SupplyWindow->Value(3), 40);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"粮食已超载，上限是300", "雷火弹已超载，弹药室总置入量是40"}));
  // Below what is on board: back to it.
  SupplyWindow->SetValue(1, 3);
  SupplyWindow->ValidateRow(1);
  EXPECT_EQ(SupplyWindow->Value(1), 10);
}

TEST_F(ShipMenusCases, AidIsClampedByBothShipsEveryTime) {
  // Own ship: 80 food, 30 of ammunition 3. Other ship: food 100 of 150,
  // ammunition room 60 holding 0.
  Panel({80, 0, 30, 0, 0, 0, 0, 0});
  const std::string other = MenuB(1) + MenuW(150) + MenuW(100) + MenuB(3) + MenuW(60) + MenuW(0);
  // The two limits act differently. Too much for the receiver empties the editor: 51 food against
  // 150 - 100 = 50 free gives 0 and leaves all 80. Too much for the giver is cut to the stock: 40
  // of ammunition fits the room of 60 but only 30 are there, so 30 go and 0 remain.
  const struct {
    int32_t row, v, editor, remaining;
    std::string notice;
  } cases[] = {
      {1, 51, 0, 80, "援助粮食，已超载对方能容纳的最大量"},
      {1, 50, 50, 30, ""},
      {3, 61, 0, 30, "援助雷火弹已超载，上限是60"},
      {3, 40, 30, 0, "援助雷火弹超过我方物资数量"},
      {3, 20, 20, 10, ""},
  };
  // The second round repeats each overload in a newly opened window and expects the same notice,
  // so having announced it once must not carry over from one window to the next.
  for (int round = 0; round < 2; ++round) {
    for (const auto& c : cases) {
      OpenSupplyWindow(3, other);
      ASSERT_NE(SupplyWindow, nullptr);
      Notices();
      SupplyWindow->SetValue(c.row, c.v);
      SupplyWindow->ValidateRow(c.row);
      EXPECT_EQ(SupplyWindow->Value(c.row), c.editor) << c.row << " " << c.v;
      EXPECT_EQ(SupplyWindow->Remaining[static_cast<size_t>(c.row)], c.remaining) << c.row << " " << c.v;
      const auto n = Notices();
      if (c.notice.empty()) {
        EXPECT_TRUE(n.empty()) << c.v;
      } else {
        EXPECT_EQ(n, std::vector<std::string>{c.notice}) << c.v << " round " << round;
      }
    }
  }
  // Food beyond what the own ship has.
  Panel({80, 0, 30, 0, 0, 0, 0, 0});
  OpenSupplyWindow(3, MenuB(1) + MenuW(500) + MenuW(0));
  // The receiver could take 500, so only the giver's stock of 80 limits the 90.
  SupplyWindow->SetValue(1, 90);
  SupplyWindow->ValidateRow(1);
  EXPECT_EQ(SupplyWindow->Value(1), 80);
  EXPECT_EQ(SupplyWindow->Remaining[1], 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"援助粮食，已超载我方的最大量"});
}

TEST_F(ShipMenusCases, SupplyResetReturnsToTheStartOfTheKind) {
  Panel({80, 10, 0, 0, 0, 0, 0, 0});
  OpenSupplyWindow(3, MenuB(1) + MenuW(500) + MenuW(0));
  SupplyWindow->SetValue(1, 30);
  // Validating brings Remaining down to 50, so the reset has both the editor and the stock to
  // restore.
  SupplyWindow->ValidateRow(1);
  SupplyWindow->Reset();
  EXPECT_EQ(SupplyWindow->Value(1), 0);
  EXPECT_EQ(SupplyWindow->Remaining[1], 80);
  OpenSupplyWindow(4, "");
  // Both values are left unvalidated and one is far over the stock, yet the reset goes back to the
  // panel's 80 and 10 and not to a clamped figure.
  SupplyWindow->SetValue(1, 300);
  SupplyWindow->SetValue(2, 90);
  SupplyWindow->Reset();
  EXPECT_EQ(SupplyWindow->Value(1), 80);
  EXPECT_EQ(SupplyWindow->Value(2), 10);
}

TEST_F(ShipMenusCases, SupplyConfirmChecksMoneyAndCrew) {
  // On board 100 food and 150 sailors; raising food by 100 costs 1,000.
  const struct {
    const char* what;
    uint8_t kind;
    uint8_t shipKind;
    uint32_t money;
    int32_t sailors;
    std::vector<std::string> sent;
    std::string notice;
  } cases[] = {
      {"kind 1 short of money", 1, 5, 999, 150, {MenuB(18) + MenuB(2)}, "钱不够"},
      {"kind 4 short of money", 4, 5, 999, 150, {}, "钱不够"},
      {"kind 1 too few sailors", 1, 5, 1000, 139, {MenuB(18) + MenuB(2)}, "水手数不足(或水手室不够)，最小需要140"},
      {"kind 4 too few sailors", 4, 6, 1000, 179, {}, "水手数不足(或水手室不够)，最小需要180"},
      {"kind 4 exact money and crew", 4, 5, 1000, 140, {MenuB(21) + MenuB(1) + MenuW(100)}, ""},
  };
  for (const auto& c : cases) {
    Panel({100, static_cast<uint16_t>(c.sailors), 0, 0, 0, 0, 0, 0});
    ShipPanel->ShipKind = c.shipKind;
    // Raised above the fixture's 200, so the sailor room cannot be what limits the crew in these
    // cases.
    ShipPanel->SailorCapacity = 500;
    role.Money = c.money;
    if (c.kind == 1) {
      OpenSupplyWindow(1, MenuB(1) + MenuW(100) + MenuB(2) + MenuW(static_cast<uint16_t>(c.sailors)));
    } else {
      OpenSupplyWindow(4, "");
    }
    ASSERT_NE(SupplyWindow, nullptr) << c.what;
    SupplyWindow->SetValue(1, 200);
    Commands();
    Notices();
    SupplyWindow->Confirm();
    // The accepted request carries the increase, not the new total: 200 in the editor with 100 on
    // board is sent as 100.
    EXPECT_EQ(Commands(), c.sent) << c.what;
    const auto n = Notices();
    if (c.notice.empty()) {
      EXPECT_TRUE(n.empty()) << c.what;
    } else {
      EXPECT_EQ(n, std::vector<std::string>{c.notice}) << c.what;
    }
    EXPECT_EQ(SupplyWindow, nullptr) << c.what;
    // Confirming a window of kind 1 can lead on to the invitation window, which must not stay open
    // into the next case.
    if (InviteAboardWindow != nullptr) TMir_InvitManGetOnShip::Close();
  }
}

TEST_F(ShipMenusCases, SupplyConfirmSendsOnlyRaisedRowsInOrder) {
  std::string payload;
  // Row 4 alone starts with something on board, 5, so that setting it to 5 later counts as no
  // change.
  for (int r = 1; r <= 7; ++r) payload += MenuB(r) + MenuW(1000) + MenuW(r == 4 ? 5 : 0);
  commands.PendingValue = 3;
  OpenSupplyWindow(2, payload);
  TMir_SeaSupply& s = *SupplyWindow;
  // Filled in as 5, 1, 4 on purpose: the request lists the rows by number, 1 before 5, and leaves
  // out row 4 because nothing was added to it.
  s.SetValue(5, 7);
  s.SetValue(1, 20);
  s.SetValue(4, 5);  // unchanged
  s.Confirm();
  EXPECT_EQ(Commands(), std::vector<std::string>{MenuB(26) + MenuB(1) + MenuW(20) + MenuB(5) + MenuW(7)});
  EXPECT_EQ(SupplyWindow, nullptr);
  EXPECT_EQ(commands.PendingValue, 0) << "closing clears the pending value";
}

TEST_F(ShipMenusCases, SupplyWithNothingAtAllAsksFirst) {
  std::string payload;
  for (int r = 1; r <= 7; ++r) payload += MenuB(r) + MenuW(1000) + MenuW(0);
  OpenSupplyWindow(2, payload);
  SupplyWindow->Confirm();
  EXPECT_EQ(confirm.Question, "倘若不补给任何物资，船身会动不了，确定不补给吗？");
  // The tag comes back with the answer. It is 0 here and 927 for the set-sail question further
  // down, which keeps the two questions apart.
  EXPECT_EQ(confirm.AnswerTag, 0);
  ASSERT_NE(SupplyWindow, nullptr) << "the window waits for the answer";
  AnswerConfirm(false);
  ASSERT_NE(SupplyWindow, nullptr) << "cancel keeps the window";
  SupplyWindow->Confirm();
  // Yes closes the window without a request, since there is no raised row to send.
  AnswerConfirm(true);
  EXPECT_EQ(SupplyWindow, nullptr);
  EXPECT_TRUE(Commands().empty());
  // Rows unchanged but not zero: no question, no request; a hull of kind 3
  // goes on to the invitation window.
  confirm.Question.clear();
  Panel({100, 150, 0, 0, 0, 0, 0, 0});
  ShipPanel->ShipKind = 3;
  OpenSupplyWindow(1, MenuB(1) + MenuW(100) + MenuB(2) + MenuW(150));
  SupplyWindow->Confirm();
  EXPECT_TRUE(confirm.Question.empty());
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(SupplyWindow, nullptr);
  EXPECT_NE(InviteAboardWindow, nullptr);
  if (InviteAboardWindow != nullptr) TMir_InvitManGetOnShip::Close();
  // An explosive ship goes straight to the set-sail question.
  ShipPanel->ShipKind = 8;
  Panel({100, 150, 0, 0, 0, 0, 0, 0});
  OpenSupplyWindow(1, MenuB(1) + MenuW(100) + MenuB(2) + MenuW(150));
  SupplyWindow->Confirm();
  EXPECT_EQ(confirm.Question, "确定要出海吗？");
  EXPECT_EQ(confirm.AnswerTag, 927);
  EXPECT_EQ(InviteAboardWindow, nullptr);
}

// The prices differ by row, so a single price for all rows would miss the total: 10 x 500 + 10 x
// 800 = 13,000. One less is refused and sends nothing at all, not even the rows the money would
// cover.
TEST_F(ShipMenusCases, SupplyCostUsesEachRowsPriceAndConfirmValidatesTheLastRow) {
  // Ten more sailors (500 each) and ten more of ammunition 7 (800 each):
  // 13,000 in all.
  const struct {
    uint32_t money;
    bool sent;
  } cases[] = {{12999, false}, {13000, true}};
  for (const auto& c : cases) {
    Panel({0, 60, 0, 0, 0, 0, 0, 0});
    role.Money = c.money;
    OpenSupplyWindow(4, "");
    SupplyWindow->SetValue(2, 70);
    SupplyWindow->SetValue(7, 10);
    SupplyWindow->Confirm();
    const auto sent = Commands();
    if (c.sent) {
      EXPECT_EQ(sent, std::vector<std::string>{MenuB(21) + MenuB(2) + MenuW(10) + MenuB(7) + MenuW(10)});
      EXPECT_TRUE(Notices().empty());
    } else {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(Notices(), std::vector<std::string>{"钱不够"});
    }
  }
  // The row last typed into is clamped before the request is formed.
  Panel({0, 60, 0, 0, 0, 0, 0, 0});
  OpenSupplyWindow(4, "");
  // Marks row 1 as the one being typed into. Confirm validates that row first, so 5000 becomes
  // 1000 before it is priced. Money was last set to 13,000, enough for 1000 x 10 = 10,000.
  SupplyWindow->EditorPressed(1);
  SupplyWindow->SetValue(1, 5000);
  SupplyWindow->Confirm();
  EXPECT_EQ(Commands(), std::vector<std::string>{MenuB(21) + MenuB(1) + MenuW(1000)});
  EXPECT_EQ(Notices(), std::vector<std::string>{"粮食已超载，上限是1000"});
  // Aid costs the giver nothing: no money check.
  role.Money = 0;
  Panel({80, 0, 0, 0, 0, 0, 0, 0});
  OpenSupplyWindow(3, MenuB(1) + MenuW(500) + MenuW(0));
  SupplyWindow->SetValue(1, 10);
  SupplyWindow->Confirm();
  const auto sent = Commands();
  // Only the first byte and the last three, the row and the amount given, are checked; whatever
  // stands between them is left open.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].front(), 44);
  EXPECT_EQ(sent[0].substr(sent[0].size() - 3), MenuB(1) + MenuW(10));
  EXPECT_TRUE(Notices().empty());
}

// ---- the owned-ship choice ----------------------------------------------------------

TEST_F(ShipMenusCases, ChoiceTitlesNameTheAction) {
  const struct {
    uint8_t kind;
    const char* word;
  } cases[] = {{1, "改造"}, {2, "启航"}, {3, "補給"}, {4, "變賣"}, {5, "修理"}, {6, "装霹雳弹"}, {7, "變賣"}};
  for (const auto& c : cases) {
    ShipChoiceWindow = new TMir_SelReBuildShip();
    ShipChoiceWindow->Fill(c.kind, "");
    // The title is a fixed head, the action word and a fixed tail. Its length is tested before it
    // is cut, because otherwise the unsigned subtraction could wrap. The middle goes through
    // SameWord, as some of the words are expected in traditional characters.
    const std::string& t = ShipChoiceWindow->Title;
    const std::string head = "请选择要", tail = "的船只";
    ASSERT_GT(t.size(), head.size() + tail.size()) << int(c.kind);
    EXPECT_EQ(t.substr(0, head.size()), head) << int(c.kind);
    EXPECT_EQ(t.substr(t.size() - tail.size()), tail) << int(c.kind);
    EXPECT_TRUE(SameWord(t.substr(head.size(), t.size() - head.size() - tail.size()), c.word)) << int(c.kind);
    TMir_SelReBuildShip::Close();
  }
  // The worth text of a sale row.
  ShipChoiceWindow = new TMir_SelReBuildShip();
  ShipChoiceWindow->Fill(4, MenuB(3) + MenuB(2) + MenuB(2) + "ab" + MenuI(5000));
  // A sale row is read as slot byte, kind byte, name length, name and a four-byte worth: slot 3,
  // kind 2, two letters and 5000.
  ASSERT_EQ(ShipChoiceWindow->Rows.size(), 1u);
  EXPECT_EQ(ShipChoiceWindow->Rows[0].Worth, "价值:5000 两");
  EXPECT_EQ(ShipChoiceWindow->Rows[0].Slot, 3);
  TMir_SelReBuildShip::Close();
  // A negative worth or cost ends the list.
  for (uint8_t kind : {uint8_t(4), uint8_t(5)}) {
    ShipChoiceWindow = new TMir_SelReBuildShip();
    // Fill may stop quietly or throw on the negative number; both are accepted. What matters is
    // that the window survives with the first row and without the second.
    try {
      ShipChoiceWindow->Fill(kind, MenuB(1) + MenuB(2) + MenuB(1) + "a" + MenuI(10) + MenuB(2) + MenuB(2) + MenuB(1) +
                                       "b" + MenuI(-1));
    } catch (const std::exception&) {
    }
    ASSERT_NE(ShipChoiceWindow, nullptr);
    EXPECT_EQ(ShipChoiceWindow->Rows.size(), 1u) << int(kind);
    TMir_SelReBuildShip::Close();
  }
}

TEST_F(ShipMenusCases, ChoiceRebuildAndRepairRefusals) {
  // Rows: 1 a ghost ship, 2 a damaged ship, 3 a sound one.
  const std::string rebuild = MenuB(7) + MenuB(1) + "g" + MenuB(0) + MenuB(2) + MenuB(1) + "d" + MenuB(1) + MenuB(3) +
                              MenuB(1) + "s" + MenuB(0);
  // Rows are chosen by number from 1. A ghost or damaged ship leaves the window open so another
  // can be picked, while lack of money closes it, as that would apply to any ship.
  const struct {
    const char* what;
    uint32_t money;
    int32_t row;
    std::string notice;
    bool stays;
  } cases[] = {
      {"ghost", 1000000, 1, "幽灵船不能改造", true},
      {"damaged", 1000000, 2, "待修复，修理好才能改造", true},
      {"no money", 9999, 3, "改造费要一万元，身上钱不够", false},
  };
  for (const auto& c : cases) {
    role.Money = c.money;
    ShipChoiceWindow = new TMir_SelReBuildShip();
    ShipChoiceWindow->Fill(1, rebuild);
    ShipChoiceWindow->Choose(c.row);
    EXPECT_EQ(Notices(), std::vector<std::string>{c.notice}) << c.what;
    EXPECT_TRUE(Commands().empty()) << c.what;
    EXPECT_EQ(ShipChoiceWindow != nullptr, c.stays) << c.what;
    if (ShipChoiceWindow != nullptr) TMir_SelReBuildShip::Close();
  }
  // Exactly 10,000: the row number goes out, the shipyard model waits.
  role.Money = 10000;
  ShipChoiceWindow = new TMir_SelReBuildShip();
  ShipChoiceWindow->Fill(1, rebuild);
  // Entries of the rebuild list have no slot byte, only kind, name and a damage flag, so the
  // request names the ship by its row number, 3. The fee of 10,000 may be the whole purse.
  ShipChoiceWindow->Choose(3);
  EXPECT_EQ(Commands(), std::vector<std::string>{MenuB(10) + MenuB(3)});
  EXPECT_NE(ShipyardModel, nullptr);
  // The rebuild answer needs to know whose shipyard opens.
  EXPECT_EQ(commands.PendingValue, kOwnId);
  EXPECT_EQ(ShipChoiceWindow, nullptr);
  // Repair: every answer closes the window.
  const std::string repair = MenuB(4) + MenuB(7) + MenuB(1) + "g" + MenuI(100) + MenuB(5) + MenuB(2) + MenuB(1) + "s" +
                             MenuI(300);
  // Repair entries do start with a slot byte. Row 2 is the ship in slot 5, so the accepted request
  // ends in 5 and not in 2. Its cost is 300: 299 is refused, 300 passes.
  const struct {
    uint32_t money;
    int32_t row;
    std::string notice;
    std::vector<std::string> sent;
  } repairs[] = {{1000, 1, "幽灵船不能修复", {}}, {299, 2, "修理费要300", {}}, {300, 2, "", {MenuB(45) + MenuB(5)}}};
  for (const auto& c : repairs) {
    role.Money = c.money;
    ShipChoiceWindow = new TMir_SelReBuildShip();
    ShipChoiceWindow->Fill(5, repair);
    ShipChoiceWindow->Choose(c.row);
    const auto n = Notices();
    if (c.notice.empty()) {
      EXPECT_TRUE(n.empty()) << c.money;
    } else {
      EXPECT_EQ(n, std::vector<std::string>{c.notice}) << c.money;
    }
    EXPECT_EQ(Commands(), c.sent) << c.money;
    EXPECT_EQ(ShipChoiceWindow, nullptr) << c.money;
  }
}

TEST_F(ShipMenusCases, ChoiceSailSupplyAndBombs) {
  const std::string two = MenuB(4) + MenuB(7) + MenuB(1) + "g" + MenuB(6) + MenuB(8) + MenuB(1) + "e";
  // Set sail and supply keep the chosen kind for the next window.
  for (uint8_t kind : {uint8_t(2), uint8_t(3)}) {
    ShipChoiceWindow = new TMir_SelReBuildShip();
    ShipChoiceWindow->Fill(kind, two);
    // Row 2 is slot 6 with kind 8. The slot goes into the request and the kind into PendingValue,
    // where a supply window of kind 2 later looks for it.
    ShipChoiceWindow->Choose(2);
    EXPECT_EQ(Commands(), std::vector<std::string>{MenuB(kind == 2 ? 12 : 25) + MenuB(6)});
    EXPECT_EQ(commands.PendingValue, 8) << int(kind);
    EXPECT_EQ(ShipChoiceWindow, nullptr);
  }
  // Bombs: ghost and explosive ships are refused, and the window closes.
  const std::string bombs = MenuB(7) + MenuB(1) + "g" + MenuB(0) + MenuB(8) + MenuB(1) + "e" + MenuB(0);
  const struct {
    int32_t row;
    const char* notice;
  } cases[] = {{1, "幽灵船不能补给弹药"}, {2, "爆炸船不能补给弹药"}};
  // In the bomb list an entry begins with the kind, 7 or 8 here, and has no slot in front of it.
  // Unlike the rebuild list, a refusal for the ship's kind closes the window.
  for (const auto& c : cases) {
    ShipChoiceWindow = new TMir_SelReBuildShip();
    ShipChoiceWindow->Fill(6, bombs);
    ShipChoiceWindow->Choose(c.row);
    EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(ShipChoiceWindow, nullptr) << c.row;
  }
}

TEST_F(ShipMenusCases, ChoiceSaleAsksAndConsignPromptsWithTheShipsName) {
  ShipChoiceWindow = new TMir_SelReBuildShip();
  ShipChoiceWindow->Fill(4, MenuB(3) + MenuB(2) + MenuB(2) + "ab" + MenuI(5000));
  ShipChoiceWindow->Choose(1);
  EXPECT_EQ(confirm.Question, "你的船价值:5000 两，确定要卖吗？");
  ASSERT_NE(ShipChoiceWindow, nullptr);
  AnswerConfirm(false);
  ASSERT_NE(ShipChoiceWindow, nullptr) << "cancel keeps the window";
  EXPECT_TRUE(Commands().empty());
  // The pop-up still holds the same callback, so the second answer needs no new choice. The
  // request carries slot 3, not row number 1.
  AnswerConfirm(true);
  EXPECT_EQ(Commands(), std::vector<std::string>{MenuB(28) + MenuB(3)});
  EXPECT_EQ(ShipChoiceWindow, nullptr);
  // Consignment: the price prompt names the kind and the ship.
  ShipChoiceWindow = new TMir_SelReBuildShip();
  ShipChoiceWindow->Fill(7, MenuB(3) + MenuB(2) + MenuB(4) + "Hope" + MenuI(0));
  ShipChoiceWindow->Choose(1);
  // Ship kinds count from 1 and ShipKindNames from 0, so kind 2 is looked up at index 1.
  EXPECT_EQ(prompt.Prompt, "请输入要卖" + ShipKindNames[1] + "_Hope」号的价钱");
  ASSERT_NE(prompt.TextEditor, nullptr);
  // The prompt is shared with the ship names. The price lowers its limit to 8 characters, and
  // every answer, a cancel included, has to put 16 back or later names would be cut short.
  EXPECT_EQ(prompt.TextEditor->MaxLength, 8);
  ShipChoiceWindow->PriceEntered(false, -1);
  EXPECT_EQ(prompt.TextEditor->MaxLength, 16) << "the answer gives the prompt its limit back";
  ASSERT_NE(ShipChoiceWindow, nullptr);
  EXPECT_TRUE(Commands().empty());
  // A price of -1 is refused and the window stays for another try, but 0 is accepted as a price.
  // The request then carries the row number 1, where the sale above sent slot 3.
  ShipChoiceWindow->PriceEntered(true, -1);
  EXPECT_EQ(Notices().back(), "金额不正确");
  ASSERT_NE(ShipChoiceWindow, nullptr);
  ShipChoiceWindow->PriceEntered(true, 0);
  EXPECT_EQ(Commands(), std::vector<std::string>{MenuB(65) + MenuB(1) + MenuI(0)});
  EXPECT_EQ(ShipChoiceWindow, nullptr);
}

// ---- dock and shipyard menus, the market, the new ship -------------------------------------

TEST_F(ShipMenusCases, MenusHaveTheirRowsAndPitches) {
  // The pitches fit 190 divided by the number of rows with the remainder dropped: 190 / 3 = 63,
  // 190 / 4 = 47, 190 / 5 = 38 and 190 / 2 = 95. The market, menu 3, has no fixed rows and uses
  // its own pitch and top.
  const struct {
    uint8_t menu, dock;
    std::vector<std::string> rows;
    int32_t pitch, top;
  } cases[] = {
      {1, 2, {"造 新 船", "改    造", "修    理"}, 63, 135},
      {2, 5, {"领船出海", "买    船", "賣    船", "補    給", "寄卖船只"}, 38, 135},
      {2, 3, {"领船出海", "买    船", "賣    船", "補    給"}, 47, 135},
      {2, 4, {"補    給", "修    理"}, 95, 135},
      {3, 1, {}, 21, 100},
  };
  for (const auto& c : cases) {
    TMir_MainSelForm menu(c.menu, c.dock);
    menu.FillChoices("");
    ASSERT_EQ(menu.Rows.size(), c.rows.size()) << int(c.dock);
    for (size_t i = 0; i < c.rows.size(); ++i) EXPECT_TRUE(SameWord(menu.Rows[i], c.rows[i])) << int(c.dock) << " " << i;
    EXPECT_EQ(menu.RowPitch, c.pitch) << int(c.dock);
    EXPECT_EQ(menu.FirstRowTop, c.top) << int(c.dock);
  }
  // No second menu while one is open.
  EXPECT_TRUE(OpenDockMenu("TMir_MainSelForm", 2, 3));
  TMir_MainSelForm* first = DockMenu;
  OpenDockMenu("TMir_MainSelForm", 1, 2);
  EXPECT_EQ(DockMenu, first);
  EXPECT_EQ(DockMenu->MenuKind, 2);
}

TEST_F(ShipMenusCases, MenuRowsSendTheirRequestsAndClose) {
  // Menu rows count from 0, unlike those of the ship choice, which count from 1. The repair row
  // sends the same request from the shipyard as from the supply point, although its row number
  // differs.
  const struct {
    uint8_t menu, dock;
    int32_t row;
    std::vector<std::string> sent;
  } cases[] = {
      {1, 2, 1, {MenuB(9)}},  {1, 2, 2, {MenuB(22)}}, {2, 3, 0, {MenuB(11)}},
      {2, 3, 2, {MenuB(27)}}, {2, 3, 3, {MenuB(24)}}, {2, 4, 1, {MenuB(22)}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(OpenDockMenu("TMir_MainSelForm", c.menu, c.dock));
    ASSERT_NE(DockMenu, nullptr);
    DockMenu->Choose(c.row);
    EXPECT_EQ(Commands(), c.sent) << int(c.dock) << " row " << c.row;
    EXPECT_EQ(DockMenu, nullptr) << int(c.dock) << " row " << c.row;
  }
  // The shipyard's first row opens the new-ship window.
  OpenDockMenu("TMir_MainSelForm", 1, 2);
  DockMenu->Choose(0);
  EXPECT_EQ(DockMenu, nullptr);
  EXPECT_NE(NewShipWindow, nullptr);
  EXPECT_TRUE(Commands().empty());
  // The supply point supplies through the panel while it exists, else asks.
  OpenDockMenu("TMir_MainSelForm", 2, 4);
  DockMenu->Choose(0);
  ASSERT_NE(SupplyWindow, nullptr);
  EXPECT_EQ(SupplyWindow->Kind, 4);
  EXPECT_TRUE(Commands().empty());
  // The supply window has to go before the panel it reads. With the panel closed, the same menu
  // row can no longer open the window itself and sends a request instead.
  TMir_SeaSupply::Close();
  CloseHeldForm(ShipPanel);
  OpenDockMenu("TMir_MainSelForm", 2, 4);
  DockMenu->Choose(0);
  EXPECT_EQ(SupplyWindow, nullptr);
  EXPECT_EQ(Commands(), std::vector<std::string>{MenuB(24)});
  // The consignment row closes the menu and sends nothing itself.
  OpenDockMenu("TMir_MainSelForm", 2, 5);
  DockMenu->Choose(4);
  EXPECT_EQ(DockMenu, nullptr);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(ShipMenusCases, TakingAShipToSeaIsRefusedWithAPetFirst) {
  // A pet in use and a mercenary are both set, and just the notice about the pet is expected, so
  // that check must come first and end the choice.
  role.Pets[0].Kind = 3;
  role.Pets[0].Used = 1;
  role.PetSelector = 1;
  role.MercenaryKind = 5;
  OpenDockMenu("TMir_MainSelForm", 2, 3);
  DockMenu->Choose(0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"宠物不能带上船"});
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(DockMenu, nullptr);
}

TEST_F(ShipMenusCases, ANewShipsNameIsCheckedBeforeItIsSent) {
  OpenDockMenu("TMir_MainSelForm", 2, 3);
  // Enough money and skill for row 1 to get as far as the name prompt; the limits themselves are
  // not probed here.
  role.Money = 200000;
  role.CommonSkills[9].Level = 5;
  DockMenu->Choose(1);
  EXPECT_EQ(prompt.Prompt, "请输入船名");
  ASSERT_NE(DockMenu, nullptr) << "the menu stays under the prompt";
  // Called directly in place of the prompt's answer. The name follows the request byte without a
  // length, so it runs to the end of the message.
  DockMenu->ShipNameEntered(true, "SeaHawk");
  EXPECT_EQ(Commands(), std::vector<std::string>{MenuB(51) + "SeaHawk"});
  EXPECT_EQ(DockMenu, nullptr);
  // Cancel closes the menu without a request.
  OpenDockMenu("TMir_MainSelForm", 2, 3);
  DockMenu->ShipNameEntered(false, "");
  EXPECT_EQ(DockMenu, nullptr);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(ShipMenusCases, MarketRowsAndPurchase) {
  // The expected line pads the ship's name and its kind on the right and the price on the left.
  // The kind is filled up to 10 bytes, so its name must be no longer than that, or the unsigned
  // difference would wrap.
  EXPECT_EQ(TMir_MainSelForm::MarketLine(2, 5000, "Alpha"),
            std::string("Alpha           ") + "  " + (ShipKindNames[1] + std::string(10 - ShipKindNames[1].size(), ' ')) +
                "      5000");
  DockMenu = new TMir_MainSelForm(3, 1);
  DockMenu->FillChoices(MenuB(4) + MenuB(2) + MenuI(100) + MenuB(5) + "Alpha" + MenuB(9) + MenuB(1) + MenuI(90) +
                        MenuB(2) + "Bo");
  // A market entry is an id byte, a kind byte, a four-byte price, a name length and the name; here
  // two of them follow each other with no count in front.
  ASSERT_EQ(DockMenu->Market.size(), 2u);
  // A kind outside 1..8 ends the payload.
  TMir_MainSelForm::Close();
  // Closing the market sends a request of its own, so it is dropped here to keep it out of later
  // comparisons.
  Commands();
  DockMenu = new TMir_MainSelForm(3, 1);
  try {
    DockMenu->FillChoices(MenuB(4) + MenuB(9) + MenuI(100) + MenuB(1) + "A" + MenuB(5) + MenuB(1) + MenuI(90) + MenuB(1) +
                          "B");
  } catch (const std::exception&) {
  }
  ASSERT_NE(DockMenu, nullptr);
  // The first entry has kind 9, so reading ends there and the valid entry behind it is not shown
  // either.
  EXPECT_TRUE(DockMenu->Market.empty());
  TMir_MainSelForm::Close();
  Commands();
  // Buying the clicked ship: id, the name's length, the name, then the
  // first 16 bytes of the new name; the market stays open.
  DockMenu = new TMir_MainSelForm(3, 1);
  DockMenu->FillChoices(MenuB(4) + MenuB(2) + MenuI(100) + MenuB(5) + "Alpha");
  DockMenu->Choose(0);
  EXPECT_EQ(DockMenu->ClickedId, 4);
  EXPECT_EQ(DockMenu->ClickedName, "Alpha");
  EXPECT_EQ(Commands(), std::vector<std::string>{MenuB(68) + MenuB(4)});
  // The new name has 19 letters and is cut after P, the 16th. The old name needs its length byte
  // because the new one follows it directly.
  DockMenu->BuyNameEntered(true, "ABCDEFGHIJKLMNOPQRS");
  EXPECT_EQ(Commands(), std::vector<std::string>{MenuB(67) + MenuB(4) + MenuB(5) + "Alpha" + "ABCDEFGHIJKLMNOP"});
  EXPECT_NE(DockMenu, nullptr);
}

TEST_F(ShipMenusCases, NewShipRequirementsInTheirOrder) {
  // The refusal for missing material quotes the item's name, so the materials need names before
  // the requirements are checked.
  NameItem(44155, "Pine");
  NameItem(44154, "Oak");
  // Kind 1 needs 50,000 money, 10 of item 44155 and fishing level 20.
  const struct {
    const char* what;
    uint32_t money;
    int items;
    uint8_t fishing;
    int32_t kind;
    std::string refusal;
  } cases[] = {
      {"money", 49999, 10, 20, 1, "钱不够"},
      {"material", 50000, 9, 20, 1, "Pine数量不够"},
      {"fishing", 50000, 10, 19, 1, "捕鱼技能等级不足"},
      {"all met", 50000, 10, 20, 1, ""},
  };
  for (const auto& c : cases) {
    role.ClearInventory();
    for (int i = 0; i < c.items; ++i) ASSERT_EQ(role.AddItem(44155, 0, 200, 0), 1);
    role.Money = c.money;
    role.CommonSkills[9].Level = c.fishing;
    EXPECT_EQ(TMir_DoNewBoat::CheckRequirements(c.kind), c.refusal) << c.what;
  }
  // The craftsman level of kind 3 (10).
  role.ClearInventory();
  NameItem(44153, "Teak");
  NameItem(44152, "Elm");
  NameItem(44019, "Iron");
  for (int i = 0; i < 20; ++i) ASSERT_EQ(role.AddItem(44153, 0, 200, 0), 1);
  for (int i = 0; i < 10; ++i) ASSERT_EQ(role.AddItem(44152, 0, 200, 0), 1);
  for (int i = 0; i < 20; ++i) ASSERT_EQ(role.AddItem(44019, 0, 200, 0), 1);
  role.Money = 150000;
  role.CommonSkills[9].Level = 40;
  // Level 9 is one short of the 10 needed, with everything else in place. The refusals show which
  // entry is read for what: CommonSkills[1] for the craftsman level and CommonSkills[9] for
  // fishing.
  role.CommonSkills[1].Level = 9;
  EXPECT_EQ(TMir_DoNewBoat::CheckRequirements(3), "工匠技能等级不足");
  role.CommonSkills[1].Level = 10;
  EXPECT_EQ(TMir_DoNewBoat::CheckRequirements(3), "");
  // The table's rows as given.
  EXPECT_EQ(ShipBuildTable[4].Price, 50);
  EXPECT_EQ(ShipBuildTable[4].Materials[1][0], 44169);
  EXPECT_EQ(ShipBuildTable[5].Durability, 60);
  EXPECT_EQ(ShipBuildTable[5].CrewLimit, 7);
  EXPECT_EQ(ShipBuildTable[1].CraftsmanLevel, 0);
}

TEST_F(ShipMenusCases, NamingANewShipSendsItsKindAndName) {
  NameItem(44155, "Pine");
  for (int i = 0; i < 10; ++i) ASSERT_EQ(role.AddItem(44155, 0, 200, 0), 1);
  role.Money = 50000;
  role.CommonSkills[9].Level = 20;
  NewShipWindow = new TMir_DoNewBoat(1);
  NewShipWindow->FillKinds();
  NewShipWindow->Choose(1);
  EXPECT_EQ(prompt.Prompt, "请为你的「" + ShipKindNames[0] + "」命名");
  // Cancel clears the choice.
  NewShipWindow->NameEntered(false, "");
  EXPECT_EQ(NewShipWindow->Chosen, -1);
  EXPECT_TRUE(Commands().empty());
  NewShipWindow->Choose(1);
  NewShipWindow->NameEntered(true, "Hope");
  // The request is its own byte 1, then the hull kind, which also happens to be 1, then the name
  // up to the end of the message.
  EXPECT_EQ(Commands(), std::vector<std::string>{MenuB(1) + MenuB(1) + "Hope"});
  EXPECT_EQ(NewShipWindow, nullptr);
  ASSERT_NE(ShipyardModel, nullptr);
  // The hull kind is kept with the request for its answer.
  EXPECT_EQ(ShipyardModel->RequestedHull, 1);
  // A failed requirement clears the chosen row.
  role.Money = 0;
  NewShipWindow = new TMir_DoNewBoat(1);
  NewShipWindow->FillKinds();
  NewShipWindow->Choose(2);
  EXPECT_EQ(NewShipWindow->Chosen, -1);
  EXPECT_EQ(Notices().back(), "钱不够");
}

// ---- the crew information pop-up --------------------------------------------------------

TEST_F(ShipMenusCases, InformationPopUpLinesOfCannonsRepairRoomsAndTheShip) {
  ShipItemRecord gun;
  // The part id links the three tables: post 1 takes the first code, 21, and that code finds the
  // item called Gun. The line is then the item's name and the name of the person at the post.
  gun.PartId = 21;
  gun.Name = "Gun";
  ShipPanel->ShipItems = {gun};
  ShipPanel->CannonCodes = {21};
  ShipPanel->CannonPosts[1] = {7001, "Ann", 10, 0};
  ShipPanel->RepairPosts[6] = {7002, "Bo", 25, 0};
  TMir_WorkerPop pop;
  pop.Mode = 2;
  auto lines = pop.Lines();
  // Posts with nobody in them give no line, so one filled post means one line.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].Text, "Gun:Ann");
  EXPECT_EQ(lines[0].X, 25);
  EXPECT_EQ(lines[0].Y, 15);
  pop.Mode = 3;
  lines = pop.Lines();
  // Post 6 appears as room six in the text, and the mode alone decides whether cannons, repair
  // rooms or the ship are listed.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].Text, "修复室六:Bo");
  EXPECT_EQ(lines[0].X, 230);
  EXPECT_EQ(lines[0].Y, 35);
  // The ship: captain, ship name, sea zone and position.
  SeaShips->CaptainName = "Cap";
  TMir_Boat& own = OwnShip(3, 1200, 3400);
  own.Name = "Gull";
  pop.Mode = 5;
  lines = pop.Lines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0].Text, "船长：Cap");
  // The last five bytes are the name with its underscore. They are cut off first, because only the
  // caption before them may differ in its characters and needs SameWord.
  EXPECT_TRUE(SameWord(lines[1].Text.substr(0, lines[1].Text.size() - 5), "船號")) << lines[1].Text;
  EXPECT_EQ(lines[1].Text.substr(lines[1].Text.size() - 5), "_Gull");
  EXPECT_EQ(lines[1].X, 225);
  // A match at position 0 tests the beginning alone; the zone and the coordinates behind it are
  // left open.
  EXPECT_EQ(lines[2].Text.rfind("海域：", 0), 0u);
  EXPECT_EQ(lines[3].Text.rfind("座标：", 0), 0u);
}

// ---- the carriage and ferry lines -----------------------------------------------------------

std::string CartMsg(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

TEST_F(ShipMenusCases, LineResultNotices) {
  TMir_CartManager lines;
  const struct {
    std::string payload;
    std::vector<std::string> notices;
  } cases[] = {
      {CartMsg({8}), {"马车空位不足"}},  {CartMsg({9}), {"上车失败"}},      {CartMsg({10}), {"下车失败"}},
      {CartMsg({11, 1}), {"买票成功"}},   {CartMsg({11, 2}), {"买票失败"}}, {CartMsg({11, 3}), {}},
      {CartMsg({0}), {}},
  };
  for (const auto& c : cases) {
    // Set anew for every message, so the check below shows that 9, the failed boarding, is the
    // only one of these that clears a pending request.
    lines.BoardingPending = 1;
    lines.HandleMessage(c.payload);
    EXPECT_EQ(Notices(), c.notices) << static_cast<int>(c.payload[0]);
    EXPECT_EQ(lines.BoardingPending, c.payload[0] == 9 ? 0 : 1) << static_cast<int>(c.payload[0]);
  }
}

TEST_F(ShipMenusCases, ReportsAboutTheOwnCharacterSetAndEndTheRide) {
  TMir_CartManager lines;
  TMir_CartManager* saved = CartLines;
  // The globals are pointed at local objects, so they have to be put back at the end of the test
  // before those objects go out of scope.
  CartLines = &lines;
  Tgk_ManManager men;
  MapCharacters = &men;
  men.AddMan(kOwnId);
  scene.SceneKind = 1;
  lines.HandleMessage(CartMsg({1, 101, 0, 1, 0}));
  ASSERT_EQ(lines.Vehicles.size(), 1u);
  // Boarding the own character: the ride id, no request pending.
  lines.BoardingPending = 1;
  const int32_t id = kOwnId;
  // The message holds the vehicle's id word, one more byte, the character's id in four bytes and
  // the seat. The upper two id bytes are written as 0, so kOwnId has to fit in 16 bits. Seats
  // count from 1 in the message: seat 3 is Seats[2].
  lines.HandleMessage(CartMsg({4, 101, 0, 0, id & 0xFF, (id >> 8) & 0xFF, 0, 0, 3}));
  EXPECT_EQ(role.VehicleId, 101);
  EXPECT_EQ(lines.BoardingPending, 0);
  EXPECT_EQ(lines.Vehicles[0]->Seats[2], kOwnId);
  // Gone: the ride ends and the seat is freed.
  lines.HandleMessage(CartMsg({5, 101, 0, id & 0xFF, (id >> 8) & 0xFF, 0, 0}));
  EXPECT_EQ(role.VehicleId, 0);
  EXPECT_EQ(lines.Vehicles[0]->Seats[2], 0);
  // Reports about unknown vehicles change nothing.
  lines.HandleMessage(CartMsg({3, 102, 0, 1}));
  lines.HandleMessage(CartMsg({4, 102, 0, 0, id & 0xFF, (id >> 8) & 0xFF, 0, 0, 3}));
  lines.HandleMessage(CartMsg({7, 102, 0}));
  EXPECT_EQ(role.VehicleId, 0);
  EXPECT_EQ(lines.Vehicles.size(), 1u);
  MapCharacters = nullptr;
  CartLines = saved;
}

TEST_F(ShipMenusCases, BadNamesAreRefused) {
  // A name with a blank is not a ship name; the menu closes all the same.
  OpenDockMenu("TMir_MainSelForm", 2, 3);
  DockMenu->ShipNameEntered(true, "Sea Hawk");
  EXPECT_EQ(Notices(), std::vector<std::string>{"请输入适当的文字"});
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(DockMenu, nullptr);
  // The market's purchase and the new ship refuse it too.
  DockMenu = new TMir_MainSelForm(3, 1);
  DockMenu->FillChoices(MenuB(4) + MenuB(2) + MenuI(100) + MenuB(5) + "Alpha");
  DockMenu->Choose(0);
  Commands();
  DockMenu->BuyNameEntered(true, "a b");
  EXPECT_EQ(Notices(), std::vector<std::string>{"请输入适当的文字"});
  EXPECT_TRUE(Commands().empty());
  // Without dat\ShipItem.dat the parts have no names.
  EXPECT_EQ(DockMenu->ShipItemName(5), "");
  TMir_MainSelForm::Close();
  // Closing the market sends exactly this one request; the refused purchase has added nothing to
  // it.
  EXPECT_EQ(Commands(), std::vector<std::string>{MenuB(69)});
}

// A world with the own character on a ground map for the vehicles: station
// 1 (vehicles of line 1 stop at (500, 50), passengers get off at (520, 70))
// and station 15, line 1 crossing into map 7000 on its second transit and
// line 5 calling at station 15.
class CartCases : public ShipMenusCases {
 protected:
  CartCases() {
    // The line tables are global, so the whole set is copied before it is replaced and written
    // back in the destructor.
    saved = CartLineData;
    savedLines = CartLines;
    CartLines = &lines;
    MapCharacters = &men;
    men.AddMan(kOwnId);
    // Close to the first stop point of station 1, so that arrivals there are near enough to be
    // announced.
    men.OwnCharacter().SetPosition(510, 60);
    scene.MapNumber = 7000;
    scene.SceneKind = 0;
    CartLineData = CartLineTables{};
    CartLineData.Loaded = true;
    CartStation one, port;
    one.Id = 1;
    one.StopX = {500, 600};
    one.StopY = {50, 60};
    one.AlightX = {520, 620};
    one.AlightY = {70, 80};
    port.Id = 15;
    port.StopX = {530, 630};
    port.StopY = {40, 50};
    CartLineData.Stations = {one, port};
    CartRoute line1;
    line1.StopCount = 10;
    line1.Stops[0] = {1, 0, 10};
    line1.Stops[9] = {1, 500, 520};
    line1.TransitCount = 2;
    line1.Transits[0] = {5000, 50, 11, 12};
    line1.Transits[1] = {7000, 100, 700, 800};
    CartRoute line5;
    line5.StopCount = 3;
    line5.Stops[0] = {14, 0, 10};
    line5.Stops[1] = {15, 100, 120};
    line5.Stops[2] = {14, 300, 320};
    CartLineData.Routes = {line1, CartRoute{}, CartRoute{}, CartRoute{}, line5};
    Sent();
  }
  ~CartCases() override {
    // Both globals point at members of this class, so they are reset before those members are
    // destroyed and before the base class closes its windows.
    MapCharacters = nullptr;
    CartLines = savedLines;
    CartLineData = saved;
  }
  static std::string Own() { return MenuI(kOwnId); }
  TMir_CartManager lines;
  Tgk_ManManager men;
  CartLineTables saved;
  TMir_CartManager* savedLines = nullptr;
};

TEST_F(CartCases, AStepOrAMapEntryPlacesTheVehicle) {
  ASSERT_TRUE(lines.AddVehicle(101));
  TMir_Cart& v = *lines.VehicleAt(0);
  // Standing at stop 1: the station's first stop point, stop 1's pair and
  // facing.
  lines.SetStep(0, 1);
  EXPECT_EQ(v.X, 500);
  EXPECT_EQ(v.Y, 50);
  EXPECT_EQ(v.FromNode, 1);
  EXPECT_EQ(v.ToNode, 2);
  EXPECT_EQ(v.Direction, 5);
  EXPECT_EQ(v.Moving, 0);
  EXPECT_EQ(v.AtStation, 1);
  EXPECT_EQ(v.StationId, 1);
  // Travelling where the timetable has no entry for this map: not placed.
  scene.MapNumber = 1234;
  lines.SetStep(0, 2);
  // The position of the last stop stays, but the vehicle no longer counts as standing at a
  // station.
  EXPECT_EQ(v.X, 500);
  EXPECT_EQ(v.AtStation, 0);
  // Entering this map: the second transit's point, pair and facing.
  lines.PlaceAtMapEntry(0);
  EXPECT_EQ(v.X, 500) << "no transit into map 1234";
  EXPECT_EQ(v.LegIndex, 0);
  scene.MapNumber = 7000;
  lines.PlaceAtMapEntry(0);
  // The second transit is the one into map 7000, so its point (700, 800) is used and LegIndex
  // becomes 1, its index in the route's transits.
  EXPECT_EQ(v.X, 700);
  EXPECT_EQ(v.Y, 800);
  EXPECT_EQ(v.Moving, 1);
  EXPECT_EQ(v.LegIndex, 1);
  EXPECT_EQ(v.FromNode, 5);
  EXPECT_EQ(v.ToNode, 6);
  EXPECT_EQ(v.Direction, 4);
}

TEST_F(CartCases, TheOwnCharacterReportedAboardAndGettingOff) {
  // Reported aboard a vehicle entering this map: the ride, the camera on it.
  lines.HandleMessage(CartMsg({6, 101, 0, 2}) + Own() + MenuB(4));
  ASSERT_EQ(lines.Vehicles.size(), 1u);
  const TMir_Cart& v = *lines.Vehicles[0];
  EXPECT_EQ(v.X, 700);
  // Seat 4 in the message is Seats[3], as seats are numbered from 1 there.
  EXPECT_EQ(v.Seats[3], kOwnId);
  EXPECT_EQ(role.VehicleId, 101);
  EXPECT_EQ(lines.InsideView, 0);
  EXPECT_EQ(lines.InteriorShown, 1);
  // The view's origin lies 400 left of and 270 above the vehicle: 700 - 400 = 300 and 800 - 270 =
  // 530.
  EXPECT_EQ(view.OriginX, 300);
  EXPECT_EQ(view.OriginY, 530);
  EXPECT_EQ(men.OwnCharacter().X, 700);
  // Arriving at station 1 with the own character getting off there.
  Notices();
  lines.HandleMessage(CartMsg({2, 101, 0, 1}) + Own() + MenuB(4));
  EXPECT_EQ(role.VehicleId, 0);
  EXPECT_EQ(v.Seats[3], 0);
  // The character is put down at the station's first alighting point, (520, 70), and not at the
  // vehicle's stop point (500, 50).
  EXPECT_EQ(men.OwnCharacter().X, 520);
  EXPECT_EQ(men.OwnCharacter().Y, 70);
  EXPECT_EQ(v.Countdown, 30);
  const auto n = Notices();
  ASSERT_EQ(n.size(), 1u);
  const std::string tail = "已靠站，请把握时间上下车";
  // Only the end of the notice is compared, so the words before it may vary.
  EXPECT_EQ(n[0].substr(n[0].size() - tail.size()), tail);
}

TEST_F(CartCases, AnUnknownVehicleArrivingIsCreatedAndAnnounced) {
  const struct {
    std::vector<int> message;
    const char* tail;
  } cases[] = {{{2, 101, 0, 1}, "已靠站，请把握时间上下车"}, {{2, 0xF5, 1, 15}, "已靠港，请把握时间上下船"}};
  for (const auto& c : cases) {
    // Each arrival has to meet an empty list, as the case is about a vehicle the manager does not
    // know yet. The second message names vehicle 0x01F5 = 501, which calls at station 15 and is
    // announced with the wording for a harbour.
    lines.ClearVehicles();
    Notices();
    std::string m;
    for (int b : c.message) m += static_cast<char>(b);
    lines.HandleMessage(m);
    ASSERT_EQ(lines.Vehicles.size(), 1u) << c.tail;
    EXPECT_EQ(lines.Vehicles[0]->AtStation, 1);
    EXPECT_EQ(lines.Vehicles[0]->StationId, c.message[3]);
    const auto n = Notices();
    ASSERT_EQ(n.size(), 1u) << c.tail;
    const std::string tail = c.tail;
    ASSERT_GE(n[0].size(), tail.size());
    EXPECT_EQ(n[0].substr(n[0].size() - tail.size()), tail);
  }
  // Far from the own character, or off a ground map: no notice.
  lines.ClearVehicles();
  // The character now stands 600 away from the stop at x = 500, so the arrival passes without a
  // notice.
  men.OwnCharacter().SetPosition(1100, 60);
  lines.HandleMessage(CartMsg({2, 101, 0, 1}));
  EXPECT_TRUE(Notices().empty());
}

TEST_F(CartCases, PressingAMovingVehicleWhileRidingAnother) {
  lines.AddVehicle(102);
  TMir_Cart& v = *lines.Vehicles.back();
  v.AtStation = 0;
  v.Moving = 1;
  role.VehicleId = 203;
  // The character stands at (510, 60). A vehicle at 900 is 390 away and gives no notice; at 1100
  // it is 590 away and counts as too far. Neither press may switch to the inside view.
  const struct {
    int32_t x;
    std::vector<std::string> notices;
  } cases[] = {{900, {}}, {1100, {"距离太远无法上车"}}};
  for (const auto& c : cases) {
    v.X = c.x;
    v.Y = 60;
    v.Click();
    EXPECT_EQ(Notices(), c.notices) << c.x;
    EXPECT_EQ(lines.InsideView, 0) << c.x;
  }
}

TEST_F(CartCases, LeavingWithoutAnOwnSeatNamesSeat21) {
  lines.AddVehicle(203);
  TMir_Cart& v = *lines.Vehicles.back();
  v.StationId = 4;
  v.AtStation = 1;
  role.VehicleId = 203;
  // The character rides vehicle 203 but sits in none of its seats, and 21 is the number returned
  // for that.
  EXPECT_EQ(TMir_CartManager::OwnSeat(v), 21);
  lines.ConfirmLeave(true);
  // After the two leading bytes come the vehicle's id as a low-first word (203, 0), the station 4
  // and the seat, so the request goes out even without a known seat.
  EXPECT_EQ(Sent(), std::vector<std::string>{CartMsg({153, 2, 203, 0, 4, 21})});
}

}  // namespace
