// What the own role keeps for items between the ground and the inventory:
// the carried weight and the entries held while the server answers.
#include <gtest/gtest.h>

#include "chars/gk_role.h"
#include "res/item_table.h"

namespace {

// The tests give the role entries in chosen states and check the carried weight, then play the
// server's answers to a pick-up (state 3) and to a drop (state 19). Two made-up items replace
// records of the global item table for the length of a test, which keeps the weights known.
class RoleGroundTest : public ::testing::Test {
 protected:
  static constexpr uint16_t kSword = 700;  // kind 1, weight 7
  static constexpr uint16_t kPill = 701;   // kind 20 (page 3), weight 2
  void SetUp() override {
    const struct {
      uint16_t id;
      uint8_t kind, weight;
    } items[] = {{kSword, 1, 7}, {kPill, 20, 2}};
    // Records 1 and 2 are borrowed, not 0, because an index of 0 in ItemIdIndex stands for an id
    // without a record.
    for (size_t i = 0; i < std::size(items); ++i) {
      saved_[i] = ItemTable[i + 1];
      ItemTable[i + 1] = ItemRecord{};
      ItemTable[i + 1].SetId(items[i].id);
      ItemTable[i + 1].SetKind(items[i].kind);
      ItemTable[i + 1].SetWeight(items[i].weight);
      ItemIdIndex[items[i].id] = static_cast<uint16_t>(i + 1);
    }
  }
  void TearDown() override {
    for (size_t i = 0; i < std::size(saved_); ++i) {
      // The id must be read before the saved record is put back, or the wrong index entry would be
      // cleared.
      ItemIdIndex[ItemTable[i + 1].Id()] = 0;
      ItemTable[i + 1] = saved_[i];
    }
  }
  ItemRecord saved_[2];
  Tgk_Role role_;
};

TEST_F(RoleGroundTest, TheCarriedWeightCountsHeldEntriesAndEveryWornPiece) {
  const struct {
    uint8_t state;
    // State 0x84 weighs like state 4, so bit 7 does not count.
    bool weighs;
  } states[] = {{0, true}, {3, true}, {15, true}, {0x80 + 4, true}, {16, false}, {17, false},
                {19, false}, {20, true}, {21, true}, {22, false}};
  for (const auto& s : states) {
    SCOPED_TRACE(static_cast<int>(s.state));
    role_.ClearInventory();
    role_.AddItem(kPill, 1, 0, s.state);
    role_.WornSlots[5] = WornItemSlot{kSword, 1, 0, 18};  // a worn piece in any state
    // The worn sword adds its 7 even in state 18; the pill adds 2 or nothing, giving 9 or 7.
    EXPECT_EQ(role_.GetCarriedWeight(), 7 + (s.weighs ? 2 : 0));
  }
}

TEST_F(RoleGroundTest, ThePickUpEntryIsFreedOrRemovedByTheAnswer) {
  role_.AddItem(kSword, 4, 9, 3);
  EXPECT_EQ(role_.EndState3Item(kSword, 4, 8, true), 0);  // another extra byte
  EXPECT_EQ(role_.EndState3Item(kSword, 4, 9, true), 1);
  EXPECT_EQ(role_.Pages[0].Entries[0].State, 0);
  role_.AddItem(kSword, 4, 9, 3);
  // With false the pending entry is removed; the sword freed before stays at the front.
  EXPECT_EQ(role_.EndState3Item(kSword, 4, 9, false), 1);
  EXPECT_EQ(role_.CountItem(kSword), 1);
  EXPECT_EQ(role_.Pages[0].Entries[0].ItemId, kSword);
}

TEST_F(RoleGroundTest, TheDroppedEntryReturnsOrLeavesAndAFreeOneStandsInForAMissingDrop) {
  role_.AddItem(kSword, 4, 9, 19);
  role_.TakeMarkedItem(kSword, 4, 9, false);
  EXPECT_EQ(role_.Pages[0].Entries[0].State, 0);
  role_.AddItem(kSword, 4, 9, 19);
  // The marked entry at index 1 goes, although a free one with the same triple lies before it.
  role_.TakeMarkedItem(kSword, 4, 9, true);
  EXPECT_EQ(role_.Pages[0].Entries[1].ItemId, 0);
  EXPECT_EQ(role_.Pages[0].Entries[0].ItemId, kSword);
  role_.TakeMarkedItem(kSword, 4, 9, true);  // none held: the free one goes
  EXPECT_EQ(role_.CountItem(kSword), 0);
  role_.TakeMarkedItem(kSword, 4, 9, true);  // nothing left: nothing happens
  EXPECT_EQ(role_.ItemCount, 0);
}

}  // namespace
