// The following pet's window as the player meets it: the mood and state
// rows, the page selector, the food list's limits and scrolling, the pet
// bank button without a pet on the map and the mood warning's threshold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chars/vy_pet.h"
#include "features/pets/dov_petbankform.h"
#include "features/pets/dov_petlifeskillform.h"
#include "features/pets/gk_horseforms.h"
#include "features/pets/vy_petforms.h"
#include "features/pets/vy_petwindow.h"
#include "stage/service_message_fixture.h"
#include "ui/gk_messageform.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_scrollbar.h"
#include "ui/gk_textinputform.h"
#include "ui/widget_text.h"
#include "windows/gk_iteminfoform.h"

namespace {

// Fixture that owns the shared message, prompt, confirm and item windows as plain members and
// lends them to the program through its global pointers. Tests write into role.Pets[0] and read
// the result back from the window objects, the texts drawn or the requests drained.
class PetWindowCases : public ServiceMessageTest {
 protected:
  PetWindowCases() {
    SharedMessageBox = &box;
    SharedTextPrompt = &prompt;
    SharedConfirmBox = &confirm;
    ItemInfoPopup = &info;
  }
  // The windows under test go first, while the shared forms they may use are still in place. The
  // pointers are cleared next, because the members they point at are destroyed right after this
  // body. The observer is cleared too, since the ones set by tests capture a local vector by
  // reference.
  ~PetWindowCases() override {
    FreePetWindow();
    FreePetBankWindows();
    ItemInfoPopup = nullptr;
    SharedConfirmBox = nullptr;
    SharedTextPrompt = nullptr;
    SharedMessageBox = nullptr;
    WidgetTextObserver = nullptr;
  }
  // Rebuilds pet slot 0 from scratch, selects it with PetSelector 1 and shows the same pet on the
  // map before opening. The window then finds both the record and the map figure. The default
  // condition of 70 lies above the mood warning's threshold of 50.
  Tvy_PetForm& OpenWith(int32_t kind, uint8_t condition = 70) {
    role.Pets[0] = {};
    role.Pets[0].Used = 1;
    role.Pets[0].Kind = kind;
    role.Pets[0].Name = "bao";
    role.Pets[0].Condition = condition;
    role.PetSelector = 1;
    Own().ShowPet(kind, "bao");
    OpenPetWindow();
    EXPECT_NE(PetWindow, nullptr);
    // Discards whatever opening the window sent, so a later Drain in a test holds only the
    // requests of the step being tested.
    Drain();
    return *PetWindow;
  }
  // Appends entries straight to inventory page index 2, raising Length and Count together. Call it
  // before OpenWith, because the food list is already filled when that returns. SecondKey 3 and
  // Extra 1 are the values the food list test looks for.
  void Carry(uint16_t food, int32_t n, uint8_t state = 0) {
    InventoryPage& p = role.Pages[2];
    for (int32_t i = 0; i < n; ++i) {
      InventoryEntry& e = p.Entries[p.Length++];
      e.ItemId = food;
      e.SecondKey = 3;
      e.Extra = 1;
      e.Filled = 1;
      e.State = state;
      ++p.Count;
    }
  }
  // The texts one drawing of the window puts on the screen.
  std::vector<WidgetTextDraw> DrawnTexts(Tvy_PetForm& w) {
    std::vector<WidgetTextDraw> drawn;
    // The lambda holds a reference to the local vector, so it has to be taken out of the global
    // before this function returns.
    WidgetTextObserver = [&drawn](const WidgetTextDraw& d) { drawn.push_back(d); };
    // The window keeps its own copies of the pet's values. Without this refresh, changes a test
    // made to the role after opening would not reach the drawing.
    w.RefreshFromRole();
    Surface target(800, 600);
    w.Paint(target);
    WidgetTextObserver = nullptr;
    return drawn;
  }
  // Takes a position relative to the window and returns the first text drawn exactly there, or
  // null. The result points into the given vector, so that vector must stay alive and unchanged
  // while the pointer is used.
  static const WidgetTextDraw* TextAt(const std::vector<WidgetTextDraw>& drawn, const Tvy_PetForm& w, int32_t x,
                                  int32_t y) {
    for (const WidgetTextDraw& d : drawn)
      if (d.X == w.Left + x && d.Y == w.Top + y) return &d;
    return nullptr;
  }

  Tgk_MessageForm box;
  Tgk_TextInputForm prompt;
  Tgk_OKCancelForm confirm;
  Tgk_ItemInfoForm info;
};

TEST_F(PetWindowCases, MoodAndStateRowsShowTheirWordsInTheirColours) {
  struct Case {
    uint8_t mood, state;
    const char* moodText;  // null: no text at the mood row
    uint16_t moodColour;
    const char* stateText;
    uint16_t stateColour;
  };
  // Moods 1 and 9 have no word, and state 2 reads the same as state 0, so only state 1 gives the
  // sick text. The order matters a little: {4, 2} is followed by a mood without a word, which
  // shows that the previous word does not linger in the reused window.
  const Case cases[] = {
      {0, 0, "正常", 0xFFFF, "正常", 0xFFFF}, {2, 0, "高兴", 0xFFFF, "正常", 0xFFFF},
      {3, 1, "愤怒", 0xF800, "生病", 0xF800}, {4, 2, "伤心", 0xFFE0, "正常", 0xFFFF},
      {1, 0, nullptr, 0, "正常", 0xFFFF},     {9, 1, nullptr, 0, "生病", 0xF800},
  };
  Tvy_PetForm& w = OpenWith(52009);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mood) + " " + std::to_string(c.state));
    role.Pets[0].Mood = c.mood;
    role.Pets[0].State = c.state;
    const std::vector<WidgetTextDraw> drawn = DrawnTexts(w);
    const WidgetTextDraw* label = TextAt(drawn, w, 280, 225);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text, "情绪");
    EXPECT_EQ(label->TextColor, 0xFFE0);
    const WidgetTextDraw* mood = TextAt(drawn, w, 340, 225);
    if (c.moodText == nullptr) {
      // Either nothing is drawn at the mood row or an empty text is. Both look the same to the
      // player, so both pass.
      EXPECT_TRUE(mood == nullptr || mood->Text.empty());
    } else {
      ASSERT_NE(mood, nullptr);
      EXPECT_EQ(mood->Text, c.moodText);
      EXPECT_EQ(mood->TextColor, c.moodColour);
    }
    const WidgetTextDraw* state = TextAt(drawn, w, 340, 245);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->Text, c.stateText);
    EXPECT_EQ(state->TextColor, c.stateColour);
  }
}

TEST_F(PetWindowCases, StatusRowsSitAtTheirPlacesAndTheHintIsDrawn) {
  Tvy_PetForm& w = OpenWith(52009);
  role.Pets[0].Growth = 1234;
  role.Pets[0].GrowthPoints = 7;
  role.Pets[0].Speed = 33;
  const std::vector<WidgetTextDraw> drawn = DrawnTexts(w);
  struct Row {
    int32_t x, y;
    const char* text;
  };
  // The pet's name is centred on x = 146 with 7 pixels taken off for each byte: "bao" has 3 bytes,
  // so it starts at 146 - 21 = 125.
  const Row rows[] = {
      {280, 85, "成长值"}, {340, 85, "1234"}, {280, 205, "速度"}, {340, 205, "33"},
      {280, 265, "成长点数"}, {360, 265, "7"}, {124, 22, "欲喂食Q宝请在饲料图形上按下滑鼠右键"},
      {146 - 7 * 3, 189, "bao"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    const WidgetTextDraw* d = TextAt(drawn, w, r.x, r.y);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Text, r.text);
  }
  // These two lookups can be dereferenced directly, because the loop above has already asserted a
  // text at both positions and the vector has not changed since.
  EXPECT_EQ(TextAt(drawn, w, 124, 22)->TextColor, 0xA815);
  EXPECT_EQ(TextAt(drawn, w, 146 - 21, 189)->TextColor, 0x07FF);
}

TEST_F(PetWindowCases, AnotherPageHidesTheStatusRows) {
  Tvy_PetForm& w = OpenWith(52009);
  // Page and PageCount are set by hand because the selector cannot leave page 1 while the count is
  // 1. The refresh inside DrawnTexts must leave both values alone for this test to mean anything.
  w.Page = 2;
  w.PageCount = 2;
  const std::vector<WidgetTextDraw> drawn = DrawnTexts(w);
  EXPECT_EQ(TextAt(drawn, w, 280, 65), nullptr);
  EXPECT_NE(TextAt(drawn, w, 124, 22), nullptr);  // the hint stays
}

TEST_F(PetWindowCases, ThePageSelectorStaysWithinItsOnePage) {
  Tvy_PetForm& w = OpenWith(52009);
  EXPECT_EQ(w.Page, 1);
  EXPECT_EQ(w.PageCount, 1);
  w.NextPage();
  EXPECT_EQ(w.Page, 1);
  w.PreviousPage();
  EXPECT_EQ(w.Page, 1);
  // With a single page the thumb rests at the start of its track, even after a press in each
  // direction.
  EXPECT_EQ(w.PageThumb->Left, Tvy_PetForm::PageTrackLeft);
}

// There are 2 + 349 = 351 foods on the page, so the cap of 350 drops the last 54017. Entries keep
// their inventory order, which puts the reserved 54001 at index 0 and a 54017 at index 349.
TEST_F(PetWindowCases, TheFoodListTakesEveryStateStopsAt350AndKeepsItsTopRow) {
  Carry(54001, 2, 1);   // reserved entries still count
  Carry(54017, 349);
  Carry(54018, 1);      // not a food
  Tvy_PetForm& w = OpenWith(52014);
  EXPECT_EQ(w.FeedCount, 350);
  EXPECT_EQ(w.Feeds[0].ItemId, 54001);
  EXPECT_EQ(w.Feeds[0].SecondKey, 3);
  EXPECT_EQ(w.Feeds[0].Extra, 1);
  EXPECT_EQ(w.Feeds[349].ItemId, 54017);
  EXPECT_EQ(w.TotalRows, 88 + 2);  // ceil(350 / 4) + 2
  // 200 steps are far more than the 87 available, so the position reached is the limit itself: 90
  // rows less the 3 that the window shows.
  for (int i = 0; i < 200; ++i) w.ScrollFoodDown();
  EXPECT_EQ(w.TopRow, w.TotalRows - 3);
  // Refilling with the same inventory must not throw the player back to the top, so the top row
  // stays at 87.
  w.RefillFeedList();
  EXPECT_EQ(w.TopRow, 90 - 3);
  // The last entry is reachable and feeds.
  w.FeedFromSlot(349);
  // The slot number indexes the whole food list and not the visible cells. The request ends in the
  // item id stored at index 349.
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(151) + Bt(13) + W(54017)});
}

TEST_F(PetWindowCases, TheFoodThumbFollowsTheTopRowAndSetsIt) {
  Carry(54001, 9);  // 3 filled rows, 5 rows in all, 2 steps
  Tvy_PetForm& w = OpenWith(52009);
  ASSERT_EQ(w.TotalRows, 5);
  w.ScrollFoodDown();
  // The thumb travels 58 pixels, from 250 to 308, over 5 - 3 = 2 steps. One step puts it at 250 +
  // 29 = 279.
  EXPECT_EQ(w.FoodThumb->Top, 250 + 58 * 1 / 2);
  w.ScrollFoodDown();
  // A third step against only two available checks the lower stop: the top row stays 2 and the
  // thumb stays at 308.
  w.ScrollFoodDown();
  EXPECT_EQ(w.TopRow, 2);
  EXPECT_EQ(w.FoodThumb->Top, 308);
  // Dragging: top row = (y - 250) x 2 / 58, never below 0.
  struct Drag {
    int32_t y, top;
  };
  // Integer division decides the row: y = 278 gives 28 x 2 / 58 = 0, while y = 279 gives 58 / 58 =
  // 1. So a position the buttons produce maps back to the same row.
  for (const Drag d : {Drag{250, 0}, Drag{278, 0}, Drag{279, 1}, Drag{308, 2}}) {
    SCOPED_TRACE(d.y);
    // A drag is imitated by moving the thumb and then calling its callback, which reads the new
    // Top.
    w.FoodThumb->Top = d.y;
    ASSERT_TRUE(w.FoodThumb->OnMove);
    w.FoodThumb->OnMove();
    EXPECT_EQ(w.TopRow, d.top);
  }
}

TEST_F(PetWindowCases, WithoutItsPetOnTheMapTheWindowKeepsItsValuesAndTheBankStaysShut) {
  Tvy_PetForm& w = OpenWith(52009);
  role.Pets[0].Tameness = 77;
  w.RefreshFromRole();
  // Proves first that a refresh does copy the tameness while the pet is on the map. Otherwise the
  // unchanged 77 further down would show nothing.
  ASSERT_EQ(w.Tameness, 77);
  Own().HidePet();
  role.Pets[0].Tameness = 12;
  w.RefreshFromRole();
  EXPECT_EQ(w.Tameness, 77);
  w.OpenPetBank();
  EXPECT_EQ(PetWindow, &w);
  // Form changes are carried out late, so the pointer check alone is not enough. Only after the
  // deferred work has run does finding the form in the handler's list show that the bank button
  // left the window open.
  handler.ApplyDeferred();
  EXPECT_GE(handler.Forms.IndexOf(&w), 0);
}

TEST_F(PetWindowCases, TheMoodWarningStartsBelowFifty) {
  for (uint8_t condition : {uint8_t{50}, uint8_t{49}}) {
    SCOPED_TRACE(condition);
    // The warning is given on opening, so each round needs a freshly opened window and an empty
    // notice log. Condition 50 stays silent and 49 warns.
    FreePetWindow();
    log.Notices.clear();
    OpenWith(52009, condition);
    EXPECT_EQ(Noticed("Q宝心情不好，无法用心帮你做事"), condition < 50);
  }
}

TEST_F(PetWindowCases, TheSkillsButtonOpensWithOneLearntSkill) {
  Tvy_PetForm& w = OpenWith(52009);
  // One point in a single skill is enough. An empty caption in the message box means no refusal
  // was shown, and the pet window gives way to the skill window.
  role.Pets[0].LifeSkills[6] = 1;
  w.RefreshFromRole();
  w.OpenSkills();
  EXPECT_EQ(box.Caption, "");
  EXPECT_EQ(PetWindow, nullptr);
}

// ---- the item cell every pet window lists items with ----

class PetCellCases : public PetWindowCases {
 protected:
  // A cell whose owner lists item 54002 + index at every index below 400
  // (value 1000 + index), at top row 1 and page `page`.
  static void List(Tvy_PetItemImage& cell, int32_t page = 0, int32_t top = 1) {
    // The callbacks keep top and page by value, so the cell can go on using them after this helper
    // has returned.
    cell.OwnerTopRow = [top] { return top; };
    cell.OwnerPage = [page] { return page; };
    // An index outside 0..399 yields a default entry, whose ItemId of 0 marks an empty cell. Item
    // ids repeat every ten entries, so it is Value that tells neighbouring tens apart.
    cell.OwnerEntry = [](int32_t i) {
      PetCellEntry e;
      if (i >= 0 && i < 400) {
        e.ItemId = static_cast<uint16_t>(54002 + i % 10);
        e.SecondKey = 7;
        e.Extra = 2;
        e.Value = 1000 + i;
      }
      return e;
    };
  }
};

TEST_F(PetCellCases, EachModeFindsItsEntryByColumnRowAndItsOwnersPosition) {
  struct Case {
    uint8_t mode;
    int32_t column, row, page, index;  // index -1: the cell shows nothing
  };
  // Modes 0, 1 and 2 count along rows of 5, 4 and 2 columns and add the top row, as in (1 + 2) * 5
  // + 3 = 18. The others count down columns and ignore the top row. In modes 5 to 7 the index
  // starts at 1. Mode 6 has columns of 80 on page 0 and 34 on the later pages, and page 5 shows
  // nothing in modes 6 and 7.
  const Case cases[] = {
      {0, 3, 2, 0, (1 + 2) * 5 + 3}, {1, 3, 2, 0, (1 + 2) * 4 + 3}, {2, 1, 2, 0, (1 + 2) * 2 + 1},
      {4, 3, 5, 0, 3 * 6 + 5},       {5, 2, 4, 0, 2 * 25 + 1 + 4},  {6, 2, 3, 0, 2 * 80 + 1 + 3},
      {6, 2, 3, 1, 2 * 34 + 1 + 3},  {6, 1, 0, 4, 34 + 1},          {6, 1, 0, 5, -1},
      {7, 2, 3, 0, 2 * 34 + 1 + 3},  {7, 1, 0, 4, 34 + 1},          {7, 1, 0, 5, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.column) + "," + std::to_string(c.row) + " page " +
                 std::to_string(c.page));
    Tvy_PetItemImage cell(nullptr, c.column, c.row, c.mode);
    List(cell, c.page);
    EXPECT_EQ(cell.EntryIndex(), c.index);
    if (c.index < 0) {
      EXPECT_EQ(cell.CurrentEntry().ItemId, 0);
    }
  }
}

TEST_F(PetCellCases, ThePopUpCarriesTheListedPriceOnlyInTheFirstThreeModes) {
  struct Case {
    uint8_t mode;
    int32_t price;  // -1: none
  };
  // Cell (0, 0) at top row 1: entry 5 (mode 0), 4 (1), 2 (2), 1 (5), 0 (4).
  const Case cases[] = {{0, 1005}, {1, 1004}, {2, 1002}, {4, -1}, {5, -1}, {6, -1}, {7, -1}};
  Surface target(800, 600);
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.mode});
    info.ItemId = 0;
    // -2 is neither a listed price nor the -1 that stands for none, so a pop-up that failed to
    // write its price would be noticed.
    info.Price = -2;
    info.SlotWord = 0;
    Tvy_PetItemImage cell(nullptr, 0, 0, c.mode);
    List(cell);
    At(100000);
    cell.MouseEnter(0, 0);
    // The pop-up is raised by painting and not by the mouse entering. It needs the pointer to have
    // rested for a while, and 401 ms is enough.
    At(100401);
    cell.Paint(target);
    EXPECT_EQ(info.ItemId, cell.CurrentEntry().ItemId);
    EXPECT_NE(info.ItemId, 0);
    EXPECT_EQ(info.Price, c.price);
    // The pop-up's slot word is the entry's SecondKey, which List sets to 7.
    EXPECT_EQ(info.SlotWord, 7);
  }
}

TEST_F(PetCellCases, TheTradeListSkipsPetsAndARightPressWaitsForTheTradeToBeEditable) {
  Tvy_PetItemImage cell(nullptr, 0, 0, 2);
  cell.OwnerTopRow = [] { return 0; };
  cell.OwnerEntry = [](int32_t) { return PetCellEntry{52009, 1, 0, 5}; };
  int32_t removed = -1;
  bool editable = false;
  cell.OwnerRightPress = [&removed](int32_t i) { removed = i; };
  cell.OwnerAcceptsRightPress = [&editable] { return editable; };
  Surface target(800, 600);
  At(100000);
  cell.MouseEnter(0, 0);
  // A full second is longer than the 401 ms that raise a pop-up for other items, so its absence
  // here comes from the pet entry and not from a short wait.
  At(101000);
  cell.Paint(target);
  EXPECT_EQ(info.ItemId, 0);  // a pet is not drawn, so no pop-up either

  Tvy_PetForm& w = OpenWith(52009);
  ASSERT_EQ(handler.ModalActive, 1);
  cell.RightMouseDown(0, 0, 0);
  EXPECT_EQ(removed, -1);
  EXPECT_EQ(handler.ModalActive, 1);  // a locked trade changes nothing
  editable = true;
  // Moving the cell to column 1 makes its index (0 + 0) * 2 + 1 = 1, so the callback's argument
  // shows that the index really follows the cell.
  cell.Column = 1;
  cell.RightMouseDown(0, 0, 0);
  EXPECT_EQ(removed, 1);
  // An accepted press also gives up the modal state that the open pet window was holding.
  EXPECT_EQ(handler.ModalActive, 0);
  (void)w;
}

TEST_F(PetCellCases, APressSelectsStoreGoodsAndLeavesFoodAndTradeCellsAlone) {
  int32_t selected = -1;
  for (uint8_t mode : {uint8_t{0}, uint8_t{1}, uint8_t{2}}) {
    SCOPED_TRACE(int{mode});
    selected = -1;
    Tvy_PetItemImage cell(nullptr, 2, 1, mode);
    List(cell);
    cell.OwnerSelect = [&selected](int32_t i) { selected = i; };
    cell.MouseDown(0, 0, 0);
    // OwnerSelect is set in all three modes, but only mode 0 calls it, with (1 + 1) * 5 + 2 = 12.
    // The -1 written before each round means that no call was made.
    EXPECT_EQ(selected, mode == 0 ? (1 + 1) * 5 + 2 : -1);
    EXPECT_EQ(cell.Dragging, 0);
  }
}

TEST_F(PetCellCases, FilledGridCellsCanBeDraggedAndEmptyOnesAreLocked) {
  Surface target(800, 600);
  for (uint8_t mode : {uint8_t{4}, uint8_t{5}, uint8_t{6}, uint8_t{7}}) {
    SCOPED_TRACE(int{mode});
    Tvy_PetItemImage filled(nullptr, 0, 0, mode);
    List(filled);
    // Painting is what looks up the entry and sets Empty and PicId, so it has to come before these
    // checks and before a press.
    filled.Paint(target);
    EXPECT_EQ(filled.Empty, 0);
    EXPECT_EQ(filled.PicId, filled.CurrentEntry().ItemId);
    Tvy_PetItemImage empty(nullptr, 0, 0, mode);
    List(empty);
    // Replaces the source that List has just installed, so the same cell position now finds
    // nothing. After the next paint the cell is locked and a press starts no drag.
    empty.OwnerEntry = [](int32_t) { return PetCellEntry{}; };
    empty.Paint(target);
    EXPECT_EQ(empty.Empty, 1);
    empty.MouseDown(0, 0, 0);
    EXPECT_EQ(empty.Dragging, 0);
  }
}

// ---- the boarded-pet list ----

class BoardedListCases : public PetWindowCases {
 protected:
  // Runs before the base destructor. The window is taken out of the handler before it is deleted,
  // so the handler never holds a dead form.
  ~BoardedListCases() override {
    if (BoardedPetWindow != nullptr) {
      handler.RemoveForm(BoardedPetWindow);
      delete BoardedPetWindow;
      BoardedPetWindow = nullptr;
    }
  }
  // The clock counts 96 units to a day, 2880 to a month of 30 days and 34560 to a year of 12
  // months.
  static constexpr uint32_t kNow = 34560 + 2880 * 3;  // year 1, month 4, day 1
  // Fills one pet slot as if it had been boarded the given number of days before kNow. A negative
  // number puts the boarding in the future.
  void Board(int slot, uint8_t tameness, uint8_t condition, int32_t daysAgo) {
    role.Pets[slot] = {};
    role.Pets[slot].Used = 1;
    role.Pets[slot].Kind = 52003;
    role.Pets[slot].Name = "ab";
    role.Pets[slot].Tameness = tameness;
    role.Pets[slot].Condition = condition;
    role.Pets[slot].BoardingTime = static_cast<int32_t>(kNow) - daysAgo * 96;
  }
};

TEST_F(BoardedListCases, RetrievalValuesRiseByTheDaysUpToTheirCaps) {
  struct Case {
    uint8_t tameness, condition;
    int32_t days;
    uint8_t shownTameness, shownMood;
  };
  // Each day on board adds 1 to both values, up to 50 for tameness and 65 for mood. 45 after 20
  // days would be 65 and shows 50. A value already at or above its cap is kept, so a mood of 80
  // stays 80.
  const Case cases[] = {
      {45, 60, 20, 50, 65}, {50, 80, 3, 50, 80},  {49, 64, 0, 49, 64},  {60, 65, 30, 60, 65},
      {10, 10, 5, 15, 15},  {0, 0, 100, 50, 65},  {49, 64, 1, 50, 65},
  };
  // The days are worked out against the world clock, so it must be set before the window reads the
  // record in Reset.
  scene.SetWorldClockExact(kNow);
  Tvy_PetListForm w;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tameness) + "/" + std::to_string(c.condition) + " " + std::to_string(c.days));
    Board(0, c.tameness, c.condition, c.days);
    w.Reset();
    EXPECT_EQ(w.ShownTameness(), c.shownTameness);
    EXPECT_EQ(w.ShownMood(), c.shownMood);
  }
}

TEST_F(BoardedListCases, AFutureBoardingTimeCostsMinusOneAndLetsTheClaimThrough) {
  scene.SetWorldClockExact(kNow);
  Board(0, 45, 60, -3);
  EXPECT_EQ(BoardingFee(role.Pets[0].BoardingTime), -1);
  Tvy_PetListForm w;
  w.Open();
  std::vector<WidgetTextDraw> drawn;
  WidgetTextObserver = [&drawn](const WidgetTextDraw& d) { drawn.push_back(d); };
  Surface target(800, 600);
  w.Paint(target);
  WidgetTextObserver = nullptr;
  const WidgetTextDraw* fee = nullptr;
  for (const WidgetTextDraw& d : drawn)
    if (d.X == w.Left + 360 && d.Y == w.Top + 115) fee = &d;
  ASSERT_NE(fee, nullptr);
  EXPECT_EQ(fee->Text, "-1");
  // Even without money the claim goes out, because a fee of -1 is not more than 0.
  role.Money = 0;
  w.Retrieve();
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(151) + Bt(11) + Bt(1)});
  // Gives up the modal state for this form before the local object goes out of scope.
  handler.SetModal(false, &w);
}

TEST_F(BoardedListCases, TheListDrawsItsTextsOnlyForARecordInUse) {
  scene.SetWorldClockExact(kNow);
  Board(0, 45, 60, 2);
  Tvy_PetListForm w;
  w.Open();
  const auto texts = [&] {
    std::vector<WidgetTextDraw> drawn;
    WidgetTextObserver = [&drawn](const WidgetTextDraw& d) { drawn.push_back(d); };
    Surface target(800, 600);
    w.Paint(target);
    WidgetTextObserver = nullptr;
    return drawn;
  };
  std::vector<WidgetTextDraw> drawn = texts();
  // Looks in the drawn vector by reference, so after that vector is refilled the same lambda
  // searches the new drawing.
  const auto at = [&](int32_t x, int32_t y) -> const WidgetTextDraw* {
    for (const WidgetTextDraw& d : drawn)
      if (d.X == w.Left + x && d.Y == w.Top + y) return &d;
    return nullptr;
  };
  ASSERT_NE(at(206, 44), nullptr);
  EXPECT_EQ(at(206, 44)->Text, "请选择你要领取的Q宝");
  EXPECT_EQ(at(206, 44)->TextColor, 0xFD55);
  ASSERT_NE(at(488, 90), nullptr);
  EXPECT_EQ(at(488, 90)->Text, "1/1");
  EXPECT_EQ(at(488, 90)->TextColor, 0x07E0);
  // The name is centred in a field 168 wide starting at 290. "ab" takes 28 pixels, 14 a byte,
  // which leaves 70 on the left and puts it at x = 360.
  ASSERT_NE(at(290 + (168 - 28) / 2, 275), nullptr);
  EXPECT_EQ(at(290 + (168 - 28) / 2, 275)->Text, "ab");
  ASSERT_NE(at(80, 95), nullptr);
  EXPECT_EQ(at(80, 95)->Text, "驯服度");
  // Two days on board raise the tameness from 45 to 47, and the fee shown for them is 20.
  EXPECT_EQ(at(140, 95)->Text, "47");
  EXPECT_EQ(at(280, 115)->Text, "领取金额");
  EXPECT_EQ(at(360, 115)->Text, "20");
  // Clearing Used is not enough alone; Reset makes the window read the slot again. After that even
  // the title and the page count are gone.
  role.Pets[0].Used = 0;
  w.Reset();
  drawn = texts();
  EXPECT_TRUE(drawn.empty());
  handler.SetModal(false, &w);
}

// ---- the horse windows ----

TEST(HorseOptionCases, AnOptionIsHitOnlyOnItsOwnText) {
  struct Case {
    int32_t x, y, option;
  };
  // "更改马匹姓名" is 12 bytes wide (40..232), "丢弃马匹" 8 (40..168).
  const Case cases[] = {
      {40, 45, 0},  {231, 60, 0}, {39, 50, -1}, {233, 50, -1}, {100, 44, -1}, {100, 63, -1},
      {40, 65, 1},  {167, 80, 1}, {180, 70, -1}, {100, 82, -1},
  };
  // A byte is 16 pixels wide, so the first text ends at 40 + 12 * 16 = 232 and the second at 40 +
  // 8 * 16 = 168. That is why x = 180 hits nothing in the second row, though it would in the
  // first.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(Tgk_HorseNameForm::OptionAt(c.x, c.y), c.option);
  }
}

class HorseStableCases : public PetWindowCases {
 protected:
  ~HorseStableCases() override { FreeHorseWindows(); }
  // Builds one stable record: slot, kind and name length, the name padded with zeros up to byte
  // 17, then two words and the tameness byte. The name may be at most 14 bytes, since the resize
  // would cut a longer one while the length byte still gave its full size.
  static std::string Horse(uint8_t slot, uint8_t kind, const std::string& name) {
    std::string r = Bt(slot) + Bt(kind) + Bt(static_cast<int>(name.size())) + name;
    r.resize(17, '\0');
    return r + W(300) + W(800) + Bt(60);
  }
};

TEST_F(HorseStableCases, TheStableShowsItsTitleAndLabels) {
  OpenHorseStable(Horse(3, 2, "Red"));
  ASSERT_NE(HorseStableWindow, nullptr);
  Tgk_HorseForm& w = *HorseStableWindow;
  std::vector<WidgetTextDraw> drawn;
  WidgetTextObserver = [&drawn](const WidgetTextDraw& d) { drawn.push_back(d); };
  Surface target(800, 600);
  w.Paint(target);
  WidgetTextObserver = nullptr;
  struct Text {
    int32_t x, y;
    const char* text;
  };
  const Text texts[] = {{136, 20, "领"}, {236, 20, "取"}, {336, 20, "马"}, {436, 20, "匹"},
                        {80, 100, "马匹姓名"}, {80, 130, "目前体力"}, {80, 160, "最大体力"},
                        {80, 190, "领取费用"}, {80, 220, "驯服度"}, {160, 100, "Red"},
                        {160, 190, "1000"}, {160, 220, "60"}};
  for (const Text& t : texts) {
    SCOPED_TRACE(t.text);
    const WidgetTextDraw* found = nullptr;
    for (const WidgetTextDraw& d : drawn)
      if (d.X == w.Left + t.x && d.Y == w.Top + t.y && d.Text == t.text) found = &d;
    ASSERT_NE(found, nullptr);
    // Colour goes by column: the values at x = 160 have one colour, the labels and the title
    // letters the other.
    EXPECT_EQ(found->TextColor, t.x == 160 ? 0xFFFF : 0xFFE0);
  }
  // One record: both arrows do nothing.
  w.NextRecord();
  w.PreviousRecord();
  EXPECT_EQ(w.ShownIndex, 0);
}

// ---- the pet's bag ----

class PetBagCases : public PetWindowCases {
 protected:
  // Sets up the pet in the role only, without showing it on the map. A test that needs the map
  // figure has to call ShowPet itself.
  PetBagCases() {
    role.Pets[0] = {};
    role.Pets[0].Used = 1;
    role.Pets[0].Kind = 52001;
    role.Pets[0].Strength = 60;
    role.Pets[0].Stamina = 60;
    role.PetSelector = 1;
  }
  // The item tables are global, so the rows and index entries that Known filled are blanked here
  // to keep them from reaching other tests. Deleting the bank window is harmless when a test has
  // already set the pointer to null.
  ~PetBagCases() override {
    delete PetBankWindow;
    PetBankWindow = nullptr;
    for (size_t i = 0; i < added_.size(); ++i) {
      ItemIdIndex[added_[i]] = 0;
      ItemTable[kFirstIndex + i] = ItemRecord{};
    }
  }
  // A carried item of inventory page 3 (kind 21), weight 1.
  void Known(uint16_t id) {
    // The row follows from how many ids were added before, so added_[i] belongs to row kFirstIndex
    // + i. The destructor relies on this pairing.
    const size_t index = kFirstIndex + added_.size();
    ItemRecord& r = ItemTable[index];
    r = ItemRecord{};
    r.SetId(id);
    r.SetKind(21);
    r.SetWeight(1);
    ItemIdIndex[id] = static_cast<uint16_t>(index);
    added_.push_back(id);
  }
  // The global pointer is the only owner and is overwritten here, so an earlier bank window must
  // be freed first. The bag is read from the stage in Reset, which means that bag entries have to
  // be added before this call.
  Tdov_PetBankForm& OpenBank() {
    PetBankWindow = new Tdov_PetBankForm();
    PetBankWindow->Reset();
    return *PetBankWindow;
  }
  // Rows from here upwards are borrowed by Known and blanked afterwards, so they must not hold
  // records that other tests need.
  static constexpr size_t kFirstIndex = 29000;
  std::vector<uint16_t> added_;
};

TEST_F(PetBagCases, ItemsThePetMayNotCarryAreRefusedWithTheirNotice) {
  struct Case {
    uint16_t item;
    bool bagHoldsOne;  // the bag already holds another item
    const char* notice;
  };
  const Case cases[] = {
      {48012, false, "此物品不可存放"},       {48015, false, "此物品不可存放"},
      {28019, false, "此物品不可储存"},       {38103, false, "此物品不可储存"},
      {45020, false, "此物品不可储存"},       {48007, false, "此物品不可储存"},
      {33553, false, "秘笈手札只能存放于书柜"}, {33630, false, "秘笈手札只能存放于书柜"},
      {56001, false, "秘笈手札只能存放于书柜"}, {57699, false, "秘笈手札只能存放于书柜"},
      {57801, false, "秘笈手札只能存放于书柜"},
      {58205, true, "放入宠物背包失败,请先清空宠物身上其他物品"},
  };
  Known(30001);  // the other item the bag may hold
  for (const Case& c : cases) Known(c.item);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Inventory, bag slots and bag weight are emptied for each case, so an earlier item cannot
    // change the reason for a refusal.
    for (auto& p : role.Pages) p = InventoryPage{};
    stage.PetBagSlots = {};
    stage.PetBagWeight = 0;
    if (c.bagHoldsOne) {
      ASSERT_TRUE(stage.AddPetBagEntry(30001, 1, 1));
    }
    log.Notices.clear();
    const int32_t at = Give(c.item, 1, 5);
    ASSERT_GE(at, 0);
    Tdov_PetBankForm& b = OpenBank();
    // The count is compared with its earlier value and not with 0, because the last case starts
    // with one item already in the bag.
    const int32_t before = b.BagCount;
    b.PutIntoBag(3, at);
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_EQ(Count(c.item), 1);
    EXPECT_EQ(b.BagCount, before);
    // Nothing may be queued for the OK button either, or a refused item would still be sent on
    // confirming.
    EXPECT_TRUE(b.PutList.empty());
    delete PetBankWindow;
    PetBankWindow = nullptr;
    handler.ApplyDeferred();
  }
}

TEST_F(PetBagCases, ManualNumbersJustOutsideTheirRangesAreStored) {
  // 33558 lies between the refused 33553 and 33630, and 57700 directly after the refused 57699, so
  // the refused numbers do not form one unbroken range.
  for (uint16_t item : {uint16_t{33558}, uint16_t{57700}}) {
    SCOPED_TRACE(item);
    Known(item);
    for (auto& p : role.Pages) p = InventoryPage{};
    log.Notices.clear();
    const int32_t at = Give(item, 1, 5);
    Tdov_PetBankForm& b = OpenBank();
    b.PutIntoBag(3, at);
    EXPECT_EQ(b.BagCount, 1);
    // The item leaves the inventory as soon as it is put in, before OK is pressed.
    EXPECT_EQ(Count(item), 0);
    delete PetBankWindow;
    PetBankWindow = nullptr;
    handler.ApplyDeferred();
  }
}

TEST_F(PetBagCases, TheFigureStandsAtItsSpritesOffset) {
  struct Case {
    int32_t sprite, x, y;
  };
  // Sprite 20519 and sprite 0 share the offset 145, 145, while the other sprites listed have their
  // own.
  const Case cases[] = {{20500, 180, 132}, {20503, 173, 135}, {20511, 177, 163},
                        {20516, 187, 103}, {20518, 180, 155}, {20519, 145, 145}, {0, 145, 145}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    // Starting from -1 makes an output that was never written fail the comparison.
    int32_t x = -1, y = -1;
    Tdov_PetBankForm::FigureOffset(c.sprite, x, y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
}

TEST_F(PetBagCases, TheWaistPackBeltStaysWhileItsPackHoldsItems) {
  // One filled slot is enough to hold the belt back, and it need not be the first one.
  role.WaistPack[2].ItemId = 40001;
  role.WaistPack[2].SecondKey = 1;
  const int32_t at = Give(40943, 1, 5);
  Tdov_PetBankForm& b = OpenBank();
  b.PutIntoBag(3, at);
  EXPECT_EQ(LastNotice(), "请先卸下霹雳腰包上的东西");
  EXPECT_EQ(b.BagCount, 0);
  EXPECT_EQ(Count(40943), 1);
}

TEST_F(PetBagCases, TheBackpackComesOffOnlyFromAnOtherwiseEmptyBag) {
  Known(58205);
  Known(30001);
  // The backpack goes in first and so sits at index 0, the entry TakeFromBag asks for below. The
  // second item is what causes the refusal.
  ASSERT_TRUE(stage.AddPetBagEntry(58205, 1, 1));
  ASSERT_TRUE(stage.AddPetBagEntry(30001, 1, 1));
  Tdov_PetBankForm& b = OpenBank();
  ASSERT_EQ(b.BagCount, 2);
  b.TakeFromBag(0, 0);
  EXPECT_EQ(LastNotice(), "取下宠物背包失败,请先清空宠物身上其他物品");
  EXPECT_EQ(Count(58205), 0);
  EXPECT_TRUE(Drain().empty());
  handler.ApplyDeferred();
  EXPECT_EQ(PetBankWindow, nullptr);  // the refusal cancels the bank
}

TEST_F(PetBagCases, OkMarksThePetWithTheBackpackItCarriesOff) {
  Known(58205);
  // OK marks the pet standing on the map, so that pet has to exist before the window is confirmed.
  Own().ShowPet(52001, "bao");
  const int32_t at = Give(58205, 1, 5);
  Tdov_PetBankForm& b = OpenBank();
  b.PutIntoBag(3, at);
  ASSERT_EQ(b.BagCount, 1);
  b.Confirm();
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(151) + Bt(28) + W(58205) + W(1) + Bt(5)});
  ASSERT_NE(Own().Pet, nullptr);
  EXPECT_EQ(Own().Pet->Carries58205, 1);
  PetBankWindow = nullptr;  // closed and freed by OK
}

// ---- the pet's skills ----

class PetSkillCases : public PetWindowCases {
 protected:
  ~PetSkillCases() override { FreePetSkillWindows(); }
};

TEST_F(PetSkillCases, LevelsFollowTheirTiersAndTheJobSkillItsKind) {
  struct Life {
    int32_t value;
    uint8_t level;
  };
  // Every five levels the price of a level rises by one point: 1 each up to level 5, 2 each up to
  // 10, 3 each up to 15. So 14 points give 5 + 9 / 2 = 9, and level 100 takes 5 * (1 + 2 + ... +
  // 20) = 1050.
  const Life lives[] = {{0, 0}, {5, 5}, {6, 5}, {14, 9}, {15, 10}, {17, 10}, {30, 15}, {1049, 99}, {1050, 100}};
  for (const Life& l : lives) {
    SCOPED_TRACE(l.value);
    OpenWith(52003);
    role.Pets[0].LifeSkills[1] = l.value;
    // Life skills sit one place higher in the role than in the window, because LifeSkills[0] holds
    // the job skill. Index 6 therefore appears as Levels[5].
    role.Pets[0].LifeSkills[6] = l.value;
    Tqel_PetSkillForm w;
    w.OpenWindow();
    EXPECT_EQ(w.Values[0], l.value);
    EXPECT_EQ(w.Levels[0], l.level);
    EXPECT_EQ(w.Levels[5], l.level);
    handler.SetModal(false, &w);
    FreePetWindow();
  }
  struct Job {
    int32_t kind, skill;
    const char* name;
    int32_t value;
    uint8_t level;
  };
  // The job skill has a much slower scale: 150 points are level 2, where 30 already make a life
  // skill level 15. Kind 52008 has no job skill, so id and name stay empty, yet its value and
  // level are still worked out.
  const Job jobs[] = {{52012, 50051, "伐木", 0, 0},   {52019, 50053, "织布", 100, 1},
                      {52011, 50054, "裁缝", 150, 2}, {52007, 50056, "采矿", 600, 3},
                      {52003, 50061, "厨师", 1350, 4}, {52008, 0, "", 150, 2}};
  for (const Job& j : jobs) {
    SCOPED_TRACE(j.kind);
    OpenWith(j.kind);
    role.Pets[0].LifeSkills[0] = j.value;
    Tqel_PetSkillForm w;
    w.OpenWindow();
    EXPECT_EQ(w.JobSkill, j.skill);
    EXPECT_EQ(w.JobSkillName, j.name);
    EXPECT_EQ(w.JobValue, j.value);
    EXPECT_EQ(w.JobLevel, j.level);
    handler.SetModal(false, &w);
    FreePetWindow();
  }
}

TEST_F(PetSkillCases, ASkillThePetLacksIsNamedAndTheWindowStays) {
  const char* texts[] = {"没有贩卖物品的生活技能", "没有购买物品的生活技能", "没有寄放物品的生活技能",
                         "没有修复物品的生活技能", "没有送东西的生活技能",   "没有寻人的生活技能"};
  OpenWith(52003);
  OpenPetSkillWindow();
  ASSERT_NE(PetSkillWindow, nullptr);
  for (int32_t skill = 0; skill < 6; ++skill) {
    SCOPED_TRACE(skill);
    log.Notices.clear();
    // OpenWith has zeroed the pet's skills, so each choice is refused with the pet's name in front
    // of the text, and no errand window opens.
    PetSkillWindow->ChooseSkill(skill);
    EXPECT_TRUE(Noticed(std::string("bao") + texts[skill]));
    EXPECT_NE(PetSkillWindow, nullptr);
    EXPECT_EQ(PetLifeSkillWindow, nullptr);
  }
}

TEST_F(PetSkillCases, SkillRowsAreHitInsideTheirBands) {
  OpenWith(52003);
  Tqel_PetSkillForm w;
  struct Case {
    int32_t x, y, row;
  };
  // Rows are hit from x = 10 to at least 257, the first one from y = 120. RowAt expects screen
  // coordinates, so the window's own position is added in the check below.
  const Case cases[] = {{10, 120, 0}, {257, 135, 0}, {9, 125, -1}, {259, 125, -1}, {100, 141, 1},
                        {100, 225, 5}, {100, 242, -1}, {100, 119, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(w.RowAt(w.Left + c.x, w.Top + c.y), c.row);
  }
}

TEST_F(PetSkillCases, TheTrainersListRefusesADevelopedSkillAndSendsANewOne) {
  OpenWith(52003);
  // The role's index is one above the list's row, so LifeSkills[3] belongs to row 2. Rows are 23
  // pixels apart, which puts that row 46 below the first.
  role.Pets[0].LifeSkills[3] = 4;  // deposit (skill 2) developed
  OpenSelSkillWindow();
  ASSERT_NE(SelSkillWindow, nullptr);
  Tqel_SelSkillForm& w = *SelSkillWindow;
  EXPECT_EQ(w.RowAt(w.Left + 28, w.Top + 45 + 46), 2);
  w.MouseDown(0, w.Left + 40, w.Top + 50 + 46);
  EXPECT_TRUE(Noticed("你的Q宝已开发过此生活技能"));
  EXPECT_TRUE(Drain().empty());
  ASSERT_EQ(SelSkillWindow, &w);
  w.MouseDown(0, w.Left + 40, w.Top + 50 + 23 * 5);
  // Row 5 is sent as 6, the same one-based number under which the role keeps the skill.
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(151) + Bt(27) + Bt(6)});
  handler.ApplyDeferred();
  EXPECT_EQ(SelSkillWindow, nullptr);
}

// ---- the errand window ----

TEST_F(PetSkillCases, ErrandPagesWrapAndOkWithoutChoicesClosesUnsent) {
  OpenWith(52003);
  // The errand window goes by the levels on the pet's map figure, so they are set there and not in
  // the role.
  Own().Pet->SkillLevels = {1, 1, 1, 1, 1, 1};
  OpenPetLifeSkillWindow();
  ASSERT_NE(PetLifeSkillWindow, nullptr);
  Tdov_PetLifeSkillForm& w = *PetLifeSkillWindow;
  EXPECT_EQ(w.Page, 0);
  w.PreviousPage();
  // Going back from the first of the six pages leads to the last, and going forward from there
  // returns to the first.
  EXPECT_EQ(w.Page, 5);
  w.NextPage();
  EXPECT_EQ(w.Page, 0);
  w.NextPage();
  w.NextPage();
  EXPECT_EQ(w.Page, 2);
  w.SendErrand();
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(PetLifeSkillWindow, nullptr);
  handler.ApplyDeferred();
}

TEST_F(PetSkillCases, AnErrandPageWithoutItsSkillSaysSo) {
  OpenWith(52003);
  // Page 0 depends on the second level and page 1 on the first, so the pages do not follow the
  // order of the levels.
  Own().Pet->SkillLevels = {0, 1, 0, 0, 0, 0};  // buy only
  OpenPetLifeSkillWindow();
  ASSERT_NE(PetLifeSkillWindow, nullptr);
  Tdov_PetLifeSkillForm& w = *PetLifeSkillWindow;
  const auto texts = [&] {
    std::vector<WidgetTextDraw> drawn;
    WidgetTextObserver = [&drawn](const WidgetTextDraw& d) { drawn.push_back(d); };
    Surface target(800, 600);
    w.Paint(target);
    WidgetTextObserver = nullptr;
    return drawn;
  };
  // Compares raw screen positions, unlike TextAt, which adds the window's corner.
  const auto find = [](const std::vector<WidgetTextDraw>& drawn, int32_t x, int32_t y) -> const WidgetTextDraw* {
    for (const WidgetTextDraw& d : drawn)
      if (d.X == x && d.Y == y) return &d;
    return nullptr;
  };
  ASSERT_EQ(w.Page, 0);
  std::vector<WidgetTextDraw> drawn = texts();
  EXPECT_EQ(find(drawn, 318, 52), nullptr);
  ASSERT_NE(find(drawn, 438, 81), nullptr);
  EXPECT_EQ(find(drawn, 438, 81)->Text, "所需:0");
  w.NextPage();  // sell: not learnt
  // The drawing is taken again after the page change, and the pointer found next refers to this
  // new vector.
  drawn = texts();
  const WidgetTextDraw* missing = find(drawn, 318, 52);
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->Text, "<<尚未学会>>");
  EXPECT_EQ(missing->TextColor, 0xF800);
  EXPECT_EQ(find(drawn, 210, 81), nullptr);
  // A page whose skill is not learnt lists none of the pet's items.
  EXPECT_EQ(w.PetItemCount, 0);
}

}  // namespace
