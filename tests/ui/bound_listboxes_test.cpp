// The list boxes bound to one window each: pages, hover and selection
// colours, and the calls back into their window.
#include "ui/bound_listboxes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/item_info_hook.h"
#include "ui_fixture.h"

namespace {

// Checks list boxes that ask an owner object for their page and hand their choices back to it. The
// small owners here answer from plain fields and record the calls they get. Make puts a box with
// 20 pixel rows on a window at 100, 100, and the text observer collects what is drawn. A press
// sets the selection on the box, while calls such as choosing a product or acting on an entry
// follow in a later Frame, so tests press first and then run frames.
class Composer : public ComposingListOwner {
 public:
  int32_t page = 0;
  int32_t chosen = -1;
  std::vector<int32_t> chooses;
  int32_t ListPage() const override { return page; }
  Product ProductOfLine(int32_t line) const override { return {1000 + line, line, 0}; }
  int32_t ChosenProduct() const override { return chosen; }
  void ChooseProduct(int32_t line) override {
    // ChosenProduct answers with this from now on, which is how the box knows not to choose the
    // same line again in the next frame.
    chosen = line;
    chooses.push_back(line);
  }
};

class Worker : public WorkListOwner {
 public:
  int32_t page = 0;
  int32_t count = 5;
  std::vector<int32_t> acted;
  int32_t ListPage() const override { return page; }
  int32_t ActionCount() const override { return count; }
  void SetActionCount(int32_t n) override { count = n; }
  void ActOnEntry(int32_t entry) override {
    acted.push_back(entry);
    // Acting raises the count the box asks for, so the calls stop by themselves once it is high
    // enough.
    ++count;
  }
};

class BoxMenu : public BoxMenuOwner {
 public:
  std::vector<std::string> calls;
  void OpenBankItems() override { calls.push_back("bank"); }
  void SendBoxWork() override { calls.push_back("work"); }
  void CloseMenu() override { calls.push_back("close"); }
};

class BoundListTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    window = AddForm(100, 100, 500, 400, "window");
    WidgetTextObserver = [this](const WidgetTextDraw& d) { draws.push_back(d); };
  }
  void TearDown() override {
    // The hook set by a test refers to that test's local variables, so it must not stay set after
    // the test body ends.
    ShowItemInfoHook = nullptr;
    UiFixture::TearDown();
  }
  template <typename T>
  T* Make(int lines) {
    auto* box = new T(window);
    box->AutoGrow = 0;
    box->SetBounds(0, 0, 300, 300);
    box->SetRowHeight(20);
    box->SetVisible(true);
    for (int i = 0; i < lines; ++i) box->AddItem("line" + std::to_string(i));
    return box;
  }
  // Returns the first match, or null when the text was not drawn. The pointer leads into draws, so
  // it is good only until the next Frame or clear.
  const WidgetTextDraw* Drawn(const std::string& text) const {
    for (const auto& d : draws)
      if (d.Text == text) return &d;
    return nullptr;
  }
  TestForm* window = nullptr;
  std::vector<WidgetTextDraw> draws;
};

TEST_F(BoundListTest, ComposingListShowsItsPageHoverAndChoice) {
  Composer owner;
  owner.page = 1;
  auto* box = Make<TTev_ListBox3>(20);
  box->Composer = &owner;
  std::vector<std::string> infos;
  ShowItemInfoHook = [&](int32_t id, int32_t, int32_t, int32_t x, int32_t y) {
    infos.push_back(std::to_string(id) + "@" + std::to_string(x) + "," + std::to_string(y));
  };
  // Row 1 of page 1 is line 15, at y 100 + 10 + 20.
  Point(115, 135);
  ASSERT_EQ(draws.size(), 6u);  // lines 14..19
  EXPECT_EQ(draws[0].Text, "line14");
  EXPECT_EQ(draws[0].X, 110);
  const WidgetTextDraw* hovered = Drawn("line15");
  ASSERT_NE(hovered, nullptr);
  EXPECT_EQ(hovered->TextColor, 0x07E0);
  EXPECT_EQ(hovered->BackColor, 0xF800);
  EXPECT_EQ(Drawn("line16")->TextColor, 0xF800);
  Frame();
  EXPECT_EQ(infos, std::vector<std::string>{"1015@25,25"});
  EXPECT_EQ(box->HoverIndex, 1);
  // A press beside the row's text still takes the hovered row.
  int selected = -2;
  box->OnSelect = [&](int32_t i) { selected = i; };
  // The text ends at 110 + 48 = 158 and the press is at 175. It counts because the row is already
  // hovered. The reported index is the row on the page, not the line.
  box->MouseDown(0, 110 + 6 * 8 + 17, 135);
  EXPECT_EQ(selected, 1);
  draws.clear();
  Frame();
  EXPECT_EQ(Drawn("line15")->TextColor, 0xFFE0);
  EXPECT_FALSE(Drawn("line15")->Transparent);
  // The press only selected the row. The owner is asked during the Frame, with the line number: 14
  // + 1.
  EXPECT_EQ(owner.chooses, std::vector<int32_t>{15});
  Frame();
  EXPECT_EQ(owner.chooses.size(), 1u);  // chosen already
  // Below the last row: nothing is hit, no row is hovered, the selection stays.
  Point(115, 400);
  EXPECT_EQ(box->HoverIndex, -1);
  box->MouseDown(0, 115, 400);
  EXPECT_EQ(selected, 1);
}

TEST_F(BoundListTest, WorkListsAskTheirWindowToActWhileItsCountIsLow) {
  Worker owner;
  owner.page = 1;
  auto* box = Make<TTev_ListBox5>(25);
  box->Work = &owner;
  MoveTo(0, 0);
  Frame();
  EXPECT_EQ(draws.size(), 10u);
  EXPECT_EQ(draws[0].Text, "line10");
  EXPECT_EQ(draws[0].X, 100);
  // Six letters take 48 pixels, and the row accepts 20 more, so 167 is the last x that hits.
  box->MouseDown(0, 100 + 20 + 6 * 8 - 1, 110 + 2 * 20 + 5);  // row 2, inside its 20 extra pixels
  EXPECT_EQ(box->Selected, 2);
  // The press sets the owner's count from 5 to 0, which opens the way for the calls in the next
  // frames.
  EXPECT_EQ(owner.count, 0);
  Frame();
  Frame();
  Frame();
  // Entry 12 is the page start 10 plus row 2. Two calls raise the count from 0 to 2, and the third
  // Frame asks for nothing more.
  EXPECT_EQ(owner.acted, (std::vector<int32_t>{12, 12}));

  // The home work list draws the selected text only for entries below 22.
  Worker home;
  home.page = 2;
  auto* homeBox = Make<TDOV_ListBox5>(25);
  homeBox->Work = &home;
  // Set directly and not by a press, so the owner's count stays at 5 and no action follows.
  homeBox->Selected = 2;  // entry 22
  box->SetVisible(false);
  draws.clear();
  Frame();
  EXPECT_EQ(Drawn("line22"), nullptr);
  EXPECT_NE(Drawn("line21"), nullptr);
  // Entry 20 + 1 = 21 is below the limit, so it is drawn, and in the colour for the selected row.
  homeBox->Selected = 1;
  draws.clear();
  Frame();
  EXPECT_EQ(Drawn("line21")->TextColor, 0xFFE0);
  EXPECT_EQ(home.acted.empty(), true);  // its count is 5
}

TEST_F(BoundListTest, StoreListsDrawAHeadingAndAreNeverHovered) {
  auto* box = Make<TTev_ListBox6>(3);
  Point(105, 115);
  // One heading and three rows; the heading is drawn first.
  ASSERT_EQ(draws.size(), 4u);
  EXPECT_EQ(draws[0].TextColor, 0xFFE0);
  EXPECT_EQ(draws[0].Y, 100 + 20 - 30);
  EXPECT_EQ(draws[1].TextColor, 0x07E0);  // the row under the mouse
  EXPECT_EQ(draws[2].TextColor, 0xFFFF);
  // The row under the mouse changes colour, yet the box does not become the manager's hover.
  EXPECT_NE(M().Hover(), box);
  auto* home = Make<TDOV_ListBox6>(1);
  box->SetVisible(false);
  draws.clear();
  Point(0, 0);
  EXPECT_EQ(draws.size(), 2u);
  EXPECT_NE(M().Hover(), home);
}

TEST_F(BoundListTest, BoxMenuRowsActThenCloseTheMenu) {
  struct Case {
    int32_t row;
    std::vector<std::string> calls;
  };
  // Row 5 does not exist in a list of two, but a press there still closes the menu. On the other
  // rows the action comes before the close.
  const Case cases[] = {{0, {"bank", "close"}}, {1, {"work", "close"}}, {5, {"close"}}};
  for (const Case& c : cases) {
    BoxMenu menu;
    auto* box = Make<TTev_ListBox7>(2);
    box->Menu = &menu;
    int fired = 0;
    box->OnSelect = [&](int32_t) { ++fired; };
    box->MouseDown(0, 101, 110 + 20 * c.row + 5);
    EXPECT_EQ(menu.calls, c.calls) << c.row;
    EXPECT_EQ(fired, 1);
    // The box points at this pass's menu, which goes away at the end of the pass, so the box is
    // deleted first.
    delete box;
  }
}

TEST_F(BoundListTest, HomeBaseSelectsByItsNarrowerRow) {
  auto* box = Make<TDOV_ListBox3>(2);
  // The row ends at 100 + 3 + 40 = 143, so a press at 142 hits and one at 144 misses.
  box->MouseDown(0, 100 + 3 + 5 * 8 - 1, 115);  // "line0": 5 cells, from x + 10 to x + 3 + 40
  EXPECT_EQ(box->Selected, 0);
  // Cleared so that the miss can be seen: a hit would set it back to 0.
  box->Selected = -1;
  box->MouseDown(0, 100 + 3 + 5 * 8 + 1, 115);
  EXPECT_EQ(box->Selected, -1);
}

}  // namespace
