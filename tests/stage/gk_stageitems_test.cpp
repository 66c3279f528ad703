// The own role's item answers as the stage machine hands them on: worn
// items of the own character and of others, take-off codes, items used up,
// things dropped and the waist-pack sub-codes; broken bodies are refused.
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "requests/msg_sender_fixture.h"
#include "res/item_table.h"
#include "world/map/gk_gditemmanager.h"

namespace {

class StageItemsTest : public MsgSenderTest {
 protected:
  static constexpr int32_t kOwn = 7;
  static constexpr int32_t kOther = 8;
  StageItemsTest() {
    const struct {
      uint16_t id;
      uint8_t kind, slot;
    } items[] = {{11001, 1, 6}, {22055, 12, 2}, {40001, 21, 0}, {40010, 18, 0}};
    for (size_t i = 0; i < std::size(items); ++i) {
      saved_.push_back(ItemTable[i + 1]);
      ItemTable[i + 1] = ItemRecord{};
      ItemTable[i + 1].SetId(items[i].id);
      ItemTable[i + 1].SetKind(items[i].kind);
      ItemTable[i + 1].SetEquipSlot(items[i].slot);
      ItemIdIndex[items[i].id] = static_cast<uint16_t>(i + 1);
    }
    roster.AddMan(kOwn);
    roster.AddMan(kOther);
    role.Id = kOwn;
    GroundItems = &ground;
  }
  ~StageItemsTest() override {
    for (size_t i = 0; i < saved_.size(); ++i) {
      ItemIdIndex[ItemTable[i + 1].Id()] = 0;
      ItemTable[i + 1] = saved_[i];
    }
    GroundItems = nullptr;
  }
  Tgk_Man& Other() { return *roster.GetById(kOther); }
  static std::string Rec(uint16_t id, uint16_t key, uint8_t extra) { return W(id) + W(key) + Bt(extra); }
  std::vector<ItemRecord> saved_;
  Tgk_GdItemManager ground;
};

TEST_F(StageItemsTest, WornItemsOfTheOwnCharacterAndOfOthers) {
  role.WornSlots[5] = WornItemSlot{11001, 3, 9, 18};
  stage.HandleWornItems(I(kOwn) + Bt(6) + Rec(11001, 3, 9));
  EXPECT_EQ(role.WornSlots[5].State, 0);
  EXPECT_EQ(roster.OwnCharacter().Worn[2].ItemId, 11001);
  // Faction equipment is put on at once and leaves the pages.
  role.AddItem(22055, 4, 1, 0);
  stage.HandleWornItems(I(kOwn) + Bt(2) + Rec(22055, 4, 1));
  EXPECT_EQ(role.WornSlots[1].ItemId, 22055);
  EXPECT_EQ(role.CountItem(22055), 0);
  // A refused change goes back to the pages.
  role.WornSlots[5].State = 18;
  stage.HandleWornItems(I(kOwn) + Bt(255) + Rec(11001, 3, 9));
  EXPECT_EQ(role.WornSlots[5].ItemId, 0);
  EXPECT_EQ(role.CountItem(11001), 1);
  stage.HandleWornItems(I(kOther) + Bt(1) + Rec(20001, 1, 1));
  EXPECT_EQ(Other().Worn[0].ItemId, 20001);
  EXPECT_THROW(stage.HandleWornItems(I(kOwn) + Bt(6) + W(11001)), RangeError);
}

TEST_F(StageItemsTest, WornItemsRemoved) {
  role.AddItem(11001, 3, 9, 2);
  stage.HandleWornItemsRemoved(I(kOwn) + Bt(6));
  EXPECT_EQ(role.Pages[0].Entries[0].State, 0);
  role.WornSlots[0] = WornItemSlot{11001, 1, 1, 0};
  stage.HandleWornItemsRemoved(I(kOwn) + Bt(21));
  EXPECT_EQ(role.WornSlots[0].ItemId, 0);
  Other().SetWornItem(1, 1, 1, 1);
  Other().SetWornItem(3, 1, 1, 1);
  Other().SetWornItem(6, 1, 1, 1);
  stage.HandleWornItemsRemoved(I(kOther) + Bt(23));
  EXPECT_EQ(Other().Worn[1].ItemId, 0);
  EXPECT_EQ(Other().Worn[0].ItemId, 1);
  stage.HandleWornItemsRemoved(I(kOther) + Bt(10));
  EXPECT_EQ(Other().Worn[0].ItemId, 0);
  EXPECT_THROW(stage.HandleWornItemsRemoved(Bt(7)), RangeError);
}

TEST_F(StageItemsTest, ItemsUsedUpAndDropped) {
  role.AddItem(40001, 1, 1, 17);
  role.AddItem(40001, 1, 1, 0);
  role.AddItem(40001, 1, 1, 0);
  stage.HandleItemsUsedUp(Rec(40001, 1, 1) + Bt(2));  // the pending entry first
  EXPECT_EQ(role.CountItem(40001), 1);
  EXPECT_EQ(role.Pages[2].Entries[2].ItemId, 40001);
  stage.HandleItemsUsedUp(Rec(40010, 1, 1) + Bt(0));  // kind 18 at count 0 comes once
  EXPECT_EQ(role.CountItem(40010), 1);
  EXPECT_THROW(stage.HandleItemsUsedUp(Rec(40001, 1, 1)), RangeError);

  role.Pages[2].Entries[2] = InventoryEntry{40001, 2, 1, 1, 19, 0};
  ground.AddItem(40001, 2, 10, 20, 1, -1, 0);
  // Another's item, a corpse (second key 1), then the own drop.
  stage.HandleThingsDropped(I(kOther) + Rec(40001, 5, 5) + W(1) + W(2) + I(kOwn) + Rec(40001, 1, 1) + W(3) + W(4) +
                            I(kOwn) + Rec(40001, 2, 1) + W(10) + W(20));
  EXPECT_EQ(role.CountItem(40001), 0);
  // The own drop is confirmed in place; another's item lies beside it (the
  // corpse list is not part of this fixture).
  ASSERT_EQ(ground.LiveCount, 2);
  EXPECT_EQ(ground.Items[0]->State, 0);
  EXPECT_EQ(ground.Items[1]->Owner, kOther);
  EXPECT_THROW(stage.HandleThingsDropped(I(kOwn) + Rec(40001, 1, 1)), RangeError);
}

TEST_F(StageItemsTest, WaistPackSubCodes) {
  stage.HandleStateMessage(Bt(17) + Rec(40001, 2, 3));
  EXPECT_EQ(role.WaistPack[0].ItemId, 40001);
  stage.HandleStateMessage(Bt(152) + W(40001) + W(4));
  EXPECT_EQ(role.MedicineBoxCount(40001), 4);
  const uint32_t before = stage.UnhandledCounts[184];
  // Every row of the family has its handler now: nothing is recorded.
  stage.HandleStateMessage(Bt(99) + "x");
  EXPECT_EQ(stage.UnhandledCounts[184], before);
  EXPECT_THROW(stage.HandleStateMessage(""), RangeError);
}

}  // namespace
