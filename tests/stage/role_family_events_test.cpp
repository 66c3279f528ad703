// The role events that take items and arts (190/2, 190/19) and the faction
// and family sub-codes that store, drop and close (191/15, 191/81, 191/96).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "service_message_fixture.h"
#include "ui/mir_form.h"
#include "windows/item_use.h"

namespace {

class RoleFamilyEventsTest : public ServiceMessageTest {
 protected:
  // Faction-loss items (one of each range end) and the talk token; all go
  // to the page of kind 21.
  static constexpr uint16_t kExtraItems[] = {58184, 58194, 57901, 57950, 33550, 33728, 58204, 58195};
  static constexpr uint16_t kFirstIndex = 200;
  RoleFamilyEventsTest() {
    for (size_t i = 0; i < std::size(kExtraItems); ++i) {
      const uint16_t index = static_cast<uint16_t>(kFirstIndex + i);
      saved.push_back(ItemTable[index]);
      savedIndex.push_back(ItemIdIndex[kExtraItems[i]]);
      ItemRecord& r = ItemTable[index];
      r = ItemRecord{};
      r.SetId(kExtraItems[i]);
      r.SetKind(21);
      r.SetName("物" + std::to_string(i));
      ItemIdIndex[kExtraItems[i]] = index;
    }
    savedList = OptionListForm;
    OptionListForm = &list;
  }
  ~RoleFamilyEventsTest() override {
    OptionListForm = savedList;
    ItemUseState.PendingItem = PendingItemRecord{};
    for (size_t i = 0; i < std::size(kExtraItems); ++i) {
      ItemTable[kFirstIndex + i] = saved[i];
      ItemIdIndex[kExtraItems[i]] = savedIndex[i];
    }
  }
  std::string LastChatLine() const { return log.RawLines.empty() ? std::string() : log.RawLines.back(); }

  std::vector<ItemRecord> saved;
  std::vector<uint16_t> savedIndex;
  TMir_Form list;
  TMir_Form* savedList = nullptr;
};

TEST_F(RoleFamilyEventsTest, LosingTheFactionClosesTheArtSlotsAndTakesEveryLossItem) {
  for (int slot : {0, 2, 5}) {
    role.MartialArts[slot].ArtId = static_cast<uint16_t>(1000 + slot);
    role.MartialArts[slot].Level = static_cast<uint16_t>(10 + slot);
  }
  // Free units and those on the quick bar go; other items, and units in
  // other states, stay.
  Give(58184, 0, 1);
  Give(58184, 3, 9, 20);
  Give(57950, 0, 1);
  Give(57950, 0, 2);
  Give(33728, 0, 1);
  Give(58194, 0, 1);
  Give(58195, 0, 1);
  Give(33550, 0, 1, 3);
  Give(40001);
  ASSERT_TRUE(Send(190, Bt(2)));
  EXPECT_EQ(role.MartialArts[0].ArtId, 1000);
  EXPECT_EQ(role.MartialArts[1].ArtId, 1002);
  EXPECT_EQ(role.MartialArts[1].Level, 12);
  EXPECT_EQ(role.MartialArts[2].ArtId, 1005);
  EXPECT_EQ(role.MartialArts[5].ArtId, 0);
  for (uint16_t id : {58184, 57950, 33728, 58194}) EXPECT_EQ(Count(id), 0) << id;
  EXPECT_EQ(Count(58195), 1) << "next to the list, not on it";
  EXPECT_EQ(CountInState(33550, 3), 1) << "a unit being picked up is not held yet";
  EXPECT_EQ(Count(40001), 1);
}

TEST_F(RoleFamilyEventsTest, TheTalkTokenGoesFromTheFreeEntriesFirst) {
  ItemUseState.PendingItem.Extra = 7;
  Give(58204, 0, 7, 20);
  Give(58204, 0, 8);  // another extra byte
  Give(58204, 0, 7);
  ASSERT_TRUE(Send(190, Bt(19)));
  EXPECT_EQ(CountInState(58204, 0), 1);
  EXPECT_EQ(CountInState(58204, 20), 1);
  ASSERT_TRUE(Send(190, Bt(19)));
  EXPECT_EQ(CountInState(58204, 20), 0);
  EXPECT_EQ(CountInState(58204, 0), 1);
  ASSERT_TRUE(Send(190, Bt(19)));  // none left with that byte: nothing
  EXPECT_EQ(CountInState(58204, 0), 1);
}

TEST_F(RoleFamilyEventsTest, ItemsStoredInTheFactionLeaveTheBagWithAChatLine) {
  for (int i = 0; i < 3; ++i) Give(40001, 1, 50);
  Give(40001, 2, 50);
  ASSERT_TRUE(Send(191, Bt(15) + W(40001) + W(1) + Bt(50) + W(2) + I(1234)));
  EXPECT_EQ(Count(40001), 2);
  EXPECT_EQ(CountInState(40001, 0), 2);
  EXPECT_EQ(LastChatLine(), "你的药成功存入_门派尚余金钱：1234");
  // A count beyond what is held takes what there is.
  ASSERT_TRUE(Send(191, Bt(15) + W(40001) + W(1) + Bt(50) + W(5) + I(0)));
  EXPECT_EQ(Count(40001), 1);
  EXPECT_EQ(LastChatLine(), "你的药成功存入_门派尚余金钱：0");
  // A negative sum ends the message before anything changes.
  log.RawLines.clear();
  EXPECT_FALSE(Send(191, Bt(15) + W(40001) + W(2) + Bt(50) + W(1) + I(0xFFFFFFFFu)));
  EXPECT_EQ(Count(40001), 1);
  EXPECT_TRUE(log.RawLines.empty());
  EXPECT_EQ(stage.UnhandledCounts[191], 0u);
}

TEST_F(RoleFamilyEventsTest, AChildsDroppedItemIsNamed) {
  ASSERT_TRUE(Send(191, Bt(81) + W(40001)));
  EXPECT_EQ(LastNotice(), "药掉落地上");
  EXPECT_FALSE(Send(191, Bt(81) + Bt(1)));
}

TEST_F(RoleFamilyEventsTest, TheOptionListClosesWhenShown) {
  list.Showing = true;
  list.SetVisible(true);
  ASSERT_TRUE(Send(191, Bt(96)));
  EXPECT_FALSE(list.Showing);
  EXPECT_FALSE(list.Visible);
  // A hidden list stays as it is.
  ASSERT_TRUE(Send(191, Bt(96)));
  EXPECT_FALSE(list.Showing);
  OptionListForm = nullptr;
  EXPECT_TRUE(Send(191, Bt(96)));
}

}  // namespace
