// The control bar: shortcut and tag pages, tag buttons and their drags, the
// toggles, the mail bird, the gauges and the texts the bar draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_role.h"
#include "games/casino/wyl_sharkracemenu.h"
#include "platform/surface.h"
#include "res/const_texts.h"
#include "res/frame_now.h"
#include "stage/gk_gameset.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_commandform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_infoform.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

namespace {

// Builds the global objects the control bar works with, then the bar itself, and publishes it
// through ControlBar. Tests put values into those globals, call the bar's methods or its buttons,
// and check either the resulting fields or the texts that Render collects from the drawing.
// Objects a test creates in GameScene, CurrentFight or MapCharacters are deleted by TearDown,
// while GameStage, GameCursor, BattleScreen, InfoWindow and the name tables are not, so a test
// that sets one of those has to put it back itself.
class ControlFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock is a plain variable here. Animation tests move it by hand, so their steps do not
    // depend on real time.
    FrameNow = 700000;
    GameSettings = new Tgk_GameSet();
    OwnRole = new Tgk_Role();
    CommandBar = new Tgk_CommandForm();
    MessageLog = new Tgk_NoteForm();
    GameMenuHandler = new Tgk_MenuHandler();
    bar_ = std::make_unique<Tgk_ControlForm>();
    ControlBar = bar_.get();
  }
  // The bar goes before the objects it works with. The scene, fight and character pointers may
  // still be null, which delete accepts, so a test creates just the ones it needs.
  void TearDown() override {
    ControlBar = nullptr;
    bar_.reset();
    // The loop goes through the address of the global, so the pointer itself is reset and not a
    // copy of it.
    for (auto** p : {&GameSettings}) {
      delete *p;
      *p = nullptr;
    }
    delete OwnRole;
    OwnRole = nullptr;
    delete CommandBar;
    CommandBar = nullptr;
    delete MessageLog;
    MessageLog = nullptr;
    delete GameMenuHandler;
    GameMenuHandler = nullptr;
    delete GameScene;
    GameScene = nullptr;
    delete CurrentFight;
    CurrentFight = nullptr;
    delete MapCharacters;
    MapCharacters = nullptr;
    WidgetTextObserver = nullptr;
    ChatAllowed = PublicChatAllowed = true;
  }
  // Pages are numbered from 1 and the table from 0: page 7 lies at index 6. This writes the stored
  // table and not the live QuickSlots, so the item shows up there once the bar changes to that
  // page.
  void PutOnPage(int page, uint16_t item) {
    GameSettings->ShortcutPageTable[static_cast<size_t>(page - 1)][0].ItemId = item;
  }
  // Draws the bar once and returns the texts in drawing order. The default mouse position lies
  // outside the 800 x 600 surface, so a test that wants a hover hint has to pass a point.
  std::vector<WidgetTextDraw> Render(int32_t mx = -1, int32_t my = -1) {
    std::vector<WidgetTextDraw> out;
    WidgetTextObserver = [&out](const WidgetTextDraw& d) { out.push_back(d); };
    GameMenuHandler->MouseX = mx;
    GameMenuHandler->MouseY = my;
    GameMenuHandler->Target = &screen_;
    bar_->Render(*GameMenuHandler);
    // The observer writes into this call's vector by reference, so it must not stay installed
    // after the return.
    WidgetTextObserver = nullptr;
    return out;
  }
  // Compares whole strings: padding spaces count, and a text that merely contains the wanted one
  // does not match.
  static bool Has(const std::vector<WidgetTextDraw>& v, const std::string& s) {
    return std::any_of(v.begin(), v.end(), [&s](const WidgetTextDraw& d) { return d.Text == s; });
  }

  std::unique_ptr<Tgk_ControlForm> bar_;
  Surface screen_{800, 600};
};

TEST_F(ControlFormTest, ShortcutPagesWrapAndKeepTheirSlots) {
  // The live slots are the role's QuickSlots. A page change stores them in the table under the
  // page being left and then loads the new page, so item 123 must turn up at index 0 of the table.
  OwnRole->QuickSlots[3].ItemId = 123;
  bar_->PrevShortcutPage();
  EXPECT_EQ(GameSettings->ShortcutPageNumber, 50);
  EXPECT_EQ(GameSettings->ShortcutPageTable[0][3].ItemId, 123) << "the page left keeps the slots";
  EXPECT_EQ(OwnRole->QuickSlots[3].ItemId, 0) << "page 50 is empty";
  // Put into the live slots while page 50 shows; the step forward has to store it at index 49 and
  // wrap to page 1.
  OwnRole->QuickSlots[0].ItemId = 50;
  bar_->NextShortcutPage();
  EXPECT_EQ(GameSettings->ShortcutPageNumber, 1);
  EXPECT_EQ(OwnRole->QuickSlots[3].ItemId, 123);
  EXPECT_EQ(GameSettings->ShortcutPageTable[49][0].ItemId, 50);
}

TEST_F(ControlFormTest, FirstAndLastPageJumpToUsedPages) {
  Tgk_Cursor cursor;
  // The cursor is a local object and TearDown leaves GameCursor alone, so the last line of the
  // test clears the pointer.
  GameCursor = &cursor;
  // Starts with a value other than 255, so that the check below proves that the jump itself resets
  // it.
  cursor.QuickSlot = 3;
  PutOnPage(7, 99);
  bar_->FirstShortcutPage();
  EXPECT_EQ(GameSettings->ShortcutPageNumber, 7) << "on page 1 with only page 7 used";
  EXPECT_EQ(OwnRole->QuickSlots[0].ItemId, 99);
  EXPECT_EQ(cursor.QuickSlot, 255);
  // From page 7 the first-page jump goes to page 1, although page 1 is empty. The search for a
  // used page is seen when the jump starts on the end page itself: First from page 1 and Last from
  // page 50 both land on 7.
  bar_->FirstShortcutPage();
  EXPECT_EQ(GameSettings->ShortcutPageNumber, 1);
  bar_->LastShortcutPage();
  EXPECT_EQ(GameSettings->ShortcutPageNumber, 50);
  bar_->LastShortcutPage();
  EXPECT_EQ(GameSettings->ShortcutPageNumber, 7) << "back from 50: page 7 is the first used";
  GameCursor = nullptr;
}

TEST_F(ControlFormTest, AnotherCharacterStartsWithEmptyShortcutPages) {
  PutOnPage(3, 7);
  GameSettings->ShortcutPageNumber = 3;
  // The pages belong to the character id kept here. Load with the same id, 11, leaves them alone;
  // Load with 12 empties them and goes back to page 1.
  GameSettings->ShortcutPagesOwner = 11;
  GameSettings->Load(11);
  EXPECT_EQ(GameSettings->ShortcutPageTable[2][0].ItemId, 7) << "the same character keeps them";
  GameSettings->Load(12);
  EXPECT_EQ(GameSettings->ShortcutPageTable[2][0].ItemId, 0);
  EXPECT_EQ(GameSettings->ShortcutPageNumber, 1);
}

// Unlike the shortcut pages, the tag pages do not wrap: a step past either end leaves the page
// number as it is.
TEST_F(ControlFormTest, TagPagesStayWithinOneToNine) {
  GameSettings->TagPage = 9;
  bar_->NextTagPage();
  EXPECT_EQ(GameSettings->TagPage, 9);
  GameSettings->TagPage = 1;
  bar_->PrevTagPage();
  EXPECT_EQ(GameSettings->TagPage, 1);
  // Index 1 is page 2 and index 4 its fifth button. The untouched slots hold -1, the value of an
  // empty button.
  GameSettings->TagPageTable[1][4] = 2002;
  bar_->NextTagPage();
  EXPECT_EQ(GameSettings->TagPage, 2);
  EXPECT_EQ(bar_->TagButtonRow[4]->Command, 2002);
  EXPECT_EQ(bar_->TagButtonRow[0]->Command, -1);

  // The first empty slot from the current page on takes the command.
  GameSettings->TagPage = 1;
  // A value other than -1 marks a slot as taken. With index [4][6] as the single free slot, the
  // search that starts on page 1 has to turn to page 5 and fill the seventh button.
  for (auto& page : GameSettings->TagPageTable) page.fill(1000);
  GameSettings->TagPageTable[4][6] = -1;
  bar_->AddCommandToTagBar(3005);
  EXPECT_EQ(GameSettings->TagPage, 5);
  EXPECT_EQ(GameSettings->TagPageTable[4][6], 3005);
  EXPECT_EQ(bar_->TagButtonRow[6]->Command, 3005);
  // All 72 full: nothing is added and the bar ends on page 9.
  GameSettings->TagPage = 1;
  bar_->AddCommandToTagBar(3006);
  EXPECT_EQ(GameSettings->TagPage, 9);
  // The page number alone would not show an overwritten slot, so the whole table is searched for
  // the refused command.
  for (const auto& page : GameSettings->TagPageTable)
    EXPECT_EQ(std::count(page.begin(), page.end(), 3006), 0);
}

// Either menu on its own holds a tag command back; the command runs when both exist but are
// hidden.
TEST_F(ControlFormTest, TagCommandsWaitWhileTheRaceMenusShow) {
  TWyl_SharkRaceMenu race;
  TWyl_SmallMenu small;
  SharkRaceMenu = &race;
  SharkSmallMenu = &small;
  const struct {
    uint8_t raceShown, smallShown;
    int32_t executed;
  } cases[] = {{1, 0, -1}, {0, 1, -1}, {0, 0, 2004}};
  for (const auto& c : cases) {
    race.Visible = c.raceShown;
    small.Visible = c.smallShown;
    // Reset for each case, so that a command left from an earlier round cannot pass for this one.
    CommandBar->LastCommand = -1;
    bar_->TagButtonPressed(2004);
    EXPECT_EQ(CommandBar->LastCommand, c.executed);
  }
  // Both menus are locals of this test, so the globals must let go of them before it ends.
  SharkRaceMenu = nullptr;
  SharkSmallMenu = nullptr;
}

// The thousands of a command choose the picture group and the rest the entry: 2001 is entry 1 of
// group 2, picture 17. Commands in the 8000s share the pictures of group 6, so 8005 and 6005 both
// give 42.
TEST_F(ControlFormTest, CommandPicturesByGroup) {
  CommandBar->CommandPictures[6] = {-1, -1, -1, -1, -1, 42};
  CommandBar->CommandPictures[2] = {-1, 17};
  const struct {
    int32_t command;
    int32_t pic;
    bool empty;
  } cases[] = {{8005, 42, false}, {6005, 42, false}, {2001, 17, false}, {2002, -1, true}, {-1, -1, true}, {5, -1, true}};
  for (const auto& c : cases) {
    Tgk_TagButton& b = *bar_->TagButtonRow[0];
    b.SetCommand(c.command);
    EXPECT_EQ(b.PicId, c.pic) << c.command;
    EXPECT_EQ(b.Empty, c.empty ? 1 : 0) << c.command;
    // The button keeps its command number even where no picture was found and it counts as empty.
    EXPECT_EQ(b.Command, c.command);
  }
}

TEST_F(ControlFormTest, DraggingATagButtonSwapsOrEmpties) {
  // Gives command 1001 picture 11 and command 1002 picture 12, so the swap can be followed by
  // picture as well as by command.
  CommandBar->CommandPictures[1] = {-1, 11, 12};
  GameSettings->TagPageTable[0] = {1001, 1002, -1, -1, -1, -1, -1, -1};
  bar_->SetTagCommands(GameSettings->TagPageTable[0]);
  Tgk_TagButton& a = *bar_->TagButtonRow[0];
  Tgk_TagButton& b = *bar_->TagButtonRow[1];
  a.RightMouseDown(0, 0, 0);
  // The drop target is whatever the menu handler reports as hovered when the right button is
  // released, so it has to be set before RightMouseUp on the dragged button.
  GameMenuHandler->SetHover(&b);
  a.RightMouseUp(0, 0, 0);
  EXPECT_EQ(a.Command, 1002);
  EXPECT_EQ(b.Command, 1001);
  EXPECT_EQ(a.PicId, 12);
  // Leaving the page and coming back shows them exchanged.
  bar_->NextTagPage();
  bar_->PrevTagPage();
  EXPECT_EQ(bar_->TagButtonRow[0]->Command, 1002);
  EXPECT_EQ(bar_->TagButtonRow[1]->Command, 1001);
  // Dropped on nothing: the button and its slot empty.
  b.RightMouseDown(0, 0, 0);
  GameMenuHandler->SetHover(nullptr);
  b.RightMouseUp(0, 0, 0);
  EXPECT_EQ(b.Empty, 1);
  // The stored page has to change along with the button; otherwise the next page change would
  // bring the command back.
  EXPECT_EQ(GameSettings->TagPageTable[0][1], -1);
  // A press runs the command; an empty button does nothing.
  a.MouseDown(0, 0, 0);
  EXPECT_EQ(CommandBar->LastCommand, 1002);
  // Clears the command that button a has just run, so that -1 afterwards means the empty button
  // ran nothing.
  CommandBar->LastCommand = -1;
  b.MouseDown(0, 0, 0);
  EXPECT_EQ(CommandBar->LastCommand, -1);
}

// The folding, row and note buttons keep their state in the bar, and each toggle also moves its
// own button. Calling a toggle twice must restore the first position.
TEST_F(ControlFormTest, TogglesMoveTheirButtonsAndHideTheRow) {
  bar_->ToggleFoldButton();
  EXPECT_EQ(bar_->FoldButton->Top, -58);
  bar_->ToggleFoldButton();
  EXPECT_EQ(bar_->FoldButton->Top, -166);
  bar_->ToggleShortcutRow();
  EXPECT_EQ(bar_->RowButton->Top, -53);
  EXPECT_EQ(bar_->TagButtonRow[3]->Visible, 0);
  EXPECT_EQ(bar_->ShortcutImageRow[3]->Visible, 0);
  EXPECT_EQ(bar_->TagPageUp->Visible, 0);
  // The same mouse point, y 545, is used with the row hidden and with it shown. The difference in
  // the drawn texts therefore comes from the row and not from the mouse.
  auto drawn = Render(530, 600 - 55);
  EXPECT_FALSE(Has(drawn, "01")) << "no page number while the row is hidden";
  EXPECT_FALSE(Has(drawn, "Ctrl+←"));
  bar_->ToggleShortcutRow();
  EXPECT_EQ(bar_->RowButton->Top, -139);
  EXPECT_EQ(bar_->ShortcutForward->Visible, 1);
  drawn = Render(530, 600 - 55);
  EXPECT_TRUE(Has(drawn, "01"));
  EXPECT_TRUE(Has(drawn, "Ctrl+←"));
  // The cycle has three states and starts at 0, so four steps give 1, 2, 0, 1 and the button ends
  // in the position of state 1.
  std::vector<int> cycle;
  for (int i = 0; i < 4; ++i) {
    bar_->CycleNoteForm2();
    cycle.push_back(bar_->NoteCycle);
  }
  EXPECT_EQ(cycle, (std::vector<int>{1, 2, 0, 1}));
  EXPECT_EQ(bar_->NoteButton->Top, -57);
}

// The bar takes the mouse in its row of tag buttons and shortcut images
// only while the row shows. Its panels (the band with the map name, the
// status panel, the clock) take none: a press there reaches what lies under
// them, such as the buttons of a card table standing over the band and the
// clock.
TEST_F(ControlFormTest, OnlyTheRowTakesTheMouseNotThePanels) {
  // The bar gets pictures with real widths and heights, filled with one non-zero value, so that
  // the panels have an area that could take the mouse.
  MemoryPicSource pics;
  const auto add = [&pics](const char* name, int32_t w, int32_t h) {
    pics.Add(name, w, h, std::vector<uint16_t>(static_cast<size_t>(w) * h, 0x1234));
  };
  add("xq002", 386, 31);
  add("xq003", 386, 86);
  add("xq001", 386, 22);
  add("xq009", 160, 108);
  add("xq010", 160, 66);
  add("xq008", 252, 66);
  // The picture source is a local object; the former one is kept and put back at the end of the
  // test.
  WidgetPicSource* const saved = WidgetPics;
  WidgetPics = &pics;
  struct Case {
    bool rowHidden;
    int32_t x, y;
    bool bar;
  } cases[] = {
      {false, 229, 550, true},   // the row, between two shortcut images
      {false, 190, 537, true},   // its corners, above the images
      {false, 518, 537, true},
      {false, 189, 537, false},  // just left of the row
      {false, 229, 570, false},  // just below it
      {false, 250, 475, false},  // the band with the map name
      {false, 80, 450, false},   // the status panel
      {false, 600, 440, false},  // the clock over the second message window
      {false, 600, 560, false},  // the clock
      {true, 229, 550, false},   // the row hidden: the band lies there
  };
  for (const Case& c : cases) {
    // ToggleShortcutRow flips the state, so it is called just when the case wants the other one.
    // The cases are ordered to need a single flip, before the last.
    if ((bar_->RowHidden != 0) != c.rowHidden) bar_->ToggleShortcutRow();
    // Hover is cleared first, since a result from the previous point would otherwise look like one
    // from this drawing.
    GameMenuHandler->SetHover(nullptr);
    Render(c.x, c.y);
    EXPECT_EQ(GameMenuHandler->Hover() == bar_.get(), c.bar) << c.rowHidden << " " << c.x << "," << c.y;
  }
  WidgetPics = saved;
}

TEST_F(ControlFormTest, TheBirdHidesUntilMailAndRestsAtFrameTwelve) {
  Tgk_BirdButton& bird = *bar_->Bird;
  bar_->NoteCycle = 1;
  // Kind 0 is the state without mail: painting does not advance the frame.
  EXPECT_EQ(bird.Kind, 0);
  bird.Paint(screen_);
  EXPECT_EQ(bird.Frame, 0) << "hidden";
  // The mouse stays over the bird for the whole loop, so whether it is hovered depends on the
  // frame alone.
  GameMenuHandler->MouseX = 690;
  GameMenuHandler->MouseY = 530;
  GameMenuHandler->Target = &screen_;
  bird.SetNewMail(true);
  EXPECT_EQ(bird.Kind, 1);
  for (int step = 1; step <= 15; ++step) {
    // A step needs more than 120 ms, so 121 advances the bird by exactly one frame per round.
    // Fifteen rounds run past frame 12 to show that it stops there.
    FrameNow += 121;
    GameMenuHandler->SetHover(nullptr);
    bird.Render(*GameMenuHandler);
    EXPECT_EQ(bird.Frame, std::min(step, 12));
    EXPECT_EQ(GameMenuHandler->Hover() == &bird, step >= 12) << "only the resting bird reacts";
  }
  FrameNow += 100;
  bird.Paint(screen_);
  EXPECT_EQ(bird.Frame, 12) << "a step needs more than 120 ms";
  // The button's loop: kind 1 <-> 2, back to frame 0.
  bar_->ToggleBirdAnimation();
  EXPECT_EQ(bird.Kind, 2);
  EXPECT_EQ(bird.Frame, 0);
  for (int i = 0; i < 10; ++i) {
    FrameNow += 121;
    bird.Paint(screen_);
  }
  // Ten steps of kind 1 would have reached frame 10; kind 2 stands at 7, so it does not count up
  // in the same way.
  EXPECT_EQ(bird.Frame, 7);
}

TEST_F(ControlFormTest, ABirdPressWhileMutedOrWithMail) {
  Tgk_BirdButton& bird = *bar_->Bird;
  ChatAllowed = false;
  bird.MouseDown(0, 0, 0);
  // Stops the test if no notice came, because the next line reads the first entry.
  ASSERT_EQ(MessageLog->Notices.size(), 1u);
  EXPECT_EQ(MessageLog->Notices[0].Text, "您已经被禁言了");
  ChatAllowed = true;
  PublicChatAllowed = false;
  bird.MouseDown(0, 0, 0);
  // The notices add up, so two means that the public chat ban alone also refuses the press.
  EXPECT_EQ(MessageLog->Notices.size(), 2u);
  PublicChatAllowed = true;
  int composed = 0;
  bird.OnCompose = [&composed] { ++composed; };
  bird.MouseDown(0, 0, 0);
  EXPECT_EQ(composed, 1);
  // ClickState 3 is what the first press leaves behind, and it makes the second press do nothing.
  EXPECT_EQ(bird.ClickState, 3);
  bird.MouseDown(0, 0, 0);
  EXPECT_EQ(composed, 1) << "nothing while the mail window is up";
}

// The fill is value * width / maximum, rounded down and kept within 0 and the width. 50 of 100 on
// 136 pixels gives 68, 150 of 100 would give 204 and is cut to 136, and 1 of 1000 gives 0. A
// maximum of 0 gives 0 and must not reach the division.
TEST_F(ControlFormTest, GaugeFillAndBreathPicture) {
  const struct {
    int64_t v, m;
    int32_t fill;
  } cases[] = {{5, 0, 0}, {0, 0, 0}, {50, 100, 68}, {150, 100, 136}, {100, 100, 136}, {-5, 100, 0}, {1, 1000, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(Tgk_ControlForm::GaugeFill(c.v, c.m, 136), c.fill) << c.v << "/" << c.m;
  EXPECT_EQ(bar_->BreathFillPicture(false), "xq017");
  OwnRole->StatusCounters[27] = 1;
  EXPECT_EQ(bar_->BreathFillPicture(false), "xq055");
  // Counter 27 stays set from above, so both counters apply in the next check.
  OwnRole->StatusCounters[23] = 1;
  EXPECT_EQ(bar_->BreathFillPicture(true), "xq048") << "counter 23 wins over 27";
}

TEST_F(ControlFormTest, GaugeTextsOutsideAndInSpecialBattles) {
  OwnRole->Essence = 80;
  OwnRole->EssenceMax = 100;
  OwnRole->InnerForce = 7;
  // A maximum of zero is also drawn: the text shows 7/0 while the gauge has nothing to divide by.
  OwnRole->InnerForceMax = 0;
  auto drawn = Render();
  (void)drawn;
  bar_->CtrlHeld = 1;
  drawn = Render();
  EXPECT_TRUE(Has(drawn, "精 80/100"));
  EXPECT_TRUE(Has(drawn, "内力 7/0"));
  CurrentFight = new TBX_Fight();
  // In battle kind 11 the role's own values give way: the first gauge reads a fixed 1000/1000 and
  // the second shows ModePower out of 1000.
  CurrentFight->BattleKind = 11;
  CurrentFight->ModePower = 300;
  drawn = Render();
  EXPECT_TRUE(Has(drawn, "精 1000/1000"));
  EXPECT_TRUE(Has(drawn, "内力 300/1000"));
}

TEST_F(ControlFormTest, PositionDateAndStatusTexts) {
  MapCharacters = new Tgk_ManManager();
  MapCharacters->OwnCharacter().X = 7;
  MapCharacters->OwnCharacter().Y = 12000;
  GameScene = new Tgk_SceneCtrl();
  // The offset is added to Y: 12000 + 345 = 12345. Both numbers are right-aligned to five places,
  // hence four spaces before the 7.
  GameScene->WorldOffsetY = 345;
  EXPECT_EQ(bar_->PositionText(), "    7,12345");
  const struct {
    uint8_t month, day;
    // The clock counts months and days from 0, so 9 and 8 read as month 10, day 9. Both numbers
    // are padded to two places, with the padding in front.
    const char* text;
  } dates[] = {{9, 8, "10月  9日 子时 0刻"}, {8, 9, " 9月 10日 子时 0刻"}, {0, 0, " 1月  1日 子时 0刻"}};
  for (const auto& d : dates) {
    GameScene->ClockMonth = d.month;
    GameScene->ClockDay = d.day;
    EXPECT_EQ(bar_->GameDateText(), d.text);
  }
  EXPECT_EQ(bar_->StatusText(), "无");
  EXPECT_FALSE(bar_->HasStatus());
  // The names are a global table, so the entry is emptied again further down.
  ConditionNames[2] = "伤";
  OwnRole->StatusCounters[2] = 3;
  OwnRole->PregnancyStart = 1.5;
  EXPECT_EQ(bar_->StatusText(), "伤 怀孕中");
  EXPECT_TRUE(bar_->HasStatus());
  ConditionNames[2].clear();
  // The attribute window's extra status lines follow the conditions.
  {
    // Lives in its own block, and InfoWindow is cleared before the block ends and the window with
    // it. Counter 2 is still set, but its name is empty by now, so no condition name stands before
    // the extra lines.
    Tgk_InfoForm info;
    InfoWindow = &info;
    info.ExtraStatus1 = "醉";
    info.ExtraStatus2 = "饱";
    EXPECT_EQ(bar_->StatusText(), " 醉 饱怀孕中");
    InfoWindow = nullptr;
  }

  bar_->MapNameText = "演武场";
  const auto drawn = Render();
  EXPECT_TRUE(Has(drawn, "演武场"));
  EXPECT_TRUE(Has(drawn, "    7,12345"));
}

TEST_F(ControlFormTest, EventCountMapsAndBattleCounters) {
  MapCharacters = new Tgk_ManManager();
  const struct {
    uint8_t kind;
    int32_t map;
    // Both conditions have to hold: panel kind 4 and a listed map. 3306 shows that the maps are
    // not a plain range up to 3307.
    bool yes;
  } cases[] = {{4, 3301, true}, {4, 3307, true}, {4, 3306, false}, {3, 3301, false}};
  for (const auto& c : cases) {
    bar_->EventPanel.Kind = c.kind;
    MapCharacters->OwnCharacter().MapNumber = c.map;
    EXPECT_EQ(bar_->IsEventCountMap(), c.yes) << int(c.kind) << " " << c.map;
  }
  // The counters are the battle screen's, which the event messages and the
  // knock-outs keep.
  TBX screen;
  BattleScreen = &screen;
  screen.EventCount = 12;
  screen.KillCount = 7;
  screen.EscortedCount = 3;
  screen.VillagersKilled = 2;
  screen.EventScores = {40, 50, 60};
  CampNames[0] = "甲";
  // Kind and battle number together choose the line: for kind 14 the number decides which counter
  // is drawn and with what wording. Battle 1713400 appears twice because it draws two lines at
  // once.
  const struct {
    uint8_t kind;
    int32_t number;
    const char* text;
  } counters[] = {
      {14, 1736404, "歼敌数:12"},  // written in GB2312, so that each character reaches its own glyph
      {14, 1736603, "目前捡取火把:12/30"},
      {29, 0, "剩余圣诞树:12"},
      {14, 251200, "击杀数量:7"},
      {14, 1713400, "成功护送:3位村民逃离"},
      {14, 1713400, "「被杀死村民数量」:2"},
      {23, 0, "甲:40"},
  };
  CurrentFight = new TBX_Fight();
  for (const auto& c : counters) {
    CurrentFight->BattleKind = c.kind;
    CurrentFight->BattleNumber = c.number;
    EXPECT_TRUE(Has(Render(), c.text)) << c.text;
  }
  CampNames[0].clear();
  BattleScreen = nullptr;
}

TEST_F(ControlFormTest, KillRankingsSkillLinesAndTopThree) {
  CurrentFight = new TBX_Fight();
  // One number below 9606 and one above 1739600, to pin down the edges of both battle ranges.
  const struct {
    uint8_t kind;
    int32_t number;
  } none[] = {{5, 9605}, {28, 1739601}};  // outside their battle numbers
  OwnRole->KillValue = 9;
  for (const auto& c : none) {
    CurrentFight->BattleKind = c.kind;
    CurrentFight->BattleNumber = c.number;
    EXPECT_FALSE(Has(Render(), "人斩值:9"));
  }

  CurrentFight->BattleKind = 5;
  CurrentFight->BattleNumber = 9606;
  // The index is the printed rank, so entry 1 becomes "1. Ann: 4".
  OwnRole->KillRanking[1] = {"Ann", 4};
  OwnRole->KillRanking[2] = {"Ben", 0};  // no count: not listed
  auto drawn = Render();
  EXPECT_TRUE(Has(drawn, "人斩值:9"));
  EXPECT_TRUE(Has(drawn, "1. Ann: 4"));
  EXPECT_FALSE(Has(drawn, "2. Ben: 0"));

  CurrentFight->BattleKind = 25;
  // Kind 25 reads KillList and not KillRanking or KillValue. Entry 0 holds the player's own count,
  // and the entries after it are the ranking.
  OwnRole->KillList[0].Count = 3;
  OwnRole->KillList[5] = {"Cy", 2};
  // Sect codes start at 1 and the names at index 0, so the standing {2, 70} finds its name at
  // index 1 and prints "1. Sect2: 70".
  SectCodeNames[1] = "Sect2";
  OwnRole->SectStanding[1] = {2, 70};
  OwnRole->SectStanding[2] = {40, 5};  // a code without a name is skipped
  drawn = Render();
  EXPECT_TRUE(Has(drawn, "人斩值:3"));
  EXPECT_TRUE(Has(drawn, "5. Cy: 2"));
  EXPECT_TRUE(Has(drawn, "1. Sect2: 70"));
  EXPECT_FALSE(Has(drawn, "2. : 5"));
  SectCodeNames[1].clear();

  CurrentFight->BattleKind = 26;
  bar_->SkillLines[1] = {"Axe", 3, 120};
  drawn = Render();
  EXPECT_TRUE(Has(drawn, "Axe"));
  EXPECT_TRUE(Has(drawn, "等级:3"));
  EXPECT_TRUE(Has(drawn, "熟练度:120"));

  // TearDown does not delete GameStage, so this test does so at its end.
  GameStage = new Tgk_StageCtrl();
  CurrentFight->BattleKind = 28;
  CurrentFight->BattleNumber = 1739600;
  // The ranking as the battle's event message leaves it: a leader the
  // roster did not know stays vacant.
  GameStage->WarGodRanks[1] = {42, "Top", 50};
  // Entries 0 to 2 are printed as ranks 1 to 3, so entry 1 is second place. Entry 3 is the
  // player's own line, drawn with its points but without its name.
  GameStage->WarGodRanks[3] = {9, "me", 7};
  drawn = Render();
  EXPECT_TRUE(Has(drawn, "第1名:从缺"));
  EXPECT_TRUE(Has(drawn, "第2名:Top(50)"));
  EXPECT_TRUE(Has(drawn, "第3名:从缺"));
  EXPECT_TRUE(Has(drawn, "自 己:7"));
  delete GameStage;
  GameStage = nullptr;
}

TEST_F(ControlFormTest, TheVerseShowsTheCharactersWhoseFlagsAreSet) {
  // Positions start at 1 and count characters, not bytes: b is number 3 although the character
  // before it takes several bytes. Past the end the result is empty.
  EXPECT_EQ(Tgk_ControlForm::VerseCharacter("a春b", 2), "春");
  EXPECT_EQ(Tgk_ControlForm::VerseCharacter("a春b", 3), "b");
  EXPECT_EQ(Tgk_ControlForm::VerseCharacter("a春b", 4), "");
  CurrentFight = new TBX_Fight();
  CurrentFight->BattleKind = 14;
  CurrentFight->BattleNumber = 211400;
  VerseLines[1] = "春眠不觉晓";
  // Verses are numbered from 1, so number 2 reads VerseLines[1].
  bar_->VerseNumber = 2;
  bar_->FlagTable[1][0] = bar_->FlagTable[1][1] = 1;
  bar_->FlagTable[1][2] = 1;  // position 2
  bar_->FlagTable[2][0] = 1;  // position 3: not all three set
  // All three flags of position 2 are set, but without ListFlag the verse stays undrawn.
  EXPECT_FALSE(Has(Render(), "眠"));
  bar_->ListFlag = 1;
  const auto drawn = Render();
  EXPECT_TRUE(Has(drawn, "眠"));
  EXPECT_FALSE(Has(drawn, "不"));
  VerseLines[1].clear();
}

TEST_F(ControlFormTest, TheGameMasterLineOnlyForTheSpecialStaff) {
  GameStage = new Tgk_StageCtrl();
  GameScene = new Tgk_SceneCtrl();
  GameScene->MapNumber = 1305;
  const uint8_t savedMode = GameMasterMode;
  // The four special staff ids, each only in game-master mode.
  const struct {
    uint8_t mode;
    int32_t own;
    bool shown;
  } cases[] = {{0, 1050, false}, {1, 1049, false}, {1, 1050, true}, {1, 1052, true}, {1, 1069, true}};
  for (const auto& c : cases) {
    GameMasterMode = c.mode;
    OwnRole->Id = c.own;
    // An argument of 0 asks about the player's own id.
    EXPECT_EQ(GameStage->IsGmSpecialKind(0), c.shown);
    const auto drawn = Render();
    EXPECT_EQ(Has(drawn, "1305"), c.shown) << c.own;
    EXPECT_EQ(Has(drawn, "驹:"), c.shown) << c.own;
  }
  // A non-zero argument is judged by itself: the own id is 1069 here. This relies on the
  // game-master mode left on by the last case, so it has to come before the mode is restored.
  EXPECT_TRUE(GameStage->IsGmSpecialKind(1051));
  GameMasterMode = savedMode;
  delete GameStage;
  GameStage = nullptr;
}

}  // namespace
