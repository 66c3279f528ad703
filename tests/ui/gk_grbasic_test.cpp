/*
 * Checks what widgets have in common, from bounds, subtree ownership, visibility, focus and hover
 * to saved layout records, font cells and the game tick. The fixture tests build forms with Probe
 * children, draw through Frame or Point and read back what the probes and the window manager M()
 * recorded. M() finds the hovered widget while drawing, so its answer is read after a frame. The
 * record tests pass one WidgetStream straight from a save to a load.
 */
#include "ui/gk_form.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/errors.h"
#include "ui/game_tick.h"
#include "ui/gk_editor.h"
#include "ui/gk_label.h"
#include "ui/widget_stream.h"
#include "ui_fixture.h"

namespace {

using WidgetBaseTest = UiFixture;

// A child is drawn at the form's corner plus the border plus its own offset, and the title height
// counts for y only. Border 8 and title 24 on a form at (300, 200) put a child at (0, 0) on x 300
// + 8 = 308 and y 200 + 8 + 24 = 232.
TEST_F(WidgetBaseTest, ClientOriginPlacesChildren) {
  struct Case {
    int32_t border, title, formX, formY, childX, childY;
    WidgetPoint drawn;
  };
  const Case cases[] = {
      {8, 0, 300, 200, 64, 98, {372, 306}},
      {0, 0, 10, 20, 5, 5, {15, 25}},
      {8, 24, 300, 200, 0, 0, {308, 232}},
      {4, 0, 100, 100, -10, -20, {94, 84}},  // a child may stand outside the client area
  };
  for (const auto& c : cases) {
    TestForm* form = AddForm(c.formX, c.formY, 200, 200);
    form->SetBorderWidth(c.border);
    form->TitleHeight = c.title;
    auto* child = new Probe(form);
    child->SetBounds(c.childX, c.childY, 10, 10);
    child->SetVisible(true);
    Frame();
    EXPECT_EQ(child->painted, c.drawn) << c.border << " " << c.title;
    form->SetVisible(false);
  }
}

// The single setters raise a negative value to 0, while SetBounds stores it as given.
// GetBoundsRect returns edges, not sizes, so left -5 with width 30 gives right 25, and top -20
// with height 10 gives bottom -10.
TEST_F(WidgetBaseTest, SettersClampButSetBoundsKeepsNegatives) {
  TestForm* form = AddForm(0, 0, 10, 10);
  form->SetLeft(-5)->SetTop(-1);
  form->SetWidth(-3)->SetHeight(7);
  EXPECT_EQ(form->GetBoundsRect(), (Rect{0, 0, 0, 7}));
  form->SetBounds(-5, -20, 30, 10);
  EXPECT_EQ(form->GetBoundsRect(), (Rect{-5, -20, 25, -10}));
  form->SetBorderWidth(-2);
  EXPECT_EQ(form->BorderWidth, 0);
}

TEST_F(WidgetBaseTest, ContainsAndDestroy) {
  auto* form = AddForm(0, 0, 10, 10);
  auto* child = new Probe(form);
  auto* grandchild = new Probe(child);
  Probe other(nullptr);
  // Null counts as contained, whether or not the widget has children, and so does the widget
  // itself. Otherwise the relation runs downwards at any depth: a grandchild is found, a parent is
  // not.
  EXPECT_TRUE(form->Contains(nullptr));
  EXPECT_TRUE(other.Contains(nullptr));
  EXPECT_TRUE(form->Contains(grandchild));
  EXPECT_TRUE(child->Contains(child));
  EXPECT_FALSE(form->Contains(&other));
  EXPECT_FALSE(grandchild->Contains(child));
  EXPECT_EQ(form->ChildCount, 1);

  int destroyed = 0;
  child->destroyed = &destroyed;
  grandchild->destroyed = &destroyed;
  delete child;  // takes its subtree and leaves its parent
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(form->ChildCount, 0);
}

// A widget hovered while no window manager is installed (drawn by a
// window manager of its own) leaves the shared hover slot empty when it goes.
TEST_F(WidgetBaseTest, AHoveredWidgetThatGoesEmptiesTheHoverSlot) {
  Tgk_MenuHandler* installed = GameMenuHandler;
  GameMenuHandler = nullptr;
  Probe other(nullptr);
  for (bool hoveredIsGone : {true, false}) {
    auto* gone = new Probe(nullptr);
    GameHover.hovered = static_cast<HoverObject*>(hoveredIsGone ? gone : &other);
    delete gone;
    // Both sides go through HoverObject* before they are compared as void*, because a base part
    // may lie at another address than the Probe that holds it.
    EXPECT_EQ(GameHover.hovered, hoveredIsGone ? nullptr : static_cast<void*>(static_cast<HoverObject*>(&other)));
  }
  // The second pass leaves the slot on other, a local, so it is emptied before that goes out of
  // scope.
  GameHover.hovered = nullptr;
  GameMenuHandler = installed;
}

TEST_F(WidgetBaseTest, VisibilityAndFocusFlagsReachTheSubtree) {
  auto* form = AddForm(0, 0, 10, 10);
  auto* child = new Probe(form);
  auto* grandchild = new Probe(child);
  form->SetVisible(true);
  EXPECT_TRUE(child->Visible && grandchild->Visible);
  form->Focused = child->Focused = grandchild->Focused = 1;
  form->SetFocused(false);  // direct children only
  EXPECT_EQ(form->Focused, 0);
  EXPECT_EQ(child->Focused, 0);
  EXPECT_EQ(grandchild->Focused, 1);
  child->Focused = 1;
  form->SetVisible(false);  // every level
  EXPECT_FALSE(form->Visible || child->Visible || grandchild->Visible);
  EXPECT_FALSE(form->Focused || child->Focused || grandchild->Focused);
}

TEST_F(WidgetBaseTest, LastDrawnUnderTheMouseWinsAndHiddenSubtreesAreSkipped) {
  std::vector<std::string> log;
  TestForm* form = AddForm(100, 100, 200, 200);
  auto* first = new Probe(form, &log, "first");
  auto* second = new Probe(form, &log, "second");
  auto* hidden = new Probe(form, &log, "hidden");
  for (auto* p : {first, second, hidden}) p->SetBounds(0, 0, 50, 50);
  auto* inner = new Probe(hidden, &log, "inner");
  inner->SetBounds(0, 0, 5, 5);
  form->SetVisible(true);
  // This has to follow the form's SetVisible(true), which reaches the whole subtree and would show
  // the widget again. It lies under the mouse, yet must neither paint nor take the hover.
  hidden->SetVisible(false);
  Point(110, 110);
  // Children render last to first: the first child is drawn on top.
  EXPECT_EQ(log, (std::vector<std::string>{"second paint", "first paint"}));
  EXPECT_EQ(M().Hover(), first);
  Point(250, 250);  // only the form
  EXPECT_EQ(M().Hover(), form);
  Point(10, 10);
  EXPECT_EQ(M().Hover(), nullptr);
}

// The first child sets the extent outright; a union with an empty rectangle at (0, 0) would have
// left the corner at 0. The second widens it edge by edge: left min(10, -5) = -5, top min(20, 50)
// = 20, right max(40, 5) = 40, bottom max(60, 70) = 70.
TEST_F(WidgetBaseTest, FormAddChildGrowsTheExtent) {
  Tgk_Form form;
  auto* a = new Probe(nullptr);
  a->SetBounds(10, 20, 30, 40);
  form.AddChild(a);
  EXPECT_EQ(form.ChildrenExtent, (Rect{10, 20, 40, 60}));
  auto* b = new Probe(nullptr);
  b->SetBounds(-5, 50, 10, 20);
  form.AddChild(b);
  EXPECT_EQ(form.ChildrenExtent, (Rect{-5, 20, 40, 70}));
}

TEST_F(WidgetBaseTest, FramePictureSets) {
  // The pictures must be in the archive before the form is built, because its constructor already
  // looks up the first set. Slots do not follow from the picture numbers: slot 8 is brd211 in the
  // second set and brd309 in the third.
  for (const char* n : {"brd001", "brd201", "brd211", "brd304", "brd309"}) pics.Add(n, 1, 1, {1});
  Tgk_Form form;
  EXPECT_EQ(form.FramePics[0], pics.IndexOfPic("brd001"));
  EXPECT_EQ(form.FramePics[1], -1);  // not in the archive
  EXPECT_EQ(form.FramePics[8], -1);
  form.UseBorderSet2();
  EXPECT_EQ(form.FramePics[0], pics.IndexOfPic("brd201"));
  EXPECT_EQ(form.FramePics[8], pics.IndexOfPic("brd211"));
  form.UseBorderSet3();
  EXPECT_EQ(form.FramePics[2], pics.IndexOfPic("brd304"));
  EXPECT_EQ(form.FramePics[8], pics.IndexOfPic("brd309"));
}

TEST(WidgetLayoutRecordTest, RoundTripsAndEndsAfterTheHintFlag) {
  Tgk_Label label;
  label.SetBounds(1, -2, 3, 4);
  label.Tag = 7;
  label.CaptionX = 5;
  label.CaptionY = 6;
  label.CursorMode = 8;
  label.BackColor = 0x1234;
  label.FontColor = 0x0841;
  label.ThirdColor = 0xFFFF;
  label.Caption = "\xCD\xAC\xD2\xE2";
  WidgetStream s;
  label.SaveToStream(s);
  // 8 integers, 4 spare, 3 colours, caption length + 4 bytes, hint flag.
  EXPECT_EQ(s.Bytes().size(), 32u + 4 + 6 + 4 + 4 + 1);
  EXPECT_EQ(s.Bytes().back(), '\0');

  label.HintEnabled = 1;
  label.Hint = "hi";
  WidgetStream withHint;
  label.SaveToStream(withHint);
  // With the flag at 0 the record stops there, without even a length for the hint. With it set, a
  // 4 byte length and the text follow, so 51 bytes become 57.
  EXPECT_EQ(withHint.Bytes().size(), s.Bytes().size() + 4 + 2);

  Tgk_Label back;
  back.LoadFromStream(withHint);
  EXPECT_EQ(withHint.Remaining(), 0u);
  EXPECT_EQ(back.GetBoundsRect(), label.GetBoundsRect());
  EXPECT_EQ(back.Tag, 7);
  EXPECT_EQ(back.CursorMode, 8);
  EXPECT_EQ(back.BackColor, 0x1234);
  EXPECT_EQ(back.ThirdColor, 0xFFFF);
  EXPECT_EQ(back.Caption, label.Caption);
  EXPECT_EQ(back.Hint, "hi");
}

TEST(WidgetLayoutRecordTest, FormRecordCarriesLabelsAndEditors) {
  Tgk_Form form;
  form.SetBounds(10, 20, 300, 200);
  auto* label = new Tgk_Label(&form);
  label->Caption = "name";
  auto* editor = new Tgk_Editor(&form);
  editor->Tag = 9;
  WidgetStream s;
  form.SaveToStream(s);

  Tgk_Form back;
  back.LoadFromStream(s);
  EXPECT_EQ(s.Remaining(), 0u);
  ASSERT_EQ(back.ChildCount, 2);
  EXPECT_NE(dynamic_cast<Tgk_Label*>(back.Children.Items(0)), nullptr);
  EXPECT_EQ(back.Children.Items(0)->Caption, "name");
  EXPECT_NE(dynamic_cast<Tgk_Editor*>(back.Children.Items(1)), nullptr);
  EXPECT_EQ(back.Children.Items(1)->Tag, 9);
  EXPECT_EQ(back.GetBoundsRect(), form.GetBoundsRect());
}

TEST(WidgetLayoutRecordTest, MalformedRecordsRaiseReadError) {
  Tgk_Form form;
  WidgetStream good;
  form.SaveToStream(good);
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string unknownKind = good.Bytes();
  // A form without children ends in a 4 byte count of 0, replaced here by count 1 and kind 7, low
  // byte first. The explicit length 8 is needed because the literal contains zero bytes, and the
  // string would otherwise end at the first of them.
  unknownKind.replace(unknownKind.size() - 4, 4, std::string("\x01\x00\x00\x00\x07\x00\x00\x00", 8));
  std::string negativeCaption(32 + 4 + 6, '\0');
  negativeCaption += std::string("\xFF\xFF\xFF\xFF", 4);
  const Case cases[] = {
      {"empty", ""},
      {"cut inside the integers", good.Bytes().substr(0, 10)},
      {"cut before the child count", good.Bytes().substr(0, good.Bytes().size() - 4)},
      {"unknown child kind", unknownKind},
      {"negative caption length", negativeCaption},
      {"child count without children", good.Bytes().substr(0, good.Bytes().size() - 4) + std::string("\x05\x00\x00\x00", 4)},
  };
  for (const auto& c : cases) {
    Tgk_Form target;
    WidgetStream s(c.bytes);
    EXPECT_THROW(target.LoadFromStream(s), ReadError) << c.name;
  }
}

TEST(FontCellSizeTest, SizesAndUnknownSize) {
  struct Case {
    int32_t size;
    WidgetPoint cell;
  };
  const Case cases[] = {{0, {8, 15}}, {1, {10, 19}}, {2, {12, 24}}, {3, {-1, -2}}, {-1, {-1, -2}}};
  for (const auto& c : cases) {
    // The start value doubles as the expected one for sizes 3 and -1: an unknown size leaves the
    // cell untouched.
    WidgetPoint cell{-1, -2};
    GetFontCellSize(c.size, cell);
    EXPECT_EQ(cell, c.cell) << c.size;
  }
}

TEST(GameTickTest, StartsNear432000AndOnlyMovesForward) {
  FakeClock clock(1'000'000);
  ScopedClock scoped(clock);
  ResetGameStart();
  EXPECT_EQ(GetGameTick(), kGameTickStart);
  clock.Advance(1234);
  EXPECT_EQ(GetGameTick(), kGameTickStart + 1234);
  clock.SetMonotonic(10);  // a clock that reads less than the start
  // A reading below the start makes 10 the new start, so the tick is back at kGameTickStart and
  // the reading 30 then counts 20 on from it.
  const uint32_t t = GetGameTick();
  EXPECT_EQ(t, kGameTickStart);
  clock.SetMonotonic(30);
  EXPECT_EQ(GetGameTick(), t + 20);
}

TEST(GameTickTest, ElapsedTimeIsRightAcrossTheWrap) {
  struct Case {
    uint32_t then, now, elapsed;
  };
  // The middle case crosses the 32-bit wrap: 0x100 ticks up to it and 0x10 after it make 0x110.
  const Case cases[] = {{100, 350, 250}, {0xFFFFFF00u, 0x00000010u, 0x110}, {5, 5, 0}};
  for (const auto& c : cases) {
    FrameNow = c.now;
    EXPECT_EQ(TicksSince(c.then), c.elapsed);
  }
  FrameNow = 0;
}

}  // namespace
