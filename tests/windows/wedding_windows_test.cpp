// The wedding windows: the booking table, the lottery prizes, the proposal
// and the invitation cards, driven through the marriage messages (174) and
// their requests (138).
#include <gtest/gtest.h>

#include "chat_fixture.h"
#include "features/family/family_windows.h"
#include "platform/errors.h"
#include "platform/clock.h"
#include "res/item_table.h"
#include "ui/game_tick.h"
#include "ui/gk_editor.h"
#include "ui/gk_okcancelform.h"

namespace {

// Low byte first, so 3840 becomes 00 0F 00 00. The cast to unsigned keeps the shift well defined
// for negative values such as the -5 sent as a first tick.
std::string WeddingLe32(int32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
  return s;
}
// One prize on the wire is five bytes: id and key with the low byte first, then the extra byte. Id
// 1001 gives E9 03 00 00 00, and an empty slot is five zeros.
std::string Prize(uint16_t id, uint16_t key = 0, uint8_t extra = 0) {
  return std::string{static_cast<char>(id & 0xFF), static_cast<char>(id >> 8), static_cast<char>(key & 0xFF),
                     static_cast<char>(key >> 8), static_cast<char>(extra)};
}
// A record is 36 bytes: 4 of tick, 1 of name length, 16 of zero-padded name and three prizes of 5.
// The name must not exceed 16 bytes, since the padding count is unsigned and would wrap to a huge
// number.
std::string SlotRecord(int32_t tick, const std::string& name, uint16_t p1 = 0, uint16_t p2 = 0, uint16_t p3 = 0) {
  return WeddingLe32(tick) + std::string(1, static_cast<char>(name.size())) + name + std::string(16 - name.size(), '\0') +
         Prize(p1) + Prize(p2) + Prize(p3);
}
// The slot number in front makes 37 bytes for one booked slot of the table. The tick inside is
// left at 0.
std::string Slot(uint8_t s, const std::string& name) { return std::string(1, static_cast<char>(s)) + SlotRecord(0, name); }

class WeddingTest : public ChatWorld {
 protected:
  WeddingTest() {
    // The shared pointer refers to a member of this fixture, so the destructor has to clear it
    // before the member goes away.
    SharedConfirmBox = &confirm;
    AddItem(1001, 29901, 1, 0, "玉佩");
    AddItem(1002, 29902, 1, 0, "金钗");
    AddItem(1003, 29903, 1, 0, "银镯");
    AddItem(1004, 29904, 1, 4, "绑定物");
    AddItem(40386, 29905, 20, 0, "喜帖");
    AddItem(47040, 29906, 20, 0, "镖货");
    AddItem(18070, 29907, 1, 0, "奖品");
    AddItem(50060, 29908, 1, 0, "还俗证");
    AddItem(50521, 29909, 1, 0, "门派信物");
  }
  ~WeddingTest() override {
    // The windows are closed while the confirm box they may ask through still exists.
    CloseFamilyWindows();
    SharedConfirmBox = nullptr;
    // Runs backwards, so if one index had been filled twice the oldest record would be written
    // back last.
    for (size_t i = items.size(); i-- > 0;) {
      ItemTable[items[i].second] = saved[i];
      ItemIdIndex[items[i].first] = 0;
    }
  }
  void AddItem(uint16_t id, uint16_t index, uint8_t kind, uint8_t tradeClass, const char* name) {
    // The record is copied before it is overwritten. saved and items grow by one together, which
    // lets the destructor pair them by position.
    saved.push_back(ItemTable[index]);
    ItemRecord& r = ItemTable[index];
    r.SetKind(kind);
    r.SetTradeClass(tradeClass);
    r.SetName(name);
    ItemIdIndex[id] = index;
    items.emplace_back(id, index);
  }
  // Fills a page from its first entry; page counts from 1 and Pages from 0. Length is set to the
  // number given, so a shorter list shortens the page. An id of 0 makes an unfilled entry.
  void Carry(int page, std::initializer_list<std::pair<uint16_t, uint8_t>> entries) {
    InventoryPage& p = role.Pages[page - 1];
    int32_t i = 0;
    for (const auto& [id, state] : entries) {
      p.Entries[i].ItemId = id;
      p.Entries[i].Filled = id != 0 ? 1 : 0;
      p.Entries[i].State = state;
      ++i;
    }
    p.Length = i;
  }
  // The marriage messages share number 174 and are told apart by their first data byte, which is
  // put in front here.
  void Message(uint8_t sub, const std::string& data) { stage->DispatchMessage(174, std::string(1, static_cast<char>(sub)) + data); }

  Tgk_OKCancelForm confirm;
  std::vector<std::pair<uint16_t, uint16_t>> items;
  std::vector<ItemRecord> saved;
};

// ---- booking ----

TEST_F(WeddingTest, SlotsLandInTheirCellsAndNamesSplitOnCharacterBoundaries) {
  struct Case {
    int slot;
    int col, row;
  };
  // Slots run down the columns, four to a column: column (slot - 1) / 4 and row (slot - 1) % 4.
  // Slot 8 gives 7 / 4 = 1 and 7 % 4 = 3.
  for (const Case& c : {Case{1, 0, 0}, Case{3, 0, 2}, Case{4, 0, 3}, Case{8, 1, 3}, Case{9, 2, 0}, Case{32, 7, 3}}) {
    uint8_t col = 0, row = 0;
    ASSERT_TRUE(TMir_BookWedding::SlotCell(c.slot, col, row));
    EXPECT_EQ(col, c.col) << c.slot;
    EXPECT_EQ(row, c.row) << c.slot;
  }
  uint8_t col = 0, row = 0;
  // The valid slots are 1 to 32, eight columns of four. 0 and 33 are the nearest numbers outside.
  EXPECT_FALSE(TMir_BookWedding::SlotCell(0, col, row));
  EXPECT_FALSE(TMir_BookWedding::SlotCell(33, col, row));
  struct Split {
    std::string name, line1, line2;
  };
  // Up to 8 bytes stay on one line. A longer name breaks after 7 bytes, or after 8 when the
  // seventh would cut a two-byte character: four characters fill 8 bytes, while a letter and three
  // characters end exactly at 7. Of the 17 letters the second line takes seven and the last three
  // are dropped.
  for (const Split& s : {Split{"abcdefgh", "abcdefgh", ""}, Split{"abcdefghijkl", "abcdefg", "hijkl"},
                         Split{"一二三四五六七八", "一二三四", "五六七八"}, Split{"a一二三四五六七", "a一二三", "四五六七"},
                         Split{"abcdefghijklmnopq", "abcdefg", "hijklmn"}}) {
    std::string l1, l2;
    TMir_BookWedding::SplitName(s.name, l1, l2);
    EXPECT_EQ(l1, s.line1) << s.name;
    EXPECT_EQ(l2, s.line2) << s.name;
  }
  TMir_BookWedding book;
  // A day has 96 ticks and a month 30 days, 2,880 ticks, both counted from 0. The third label
  // therefore passes the end of month 12 and starts again at month 1.
  book.SetDates(11 * 2880 + 28 * 96);  // month 12, day 29
  EXPECT_EQ(book.DateLabels[0], "12月29日");
  EXPECT_EQ(book.DateLabels[1], "12月30日");
  EXPECT_EQ(book.DateLabels[2], " 1月 1日");
  EXPECT_EQ(book.DateLabels[7], " 1月 6日");
}

TEST_F(WeddingTest, BookingAFreeSlotAskTheDepositAndSendsItsFirstTick) {
  const int32_t start = 96 * 40;
  Message(1, WeddingLe32(start) + Slot(8, "Other"));
  ASSERT_NE(WeddingBookWindow, nullptr);
  TMir_BookWedding* book = WeddingBookWindow.get();
  // Slot 8 is column 1, row 3.
  EXPECT_EQ(book->Cells[1][3].Name, "Other");
  EXPECT_EQ(command.WeddingBookedFlag, 0);
  EXPECT_EQ(handler.ModalForm, book);
  // The row clicked next covers double hours 6 to 8, as a row is 24 ticks, or three double hours
  // of 8. It starts three double hours after hour 3 and is already refused.
  scene.ClockHour = 3;
  // The grid starts at 104, 124 inside the window, with cells 72 wide and 42 high. The extra 10
  // moves the point off the cell's edge.
  book->MouseDown(0, book->Left + 104 + 10, book->Top + 124 + 84 + 10);  // column 0 row 2
  EXPECT_EQ(Notices(), std::vector<std::string>{"预约时间已过"});
  book->MouseDown(0, book->Left + 104 + 72 + 10, book->Top + 124 + 10);  // column 1 row 0
  EXPECT_EQ(confirm.Question, "预约金2000两，确定要预约吗？");
  confirm.OkClick();
  // Agreeing to the deposit writes the own name into the table. The request is looked for after
  // the window's own OK.
  EXPECT_EQ(book->Cells[1][0].Name, "Me");
  EXPECT_EQ(book->ChosenCol, 1);
  // A second choice is refused until the first is cancelled.
  book->ClickCell(3, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"这八天内不能重复预约"});
  book->OkClick();
  // Request 138 with sub-number 2. Column 1, row 0 is four slots after the start at 24 ticks each,
  // so 3840 + 96 = 3936 is sent.
  EXPECT_EQ(Sent(), std::vector<std::string>{"\x8A\x02" + WeddingLe32(start + 4 * 24)});
  EXPECT_EQ(WeddingBookWindow, nullptr);
  // At double hour 9 column 1 row 0 is past.
  EXPECT_FALSE(TMir_BookWedding::BookingAllowed(1, 0, 9));
  // That row starts at double hour 12 counted from today's 0. From hour 8 it is four away and
  // allowed; from hour 9 it is three away and refused.
  EXPECT_TRUE(TMir_BookWedding::BookingAllowed(1, 0, 8));
}

TEST_F(WeddingTest, ATableHoldingTheOwnNameBooksNothing) {
  // Slot 6 is column 1, row 1, the cell clicked further down.
  Message(1, WeddingLe32(0) + Slot(6, "Me"));
  TMir_BookWedding* book = WeddingBookWindow.get();
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(command.WeddingBookedFlag, 1);
  EXPECT_TRUE(book->OwnBooked);
  book->ClickCell(4, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"这八天内不能重复预约"});
  book->ClickCell(1, 1);  // the own cell
  EXPECT_TRUE(confirm.Question.empty());
  book->OkClick();
  EXPECT_TRUE(Sent().empty());
  // The booking answer then opens no gift window.
  role.Money = 5000;
  // The length is passed because the data holds a zero byte, at which a plain literal would end.
  // The same two bytes open the gift window in the next section, where no table with the own name
  // came before.
  Message(2, std::string("\x01\x00", 2));
  EXPECT_EQ(WeddingGiftWindow, nullptr);
  EXPECT_EQ(Notices(), std::vector<std::string>{"预约成功"});
  // Mode 2 only shows the table.
  Message(16, WeddingLe32(0));
  book = WeddingBookWindow.get();
  ASSERT_NE(book, nullptr);
  // A table without the own name sets the flag back to 0, so the 1 left by the earlier table does
  // not linger.
  EXPECT_EQ(command.WeddingBookedFlag, 0);
  book->ClickCell(4, 0);
  // Unlike the refusal above, a click in this mode gives neither notice nor question, and OK sends
  // nothing.
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(confirm.Question.empty());
  book->OkClick();
  EXPECT_TRUE(Sent().empty());
}

TEST_F(WeddingTest, ABadSlotNumberEndsTheMessageAndLeavesNoWindow) {
  // The numbers on either side of the valid range 1 to 32.
  for (uint8_t bad : {0, 33}) {
    EXPECT_THROW(Message(1, WeddingLe32(0) + Slot(bad, "x")), RangeError);
    // The window must be gone although the message was left by an exception, or a half-filled
    // table would stay open.
    EXPECT_EQ(WeddingBookWindow, nullptr);
  }
  // Only 20 of the slot's 37 bytes arrive, so the record breaks off inside the name field.
  EXPECT_THROW(Message(1, WeddingLe32(0) + Slot(2, "x").substr(0, 20)), RangeError);
  // A negative first tick is refused as well, before there is a date to show.
  EXPECT_THROW(Message(1, WeddingLe32(-5)), RangeError);
}

// ---- gifts ----

TEST_F(WeddingTest, FirstChoiceWithoutPrizesAsksAndSendsFifteenZeros) {
  Carry(1, {{1001, 0}, {1002, 20}});
  role.Money = 5000;
  Message(2, std::string("\x01\x00", 2));
  ASSERT_NE(WeddingGiftWindow, nullptr);
  TMir_WedGift* gift = WeddingGiftWindow.get();
  EXPECT_EQ(gift->Mode, 1);
  EXPECT_TRUE(gift->EntryShown(1, 0));
  EXPECT_FALSE(gift->EntryShown(1, 1)) << "an entry on the quick bar is busy";
  // The busy entry is still copied into the window's own page and marked there, here with 3,
  // instead of being left out.
  EXPECT_EQ(gift->Pages[0][1].Availability, 3);
  // Reading the notices empties them, so the later check sees just the one that follows the final
  // OK.
  Notices();
  gift->OkClick();
  EXPECT_EQ(confirm.Question, "确定结婚当天不送任何礼品给来宾？");
  confirm.CancelClick();
  EXPECT_EQ(WeddingGiftWindow.get(), gift);
  // Cancelling the question returns to the gift window, which must be modal again with nothing
  // sent.
  EXPECT_EQ(handler.ModalForm, gift);
  EXPECT_TRUE(Sent().empty());
  gift->OkClick();
  confirm.OkClick();
  // Three empty prizes of five bytes each. The message keeps its full length even when nothing is
  // given.
  EXPECT_EQ(Sent(), std::vector<std::string>{"\x8A\x03" + std::string(15, '\0')});
  EXPECT_EQ(Notices(), std::vector<std::string>{"收到50封喜帖，可以利用「寄喜帖」指令发给亲朋好友"});
  EXPECT_EQ(WeddingGiftWindow, nullptr);
}

TEST_F(WeddingTest, PrizesAreChosenRefusedAndReturned) {
  Carry(1, {{1001, 0}, {1004, 0}, {18070, 128}, {1002, 0}});
  Carry(3, {{40386, 0}, {47040, 0}});
  TMir_WedGift* gift = MakeFamilyWindow(WeddingGiftWindow);
  // Mode 1 with an empty string opens the window for a first choice, without prizes chosen before.
  gift->Open(1, std::string());
  // Entry 1 has trade class 4. Entry 2 is item 18070, which is also refused in
  // PreviousPrizesPassThePrizeChecks, where it arrives by message.
  for (int32_t index : {1, 2}) {
    gift->ChooseEntry(1, index);
    EXPECT_EQ(Notices(), std::vector<std::string>{"此物品不能当奖品"});
  }
  gift->ChooseEntry(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"此物品不能当奖品"}) << "the invitation card";
  EXPECT_FALSE(gift->EntryShown(3, 1)) << "escort cargo is not shown";
  gift->ChooseEntry(1, 3);
  // Without a target the previous choice went to slot 0, the first free one. This sends the next
  // choice to slot 2 and leaves slot 1 empty.
  gift->DropTarget = 2;
  gift->ChooseEntry(1, 0);
  EXPECT_EQ(gift->Slots[0].ItemId, 1002);
  EXPECT_EQ(gift->Slots[2].ItemId, 1001);
  EXPECT_FALSE(gift->EntryShown(1, 0));
  gift->ReturnPrize(2);
  EXPECT_TRUE(gift->EntryShown(1, 0)) << "back in the grid at its old place";
  gift->ChooseEntry(1, 0);
  // Slots 1 and 2 were both free. Landing in slot 1 shows that the earlier target was used up by
  // the choice it was set for.
  EXPECT_EQ(gift->Slots[1].ItemId, 1001);
  gift->OkClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{"\x8A\x03" + Prize(1002) + Prize(1001) + Prize(0)});
}

TEST_F(WeddingTest, ChangingPrizesSendsOnlyWhenTheItemsDiffer) {
  Carry(1, {{1003, 0}});
  Message(9, Prize(1001) + Prize(1002) + Prize(0));
  TMir_WedGift* gift = WeddingGiftWindow.get();
  ASSERT_NE(gift, nullptr);
  EXPECT_EQ(gift->Mode, 2);
  // The carried silver bracelet is entry 0, and the two earlier prizes are appended as entries 1
  // and 2. The empty third prize adds no entry.
  EXPECT_EQ(gift->PageLengths[0], 3);
  EXPECT_EQ(gift->Slots[0].ItemId, 1001);
  EXPECT_EQ(gift->Slots[1].ItemId, 1002);
  // Reordered to B, empty, A: nothing is sent, no notice.
  gift->ReturnPrize(0);
  gift->ReturnPrize(1);
  gift->DropTarget = 0;
  // Entry 2 is the former second prize and goes to slot 0; entry 1, the former first, goes to slot
  // 2 below.
  gift->ChooseEntry(1, 2);
  gift->DropTarget = 2;
  gift->ChooseEntry(1, 1);
  gift->OkClick();
  // The items are compared without regard to their slots, so the same two in another order count
  // as no change.
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(WeddingGiftWindow, nullptr);
  // Replacing A by C sends the change.
  Message(9, Prize(1001) + Prize(1002) + Prize(0));
  // The pointer is read again because the window it referred to was closed by OK.
  gift = WeddingGiftWindow.get();
  gift->ReturnPrize(0);
  gift->ChooseEntry(1, 0);
  EXPECT_EQ(gift->Slots[0].ItemId, 1003);
  gift->OkClick();
  // A change goes out with sub-number 8, where a first choice uses 3. The three prizes follow in
  // the same layout.
  EXPECT_EQ(Sent(), std::vector<std::string>{"\x8A\x08" + Prize(1003) + Prize(1002) + Prize(0)});
  // A fourth record ends the message.
  EXPECT_THROW(Message(9, Prize(1) + Prize(2) + Prize(3) + Prize(4)), RangeError);
  EXPECT_EQ(WeddingGiftWindow, nullptr);
}

// The prizes chosen before go through the prize checks as any other: a
// refused one is noticed, its slot stays empty and its entry stays free.
TEST_F(WeddingTest, PreviousPrizesPassThePrizeChecks) {
  Message(9, Prize(18070) + Prize(1001) + Prize(0));
  TMir_WedGift* gift = WeddingGiftWindow.get();
  ASSERT_NE(gift, nullptr);
  EXPECT_EQ(Notices(), std::vector<std::string>{"此物品不能当奖品"});
  EXPECT_EQ(gift->Slots[0].ItemId, 0);
  // The accepted prize keeps its own slot 1 and does not move up into the slot left empty by the
  // refused one.
  EXPECT_EQ(gift->Slots[1].ItemId, 1001);
  EXPECT_EQ(gift->PageLengths[0], 2);
  EXPECT_TRUE(gift->EntryShown(1, 0)) << "the refused prize stays in the grid";
  EXPECT_FALSE(gift->EntryShown(1, 1));
}

TEST_F(WeddingTest, AFullInventoryPageIsCopiedWhole) {
  InventoryPage& p = role.Pages[0];
  for (int32_t i = 0; i < InventoryPage::Capacity; ++i) p.Entries[i].ItemId = 1001;
  p.Length = InventoryPage::Capacity;
  TMir_WedGift* gift = MakeFamilyWindow(WeddingGiftWindow);
  gift->Open(1, std::string());
  // The last index is checked because a copy one entry short would show only there.
  EXPECT_TRUE(gift->EntryShown(1, InventoryPage::Capacity - 1));
  // The largest scroll is the number of the last row, counted from 0 at five entries a row, so 102
  // means 103 rows.
  EXPECT_EQ(gift->LargestScroll[0], 102);
}

TEST_F(WeddingTest, GiftWindowGridSlotsTabsAndScrollBar) {
  Carry(1, {{1001, 0}, {1002, 20}, {1003, 0}});
  InventoryPage& page4 = role.Pages[3];
  for (int32_t i = 0; i < 27; ++i) page4.Entries[i].ItemId = 1001;
  page4.Length = 27;
  TMir_WedGift* gift = MakeFamilyWindow(WeddingGiftWindow);
  gift->Open(1, std::string());
  EXPECT_TRUE(gift->Tabs[0]->Selected);
  TMir_WedImage& first = *gift->Cells[0];
  TMir_WedImage& busy = *gift->Cells[1];
  TMir_WedImage& third = *gift->Cells[2];
  EXPECT_EQ(first.EntryIndex(), 0);
  EXPECT_EQ(busy.EntryIndex(), -1) << "an entry on the quick bar is locked";
  busy.MouseDown(0, 0, 0);
  // A locked cell must not start a drag, and its release below has nothing to drop.
  EXPECT_EQ(handler.Dragged, nullptr);
  busy.MouseUp(0, 0, 0);
  // Dragged onto the third prize slot.
  first.MouseDown(0, 0, 0);
  EXPECT_EQ(handler.Dragged, &first);
  // The release looks at what lies under the pointer, so the hover has to be set before MouseUp.
  handler.SetHover(gift->PrizeImages[2]);
  first.MouseUp(0, 0, 0);
  EXPECT_EQ(handler.Dragged, nullptr);
  EXPECT_EQ(gift->Slots[2].ItemId, 1001);
  // 255 stands for no target. It must be back after the drop, or the next click would go to slot 2
  // again.
  EXPECT_EQ(gift->DropTarget, 255);
  EXPECT_EQ(first.EntryIndex(), -1) << "a prize leaves the grid";
  // A click released over the window fills the first free slot.
  third.MouseDown(0, 0, 0);
  handler.SetHover(gift);
  third.MouseUp(0, 0, 0);
  EXPECT_EQ(gift->Slots[0].ItemId, 1003);
  // A press on a filled prize slot gives the prize back; an empty one does nothing.
  gift->PrizeImages[1]->MouseDown(0, 0, 0);
  gift->PrizeImages[1]->MouseUp(0, 0, 0);
  gift->PrizeImages[2]->MouseDown(0, 0, 0);
  gift->PrizeImages[2]->MouseUp(0, 0, 0);
  EXPECT_EQ(gift->Slots[2].ItemId, 0);
  EXPECT_EQ(gift->Slots[0].ItemId, 1003);
  EXPECT_EQ(first.EntryIndex(), 0) << "back at its place";

  // Tabs: page 4 has 27 entries, so six rows of which four show.
  gift->Tabs[3]->MouseDown(0, 0, 0);
  EXPECT_EQ(gift->CurrentPage, 4);
  EXPECT_TRUE(gift->Tabs[3]->Selected);
  EXPECT_FALSE(gift->Tabs[0]->Selected);
  // The largest position is the last row's number, (27 - 1) / 5 = 5, so even the last row can be
  // scrolled to the top.
  EXPECT_EQ(gift->ScrollBar->Max, 5);
  gift->ScrollBar->Position = 2;
  gift->ScrollBar->OnChange();
  EXPECT_EQ(gift->ScrollPositions[3], 2);
  // Two rows of five are skipped, so the first cell now shows entry 10.
  EXPECT_EQ(first.EntryIndex(), 10);
  gift->Tabs[0]->MouseDown(0, 0, 0);
  EXPECT_EQ(gift->ScrollBar->Max, 0);
  EXPECT_EQ(first.EntryIndex(), 0);
  gift->Tabs[3]->MouseDown(0, 0, 0);
  EXPECT_EQ(gift->ScrollBar->Position, 2) << "each page keeps its position";
}

// ---- the proposal ----

TEST_F(WeddingTest, ProposalAnswers) {
  // The fake clock is in place before a proposal arrives, since the time limit at the end is
  // measured on it.
  FakeClock clock(500000);
  ScopedClock scoped(clock);
  AddPlayer(88, "Suitor");
  struct Case {
    const char* what;
    int32_t spouse;
    uint16_t faction;
    std::vector<std::pair<uint16_t, uint8_t>> carried;
    const char* notice;    // "" none
    const char* question;  // "" none
    bool yes;
    // 1 accepts and 2 refuses.
    int answer;  // 0: none sent
  };
  const Case cases[] = {
      {"married", 99, 0, {}, "你已婚", "", false, 0},
      {"faction 10 with two", 0, 10, {{50060, 0}, {50060, 0}}, "俗家弟子才能结婚", "", false, 0},
      {"faction 10 with one", 0, 10, {{50060, 0}}, "", "", false, 1},
      {"faction 19 with one", 0, 19, {{50521, 0}}, "", "", false, 1},
      {"faction 19 without, yes", 0, 19, {}, "", "贵门派结婚会触发叛派，确定要结婚吗？", true, 1},
      {"faction 23 without, no", 0, 23, {}, "", "贵门派结婚会触发叛派，确定要结婚吗？", false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    role.SpouseId = c.spouse;
    role.SetFactionId(c.faction);
    // Both pages are emptied because the items are appended at Length. Leftovers from an earlier
    // case would change the count, and two certificates are judged differently from one.
    role.Pages[0] = InventoryPage{};
    role.Pages[2] = InventoryPage{};
    for (const auto& [id, state] : c.carried) {
      // ItemPage counts from 1, and a 0 is sent to the first page so that the index cannot become
      // -1.
      InventoryPage& p = role.Pages[ItemPage(id) == 0 ? 0 : ItemPage(id) - 1];
      p.Entries[p.Length].ItemId = id;
      p.Entries[p.Length].Filled = 1;
      p.Entries[p.Length].State = state;
      ++p.Length;
    }
    confirm.Question.clear();
    // Each round relies on the window of the round before being closed, because a proposal
    // arriving while one is open is dropped.
    Message(5, WeddingLe32(88));
    ASSERT_NE(ProposalWindow, nullptr);
    ProposalWindow->Accept();
    EXPECT_EQ(confirm.Question, c.question);
    if (*c.question != '\0') {
      if (c.yes)
        confirm.OkClick();
      else
        confirm.CancelClick();
    }
    // Read in every round, so a notice from one case cannot be taken for that of the next.
    const std::vector<std::string> notices = Notices();
    EXPECT_EQ(notices.empty() ? std::string() : notices.back(), c.notice);
    if (c.answer == 0)
      EXPECT_TRUE(Sent().empty()) << "a refused acceptance closes without an answer";
    else
      EXPECT_EQ(Sent(), std::vector<std::string>{"\x8A\x07" + WeddingLe32(88) + std::string(1, static_cast<char>(c.answer))});
    EXPECT_EQ(ProposalWindow, nullptr);
  }
  // Unanswered for 300,001 ms: refused on the next frame.
  role.SpouseId = 0;
  Message(5, WeddingLe32(88));
  TMir_AskMarry* ask = ProposalWindow.get();
  ASSERT_NE(ask, nullptr);
  Message(5, WeddingLe32(88));
  EXPECT_EQ(ProposalWindow.get(), ask) << "a second proposal is dropped";
  // At exactly 300,000 ms the proposal still stands; one more millisecond ends it.
  clock.Advance(300000);
  EXPECT_FALSE(ask->CheckTimeOut());
  clock.Advance(1);
  // Drawing the frame notices the timeout, sends the refusal and frees the window, so ask must not
  // be used after this line.
  ask->Render(handler);
  EXPECT_EQ(Sent(), std::vector<std::string>{"\x8A\x07" + WeddingLe32(88) + "\x02"});
  EXPECT_EQ(ProposalWindow, nullptr);
}

// ---- invitations ----

TEST_F(WeddingTest, InvitationsByNameAndToTheFriendList) {
  // Twelve entries, of which the blank one and the name of 17 bytes are skipped, leaving ten to
  // send.
  settings.FriendNames = {"f1", "f2", " ", "AnameOfSeventeen1", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10"};
  // Builds the expected bytes from the first n names, each behind its length byte.
  auto names = [](int n, std::initializer_list<const char*> list) {
    std::string s;
    for (const char* x : list) {
      if (n-- <= 0) break;
      s += std::string(1, static_cast<char>(std::string(x).size())) + x;
    }
    return s;
  };
  struct Case {
    int32_t cards;
    int count;
  };
  // After each name the walk stops once more names than cards are added.
  for (const Case& c : {Case{3, 4}, Case{0, 1}, Case{60, 10}}) {
    EXPECT_EQ(TMir_SendInvitation::FriendNameList(c.cards),
              names(c.count, {"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10"}))
        << c.cards;
  }
  // Each name takes 4 bytes, a length and three letters. Sixty friends and sixty cards would allow
  // more, but the list ends at 51 names, or 204 bytes.
  settings.FriendNames.assign(60, "pal");
  EXPECT_EQ(TMir_SendInvitation::FriendNameList(60).size(), 51u * 4) << "at most 51 names";

  // The command opens the window only with a card.
  Carry(3, {{40386, 0}, {40386, 0}, {40386, 0}});
  EXPECT_EQ(TMir_SendInvitation::CardCount(), 3);
  TMir_SendInvitation* send = MakeFamilyWindow(SendInvitationWindow);
  send->Open();
  for (const char* blank : {"", "   "}) {
    send->NameField->SetText(blank);
    send->SendToName();
  }
  EXPECT_EQ(Notices(), (std::vector<std::string>{"姓名不能空白", "姓名不能空白"}));
  send->NameField->SetText("Me");
  send->SendToName();
  EXPECT_TRUE(Sent().empty()) << "the own name is ignored";
  send->NameField->SetText(" Bride ");
  send->SendToName();
  // The spaces around the name count towards its length of 7 and are sent as typed, though a name
  // of spaces alone is refused.
  EXPECT_EQ(Sent(), std::vector<std::string>{"\x8A\x04\x07 Bride "});
  EXPECT_EQ(SendInvitationWindow, nullptr);
}

TEST_F(WeddingTest, ResultsListAndACard) {
  // The first byte, 1, reports success, and names behind length bytes follow. The literals are
  // split because a and c are hex digits and would be read as part of the escape before them.
  Message(4, std::string("\x01\x02") + "ab" + "\x03" + "cde");
  ASSERT_NE(InvitationWindow, nullptr);
  EXPECT_EQ(InvitationWindow->Names, (std::vector<std::string>{"ab", "cde"}));
  Message(4, std::string("\x00\x01", 2) + "z");
  // The second message is added to the open window's list, so its failure stands behind the two
  // successes.
  EXPECT_EQ(InvitationWindow->Results, (std::vector<std::string>{"成功", "成功", "失败"}));
  std::string many;
  for (int i = 0; i < 13; ++i) many += std::string("\x01") + static_cast<char>('a' + i);
  InvitationWindow->ShowSent(many);
  InvitationWindow->ScrollDown();
  InvitationWindow->ScrollDown();
  // Two steps down move the list by one only, so 1 is the largest top item here.
  EXPECT_EQ(InvitationWindow->TopItem, 1);
  EXPECT_EQ(InvitationWindow->Thumb->Top, 300) << "the thumb at the track end";
  // The dragged thumb moves the top item; its release puts it on its step.
  const struct {
    // With a single step the top item changes just when the thumb reaches 300. At 298 it is still
    // 0, so the position is rounded down, and 350 beyond the end gives no more than 1.
    int32_t thumbTop, topItem;
  } drags[] = {{78, 0}, {298, 0}, {300, 1}, {350, 1}};
  for (const auto& d : drags) {
    InvitationWindow->Thumb->SetTop(d.thumbTop);
    InvitationWindow->Thumb->OnMove();
    EXPECT_EQ(InvitationWindow->TopItem, d.topItem) << d.thumbTop;
  }
  InvitationWindow->Thumb->OnRelease();
  EXPECT_EQ(InvitationWindow->Thumb->Top, 300);
  InvitationWindow->Close();
  // With the window closed there is no list to add to, and the failure is told as a notice.
  Message(4, std::string("\x00\x01", 2) + "z");
  EXPECT_EQ(Notices(), std::vector<std::string>{"发送喜帖失败"});

  // A card in double hour 7 (group 2).
  Message(10, SlotRecord(5 * 2880 + 3 * 96 + 7 * 8, "Groom", 1001, 1002, 0));
  ASSERT_NE(InvitationReadWindow, nullptr);
  // The tick is 5 months, 3 days and 7 double hours of 8 ticks. Month and day are shown counted
  // from 1, hence 6 and 4.
  EXPECT_EQ(InvitationReadWindow->MonthText, "6");
  EXPECT_EQ(InvitationReadWindow->DayText, "4");
  // Double hour 7 falls in the group 7 / 3 = 2, which covers hours 6 to 8. The card names the
  // first and last of them.
  EXPECT_EQ(InvitationReadWindow->FirstHour, "午");
  EXPECT_EQ(InvitationReadWindow->LastHour, "申");
  EXPECT_EQ(InvitationReadWindow->PrizeNames[1], "金钗");
  // Five letters at 8 pixels are 40 wide, centred in 128, which gives 44.
  EXPECT_EQ(InvitationReadWindow->NameOffset, (128 - 40) >> 1);
  InvitationReadWindow->MouseDown(0, 0, 0);
  EXPECT_EQ(InvitationReadWindow, nullptr);
  // An empty name means that the wedding is over: a notice appears and no card is opened.
  Message(10, SlotRecord(0, ""));
  EXPECT_EQ(Notices(), std::vector<std::string>{"婚礼已经结束"});
  EXPECT_EQ(InvitationReadWindow, nullptr);
  // The record is cut to 30 of its 36 bytes, inside the prizes, and must leave no window behind.
  EXPECT_THROW(Message(10, SlotRecord(0, "x").substr(0, 30)), RangeError);
  EXPECT_EQ(InvitationReadWindow, nullptr);
}

}  // namespace
