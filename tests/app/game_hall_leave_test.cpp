// Leaving the game hall's table games through the main window, against the
// demo server: each game is played to its end and its last question is
// answered with the mouse as a player does (Go and five-in-a-row: No to
// another game; 步步高升 and 象棋麻将: 结束 in the result window). The button
// that ends the game is freed with it while the window manager still holds
// it as the previous frame's hover: the client keeps running, frame after
// frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/gk_game.h"
#include "chars/gk_role.h"
#include "demo_pet_bag_answers.h"
#include "demo_role.h"
#include "games/casino/mir_casino.h"
#include "games/tb_boardgame.h"
#include "games/tb_gobang.h"
#include "games/tb_gogame.h"
#include "games/vrn_dicehandle.h"
#include "games/wyl_chessmj.h"
#include "games/wyl_poker.h"
#include "games/wyl_table.h"
#include "net/gk_commute.h"
#include "net/key_schedule.h"
#include "platform/clock.h"
#include "platform/input_map.h"
#include "platform/show_message.h"
#include "requests/gk_msgsender.h"
#include "res/gk_cachepicdb.h"
#include "script.h"
#include "stage/gk_loginform.h"
#include "stage/gk_stagectrl.h"
#include "support/bmp_file.h"
#include "support/demo_client.h"
#include "support/demo_folder.h"
#include "support/temp_dir.h"
#include "test_server.h"
#include "text/character_form.h"
#include "ui/b_sgame.h"
#include "ui/gk_editor.h"
#include "ui/gk_textinputform.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_controlform.h"
#include "world/gk_scenectrl.h"

namespace fs = std::filesystem;

namespace {

class GameHallLeaveTest : public DemoClientTest {
 protected:
  void StepServer(uint64_t nowMs) override { testserver::StepDemoPetErrands(*server_, demo_, nowMs); }
  bool Printed(const std::string& line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
  }
  // The mouse moves onto the point, a frame finds what lies under it, and
  // the left button is pressed and let go there.
  void ClickAt(int32_t x, int32_t y) {
    Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, x, y, 0});
    Frames(1);
    Form1->ForwardInput({InputKind::MouseDown, 0, 0, 0, x, y, 0});
    Form1->ForwardInput({InputKind::MouseUp, 0, 0, 0, x, y, 0});
  }
  void ClickOn(const TB_SGameBtn& b) { ClickAt(b.X + b.Width / 2, b.Y + b.Height / 2); }
  // QZ_GAME_HALL_SHOTS names a folder for pictures of the screen at the
  // games' boxes, boards and hands.
  void Shot(const std::string& name) {
    const char* folder = std::getenv("QZ_GAME_HALL_SHOTS");
    if (folder == nullptr) return;
    Frames(2);
    EXPECT_TRUE(WriteSurfaceBmp(*Form1->BackSurface, std::string(folder) + "/" + name + ".bmp"));
  }

  // Logs in as the demo character; the ranking board that greets the
  // player closes at its close button.
  void LogIn() {
    LogInDemo();
    if (HasFatalFailure()) return;
    ClickAt(674, 121);
    Frames(2);
  }
  // Logs in as the demo character, then sits down at table 1 of the game
  // kind the hall's choice entry picks (1 Go, 3 five-in-a-row, 4 chess
  // mahjong, 5 the card game).
  void SitAtTableOne(int32_t entry) {
    LogIn();
    ASSERT_TRUE(OpenGameHallWindow("TMir_CasinoMenu"));
    CasinoMenu->Choose(entry);
    ASSERT_TRUE(RunUntil([] { return CasinoLobby != nullptr && CasinoLobby->Tables[1].Status != 0; }));
    CasinoLobby->MouseDown(0, CasinoLobby->Left + 60, CasinoLobby->Top + 60);
    CasinoLobby->SitDownClick();
    ASSERT_TRUE(RunUntil([] { return GameScene->ActivityGame != nullptr; }));
  }
  // After the last answer: the game is gone, the map is back and frames go
  // on drawing.
  void ExpectTheClientRunsOn() {
    EXPECT_TRUE(RunUntil([] { return GameScene->ActivityGame == nullptr; }, 100));
    Frames(50);
    ASSERT_NE(GameStage, nullptr);
    EXPECT_EQ(GameStage->Stage, Tgk_StageCtrl::StageGame);
    EXPECT_NE(GameScene->SceneKind, 3);
    EXPECT_TRUE(messages_.empty()) << messages_[0];
  }

};

// Go: five stones, 石磊 resigns, No to another game.
TEST_F(GameHallLeaveTest, GoAfterShiLeiResignsNoToAnotherGame) {
  SitAtTableOne(1);
  auto* go = dynamic_cast<TB_GoGame*>(GameScene->ActivityGame.get());
  ASSERT_NE(go, nullptr);
  // The victory conditions first: their OK.
  ASSERT_TRUE(RunUntil([go] { return go->BoxShown(); }));
  // The box's frame and its OK are on the screen, from the demo's pictures.
  Frames(2);
  const TB_SGameMsgForm& box = *go->BoardMessageBox;
  ASSERT_GE(box.BackgroundId, 0);
  ASSERT_GE(box.YesButton->PictureId, 0);
  EXPECT_EQ(MenuPicCache->PicWidth(box.BackgroundId), 196);
  EXPECT_EQ(MenuPicCache->PicHeight(box.BackgroundId), 144);
  const uint16_t ok = MenuPicCache->GetPixelAt(box.YesButton->PictureId, 3, 3);
  EXPECT_NE(ok, 0);
  EXPECT_EQ(Form1->BackSurface->Pixel(box.YesButton->X + 3, box.YesButton->Y + 3), ok);
  if (const char* path = std::getenv("QZ_GO_BOX_BMP")) { EXPECT_TRUE(WriteSurfaceBmp(*Form1->BackSurface, path)); }
  ClickOn(*go->BoardMessageBox->YesButton);
  for (int32_t k = 0; k < 5; ++k) {
    ASSERT_TRUE(RunUntil([go] { return go->TurnFlag[go->MySeat] != 0 && !go->BoxShown(); })) << k;
    if (k == 4) Shot("go_board");
    const Rect r = TB_BoardGame::PointRect(k, 10);
    ClickAt(r.left + 10, r.top + 10);
    ASSERT_TRUE(RunUntil([&] { return Printed("go move " + std::to_string(k) + " 10"); })) << k;
  }
  ASSERT_TRUE(RunUntil([go] { return go->BoxShown() && go->BoardMessageBox->NoButton->Visible != 0; }));
  EXPECT_TRUE(Printed("go resign 石磊"));
  Shot("go_again");
  {
    // Between the yes and the no lies the box's plain face, no empty well.
    Frames(2);
    const TB_SGameMsgForm& again = *go->BoardMessageBox;
    EXPECT_EQ(Form1->BackSurface->Pixel(again.X + 98, again.Y + 110), Form1->BackSurface->Pixel(again.X + 12, again.Y + 110));
  }
  ClickOn(*go->BoardMessageBox->NoButton);
  ASSERT_TRUE(RunUntil([&] { return Printed("go again 2"); }));
  ExpectTheClientRunsOn();
}

// Five-in-a-row: five own stones in the top row win (石磊 moves no more), No
// to another game.
TEST_F(GameHallLeaveTest, FiveInARowAfterTheWinNoToAnotherGame) {
  SitAtTableOne(3);
  auto* five = dynamic_cast<TB_GoBang*>(GameScene->ActivityGame.get());
  ASSERT_NE(five, nullptr);
  for (int32_t k = 0; k < 5; ++k) {
    ASSERT_TRUE(RunUntil([five] { return five->MoveTimer[five->MySeat].Running != 0 && !five->BoxShown(); })) << k;
    if (k == 4) Shot("five_board");
    const Rect r = TB_BoardGame::PointRect(k, 0);
    ClickAt(r.left + 10, r.top + 10);
    ASSERT_TRUE(RunUntil([&] { return Printed("five move " + std::to_string(k) + " 0"); })) << k;
  }
  ASSERT_TRUE(RunUntil([five] { return five->BoxShown() && five->BoardMessageBox->NoButton->Visible != 0; }, 800));
  // The winning stone ends the game: 石磊 places no stone after it, his five
  // stay the five he played before each of the player's.
  int32_t his = 0;
  for (int32_t x = 0; x < TB_BoardGame::Size; ++x)
    for (int32_t y = 0; y < TB_BoardGame::Size; ++y) his += five->At(x, y).Stone == (five->MyColour ^ 3) ? 1 : 0;
  EXPECT_EQ(his, 5);
  Shot("five_again");
  ClickOn(*five->BoardMessageBox->NoButton);
  ASSERT_TRUE(RunUntil([&] { return Printed("five again 2"); }));
  ExpectTheClientRunsOn();
}

// 步步高升: the club three, then the plays until 柳青 wins; 结束.
TEST_F(GameHallLeaveTest, TheCardGameAfterLiuQingWinsOver) {
  SitAtTableOne(5);
  ASSERT_NE(CardGame, nullptr);
  TWyl_Poker& g = *CardGame;
  const uint8_t plays[3] = {3, 16, 4};
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(RunUntil([&] { return g.MyTurn == 1 && g.TableKind == 0 && g.Hands[0].HandCount == 13 - k; }, 800))
        << k;
    if (k == 1) Shot("card_hand");
    g.ClearSelection();
    for (size_t i = 0; i < 13; ++i)
      if (g.Hands[0].Cards[i] == plays[k]) g.Hands[0].Selected[i] = 1;
    g.PlayClick();
    ASSERT_TRUE(RunUntil([&] { return Printed("card play " + std::to_string(plays[k])); })) << k;
  }
  ASSERT_TRUE(RunUntil([] { return CardScoreWindow != nullptr && CardScoreWindow->Visible != 0; }));
  Shot("card_result");
  ClickOn(*CardScoreWindow->Button2);
  ASSERT_TRUE(RunUntil([&] { return Printed("card over"); }));
  ExpectTheClientRunsOn();
}

// 象棋麻将: 摸, the drawn piece thrown, 柳青's discard completes the hand; 结束.
TEST_F(GameHallLeaveTest, ChessMahjongAfterTheWinOver) {
  SitAtTableOne(4);
  ASSERT_NE(ChessMahjongGame, nullptr);
  TWyl_ChessMJ& g = *ChessMahjongGame;
  ASSERT_TRUE(RunUntil([&] { return g.MyTurn == 1; }, 800));
  Shot("mahjong_hand");
  g.DrawClick();
  ASSERT_TRUE(RunUntil([&] { return g.DrawnPiece() != 0; }));
  g.SelectPiece(5);
  ASSERT_TRUE(RunUntil([] { return MahjongScoreWindow != nullptr && MahjongScoreWindow->Visible != 0; }));
  Shot("mahjong_result");
  ClickOn(*MahjongScoreWindow->Button2);
  ASSERT_TRUE(RunUntil([&] { return Printed("chess mahjong over"); }));
  ExpectTheClientRunsOn();
}

// The card tables' buttons stand at y 438 over the control bar's panels: the
// band of the shortcut row begins at y 461 and, while the second message
// window shows (as it does at the start), the clock panel covers x 548 on
// from y 426. The bar takes the mouse only on its own buttons and in its
// row, so a click on a table button reaches the table wherever it lies.
struct CoveredButton {
  int32_t entry;  // the hall's choice entry: 4 象棋麻将, 5 步步高升
  size_t button;  // index among the table's buttons
  int32_t dy;     // the click's height in the button
  const char* name;
};

class CardTableButtonTest : public GameHallLeaveTest, public ::testing::WithParamInterface<CoveredButton> {};

TEST_P(CardTableButtonTest, TakesItsClickUnderTheControlBar) {
  const CoveredButton& c = GetParam();
  SitAtTableOne(c.entry);
  auto* table = dynamic_cast<TWyl_TableGame*>(GameScene->ActivityGame.get());
  ASSERT_NE(table, nullptr);
  ASSERT_LT(c.button, table->Buttons.size());
  ASSERT_TRUE(ControlBar != nullptr && ControlBar->Visible);
  // The hand is dealt (chess mahjong: to the player, with the turn).
  if (c.entry == 4) { ASSERT_TRUE(RunUntil([] { return ChessMahjongGame->MyTurn == 1; }, 800)); }
  if (c.entry == 5) { ASSERT_TRUE(RunUntil([] { return CardGame->State == 3; }, 800)); }
  TB_SGameBtn& b = *table->Buttons[c.button];
  bool clicked = false;
  b.OnClick = [&clicked, table = b.OnClick](int32_t x, int32_t y) {
    clicked = true;
    if (table) table(x, y);
  };
  const int32_t x = b.X + b.Width / 2, y = b.Y + c.dy;
  ClickAt(x, y);
  EXPECT_TRUE(RunUntil([&] { return clicked; }, 50)) << c.name << " at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    UnderTheBar, CardTableButtonTest,
    ::testing::Values(CoveredButton{5, 3, 17, "CardLeaveUnderTheClock"},
                      CoveredButton{5, 2, 17, "CardClearUnderTheClock"},
                      CoveredButton{5, 0, 30, "CardPlayOnItsStripUnderTheBand"},
                      CoveredButton{4, 2, 17, "ChessMahjongLeaveUnderTheClock"},
                      CoveredButton{4, 1, 30, "ChessMahjongDrawOnItsStripUnderTheBand"}),
    [](const ::testing::TestParamInfo<CoveredButton>& info) { return std::string(info.param.name); });

// The house dice: a bet of 100 stands on the table through the role's
// timed update; the result names what the throw took or gave, and the
// money shown is the server's.
TEST_F(GameHallLeaveTest, TheHouseDiceResultNamesWhatTheThrowTookAcrossATimedUpdate) {
  LogIn();
  // The dice keeper's 押骰宝 asks the server for the house table.
  GameSender->SendRecreation(1);
  ASSERT_TRUE(RunUntil([] { return DiceGame != nullptr && DiceGame->DicePhase == 1; }, 300));
  VRN_DiceHandle& dice = *DiceGame;
  const int64_t before = OwnRole->Money;
  const Rect place = dice.Areas[0].Area;
  ClickAt((place.left + place.right) / 2, (place.top + place.bottom) / 2);
  Frames(2);
  ASSERT_TRUE(SharedTextPrompt != nullptr && SharedTextPrompt->Visible);
  for (const char c : std::string("100")) Form1->ForwardInput({InputKind::KeyPress, 0, 0, 0, 0, 0, static_cast<uint8_t>(c)});
  Form1->ForwardInput({InputKind::KeyDown, 13, 0});
  Form1->ForwardInput({InputKind::KeyUp, 13, 0});
  ASSERT_TRUE(RunUntil([&dice] { return dice.TotalBet == 100; }, 20));
  // Eleven seconds at the table: a role update comes meanwhile.
  const size_t lines = lines_.size();
  Frames(550);
  ASSERT_TRUE(std::any_of(lines_.begin() + static_cast<std::ptrdiff_t>(lines), lines_.end(),
                          [](const std::string& l) { return l.rfind("sent type=123", 0) == 0; }));
  EXPECT_EQ(dice.TotalBet, 100);
  EXPECT_EQ(OwnRole->Money, before - 100) << "the bet stays taken";
  ClickAt((dice.ThrowButton.Area.left + dice.ThrowButton.Area.right) / 2,
          (dice.ThrowButton.Area.top + dice.ThrowButton.Area.bottom) / 2);
  std::string thrown;
  ASSERT_TRUE(RunUntil([&] {
    for (const std::string& l : lines_)
      if (l.rfind("dice throw ", 0) == 0) thrown = l;
    return !thrown.empty() && dice.DicePhase >= 2;
  }));
  const int64_t after = std::stoll(thrown.substr(thrown.rfind(' ') + 1));
  EXPECT_EQ(OwnRole->Money, after);
  EXPECT_EQ(dice.ThrowWin, after - before) << thrown;
  EXPECT_TRUE(messages_.empty()) << messages_[0];
}

}  // namespace
