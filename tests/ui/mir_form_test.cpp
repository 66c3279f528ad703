/*
 * Drives the option list directly, without a window manager: rows are added, the list is shown in
 * mode 1 (fixed) or mode 2 (scrolling), and presses and rendered frames are fed to it. The tests
 * check where rows and caption land, which row a press reports, and when hovering opens the item
 * information. Bounds, rows and marks are set before ShowList, since a shown list ignores new
 * bounds and a second show. The tab tests place their own records in the global item table and
 * build rows from packed list data.
 */
#include "ui/mir_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "res/frame_now.h"
#include "res/item_table.h"
#include "ui/gk_menuhandler.h"
#include "ui/item_info_hook.h"

namespace {

// Packs one seven-byte list entry, with the two-byte numbers low byte first. ListEntry(503, 5,
// 1200, 40) gives F7 01 05 B0 04 28 00.
std::string ListEntry(uint16_t id, uint8_t bundle, uint16_t points, uint16_t stock) {
  return std::string{static_cast<char>(id & 0xFF), static_cast<char>(id >> 8), static_cast<char>(bundle),
                     static_cast<char>(points & 0xFF), static_cast<char>(points >> 8),
                     static_cast<char>(stock & 0xFF), static_cast<char>(stock >> 8)};
}

class OptionListTest : public ::testing::Test {
 protected:
  OptionListTest() {
    // The global handler is set before the form is created, and the destructor frees the form
    // before clearing it, so the form never outlives the handler it may use.
    GameMenuHandler = &handler;
    FrameNow = 500000;
    list = std::make_unique<TMir_Form>();
  }
  ~OptionListTest() override {
    list.reset();
    GameMenuHandler = nullptr;
    ShowItemInfoHook = nullptr;
  }
  // A list of n rows "row<i>" at (100, 50), 260 x height.
  void Build(int32_t n, int32_t height, uint8_t mode) {
    list->SetBounds(100, 50, 260, height);
    for (int32_t i = 0; i < n; ++i) list->AddRow("row" + std::to_string(i));
    // Besides the row, this notes whether the list still counted as shown when the callback ran,
    // which tells whether closing came before or after it.
    list->OnChoose = [this](void*, int32_t row) {
      chosen.push_back(row);
      showingAtChoose = list->Showing;
    };
    list->OnRightChoose = [this](void*, int32_t row) { rightChosen.push_back(row); };
    list->ShowList(mode);
  }
  // The centre of screen line i's pick box.
  std::pair<int32_t, int32_t> At(int32_t line) const {
    const Rect r = list->PickBox(line);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // Hovering is worked out while rendering, so the mouse position goes into the handler first and
  // one Render call stands for one frame.
  void Frame(int32_t x, int32_t y) {
    handler.MouseX = x;
    handler.MouseY = y;
    list->Render(handler);
  }

  Tgk_MenuHandler handler;
  std::unique_ptr<TMir_Form> list;
  std::vector<int32_t> chosen, rightChosen;
  bool showingAtChoose = true;
};

TEST_F(OptionListTest, FixedListLayout) {
  // With no rows there is nothing to divide the height by: the pitch stays 0 and a press chooses
  // nothing.
  Build(0, 350, 1);
  EXPECT_EQ(list->RowPitch, 0);
  list->MouseDown(0, 150, 130);
  EXPECT_TRUE(chosen.empty());
  EXPECT_EQ(list->ChosenRow, -1);
  list->CloseList();

  Build(4, 350, 1);
  EXPECT_EQ(list->RowsTop, 80);
  // The pitch shares out the height left for rows: (350 - 110) / 4 = 60 here. The single row in a
  // 500-pixel window further down fits the same sum, 390 / 1.
  EXPECT_EQ(list->RowPitch, 60);
  // A fixed list takes a new top even while shown; the scrolling list in the next test refuses it.
  list->SetRowsTop(56);
  EXPECT_EQ(list->RowsTop, 56);
}

TEST_F(OptionListTest, ScrollingListPagesElevenRowsOfTwenty) {
  list->SetBounds(100, 50, 260, 350);
  list->RowsTop = 5;  // a builder's offset adds to the 90
  for (int32_t i = 0; i < 30; ++i) list->AddRow("row" + std::to_string(i));
  list->ShowList(2);
  EXPECT_EQ(list->RowPitch, 20);
  EXPECT_EQ(list->RowsOnScreen(), 11);
  EXPECT_EQ(list->RowsTop, 95);
  list->SetRowsTop(0);
  EXPECT_EQ(list->RowsTop, 95);
  // One step of the bar moves the page by one row, not by a whole page.
  list->ScrollBar->StepDown();
  EXPECT_EQ(list->FirstRowOnScreen(), 1);
  // Fewer rows than a page: all on screen, the arrows change nothing.
  list->CloseList();
  Build(3, 350, 2);
  EXPECT_EQ(list->RowsOnScreen(), 3);
  list->ScrollBar->StepDown();
  EXPECT_EQ(list->FirstRowOnScreen(), 0);
}

TEST_F(OptionListTest, PickBoxIsEightPixelsAByteBySixteen) {
  Build(4, 350, 1);  // pitch 60
  const Rect box = list->PickBox(1);
  // The box follows the row's text: "row1" has 4 bytes, so 32 pixels, centred in the 260-pixel
  // window at 100 + 114 = 214.
  EXPECT_EQ(box.right - box.left, 8 * 4);
  EXPECT_EQ(box.bottom - box.top, 16);
  EXPECT_EQ(box.left, 100 + (260 - 32) / 2);
  // The gap below a row's box chooses nothing and keeps the list.
  list->MouseDown(0, box.left + 2, box.top + 20);
  EXPECT_TRUE(chosen.empty());
  EXPECT_TRUE(list->Showing);
  // Right and bottom edges are outside.
  list->MouseDown(0, box.right, box.top);
  EXPECT_TRUE(chosen.empty());
  list->MouseDown(0, box.left, box.bottom - 1);
  ASSERT_EQ(chosen, std::vector<int32_t>{2});
  EXPECT_FALSE(showingAtChoose);  // closed before the callback
  EXPECT_FALSE(list->Showing);
}

TEST_F(OptionListTest, MarksStopLeftPressesOnly) {
  list->SetBounds(100, 50, 260, 350);
  list->MarkRows = true;
  // Marks are indexed from 0, unlike the rows given to the callbacks: mark 1 belongs to the row
  // reported as 2.
  list->RowMarks[1] = true;
  for (int32_t i = 0; i < 3; ++i) list->AddRow("row" + std::to_string(i));
  list->OnChoose = [this](void*, int32_t row) { chosen.push_back(row); };
  list->OnRightChoose = [this](void*, int32_t row) { rightChosen.push_back(row); };
  list->ShowList(1);
  const auto [x, y] = At(1);
  list->MouseDown(0, x, y);
  EXPECT_TRUE(chosen.empty());
  list->RightMouseDown(0, x, y);
  EXPECT_EQ(rightChosen, std::vector<int32_t>{2});
  // Closing clears the marks.
  EXPECT_FALSE(list->MarkRows);
}

TEST_F(OptionListTest, ShownListIgnoresShowAndBounds) {
  Build(2, 350, 1);
  list->SetBounds(0, 0, 100, 100);
  EXPECT_EQ(list->Left, 100);
  EXPECT_EQ(list->Height, 350);
  list->ShowList(2);
  EXPECT_EQ(list->Mode, 1);
  // Without a callback a chosen row keeps the list open.
  list->OnChoose = nullptr;
  const auto [x, y] = At(0);
  list->MouseDown(0, x, y);
  // The choice is still recorded, counted from 1, although nobody is told about it.
  EXPECT_EQ(list->ChosenRow, 1);
  EXPECT_TRUE(list->Showing);
}

TEST_F(OptionListTest, CaptionAndPitchWiderThanAByte) {
  list->SetBounds(0, 0, 100, 500);
  list->Caption = std::string(40, 'a');  // 320 pixels in a 100-pixel window
  list->AddRow("x");
  list->ShowList(1);
  // A caption wider than the window starts left of it, at -110, so the position has to be signed.
  EXPECT_EQ(list->CaptionLeft, (100 - 320) / 2);
  // 390 does not fit in a byte, where it would wrap to 134.
  EXPECT_EQ(list->RowPitch, 390);
  list->CloseList();
  list->SetBounds(0, 0, 400, 300);
  list->BigCaption = true;
  list->Caption = "abcd";
  list->ShowList(2);
  // Big captions count 12 pixels a byte: 4 * 12 = 48, which puts the caption at 176.
  EXPECT_EQ(list->CaptionLeft, (400 - 48) / 2);
}

TEST_F(OptionListTest, HoverReportsRowsAndDelaysTheItemPop) {
  std::vector<int32_t> shown;
  ShowItemInfoHook = [&shown](int32_t id, int32_t, int32_t, int32_t, int32_t) { shown.push_back(id); };
  list->SetBounds(100, 50, 260, 350);
  list->ItemHover = true;
  // Five rows more than the 300 hover slots, so that the end of the test can reach a row without a
  // slot.
  for (int32_t i = 0; i < 305; ++i) list->AddRow("r" + std::to_string(i));
  list->HoverSlots[0].ItemId = 77;
  list->OnHover = [this](void*, int32_t index) { list->StartItemHover(index); };
  list->ShowList(2);
  const auto [x, y] = At(0);
  Frame(x, y);
  EXPECT_EQ(list->HoverRow, 0);
  // The delay must be exceeded: at exactly 400 nothing opens, at 401 the item information does.
  // The further second shows that it opens once per hover.
  FrameNow += 400;
  Frame(x, y);
  EXPECT_TRUE(shown.empty());
  FrameNow += 1;
  Frame(x, y);
  FrameNow += 1000;
  Frame(x, y);
  EXPECT_EQ(shown, std::vector<int32_t>{77});
  // Leaving the rows keeps HoverRow and forgets the pending hover.
  Frame(0, 0);
  EXPECT_EQ(list->HoverRow, 0);
  EXPECT_EQ(list->ItemHoverRow, -1);
  // A row past the 300 slots starts a hover that shows nothing.
  list->ScrollBar->Position = 300;
  const auto [x2, y2] = At(1);
  Frame(x2, y2);
  EXPECT_EQ(list->ItemHoverRow, 301);
  FrameNow += 401;
  Frame(x2, y2);
  EXPECT_EQ(shown.size(), 1u);
}

// Puts four items with different kinds into the global item table, so that each lands on its own
// tab.
class TabRowsTest : public OptionListTest {
 protected:
  static constexpr struct {
    uint16_t id;
    uint8_t kind;
    const char* name;
  } kItems[] = {{501, 3, "Sword"}, {502, 12, "Coat"}, {503, 34, "Ore"}, {504, 20, "Pill"}};
  void SetUp() override {
    for (size_t i = 0; i < std::size(kItems); ++i) {
      // Records 1 to 4 are overwritten and kept for TearDown. Record 0 is left alone, and
      // ItemIdIndex maps each id to its record number.
      saved_[i] = ItemTable[i + 1];
      ItemTable[i + 1] = ItemRecord{};
      ItemTable[i + 1].SetId(kItems[i].id);
      ItemTable[i + 1].SetKind(kItems[i].kind);
      ItemTable[i + 1].SetName(kItems[i].name);
      ItemTable[i + 1].SetFullValue(static_cast<uint8_t>(10 + i));
      ItemIdIndex[kItems[i].id] = static_cast<uint16_t>(i + 1);
    }
  }
  void TearDown() override {
    for (size_t i = 0; i < std::size(kItems); ++i) {
      ItemTable[i + 1] = saved_[i];
      // The index entries are reset to 0 rather than to a saved value.
      ItemIdIndex[kItems[i].id] = 0;
    }
  }
  ItemRecord saved_[std::size(kItems)];
};

TEST_F(TabRowsTest, EntriesGoToTheirTabs) {
  Build(0, 350, 2);
  // The entries are mixed on purpose: the two swords come first and last, and the other three
  // belong to other tabs.
  list->TabData = ListEntry(501, 1, 30, 7) + ListEntry(503, 5, 1200, 40) + ListEntry(502, 0, 8, 2) +
                  ListEntry(504, 2, 9, 9) + ListEntry(501, 3, 31, 1);
  list->FillTabRows(1);
  ASSERT_EQ(list->Rows.size(), 2u);
  EXPECT_EQ(list->Rows[0], "1.Sword" + std::string(13, ' ') + "    30点" + "/1个" + std::string(12, ' ') + "7");
  // Rows are numbered within their tab: this sword is the fifth entry of the data but the second
  // row. The name is padded to 18 characters and the points are right-aligned in 6.
  EXPECT_EQ(list->Rows[1], "2.Sword" + std::string(13, ' ') + "    31点" + "/3个" + std::string(11, ' ') + "1");
  EXPECT_EQ(list->RowValues, (std::vector<int32_t>{501, 501}));
  EXPECT_EQ(list->RowValues3, (std::vector<int32_t>{10, 10}));
  EXPECT_EQ(list->RowNames[0], "Sword");
  list->FillTabRows(3);
  ASSERT_EQ(list->Rows.size(), 1u);
  EXPECT_EQ(list->RowNames[0], "Pill");
  list->FillTabRows(4);
  EXPECT_EQ(list->RowNames, std::vector<std::string>{"Ore"});
  EXPECT_EQ(list->ScrollBar->ItemCount, 1);
}

TEST_F(TabRowsTest, ShortTrailingEntryIsDropped) {
  Build(0, 350, 2);
  // 13 bytes hold one whole entry of 7; the remaining 6 are ignored.
  list->TabData = ListEntry(501, 1, 30, 7) + ListEntry(501, 1, 30, 7).substr(0, 6);
  list->FillTabRows(1);
  EXPECT_EQ(list->Rows.size(), 1u);
  list->TabData = "abc";
  list->FillTabRows(1);
  EXPECT_TRUE(list->Rows.empty());
}

TEST_F(TabRowsTest, TabPressRefillsBeforeTheRowTest) {
  Build(0, 350, 2);
  list->TabData = ListEntry(502, 1, 5, 5);
  list->ExtraStyle = 2;
  const Rect tab2 = TMir_Form::TabBox(2);
  // The press alone selects the tab and fills its rows; the test never calls FillTabRows. The
  // coat, kind 12, belongs to tab 2.
  list->MouseDown(0, tab2.left + 1, tab2.top + 1);
  EXPECT_EQ(list->SelectedTab, 2);
  EXPECT_EQ(list->Rows.size(), 1u);
}

}  // namespace
