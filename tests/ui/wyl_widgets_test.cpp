// The third widget family: duration text, bag search, archive pictures,
// buttons with added events, item pictures with their pop-up, text buttons,
// picture bars, the hint window, the paging scroller and sprite animations.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chars/gk_role.h"
#include "mrg_writer.h"
#include "pictures.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "support/temp_dir.h"
#include "ui/wyl_addbutton.h"
#include "ui/wyl_ani.h"
#include "ui/wyl_functions.h"
#include "windows/wyl_itemimage.h"
#include "ui/wyl_scroll.h"
#include "ui/wyl_showbar.h"
#include "ui/wyl_showhint.h"
#include "ui/wyl_strbtn.h"
#include "ui/wyl_tabbutton.h"
#include "ui_fixture.h"
#include "windows/gk_iteminfoform.h"

namespace {

TEST(WylFunctions, SecondsToText) {
  struct Case {
    uint32_t seconds;
    std::string text;
  };
  // Units that are zero are left out, and a duration of 0 gets a word of its own. 90061 is 86400 +
  // 3600 + 60 + 1, one of each unit; the largest 32-bit value checks that nothing overflows on the
  // way.
  const Case cases[] = {{0, "无"},       {59, "59秒"},          {86400, "1天"},
                        {3600, "1小时"}, {90061, "1天1小时1分1秒"}, {4294967295u, "49710天6小时28分15秒"},
                        {120, "2分"}};
  for (const auto& c : cases) EXPECT_EQ(SecondsToText(c.seconds), c.text) << c.seconds;
}

TEST(WylFunctions, FindBagSlotSearchesTheFirstPage) {
  EXPECT_EQ(FindBagSlotByItemKey(5), -1);  // no role
  Tgk_Role role;
  OwnRole = &role;
  // The arguments used here are the page, the item key and the slot. Key 5 is in slots 1 and 2,
  // and the search gives the lower one.
  role.AppendItem(1, 7, 0, 0);
  role.AppendItem(1, 5, 1, 0);
  role.AppendItem(1, 5, 2, 0);
  role.AppendItem(2, 9, 0, 0);
  EXPECT_EQ(FindBagSlotByItemKey(5), 1);
  EXPECT_EQ(FindBagSlotByItemKey(7), 0);
  EXPECT_EQ(FindBagSlotByItemKey(9), -1);  // page 2 is not searched
  // The role is a local, so the global pointer must not outlive it.
  OwnRole = nullptr;
}

TEST(WylFunctions, LoadGamePictureReadsAnEntryOrGivesNull) {
  TempDir dir;
  const std::string saved = DataDir;
  // The loader takes file names relative to this global, so it points at the temporary directory
  // for the test and gets its old value back at the end.
  DataDir = dir.path().string() + "/";
  databuilder::MrgWriter w;
  // A 4x2 picture with two colours. Palette entry 0 is colour 0, the value the loaded picture must
  // report as its transparent colour.
  w.Add("ani", databuilder::PalettePicEntry(4, 2, 0, 0, {0, 0xF800}, {0, 1, 1, 0, 1, 0, 0, 1}));
  w.Write(dir.path() / "fx.mrg");
  // The caller owns the returned picture. A missing entry and a missing file both give null
  // instead of a picture.
  std::unique_ptr<Tgk_Mem8bit> pic(LoadGamePicture("fx.mrg", "ani"));
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->Width, 4);
  EXPECT_EQ(pic->Height, 2);
  EXPECT_NE(pic->TransparentFlags, 0);
  EXPECT_EQ(pic->ColorKey, 0);
  EXPECT_EQ(LoadGamePicture("fx.mrg", "none"), nullptr);
  EXPECT_EQ(LoadGamePicture("missing.mrg", "ani"), nullptr);
  DataDir = saved;
}

// Fixture with one window and a record of the texts the widgets paint. The record grows with every
// paint, so tests clear it before the paint they want to check.
class WylTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    form = AddForm(0, 0, 800, 600, "window");
    WidgetTextObserver = [this](const WidgetTextDraw& d) { draws.push_back(d); };
  }
  TestForm* form = nullptr;
  std::vector<WidgetTextDraw> draws;
};

TEST_F(WylTest, AddedEventsFireAfterTheBaseEvenWhenDisabled) {
  TWyl_AddButton b(nullptr);
  b.Tag = 4;
  std::vector<std::string> fired;
  b.OnClick = [&] { fired.push_back("click"); };
  b.OnPressTag = [&](int32_t t) { fired.push_back("press " + std::to_string(t)); };
  b.OnRightClick = [&] { fired.push_back("rclick"); };
  b.OnRightPressTag = [&](int32_t t) { fired.push_back("rpress " + std::to_string(t)); };
  b.MouseDown(0, 0, 0);
  b.RightMouseDown(0, 0, 0);
  // Disabling silences the base events, OnClick and OnRightClick, but not the added ones: the
  // second pair of presses adds two entries to the list where the first added four.
  b.SetEnabled(false);
  b.MouseDown(0, 0, 0);
  b.RightMouseDown(0, 0, 0);
  EXPECT_EQ(fired, (std::vector<std::string>{"click", "press 4", "rclick", "rpress 4", "press 4", "rpress 4"}));
  TWyl_TabButton tab(form);
  tab.Tag = 2;
  int pressed = 0;
  tab.OnPressTag = [&](int32_t t) { pressed = t; };
  tab.MouseDown(0, 0, 0);
  EXPECT_EQ(pressed, 2);
  // The added event does not replace what the tab does by itself: the press still writes the tag
  // to the window.
  EXPECT_EQ(form->Tag, 2);
}

TEST_F(WylTest, ItemImageShowsTheInfoPopUpAfterRest) {
  Tgk_ItemInfoForm info;
  ItemInfoPopup = &info;
  M().AddForm(&info);
  auto* img = new TWyl_ItemImage(form);
  img->SetBounds(100, 100, 36, 36);
  img->SetVisible(true);
  int presses = 0;
  img->OnPress = [&](int32_t) { ++presses; };

  // Without an item: no icon, no pop-up, but the press fires and nothing is dragged.
  Point(110, 110);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(M().Popup, nullptr);
  img->MouseDown(0, 110, 110);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(M().Dragged, nullptr);

  struct Case {
    uint8_t kind;
    bool opens;
    int32_t price;
  };
  // The price given is 77 in each case, but kind 0 must show -1 in the pop-up and kind 2 the real
  // price. Kinds 23 and 5 open nothing.
  const Case cases[] = {{0, true, -1}, {2, true, 77}, {23, false, 0}, {5, false, 0}};
  for (const auto& c : cases) {
    M().SetPopup(nullptr);
    // Leaving and entering again restarts the rest time, so that each case waits from zero.
    Point(700, 500);  // leave
    img->SetItem(1234, 3, 4, c.kind, 77);
    Point(110, 110);  // enter
    // The rest counts from the frame after the mouse arrived; the first
    // paint more than 400 ms later opens it.
    for (int i = 0; i < 21; ++i) Frame();
    EXPECT_EQ(M().Popup, nullptr) << int(c.kind);
    Frame();
    EXPECT_EQ(M().Popup == &info, c.opens) << int(c.kind);
    if (c.opens) {
      EXPECT_EQ(info.ItemId, 1234);
      EXPECT_EQ(info.SlotWord, 3);
      EXPECT_EQ(info.SlotByte, 4);
      EXPECT_EQ(info.Price, c.price);
    }
  }
  // Leaving closes the pop-up.
  M().SetPopup(&info);
  Point(700, 500);
  Frame();
  EXPECT_EQ(M().Popup, nullptr);
  // The form is a local, so both the manager and the global pointer have to let go of it before
  // the test ends.
  M().RemoveForm(&info);
  ItemInfoPopup = nullptr;
}

TEST_F(WylTest, TextButtonCentresAndHighlights) {
  TWyl_StrBtn b(nullptr);
  b.SetBounds(100, 50, 100, 20);
  b.SetText("abcd", false, 0);
  // (100 - 4 * 8) / 2 = 34. The second call has wider characters, 12 pixels each, which gives (100
  // - 48) / 2 = 26.
  EXPECT_EQ(b.TextX, 34);
  b.SetText("abcd", true, 3);
  EXPECT_EQ(b.TextX, 26);
  b.SetText(std::string(20, 'x'), false, 0);
  // 20 characters are 160 pixels wide, more than the button; the text then starts at its left edge
  // instead of at -30.
  EXPECT_EQ(b.TextX, 0);
  b.SetText("ok", false, 0);
  uint8_t clicked = 0;
  b.Index = 6;
  b.OnClick = [&](uint8_t i) { clicked = i; };
  draws.clear();
  M().MouseX = 150;
  M().MouseY = 60;
  // Render is called here without a Frame, so the mouse position and the target surface have to be
  // set by hand. The target is cleared again at the end.
  M().Target = &screen;
  b.Render(M());
  EXPECT_EQ(M().Hover(), &b);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].TextColor, 0xFFE0);
  EXPECT_EQ(draws[0].X, 100 + 42);
  M().MouseX = 10;
  draws.clear();
  b.Render(M());
  EXPECT_EQ(draws[0].TextColor, 0xFFFF);
  // Pressed depends on the position, but OnClick does not: it fires with the button's Index even
  // for a press outside the bounds.
  b.MouseDown(0, 10, 10);  // outside: not pressed, but the click fires
  EXPECT_FALSE(b.Pressed);
  EXPECT_EQ(clicked, 6);
  b.MouseDown(0, 150, 60);
  EXPECT_TRUE(b.Pressed);
  draws.clear();
  b.Render(M());
  // MouseX is still 10, outside the button, so the yellow comes from Pressed alone and not from
  // hovering.
  EXPECT_EQ(draws[0].TextColor, 0xFFE0);
  b.Active = 0;
  draws.clear();
  b.Render(M());
  EXPECT_TRUE(draws.empty());
  M().Target = nullptr;
}

TEST_F(WylTest, PictureBarTextTurnsYellowWhenHovered) {
  auto* bar = new TWyl_ShowBar(form, -1);
  bar->SetBounds(300, 300, 100, 40);
  bar->SetText("bar");
  bar->SetVisible(true);
  Point(310, 310);
  // The record holds all texts painted so far, so the bar's own text is looked up by its content.
  auto d = std::find_if(draws.begin(), draws.end(), [](const WidgetTextDraw& w) { return w.Text == "bar"; });
  ASSERT_NE(d, draws.end());
  // The text starts 20 to the right of and 15 below the bar's corner. It is not centred: 24 pixels
  // of text in a width of 100 would start at 338.
  EXPECT_EQ(d->X, 320);
  EXPECT_EQ(d->Y, 315);
  EXPECT_EQ(d->TextColor, 0xFFE0);
  draws.clear();
  Point(10, 10);
  d = std::find_if(draws.begin(), draws.end(), [](const WidgetTextDraw& w) { return w.Text == "bar"; });
  ASSERT_NE(d, draws.end());
  EXPECT_EQ(d->TextColor, 0xFFFF);
}

TEST_F(WylTest, HintWindowIsCentredOnTheMouseAndKeptOnScreen) {
  struct Case {
    int32_t mx, my, left, top;
  };
  // The window is 316x288, so the mouse at (400, 300) gives 400 - 158 = 242 and 300 - 144 = 156.
  // Near a corner the place is limited to 0 and to 800 - 316 = 484 and 600 - 288 = 312.
  const Case cases[] = {{400, 300, 242, 156}, {10, 10, 0, 0}, {790, 590, 484, 312}};
  std::vector<std::string> lines;
  for (int i = 0; i < 12; ++i) lines.push_back("line" + std::to_string(i));
  lines[1] = std::string(127, 'a') + "同";  // a character across byte 128 is dropped whole
  for (const auto& c : cases) {
    MoveTo(c.mx, c.my);
    TWyl_ShowHint::ShowHintLines(lines);
    ASSERT_NE(SharedHintWindow, nullptr);
    EXPECT_EQ(SharedHintWindow->Left, c.left);
    EXPECT_EQ(SharedHintWindow->Top, c.top);
  }
  TWyl_ShowHint& w = *SharedHintWindow;
  // The test's own window and the hint window: three calls have used the same one.
  EXPECT_EQ(M().FormCount(), 2);  // created once
  // Twelve lines were given and ten are kept, 0 to 9.
  EXPECT_EQ(w.LastLine, 9);
  EXPECT_EQ(w.Lines[1], std::string(127, 'a'));
  EXPECT_EQ(M().ModalForm, &w);
  draws.clear();
  Frame();
  ASSERT_EQ(draws.size(), 10u);
  EXPECT_EQ(draws[9].Text, "line9");
  EXPECT_EQ(draws[9].Y, w.Top + 30 + 225);
  w.CloseButton->MouseDown(0, 0, 0);
  EXPECT_FALSE(w.Shown);
  EXPECT_FALSE(M().ModalActive);
  draws.clear();
  Frame();
  EXPECT_TRUE(draws.empty());
  // Taken out of the manager before it is deleted. The shared pointer is then cleared, because it
  // would otherwise point to a freed window.
  M().RemoveForm(&w);
  delete SharedHintWindow;
  SharedHintWindow = nullptr;
}

TEST_F(WylTest, ScrollerThumbAndPositions) {
  TWyl_Scroll s(form, 1);
  s.SetLayout(0, 85, 20, 137);  // thumb moves between 100 and 200
  ASSERT_EQ(s.Thumb->TrackStart, 100);
  ASSERT_EQ(s.Thumb->TrackEnd, 200);
  EXPECT_EQ(s.UpButton->Top, 86);
  EXPECT_EQ(s.DownButton->Top, 85 + 137 - 12);
  EXPECT_EQ(s.TrackH, 137 - 31);
  s.SetPageSize(10);
  int changes = 0;
  s.OnChange = [&] { ++changes; };
  s.SetMax(4);
  EXPECT_EQ(changes, 1);
  // The thumb has 100 pixels for 4 positions, 25 each, so 50 pixels down is position 2. Positions
  // count pages here: with 10 rows a page, page 2 covers rows 20 to 29.
  s.Thumb->Top = 150;
  s.ThumbMoved();
  EXPECT_EQ(s.Position, 2);
  EXPECT_EQ(s.First, 20);
  EXPECT_EQ(s.Last, 29);
  EXPECT_EQ(changes, 2);
  s.UpdateThumb();
  // The way back from position to thumb gives the same place, 100 + 2 * 25.
  EXPECT_EQ(s.Thumb->Top, 150);
  changes = 0;
  s.SetPosition(2);  // the current position: nothing
  // A position out of range is ignored, not limited to the nearest end, and raises no event.
  s.SetPosition(5);  // past the maximum: nothing
  s.SetPosition(-1);
  EXPECT_EQ(s.Position, 2);
  EXPECT_EQ(changes, 0);
  for (int i = 0; i < 5; ++i) s.ScrollDown();
  EXPECT_EQ(s.Position, 4);
  EXPECT_EQ(s.Thumb->Top, 200);
  s.SetMax(0);
  // With a maximum of 0 there is no distance to share out, and the thumb goes to its start.
  EXPECT_EQ(s.Thumb->Top, 100);

  TWyl_Scroll2 rows(form, 1);
  rows.SetLayout(0, 85, 20, 137);
  rows.SetPageSize(5);
  rows.SetMax(10);
  rows.ScrollDown();
  // This scroller moves by single rows: one step down shows rows 1 to 5, where TWyl_Scroll would
  // move on by a whole page.
  EXPECT_EQ(rows.First, 1);
  EXPECT_EQ(rows.Last, 5);
}

// The visible rows follow every move of the position, by button or thumb.
TEST_F(WylTest, PagingScrollerShowsTheRowsOfItsPosition) {
  // The last row is position + page - 1, as in 3 + 6 - 1 = 8. It may exceed the maximum, which
  // limits the first row: position 10 shows rows 10 to 15.
  const struct {
    int32_t page, max, position, first, last;
  } cases[] = {
      {1, 10, 4, 4, 4},
      {6, 10, 3, 3, 8},
      {6, 10, 10, 10, 15},
      {3, 0, 0, 0, 2},
  };
  for (const auto& c : cases) {
    TWyl_Scroll2 rows(form, 1);
    rows.SetLayout(0, 85, 20, 137);
    rows.SetPageSize(c.page);
    rows.SetMax(c.max);
    rows.SetPosition(c.position);
    rows.UpdateThumb();
    EXPECT_EQ(rows.First, c.first) << c.page << " " << c.position;
    EXPECT_EQ(rows.Last, c.last) << c.page << " " << c.position;
  }
  // Past the highest position the last row stays that of the highest one.
  TWyl_Scroll2 rows(form, 1);
  rows.SetPageSize(6);
  rows.SetMax(10);
  // Written to the field directly to get past the maximum of 10. First follows it to 12, while
  // Last stops at 10 + 6 - 1 = 15.
  rows.Position = 12;
  rows.UpdateRange();
  EXPECT_EQ(rows.First, 12);
  EXPECT_EQ(rows.Last, 15);
}

TEST_F(WylTest, AnimationEndModes) {
  pics.Add("strip", 60, 20, Solid(60, 20, 0x1111));
  // The 60x20 strip is cut into six frames of 10x20, so the left edge of FrameRect divided by 10
  // is the frame number.
  auto ani = TWyl_Ani::CreateFromCache(pics.IndexOfPic("strip"), 1, 6, 10, 20);
  std::vector<int32_t> frames;
  int done = 0;
  ani->Start(5, 5, 0, 0);
  ani->EndMode = 2;
  ani->OnDone = [&] { ++done; };
  // Step is called without a Frame, so the clock is moved on by hand. The limit of 10 ends the
  // loop if the animation does not stop; here the fifth step clears Active, and frame 5 is never
  // recorded.
  for (int i = 0; i < 10 && ani->Active; ++i) {
    FrameNow += 20;
    ani->Step(&screen);
    frames.push_back(ani->FrameRect.left / 10);
  }
  EXPECT_EQ(frames, (std::vector<int32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(screen.Pixel(5, 5), 0x1111);

  // End mode 3 stops after its duration.
  auto timed = TWyl_Ani::CreateFromCache(pics.IndexOfPic("strip"), 1, 6, 10, 20);
  timed->Start(0, 0, 100, 10);
  timed->EndMode = 3;
  int steps = 0;
  while (timed->Active && steps < 100) {
    FrameNow += 20;
    timed->Step(&screen);
    ++steps;
  }
  // Step 5 comes at exactly 100 ms and the animation goes on; step 6, at 120 ms, stops it.
  EXPECT_EQ(steps, 6);  // the first step past 100 ms

  // End mode 4 slides left by 3 a step, reporting each move.
  auto slide = TWyl_Ani::CreateFromCache(pics.IndexOfPic("strip"), 1, 6, 10, 20);
  slide->Start(20, 0, 0, 0);
  slide->EndMode = 4;
  slide->MinX = 10;
  int moves = 0;
  slide->OnDone = [&] { ++moves; };
  while (slide->Active && moves < 100) {
    FrameNow += 20;
    slide->Step(&screen);
  }
  // X runs 20, 17, 14, 11, 8. The slide ends once X has passed MinX, and X is not set back to 10.
  // In this mode OnDone is called on every step, four times here.
  EXPECT_EQ(slide->X, 8);
  EXPECT_EQ(moves, 4);
}

}  // namespace
