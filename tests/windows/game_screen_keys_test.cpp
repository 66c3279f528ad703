// The keys of the game screen as the window manager routes them: hot keys
// before any window, the Ctrl-held state, and the navigation keys that act
// only while no text box has the focus.
#include <gtest/gtest.h>

#include "battle/bx_fight.h"
#include "chat_fixture.h"
#include "ui/gk_editor.h"

namespace {

constexpr uint8_t kAlt = 2;
constexpr uint8_t kCtrl = 4;

class ScreenKeysTest : public ChatWorld {
 protected:
  ScreenKeysTest() {
    stage->Stage = Tgk_StageCtrl::StageGame;
    bar->Visible = 1;
    GameCursor = &cursor;
  }
  ~ScreenKeysTest() override {
    delete CurrentFight;
    CurrentFight = nullptr;
  }
  void Key(uint16_t key, uint8_t shift = 0) { handler.KeyDown(key, shift); }
  void Release(uint16_t key, uint8_t shift = 0) { handler.KeyUp(key, shift); }
  Tgk_Cursor cursor;
};

TEST_F(ScreenKeysTest, EscapeFlipsTheBarAndStepsTheSecondWindow) {
  const struct {
    uint8_t cycleBefore;
    uint8_t cycleAfter;
  } cases[] = {
      {0, 1},  // shown -> hidden
      {1, 0},  // from step 1 straight to shown
      {2, 0},
  };
  for (const auto& c : cases) {
    bar->NoteCycle = c.cycleBefore;
    const uint8_t folded = bar->Folded;
    const uint8_t hidden = bar->RowHidden;
    Key(27);
    EXPECT_EQ(bar->Folded, folded ^ 1);
    EXPECT_EQ(bar->RowHidden, hidden ^ 1);
    EXPECT_EQ(bar->NoteCycle, c.cycleAfter) << "from " << int(c.cycleBefore);
  }
  // Outside the game stage Esc still ends the routing but changes nothing.
  stage->Stage = Tgk_StageCtrl::StageCharacter;
  const uint8_t folded = bar->Folded;
  Key(27);
  EXPECT_EQ(bar->Folded, folded);
}

TEST_F(ScreenKeysTest, AltSpaceStepsTheLogModeWithoutTheBattleRule) {
  scene.SceneKind = 2;  // a battle scene: the mode button would skip mode 2
  const uint8_t expected[][2] = {{2, 1}, {3, 0}, {1, 0}};
  for (const auto& e : expected) {
    Key(32, kAlt);
    EXPECT_EQ(log->Mode, e[0]);
    EXPECT_EQ(log->PanelFlag, e[1]);
  }
  Key(32);  // Space alone is no hot key
  EXPECT_EQ(log->Mode, 1);
}

TEST_F(ScreenKeysTest, FunctionKeysPressTagButtonsWhileThePlayerIsFree) {
  bar->TagButtonRow[0]->SetCommandNumber(1010);
  bar->TagButtonRow[1]->SetCommandNumber(3004);
  command.LastCommand = -1;

  // Commands 1010 and 2024 go through whatever holds the player.
  handler.ModalActive = 1;
  cursor.ArmClickAction([](uint8_t, uint8_t) {});
  Key(112);
  EXPECT_EQ(command.LastCommand, 1010);

  const struct {
    const char* what;
    bool modal;
    bool armed;
    uint8_t busy;
    int32_t mode;
    bool barShown;
    bool pressed;
  } cases[] = {
      {"free", false, false, 0, 0, true, true},
      {"modal window", true, false, 0, 0, true, false},
      {"armed cursor", false, true, 0, 0, true, false},
      {"busy cursor", false, false, 1, 0, true, false},
      {"dragging cursor", false, false, 0, 22, true, false},
      {"bar hidden", false, false, 0, 0, false, false},
  };
  for (const auto& c : cases) {
    command.LastCommand = -1;
    handler.ModalActive = c.modal ? 1 : 0;
    cursor.ClickAction = nullptr;
    if (c.armed) cursor.ArmClickAction([](uint8_t, uint8_t) {});
    cursor.Busy = c.busy;
    cursor.Mode = c.mode;
    bar->Visible = c.barShown ? 1 : 0;
    Key(113);
    EXPECT_EQ(command.LastCommand, c.pressed ? 3004 : -1) << c.what;
  }

  // Alt+F4 presses the fourth button outside battles; in a battle the key is
  // the battle screen's.
  bar->Visible = 1;
  cursor.Busy = 0;
  cursor.Mode = 0;
  handler.ModalActive = 0;
  bar->TagButtonRow[3]->SetCommandNumber(1003);
  command.LastCommand = -1;
  Key(115, kAlt);
  EXPECT_EQ(command.LastCommand, 1003);
  CurrentFight = new TBX_Fight();
  command.LastCommand = -1;
  Key(115, kAlt);
  EXPECT_EQ(command.LastCommand, -1);
}

TEST_F(ScreenKeysTest, CtrlArrowsTurnThePagesUnlessTheChatLineHasTheFocus) {
  const struct {
    uint16_t key;
    int32_t tagPage;
    int32_t shortcutPage;
  } steps[] = {
      {40, 2, 1},   // Ctrl+Down: next tag page
      {38, 1, 1},   // Ctrl+Up: back
      {39, 1, 2},   // Ctrl+Right: next shortcut page
      {37, 1, 1},   // Ctrl+Left: back
      {37, 1, 50},  // and round to the last
      {33, 1, 1},   // Ctrl+PgUp: the first page (page 50 is not page 1)
      {34, 1, 50},  // Ctrl+PgDn: the last page
  };
  for (const auto& s : steps) {
    Key(s.key, kCtrl);
    EXPECT_EQ(settings.TagPage, s.tagPage) << s.key;
    EXPECT_EQ(settings.ShortcutPageNumber, s.shortcutPage) << s.key;
  }
  // The chat line takes the keys while it has the focus.
  handler.SetFocus(bar->ChatEditor);
  Key(40, kCtrl);
  EXPECT_EQ(settings.TagPage, 1);
}

TEST_F(ScreenKeysTest, DeleteClearsTheLogAndOtherKeysGoToTheChatLine) {
  log->AddChatLine("hello", 1);
  Notices();
  Key(46);
  EXPECT_EQ(log->RowCount(), 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"荧幕对话清除"});
  EXPECT_NE(handler.Focus, bar->ChatEditor);

  Key('A', kCtrl);  // with Ctrl: nothing
  EXPECT_NE(handler.Focus, bar->ChatEditor);
  Key('A');
  EXPECT_EQ(handler.Focus, bar->ChatEditor);
}

TEST_F(ScreenKeysTest, HoldingCtrlShowsTheGaugeNumbers) {
  Key(17, kCtrl);
  EXPECT_EQ(bar->CtrlHeld, 1);
  Release(17);
  EXPECT_EQ(bar->CtrlHeld, 0);
  // A cursor waiting for Ctrl takes the press instead.
  cursor.Mode = 10;
  Key(17, kCtrl);
  EXPECT_EQ(cursor.Mode, 2);
  EXPECT_EQ(bar->CtrlHeld, 0);
  Release(17);
  EXPECT_EQ(cursor.Mode, 10);
}

}  // namespace
