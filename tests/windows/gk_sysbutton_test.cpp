// The side buttons: the slide of the column, the frames of a press and of
// the hover animation, the battle and map rules, and what a press does.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "windows/gk_noteform.h"
#include "windows/gk_sysbutton.h"
#include "world/gk_scenectrl.h"

namespace {

// The buttons work through globals (clock, pictures, handler, notices, scene, button list), so
// SetUp fills these before a test and TearDown clears them.
class SysButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed clock that moves when a test writes to it. The time checks below are offsets from
    // this value.
    FrameNow = 1000000;
    // A strip of nine opaque frames, 10 x 10 each.
    pic_ = pics_.Add("strip", 90, 10, std::vector<uint16_t>(900, 0xFFFF));
    WidgetPics = &pics_;
    GameMenuHandler = new Tgk_MenuHandler();
    MessageLog = new Tgk_NoteForm();
    GameScene = new Tgk_SceneCtrl();
    for (int32_t tag = 0; tag < 6; ++tag) {
      auto& b = buttons_[static_cast<size_t>(tag)];
      b = std::make_unique<Tgk_SysButton>();
      b->Tag = tag;
      // The buttons stand 10 pixels apart without a gap: tag 0 at y 20, tag 1 at y 30, tag 5 at y
      // 70.
      b->SetBounds(100, 20 + 10 * tag, 10, 10);
      b->PicId = pic_;
      b->SetVisible(true);
      b->OnClickTag = [this](int32_t t) { clicked_.push_back(t); };
      // The list gets raw pointers; buttons_ keeps the ownership.
      SideButtons[static_cast<size_t>(tag)] = b.get();
    }
  }
  void TearDown() override {
    // The list is emptied first, so it holds no pointer to a destroyed button.
    SideButtons = {};
    for (auto& b : buttons_) b.reset();
    delete GameScene;
    GameScene = nullptr;
    delete MessageLog;
    MessageLog = nullptr;
    delete GameMenuHandler;
    GameMenuHandler = nullptr;
    WidgetPics = nullptr;
    delete CurrentFight;
    CurrentFight = nullptr;
  }
  Tgk_SysButton& B(int32_t tag) { return *buttons_[static_cast<size_t>(tag)]; }
  // One frame's rendering of a button with the mouse at (x, y).
  bool RenderHovered(Tgk_SysButton& b, int32_t x, int32_t y) {
    GameMenuHandler->MouseX = x;
    GameMenuHandler->MouseY = y;
    GameMenuHandler->Target = &screen_;
    // Clears what an earlier call left, so that a hover found below comes from this render.
    GameMenuHandler->SetHover(nullptr);
    b.Render(*GameMenuHandler);
    return GameMenuHandler->Hover() == &b;
  }

  MemoryPicSource pics_;
  int32_t pic_ = -1;
  Surface screen_{200, 200};
  std::array<std::unique_ptr<Tgk_SysButton>, 6> buttons_;
  std::vector<int32_t> clicked_;
};

// A render moves the offset by 0.08 x the time since the last toggle, not since the last render,
// so the moves add up: 8 at +100, 16 more at +200 gives -24, 80 more at +1000 gives -104. At +3000
// a move of 240 would give -344 and is held at -309.
TEST_F(SysButtonTest, TheColumnSlidesFasterWithTimeAndStaysInItsRange) {
  Tgk_SysButton& b = B(0);
  const uint32_t t0 = FrameNow;
  b.Toggle();
  EXPECT_EQ(b.SlidAway, 1);
  EXPECT_EQ(b.ToggleTime, t0);
  struct Step {
    uint32_t at;    // ms after the first toggle
    bool toggle;    // toggle before rendering
    int32_t offset;
  } steps[] = {
      {0, false, 0},        // no time has passed
      {100, false, -8},     // 100 ms x 0.08
      {200, false, -24},    // the step grows with the time since the toggle
      {1000, false, -104},
      {3000, false, -309},  // clamped
      {9000, false, -309},  // stays out of view
      {9000, true, -309},   // toggled back: no time has passed yet
      {9100, false, -301},
      {9150, true, -301},   // toggled away again halfway: reverses at once
      {9250, false, -309},
      {9250, true, -309},
      {60000, false, 0},    // clamped at its place
  };
  // The rows share one button and start from the offset and toggle time the rows before them left,
  // so their order matters.
  for (const auto& s : steps) {
    FrameNow = t0 + s.at;
    // The clock is set first, so the toggle stamps the row's own time and the render after it
    // moves by 0. At +9150 this keeps -301; 100 ms later a move of 8 gives -309.
    if (s.toggle) b.Toggle();
    b.Render(*GameMenuHandler);
    EXPECT_EQ(b.SlideOffset, s.offset) << "at +" << s.at;
    EXPECT_GE(b.SlideOffset, -309);
    EXPECT_LE(b.SlideOffset, 0);
  }
}

// The button is 10 high. At offset -5 it covers y 25 to 34, so y 37, inside its old place, misses
// and y 26 hits.
TEST_F(SysButtonTest, HoverFollowsTheSlidPositionAndBattlesHideTheColumn) {
  Tgk_SysButton& b = B(1);  // at (100, 30)
  struct Case {
    const char* name;
    int32_t offset;
    bool battle;
    uint16_t ownMap;
    int32_t mouseY;
    bool hovered;
  } cases[] = {
      {"in place", 0, false, 0, 35, true},
      {"slid up: the old place is empty", -5, false, 0, 37, false},
      {"slid up: the new place is hovered", -5, false, 0, 26, true},
      {"during a battle", 0, true, 0, 35, false},
      {"on the war maps", 0, false, 17050, 35, false},
  };
  Tgk_ManManager roster;
  MapCharacters = &roster;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    b.SlideOffset = c.offset;
    b.SlidAway = c.offset < 0 ? 1 : 0;
    // With the toggle stamped at the current time the slide step is 0, so the render leaves the
    // case's offset alone.
    b.ToggleTime = FrameNow;
    CurrentFight = c.battle ? new TBX_Fight() : nullptr;
    // Drawing and hovering depend on the own character's map here, while the press test below sets
    // the scene's map number.
    roster.OwnCharacter().MapNumber = c.ownMap;
    // Wipes the pixels of the case before, which would otherwise count as drawn.
    screen_.Fill(0);
    EXPECT_EQ(RenderHovered(b, 105, c.mouseY), c.hovered);
    // Samples the second pixel row of the button at its slid place. A button that misses the mouse
    // is still drawn, so the second case expects a pixel but no hover.
    EXPECT_EQ(screen_.Pixel(105, 30 + c.offset + 1) != 0, !c.battle && c.ownMap == 0) << "drawn";
    delete CurrentFight;
    CurrentFight = nullptr;
  }
  // The roster is local, so the global must let go of it before the test returns.
  MapCharacters = nullptr;
}

TEST_F(SysButtonTest, FramesOfAPressAndOfTheHoverAnimation) {
  Tgk_SysButton& b = B(2);
  b.MouseDown(0, 0, 0);
  EXPECT_EQ(b.Frame, 2);
  b.Paint(screen_);
  EXPECT_EQ(b.Frame, 2) << "the pressed frame lasts two paints";
  b.Paint(screen_);
  EXPECT_EQ(b.Frame, 1);

  b.MouseEnter(0, 0);
  b.Paint(screen_);
  EXPECT_EQ(b.Frame, 3) << "the animation starts";
  // The changes lie 151 ms apart because 150 ms is not yet enough: +150 still shows 3, +151 shows
  // 4. The loop runs from 3 to 8, so the sixth change, at 6 x 151 = 906, returns to 3 and not to
  // 0.
  const struct {
    uint32_t after;
    int32_t frame;
  } steps[] = {{150, 3}, {151, 4}, {302, 5}, {453, 6}, {604, 7}, {755, 8}, {906, 3}};
  const uint32_t t0 = FrameNow;
  for (const auto& s : steps) {
    FrameNow = t0 + s.after;
    b.Paint(screen_);
    EXPECT_EQ(b.Frame, s.frame) << "+" << s.after;
  }
  b.MouseLeave(0, 0);
  EXPECT_EQ(b.Frame, 0);
  EXPECT_EQ(b.Animating, 0);

  // No paint is needed here: MouseEnter itself puts tag 5 on frame 1.
  B(5).MouseEnter(0, 0);
  EXPECT_EQ(B(5).Frame, 1) << "the slide toggle does not animate";
  EXPECT_EQ(B(5).Animating, 0);
}

TEST_F(SysButtonTest, APressByTagAndMap) {
  struct Case {
    const char* name;
    int32_t tag;
    uint16_t map;
    bool clicked;
    bool notice;
  } cases[] = {
      {"martial arts", 0, 100, true, false},
      {"system menu", 4, 100, true, false},
      {"special scene refuses the windows", 2, 1742, false, true},
      {"special scene lets the system menu open", 4, 6457, true, false},
      {"map 17004 ignores every press", 4, 17004, false, false},
      {"the war maps ignore every press", 1, 17011, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clicked_.clear();
    // The log outlives a case, so old notices must go or the exact count below would include them.
    MessageLog->Notices.clear();
    GameScene->MapNumber = c.map;
    B(c.tag).MouseDown(0, 0, 0);
    // The pressed frame appears even when the press is refused: tag 1, first pressed on map 17011,
    // shows it without a click.
    EXPECT_EQ(B(c.tag).Frame, 2);
    EXPECT_EQ(clicked_, c.clicked ? std::vector<int32_t>{c.tag} : std::vector<int32_t>{});
    // This must stop the test on a mismatch, as the next check reads entry 0 and an empty log has
    // none.
    ASSERT_EQ(MessageLog->Notices.size(), c.notice ? 1u : 0u);
    if (c.notice) {
      EXPECT_EQ(MessageLog->Notices[0].Text, "特殊场景不能使用此指令");
    }
  }
}

// A press on tag 5 takes its own path: it calls no click callback and ends on frame 0 instead of
// the pressed frame 2, yet it flips all six buttons, itself included.
TEST_F(SysButtonTest, TheSlideToggleMovesAllSixButtons) {
  GameScene->MapNumber = 100;
  B(5).MouseDown(0, 0, 0);
  EXPECT_TRUE(clicked_.empty());
  EXPECT_EQ(B(5).Frame, 0);
  for (int32_t tag = 0; tag < 6; ++tag) {
    EXPECT_EQ(B(tag).SlidAway, 1) << tag;
    EXPECT_EQ(B(tag).ToggleTime, FrameNow) << tag;
  }
  ToggleSideButtons();
  for (int32_t tag = 0; tag < 6; ++tag) EXPECT_EQ(B(tag).SlidAway, 0) << tag;
}

}  // namespace
