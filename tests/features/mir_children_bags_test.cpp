// The own child's carried items: the four bags by item kind, the counts and
// weight, removal by mode (tools by their lowest extra byte), the worn
// slots of the put-on and take-off answers, and the inner-force items it
// hands its parent.
#include <vector>

#include "children_fixture.h"
#include "res/item_table.h"

namespace {

class ChildBagsTest : public ChildrenTest {
 protected:
  struct BagItem {
    uint16_t id;
    uint8_t kind, weight, fullValue;
    int32_t effectCode0, effectValue0, effectCode1, effectValue1;
  };
  static constexpr BagItem kBagItems[] = {
      {2001, 1, 3, 0, 0, 0, 0, 0},       // bag 1: a blade
      {2002, 1, 4, 0, 0, 0, 0, 0},       // bag 1: another blade
      {3001, 20, 1, 7, 27, 50, 0, 0},    // bag 3: inner force 50, default extra byte 7
      {3002, 20, 1, 0, 5, 9, 27, 60},    // bag 3: inner force 60 as its second effect
      {3003, 20, 1, 0, 5, 9, 0, 0},      // bag 3: something else
      {45010, 20, 2, 0, 0, 0, 0, 0},     // bag 3: an axe (a tool)
      {4001, 34, 5, 0, 0, 0, 0, 0},      // bag 4
      {5001, 41, 1, 0, 0, 0, 0, 0},      // page 5: no bag
  };
  ChildBagsTest() {
    for (size_t i = 0; i < std::size(kBagItems); ++i) {
      const uint16_t index = static_cast<uint16_t>(40 + i);
      saved_.push_back(ItemTable[index]);
      ItemRecord& r = ItemTable[index];
      r = ItemRecord{};
      r.SetId(kBagItems[i].id);
      r.SetKind(kBagItems[i].kind);
      r.SetWeight(kBagItems[i].weight);
      r.SetFullValue(kBagItems[i].fullValue);
      r.SetEffect(0, kBagItems[i].effectCode0, kBagItems[i].effectValue0);
      r.SetEffect(1, kBagItems[i].effectCode1, kBagItems[i].effectValue1);
      ItemIdIndex[kBagItems[i].id] = index;
    }
    children.LoadOwnChild(OwnRec(400, 400));
    Drain();
  }
  ~ChildBagsTest() override {
    for (size_t i = 0; i < std::size(kBagItems); ++i) {
      ItemTable[40 + i] = saved_[i];
      ItemIdIndex[kBagItems[i].id] = 0;
    }
  }
  using Entry = TMir_ChildManager::CarriedEntry;
  const Entry& At(int bag, size_t i) { return children.Bags[static_cast<size_t>(bag)][i]; }
  static std::string Rec5(uint16_t id, uint16_t key, uint8_t extra) {
    return W(id) + W(key) + std::string(1, static_cast<char>(extra));
  }
  static std::string Use27(uint16_t id, uint16_t key, uint8_t extra) { return std::string("\xA4\x1B", 2) + Rec5(id, key, extra); }

 private:
  std::vector<ItemRecord> saved_;
};

TEST_F(ChildBagsTest, ItemsGoToTheBagOfTheirKindAndAreCountedAndWeighed) {
  EXPECT_EQ(TMir_ChildManager::BagOfItem(2001), 0);
  EXPECT_EQ(TMir_ChildManager::BagOfItem(3001), 2);
  EXPECT_EQ(TMir_ChildManager::BagOfItem(4001), 3);
  EXPECT_EQ(TMir_ChildManager::BagOfItem(5001), -1);
  EXPECT_EQ(TMir_ChildManager::BagOfItem(9999), -1) << "an unknown item";
  children.AddCarriedItem(2001, 1, 0);
  children.AddCarriedItem(2001, 2, 0);
  children.AddCarriedItem(4001, 9, 3);
  children.AddCarriedItem(5001, 0, 0);
  EXPECT_EQ(At(0, 1).SecondKey, 2);
  EXPECT_EQ(At(3, 0).Extra, 3);
  EXPECT_EQ(children.CountCarried(2001, 0), 2);
  EXPECT_EQ(children.CountCarried(5001, 0), 0) << "an item of no bag is never stored";
  EXPECT_EQ(children.CountKey(1, 2001, 7, 7), 2);
  EXPECT_EQ(children.CountKey(2, 2001, 2, 0), 1);
  EXPECT_EQ(children.CountKey(3, 2001, 2, 0), 0);
  EXPECT_EQ(children.GetCarriedWeight(), 3 + 3 + 5) << "one weight per entry";
  // The own record wears pieces in slots 1 and 3; slot 9 is not counted.
  children.WornSlots[8] = {2002, 1, 0};
  EXPECT_EQ(children.CountCarriedItems(), 3 + 2);

  // A full bag drops the item.
  for (size_t i = 0; i < TMir_ChildManager::kBagEntries; ++i) children.AddCarriedItem(4001, 1, 0);
  EXPECT_EQ(children.CountKey(1, 4001, 0, 0), static_cast<int32_t>(TMir_ChildManager::kBagEntries));

  // Packing keeps the order, key, extra byte and state.
  children.MarkCarried(2001, 2, 0, 16);
  children.RemoveCarriedItem(1, 2001, 1, 0);
  children.PackCarried();
  EXPECT_EQ(At(0, 0).SecondKey, 2);
  EXPECT_EQ(At(0, 0).State, 16);
  EXPECT_EQ(At(0, 1).ItemId, 0);
}

TEST_F(ChildBagsTest, TheOwnRecordAndTheListsFillAndEmptyTheBags) {
  std::string rec = OwnRec(400, 400);
  rec.replace(144, 5, Rec5(2001, 4, 1));
  rec.replace(149, 5, Rec5(0, 0, 0));
  rec.replace(154, 5, Rec5(3003, 5, 2));
  rec.replace(144 + 307 * 5, 5, Rec5(2002, 6, 0));  // the last of 308 entries
  children.LoadOwnChild(rec);
  EXPECT_EQ(At(0, 0).ItemId, 2001);
  EXPECT_EQ(At(0, 1).ItemId, 2002) << "empty entries are skipped, the rest stay in order";
  EXPECT_EQ(At(2, 0).SecondKey, 5);

  // 74: (id, count) records, each entry with the item's default extra
  // byte; a partial record is dropped.
  children.AddCarriedList(W(3001) + W(3) + W(2001));
  EXPECT_EQ(children.CountCarried(3001, 7), 3);
  EXPECT_EQ(children.CountCarried(2001, 1), 1);
  // 75: the entries offered for sale leave.
  children.MarkCarried(3001, 0, 7, 16);
  children.RemoveCarriedList(Rec5(3001, 0, 7) + Rec5(3001, 0, 7));
  EXPECT_EQ(children.CountCarried(3001, 7), 2) << "only the marked one was sold";

  // Removing the own child empties its bags.
  children.RemoveChild(kOwnId + kKid);
  EXPECT_EQ(children.CountCarried(3001, 7), 0);
  EXPECT_EQ(children.CountCarriedItems(), 2) << "its worn slots stay until the next record";
}

TEST_F(ChildBagsTest, RemovalFollowsItsModeAndToolsGoLowestExtraFirst) {
  const struct {
    const char* what;
    int mode;
    uint8_t state;
    uint16_t key;
    bool removed;
  } cases[] = {
      {"mode 1: same key and extra byte", 1, 0, 1, true},
      {"mode 1: another key", 1, 0, 2, false},
      {"mode 2: the entry offered for sale", 2, 16, 2, true},
      {"mode 2: not offered", 2, 0, 1, false},
      {"mode 3: the entry being put on", 3, 18, 1, true},
      {"mode 3: not being put on", 3, 0, 1, false},
  };
  for (const auto& c : cases) {
    children.ClearCarried();
    children.AddCarriedItem(2001, 1, 0);
    if (c.state != 0) children.MarkCarried(2001, 1, 0, c.state);
    children.RemoveCarriedItem(c.mode, 2001, c.key, 0);
    EXPECT_EQ(children.CountCarried(2001, 0), c.removed ? 0 : 1) << c.what;
  }
  children.ClearCarried();
  children.AddCarriedItem(45010, 0, 9);
  children.AddCarriedItem(45010, 0, 3);
  children.AddCarriedItem(45010, 0, 5);
  children.RemoveCarriedItem(1, 45010, 0, 9);
  EXPECT_EQ(children.CountCarried(45010, 3), 0) << "the lowest extra byte goes whatever the message names";
  EXPECT_EQ(children.CountCarried(45010, 9), 1);
  children.SetCarriedExtra(45010, 0, 5, 6);
  EXPECT_EQ(children.CountCarried(45010, 6), 1);
}

TEST_F(ChildBagsTest, APutOnReturnsTheWornPieceBeforeTheNewOneLeavesTheBag) {
  const int32_t own = kOwnId + kKid;
  ASSERT_EQ(children.WornSlots[0].ItemId, 1111);
  children.AddCarriedItem(2001, 4, 0);
  children.MarkCarried(2001, 4, 0, 18);
  children.PutOnOwn(own, 2001, 4, 0, 1);
  EXPECT_EQ(children.WornSlots[0].ItemId, 2001);
  EXPECT_EQ(children.CountKey(1, 2001, 0, 0), 0) << "the entry marked 18 left the bag";
  EXPECT_EQ(children.OwnChild->Worn[0].ItemId, 2001) << "and the figure wears it";
  EXPECT_EQ(children.CountCarried(1111, 5), 0) << "1111 has no item record, so no bag takes it back";
  children.TakeOffOwn(own, 2001, 4, 0, 1);
  EXPECT_EQ(children.WornSlots[0].ItemId, 0);
  EXPECT_EQ(children.OwnChild->Worn[0].ItemId, 0);
  EXPECT_EQ(children.CountCarried(2001, 0), 1);
  // Wearing 2002 over 2001 brings 2001 back.
  children.MarkCarried(2001, 4, 0, 18);
  children.PutOnOwn(own, 2001, 4, 0, 1);
  EXPECT_EQ(children.CountCarried(2001, 0), 0);
  children.AddCarriedItem(2002, 1, 0);
  children.MarkCarried(2002, 1, 0, 18);
  children.PutOnOwn(own, 2002, 1, 0, 1);
  EXPECT_EQ(children.CountCarried(2001, 0), 1);
  EXPECT_EQ(children.CountCarried(2002, 0), 0);
  // Another child shows the piece of categories 1, 3 and 6 only.
  children.LoadChildren(ChildRec(20 + kKid, 0, 500, 500));
  children.SetWorn(20 + kKid, 2001, 1, 0, 6);
  children.SetWorn(20 + kKid, 2002, 1, 0, 2);
  EXPECT_EQ(Child(20 + kKid)->Worn[2].ItemId, 2001);
  EXPECT_EQ(Child(20 + kKid)->Worn[1].ItemId, 0);
}

TEST_F(ChildBagsTest, InnerForceItemsAreUsedWhileTheTotalStaysWithinTheThreshold) {
  // 400 + 50 + 50 = 500 reaches the threshold: both used, one row of two.
  children.AddCarriedItem(3003, 0, 0);
  children.AddCarriedItem(3001, 2, 7);
  children.AddCarriedItem(3001, 2, 7);
  children.AddCarriedItem(3001, 2, 7);
  EXPECT_TRUE(children.FeedInnerForce(27, 400, 500));
  EXPECT_EQ(Drain(), (std::vector<std::string>{Use27(3001, 2, 7), Use27(3001, 2, 7)}));
  EXPECT_EQ(children.CountCarried(3001, 7), 1) << "the third would pass the threshold: it stays";
  EXPECT_EQ(children.CountCarried(3003, 0), 1);

  // A first item passing the threshold is used all the same.
  children.ClearCarried();
  children.AddCarriedItem(3002, 1, 0);
  EXPECT_TRUE(children.FeedInnerForce(27, 480, 500));
  EXPECT_EQ(Drain(), std::vector<std::string>{Use27(3002, 1, 0)});
  EXPECT_EQ(children.CountCarried(3002, 0), 0);

  // Same id, other extra byte: a row each.
  children.AddCarriedItem(3001, 1, 7);
  children.AddCarriedItem(3001, 1, 8);
  EXPECT_TRUE(children.FeedInnerForce(27, 0, 500));
  EXPECT_EQ(Drain(), (std::vector<std::string>{Use27(3001, 1, 7), Use27(3001, 1, 8)}));
  EXPECT_FALSE(children.FeedInnerForce(27, 0, 500)) << "nothing left";
  EXPECT_TRUE(Drain().empty());
}

}  // namespace
