// Cases for the wedding windows (booking table, lottery prizes, proposal,
// invitation cards), the channel-switch stops and chat colours, the friend
// and refusal lists window and the children's journey table, written from
// what the player and the server see of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "child_routes.h"
#include "features/family/child_route.h"
#include "features/family/family_windows.h"
#include "features/orgs/race_windows.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "res/item_table.h"
#include "support/ground_fixture.h"
#include "ui/gk_cursor.h"
#include "ui/gk_editor.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_scrollbar.h"
#include "ui/gk_textinputform.h"
#include "windows/chat_fixture.h"
#include "windows/mir_notepop.h"

namespace {

namespace fs = std::filesystem;

// Two bytes, low byte first, as the messages and files of these tests store short numbers.
std::string WcLe16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
// The value goes through an unsigned type before shifting, so negative ids come out as their plain
// bit pattern: -7 is F9 FF FF FF.
std::string WcLe32(int32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
  return s;
}
// Five bytes for one prize: the item id, then three zero bytes. Three empty prizes are therefore
// 15 zero bytes, the block the gift window is expected to send when nothing is given.
std::string WcPrize(uint16_t id) { return WcLe16(id) + WcLe16(0) + std::string(1, '\0'); }
// Layout of 36 bytes: tick (4), name length (1), name padded with zeros to 16, three prizes of 5.
// The name may have at most 16 bytes, because the padding is computed as an unsigned 16 minus its
// size.
std::string WcRecord(int32_t tick, const std::string& name, uint16_t p1 = 0, uint16_t p2 = 0, uint16_t p3 = 0) {
  return WcLe32(tick) + std::string(1, static_cast<char>(name.size())) + name + std::string(16 - name.size(), '\0') +
         WcPrize(p1) + WcPrize(p2) + WcPrize(p3);
}
// A record with a leading cell number, as the booking table receives it. Numbers count from 1 down
// the four rows of each column: 5 is column 1 row 0, and 10 is column 2 row 1. The tick inside is
// left at 0.
std::string WcSlot(uint8_t s, const std::string& name, uint16_t p1 = 0, uint16_t p2 = 0, uint16_t p3 = 0) {
  return std::string(1, static_cast<char>(s)) + WcRecord(0, name, p1, p2, p3);
}
// Each name follows its own length byte, with no count in front and no end mark, so a reader has
// to go on until the data runs out.
std::string WcNames(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += std::string(1, static_cast<char>(n.size())) + n;
  return s;
}
// A file that cannot be opened reads as an empty string, so callers compare the content or its
// size instead of relying on an error.
std::string WcRead(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
// The stream is a temporary that closes at the end of the statement, so the bytes are on disk
// before the window under test opens the file.
void WcWrite(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
// The field takes n + 1 bytes: a length byte, the text and zeros up to n.
std::string WcField(const std::string& text, size_t n) {
  return std::string(1, static_cast<char>(text.size())) + text + std::string(n - text.size(), '\0');
}
// One entry of the friend file: the mark field (3 bytes), the name field (17), the id (4) and 21
// zero bytes.
std::string WcFriendRecord(const std::string& mark, const std::string& name, int32_t id) {
  return WcField(mark, 2) + WcField(name, 16) + WcLe32(id) + std::string(21, '\0');
}

// Base for the window cases. It lends its own question box, text prompt and cursor to the globals
// through which the windows reach them, and enters a few items into the global item table. Tests
// answer a question by calling the box's OkClick or CancelClick.
class WeddingCases : public ChatWorld {
 protected:
  WeddingCases() {
    SharedConfirmBox = &confirm;
    SharedTextPrompt = &prompt;
    GameCursor = &cursor;
    AddItem(1001, 29901, 1, 0, "玉佩");
    AddItem(1002, 29902, 1, 0, "金钗");
    AddItem(1003, 29903, 1, 0, "银镯");
    AddItem(40386, 29905, 20, 0, "喜帖");
    AddItem(50060, 29908, 1, 0, "还俗证");
    AddItem(50521, 29909, 1, 0, "门派信物");
    AddItem(50606, 29910, 1, 0, "门派令");
  }
  // The windows close first, while the question box and the prompt are still there. The item
  // records then go back in reverse order, so if one index had been overwritten twice, the oldest
  // record would be the last one written and would win.
  ~WeddingCases() override {
    CloseFamilyWindows();
    SharedConfirmBox = nullptr;
    SharedTextPrompt = nullptr;
    for (size_t i = items.size(); i-- > 0;) {
      ItemTable[items[i].second] = saved[i];
      ItemIdIndex[items[i].first] = 0;
    }
  }
  // Keeps the old table record before changing it. The two lists saved and items grow in step, one
  // entry each per call, because the destructor pairs them by position.
  void AddItem(uint16_t id, uint16_t index, uint8_t kind, uint8_t tradeClass, const char* name) {
    saved.push_back(ItemTable[index]);
    ItemRecord& r = ItemTable[index];
    r.SetKind(kind);
    r.SetTradeClass(tradeClass);
    r.SetName(name);
    ItemIdIndex[id] = index;
    items.emplace_back(id, index);
  }
  // Replaces a whole page, numbered from 1, so nothing stays from an earlier call. An id of 0
  // gives an entry that is not filled but still counts in the page length, which lets tests put a
  // gap into a page.
  void Carry(int page, std::initializer_list<std::pair<uint16_t, uint8_t>> entries) {
    InventoryPage& p = role.Pages[page - 1];
    p = InventoryPage{};
    int32_t i = 0;
    for (const auto& [id, state] : entries) {
      p.Entries[i].ItemId = id;
      p.Entries[i].Filled = id != 0 ? 1 : 0;
      p.Entries[i].State = state;
      ++i;
    }
    p.Length = i;
  }
  // Feeds a message 174 through the same dispatch a server message takes. The first byte selects
  // the action, for example 1 for the booking table, 5 for a proposal and 9 for earlier prizes.
  void Wedding(uint8_t sub, const std::string& data) {
    stage->DispatchMessage(174, std::string(1, static_cast<char>(sub)) + data);
  }
  // Presses 10 pixels inside a cell. Cells are 72 by 42 with the first one at (104, 124) in the
  // window, so column 3 row 0 is pressed at x 330, y 134.
  void PressCell(TMir_BookWedding& book, int c, int r) {
    book.MouseDown(0, book.Left + 104 + 72 * c + 10, book.Top + 124 + 42 * r + 10);
  }

  Tgk_OKCancelForm confirm;
  Tgk_TextInputForm prompt;
  Tgk_Cursor cursor;
  std::vector<std::pair<uint16_t, uint16_t>> items;
  std::vector<ItemRecord> saved;
};

// ---- booking table ----

TEST_F(WeddingCases, BookingAndCancellingNeedEnoughDoubleHoursAhead) {
  // The cases fit a cell starting at double hour 12 * col + 3 * row, counted from the start of
  // today. Booking needs at least 4 hours until then and cancelling at least 2. Column 0 row 2
  // starts at 6: at hour 2 both work, at 3 only cancelling, at 5 neither. Column 1 row 0 starts at
  // 12, so hour 8 is the last one for booking it.
  struct Case {
    uint8_t col, row;
    int32_t hour;
    bool book, cancel;
  };
  const Case cases[] = {
      {0, 0, 0, false, false}, {0, 1, 0, false, true},  {0, 1, 1, false, true},  {0, 1, 2, false, false},
      {0, 2, 2, true, true},   {0, 2, 3, false, true},  {0, 2, 4, false, true},  {0, 2, 5, false, false},
      {0, 3, 5, true, true},   {0, 3, 6, false, true},  {0, 3, 7, false, true},  {0, 3, 8, false, false},
      {1, 0, 8, true, true},   {1, 0, 9, false, true},  {1, 0, 10, false, true}, {1, 0, 11, false, false},
      {1, 1, 11, true, true},  {7, 3, 11, true, true},  {2, 0, 11, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TMir_BookWedding::BookingAllowed(c.col, c.row, c.hour), c.book)
        << int(c.col) << "," << int(c.row) << " at " << c.hour;
    EXPECT_EQ(TMir_BookWedding::CancelAllowed(c.col, c.row, c.hour), c.cancel)
        << int(c.col) << "," << int(c.row) << " at " << c.hour;
  }
}

TEST_F(WeddingCases, DateLabelsCountFromTheStartTickWithinItsYear) {
  // A day has 96 ticks, a month 30 days (2880) and a year 12 months (34560). In the first case the
  // year is dropped, two full months give month 3 and four full days give day 5; the remaining 50
  // ticks do not matter.
  struct Case {
    int32_t tick;
    std::vector<std::pair<int, const char*>> labels;
  };
  const Case cases[] = {
      // A year later, month 3 day 5.
      {34560 + 2 * 2880 + 4 * 96 + 50, {{0, " 3月 5日"}, {7, " 3月12日"}}},
      // Month 2 day 29: 29, 30, then month 3.
      {2880 + 28 * 96, {{0, " 2月29日"}, {1, " 2月30日"}, {2, " 3月 1日"}}},
      {9 * 2880 + 9 * 96, {{0, "10月10日"}, {5, "10月15日"}}},
  };
  for (const Case& c : cases) {
    // A new window for each case, so labels from an earlier start tick cannot satisfy the check.
    TMir_BookWedding book;
    book.SetDates(c.tick);
    for (const auto& [col, text] : c.labels) EXPECT_EQ(book.DateLabels[static_cast<size_t>(col)], text) << c.tick;
  }
}

TEST_F(WeddingCases, LoadedCellsCarryNameAndPrizeLine) {
  Wedding(1, WcLe32(96) + WcSlot(5, "ABCDEFGHIJKLMNOP", 1001, 1002, 1003));
  ASSERT_NE(WeddingBookWindow, nullptr);
  const TMir_BookWedding::Cell& cell = WeddingBookWindow->Cells[1][0];
  EXPECT_EQ(cell.Name, "ABCDEFGHIJKLMNOP");
  // Each line takes seven characters of the name, so a 16-character name is cut after the
  // fourteenth on screen while Name keeps all of it.
  EXPECT_EQ(cell.Line1, "ABCDEFG");
  EXPECT_EQ(cell.Line2, "HIJKLMN");
  EXPECT_EQ(cell.PrizeNames[2], "银镯");
  EXPECT_EQ(cell.PrizeLine, "玉佩_金钗_银镯");
  EXPECT_EQ(WeddingBookWindow->Mode, 1);
  // A second table while the window is open is ignored.
  Wedding(1, WcLe32(96) + WcSlot(5, "Other"));
  // If the second table had been taken, the cell would now read Other.
  EXPECT_EQ(WeddingBookWindow->Cells[1][0].Name, "ABCDEFGHIJKLMNOP");
}

TEST_F(WeddingCases, AFreshChoiceCanBeCancelledAndAStrangerCellIsInert) {
  role.Money = 5000;
  Wedding(1, WcLe32(0) + WcSlot(10, "Other"));
  TMir_BookWedding* book = WeddingBookWindow.get();
  ASSERT_NE(book, nullptr);
  // At hour 0 both cells pressed next are far enough ahead, so the clock is not what decides about
  // them.
  scene.ClockHour = 0;
  // The stranger's cell (column 2 row 1): no question, no notice.
  PressCell(*book, 2, 1);
  // Neither a question nor a notice: a cell with another name in it does not react at all.
  EXPECT_TRUE(confirm.Question.empty());
  EXPECT_TRUE(Notices().empty());
  // Deposit refused: the cell stays free.
  PressCell(*book, 3, 0);
  EXPECT_EQ(confirm.Question, "预约金2000两，确定要预约吗？");
  confirm.CancelClick();
  EXPECT_TRUE(book->Cells[3][0].Name.empty());
  // None marks that no cell is chosen. Refusing the deposit has to leave it so, or OK would later
  // send a booking the player turned down.
  EXPECT_EQ(book->ChosenCol, TMir_BookWedding::None);
  // Chosen, then cancelled by a press on it.
  confirm.Question.clear();
  PressCell(*book, 3, 0);
  confirm.OkClick();
  EXPECT_EQ(book->Cells[3][0].Name, "Me");
  // The question box takes over while it is open, so the booking window has to be the modal form
  // again after the answer.
  EXPECT_EQ(handler.ModalForm, book);
  confirm.Question.clear();
  PressCell(*book, 3, 0);
  EXPECT_EQ(confirm.Question, "确定要取消预约吗？");
  confirm.OkClick();
  EXPECT_TRUE(book->Cells[3][0].Name.empty());
  EXPECT_EQ(book->ChosenCol, TMir_BookWedding::None);
  EXPECT_EQ(book->ClickedCol, TMir_BookWedding::None);
  // Column 0 row 3 chosen at double hour 5; at 8 it can no longer be cancelled.
  scene.ClockHour = 5;
  // Row 3 starts at hour 9. At 5 there are four hours left, enough for booking; at 8 only one is
  // left, which is too late for cancelling, so the press has no effect and the choice stays.
  PressCell(*book, 0, 3);
  confirm.OkClick();
  EXPECT_EQ(book->Cells[0][3].Name, "Me");
  scene.ClockHour = 8;
  // Cleared before the press, because the text of the earlier question would otherwise still stand
  // there and hide that none was asked.
  confirm.Question.clear();
  PressCell(*book, 0, 3);
  EXPECT_TRUE(confirm.Question.empty());
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(book->Cells[0][3].Name, "Me");
  book->OkClick();
  // The booking is sent as a tick: one row is three double hours of 8 ticks, so row 3 of column 0
  // adds 3 * 24 = 72 to the start tick 0.
  EXPECT_EQ(Sent(), std::vector<std::string>{"\x8A\x02" + WcLe32(3 * 24)});
  EXPECT_EQ(role.Money, 5000u) << "the deposit is not taken by the window";
  EXPECT_EQ(WeddingBookWindow, nullptr);
}

TEST_F(WeddingCases, BookingWindowClosesWithoutARequest) {
  // OK without a choice, and cancel after a choice.
  Wedding(1, WcLe32(0));
  ASSERT_NE(WeddingBookWindow, nullptr);
  WeddingBookWindow->OkClick();
  EXPECT_EQ(WeddingBookWindow, nullptr);
  Wedding(1, WcLe32(0));
  // Closing destroys the window, so the pointer has to be fetched again after each new opening.
  TMir_BookWedding* book = WeddingBookWindow.get();
  ASSERT_NE(book, nullptr);
  book->ClickCell(5, 2);
  confirm.OkClick();
  book->CancelButton->OnClick();
  EXPECT_EQ(WeddingBookWindow, nullptr);
  // One check covers both ways of closing, as nothing has emptied the list of sent messages in
  // between.
  EXPECT_TRUE(Sent().empty());
  // Mode 2: presses on the table do nothing.
  Wedding(16, WcLe32(0));
  book = WeddingBookWindow.get();
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->Mode, 2);
  // The earlier question is cleared so that an empty text proves the press in mode 2 asked
  // nothing.
  confirm.Question.clear();
  PressCell(*book, 5, 2);
  EXPECT_TRUE(confirm.Question.empty());
  EXPECT_TRUE(book->Cells[5][2].Name.empty());
}

// ---- lottery prizes ----

TEST_F(WeddingCases, PrizeRefusalsByTradeClassAndItemId) {
  // The first table varies the trade class with ids outside the refused ranges; the second calls
  // the id check alone, at both edges of its ranges. That keeps the two reasons for a refusal
  // apart.
  struct Kind {
    uint16_t id;
    uint8_t tradeClass;
    bool refused;
  };
  const Kind kinds[] = {{1101, 3, false}, {1102, 4, true},  {1103, 5, true},  {1104, 6, false}, {1105, 7, false},
                        {1106, 8, true},  {1107, 9, true},  {1108, 10, false}, {1109, 12, true}};
  uint16_t index = 29920;
  // Each kind gets an index of its own from 29920 up, clear of the entries the fixture made.
  for (const Kind& k : kinds) AddItem(k.id, index++, 1, k.tradeClass, "物");
  for (const Kind& k : kinds) {
    Carry(1, {{k.id, 0}});
    TMir_WedGift* gift = MakeFamilyWindow(WeddingGiftWindow);
    gift->Open(1, std::string());
    gift->ChooseEntry(1, 0);
    // A refused item leaves the slot at id 0, brings a notice and stays visible in the grid. An
    // accepted one moves to the slot without a notice and leaves the grid.
    EXPECT_EQ(gift->Slots[0].ItemId, k.refused ? 0 : k.id) << "trade class " << int(k.tradeClass);
    EXPECT_EQ(Notices().empty(), !k.refused) << "trade class " << int(k.tradeClass);
    EXPECT_EQ(gift->EntryShown(1, 0), k.refused) << "trade class " << int(k.tradeClass);
    CloseFamilyWindow(WeddingGiftWindow);
    // Drops whatever notices remain, so the next case starts with none.
    Notices();
  }
  struct Id {
    uint16_t id;
    bool refused;
  };
  // Each refused range is checked with its last accepted neighbour: 18070 to 18071, 18112 to
  // 18115, 24060 to 24070 and 58404 to 58406.
  for (const Id& c : {Id{13017, true}, Id{13018, false}, Id{18070, true}, Id{18071, true}, Id{18072, false},
                      Id{18111, false}, Id{18112, true}, Id{18115, true}, Id{18116, false}, Id{24059, false},
                      Id{24060, true}, Id{24070, true}, Id{24071, false}, Id{58403, false}, Id{58404, true},
                      Id{58406, true}, Id{58407, false}}) {
    // Tournament prizes are refused as well, whatever their id range.
    bool listed = false;
    // The prize table is searched so that the expectation follows its content. An id of 0 is an
    // unused place there and must not count as a match.
    for (const auto& place : TournamentPrizeItems) {
      for (uint16_t id : place) {
        listed = listed || (id != 0 && id == c.id);
      }
    }
    EXPECT_EQ(TMir_WedGift::RefusedAsPrize(1, c.id), c.refused || listed) << c.id;
  }
  // The invitation card itself, on page 3, may not be given away as a prize.
  EXPECT_TRUE(TMir_WedGift::RefusedAsPrize(3, 40386));
}

TEST_F(WeddingCases, GridShowsOnlyFreeEntriesAndNoEscortCargo) {
  // Four ids around the cargo range: 47036 and 47073 lie just outside it, 47037 and 47072 are its
  // first and last.
  AddItem(47036, 29940, 20, 0, "货");
  AddItem(47037, 29941, 20, 0, "货");
  AddItem(47072, 29942, 20, 0, "货");
  AddItem(47073, 29943, 20, 0, "货");
  // The second number of each pair is the entry's state. States 0 and 128 leave an entry free to
  // give, 15 and 20 do not. The last pair is an empty place inside the page length.
  Carry(1, {{1001, 0}, {1002, 128}, {1003, 15}, {1001, 20}, {0, 0}});
  Carry(3, {{47036, 0}, {47037, 0}, {47072, 0}, {47073, 0}});
  TMir_WedGift* gift = MakeFamilyWindow(WeddingGiftWindow);
  gift->Open(1, std::string());
  struct Case {
    int page, index;
    uint8_t availability;
    bool shown;
  };
  // Availability and visibility are separate: cargo keeps availability 1 and is still hidden,
  // while the entries with availability 3 are hidden because of that value.
  for (const Case& c : {Case{1, 0, 1, true}, Case{1, 1, 1, true}, Case{1, 2, 3, false}, Case{1, 3, 3, false},
                        Case{3, 0, 1, true}, Case{3, 1, 1, false}, Case{3, 2, 1, false}, Case{3, 3, 1, true}}) {
    EXPECT_EQ(gift->Pages[c.page - 1][static_cast<size_t>(c.index)].Availability, c.availability)
        << c.page << ":" << c.index;
    EXPECT_EQ(gift->EntryShown(c.page, c.index), c.shown) << c.page << ":" << c.index;
  }
  EXPECT_EQ(gift->Pages[0][4].ItemId, 0);
  EXPECT_FALSE(gift->EntryShown(1, 4));
  EXPECT_NE(handler.ModalForm, gift) << "the gift window is not modal";
}

TEST_F(WeddingCases, ScrollRangeFollowsThePageLength) {
  // Five entries make one row and one row is visible, so the largest scroll position is the number
  // of rows less one: 6 entries need 2 rows and give 1, 20 give 3 and 21 give 4. An empty page
  // stays at 0 and does not fall to -1.
  struct Case {
    int32_t length, largest;
  };
  for (const Case& c : {Case{0, 0}, Case{5, 0}, Case{6, 1}, Case{20, 3}, Case{21, 4}}) {
    // Array index 1 is page 2, and LargestScroll is read at the same index.
    InventoryPage& p = role.Pages[1];
    p = InventoryPage{};
    for (int32_t i = 0; i < c.length; ++i) p.Entries[i].ItemId = 1001;
    p.Length = c.length;
    TMir_WedGift* gift = MakeFamilyWindow(WeddingGiftWindow);
    gift->Open(1, std::string());
    EXPECT_EQ(gift->LargestScroll[1], c.largest) << c.length;
    CloseFamilyWindow(WeddingGiftWindow);
  }
}

TEST_F(WeddingCases, PreviousPrizesLandOnTheirOwnPages) {
  // The kind decides the page: the item of kind 20 belongs to page 3 and the one of kind 34 to
  // page 4.
  AddItem(1201, 29950, 20, 0, "灯");
  AddItem(1202, 29951, 34, 0, "书");
  Carry(3, {{40386, 0}});
  Carry(4, {});
  Wedding(9, WcPrize(1202) + WcPrize(1201));
  TMir_WedGift* gift = WeddingGiftWindow.get();
  ASSERT_NE(gift, nullptr);
  // Earlier prizes are no longer in the bag, so each is added behind what the page already holds:
  // page 3 goes from one entry to two, page 4 from none to one.
  EXPECT_EQ(gift->PageLengths[2], 2);
  EXPECT_EQ(gift->PageLengths[3], 1);
  EXPECT_EQ(gift->Slots[0].ItemId, 1202);
  EXPECT_EQ(gift->Slots[0].Page, 4);
  EXPECT_EQ(gift->Slots[1].ItemId, 1201);
  EXPECT_EQ(gift->Slots[1].Page, 3);
  EXPECT_EQ(gift->Pages[2][1].ItemId, 1201);
  // Availability 2 marks an entry whose item lies in a prize slot at present.
  EXPECT_EQ(gift->Pages[2][1].Availability, 2);
  // A second prize list while the window is open is ignored.
  Wedding(9, WcPrize(1001));
  EXPECT_EQ(WeddingGiftWindow.get(), gift);
  EXPECT_EQ(gift->Slots[0].ItemId, 1202);
}

TEST_F(WeddingCases, DroppingOnAFilledSlotDoesNothing) {
  Carry(1, {{1001, 0}, {1002, 0}});
  TMir_WedGift* gift = MakeFamilyWindow(WeddingGiftWindow);
  gift->Open(1, std::string());
  // The arguments are slot, page and entry. The first call fills slot 1 with entry 0; the second
  // offers entry 1 to the same slot and must neither replace the prize nor take entry 1 out of the
  // grid.
  gift->PutPrize(1, 1, 0);
  gift->PutPrize(1, 1, 1);
  EXPECT_EQ(gift->Slots[1].ItemId, 1001);
  EXPECT_TRUE(gift->EntryShown(1, 1));
  EXPECT_TRUE(Notices().empty());
}

TEST_F(WeddingCases, ClosingTheGiftWindowByMode) {
  Carry(1, {{1001, 0}, {1002, 0}});
  // Mode 1, cancel with a prize: closes with the invitation notice, sends nothing.
  TMir_WedGift* gift = MakeFamilyWindow(WeddingGiftWindow);
  gift->Open(1, std::string());
  // The chosen prize makes the difference to the next part: with one in a slot, cancelling does
  // not ask anything.
  gift->ChooseEntry(1, 0);
  gift->CancelClick();
  EXPECT_EQ(WeddingGiftWindow, nullptr);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Notices(), std::vector<std::string>{"收到50封喜帖，可以利用「寄喜帖」指令发给亲朋好友"});
  // Mode 1, cancel without a prize asks; yes sends the empty prizes.
  gift = MakeFamilyWindow(WeddingGiftWindow);
  gift->Open(1, std::string());
  gift->CancelClick();
  EXPECT_EQ(confirm.Question, "确定结婚当天不送任何礼品给来宾？");
  confirm.OkClick();
  // Sub-code 3 followed by three empty prizes of five bytes each.
  EXPECT_EQ(Sent(), std::vector<std::string>{"\x8A\x03" + std::string(15, '\0')});
  EXPECT_EQ(WeddingGiftWindow, nullptr);
  // The notices of this closing are dropped here, so that the empty list checked for mode 2 speaks
  // for mode 2 alone.
  Notices();
  // Mode 2, cancel: closes, no question, no notice.
  confirm.Question.clear();
  Wedding(9, WcPrize(1001));
  ASSERT_NE(WeddingGiftWindow, nullptr);
  WeddingGiftWindow->CancelClick();
  EXPECT_EQ(WeddingGiftWindow, nullptr);
  EXPECT_TRUE(confirm.Question.empty());
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(Sent().empty());
  // Mode 2, every prize taken back, OK: the question; yes sends the empty set (sub-code 3).
  Wedding(9, WcPrize(1001));
  gift = WeddingGiftWindow.get();
  ASSERT_NE(gift, nullptr);
  // With the only prize taken back the slots are empty, which is why OK asks here before sending.
  gift->ReturnPrize(0);
  gift->OkClick();
  EXPECT_EQ(confirm.Question, "确定结婚当天不送任何礼品给来宾？");
  confirm.OkClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{"\x8A\x03" + std::string(15, '\0')});
  EXPECT_EQ(WeddingGiftWindow, nullptr);
  EXPECT_TRUE(Notices().empty()) << "mode 2 closes without the invitation notice";
}

// ---- proposal ----

TEST_F(WeddingCases, ProposalAcceptanceRules) {
  FakeClock clock(1000);
  ScopedClock scoped(clock);
  // Each case sets up the player, opens a proposal and accepts it. The answer is the last byte
  // expected in the reply; 0 stands for no reply at all.
  struct Case {
    const char* what;
    int32_t spouseId;
    const char* spouseName;
    uint16_t faction;
    std::vector<uint16_t> carried;
    const char* notice;
    bool question;
    int answer;  // 0 none
  };
  // A name alone counts as married even with spouse id 0, but a name of blanks does not. Faction
  // 10 is refused without an item, faction 23 passes with exactly one of its items, and with two
  // of them, or in faction 19 with that item, a question comes first.
  const Case cases[] = {
      {"a spouse name only", 0, "Wife", 0, {}, "你已婚", false, 0},
      {"a blank spouse name", 0, "   ", 0, {}, "", false, 1},
      {"faction 10 without the item", 0, "", 10, {}, "俗家弟子才能结婚", false, 0},
      {"faction 23 with one", 0, "", 23, {50606}, "", false, 1},
      {"faction 23 with two", 0, "", 23, {50606, 50606}, "", true, 1},
      {"faction 19 with the other faction's item", 0, "", 19, {50606}, "", true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    role.SpouseId = c.spouseId;
    role.SpouseName = c.spouseName;
    role.SetFactionId(c.faction);
    // All pages are emptied because items carried in an earlier case would otherwise count in this
    // one.
    for (InventoryPage& p : role.Pages) p = InventoryPage{};
    for (uint16_t id : c.carried) {
      // ItemPage counts from 1 and may give 0, which is sent to the first page here so that the
      // index never becomes -1.
      InventoryPage& p = role.Pages[ItemPage(id) == 0 ? 0 : ItemPage(id) - 1];
      p.Entries[p.Length].ItemId = id;
      p.Entries[p.Length].Filled = 1;
      ++p.Length;
    }
    confirm.Question.clear();
    Wedding(5, WcLe32(321));
    ASSERT_NE(ProposalWindow, nullptr);
    EXPECT_EQ(ProposalWindow->ProposerId, 321);
    EXPECT_EQ(handler.ModalForm, ProposalWindow.get());
    ProposalWindow->Accept();
    // The question must appear exactly when the case expects it; a wrongly missing one would
    // otherwise show only as a strange reply.
    EXPECT_EQ(!confirm.Question.empty(), c.question);
    if (c.question) {
      confirm.OkClick();
    }
    const std::vector<std::string> notices = Notices();
    // Just the last notice is compared, and no notice at all counts as an empty text.
    EXPECT_EQ(notices.empty() ? std::string() : notices.back(), c.notice);
    if (c.answer == 0) {
      EXPECT_TRUE(Sent().empty());
    } else {
      EXPECT_EQ(Sent(), std::vector<std::string>{"\x8A\x07" + WcLe32(321) + std::string(1, static_cast<char>(c.answer))});
    }
    EXPECT_EQ(ProposalWindow, nullptr);
  }
  role.SpouseName.clear();
  // A negative proposer id must come back with the same four bytes, and a refusal ends in 2 where
  // an acceptance ends in 1.
  Wedding(5, WcLe32(-7));
  ASSERT_NE(ProposalWindow, nullptr);
  ProposalWindow->Refuse();
  EXPECT_EQ(Sent(), std::vector<std::string>{"\x8A\x07" + WcLe32(-7) + "\x02"});
  EXPECT_EQ(ProposalWindow, nullptr);
}

// ---- invitations ----

TEST_F(WeddingCases, FriendListSendCarriesOneNameMoreThanTheCards) {
  const std::vector<std::string> ten = {"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10"};
  settings.FriendNames = ten;
  // Three cards give four names. With 20 cards the list simply ends after the ten friends there
  // are.
  EXPECT_EQ(TMir_SendInvitation::FriendNameList(3), WcNames({"f1", "f2", "f3", "f4"}));
  EXPECT_EQ(TMir_SendInvitation::FriendNameList(20), WcNames(ten));
  // Skipped names (blank, 17 bytes) do not count.
  settings.FriendNames = {"f1", " ", "AnameOfSeventeen1", "f2", "f3", "f4"};
  // Blank and overlong names are passed over before counting, so f2 and f3 move up and the list
  // still reaches three names for two cards.
  EXPECT_EQ(TMir_SendInvitation::FriendNameList(2), WcNames({"f1", "f2", "f3"}));
  std::vector<std::string> sixty;
  for (int i = 0; i < 60; ++i) sixty.push_back("p" + std::to_string(i));
  // With 60 friends and 60 cards the list stops at 51 names, so a fixed limit holds besides the
  // number of cards.
  settings.FriendNames = sixty;
  EXPECT_EQ(TMir_SendInvitation::FriendNameList(60),
            WcNames(std::vector<std::string>(sixty.begin(), sixty.begin() + 51)));

  // The press on the friend-list line sends and closes.
  settings.FriendNames = ten;
  // Two cards with another item between them: the count has to look at the ids and not at the page
  // length, which is 3.
  Carry(3, {{40386, 0}, {1001, 0}, {40386, 0}});
  EXPECT_EQ(TMir_SendInvitation::CardCount(), 2);
  TMir_SendInvitation* send = MakeFamilyWindow(SendInvitationWindow);
  send->Open();
  send->SendToFriends();
  EXPECT_EQ(Sent(), std::vector<std::string>{"\x8A\x04" + WcNames({"f1", "f2", "f3"})});
  EXPECT_EQ(SendInvitationWindow, nullptr);
  // A friend picked from the pop goes into the name field.
  send = MakeFamilyWindow(SendInvitationWindow);
  send->Open();
  // The friend is picked by position counted from 0, so 1 is f2.
  send->PickFriend(1);
  EXPECT_EQ(send->NameField->Text, "f2");
}

TEST_F(WeddingCases, ResultListsReplaceOnSuccessAndAppendFailures) {
  // The first byte tells the outcome for all names after it: 1 sent, 2 failed.
  Wedding(4, std::string("\x01") + WcNames({"a", "b", "c"}));
  ASSERT_NE(InvitationWindow, nullptr);
  EXPECT_EQ(InvitationWindow->ShownRows, 3);
  EXPECT_EQ(handler.ModalForm, InvitationWindow.get());
  Wedding(4, std::string("\x02") + WcNames({"d"}));
  // A list of failures is added behind the successes already shown, so one request answered in two
  // messages reads as one list.
  EXPECT_EQ(InvitationWindow->Names, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(InvitationWindow->Results.back(), "失败");
  Wedding(4, std::string("\x01") + WcNames({"e"}));
  ASSERT_NE(InvitationWindow, nullptr);
  // A new success list starts over and drops the earlier failure too; the results have to shrink
  // together with the names.
  EXPECT_EQ(InvitationWindow->Names, std::vector<std::string>{"e"});
  EXPECT_EQ(InvitationWindow->Results, std::vector<std::string>{"成功"});
  std::vector<std::string> many;
  for (int i = 0; i < 14; ++i) many.push_back("n" + std::to_string(i));
  InvitationWindow->ShowSent(WcNames(many));
  // Twelve rows fit, so 14 names leave two positions to scroll. Five steps down therefore stop at
  // 2, and a step up from the top stays at 0.
  EXPECT_EQ(InvitationWindow->ShownRows, 12);
  InvitationWindow->ScrollUp();
  EXPECT_EQ(InvitationWindow->TopItem, 0);
  for (int i = 0; i < 5; ++i) InvitationWindow->ScrollDown();
  EXPECT_EQ(InvitationWindow->TopItem, 2);
}

TEST_F(WeddingCases, CardShowsTheDoubleHoursOfItsGroup) {
  // A double hour has 8 ticks and the card names the group of three it falls in. In the second
  // case 4 * 8 + 7 is hour 4, which lies in the group 3 to 5. The name is centred in 128 pixels at
  // 8 for each character: five characters give (128 - 40) / 2 = 44, sixteen give 0.
  struct Case {
    int32_t tick;
    std::string name;
    const char* month;
    const char* day;
    const char* first;
    const char* last;
    int32_t offset;
  };
  const Case cases[] = {
      {0, "Bride", "1", "1", "子", "寅", (128 - 40) >> 1},
      {34560 + 11 * 2880 + 29 * 96 + 4 * 8 + 7, "ABCDEFGHIJKLMNOP", "12", "30", "卯", "巳", 0},
      {2 * 96 + 11 * 8, "X", "1", "3", "酉", "亥", 60},
  };
  for (const Case& c : cases) {
    Wedding(10, WcRecord(c.tick, c.name, 1001));
    ASSERT_NE(InvitationReadWindow, nullptr) << c.tick;
    EXPECT_EQ(InvitationReadWindow->MonthText, c.month) << c.tick;
    EXPECT_EQ(InvitationReadWindow->DayText, c.day) << c.tick;
    EXPECT_EQ(InvitationReadWindow->FirstHour, c.first) << c.tick;
    EXPECT_EQ(InvitationReadWindow->LastHour, c.last) << c.tick;
    EXPECT_EQ(InvitationReadWindow->NameOffset, c.offset) << c.tick;
    EXPECT_EQ(InvitationReadWindow->PrizeNames[0], "玉佩") << c.tick;
    EXPECT_EQ(handler.ModalForm, InvitationReadWindow.get());
    // A press close to the corner, away from any button, is enough to close the card.
    InvitationReadWindow->MouseDown(0, InvitationReadWindow->Left + 5, InvitationReadWindow->Top + 5);
    EXPECT_EQ(InvitationReadWindow, nullptr);
  }
  // A tick with no name shows the card with no prize names.
  Wedding(10, WcRecord(500, "", 1001));
  ASSERT_NE(InvitationReadWindow, nullptr);
  // The record does hold prize 1001, so the empty text shows that the missing name keeps the
  // prizes from being filled in.
  EXPECT_EQ(InvitationReadWindow->PrizeNames[0], "");
  EXPECT_TRUE(Notices().empty());
}

// ---- channel-switch stops ----

TEST_F(WeddingCases, ChannelSwitchStopsOnlyAtFlaggedChannels) {
  bar->SetVisible(true);
  // The search starts behind the present channel and runs round past the last one: from 6 with 1
  // and 6 switched on it reaches 1. If the present channel is the only one on, or none is, the
  // channel stays.
  struct Case {
    std::vector<int> on;
    int from, to;
  };
  const Case cases[] = {
      {{2, 4}, 0, 2}, {{4}, 0, 4}, {{2}, 1, 2}, {{3}, 3, 3}, {{}, 2, 2}, {{1, 6}, 6, 1}, {{1, 6}, 2, 6},
      {{0, 1, 2, 3, 4, 5, 6, 7}, 4, 5},
  };
  for (const Case& c : cases) {
    settings.ChannelSwitchFlags.fill(0);
    for (int i : c.on) settings.ChannelSwitchFlags[static_cast<size_t>(i)] = 1;
    bar->SetChannel(c.from);
    // Confirms the starting point first; otherwise a channel the bar did not accept would look
    // like a wrong step.
    ASSERT_EQ(bar->ChatChannel(), c.from);
    // The shared refusal of commands given too often is not under test.
    role.RequestWindowCount = 0;
    command.ExecuteCommand(1010);
    EXPECT_EQ(bar->ChatChannel(), c.to) << "from " << c.from;
  }
}

TEST_F(WeddingCases, ChannelSwitchWindowTextsAndWorkingCopy) {
  const char* names[8] = {"千里传音", "传音入密", "轻声细语", "门派交谈", "组织交谈", "队伍交谈", "好友交谈", "客服中心"};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(TMir_ChannelHotKey::ItemLabel(i, true), std::string(names[i]) + " 开") << i;
    EXPECT_EQ(TMir_ChannelHotKey::ItemLabel(i, false), std::string(names[i]) + " 关") << i;
  }
  // New settings have every channel switched on, so the command steps through all of them until
  // the player turns some off.
  Tgk_GameSet fresh;
  fresh.SetDefaults();
  for (size_t i = 0; i < fresh.ChannelSwitchFlags.size(); ++i) EXPECT_EQ(fresh.ChannelSwitchFlags[i], 1) << i;
  settings.ChannelSwitchFlags.fill(1);
  settings.ChannelSwitchFlags[6] = 0;
  OpenChannelHotKey();
  TMir_ChannelHotKey* w = ChannelHotKeyWindow;
  ASSERT_NE(w, nullptr);
  // The window opens with a copy of the settings, so the one flag that differs shows that the
  // values were really taken over.
  EXPECT_EQ(w->Flags[6], 0);
  // Item 6 is drawn at (20, 110): its press area is y 105..121.
  w->MouseDown(0, w->Left + 25, w->Top + 108);
  EXPECT_EQ(w->Flags[6], 1);
  w->MouseDown(0, w->Left + 25, w->Top + 108);
  EXPECT_EQ(w->Flags[6], 0) << "a second press flips it back";
  // The flags are kept as a whole, so a press outside that changed any item, not just a neighbour,
  // would be noticed.
  const auto before = w->Flags;
  w->MouseDown(0, w->Left + 5, w->Top + 5);
  w->MouseDown(0, w->Left + 120, w->Top + 150);
  EXPECT_EQ(w->Flags, before) << "presses outside every item";
  EXPECT_EQ(TMir_ChannelHotKey::ItemAt(20, 44), -1);
  EXPECT_EQ(TMir_ChannelHotKey::ItemAt(120, 50), -1) << "past the 96-pixel width";
  // The press area of an item spans 17 rows of pixels: y 105 still belongs to item 7 and 122 is
  // just below it.
  EXPECT_EQ(TMir_ChannelHotKey::ItemAt(225, 105), 7);
  EXPECT_EQ(TMir_ChannelHotKey::ItemAt(225, 122), -1);
  // One flag is changed without a press and flag 6 is already off after two presses; saving has to
  // carry both into the settings.
  w->Flags[0] = 0;
  w->SaveFlags();
  EXPECT_EQ(settings.ChannelSwitchFlags[0], 0);
  EXPECT_EQ(settings.ChannelSwitchFlags[6], 0);
}

// ---- chat colours ----

TEST_F(WeddingCases, ChannelColourLabelsDefaultsAndAreas) {
  // The eighth label differs from the channel-switch window, so the two lists of names must not be
  // merged.
  const char* labels[8] = {"千里传音", "传音入密", "轻声细语", "门派交谈", "组织交谈", "队伍交谈", "好友交谈", "拍卖资讯"};
  for (int i = 0; i < 8; ++i) EXPECT_STREQ(TMir_SetNoteColor::EntryLabels[i], labels[i]) << i;
  Tgk_GameSet fresh;
  fresh.SetDefaults();
  // There are nine default colours for eight labelled entries; the last colour has no line in this
  // list.
  const uint16_t defaults[9] = {0x07FE, 0x07D2, 0x07E0, 0x9FE0, 0xFE04, 0xF01F, 0xF800, 0xFFE0, 0xF816};
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(fresh.ChatColours[i], defaults[i]) << i;
  struct Case {
    int32_t x, y, entry;
  };
  // Lines are 20 pixels high. The cases probe the left edge between x 109 and 110, the right one
  // between 205 and 207, and a point above the first and below the last line.
  for (const Case& c : {Case{110, 75, 0}, Case{205, 75, 0}, Case{109, 75, -1}, Case{207, 75, -1}, Case{150, 100, 1},
                        Case{150, 220, 7}, Case{150, 240, -1}, Case{150, 65, -1}}) {
    EXPECT_EQ(TMir_SetNoteColor::EntryAt(c.x, c.y), c.entry) << c.x << "," << c.y;
  }
}

TEST_F(WeddingCases, ColourFieldsStopAtTheirLimits) {
  // 0xF01F splits into 5, 6 and 5 bits: red 30, green 0, blue 31. These are the numbers the three
  // fields must show.
  settings.ChatColours[5] = 0xF01F;
  log->OpenColourWindow();
  TMir_SetNoteColor* list = log->ColourWindow;
  ASSERT_NE(list, nullptr);
  // Entry 5 is reached by adding five lines of 20 pixels to the height of the first.
  list->MouseDown(0, list->Left + 120, list->Top + 75 + 20 * 5);
  TMir_SelectColor* c = ColourChooser;
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(list->Selected, 5);
  EXPECT_EQ(c->Fields[0]->Text, "30");
  EXPECT_EQ(c->Fields[1]->Text, "0");
  EXPECT_EQ(c->Fields[2]->Text, "31");
  struct Case {
    int field;
    const char* typed;
    const char* kept;
  };
  // The limits come from the bit widths: 31 for red and blue, 63 for green. A number above the
  // limit empties the field; it is not lowered to the limit.
  for (const Case& k : {Case{0, "31", "31"}, Case{0, "32", ""}, Case{1, "63", "63"}, Case{1, "64", ""},
                        Case{2, "31", "31"}, Case{2, "32", ""}}) {
    c->Fields[k.field]->SetText(k.typed);
    c->CheckFields();
    EXPECT_EQ(c->Fields[k.field]->Text, k.kept) << k.field << " " << k.typed;
  }
  // The loop left the fields empty, so all three are filled again before the colour is composed: 1
  // * 2048 + 2 * 32 + 3 = 2115.
  c->Fields[0]->SetText("1");
  c->Fields[1]->SetText("2");
  c->Fields[2]->SetText("3");
  c->CheckFields();
  EXPECT_EQ(c->Colour, 1 * 2048 + 2 * 32 + 3);
  c->Accept();
  EXPECT_EQ(settings.ChatColours[5], 1 * 2048 + 2 * 32 + 3);
  EXPECT_EQ(settings.ChatColours[4], 0xFE04) << "only the edited entry changes";
  list->Close();
}

// ---- friend and refusal lists ----

class FriendListCases : public WeddingCases {
 protected:
  // Opens the list window for one kind: 1 for refused listeners, 2 for friends, 3 for refused mail
  // senders. Kind 3 takes its names from data; the other two read theirs from files, so tests must
  // write those files before calling this.
  TMir_StopListen* Show(uint8_t kind, const std::string& data = std::string()) {
    TMir_StopListen* w = MakeFamilyWindow(StopListenWindow);
    w->ShowList(kind, data);
    return w;
  }
  // The two file names differ in more than the ending: the friend file has one zero more in front
  // of the number.
  fs::path Stp() const { return Prl("qz0000005000.stp"); }
  fs::path Frd() const { return Prl("qz00000005000.frd"); }
};

TEST_F(FriendListCases, RefusedMailAnswersAndRefusals) {
  std::vector<std::string> thirteen;
  for (int i = 0; i < 13; ++i) thirteen.push_back("m" + std::to_string(i));
  stage->DispatchMessage(190, std::string(1, '\x04') + WcNames(thirteen));
  TMir_StopListen* w = StopListenWindow.get();
  ASSERT_NE(w, nullptr);
  w->MailNameEntered(true, "Flood");
  // The typed name waits here until the server answers, because the answer carries an operation
  // and a result but no name.
  EXPECT_EQ(command.PendingMailName, "Flood");
  // The add request is taken out of the list so that the removal further down can be compared on
  // its own.
  Sent();
  // A refused add and a refused removal both say "新增失败".
  stage->DispatchMessage(190, std::string("\x05\x01\x02", 3));
  EXPECT_EQ(Notices(), std::vector<std::string>{"新增失败"});
  EXPECT_EQ(w->EntryCount, 13);
  // Position 4 counted from 0 is m4. The request names the sender, while the position is kept for
  // taking the row out once the server agrees.
  w->Selected = 4;
  w->MailRemoveConfirmed(true);
  EXPECT_EQ(Sent(), std::vector<std::string>{"\xA3\x05m4"});
  EXPECT_EQ(command.PendingMailIndex, 4);
  stage->DispatchMessage(190, std::string("\x05\x02\x00", 3));
  EXPECT_EQ(Notices(), std::vector<std::string>{"新增失败"});
  // The refused removal must leave the row where it was, so the list still has all 13 names.
  EXPECT_EQ(w->EntryCount, 13);
  // Another operation changes nothing.
  stage->DispatchMessage(190, std::string("\x05\x03\x01", 3));
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(w->EntryCount, 13);
  // A confirmed add shows the end of the list.
  stage->DispatchMessage(190, std::string("\x05\x01\x01", 3));
  EXPECT_EQ(w->EntryCount, 14);
  EXPECT_EQ(w->Names.back(), "Flood");
  // Twelve rows are visible, so with 14 names the list starts at 2 to bring the new last name into
  // view.
  EXPECT_EQ(w->FirstShown, 2);
  EXPECT_EQ(handler.ModalForm, w);
}

TEST_F(FriendListCases, PickingCharactersByKind) {
  AddPlayer(900, "Far", true);
  AddPlayer(250, "Npcish", true);
  // Kind 3 sends the add request with the picked name.
  TMir_StopListen* w = Show(3, WcNames({"Spam"}));
  w->CharacterPicked(900);
  // The literal is split before Far because F and a are hexadecimal digits and would be read as
  // part of the escape.
  EXPECT_EQ(Sent(), std::vector<std::string>{"\xA3\x04"
                                             "Far"});
  EXPECT_EQ(command.PendingMailName, "Far");
  // The new name is not in the list yet; it is added when the server confirms it.
  EXPECT_EQ(w->EntryCount, 1);
  w->CloseList();
  // Closing forgets the waiting name, so a late answer cannot add it to a list opened afterwards.
  EXPECT_EQ(command.PendingMailName, "");
  // Kind 2: only ids above 300; a listed name is refused.
  w = Show(2);
  w->CharacterPicked(250);
  // Id 250 is not above 300, so the pick is ignored without an entry.
  EXPECT_EQ(w->EntryCount, 0);
  w->CharacterPicked(900);
  ASSERT_EQ(w->FriendNames, std::vector<std::string>{"Far"});
  // A friend added by hand starts with the mark of two underscores.
  EXPECT_EQ(w->FriendMarks[0], "__");
  EXPECT_EQ(w->FriendIds[0], "900");
  w->CharacterPicked(900);
  EXPECT_EQ(Notices(), std::vector<std::string>{"已经设定过"});
  EXPECT_EQ(w->EntryCount, 1);
  w->CloseList();
  // Kind 1: the settings learn the picked id at close.
  w = Show(1);
  w->CharacterPicked(900);
  EXPECT_EQ(w->Ids, std::vector<std::string>{"900"});
  // The pick is held in the window alone until it closes, so the settings are still empty at this
  // point.
  EXPECT_TRUE(settings.BlockList.empty());
  w->CloseList();
  EXPECT_EQ(settings.BlockList, std::vector<std::string>{"900"});
}

TEST_F(FriendListCases, LabelsOpenTheirPromptOrArmThePick) {
  struct Case {
    uint8_t kind;
    const char* prompt;
  };
  for (const Case& c : {Case{1, "请输入拒听者名字"}, Case{2, "请输入好友名字"}, Case{3, "请输入拒收者名字"}}) {
    // Prompt and cursor are reset in every round, since the values of the kind before would
    // otherwise satisfy the checks.
    prompt.Prompt.clear();
    cursor.SetMode(0);
    TMir_StopListen* w = Show(c.kind);
    w->MouseDown(0, w->Left + 50, w->Top + 55);
    EXPECT_EQ(prompt.Prompt, c.prompt) << int(c.kind);
    // The right label does not open anything: it switches the cursor to mode 6, in which the next
    // press picks a character.
    w->MouseDown(0, w->Left + 150, w->Top + 55);
    EXPECT_EQ(cursor.Mode, 6) << int(c.kind);
    w->CloseList();
    EXPECT_EQ(cursor.Mode, 0) << "closing puts the cursor back";
  }
}

TEST_F(FriendListCases, RefusedListenerRemovalReachesTheSettingsAtClose) {
  // The older text form has an id, a star and a name per line. The blank line between the two must
  // not turn into an entry.
  WcWrite(Prl("qz0000005000.txt"), "901*Rude\r\n\r\n902*Loud\r\n");
  TMir_StopListen* w = Show(1);
  EXPECT_EQ(w->Ids, (std::vector<std::string>{"901", "902"}));
  EXPECT_EQ(w->Names, (std::vector<std::string>{"Rude", "Loud"}));
  settings.BlockList = {"901", "902"};
  // The first row starts 80 pixels below the top of the window, and pressing a row asks to remove
  // it.
  w->MouseDown(0, w->Left + 40, w->Top + 80 + 3);
  EXPECT_EQ(confirm.Question, "确定要移除「Rude」");
  confirm.OkClick();
  EXPECT_EQ(w->Names, std::vector<std::string>{"Loud"});
  EXPECT_EQ(settings.BlockList, (std::vector<std::string>{"901", "902"})) << "not before the close";
  w->CloseList();
  EXPECT_EQ(settings.BlockList, std::vector<std::string>{"902"});
  // Closing writes the list in the newer form and deletes the text file, so the removed name
  // cannot come back from it at the next opening.
  EXPECT_FALSE(fs::exists(Prl("qz0000005000.txt")));
  const std::string stp = WcRead(Stp());
  // Two bytes for the count and 21 for the one record left: an id of 4, a length byte and 16 for
  // the name.
  ASSERT_EQ(stp.size(), 2u + 21);
  EXPECT_EQ(stp, WcLe16(1) + WcLe32(902) + WcField("Loud", 16));
}

TEST_F(FriendListCases, FriendFileRecordsAreFiltered) {
  // Both characters are online, but Staff has an id below the limit of 300 and Online one above
  // it, which is what separates them when the file is read.
  AddPlayer(200, "Staff");
  AddPlayer(800, "Online");
  WcWrite(Frd(), WcLe16(4) + WcFriendRecord("__", "Staff", 200) + WcFriendRecord("“", "Online", 800) +
                     WcFriendRecord("__", "  ", 0) + WcFriendRecord("__", "Away", 0));
  TMir_StopListen* w = Show(2);
  // Four records were written and two remain: the one with the low id and the one with the blank
  // name are dropped, while Away stays although the id is 0.
  EXPECT_EQ(w->FriendNames, (std::vector<std::string>{"Online", "Away"}));
  EXPECT_EQ(w->FriendMarks, (std::vector<std::string>{"“", "__"}));
  // An online player above 300 typed by name keeps his id.
  AddPlayer(801, "NewPal");
  w->NameEntered(true, "NewPal");
  EXPECT_EQ(w->FriendIds.back(), "801");
  EXPECT_EQ(w->EntryCount, 3);
  w->CloseList();
  EXPECT_EQ(settings.FriendNames, (std::vector<std::string>{"Online", "Away", "NewPal"}));
  // A friend who is not online is kept with id 0, so names and ids stay paired by position.
  EXPECT_EQ(settings.FriendIds, (std::vector<std::string>{"800", "0", "801"}));
  // The file is written anew with the shorter count, so the records filtered out on reading are
  // gone from disk as well.
  EXPECT_EQ(WcRead(Frd()), WcLe16(3) + WcFriendRecord("“", "Online", 800) + WcFriendRecord("__", "Away", 0) +
                               WcFriendRecord("__", "NewPal", 801));
}

// ---- journeys ----

TEST(ChildJourneyCases, EveryStartMapHasItsThreeLegs) {
  // Start map and the three legs expected for it. Several starts share their legs, such as 9151,
  // 9350 and 9353 with 5000. The rows with zeros are starts that have no journey, including 9356,
  // the first id after a listed run.
  const struct {
    uint16_t start, a, b, c;
  } rows[] = {
      {1000, 121, 642, 691},  {2000, 241, 521, 551},  {3000, 311, 312, 371},  {4000, 421, 342, 371},
      {5000, 531, 532, 551},  {6000, 631, 632, 691},  {7000, 731, 811, 861},  {8000, 821, 822, 861},
      {9000, 931, 112, 691},  {9151, 531, 532, 551},  {9350, 531, 532, 551},  {9351, 311, 312, 371},
      {9352, 631, 632, 691},  {9353, 531, 532, 551},  {9354, 631, 632, 691},  {9355, 631, 632, 691},
      {9852, 9811, 9812, 9851}, {0, 0, 0, 0},         {9356, 0, 0, 0},        {1001, 0, 0, 0},
  };
  for (const auto& r : rows) {
    // The first argument goes in as the start map and comes back as the first leg. The other two
    // begin at 7, so a start without a journey has to set them to 0 and cannot just leave them
    // alone.
    uint16_t a = r.start, b = 7, c = 7;
    TChild_Route::JourneyLegs(a, b, c);
    EXPECT_EQ(a, r.a) << r.start;
    EXPECT_EQ(b, r.b) << r.start;
    EXPECT_EQ(c, r.c) << r.start;
  }
}

TEST(ChildJourneyCases, ACityListPastTheBlockCountIsNotFound) {
  // The data folder is empty, so the routes can come only from the image built below and not from
  // any file found on the machine.
  TempDir empty;
  ScopedDataDir data(empty.path());
  TChild_Route routes;
  std::vector<std::vector<databuilder::CityEntrySpec>> blocks(2);
  blocks[0] = {{10701, 100, 100}, {10701, 360, 100}};
  blocks[1] = {{1300, 10, 10}};
  const auto image = databuilder::CityChildFile(blocks);
  ASSERT_TRUE(routes.LoadCities(std::string(image.begin(), image.end())));
  // The lists are derived from the loaded blocks, so this has to follow LoadCities and come before
  // any position is asked for.
  routes.BuildCityLists();
  uint8_t p = 99;
  EXPECT_TRUE(routes.CityListPosition(0, 1, p));
  EXPECT_EQ(p, 1) << "one step of 260: 260 div 130 = 2 > 1";
  p = 99;
  EXPECT_FALSE(routes.CityListPosition(3, 1, p));
  // The output starts at 99, so the 0 shows that a failed lookup clears it. With two blocks the
  // valid list numbers are 0 and 1, and 3 lies past them.
  EXPECT_EQ(p, 0);
}

}  // namespace
