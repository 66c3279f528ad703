// The pet store: goods and rows from the item table, the selection and its
// price, the purchase code of each selection and the closing buy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/pets/vy_petstoreform.h"
#include "res/item_table.h"
#include "service_message_fixture.h"

namespace {

// Fills one ItemTable record for each entry of PetStoreKinds, from index 200 up, so the expected
// prices and values follow from a goods' position alone. The destructor puts the overwritten
// records back, because the table is global and outlives the test.
class PetStoreTest : public ServiceMessageTest {
 protected:
  static constexpr uint16_t kFirstIndex = 200;
  PetStoreTest() {
    for (size_t i = 0; i < PetStoreKinds.size(); ++i) {
      const uint16_t index = static_cast<uint16_t>(kFirstIndex + i);
      // The old record has to be saved before the reset below; the destructor relies on saved_
      // having the order of PetStoreKinds.
      saved_.push_back(ItemTable[index]);
      ItemRecord& r = ItemTable[index];
      r = ItemRecord{};
      r.SetId(PetStoreKinds[i]);
      r.SetPrice(1000 + 100 * static_cast<int32_t>(i));
      r.SetFullValue(static_cast<uint8_t>(i + 1));
      ItemIdIndex[PetStoreKinds[i]] = index;
    }
  }
  ~PetStoreTest() override {
    for (size_t i = 0; i < PetStoreKinds.size(); ++i) {
      ItemTable[kFirstIndex + i] = saved_[i];
      ItemIdIndex[PetStoreKinds[i]] = 0;
    }
    // The store window is global too, so it is freed here and not carried into the next test.
    FreePetStore();
  }
  Tvy_PetStoreForm& Store() {
    OpenPetStore();
    return *PetStoreWindow;
  }
  std::vector<ItemRecord> saved_;
};

TEST_F(PetStoreTest, FourteenGoodsFillThreeRowsOfFive) {
  Tvy_PetStoreForm& s = Store();
  ASSERT_EQ(PetStoreGoods->Count, 14);
  EXPECT_EQ(s.TotalRows, 6);
  EXPECT_EQ(PetStoreGoods->Entries[4].ItemId, 52006);
  // The fifth goods has i = 4 in the constructor: price 1000 + 100 * 4 = 1400, full value 4 + 1 =
  // 5.
  EXPECT_EQ(PetStoreGoods->Entries[4].Price, 1400);
  EXPECT_EQ(PetStoreGoods->Entries[4].Extra, 5);
  // Cell (column 3, row 2) shows the fourteenth goods, its neighbour nothing.
  EXPECT_EQ(s.Cells[13]->CurrentEntry().ItemId, 52019);
  EXPECT_EQ(s.Cells[14]->CurrentEntry().ItemId, 0);
  // The top row runs to 2: the last goods row can reach the top.
  for (int i = 0; i < 5; ++i) s.ScrollDown();
  EXPECT_EQ(s.TopRow, 2);
  // With top row 2 the first cell shows goods 2 * 5 + 0 = 10, counted from 0.
  EXPECT_EQ(s.Cells[0]->CurrentEntry().ItemId, 52015);
  for (int i = 0; i < 5; ++i) s.ScrollUp();
  EXPECT_EQ(s.TopRow, 0);
}

TEST_F(PetStoreTest, BuySendsTheSelectionsCodeAndCloses) {
  struct Case {
    int32_t goods;  // 0-based cell pressed, -1 none
    std::vector<std::string> sent;
  };
  // The last byte sent is the goods' own code, not its position: cell 4 sends 6 and cell 11 sends
  // 17.
  const Case cases[] = {
      {4, {Bt(151) + Bt(7) + Bt(1) + Bt(6)}},
      {11, {Bt(151) + Bt(7) + Bt(1) + Bt(17)}},
      {0, {Bt(151) + Bt(7) + Bt(1) + Bt(1)}},
      {-1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.goods);
    Tvy_PetStoreForm& s = Store();
    ASSERT_EQ(s.Selection, 0) << "each opening starts without a selection";
    if (c.goods >= 0) s.Cells[static_cast<size_t>(c.goods)]->MouseDown(0, 0, 0);
    s.Buy();
    EXPECT_EQ(Drain(), c.sent);
    // Buy only queues the hide, so Visible is checked after the deferred work has run. The window
    // closes even when nothing was selected and nothing sent.
    handler.ApplyDeferred();
    EXPECT_FALSE(s.Visible);
  }
}

TEST_F(PetStoreTest, SelectionShowsThePriceAndEmptyCellsKeepIt) {
  // Equal to what the constructor computes for i = 2, 1000 + 200.
  ItemTable[kFirstIndex + 2].SetPrice(1200);
  Tvy_PetStoreForm& s = Store();
  s.SelectGoods(2);
  // SelectGoods counts from 0 while Selection counts from 1, which leaves 0 to mean none.
  EXPECT_EQ(s.Selection, 3);
  EXPECT_EQ(s.PriceLabel->Caption, "1200");
  EXPECT_EQ(s.Figure.SpriteId, Tgk_Role::PetSpriteOfKind(52003));
  s.Cells[17]->MouseDown(0, 0, 0);  // past the fourteenth goods
  EXPECT_EQ(s.Selection, 3);
  s.ClearSelection();
  EXPECT_EQ(s.Selection, 0);
  EXPECT_EQ(s.PriceLabel->Caption, "");
  s.Buy();
  EXPECT_TRUE(Drain().empty());
}

TEST(PetStoreGoodsTest, HoldsAHundredAndDropsTheRest) {
  Tvy_PetStore goods;
  for (int i = 0; i < 101; ++i) goods.Add(static_cast<uint16_t>(52001 + i), 0, i, 0);
  // The add with i = 100 is dropped, so the last entry kept has price 99.
  EXPECT_EQ(goods.Count, 100);
  EXPECT_EQ(goods.Entries[99].Price, 99);
  goods.Clear();
  EXPECT_EQ(goods.Count, 0);
  EXPECT_EQ(goods.Entries[0].ItemId, 0);
  // Codes exist for selections 1 to 14; none (0) and one past the end (15) both give 0.
  EXPECT_EQ(PetStoreCode(0), 0);
  EXPECT_EQ(PetStoreCode(15), 0);
}

}  // namespace
