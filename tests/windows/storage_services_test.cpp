// The safe box's code and store windows with the porter, the storage-box
// deposit, the home cabinets, the mercenary and house windows and the
// party and service commands of the command bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bank_fixture.h"
#include "features/arts/qel_highlevelskill.h"
#include "res/const_texts.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "ui/mir_form.h"
#include "windows/dov_playerbox.h"
#include "windows/gk_commandform.h"
#include "windows/qel_strongbox.h"
#include "windows/vrn_bankhandle.h"
#include "windows/vy_mercenaryform.h"

namespace {

constexpr uint16_t kBoxPill = 40001;
constexpr uint16_t kBoxSword = 11001;
constexpr uint16_t kBoxToken = 40002;  // trade class 4: never stored
// The bookcase test counts up from this id and uses 56001 to 56007 as seven manuals.
constexpr uint16_t kBoxManual = 56001;

// Tests start with empty inventory pages, 100000 money and furniture number 0, so the entries a
// window finds are those written by Put.
class SafeBoxStorageTest : public ItemServicesTest {
 protected:
  SafeBoxStorageTest() {
    AdvancedSkillState = &skill;
    role.Money = 100000;
    FurnitureNumber = 0;
    for (InventoryPage& p : role.Pages) p = InventoryPage{};
  }
  // Closing a store window can change the porter fields in skill, so the windows close before
  // AdvancedSkillState is cleared. The pointer has to be cleared here because skill is a member
  // and is destroyed after this body.
  ~SafeBoxStorageTest() override {
    if (SafeBoxStoreWindow != nullptr) SafeBoxStoreWindow->CloseForm(false);
    if (StorageBoxWindow != nullptr) StorageBoxWindow->CloseForm();
    if (StrongBoxCodeWindow != nullptr) StrongBoxCodeWindow->CloseForm();
    if (JunkCabinet != nullptr) JunkCabinet->CloseCabinet(false);
    if (Bookcase != nullptr) Bookcase->CloseCabinet(false);
    if (MercenaryWindow != nullptr) {
      // The chooser is reached through the mercenary window, so both are queued before the global
      // pointer is cleared.
      handler.QueueFree(MercenaryWindow->ModeChooser);
      handler.QueueFree(MercenaryWindow);
      MercenaryWindow = nullptr;
    }
    handler.ApplyDeferred();
    SafeBoxItems = SafeBoxContents{};
    AdvancedSkillState = nullptr;
    OptionListForm = nullptr;
  }
  // An entry written straight onto a page (1..5).
  void Put(int page, int32_t index, uint16_t id, uint8_t extra, uint16_t key = 1, uint8_t state = 0) {
    // Pages count from 1 here and from 0 in the role.
    InventoryPage& p = role.Pages[page - 1];
    p.Entries[index] = InventoryEntry{id, key, extra, 1, state, 0};
    // Length is one past the highest index in use, while Count is the number of entries: a single
    // Put at index 3 of an empty page gives Length 4 and Count 1. Writing one index twice would
    // count it twice.
    p.Length = std::max(p.Length, index + 1);
    ++p.Count;
  }
  // The large limit keeps packets whole where Sent(type, 2) cuts them to two bytes. Reading also
  // empties what was collected, so a bare call serves to drop earlier packets.
  std::vector<std::string> All(uint8_t type) { return Sent(type, 1000); }
  // One store record of the safe box. The amount has a single byte, so a record holds at most 255
  // units.
  static std::string Rec(uint16_t id, uint16_t key, uint8_t extra, uint8_t n) { return W(id) + W(key) + Bt(extra) + Bt(n); }

  Tqel_HighLevelSkill skill;
};

// ---- the code window ----

TEST_F(SafeBoxStorageTest, TheCodeWindowSendsTheRequestOfItsMode) {
  // PendingEntry counts from 1 and names this entry. PendingAmount is set to 3 so that a mode
  // which ignores it can be told from one that sends it.
  SafeBoxItems.Entries = {SafeBoxEntry{kBoxPill, 2, 5, 9, "药"}};
  SafeBoxItems.PendingEntry = 1;
  SafeBoxItems.PendingAmount = 3;
  struct Case {
    uint8_t mode;
    std::string code;
    std::string sent;
  };
  // Modes 0 and 3 send just the code behind its length byte, even when it is empty. Modes 1 and 2
  // add the item id, key and extra byte. Mode 1 then asks for one unit whatever the pending amount
  // says, and mode 2 for the 3 units.
  const Case cases[] = {
      {0, "", Bt(153) + Bt(36) + Bt(0)},
      {0, "0123456789", Bt(153) + Bt(36) + Bt(10) + "0123456789"},
      {1, "ab", Bt(153) + Bt(38) + Bt(2) + "ab" + W(kBoxPill) + W(2) + Bt(5) + Bt(1)},
      {2, "ab", Bt(153) + Bt(38) + Bt(2) + "ab" + W(kBoxPill) + W(2) + Bt(5) + Bt(3)},
      {3, "x", Bt(153) + Bt(44) + Bt(1) + "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent.size());
    OpenStrongBoxCode(c.mode);
    StrongBoxCodeWindow->CodeEditor->Text = c.code;
    StrongBoxCodeWindow->Confirm();
    handler.ApplyDeferred();
    EXPECT_EQ(StrongBoxCodeWindow, nullptr);
    EXPECT_EQ(All(153), std::vector<std::string>{c.sent});
  }
  // What was taken out shows on the server's answer, not before it.
  EXPECT_FALSE(Noticed("已成功提领出:药"));
  // The answer is played by this call; confirming the code alone must not announce anything.
  SafeBoxWithdrawn("药");
  EXPECT_TRUE(Noticed("已成功提领出:药"));
}

TEST_F(SafeBoxStorageTest, ClosingTheCodeWindowInModeOneGivesTheListItsModalityBack) {
  TMir_Form list;
  OptionListForm = &list;
  list.SetVisible(true);
  for (const uint8_t mode : {1, 2}) {
    SCOPED_TRACE(mode);
    // The modality is taken away first, so a list that is modal afterwards can only have got it
    // back from the closing window.
    handler.SetModal(false, handler.ModalForm);
    OpenStrongBoxCode(mode);
    StrongBoxCodeWindow->CloseForm();
    handler.ApplyDeferred();
    EXPECT_EQ(handler.ModalForm == &list, mode == 1);
  }
  EXPECT_TRUE(All(153).empty());
  // The list is a local of this test, so the handler has to let go of it before it is destroyed.
  handler.SetModal(false, &list);
}

// Row numbers and entry numbers differ once an empty entry is skipped. Taking one unit goes
// straight to the code window, while taking many asks the number first and opens the code window
// after a valid answer.
TEST_F(SafeBoxStorageTest, AListRowTakesOneUnitOrAskedNumberThroughTheCodeWindow) {
  TMir_Form list;
  OptionListForm = &list;
  // The empty first entry has no row: row 1 is entry 2, row 2 entry 3.
  SafeBoxItems.Entries = {SafeBoxEntry{kBoxSword, 1, 0, 0, "空"}, SafeBoxEntry{kBoxPill, 2, 5, 9, "药"},
                          SafeBoxEntry{kBoxSword, 1, 0, 1, "长剑"}};
  ShowSafeBoxList(3);
  ASSERT_EQ(list.Rows.size(), 2u);
  // The two-byte name and 22 blanks put the count at byte 24 of the row.
  EXPECT_EQ(list.Rows[0], std::string("药") + std::string(22, ' ') + "x 9");
  EXPECT_EQ(list.RowLeft, 45);
  // The item hover reads each row's item, not its entry number.
  EXPECT_EQ(list.RowValues, (std::vector<int32_t>{kBoxPill, kBoxSword}));
  // Row 2 has to be turned into entry 3, since the empty first entry shifts the rows by one.
  OnSafeBoxTakeOne(&list, 2);
  ASSERT_NE(StrongBoxCodeWindow, nullptr);
  EXPECT_EQ(StrongBoxCodeWindow->Mode, 1);
  EXPECT_EQ(SafeBoxItems.PendingEntry, 3);
  EXPECT_EQ(SafeBoxItems.PendingRow, 2);
  StrongBoxCodeWindow->CloseForm();
  OnSafeBoxTakeMany(&list, 1);
  EXPECT_EQ(StrongBoxCodeWindow, nullptr) << "the number first";
  // The entry is already noted while the number is being asked; the amount follows with the
  // answer.
  EXPECT_EQ(SafeBoxItems.PendingEntry, 2);
  AnswerNumber(true, 4);
  ASSERT_NE(StrongBoxCodeWindow, nullptr);
  EXPECT_EQ(StrongBoxCodeWindow->Mode, 2);
  EXPECT_EQ(SafeBoxItems.PendingAmount, 4);
  StrongBoxCodeWindow->CloseForm();
  // Typing 0 or more than stored opens nothing and leaves the list usable.
  for (const int32_t n : {0, 10}) {
    // Nine units are stored, so 10 is the first amount that is too large.
    OnSafeBoxTakeMany(&list, 1);
    AnswerNumber(true, n);
    EXPECT_EQ(StrongBoxCodeWindow, nullptr) << n;
    EXPECT_TRUE(list.HoverHighlight) << n;
  }
  EXPECT_TRUE(Noticed("您没有那么多 药 请重新输入"));
  OnSafeBoxTakeOne(&list, 3);  // beyond the list: nothing
  // Still entry 2 from the calls before: a row outside the list must not touch the pending choice.
  EXPECT_EQ(SafeBoxItems.PendingEntry, 2);
  handler.ApplyDeferred();
  OptionListForm = nullptr;
}

// The chosen number counts from 1, so 2 names Authorisers[1]. The second list offers two actions,
// and the name goes out after the two leading bytes with no length in front.
TEST_F(SafeBoxStorageTest, AnAuthoriserIsCollectedFromOrRemovedByName) {
  TMir_Form list;
  skill.Authorisers[0] = "Ann";
  skill.Authorisers[1] = "Bo";
  struct Case {
    int32_t chosen, action;
    std::string sent;
  };
  const Case cases[] = {{2, 1, Bt(158) + Bt(45) + "Bo"},
                        {1, 2, Bt(158) + Bt(73) + "Ann"},
                        {3, 1, ""},    // an empty name sends nothing
                        {21, 1, ""}};  // beyond the table
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen * 10 + c.action);
    OnAuthoriserChosen(&list, c.chosen);
    ASSERT_EQ(list.Rows, (std::vector<std::string>{"领取物品", "删除授权人"}));
    EXPECT_EQ(list.Caption, "请选择");
    // The form is filled anew for the second question, so the authoriser's number has to travel
    // with it.
    EXPECT_EQ(list.Context3, c.chosen);
    // Calls what a press on the row would call, with the context that the form itself holds.
    list.OnChoose(list.ChooseContext, c.action);
    const std::vector<std::string> sent = All(158);
    // An empty text in the table means that no packet may go out, not that an empty one does.
    EXPECT_EQ(sent, c.sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sent});
  }
}

// The way to a packet is the row, then the amount, then the confirmation. The two directions
// differ in the item list they read and in what they send, and an amount equal to the stored count
// is still allowed.
TEST_F(SafeBoxStorageTest, LogisticsRowsAskTheAmountToStoreOrCollectUnlessTheItemMayNotTravel) {
  Tgk_StageCtrl stage;
  GameStage = &stage;
  TMir_Form list;
  OptionListForm = &list;
  list.HoverHighlight = true;
  // This is a reference into the shared item table, so the changed trade class would outlast the
  // test. It is saved below and written back after the refusals.
  ItemRecord& pill = ItemTable[ItemIdIndex[kBoxPill]];
  const uint8_t savedClass = pill.TradeClass();
  skill.BankItems = {{kBoxSword, 3, 2, "长剑"}, {kBoxPill, 4, 7, "药"}};
  skill.AuthoriserItems = {{kBoxPill, 5, 9, "药"}};
  skill.AuthoriserId = 77;
  // Trade classes 9 and 12 never go to the centre: no prompt, no row kept.
  for (const uint8_t refused : {9, 12}) {
    pill.SetTradeClass(refused);
    // Emptied first, so that a callback found afterwards would prove that the number was asked.
    prompt.NumberCallback = nullptr;
    OnLogisticsStoreMany(&list, 2);
    EXPECT_TRUE(Noticed("此物品不能放入物流中心"));
    EXPECT_FALSE(prompt.NumberCallback) << int{refused};
    EXPECT_EQ(stage.PendingBoxRow, 0);
    EXPECT_TRUE(list.HoverHighlight);
  }
  pill.SetTradeClass(savedClass);
  OnLogisticsStoreMany(&list, 3);  // beyond the list
  EXPECT_FALSE(prompt.NumberCallback);

  struct Case {
    bool collect;
    int32_t row, amount;
    std::string sent;
  };
  // The first row stores all 7 units. The second asks for 3 of the 2 swords and is turned away.
  // The third collects all 9 and names the authoriser, whose id 77 goes out as four bytes with the
  // low one first.
  const Case cases[] = {
      {false, 2, 7, Bt(158) + Bt(41) + W(kBoxPill) + W(4) + W(7)},
      {false, 1, 3, ""},  // more than the bank holds: asked again
      {true, 1, 9, Bt(158) + Bt(46) + std::string{77, 0, 0, 0} + W(kBoxPill) + W(5) + W(9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row * 10 + c.amount);
    (c.collect ? OnAuthoriserTakeMany : OnLogisticsStoreMany)(&list, c.row);
    const Tqel_HighLevelSkill::DepositEntry& e = (c.collect ? skill.AuthoriserItems : skill.BankItems)[c.row - 1];
    // Storing and collecting are asked with the same words.
    EXPECT_EQ(prompt.Prompt, "您将存入" + e.Name + "  请输入数量 1.." + std::to_string(e.Count));
    EXPECT_EQ(stage.PendingBoxRow, c.row);
    EXPECT_FALSE(list.HoverHighlight);
    AnswerNumber(true, c.amount);
    if (c.sent.empty()) {
      EXPECT_TRUE(Noticed("您没有那么多 " + e.Name + " 请重新输入"));
      // After a refused amount the list has to react to the pointer again, as it did before the
      // prompt.
      EXPECT_TRUE(list.HoverHighlight);
      continue;
    }
    EXPECT_EQ(confirm.Question, e.Name + "请问您愿意储存吗");
    AnswerTag(true, 0);
    EXPECT_EQ(All(158), std::vector<std::string>{c.sent});
  }
  OptionListForm = nullptr;
  GameStage = nullptr;
}

TEST_F(SafeBoxStorageTest, ThePortersSafeBoxNeedsOneAndTheBankAlwaysOpensTheStoreWindow) {
  struct Case {
    uint8_t owned;
    int32_t row;
    uint8_t kind;  // 0: refused, no window
  };
  // Row 1 is the bank and opens even without a safe box. Row 2 needs HasSafeBox, and row 3 does
  // not exist. An accepted row becomes the PorterKind.
  const Case cases[] = {{0, 2, 0}, {0, 1, 1}, {1, 2, 2}, {1, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.owned * 10 + c.row);
    skill.HasSafeBox = c.owned;
    // Put back to 0, so a refused row cannot pass on the kind of an earlier case.
    skill.PorterKind = 0;
    OnPorterTargetChosen(c.row);
    EXPECT_EQ(skill.PorterKind, c.kind);
    EXPECT_EQ(SafeBoxStoreWindow != nullptr, c.kind != 0);
    if (SafeBoxStoreWindow != nullptr) SafeBoxStoreWindow->CloseForm(false);
    handler.ApplyDeferred();
  }
  EXPECT_TRUE(Noticed("你没有保险箱"));
}

// ---- the store window ----

TEST_F(SafeBoxStorageTest, EntriesGroupByExtraByteAndAStoreSpreadsOverTheGroups) {
  // Four single units with one id and key form two groups, by extra byte 7 and 3.
  for (int i = 0; i < 4; ++i) Put(1, i, kBoxPill, i < 2 ? 7 : 3);
  OpenSafeBoxStore(0);
  Tqel_SaveStuffForm& w = *SafeBoxStoreWindow;
  w.NumberPick(*w.Cells[0]);
  EXPECT_EQ(w.Count, 4);
  // Groups stand in the order in which the inventory has them, not sorted by the extra byte.
  EXPECT_EQ(w.Groups[0].Extra, 7);
  EXPECT_EQ(w.Groups[0].Count, 2);
  EXPECT_EQ(w.Groups[1].Extra, 3);
  EXPECT_EQ(w.Groups[1].Count, 2);
  // An item id of 0 marks the end of the groups in use.
  EXPECT_EQ(w.Groups[2].ItemId, 0);
  EXPECT_EQ(All(153), std::vector<std::string>{Bt(153) + Bt(39) + W(kBoxPill) + W(1) + Bt(3)}) << "the lowest extra";
  EXPECT_EQ(StorageSingleMode, 0);
  struct Case {
    int32_t n;
    std::string records;
  };
  // Units are taken from the groups in order: 3 means both units of extra 7 and one of extra 3,
  // while 2 is covered by the first group and adds no second record.
  const Case cases[] = {{3, Rec(kBoxPill, 1, 7, 2) + Rec(kBoxPill, 1, 3, 1)}, {2, Rec(kBoxPill, 1, 7, 2)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    // The fee answer starts the number question, so the store is gone through again from here
    // without a new pick.
    w.FeeAnswered(kBoxPill, 10);
    AnswerNumber(true, c.n);
    AnswerTag(true, c.n);
    EXPECT_EQ(All(153), std::vector<std::string>{Bt(153) + Bt(37) + c.records});
  }
}

// The pill's group is gathered when it is picked. Cancelling the number must clear it, or the
// sword's packet would carry a pill record as well.
TEST_F(SafeBoxStorageTest, ACancelledPickLeavesNothingOfItsItemForTheNext) {
  Put(1, 0, kBoxPill, 4);
  Put(1, 1, kBoxSword, 8);
  OpenSafeBoxStore(0);
  Tqel_SaveStuffForm& w = *SafeBoxStoreWindow;
  w.NumberPick(*w.Cells[0]);
  w.FeeAnswered(kBoxPill, 10);
  AnswerNumber(false, 0);
  w.NumberPick(*w.Cells[1]);
  w.FeeAnswered(kBoxSword, 10);
  AnswerNumber(true, 1);
  AnswerTag(true, 1);
  const std::vector<std::string> sent = All(153);
  ASSERT_FALSE(sent.empty());
  // The fee requests of both picks come earlier in the list, so the store is the last packet.
  EXPECT_EQ(sent.back(), Bt(153) + Bt(37) + Rec(kBoxSword, 1, 8, 1));
}

// With one byte for the amount, 300 units have to be split into 255 and 45. Both records go out in
// the same packet.
TEST_F(SafeBoxStorageTest, AGroupAboveTwoHundredFiftyFiveUnitsGoesOutAsSeveralRecords) {
  for (int i = 0; i < 300; ++i) Put(1, i, kBoxPill, 9);
  OpenSafeBoxStore(0);
  Tqel_SaveStuffForm& w = *SafeBoxStoreWindow;
  w.NumberPick(*w.Cells[0]);
  w.FeeAnswered(kBoxPill, 0);
  AnswerNumber(true, 300);
  AnswerTag(true, 300);
  const std::vector<std::string> sent = All(153);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), Bt(153) + Bt(37) + Rec(kBoxPill, 1, 9, 255) + Rec(kBoxPill, 1, 9, 45));
}

// An item of trade class 4 is refused with a notice and an entry in state 20 without one. In
// neither case may the fee request go out.
TEST_F(SafeBoxStorageTest, PicksAreRefusedByTheItemChecks) {
  struct Case {
    uint16_t id;
    uint8_t state;
    const char* notice;  // nullptr: silent
  };
  const Case cases[] = {{kBoxToken, 0, "此物品不可储存"}, {kBoxPill, 20, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Put adds to the page's count, so the page is emptied before the item of the next case goes
    // in.
    role.Pages[0] = InventoryPage{};
    Put(1, 0, c.id, 1, 1, c.state);
    log.Notices.clear();
    OpenSafeBoxStore(0);
    SafeBoxStoreWindow->NumberPick(*SafeBoxStoreWindow->Cells[0]);
    EXPECT_TRUE(All(153).empty());
    if (c.notice != nullptr) EXPECT_TRUE(Noticed(c.notice));
    else EXPECT_TRUE(log.Notices.empty());
  }
}

// Two units are asked where one is held, which repeats the question. The money then is one short
// of the fee of 1000 for a single unit, which ends the whole store.
TEST_F(SafeBoxStorageTest, TooManyUnitsAreAskedAgainAndTooLittleMoneyClosesTheWindow) {
  Put(1, 0, kBoxPill, 4);
  OpenSafeBoxStore(0);
  Tqel_SaveStuffForm& w = *SafeBoxStoreWindow;
  w.NumberPick(*w.Cells[0]);
  w.FeeAnswered(kBoxPill, 1000);
  AnswerNumber(true, 2);
  EXPECT_TRUE(Noticed("您没有那么多 药 请重新输入"));
  role.Money = 999;
  // The confirmation is called directly with one unit, so the money is the sole thing left to
  // refuse it.
  w.OnStoreConfirmed(true, 1);
  EXPECT_EQ(SafeBoxStoreWindow, nullptr);
  EXPECT_TRUE(Noticed("您的钱不够喔"));
  // This request goes out here although the window was not opened for a porter; cancelling the fee
  // question in such a window sends nothing.
  EXPECT_EQ(Sent(158, 2), std::vector<std::string>{Bt(158) + Bt(38)});
}

TEST_F(SafeBoxStorageTest, CancellingTheFeeQuestionClosesTheWindowWithoutAPorterItem) {
  OpenSafeBoxStore(0);
  SafeBoxStoreWindow->OnStoreConfirmed(false, 1);
  EXPECT_EQ(SafeBoxStoreWindow, nullptr);
  EXPECT_TRUE(All(158).empty()) << "no servant: no porter cancel";
}

TEST_F(SafeBoxStorageTest, APorterTakesThreeItemsAndRefusesAFourthBeforeTheDrag) {
  for (int i = 0; i < 4; ++i) Put(1, i, kBoxPill, static_cast<uint8_t>(i + 1));
  // The argument 1 below opens the window for the porter's set-up. Confirmed items then go into
  // PorterSlots instead of a packet.
  skill.PorterKind = 2;
  OpenSafeBoxStore(1);
  Tqel_SaveStuffForm& w = *SafeBoxStoreWindow;
  for (int i = 0; i < 3; ++i) {
    w.ChosenId = kBoxPill;
    w.ChosenKey = 1;
    // The extra byte differs from item to item, so the slot check below can tell the third from
    // the others.
    w.ChosenExtra = static_cast<uint8_t>(i + 1);
    w.OnStoreConfirmed(true, 0);
  }
  EXPECT_NE(skill.PorterTick, 0u);
  EXPECT_EQ(skill.PorterSlots[2].Extra, 3);
  EXPECT_TRUE(All(153).empty()) << "the porter set-up sends nothing";
  // The full load is noticed on the press, so no drag may start and Dragging stays 0.
  w.Cells[3]->MouseDown(0, 0, 0);
  EXPECT_TRUE(Noticed("脚夫要送物品已超过上限3个物品"));
  EXPECT_EQ(w.Cells[3]->Dragging, 0);
  EXPECT_TRUE(All(153).empty());
  w.Cells[3]->RightMouseDown(0, 0, 0);
  EXPECT_TRUE(All(153).empty()) << "right clicks are ignored in porter set-up";
  // Closing ends the set-up: with items in the slots the porter counts as hired, while the next
  // test closes without one and loses him.
  w.CloseForm();
  EXPECT_TRUE(Noticed("脚夫运送物品设定完成 雇用成功"));
}

TEST_F(SafeBoxStorageTest, APorterWithoutAnItemIsCancelledAtClose) {
  skill.PorterKind = 1;
  OpenSafeBoxStore(1);
  SafeBoxStoreWindow->CloseForm();
  // The kind returns to 0 and the server is told, since a porter with nothing to carry is not
  // kept.
  EXPECT_EQ(skill.PorterKind, 0);
  EXPECT_TRUE(Noticed("脚夫运送物品尚未设定完成 雇用失败"));
  EXPECT_EQ(Sent(158, 2), std::vector<std::string>{Bt(158) + Bt(38)});
}

// Picking leads straight to the number question. Both groups go into one packet in inventory
// order, extra 6 with 2 units and extra 2 with 1, and the amounts here are two bytes wide, unlike
// in the safe box records.
TEST_F(SafeBoxStorageTest, TheStorageBoxDepositsWithoutFee) {
  for (int i = 0; i < 3; ++i) Put(1, i, kBoxPill, i < 2 ? 6 : 2);
  OpenStorageBoxDeposit(1);
  Tdov_SaveStuffForm& w = *StorageBoxWindow;
  w.NumberPick(*w.Cells[0]);
  EXPECT_TRUE(All(153).empty()) << "no fee asked";
  AnswerNumber(true, 3);
  AnswerTag(true, 3);
  EXPECT_EQ(All(49), std::vector<std::string>{Bt(49) + Bt(121) + Bt(1) + W(kBoxPill) + W(1) + Bt(6) + W(2) + W(kBoxPill) +
                                              W(1) + Bt(2) + W(1)});
}

// ---- cabinets ----

TEST_F(SafeBoxStorageTest, ACabinetOpensAsksItsContentsAndClosesWithTheStopRequest) {
  // The furniture number is the last byte of both the contents and the stop request.
  FurnitureNumber = 3;
  OpenCabinet(1);
  ASSERT_NE(JunkCabinet, nullptr);
  EXPECT_EQ(All(157), std::vector<std::string>{Bt(157) + Bt(6) + Bt(3)});
  struct Case {
    uint8_t size;
    int32_t max;
  };
  // Size 1 leaves the bar no range at all, while size 2 can scroll by up to 4 steps.
  for (const Case c : {Case{1, 0}, Case{2, 4}}) {
    JunkCabinet->Window->SetCabinetSize(c.size);
    EXPECT_EQ(JunkCabinet->Window->CabinetBar->Max, c.max) << "a small piece cannot scroll";
  }
  JunkCabinet->CloseCabinet();
  EXPECT_EQ(JunkCabinet, nullptr);
  EXPECT_EQ(All(157), std::vector<std::string>{Bt(157) + Bt(14) + Bt(3)});
}

// Storing raises the count at once, without waiting for the server. Taking out clears the slot at
// once, but lowers the count when the answer arrives.
TEST_F(SafeBoxStorageTest, AnItemIsStoredWhereverItIsReleased) {
  FurnitureNumber = 2;
  Put(1, 0, kBoxPill, 5);
  OpenCabinet(2);
  All(157);
  // Window is held by its base type. The cast fits because number 2 opens a junk cabinet; a
  // bookcase has another window class.
  auto& w = *static_cast<DOV_PlayerBoxItemForm*>(JunkCabinet->Window);
  w.ItemDropped(w.InventoryCells[0], w.InventoryCells[3]);
  EXPECT_EQ(All(157), std::vector<std::string>{Bt(157) + Bt(7) + Bt(2) + W(kBoxPill) + W(1) + Bt(5)})
      << "back onto the inventory grid still stores it";
  EXPECT_EQ(JunkCabinet->ItemCount, 1);
  EXPECT_EQ(JunkCabinet->Slots[0][0].ItemId, kBoxPill);
  // Taking out empties the slot at once; the count waits for the answer.
  w.ItemDropped(w.CabinetCells[0], nullptr);
  EXPECT_EQ(All(157), std::vector<std::string>{Bt(157) + Bt(8) + Bt(2) + W(kBoxPill) + W(1) + Bt(5)});
  EXPECT_EQ(JunkCabinet->Slots[0][0].ItemId, 0);
  EXPECT_EQ(JunkCabinet->ItemCount, 1);
  JunkCabinet->TakenOutAnswered(kBoxPill, 1, 5);
  EXPECT_EQ(JunkCabinet->ItemCount, 0);
}

TEST_F(SafeBoxStorageTest, TheJunkCabinetRefusesManualsUnstorablesAndAFullCount) {
  Put(1, 0, kBoxManual, 1);
  Put(1, 1, kBoxToken, 1);
  Put(1, 2, kBoxPill, 1);
  OpenCabinet(1);
  All(157);
  auto& w = *static_cast<DOV_PlayerBoxItemForm*>(JunkCabinet->Window);
  w.ItemDropped(w.InventoryCells[0], w.CabinetCells[0]);
  EXPECT_TRUE(Noticed("秘笈手札只能存放于书柜"));
  w.ItemDropped(w.InventoryCells[1], w.CabinetCells[0]);
  EXPECT_TRUE(Noticed("此物品不可存放"));
  // The count is set by hand while the slots stay empty, so it is the count that turns the pill
  // away.
  JunkCabinet->ItemCount = 40;
  w.ItemDropped(w.InventoryCells[2], w.CabinetCells[0]);
  // Covers all three drops: none of the refused items may have reached the server.
  EXPECT_TRUE(All(157).empty());
}

// Candidates are laid out two to a row, so the sixth manual stands at [2][1] and the seventh finds
// no place. Storing one empties its place, and the server's answer to taking it out fills that
// place again.
TEST_F(SafeBoxStorageTest, ABookcaseOffersTheFirstSixManualsAndTakesThemBack) {
  for (int i = 0; i < 7; ++i) Put(3, i, static_cast<uint16_t>(kBoxManual + i), 1);
  OpenCabinet(9);
  ASSERT_NE(Bookcase, nullptr);
  All(157);
  int offered = 0;
  for (const auto& row : Bookcase->Candidates)
    for (const CabinetCandidate& c : row) offered += c.ItemId != 0;
  EXPECT_EQ(offered, 6);
  EXPECT_EQ(Bookcase->Candidates[2][1].ItemId, kBoxManual + 5);
  auto& w = *static_cast<DOV_PlayerBookItemForm*>(Bookcase->Window);
  w.ItemDropped(w.CandidateCells[1], w.CabinetCells[0]);
  // The furniture number is 0 here because the fixture set it so and this test leaves it alone.
  EXPECT_EQ(All(157), std::vector<std::string>{Bt(157) + Bt(7) + Bt(0) + W(kBoxManual + 1) + W(1) + Bt(1)});
  EXPECT_EQ(Bookcase->Candidates[0][1].ItemId, 0);
  Bookcase->TakenOutAnswered(kBoxManual + 1, 1, 1);
  EXPECT_EQ(Bookcase->Candidates[0][1].ItemId, kBoxManual + 1) << "back among the candidates";
}

// ---- mercenaries and houses ----

TEST_F(SafeBoxStorageTest, TheHireListStartsAtItsFirstEntry) {
  // The window is shared and reached through this call; the fixture frees it and its mode chooser
  // afterwards.
  Tvy_MercenaryForm& w = GetMercenaryWindow();
  w.FillCatalogue();
  // Mode 1 is the hire list, which needs the catalogue filled beforehand. At the first of its ten
  // entries there is nothing to go back to.
  w.ShowMode(1);
  EXPECT_EQ(w.PrevButton->Enabled, 0);
  EXPECT_EQ(w.NextButton->Enabled, 1);
  EXPECT_EQ(w.CounterText(), "1/10");
  w.NextClick();
  EXPECT_EQ(w.Shown.Kind, 43002);
  EXPECT_EQ(w.CounterText(), "2/10");
  EXPECT_EQ(MercenarySprite(43002), 10020);
  // A kind that has no sprite gives 0.
  EXPECT_EQ(MercenarySprite(50000), 0);
}

// Taking a stored mercenary out asks without a question mark, the whole
// question cut to 23 bytes; the dismiss question keeps its "?" after the cut.
TEST_F(SafeBoxStorageTest, TheReceiveQuestionIsCutTo23BytesWithoutAQuestionMark) {
  struct Case {
    std::string name, receive, dismiss;
  };
  // The fixed part is six two-byte characters and a dash, 13 bytes, which leaves 10 for the name.
  // Ten letters or five characters just fit, and twelve letters or six characters are cut. The
  // dismiss question may reach 24 bytes because its "?" comes after the cut.
  const Case cases[] = {
      {"小白", "是否领取佣兵-小白", "是否解雇佣兵-小白?"},
      {"abcdefghij", "是否领取佣兵-abcdefghij", "是否解雇佣兵-abcdefghij?"},
      {"abcdefghijkl", "是否领取佣兵-abcdefghij", "是否解雇佣兵-abcdefghij?"},
      {"一二三四五六", "是否领取佣兵-一二三四五", "是否解雇佣兵-一二三四五?"},
  };
  Tvy_MercenaryForm& w = GetMercenaryWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MercenaryEntry e;
    e.Kind = 43001;
    e.Name = c.name;
    w.Entries = {e};
    w.ShowMode(2);
    w.OkClick();
    EXPECT_EQ(confirm.Question, c.receive);
    EXPECT_LE(confirm.Question.size(), 23u);
    w.ShowMode(0);
    // In mode 0 a press at this place asks the dismiss question, while OK in mode 2 asks the
    // receive question.
    w.MouseDown(0, w.Left + 150, w.Top + 360);
    EXPECT_EQ(confirm.Question, c.dismiss);
  }
}

// A piece ends once its width is passed, not before. With width 30 the sixteenth two-byte
// character brings the piece to 32 bytes, and 7 characters with 14 bytes remain. With single
// letters the 31st ends the piece, so 31 letters stay whole and 40 split into 31 and 9.
TEST_F(SafeBoxStorageTest, TextsAreCutAfterTheCharacterThatPassesTheWidth) {
  std::string wide;
  for (int i = 0; i < 23; ++i) wide += "兵";
  // The sizes in the table hold only if a character takes two bytes, so that is checked first.
  ASSERT_EQ(wide.size(), 46u);
  struct Case {
    std::string text;
    int32_t width;
    std::vector<size_t> pieces;
  };
  const Case cases[] = {
      {wide, 30, {32, 14}},
      {std::string(29, 'a'), 30, {29}},
      {std::string(31, 'a'), 30, {31}},
      {std::string(40, 'a'), 30, {31, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.size());
    std::vector<size_t> sizes;
    for (const std::string& p : WrapPieces(c.text, c.width)) sizes.push_back(p.size());
    EXPECT_EQ(sizes, c.pieces);
  }
}

TEST_F(SafeBoxStorageTest, AHouseListKeepsToThePlotsStyles) {
  struct Case {
    int32_t plot, first, last;
  };
  // The ranges join without a gap: 1 to 6, 7 to 11, 12 to 16 and 17 to 20. A plot without a range
  // gives 0 for both ends.
  for (const Case c : {Case{1, 1, 6}, Case{20, 7, 11}, Case{185, 12, 16}, Case{384, 17, 20}, Case{400, 0, 0}}) {
    SCOPED_TRACE(c.plot);
    EXPECT_EQ(HouseStylesOfPlot(c.plot).First, c.first);
    EXPECT_EQ(HouseStylesOfPlot(c.plot).Last, c.last);
  }
  Tvy_MercenaryForm& w = GetMercenaryWindow();
  // Plot 20 has styles 7 to 11, so the list starts at 7. The counter shows the style's own number
  // out of all 20, not its place among the five.
  w.ShowHouseList(20, 4);
  EXPECT_EQ(w.Current, 7);
  EXPECT_EQ(w.CounterText(), "7/20");
  // Four clicks reach 11 and the other two must not go past it.
  for (int i = 0; i < 6; ++i) w.NextClick();
  EXPECT_EQ(w.Current, 11);
  EXPECT_EQ(w.NextButton->Enabled, 1) << "the button stays enabled";
  EXPECT_EQ(HouseSheetCell(8).Top, 113);
  EXPECT_EQ(HouseSheetCell(8).Left, 0);
}

TEST_F(SafeBoxStorageTest, AHouseNeedsItsDownPayment) {
  Own().MapNumber = 23005;
  Tvy_MercenaryForm& w = GetMercenaryWindow();
  w.ShowHouseList(3, 9);
  // Plot 3 starts at style 1, so two clicks lead to style 3, the house whose down payment is
  // tested.
  w.NextClick();
  w.NextClick();
  ASSERT_EQ(w.Current, 3);
  // One below the 3600000 that this house needs. The refusal leaves the window and the choice as
  // they are, so the second OK below buys the same house.
  role.Money = 3599999;
  w.OkClick();
  EXPECT_TRUE(Noticed("你的金钱不足, 购买失败"));
  EXPECT_TRUE(All(158).empty());
  EXPECT_EQ(handler.ModalForm, &w) << "the window stays open";
  role.Money = 3600000;
  w.OkClick();
  // The map number comes first, then the 9 given to ShowHouseList, then the style.
  EXPECT_EQ(All(158), std::vector<std::string>{Bt(158) + Bt(2) + W(23005) + Bt(9) + Bt(3)});
}

TEST_F(SafeBoxStorageTest, TheModeChooserSendsThePressedModeAgainToo) {
  role.Mercenaries[0].Kind = 43001;
  role.Mercenaries[0].Mode = 2;
  // The selector counts from 1, so 1 means Mercenaries[0], whose Mode 2 the chooser shows as
  // current.
  role.MercenarySelector = 1;
  Tvy_ListForm& chooser = *GetMercenaryWindow().ModeChooser;
  chooser.ShowList(0);
  EXPECT_EQ(chooser.CurrentMode, 2);
  // Option 2 lies in the left column's third row, option 5 in the right's second.
  for (const int option : {2, 5}) {
    // Four options stand in a column, with rows 21 high from 44 down. Option 2 gives x 31 and y
    // 86, option 5 gives x 131 and y 65, both from the window's corner.
    const int32_t x = chooser.Left + (option < 4 ? 31 : 131), y = chooser.Top + 44 + 21 * (option % 4);
    EXPECT_EQ(chooser.OptionAt(x, y), option);
    chooser.MouseDown(0, x, y);
    // Option 2 is already the current mode, yet the press is sent like any other.
    EXPECT_EQ(All(151), std::vector<std::string>{Bt(151) + Bt(6) + Bt(option)});
  }
  chooser.MouseDown(0, chooser.Left + 5, chooser.Top + 5);
  EXPECT_TRUE(All(151).empty());
}

// ---- the party and service commands ----

TEST_F(SafeBoxStorageTest, AffectionNeedsAHundredAndFiftyPixelsToEveryEdge) {
  struct Case {
    int32_t x, y;
    bool ok;
  };
  // In a place of 2000 by 1000 the x values 150 and 1850 are just allowed, while 149 and 1851 lie
  // one pixel too near the edge. The last case does the same for the top edge.
  for (const Case c : {Case{150, 500, true}, Case{149, 500, false}, Case{1850, 500, true}, Case{1851, 500, false},
                       Case{500, 149, false}}) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(AffectionPlaceOk(c.x, c.y, 2000, 1000), c.ok);
  }
}

TEST_F(SafeBoxStorageTest, ThePorterAndInlayChoicesLayTheirRowsOut) {
  TMir_Form list;
  OptionListForm = &list;
  struct Case {
    int32_t code;
    int16_t rowsTop;
    int32_t pitch;
    uint8_t captionTop;
  };
  for (const Case c : {Case{2024, 56, 30, 0}, Case{2028, 75, 30, 30}}) {
    SCOPED_TRACE(c.code);
    // What an earlier use left behind is not kept where the choice sets it.
    list.CaptionTop = 18;
    list.RowLeft = 0;
    // The window count and the frame clock are reset and moved on before the command, so a case
    // does not depend on the one before.
    role.RequestWindowCount = 0;
    FrameNow += 1001;
    command.ExecuteCommand(c.code);
    ASSERT_TRUE(list.Showing);
    EXPECT_EQ(list.Rows.size(), 2u);
    EXPECT_EQ(list.RowsTop, c.rowsTop);
    EXPECT_EQ(list.RowPitch, c.pitch);
    // RowLeft is checked for 2024 alone, and a captionTop of 0 in the table means that the caption
    // is not checked.
    if (c.code == 2024) { EXPECT_EQ(list.RowLeft, 25); }
    if (c.captionTop != 0) { EXPECT_EQ(list.CaptionTop, c.captionTop); }
    // Closed again, so that Showing in the next case comes from its own command.
    list.CloseList();
    handler.ApplyDeferred();
  }
  OptionListForm = nullptr;
}

TEST_F(SafeBoxStorageTest, APageBoyCostsAThousand) {
  struct Case {
    uint32_t money;
    const char* notice;
    bool hired;
  };
  for (const Case c : {Case{999, "金钱不足 无法雇用书僮", false}, Case{1000, nullptr, true}}) {
    SCOPED_TRACE(c.money);
    role.Money = c.money;
    // Cleared for each case, so the flag found afterwards is the work of this command.
    role.PageBoyFlag = 0;
    role.RequestWindowCount = 0;
    FrameNow += 1001;
    command.ExecuteCommand(2026);
    if (c.notice != nullptr) { EXPECT_TRUE(Noticed(c.notice)); }
    // The flag is set as soon as the request goes out, without an answer from the server. With 999
    // neither the flag nor the request may appear.
    EXPECT_EQ(role.PageBoyFlag, c.hired ? 1 : 0);
    EXPECT_EQ(Sent(158, 3).size(), c.hired ? 1u : 0u);
  }
}

}  // namespace
