// The home cabinets (junk cabinet and bookcase), the item mall's visit,
// tabs and cart, the post office's job list, and the stall money window and
// bounty service: what a player sees and sends through each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank_fixture.h"
#include "features/shops/activated_items.h"
#include "ui/gk_scrollbar.h"
#include "windows/wyl_itemimage.h"
#include "ui/wyl_strbtn.h"
#include "windows/dov_inputeditform_money.h"
#include "windows/dov_playerbox.h"
#include "windows/vrn_postofficehandle.h"
#include "windows/wyl_store.h"

namespace {

// ---- home cabinets ----

constexpr uint8_t kFurniture = 3;

class CabinetCasesTest : public ItemServicesTest {
 protected:
  CabinetCasesTest() { FurnitureNumber = kFurniture; }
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
    InventoryPage& p = role.Pages[page - 1];
    p.Entries[p.Length] = InventoryEntry{id, key, extra, 1, state, 0};
    ++p.Length;
    ++p.Count;
  }
  DOV_PlayerBoxItemForm& BoxForm() {
    EXPECT_NE(JunkCabinet, nullptr);
    return *static_cast<DOV_PlayerBoxItemForm*>(JunkCabinet->Window);
  }
  DOV_PlayerBookItemForm& BookForm() {
    EXPECT_NE(Bookcase, nullptr);
    return *static_cast<DOV_PlayerBookItemForm*>(Bookcase->Window);
  }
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
    ASSERT_NE(cell, nullptr);
    f.ItemDropped(cell, nullptr);
  }
};

TEST_F(CabinetCasesTest, OpeningAsksForTheContentsAndClosingStopsUsing) {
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
    if (c.waistPackFull) role.WaistPack[0].ItemId = 40001;
    Place(c.page, c.id, c.key, c.extra);
    OpenCabinet(1);
    ASSERT_NE(JunkCabinet, nullptr);
    BoxForm().SelectTab(c.page);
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
  JunkCabinet->FillSlot(0, 0, CabinetSlot{40001, 1, 1, 0});
  JunkCabinet->FillSlot(2, 0, CabinetSlot{40001, 1, 1, 0});
  JunkCabinet->ItemCount = 2;
  BoxForm().SelectTab(3);
  Drain();
  // The first free slot scans row 0 column by column before row 1.
  DropInventoryCell(0, 0);
  EXPECT_EQ(JunkCabinet->Slots[1][0].ItemId, 40001);
  EXPECT_EQ(JunkCabinet->Slots[1][0].SecondKey, 2);
  EXPECT_EQ(JunkCabinet->Slots[1][0].Extra, 8);
  EXPECT_EQ(JunkCabinet->Slots[1][0].Spare, 0);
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
  EXPECT_EQ(JunkCabinet->Slots[1][0].ItemId, 0);
  EXPECT_EQ(JunkCabinet->ItemCount, 1) << "the count falls with the server's answer";
  JunkCabinet->TakenOutAnswered(40001, 4, 6);
  EXPECT_EQ(JunkCabinet->ItemCount, 0);
  JunkCabinet->TakenOutAnswered(40001, 4, 6);
  EXPECT_EQ(JunkCabinet->ItemCount, 0) << "never below 0";
}

TEST_F(CabinetCasesTest, ALargeCabinetScrollsFourRowsFurther) {
  OpenCabinet(1);
  ASSERT_NE(JunkCabinet, nullptr);
  DOV_PlayerBoxItemForm& f = BoxForm();
  ASSERT_NE(f.CabinetBar, nullptr);
  f.SetCabinetSize(1);
  EXPECT_EQ(f.CabinetBar->Max, 0);
  EXPECT_EQ(f.CabinetFirstRow, 0);
  f.SetCabinetSize(2);
  EXPECT_EQ(f.CabinetBar->Max, 4);
  JunkCabinet->FillSlot(2, 7, CabinetSlot{40001, 9, 1, 0});
  JunkCabinet->ItemCount = 1;
  f.CabinetBar->SetPosition(4);
  if (f.CabinetFirstRow != 4 && f.CabinetBar->OnChange) {
    f.CabinetBar->OnChange();
  }
  EXPECT_EQ(f.CabinetFirstRow, 4);
  // The cell in the fourth shown row now shows slot row 7.
  DOV_CabinetCell* cell = CellAt(f.CabinetCells, 2, 3);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(f.SlotOf(*cell), &JunkCabinet->Slots[2][7]);
  Drain();
  f.ItemDropped(cell, nullptr);
  EXPECT_EQ(Drain(), (std::vector<std::string>{TakeOut(40001, 9, 1)}));
  // A new size puts the cabinet back at its first row.
  f.SetCabinetSize(2);
  EXPECT_EQ(f.CabinetFirstRow, 0);
}

TEST_F(CabinetCasesTest, TheBookcaseOffersTheFirstSixManualsOfPageThree) {
  const uint16_t manuals[] = {56001, 56002, 33553, 57001, 57701, 33624, 56003};
  Place(3, 40001, 1, 1);  // not a manual
  for (size_t i = 0; i < 7; ++i) Place(3, manuals[i], static_cast<uint16_t>(i + 10), static_cast<uint8_t>(i + 1), 2);
  OpenCabinet(9);
  ASSERT_NE(Bookcase, nullptr);
  // Rows 0..2, in each row columns 0 and 1.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 2; ++c) {
      const size_t i = static_cast<size_t>(r * 2 + c);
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

TEST_F(CabinetCasesTest, AManualTakenOutReturnsToTheCandidates) {
  Place(3, 56001, 1, 1);
  OpenCabinet(12);
  ASSERT_NE(Bookcase, nullptr);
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
  EXPECT_FALSE(Bookcase->ReturnCandidate(57002, 1, 0, 1));
}

}  // namespace
