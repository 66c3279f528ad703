// The ground messages on a built world: the item and corpse lists of the
// map, things dropped, removed and taken, the own pick-up's answers with
// the inventory and the charm totals, refused corpses and corpse rights.
#include <gtest/gtest.h>

#include "chars/gk_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "platform/errors.h"
#include "res/item_table.h"
#include "world/map/gk_bodymanager.h"
#include "world/map/gk_gditemmanager.h"
#include "world_message_fixture.h"

namespace {

class GroundTest : public WorldMessageTest {
 protected:
  static constexpr uint16_t kKnife = 2101;
  static constexpr uint16_t kSunCharm = 58396;
  static constexpr uint16_t kIceCharm = 37147;
  // Item records kept at the top of the table, out of the way of the
  // fixture's data.
  static constexpr size_t kFirstRecord = 29990;

  GroundTest() {
    const uint16_t ids[] = {kKnife, kSunCharm, kIceCharm};
    for (size_t i = 0; i < std::size(ids); ++i) {
      const size_t at = kFirstRecord + i;
      saved[i] = ItemTable[at];
      savedIndex[i] = ItemIdIndex[ids[i]];
      ItemTable[at] = ItemRecord{};
      ItemTable[at].SetId(ids[i]);
      ItemTable[at].SetKind(21);
      ItemIdIndex[ids[i]] = static_cast<uint16_t>(at);
    }
  }
  ~GroundTest() override {
    const uint16_t ids[] = {kKnife, kSunCharm, kIceCharm};
    for (size_t i = 0; i < std::size(ids); ++i) {
      ItemTable[kFirstRecord + i] = saved[i];
      ItemIdIndex[ids[i]] = savedIndex[i];
    }
  }

  // A 9-byte ground item record.
  static std::string Thing(uint16_t id, uint16_t key2, uint8_t extra, uint16_t x, uint16_t y) {
    return W(id) + W(key2) + Byte(extra) + W(x) + W(y);
  }
  // A 12-byte corpse record.
  static std::string Corpse(int32_t owner, uint16_t key, uint16_t key2, uint16_t x, uint16_t y) {
    return Le32(static_cast<uint32_t>(owner)) + W(key) + W(key2) + W(x) + W(y);
  }
  // A 13-byte dropped-thing record.
  static std::string Dropped(int32_t owner, uint16_t id, uint16_t key2, uint8_t extra, uint16_t x, uint16_t y) {
    return Le32(static_cast<uint32_t>(owner)) + Thing(id, key2, extra, x, y);
  }
  int32_t OwnIdNow() const { return stage.OwnId; }
  // The inventory entry's state of the item, -1 when the role holds none.
  int StateOf(uint16_t id) const {
    for (const InventoryPage& page : OwnRole->Pages)
      for (int32_t i = 0; i < page.Length; ++i)
        if (page.Entries[i].ItemId == id) return page.Entries[i].State;
    return -1;
  }
  // A lying item the own character asked to pick up.
  Tgk_GroundItem* Pending(uint16_t id, uint16_t key2, uint8_t extra, uint16_t x, uint16_t y) {
    Tgk_GroundItem* item = GroundItems->AllocItem(id, key2, x, y, extra);
    GroundItems->MarkPending(item);
    return item;
  }
  int32_t Corpses() const { return GroundBodies->LiveCount; }
  int32_t Items() const { return GroundItems->LiveCount; }

  ItemRecord saved[3];
  uint16_t savedIndex[3] = {};
};

TEST_F(GroundTest, TheItemListReplacesTheMapsItemsAndSettlesOwnPendingThings) {
  GroundItems->AllocItem(kKnife, 9, 50, 50, 0);
  // A pick-up waiting for the server and an own drop not confirmed yet.
  Pending(kSunCharm, 4, 1, 60, 60);
  ASSERT_EQ(StateOf(kSunCharm), 3);
  OwnRole->AddItem(kIceCharm, 2, 0, 19);
  GroundItems->AddItem(kIceCharm, 2, 70, 70, 0, -1, 0);
  AdvancedSkillState->SunDefence = 0;

  Send(61, Thing(kKnife, 1, 0, 100, 200) + Thing(0, 1, 0, 1, 1) + Thing(kKnife, 2, 3, 110, 210));
  ASSERT_EQ(Items(), 2);
  EXPECT_EQ(GroundItems->FindItem(kKnife, 1, 100, 200, 0, 0), 0);
  EXPECT_EQ(GroundItems->FindItem(kKnife, 2, 110, 210, 3, 0), 1);
  // The item being picked up left the ground and is the role's own, free.
  EXPECT_EQ(StateOf(kSunCharm), 0);
  EXPECT_EQ(AdvancedSkillState->SunDefence, 100);
  // The unconfirmed drop is back in the inventory, free.
  EXPECT_EQ(StateOf(kIceCharm), 0);

  // A cut record ends the list after the whole ones.
  EXPECT_THROW(Send(61, Thing(kKnife, 7, 0, 5, 5) + W(kKnife)), RangeError);
  EXPECT_EQ(Items(), 1);
  Send(61, "");
  EXPECT_EQ(Items(), 0);
}

TEST_F(GroundTest, CorpseListsAreReplacedOrAddedToAndNamedByTheirOwners) {
  AddPlayer(5, "five");
  GroundBodies->AddBody(0, 9, 1, 1, 1);
  Send(66, Corpse(0, 40193, 1, 100, 100) + Corpse(5, 40193, 1, 120, 100) + Corpse(6, 0, 1, 1, 1));
  ASSERT_EQ(Corpses(), 2);
  EXPECT_EQ(GroundBodies->GetByIndex(0)->Name, "无名骸骨");
  EXPECT_EQ(GroundBodies->GetByIndex(1)->Name, "five的骸骨");
  Send(131, Corpse(6, 40194, 1, 140, 100));
  ASSERT_EQ(Corpses(), 3);
  EXPECT_EQ(GroundBodies->GetByIndex(2)->Name, "某人的骸骨");
  EXPECT_EQ(GroundBodies->GetByIndex(2)->ItemId, 40194);
  // A negative owner ends the handling; the corpses before it stay.
  EXPECT_THROW(Send(131, Corpse(7, 40195, 1, 1, 1) + Corpse(-1, 40196, 1, 2, 2) + Corpse(8, 40197, 1, 3, 3)),
               RangeError);
  EXPECT_EQ(Corpses(), 4);
  EXPECT_THROW(Send(66, Corpse(7, 40195, 1, 1, 1) + Le32(8)), RangeError);
  EXPECT_EQ(Corpses(), 1);
}

TEST_F(GroundTest, DroppedThingsLieDownAndTheOwnDropLeavesTheInventory) {
  // Two pieces of the ice charm: dropping one keeps the total, the last
  // one takes it away.
  AdvancedSkillState->IceDefence = 100;
  OwnRole->AddItem(kIceCharm, 3, 0, 19);
  OwnRole->AddItem(kIceCharm, 2, 0, 0);
  GroundItems->AddItem(kIceCharm, 3, 300, 300, 0, -1, 0);
  Send(13, Dropped(OwnIdNow(), kIceCharm, 3, 0, 300, 300) + Dropped(5, kKnife, 4, 2, 310, 300) +
               Dropped(6, 40193, 1, 0, 320, 300) + Dropped(5, 0, 4, 2, 1, 1));
  EXPECT_EQ(Items(), 2) << "the own drop confirmed in place, another's item beside it";
  EXPECT_EQ(GroundItems->GetByIndex(0)->State, Tgk_GroundItem::Lying);
  EXPECT_EQ(GroundItems->GetByIndex(1)->Owner, 5);
  ASSERT_EQ(Corpses(), 1);
  EXPECT_EQ(GroundBodies->GetByIndex(0)->Name, "某人的骸骨");
  EXPECT_EQ(OwnRole->CountItem(kIceCharm), 1);
  EXPECT_EQ(AdvancedSkillState->IceDefence, 100);

  OwnRole->Pages[2].Entries[1].State = 19;
  Send(13, Dropped(OwnIdNow(), kIceCharm, 2, 0, 400, 300));
  EXPECT_EQ(OwnRole->CountItem(kIceCharm), 0);
  EXPECT_EQ(AdvancedSkillState->IceDefence, 0) << "the last piece left";
  EXPECT_EQ(Items(), 3) << "no drop waited for it: the server's item is added";
  EXPECT_THROW(Send(13, Dropped(5, kKnife, 4, 2, 1, 1).substr(0, 12)), RangeError);
}

TEST_F(GroundTest, RemovalsTakeCorpsesByOddKeysAndItemsOtherwise) {
  const struct {
    const char* name;
    uint16_t key2;
    bool corpse, item;                  // what lies there before
    int32_t corpsesAfter, itemsAfter;
  } cases[] = {
      {"odd key, corpse there", 3, true, true, 0, 1},
      {"odd key, no corpse: the item", 3, false, true, 0, 0},
      {"even key: the item", 2, true, true, 1, 0},
      {"key 1, corpse there", 1, true, false, 0, 0},
      {"nothing matches", 5, false, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Send(61, "");
    Send(66, "");
    if (c.corpse) GroundBodies->AddBody(0, kKnife, c.key2, 200, 200);
    if (c.item) GroundItems->AllocItem(kKnife, c.key2, 200, 200, 1);
    Send(53, Thing(kKnife, c.key2, 1, 200, 200));
    EXPECT_EQ(Corpses(), c.corpsesAfter);
    EXPECT_EQ(Items(), c.itemsAfter);
  }
  // A pending pick-up taken by the server loses its placeholder.
  Pending(kKnife, 8, 0, 10, 10);
  Send(53, Thing(0, 8, 0, 10, 10) + Thing(kKnife, 8, 0, 10, 10));
  EXPECT_EQ(Items(), 0);
  EXPECT_EQ(StateOf(kKnife), -1);
  EXPECT_THROW(Send(53, Thing(kKnife, 8, 0, 10, 10) + "\x01"), RangeError);
}

TEST_F(GroundTest, ThingsTakenByOthersLeaveTheGround) {
  GroundBodies->AddBody(0, 40193, 1, 50, 50);
  GroundBodies->AddBody(0, 40193, 3, 50, 50);
  GroundItems->AllocItem(kKnife, 3, 50, 50, 2);
  // Second key 3 is no corpse for this message: the item goes.
  Send(17, Le32(5) + Thing(kKnife, 3, 2, 50, 50));
  EXPECT_EQ(Items(), 0);
  Send(17, Le32(5) + Thing(40193, 1, 0, 50, 50));
  EXPECT_EQ(Corpses(), 1);
  EXPECT_EQ(GroundBodies->GetByIndex(1)->Key2, 3);
  Pending(kKnife, 4, 0, 60, 60);
  Send(17, Le32(5) + Thing(kKnife, 4, 0, 60, 60));
  EXPECT_EQ(Items(), 0);
  EXPECT_EQ(StateOf(kKnife), -1) << "the own pick-up lost the race";
  EXPECT_THROW(Send(17, Le32(0xFFFFFFFFu) + Thing(kKnife, 3, 2, 50, 50)), RangeError);
  EXPECT_THROW(Send(17, Le32(5) + W(kKnife)), RangeError);
}

TEST_F(GroundTest, TheOwnPickUpIsTakenOrRefused) {
  AdvancedSkillState->SunDefence = 0;
  Pending(kSunCharm, 1, 0, 80, 80);
  Send(16, Thing(kSunCharm, 1, 0, 80, 80));
  EXPECT_EQ(Items(), 0);
  EXPECT_EQ(StateOf(kSunCharm), 0);
  EXPECT_EQ(AdvancedSkillState->SunDefence, 100) << "the first piece";
  Pending(kSunCharm, 2, 0, 90, 80);
  Send(16, Thing(kSunCharm, 2, 0, 90, 80));
  EXPECT_EQ(OwnRole->CountItem(kSunCharm), 2);
  EXPECT_EQ(AdvancedSkillState->SunDefence, 100) << "a second piece adds nothing";
  // An answer for nothing pending changes nothing.
  Send(16, Thing(kSunCharm, 9, 0, 1, 1));
  EXPECT_EQ(AdvancedSkillState->SunDefence, 100);

  Tgk_GroundItem* knife = Pending(kKnife, 5, 1, 70, 70);
  Send(168, Thing(kKnife, 5, 1, 70, 70));
  EXPECT_EQ(knife->State, Tgk_GroundItem::Lying);
  EXPECT_EQ(StateOf(kKnife), -1);
  EXPECT_THROW(Send(168, Thing(kKnife, 5, 1, 70, 70).substr(0, 8)), RangeError);
}

TEST_F(GroundTest, ARefusedCorpseLiesAgainWithItsReason) {
  const struct {
    int32_t owner;
    const char* notice;
  } cases[] = {{77, "负重不足无法捡取"}, {5, "你无权捡取此尸体"}};
  for (const auto& c : cases) {
    Send(66, Corpse(c.owner, 40193, 1, 30, 30));
    Tgk_Body* body = GroundBodies->GetByIndex(0);
    GroundBodies->MarkPending(body);
    Send(132, W(40193) + W(1));
    EXPECT_EQ(body->Pending, 0);
    EXPECT_EQ(LastNotice(), c.notice);
  }
  EXPECT_THROW(Send(132, W(40193)), RangeError);
}

TEST_F(GroundTest, CorpseRightsAreToldForKnownPlayersOnly) {
  AddPlayer(5, "five");
  const struct {
    int32_t id;
    int kind;
    std::string notice;
  } cases[] = {{5, 1, "five授权你捡取他尸体上的物品"},
               {5, 2, "five取消授权你捡取他尸体上的物品"},
               {5, 3, ""},
               {6, 1, ""}};
  for (const auto& c : cases) {
    log.Notices.clear();
    Send(41, Le32(static_cast<uint32_t>(c.id)) + Byte(c.kind));
    EXPECT_EQ(LastNotice(), c.notice) << c.id << " " << c.kind;
  }
  EXPECT_THROW(Send(41, Le32(5)), RangeError);
}

}  // namespace
