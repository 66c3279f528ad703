// The home cabinets (junk cabinet and bookcase), the item mall's visit,
// tabs and cart, the post office's job list, and the stall money window and
// bounty service: what a player sees and sends through each.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bank_fixture.h"
#include "features/housing/stalls/stall_windows.h"
#include "features/shops/activated_items.h"
#include "ui/gk_scrollbar.h"
#include "ui/wyl_showbar.h"
#include "ui/wyl_showhint.h"
#include "ui/wyl_tabbutton.h"
#include "ui/wyl_addbutton.h"
#include "windows/wyl_itemimage.h"
#include "ui/wyl_strbtn.h"
#include "windows/dov_inputeditform_money.h"
#include "windows/dov_playerbox.h"
#include "windows/gk_talkform.h"
#include "windows/vrn_postofficehandle.h"
#include "windows/wyl_store.h"

namespace {

// ---- home cabinets ----

constexpr uint8_t kFurniture = 3;

// The cabinets are reached through the globals JunkCabinet and Bookcase, one of which OpenCabinet
// fills according to the kind it is given. The furniture number set here goes into each message. A
// drop on the player's side stores an item and a drop on the cabinet's side takes one out, and the
// inventory itself waits for the server.
class CabinetCasesTest : public ItemServicesTest {
 protected:
  static constexpr uint16_t kManualIndex = 202;
  CabinetCasesTest() { FurnitureNumber = kFurniture; }
  // The cabinets are closed and the deferred work is done before the furniture number and the
  // inventory they use are reset.
  ~CabinetCasesTest() override {
    if (JunkCabinet != nullptr) JunkCabinet->CloseCabinet(false);
    if (Bookcase != nullptr) Bookcase->CloseCabinet(false);
    handler.ApplyDeferred();
    FurnitureNumber = 0;
    for (InventoryPage& p : role.Pages) p = InventoryPage{};
    for (auto& s : role.WaistPack) s = {};
  }
  // Puts an entry straight onto a page (1-based) at the page's length.
  void Place(int page, uint16_t id, uint16_t key, uint8_t extra, uint8_t state = 0) {
    // Writes past all checks and keeps Length and Count in step. Repeated calls fill the page in
    // order, so the first entry placed is the one shown in cell (0, 0).
    InventoryPage& p = role.Pages[page - 1];
    p.Entries[p.Length] = InventoryEntry{id, key, extra, 1, state, 0};
    ++p.Length;
    ++p.Count;
  }
  // The cast is unchecked and the expectation does not stop the test, so callers first assert that
  // the junk cabinet is open.
  DOV_PlayerBoxItemForm& BoxForm() {
    EXPECT_NE(JunkCabinet, nullptr);
    return *static_cast<DOV_PlayerBoxItemForm*>(JunkCabinet->Window);
  }
  DOV_PlayerBookItemForm& BookForm() {
    EXPECT_NE(Bookcase, nullptr);
    return *static_cast<DOV_PlayerBookItemForm*>(Bookcase->Window);
  }
  // The array's size picks the overload: 20 cells for a cabinet or inventory side, 6 for the
  // bookcase's candidates. The search goes by column and row, not by position in the array, and
  // skips places without a cell.
  static DOV_CabinetCell* CellAt(const std::array<DOV_CabinetCell*, 20>& cells, int c, int r) {
    for (DOV_CabinetCell* cell : cells)
      if (cell != nullptr && cell->Column == c && cell->Row == r) return cell;
    return nullptr;
  }
  static DOV_CabinetCell* CellAt(const std::array<DOV_CabinetCell*, 6>& cells, int c, int r) {
    for (DOV_CabinetCell* cell : cells)
      if (cell != nullptr && cell->Column == c && cell->Row == r) return cell;
    return nullptr;
  }
  // Store and TakeOut differ only in the second byte, 7 against 8. Both name the item by id,
  // second key and extra, which tells apart entries of the same id.
  static std::string Store(uint16_t id, uint16_t key, uint8_t extra) {
    return Bt(157) + Bt(7) + Bt(kFurniture) + W(id) + W(key) + Bt(extra);
  }
  static std::string TakeOut(uint16_t id, uint16_t key, uint8_t extra) {
    return Bt(157) + Bt(8) + Bt(kFurniture) + W(id) + W(key) + Bt(extra);
  }
  // Drops the player-side cell of (c, r) on the current tab.
  void DropInventoryCell(int c, int r) {
    DOV_PlayerBoxItemForm& f = BoxForm();
    DOV_CabinetCell* cell = CellAt(f.InventoryCells, c, r);
    // In a helper this assertion ends only the helper; the test itself goes on with its own
    // expectations.
    ASSERT_NE(cell, nullptr);
    f.ItemDropped(cell, nullptr);
  }
};

TEST_F(CabinetCasesTest, OpeningAsksForTheContentsAndClosingStopsUsing) {
  // The number is the furniture's kind: 1 and 2 open the junk cabinet here, and 9, 12 and 16 the
  // bookcase.
  OpenCabinet(1);
  ASSERT_NE(JunkCabinet, nullptr);
  EXPECT_EQ(Bookcase, nullptr);
  EXPECT_EQ(Drain(), (std::vector<std::string>{Bt(157) + Bt(6) + Bt(kFurniture)}));
  EXPECT_TRUE(BoxForm().Visible);
  EXPECT_EQ(BoxForm().Left, 100);
  EXPECT_EQ(BoxForm().Top, 30);
  EXPECT_EQ(BoxForm().CurrentTab, 1);
  JunkCabinet->CloseCabinet();
  EXPECT_EQ(JunkCabinet, nullptr);
  // Second byte 6 asks for the contents on opening and 14 tells the server that the furniture is
  // free again.
  EXPECT_EQ(Drain(), (std::vector<std::string>{Bt(157) + Bt(14) + Bt(kFurniture)}));

  OpenCabinet(16);
  ASSERT_NE(Bookcase, nullptr);
  EXPECT_EQ(JunkCabinet, nullptr);
  EXPECT_EQ(Drain(), (std::vector<std::string>{Bt(157) + Bt(6) + Bt(kFurniture)}));
  EXPECT_EQ(BookForm().Left, 150);
  EXPECT_EQ(BookForm().Top, 40);
  // Both buttons close as the close button does.
  ASSERT_NE(BookForm().Buttons[1], nullptr);
  ASSERT_TRUE(BookForm().Buttons[1]->OnClick);
  BookForm().Buttons[1]->OnClick();
  EXPECT_EQ(Bookcase, nullptr);
  EXPECT_EQ(Drain(), (std::vector<std::string>{Bt(157) + Bt(14) + Bt(kFurniture)}));
}

TEST_F(CabinetCasesTest, SecretManualsByIdRange) {
  struct Case {
    uint16_t id;
    bool manual;
  };
  // Each range is tested at both ends and just outside: 33553 to 33557, 33624 to 33635, 56001 to
  // 56999, 57001 to 57699 and 57701 to 57999. The round numbers 56000, 57000, 57700 and 58000 are
  // not manuals.
  const Case cases[] = {{33552, false}, {33553, true},  {33557, true},  {33558, false}, {33623, false},
                        {33624, true},  {33635, true},  {33636, false}, {56000, false}, {56001, true},
                        {56999, true},  {57000, false}, {57001, true},  {57699, true},  {57700, false},
                        {57701, true},  {57999, true},  {58000, false}};
  for (const Case& c : cases) EXPECT_EQ(IsSecretManual(c.id), c.manual) << c.id;
}

TEST_F(CabinetCasesTest, TheJunkCabinetRefusesWhatItMayNotHold) {
  // Trade class 9 may be stored at the bank but not handed over: the
  // cabinet judges by the hand-over rule.
  Record(40002).SetTradeClass(9);
  struct Case {
    const char* name;
    int page;
    uint16_t id;
    uint16_t key;
    uint8_t extra;
    bool waistPackFull;
    const char* notice;  // nullptr: stored
  };
  // Near pairs show what each rule looks at. The bag 48012 is refused on page 3 but stored from
  // page 1, and 48014 passes between two refused neighbours. The timed item 11178 is refused with
  // extra 231 and stored with 232. The waist pack may be stored only while nothing is in it.
  const Case cases[] = {
      {"trade class 9", 3, 40002, 1, 5, false, "此物品不可存放"},
      {"bag 48012 on page 3", 3, 48012, 1, 5, false, "此物品不可存放"},
      {"bag 48013 on page 3", 3, 48013, 1, 5, false, "此物品不可存放"},
      {"bag 48015 on page 3", 3, 48015, 1, 5, false, "此物品不可存放"},
      {"48014 passes", 3, 48014, 1, 5, false, nullptr},
      {"48012 away from page 3", 1, 48012, 1, 5, false, nullptr},
      {"waist pack holding items", 3, 40943, 1, 5, true, "请先卸下霹雳腰包上的东西"},
      {"empty waist pack", 3, 40943, 1, 5, false, nullptr},
      {"secret manual", 3, 56001, 1, 5, false, "秘笈手札只能存放于书柜"},
      {"activated timed item", 1, 11178, 3, 231, false, "该物品已启用，无法执行此动作"},
      {"timed item not activated", 1, 11178, 3, 232, false, nullptr},
      {"plain goods", 3, 40001, 7, 9, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (InventoryPage& p : role.Pages) p = InventoryPage{};
    role.WaistPack[0] = {};
    // One occupied place is enough to count as a pack in use.
    if (c.waistPackFull) role.WaistPack[0].ItemId = 40001;
    Place(c.page, c.id, c.key, c.extra);
    OpenCabinet(1);
    ASSERT_NE(JunkCabinet, nullptr);
    // The cells show the current tab, so the page has to be selected before cell (0, 0) holds the
    // item.
    BoxForm().SelectTab(c.page);
    // Discards the request for the contents sent on opening, so that only the drop's own message
    // is left to check.
    Drain();
    log.Notices.clear();
    DropInventoryCell(0, 0);
    if (c.notice != nullptr) {
      EXPECT_TRUE(Noticed(c.notice));
      EXPECT_EQ(JunkCabinet->ItemCount, 0);
      EXPECT_EQ(JunkCabinet->Slots[0][0].ItemId, 0);
      EXPECT_TRUE(Drain().empty());
    } else {
      EXPECT_TRUE(log.Notices.empty());
      EXPECT_EQ(JunkCabinet->ItemCount, 1);
      EXPECT_EQ(JunkCabinet->Slots[0][0].ItemId, c.id);
      EXPECT_EQ(Drain(), (std::vector<std::string>{Store(c.id, c.key, c.extra)}));
      // The inventory changes only when the server says so.
      EXPECT_EQ(role.Pages[c.page - 1].Entries[0].ItemId, c.id);
    }
    JunkCabinet->CloseCabinet(false);
    handler.ApplyDeferred();
  }
}

TEST_F(CabinetCasesTest, StoresFillRowsFirstAndStopAtFortyCounted) {
  Place(3, 40001, 2, 8);
  OpenCabinet(2);
  ASSERT_NE(JunkCabinet, nullptr);
  // Slots are indexed by column, then row. Columns 0 and 2 of row 0 are taken, so the next two
  // items must land in columns 1 and 3 and row 1 stays empty.
  JunkCabinet->FillSlot(0, 0, CabinetSlot{40001, 1, 1, 0});
  JunkCabinet->FillSlot(2, 0, CabinetSlot{40001, 1, 1, 0});
  // Set by hand to agree with the two slots filled above; the drops below count on from it to 4.
  JunkCabinet->ItemCount = 2;
  BoxForm().SelectTab(3);
  Drain();
  // The first free slot scans row 0 column by column before row 1.
  DropInventoryCell(0, 0);
  EXPECT_EQ(JunkCabinet->Slots[1][0].ItemId, 40001);
  EXPECT_EQ(JunkCabinet->Slots[1][0].SecondKey, 2);
  EXPECT_EQ(JunkCabinet->Slots[1][0].Extra, 8);
  EXPECT_EQ(JunkCabinet->Slots[1][0].Spare, 0);
  // The entry is still on its page, so dropping the same cell again stores it a second time.
  DropInventoryCell(0, 0);
  EXPECT_EQ(JunkCabinet->Slots[3][0].ItemId, 40001);
  EXPECT_EQ(JunkCabinet->Slots[0][1].ItemId, 0);
  EXPECT_EQ(JunkCabinet->ItemCount, 4);
  EXPECT_EQ(Drain().size(), 2u);
  // With 40 counted a drop does nothing, silently.
  JunkCabinet->ItemCount = 40;
  log.Notices.clear();
  DropInventoryCell(0, 0);
  EXPECT_EQ(JunkCabinet->ItemCount, 40);
  EXPECT_EQ(JunkCabinet->Slots[4][0].ItemId, 0);
  EXPECT_TRUE(Drain().empty());
  EXPECT_TRUE(log.Notices.empty());
}

TEST_F(CabinetCasesTest, TakingOutFreesTheSlotAtOnceAndTheCountWaitsForTheServer) {
  OpenCabinet(1);
  ASSERT_NE(JunkCabinet, nullptr);
  JunkCabinet->FillSlot(1, 0, CabinetSlot{40001, 4, 6, 0});
  Drain();
  DOV_PlayerBoxItemForm& f = BoxForm();
  DOV_CabinetCell* cell = CellAt(f.CabinetCells, 1, 0);
  ASSERT_NE(cell, nullptr);
  // Count 0: the cabinet side does nothing.
  JunkCabinet->ItemCount = 0;
  f.ItemDropped(cell, nullptr);
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(JunkCabinet->Slots[1][0].ItemId, 40001);

  JunkCabinet->ItemCount = 1;
  f.ItemDropped(cell, nullptr);
  EXPECT_EQ(Drain(), (std::vector<std::string>{TakeOut(40001, 4, 6)}));
  // Slot and count part ways here: the slot is emptied when the request is sent, so the item
  // cannot be taken twice, while the count stays at 1 until TakenOutAnswered runs.
  EXPECT_EQ(JunkCabinet->Slots[1][0].ItemId, 0);
  EXPECT_EQ(JunkCabinet->ItemCount, 1) << "the count falls with the server's answer";
  JunkCabinet->TakenOutAnswered(40001, 4, 6);
  EXPECT_EQ(JunkCabinet->ItemCount, 0);
  // A repeated answer finds nothing to count down.
  JunkCabinet->TakenOutAnswered(40001, 4, 6);
  EXPECT_EQ(JunkCabinet->ItemCount, 0) << "never below 0";
}

TEST_F(CabinetCasesTest, ALargeCabinetScrollsFourRowsFurther) {
  OpenCabinet(1);
  ASSERT_NE(JunkCabinet, nullptr);
  DOV_PlayerBoxItemForm& f = BoxForm();
  ASSERT_NE(f.CabinetBar, nullptr);
  // Size 1 fits into the four rows shown and leaves nothing to scroll. Size 2 has eight rows of
  // five columns, which gives the 40 slots and a scroll range of 8 - 4 = 4.
  f.SetCabinetSize(1);
  EXPECT_EQ(f.CabinetBar->Max, 0);
  EXPECT_EQ(f.CabinetFirstRow, 0);
  f.SetCabinetSize(2);
  EXPECT_EQ(f.CabinetBar->Max, 4);
  JunkCabinet->FillSlot(2, 7, CabinetSlot{40001, 9, 1, 0});
  JunkCabinet->ItemCount = 1;
  f.CabinetBar->SetPosition(4);
  // Moving the bar from code may not raise its change event, so the handler is called directly if
  // the first row has not followed yet.
  if (f.CabinetFirstRow != 4 && f.CabinetBar->OnChange) {
    f.CabinetBar->OnChange();
  }
  EXPECT_EQ(f.CabinetFirstRow, 4);
  // The cell in the fourth shown row now shows slot row 7.
  DOV_CabinetCell* cell = CellAt(f.CabinetCells, 2, 3);
  ASSERT_NE(cell, nullptr);
  // A cell shows the slot of its own row plus the first shown row: 3 + 4 = 7.
  EXPECT_EQ(f.SlotOf(*cell), &JunkCabinet->Slots[2][7]);
  Drain();
  f.ItemDropped(cell, nullptr);
  EXPECT_EQ(Drain(), (std::vector<std::string>{TakeOut(40001, 9, 1)}));
  // A new size puts the cabinet back at its first row.
  f.SetCabinetSize(2);
  EXPECT_EQ(f.CabinetFirstRow, 0);
}

TEST_F(CabinetCasesTest, TheBookcaseOffersTheFirstSixManualsOfPageThree) {
  // Seven manuals for six places, with plain goods in front of them. The goods are passed over and
  // 56003, the seventh, is not offered.
  const uint16_t manuals[] = {56001, 56002, 33553, 57001, 57701, 33624, 56003};
  Place(3, 40001, 1, 1);  // not a manual
  for (size_t i = 0; i < 7; ++i) Place(3, manuals[i], static_cast<uint16_t>(i + 10), static_cast<uint8_t>(i + 1), 2);
  OpenCabinet(9);
  ASSERT_NE(Bookcase, nullptr);
  // Rows 0..2, in each row columns 0 and 1.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 2; ++c) {
      // The list runs along the rows: row 1, column 1 is i = 3, which is 57001 with key 13 and
      // extra 4, the item stored further down.
      const size_t i = static_cast<size_t>(r * 2 + c);
      // Candidates are indexed by row first and Slots by column first; mixing them up picks
      // another place.
      const CabinetCandidate& k = Bookcase->Candidates[static_cast<size_t>(r)][static_cast<size_t>(c)];
      EXPECT_EQ(k.ItemId, manuals[i]) << r << "," << c;
      EXPECT_EQ(k.SecondKey, i + 10);
      EXPECT_EQ(k.Extra, i + 1);
      EXPECT_EQ(k.State, 2);
    }
  Drain();
  // Storing a candidate sends it and frees its place.
  DOV_PlayerBookItemForm& f = BookForm();
  DOV_CabinetCell* cell = CellAt(f.CandidateCells, 1, 1);
  ASSERT_NE(cell, nullptr);
  f.ItemDropped(cell, nullptr);
  EXPECT_EQ(Drain(), (std::vector<std::string>{Store(57001, 13, 4)}));
  EXPECT_EQ(Bookcase->Candidates[1][1].ItemId, 0);
  EXPECT_EQ(Bookcase->Slots[0][0].ItemId, 57001);
  EXPECT_EQ(Bookcase->ItemCount, 1);
  // An emptied candidate place sends nothing more.
  f.ItemDropped(cell, nullptr);
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(Bookcase->ItemCount, 1);
  // With 40 counted a candidate stays where it is.
  Bookcase->ItemCount = 40;
  DOV_CabinetCell* first = CellAt(f.CandidateCells, 0, 0);
  ASSERT_NE(first, nullptr);
  f.ItemDropped(first, nullptr);
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(Bookcase->Candidates[0][0].ItemId, 56001);
}

TEST_F(CabinetCasesTest, TheBookcaseSkipsTheJunkCabinetsChecks) {
  // A manual that the hand-over rule refuses, with the waist pack in use.
  ItemRecord saved = ItemTable[kManualIndex];
  ItemRecord& r = ItemTable[kManualIndex];
  r = ItemRecord{};
  r.SetId(56001);
  r.SetKind(21);
  r.SetTradeClass(4);
  ItemIdIndex[56001] = kManualIndex;
  role.WaistPack[0].ItemId = 40001;
  Place(3, 56001, 2, 3);
  OpenCabinet(9);
  ASSERT_NE(Bookcase, nullptr);
  Drain();
  DOV_CabinetCell* cell = CellAt(BookForm().CandidateCells, 0, 0);
  ASSERT_NE(cell, nullptr);
  BookForm().ItemDropped(cell, nullptr);
  EXPECT_EQ(Drain(), (std::vector<std::string>{Store(56001, 2, 3)}));
  EXPECT_TRUE(log.Notices.empty());
  ItemTable[kManualIndex] = saved;
  ItemIdIndex[56001] = 0;
}

TEST_F(CabinetCasesTest, AManualTakenOutReturnsToTheCandidates) {
  Place(3, 56001, 1, 1);
  OpenCabinet(12);
  ASSERT_NE(Bookcase, nullptr);
  // This manual is only in the bookcase; 56001 from the page holds the first candidate place, so
  // the returned one has to go to column 1.
  Bookcase->FillSlot(0, 0, CabinetSlot{57001, 5, 7, 0});
  Bookcase->ItemCount = 1;
  Drain();
  DOV_PlayerBookItemForm& f = BookForm();
  DOV_CabinetCell* cell = CellAt(f.CabinetCells, 0, 0);
  ASSERT_NE(cell, nullptr);
  f.ItemDropped(cell, nullptr);
  EXPECT_EQ(Drain(), (std::vector<std::string>{TakeOut(57001, 5, 7)}));
  EXPECT_EQ(Bookcase->Slots[0][0].ItemId, 0);
  EXPECT_EQ(Bookcase->Candidates[0][1].ItemId, 0) << "not before the server confirms";
  // The answer does two things here: it lowers the count and offers the manual again, so the
  // player can store it without reopening the bookcase.
  Bookcase->TakenOutAnswered(57001, 5, 7);
  EXPECT_EQ(Bookcase->ItemCount, 0);
  // The first free candidate place (row 0, column 1) with state 0.
  const CabinetCandidate& back = Bookcase->Candidates[0][1];
  EXPECT_EQ(back.ItemId, 57001);
  EXPECT_EQ(back.SecondKey, 5);
  EXPECT_EQ(back.Extra, 7);
  EXPECT_EQ(back.State, 0);
  // With all six places taken a returned manual finds none.
  for (auto& row : Bookcase->Candidates)
    for (CabinetCandidate& k : row) k.ItemId = 56005;
  // The result says whether a place was found; with none free the manual is simply not offered.
  EXPECT_FALSE(Bookcase->ReturnCandidate(57002, 1, 0, 1));
}

// ---- item mall ----

constexpr uint16_t kPill = 40001;   // weight 1
constexpr uint16_t kSword = 11001;  // weight 5
constexpr uint16_t kCouponId = 63068;

// The catalogue, the bulletins and one item record are global, so the fixture keeps copies and
// puts them back. Tab 0 of the mall is the bulletin and tab n shows MallCatalogue[n - 1], which is
// why tests select bracket 1 for the first entry of the list.
class MallCasesTest : public ItemServicesTest {
 protected:
  MallCasesTest() {
    savedCatalogue = MallCatalogue;
    savedBulletins = MallBulletins;
    savedCoupon = ItemTable[kCouponIndex];
    ItemRecord& r = ItemTable[kCouponIndex];
    r = ItemRecord{};
    r.SetId(kCouponId);
    r.SetKind(21);
    r.SetName("优待卷");
    ItemIdIndex[kCouponId] = kCouponIndex;
    // Bracket 1: one series of a pill, a sword and an empty entry.
    // Bracket 2: five series of one pill each.
    TWyl_Bracket second{"杂货", {}};
    // These pills cost 1, while the one in the first bracket costs 10, so a test can tell which
    // entry a price came from.
    for (int i = 0; i < 5; ++i) second.Series.push_back(TWyl_Series{"s" + std::to_string(i), {{kPill, 1}}});
    // The entry with item 0 sits inside the series on purpose: it takes up a button but shows and
    // sells nothing.
    MallCatalogue = {TWyl_Bracket{"药品", {TWyl_Series{"丹药", {{kPill, 10}, {kSword, 100}, {0, 5}}}}}, second};
    MallBulletins.clear();
    // Enough points and strength for the small carts bought below to be accepted.
    role.GamePoints = 100000;
    role.Strength = 250;
  }
  ~MallCasesTest() override {
    // The store goes first, while the catalogue and item record it shows are still the test's own.
    FreeMallStore();
    ItemTable[kCouponIndex] = savedCoupon;
    ItemIdIndex[kCouponId] = 0;
    MallCatalogue = savedCatalogue;
    MallBulletins = savedBulletins;
    FeaturedMallItems.fill(0);
    for (InventoryPage& p : role.Pages) p = InventoryPage{};
  }
  // The arrival of the catalogue is what opens the mall. The messages sent on opening are dropped,
  // so a test sees only what it causes itself.
  TWyl_store& Open() {
    GetMallStore()->CatalogueArrived();
    Drain();
    return *MallStore;
  }
  // Goes the player's way: choose the first catalogue tab, press the button of an entry, counted
  // from 0, and answer the prompt with q units.
  void Buy(TWyl_store& s, int32_t button, int32_t q) {
    s.SelectBracket(1);
    s.AskQuantity(button);
    AnswerNumber(true, q);
  }

  static constexpr uint16_t kCouponIndex = 200;
  std::vector<TWyl_Bracket> savedCatalogue;
  std::vector<TWyl_Bulletin> savedBulletins;
  ItemRecord savedCoupon;
};

TEST_F(MallCasesTest, EachVisitStartsOnTheBulletinWithFreshInfoLines) {
  Own().SetName("阿明");
  role.Strength = 11;
  role.Courage = 12;
  role.Insight = 13;
  role.Fortune = 14;
  role.Composure = 15;
  role.Agility = 16;
  role.Constitution = 17;
  TWyl_store& s = Open();
  EXPECT_TRUE(s.Visible);
  EXPECT_EQ(handler.ModalForm, &s) << "the mall is modal";
  EXPECT_EQ(s.Bracket, 0);
  // Each line is a label with its value added. The points line, the load line and the closing "/"
  // are fixed text here and carry no numbers.
  const std::vector<std::string> expected = {"姓名:阿明", "游戏点数:", "臂力:11", "胆识:12", "悟性:13", "福缘:14",
                                             "定力:15", "机敏:16", "根骨:17", "(负重+购物重量)/负重Max:", "/"};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(s.InfoLines[i], expected[i]) << i;

  // Strength was lowered to 11 only for the info line; it is raised again before buying.
  role.Strength = 250;
  Buy(s, 0, 3);
  ASSERT_EQ(s.CartCount, 3);
  s.CloseStore();
  EXPECT_FALSE(s.Visible);
  EXPECT_NE(handler.ModalForm, &s) << "closing ends the modal state";
  // The next visit: the "1w" notice again, an empty cart, the first tab.
  s.OpenStore();
  EXPECT_EQ(Drain(), (std::vector<std::string>{"1w"}));
  EXPECT_EQ(s.CartCount, 0);
  EXPECT_EQ(s.CartTotal, 0);
  EXPECT_EQ(s.CartWeight, 0);
  EXPECT_EQ(s.Bracket, 0);
  EXPECT_EQ(s.CartRow, 0);
}

TEST_F(MallCasesTest, FeaturedItemsShowTheirCataloguePrice) {
  // The middle place is 0 and stays an empty picture; it does not make the third one move up.
  FeaturedMallItems = {kSword, 0, kPill};
  TWyl_store& s = Open();
  EXPECT_EQ(s.FeaturedPictures[0]->PicId, kSword);
  EXPECT_EQ(s.FeaturedPictures[0]->Price, 100);
  EXPECT_EQ(s.FeaturedPictures[1]->PicId, 0);
  EXPECT_EQ(s.FeaturedPictures[2]->PicId, kPill);
  EXPECT_EQ(s.FeaturedPictures[2]->Price, 10) << "the first entry of the item in catalogue order";

  // The search fills in three indexes counted from 0: bracket, series and entry. The pill is also
  // in the second bracket, so all zeros show that the first match wins.
  int32_t b = -1, series = -1, e = -1;
  EXPECT_TRUE(FindMallItem(kPill, b, series, e));
  EXPECT_EQ(b, 0);
  EXPECT_EQ(series, 0);
  EXPECT_EQ(e, 0);
  EXPECT_TRUE(FindMallItem(kSword, b, series, e));
  EXPECT_EQ(e, 1);
  EXPECT_FALSE(FindMallItem(23001, b, series, e));
}

TEST_F(MallCasesTest, ACatalogueTabShowsItsItemsAndTheBulletinTabItsBars) {
  TWyl_store& s = Open();
  s.SelectBracket(1);
  EXPECT_EQ(s.Bracket, 1);
  EXPECT_TRUE(s.Tabs[1]->Selected);
  EXPECT_FALSE(s.Tabs[0]->Selected);
  // All ten places are shown on a catalogue tab, even those without an item; an empty place has
  // picture 0 and no price.
  for (size_t j = 0; j < 10; ++j) {
    EXPECT_TRUE(s.PagePictures[j]->Visible) << j;
    EXPECT_TRUE(s.AddButtons[j]->Visible) << j;
  }
  for (TWyl_ShowBar* bar : s.BulletinBars) EXPECT_FALSE(bar->Visible);
  // Prices centred by (88 - 8 x length) div 2; an entry of item 0 and the
  // places past the series are empty.
  struct Label {
    size_t j;
    const char* text;
    int32_t offset;
    uint16_t item;
  };
  // "10" is two characters, so (88 - 16) / 2 = 36; "100" gives (88 - 24) / 2 = 32. An offset of -1
  // means that the position is not checked.
  const Label labels[] = {{0, "10", 36, kPill}, {1, "100", 32, kSword}, {2, "", -1, 0}, {3, "", -1, 0}};
  for (const Label& l : labels) {
    EXPECT_EQ(s.PriceLabels[l.j].Text, l.text) << l.j;
    if (l.offset >= 0) {
      EXPECT_EQ(s.PriceLabels[l.j].XOffset, l.offset) << l.j;
    }
    EXPECT_EQ(s.PagePictures[l.j]->PicId, l.item) << l.j;
  }
  EXPECT_EQ(s.PagePictures[1]->Price, 100);

  s.SelectBracket(0);
  EXPECT_EQ(s.Bracket, 0);
  EXPECT_TRUE(s.Tabs[0]->Selected);
  EXPECT_FALSE(s.Tabs[1]->Selected);
  for (size_t j = 0; j < 10; ++j) EXPECT_FALSE(s.PagePictures[j]->Visible) << j;
  for (TWyl_ShowBar* bar : s.BulletinBars) EXPECT_TRUE(bar->Visible);
}

TEST_F(MallCasesTest, SeriesButtonsNameTheSeriesOfTheirPage) {
  TWyl_store& s = Open();
  s.SelectBracket(2);
  ASSERT_EQ(s.Bracket, 2);
  // Four buttons make a page, so the five series need two. Buttons and names count from 0, while
  // Series counts from 1.
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_TRUE(s.SeriesButtons[k]->Visible) << k;
    EXPECT_EQ(s.SeriesButtons[k]->Text, "s" + std::to_string(k));
  }
  EXPECT_FALSE(s.SeriesPageBack->Visible) << "no way back from the first page";
  EXPECT_TRUE(s.SeriesPageForward->Visible);
  s.SelectSeries(3);
  EXPECT_EQ(s.Series, 3);
  EXPECT_EQ(s.ItemPage, 0);
  s.ChangeSeriesPage(2);
  EXPECT_EQ(s.SeriesPage, 1);
  // Page 1 begins after four series, so its first is 1 x 4 + 1 = 5, the one named "s4".
  EXPECT_EQ(s.Series, 5) << "a new series page starts at its first button";
  EXPECT_TRUE(s.SeriesButtons[0]->Visible);
  EXPECT_EQ(s.SeriesButtons[0]->Text, "s4");
  for (size_t k = 1; k < 4; ++k) EXPECT_FALSE(s.SeriesButtons[k]->Visible) << k;
  EXPECT_TRUE(s.SeriesPageBack->Visible);
  EXPECT_FALSE(s.SeriesPageForward->Visible) << "none past the last page";
}

TEST_F(MallCasesTest, OnlyAShownItemAsksForAQuantity) {
  TWyl_store& s = Open();
  s.SelectBracket(1);
  prompt.Prompt.clear();
  // Button 2 holds the entry with item 0, and 3 and 9 lie past the end of the series. None of them
  // may open the prompt.
  for (int32_t button : {2, 3, 9}) {
    s.AskQuantity(button);
    EXPECT_TRUE(prompt.Prompt.empty()) << button;
  }
  s.AskQuantity(1);
  EXPECT_EQ(prompt.Prompt, "请输入要购买[长剑]的数量，数量不能大于50个");
  EXPECT_EQ(s.ChosenEntry, 1);
  AnswerNumber(true, 2);
  // The cart counts units: two swords make a total of 2 x 100 and a weight of 2 x 5.
  EXPECT_EQ(s.CartCount, 2);
  EXPECT_EQ(s.CartTotal, 200);
  EXPECT_EQ(s.CartWeight, 10);
  EXPECT_EQ(s.CountInCart(kSword), 2);
  // Free cart places hold item 0, so asking for item 0 must not count them.
  EXPECT_EQ(s.CountInCart(0), 0);
}

TEST_F(MallCasesTest, TheCartPicturesShowTheUnitsAndEmptyPastTheCount) {
  TWyl_store& s = Open();
  Buy(s, 0, 2);
  Buy(s, 1, 1);
  // Every unit has a picture of its own, so two pills and a sword fill three places in buying
  // order.
  const uint16_t items[] = {kPill, kPill, kSword, 0};
  const int32_t prices[] = {10, 10, 100};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(s.CartPictures[i]->PicId, items[i]) << i;
    if (i < 3) {
      EXPECT_EQ(s.CartPictures[i]->Price, prices[i]) << i;
    }
  }
  EXPECT_EQ(s.Cart[0].SecondKey, 0);
  EXPECT_EQ(s.Cart[2].Price, 100);
  // The places behind a removed unit move up: the sword goes from the third to the second and the
  // third becomes empty.
  s.RemoveFromCart(1);
  EXPECT_EQ(s.CartPictures[0]->PicId, kPill);
  EXPECT_EQ(s.CartPictures[1]->PicId, kSword);
  EXPECT_EQ(s.CartPictures[2]->PicId, 0);
  s.ClearCart();
  EXPECT_EQ(s.CartPictures[0]->PicId, 0);
}

TEST_F(MallCasesTest, TheCouponIsUsedOnOkAndTheWholeCartStillGoesOut) {
  // The coupon is a page-3 entry, behind another one: its use names the
  // coupon itself.
  Give(kPill, 1, 0);
  const int32_t coupon = Give(kCouponId, 1, 0);
  ASSERT_EQ(ItemPage(kCouponId), 3);
  ASSERT_EQ(coupon, 1);
  TWyl_store& s = Open();
  Buy(s, 1, 1);
  Buy(s, 0, 2);
  s.Checkout();
  EXPECT_EQ(confirm.Question, "是否使用商城「八折」优待卷？");
  EXPECT_FALSE(s.Visible) << "the mall closes while the question is open";
  EXPECT_TRUE(Drain().empty());
  ASSERT_TRUE(confirm.DataCallback);
  // The question's answer is played by hand: its modal state ends, then the callback runs with the
  // data kept from the checkout.
  handler.SetModal(false, &confirm);
  confirm.DataCallback(confirm.Context, true, confirm.AnswerData);
  const std::vector<std::string> sent = Drain();
  // Units of one item are gathered into a pair of id and quantity, in the order of the cart: one
  // sword, then two pills.
  const std::string purchase = Bt(159) + "3" + W(kSword) + W(1) + W(kPill) + W(2);
  ASSERT_EQ(sent.size(), 2u) << "the coupon's use, then the purchase";
  // Only the first five bytes are compared, the command byte and two words; what follows them is
  // not checked here.
  EXPECT_EQ(sent[0].substr(0, 5), Bt(11) + W(kCouponId) + W(1));
  EXPECT_EQ(sent[1], purchase);
  // The purchase is held back while the question is open and must be emptied once sent, so that it
  // cannot go out again.
  EXPECT_TRUE(s.PendingPurchase.empty());
}

TEST_F(MallCasesTest, AnEmptyCartClosesTheMallAndSendsNothing) {
  TWyl_store& s = Open();
  s.Checkout();
  EXPECT_FALSE(s.Visible);
  EXPECT_TRUE(Drain().empty());
  // Nothing to buy means no coupon question either.
  EXPECT_TRUE(confirm.Question.empty());
}

TEST_F(MallCasesTest, ABulletinBarShowsItsLinesInTheHintWindow) {
  // Set before the visit, because the bars take their titles when the mall opens.
  MallBulletins = {TWyl_Bulletin{"开服", {"第一行", "第二行"}}, TWyl_Bulletin{"活动", {"双倍"}}};
  TWyl_store& s = Open();
  ASSERT_EQ(s.Bracket, 0);
  EXPECT_EQ(s.BulletinBars[0]->Text, "开服");
  EXPECT_EQ(s.BulletinBars[1]->Text, "活动");
  // Only one bar is pressed at a time, and one shared window shows the text, so choosing another
  // bulletin replaces its lines from the top.
  s.ShowBulletin(1);
  EXPECT_TRUE(s.BulletinBars[1]->Pressed);
  EXPECT_FALSE(s.BulletinBars[0]->Pressed);
  ASSERT_NE(SharedHintWindow, nullptr);
  EXPECT_EQ(SharedHintWindow->Lines[0], "双倍");
  s.ShowBulletin(0);
  EXPECT_TRUE(s.BulletinBars[0]->Pressed);
  EXPECT_FALSE(s.BulletinBars[1]->Pressed);
  EXPECT_EQ(SharedHintWindow->Lines[0], "第一行");
  EXPECT_EQ(SharedHintWindow->Lines[1], "第二行");
}

// ---- post office ----

class PostCasesTest : public ItemServicesTest {
 protected:
  PostCasesTest() {
    // A visible NPC dialogue is the state in which a visit to the post office starts; the job list
    // hides it.
    talk.Visible = 1;
    savedTalk = TalkWindow;
    // The global points at this fixture's own dialogue, so the destructor puts the earlier pointer
    // back before that member is destroyed.
    TalkWindow = &talk;
  }
  ~PostCasesTest() override {
    // Ending the visit comes first, because the service and its window may still use the dialogue
    // and the inventory.
    EndPostOfficeVisit();
    handler.ApplyDeferred();
    TalkWindow = savedTalk;
    for (InventoryPage& p : role.Pages) p = InventoryPage{};
  }
  void Place(int page, uint16_t id, uint16_t key, uint8_t extra) {
    InventoryPage& p = role.Pages[page - 1];
    p.Entries[p.Length] = InventoryEntry{id, key, extra, 1, 0, 0};
    ++p.Length;
    ++p.Count;
  }
  // A window can exist without being known to the handler; the tests below depend on that
  // difference.
  bool Registered(const Tgk_Form* f) const { return handler.Forms.IndexOf(f) >= 0; }
  // A press inside the text of shown line k (left or right button).
  static void Press(VRN_PostOfficeListBox& list, int32_t k, bool right = false) {
    const WidgetPoint at = list.ScreenPos();
    const int32_t x = at.x + 21, y = at.y + 10 + k * list.LineHeight + 1;
    if (right) {
      list.RightMouseDown(0, x, y);
    } else {
      list.MouseDown(0, x, y);
    }
  }
  Tgk_TalkForm talk;
  Tgk_TalkForm* savedTalk = nullptr;
};

TEST_F(PostCasesTest, JobItemsByIdRange) {
  struct Case {
    uint16_t id;
    bool job;
  };
  // Two ranges, 47073 to 47084 and 47139 to 47146, and the single id 47162, each tested with its
  // neighbours.
  const Case cases[] = {{47072, false}, {47073, true}, {47084, true}, {47085, false}, {47138, false}, {47139, true},
                        {47146, true},  {47147, false}, {47161, false}, {47162, true}, {47163, false}};
  for (const Case& c : cases) EXPECT_EQ(VRN_PostOfficeHandle::IsJobItem(c.id), c.job) << c.id;
}

TEST_F(PostCasesTest, OnlyAJobItemOnPageThreeCountsAndTheFirstIsHandedIn) {
  Place(1, 47073, 1, 1);  // a job item id away from page 3 is no job item
  Place(3, 40001, 2, 2);
  Place(3, 47140, 3, 3);
  Place(3, 47075, 4, 4);
  VRN_PostOfficeHandle* post = GetPostOffice();
  ASSERT_TRUE(post->HasJobItem());
  // The order on the page decides, not the id: 47140 comes before 47075. Id, key and extra are all
  // kept, as the hand-in message names the entry by the three.
  EXPECT_EQ(post->JobItemId, 47140);
  EXPECT_EQ(post->JobItemKey, 3);
  EXPECT_EQ(post->JobItemExtra, 3);
  Drain();
  post->HandInJob();
  EXPECT_EQ(Sent(60, 6), (std::vector<std::string>{Bt(60) + W(47140) + W(3) + Bt(3)}));

  // The search starts afresh on each call, so the item found before does not linger once the page
  // is empty.
  role.Pages[2] = InventoryPage{};
  EXPECT_FALSE(PostOfficeService->HasJobItem());
}

TEST_F(PostCasesTest, ShowingTheJobsHidesTheDialogueAndListsEachRewardOnce) {
  GetPostOffice()->Rewards = {500, 1000, 1001};
  PostOfficeService->ShowJobs();
  ASSERT_NE(JobListWindow, nullptr);
  EXPECT_FALSE(talk.Visible) << "the NPC dialogue gives way to the list";
  EXPECT_TRUE(JobListWindow->Visible);
  EXPECT_TRUE(Registered(JobListWindow));
  EXPECT_EQ(JobListWindow->Left, 250);
  EXPECT_EQ(JobListWindow->Top, 100);
  // The amounts up to 1000 have a space on both sides; the one above has none in front.
  EXPECT_EQ(JobListWindow->List->Lines,
            (std::vector<std::string>{"报酬 500 元的工作", "报酬 1000 元的工作", "报酬1001 元的工作"}));
  // A second showing starts from an empty list.
  PostOfficeService->ShowJobs();
  EXPECT_EQ(JobListWindow->List->Lines.size(), 3u);
  EXPECT_EQ(JobListWindow->List->LineCount, 3);
  EXPECT_EQ(JobListWindow->List->SelectedLine, -1);
}

TEST_F(PostCasesTest, AJobItemKeepsTheListClosed) {
  // The job item makes ShowJobs stop before it touches the dialogue or the list. The list window
  // exists by then, but it is not registered or shown.
  Place(3, 47162, 1, 1);
  GetPostOffice()->Rewards = {500};
  PostOfficeService->ShowJobs();
  EXPECT_TRUE(Noticed("您的身上已经有打工物品"));
  EXPECT_TRUE(talk.Visible);
  ASSERT_NE(JobListWindow, nullptr);
  EXPECT_FALSE(Registered(JobListWindow)) << "registered only when the list is shown";
}

TEST_F(PostCasesTest, PressingALinePicksItsJobAndEndsTheVisit) {
  GetPostOffice()->Rewards = {800, 2500};
  PostOfficeService->ShowJobs();
  VRN_PostOfficeListBox& list = *JobListWindow->List;
  Drain();
  // The second line carries the second reward, 2500, so the line pressed picks the amount that is
  // sent.
  Press(list, 1);
  EXPECT_EQ(Sent(67, 6), (std::vector<std::string>{Bt(67) + Bt(1) + I(2500)}));
  // The visit ends inside the press, so neither the service nor the list may be used after it.
  EXPECT_EQ(PostOfficeService, nullptr);
  EXPECT_EQ(JobListWindow, nullptr);
}

TEST_F(PostCasesTest, APressOffTheLinesPicksNothing) {
  GetPostOffice()->Rewards = {800};
  PostOfficeService->ShowJobs();
  VRN_PostOfficeListBox& list = *JobListWindow->List;
  Drain();
  // Below the only line and right of its text: no line, selection -1.
  const WidgetPoint at = list.ScreenPos();
  // The list has one line; this press falls where a fourth would be.
  list.MouseDown(0, at.x + 21, at.y + 10 + 3 * list.LineHeight + 1);
  // The text is 17 columns wide: six double-width characters, three digits and two spaces. At 8
  // pixels a column it ends at 20 + 136, and the press is 5 beyond.
  list.MouseDown(0, at.x + 20 + 8 * 17 + 5, at.y + 11);
  // The value for "no line" is handed to the window directly; it has to be ignored and must not be
  // used as an index.
  JobListWindow->OnJobPicked(-1);
  EXPECT_TRUE(Sent(67, 6).empty());
  EXPECT_NE(PostOfficeService, nullptr);
  EXPECT_NE(JobListWindow, nullptr);
}

TEST_F(PostCasesTest, TheListMarksAndUnmarksLines) {
  VRN_PostOfficeListBox list;
  // The list stands alone here, without a window around it, so it needs a position and size before
  // a press can be placed.
  list.Left = 10;
  list.Top = 20;
  list.Width = 320;
  list.Height = 280;
  std::vector<int32_t> fired;
  list.OnSelect = [&](int32_t line) { fired.push_back(line); };
  for (const char* t : {"aaaa", "bbbb", "cccc"}) list.AddLine(t);
  EXPECT_EQ(list.LineCount, 3);
  Press(list, 2);
  EXPECT_EQ(list.SelectedLine, 2);
  EXPECT_EQ(list.Marks[2], 1);
  Press(list, 0);
  EXPECT_EQ(list.Marks[0], 1);
  EXPECT_EQ(list.Marks[2], 1) << "marks stay until a right press";
  // A right press only takes the mark away. It also does not report a selection, as the count of
  // calls below shows.
  Press(list, 2, true);
  EXPECT_EQ(list.Marks[2], 0);
  EXPECT_EQ(list.SelectedLine, 0) << "a right press does not select";
  // A press past the text fires with the earlier selection.
  const WidgetPoint at = list.ScreenPos();
  list.MouseDown(0, at.x + 20 + 8 * 4 + 2, at.y + 11);
  EXPECT_EQ(fired, (std::vector<int32_t>{2, 0, 0}));
  list.Clear();
  EXPECT_TRUE(list.Lines.empty());
  EXPECT_EQ(list.SelectedLine, -1);

  struct Font {
    uint8_t size;
    int32_t width, height;
  };
  // Each font size sets width and height together. Both are used to find the line under a press,
  // so they have to change as a pair.
  for (const Font& f : {Font{0, 8, 15}, Font{1, 10, 19}, Font{2, 12, 24}}) {
    list.SetFontSize(f.size);
    EXPECT_EQ(list.CharWidth, f.width) << int(f.size);
    EXPECT_EQ(list.LineHeight, f.height) << int(f.size);
  }
}

TEST_F(PostCasesTest, TheCloseButtonEndsTheVisit) {
  GetPostOffice()->Rewards = {800};
  PostOfficeService->ShowJobs();
  ASSERT_NE(JobListWindow->CloseButton, nullptr);
  ASSERT_TRUE(JobListWindow->CloseButton->OnClick);
  // The button's own handler is called, so the test also shows that the window has connected it.
  JobListWindow->CloseButton->OnClick();
  EXPECT_EQ(PostOfficeService, nullptr);
  EXPECT_EQ(JobListWindow, nullptr);
  EXPECT_TRUE(Sent(67, 6).empty());
}

// ---- stall money and bounty ----

class MoneyCasesTest : public ItemServicesTest {
 protected:
  // The licence needs an item record before it can be added to the inventory or counted. The
  // shared place is saved and put back by the destructor.
  MoneyCasesTest() {
    savedLicence = ItemTable[kLicenceIndex];
    ItemRecord& r = ItemTable[kLicenceIndex];
    r = ItemRecord{};
    r.SetId(VRN_PrizeHunterHandle::kLicence);
    r.SetKind(21);
    r.SetName("执照");
    ItemIdIndex[VRN_PrizeHunterHandle::kLicence] = kLicenceIndex;
  }
  ~MoneyCasesTest() override {
    ItemTable[kLicenceIndex] = savedLicence;
    ItemIdIndex[VRN_PrizeHunterHandle::kLicence] = 0;
    // The money window closes first, since closing it hands the modal state back to a stall window
    // that CloseAll then removes.
    if (StallMoneyWindow != nullptr) StallMoneyWindow->CloseWindow();
    SecondStall.CloseAll();
    EndBountyService();
    handler.ApplyDeferred();
    ControlBar->StallMoney = 0;
    for (InventoryPage& p : role.Pages) p = InventoryPage{};
  }
  // Valid only while the window is open. An accepted amount closes it, so test StallMoneyWindow
  // before submitting again.
  void Submit(const std::string& text) {
    StallMoneyWindow->Editor->SetText(text);
    StallMoneyWindow->Submit();
  }
  bool NoticedWithKind(const std::string& text, uint8_t kind) const {
    for (const NoticeEntry& e : log.Notices)
      if (e.Text == text && e.Kind == kind) return true;
    return false;
  }
  static constexpr uint16_t kLicenceIndex = 201;
  ItemRecord savedLicence;
};

TEST_F(MoneyCasesTest, RefusalsKeepTheWindowOpenWithTheEditorFocused) {
  // With 5999000 in the purse, taking 1001 would make 6000001, which is over the purse's limit.
  // The stall holds 3000, so that amount is refused for the purse alone, while 3001 breaks both
  // rules and shows which is tested first.
  role.Money = 5999000;
  ControlBar->StallMoney = 3000;
  OpenStallMoneyWindow();
  ASSERT_NE(StallMoneyWindow, nullptr);
  EXPECT_EQ(StallMoneyWindow->Left, 300);
  EXPECT_EQ(StallMoneyWindow->Top, 200);
  struct Case {
    const char* typed;
    const char* notice;  // kind 2; nullptr: none
    bool emptied;
  };
  const Case cases[] = {
      {"", "请输入正确数字", true},
      {"12a", nullptr, true},
      {"-5", nullptr, true},
      {"1001", "玩家金额上限已满", true},
      {"3001", "玩家金额上限已满", true},  // the purse test comes before the stall's
      {"0", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    log.Notices.clear();
    Submit(c.typed);
    ASSERT_NE(StallMoneyWindow, nullptr);
    if (c.notice != nullptr) {
      EXPECT_TRUE(NoticedWithKind(c.notice, 2));
    } else {
      EXPECT_TRUE(log.Notices.empty());
    }
    // The flag is checked in one direction only: for "0" nothing is claimed about the editor's
    // text.
    if (c.emptied) {
      EXPECT_TRUE(StallMoneyWindow->Editor->Text.empty());
    }
    EXPECT_EQ(handler.ModalForm, StallMoneyWindow);
    EXPECT_EQ(handler.Focus, StallMoneyWindow->Editor);
    EXPECT_TRUE(Sent(160, 6).empty());
  }
  // The stall's own money limits what is taken out; exactly all of it goes.
  role.Money = 0;
  ControlBar->StallMoney = 100;
  log.Notices.clear();
  Submit("101");
  EXPECT_TRUE(NoticedWithKind("随身摊内无那么多金额！", 2));
  EXPECT_TRUE(StallMoneyWindow->Editor->Text.empty());
  Submit("100");
  // Command byte 160, second byte 50, then the amount as four bytes.
  EXPECT_EQ(Sent(160, 6), (std::vector<std::string>{Bt(160) + Bt(50) + I(100)}));
  EXPECT_EQ(StallMoneyWindow, nullptr);
}

TEST_F(MoneyCasesTest, DigitsAreEveryByteZeroToNine) {
  struct Case {
    const char* text;
    bool digits;
  };
  // Empty text counts as all digits, so the caller has to test for it separately; the window does
  // so with a notice of its own. A sign, a space or a point fails, which is how "-5" is turned
  // down.
  const Case cases[] = {{"", true}, {"0123456789", true}, {"12a", false}, {" 1", false}, {"1.5", false}, {"+1", false}};
  for (const Case& c : cases) EXPECT_EQ(Tdov_InputEditForm_Money::IsAllDigits(c.text), c.digits) << c.text;
}

TEST_F(MoneyCasesTest, ClosingGivesTheModalStateBackToTheStallWindow) {
  StallItemWindow& stall = EnsureStallGoods(SecondStall);
  ASSERT_NE(dynamic_cast<TK_StallInOutItemForm*>(&stall), nullptr) << "the portable stall's goods window";
  // The stall window is shown and made modal first, because that is the state the money window has
  // to give back.
  handler.ShowForm(&stall, true);
  handler.SetModal(true, &stall);
  stall.DoAction(5);
  ASSERT_NE(StallMoneyWindow, nullptr);
  EXPECT_EQ(handler.ModalForm, StallMoneyWindow);
  // Cancel: nothing sent, the stall window modal and focused again.
  ASSERT_TRUE(StallMoneyWindow->CancelButton->OnClick);
  StallMoneyWindow->CancelButton->OnClick();
  EXPECT_EQ(StallMoneyWindow, nullptr);
  EXPECT_EQ(handler.ModalForm, &stall);
  EXPECT_EQ(handler.Focus, &stall);
  EXPECT_TRUE(Sent(160, 6).empty());
  // Without a stall window the money window just goes.
  SecondStall.CloseAll();
  handler.ApplyDeferred();
  OpenStallMoneyWindow();
  ASSERT_NE(StallMoneyWindow, nullptr);
  StallMoneyWindow->CloseWindow();
  EXPECT_EQ(StallMoneyWindow, nullptr);
  EXPECT_EQ(handler.ModalForm, nullptr);
}

TEST_F(MoneyCasesTest, ALicenceIsAskedForOnlyWithoutPkAndLicence) {
  role.PkValue = 0;
  GetBountyService()->RequestLicence();
  // The request is a single letter. The licence is granted only by the server's answer, so the
  // service has to stay alive until then.
  EXPECT_EQ(Drain(), (std::vector<std::string>{"e"}));
  EXPECT_NE(BountyService, nullptr) << "the service waits for the answer";
  // Each answer ends the service.
  struct Case {
    uint8_t answer;
    const char* notice;
    int32_t licences;
  };
  // The successful answer comes last because the inventory is not cleared between the rows; a
  // licence given earlier would spoil the expected counts of 0.
  const Case cases[] = {{2, "您身上已经有赏金猎人执照了", 0}, {3, "无法领取", 0}, {1, "您已成功领取赏金猎人执照", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.answer));
    // The answer before ended the service, so each row needs a new one to receive message 116.
    GetBountyService();
    log.Notices.clear();
    stage.DispatchMessage(116, Bt(c.answer));
    EXPECT_TRUE(Noticed(c.notice));
    EXPECT_EQ(BountyService, nullptr);
    EXPECT_EQ(role.CountItem(VRN_PrizeHunterHandle::kLicence), c.licences);
  }
  // A licence only counts on page 3.
  for (InventoryPage& p : role.Pages) p = InventoryPage{};
  // The entry is written straight onto page 1. The request still goes out, so a licence there does
  // not count as held.
  role.Pages[0].Entries[0] = InventoryEntry{VRN_PrizeHunterHandle::kLicence, 0, 0, 1, 0, 0};
  role.Pages[0].Length = 1;
  GetBountyService()->RequestLicence();
  EXPECT_EQ(Drain(), (std::vector<std::string>{"e"}));
}

TEST_F(MoneyCasesTest, ABountyAsksForTheTargetThenTheAmount) {
  VRN_PrizeHunterHandle& b = *GetBountyService();
  // Two prompts take part: the shared one asks for the name and the service's own asks for the
  // amount.
  ASSERT_NE(BountyAmountPrompt, nullptr);
  EXPECT_GE(handler.Forms.IndexOf(BountyAmountPrompt), 0) << "the amount prompt is registered";
  b.AskTarget();
  EXPECT_EQ(prompt.Prompt, "请输入悬赏对象姓名");
  ASSERT_TRUE(prompt.TextCallback);
  // Cancel at the name: no amount prompt.
  BountyAmountPrompt->Prompt.clear();
  AnswerText(false, "x");
  EXPECT_TRUE(BountyAmountPrompt->Prompt.empty());
  b.AskTarget();
  AnswerText(true, "Bob Lee");
  EXPECT_EQ(b.TargetName, "Bob Lee");
  EXPECT_EQ(BountyAmountPrompt->Prompt, "请输入悬赏金额");
  // Cancel at the amount: nothing goes out.
  role.Money = 1000;
  // The purse would cover the 10, so only the cancelled answer can be why nothing is sent.
  b.OnAmount(false, 10);
  EXPECT_TRUE(Sent(100, 20).empty());
  // The name as typed behind its byte length.
  b.OnAmount(true, 1000);
  // "Bob Lee" is seven bytes with its space, which is kept. The amount equals the whole purse and
  // is still accepted.
  EXPECT_EQ(Sent(100, 20), (std::vector<std::string>{Bt(100) + Bt(7) + "Bob Lee" + I(1000)}));
}

TEST_F(MoneyCasesTest, TheMoneyTestReadsThePurseUnsigned) {
  // A purse above 2^31 covers an amount near the signed limit.
  role.Money = 3000000000u;
  GetBountyService()->OnTargetName(true, "a");
  BountyService->OnAmount(true, 2000000000);
  EXPECT_EQ(Sent(100, 10), (std::vector<std::string>{Bt(100) + Bt(1) + "a" + I(2000000000)}));
  EXPECT_FALSE(Noticed("您的钱不够喔"));
}

TEST_F(MoneyCasesTest, TheNpcEntriesShareOneService) {
  role.PkValue = 0;
  ASSERT_TRUE(OpenBountyService("VRN_PrizeHunterHandle.Licence"));
  VRN_PrizeHunterHandle* first = BountyService;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Drain(), (std::vector<std::string>{"e"}));
  ASSERT_TRUE(OpenBountyService("VRN_PrizeHunterHandle.AskName"));
  // The second entry finds the service already there and only starts another of its actions.
  EXPECT_EQ(BountyService, first) << "the open service is reused";
  EXPECT_EQ(prompt.Prompt, "请输入悬赏对象姓名");
  // The result tells whether the name belongs to the bounty service; an unknown action returns
  // false.
  EXPECT_FALSE(OpenBountyService("VRN_PrizeHunterHandle.Other"));
  EndBountyService();
  EXPECT_EQ(BountyService, nullptr);
  // The amount prompt belongs to the service and goes with it.
  EXPECT_EQ(BountyAmountPrompt, nullptr);
}

}  // namespace
