// The list box and the scrolling list pop.
#include "ui/gk_listbox.h"

#include <gtest/gtest.h>

#include "ui/mir_popform.h"
#include "ui_fixture.h"

namespace {

class ListBoxTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    form = AddForm(100, 100, 400, 400, "window");
  }
  TestForm* form = nullptr;
};

// In the starting font a line needs 8 pixels a character plus 16, so ten characters widen the box
// to 96, and each line adds 20 to the height. Font size 2 adds 29, its 24 pixel cell plus 5. With
// AutoGrow at 0 the width stays, however long the line.
TEST_F(ListBoxTest, AddItemGrowsTheBox) {
  Tgk_ListBox box(nullptr);
  EXPECT_EQ(box.Width, 50);
  EXPECT_EQ(box.Height, 50);
  EXPECT_EQ(box.Selected, -1);
  box.AddItem("abc");  // 3 * 8 + 16 = 40: no wider
  EXPECT_EQ(box.Height, 50 + 20);
  EXPECT_EQ(box.Width, 50);
  box.AddItem("abcdefghij");
  EXPECT_EQ(box.Width, 96);
  box.SetFontSize(2);
  box.AddItem("x");
  EXPECT_EQ(box.Height, 50 + 20 + 20 + 29);
  box.AutoGrow = 0;
  box.AddItem("abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(box.Width, 96);
  box.Selected = 1;
  box.Clear();
  EXPECT_TRUE(box.Lines.empty());
  EXPECT_EQ(box.Selected, -1);
}

TEST_F(ListBoxTest, PressSelectsTheLineUnderTheMouseAndAlwaysFires) {
  auto* box = new Tgk_ListBox(form);
  box->SetBounds(10, 10, 200, 200);
  box->AddItem("alpha");
  box->AddItem("be");
  // Box corner on the screen: (110, 110); line 1 row: (20, 25)-(36, 40).
  std::vector<int32_t> fired;
  box->OnSelect = [&](int32_t i) { fired.push_back(i); };
  struct Case {
    int32_t x, y, selected;
  };
  const Case cases[] = {
      {110 + 20, 110 + 10, 0},   // line 0's top-left
      {110 + 35, 110 + 39, 1},   // line 1's last pixel
      {110 + 36, 110 + 30, 1},   // right of line 1: kept
      {110 + 5, 110 + 12, 1},    // left of every line: kept
      {110 + 20, 110 + 40, 1},   // below the last line: kept
  };
  for (const auto& c : cases) {
    box->MouseDown(0, c.x, c.y);
    EXPECT_EQ(box->Selected, c.selected) << c.x << "," << c.y;
  }
  // A miss still calls OnSelect, with the index that was kept, so a handler cannot take a call as
  // a sign of a new selection.
  EXPECT_EQ(fired, (std::vector<int32_t>{0, 1, 1, 1, 1}));
}

TEST_F(ListBoxTest, RenderDrawsHoveredAndSelectedLines) {
  auto* box = new Tgk_ListBox(form);
  box->SetBounds(10, 10, 200, 100);
  box->SetVisible(true);
  box->AddItem("one");
  box->AddItem("two");
  box->AddItem("three");
  box->Selected = 0;
  std::vector<WidgetTextDraw> draws;
  // The observer has to be set before Point, which draws the frame whose three texts are checked.
  WidgetTextObserver = [&](const WidgetTextDraw& d) { draws.push_back(d); };
  Point(110 + 21, 110 + 26);  // on line 1
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].Text, "two");
  EXPECT_EQ(draws[0].TextColor, 0x07E0);
  EXPECT_EQ(draws[0].BackColor, 0xF800);
  EXPECT_EQ(draws[1].Text, "three");
  EXPECT_EQ(draws[1].TextColor, 0xF800);
  EXPECT_EQ(draws[2].Text, "one");  // the selected line last, not transparent
  EXPECT_EQ(draws[2].TextColor, 0xFFE0);
  EXPECT_EQ(draws[2].BackColor, 0x001F);
  EXPECT_FALSE(draws[2].Transparent);
  EXPECT_EQ(draws[2].Y, 110 + 10);
  EXPECT_EQ(screen.Pixel(110 + 199, 110 + 99), 0x07E0);
  EXPECT_EQ(M().Hover(), box);
}

class PopTest : public UiFixture {};

TEST_F(PopTest, CapacityRoundsHalvesToEven) {
  struct Case {
    int32_t height;
    int32_t capacity;
  };
  // The values fit (height - 40) / 20, with halves going to the even number and nothing below 0:
  // 210 gives 8.5 and so 8, 230 gives 9.5 and so 10, and 10 gives -1.5 and so 0.
  const Case cases[] = {{200, 8}, {210, 8}, {230, 10}, {229, 9}, {30, 0}, {10, 0}, {0, 0}};
  for (const auto& c : cases) {
    TMir_PopForm pop;
    pop.SetBounds(0, 0, 100, c.height);
    pop.BuildScrollButtons();
    EXPECT_EQ(pop.Capacity, c.capacity) << c.height;
  }
}

TEST_F(PopTest, ArrowsAndThumbFollowTheRows) {
  TMir_PopForm pop;
  pop.SetBounds(0, 0, 100, 200);  // capacity 8, track 20..169
  // The buttons and the track are laid out from the size, so the bounds must be set first.
  pop.BuildScrollButtons();
  EXPECT_EQ(pop.UpButton->Left, 82);
  EXPECT_EQ(pop.DownButton->Top, 181);
  EXPECT_EQ(pop.Thumb->TrackEnd, 169);

  // Fewer items than rows: the thumb stays at the track start, the arrows do nothing.
  pop.SetItemCount(5);
  EXPECT_EQ(pop.VisibleRows, 5);
  pop.ScrollDown();
  pop.ScrollUp();
  EXPECT_EQ(pop.TopRow, 0);
  pop.UpdateThumb();
  EXPECT_EQ(pop.Thumb->Top, 20);

  pop.SetItemCount(18);  // ten rows to scroll
  EXPECT_EQ(pop.VisibleRows, 8);
  // Two calls more than there are rows to scroll: TopRow stops at 18 - 8 = 10, and the thumb at
  // the track's end.
  for (int i = 0; i < 12; ++i) pop.ScrollDown();
  EXPECT_EQ(pop.TopRow, 10);
  EXPECT_EQ(pop.Thumb->Top, 169);
  pop.ScrollUp();
  // The thumb covers 169 - 20 = 149 pixels for ten rows, so row 9 puts it at 20 + 134 = 154, the
  // fraction dropped.
  EXPECT_EQ(pop.Thumb->Top, 20 + 149 * 9 / 10);
  pop.Thumb->Top = 20 + 75;
  // The reverse way, from thumb to row: 75 pixels into the track give 750 / 149, cut to row 5.
  pop.ThumbMoved();
  EXPECT_EQ(pop.TopRow, 10 * 75 / 149);
}

TEST_F(PopTest, PopupAtPlacesAndOpensTheListPop) {
  auto* pop = new TMir_PopForm();
  pop->SetBounds(5, 6, 100, 200);
  M().AddForm(pop);
  owned_.push_back(pop);
  // The pop becomes the list pop even when it is not moved; both coordinates must be non-zero for
  // a move.
  pop->PopupAt(0, 50);  // one zero: stays
  EXPECT_EQ(pop->Left, 5);
  EXPECT_EQ(M().ListPop, pop);
  pop->PopupAt(40, 50);
  EXPECT_EQ(pop->Left, 40);
  EXPECT_EQ(pop->Top, 50);
  Frame();
  EXPECT_TRUE(pop->Visible);
}

}  // namespace
