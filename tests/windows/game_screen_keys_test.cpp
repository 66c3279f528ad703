// The keys of the game screen as the window manager routes them: hot keys
// before any window, the Ctrl-held state, and the navigation keys that act
// only while no text box has the focus.
#include <gtest/gtest.h>

#include "autopanel/tform3.h"
#include "text/gbbig5_convert.h"
#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "chars/gk_role.h"
#include "windows/game_hot_keys.h"
#include "chat_fixture.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_editor.h"
#include "ui/gk_textinputform.h"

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

// Esc over open windows, a modal question among them, still only flips the
// bar: each window stays until its close control or its buttons close it.
TEST_F(ScreenKeysTest, EscapeOverOpenWindowsFlipsTheBarAndClosesNone) {
  Tgk_Form window;
  auto* close = new Tgk_CloseButton(&window);
  close->SetBounds(180, 4, 16, 16);
  window.SetBounds(100, 100, 200, 150);
  handler.AddForm(&window);
  handler.ShowForm(&window, true);
  Tgk_TextInputForm prompt;
  handler.AddForm(&prompt);
  prompt.AskText("请输入对方姓名", [](DialogContext, bool, const std::string&) {}, nullptr);
  const uint8_t folded = bar->Folded;
  Key(27);
  EXPECT_EQ(bar->Folded, folded ^ 1);
  EXPECT_NE(window.Visible, 0);
  EXPECT_NE(prompt.Visible, 0);
  EXPECT_EQ(close->Pressed, 0);
  EXPECT_EQ(prompt.CancelButton->Pressed, 0);
  EXPECT_TRUE(handler.HideQueue.empty());
  handler.RemoveForm(&prompt);
  handler.RemoveForm(&window);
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
    int armed;  // 1 armed, 2 armed and cancelled by a right press
    uint8_t busy;
    int32_t mode;
    bool barShown;
    bool pressed;
  } cases[] = {
      {"free", false, 0, 0, 0, true, true},
      {"modal window", true, 0, 0, 0, true, false},
      {"armed cursor", false, 1, 0, 0, true, false},
      {"a pick cancelled before", false, 2, 0, 0, true, true},
      {"busy cursor", false, 0, 1, 0, true, false},
      {"dragging cursor", false, 0, 0, 22, true, false},
      {"bar hidden", false, 0, 0, 0, false, false},
  };
  for (const auto& c : cases) {
    command.LastCommand = -1;
    handler.ModalActive = c.modal ? 1 : 0;
    cursor.ClickPending = 0;
    if (c.armed != 0) cursor.ArmClickAction([](uint8_t, uint8_t) {});
    if (c.armed == 2) {  // as the press routing cancels it
      cursor.ClickPending = 0;
      cursor.CancelClickAction();
    }
    cursor.Busy = c.busy;
    cursor.Mode = c.mode;
    bar->Visible = c.barShown ? 1 : 0;
    bar->TagButtonRow[1]->Pressed = 0;  // up again after an earlier case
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

namespace {

using Strings = std::vector<std::string>;

TEST_F(ScreenKeysTest, BattleFunctionKeysGoToTheBattleScreenAndAltF4MarksThePlayersClose) {
  TBX screen;
  BattleScreen = &screen;
  CurrentFight = new TBX_Fight();
  bar->TagButtonRow[3]->SetCommandNumber(1003);
  command.LastCommand = -1;
  Key(115, kAlt);
  EXPECT_EQ(screen.LastInput.Kind, 'a');
  EXPECT_EQ(screen.LastInput.Key, 115);
  EXPECT_EQ(stage->QuietClosed, 1) << "no automatic relogin after the player's Alt+F4";
  Key(120, kCtrl);
  EXPECT_EQ(screen.LastInput.Kind, 'c');
  EXPECT_EQ(screen.LastInput.Key, 120);
  EXPECT_EQ(command.LastCommand, -1);
  BattleScreen = nullptr;
}

TEST_F(ScreenKeysTest, CtrlMOpensTheBigMapOutsideBattlesAndFarmsOnly) {
  Key(77, kCtrl);
  EXPECT_EQ(handler.BigMapOpen, 1);
  EXPECT_EQ(Sent(), Strings{std::string(1, '\x7a')});
  // The next key only closes it.
  Key(65);
  EXPECT_EQ(handler.BigMapOpen, 0);
  EXPECT_EQ(handler.Focus, nullptr) << "the key went no further";
  // On a farm the map is refused.
  scene.MapNumber = 9502;
  Key(77, kCtrl);
  EXPECT_EQ(handler.BigMapOpen, 0);
  EXPECT_EQ(Notices(), Strings{"农场内无法使用地图"});
  EXPECT_TRUE(Sent().empty());
  // In a battle Ctrl+M is no hot key: it goes on to the chat line.
  scene.MapNumber = 1000;
  CurrentFight = new TBX_Fight();
  Key(77, kCtrl);
  EXPECT_EQ(handler.BigMapOpen, 0);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ScreenKeysTest, AltZRepeatsTheLastGameMasterCommandOnlyWithTheServersFlag) {
  const uint8_t saved = GameMasterMode;
  handler.GmCommand = 9;
  handler.GmTarget = 12345;
  GameMasterMode = 0;
  Key(90, kAlt);
  EXPECT_TRUE(Sent().empty());
  GameMasterMode = 1;
  Key(90, kAlt);
  EXPECT_EQ(Sent(), Strings{std::string("s\x08\x00\x00\x00\x09", 6)});
  EXPECT_EQ(Notices(), Strings{"使用了GM 特异功能 查询玩家被锁状况"});
  GameMasterMode = saved;
}

// The game master's prompts open only with the server's flag: End keeps the
// headquarters scene and seconds for Home; a malformed answer keeps them.
TEST_F(ScreenKeysTest, TheGameMastersPromptsOpenOnlyWithTheServersFlag) {
  const uint8_t saved = GameMasterMode;
  Tgk_TextInputForm prompt;
  SharedTextPrompt = &prompt;
  GameMasterMode = 0;
  Key(35);
  EXPECT_EQ(prompt.Prompt, "");
  GameMasterMode = 1;
  Key(35);
  EXPECT_EQ(prompt.Prompt, "总坛场景-秒数");
  const struct {
    const char* text;
    int32_t scene, seconds;
  } cases[] = {{"2300-90", 2300, 90}, {"2300", 2300, 90}, {"a-5", 2300, 90}, {"-5", 2300, 90}, {"7-0", 7, 0}};
  for (const auto& c : cases) {
    prompt.TextCallback(nullptr, true, c.text);
    EXPECT_EQ(handler.HqScene, c.scene) << c.text;
    EXPECT_EQ(handler.HqSeconds, c.seconds) << c.text;
  }
  Key(121);
  EXPECT_EQ(prompt.Prompt, "场景号码-X-Y");
  Key(122);
  EXPECT_EQ(prompt.Prompt, "EvtNO:");
  // Command 19 switches the see-through display.
  handler.GmCommand = 19;
  settings.GmDisplay = 0;
  Key(90, kAlt);
  EXPECT_EQ(settings.GmDisplay, 1);
  EXPECT_EQ(Notices(), Strings{"使用了GM 特异功能 地表透明"});
  SharedTextPrompt = nullptr;
  GameMasterMode = saved;
}

TEST(GmRepeatRequest, BuildsEachCommandsRequestFromTheLastValues) {
  const struct {
    uint8_t command;
    std::string request;
  } cases[] = {
      {5, std::string("s\x10\x00\x00\x00\x05\x34\x12\x01", 9)},
      {8, std::string("s\x10\x00\x00\x00\x08name", 10)},
      {9, std::string("s\x08\x00\x00\x00\x09", 6)},
      {12, std::string("s\x10\x00\x00\x00\x0c\x34\x12\x07", 9)},
      {14, std::string("s\x00\x00\x00\x00\x0ename", 10)},
      {16, std::string("s\x0f\x00\x00\x00\x10", 6)},
      {18, std::string("s\x10\x00\x00\x00\x11", 6)},
      {21, std::string("s\x10\x00\x00\x00\x14", 6)},
      {3, std::string("s\x10\x00\x00\x00\x03", 6)},
      {0, ""},
      {10, ""},
      {17, ""},
      {22, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GmRepeatRequest(c.command, 16, 0x1234, 7, "name"), c.request) << int(c.command);
  EXPECT_EQ(GmCommandName(9), "查询玩家被锁状况");
  EXPECT_EQ(GmCommandName(22), "");
}

}  // namespace

namespace {

// The character typed by the stroke of a hot key (Alt+P types "p") is the
// hot key's; the next plain key types again.
TEST_F(ScreenKeysTest, TheCharacterOfAHotKeysStrokeNeverReachesTheChatLine) {
  Key('A');
  ASSERT_EQ(handler.Focus, bar->ChatEditor);
  bar->ChatEditor->Text.clear();
  Key(80, kAlt);
  handler.KeyPress('p');
  EXPECT_EQ(bar->ChatEditor->Text, "");
  Key('Q');
  handler.KeyPress('q');
  EXPECT_EQ(bar->ChatEditor->Text, "q");
}

// Which rows of the hot-key table end the routing and which let the key go
// on (here: to the chat line, which an untaken key focuses).
TEST_F(ScreenKeysTest, EachHotKeyRowEndsTheRoutingOrLetsTheKeyGoOn) {
  const uint8_t saved = GameMasterMode;
  GameMasterMode = 1;
  TBX screen;
  BattleScreen = &screen;
  const struct {
    const char* what;
    uint16_t key;
    uint8_t shift;
    bool fight;
    bool goesOn;
  } cases[] = {
      {"Esc", 27, 0, false, false},
      {"Alt+Space", 32, kAlt, false, false},
      {"Alt+P", 80, kAlt, false, false},
      {"Alt+J", 74, kAlt, false, false},
      {"Alt+T", 84, kAlt, false, false},
      {"Alt+Z", 90, kAlt, false, true},
      {"Alt+F4 in a battle", 115, kAlt, true, false},
      {"F10", 121, 0, false, false},
      {"F11 outside battles", 122, 0, false, false},
      {"F11 in a battle", 122, 0, true, true},
      {"F12", 123, 0, false, false},
      {"Alt+3", '3', kAlt, false, false},
      {"End", 35, 0, false, true},
      {"Home", 36, 0, false, true},
      {"a plain letter", 'K', 0, false, true},
  };
  for (const auto& c : cases) {
    if (c.fight) CurrentFight = new TBX_Fight();
    handler.SetFocus(nullptr);
    Key(c.key, c.shift);
    EXPECT_EQ(handler.Focus == bar->ChatEditor, c.goesOn) << c.what;
    delete CurrentFight;
    CurrentFight = nullptr;
    handler.ModalActive = 0;
    handler.ModalForm = nullptr;
  }
  BattleScreen = nullptr;
  GameMasterMode = saved;
  Sent();
  Notices();
}

// Alt+J turns the roster's jump mode on for a role on foot on the ground map
// with the means, and says when the inner force is short.
TEST_F(ScreenKeysTest, AltJTurnsTheJumpModeOnOnlyWithTheMeans) {
  const struct {
    const char* what;
    int32_t force;
    uint16_t slot3, slot9;
    int32_t sceneKind;
    uint8_t riding;
    bool armed;
    uint8_t jump;
    Strings notices;
  } cases[] = {
      {"inner force 5", 5, 0, 0, 0, 0, false, 1, {}},
      {"inner force 4", 4, 0, 0, 0, 0, false, 0, {"内力不足"}},
      {"the travel charm", 0, 45307, 0, 0, 0, false, 1, {}},
      {"the travel shoes", 0, 0, 26099, 0, 0, false, 1, {}},
      {"a scene map", 5, 0, 0, 1, 0, false, 0, {}},
      {"mounted", 5, 0, 0, 0, 1, false, 0, {}},
      {"an armed cursor", 5, 0, 0, 0, 0, true, 0, {}},
  };
  for (const auto& c : cases) {
    men.JumpMode = 0;
    role.InnerForce = c.force;
    role.WornSlots[2].ItemId = c.slot3;
    role.WornSlots[8].ItemId = c.slot9;
    scene.SceneKind = c.sceneKind;
    men.OwnCharacter().Riding = c.riding;
    cursor.ClickPending = c.armed ? 1 : 0;
    Key(74, kAlt);
    EXPECT_EQ(men.JumpMode, c.jump) << c.what;
    EXPECT_EQ(Notices(), c.notices) << c.what;
  }
  cursor.ClickPending = 0;
  men.OwnCharacter().Riding = 0;
}

// F12 shows or hides the automation panel in the game stage only, once the
// server allowed it.
TEST_F(ScreenKeysTest, F12TogglesTheAutomationPanelInTheGame) {
  TForm3 panel;
  TForm3* saved = AutoPanel;
  AutoPanel = &panel;
  stage->AutoPanelPermission = 1;
  stage->Stage = Tgk_StageCtrl::StageCharacter;
  Key(123);
  EXPECT_FALSE(panel.Visible);
  stage->Stage = Tgk_StageCtrl::StageGame;
  Key(123);
  EXPECT_TRUE(panel.Visible);
  Key(123);
  EXPECT_FALSE(panel.Visible);
  stage->AutoPanelPermission = 0;
  Key(123);
  EXPECT_FALSE(panel.Visible);
  EXPECT_EQ(Notices(), std::vector<std::string>{LocalizeText("内挂功能暂时未开放")});
  AutoPanel = saved;
}

}  // namespace
