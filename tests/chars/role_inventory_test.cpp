// The own role's inventory pages and the three role messages.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "chars/gk_role.h"
#include "own_player_scope.h"
#include "platform/errors.h"
#include "res/item_table.h"
#include "scoped_items.h"
#include "stage/gk_gameset.h"
#include "ui/gk_cursor.h"
#include "windows/gk_noteform.h"

namespace {

// Item id, kind: one item per page kind and one of no page.
constexpr TestItem kItems[] = {{100, 1},    {200, 10},   {40331, 18}, {300, 34},
                               {51019, 40}, {58137, 20}, {58119, 45}, {999, 48}};

// The tests build message bodies byte by byte or fill the pages directly, then check the page
// counts, entry states and role values. Messages are applied as they are read, so a body that
// breaks off still leaves its earlier parts in the role, and several tests rely on that.
class RoleInventoryTest : public ::testing::Test {
 protected:
  // Both globals point at objects local to a test, which are gone by now, so they must not outlive
  // it.
  void TearDown() override {
    MessageLog = nullptr;
    GameSettings = nullptr;
  }
  ScopedItems items_{kItems};
  Tgk_Role role_;
};

// Writes the low byte first: Le(2000, 2) gives D0 07.
std::string Le(uint64_t v, int width) {
  std::string s;
  for (int i = 0; i < width; ++i) s += static_cast<char>(v >> (8 * i));
  return s;
}

// A two-byte count, then five bytes per item. The keys rise from 1, so the second id of a list has
// key 2, and the extra byte is 7.
std::string ItemList(std::initializer_list<uint16_t> ids) {
  std::string s = Le(ids.size(), 2);
  uint16_t key = 1;
  for (uint16_t id : ids) s += Le(id, 2) + Le(key++, 2) + Le(7, 1);
  return s;
}

std::string Record(uint8_t strength = 20) {
  // A whole record is 879 bytes. Morality is sent with 2000 added, so an all-zero record would not
  // mean a morality of 0.
  std::string r(879, '\0');
  r[24] = static_cast<char>(strength);
  r[160] = static_cast<char>(0xD0);  // morality 2000 -> 0
  r[161] = 0x07;
  return r;
}

TEST_F(RoleInventoryTest, ItemKindsChooseThePage) {
  const int pages[] = {1, 2, 3, 4, 5, 3, 4, 0};
  for (size_t i = 0; i < std::size(kItems); ++i) EXPECT_EQ(ItemPage(kItems[i].id), pages[i]) << kItems[i].id;
  EXPECT_EQ(ItemPage(12345), 0);  // no record
}

TEST_F(RoleInventoryTest, CompactionClosesGapsKeepsCountsAndMovesShortcuts) {
  for (int i = 0; i < 8; ++i) role_.AppendItem(1, 100, static_cast<uint16_t>(i), 0);
  for (int i : {1, 2, 4, 5, 6}) {
    role_.Pages[0].Entries[i].ItemId = 0;
  }
  // Clearing ItemId by hand does not touch the count, so it is set here to the three entries left,
  // 8 - 5. Compaction then moves the entries with keys 0, 3 and 7 together in their old order.
  role_.Pages[0].Count = 3;
  role_.CompactInventory();
  EXPECT_EQ(role_.Pages[0].Length, 3);
  EXPECT_EQ(role_.Pages[0].Count, 3);
  EXPECT_EQ(role_.Pages[0].Entries[0].SecondKey, 0);
  EXPECT_EQ(role_.Pages[0].Entries[1].SecondKey, 3);
  EXPECT_EQ(role_.Pages[0].Entries[2].SecondKey, 7);

  // A quick-slot entry moved 5 -> 2 on page 3 takes its shortcuts along.
  Tgk_GameSet settings;
  GameSettings = &settings;
  settings.ShortcutPageNumber = 4;
  for (int i = 0; i < 6; ++i) role_.AppendItem(3, 40331, static_cast<uint16_t>(i), 9);
  role_.Pages[2].Entries[5].State = 20;
  role_.Pages[2].Entries[2].ItemId = 0;
  role_.Pages[2].Entries[3].ItemId = 0;
  const QuickItemSlot shown{40331, 5, 9, 1, 5, 1, 4};
  // The same shortcut is put on the current page, number 4 at index 3, and on another one at index
  // 10, to show that compaction follows it on both.
  settings.ShortcutPageTable[3][6] = shown;
  settings.ShortcutPageTable[10][0] = shown;
  role_.QuickSlots[6] = shown;
  role_.CompactInventory();
  EXPECT_EQ(role_.Pages[2].Length, 4);
  EXPECT_EQ(role_.Pages[2].Entries[3].SecondKey, 5);
  // 0, 1 stay; 4 -> 2; 5 -> 3.
  EXPECT_EQ(settings.ShortcutPageTable[3][6].EntryIndex, 3);
  EXPECT_EQ(settings.ShortcutPageTable[10][0].EntryIndex, 3);
  EXPECT_EQ(role_.QuickSlots[6].EntryIndex, 5);  // the last page changed (11) is not the current one
}

TEST_F(RoleInventoryTest, MaxLoadAddsPacksFactionPetAndBonus) {
  OwnPlayerScope own;
  role_.Strength = 20;
  role_.Constitution = 10;
  role_.SetFactionId(15);
  role_.FactionSkillLevel = 25;
  EXPECT_EQ(role_.GetMaxLoad(), 134);
  role_.AppendItem(3, 40331, 0, 0);
  role_.AppendItem(3, 40331, 1, 0);
  // A pack adds 100, and the second one adds nothing: 134 + 100 = 234.
  EXPECT_EQ(role_.GetMaxLoad(), 234);  // a pack counts once
  // The selector counts from 1, so 2 means Pets[1]. The pet adds 20 and the bonus 5, which makes
  // 259.
  role_.PetSelector = 2;
  role_.Pets[1].Kind = 52008;
  role_.LoadBonus = 5;
  EXPECT_EQ(role_.GetMaxLoad(), 259);
  role_.LoadBonus = 65535;
  // 254 + 65535 = 65789 is more than 16 bits hold, so the sum throws instead of wrapping to a
  // small load.
  EXPECT_THROW(role_.GetMaxLoad(), RangeError);
}

TEST_F(RoleInventoryTest, EnterGameLoadsItemsWornPiecesRecordAndWarningLetters) {
  auto log = std::make_unique<Tgk_NoteForm>();
  MessageLog = log.get();
  std::string body = ItemList({58137, 100, 58137, 58119, 999, 58137, 300});
  std::string worn;
  // Nine worn records of five bytes follow the list, and zeros mean an empty slot. Slot 6 repeats
  // id 100, key 2 and extra 7, the second item of the list, so the piece is taken off page 1 and
  // not held twice.
  for (int slot = 1; slot <= 9; ++slot) worn += slot == 6 ? Le(100, 2) + Le(2, 2) + Le(7, 1) : std::string(5, '\0');
  body += worn + Record(44) + std::string(22, '\0');
  body[body.size() - 1] = 2;  // experience overflows
  role_.LoadFullRoleMessage(body);
  // The two kinds of letter are counted apart: 58137 occurs three times and 58119 once.
  EXPECT_TRUE(log->IsNoticeQueued("目前身上有3封警告函，超过三封就被开除，慎思..."));
  EXPECT_TRUE(log->IsNoticeQueued("目前身上有1封警告函，超过三封就被开除，慎思..."));
  EXPECT_EQ(role_.Pages[2].Count, 3);
  EXPECT_EQ(role_.Pages[3].Count, 2);
  // The worn weapon left page 1.
  EXPECT_EQ(role_.Pages[0].Count, 0);
  EXPECT_EQ(role_.Pages[0].Length, 0);
  EXPECT_EQ(role_.WornSlots[5].ItemId, 100);
  // Of the seven items listed, 999 has no page and 100 moved to the worn slot, which leaves five.
  EXPECT_EQ(role_.ItemCount, 5);
  EXPECT_EQ(role_.Strength, 44);
  EXPECT_EQ(role_.Morality, 0);
  EXPECT_EQ(role_.ExperienceOverflows, 2);
}

// The record's account bytes at 71 and 72: the enter-game message switches
// game-master mode; every role record sets the privileged-account flag.
TEST_F(RoleInventoryTest, TheAccountBytesSetGameMasterModeAndThePrivilegedAccount) {
  std::string record = Record();
  record[71] = 1;
  record[72] = 1;
  // A role message has 50 bytes before the record. The enter-game message has the item list and 45
  // bytes of worn pieces before it and 22 bytes after it.
  role_.LoadRoleMessage(std::string(50, '\0') + record);
  EXPECT_EQ(PrivilegedAccount, 1);
  EXPECT_EQ(GameMasterMode, 0) << "only the enter-game message switches the mode";
  role_.LoadFullRoleMessage(ItemList({}) + std::string(45, '\0') + record + std::string(22, '\0'));
  EXPECT_EQ(GameMasterMode, 1);
  record[71] = 0;
  record[72] = 0;
  // Zero bytes switch both flags off again, so a second login does not inherit them from the
  // first.
  role_.LoadFullRoleMessage(ItemList({}) + std::string(45, '\0') + record + std::string(22, '\0'));
  EXPECT_EQ(GameMasterMode, 0);
  EXPECT_EQ(PrivilegedAccount, 0);
}

TEST_F(RoleInventoryTest, ACutOrRefusedMessageKeepsWhatWasReadBeforeIt) {
  std::string refused = Record(50);
  refused[160] = static_cast<char>(0xD0);
  // 0x87D0 is 34,768; less 2000 that is 32,768, one more than a signed 16-bit value holds.
  refused[161] = static_cast<char>(0x87);  // morality 34,768
  const struct {
    const char* what;
    std::string body;
    int32_t page2, page4;
    uint8_t strength;
    int16_t morality;  // 7 where the record did not reach it or refused it
  } cases[] = {
      {"record cut in its extended part", ItemList({200, 300}) + Record(50).substr(0, 878), 1, 1, 50, 0},
      {"morality refused", ItemList({200, 300}) + refused, 1, 1, 50, 7},
      {"item list cut", ItemList({200, 300}).substr(0, 9), 1, 0, 9, 7},
  };
  // The cut list has 9 bytes: the count, the whole record of item 200 and two bytes of the next.
  // Page 2 therefore gets its item, page 4 stays empty and the strength keeps its 9. The record
  // that lacks its last byte has already delivered strength and morality.
  for (const auto& c : cases) {
    role_.ClearInventory();
    role_.AppendItem(1, 100, 1, 0);
    role_.Strength = 9;
    role_.Morality = 7;
    EXPECT_THROW(role_.LoadInventoryMessage(c.body), RangeError) << c.what;
    EXPECT_EQ(role_.Pages[0].Count, 0) << c.what;  // emptied first
    EXPECT_EQ(role_.Pages[1].Count, c.page2) << c.what;
    EXPECT_EQ(role_.Pages[3].Count, c.page4) << c.what;
    EXPECT_EQ(role_.Strength, c.strength) << c.what;
    EXPECT_EQ(role_.Morality, c.morality) << c.what;
  }
  role_.Strength = 9;
  EXPECT_THROW(role_.LoadRoleMessage(std::string(50, '\0') + refused), RangeError);
  EXPECT_EQ(role_.Strength, 50);
  // The 516th entry of a page is refused; the 515 before it stay.
  std::string many = Le(516, 2);
  for (int i = 0; i < 516; ++i) many += Le(200, 2) + Le(i, 2) + Le(0, 1);
  EXPECT_THROW(role_.LoadInventoryMessage(many + Record()), RangeError);
  EXPECT_EQ(role_.Pages[1].Count, 515);

  // Loading an inventory also empties the worn slots, which is why this piece is gone afterwards.
  role_.WornSlots[2].ItemId = 100;
  role_.LoadInventoryMessage(ItemList({200, 999, 300}) + Record(50));
  EXPECT_EQ(role_.Pages[0].Count, 0);
  EXPECT_EQ(role_.Pages[1].Count, 1);
  EXPECT_EQ(role_.Pages[3].Count, 1);
  EXPECT_EQ(role_.ItemCount, 2);
  EXPECT_EQ(role_.WornSlots[2].ItemId, 0);
  EXPECT_EQ(role_.Strength, 50);
  EXPECT_EQ(role_.Morality, 0);
}

TEST_F(RoleInventoryTest, AddChangeAndReleaseEntries) {
  // Holes are filled first; 515 held in all refuses even with holes.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(role_.AddItem(200, static_cast<uint16_t>(i), 0, 0), 1);
  // Makes a hole by hand and keeps both counts in step with it, as the next add relies on them.
  // The length stays 3 because the hole is reused.
  role_.Pages[1].Entries[1].ItemId = 0;
  --role_.Pages[1].Count;
  --role_.ItemCount;
  EXPECT_EQ(role_.AddItem(200, 9, 0, 0), 1);
  EXPECT_EQ(role_.Pages[1].Entries[1].SecondKey, 9);
  EXPECT_EQ(role_.Pages[1].Length, 3);
  EXPECT_EQ(role_.LastAddPage, 2);
  EXPECT_EQ(role_.AddItem(999, 0, 0, 0), 0);  // no page
  role_.Pages[1].Entries[0].ItemId = 0;
  role_.ItemCount = 515;
  EXPECT_EQ(role_.AddItem(200, 1, 0, 0), 0);
  role_.ClearInventory();

  // -3: two free entries and the quick-bar one go, the reserved ones stay.
  const uint8_t states[] = {21, 0, 20, 21, 0, 17};
  for (uint8_t s : states) role_.AddItem(300, 1, 2, s);
  // Points at entry 2, the one in state 20. When that entry is used up, the quick slot has to be
  // cleared with it.
  role_.QuickSlots[4] = QuickItemSlot{300, 1, 2, 1, 2, 0, 1};
  role_.ChangeItemCount(300, -3, 1);
  const uint16_t left[] = {300, 0, 0, 300, 0, 300};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(role_.Pages[3].Entries[i].ItemId, left[i]) << i;
  EXPECT_EQ(role_.QuickSlots[4].ItemId, 0);
  EXPECT_EQ(role_.Pages[3].Count, 3);
  EXPECT_EQ(role_.ItemCount, 3);
  // Five are asked for and three are left. The two reserved entries go, the one in state 17 stays,
  // and the shortfall is not an error.
  role_.ChangeItemCount(300, -5, 1);  // then the reserved ones, never state 17
  EXPECT_EQ(role_.Pages[3].Count, 1);
  EXPECT_EQ(role_.Pages[3].Entries[5].ItemId, 300);

  role_.AddItem(40331, 1, 2, 0x84);
  // The state asked for is compared with the low 7 bits, so 0x84 answers to 4 and not to 17.
  // Freeing it keeps bit 7, unlike the waist slot's confirmation.
  EXPECT_EQ(role_.ReleaseItemState(40331, 1, 2, 17), 0);
  EXPECT_EQ(role_.ReleaseItemState(40331, 1, 2, 4), 1);
  EXPECT_EQ(role_.Pages[2].Entries[0].State, 0x80);
}

TEST_F(RoleInventoryTest, StateTestsReadTheLowSevenBitsAndAPendingChangeHoldsCountedPieces) {
  // A valued entry (bit 7) is free, on the bar or reserved all the same.
  for (uint8_t s : {uint8_t{0x80}, uint8_t{0x80 | 20}, uint8_t{0x80 | 21}}) role_.AddItem(300, 1, 2, s);
  role_.QuickSlots[1] = QuickItemSlot{300, 1, 2, 1, 1, 0, 1};
  role_.ChangeItemCount(300, -3, 1);
  EXPECT_EQ(role_.Pages[3].Count, 0);
  EXPECT_EQ(role_.QuickSlots[1].ItemId, 0);

  // A piece of the special kind counted to 1000 stays while a worn slot waits.
  const ScopedItems special{{23053, 34}};
  const struct {
    uint16_t key;
    uint8_t extra;
    bool held;
  } cases[] = {{1000, 5, true}, {7, 232, true}, {3, 232, false}, {2, 232, false}};
  for (const auto& c : cases) {
    role_.ClearInventory();
    role_.AddItem(23053, c.key, c.extra, 0);
    // A worn slot in state 18 is a change still waiting for its answer. The rows marked as held
    // are refused while it waits and can be removed once the state is back to 0.
    role_.WornSlots[4].State = 18;
    EXPECT_EQ(role_.RemoveItem(23053, c.key, 0, c.extra), !c.held) << c.key << "/" << int{c.extra};
    role_.WornSlots[4].State = 0;
    if (c.held) { EXPECT_TRUE(role_.RemoveItem(23053, c.key, 0, c.extra)); }
  }
}

TEST_F(RoleInventoryTest, ExtraByteAndSecondKeyUpdatesFindTheirEntry) {
  Tgk_Cursor cursor;
  GameCursor = &cursor;
  Tgk_GameSet settings;
  GameSettings = &settings;
  settings.ShortcutPageNumber = 2;
  // Three entries share one triple and differ in state alone, so the order of the updates below
  // shows which state is preferred. An updated entry has a new extra byte and no longer matches
  // the next call.
  for (uint8_t state : {0, 20, 4}) {
    role_.AppendItem(3, 40331, 5, 9);
    role_.Pages[2].Entries[role_.Pages[2].Length - 1].State = state;
  }
  role_.Pages[2].Entries[2].State = 0x84;
  // The held tool (state 4) goes first and is freed, bit 7 kept.
  role_.UpdateItemExtra(40331, 5, 9, 8);
  EXPECT_EQ(role_.Pages[2].Entries[2].Extra, 8);
  EXPECT_EQ(role_.Pages[2].Entries[2].State, 0x80);
  // Then the quick-slot entry, with the cursor's quick slot.
  cursor.QuickSlot = 3;
  role_.QuickSlots[3] = QuickItemSlot{40331, 5, 9, 1, 1, 1, 2};
  role_.UpdateItemExtra(40331, 5, 9, 7);
  EXPECT_EQ(role_.Pages[2].Entries[1].Extra, 7);
  EXPECT_EQ(role_.QuickSlots[3].Extra, 7);
  EXPECT_EQ(settings.ShortcutPageTable[1][3].Extra, 7);
  // Then the free one.
  role_.UpdateItemExtra(40331, 5, 9, 6);
  EXPECT_EQ(role_.Pages[2].Entries[0].Extra, 6);

  role_.WornSlots[5] = WornItemSlot{100, 3, 1, 0};
  role_.AppendItem(1, 100, 3, 1);
  // The worn piece is preferred to the page entry with the same triple. Its key is then 44, so the
  // second call no longer matches it and reaches the page.
  role_.UpdateItemSecondKey(100, 3, 1, 44);
  EXPECT_EQ(role_.WornSlots[5].SecondKey, 44);
  EXPECT_EQ(role_.Pages[0].Entries[0].SecondKey, 3);
  role_.UpdateItemSecondKey(100, 3, 1, 45);
  EXPECT_EQ(role_.Pages[0].Entries[0].SecondKey, 45);
  // The cursor is local to this test and TearDown does not reset this global, so it is cleared
  // here.
  GameCursor = nullptr;
}

}  // namespace
