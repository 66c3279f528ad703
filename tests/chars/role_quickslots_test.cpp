// The quick item slots and the settings' shortcut pages behind them.
#include <gtest/gtest.h>

#include <memory>

#include "chars/gk_role.h"
#include "platform/errors.h"
#include "scoped_items.h"
#include "stage/gk_gameset.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_commandform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_itemform.h"
#include "windows/gk_noteform.h"

namespace {

// Runs the role together with a real control bar, settings and cursor, because a slot change
// touches up to four places: the role's QuickSlots, the shortcut page in the settings, the state
// of the inventory entry and the page number. The settings hold 50 pages of 8 slots, and
// LoadShortcutPage copies the current one to the role. An entry shown on the bar is in state 20
// and goes back to 0 when released. Tests therefore fill the settings first and then call Show.
class QuickSlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameSettings = &settings_;
    OwnRole = role_.get();
    GameCursor = &cursor_;
    // These three objects belong to their globals and are deleted in TearDown; the settings, role
    // and cursor are members that the globals borrow.
    CommandBar = new Tgk_CommandForm();
    MessageLog = new Tgk_NoteForm();
    GameMenuHandler = new Tgk_MenuHandler();
    bar_ = std::make_unique<Tgk_ControlForm>();
    ControlBar = bar_.get();
  }
  void TearDown() override {
    // The global is cleared before the bar is destroyed, so nothing can reach it through
    // ControlBar in between.
    ControlBar = nullptr;
    bar_.reset();
    delete CommandBar;
    CommandBar = nullptr;
    delete MessageLog;
    MessageLog = nullptr;
    delete GameMenuHandler;
    GameMenuHandler = nullptr;
    GameCursor = nullptr;
    OwnRole = nullptr;
    GameSettings = nullptr;
    InventoryWindow = nullptr;
  }
  // Appends an item on its page; the index of the new entry.
  int32_t Give(int page, uint16_t id, uint16_t key = 0, uint8_t extra = 0) {
    role_->AppendItem(page, id, key, extra);
    return role_->Pages[page - 1].Length - 1;
  }
  InventoryEntry& Entry(int page, int32_t index) { return role_->Pages[page - 1].Entries[index]; }
  // Pages count from 1 and slots from 0. The fields of a QuickItemSlot in the tables below are
  // item id, second key, extra, active, entry index, tool flag and page.
  QuickItemSlot& Shortcut(int page, int slot) {
    return settings_.ShortcutPageTable[static_cast<size_t>(page - 1)][static_cast<size_t>(slot)];
  }
  // Writes to the settings alone; the role's slots change when Show loads the page.
  void FillPage(int page, uint16_t id = 40001) {
    for (int slot = 0; slot < 8; ++slot) Shortcut(page, slot).ItemId = id;
  }
  void Show(int page) {
    settings_.ShortcutPageNumber = static_cast<int16_t>(page);
    bar_->LoadShortcutPage();
  }
  int16_t Page() const { return settings_.ShortcutPageNumber; }

  // Page-1 items, page-3 tools and plain page-3 items.
  ScopedItems items_{{100, 1},   {16013, 1},  {45001, 35}, {45005, 35}, {48005, 20},
                     {48036, 20}, {40001, 20}, {54001, 20}, {11178, 1}};
  Tgk_GameSet settings_;
  std::unique_ptr<Tgk_Role> role_ = std::make_unique<Tgk_Role>();
  Tgk_Cursor cursor_;
  std::unique_ptr<Tgk_ControlForm> bar_;
};

TEST_F(QuickSlotTest, PuttingAnEntryOnTheBarFillsTheFirstEmptySlotAndItsShortcut) {
  const int32_t a = Give(1, 100, 4, 9);
  const int32_t b = Give(1, 100, 5, 9);
  Show(2);
  // The return value is the slot used. Both entries have the same id but differ in their key, so
  // the second takes a slot of its own.
  EXPECT_EQ(role_->PutOnQuickSlot(1, a), 0);
  EXPECT_EQ(role_->PutOnQuickSlot(1, b), 1);
  const QuickItemSlot& q = role_->QuickSlots[1];
  EXPECT_EQ(q.ItemId, 100);
  EXPECT_EQ(q.SecondKey, 5);
  EXPECT_EQ(q.Extra, 9);
  EXPECT_EQ(q.Active, 1);
  EXPECT_EQ(q.EntryIndex, b);
  EXPECT_EQ(q.Page, 2);
  EXPECT_EQ(Entry(1, b).State, 20);
  EXPECT_EQ(Shortcut(2, 1), q);
}

TEST_F(QuickSlotTest, PageThreeToolFlagFollowsTheItem) {
  const struct {
    uint16_t id;
    uint8_t before;
    // 45001 and 48005 set the flag, while 45005 and 40001 leave it as the slot had it, which is
    // why both old values are tried for them.
    uint8_t after;
  } cases[] = {{45001, 0, 1}, {45005, 0, 0}, {45005, 1, 1}, {48005, 0, 1}, {40001, 1, 1}, {40001, 0, 0}};
  for (const auto& c : cases) {
    role_->ClearInventory();
    settings_.ClearShortcutPages();
    Shortcut(1, 0).ToolFlag = 0;
    role_->QuickSlots[0].ToolFlag = c.before;
    const int32_t e = Give(3, c.id);
    EXPECT_EQ(role_->PutOnQuickSlot(3, e), 0) << c.id;
    EXPECT_EQ(role_->QuickSlots[0].ToolFlag, c.after) << c.id << " was " << int{c.before};
    EXPECT_EQ(Shortcut(1, 0).ToolFlag, 0) << "the settings do not take the tool flag";
  }
  // Slot 0 is still taken by the last row, so the next item lands in slot 1, whose old flag must
  // be cleared.
  role_->QuickSlots[1].ToolFlag = 1;
  EXPECT_EQ(role_->PutOnQuickSlot(1, Give(1, 100)), 1);
  EXPECT_EQ(role_->QuickSlots[1].ToolFlag, 0) << "pages 1, 2 and 4 never show tools";
}

TEST_F(QuickSlotTest, AFullBarTurnsToTheNextPageAndFromPageFiftyToAFreeOne) {
  FillPage(7);
  Show(7);
  const int32_t e = Give(1, 100);
  // Slot 0 is that of page 8: the full page 7 makes the bar turn before the entry is placed.
  EXPECT_EQ(role_->PutOnQuickSlot(1, e), 0);
  EXPECT_EQ(Page(), 8);
  EXPECT_EQ(Shortcut(8, 0).ItemId, 100);
  EXPECT_EQ(Shortcut(7, 0).ItemId, 40001) << "page 7 is kept";

  for (int page = 1; page <= 50; ++page) FillPage(page);
  // The one gap lies behind the current page, so it is found just if the search from page 50
  // starts over at the front.
  Shortcut(3, 5).ItemId = 0;
  Show(50);
  EXPECT_EQ(role_->PutOnQuickSlot(1, Give(1, 100)), 5);
  EXPECT_EQ(Page(), 3);
  EXPECT_EQ(Shortcut(3, 5).ItemId, 100);
}

TEST_F(QuickSlotTest, NothingIsPlacedWhenEveryPageIsFullOrTheEntryEmpty) {
  for (int page = 1; page <= 50; ++page) FillPage(page);
  Show(48);
  const int32_t e = Give(1, 100);
  // The answer 0 is also the number of the first slot, so the entry's state, still 0, is what
  // tells that nothing was placed.
  EXPECT_EQ(role_->PutOnQuickSlot(1, e), 0);
  EXPECT_EQ(Entry(1, e).State, 0);
  EXPECT_EQ(Page(), 50) << "the bar went through to page 50";

  settings_.ClearShortcutPages();
  Show(1);
  Entry(1, e).ItemId = 0;
  EXPECT_EQ(role_->PutOnQuickSlot(1, e), 0);
  EXPECT_EQ(role_->QuickSlots[0].ItemId, 0);
  // Quick slots take entries from pages 1 to 4. Index 515 and slot 8 each lie outside their
  // ranges.
  EXPECT_THROW(role_->PutOnQuickSlot(5, 0), RangeError);
  EXPECT_THROW(role_->PutOnQuickSlot(1, 515), RangeError);
  EXPECT_THROW(role_->SetQuickSlot(8, 1, 0), RangeError);
}

TEST_F(QuickSlotTest, WithoutTheBarAFullPageTakesNothing) {
  // Turning the page is the work of the control bar, so without it a full bar has no way out and
  // the page number stays at 1.
  ControlBar = nullptr;
  for (int slot = 0; slot < 8; ++slot) role_->QuickSlots[slot].ItemId = 40001;
  const int32_t e = Give(1, 100);
  EXPECT_EQ(role_->PutOnQuickSlot(1, e), 0);
  EXPECT_EQ(Entry(1, e).State, 0);
  EXPECT_EQ(Page(), 1);
}

TEST_F(QuickSlotTest, SettingASlotReleasesWhatItShowed) {
  const int32_t a = Give(1, 100, 1);
  const int32_t b = Give(1, 100, 2);
  role_->SetQuickSlot(4, 1, a);
  EXPECT_EQ(Entry(1, a).State, 20);
  // The slot still shows entry a, which must go back to state 0 before b takes its place, or it
  // would stay bound to a bar that no longer shows it.
  role_->SetQuickSlot(4, 1, b);
  EXPECT_EQ(Entry(1, a).State, 0);
  EXPECT_EQ(Entry(1, b).State, 20);
  EXPECT_EQ(Shortcut(1, 4).SecondKey, 2);
  // Entry b has index 1, but SetQuickSlot leaves the field at 0, whereas PutOnQuickSlot stores the
  // index for page 1 too.
  EXPECT_EQ(role_->QuickSlots[4].EntryIndex, 0) << "pages other than 3 leave the index";

  const int32_t tool = Give(3, 48036);
  role_->SetQuickSlot(2, 3, tool);
  EXPECT_EQ(role_->QuickSlots[2].ToolFlag, 1);
  EXPECT_EQ(role_->QuickSlots[2].EntryIndex, tool);
  EXPECT_EQ(Shortcut(1, 2).EntryIndex, tool) << "48036 writes its index into the shortcut too";
}

TEST_F(QuickSlotTest, ClearingSlotsReleasesEntriesAndTurnsAnEmptyBar) {
  const int32_t a = Give(1, 100);
  const int32_t b = Give(1, 100);
  role_->PutOnQuickSlot(1, a);
  role_->PutOnQuickSlot(1, b);
  // Slot 1 is still in use, so the bar stays on page 1. Clearing that one as well turns it to page
  // 2.
  role_->ClearQuickSlot(0);
  EXPECT_EQ(Entry(1, a).State, 0);
  EXPECT_EQ(Page(), 1);
  role_->ClearQuickSlot(9);  // ignored
  role_->ClearQuickSlot(1);
  EXPECT_TRUE(role_->AllQuickSlotsEmpty());
  EXPECT_EQ(Page(), 2) << "the last used slot emptied turns the bar";

  // A tool slot whose entry moved away is released by searching the item.
  Show(1);
  const int32_t t = Give(3, 45001);
  const int32_t u = Give(3, 45001);
  role_->PutOnQuickSlot(3, t);
  // Plays the moved entry: the slot still points at t, but the entry in state 20 is now u, and
  // that one has to be released.
  Entry(3, t).State = 0;
  Entry(3, u).State = 20;
  role_->ClearQuickSlot(0);
  EXPECT_EQ(Entry(3, u).State, 0);
  EXPECT_EQ(role_->QuickSlots[0].ToolFlag, 0);
}

TEST_F(QuickSlotTest, SwappingKeepsThePageAndLetsGoOfAHeldTool) {
  role_->PutOnQuickSlot(3, Give(3, 45001));
  role_->PutOnQuickSlot(1, Give(1, 100));
  // A wrong page number is planted to show that the swap writes the current page into both slots
  // instead of carrying it along.
  role_->QuickSlots[1].Page = 9;
  cursor_.QuickSlot = 1;
  cursor_.Mode = 7;
  role_->SwapQuickSlots(0, 1);
  EXPECT_EQ(role_->QuickSlots[0].ItemId, 100);
  EXPECT_EQ(role_->QuickSlots[1].ItemId, 45001);
  EXPECT_EQ(role_->QuickSlots[1].ToolFlag, 1);
  EXPECT_EQ(role_->QuickSlots[0].Page, 1);
  EXPECT_EQ(role_->QuickSlots[1].Page, 1);
  EXPECT_EQ(cursor_.Mode, 0) << "the held tool was let go";
  // Slot 0 now holds item 100, so the second swap starts from a slot without a tool and the cursor
  // keeps its mode.
  cursor_.Mode = 7;
  role_->SwapQuickSlots(0, 1);
  EXPECT_EQ(cursor_.Mode, 7) << "slot 0 shows no tool";
}

TEST_F(QuickSlotTest, FindingAShortcutEmptiesItAndTurnsToItsPage) {
  Shortcut(4, 2) = QuickItemSlot{100, 1, 2, 1, 30, 0, 4};
  Shortcut(6, 3) = QuickItemSlot{16013, 1, 2, 1, 30, 0, 6};
  Show(6);
  EXPECT_EQ(role_->FindInShortcutPages(100, 1, 2, 31), -1) << "another entry index";
  // A match on the page being shown returns its number and empties the shortcut, but leaves the
  // role's quick slot as it was.
  EXPECT_EQ(role_->FindInShortcutPages(16013, 1, 2, 99), 6) << "16013 matches whatever its index";
  EXPECT_EQ(Shortcut(6, 3), QuickItemSlot{});
  EXPECT_EQ(role_->QuickSlots[3].ItemId, 16013) << "the quick slot is the caller's";

  const int32_t e = Give(1, 100, 1, 2);
  Entry(1, e).State = 20;
  // Here -1 does not mean that nothing was found. The shortcut lay on page 4, so the bar was
  // turned there, the slot cleared and the entry released.
  EXPECT_EQ(role_->FindInShortcutPages(100, 1, 2, 30), -1) << "found on another page";
  EXPECT_EQ(Page(), 4);
  EXPECT_EQ(Shortcut(4, 2), QuickItemSlot{});
  EXPECT_EQ(role_->QuickSlots[2].ItemId, 0);
  EXPECT_EQ(Entry(1, e).State, 0);
}

TEST_F(QuickSlotTest, AnItemLeavingTheInventoryLeavesTheBar) {
  // The shortcut has entry index 5. 16013 goes whatever the index, 45001 needs the tool flag and
  // the same index, 54001 needs the index alone, and 40001 stays even when the index fits.
  const struct {
    uint16_t id;
    uint8_t tool;
    int32_t index;
    bool cleared;
  } cases[] = {{16013, 0, 77, true}, {45001, 1, 5, true}, {45001, 0, 5, false}, {45001, 1, 6, false},
               {54001, 0, 5, true},  {54001, 0, 6, false}, {40001, 0, 5, false}};
  for (const auto& c : cases) {
    settings_.ClearShortcutPages();
    Shortcut(1, 0) = QuickItemSlot{c.id, 3, 4, 1, 5, c.tool, 1};
    Shortcut(1, 1).ItemId = 40001;  // keeps the bar on its page
    Show(1);
    role_->ClearQuickSlotOfItem(c.id, 3, 4, c.index);
    EXPECT_EQ(role_->QuickSlots[0].ItemId == 0, c.cleared) << c.id << " tool " << int{c.tool} << " at " << c.index;
  }
}

TEST_F(QuickSlotTest, RemovingFromThePagesStopsAfterCount) {
  Shortcut(2, 1).ItemId = 100;
  Shortcut(5, 0).ItemId = 100;
  Shortcut(9, 7).ItemId = 100;
  Shortcut(9, 6).ItemId = 40001;
  // Pages are searched from the front, so the matches on pages 2 and 5 use up the count of 2 and
  // page 9 is not reached.
  role_->RemoveFromShortcutPages(100, 2);
  EXPECT_EQ(Shortcut(2, 1).ItemId, 0);
  EXPECT_EQ(Shortcut(5, 0).ItemId, 0);
  EXPECT_EQ(Shortcut(9, 7).ItemId, 100);
  // 255 stands for no slot, so the cursor does not go on pointing at one that was emptied.
  EXPECT_EQ(cursor_.QuickSlot, 255);
  EXPECT_EQ(role_->QuickSlots[7].ItemId, 0);

  role_->RemoveFromShortcutPages(100, 5);
  EXPECT_EQ(Shortcut(9, 7).ItemId, 0);
  EXPECT_EQ(Page(), 50) << "fewer matches than asked: the bar ends on page 50";
  EXPECT_EQ(Shortcut(9, 6).ItemId, 40001);

  // Items that differ per entry go only when selected in the inventory window.
  Tgk_ItemForm window;
  InventoryWindow = &window;
  Shortcut(3, 0) = QuickItemSlot{11178, 1, 7, 1, 0, 0, 3};
  Shortcut(3, 1) = QuickItemSlot{11178, 2, 7, 1, 0, 0, 3};
  window.SelectedItemId = 11178;
  window.SelectedSecondKey = 2;
  window.SelectedExtra = 7;
  // Both shortcuts have the same id; the selected key 2 and extra 7 pick the second, although the
  // first comes earlier.
  role_->RemoveFromShortcutPages(11178, 1);
  EXPECT_EQ(Shortcut(3, 0).ItemId, 11178);
  EXPECT_EQ(Shortcut(3, 1).ItemId, 0);
}

TEST_F(QuickSlotTest, ToolSlotsRefreshAndCountDown) {
  const int32_t t = Give(3, 45001, 8, 40);
  // The slot knows just its entry index and tool flag; refreshing looks the entry up on page 3 and
  // copies id and extra from it.
  role_->QuickSlots[2] = QuickItemSlot{0, 0, 0, 0, static_cast<uint16_t>(t), 1, 1};
  role_->RefreshQuickSlot(2);
  EXPECT_EQ(role_->QuickSlots[2].ItemId, 45001);
  EXPECT_EQ(role_->QuickSlots[2].Extra, 40);
  EXPECT_EQ(Entry(3, t).State, 20);
  role_->QuickSlots[3] = QuickItemSlot{0, 0, 0, 0, 600, 1, 1};
  EXPECT_THROW(role_->RefreshQuickSlot(3), RangeError);
  // 255 is accepted and ignored, while a slot with the entry index 600 throws.
  role_->RefreshQuickSlot(255);

  role_->QuickSlots[0] = QuickItemSlot{100, 1, 3, 1, 0, 0, 1};
  role_->QuickSlots[1] = QuickItemSlot{100, 1, 1, 1, 0, 0, 1};
  role_->DecrementQuickSlotExtra(100, 1, 3);
  // The extra byte is part of the match, so this call meets slot 1 and not slot 0, which is at 2
  // by now. Going from 1 to 0 empties the slot.
  role_->DecrementQuickSlotExtra(100, 1, 1);
  EXPECT_EQ(role_->QuickSlots[0].Extra, 2);
  EXPECT_EQ(role_->QuickSlots[0].ItemId, 100);
  EXPECT_EQ(role_->QuickSlots[1].ItemId, 0);
}

TEST_F(QuickSlotTest, ShortcutPageEditsOutsideTheBar) {
  FillPage(1);
  FillPage(2);
  // Pages 1 and 2 are full, so the item goes to the first slot of page 3 without the bar leaving
  // page 1.
  AddToShortcutBar(100, 4, 5);
  EXPECT_EQ(Shortcut(3, 0).ItemId, 100);
  EXPECT_EQ(Shortcut(3, 0).SecondKey, 4);
  EXPECT_EQ(Page(), 1);
  EXPECT_EQ(role_->QuickSlots[0].ItemId, 40001) << "the current page was reloaded";

  for (int page = 1; page <= 50; ++page) FillPage(page);
  // An emptied slot serves as a marker: a reload would bring 40001 back from the settings.
  role_->QuickSlots[0].ItemId = 0;
  AddToShortcutBar(100, 4, 5);
  EXPECT_EQ(role_->QuickSlots[0].ItemId, 0) << "all 400 taken: nothing, no reload";

  settings_.ClearShortcutPages();
  Shortcut(7, 4) = QuickItemSlot{100, 1, 1, 1, 3, 1, 7};
  Shortcut(7, 2) = QuickItemSlot{100, 2, 2, 1, 3, 0, 7};
  Shortcut(9, 0) = QuickItemSlot{100, 3, 3, 1, 3, 0, 9};
  // Removes one shortcut, the first in page and slot order: slot 2 of page 7 comes before slot 4,
  // and page 9 is left alone. An id that is not listed changes nothing.
  RemoveShortcutItem(100);
  EXPECT_EQ(Shortcut(7, 2), QuickItemSlot{});
  EXPECT_EQ(Shortcut(7, 4).ItemId, 100);
  EXPECT_EQ(Shortcut(9, 0).ItemId, 100);
  RemoveShortcutItem(101);

  Shortcut(1, 3).ItemId = 40001;
  EmptyShortcutPages();
  for (int page = 1; page <= 50; ++page)
    for (int slot = 0; slot < 8; ++slot) EXPECT_EQ(Shortcut(page, slot).ItemId, 0) << page << "/" << slot;
}

}  // namespace
