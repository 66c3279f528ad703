// The countdown, push buttons, blinking labels and message box the table
// games draw with.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "res/frame_now.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "support/temp_dir.h"
#include "ui/b_sgame.h"
#include "ui_fixture.h"
#include "widget_pictures.h"

namespace {

// Steps the table games' countdown, push button, blinking label and message box on a clock the
// tests set. FrameNow counts milliseconds, while the countdown keeps hundredths of a second. Time
// passes for a widget only when Tick, Draw or BlinkStep is called, so a test moves the clock first
// and calls second. Callbacks record what was reported, and the last test swaps in its own picture
// cache and frame to check the pixels.
class TBTimerTest : public ::testing::Test {
 protected:
  void SetUp() override { FrameNow = 1000000; }
  TB_Timer timer;
  int expired = 0;
};

TEST_F(TBTimerTest, NinetySecondsExpireOnceAtTheTickAfterZeroAndRestart) {
  // One minute thirty is 90 seconds, or 9000 hundredths.
  timer.SetTime(0, 1, 30, 0);
  EXPECT_EQ(timer.Remaining, 9000);
  timer.Tag = 4;
  timer.OnExpire = [this](int32_t tag) { expired += tag; };
  const uint32_t start = FrameNow;
  timer.SetRunning(true);
  // Each tick takes off 2 hundredths, so the 4500 ticks end exactly at 0. Reaching 0 does not yet
  // report the expiry.
  for (uint32_t t = 20; t <= 90000; t += 20) {
    FrameNow = start + t;
    timer.Tick();
  }
  EXPECT_EQ(timer.Remaining, 0);
  EXPECT_EQ(expired, 0);
  // The next tick finds 0 left, reports once with the tag, and starts again from 9000. An expired
  // value of 4 equals one call with tag 4; two calls would give 8.
  FrameNow = start + 90020;
  timer.Tick();
  EXPECT_EQ(expired, 4);
  EXPECT_EQ(timer.Remaining, 9000);
  EXPECT_EQ(timer.Minutes, 1);
  EXPECT_EQ(timer.Seconds, 30);
}

TEST_F(TBTimerTest, PartsOfAHundredthAreKeptForTheNextTick) {
  timer.SetTimeHundredths(1000);
  timer.SetRunning(true);
  const uint32_t start = FrameNow;
  struct Step {
    uint32_t at;
    // At 25 ms two hundredths go and 5 ms are kept. At 30 these make up a third, giving 997. At 34
    // there are 4 ms over, and the 21 more by 55 make 25, so two more go: 995.
    int32_t remaining;
  } steps[] = {{25, 998}, {30, 997}, {34, 997}, {55, 995}};
  for (const auto& s : steps) {
    FrameNow = start + s.at;
    timer.Tick();
    EXPECT_EQ(timer.Remaining, s.remaining) << s.at;
  }
}

TEST_F(TBTimerTest, StoppedTimerOrClockBehindDoesNothing) {
  timer.SetTime(0, 0, 1, 0);
  FrameNow += 500;
  // Not running yet, so the 500 ms are not counted.
  timer.Tick();
  EXPECT_EQ(timer.Remaining, 100);
  timer.SetRunning(true);
  // The clock now stands before the moment the timer was started. The times are unsigned, so a
  // plain difference would wrap to a huge value and use up the countdown.
  FrameNow -= 100;
  timer.Tick();
  EXPECT_EQ(timer.Remaining, 100);
}

TEST_F(TBTimerTest, EditedPartsAreCountedFromAndSplitBack) {
  timer.SetTime(1, 2, 3, 4);
  // 360000 for the hour, 12000 for two minutes, 300 for three seconds, and 4.
  EXPECT_EQ(timer.Remaining, 372304);
  timer.SetRunning(true);
  timer.Seconds = 10;  // a game may edit the parts directly
  FrameNow += 50;
  timer.Tick();
  // With seconds at 10 the parts add up to 373004. The tick counts from the parts, takes off 5,
  // and splits 372999 back into 1:02:09 and 99 hundredths.
  EXPECT_EQ(timer.Remaining, 373004 - 5);
  EXPECT_EQ(timer.Hours, 1);
  EXPECT_EQ(timer.Minutes, 2);
  EXPECT_EQ(timer.Seconds, 9);
  EXPECT_EQ(timer.Hundredths, 99);
}

class TBSGameTest : public UiFixture {};

TEST_F(TBSGameTest, PushButtonClicksOnceAfterItsLastPress) {
  TB_SGameBtn button("", "none");
  int clicks = 0;
  button.OnClick = [&](int32_t, int32_t) { ++clicks; };
  const uint32_t start = FrameNow;
  button.Press(0, 0);
  FrameNow = start + 100;
  // The second press starts the wait over, so the click is due more than 250 ms after 100. At 350
  // exactly 250 have passed, which is not enough.
  button.Press(0, 0);  // again within 250 ms
  for (uint32_t t : {200u, 300u, 350u}) {
    FrameNow = start + t;
    button.Draw();
    EXPECT_EQ(clicks, 0) << t;
  }
  FrameNow = start + 351;
  button.Draw();
  // A second Draw at the same time shows that the click is used up.
  button.Draw();
  EXPECT_EQ(clicks, 1);
}

TEST_F(TBSGameTest, ClickAtOnceButtonPassesThePositionAndDisabledIgnoresPresses) {
  TB_SGameBtn button("", "none");
  std::vector<std::pair<int32_t, int32_t>> clicks;
  button.OnClick = [&](int32_t x, int32_t y) { clicks.emplace_back(x, y); };
  // Kind 0 reports the click inside Press, with the position given, and waits for no Draw.
  button.Kind = 0;
  button.Press(12, 34);
  button.Enabled = 0;
  button.Press(1, 1);
  // The disabled state is tried for both kinds; here a press must not even set Pressed.
  button.Kind = 1;
  button.Press(1, 1);
  EXPECT_EQ(button.Pressed, 0);
  EXPECT_EQ(clicks, (std::vector<std::pair<int32_t, int32_t>>{{12, 34}}));
}

TEST_F(TBSGameTest, ButtonRecordsItselfAsTheHover) {
  TB_SGameBtn button("", "none");
  button.SetPlace(100, 100, 40, 20);
  // The mouse has to be in place before Render, because the button claims the hover while it is
  // rendered.
  MoveTo(110, 110);
  button.Render(M());
  EXPECT_EQ(M().Hover(), &button);
  EXPECT_EQ(button.MouseOver, 1);
}

// A table game's button whose click ends the game is freed between the
// frame that moved it to the previous hover and the next hover step: the
// slot forgets it, so that step tells nothing to the freed button.
TEST_F(TBSGameTest, AFreedButtonIsForgottenAsThePreviousHover) {
  auto button = std::make_unique<TB_SGameBtn>("", "none");
  button->SetPlace(100, 100, 40, 20);
  MoveTo(110, 110);
  button->Render(M());
  Frame();
  // Confirms that the Frame moved the button into the previous slot; otherwise freeing it would
  // test nothing.
  ASSERT_EQ(M().PrevHover(), button.get());
  button.reset();
  EXPECT_EQ(M().PrevHover(), nullptr);
  Frame();
  EXPECT_EQ(M().PrevHover(), nullptr);
}

// The click of a push button's release may end the game and free the
// button with it (the table games' 结束): the button has drawn itself by
// then and reads nothing of itself after (the sanitizer build sees any read
// of the freed button).
TEST_F(TBSGameTest, AButtonFreedByItsReleaseClickReadsNothingOfItselfAfter) {
  auto* button = new TB_SGameBtn("", "none");
  int clicks = 0;
  // The lambda goes on using its captured references after the delete, so the callable that Draw
  // runs has to outlive the button.
  button->OnClick = [&](int32_t, int32_t) {
    ++clicks;
    delete button;
    button = nullptr;
  };
  const uint32_t start = FrameNow;
  button->Press(0, 0);
  FrameNow = start + 351;
  button->Draw();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button, nullptr);
}

TEST_F(TBSGameTest, LabelBlinksHalfASecondEachWay) {
  TB_SGameLabel label;
  label.SetBlinking(true);
  const uint32_t start = FrameNow;
  struct Step {
    uint32_t at;
    bool drawn;
  } steps[] = {{0, true}, {500, true}, {501, false}, {1001, false}, {1002, true}, {1502, true}, {1503, false}};
  // A phase ends when more than 500 ms have passed since the last switch, so each switch shifts
  // the next one: off at 501, still off at 1001, on at 1002, off again at 1503.
  for (const auto& s : steps) {
    FrameNow = start + s.at;
    EXPECT_EQ(label.BlinkStep(), s.drawn) << s.at;
  }
  label.SetShown(false);
  // Two seconds cover more than a full blink, so a hidden label is seen to stay undrawn in both
  // phases.
  for (uint32_t t = 0; t < 2000; t += 100) {
    FrameNow = start + 2000 + t;
    EXPECT_FALSE(label.BlinkStep());
  }
}

TEST_F(TBSGameTest, MessageTextWrapsAndCentresEachLine) {
  TB_SGameMsgForm box;
  // A line holds 19 letters here, so 45 split into 19, 19 and 7.
  box.Show(std::string(45, 'a'), 0, 1, nullptr);
  ASSERT_EQ(box.Lines.size(), 3u);
  const size_t lengths[] = {19, 19, 7};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(box.Lines[i].text.size(), lengths[i]);
    // Nineteen letters of 8 pixels take 152 of the 196, so x is 22; the last seven take 56, so x
    // is 70.
    EXPECT_EQ(box.Lines[i].x, (196 - 8 * static_cast<int32_t>(lengths[i])) / 2);
    EXPECT_EQ(box.Lines[i].y, 20 + 20 * static_cast<int32_t>(i));
  }
  box.Show("one\rtwo", 0, 1, nullptr);
  // Two lines and not five: Show replaces the lines of the message before.
  ASSERT_EQ(box.Lines.size(), 2u);
  EXPECT_EQ(box.Lines[1].text, "two");
  box.Show("", 0, 1, nullptr);
  EXPECT_TRUE(box.Lines.empty());
}

TEST_F(TBSGameTest, MessageBoxModesAndAnswers) {
  TB_SGameMsgForm box;
  std::vector<std::pair<int32_t, int32_t>> answers;
  auto record = [&](int32_t ok, int32_t tag) { answers.emplace_back(ok, tag); };
  // Mode 0 shows no button, mode 1 shows both, and mode 2 shows the yes button alone, moved right
  // to 302 + 74 = 376.
  struct Case {
    uint8_t mode;
    uint8_t yes;
    uint8_t no;
    uint16_t yesX;
  } cases[] = {{0, 0, 0, 302 + 30}, {1, 1, 1, 302 + 30}, {2, 1, 0, 302 + 74}};
  for (const auto& c : cases) {
    box.Show("x", c.mode, 9, record);
    EXPECT_EQ(box.YesButton->Visible, c.yes);
    EXPECT_EQ(box.NoButton->Visible, c.no);
    EXPECT_EQ(box.YesButton->X, c.yesX);
  }
  box.Dismiss();  // mode 2: only its button closes it
  EXPECT_TRUE(box.Visible);
  // The handler is called directly, although this button is not shown in mode 2. It closes the box
  // and answers 0 with the tag 9 of the last Show.
  box.NoButton->OnClick(0, 0);
  EXPECT_FALSE(box.Visible);
  int dismissed = 0;
  box.Show("x", 0, 5, record);
  // Set after Show and used for one dismissal: the second Show and Dismiss do not raise the count.
  // Anyone who wants the call has to set it again for the next message.
  box.OnDismiss = [&] { ++dismissed; };
  box.Dismiss();
  box.Show("x", 0, 6, record);
  box.Dismiss();
  EXPECT_EQ(dismissed, 1);
  // Dismissing a box without buttons counts as a yes, so both answers carry 1 with their own tags.
  EXPECT_EQ(answers, (std::vector<std::pair<int32_t, int32_t>>{{0, 9}, {1, 5}, {1, 6}}));
}

// The games draw in the scene's pass, before the work picture is copied onto
// the screen and while no window is drawn: the box's frame and buttons, taken
// from the interface pictures, land in the work picture with its lines, in
// each button mode.
TEST_F(TBSGameTest, MessageBoxDrawsFrameAndButtonsIntoTheWorkPicture) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "pic");
  databuilder::WriteWidgetPictureArchive(dir.path() / "pic" / "menu.mrg", true);
  // The data path, pool size and frame picture are globals shared with other tests, so their
  // values are kept here and put back at the end.
  const std::string savedDataDir = DataDir;
  const int32_t savedPool = MenuPicPoolSize;
  Tgk_PlainPic* const savedFrame = FramePic;
  DataDir = dir.path().string() + "/";
  MenuPicPoolSize = 1000000;
  std::vector<databuilder::NamedPicture> all = databuilder::LoginWindowPictures();
  // Returns a reference into the vector, so the vector has to stay unchanged while the pictures
  // are in use. An unknown name throws, as there is nothing to refer to.
  const auto pic = [&all](const std::string& name) -> const databuilder::NamedPicture& {
    for (const auto& p : all)
      if (p.name == name) return p;
    throw std::runtime_error("no picture " + name);
  };
  const auto at = [](const databuilder::NamedPicture& p, int x, int y) {
    return p.pixels[static_cast<size_t>(y) * p.width + x];
  };
  {
    Tgk_CachePicDB cache(DataDir + "pic\\menu.mrg");
    MenuPicCache = &cache;
    Tgk_PlainPic frame;
    frame.SetSize(800, 600);
    FramePic = &frame;
    // Pitch is in bytes and a pixel takes two, so a row of the frame is Pitch / 2 pixels long,
    // which need not equal the width.
    const auto pixel = [&frame](int x, int y) { return frame.Pixels[static_cast<size_t>(y) * (frame.Pitch / 2) + x]; };
    const databuilder::NamedPicture& back = pic("add004");
    const databuilder::NamedPicture& yes = pic("yes001");
    // The frame is cleared to 0 before each case, so a sample of colour 0 would match even if
    // nothing had been drawn.
    ASSERT_NE(at(back, 4, 130), 0);
    ASSERT_NE(at(yes, 3, 3), 0);
    TB_SGameMsgForm box;
    struct Case {
      uint8_t mode;
      int32_t yesX;  // -1: no button shown
    } cases[] = {{0, -1}, {1, 30}, {2, 74}};
    for (const Case& c : cases) {
      // Wipes the pixels of the case before, which could otherwise make this one pass.
      std::fill(frame.Pixels, frame.Pixels + static_cast<size_t>(frame.Pitch / 2) * 600, uint16_t{0});
      box.Show("x", c.mode, 1, nullptr);
      box.Render(M());
      EXPECT_EQ(pixel(302 + 4, 228 + 130), at(back, 4, 130)) << int(c.mode);
      // With no button, the background has to show at 33, 103, the very point where mode 1 has its
      // yes button.
      if (c.yesX < 0)
        EXPECT_EQ(pixel(302 + 33, 228 + 103), at(back, 33, 103));
      else
        EXPECT_EQ(pixel(302 + c.yesX + 3, 228 + 103), at(yes, 3, 3)) << int(c.mode);
    }
    // Cleared before the cache goes out of scope, so the global does not keep pointing at a
    // destroyed object.
    MenuPicCache = nullptr;
  }
  FramePic = savedFrame;
  DataDir = savedDataDir;
  MenuPicPoolSize = savedPool;
}

}  // namespace
