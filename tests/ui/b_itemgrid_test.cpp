// The TB_ item grid: hits, the delayed item information and its events.
#include <gtest/gtest.h>

#include <vector>

#include "ui/b_itemgrid.h"
#include "ui/item_info_hook.h"
#include "ui_fixture.h"

namespace {

// Checks which item the mouse hits, when item information appears and goes, and how bad indexes
// are treated. The grid has three columns and two rows of 36 pixel cells, one every 40 pixels, on
// a window at the corner. The two global hooks are replaced by recorders, so a test can see which
// item id was shown and how often hiding was asked for.
class TBItemGridTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    window = AddForm(0, 0, 400, 400, "window");
    grid = new TB_ItemGrid(window);
    grid->SetGrid(3, 2);
    for (uint8_t r = 0; r < 2; ++r)
      for (uint8_t c = 0; c < 3; ++c) grid->SetCell(r, c, 10 + 40 * c, 10 + 40 * r, 36, 36);
    ShowItemInfoHook = [this](int32_t id, int32_t, int32_t, int32_t, int32_t) { shown.push_back(id); };
    HideItemInfoHook = [this] { ++hides; };
  }
  void TearDown() override {
    // Both hooks hold a pointer to this fixture, so they are cleared before it goes away.
    ShowItemInfoHook = nullptr;
    HideItemInfoHook = nullptr;
    UiFixture::TearDown();
  }
  // The screen centre of cell (row, col).
  WidgetPoint CellAt(int row, int col) const {
    // Half of 36 is 18, so cell (0, 1) has its centre at 10 + 40 + 18 = 68 across.
    const WidgetPoint o = window->ScreenPos();
    return {o.x + 10 + 40 * col + 18, o.y + 10 + 40 * row + 18};
  }
  void AddItems(int n) {
    // Ids are 100 plus the position, so a shown id of 101 means index 1.
    for (int i = 0; i < n; ++i) grid->AddItem({static_cast<uint16_t>(100 + i), 1, 0});
  }
  TestForm* window = nullptr;
  TB_ItemGrid* grid = nullptr;
  std::vector<int32_t> shown;
  int hides = 0;
};

TEST_F(TBItemGridTest, HitsOnlyCellsWithItemsAndFollowsTheFirstRow) {
  AddItems(4);
  // FirstRow counts from 1. With 1, cell (1, 0) is index 3, the last of four items, and (1, 1)
  // would be 4, so it misses. With 2 the top row starts at index 3. With 0 the index would be
  // negative, which also gives -1.
  struct Case {
    uint8_t firstRow;
    int row, col;
    int32_t index;
  } cases[] = {{1, 0, 0, 0}, {1, 1, 0, 3}, {1, 1, 1, -1}, {2, 0, 0, 3}, {2, 0, 1, -1}, {0, 0, 0, -1}};
  for (const auto& c : cases) {
    grid->FirstRow = c.firstRow;
    const WidgetPoint p = CellAt(c.row, c.col);
    EXPECT_EQ(grid->HitItem(p.x, p.y), c.index) << int(c.firstRow) << " " << c.row << "," << c.col;
  }
}

TEST_F(TBItemGridTest, InformationWaitsMoreThanTwoSecondsAndGoesWhenTheMouseLeaves) {
  AddItems(2);
  const WidgetPoint p = CellAt(0, 1);
  Point(p.x, p.y);
  // The wait is measured from the grid's own start time, not from when the test moved the mouse.
  const uint32_t since = grid->HoverSince;
  // The last pass ends with 2000 ms or more gone and still expects nothing; only the Frame after
  // the loop brings the information.
  while (FrameNow - since < 2000) {
    Frame();
    EXPECT_TRUE(shown.empty()) << FrameNow - since;
  }
  Frame();
  EXPECT_EQ(shown, std::vector<int32_t>{101});
  // Another frame over the same item must not show it a second time.
  Frame();
  EXPECT_EQ(shown.size(), 1u);
  // Hiding may already have been asked for earlier, so just the increase is compared.
  const int before = hides;
  Point(390, 390);
  EXPECT_EQ(hides, before + 1);
  EXPECT_EQ(grid->HoverIndex, -1);
}

TEST_F(TBItemGridTest, PressesCarryTheHoveredItem) {
  AddItems(3);
  std::vector<int32_t> presses;
  grid->OnPress = [&](int32_t i) { presses.push_back(i); };
  grid->MouseDown(0, 0, 0);  // nothing hovered yet
  const WidgetPoint p = CellAt(0, 2);
  // MouseDown reports the item recorded as hovered, so the mouse has to be put on the cell before
  // the press.
  Point(p.x, p.y);
  grid->MouseDown(0, p.x, p.y);
  EXPECT_EQ(presses, std::vector<int32_t>{2});
}

TEST_F(TBItemGridTest, OutOfRangeIndexesAreIgnored) {
  AddItems(2);
  grid->RemoveAt(5);
  grid->RemoveAt(-1);
  EXPECT_EQ(grid->ItemCount(), 2);
  EXPECT_EQ(grid->GetItem(7), GridItem{});
  grid->SetCell(9, 9, 0, 0, 1, 1);  // outside the grid: no write
  // Later items move up: what was index 1, id 101, is now index 0.
  grid->RemoveAt(0);
  EXPECT_EQ(grid->GetItem(0).ItemId, 101);
}

}  // namespace
