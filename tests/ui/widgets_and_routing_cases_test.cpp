#include <gtest/gtest.h>

#include <fstream>

#include "res/gk_file.h"
#include "support/temp_dir.h"

#include "ui/gk_form.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_button.h"
#include "ui/gk_cursor.h"
#include "ui/gk_editor.h"
#include "ui/gk_image.h"
#include "ui/gk_label.h"
#include "ui/gk_scrollbar.h"
#include "ui_fixture.h"
#include "windows/game_hot_keys.h"

namespace {

using WidgetTreeCases = UiFixture;
using WindowManagerCases = UiFixture;

Probe* Kid(Tgk_GrBasic* parent, int32_t l, int32_t t, int32_t w, int32_t h) {
  auto* p = new Probe(parent);
  p->SetBounds(l, t, w, h);
  p->SetVisible(true);
  return p;
}

// Removing a widget that is not a child leaves its parent link alone; a real
// child loses it and the count follows the list.
TEST_F(WidgetTreeCases, RemoveChildOnlyDetachesRealChildren) {
  Tgk_Form a;
  Tgk_Form b;
  Probe* inA = Kid(&a, 0, 0, 1, 1);
  b.RemoveChild(inA);
  EXPECT_EQ(inA->Parent, &a);
  EXPECT_EQ(a.ChildCount, 1);
  EXPECT_EQ(b.ChildCount, 0);
  a.RemoveChild(inA);
  EXPECT_EQ(inA->Parent, nullptr);
  EXPECT_EQ(a.ChildCount, 0);
  delete inA;
}

// A plain window that does not draw itself shows only its children and is
// never the hovered object itself.
TEST_F(WidgetTreeCases, PlainFormIsNeverHoveredButItsChildrenAre) {
  auto* plain = new Tgk_Form();
  plain->SetBounds(100, 100, 200, 200);
  plain->SetVisible(true);
  M().AddForm(plain);
  owned_.push_back(plain);
  Probe* child = Kid(plain, 0, 0, 20, 20);
  Point(105, 105);
  EXPECT_EQ(M().Hover(), child);
  Point(250, 250);
  EXPECT_EQ(M().Hover(), nullptr);
}

TEST_F(WidgetTreeCases, ClientRectTakesBorderAndTitle) {
  Tgk_Form f;
  f.SetBounds(300, 200, 100, 80);
  f.SetBorderWidth(8);
  f.TitleHeight = 12;
  EXPECT_EQ(f.GetClientOrigin(), (WidgetPoint{308, 220}));
  EXPECT_EQ(f.GetClientRect(), (Rect{308, 220, 392, 272}));
}

TEST_F(WindowManagerCases, FocusHoveredRaisesTheHoveredWidgetsForm) {
  TestForm* low = AddForm(0, 0, 100, 100, "low");
  TestForm* high = AddForm(200, 200, 100, 100, "high");
  Probe* inLow = Kid(low, 0, 0, 20, 20);
  Probe* inHigh = Kid(high, 0, 0, 20, 20);
  M().SetFocus(inHigh);
  Point(5, 5);
  ASSERT_EQ(M().Hover(), inLow);
  M().FocusHovered();
  EXPECT_EQ(M().Focus, inLow);
  EXPECT_TRUE(inLow->Focused);
  EXPECT_FALSE(inHigh->Focused);
  EXPECT_EQ(M().Forms.Items(M().FormCount() - 1), low);
  // Focus already the hovered widget: nothing changes.
  M().FocusHovered();
  EXPECT_EQ(M().Focus, inLow);
  EXPECT_TRUE(inLow->Focused);
  // Nothing hovered: the focus goes.
  Point(500, 500);
  ASSERT_EQ(M().Hover(), nullptr);
  M().FocusHovered();
  EXPECT_EQ(M().Focus, nullptr);
  EXPECT_FALSE(inLow->Focused);
}

TEST_F(WindowManagerCases, SetFocusShowsAndRaisesTheHiddenForm) {
  TestForm* low = AddForm(0, 0, 100, 100, "low");
  AddForm(0, 0, 100, 100, "high");
  Probe* p = Kid(low, 0, 0, 5, 5);
  low->SetVisible(false);
  M().SetFocus(p);
  EXPECT_TRUE(low->Visible);
  EXPECT_EQ(M().Forms.Items(1), low);
  EXPECT_TRUE(p->Focused);
}

TEST_F(WindowManagerCases, NewPopupHidesTheOldOneAndIsShownNextFrame) {
  TestForm* first = AddForm(0, 0, 10, 10, "first");
  TestForm* second = AddForm(20, 20, 10, 10, "second");
  second->SetVisible(false);
  M().SetPopup(first);
  M().SetPopup(second);
  EXPECT_FALSE(first->Visible);
  EXPECT_EQ(M().Popup, second);
  Frame();
  EXPECT_TRUE(second->Visible);
  M().SetPopup(nullptr);
  EXPECT_FALSE(second->Visible);
  EXPECT_EQ(M().Popup, nullptr);
  // The list pop follows the same rule.
  first->SetVisible(true);
  M().SetListPop(first);
  M().SetListPop(second);
  EXPECT_FALSE(first->Visible);
  EXPECT_EQ(M().ListPop, second);
  M().SetListPop(nullptr);
}

TEST_F(WindowManagerCases, UnqueuedHideAndShowDoNotRun) {
  TestForm* kept = AddForm(0, 0, 10, 10, "kept");
  TestForm* hidden = AddForm(0, 0, 10, 10, "hidden");
  hidden->SetVisible(false);
  M().QueueHide(kept);
  M().UnqueueHide(kept);
  M().QueueShow(hidden);
  M().RemoveQueuedShow(hidden);
  M().ApplyDeferred();
  EXPECT_TRUE(kept->Visible);
  EXPECT_FALSE(hidden->Visible);
}

TEST_F(WindowManagerCases, ResetForgetsHoverFocusAndModal) {
  TestForm* f = AddForm(0, 0, 100, 100);
  Probe* p = Kid(f, 0, 0, 20, 20);
  M().SetFocus(p);
  M().SetModal(true, f);
  Point(5, 5);
  M().SetPrevHover(p);
  M().Reset();
  EXPECT_EQ(M().Hover(), nullptr);
  EXPECT_EQ(M().PrevHover(), nullptr);
  EXPECT_EQ(M().Focus, nullptr);
  EXPECT_FALSE(p->Focused);
  EXPECT_FALSE(M().ModalActive);
  EXPECT_EQ(M().ModalForm, nullptr);
}

// Hiding a window that is not listed is not shown to it, yet it still ends
// the focus, hover and modal state that lie in it.
TEST_F(WindowManagerCases, HidingAnUnlistedFormStillEndsItsState) {
  TestForm loose;
  loose.SetBounds(0, 0, 10, 10);
  loose.SetVisible(true);
  Probe* p = Kid(&loose, 0, 0, 5, 5);
  M().SetFocus(p);
  M().SetModal(true, &loose);
  M().SetHover(&loose);
  M().ShowForm(&loose, false);
  EXPECT_EQ(M().Focus, nullptr);
  EXPECT_FALSE(p->Focused);
  EXPECT_EQ(M().Hover(), nullptr);
  EXPECT_FALSE(M().ModalActive);
  EXPECT_EQ(M().ModalForm, nullptr);
  EXPECT_TRUE(loose.Visible);  // not listed: SetVisible is not called
  // Showing an unlisted form does nothing either.
  loose.SetVisible(false);
  M().ShowForm(&loose, true);
  EXPECT_FALSE(loose.Visible);
}

TEST_F(WindowManagerCases, RestStartMovesOnlyWhenTheMouseMoves) {
  FrameNow = 600000;
  M().TrackMouse(10, 20);
  EXPECT_EQ(M().RestStart, 600000u);
  EXPECT_EQ(M().MouseX, 10);
  EXPECT_EQ(M().MouseY, 20);
  FrameNow = 601000;
  M().TrackMouse(10, 20);
  EXPECT_EQ(M().RestStart, 600000u);
  M().TrackMouse(11, 20);
  EXPECT_EQ(M().RestStart, 601000u);
}

}  // namespace

namespace {

using InputRoutingCases = UiFixture;

// The open list pop closes on the next press, either button; only a left
// press on the pop itself reaches it, and a press elsewhere goes on to what
// lies under the mouse.
TEST_F(InputRoutingCases, ListPopClosesOnTheNextPress) {
  struct Case {
    uint8_t button;
    int32_t x, y;
    bool popTakesIt;
    bool widgetTakesIt;
  };
  const Case cases[] = {
      {0, 410, 410, true, false},   // left on the pop
      {1, 410, 410, false, false},  // right on the pop
      {0, 20, 20, false, true},     // left elsewhere goes on
  };
  for (const auto& c : cases) {
    std::vector<std::string> log;
    TestForm* back = AddForm(0, 0, 200, 200, "back");
    auto* widget = new Probe(back, &log, "w");
    widget->SetBounds(10, 10, 50, 50);
    widget->SetVisible(true);
    TestForm* pop = AddForm(400, 400, 50, 50, "pop");
    M().SetListPop(pop);
    Frame();
    ASSERT_TRUE(pop->Visible);
    Point(c.x, c.y);
    M().MouseDown(c.button, 0, c.x, c.y);
    M().MouseUp(c.button, 0, c.x, c.y);
    Frame();
    EXPECT_EQ(M().ListPop, nullptr) << int(c.button) << " " << c.x;
    EXPECT_FALSE(pop->Visible) << int(c.button) << " " << c.x;
    EXPECT_EQ(pop->presses > 0, c.popTakesIt) << int(c.button) << " " << c.x;
    bool down = std::find(log.begin(), log.end(), "w down") != log.end();
    EXPECT_EQ(down, c.widgetTakesIt) << int(c.button) << " " << c.x;
    back->SetVisible(false);
  }
}

}  // namespace

namespace {

using CursorModeCases = UiFixture;

// The hovered widget's cursor mode is taken only when the cursor is free:
// not busy, nothing armed or held, and not in the two work modes.
TEST_F(CursorModeCases, HoveredWidgetModeIsTakenOnlyWhenTheCursorIsFree) {
  struct Case {
    const char* what;
    int32_t mode;
    bool busy, pending, holding;
    int32_t expected;
  };
  const Case cases[] = {
      {"free", 0, false, false, false, 7},
      {"busy", 0, true, false, false, 0},
      {"armed", 3, false, true, false, 3},
      {"holding", 3, false, false, true, 3},
      {"work mode 22", 22, false, false, false, 22},
      {"work mode 63", 63, false, false, false, 63},
  };
  TestForm* f = AddForm(0, 0, 100, 100);
  f->CursorMode = 7;
  for (const auto& c : cases) {
    GameCursor->CancelHeld();
    GameCursor->SetMode(c.mode);
    if (c.busy) GameCursor->Busy = 1;
    GameCursor->ClickPending = c.pending ? 1 : 0;
    GameCursor->Holding = c.holding ? 1 : 0;
    Point(10, 10);
    EXPECT_EQ(GameCursor->Mode, c.expected) << c.what;
    GameCursor->Busy = 0;
    GameCursor->ClickPending = 0;
    GameCursor->Holding = 0;
    Point(500, 500);
  }
}

TEST_F(CursorModeCases, CancelHeldClearsEveryArmedAndHeldState) {
  Tgk_Cursor& c = *GameCursor;
  c.ArmClickAction([](uint8_t, uint8_t) {});
  EXPECT_EQ(c.ClickPending, 1);
  EXPECT_EQ(c.QuickSlot, 255);
  c.RememberedMode = 20;
  c.SetMode(21);
  c.SetBusy(true);
  c.Holding = 1;
  c.ShowHeldIcon = 1;
  c.CancelHeld();
  EXPECT_EQ(c.RememberedMode, 0);
  EXPECT_EQ(c.Mode, 0);
  EXPECT_EQ(c.ClickPending, 0);
  EXPECT_EQ(c.Busy, 0);
  EXPECT_EQ(c.Holding, 0);
  EXPECT_EQ(c.ShowHeldIcon, 0);
  EXPECT_FALSE(static_cast<bool>(c.ClickAction));
  EXPECT_EQ(c.HeldObject, nullptr);
}

}  // namespace

namespace {

TEST(GameMasterRepeatCases, PlainCommandsCarryTargetAndNumber) {
  const struct {
    uint8_t command;
    std::string request;
  } cases[] = {
      {1, std::string("s\x10\x00\x00\x00\x01", 6)},  {2, std::string("s\x10\x00\x00\x00\x02", 6)},
      {4, std::string("s\x10\x00\x00\x00\x04", 6)},  {6, std::string("s\x10\x00\x00\x00\x06", 6)},
      {7, std::string("s\x10\x00\x00\x00\x07", 6)},  {11, std::string("s\x10\x00\x00\x00\x0b", 6)},
      {15, std::string("s\x10\x00\x00\x00\x0f", 6)}, {20, std::string("s\x10\x00\x00\x00\x14", 6)},
      {13, std::string("s\x10\x00\x00\x00\x0dname", 10)},
      {19, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GmRepeatRequest(c.command, 16, 0x1234, 7, "name"), c.request) << int(c.command);
  // The target keeps all four bytes; the value only its low two.
  EXPECT_EQ(GmRepeatRequest(5, 0x01020304, 0x12345, 0, ""), std::string("s\x04\x03\x02\x01\x05\x45\x23\x01", 9));
}

TEST(GameMasterRepeatCases, CommandNames) {
  const char* names[] = {"",         "禁言",     "解言",     "跳到玩家身边", "断线",
                         "锁帐号",   "查玩家IP", "抓某人到身边", "帮玩家改名字", "查询玩家被锁状况",
                         "关人",     "放人",     "要物品",   "删组织",       "查玩家ID",
                         "查玩家属性", "查玩家被关状况", "观战", "解锁",       "地表透明",
                         "战斗插槽", "查询实战经验"};
  for (uint8_t i = 0; i <= 21; ++i) EXPECT_EQ(GmCommandName(i), names[i]) << int(i);
}

TEST(CursorClickCases, SafeAreasAreHalfOpenOnEachSeaMap) {
  const struct {
    int32_t map, left, top, right, bottom;
  } areas[] = {
      {9804, 1200, 4704, 1487, 5072},  {9801, 10320, 1776, 10512, 2016}, {9813, 9936, 720, 10176, 912},
      {9812, 10944, 8736, 11088, 9120}, {9823, 11616, 4752, 11808, 5040},
  };
  for (const auto& a : areas) {
    EXPECT_TRUE(IsInSafeArea(a.map, a.left, a.top)) << a.map;
    EXPECT_TRUE(IsInSafeArea(a.map, a.right - 1, a.bottom - 1)) << a.map;
    EXPECT_FALSE(IsInSafeArea(a.map, a.left - 1, a.top)) << a.map;
    EXPECT_FALSE(IsInSafeArea(a.map, a.left, a.top - 1)) << a.map;
    EXPECT_FALSE(IsInSafeArea(a.map, a.right, a.top)) << a.map;
    EXPECT_FALSE(IsInSafeArea(a.map, a.left, a.bottom)) << a.map;
    EXPECT_FALSE(IsInSafeArea(a.map + 1000, a.left, a.top)) << a.map;
  }
}

TEST(CursorClickCases, PracticeStageTexts) {
  const char* texts[] = {"",
                         "收敛心神，研读秘笈...",
                         "凝神静气，依法施为...",
                         "大道无形，一气流行...",
                         "心息相依，随心使力...",
                         "周而复始，万法自然...",
                         "元神归一，大功告成..."};
  for (int32_t s = 1; s <= 6; ++s) EXPECT_STREQ(Tgk_Cursor::PracticeStageText(s), texts[s]) << s;
  EXPECT_STREQ(Tgk_Cursor::PracticeStageText(0), "");
}

using CursorFireCases = UiFixture;

// A fired action calls the armed callback and remembers the mode to come
// back to: the three tool modes as 20, the second tool's worked mode as 23.
TEST_F(CursorFireCases, FiredActionRemembersItsMode) {
  const struct {
    int32_t mode, remembered, after;
  } cases[] = {
      {20, 20, 0}, {21, 20, 0}, {22, 20, 22}, {24, 23, 0}, {30, 30, 0},
  };
  for (const auto& c : cases) {
    Tgk_Cursor& cur = *GameCursor;
    cur.CancelHeld();
    cur.SetMode(c.mode);
    int fired = 0;
    cur.ArmClickAction([&fired](uint8_t, uint8_t) { ++fired; });
    cur.ClickPending = 0;  // the press routing clears it before firing
    cur.FireClickAction(0, 0, 100, 100);
    EXPECT_EQ(fired, 1) << c.mode;
    EXPECT_EQ(cur.RememberedMode, c.remembered) << c.mode;
    EXPECT_EQ(cur.Mode, c.after) << c.mode;
  }
}

}  // namespace

namespace {

class SmallWidgetCases : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    form = AddForm(0, 0, 800, 600, "window");
  }
  template <typename T>
  T* Make(int32_t l, int32_t t, int32_t w, int32_t h) {
    auto* widget = new T(form);
    widget->SetBounds(l, t, w, h);
    widget->SetVisible(true);
    return widget;
  }
  TestForm* form = nullptr;
};

TEST_F(SmallWidgetCases, WidgetsStartWithTheirOwnDefaults) {
  auto* button = Make<Tgk_Button>(0, 0, 10, 10);
  EXPECT_EQ(button->PicId, -1);
  EXPECT_EQ(button->Enabled, 1);
  EXPECT_EQ(button->FontColor, 0x0841);
  auto* label = Make<Tgk_Label>(0, 0, 0, 0);
  EXPECT_EQ(label->BackColor, 0xFFFF);
  EXPECT_EQ(label->Transparent, 1);
  EXPECT_EQ(label->AutoSize, 1);
  auto* fixed = Make<Tgk_FixedLabel>(0, 0, 10, 10);
  EXPECT_EQ(fixed->BackColor, 0xFFFF);
  EXPECT_EQ(fixed->Transparent, 1);
  EXPECT_EQ(fixed->AutoAlign, 1);
  auto* bar = Make<Tgk_ScrollBar>(0, 0, 26, 166);
  EXPECT_EQ(bar->Enabled, 1);
  auto* thumb = Make<Tgk_ScrollButton>(0, 0, 10, 10);
  EXPECT_EQ(thumb->Enabled, 1);
  EXPECT_EQ(thumb->Orientation, 0);
}

// The caption is centred in the button on every move and every caption
// change; a new font size alone does not centre it again.
TEST_F(SmallWidgetCases, ButtonCaptionFollowsTheButton) {
  auto* b = Make<Tgk_Button>(100, 50, 60, 20);
  b->SetCaption("ab");
  EXPECT_EQ(b->CaptionX, 122);
  EXPECT_EQ(b->CaptionY, 52);
  b->SetLeft(10);
  EXPECT_EQ(b->CaptionX, 32);
  b->SetTop(0);
  EXPECT_EQ(b->CaptionY, 2);
  b->SetWidth(100);
  EXPECT_EQ(b->CaptionX, 52);
  b->SetFontSize(2);
  EXPECT_EQ(b->CellWidth, 12);
  EXPECT_EQ(b->LineHeight, 24);
  EXPECT_EQ(b->CaptionX, 52);
  b->SetCaption("abcd");
  EXPECT_EQ(b->CaptionX, 10 + (100 - 48) / 2);
  EXPECT_EQ(b->CaptionY, 0 + (20 - 24) / 2);
}

TEST_F(SmallWidgetCases, RightPressReachesOnlyAnEnabledButton) {
  auto* b = Make<Tgk_Button>(0, 0, 10, 10);
  int right = 0, left = 0;
  b->OnRightClick = [&] { ++right; };
  b->OnClick = [&] { ++left; };
  b->RightMouseDown(0, 1, 1);
  EXPECT_EQ(right, 1);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(b->Pressed, 0);  // a right press does not press the button
  b->Enabled = 0;
  b->RightMouseDown(0, 1, 1);
  EXPECT_EQ(right, 1);
}

TEST_F(SmallWidgetCases, FixedLabelAlignsInItsBoxWithoutMoving) {
  struct Case {
    uint8_t alignment, fontSize;
    int32_t captionX, captionY;
  };
  const Case cases[] = {
      {0, 0, 0, 2},
      {1, 0, (100 - 24) / 2, 2},
      {2, 0, 100 - 24, 2},
      {2, 1, 100 - 30, 0},
      {1, 2, (100 - 36) / 2, 0},
  };
  for (const auto& c : cases) {
    auto* l = Make<Tgk_FixedLabel>(40, 10, 100, 20);
    l->SetFontSize(c.fontSize);
    l->SetText("abc");
    l->SetAlignment(c.alignment);
    EXPECT_EQ(l->CaptionX, c.captionX) << int(c.alignment) << " " << int(c.fontSize);
    EXPECT_EQ(l->CaptionY, c.captionY) << int(c.alignment) << " " << int(c.fontSize);
    EXPECT_EQ(l->Left, 40);
    // A new text is aligned again while AutoAlign is on.
    l->SetText("abcdef");
    if (c.alignment == 2) {
      EXPECT_EQ(l->CaptionX, 100 - 6 * l->CellWidth);
    }
  }
}

TEST_F(SmallWidgetCases, ScrollBarTrackPressesChangeNothing) {
  auto* bar = Make<Tgk_ScrollBar>(100, 100, 26, 166);
  int changes = 0;
  bar->OnChange = [&] { ++changes; };
  bar->SetRange(0, 9, 5);
  ASSERT_EQ(bar->ThumbPos, 50);  // thumb at y 178..198
  for (int32_t y : {130, 170, 230}) {
    bar->MouseDown(0, 104, y);
    bar->MouseUp(0, 104, y);
    EXPECT_EQ(bar->Position, 5) << y;
    EXPECT_EQ(bar->ThumbDragging, 0) << y;
    EXPECT_EQ(bar->UpPressed | bar->DownPressed, 0) << y;
  }
  EXPECT_EQ(changes, 0);
  // The range is stored as given, the position too.
  bar->SetRange(2, 9, 20);
  EXPECT_EQ(bar->Min, 2);
  EXPECT_EQ(bar->Position, 20);
  // The down arrow then clamps the position to Max and tells it.
  bar->MouseDown(0, 110, 250);
  EXPECT_EQ(bar->Position, 9);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(bar->ThumbPos, 90);
}

TEST_F(SmallWidgetCases, DisabledThumbDoesNotMove) {
  auto* thumb = Make<Tgk_ScrollButton>(50, 100, 10, 10);
  thumb->SetTrackStart(0);
  thumb->SetTrackEnd(400);
  int moves = 0, releases = 0;
  thumb->OnMove = [&] { ++moves; };
  thumb->OnRelease = [&] { ++releases; };
  thumb->Enabled = 0;
  thumb->MouseDown(0, 55, 105);
  thumb->MouseDrag(0, 155, 105);
  thumb->MouseUp(0, 155, 105);
  EXPECT_EQ(thumb->Left, 50);
  EXPECT_EQ(moves, 0);
  EXPECT_EQ(releases, 0);
  // Enabled, horizontal: it moves its Left by the grab offset.
  thumb->Enabled = 1;
  thumb->MouseDown(0, 55, 105);
  thumb->MouseDrag(0, 155, 300);
  EXPECT_EQ(thumb->Left, 150);
  EXPECT_EQ(thumb->Top, 100);
  thumb->MouseUp(0, 155, 300);
  EXPECT_EQ(releases, 1);
  thumb->MouseUp(0, 155, 300);  // no drag: no release event
  EXPECT_EQ(releases, 1);
}

TEST_F(SmallWidgetCases, ImageDoubleClickTellsItsTag) {
  auto* img = Make<Tgk_Image>(0, 0, 36, 36);
  img->Tag = 6;
  int32_t got = -1;
  img->OnDblClick = [&](int32_t tag) { got = tag; };
  img->DblClick();
  EXPECT_EQ(got, 6);
}

}  // namespace

namespace {

void EditKey(Tgk_Editor& e, uint16_t k) {
  uint16_t key = k;
  e.KeyDown(key, 0);
}
void EditType(Tgk_Editor& e, const std::string& bytes) {
  for (char c : bytes) e.CharInput(static_cast<uint8_t>(c));
}

// GBK: a byte of 0x80 or more starts a two-byte character.
TEST(EditorCases, BoundariesOfTheShownText) {
  Tgk_Editor e;
  e.SetBounds(0, 0, 200, 20);
  e.SetText("a\xD6\xD0" "b");  // a 中 b
  const struct {
    int32_t n;
    bool boundary;
  } cases[] = {{0, true}, {1, true}, {2, false}, {3, true}, {4, true}, {5, true}};
  for (const auto& c : cases) EXPECT_EQ(e.IsBoundary(c.n), c.boundary) << c.n;
  EXPECT_EQ(e.CharBefore(0), 0);
  EXPECT_EQ(e.CharBefore(3), 2);
  EXPECT_EQ(e.CharAfter(1), 2);
  EXPECT_EQ(e.CharAfter(4), 0);
}

TEST(EditorCases, MovesAndDeletionsPastTheEndsDoNothing) {
  Tgk_Editor e;
  e.SetBounds(0, 0, 200, 20);
  EditKey(e, 8);   // empty: nothing
  EditKey(e, 46);
  EditKey(e, 37);
  EXPECT_EQ(e.Caret, 0);
  e.SetText("ab\xD6\xD0");
  ASSERT_EQ(e.Caret, 4);
  EditKey(e, 39);  // at the end: nothing
  EditKey(e, 46);
  EXPECT_EQ(e.Text, "ab\xD6\xD0");
  EXPECT_EQ(e.Caret, 4);
  EditKey(e, 36);  // Home, then Backspace at the start: nothing
  EditKey(e, 8);
  EXPECT_EQ(e.Text, "ab\xD6\xD0");
  EXPECT_EQ(e.Caret, 0);
  EXPECT_EQ(e.Column, 0);
  // Delete before the double-byte character takes both bytes.
  EditKey(e, 39);
  EditKey(e, 39);
  EditKey(e, 46);
  EXPECT_EQ(e.Text, "ab");
  EXPECT_EQ(e.DisplayLength, 2);
  EXPECT_EQ(e.RawLength, 2);
}

TEST(EditorCases, DisabledInputIgnoresKeysAndCharacters) {
  Tgk_Editor e;
  e.SetBounds(0, 0, 200, 20);
  e.SetText("abc");
  e.InputEnabled = 0;
  int enters = 0;
  e.OnEnter = [&](uint16_t, uint8_t) { ++enters; };
  EditType(e, "x");
  for (uint16_t k : {8, 27, 37, 13, 45}) EditKey(e, k);
  EXPECT_EQ(e.Text, "abc");
  EXPECT_EQ(e.Caret, 3);
  EXPECT_EQ(enters, 0);
  EXPECT_EQ(e.InsertMode, 1);
}

TEST(EditorCases, InsertKeySwitchesToOverwrite) {
  Tgk_Editor e;
  e.SetBounds(0, 0, 200, 20);
  e.SetText("abc");
  EditKey(e, 36);
  EditKey(e, 45);
  EXPECT_EQ(e.InsertMode, 0);
  EditType(e, "x");
  EXPECT_EQ(e.Text, "xbc");
  EditKey(e, 45);
  EditType(e, "y");
  EXPECT_EQ(e.Text, "xybc");
  // At the end overwrite appends.
  EditKey(e, 45);
  EditKey(e, 35);
  EditType(e, "z");
  EXPECT_EQ(e.Text, "xybcz");
}

// Right alignment keeps the caret at the end and the text's right end at
// the editor's right edge less the cell remainder.
TEST(EditorCases, RightAlignedLayout) {
  Tgk_Editor e;
  e.SetAlignment(2);
  e.SetBounds(10, 20, 100, 25);  // (100 - 6) = 11 cells and 6 pixels over
  EXPECT_EQ(e.VisibleChars, 11);
  EXPECT_EQ(e.TextStartX, 10 + 100 - 6 - 2);
  EXPECT_EQ(e.Column, 11);
  EXPECT_EQ(e.TextY, 20 + 5);
  EXPECT_EQ(e.CaptionX, 12);
}

}  // namespace

namespace {

class PressCases : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    back = AddForm(0, 0, 400, 300, "back");
    w = new Probe(back, &log, "w");
    w->SetBounds(10, 10, 50, 50);
    w->SetVisible(true);
  }
  std::vector<std::string> Taken() {
    std::vector<std::string> out;
    for (auto& s : log)
      if (s == "w down" || s == "w up" || s == "w rdown" || s == "w rup") out.push_back(s);
    log.clear();
    return out;
  }
  std::vector<std::string> log;
  TestForm* back = nullptr;
  Probe* w = nullptr;
};

// While a timed action keeps the cursor busy, a release only ends its
// press; it does not reach the focused widget.
TEST_F(PressCases, ReleaseWhileBusyOnlyEndsThePress) {
  Point(20, 20);
  M().MouseDown(0, 0, 20, 20);
  ASSERT_EQ(Taken(), std::vector<std::string>{"w down"});
  ASSERT_TRUE(M().InputFlags & Tgk_MenuHandler::kLeftPress);
  GameCursor->SetBusy(true);
  M().MouseUp(0, 0, 20, 20);
  EXPECT_EQ(Taken(), std::vector<std::string>{});
  EXPECT_FALSE(M().InputFlags & Tgk_MenuHandler::kLeftPress);
  GameCursor->SetBusy(false);
}

// The press an activity hands to the windows gives the focused widget its
// left-press handler whichever button it was.
TEST_F(PressCases, ActivityPressGivesEitherButtonAsALeftPress) {
  for (uint8_t button : {uint8_t{0}, uint8_t{1}}) {
    Point(20, 20);
    M().ActivityPress(button, 0, 20, 20);
    EXPECT_EQ(Taken(), std::vector<std::string>{"w down"}) << int(button);
    EXPECT_EQ(M().Focus, w);
    EXPECT_EQ(M().InputFlags & 3, 3) << int(button);
    M().InputFlags = 0;
  }
  // A right press in progress stops it.
  M().InputFlags = Tgk_MenuHandler::kRightPress;
  M().ActivityPress(0, 0, 20, 20);
  EXPECT_EQ(Taken(), std::vector<std::string>{});
  M().InputFlags = 0;
}

TEST_F(PressCases, ActivityPressOnTheOpenPopupEndsThere) {
  TestForm* pop = AddForm(200, 200, 50, 50, "pop");
  M().SetPopup(pop);
  Frame();
  Point(210, 210);
  ASSERT_EQ(M().Hover(), pop);
  EXPECT_TRUE(M().ActivityPress(0, 0, 210, 210));
  EXPECT_EQ(pop->presses, 1);
  EXPECT_FALSE(pop->Visible);
  EXPECT_EQ(M().Popup, nullptr);
  // Elsewhere the pop-up closes and the press goes on to the widget.
  pop->SetVisible(true);
  M().SetPopup(pop);
  Frame();
  Point(20, 20);
  EXPECT_FALSE(M().ActivityPress(0, 0, 20, 20));
  EXPECT_FALSE(pop->Visible);
  EXPECT_EQ(M().Popup, nullptr);
  EXPECT_EQ(Taken(), std::vector<std::string>{"w down"});
}

}  // namespace

namespace {

// The first line naming the address wins; the address field ends at the
// next "*".
TEST(ServerNameCases, FirstMatchingLineWins) {
  TempDir dir;
  const std::string savedDir = ProgramDir;
  ProgramDir = dir.path().string() + "/";
  {
    std::ofstream f(dir.path() / "server.ini", std::ios::binary);
    f << "One*10.1.1.1*a\r\nTwo*10.1.1.1\r\nThree*10.1.1.2 \r\n";
  }
  std::string name;
  EXPECT_TRUE(FindServerName("10.1.1.1", name));
  EXPECT_EQ(name, "One");
  name = "kept";
  EXPECT_FALSE(FindServerName("10.1.1.2", name));  // the field keeps its blank
  EXPECT_EQ(name, "kept");
  ProgramDir = savedDir;
}

}  // namespace
