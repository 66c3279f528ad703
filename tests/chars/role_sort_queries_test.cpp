// Quick-bar counts, craft look-ups, the inventory sort and the small
// requests of the own role.
#include <gtest/gtest.h>

#include "role_items_fixture.h"
#include "stage/gk_gameset.h"
#include "ui/choice_popup.h"

namespace {

class RoleQueriesTest : public RoleItemsTest {
 protected:
  // Walks Length, not Count, so emptied entries appear as 0 and a test can see where the holes
  // are.
  std::vector<uint16_t> Ids(int page) {
    std::vector<uint16_t> ids;
    for (int32_t i = 0; i < role.Pages[page - 1].Length; ++i) ids.push_back(Entry(page, i).ItemId);
    return ids;
  }
  void Lay(int page, std::initializer_list<uint16_t> ids) {
    for (uint16_t id : ids) role.AppendItem(page, id, id, 1);
    // AppendItem has counted the id-0 entries as items. Taking them off Count and ItemCount turns
    // them into real holes, while Length keeps their places. Call Lay once per page: a second call
    // would subtract the old holes again.
    for (int32_t i = 0; i < role.Pages[page - 1].Length; ++i)
      if (Entry(page, i).ItemId == 0) {
        --role.Pages[page - 1].Count;
        --role.ItemCount;
      }
  }
};

TEST_F(RoleQueriesTest, SortOrdersByItemIdAndLeavesUseAnswersInPlace) {
  Lay(1, {30, 0, 10, 20});
  role.SortInventory();
  // Holes go behind the items instead of sorting first as the smallest id. Length stays 4, so the
  // page is not shortened.
  EXPECT_EQ(Ids(1), (std::vector<uint16_t>{10, 20, 30, 0}));
  EXPECT_EQ(role.Pages[0].Count, 3);
  EXPECT_EQ(role.Pages[0].Length, 4);
  Lay(2, {30, 0, 10, 5, 20});
  // An entry in state 17 changes the outcome: the 5 goes from index 3 to 1 with its state, and 20
  // stands before it. Do not count on a fully ascending page while such an entry waits.
  Entry(2, 3).State = 17;
  role.SortInventory();
  EXPECT_EQ(Ids(2), (std::vector<uint16_t>{20, 5, 10, 30, 0}));
  EXPECT_EQ(Entry(2, 1).State, 17);
  Lay(5, {9, 3});
  role.SortInventory();
  EXPECT_EQ(Ids(5), (std::vector<uint16_t>{9, 3}));  // page 5 is not sorted
}

TEST_F(RoleQueriesTest, SortedEntriesTakeTheirShortcutsAlong) {
  Tgk_GameSet settings;
  GameSettings = &settings;
  settings.ShortcutPageNumber = 1;
  Lay(3, {40010, 40001, 40002});
  Entry(3, 1).State = 20;  // 40001 moves from 1 to 0
  Entry(3, 2).State = 20;  // 40002 from 2 to 1
  // The first three values repeat what Lay stored for the entry (id, id as key, 1), and the fifth
  // is its index before the sort. That index must follow the entry, or the shortcut would point at
  // another item.
  const QuickItemSlot a{40001, 40001, 1, 1, 1, 0, 1};
  const QuickItemSlot b{40002, 40002, 1, 1, 2, 0, 1};
  role.QuickSlots[0] = a;
  role.QuickSlots[1] = b;
  settings.ShortcutPageTable[0][0] = a;
  settings.ShortcutPageTable[0][1] = b;
  settings.ShortcutPageTable[6][4] = b;  // a later page shows it too
  role.SortInventory();
  EXPECT_EQ(Ids(3), (std::vector<uint16_t>{40001, 40002, 40010}));
  EXPECT_EQ(role.QuickSlots[0].EntryIndex, 0);
  EXPECT_EQ(role.QuickSlots[1].EntryIndex, 1);
  EXPECT_EQ(settings.ShortcutPageTable[0][0].EntryIndex, 0);
  EXPECT_EQ(settings.ShortcutPageTable[6][4].EntryIndex, 1);
  GameSettings = nullptr;
}

TEST_F(RoleQueriesTest, QuickBarCounts) {
  Give(40001, 1, 5, 20);
  Give(40001, 2, 5, 20);
  Give(40001, 3, 5, 0);
  Give(51019, 1, 5, 20);
  // Three entries hold 40001, but only the two in state 20 are on the bar. The exact count also
  // compares key and third value, so 3 and 5 match just the entry that is off the bar and give 0.
  EXPECT_EQ(role.CountOnQuickBar(40001), 2);
  EXPECT_EQ(role.CountOnQuickBarExact(40001, 2, 5), 1);
  EXPECT_EQ(role.CountOnQuickBarExact(40001, 3, 5), 0);
  EXPECT_EQ(role.CountOnQuickBar(51019), 0);  // page 5 items never count
}

TEST_F(RoleQueriesTest, CraftLookUpsAndPoints) {
  role.CraftSkills[0] = {1, 7, 0, 0};
  role.CraftSkills[1] = {2, 7, 30, 0};
  role.CraftSkills[2] = {3, 8, 40, 0};
  // A first argument of 0 leaves the first field open, so 7 alone decides; with 3 both fields must
  // match.
  EXPECT_EQ(role.GetCraftLevel(0, 7), 30);  // skips the level-0 entry
  EXPECT_EQ(role.FindCraftEntry(0, 7), 0);  // does not
  EXPECT_EQ(role.GetCraftLevel(3, 8), 40);
  EXPECT_EQ(role.GetCraftLevel(3, 7), 0);
  // 255 means no entry, since 0 is a valid index.
  EXPECT_EQ(role.FindCraftEntry(3, 7), 255);
  for (uint8_t& p : role.SpecialSkillPoints) p = 250;
  EXPECT_EQ(role.SpentSpecialSkillPoints(), 1250);
  role.Experience = 1500000000;
  role.ExperienceOverflows = 2;
  // Each overflow stands for 2,000,000,000: 2 x 2,000,000,000 + 1,500,000,000 = 5,500,000,000,
  // which needs 64 bits.
  EXPECT_EQ(role.GetCombatExperience(), 5500000000LL);
  role.SetLoadBonus(77);
  EXPECT_EQ(role.LoadBonus, 77);
}

TEST_F(RoleQueriesTest, WeaponAttributeChoiceAndSpecialRecords) {
  Wear(6, 11180, 321);
  // The popup is global; one left from before would spoil the check for Kind 0.
  PendingChoicePopup = {};
  // The special item records are the stage's weapon attribute records.
  auto& rec = stage.WeaponAttributes[3];
  rec.Key = 321;
  rec.ItemId = 11180;
  rec.Pairs = {{{0, 0}, {11, 3}}};
  rec.ArtId = 5;
  role.OfferWeaponAttributeChoice();
  EXPECT_EQ(PendingChoicePopup.Kind, 0);  // already chosen
  // An ArtId of 0 means no choice was made yet. The record's key and item id are those of the worn
  // weapon, and the key travels to the popup as text.
  rec.ArtId = 0;
  role.OfferWeaponAttributeChoice();
  EXPECT_EQ(PendingChoicePopup.Kind, 23);
  EXPECT_EQ(PendingChoicePopup.Data, "321");
  stage.WeaponAttributes[20].ItemId = 1;
  stage.WeaponAttributes[21].ItemId = 1;  // beyond the 20 counted
  // Records 3 and 20 count and 21 does not, so index 20 is the last one looked at.
  EXPECT_EQ(CountSpecialItemRecords(), 2);
}

TEST_F(RoleQueriesTest, SmallRequests) {
  Tgk_Role::OnCardExchangeAnswered(&role, false, 258);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(162) + Bt(5) + I(258) + Bt(2)});
  EXPECT_EQ(BallCardMode, 0);
  // Accepting ends the first message with 1 instead of 2, sends a second message after it and sets
  // the card mode; declining does neither of the last two.
  Tgk_Role::OnCardExchangeAnswered(&role, true, 258);
  EXPECT_EQ(Drain(), (std::vector<std::string>{Bt(162) + Bt(5) + I(258) + Bt(1), Bt(162) + Bt(1)}));
  EXPECT_EQ(BallCardMode, 1);
  BallCardMode = 0;
  SendItemUseOnCharacter(0x01020304, 11, 173);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(152) + Bt(150) + Bt(11) + Bt(0) + Bt(173) + I(0x01020304)});
}

}  // namespace
