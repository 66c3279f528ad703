// What the own role answers about its inventory, and the entry operations of
// the pending states.
#include <gtest/gtest.h>

#include "chars/gk_role.h"
#include "platform/errors.h"
#include "scoped_items.h"
#include "stage/gk_gameset.h"

namespace {

// Asks a bare role about entries that the tests write in exact states, with no player, link or
// windows behind it. Put appends an entry and then forces its state byte, which is how a test
// reaches pending states without a server answer. ScopedItems supplies the kinds, weights and full
// extra bytes that the queries look up.
class RoleQueryTest : public ::testing::Test {
 protected:
  // One test lets GameSettings point at a local object, so the pointer is dropped before the next
  // test.
  void TearDown() override { GameSettings = nullptr; }
  // Adds an entry on the item's page in the state; its index.
  int32_t Put(uint16_t id, uint8_t state = 0, uint16_t key = 0, uint8_t extra = 0) {
    // The page number counts from 1 while Pages counts from 0.
    const int page = ItemPage(id);
    role_.AppendItem(page, id, key, extra);
    InventoryPage& p = role_.Pages[page - 1];
    p.Entries[p.Length - 1].State = state;
    return p.Length - 1;
  }
  // Id, kind, weight, full extra byte.
  ScopedItems items_{{100, 1, 3, 0},     {200, 10, 5, 0},    {47040, 20, 2, 100}, {51019, 40, 1, 100},
                     {43002, 20, 0, 0},  {52008, 40, 0, 0},  {50060, 40, 0, 0},   {50521, 40, 0, 0},
                     {40333, 20, 0, 0},  {45001, 35, 4, 0},  {300, 34, 1, 0},     {11178, 1, 6, 0},
                     {12000, 2, 7, 100}, {40700, 20, 0, 100}};
  Tgk_Role role_;
};

TEST_F(RoleQueryTest, CountsByStateKeyAndExtra) {
  Put(100, 0, 1, 5);
  Put(100, 0x80, 1, 5);  // free, valued
  Put(100, 20, 1, 5);
  Put(100, 0, 2, 6);
  Put(45001, 4);
  Put(45001, 17);
  Put(51019, 0);
  role_.WornSlots[0].ItemId = 100;
  // Four entries match whatever their state; the worn piece of the same id is not among them. The
  // free count drops the one in state 20 but keeps the one in state 0x80.
  EXPECT_EQ(role_.CountItem(100), 4);
  EXPECT_EQ(role_.CountFreeItem(100), 3);
  EXPECT_EQ(role_.CountFreeItem(45001), 1) << "a held tool counts as free on page 3";
  EXPECT_EQ(role_.CountFreeItem(51019), 0) << "page 5 is never counted";
  EXPECT_EQ(role_.CountItemExact(100, 1, 5), 2);
  EXPECT_EQ(role_.CountFreeItemWithExtra(100, 6), 1);
  // Seven entries plus the worn piece make 8. Without the entry on page 5 it is 7.
  EXPECT_EQ(role_.CountAllItems(), 8);
  EXPECT_EQ(role_.CountItemsPages1To4(), 7);
  EXPECT_EQ(role_.CountCarriedItems(false), 7) << "a use request (17) is not carried";
  role_.Pages[0].Entries[2].State = 19;  // dropped: not carried
  // From 8 the use request and the dropped entry are taken off, which leaves 6; the argument true
  // leaves out one more.
  EXPECT_EQ(role_.CountCarriedItems(true), 5);
}

TEST_F(RoleQueryTest, WeightSumsCarriedEntriesAndWornPieces) {
  Put(100);
  Put(200, 21);
  Put(45001, 19);  // dropped, not carried
  Put(51019, 20);
  role_.WornSlots[5].ItemId = 11178;
  // A piece waiting in state 18 still weighs: the sum is 3 + 5 + 1 + 6 = 15, without the 4 of the
  // dropped tool.
  role_.WornSlots[5].State = 18;
  EXPECT_EQ(role_.GetCarriedWeight(), 3 + 5 + 1 + 6);
}

TEST_F(RoleQueryTest, SpecialItemsAreDecidedByTheFirstEntry) {
  EXPECT_EQ(role_.GetEscortCargoItem(), 0);
  Put(51019, 0, 0, 9);
  EXPECT_EQ(role_.GetEscortCargoItem(), 51019);
  // An extra byte of 0 means spent, and the search ends at this first cargo entry without going on
  // to page 5.
  Put(47040, 0, 0, 0);
  EXPECT_EQ(role_.GetEscortCargoItem(), 0) << "spent cargo on page 3 hides page 5";
  Put(43002, 0, 0, 1);
  EXPECT_EQ(role_.GetMercenaryTokenItem(), 43002);
  Put(52008, 0, 0, 0);
  EXPECT_EQ(role_.GetPetItem(), 0);
  EXPECT_EQ(role_.GetCarriedMarkKind(), 0);
  Put(50521);
  EXPECT_EQ(role_.GetCarriedMarkKind(), 2);
  // 50060 is added after 50521 and still decides the answer, so the order of entries does not
  // matter between these two.
  Put(50060);
  EXPECT_EQ(role_.GetCarriedMarkKind(), 1);
  EXPECT_EQ(role_.GetPage5Extra(51019), 9);
  EXPECT_EQ(role_.GetPage5Extra(100), 0);
  EXPECT_FALSE(role_.HasItem40333());
  Put(40333, 17);
  EXPECT_TRUE(role_.HasItem40333()) << "above 15 counts";
  // The sprites run without a gap while the ids jump: 52008 gives 20511 and 52013 gives 20512. Ids
  // outside the two runs give -1.
  const std::pair<int32_t, int32_t> sprites[] = {
      {52001, 20504}, {52008, 20511}, {52013, 20512}, {52014, 20513}, {52019, 20518}, {52020, -1}, {52000, -1}};
  for (const auto& [kind, sprite] : sprites) EXPECT_EQ(Tgk_Role::PetSpriteOfKind(kind), sprite) << kind;
}

TEST_F(RoleQueryTest, BestCraftAndWearLevel) {
  const struct {
    int index;
    uint8_t level;
    int other;
    uint8_t otherLevel;
    // The code is the index times 10 plus a tenth of the level: index 2 at level 35 gives 23, and
    // on a tie with index 6 the lower index wins. Level 180 at index 10 adds 10, not 18, and gives
    // 110.
    uint8_t code;
  } crafts[] = {{2, 35, 6, 35, 23}, {0, 9, 1, 2, 0}, {10, 180, 0, 50, 110}, {0, 10, 3, 0, 1}};
  for (const auto& c : crafts) {
    for (CommonSkillEntry& s : role_.CommonSkills) s = CommonSkillEntry{};
    role_.CommonSkills[c.index].Level = c.level;
    role_.CommonSkills[c.other].Level = c.otherLevel;
    EXPECT_EQ(role_.GetBestCommonSkillCode(), c.code) << int{c.level} << " at " << c.index;
  }
  EXPECT_EQ(role_.GetItemWearLevel(40700), -1);
  // The full extra byte of 40700 is 100, so 50 is half worn and gives 1; 70 gives 0 and 20 gives
  // 2. Without an entry the answer is -1.
  Put(40700, 0, 0, 50);
  EXPECT_EQ(role_.GetItemWearLevel(40700), 1);
  role_.Pages[2].Entries[0].Extra = 70;
  EXPECT_EQ(role_.GetItemWearLevel(40700), 0);
  role_.Pages[2].Entries[0].Extra = 20;
  EXPECT_EQ(role_.GetItemWearLevel(40700), 2);
  Put(100, 0, 0, 1);
  EXPECT_EQ(role_.GetItemWearLevel(100), -1) << "only pages 3 and 5";
  // A count of 2 covers the indices 0 and 1, so the art at index 2 is passed over although its
  // slot is filled.
  role_.MartialArtCount = 2;
  role_.MartialArts[1] = MartialArtSlot{0, 77, 0, 1906};
  role_.MartialArts[2] = MartialArtSlot{0, 88, 0, 1322};
  EXPECT_EQ(role_.GetMartialArtLevel(1906), 77);
  EXPECT_EQ(role_.GetMartialArtLevel(1322), 0) << "beyond the art count";
}

TEST_F(RoleQueryTest, PickUpAndDropAnswers) {
  EXPECT_EQ(role_.AddPickedUpItem(100, 1, 2), 1);
  EXPECT_EQ(role_.Pages[0].Entries[0].State, 3);
  // A picked-up entry waits in state 3. The answer true makes it a free entry, false removes it,
  // so the second round leaves just the first piece.
  EXPECT_EQ(role_.EndState3Item(100, 1, 2, true), 1);
  EXPECT_EQ(role_.Pages[0].Entries[0].State, 0);
  role_.AddPickedUpItem(100, 1, 2);
  EXPECT_EQ(role_.EndState3Item(100, 1, 2, false), 1);
  EXPECT_EQ(role_.CountItem(100), 1);

  Put(200, 19, 4, 4);
  // False cancels the drop and puts the entry back to state 0; true takes the item away.
  role_.TakeMarkedItem(200, 4, 4, false);
  EXPECT_EQ(role_.Pages[1].Entries[0].State, 0);
  role_.TakeMarkedItem(200, 4, 4, true);
  EXPECT_EQ(role_.CountItem(200), 0) << "no dropped entry: a free one goes";
  EXPECT_EQ(role_.ItemCount, 1);
}

TEST_F(RoleQueryTest, RemovalsByCountAndState) {
  for (int i = 0; i < 4; ++i) Put(100, 17, 1, 1);
  Put(100, 17, 2, 2);
  // Three of the four entries with key 1 go, which leaves one of them and the one with key 2. A
  // count of 0 removes nothing.
  role_.RemoveItems(100, 1, 1, 17, 3);
  EXPECT_EQ(role_.CountItem(100), 2);
  role_.RemoveItems(100, 1, 1, 17, 0);
  EXPECT_EQ(role_.CountItem(100), 2);
  // This call takes no key, so both remaining entries go, and asking for 5 with 2 left is
  // harmless.
  role_.RemoveItemsByState(100, 17, 5);
  EXPECT_EQ(role_.CountItem(100), 0);
  EXPECT_EQ(role_.Pages[0].Count, 0);
  EXPECT_EQ(role_.ItemCount, 0);

  // A tool shown on the bar takes its shortcut along when removed.
  Tgk_GameSet settings;
  GameSettings = &settings;
  const int32_t t = Put(45001, 20, 3, 9);
  settings.ShortcutPageTable[0][2] = QuickItemSlot{45001, 3, 9, 1, static_cast<uint16_t>(t), 0, 1};
  role_.QuickSlots[2] = QuickItemSlot{45001, 3, 9, 1, static_cast<uint16_t>(t), 1, 1};
  // Slot 5 stays filled, so clearing slot 2 does not empty the whole bar.
  role_.QuickSlots[5].ItemId = 100;
  EXPECT_TRUE(role_.RemoveItem(45001, 3, 20, 9));
  EXPECT_EQ(settings.ShortcutPageTable[0][2], QuickItemSlot{});
  EXPECT_EQ(role_.QuickSlots[2].ItemId, 0);
}

TEST_F(RoleQueryTest, EntriesValuesAndUsability) {
  Put(100, 0, 1, 1);
  Put(100, 0, 1, 1);
  role_.SetItemValue(100, 1, 1, -5);
  EXPECT_EQ(role_.Pages[0].Entries[1].Value, -5);
  // Of two equal entries the one at index 1 takes the value, and 0x80 marks it as valued.
  EXPECT_EQ(role_.Pages[0].Entries[1].State, 0x80);
  EXPECT_TRUE(role_.IsValuedEntryUsable(1, 0));
  EXPECT_TRUE(role_.IsEntryUsable(1, 0));
  // 0x80 is a bit on top of the state, so a valued entry that also waits in state 17 is not
  // usable.
  role_.Pages[0].Entries[0].State = 0x80 | 17;
  EXPECT_FALSE(role_.IsEntryUsable(1, 0));
  EXPECT_FALSE(role_.IsEntryUsable(5, 0));
  EXPECT_THROW(role_.IsEntryUsable(1, 515), RangeError);
  Put(47040);
  EXPECT_FALSE(role_.IsEntryUsable(3, 0)) << "escort cargo is never usable";
  // The cargo has an extra byte of 0 here, and this query still finds it, unlike
  // GetEscortCargoItem.
  EXPECT_TRUE(role_.HasEscortCargo());

  role_.SetEntry(1, 200, 7, 7, 1);
  EXPECT_EQ(role_.Pages[0].Entries[1].State, 5);
  // Id 0 empties the entry and lowers Count from 2 to 1. Doing it again must not lower it a second
  // time.
  role_.SetEntry(1, 0, 0, 0, 1);
  EXPECT_EQ(role_.Pages[0].Count, 1);
  role_.SetEntry(1, 0, 0, 0, 1);
  EXPECT_EQ(role_.Pages[0].Count, 1) << "an empty entry leaves the counts";
  // Entry 0 is still in state 0x80 | 17. It can be cleared once the pending part is gone and 0x80
  // alone is left.
  role_.ClearEntry(1, 0);
  EXPECT_EQ(role_.Pages[0].Count, 1) << "a pending entry stays";
  role_.Pages[0].Entries[0].State = 0x80;
  role_.ClearEntry(1, 0);
  EXPECT_EQ(role_.Pages[0].Count, 0);
  EXPECT_THROW(role_.SetEntry(1, 100, 0, 0, -1), RangeError);
}

TEST_F(RoleQueryTest, ItemCountComparisons) {
  role_.WornSlots[2].ItemId = 12000;
  EXPECT_TRUE(role_.CompareItemCount(12000, 0, 1)) << "a worn piece counts";
  Put(12000, 2, 0, 100);
  Put(12000, 17, 0, 100);
  Put(12000, 0, 0, 50);
  const struct {
    uint8_t op;
    int32_t n;
    bool filter;
    bool result;
  } cases[] = {{0, 3, false, true}, {2, 3, false, true},  {1, 3, false, false}, {3, 3, false, false},
               {2, 2, true, true},  {0, 4, false, false}, {4, 0, false, false}};
  // There is one worn piece and three entries, yet operation 0 holds for 3 and fails for 4. The
  // unlisted-looking operation 4 gives false even for 0.
  for (const auto& c : cases)
    EXPECT_EQ(role_.CompareItemCountEx(12000, c.op, c.n, c.filter), c.result)
        << int{c.op} << " " << c.n << " filter " << c.filter;
  int page = 0;
  int32_t index = -1;
  // The item is there but no entry is in state 20, the state of an entry shown on the bar. After
  // that state is set, page and index name the entry.
  EXPECT_FALSE(role_.FindQuickBarEntry(12000, 0, 50, page, index));
  role_.Pages[0].Entries[2].State = 20;
  EXPECT_TRUE(role_.FindQuickBarEntry(12000, 0, 50, page, index));
  EXPECT_EQ(page, 1);
  EXPECT_EQ(index, 2);
}

TEST_F(RoleQueryTest, SpecialPiecesWaitForAPendingEquipmentChange) {
  // A worn slot in state 18 holds back 11178 with answer 0, although the slot index 4 has nothing
  // to do with the new item. The ordinary item 100 is accepted meanwhile.
  role_.WornSlots[4].State = 18;
  EXPECT_EQ(role_.AddItem(11178, 0, 0, 0), 0);
  EXPECT_EQ(role_.AddItem(100, 0, 0, 0), 1);
  role_.WornSlots[4].State = 0;
  EXPECT_EQ(role_.AddItem(11178, 0, 0, 0), 1);
}

}  // namespace
