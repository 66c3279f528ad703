// The inventory window with its slots, the item pop-up, the shared item
// checks and the martial-arts window, on the own role with a small item
// table.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "chars/role_items_fixture.h"
#include "features/arts/qel_highlevelskill.h"
#include "res/const_texts.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_cursor.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "features/events/dov_laba.h"
#include "features/events/dov_showmap.h"
#include "features/events/mir_bonus.h"
#include "features/family/mir_childmanager.h"
#include "features/orgs/gk_group.h"
#include "ui/mir_form.h"
#include "windows/gk_itemchecks.h"
#include "windows/item_use.h"
#include "windows/world_click_callbacks.h"
#include "windows/gk_itemimage.h"
#include "windows/gk_iteminfoform.h"
#include "windows/gk_wugonform.h"
#include "windows/vrn_kfmanager.h"

namespace {

// Puts a menu handler, an item pop-up and an 800 by 600 screen under the inventory window. The
// role, window, bar, scene, ground and log that the tests use come from the base fixture.
class ItemWindowsTest : public RoleItemsTest {
 protected:
  ItemWindowsTest() {
    // The code under test reaches the handler and the pop-up through these globals, so both must
    // be set before a test renders or hovers.
    GameMenuHandler = &handler;
    ItemInfoPopup = &popup;
    handler.Target = &screen;
    window.SetVisible(true);
  }
  // This body runs before the members are destroyed, and the members go before the base fixture
  // does. Clearing the pointers here means the base teardown finds null instead of a dead handler,
  // pop-up or screen.
  ~ItemWindowsTest() override {
    handler.Target = nullptr;
    ItemInfoPopup = nullptr;
    GameMenuHandler = nullptr;
  }
  // Fills page 1 with n swords.
  void FillPage1(int32_t n) {
    // Keys count from 1, so entry i carries key i + 1. Tests use that to tell which entry a slot
    // shows.
    for (int32_t i = 0; i < n; ++i) role.AppendItem(1, 11001, static_cast<uint16_t>(i + 1), 50);
  }
  // One frame of the window with the mouse at (x, y).
  void Frame(int32_t x = 0, int32_t y = 0) {
    // The mouse position has to be on the handler before Render, which receives nothing but the
    // handler.
    handler.MouseX = x;
    handler.MouseY = y;
    window.Render(handler);
  }
  Tgk_MenuHandler handler;
  Tgk_ItemInfoForm popup;
  Surface screen{800, 600};
};

// ---- the window ----

TEST_F(ItemWindowsTest, ScrollRangesFollowThePages) {
  window.RefreshScroll();
  EXPECT_EQ(window.LastRow[0], 0);
  EXPECT_EQ(window.ScrollBar->Enabled, 0) << "an empty page cannot scroll";
  Frame();
  for (Tgk_ItemImage* s : window.Slots) EXPECT_TRUE(s->Empty) << s->Tag;

  FillPage1(6);
  window.RefreshScroll();
  // A row holds five entries and the last row is the one with the last entry: entry 5 of six lies
  // in row 5 / 5 = 1.
  EXPECT_EQ(window.LastRow[0], 1);
  EXPECT_EQ(window.ScrollBar->Enabled, 1);
  window.ScrollBar->SetPosition(1);
  // The handler of the scroll bar is called by hand, so that the window takes over row 1 before
  // the next frame. Slot 0 then starts at entry 1 * 5 = 5, and slot 1 would be entry 6, past the
  // length.
  window.ScrollChange();
  Frame();
  EXPECT_EQ(window.Slots[0]->GetSlotEntry(0).SecondKey, 6);  // entry 5
  EXPECT_FALSE(window.Slots[0]->Empty);
  EXPECT_TRUE(window.Slots[1]->Empty);

  // The page shrinks below the shown row: the next refresh clamps it.
  role.Pages[0].Length = 3;
  // The window still stands on row 1 from the scrolling above. With three entries the last row is
  // 0, so the refresh has to pull FirstRow back as well as shrink the range.
  window.RefreshScroll();
  EXPECT_EQ(window.FirstRow[0], 0);
}

TEST_F(ItemWindowsTest, EntriesPastThePageLengthShowEmpty) {
  // The last rows of a long page reach past the 515 entries a page holds.
  role.Pages[0].Length = 503;
  role.Pages[0].Entries[502].ItemId = 11001;
  window.RefreshScroll();
  // The row is set directly, without the scroll bar, to put the page at its far end: entry 502
  // lies in row 502 / 5 = 100.
  window.FirstRow[0] = window.LastRow[0];
  EXPECT_EQ(window.FirstRow[0], 100);
  // A slot finds its entry as row * 5 + slot, here 100 * 5 + 2 = 502. Slot 3 asks for entry 503,
  // the first one past the length, and slot 19 asks for 519, which is past the array too and must
  // still read as empty.
  EXPECT_EQ(window.Slots[2]->GetSlotEntry(2).ItemId, 11001);
  EXPECT_EQ(window.Slots[3]->GetSlotEntry(3).ItemId, 0);
  EXPECT_EQ(window.Slots[19]->GetSlotEntry(19).ItemId, 0);  // entry 519
}

TEST_F(ItemWindowsTest, ShopMapsForceTheFirstTab) {
  // 1752 is the neighbour just outside the range: it keeps tab 3, while 1750 and 1751 are put back
  // to tab 1.
  for (int32_t map : {1750, 1751, 1752}) {
    Own().MapNumber = static_cast<uint16_t>(map);
    window.Tag = 3;
    // The tab is forced while the window is drawn, so CurrentTab is read after a frame and not
    // straight after setting Tag.
    Frame();
    EXPECT_EQ(window.CurrentTab(), map == 1752 ? 3 : 1) << map;
  }
}

TEST_F(ItemWindowsTest, EntriesOnTheQuickBarShowEmpty) {
  FillPage1(1);
  // State 20 hides the entry although its item id stays in the page. The slot looks at the state
  // again on each frame, so putting it back to 0 needs no new RefreshScroll.
  role.Pages[0].Entries[0].State = 20;
  window.RefreshScroll();
  Frame();
  EXPECT_TRUE(window.Slots[0]->Empty);
  EXPECT_EQ(window.Slots[0]->PicId, 0);
  role.Pages[0].Entries[0].State = 0;
  Frame();
  EXPECT_FALSE(window.Slots[0]->Empty);
  EXPECT_EQ(window.Slots[0]->PicId, 11001);
}

TEST_F(ItemWindowsTest, ThePopUpOpensOnceAfterMoreThan400Ms) {
  FillPage1(1);
  window.RefreshScroll();
  Tgk_ItemImage& slot = *window.Slots[0];
  // The hover time starts at MouseEnter. At 200400 exactly 400 ms have passed, which is not
  // enough; 200401 makes 401 and opens the pop-up. Opening happens inside a frame, not in the
  // mouse event.
  At(200000);
  slot.MouseEnter(0, 0);
  At(200400);
  Frame();
  EXPECT_EQ(handler.Popup, nullptr);
  At(200401);
  Frame();
  EXPECT_EQ(handler.Popup, &popup);
  EXPECT_EQ(popup.ItemId, 11001);
  // Closing the pop-up from outside does not start the wait again. The slot has to be left and
  // entered for that, so the second opening is measured from 201000 and comes at 201401.
  handler.SetPopup(nullptr);
  At(201000);
  Frame();
  EXPECT_EQ(handler.Popup, nullptr) << "once per hover";
  slot.MouseLeave(0, 0);
  slot.MouseEnter(0, 0);
  At(201401);
  Frame();
  EXPECT_EQ(handler.Popup, &popup);
  slot.MouseLeave(0, 0);
  EXPECT_EQ(handler.Popup, nullptr);
}

// Leaving any item slot closes whatever pop-up the window manager shows,
// not only the item pop-up.
TEST_F(ItemWindowsTest, LeavingAnySlotClosesWhicheverPopUpIsOpen) {
  Tgk_Form other;
  const std::vector<std::pair<const char*, Tgk_GrBasic*>> slots = {
      {"inventory", window.Slots[0]}, {"equipment", window.EquipSlots[0]}, {"pocket", window.Pockets[0]}};
  for (const auto& [name, slot] : slots) {
    // Both the item pop-up and an unrelated form are tried on each kind of slot, because the slots
    // clear the handler's current pop-up without comparing it with their own.
    for (Tgk_GrBasic* shown : {static_cast<Tgk_GrBasic*>(&popup), static_cast<Tgk_GrBasic*>(&other)}) {
      handler.SetPopup(shown);
      slot->MouseEnter(0, 0);
      slot->MouseLeave(0, 0);
      EXPECT_EQ(handler.Popup, nullptr) << name << (shown == &other ? " with another pop-up" : " with the item pop-up");
    }
  }
  // The handler outlives this local form, so a queued show of it has to be taken out before the
  // form goes out of scope.
  handler.RemoveQueuedShow(&other);
}

TEST_F(ItemWindowsTest, DropsIntoTheWorldFollowTheGroundRoom) {
  // Give returns the entry's index in its page. The window stands on row 0, so the same number
  // also picks the slot.
  const int32_t i = Give(40001);
  window.Tag = 3;
  window.RefreshScroll();
  Tgk_ItemImage& slot = *window.Slots[static_cast<size_t>(i)];
  // 699 objects on the ground are already too many and 698 still leave room for one more. The
  // refused drop must leave the entry's state at 0, so that the same slot can be dropped again
  // below.
  ground.LiveCount = 699;
  window.ItemDropped(&slot, nullptr);
  EXPECT_TRUE(Noticed("地上物太多，暂时无法丢弃"));
  EXPECT_EQ(Entry(3, i).State, 0);
  ground.LiveCount = 698;
  window.ItemDropped(&slot, nullptr);
  // A dropped entry stays in the page and is marked with state 19.
  EXPECT_EQ(Entry(3, i).State, 19) << "dropped";
  bool sent = false;
  // Other messages may be in the queue as well, so the test looks for one whose first byte is 13
  // and does not compare the whole queue.
  for (const std::string& m : Drain()) sent = sent || (!m.empty() && static_cast<uint8_t>(m[0]) == 13);
  EXPECT_TRUE(sent);
}

TEST_F(ItemWindowsTest, DropTargetsDecideWhatHappens) {
  const int32_t i = Give(40001);
  window.Tag = 3;
  window.RefreshScroll();
  Tgk_ItemImage& slot = *window.Slots[static_cast<size_t>(i)];
  // The second argument is what the mouse was released on, and null stands for the open world.
  // With a target such as a character or a slot, the drop ends without a state change and without
  // a message.
  window.ItemDropped(&slot, &Own());
  window.ItemDropped(&slot, window.Slots[5]);
  EXPECT_EQ(Entry(3, i).State, 0) << "a character or another slot takes nothing";
  EXPECT_TRUE(Drain().empty());
  // Refusals come in their order.
  Own().AboardShip = 1;
  window.ItemDropped(&slot, nullptr);
  EXPECT_TRUE(Noticed("为维护公共卫生，请勿在船上乱丢东西"));
  StartFight(1);
  // The ship flag is cleared after the battle has started, so the battle alone can account for the
  // refusal that follows.
  Own().AboardShip = 0;
  window.ItemDropped(&slot, nullptr);
  EXPECT_EQ(Entry(3, i).State, 0) << "nothing while a battle runs";
}

TEST_F(ItemWindowsTest, GroundRoomByScene) {
  // Each limited scene appears twice, with the last count that has room and the first that has
  // none. Scene kind 1 takes its limit from the map number, 358 on map 1200 against 78 on 1201,
  // and kind 2 still has room at 5000.
  const struct {
    int32_t kind, map, count;
    bool room;
  } cases[] = {{0, 12, 698, true}, {0, 12, 699, false}, {1, 1200, 358, true}, {1, 1200, 359, false},
               {1, 1201, 78, true}, {1, 1201, 79, false}, {2, 12, 5000, true}};
  for (const auto& c : cases) {
    scene.SceneKind = c.kind;
    Own().MapNumber = static_cast<uint16_t>(c.map);
    ground.LiveCount = c.count;
    EXPECT_EQ(Tgk_ItemForm::GroundHasRoom(1), c.room) << c.kind << " " << c.map << " " << c.count;
  }
}

TEST_F(ItemWindowsTest, StudyManualThresholds) {
  Tgk_Cursor cursor;
  GameCursor = &cursor;
  // Every value except Essence starts high enough to pass, so each refusal below comes from the
  // single value the test lowers.
  role.LearningPoints = 5000;
  role.EssenceMax = 1000;
  role.SpiritMax = 500;
  role.Essence = 799;
  role.Spirit = 500;
  role.Skill15Level = 40;
  role.Experience = 5000000;
  EXPECT_FALSE(Tgk_ItemForm::CheckStudyManual(1));
  EXPECT_TRUE(Noticed("「精」必须800以上"));
  // The bounds are inclusive: 800 and 400 pass, 799 and 399 do not. Against the maxima of 1000 and
  // 500 both are four fifths.
  role.Essence = 800;
  role.Spirit = 399;
  EXPECT_FALSE(Tgk_ItemForm::CheckStudyManual(1));
  EXPECT_TRUE(Noticed("「神」必须400以上"));
  role.Spirit = 400;
  EXPECT_TRUE(Tgk_ItemForm::CheckStudyManual(1));
  // A successful check is not a mere question: it spends both pools down to 0 and switches the
  // cursor.
  EXPECT_EQ(role.Essence, 0);
  EXPECT_EQ(role.Spirit, 0);
  EXPECT_EQ(cursor.LastShapeFile, "cursor\\cur50_02.ani") << "the reading cursor shows";
  // Both pools are empty by now, yet the notice speaks of the learning points, so these are judged
  // even when Essence and Spirit are spent.
  role.LearningPoints = 999;
  EXPECT_FALSE(Tgk_ItemForm::CheckStudyManual(0));
  EXPECT_TRUE(Noticed("学习点数不足"));
  // The cursor is a local of this test, so the global must let go of it before the return.
  GameCursor = nullptr;
}

// Who goes along with the character: the first companion found names the
// reason, in the order child, mount, pet, mercenary, escort cargo, team.
TEST_F(ItemWindowsTest, CompanionsMakeTheCharacterBusy) {
  TMir_ChildManager children;
  TMir_ChildMan child;
  Tgk_Group team;
  ChildTable = &children;
  EXPECT_EQ(Tgk_ItemForm::GetBusyState(2), 0);
  // The companions are added from the lowest rank upwards, so each new one has to hide the one
  // before: team 6, mercenary 4, pet 3, child 1.
  Own().Group = &team;
  EXPECT_EQ(Tgk_ItemForm::GetBusyState(2), 6);
  role.MercenarySelector = 1;
  EXPECT_EQ(Tgk_ItemForm::GetBusyState(2), 4);
  role.PetSelector = 1;
  EXPECT_EQ(Tgk_ItemForm::GetBusyState(2), 3);
  // State 1 is a child at work. It is skipped and the search goes on to the pet, so the answer
  // stays 3.
  child.State = 1;
  children.OwnChild = &child;
  EXPECT_EQ(Tgk_ItemForm::GetBusyState(2), 3) << "a working child does not follow";
  child.State = 0;
  EXPECT_EQ(Tgk_ItemForm::GetBusyState(2), 1);
  // The same companions give 0 for the argument 3, so the result depends on what the caller asks
  // for as well as on who is present.
  EXPECT_EQ(Tgk_ItemForm::GetBusyState(3), 0);
  // The role and the global table outlive these locals, so each pointer to them is taken back
  // before the test ends.
  children.OwnChild = nullptr;
  Own().Group = nullptr;
  ChildTable = nullptr;
}

TEST_F(ItemWindowsTest, TheBagHintShowsWhileTheMouseRestsOnTheBag) {
  window.BagButton->MouseEnter(0, 0);
  EXPECT_EQ(window.BagHint, -1);
  window.BagButton->MouseLeave(0, 0);
  EXPECT_EQ(window.BagHint, 0);
}

TEST_F(ItemWindowsTest, LayoutsFollowTheWaistPack) {
  // Without a waist pack the window uses layout 2. Once item 40943 is in the bag, the next update
  // switches to layout 1 and moves the slots 13 pixels up, from 163 to 150. The layout is worked
  // out in this call, so it has to be repeated after the bag has changed.
  window.UpdateWaistPackLayout();
  EXPECT_EQ(window.Layout, 2);
  EXPECT_EQ(window.Slots[0]->Top, 163);
  Give(40943);
  window.UpdateWaistPackLayout();
  EXPECT_EQ(window.Layout, 1);
  EXPECT_EQ(window.Slots[0]->Top, 150);
  EXPECT_EQ(window.Tabs[0]->Top, 126);
  EXPECT_EQ(window.EquipSlots[0]->Top, 94);
  Frame();
  EXPECT_EQ(window.Pockets[0]->Width, 36);
}

TEST_F(ItemWindowsTest, TheExchangeChoiceIsSent) {
  Tgk_ItemForm::ExchangeChosen(0x1234, 3);
  const auto sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  // The item id goes out low byte first, so 0x1234 becomes 34 12, and the choice 3 follows as one
  // byte.
  EXPECT_EQ(sent[0], std::string("\xA2\x33\x34\x12\x03", 5));
}

// ---- the pop-up ----

TEST_F(ItemWindowsTest, ThePopUpKeepsInsideTheScreen) {
  // In open space the pop-up's left edge lies 158 pixels left of the given x, as 400 - 158 = 242
  // shows below. For x = 0 that would be -158, so it stops at 20. For x = 799 it would be 641, so
  // it stops at 464.
  popup.ShowItemInfo(11001, 0, 50, 0, 300, -1);
  EXPECT_EQ(popup.Left, 20);
  popup.ShowItemInfo(11001, 0, 50, 799, 599, -1);
  EXPECT_EQ(popup.Left, 464);
  EXPECT_EQ(popup.Top, 292);
  popup.ShowItemInfo(11001, 0, 50, 400, 300, -1);
  EXPECT_EQ(popup.Left, 242);
}

TEST_F(ItemWindowsTest, PopUpLinesOfPricesAttributesAndCondition) {
  ItemRecord& pill = Record(40001);
  pill.SetKind(51);
  pill.SetFullValue(100);
  pill.SetPrice(1000);
  // The last argument is a price to show. With -1 the pop-up works out a selling price itself,
  // here 350 for an item priced 1000 that has 50 of its full 100 left.
  popup.ShowItemInfo(40001, 0, 50, 400, 300, -1);
  EXPECT_EQ(popup.Text(Tgk_ItemInfoForm::PriceLabel), "卖价 350 两");
  EXPECT_EQ(popup.Text(Tgk_ItemInfoForm::ConditionLine), "可使用次数 50");

  ItemRecord& sword = Record(11001);
  sword.SetFullValue(100);
  // Both effects name the same attribute with opposite signs, so the sign alone decides the
  // colour. As 5-6-5 values, 0x07E0 is green for the loss and 0xFFE0 is yellow for the gain.
  sword.SetEffect(0, 30, -3);
  sword.SetEffect(1, 30, 3);
  popup.ShowItemInfo(11001, 0, 79, 400, 300, -1);
  EXPECT_EQ(popup.Text(Tgk_ItemInfoForm::LineA), "臂力  -3");
  EXPECT_EQ(popup.Labels[Tgk_ItemInfoForm::LineA].Color, 0x07E0);
  EXPECT_EQ(popup.Text(Tgk_ItemInfoForm::LineB), "臂力 +3");
  EXPECT_EQ(popup.Labels[Tgk_ItemInfoForm::LineB].Color, 0xFFE0);
  // The full value is 100, so the byte reads as a percentage. 79 and 80 lie on the two sides of a
  // band's edge, and 80 already belongs to the better band.
  const struct {
    int32_t byte;
    const char* text;
  } conditions[] = {{79, "状况：良好"}, {80, "状况：佳"}, {100, "状况：极佳"}, {10, "状况：快坏了"}};
  for (const auto& c : conditions) {
    popup.ShowItemInfo(11001, 0, c.byte, 400, 300, -1);
    EXPECT_EQ(popup.Text(Tgk_ItemInfoForm::ConditionLine), c.text) << c.byte;
  }
  EXPECT_EQ(popup.Text(Tgk_ItemInfoForm::WeightLabel), "重量 5");
  // A given price replaces the computed one and changes the wording of the label too.
  popup.ShowItemInfo(11001, 0, 100, 400, 300, 777);
  EXPECT_EQ(popup.Text(Tgk_ItemInfoForm::PriceLabel), "价格 777 两");
}

TEST_F(ItemWindowsTest, PopUpUseConditionsAndPoisons) {
  ItemRecord& sword = Record(11001);
  // The two requirements are independent: a martial art with its level, and a coded requirement
  // with an amount. Each gets its own condition line. The role meets neither here, which brings up
  // the warning.
  sword.SetRequiredArt(1022);
  sword.SetRequiredArtLevel(30);
  sword.SetRequirementCode(21);  // basic skill 2's level
  sword.SetRequiredAmount(40);
  VRN_KFManager kf;
  kf.Names = {{1022, "一字剑"}};
  // The pop-up takes the art's name from this global table. It points to a local, so it is reset
  // as soon as the names have been checked.
  KFData = &kf;
  popup.ShowItemInfo(11001, 0, 100, 400, 300, -1);
  EXPECT_EQ(popup.Text(Tgk_ItemInfoForm::Condition1), "使用条件 一字剑 30级");
  EXPECT_EQ(popup.Text(Tgk_ItemInfoForm::Condition2), "使用条件 基本剑法 40 级");
  EXPECT_EQ(popup.Text(Tgk_ItemInfoForm::Warning1), "无法使用此道具");
  KFData = nullptr;
  // A poisoned weapon is described to players who know poisons; a poison
  // number outside the table names nothing.
  PoisonNames[0] = "物品毒";
  // The word comes to 4096 + 768 + 8 = 4872. Poison numbers count from 1, so poison 1 reads
  // PoisonNames[0].
  const uint16_t word = 1 << 12 | 3 << 8 | 2 << 2;  // poison 1, 3 doses, grade 2
  popup.ShowItemInfo(11001, word, 100, 400, 300, -1);
  EXPECT_EQ(popup.Text(Tgk_ItemInfoForm::Poison1), "");
  // The same word is shown twice and nothing but basic skill 8 changes in between, so the skill
  // alone makes the poison lines appear.
  role.BasicSkills[8].Level = 20;
  popup.ShowItemInfo(11001, word, 100, 400, 300, -1);
  EXPECT_EQ(popup.Text(Tgk_ItemInfoForm::Poison1), "抹了物品毒");
  EXPECT_EQ(popup.Text(Tgk_ItemInfoForm::Poison2), "剩余毒 3 次");
  EXPECT_EQ(popup.Text(Tgk_ItemInfoForm::Poison3), "毒等级 2");
  // Poison number 15 finds no name, so the line keeps its opening words and ends there.
  popup.ShowItemInfo(11001, 15 << 12 | 1 << 2, 100, 400, 300, -1);
  EXPECT_EQ(popup.Text(Tgk_ItemInfoForm::Poison1), "抹了");
}

// The timed stall item reads the stall's rented period, or its extra period
// while the mouse is over the right-hand column; items 63026 and 63027 show
// the bar's damage, attribute and extra-state values.
// A lottery-word ticket names the period of the lottery-word value its
// purchase (message 164) gave, then its three numbers.
TEST_F(ItemWindowsTest, PopUpOfALotteryWordTicketNamesItsPeriod) {
  // An item is looked up in two steps, from the id to a table index and from there to the record,
  // so a test item needs both entries. The tables are global, and both entries are cleared again
  // at the end.
  ItemIdIndex[40322] = 29610;
  ItemTable[29610] = ItemRecord{};
  ItemTable[29610].SetId(40322);
  ItemTable[29610].SetKind(18);
  auto owned = std::make_unique<Tgk_StageCtrl>();
  GameStage = owned.get();
  // The lengths are given because the message contains zero bytes, at which a plain string literal
  // would be cut off. The numbers are stored low byte first: 82 9D is 0x9D82 = 40322 and 4E is 78.
  const std::string bought = std::string("\x82\x9D\x01\x00\x00", 5) + std::string("\x64\x00\x00\x00", 4) +
                             std::string("\x4E\x00\x00\x00", 4);  // 40322, key 1, 100 money, value 78
  // The value reaches the pop-up through the stage: the message stores it there, and ShowItemInfo
  // reads it back through GameStage.
  owned->HandleLotteryWordBought(bought);
  popup.ShowItemInfo(40322, 0, 0, 400, 300, -1);
  // rfind with position 0 tests for a prefix, so the text after the period is left open.
  EXPECT_EQ(popup.Description.rfind("第78戳", 0), 0u) << popup.Description;
  GameStage = nullptr;
  ItemTable[29610] = ItemRecord{};
  ItemIdIndex[40322] = 0;
}

TEST_F(ItemWindowsTest, PopUpTimedStallItemAndDamageItems) {
  const uint16_t ids[2] = {37148, 63026};
  for (size_t i = 0; i < 2; ++i) {
    ItemIdIndex[ids[i]] = static_cast<uint16_t>(29600 + i);
    ItemTable[29600 + i] = ItemRecord{};
    ItemTable[29600 + i].SetId(ids[i]);
    ItemTable[29600 + i].SetKind(26);
  }
  // Ticks are in milliseconds and the time left is in seconds. 3700 - 10 = 3690 seconds make 1
  // hour, 1 minute and 30 seconds.
  bar.StallPeriodTick = FrameNow - 10000;  // 3,690 s left
  bar.StallPeriodLeft = 3700;
  bar.StallPeriodState = 2;
  // State 1 is a frozen timer, so the 10 seconds since the tick do not count: 90000 = 86400 + 3600
  // remains one day and one hour.
  bar.StallExtraTick = FrameNow - 10000;  // standing still: the full day and an hour
  bar.StallExtraLeft = 90000;
  bar.StallExtraState = 1;
  // Which of the two periods is shown depends on the handler's mouse position and not on the
  // coordinates passed to ShowItemInfo, which stay at 400, 300 throughout.
  handler.MouseX = 100;
  handler.MouseY = 200;
  popup.ShowItemInfo(37148, 0, 1, 400, 300, -1);
  EXPECT_EQ(popup.Text(Tgk_ItemInfoForm::LineA), "剩余时间:");
  EXPECT_EQ(popup.Text(Tgk_ItemInfoForm::LineB), "1小时1分30秒");
  handler.MouseX = 600;
  popup.ShowItemInfo(37148, 0, 1, 400, 300, -1);
  EXPECT_EQ(popup.Text(Tgk_ItemInfoForm::LineA), "剩余时间:(冻结)");
  EXPECT_EQ(popup.Text(Tgk_ItemInfoForm::LineB), "1天1小时");
  // A timer run out reads 0, never below.
  bar.StallPeriodTick = FrameNow - 5000000;
  // 5000 seconds have passed on a timer of 60, which would leave -4940 without the lower bound.
  bar.StallPeriodLeft = 60;
  handler.MouseX = 100;
  popup.ShowItemInfo(37148, 0, 1, 400, 300, -1);
  EXPECT_EQ(popup.Text(Tgk_ItemInfoForm::LineB), "无");

  bar.DamageValue = 35;
  bar.DamageMax = 120;
  bar.AttributeValue = 8;
  // State 7 has no name: the label stays and the part after it is empty.
  const struct {
    uint8_t state;
    const char* text;
  } states[] = {{0, "附加状态:  无"}, {3, "附加状态:  内伤"}, {6, "附加状态:  混乱"}, {7, "附加状态:  "}};
  for (const auto& c : states) {
    bar.ExtraState = c.state;
    popup.ShowItemInfo(63026, 0, 1, 400, 300, -1);
    EXPECT_EQ(popup.Text(Tgk_ItemInfoForm::Table6), c.text);
  }
  EXPECT_EQ(popup.Text(Tgk_ItemInfoForm::Table4), "受创值:    35/120");
  EXPECT_EQ(popup.Text(Tgk_ItemInfoForm::Table5), "属性值:    8");
  EXPECT_EQ(popup.Labels[Tgk_ItemInfoForm::Table5].Y, 200);
  for (size_t i = 0; i < 2; ++i) {
    ItemTable[29600 + i] = ItemRecord{};
    ItemIdIndex[ids[i]] = 0;
  }
}

TEST_F(ItemWindowsTest, PopUpSummonsAndGems) {
  Record(40002).SetTradeClass(11);
  // With trade class 11 the slot word is read as gem effects. It uses the same bit positions as
  // the poison word of a weapon, 2, 8 and 12. Two effect lines are filled and the third stays
  // empty.
  popup.ShowItemInfo(40002, 2 << 2 | 1 << 12 | 4 << 8, 0, 400, 300, -1);
  EXPECT_EQ(popup.Text(Tgk_ItemInfoForm::Effect1), "人: 日加5");
  EXPECT_EQ(popup.Text(Tgk_ItemInfoForm::Effect2), "地: 麻痹加10%");
  EXPECT_EQ(popup.Text(Tgk_ItemInfoForm::Effect3), "");
}

// The ancient weapons and the attribute weapons describe themselves from the
// stage's record whose key is the slot word: strength, armour, durability,
// weight, the two attribute lines and the flag line, at fixed places; the
// attribute weapons' fields lie one byte lower and name the weapon.
TEST_F(ItemWindowsTest, PopUpAncientAndAttributeWeaponsReadTheirRecords) {
  auto owned = std::make_unique<Tgk_StageCtrl>();
  Tgk_StageCtrl& stage = *owned;
  GameStage = &stage;
  ItemIdIndex[15901] = 29600;
  ItemTable[29600] = ItemRecord{};
  ItemTable[29600].SetId(15901);
  ItemTable[29600].SetKind(1);
  ItemTable[29600].SetWeight(7);
  ItemTable[29600].SetName("成长剑");
  // The name table is global, so the entry borrowed here is kept and put back at the end.
  const std::string savedName = AttributeWeaponNames[2];
  AttributeWeaponNames[2] = "青锋";
  using Rec = Tgk_StageCtrl::WeaponAttributeRecord;
  // flags, kind A, value A, kind B, value B, current, maximum, base strength
  // at the record's offsets (ancient: 8, 9, 10, 11, 12, 15, 17, 21).
  const auto fill = [](Rec& r, uint16_t key, size_t o, uint8_t flags, uint8_t ka, uint8_t va, uint8_t kb,
                       uint8_t vb, uint16_t cur, uint16_t max, uint16_t base) {
    r.Key = key;
    r.Bytes[0] = static_cast<uint8_t>(key);
    r.Bytes[1] = static_cast<uint8_t>(key >> 8);
    // The offset o is 1 for the ancient weapons and 0 for the attribute weapons, so one set of
    // positions serves both layouts: the flags land on byte 8 or on byte 7.
    r.Bytes[7 + o] = flags;
    r.Bytes[8 + o] = ka;
    r.Bytes[9 + o] = va;
    r.Bytes[10 + o] = kb;
    r.Bytes[11 + o] = vb;
    // These three values take two bytes each, low byte first, unlike the single bytes above.
    for (auto [at, v] : {std::pair<size_t, uint16_t>{14, cur}, {16, max}, {20, base}}) {
      r.Bytes[at + o] = static_cast<uint8_t>(v);
      r.Bytes[at + o + 1] = static_cast<uint8_t>(v >> 8);
    }
    // The decoded pairs repeat the kinds and values written to the bytes, so both views of the
    // record agree.
    r.Pairs = {{{ka, va}, {kb, vb}}};
  };
  // The records lie at indexes 3, 9 and 2 and not at the front, so they can only be found by their
  // key.
  fill(stage.WeaponAttributes[3], 500, 1, 1, 15, 2, 16, 3, 1200, 1500, 100);
  fill(stage.WeaponAttributes[9], 501, 1, 0, 0, 0, 15, 1, 50, 999, 300);
  fill(stage.OwnWeaponAttributes[2], 600, 0, 2, 16, 1, 15, 4, 900, 1000, 50);
  stage.OwnWeaponAttributes[2].Bytes[6] = 3;  // the weapon's name index
  // Kind 15 adds 50 strength per point to the base: 100 + 2 * 50 = 200, 300 + 50 = 350 and 50 + 4
  // * 50 = 250. Kind 16 gives 50 armour per point, so 3 makes 150. Without an armour line the
  // durability and weight lines move up by 19 pixels, from 187 and 168 to 168 and 149.
  const struct {
    uint16_t item, word;
    const char* name;
    const char* strength;
    const char* armour;
    const char* current;
    int32_t currentX;
    const char* maximum;
    int32_t maximumX, durabilityTop, weightTop;
    const char* flagLine;
    const char* warning1;
    const char* warning2;
  } cases[] = {
      {11180, 500, "属性剑", "武器强度   +200", "防具强度   +150", "1200", 215, "1500", 258, 187, 168,
       "无毁水晶效果存在", "属性:攻 +2", "属性:防 +3"},
      {11180, 501, "属性剑", "武器强度   +350", "", "50", 219, "999", 262, 168, 149, "", "尚未设定武器属性",
       "属性:攻 +1"},
      // The attribute weapons' key does not name an ancient weapon.
      {11180, 600, "属性剑", "", "", "", 0, "", 0, 0, 0, "", "", ""},
      {15901, 600, "青锋", "武器强度   +250", "防具强度   +50", "900", 219, "1000", 258, 187, 168, "已使用过还原粉",
       "属性:防 +1", "属性:攻 +4"},
      {15901, 500, "成长剑", "", "", "", 0, "", 0, 0, 0, "", "", ""},
  };
  using F = Tgk_ItemInfoForm;
  for (const auto& c : cases) {
    popup.ShowItemInfo(c.item, c.word, 0, 400, 300, -1);
    const std::string at = std::to_string(c.item) + "/" + std::to_string(c.word);
    EXPECT_EQ(popup.Text(F::NameLabel), c.name) << at;
    EXPECT_EQ(popup.Text(F::Table4), c.strength) << at;
    EXPECT_EQ(popup.Text(F::Table6), c.armour) << at;
    EXPECT_EQ(popup.Text(F::Table2), c.current) << at;
    EXPECT_EQ(popup.Text(F::Table3), c.maximum) << at;
    EXPECT_EQ(popup.Text(F::Table7), c.flagLine) << at;
    EXPECT_EQ(popup.Text(F::Warning1), c.warning1) << at;
    EXPECT_EQ(popup.Text(F::Warning2), c.warning2) << at;
    // The ordinary weight and condition lines stay empty for these weapons. When a record is
    // found, the weight appears in Table5 instead.
    EXPECT_EQ(popup.Text(F::WeightLabel), "") << at;
    EXPECT_EQ(popup.Text(F::ConditionLine), "") << at;
    // An empty strength marks the cases whose key belongs to the other family of weapons. They
    // find no record, so the durability and weight lines are empty too and there are no positions
    // to check. Item 15901 then falls back to its plain item name.
    if (*c.strength == '\0') {
      EXPECT_EQ(popup.Text(F::Table1), "") << at;
      EXPECT_EQ(popup.Text(F::Table5), "") << at;
      continue;
    }
    EXPECT_EQ(popup.Labels[F::Table4].X, 154);
    EXPECT_EQ(popup.Labels[F::Table4].Y, 130);
    EXPECT_EQ(popup.Labels[F::Table6].Y, 149);
    // Table1 holds just the caption and the slash. The two numbers are separate labels, which lets
    // them have their own colour and their own x: 1200 starts at 215, while the shorter 900 starts
    // at 219.
    EXPECT_EQ(popup.Text(F::Table1), "耐久度：    /") << at;
    EXPECT_EQ(popup.Labels[F::Table1].Color, 0x07FF);
    EXPECT_EQ(popup.Labels[F::Table1].Y, c.durabilityTop) << at;
    EXPECT_EQ(popup.Labels[F::Table2].X, c.currentX) << at;
    EXPECT_EQ(popup.Labels[F::Table2].Color, 0xF800);
    EXPECT_EQ(popup.Labels[F::Table2].Y, c.durabilityTop) << at;
    EXPECT_EQ(popup.Labels[F::Table3].X, c.maximumX) << at;
    EXPECT_EQ(popup.Labels[F::Table3].Y, c.durabilityTop) << at;
    EXPECT_EQ(popup.Text(F::Table5), c.item == 15901 ? "重量 7" : "重量 5") << at;
    EXPECT_EQ(popup.Labels[F::Table5].Y, c.weightTop) << at;
    EXPECT_EQ(popup.Labels[F::Warning1].Y, 288 - 80) << at;
    EXPECT_EQ(popup.Labels[F::Warning2].Y, 288 - 60) << at;
    if (*c.flagLine != '\0') {
      EXPECT_EQ(popup.Labels[F::Table7].X, 90);
      EXPECT_EQ(popup.Labels[F::Table7].Y, 250);
    }
  }
  // While the slot machine is open the ancient weapons show its prize
  // weapon's strength and durability, with a record or without; the attribute
  // weapons do not.
  OnlinePrizeMachine = std::make_unique<TPW_Online_Laba>();
  // 500 has a record with strength 200 and 777 has none. Both show 610, so the prize machine's
  // values take precedence over the record and do not need one.
  for (uint16_t word : {500, 777}) {
    popup.ShowItemInfo(11180, word, 0, 400, 300, -1);
    EXPECT_EQ(popup.Text(F::Table4), "武器强度   +610") << word;
    EXPECT_EQ(popup.Text(F::Table2), "1000") << word;
    EXPECT_EQ(popup.Text(F::Table3), "1000") << word;
  }
  popup.ShowItemInfo(15901, 600, 0, 400, 300, -1);
  EXPECT_EQ(popup.Text(F::Table4), "武器强度   +250");
  // Its bonus prizes show the bonus of their prize word.
  ItemIdIndex[24034] = 29601;
  ItemTable[29601] = ItemRecord{};
  ItemTable[29601].SetId(24034);
  popup.ShowItemInfo(24034, 0, 0, 400, 300, -1);
  EXPECT_EQ(popup.Text(F::BonusLine), "悟性 +6");
  // The bonus line depends on the open machine: once it is gone, the same item shows none. The
  // reset also keeps the machine from staying open for later tests.
  OnlinePrizeMachine.reset();
  popup.ShowItemInfo(24034, 0, 0, 400, 300, -1);
  EXPECT_EQ(popup.Text(F::BonusLine), "");
  ItemTable[29601] = ItemRecord{};
  ItemIdIndex[24034] = 0;

  AttributeWeaponNames[2] = savedName;
  ItemTable[29600] = ItemRecord{};
  ItemIdIndex[15901] = 0;
  GameStage = nullptr;
}

// ---- the shared checks ----

TEST_F(ItemWindowsTest, CanUseItemChecksFoodArtsSkillsAndGender) {
  ItemRecord& food = Record(40001);
  food.SetEffect(0, 40, 0);
  // Effect 52 adds 30 to the satiety, which may reach 100 but not pass it: 70 + 30 is accepted and
  // 71 + 30 = 101 is refused.
  food.SetEffect(1, 52, 30);
  role.Satiety = 70;
  EXPECT_TRUE(CanUseItem(40001));
  role.Satiety = 71;
  EXPECT_FALSE(CanUseItem(40001));
  EXPECT_TRUE(Noticed("饱食度太高，无法食用"));
  ItemRecord& sword = Record(11001);
  sword.SetRequiredArt(1022);
  sword.SetRequiredArtLevel(30);
  EXPECT_TRUE(CanUseItem(11001)) << "an unknown art passes";
  role.MartialArtCount = 1;
  // The second value is the level. 29 is one short of the required 30, and 30 itself is enough.
  role.MartialArts[0] = MartialArtSlot{0, 29, 0, 1022};
  EXPECT_FALSE(CanUseItem(11001));
  role.MartialArts[0].Level = 30;
  EXPECT_TRUE(CanUseItem(11001));
  // The art requirement is met by now, so the refusal comes from the role type 2 against sex 1.
  sword.SetRequiredRoleType(2);
  role.Sex = 1;
  EXPECT_FALSE(CanUseItem(11001));
}

TEST_F(ItemWindowsTest, ItemUseLimitsRows) {
  role.Experience = 4999999;
  EXPECT_FALSE(ItemUseLimits(28316, 0, 0));
  EXPECT_TRUE(Noticed("未达使用之实战上限"));
  // Noticed searches the collected notices, so they are cleared before going on. Otherwise an old
  // notice could satisfy a later check.
  log.Notices.clear();
  stage.OnlineTime = 479999;
  EXPECT_FALSE(ItemUseLimits(48044, 0, 0));
  // 480000 is the first online time that item 48044 accepts. Item 48080 still refuses at that
  // time, so the limit belongs to the item's row.
  stage.OnlineTime = 480000;
  EXPECT_TRUE(ItemUseLimits(48044, 0, 0));
  EXPECT_FALSE(ItemUseLimits(48080, 0, 0));
  // The time requirement is still met here, so the count of 800 is what refuses.
  role.EffectCountValues[0] = 800;
  EXPECT_FALSE(ItemUseLimits(48044, 0, 0));
  EXPECT_TRUE(Noticed("该效果已达上限"));
  log.Notices.clear();
  EXPECT_FALSE(ItemUseLimits(48044 - 1, 0, 0)) << "no row";
  EXPECT_TRUE(log.Notices.empty());
  // The first call passes and leaves the effect running, so the same call is refused right after
  // it. ItemUseLimits therefore changes state when it passes and must not be called just to ask.
  EXPECT_TRUE(ItemUseLimits(37299, 0, 0));
  EXPECT_FALSE(ItemUseLimits(37299, 0, 0));
  EXPECT_TRUE(Noticed("天命锤效果仍在"));
  EXPECT_TRUE(ItemUseLimits(28314, 0, 0));
}

TEST_F(ItemWindowsTest, ShortcutEligibility) {
  // This item is refused without a word, while 28290 below is refused with a notice. The empty log
  // is checked first for that reason.
  EXPECT_FALSE(IsShortcutEligible(23045));
  EXPECT_TRUE(log.Notices.empty());
  EXPECT_FALSE(IsShortcutEligible(28290));
  EXPECT_TRUE(Noticed("此物品不能放置快捷列上"));
  EXPECT_TRUE(IsShortcutEligible(40001));
  // The item's id was accepted a line earlier, so the kind alone now turns it down.
  Record(40001).SetKind(44);
  EXPECT_FALSE(IsShortcutEligible(40001));
}

// ---- the martial-arts window ----

// ---- slot presses ----

class SlotPressTest : public ItemWindowsTest {
 protected:
  // The record is cleared before its index. The other way round, the index would already be 0 and
  // the wrong record would be wiped.
  ~SlotPressTest() override {
    for (uint16_t id : added_) {
      ItemTable[ItemIdIndex[id]] = ItemRecord{};
      ItemIdIndex[id] = 0;
    }
    GameCursor = nullptr;
  }
  void AddItem(uint16_t id, uint8_t kind, uint8_t slot = 0) {
    // The number of items added so far picks the place, so the first gets 29100, the second 29101,
    // and they do not overwrite one another.
    ItemIdIndex[id] = static_cast<uint16_t>(29100 + added_.size());
    added_.push_back(id);
    ItemRecord& r = ItemTable[ItemIdIndex[id]];
    r.SetId(id);
    r.SetKind(kind);
    r.SetEquipSlot(slot);
    r.SetName("召唤符");
  }
  // Shows the item's page and presses its first slot with the shift state.
  void Press(uint16_t id, uint16_t key, uint8_t extra, uint8_t shift) {
    // ItemPage counts from 1 and Pages from 0, hence the - 1. The page is emptied first so that
    // the new item lands in entry 0, the one that slot 0 shows on row 0.
    const int page = ItemPage(id);
    role.Pages[page - 1] = InventoryPage{};
    role.AppendItem(page, id, key, extra);
    window.Tag = page;
    window.RefreshScroll();
    window.Slots[0]->MouseDown(shift, 0, 0);
  }
  std::vector<uint16_t> added_;
  Tgk_Cursor cursor;
};

TEST_F(SlotPressTest, CtrlPressLinksTheItemIntoTheOpenChatLine) {
  Tgk_Editor& chat = *bar.ChatEditor;
  Press(11001, 0x0102, 50, 0);
  EXPECT_EQ(chat.LinkCount, 0) << "a plain press links nothing";
  // A shift state of 4 is the Ctrl key. The item, key and extra value match the plain press before
  // it, so the key alone makes the link.
  Press(11001, 0x0102, 50, 4);
  ASSERT_EQ(chat.LinkCount, 1);
  // The payload is the item id, the key and the extra value, numbers low byte first: 0x2AF9 =
  // 11001, 0x0102 and 50.
  const uint8_t want[5] = {0xF9, 0x2A, 0x02, 0x01, 50};
  EXPECT_TRUE(std::equal(std::begin(want), std::end(want), chat.Links[0].payload));
  // Items whose link would not name them refuse.
  AddItem(15901, 1, 6);
  Press(15901, 1, 0, 4);
  EXPECT_TRUE(Noticed("此类物品无法使用此功能"));
  EXPECT_EQ(chat.LinkCount, 1);
  // A hidden chat line takes no link.
  chat.SetVisible(false);
  Press(11001, 3, 50, 4);
  EXPECT_EQ(chat.LinkCount, 1);
}

TEST_F(SlotPressTest, SummonItemsAskThePlaceThenSummonOrPickThePerson) {
  GameCursor = &cursor;
  AddItem(23045, 13, 3);
  // Only the place check speaks off the allowed maps.
  scene.MapNumber = 1307;
  // Takes out what the set-up may have sent, so that an empty queue after the press says something
  // about the press.
  Drain();
  Press(23045, 5, 0, 0);
  EXPECT_TRUE(Noticed("此场景无法使用此物品"));
  EXPECT_TRUE(Drain().empty());
  // A bound summon item sends its summon request.
  scene.MapNumber = 1000;
  Press(23045, 5, 7, 0);
  // After the two leading bytes come the item id 0x5A05 = 23045 and the key 5, both low byte
  // first, and then the extra value 7. The length is given because the key has a zero byte.
  EXPECT_EQ(Drain(), std::vector<std::string>{std::string("\x9B\x35\x05\x5A\x05\x00\x07", 7)});
  EXPECT_TRUE(Noticed("要求召唤询问讯息已送出"));
  // Unbound (key 0, extra 200): the next world click picks the person.
  Press(23045, 0, 200, 0);
  EXPECT_TRUE(Drain().empty());
  // Nothing is sent yet. The cursor keeps the mode and the item id until the click on a person
  // arrives.
  EXPECT_EQ(cursor.Mode, 101);
  EXPECT_EQ(cursor.TargetItemRef, 23045);
  EXPECT_TRUE(Noticed("请选择要赠与的对象"));
  // Worn, it needs a bound person.
  Wear(3, 23045, 0, 0);
  window.EquipSlots[2]->MouseDown(0, 0, 0);
  EXPECT_TRUE(Noticed("尚未指定召唤对象"));
  EXPECT_TRUE(Drain().empty());
  Wear(3, 23045, 0, 1);
  window.EquipSlots[2]->MouseDown(0, 0, 0);
  EXPECT_EQ(Drain().size(), 1u);
}

class WugonWindowTest : public ItemWindowsTest {
 protected:
  WugonWindowTest() {
    const auto atr = [](int32_t id, uint8_t c1, uint8_t c2, uint8_t listFlag, uint8_t windowKind) {
      KFAtrRecord r;
      r.Id = id;
      r.Category1 = c1;
      r.Category2 = c2;
      r.ListFlag = listFlag;
      r.WindowKind = windowKind;
      return r;
    };
    // A category n feeds list n - 1: category 3 goes to list 2, 6 to list 5 and 1 to list 0. Art
    // 1001 carries category 3 twice to show that it is listed once, and art 5506 has the list flag
    // that puts it into list 16.
    kf.Records = {atr(1001, 3, 3, 0, 0), atr(1002, 3, 0, 0, 0), atr(2203, 6, 0, 0, 0), atr(4032, 6, 0, 0, 0),
                  atr(1101, 6, 0, 0, 1), atr(5506, 6, 0, 1, 0), atr(1201, 1, 0, 0, 0)};
    kf.Names = {{1001, "剑一"}, {1002, "剑二"}};
    KFData = &kf;
    WugonWindow = &wugon;
  }
  ~WugonWindowTest() override {
    KFData = nullptr;
    WugonWindow = nullptr;
  }
  void Know(std::initializer_list<uint16_t> arts) {
    // Resetting the count is enough to forget the earlier arts, since the slots are refilled from
    // the front. Each art gets level 40.
    role.MartialArtCount = 0;
    for (uint16_t a : arts) role.MartialArts[role.MartialArtCount++] = MartialArtSlot{0, 40, 0, a};
  }
  std::vector<uint16_t> List(size_t category) const {
    // Copies the counted front of the list and leaves out whatever lies behind the count.
    return std::vector<uint16_t>(wugon.ArtLists[category].begin(), wugon.ArtLists[category].begin() + wugon.ArtCounts[category]);
  }
  VRN_KFManager kf;
  Tgk_WugonForm wugon;
};

TEST_F(WugonWindowTest, NoArtsShowsTheFrameOnly) {
  wugon.RebuildLists();
  EXPECT_EQ(wugon.CategoryCount, 0);
  EXPECT_EQ(wugon.PagePicture, wugon.FramePicture);
  for (auto* c : wugon.Cards) EXPECT_FALSE(c->Visible);
  for (auto* r : wugon.Rows) EXPECT_FALSE(r->Visible);
}

TEST_F(WugonWindowTest, ArtsOfNoListShowTheFrameOnly) {
  // Arts the art data does not know fall into no list.
  Know({9998, 9999});
  wugon.RebuildLists();
  EXPECT_EQ(wugon.CategoryCount, 0);
  EXPECT_EQ(wugon.PagePicture, wugon.FramePicture);
  for (auto* c : wugon.Cards) EXPECT_FALSE(c->Visible);
}

TEST_F(WugonWindowTest, ArtsAreSortedIntoTheirLists) {
  Know({1001, 1002, 2203, 4032, 1101, 5506, 9999});
  wugon.RebuildLists();
  EXPECT_EQ(List(2), (std::vector<uint16_t>{1001, 1002})) << "repeated categories list an art once";
  EXPECT_EQ(List(5), (std::vector<uint16_t>{1101})) << "2203 and 4032 are never inner arts";
  EXPECT_EQ(List(15), (std::vector<uint16_t>{2203, 4032, 1101}));
  EXPECT_EQ(List(16), (std::vector<uint16_t>{5506}));
  // The count covers the lists that hold something, here 2, 5, 15 and 16. The window starts on the
  // first of them, so row 0 shows art 1001.
  EXPECT_EQ(wugon.CategoryCount, 4);
  EXPECT_EQ(wugon.Rows[0]->Text, "剑一 40级");
}

TEST_F(WugonWindowTest, ClickingRowsChoosesAndDropsArts) {
  Know({1001, 1002, 2203});
  // The prepared art is kept under the number of its list, so index 2 ticks art 1001 in list 2.
  role.PreparedArts[2] = 1001;
  wugon.RebuildLists();
  ASSERT_EQ(wugon.SelectedList(), 2);
  EXPECT_TRUE(wugon.Rows[0]->Ticked);
  Drain();
  wugon.SelectArtRow(0);  // the ticked row: dropped
  EXPECT_FALSE(wugon.Rows[0]->Ticked);
  // The message carries the list number 2 and the chosen art, low byte first. Art 0 means that
  // none is chosen; the next click sends EA 03, which is 0x03EA = 1002.
  EXPECT_EQ(Drain(), std::vector<std::string>{std::string("\x61\x02\x00\x00", 4)});
  wugon.SelectArtRow(1);
  EXPECT_TRUE(wugon.Rows[1]->Ticked);
  EXPECT_EQ(Drain(), std::vector<std::string>{std::string("\x61\x02\xEA\x03", 4)});
  // The special techniques are always ticked and inert.
  wugon.NextCategory();
  ASSERT_EQ(wugon.SelectedList(), 15);
  EXPECT_TRUE(wugon.Rows[0]->Ticked);
  wugon.SelectArtRow(0);
  EXPECT_TRUE(Drain().empty());
  // A self-made-art battle refuses changes.
  wugon.PrevCategory();
  StartFight(9);
  wugon.SelectArtRow(0);
  EXPECT_TRUE(Noticed("自创武功时不能换武功"));
  EXPECT_TRUE(Drain().empty());
}

TEST_F(WugonWindowTest, BattleHotKeyHintsAndTheFactionContestRule) {
  Know({1201, 1001});
  Wear(6, 11001);  // a kind-1 weapon: the first list's arts
  wugon.RebuildLists();
  ASSERT_EQ(wugon.SelectedList(), 0);
  EXPECT_EQ(wugon.Rows[0]->Hint, "") << "no hints outside battles";
  StartFight(3);
  // The hints are set while the lists are built, so starting the battle needs a rebuild before
  // they show.
  wugon.RebuildLists();
  EXPECT_EQ(wugon.Rows[0]->Hint, "Ctrl+F1");
  wugon.NextCategory();
  ASSERT_EQ(wugon.SelectedList(), 2);
  EXPECT_EQ(wugon.Rows[0]->Hint, "");
  // Faction 15 may not use another known faction's art in its contest.
  role.SetFactionId(15);
  StartFight(10);
  Drain();
  wugon.SelectArtRow(0);
  EXPECT_TRUE(Noticed("门派竞技不可用此武功"));
  EXPECT_TRUE(Drain().empty());
  // The art and the battle stay the same and only the faction changes, so the refusal above was
  // due to faction 15.
  role.SetFactionId(10);
  wugon.SelectArtRow(0);
  EXPECT_EQ(Drain().size(), 1u);
}

TEST_F(WugonWindowTest, ScalingSkillsRebuildsTheLists) {
  role.SetMartialArt(1001, 1, 0);
  role.SetMartialArt(1002, 9, 0);
  wugon.RebuildLists();
  ASSERT_EQ(List(2), (std::vector<uint16_t>{1001, 1002}));
  // Half of level 1 is 0: the art goes, and the window follows at once.
  role.ScaleSkills(1, 2);
  EXPECT_EQ(List(2), std::vector<uint16_t>{1002});
  EXPECT_EQ(wugon.Rows[0]->Text, "剑二 4级");
}

TEST_F(WugonWindowTest, TheTickedInnerArt5506UntiksAndSendsNothing) {
  Know({5506});
  // Art 5506 is listed in 16 but ticked through the inner-art entry 0, so the list number is not
  // the index here.
  role.PreparedArts[0] = 5506;
  wugon.RebuildLists();
  ASSERT_EQ(wugon.SelectedList(), 16);
  EXPECT_TRUE(wugon.Rows[0]->Ticked);
  Drain();
  wugon.SelectArtRow(0);
  EXPECT_FALSE(wugon.Rows[0]->Ticked);
  EXPECT_TRUE(Drain().empty());
  // 5506 has no inner-art slot, shown by -1, while 5522 has slot 1.
  EXPECT_EQ(Tgk_WugonForm::InnerArtSlot(5522), 1);
  EXPECT_EQ(Tgk_WugonForm::InnerArtSlot(5506), -1);
}

// ---- exchange lists, stalls, the maze map, the chooser, side button 2 ----

TEST_F(SlotPressTest, TheExchangeListNamesEachChoiceWithItsCount) {
  AddItem(37500, 21);
  ItemRecord& r = Record(37500);
  r.SetExchangeItemId(0, 11001);
  r.SetExchangeCount(0, 2);
  r.SetExchangeItemId(1, 40001);
  r.SetExchangeCount(1, 15);
  r.SetExchangeItemId(3, 11002);  // past the first empty id: never read
  TMir_Form list;
  // The mode and the item id end up in the list's Mode and Context, next to the rows. Reading
  // stops at index 2, which has no id.
  Tgk_ItemForm::FillExchangeList(list, 2, 37500);
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"长剑x2", "药x15"}));
  EXPECT_EQ(list.Context, 37500);
  EXPECT_EQ(list.Mode, 2);
}

TEST_F(ItemWindowsTest, NothingIsDroppedOnAStall) {
  const int32_t i = Give(40001);
  window.Tag = 3;
  window.RefreshScroll();
  int32_t askedKind = 0;
  // The hook stands in for the hit test of the world and notes the kind of object asked about,
  // here 22 for a stall. It holds a reference to a local, so it is reset before the checks.
  WorldClickHooks.HitsObject = [&askedKind](int32_t, int32_t, int32_t kind) {
    askedKind = kind;
    return true;
  };
  window.ItemDropped(window.Slots[static_cast<size_t>(i)], nullptr);
  WorldClickHooks.HitsObject = nullptr;
  EXPECT_TRUE(Noticed("请留口饭给别人吧"));
  EXPECT_EQ(askedKind, 22);
  EXPECT_EQ(Entry(3, i).State, 0);
}

TEST_F(SlotPressTest, TheMazeMapShowsItsViewerAndTheChooserOpensOnce) {
  AddItem(kMazeMapItemId, 21);
  Press(kMazeMapItemId, 0, 0, 0);
  ASSERT_NE(MazeMap, nullptr);
  EXPECT_EQ(MazeMapShown, 1);
  EXPECT_EQ(MazeMap->Focused, 1);
  // The press created this form and registered it with the handler, so it has to leave the handler
  // before it is deleted. The same order applies to the chooser below.
  handler.RemoveForm(MazeMap);
  delete MazeMap;
  MazeMap = nullptr;
  MazeMapShown = 0;
  // A double click opens the quick-action chooser with the count; a second
  // one keeps the first chooser.
  Press(11001, 1, 50, 0);
  // A second sword under another key brings the count to 2, which the chooser's text shows as the
  // range 1..2.
  role.AppendItem(1, 11001, 2, 50);
  bar.SetVisible(true);
  window.Slots[0]->DblClick();
  ASSERT_NE(BonusChooser, nullptr);
  EXPECT_EQ(BonusChooser->Mode, 4);
  EXPECT_EQ(BonusChooser->Text, "长剑#@#(1..2)");
  TMir_Bonus* first = BonusChooser;
  window.Slots[0]->DblClick();
  // The same pointer shows that the second double click built no new chooser.
  EXPECT_EQ(BonusChooser, first);
  handler.RemoveForm(BonusChooser);
  delete BonusChooser;
  BonusChooser = nullptr;
}

TEST(QuickActionTextTest, TheLongestNameKeepsItsMarkerAndCount) {
  EXPECT_EQ(QuickActionText(0, 3), "#@#(1..3)") << "an unknown item has no name";
  // A record's name holds at most 64 bytes: with "#@#" that is the 67 the
  // first cut allows, with "(1.." the 71 of the second.
  ItemTable[29990].SetName(std::string(70, 'a'));
  ItemTable[29990].SetId(29990);
  ItemIdIndex[29990] = 29990;
  EXPECT_EQ(QuickActionText(29990, 5), std::string(64, 'a') + "#@#(1..5)");
  // The two-byte character takes bytes 63 and 64, right up to the limit. It must survive in full,
  // because half of it would garble the text behind it.
  ItemTable[29990].SetName(std::string(62, 'a') + "\xB3\xA4");
  EXPECT_EQ(QuickActionText(29990, 12), std::string(62, 'a') + "\xB3\xA4#@#(1..12)");
  ItemTable[29990] = ItemRecord{};
  ItemIdIndex[29990] = 0;
}

TEST_F(ItemWindowsTest, SideButtonTwoWaitsForMoveAnimationsAndPendingWork) {
  Tqel_HighLevelSkill skill;
  AdvancedSkillState = &skill;
  struct Case {
    const char* what;
    std::function<void(bool)> set;
  } cases[] = {
      {"move animation", [this](bool on) { Own().MoveAnimating = on ? 1 : 0; }},
      {"inventory not allowed", [this](bool on) { command.InventoryAllowed = on ? 0 : 1; }},
      {"advanced skill pending", [&skill](bool on) { skill.OperationPending = on ? 1 : 0; }},
  };
  // Each condition is switched on by itself and then off again, so a window that stays shut can be
  // blamed on that one condition. The window is hidden first because the previous round left it
  // open.
  for (const Case& c : cases) {
    window.SetVisible(false);
    c.set(true);
    OpenInventoryWindow();
    EXPECT_FALSE(window.Visible) << c.what;
    c.set(false);
    OpenInventoryWindow();
    EXPECT_TRUE(window.Visible) << c.what;
  }
  AdvancedSkillState = nullptr;
}

// The ids have gaps, such as 57967 to 57978, and the last one, 33704, has no art and gives an
// empty name.
TEST(ManualBookNameTest, BooksNameTheirArtsByTheTableEntry) {
  struct Case {
    uint16_t id;
    const char* name;
  } cases[] = {{33612, "碧海剑"}, {33615, "回风刀"}, {57967, "太极拳"}, {57978, "九阴爪"},
               {57980, "天山掌"}, {58668, "无名心法"}, {58678, "一阳指"}, {33704, ""}};
  for (const Case& c : cases) EXPECT_EQ(ManualBookName(c.id), c.name) << c.id;
}

}  // namespace
