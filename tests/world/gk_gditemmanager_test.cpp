// Items lying on the ground: the list, the server's reports, and the drag
// that picks an item up.
#include <gtest/gtest.h>

#include "features/housing/mir_itemnpcmanager.h"
#include "windows/gk_itemform.h"
#include "world/overlays/wyl_gushitemmrg.h"
#include "ground_items_fixture.h"

namespace {

using Item = Tgk_GroundItem;

// Tests the list without dragging. The same five values (id, key, x, y, extra) describe an item in
// the server's reports, so tests that lay down identical items tell them apart by State, Owner or
// slot.
class GroundItemListTest : public GroundItemsTest {
 protected:
  // The argument order differs from AllocItem: position comes before key here, so that tests can
  // leave out key and extra. The item starts in state Lying.
  Item* Lying(uint16_t id, uint16_t x, uint16_t y, uint16_t key = 3, uint8_t extra = 9) {
    return items_.AllocItem(id, key, x, y, extra);
  }
  // Whether the item is in the draw list after collecting the view.
  bool Collected(const Item* item, int32_t left, int32_t top) {
    // The draw list keeps what an earlier call collected, so it is emptied before each check.
    view.ClearDrawList();
    items_.CollectForDrawing(left, top);
    return InDrawList(item);
  }
};

// For kind 0 the limits move with the view: at 0,0 x may reach 813 and y 553, and at 100,100 both
// start at 86, 14 before the edge. Kind 1 reaches four further in x (817), and kind 6 four further
// in y (557). Kinds 2 and 12 collect nothing.
TEST_F(GroundItemListTest, CollectsTheItemsOfTheViewsMapAreaWithTheMarginOfTheSceneKind) {
  const struct {
    int32_t kind;
    int32_t left, top;
    uint16_t x, y;
    bool in;
  } cases[] = {
      {0, 0, 0, 813, 300, true},   {0, 0, 0, 814, 300, false},  {0, 0, 0, 400, 553, true},
      {0, 0, 0, 400, 554, false},  {0, 100, 100, 86, 300, true}, {0, 100, 100, 85, 300, false},
      {0, 100, 100, 300, 86, true}, {0, 100, 100, 300, 85, false}, {1, 0, 0, 817, 300, true},
      {1, 0, 0, 818, 300, false},  {6, 0, 0, 400, 557, true},   {8, 0, 0, 400, 558, false},
      {2, 0, 0, 400, 300, false},  {12, 0, 0, 400, 300, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " view " << c.left << "," << c.top << " item " << c.x
                                    << "," << c.y);
    items_.ClearAll();
    scene.SceneKind = c.kind;
    Item* item = Lying(kLight, c.x, c.y);
    EXPECT_EQ(Collected(item, c.left, c.top), c.in);
  }
}

TEST_F(GroundItemListTest, AnItemWaitingForItsPickUpIsNotCollected) {
  Item* item = Lying(kLight, 300, 300);
  // Set directly instead of through MarkPending, which would also put a placeholder into the
  // role's inventory.
  item->State = Item::PickUpAsked;
  EXPECT_FALSE(Collected(item, 0, 0));
}

TEST_F(GroundItemListTest, TheOwnDropIsConfirmedByTheServerWithoutASecondCopy) {
  // Owner -1 marks the player's own drop: the item is stored with Owner 0 and waits in
  // OwnDropUnconfirmed for the server's report.
  Item* dropped = items_.AddItem(kLight, 3, 200, 210, 9, -1, 0);
  ASSERT_NE(dropped, nullptr);
  EXPECT_EQ(dropped->State, Item::OwnDropUnconfirmed);
  EXPECT_EQ(dropped->Owner, 0);
  // The report carries the own id and the same values, so it must return the waiting item and turn
  // it to Lying instead of taking a second slot.
  EXPECT_EQ(items_.AddFromServer(kOwnId, kLight, 3, 200, 210, 9), dropped);
  EXPECT_EQ(dropped->State, Item::Lying);
  EXPECT_EQ(items_.LiveCount, 1);
  // Another character's report of the same item is a new item.
  Item* other = items_.AddFromServer(kStranger, kLight, 3, 200, 210, 9);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, dropped);
  EXPECT_EQ(other->Owner, kStranger);
  EXPECT_EQ(items_.LiveCount, 2);
}

TEST_F(GroundItemListTest, RemovingTheLastItemsLowersTheHighWaterCountToTheNextUsedSlot) {
  for (uint16_t i = 0; i < 12; ++i) Lying(kLight, 100 + i, 100);
  items_.RemoveAt(11);
  items_.RemoveAt(10);
  EXPECT_EQ(items_.HighWater, 10);
  for (int32_t i : {5, 6, 7, 8}) items_.RemoveAt(i);
  EXPECT_EQ(items_.HighWater, 10);
  // Slot 9 was the last one in use. Its removal makes the count step down over the holes 8, 7, 6
  // and 5 to slot 4, so HighWater goes from 10 to 5 at once.
  items_.RemoveAt(9);
  EXPECT_EQ(items_.HighWater, 5);
  EXPECT_EQ(items_.LiveCount, 5);
  // Removing an empty or outside slot changes nothing.
  items_.RemoveAt(9);
  items_.RemoveAt(-1);
  items_.RemoveAt(Tgk_GdItemManager::Capacity);
  EXPECT_EQ(items_.LiveCount, 5);
  // A new item fills the first hole below the high-water count.
  items_.RemoveAt(2);
  Item* again = Lying(kOther, 1, 1);
  EXPECT_EQ(items_.IndexOf(again), 2);
}

// All three ways of adding must report a full list with null and leave both counts at Capacity.
TEST_F(GroundItemListTest, AFullListTakesNoMoreItems) {
  for (int32_t i = 0; i < Tgk_GdItemManager::Capacity; ++i) ASSERT_NE(Lying(kLight, 10, 10), nullptr);
  EXPECT_EQ(Lying(kLight, 10, 10), nullptr);
  EXPECT_EQ(items_.AddFromServer(kStranger, kLight, 1, 1, 1, 1), nullptr);
  EXPECT_EQ(items_.AddItem(kLight, 1, 1, 1, 1, -1, 0), nullptr);
  EXPECT_EQ(items_.LiveCount, Tgk_GdItemManager::Capacity);
  EXPECT_EQ(items_.HighWater, Tgk_GdItemManager::Capacity);
}

TEST_F(GroundItemListTest, TheServersRemovalTakesALyingItemThenOneBeingPickedUpThenABurstingOne) {
  Item* lying = Lying(kLight, 50, 60);
  Item* asked = Lying(kLight, 50, 60);
  // MarkPending changes the role as well as the item: a placeholder entry holds the place of the
  // item until the server answers.
  items_.MarkPending(asked);
  ASSERT_EQ(asked->State, Item::PickUpAsked);
  EXPECT_EQ(role.CountItem(kLight), 1);  // the placeholder of the pick-up

  items_.RemoveByServer(kLight, 3, 50, 60, 9);
  EXPECT_EQ(items_.IndexOf(lying), -1);
  EXPECT_EQ(role.CountItem(kLight), 1);
  items_.RemoveByServer(kLight, 3, 50, 60, 9);
  EXPECT_EQ(items_.LiveCount, 0);
  EXPECT_EQ(role.CountItem(kLight), 0);  // someone else took it: the placeholder goes

  // Two items still flying towards (50, 60): only the server's plain
  // removal reaches them.
  TWyl_GushItemMrg gush;
  // The explicit length is needed because a plain C string would end at the first zero. After
  // these five bytes come nine for each item: id with the low byte first, key 3 as 3 0, extra 9, x
  // 50 as 50 0 and y 60 as 60 0.
  std::string burst("\0\0\0\0\0", 5);
  for (uint16_t id : {static_cast<uint16_t>(kOther), static_cast<uint16_t>(kLight)})
    burst += std::string{static_cast<char>(id & 0xFF), static_cast<char>(id >> 8), 3, 0, 9, 50, 0, 60, 0};
  gush.Start(burst);
  // The global points at a local object, so it is set back to null before the test ends.
  GushItems = &gush;
  items_.RemoveByServerNoGush(0, kLight, 3, 50, 60, 9);
  EXPECT_EQ(gush.FlyingCount(), 2);
  // The ground list is empty by now, so the search goes on to the flying items and takes only the
  // one with the matching id; kOther flies on.
  items_.RemoveByServer(kLight, 3, 50, 60, 9);
  GushItems = nullptr;
  EXPECT_EQ(gush.FlyingCount(), 1);
  EXPECT_GE(gush.Find(static_cast<uint16_t>(kOther), 3, 50, 60, 9), 0);
}

// The two items share everything but the id, so each answer has to find its own.
TEST_F(GroundItemListTest, TheAnswerToTheOwnPickUpRemovesTheItemOrLetsItLieAgain) {
  Item* a = Lying(kLight, 70, 80);
  Item* b = Lying(kHeavy, 70, 80);
  // Only items waiting for the answer are touched.
  items_.RemoveTaken(kLight, 3, 70, 80, 9);
  items_.RefusePickUp(kHeavy, 3, 70, 80, 9);
  EXPECT_EQ(items_.LiveCount, 2);
  EXPECT_EQ(b->State, Item::Lying);
  items_.MarkPending(a);
  items_.MarkPending(b);
  items_.RemoveTaken(kLight, 3, 70, 80, 9);
  items_.RefusePickUp(kHeavy, 3, 70, 80, 9);
  EXPECT_EQ(items_.IndexOf(a), -1);
  EXPECT_EQ(b->State, Item::Lying);
}

TEST_F(GroundItemListTest, ANewListKeepsStallGoodsOnlyWhileStallsStandAndGivesBackWhatTheRoleHeld) {
  role.AddItem(kOther, 3, 9, 19);  // held for the own drop below
  Item* asked = Lying(kLight, 1, 1);
  items_.MarkPending(asked);
  items_.AddItem(kOther, 3, 2, 2, 9, -1, 0);
  // The last argument 22 is stall slot 2 and 21 is slot 1, so FindStallItem below is asked for
  // slot 2.
  items_.AddItem(kHeavy, 3, 3, 3, 9, 55, 22);
  TMir_ItemNpcManager stalls;
  stalls.StallLoaded = 1;
  WorldObjectList = &stalls;
  items_.ClearAll();
  EXPECT_EQ(items_.LiveCount, 1);
  // The result is the index in the list, not the stall slot. The pick-up took index 0, the own
  // drop 1 and the goods 2. The survivor keeps its index, which is why HighWater stays 3 with one
  // live item.
  EXPECT_EQ(items_.FindStallItem(55, 2), 2);
  EXPECT_EQ(items_.HighWater, 3);
  EXPECT_EQ(role.CountItem(kLight), 0);       // the pick-up placeholder is removed
  EXPECT_EQ(role.Pages[0].Entries[0].State, 0);  // the dropped entry is free again
  // With no stall loaded, the same call drops the goods too.
  stalls.StallLoaded = 0;
  items_.ClearAll();
  WorldObjectList = nullptr;
  EXPECT_EQ(items_.LiveCount, 0);
  EXPECT_EQ(items_.HighWater, 0);
}

TEST_F(GroundItemListTest, ClosingAStallRemovesItsGoodsBySlotOrAll) {
  items_.AddItem(kLight, 3, 1, 1, 9, 55, 21);
  items_.AddItem(kHeavy, 3, 1, 1, 9, 55, 22);
  items_.AddItem(kOther, 3, 1, 1, 9, 56, 21);
  items_.RemoveItem(55, 2);
  EXPECT_EQ(items_.FindStallItem(55, 2), -1);
  EXPECT_EQ(items_.LiveCount, 2);
  items_.RemoveItem(55, 300);  // no stall slot: nothing
  EXPECT_EQ(items_.LiveCount, 2);
  // Slot -1 stands for all goods of the owner. Owner 56 keeps its item at index 2, so HighWater
  // remains 3.
  items_.RemoveItem(55, -1);
  EXPECT_EQ(items_.LiveCount, 1);
  EXPECT_EQ(items_.FindStallItem(56, 1), 2);
  EXPECT_EQ(items_.HighWater, 3);
  items_.RemoveOwnDropped(kOther, 3, 9);  // a stall item is no own drop
  EXPECT_EQ(items_.LiveCount, 1);
}

// ---- the drag ---------------------------------------------------------------------------

class GroundItemDragTest : public GroundItemListTest {
 protected:
  // The drag needs a role with a capacity, since an item's pick-up is weighed. The weight test
  // expects 95 carried out of 100 after this call.
  GroundItemDragTest() { LoadRole(); }
};

TEST_F(GroundItemDragTest, AReleaseAnywhereButOnTheOwnCharacterSendsNothing) {
  Item* item = Lying(kLight, 300, 300);
  // The second pass takes up the same item again, which works only because the first release left
  // it Lying.
  for (bool overStranger : {true, false}) {
    item->MouseDown();
    EXPECT_EQ(item->Held, 1);
    EXPECT_TRUE(cursor.Holding);
    EXPECT_EQ(cursor.HeldObject, item);
    if (overStranger)
      HoverStranger();
    else
      HoverNothing();
    item->MouseUp();
    EXPECT_EQ(QueuedCount(), 0u);
    EXPECT_EQ(item->Held, 0);
    EXPECT_EQ(item->State, Item::Lying);
    EXPECT_FALSE(cursor.Holding);
    EXPECT_EQ(cursor.HeldObject, nullptr);
  }
}

// Five units are free, so the light item passes and the heavy one is refused on the client, with a
// notice and no message. The check is made on release, not when the item is taken up.
TEST_F(GroundItemDragTest, ThePickUpIsSentOnlyWhileTheWeightStaysWithinTheCapacity) {
  ASSERT_EQ(role.GetMaxLoad(), 100);
  ASSERT_EQ(role.GetCarriedWeight(), 95);
  Item* light = Lying(kLight, 300, 310, 4, 2);
  Item* heavy = Lying(kHeavy, 320, 330, 4, 2);
  const std::string expected = PickUpBytes(300, 310, 2, kLight, 4);
  HoverOwn();
  light->MouseDown();
  light->MouseUp();
  EXPECT_EQ(Drain(), std::vector<std::string>{expected});
  EXPECT_EQ(light->State, Item::PickUpAsked);
  EXPECT_EQ(role.CountItem(kLight), 1);
  // The placeholder counts as an item but has not raised the carried weight.
  EXPECT_EQ(role.CarriedWeight, 95);

  heavy->MouseDown();
  heavy->MouseUp();
  EXPECT_EQ(QueuedCount(), 0u);
  EXPECT_TRUE(Noticed("负重不足"));
  EXPECT_EQ(heavy->State, Item::Lying);
}

TEST_F(GroundItemDragTest, StallGoodsOpenTheirStallAndPendingItemsStayPut) {
  Item* goods = items_.AddItem(kLight, 3, 1, 1, 9, 55, 22);
  goods->MouseDown();
  // The press itself asks for the stall: the message ends with the owner 55 and stall slot 2,
  // taken from the 22 above. No drag begins, so Held and the cursor stay clear.
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(160) + Bt(47) + I(55) + Bt(2)});
  EXPECT_EQ(role.ViewedStallOwner, 55);
  EXPECT_EQ(role.ViewedStallSlot, 2);
  EXPECT_EQ(goods->Held, 0);
  EXPECT_FALSE(cursor.Holding);

  // Goods of the player's own stall send no request.
  Item* own = items_.AddItem(kLight, 3, 1, 1, 9, kOwnId, 22);
  own->MouseDown();
  EXPECT_EQ(QueuedCount(), 0u);

  for (uint8_t state : {Item::PickUpAsked, Item::OwnDropUnconfirmed}) {
    Item* item = Lying(kLight, 5, 5);
    item->State = state;
    item->MouseDown();
    EXPECT_EQ(item->Held, 0);
    EXPECT_FALSE(cursor.Holding);
  }
}

TEST_F(GroundItemDragTest, AnItemGoingWhileOnTheCursorIsLetGoAndOnlyATakenItemIsNoticed) {
  // Only an item the server says was taken tells the player; a stall closing or a new list
  // drops a held item quietly.
  const struct {
    const char* name;
    // A plain function pointer is enough, because the lambdas capture nothing and use only
    // constants.
    void (*remove)(Tgk_GdItemManager&);
    bool noticed;
  } cases[] = {
      {"server", [](Tgk_GdItemManager& m) { m.RemoveByServer(kLight, 3, 40, 40, 9); }, true},
      {"owner", [](Tgk_GdItemManager& m) { m.RemoveItem(kStranger, -1); }, false},
      {"new list", [](Tgk_GdItemManager& m) { m.ClearAll(); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.Notices.clear();
    // The stranger is stored as Owner, which lets the owner case find the item through RemoveItem.
    Item* item = items_.AddFromServer(kStranger, kLight, 3, 40, 40, 9);
    item->MouseDown();
    ASSERT_TRUE(cursor.Holding);
    c.remove(items_);
    EXPECT_EQ(items_.LiveCount, 0);
    EXPECT_FALSE(cursor.Holding);
    EXPECT_EQ(cursor.HeldObject, nullptr);
    EXPECT_EQ(cursor.HeldWorldObject, 0);
    EXPECT_EQ(Noticed("物品已被别人捡走"), c.noticed);
  }
}

TEST_F(GroundItemDragTest, CancellingWhatTheCursorHoldsReleasesTheItemWhereTheMouseIs) {
  Item* item = Lying(kLight, 300, 310, 4, 2);
  item->MouseDown();
  HoverOwn();
  // Cancelling acts as a release at the current hover target. Over the own character it therefore
  // sends the pick-up instead of putting the item back.
  cursor.CancelHeld();
  EXPECT_EQ(item->Held, 0);
  EXPECT_EQ(item->State, Item::PickUpAsked);
  EXPECT_EQ(Drain().size(), 1u);
  EXPECT_FALSE(cursor.Holding);
}

TEST_F(GroundItemDragTest, PickingUpTheWaistPackTurnsTheInventoryWindowToItsLayout) {
  static constexpr uint16_t kPack = Item::WaistPackItem;
  // Table entry 4 is borrowed for the pack, and ItemIdIndex must lead to it or the weight lookup
  // would miss it. 95 + 1 = 96 stays within 100, so the pick-up goes through. Both tables are put
  // back below, since they outlive this test.
  ItemTable[4].SetId(kPack);  // weight 1
  ItemIdIndex[kPack] = 4;
  Tgk_ItemForm window;
  InventoryWindow = &window;
  Item* pack = Lying(kPack, 10, 10);
  pack->MouseDown();
  HoverOwn();
  pack->MouseUp();
  // Cleared while the window still exists, so the global does not keep a pointer to a dead local.
  InventoryWindow = nullptr;
  ItemIdIndex[kPack] = 0;
  ItemTable[4].SetId(kOther);
  EXPECT_EQ(window.Layout, 1);
}

}  // namespace
