// The picture widget with caption and the movable window.
#include "ui/b_image.h"

#include <gtest/gtest.h>

#include "ui/qel_floatform.h"
#include "ui_fixture.h"

namespace {

// Checks when the picture widget draws and takes the hover, where its caption goes, and how a
// window follows a drag. Tests that need drawing put the widget on a form at 100, 100 and read
// back the hover, the screen pixels and the text draws collected by the observer. Others build the
// object on the stack and call its methods directly, with no window manager between. The last test
// sends a drag through the manager.
class PictureWidgetTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    form = AddForm(100, 100, 300, 300);
    pics.Add("pic", 40, 20, Solid(40, 20, 0x1234));
    WidgetTextObserver = [this](const WidgetTextDraw& d) { draws.push_back(d); };
  }
  TestForm* form = nullptr;
  std::vector<WidgetTextDraw> draws;
};

TEST_F(PictureWidgetTest, WithoutPictureNothingIsDrawnOrHovered) {
  auto* img = new TB_Image(form);
  img->SetBounds(10, 10, 40, 20);
  img->SetCaption("cap");
  img->SetVisible(true);
  // The widget lies at 10, 10 inside the form at 100, 100, so it covers 110 to 149 across and 110
  // to 129 down, and this point is inside it.
  Point(115, 115);
  EXPECT_TRUE(draws.empty());
  EXPECT_NE(M().Hover(), img);
  EXPECT_EQ(screen.Pixel(115, 115), 0);
  // Setting the picture is the only change between the two passes, so the hover, the pixel and the
  // caption all depend on it.
  img->SetPicture("pic");
  Point(115, 115);
  EXPECT_EQ(M().Hover(), img);
  EXPECT_EQ(screen.Pixel(115, 115), 0x1234);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].Text, "cap");
}

TEST_F(PictureWidgetTest, CaptionPlaceFollowsTheAlignmentAndStaysPut) {
  struct Case {
    uint8_t align;
    int32_t x;
  };
  // Three letters are 24 wide in a width of 40: left gives 10, centre 10 + 8 = 18, right 10 + 16 =
  // 26.
  const Case cases[] = {{0, 10}, {1, 10 + (40 - 24) / 2}, {2, 10 + 40 - 24}};
  for (const auto& c : cases) {
    TB_Image img(nullptr);
    img.SetBounds(10, 30, 40, 20);
    img.SetCaptionAlign(c.align);
    img.SetCaption("abc");
    EXPECT_EQ(img.CaptionX, c.x) << int(c.align);
    EXPECT_EQ(img.CaptionY, 30 + 2);
    EXPECT_EQ(img.CaptionWidth, 24);
    // Moving the widget afterwards leaves the caption's place alone, so bounds and alignment have
    // to be set before the caption.
    img.SetBounds(50, 50, 40, 20);
    EXPECT_EQ(img.CaptionX, c.x);
  }
}

TEST_F(PictureWidgetTest, PressAndReleaseFireWithTagAndX) {
  TB_Image img(nullptr);
  img.Tag = 7;
  std::vector<std::string> fired;
  img.OnPress = [&](int32_t t, int32_t x) { fired.push_back("press " + std::to_string(t) + " " + std::to_string(x)); };
  img.OnRelease = [&](int32_t t, int32_t x) { fired.push_back("release " + std::to_string(t) + " " + std::to_string(x)); };
  img.MouseDown(0, 12, 3);
  img.MouseUp(0, 14, 3);
  // Once disabled, neither a press nor a release is reported, and the list keeps its two entries.
  img.SetEnabled(false);
  img.MouseDown(0, 1, 1);
  img.MouseUp(0, 1, 1);
  EXPECT_EQ(fired, (std::vector<std::string>{"press 7 12", "release 7 14"}));
}

TEST_F(PictureWidgetTest, FloatFormMovesOnlyWhenCreatedMovable) {
  struct Case {
    int32_t flag;
    bool movable;
  };
  // Only the exact value 1 makes the window movable; 2 and -1 do not count as true.
  const Case cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
  for (const auto& c : cases) {
    Tqel_FloatForm f(c.flag);
    f.SetBounds(100, 100, 50, 50);
    f.MouseDown(0, 110, 120);
    // The mouse goes 40 right and 50 down from the press, so a movable window lands at 140, 150.
    f.MouseDrag(0, 150, 170);
    EXPECT_EQ(f.Left, c.movable ? 140 : 100) << c.flag;
    EXPECT_EQ(f.Top, c.movable ? 150 : 100) << c.flag;
    // Past the top-left corner: stops at 0, 0.
    f.MouseDrag(0, 5, 5);
    // Unlimited, the drag would put the window at 100 - 105 = -5 and 100 - 115 = -15.
    EXPECT_EQ(f.Left, c.movable ? 0 : 100);
    EXPECT_EQ(f.Top, c.movable ? 0 : 100);
    f.MouseUp(0, 5, 5);
    // The release ended the drag, so this further move must change nothing.
    f.MouseDrag(0, 80, 80);
    EXPECT_EQ(f.Left, c.movable ? 0 : 100);
  }
  // A press outside the window starts no drag.
  Tqel_FloatForm f(1);
  f.SetBounds(100, 100, 50, 50);
  f.MouseDown(0, 99, 120);
  f.MouseDrag(0, 150, 170);
  EXPECT_EQ(f.Left, 100);
}

TEST_F(PictureWidgetTest, FloatFormIsDraggedThroughTheWindowManager) {
  auto* f = new Tqel_FloatForm(1);
  f->SetBounds(200, 200, 50, 50);
  f->SetVisible(true);
  M().AddForm(f);
  owned_.push_back(f);
  Point(210, 210);
  M().MouseDown(0, 0, 210, 210);
  // The manager has to pass the move on to the pressed window: 50 right and 20 down take it from
  // 200, 200 to 250, 220.
  M().MouseMove(0, 260, 230);
  M().MouseUp(0, 0, 260, 230);
  EXPECT_EQ(f->Left, 250);
  EXPECT_EQ(f->Top, 220);
}

}  // namespace
