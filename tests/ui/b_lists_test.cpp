// The drop-down list and the multi-line list of the TB_ widget set.
#include <gtest/gtest.h>

#include <string>

#include "ui/b_image.h"
#include "ui/b_listbox.h"
#include "ui/b_selectform.h"
#include "ui/gk_button.h"
#include "ui_fixture.h"

namespace {

// Covers the drop-down list, which shows nine lines and holds one selection, and the list box,
// which shows 18 lines here and marks selection per line. In both, TopIndex is the first visible
// line, and scrolling moves the thumb along with it. The tests call the scroll, page, select and
// mouse methods directly and read the resulting state, painting only where the count of lines made
// for drawing matters.
class TBSelectFormTest : public UiFixture {
 protected:
  TB_SelectForm* MakeList(int n) {
    auto* list = new TB_SelectForm();
    M().AddForm(list);
    owned_.push_back(list);
    // The text carries the position, so a selected text also proves which index was taken.
    for (int i = 0; i < n; ++i) list->AddItem("item" + std::to_string(i));
    return list;
  }
};

// Nine lines fit at once, so nine items leave no room to scroll and the thumb stays at its upper
// limit.
TEST_F(TBSelectFormTest, NineItemsCannotScroll) {
  TB_SelectForm* list = MakeList(9);
  list->ScrollDown();
  EXPECT_EQ(list->TopIndex, 0);
  EXPECT_EQ(list->Thumb->Top, list->ThumbMin);
}

TEST_F(TBSelectFormTest, ScrollingMovesTheThumbAcrossItsRange) {
  TB_SelectForm* list = MakeList(12);  // three steps: 15, 67 (66.33 rounded), 120, 172
  const int expected[] = {15, 67, 120, 172, 172};
  for (int step = 1; step <= 4; ++step) {
    list->ScrollDown();
    EXPECT_EQ(list->TopIndex, std::min(step, 3)) << step;
    // The thumb travels 172 - 15 = 157 pixels over 12 - 9 = 3 steps. One step gives 15 + 52.33,
    // rounded to 67; two give 119.67, rounded to 120. The fourth call has nowhere to go and stays
    // at 172.
    EXPECT_EQ(list->Thumb->Top, expected[std::min(step, 3)]) << step;
  }
  // Two more calls than there are steps, so the top must stop at 0 and not go negative.
  for (int step = 0; step < 5; ++step) list->ScrollUp();
  EXPECT_EQ(list->TopIndex, 0);
  EXPECT_EQ(list->Thumb->Top, 15);
}

TEST_F(TBSelectFormTest, SelectIndexOnlyWithinTheVisibleLines) {
  TB_SelectForm* list = MakeList(20);
  int fired = 0;
  list->OnSelect = [&] { ++fired; };
  list->ScrollDown();  // lines 1..9 visible
  struct Case {
    int index;
    bool picks;
  } cases[] = {{0, false}, {1, true}, {9, true}, {10, false}, {-1, false}};
  for (const auto& c : cases) {
    // Cleared for each case, so a refused index shows as -1 and not as the pick before it.
    list->SelectedIndex = -1;
    fired = 0;
    list->SelectIndex(c.index);
    EXPECT_EQ(list->SelectedIndex, c.picks ? c.index : -1) << c.index;
    EXPECT_EQ(fired, c.picks ? 1 : 0) << c.index;
    if (c.picks) { EXPECT_EQ(list->SelectedText, "item" + std::to_string(c.index)); }
  }
}

TEST_F(TBSelectFormTest, PressPicksTheLineUnderTheMouseOnly) {
  TB_SelectForm* list = MakeList(3);
  list->SetBounds(100, 100, 140, 199);
  list->MouseDown(0, 100 + 20, 100 + 8 + 20 + 5);  // line 1
  EXPECT_EQ(list->SelectedIndex, 1);
  EXPECT_EQ(list->SelectedText, "item1");
  list->MouseDown(0, 100 + 20, 100 + 8 + 60 + 5);  // line 3: no item there
  list->MouseDown(0, 100 + 2, 100 + 10);           // left of the lines
  // Both misses leave the earlier selection as it was instead of clearing it.
  EXPECT_EQ(list->SelectedIndex, 1);
}

TEST_F(TBSelectFormTest, LookUpsAndClear) {
  TB_SelectForm* list = MakeList(2);
  // A second item0 at index 2: the search returns the first match, 0, and compares case exactly.
  list->AddItem("item0");
  EXPECT_EQ(list->IndexOf("item0"), 0);
  EXPECT_EQ(list->IndexOf("ITEM0"), -1);
  EXPECT_EQ(list->GetItem(1), "item1");
  // Index 3 is one past the end. Reading outside the list gives an empty text.
  EXPECT_EQ(list->GetItem(3), "");
  EXPECT_EQ(list->GetItem(-1), "");
  list->SelectIndex(1);
  // Clear drops the selection with the items, so SelectedIndex cannot point at a line that is
  // gone.
  list->Clear();
  EXPECT_EQ(list->SelectedIndex, -1);
  EXPECT_EQ(list->SelectedText, "");
  EXPECT_TRUE(list->Items.empty());
}

// Puts one list box on a window at the corner and offers points just above and just below its
// thumb.
class TBListBoxTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    window = AddForm(0, 0, 400, 400, "window");
    list = new TB_ListBox(window);
  }
  void Fill(int n) {
    for (int i = 0; i < n; ++i) list->AddItem("line" + std::to_string(i));
  }
  // Thumb->Top is measured from the window, not from the list. The place is worked out on each
  // call because the thumb moves with TopIndex, so call this after setting the top.
  int32_t BelowThumb() const { return window->ScreenPos().y + list->Thumb->Top + list->Thumb->Height + 1; }
  int32_t AboveThumb() const { return window->ScreenPos().y + list->Thumb->Top - 1; }
  TestForm* window = nullptr;
  TB_ListBox* list = nullptr;
};

// Down moves two pages while TopIndex + two pages stays below the count
// (a top past the last full page included), else to the last full page; up
// moves one page.
TEST_F(TBListBoxTest, PagingDownMovesTwoPagesAndUpOne) {
  Fill(100);
  ASSERT_EQ(list->VisibleLines(), 18);
  // With 100 lines and pages of 18, going down from 50 gives 86, since 50 + 36 is below 100. From
  // 64 the sum is exactly 100, so the list goes to 100 - 18 = 82 instead. Going up from 10 would
  // give -8 and stops at 0.
  struct Case {
    int from;
    bool down;
    int to;
  } cases[] = {{0, true, 36}, {18, true, 54}, {50, true, 86}, {64, true, 82}, {70, true, 82}, {82, true, 82},
               {40, false, 22}, {18, false, 0}, {10, false, 0}};
  for (const auto& c : cases) {
    list->SetTopIndex(c.from);
    list->PageAt(c.down ? BelowThumb() : AboveThumb());
    EXPECT_EQ(list->TopIndex, c.to) << c.from << (c.down ? " down" : " up");
  }
}

TEST_F(TBListBoxTest, PagingNeedsTwoLines) {
  Fill(1);
  list->PageAt(BelowThumb());
  EXPECT_EQ(list->TopIndex, 0);
}

TEST_F(TBListBoxTest, LineTextsAreCutTo30Bytes) {
  const std::string forty(40, 'x');
  EXPECT_EQ(list->AddItem(forty), 0);
  EXPECT_EQ(list->GetLine(0).Text, std::string(30, 'x'));
  // The limit holds on each way of setting a text: adding, changing the text, and replacing the
  // whole line.
  list->SetLineText(0, forty + "y");
  EXPECT_EQ(list->GetLine(0).Text.size(), 30u);
  TB_ListLine line;
  line.Text = forty;
  list->SetLine(0, line);
  EXPECT_EQ(list->GetLine(0).Text.size(), 30u);
}

TEST_F(TBListBoxTest, ALineSourceMakesOnlyTheDrawnLines) {
  int64_t made = 0;
  // With a source set, the list asks for a line's text when it needs it, so ten million lines cost
  // no storage.
  list->LineSource = [&made](int64_t i) {
    ++made;
    return "group " + std::to_string(i) + std::string(40, '-');
  };
  list->ResetCapacity(10000000);
  list->SetSourceCount(10000000);
  EXPECT_TRUE(list->Lines.empty()) << "nothing stored per line";
  list->SetTopIndex(5000000);
  list->Paint(screen);
  // One call for each visible line. This is checked before the GetLine calls below, which also
  // need texts from the source.
  EXPECT_EQ(made, list->VisibleLines());
  // Source texts get the same 30 byte cut: the 13 characters of the name and 17 dashes.
  EXPECT_EQ(list->GetLine(5000001).Text, ("group 5000001" + std::string(40, '-')).substr(0, 30));
  EXPECT_EQ(list->GetLine(10000000).Text, "") << "past the count";
  // Resetting the capacity also takes the count back to 0.
  list->ResetCapacity(0);
  EXPECT_EQ(list->Count, 0);
}

TEST_F(TBListBoxTest, IndexesOutsideTheArrayAreIgnored) {
  Fill(2);
  TB_ListLine marked;
  marked.Text = "new";
  // One before the start, one just past the two stored lines, and one far outside. Writes and
  // removals must leave the list alone, and reading gives a default line.
  for (int64_t index : {-1LL, 2LL, 1000LL}) {
    list->SetLine(index, marked);
    list->SetLineText(index, "x");
    list->SetLineColor(index, 0xF800);
    list->RemoveAt(index);
    EXPECT_EQ(list->GetLine(index), TB_ListLine{}) << index;
  }
  EXPECT_EQ(list->Count, 2);
  list->RemoveAt(0);
  EXPECT_EQ(list->Count, 1);
  EXPECT_EQ(list->GetLine(0).Text, "line1");
}

TEST_F(TBListBoxTest, ScrollingStopsAtBothEnds) {
  Fill(20);  // 18 visible: two steps down at most
  for (int i = 0; i < 5; ++i) list->ScrollDown();
  EXPECT_EQ(list->TopIndex, 2);
  for (int i = 0; i < 5; ++i) list->ScrollUp();
  EXPECT_EQ(list->TopIndex, 0);
}

TEST_F(TBListBoxTest, ClicksSelectInSingleAndMultipleModes) {
  Fill(5);
  std::vector<int> clicks;
  int presses = 0;
  list->OnLineClick = [&](int32_t i) { clicks.push_back(i); };
  list->OnPress = [&] { ++presses; };
  const WidgetPoint o = window->ScreenPos();
  auto lineY = [&](int i) { return o.y + list->Top + 10 + 16 * i + 4; };
  const int32_t x = o.x + list->Left + 20;
  list->MouseDown(0, x, lineY(1));
  list->MouseDown(0, x, lineY(3));
  // Without MultiSelect, a click on another line takes the selection away from the one before.
  EXPECT_EQ(list->GetLine(1).Selected, 0);
  EXPECT_EQ(list->GetLine(3).Selected, 1);
  list->MouseDown(0, x, lineY(3));  // a selected line clicked again: none selected
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list->GetLine(i).Selected, 0) << i;
  list->MultiSelect = 1;
  list->MouseDown(0, x, lineY(0));
  list->MouseDown(0, x, lineY(2));
  EXPECT_EQ(list->GetLine(0).Selected, 1);
  EXPECT_EQ(list->GetLine(2).Selected, 1);
  list->MouseDown(0, x, lineY(7));  // below the last line: only the press
  EXPECT_EQ(clicks, (std::vector<int>{1, 3, 3, 0, 2}));
  // Six presses but five line clicks, as the press below the last line hits none. LastClicked
  // keeps 2 from the click before, while LineHit is 0 for the miss.
  EXPECT_EQ(presses, 6);
  EXPECT_EQ(list->LastClicked, 2);
  EXPECT_EQ(list->LineHit, 0);
}

TEST_F(TBListBoxTest, EmptyOrDisabledListIgnoresPresses) {
  int presses = 0;
  list->OnPress = [&] { ++presses; };
  list->MouseDown(0, 20, 20);
  // With a line present, the second press can be stopped only by the disabled state.
  Fill(1);
  list->SetEnabled(false);
  list->MouseDown(0, 20, 20);
  EXPECT_EQ(presses, 0);
}

TEST_F(TBListBoxTest, ClearPutsTheThumbUnderTheUpButton) {
  Fill(100);
  list->SetTopIndex(50);
  // Makes sure the thumb has really moved, or the check after Clear would prove nothing.
  EXPECT_GT(list->Thumb->Top, 19);
  list->Clear();
  EXPECT_EQ(list->Count, 0);
  EXPECT_EQ(list->TopIndex, 0);
  EXPECT_EQ(list->Thumb->Top, list->UpButton->Top + list->UpButton->Height);
}

}  // namespace
