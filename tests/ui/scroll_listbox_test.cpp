// The scrolling list box: rows drawn from the bar's position, markup lines,
// hover and press rows, and the bar kept beside the box.
#include "ui/scroll_listbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_fixture.h"

namespace {

class ScrollListTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    window = AddForm(100, 100, 400, 300, "window");
    box = new TScrollListBox(window);
    box->AutoGrow = 0;
    box->SetBounds(10, 10, 200, 100);
    box->SetVisible(true);
    WidgetTextObserver = [this](const WidgetTextDraw& d) { draws.push_back(d); };
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const auto& d : draws) t.push_back(d.Text);
    return t;
  }
  TestForm* window = nullptr;
  TScrollListBox* box = nullptr;
  std::vector<WidgetTextDraw> draws;
};

TEST_F(ScrollListTest, BarCoversTheRightEdgeAndFollowsThePitch) {
  EXPECT_EQ(box->ScrollBar->Left, 10 + 200 - box->ScrollBar->TrackWidth);
  EXPECT_EQ(box->ScrollBar->Top, 10);
  // The box was created after its bar, on the same parent.
  EXPECT_LT(window->Children.IndexOf(box->ScrollBar), window->Children.IndexOf(box));
  EXPECT_EQ(box->ScrollBar->LinePitch, 15);
  box->SetRowSpacing(5);
  EXPECT_EQ(box->ScrollBar->LinePitch, 20);
  EXPECT_EQ(box->ScrollBar->RowsShown, 3);
  box->SetFontSize(2);
  EXPECT_EQ(box->ScrollBar->LinePitch, 29);
}

TEST_F(ScrollListTest, DrawsOneRowMoreThanTheBarShowsAndScrollsToTheLastLine) {
  for (int i = 0; i < 10; ++i) box->AddItem("line" + std::to_string(i));
  box->ScrollBar->RowsShown = 4;
  EXPECT_EQ(box->ScrollBar->ItemCount, 9);
  MoveTo(0, 0);
  Frame();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"line0", "line1", "line2", "line3", "line4"}));
  for (int i = 0; i < 20; ++i) box->ScrollBar->StepDown();
  EXPECT_EQ(box->GetTopIndex(), 5);
  draws.clear();
  Frame();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"line5", "line6", "line7", "line8", "line9"}));
  EXPECT_EQ(draws.front().Y, 100 + 10 + 10);
  EXPECT_EQ(draws.back().Y, 100 + 10 + 10 + 4 * 15);
  // Clear brings the bar back to the top; the item count stays.
  box->Clear();
  EXPECT_EQ(box->GetTopIndex(), 0);
  EXPECT_EQ(box->ScrollBar->ItemCount, 9);
}

TEST_F(ScrollListTest, MarkupLineHoversItsTextAndPressesItsWholeLength) {
  box->AddItem("[[[fontcolor=Gold]]]abc");
  int selected = -2;
  box->OnSelect = [&](int32_t i) { selected = i; };
  const int32_t rowX = 100 + 10 + 20, rowY = 100 + 10 + 10 + 5;
  Point(rowX + 2 * 8 + 4, rowY);  // on the third letter
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].TextColor, 0xFE04);
  EXPECT_EQ(draws[0].Text, "abc");
  EXPECT_EQ(draws[1].TextColor, box->HoverTextColor);
  EXPECT_EQ(draws[1].BackColor, box->HoverBackColor);
  draws.clear();
  Point(rowX + 3 * 8 + 4, rowY);  // past the letters: no hover
  EXPECT_EQ(draws.size(), 1u);
  // The press row is as wide as the 23 bytes of the line with its markup.
  box->MouseDown(0, rowX + 22 * 8 + 4, rowY);
  EXPECT_EQ(selected, 0);
  box->Selected = -1;
  box->MouseDown(0, rowX + 23 * 8 + 4, rowY);
  EXPECT_EQ(selected, -1);  // fired with the unchanged selection
  box->Selectable = 0;
  selected = -2;
  box->MouseDown(0, rowX, rowY);
  EXPECT_EQ(selected, -2);
}

TEST_F(ScrollListTest, SelectedLineIsDrawnPlainOnItsColours) {
  box->AddItem("[[[fontcolor=Gold]]]abc");
  box->AddItem("def");
  box->Selected = 0;
  MoveTo(0, 0);
  Frame();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].Text, "def");
  EXPECT_EQ(draws[1].Text, "abc");
  EXPECT_EQ(draws[1].TextColor, box->SelectedTextColor);
  EXPECT_EQ(draws[1].BackColor, box->SelectedBackColor);
  EXPECT_FALSE(draws[1].Transparent);
}

TEST_F(ScrollListTest, HiddenWithItsBar) {
  box->SetVisible(false);
  EXPECT_EQ(box->ScrollBar->Visible, 0);
  EXPECT_EQ(box->ScrollBar->Thumb->Visible, 0);
  box->SetVisible(true);
  EXPECT_EQ(box->ScrollBar->UpButton->Visible, 1);
}

}  // namespace
