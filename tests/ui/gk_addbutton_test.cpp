// The three-frame plus and minus button.
#include "ui/gk_addbutton.h"

#include <vector>

#include "ui_fixture.h"

namespace {

// Places one button on a form, with a picture strip of three 15-pixel frames, and records the tag
// passed to each OnAdd call.
class AddButtonTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // Frames 0 and 1 opaque; frame 2 (disabled) transparent in its left half.
    std::vector<uint16_t> px(45 * 15, 0x07E0);
    // Frame 2 starts at column 30 of the strip; pixels of value 0 are the transparent ones.
    for (int y = 0; y < 15; ++y)
      for (int x = 30; x < 37; ++x) px[static_cast<size_t>(y) * 45 + x] = 0;
    pics.Add("plus", 45, 15, px);
    form = AddForm(100, 100, 200, 100);
    button = new Tgk_AddButton(form);
    button->SetBounds(10, 10, 15, 15);
    button->SetPicture("plus");
    button->Tag = 5;
    button->SetVisible(true);
    button->OnAdd = [this](int32_t tag) { tags.push_back(tag); };
  }
  // A point in the left half of the button, where frame 2 is transparent.
  int32_t X() const { return button->ScreenRect().left + 2; }
  int32_t Y() const { return button->ScreenRect().top + 2; }
  void PressButton() {
    // The mouse is moved onto the button before the press, so that the button is the hovered
    // widget.
    Point(X(), Y());
    M().MouseDown(0, 0, X(), Y());
    M().MouseUp(0, 0, X(), Y());
  }
  TestForm* form = nullptr;
  Tgk_AddButton* button = nullptr;
  std::vector<int32_t> tags;
};

TEST_F(AddButtonTest, PressShowsThePressedFrameForTwoPaintsAndFiresTheTag) {
  PressButton();
  EXPECT_EQ(tags, std::vector<int32_t>{5});
  // The press sets frame 1, and the second paint after it brings back frame 0; releasing the mouse
  // does not shorten this.
  const uint8_t frames[] = {1, 1, 0, 0};  // the frame before each paint
  for (uint8_t f : frames) {
    EXPECT_EQ(button->Frame, f);
    Frame();
  }
}

TEST_F(AddButtonTest, ADisabledButtonShowsFrameTwoTakesNoPressAndIsHitOnItsOwnPixels) {
  const struct {
    bool active;
    uint8_t frame;
    bool hovered;  // at a point transparent in frame 2 only
    size_t presses;
  } cases[] = {{true, 0, true, 1}, {false, 2, false, 0}, {true, 0, true, 1}};
  for (const auto& c : cases) {
    tags.clear();
    button->SetActive(c.active);
    EXPECT_EQ(button->Frame, c.frame);
    EXPECT_EQ(button->Enabled, c.active ? 1 : 0);
    Point(X(), Y());
    EXPECT_EQ(M().Hover() == static_cast<HoverObject*>(button), c.hovered) << c.active;
    // Called on the button directly, because a disabled button is not hovered at this point; the
    // button itself must refuse the press.
    button->MouseDown(0, 0, 0);
    EXPECT_EQ(tags.size(), c.presses);
    // Two paints let the pressed look run out before the next row.
    Frame();
    Frame();
  }
}

TEST_F(AddButtonTest, DisablingInTheHandlerEndsThePressedLook) {
  // The handler runs during the press, so the pressed look must neither replace the disabled frame
  // nor reset it to 0 after two paints.
  button->OnAdd = [this](int32_t) { button->SetActive(false); };
  PressButton();
  EXPECT_EQ(button->Frame, Tgk_AddButton::FrameDisabled);
  Frame();
  Frame();
  EXPECT_EQ(button->Frame, Tgk_AddButton::FrameDisabled);
}

}  // namespace
