// The notice ticker's queue, steps and drawing, and the cut-scene's frame
// lists, timing and window life.
#include <gtest/gtest.h>

#include <deque>

#include "platform/surface.h"
#include "scene_fixture.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_noteform2.h"
#include "world/overlays/b_jpganim.h"
#include "world/overlays/qel_importantmes.h"

namespace {

// The ticker is driven without a real clock or window: FrameNow is moved by hand, and each drawn
// piece is recorded in drawn.
class TickerTest : public SceneTest {
 protected:
  TickerTest() : screen(800, 600) {
    ticker.DrawTrace = &drawn;
    ImportantNotice = &ticker;
  }
  // The global points at a member, so it is cleared before that member is destroyed.
  ~TickerTest() override { ImportantNotice = nullptr; }
  // One paint after ms milliseconds.
  void PaintAfter(uint32_t ms) {
    FrameNow += ms;
    // Emptied first, so that drawn holds the pieces of this one paint.
    drawn.clear();
    ticker.Paint(screen);
  }
  Surface screen;
  Tqel_ImportantMes ticker;
  std::deque<Tqel_ImportantMes::DrawnPiece> drawn;
};

// Lengths count cells, not bytes: 中 takes two. A limit of 3 would split it, so it is left out and
// "ab" remains; 4 lets it in. Zero and negative limits give an empty string.
TEST_F(TickerTest, ClipKeepsDoubleByteCharactersWhole) {
  const std::string text = "ab中c";
  const struct {
    int32_t n;
    std::string out;
  } cases[] = {{-1, ""}, {0, ""}, {2, "ab"}, {3, "ab"}, {4, "ab中"}, {5, text}, {9, text}};
  for (const auto& c : cases) EXPECT_EQ(Tqel_ImportantMes::Clip(text, c.n), c.out) << c.n;
}

TEST_F(TickerTest, AFirstMessageEntersAtTheRightEndOneCellPerStep) {
  ControlBar->NoteCycle = 1;  // the bottom line
  ticker.Add("ABC", 0);
  ASSERT_EQ(ticker.Queue.size(), 1u);
  // The gap is the number of steps until the text's first cell reaches the left end of the line.
  EXPECT_EQ(ticker.Queue.front().Gap(), 29);
  PaintAfter(250);
  EXPECT_EQ(ticker.ScrollPos, 0) << "a step needs more than 250 ms";
  // The two waits add up to 251 ms, so time is counted from the last step and not from the last
  // paint.
  PaintAfter(1);
  EXPECT_EQ(ticker.ScrollPos, 1);
  ASSERT_EQ(drawn.size(), 1u);
  // After one step the text starts 29 - 1 = 28 cells in, and at 8 pixels a cell that is 224. Only
  // "A" fits there.
  EXPECT_EQ(drawn[0].X, ticker.Left + 10 + 224);
  EXPECT_EQ(drawn[0].Y, 578);
  EXPECT_EQ(drawn[0].Text, "A");
  for (int i = 0; i < 28; ++i) PaintAfter(251);
  EXPECT_EQ(ticker.ScrollPos, 29);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].X, ticker.Left + 10);
  EXPECT_EQ(drawn[0].Text, "ABC");
}

// The new gap is the larger of 6 and 29 minus what the head still needs. After 17 steps that is 39
// - 17 = 22, and 29 - 22 = 7; after 16 it is 6, the same as the minimum.
TEST_F(TickerTest, ALaterMessageFollowsSixCellsBehindOrEntersAtTheRightEnd) {
  // The head needs 29 + 10 cells; after p steps 39 - p remain.
  const struct {
    int steps;
    int gap;
  } cases[] = {{0, 6}, {16, 6}, {17, 7}, {30, 20}};
  for (const auto& c : cases) {
    // ScrollPos is not reset here, so Add has to start it again at 0 when the queue is empty;
    // otherwise steps of the previous case would count in this one.
    ticker.Queue.clear();
    ticker.Add("0123456789", 0);
    for (int i = 0; i < c.steps; ++i) PaintAfter(251);
    ticker.Add("next", 0);
    EXPECT_EQ(ticker.Queue.back().Gap(), c.gap) << c.steps;
  }
}

TEST_F(TickerTest, DoubleByteCharactersWaitTwiceAndTheEmptiedHeadGoes) {
  ticker.Add("中", 1);
  ticker.Add("x", 0);
  // 29 is the head's gap, so its character now stands at the left end and the next step would push
  // it out.
  ticker.ScrollPos = 29;
  ticker.LastStep = FrameNow;
  PaintAfter(251);
  EXPECT_EQ(ticker.ScrollPos, 29);
  // 501 ms have passed since the last step. A two-cell character waits for more than 500 and then
  // moves by two at once, so it is never shown cut in half.
  PaintAfter(250);
  // The character scrolled out whole: the head is gone in the same step and
  // the next message goes on from its own gap.
  ASSERT_EQ(ticker.Queue.size(), 1u);
  EXPECT_EQ(ticker.Queue.front().Text, "x");
  EXPECT_EQ(ticker.ScrollPos, 0);
  // In a 16-bit pixel 0xFFE0 has all red and green bits and no blue: yellow.
  EXPECT_EQ(Tqel_ImportantMes::ColourOf(1), 0xFFE0);
}

TEST_F(TickerTest, StandingTextRefillsAnEmptyQueueAndHiddenStatesDrawNothing) {
  stage.HandleEstateMessage(std::string("\x42", 1) + "公告");
  EXPECT_EQ(ticker.StandingText, "公告");
  ASSERT_EQ(ticker.Queue.size(), 1u);
  // With the queue emptied by hand, the next paint must put the standing text back.
  ticker.Queue.clear();
  PaintAfter(1);
  ASSERT_EQ(ticker.Queue.size(), 1u);
  EXPECT_EQ(ticker.Queue.front().Text, "公告");
  EXPECT_TRUE(drawn.empty()) << "the refilling paint draws nothing";

  Tgk_MenuHandler menu;
  GameMenuHandler = &menu;
  const struct {
    uint8_t cycle, bigMap;
    bool draws;
  } cases[] = {{1, 0, true}, {2, 0, false}, {1, 1, false}};
  for (const auto& c : cases) {
    ControlBar->NoteCycle = c.cycle;
    menu.BigMapOpen = c.bigMap;
    // Hiding stops only the drawing. The position is compared across a full step, then set to 29
    // for a paint of 1 ms, too short to step, and put back so that the next case goes on from the
    // real position.
    const int32_t before = ticker.ScrollPos;
    PaintAfter(251);
    EXPECT_EQ(ticker.ScrollPos, before + 1) << "it keeps scrolling";
    ticker.ScrollPos = 29;  // the text is on the line
    PaintAfter(1);
    EXPECT_EQ(!drawn.empty(), c.draws) << int(c.cycle) << " " << int(c.bigMap);
    ticker.ScrollPos = before + 1;
  }
  // menu is local to this test, so the global must not keep its address.
  GameMenuHandler = nullptr;
}

class CutSceneTest : public SceneTest {
 protected:
  CutSceneTest() { GameMenuHandler = &menu; }
  ~CutSceneTest() override {
    // Close also runs when a test has already let the scene end. ApplyDeferred then finishes what
    // the menu handler put off, while menu still exists and the global still points to it.
    TB_JPGAnim::Close();
    menu.ApplyDeferred();
    GameMenuHandler = nullptr;
  }
  Tgk_MenuHandler menu;
};

// Names carry the sequence number and a four-digit frame number that starts at 1, so index 39 is
// frame 0040. The simplified version swaps T for G only on some frames: 40 to 48 in the first
// sequence, and from 235 in the second.
TEST_F(CutSceneTest, FrameNamesOfBothSequences) {
  const auto first = TB_JPGAnim::FrameNames(0, false);
  ASSERT_EQ(first.size(), 157u);
  EXPECT_EQ(first[0], "T10001");
  EXPECT_EQ(first[39], "T10040");
  EXPECT_EQ(first[156], "T10157");
  const auto firstSimplified = TB_JPGAnim::FrameNames(0, true);
  EXPECT_EQ(firstSimplified[38], "T10039");
  EXPECT_EQ(firstSimplified[39], "G10040");
  EXPECT_EQ(firstSimplified[47], "G10048");
  EXPECT_EQ(firstSimplified[48], "T10049");
  const auto second = TB_JPGAnim::FrameNames(1, true);
  ASSERT_EQ(second.size(), 239u);
  EXPECT_EQ(second[233], "T20234");
  EXPECT_EQ(second[234], "G20235");
  EXPECT_EQ(TB_JPGAnim::FrameNames(1, false)[234], "T20235");
}

// Time moves 1 ms per call, which makes the total exact: 20930 ms of delays plus 157 frames is
// 21087, and 27995 plus 239 is 28234. Larger steps would change the sum.
TEST_F(CutSceneTest, SequencesRunTheirTimeThenCallBackAndClose) {
  // Each frame stays its delay plus the 1 ms step that sees it is over.
  const struct {
    uint8_t sequence;
    uint32_t total;
  } cases[] = {{0, 20930 + 157}, {1, 27995 + 239}};
  for (const auto& c : cases) {
    TB_JPGAnim* scene = TB_JPGAnim::Play(c.sequence);
    ASSERT_EQ(CutScene, scene);
    EXPECT_EQ(menu.ModalForm, scene);
    int finished = 0;
    scene->OnFinish = [&finished] { ++finished; };
    const uint32_t start = FrameNow;
    uint32_t end = 0;
    // The limit ends the loop if the scene never finishes. finished is tested before scene is used
    // again, because the scene closes itself in the step that calls back.
    while (FrameNow - start < 40000 && finished == 0) {
      ++FrameNow;
      scene->Advance();
      if (finished != 0) end = FrameNow - start;
    }
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(end, c.total) << int(c.sequence);
    EXPECT_EQ(CutScene, nullptr);
    EXPECT_EQ(menu.ModalActive, 0);
    menu.ApplyDeferred();
  }
}

TEST_F(CutSceneTest, APlayWhileOneRunsKeepsItAndOnlyReplacesTheCallback) {
  TB_JPGAnim* scene = TB_JPGAnim::Play(1);
  int first = 0, second = 0;
  scene->OnFinish = [&first] { ++first; };
  FrameNow += 5000;
  scene->Advance();
  const uint8_t index = scene->FrameIndex;
  // A running scene is returned as it is: the requested sequence 0 is ignored and the frame index
  // does not move.
  EXPECT_EQ(TB_JPGAnim::Play(0), scene);
  EXPECT_EQ(scene->Sequence, 1);
  EXPECT_EQ(scene->FrameIndex, index);
  scene->OnFinish = [&second] { ++second; };
  // The loop watches CutScene because the pointer in scene must not be used once the scene has
  // closed. 400 turns leave room for the 239 frames.
  for (int i = 0; i < 400 && CutScene != nullptr; ++i) {
    FrameNow += 1600;
    scene->Advance();
  }
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

// The window manager is the only one to paint the cut-scene, for both scene kinds. If a scene pass
// painted it too, Paints would rise before menu.Draw.
TEST_F(CutSceneTest, AFrameDrawsThePlayingCutSceneOnce) {
  TB_JPGAnim* scene = TB_JPGAnim::Play(0);
  Surface back(800, 600);
  for (uint8_t kind : {0, 1}) {
    GameScene->SceneKind = kind;
    const uint32_t before = scene->Paints;
    FrameNow += 20;
    GameScene->DrawScene();
    GameScene->DrawSceneTop(back);
    EXPECT_EQ(scene->Paints, before) << "the scene's passes leave it to the window manager";
    menu.Draw(back);
    EXPECT_EQ(scene->Paints, before + 1) << int(kind);
  }
  GameScene->SceneKind = 0;
}

}  // namespace
