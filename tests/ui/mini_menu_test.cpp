// The talk panel of the mini menu set: when it opens, how it keeps presses
// inside itself, its open boxes, and its close 150 ms after an answer.
#include "ui/mini_menu.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"
#include "world/gk_scenectrl.h"

namespace {

class MiniMenuTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    CreateMiniMenu();
    GameScene->MapNumber = 2000;
    window = AddForm(300, 300, 200, 200, "window");
  }
  void TearDown() override {
    FreeMiniMenu();
    UiFixture::TearDown();
  }
  TTalk& Talk() { return MiniMenu->Talk; }
  void Press(int32_t x, int32_t y) {
    Point(x, y);
    M().MouseDown(0, 0, x, y);
    M().MouseUp(0, 0, x, y);
  }
  // The middle of answer line a, as the relay sees it.
  static int32_t LineY(int32_t a) { return TTalk::PanelY + 235 + a * 18 + 4; }
  static constexpr int32_t kLineX = TTalk::PanelX + 205 + 20;

  TestForm* window = nullptr;
};

TEST_F(MiniMenuTest, OpensOnlyForItsNpcOnItsMap) {
  struct Case {
    int32_t map;
    uint16_t npc;
    bool opens;
  } cases[] = {{2000, 46004, true}, {2001, 46004, false}, {1000, 46004, false}, {2000, 46005, false}, {2000, 0, false}};
  for (const Case& c : cases) {
    GameScene->MapNumber = c.map;
    Talk().Open(c.npc);
    EXPECT_EQ(Talk().Shown != 0, c.opens) << c.map << " " << c.npc;
    EXPECT_EQ(MiniMenu->Active != 0, c.opens);
    EXPECT_EQ(M().ModalActive != 0, c.opens);
    if (c.opens) {
      EXPECT_EQ(M().ModalForm, nullptr);
      EXPECT_EQ(Talk().NpcId, 46004);
      EXPECT_EQ(Talk().Answers.Shown, 1);
      Talk().Close();
      EXPECT_EQ(M().ModalActive, 0);
    }
  }
}

// The talk raises and lowers only the manager's modal flag: a modal window
// open before it stays the recorded one and is not told it was replaced.
TEST_F(MiniMenuTest, TheTalkSetsOnlyTheModalFlag) {
  M().SetModal(true, window);
  Talk().Open(46004);
  EXPECT_EQ(M().ModalActive, 1);
  EXPECT_EQ(M().ModalForm, window);
  EXPECT_EQ(window->replaced, 0);
  Talk().Close();
  EXPECT_EQ(M().ModalActive, 0);
  EXPECT_EQ(M().ModalForm, window);
}

TEST_F(MiniMenuTest, APressOffTheAnswersKeepsThePanelAndReachesNoWindow) {
  Talk().Open(46004);
  // Inside the panel, above the answers; then on a window under the panel.
  Press(TTalk::PanelX + 50, TTalk::PanelY + 50);
  Press(350, 320);
  Frame(500);
  EXPECT_EQ(Talk().Shown, 1);
  EXPECT_EQ(Talk().Closing, 0);
  EXPECT_EQ(window->presses, 0);
  // Outside the panel the press stays with the set as well.
  Press(20, 20);
  EXPECT_EQ(Talk().Shown, 1);
}

TEST_F(MiniMenuTest, EdgesCountAsOutside) {
  Talk().Open(46004);
  const int32_t left = TTalk::PanelX + 205, top = TTalk::PanelY + 235;
  MiniMenuInput->MouseX = left;  // the list's left edge
  MiniMenuInput->MouseY = LineY(1);
  EXPECT_FALSE(Talk().Answers.Contains());
  EXPECT_EQ(Talk().Answers.LineAt(), -1);
  MiniMenuInput->MouseX = left + 1;
  EXPECT_TRUE(Talk().Answers.Contains());
  EXPECT_EQ(Talk().Answers.LineAt(), 1);
  // Line boxes sit 5 pixels above the drawn lines; their edges are outside.
  MiniMenuInput->MouseY = top + 18 - 5;
  EXPECT_EQ(Talk().Answers.LineAt(), -1);
  MiniMenuInput->MouseY = top + 18 - 4;
  EXPECT_EQ(Talk().Answers.LineAt(), 1);
  MiniMenuInput->MouseX = TTalk::PanelX;
  MiniMenuInput->MouseY = TTalk::PanelY + 10;
  EXPECT_FALSE(Talk().Contains());
  MiniMenuInput->MouseX = TTalk::PanelX + TTalk::PanelWidth;
  EXPECT_FALSE(Talk().Contains());
  MiniMenuInput->MouseX = TTalk::PanelX + 1;
  EXPECT_TRUE(Talk().Contains());
}

TEST_F(MiniMenuTest, AnAnswerClosesThePanelAfter150Ms) {
  Talk().Open(46004);
  Press(kLineX, LineY(3));
  EXPECT_EQ(Talk().Closing, 1);
  EXPECT_EQ(Talk().Answers.Chosen, 3);
  MiniMenu->Draw(screen);
  FrameNow += 150;
  MiniMenu->Draw(screen);
  EXPECT_EQ(Talk().Shown, 1);  // not more than 150 ms yet
  FrameNow += 1;
  MiniMenu->Draw(screen);
  EXPECT_EQ(Talk().Shown, 0);
  EXPECT_EQ(MiniMenu->Active, 0);
  EXPECT_EQ(M().ModalActive, 0);
  // The windows take presses again.
  Press(350, 320);
  EXPECT_EQ(window->presses, 1);
}

TEST_F(MiniMenuTest, HoverFollowsTheRelayAndAnswersArePadded) {
  Talk().Open(46004);
  MoveTo(kLineX, LineY(2));
  EXPECT_EQ(Talk().Answers.Hovered, 2);
  MoveTo(kLineX, TTalk::PanelY + 10);
  EXPECT_EQ(Talk().Answers.Hovered, -1);
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(Talk().Answers.Lines[static_cast<size_t>(i)].size(), 41u);
  EXPECT_EQ(Talk().Answers.Lines[3], "4.取消" + std::string(35, ' '));
  // A longer line is cut.
  TBX_ListBox box;
  box.Width = 80;
  box.LineCount = 1;
  box.Lines[0] = std::string(20, 'x');
  box.PadLines();
  EXPECT_EQ(box.Lines[0], std::string(9, 'x'));
}

// The panel's own texts, byte for byte: the second answer is its long text
// cut to the list's 41 bytes, and the fixed text stands above the answers.
TEST_F(MiniMenuTest, ThePanelKeepsItsOwnTexts) {
  const std::string second = "2.我选择回避23456sfadfdsfadfasdfadsfadsfadfds7890123343434";
  EXPECT_EQ(Talk().Answers.Lines[1], second.substr(0, 41));
  EXPECT_EQ(Talk().PanelText, "叫匡拒:adfsdfdfadfdfasdfadsfdasfasdfsdfasdf234234234234234234234242342342342342");
}

}  // namespace

namespace {

TEST_F(MiniMenuTest, KeysThatReachTheRoutingReachTheRelay) {
  uint16_t key = 70;
  M().KeyDown(key, 0);
  EXPECT_EQ(MiniMenuInput->LastKey, 70);
  // A key the routing stops before (a server switch) never gets there.
  GameStage->SwitchingServer = 1;
  key = 71;
  M().KeyDown(key, 0);
  EXPECT_EQ(MiniMenuInput->LastKey, 70);
  GameStage->SwitchingServer = 0;
}

}  // namespace
