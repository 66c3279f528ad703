// Labels, buttons, scroll bars and tabs, driven through the window manager.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ui/gk_button.h"
#include "ui/gk_form.h"
#include "ui/gk_label.h"
#include "ui/gk_scrollbar.h"
#include "ui/mir_scrollbar.h"
#include "ui_fixture.h"

namespace {

// Fixture with one 800x600 window at the origin, so a widget's bounds in the window are also its
// place on the screen, and the mouse positions in the tests can be read straight against them.
class WidgetsTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    form = AddForm(0, 0, 800, 600, "window");
    // A 2-frame strip, 20x10 each: frame 0 opaque but for a hole at (5, 5),
    // frame 1 opaque but for its left column.
    std::vector<uint16_t> strip(40 * 10, 0xAAAA);
    // The two frames lie side by side, so a picture row is 40 words long and frame 1 begins at
    // column 20. The value 0 marks a pixel where a button is neither drawn nor hovered.
    strip[5 * 40 + 5] = 0;
    for (int y = 0; y < 10; ++y) strip[y * 40 + 20] = 0;
    stripId = pics.Add("strip", 40, 10, strip);
  }
  // Creates a widget as a child of the window and shows it. Nothing here deletes it: a window
  // frees its widgets when it goes. Labels that size themselves are made with width and height 0.
  template <typename T>
  T* Make(int32_t l, int32_t t, int32_t w, int32_t h) {
    auto* widget = new T(form);
    widget->SetBounds(l, t, w, h);
    widget->SetVisible(true);
    return widget;
  }
  TestForm* form = nullptr;
  int32_t stripId = -1;
};

TEST(BlinkColorTest, RotatesOrBrightens) {
  struct Case {
    uint16_t color, blink;
  };
  // The 5-6-5 fields move round: red to blue, green to red, blue to green. 0x001F becomes 0x07C0
  // because five blue bits fill the upper five of green's six. 0x0841 (1, 2, 1) would turn into
  // itself that way and never be seen to blink, so it gets a different colour; black stays black.
  const Case cases[] = {{0xF800, 0x001F}, {0x07E0, 0xF800}, {0xFFFF, 0xFFDF},
                        {0x0841, 0x1022}, {0x0000, 0x0000}, {0x001F, 0x07C0}};
  for (const auto& c : cases) EXPECT_EQ(BlinkColorOf(c.color), c.blink) << std::hex << c.color;
}

TEST_F(WidgetsTest, BlinkingLabelAlternatesEvery250Ms) {
  std::vector<int32_t> colors;
  // Records one colour for each paint of the label, so the list has one entry per frame.
  WidgetTextObserver = [&](const WidgetTextDraw& d) { colors.push_back(d.TextColor); };
  auto* label = Make<Tgk_Label>(10, 10, 0, 0);
  label->SetText("hi");
  label->SetFontColor(0xF800);
  label->Blink = 1;
  // Starts the blink period at the present frame time, which makes the paints below fall 20, 40,
  // 60 ms and so on into it.
  label->BlinkTime = FrameNow;
  for (int i = 0; i < 27; ++i) Frame(20);  // 20..540 ms
  // Entry i is painted at (i + 1) * 20 ms: entry 12 at 260 ms and entry 25 at 520 ms. Entry 24, at
  // 500 ms, is 240 ms after the first flip and still has the blink colour.
  std::vector<int32_t> want(27, 0xF800);
  // The first paint past 250 ms (260) flips to the blink colour, the first
  // past 250 ms after that (520) flips back.
  for (int i = 12; i < 25; ++i) want[i] = 0x001F;
  EXPECT_EQ(colors, want);
}

TEST_F(WidgetsTest, LabelSizesAndAlignsItself) {
  auto* label = Make<Tgk_Label>(30, 40, 0, 0);
  label->SetText("abcd");
  // Four characters of 8 pixels. With font size 2 a character takes 12, which gives the 48 below;
  // the label resizes itself on both a new text and a new font size.
  EXPECT_EQ(label->TextWidth, 32);
  EXPECT_EQ(label->Width, 32);
  EXPECT_EQ(label->Height, 15);
  label->SetFontSize(2);
  EXPECT_EQ(label->Width, 48);
  EXPECT_EQ(label->Height, 24);
  // Self-sizing has to go off first, so that the label keeps a box larger than its text and
  // alignment has room to work in.
  label->SetAutoSize(false);
  label->SetBounds(30, 40, 100, 40);
  label->SetAlignment(1);  // centred in the parent's client width
  // (100 - 48) / 2 = 26 and (40 - 24) / 2 = 8 place the text in the label; (800 - 100) / 2 = 350
  // places the label in the window.
  EXPECT_EQ(label->CaptionX, 26);
  EXPECT_EQ(label->CaptionY, 8);
  EXPECT_EQ(label->Left, 350);
  label->SetAlignment(2);
  // The text moves to the right edge of the box, 100 - 48 = 52. The label itself moves by that
  // same offset from where it stood, 350 + 52 = 402, and not to the right edge of the window.
  EXPECT_EQ(label->CaptionX, 52);
  EXPECT_EQ(label->Left, 402);
  label->SetLeft(-3);
  EXPECT_EQ(label->Left, 52);  // clamped to 0, then aligned right again
}

TEST_F(WidgetsTest, FixedLabelsAreNeverHoveredButMirLabelsAreAndShowHints) {
  auto* fixed = Make<Tgk_FixedLabel>(10, 10, 100, 20);
  fixed->SetText("abc");
  fixed->SetAlignment(1);
  // (100 - 24) / 2 = 38; the vertical place, (20 - 15) / 2, rounds down to 2.
  EXPECT_EQ(fixed->CaptionX, 38);
  EXPECT_EQ(fixed->CaptionY, 2);
  auto* mir = Make<TMir_Label>(10, 100, 100, 20);
  mir->Hint = "abcd";
  mir->HintEnabled = 1;
  Point(20, 15);
  EXPECT_EQ(M().Hover(), form);
  Point(20, 105);
  EXPECT_EQ(M().Hover(), mir);
  // Clears what the earlier paints left, so the pixels below come from the one frame in which the
  // mouse has rested for 450 ms.
  screen.Fill(0);
  Frame(450);
  // The hint box: (x, y + 20)-(x + 8n + 4, y + 39) in yellow.
  EXPECT_EQ(screen.Pixel(10, 120), 0xFFE0);
  // With n = 4 the box covers x 10 to 45 and y 120 to 138. This is its last pixel; the next two
  // checks lie one column and one row outside.
  EXPECT_EQ(screen.Pixel(45, 138), 0xFFE0);
  EXPECT_EQ(screen.Pixel(46, 138), 0);
  EXPECT_EQ(screen.Pixel(10, 139), 0);
}

TEST_F(WidgetsTest, ButtonPressLooksPressedUntilTheFirstPaintPast250Ms) {
  auto* button = Make<Tgk_Button>(100, 100, 20, 10);
  button->PicId = stripId;
  int clicks = 0, tags = 0;
  button->Tag = 9;
  button->OnClick = [&] { ++clicks; };
  button->OnClickTag = [&](int32_t tag) { tags += tag; };
  // Column 10 and row 2 of the button are opaque in both frames, so the press lands whichever
  // frame is shown.
  Point(110, 102);
  M().MouseDown(0, 0, 110, 102);
  M().MouseUp(0, 0, 110, 102);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(tags, 9);
  EXPECT_EQ(button->Pressed, 1);
  // The steps of 240, 10 and 1 ms add up to 240, 250 and 251, on both sides of the limit: at
  // exactly 250 ms the button still counts as pressed.
  Frame(240);
  M().MouseDown(0, 0, 110, 102);  // within 250 ms: ignored
  M().MouseUp(0, 0, 110, 102);
  EXPECT_EQ(clicks, 1);
  Frame(10);  // exactly 250 ms
  EXPECT_EQ(button->Pressed, 1);
  Frame(1);
  EXPECT_EQ(button->Pressed, 0);
  M().MouseDown(0, 0, 110, 102);
  // The count rises before any release, as the click belongs to the press.
  EXPECT_EQ(clicks, 2);
  button->Enabled = 0;
  // Waits out the 250 ms of the second press, so that a repeat press within that time is not what
  // the next check measures.
  Frame(300);
  M().MouseDown(0, 0, 110, 102);
  EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetsTest, ButtonDrawsItsFrameAndIsHoveredOnOpaquePixelsOnly) {
  auto* button = Make<Tgk_Button>(100, 100, 20, 10);
  button->PicId = stripId;
  screen.Fill(0);
  // Point also paints: the pixels below are read without a Frame in between. Position (105, 105)
  // is pixel (5, 5) of the button, and over a hole the hover goes to the window behind.
  Point(105, 105);  // the hole of frame 0
  EXPECT_EQ(M().Hover(), form);
  EXPECT_EQ(screen.Pixel(104, 105), 0xAAAA);
  EXPECT_EQ(screen.Pixel(105, 105), 0);
  Point(106, 105);
  EXPECT_EQ(M().Hover(), button);
  // Both the picture and the hover test switch to frame 1. Its pixel (5, 5) is opaque, so (105,
  // 105) is now drawn, while column 0 falls through to the window.
  button->Press();  // frame 1: its left column is the hole
  screen.Fill(0);
  Point(100, 101);
  EXPECT_EQ(M().Hover(), form);
  EXPECT_EQ(screen.Pixel(100, 101), 0);
  EXPECT_EQ(screen.Pixel(105, 105), 0xAAAA);
  button->PicId = -1;  // without a picture: never hovered
  Point(110, 105);
  EXPECT_EQ(M().Hover(), form);
}

TEST_F(WidgetsTest, ModalAndCloseButtonsHideTheirWindowAtTheRelease) {
  // The two kinds differ in when OnClick runs: the modal button calls it at the press, the close
  // button in a frame after the release. Both hide the window a frame later and leave it alive, so
  // one window serves both halves.
  auto* ok = Make<Tgk_ModalButton>(100, 100, 20, 10);
  ok->PicId = stripId;
  auto* close = Make<Tgk_DoCloseButton>(200, 100, 20, 10);
  close->PicId = stripId;
  std::vector<std::string> order;
  ok->OnClick = [&] { order.push_back("ok"); };
  close->OnClick = [&] { order.push_back("close"); };
  Point(110, 102);
  M().MouseDown(0, 0, 110, 102);
  EXPECT_EQ(order, std::vector<std::string>{"ok"});  // the callback runs at the press
  M().MouseUp(0, 0, 110, 102);
  Frame(260);  // the release queues the hide
  Frame();
  EXPECT_FALSE(form->Visible);
  form->SetVisible(true);
  Point(210, 102);
  M().MouseDown(0, 0, 210, 102);
  M().MouseUp(0, 0, 210, 102);
  // Checked after the release as well, so neither the press nor the release has called the
  // handler; the next frame does.
  EXPECT_EQ(order.size(), 1u);  // no event at the press
  Frame(260);
  EXPECT_EQ(order, (std::vector<std::string>{"ok", "close"}));
  Frame();
  EXPECT_FALSE(form->Visible);
}

TEST_F(WidgetsTest, DragButtonClicksWhenNotMovedAndDropsWhenMoved) {
  auto* drag = Make<Tgk_DragButton>(100, 100, 20, 10);
  drag->PicId = stripId;
  drag->Tag = 4;
  std::vector<std::string> got;
  drag->OnClick = [&](int32_t tag) { got.push_back("click " + std::to_string(tag)); };
  // The second argument is the widget hovered at the release, which the handler compares with the
  // button itself.
  drag->OnDrop = [&, drag](uint8_t, HoverObject* target) {
    got.push_back(target == drag ? "drop on itself" : "drop elsewhere");
  };
  Point(110, 102);
  M().MouseDown(0, 0, 110, 102);
  M().MouseUp(0, 0, 110, 102);
  Frame(300);
  Point(110, 102);
  M().MouseDown(0, 0, 110, 102);
  Point(300, 300);  // the button follows the mouse, centred
  // Half the button's size is taken off the mouse position: 300 - 20 / 2 = 290 and 300 - 10 / 2 =
  // 295. The mouse is then over pixel (10, 5), opaque in both frames, and so the button is hovered
  // while it is dragged.
  EXPECT_EQ(drag->Left, 290);
  EXPECT_EQ(drag->Top, 295);
  M().MouseUp(0, 0, 300, 300);
  // The button is centred under the mouse, so the hovered widget it is
  // dropped on is the button itself.
  EXPECT_EQ(got, (std::vector<std::string>{"click 4", "drop on itself"}));
  EXPECT_EQ(drag->Dragging, 0);
}

TEST_F(WidgetsTest, CartButtonFiresItsOwnTagEvent) {
  auto* cart = Make<TMir_CartButton>(100, 100, 20, 10);
  cart->PicId = stripId;
  cart->Tag = 3;
  int cartTag = 0, tagEvents = 0;
  cart->OnCartClick = [&](int32_t t) { cartTag = t; };
  cart->OnClickTag = [&](int32_t) { ++tagEvents; };
  // Called on the widget itself, without the manager. The tag goes to OnCartClick, and the
  // OnClickTag that a plain button would call stays silent.
  cart->MouseDown(0, 0, 0);
  EXPECT_EQ(cartTag, 3);
  EXPECT_EQ(tagEvents, 0);
}

// A click that closes the button's window at once (a window no manager
// holds is deleted by its close) frees the button in the middle of its
// press: the handlers still run, and the button reads nothing of itself
// after the first (the sanitizer build sees any read of the freed button).
TEST_F(WidgetsTest, AButtonWhoseClickFreesItsWindowReadsNothingOfItselfAfter) {
  struct Case {
    const char* name;
    std::function<void(Tgk_Form*&, int&)> press;
  };
  // Builds a handler that deletes the window and clears the caller's pointer, which is how the
  // loop below sees that it ran. The handler uses its captured reference after the delete, so a
  // button must run it from a copy: its own OnClick member is destroyed with it.
  const auto closing = [](Tgk_Form*& window) {
    return [&window] {
      delete window;
      window = nullptr;
    };
  };
  const std::vector<Case> cases = {
      {"button",
       [&](Tgk_Form*& window, int& tags) {
         auto* b = new Tgk_Button(window);
         b->OnClick = closing(window);
         // This handler has to run although the button is gone, so the button must take a copy of
         // it, and of the tag it passes, before it calls the first handler.
         b->OnClickTag = [&tags](int32_t) { ++tags; };
         b->MouseDown(0, 0, 0);
       }},
      {"tab",
       [&](Tgk_Form*& window, int& tags) {
         auto* b = new Tgk_TabButton(window);
         b->OnClick = closing(window);
         b->OnClickTag = [&tags](int32_t) { ++tags; };
         b->MouseDown(0, 0, 0);
       }},
      {"cart",
       [&](Tgk_Form*& window, int& tags) {
         auto* b = new TMir_CartButton(window);
         b->OnClick = closing(window);
         b->OnCartClick = [&tags](int32_t) { ++tags; };
         b->MouseDown(0, 0, 0);
       }},
      {"drag",
       [&](Tgk_Form*& window, int& tags) {
         auto* b = new Tgk_DragButton(window);
         // The drag button has a single click event, so one handler both frees the window and
         // counts. It is called at the release, and a release without a press before it counts as
         // a click.
         b->OnClick = [&window, &tags](int32_t) {
           delete window;
           window = nullptr;
           ++tags;
         };
         b->MouseUp(0, 0, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new window for each case, not given to the manager. The case itself deletes it through the
    // click, so there is no delete here.
    Tgk_Form* window = new Tgk_Form();
    int tags = 0;
    c.press(window, tags);
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(tags, 1);
  }
}

TEST_F(WidgetsTest, TabWritesItsTagAndStaysSelected) {
  auto* tab = Make<Tgk_TabButton>(100, 100, 20, 10);
  tab->PicId = stripId;
  tab->Tag = 6;
  int clicks = 0;
  tab->OnClick = [&] { ++clicks; };
  tab->MouseDown(0, 0, 0);
  EXPECT_EQ(form->Tag, 6);
  EXPECT_EQ(clicks, 1);
  Frame(1000);
  EXPECT_EQ(tab->Pressed, 1);  // no fall back after 250 ms
  // Cleared so that the second press can be seen to write the tag again. A press on a tab writes
  // to its window's Tag even when the tab is already selected and OnClick is skipped.
  form->Tag = 0;
  tab->MouseDown(0, 0, 0);  // the selected tab: only the tag
  EXPECT_EQ(form->Tag, 6);
  EXPECT_EQ(clicks, 1);
  tab->SetSelected(false);
  tab->MouseDown(0, 0, 0);
  EXPECT_EQ(clicks, 2);
  // Hovered on the opaque pixels of its current frame.
  Point(100, 102);
  // The press selected the tab, so frame 1 with its empty left column is tested and x = 100
  // misses. Deselected, the tab goes back to frame 0, which is opaque there.
  EXPECT_EQ(M().Hover(), form);
  tab->SetSelected(false);
  Point(100, 102);
  EXPECT_EQ(M().Hover(), tab);
}

TEST_F(WidgetsTest, ScrollThumbSlidesBetweenItsLimits) {
  pics.Add("thumb", 10, 10, Solid(10, 10, 0x1234));
  auto* thumb = Make<Tgk_ScrollButton>(50, 100, 10, 10);
  thumb->PicId = pics.IndexOfPic("thumb");
  thumb->Orientation = 1;
  // The limits apply to the thumb's Top, not to its lower edge: at 200 the thumb reaches down to
  // 210.
  thumb->SetTrackStart(100);
  thumb->SetTrackEnd(200);
  int moves = 0, releases = 0;
  thumb->OnMove = [&] { ++moves; };
  thumb->OnRelease = [&] { ++releases; };
  struct Step {
    int32_t y, top;
  };
  Point(55, 105);
  M().MouseDown(0, 0, 55, 105);
  // The thumb is held 5 pixels below its top, so y = 150 gives 145. The mouse at 20 and 400 would
  // give 15 and 395, which are limited to 100 and 200; OnMove fires for these moves too.
  for (const Step s : {Step{150, 145}, Step{20, 100}, Step{400, 200}}) {
    M().MouseMove(0, 55, s.y);
    EXPECT_EQ(thumb->Top, s.top) << s.y;
  }
  M().MouseUp(0, 0, 55, 400);
  EXPECT_EQ(moves, 3);
  EXPECT_EQ(releases, 1);
  // A new limit applies at once and pulls the thumb from 200 back to 150.
  thumb->SetTrackEnd(150);
  EXPECT_EQ(thumb->Top, 150);
}

TEST_F(WidgetsTest, ScrollBarRangeArrowsAndThumb) {
  pics.Add("scr001", 36, 20, Solid(36, 20, 0x0101));
  pics.Add("scr002", 36, 20, Solid(36, 20, 0x0202));
  pics.Add("scr003", 24, 20, Solid(24, 20, 0x0303));
  auto* bar = Make<Tgk_ScrollBar>(100, 100, 26, 166);
  bar->SetPictures("scr001", "scr002", "scr003");
  int changes = 0;
  bar->OnChange = [&] { ++changes; };

  bar->SetRange(3, 3, 3);  // Min = Max: disabled, never hovered
  EXPECT_FALSE(bar->Enabled);
  EXPECT_EQ(bar->ThumbPos, 0);
  Point(110, 180);
  EXPECT_EQ(M().Hover(), form);
  // Called directly, since a bar that is never hovered gets no press through the manager. It must
  // ignore the press by itself as well.
  bar->MouseDown(0, 110, 110);
  EXPECT_EQ(changes, 0);

  bar->SetRange(0, 9, 0);
  Point(110, 180);
  EXPECT_EQ(M().Hover(), bar);
  // Up arrow at Min: no change, no event, but the pressed arrow shows one frame.
  M().MouseDown(0, 0, 110, 110);
  M().MouseUp(0, 0, 110, 110);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(bar->UpPressed, 1);
  screen.Fill(0);
  Frame();
  EXPECT_EQ(screen.Pixel(104, 104), 0x0101);
  // Painting clears the flag, so the pressed arrow is gone in the second frame below.
  EXPECT_EQ(bar->UpPressed, 0);
  screen.Fill(0);
  Frame();
  EXPECT_EQ(screen.Pixel(104, 104), 0);
  // Down arrow: one step, the thumb follows.
  M().MouseDown(0, 0, 110, 250);
  M().MouseUp(0, 0, 110, 250);
  EXPECT_EQ(bar->Position, 1);
  EXPECT_EQ(changes, 1);
  // Nine steps share 90 pixels of travel, so one step moves the thumb by 10.
  EXPECT_EQ(bar->ThumbPos, 10);
  // Dragging the thumb sets the position from its place.
  const int32_t thumbY = 100 + 28 + bar->ThumbPos + 5;
  M().MouseDown(0, 0, 105, thumbY);
  M().MouseMove(0, 105, thumbY + 45);
  EXPECT_EQ(bar->ThumbPos, 55);
  // 55 pixels at 10 a step are 5.5, which rounds down to 5. The thumb stays at 55 and does not
  // snap to the 50 that belongs to position 5.
  EXPECT_EQ(bar->Position, 5);
  M().MouseMove(0, 105, thumbY + 500);
  EXPECT_EQ(bar->ThumbPos, 90);
  EXPECT_EQ(bar->Position, 9);
  M().MouseUp(0, 0, 105, thumbY + 500);
  EXPECT_EQ(bar->ThumbPos, 90);
  // SetMax and SetPosition clamp.
  bar->SetMax(4);
  EXPECT_EQ(bar->Position, 4);
  bar->SetPosition(-3);
  EXPECT_EQ(bar->Position, 0);
  bar->SetMax(-8);
  // The maximum ends at 0, equal to Min, and so disables the bar as the range (3, 3, 3) did.
  EXPECT_EQ(bar->Max, 0);
  EXPECT_FALSE(bar->Enabled);
}

class ItemScrollBarTest : public WidgetsTest {
 protected:
  void SetUp() override {
    WidgetsTest::SetUp();
    std::vector<uint16_t> track(15 * 200);
    // Every pixel holds its row number plus one, so a pixel on the screen tells which row of the
    // picture was drawn there.
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 15; ++x) track[y * 15 + x] = static_cast<uint16_t>(y + 1);
    pics.Add("cwugon21", 15, 200, track);
    pics.Add("cwugon22", 30, 15, Solid(30, 15, 0x1111));
    pics.Add("cwugon23", 30, 15, Solid(30, 15, 0x2222));
    pics.Add("cwugon24", 13, 13, Solid(13, 13, 0x3333));
    bar = TMir_ScrollBar::Create(form);
    bar->SetAllVisible(true);
    bar->SetBounds(230, 60, 15, 184);  // a 150-pixel track
  }
  TMir_ScrollBar* bar = nullptr;
};

TEST_F(ItemScrollBarTest, LayoutAndTrackPieces) {
  EXPECT_EQ(bar->TrackLength, 150);
  EXPECT_EQ(bar->RowsShown, 7);
  // The track begins 17 pixels below the bar's top and ends 17 above its bottom: 184 - 2 * 17 =
  // 150. The thumb starts one pixel lower, and its last Top is 77 + 150 - 13 = 214, where 13 is
  // its height.
  EXPECT_EQ(bar->TrackTop, 77);
  EXPECT_EQ(bar->Thumb->TrackStart, 78);
  EXPECT_EQ(bar->Thumb->TrackEnd, 214);
  // A 200-row picture has to fit a 150-pixel track, so the first 130 rows and the last 20 are
  // drawn and rows 130 to 179 are left out.
  EXPECT_EQ(bar->TrackTopPart, 130);
  EXPECT_EQ(bar->TrackBottomStart, 180);
  screen.Fill(0);
  Point(10, 10);
  // Picture rows 0..129, then 180..199 right below them.
  EXPECT_EQ(screen.Pixel(230 + 14, 77 + 20), 21);  // under no button or thumb
  EXPECT_EQ(screen.Pixel(232, 77 + 129), 130);
  EXPECT_EQ(screen.Pixel(232, 77 + 130), 181);
  EXPECT_EQ(screen.Pixel(232, 77 + 135), 186);
  // The sibling buttons and thumb are drawn over the bar.
  EXPECT_EQ(screen.Pixel(235, 65), 0x1111);
  EXPECT_EQ(screen.Pixel(235, 80), 0x3333);
}

TEST_F(ItemScrollBarTest, StepsStopAtTheEnds) {
  // With 4 rows shown out of 5 items the highest position is 5 - 4 = 1, so a single step takes the
  // thumb from one end to the other.
  bar->RowsShown = 4;
  bar->SetItemCount(5);
  bar->StepUp();
  EXPECT_EQ(bar->Position, 0);
  bar->StepDown();
  EXPECT_EQ(bar->Position, 1);
  EXPECT_EQ(bar->Thumb->Top, 214);
  bar->StepDown();
  EXPECT_EQ(bar->Position, 1);
  bar->ScrollToTop();
  EXPECT_EQ(bar->Position, 0);
  EXPECT_EQ(bar->Thumb->Top, 78);
  // Moving a button lays the bar out again and resets the count.
  bar->SetUpButtonBounds(230, 60, 15, 15);
  EXPECT_EQ(bar->ItemCount, 0);
  EXPECT_EQ(bar->RowsShown, 7);
}

TEST_F(ItemScrollBarTest, FewItemsKeepTheThumbAtItsStart) {
  bar->SetItemCount(5);
  bar->UpdateThumb();
  EXPECT_EQ(bar->Thumb->Top, 78);
  // Puts the thumb in the middle of the track as a drag would, then runs the handler by hand. Five
  // items fit in the seven rows, so the position has to stay 0.
  bar->Thumb->Top = 150;
  bar->ThumbMoved();
  EXPECT_EQ(bar->Position, 0);
  EXPECT_EQ(bar->VisibleCount, 5);
  bar->SetItemCount(20);
  bar->ScrollToEnd();
  // 20 items less the 7 rows shown.
  EXPECT_EQ(bar->Position, 13);
  EXPECT_EQ(bar->Thumb->Top, 214);
}

TEST_F(ItemScrollBarTest, RepeatIntervalsByItemCount) {
  struct Case {
    int32_t count;
    uint16_t interval;
  };
  // Pairs on both sides of each limit: 10, 20 and 30 still belong to the slower band. A count of
  // -1 falls into the fastest band, not the slowest.
  const Case cases[] = {{0, 200}, {10, 200}, {11, 150}, {20, 150}, {21, 100},
                        {30, 100}, {31, 60}, {-1, 60}};
  for (const auto& c : cases) {
    bar->SetItemCount(c.count);
    EXPECT_EQ(bar->RepeatInterval, c.interval) << c.count;
  }
}

TEST_F(ItemScrollBarTest, HoldingTheTrackRepeatsEveryFourthFrame) {
  bar->SetItemCount(40);
  // Below the thumb, which stands at 78, so the press and its repeats go down.
  Point(235, 150);
  EXPECT_EQ(M().Hover(), bar);
  M().MouseDown(0, 0, 235, 150);
  EXPECT_EQ(bar->Position, 1);
  EXPECT_TRUE(bar->DownHeld);
  std::vector<int32_t> positions;
  for (int i = 0; i < 8; ++i) {
    Frame();
    positions.push_back(bar->Position);
  }
  // 40 items give an interval of 60 ms. With frames of 20 ms the third is at exactly 60, which is
  // not yet past it, and the fourth at 80 steps and starts the count again.
  EXPECT_EQ(positions, (std::vector<int32_t>{1, 1, 1, 2, 2, 2, 2, 3}));
  for (int i = 0; i < 200; ++i) Frame();
  // 40 - 7 = 33, the highest position. The repeat does not stop when the thumb reaches the mouse;
  // it runs on to the end.
  EXPECT_EQ(bar->Position, 33);
  M().MouseUp(0, 0, 235, 150);
  EXPECT_FALSE(bar->DownHeld);
}

TEST_F(ItemScrollBarTest, ArrowButtonsStepThePosition) {
  bar->SetItemCount(10);
  Point(235, 60 + 184 - 10);
  M().MouseDown(0, 0, 235, 60 + 184 - 10);
  M().MouseUp(0, 0, 235, 60 + 184 - 10);
  EXPECT_EQ(bar->Position, 1);
  Frame(300);
  Point(235, 65);
  M().MouseDown(0, 0, 235, 65);
  M().MouseUp(0, 0, 235, 65);
  EXPECT_EQ(bar->Position, 0);
}

}  // namespace
