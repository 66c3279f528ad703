// Chess mahjong and the four-player card game with their messages
// (184/186..206, 198 kinds 5 and 6) and the kit they share: the countdown,
// the lit emotion buttons and their hints, the bubbles, the rules of both
// games, what each sends, the result windows and the ways out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/wyl_chessmj.h"
#include "games/wyl_kit.h"
#include "games/wyl_poker.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "service_message_fixture.h"
#include "text/code_tables.h"
#include "ui/b_sgame.h"
#include "ui/wyl_ani.h"

namespace {

// Seats a game in the scene, feeds it server messages and compares what it sends with exact
// request lists. Drain() hands over what was sent since the last call, so a request left undrained
// shows up in a later check. Time passes only where a test moves FrameNow, directly or through
// Frames.
class CardTablesTest : public ServiceMessageTest {
 protected:
  // The set-up message delivers this byte and the tables' own requests repeat it right after their
  // sub number; the closing request 22 and HostEnd() do not carry it.
  static constexpr uint8_t kToken = 7;
  static constexpr int32_t kSecondId = 70002, kThirdId = 70003;

  // Starts from a fixed clock value, so elapsed times depend on the frames alone. The names must
  // be in the roster before a set-up message arrives, because that message brings ids only and the
  // seats are expected to show names.
  CardTablesTest() {
    FrameNow = 500000;
    players.GetByIndex(players.AddPlayer(kOwnId))->SetName("me");
    players.GetByIndex(players.AddPlayer(kSecondId))->SetName("second");
    players.GetByIndex(players.AddPlayer(kThirdId))->SetName("third");
  }
  // A test may end with its table still open. The game is dropped here, in the derived destructor,
  // while the base fixture's scene, players and handler still exist.
  ~CardTablesTest() override {
    scene.ActivityGame.reset();
    scene.ActivityNumber = 0;
  }
  template <class G>
  G& Sit(int32_t number) {
    auto game = std::make_unique<G>();
    G& g = *game;
    // The move changes the owner, not the object's address, so g stays valid for as long as the
    // scene keeps the game. Once a test lets the table close, g dangles and only the globals and
    // scene may be checked.
    scene.ActivityGame = std::move(game);
    scene.ActivityNumber = number;
    scene.SceneKind = 3;
    Drain();
    return g;
  }
  bool Send184(int sub, const std::string& body = {}) { return Send(184, Bt(sub) + body); }
  // Each value is cut to one byte, so wider numbers do not fit here. Req(184, {7, 2}) gives the
  // bytes 98 B8 07 02 in hex.
  static std::string Req(uint8_t sub, std::initializer_list<int> data) {
    std::string m{static_cast<char>(152), static_cast<char>(sub)};
    for (int v : data) m += static_cast<char>(v);
    return m;
  }
  // The last request expected whenever a table closes, after request 22, whichever side ended the
  // game.
  static std::string HostEnd() { return std::string{'\x24', '\x05', '\x01'}; }
  // The four ids in table order with the own player third.
  static std::string Ids() { return I(kFriendId) + I(kSecondId) + I(kOwnId) + I(kThirdId); }
  bool Running() const { return scene.ActivityGame != nullptr; }
  // Frames as the scene runs them: the update, then the drawing.
  void Frames(uint32_t ms, uint32_t step = 20) {
    // The span is rounded up to whole steps: 20 ms is one frame, 3020 ms is 151. The loop stops
    // once the game is gone, so a test may ask for more time than the table has left.
    for (uint32_t t = 0; t < ms && Running(); t += step) {
      FrameNow += step;
      scene.UpdateActivity();
      scene.DrawActivity(frame);
    }
  }
  // A press where the mouse rests for a frame.
  void PressAt(int32_t x, int32_t y) {
    // The hover is cleared and one frame run first, so that the frame finds what lies under the
    // new mouse position before the press uses it. The clock moves on by 20 ms.
    handler.MouseX = x;
    handler.MouseY = y;
    GameHover.hovered = nullptr;
    Frames(20);
    // The scene takes y before x.
    scene.ActivityMouseDown(0, 0, y, x);
  }
  // A press on a picture button: the mouse on it for a frame, the press,
  // and the delayed click.
  void Click(const TB_SGameBtn& b) {
    handler.MouseX = b.X + 2;
    handler.MouseY = b.Y + 2;
    Frames(20);
    scene.ActivityMouseDown(0, 0, handler.MouseY, handler.MouseX);
    // The press alone does nothing yet; the click comes from a later frame, and 300 ms outlasts
    // its delay. The click may close the table and destroy the button, so b is not touched after
    // this.
    Frames(300);
  }
  // The 5000 is the base amount and the 1000 the amount for each 台, as the result window shows: 3台
  // make 5000 + 3 * 1000 = 8000两.
  TWyl_ChessMJ& SetUpChess() {
    TWyl_ChessMJ& g = Sit<TWyl_ChessMJ>(55);
    EXPECT_TRUE(Send184(186, Ids() + I(20) + Bt(1) + I(5000) + I(1000) + Bt(kToken)));
    return g;
  }
  // The price is per card: leaving a hand of 13 at 250 costs 3250.
  TWyl_Poker& SetUpCards(int32_t price = 100) {
    TWyl_Poker& g = Sit<TWyl_Poker>(56);
    EXPECT_TRUE(Send184(199, Ids() + I(20) + Bt(2) + I(price) + Bt(kToken)));
    return g;
  }
  Tgk_PlainPic frame;
};

// ---- the kit ----

TEST_F(CardTablesTest, CountdownDigitsAndItsSteps) {
  // The number is centred on x 300 with digits 55 wide. Two digits start at 300 - 55 = 245, a
  // single one at 300 - 27 = 273, the half width rounded down. Zero, negative values and values of
  // three digits give no digits at all.
  TWyl_Num n(0);
  n.SetBounds(300, 200, 110, 55);
  const struct {
    int32_t value;
    std::vector<TWyl_Num::DigitPlace> digits;
  } shows[] = {{15, {{1, 245, 200}, {5, 300, 200}}}, {9, {{9, 273, 200}}}, {0, {}}, {100, {}}, {-1, {}}};
  for (const auto& c : shows) {
    n.Value = c.value;
    EXPECT_EQ(n.Digits(), c.digits) << c.value;
  }

  int zeros = 0;
  n.OnZero = [&] { ++zeros; };
  // A count started at zero still reports its end, and Running is cleared so that further ticks do
  // not report it again.
  n.Start(0);
  n.Tick();
  n.Tick();
  EXPECT_EQ(zeros, 1) << "OnZero runs once";
  EXPECT_EQ(n.Running, 0);

  // Not ticked for 5.5 s: mode 0 takes the five whole seconds, mode 1 one.
  for (const uint8_t mode : {0, 1}) {
    TWyl_Num c(mode);
    c.Start(15);
    FrameNow += 5500;
    c.Tick();
    EXPECT_EQ(c.Value, mode == 0 ? 10 : 14) << int(mode);
    // In mode 0 this also shows that the half second left over from 5500 ms is dropped: had it
    // been kept, 1500 ms would have passed and the value would be 9.
    FrameNow += 1000;
    c.Tick();
    EXPECT_EQ(c.Value, mode == 0 ? 10 : 14) << "exactly 1000 ms is not more than 1000";
  }
}

TEST_F(CardTablesTest, LitEmotionButtonsClickLateAndHintsStayOnScreen) {
  TWyl_Feeling panel(1);
  panel.SetPosition(700, 400);
  std::vector<int32_t> chosen;
  panel.OnChoose = [&](int32_t code) { chosen.push_back(code); };
  TWyl_GameBtn& first = *panel.Buttons[0];
  EXPECT_EQ(first.X, 703);
  EXPECT_EQ(panel.Buttons[5]->X, 728);
  EXPECT_EQ(panel.Buttons[5]->Y, 429);
  handler.MouseX = 0;
  panel.Render(&handler);
  EXPECT_EQ(first.Frame, 1) << "a lit button shows its right-hand frame off the mouse";
  handler.MouseX = first.X + 5;
  handler.MouseY = first.Y + 5;
  panel.Render(&handler);
  EXPECT_EQ(first.Frame, 0) << "and its left-hand one under it";
  first.MouseDown();
  // The click needs more than 250 ms since the press, and it is Render that runs it: at 250
  // nothing is chosen, at 251 the first button reports code 1. A panel that is not drawn would not
  // report its click.
  FrameNow += 250;
  panel.Render(&handler);
  EXPECT_TRUE(chosen.empty());
  FrameNow += 1;
  panel.Render(&handler);
  EXPECT_EQ(chosen, std::vector<int32_t>{1});

  // "好冷" is 4 bytes: a box 36 wide; near the right edge it ends at 800.
  EXPECT_EQ(TWyl_Feeling::HintBox(790, 400, 20, "好冷"), (Rect{764, 380, 800, 399}));
  // The left edge is x - 8, here 92. The top would be 10 - 20 = -10 and is moved to 0 with the
  // height of 19 kept. In the case before, 790 - 8 + 36 = 818 passes the right edge, so the box is
  // shifted left to end at 800.
  EXPECT_EQ(TWyl_Feeling::HintBox(100, 10, 20, "好冷"), (Rect{92, 0, 128, 19})) << "a top above 0 becomes 0";
  EXPECT_EQ(TWyl_Feeling::HintBox(-50, 10, 20, "好冷").left, 0);
  panel.SetPosition(790, 400);
  handler.MouseX = panel.Buttons[0]->X + 5;
  handler.MouseY = panel.Buttons[0]->Y + 5;
  panel.Render(&handler);
  EXPECT_EQ(panel.LastHint.right, 800);
}

TEST_F(CardTablesTest, BubblesLastTheirDuration) {
  TWyl_Feeling panel(1);
  // Seats and emotions count from 1 here, while Animations counts both from 0, so emotion 9 of
  // seat 2 is Animations[1][8]. Seat 0 and emotion 10 lie outside the ranges and must be ignored.
  panel.ShowEmotion(2, 9);
  panel.ShowEmotion(3, 5);
  panel.ShowEmotion(0, 5);
  panel.ShowEmotion(1, 10);
  EXPECT_FALSE(panel.Showing(1));
  EXPECT_EQ(panel.Animations[1][8]->X, 566 + 27 + 2);
  EXPECT_EQ(panel.Animations[1][8]->Y, 231 - 13);
  // Rendering in small steps lets the bubbles run out as they do in play. The checks fall at 1100
  // and 3100 ms in total, just past the two durations.
  for (uint32_t t = 0; t < 1100; t += 50) {
    FrameNow += 50;
    panel.Render(&handler);
  }
  EXPECT_FALSE(panel.Showing(2)) << "the pass mark is gone after 1000 ms";
  EXPECT_TRUE(panel.Showing(3, 5));
  for (uint32_t t = 0; t < 2000; t += 50) {
    FrameNow += 50;
    panel.Render(&handler);
  }
  EXPECT_FALSE(panel.Showing(3)) << "a picture emotion after 3000 ms";
}

// ---- chess mahjong ----

TEST(ChessMahjongRules, WinningHands) {
  // A win is a run or three of a kind plus a pair: 4 5 6 with 9 9. Pieces 1 and 8 pair with each
  // other, so 4 5 6 1 takes an 8, but 7 and 14 do not, so 7 7 7 7 with 14 loses. A hand with an
  // empty slot, 0, cannot win.
  const struct {
    std::array<uint8_t, 4> hand;
    uint8_t piece;
    bool wins;
  } cases[] = {
      {{4, 5, 6, 9}, 9, true},      {{4, 5, 6, 9}, 10, false},   {{1, 2, 3, 8}, 13, false},
      {{4, 5, 6, 1}, 8, true},      {{7, 7, 7, 12}, 12, true},   {{7, 7, 7, 7}, 14, false},
      {{14, 14, 14, 14}, 14, true}, {{7, 7, 14, 14}, 3, false},  {{11, 12, 13, 7}, 7, true},
      {{4, 5, 6, 4}, 4, false},     {{0, 5, 6, 9}, 9, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TWyl_ChessMJ::IsWinningHand(c.hand, c.piece), c.wins)
        << int(c.hand[0]) << " " << int(c.hand[1]) << " " << int(c.hand[2]) << " " << int(c.hand[3]) << " + "
        << int(c.piece);
}

TEST_F(CardTablesTest, ChessTableSetUpTurnsTheSeatsOrRefusesWithoutTheOwnId) {
  TWyl_ChessMJ& g = Sit<TWyl_ChessMJ>(55);
  // Here 9 stands where the own id should be. Send184 still returns true because the message is
  // complete; the result tells whether it could be read, not whether it took effect.
  ASSERT_TRUE(Send184(186, I(kFriendId) + I(kSecondId) + I(kThirdId) + I(9) + I(20) + Bt(1) + I(5000) + I(1000) +
                               Bt(kToken)));
  EXPECT_EQ(g.Seats[0].Id, 0) << "no own seat: the table stays unset";
  EXPECT_EQ(g.TableToken, 0);
  // The own player is third in the message and becomes seat 0, and the others follow in table
  // order with wrap-around: third is seat 1, friend seat 2, second seat 3.
  ASSERT_TRUE(Send184(186, Ids() + I(20) + Bt(1) + I(5000) + I(1000) + Bt(kToken)));
  EXPECT_EQ(g.Seats[0].Name, "me");
  EXPECT_EQ(g.Seats[1].Name, "third");
  EXPECT_EQ(g.Seats[2].Name, "friend");
  EXPECT_EQ(g.Seats[3].Id, kSecondId);
  EXPECT_EQ(g.TableToken, kToken);
  EXPECT_TRUE(Drain().empty());
  EXPECT_FALSE(Send184(186, Ids())) << "a cut set-up is dropped";
}

TEST_F(CardTablesTest, ChessDealDrawDiscardAndTheWinClaims) {
  TWyl_ChessMJ& g = SetUpChess();
  ASSERT_TRUE(Send184(187));
  // State is 1 during the shuffle, 2 during the deal, 3 in play and 4 once the result is in.
  EXPECT_EQ(g.State, 1);
  // The bound of 100 frames makes a shuffle that never ends fail at the next check instead of
  // hanging the test.
  for (int i = 0; i < 100 && g.State == 1; ++i) Frames(20);
  ASSERT_EQ(g.State, 2) << "the shuffle ran its one pass";
  EXPECT_EQ(g.Wall, 32);
  // One piece every 150 ms (every eighth 20 ms frame), and 98 B7 token once
  // the wall holds 16.
  Frames(160 * 16);
  // Sixteen pieces have gone out, four to each seat. The request that reports the end of the deal
  // comes only in the frames after this.
  EXPECT_EQ(g.Wall, 16);
  EXPECT_TRUE(Drain().empty());
  Frames(200);
  EXPECT_EQ(g.State, 3);
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(183, {kToken})});

  // The pieces arrive unsorted and are kept in ascending order. The fifth slot stays 0 until a
  // piece is drawn.
  ASSERT_TRUE(Send184(190, Bt(9) + Bt(6) + Bt(5) + Bt(4)));
  EXPECT_EQ(g.Hands[0].Pieces, (std::array<uint8_t, 5>{4, 5, 6, 9, 0}));
  // Eat and draw want the own turn.
  g.EatClick();
  EXPECT_TRUE(Drain().empty());
  ASSERT_TRUE(Send184(191, I(kFriendId)));
  // TurnSeat counts from 1 while Seats counts from 0, so friend in Seats[2] has turn 3.
  EXPECT_EQ(g.TurnSeat, 3);
  ASSERT_TRUE(Send184(191, I(kOwnId)));
  EXPECT_EQ(g.MyTurn, 1);
  EXPECT_EQ(g.Countdown->Running, 1);
  Click(*g.Buttons[1]);
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(184, {kToken, 2})});
  ASSERT_TRUE(Send184(193, I(kOwnId) + Bt(2)));
  // The wall shrinks on the server's 193 with action 2. The drawn piece itself comes separately in
  // 194, for the own player alone.
  EXPECT_EQ(g.Wall, 15);
  ASSERT_TRUE(Send184(194, Bt(14)));
  EXPECT_TRUE(Drain().empty()) << "not a winning piece";
  g.EatClick();
  EXPECT_TRUE(Drain().empty()) << "not with a drawn piece";
  // The press on the second own piece discards it.
  const Rect second = g.Hands[0].Slots[1];
  PressAt(second.left + 5, second.top + 5);
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(185, {kToken, 5})});
  EXPECT_EQ(g.MyTurn, 0);
  ASSERT_TRUE(Send184(195, I(kOwnId) + Bt(5)));
  // The 5 is gone and the drawn 14 has moved from the fifth slot into the sorted four, leaving the
  // fifth free for the next draw.
  EXPECT_EQ(g.Hands[0].Pieces, (std::array<uint8_t, 5>{4, 6, 9, 14, 0}));
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(184, {kToken, 6})}) << "the own discard is acknowledged too";

  // Another player's 14 does not complete 4 6 9 14; back to 4 5 6 9.
  g.Hands[0].Pieces = {4, 5, 6, 9, 0};
  // The 9 completes 4 5 6 9, so code 4 claims it in place of the plain acknowledgement 6. Reading
  // stops at the claim: the pile holds the own 5 and this 9, but not friend's 1.
  ASSERT_TRUE(Send184(195, I(kThirdId) + Bt(9) + I(kFriendId) + Bt(1)));
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(184, {kToken, 4})}) << "claimed off-turn; the rest ignored";
  EXPECT_EQ(g.DiscardPile.size(), 2u);
  ASSERT_TRUE(Send184(195, I(kThirdId) + Bt(9)));
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(184, {kToken, 6})}) << "no second claim in the deal";
  ASSERT_TRUE(Send184(195, I(9) + Bt(9)));
  EXPECT_TRUE(Drain().empty()) << "a stranger's discard ends the message";
  // Action 1 eats the last discard, so the pile of 5, 9, 9 drops to two. The eater's fifth slot
  // gets 1 although the piece was a 9: for another seat it only marks that a piece is there.
  ASSERT_TRUE(Send184(193, I(kThirdId) + Bt(1)));
  EXPECT_EQ(g.DiscardPile.size(), 2u);
  EXPECT_EQ(g.Hands[1].Pieces[4], 1) << "the eater holds a fifth";
}

TEST_F(CardTablesTest, ChessPileStopsAtSixteen) {
  TWyl_ChessMJ& g = SetUpChess();
  // Four 1s cannot win with a 2, so each discard read gives one plain acknowledgement and no claim
  // cuts the message short.
  g.Hands[0].Pieces = {1, 1, 1, 1, 0};
  std::string records;
  for (int i = 0; i < 18; ++i) records += I(kFriendId) + Bt(2);
  // The records end in a cut one, yet the message is accepted: reading stops when the pile holds
  // 16, before the cut record is reached.
  ASSERT_TRUE(Send184(195, records + I(kFriendId)));
  EXPECT_EQ(g.DiscardPile.size(), 16u);
  EXPECT_EQ(Drain().size(), 16u);
}

TEST_F(CardTablesTest, ChessCountdownDiscardsTheDrawnPieceOrDraws) {
  TWyl_ChessMJ& g = SetUpChess();
  g.State = 3;
  g.Hands[0].Pieces = {4, 5, 6, 9, 0};
  ASSERT_TRUE(Send184(191, I(kOwnId)));
  // With nothing drawn, the countdown running out sends the draw, action 2. In the next turn a
  // piece has been drawn, and the same timeout discards that piece, 13, instead of choosing from
  // the hand.
  Frames(21000);
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(184, {kToken, 2})});
  ASSERT_TRUE(Send184(191, I(kOwnId)));
  ASSERT_TRUE(Send184(194, Bt(13)));
  Frames(21000);
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(185, {kToken, 13})});
  // A drawn winning piece is claimed as drawn from the wall.
  ASSERT_TRUE(Send184(187));
  // The new deal would begin with its shuffle; the test puts the table straight into play with a
  // hand one piece short of a win.
  g.State = 3;
  g.Hands[0].Pieces = {4, 5, 6, 9, 0};
  ASSERT_TRUE(Send184(191, I(kOwnId)));
  ASSERT_TRUE(Send184(193, I(kOwnId) + Bt(2)));
  // The 9 completes the hand at once. A win on the own draw is claimed with 5, one on another's
  // discard with 4.
  ASSERT_TRUE(Send184(194, Bt(9)));
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(184, {kToken, 5})});
}

TEST_F(CardTablesTest, ChessResultWindowAndItsCountdown) {
  TWyl_ChessMJ& g = SetUpChess();
  // 0x49 has bits 0, 3 and 6 set, and each set bit adds one pattern line. The total is the
  // message's own last byte: the lines add up to 2 + 5 + 1 = 8台, but the window shows the 3 that
  // was sent.
  ASSERT_TRUE(Send184(192, I(kOwnId) + I(kFriendId) + Bt(0x49) + Bt(3)));
  TWyl_ScoreForm& w = *MahjongScoreWindow;
  EXPECT_EQ(w.Visible, 1);
  EXPECT_EQ(w.ResultKind, 2);
  ASSERT_EQ(w.Patterns.size(), 3u);
  EXPECT_EQ(w.Patterns[0].Text, "将帅同国 2台");
  EXPECT_EQ(w.Patterns[1].Text, "五兵连锁 5台");
  EXPECT_EQ(w.Patterns[2].Text, "自    摸 1台");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(w.Patterns[static_cast<size_t>(i)].X, 10);
    EXPECT_EQ(w.Patterns[static_cast<size_t>(i)].Y, 89 + 26 * i);
  }
  EXPECT_EQ(w.TotalLine, "总计:3台 8000两");
  ASSERT_EQ(w.Lines.size(), 2u);
  EXPECT_EQ(w.Lines[0].Text, "me");
  EXPECT_EQ(w.Lines[1].Text, "friend");
  ASSERT_TRUE(Send184(192, I(kOwnId) + I(9) + Bt(0x7F) + Bt(1)));
  EXPECT_EQ(w.ResultKind, 1) << "a discarder not at the table: self-drawn";
  // All seven bits give seven lines in two columns: the first three at x 10, the rest at x 160
  // starting again from the top. Index 6 is therefore the fourth row of the second column.
  EXPECT_EQ(w.Patterns[3].X, 160);
  EXPECT_EQ(w.Patterns[6].Y, 89 + 26 * 3);
  ASSERT_TRUE(Send184(196, I(kFriendId) + Bt(1) + Bt(2) + Bt(3) + Bt(8) + Bt(8)));
  EXPECT_EQ(g.State, 4);
  Drain();
  Frames(14000);
  EXPECT_TRUE(Running());
  Frames(2000);
  // The window closes the table by itself between 14 and 16 seconds. The references g and w dangle
  // from here on, so the checks below use the globals only.
  EXPECT_FALSE(Running());
  EXPECT_EQ(Drain(), (std::vector<std::string>{Req(186, {kToken, 1}), Req(22, {5, 0}), HostEnd()}));
  EXPECT_EQ(ChessMahjongGame, nullptr);
  EXPECT_EQ(MahjongScoreWindow, nullptr);
  EXPECT_EQ(TableConfirmBox, nullptr);
  EXPECT_EQ(TableEmotionPanel, nullptr);
}

TEST_F(CardTablesTest, ChessLeavingAndTheServersEnd) {
  TWyl_ChessMJ& g = SetUpChess();
  Click(*g.Buttons[2]);
  EXPECT_EQ(TableConfirmBox->Visible, 1);
  EXPECT_EQ(LastNotice(), "现在离开会损失一底筹码，选择离开则扣除一底筹码");
  // Button2 only closes the question and sends nothing; Button1 confirms, sends action 3 and ends
  // the game.
  Click(*TableConfirmBox->Button2);
  EXPECT_EQ(TableConfirmBox->Visible, 0);
  EXPECT_TRUE(Drain().empty());
  Click(*g.Buttons[2]);
  Click(*TableConfirmBox->Button1);
  EXPECT_FALSE(Running());
  EXPECT_EQ(Drain(), (std::vector<std::string>{Req(184, {kToken, 3}), Req(22, {5, 0}), HostEnd()}));

  // Action 4 leaves the table first, then the game goes; the rest is not read.
  SetUpChess();
  // The second record would act on a game that the first has just destroyed, so reading must stop
  // after action 4. As the server ended the table, no leave action 3 is sent back.
  ASSERT_TRUE(Send184(193, I(kOwnId) + Bt(4) + I(kOwnId) + Bt(2)));
  EXPECT_FALSE(Running());
  EXPECT_EQ(Drain(), (std::vector<std::string>{Req(22, {5, 0}), HostEnd()}));
  EXPECT_TRUE(Send184(193, I(kOwnId) + Bt(2))) << "nothing runs: nothing happens";
}

TEST_F(CardTablesTest, EmotionsAndPlayersLeaving) {
  TWyl_ChessMJ& g = SetUpChess();
  // The own emotion is shown when it is chosen, not when the server repeats it, so the own record
  // shows nothing and third's 5 behind it is not read.
  ASSERT_TRUE(Send184(197, I(kFriendId) + Bt(3) + I(kOwnId) + Bt(4) + I(kThirdId) + Bt(5)));
  EXPECT_TRUE(TableEmotionPanel->Showing(3, 3));
  EXPECT_FALSE(TableEmotionPanel->Showing(1)) << "the own record ends the message";
  EXPECT_FALSE(TableEmotionPanel->Showing(2));
  g.EmotionChosen(6);
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(187, {kToken, 6})});
  EXPECT_TRUE(TableEmotionPanel->Showing(1, 6));

  // The first byte names the game, 5 for chess mahjong and 6 for cards; the last gives the reason,
  // 1 for too few chips and 2 for leaving. An id found nowhere leaves the name empty, and none of
  // these notices closes the table.
  ASSERT_TRUE(Send184(198, Bt(5) + I(kFriendId) + Bt(1)));
  EXPECT_EQ(LastNotice(), "friend筹码不足，无法进行游戏...");
  ASSERT_TRUE(Send184(198, Bt(6) + I(kSecondId) + Bt(2)));
  EXPECT_EQ(LastNotice(), "second离开游戏") << "the card game is not running: the roster names";
  ASSERT_TRUE(Send184(198, Bt(5) + I(9) + Bt(2)));
  EXPECT_EQ(LastNotice(), "离开游戏");
  EXPECT_TRUE(Running());
}

// ---- the card game ----

TEST(CardGameRules, CombinationsAndWhatBeatsWhat) {
  // Cards: clubs 1..13, diamonds 14..26, hearts 27..39, spades 40..52.
  using C = TWyl_Poker::Combination;
  // Kinds are 1 single, 2 pair, 3 straight, 4 full house, 5 four of a kind with a kicker, 6
  // straight flush. Order ranks the three lowest as 1, then up to the king 11, ace 12 and two 13.
  // Suits run 1 to 4 from clubs to spades: card 44 is 44 - 39, the five of spades, so order 3 and
  // suit 4.
  const struct {
    const char* name;
    std::vector<uint8_t> cards;
    bool valid;
    uint8_t kind;
    int32_t order, suit;
  } kinds[] = {
      {"single three of clubs", {3}, true, 1, 1, 1},
      {"pair of fives, spade key", {31, 44}, true, 2, 3, 4},
      {"no pair", {3, 4}, false, 0, 0, 0},
      {"four aces with a kicker", {1, 14, 27, 40, 5}, true, 5, 12, 1},
      {"four kings with a low kicker", {2, 13, 26, 39, 52}, true, 5, 11, 4},
      {"full house threes over fours", {3, 16, 29, 4, 17}, true, 4, 1, 1},
      {"ten to ace keyed by the ace", {10, 24, 38, 52, 1}, true, 3, 12, 1},
      {"jack to two refused", {11, 25, 39, 1, 2}, false, 0, 0, 0},
      {"ace to five keyed by the five", {1, 15, 29, 43, 5}, true, 3, 3, 1},
      {"two to six keyed by the two", {2, 16, 30, 44, 6}, true, 3, 13, 1},
      {"straight flush", {3, 4, 5, 6, 7}, true, 6, 5, 1},
      {"three cards", {3, 16, 29}, false, 0, 0, 0},
      {"not a card", {0}, false, 0, 0, 0},
  };
  for (const auto& k : kinds) {
    C c;
    ASSERT_EQ(TWyl_Poker::Classify(k.cards, c), k.valid) << k.name;
    if (!k.valid) continue;
    EXPECT_EQ(c.Kind, k.kind) << k.name;
    EXPECT_EQ(c.Order, k.order) << k.name;
    EXPECT_EQ(c.Suit, k.suit) << k.name;
  }
  // The kind, rank and suit after the play describe the table. Kind 0 accepts any lead. Within a
  // kind the rank decides, then the suit, except that a full house of equal rank passes whatever
  // the suit. Four of a kind beats kinds 1 to 4 at any rank, and a straight flush beats those and
  // four of a kind too.
  const struct {
    const char* name;
    C play;
    int32_t kind, rank, suit;
    bool allowed;
  } table[] = {
      {"free lead", {3, 5, 1}, 0, 9, 3, true},
      {"higher-suited two on a two", {1, 13, 4}, 1, 13, 2, true},
      {"lower-suited two on a two", {1, 13, 1}, 1, 13, 2, false},
      {"pair on a single", {2, 13, 4}, 1, 13, 2, false},
      {"four of a kind on a single two", {5, 1, 1}, 1, 13, 2, true},
      {"straight flush on a single two", {6, 1, 1}, 1, 13, 2, true},
      {"four of a kind on a full house", {5, 1, 1}, 4, 12, 1, true},
      {"four of a kind on a straight", {5, 1, 1}, 3, 12, 1, true},
      {"four of a kind on a pair", {5, 1, 1}, 2, 13, 4, true},
      {"four of a kind on a straight flush", {5, 12, 1}, 6, 1, 1, false},
      {"lower four of a kind", {5, 2, 1}, 5, 3, 1, false},
      {"straight flush on four of a kind", {6, 1, 1}, 5, 12, 1, true},
      {"lower-suited straight flush of one key", {6, 5, 1}, 6, 5, 2, false},
      {"full house: the rank decides", {4, 5, 1}, 4, 5, 4, true},
      {"pair of fives with the spade over the heart", {2, 3, 4}, 2, 3, 3, true},
      {"table kind without a rank", {2, 1, 1}, 2, 0, 0, true},
  };
  for (const auto& t : table)
    EXPECT_EQ(TWyl_Poker::Beats(t.play, t.kind, t.rank, t.suit), t.allowed) << t.name;
}

TEST_F(CardTablesTest, CardPlaysFromTheHand) {
  TWyl_Poker& g = SetUpCards();
  // 3 of clubs, 3 of diamonds, 4 of clubs, 5 and 6 of clubs, 7 8 9 of clubs...
  ASSERT_TRUE(Send184(202, Bt(7) + Bt(3) + Bt(16) + Bt(4) + Bt(5) + Bt(6) + Bt(7) + Bt(8) + Bt(9) + Bt(10) + Bt(11) +
                               Bt(12) + Bt(13) + Bt(1)));
  EXPECT_EQ(g.State, 5);
  EXPECT_EQ(g.DealStartSeat, 3) << "cut card 7 moves the start two seats";
  EXPECT_EQ(g.Hands[0].Cards[0], 1) << "ace first";
  EXPECT_EQ(g.Hands[0].Cards[1], 3);
  EXPECT_EQ(g.Hands[0].Cards[2], 16) << "the diamond after the club of one rank";
  ASSERT_TRUE(Send184(200, Bt(2)));
  // Sets the flags directly instead of pressing on cards. It matches by card number, so the order
  // given does not matter, and a card no longer in the hand is silently skipped.
  const auto select = [&](std::initializer_list<uint8_t> cards) {
    g.ClearSelection();
    for (uint8_t c : cards)
      for (size_t i = 0; i < 13; ++i)
        if (g.Hands[0].Cards[i] == c) g.Hands[0].Selected[i] = 1;
  };
  select({3});
  g.PlayClick();
  EXPECT_TRUE(Drain().empty()) << "not the own turn";
  ASSERT_TRUE(Send184(203, I(kOwnId)));
  select({4});
  g.PlayClick();
  EXPECT_EQ(LastNotice(), "要先出梅花3");
  EXPECT_EQ(g.Hands[0].Selected[3], 0) << "the selection is cleared";
  // Three cards, and six below, can form no combination at all and bring the notice. Two cards
  // such as 3 and 4 are a possible count but no pair, and that case stays silent and keeps the
  // selection.
  select({3, 16, 4});
  g.PlayClick();
  EXPECT_EQ(LastNotice(), "错误牌组");
  select({3, 16, 4, 5, 6, 7});
  g.PlayClick();
  EXPECT_EQ(LastNotice(), "错误牌组");
  EXPECT_TRUE(Drain().empty());
  select({3, 4});
  g.PlayClick();
  EXPECT_TRUE(Drain().empty()) << "no combination: nothing, the selection stays";
  EXPECT_EQ(g.Hands[0].Selected[1], 1);
  select({3, 16});
  g.PlayClick();
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(190, {kToken, 1, 2, 3, 16})});

  // The play shows: the cards leave the hand, and it is acknowledged.
  ASSERT_TRUE(Send184(205, I(kOwnId) + Bt(2) + Bt(0) + Bt(1) + Bt(2) + Bt(3) + Bt(16)));
  // Two of 13 cards have gone and the rest slide left, so the 4 takes index 1 behind the ace and
  // the freed places at the end become 0.
  EXPECT_EQ(g.Hands[0].HandCount, 11);
  EXPECT_EQ(g.Hands[0].Cards[1], 4);
  EXPECT_EQ(g.Hands[0].Cards[11], 0);
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(190, {kToken, 4})});
  // Three passes: the own turn leads anew.
  for (const int32_t id : {kThirdId, kFriendId, kSecondId}) {
    ASSERT_TRUE(Send184(205, I(id) + Bt(7) + Bt(0) + Bt(0) + Bt(0)));
    EXPECT_EQ(Drain(), std::vector<std::string>{Req(190, {kToken, 4})});
  }
  EXPECT_EQ(g.TableKind, 2) << "the table still shows the pair";
  ASSERT_TRUE(Send184(203, I(kOwnId)));
  // The table is opened only when the turn comes back after three passes. Without this the single
  // ace below would be refused, as a single does not beat a pair.
  EXPECT_EQ(g.TableKind, 0);
  select({1});
  g.PlayClick();
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(190, {kToken, 1, 1, 1})});

  // A play of a player not at the table is ignored.
  ASSERT_TRUE(Send184(205, I(9) + Bt(1) + Bt(0) + Bt(13) + Bt(4) + Bt(2)));
  EXPECT_TRUE(Drain().empty());
  EXPECT_FALSE(Send184(205, I(kFriendId) + Bt(1) + Bt(0) + Bt(13) + Bt(4) + Bt(60))) << "not a card";
}

TEST_F(CardTablesTest, CardLastCardsAndTheCountdown) {
  TWyl_Poker& g = SetUpCards();
  g.State = 3;
  g.Hands[0].Cards = {};
  // Both cards are threes, so the suit decides: the diamond is lower than the heart, though it
  // comes second in the hand.
  g.Hands[0].Cards[0] = 29;  // 3 of hearts
  g.Hands[0].Cards[1] = 16;  // 3 of diamonds
  g.Hands[0].HandCount = 2;
  ASSERT_TRUE(Send184(203, I(kOwnId)));
  Frames(21000);
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(190, {kToken, 1, 1, 16})}) << "the own lead plays the lowest card";
  g.Hands[0].Cards = {};
  // Twos rank above aces, so the lowest of these four is an ace, and of the two aces the club.
  g.Hands[0].Cards[0] = 1;
  g.Hands[0].Cards[1] = 40;
  g.Hands[0].Cards[2] = 15;
  g.Hands[0].Cards[3] = 2;
  ASSERT_TRUE(Send184(203, I(kOwnId)));
  Frames(21000);
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(190, {kToken, 1, 1, 1})}) << "the ace of clubs";
  // Friend leads a single seven, order 5. The hand holds aces that would beat it, but the timeout
  // passes and does not look for a higher card.
  ASSERT_TRUE(Send184(205, I(kFriendId) + Bt(1) + Bt(0) + Bt(5) + Bt(1) + Bt(7)));
  Drain();
  ASSERT_TRUE(Send184(203, I(kOwnId)));
  Frames(21000);
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(190, {kToken, 2})}) << "another's play: pass";

  // The own last card: acknowledged with 5.
  g.Hands[0].Cards = {};
  g.Hands[0].Cards[0] = 2;
  g.Hands[0].HandCount = 1;
  // Code 5 takes the place of the usual acknowledgement 4 when the play empties the hand.
  ASSERT_TRUE(Send184(205, I(kOwnId) + Bt(1) + Bt(0) + Bt(13) + Bt(1) + Bt(2)));
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(190, {kToken, 5})});

  // The own pass mark refuses an emotion for its second.
  ASSERT_TRUE(Send184(205, I(kOwnId) + Bt(7) + Bt(0) + Bt(0) + Bt(0)));
  Drain();
  // Choosing an emotion is ignored while the own pass mark is up, so nothing is sent until its
  // 1000 ms are over.
  g.EmotionChosen(2);
  EXPECT_TRUE(Drain().empty());
  Frames(1100);
  g.EmotionChosen(2);
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(192, {kToken, 2})});
}

TEST_F(CardTablesTest, CardDealRunsTheUpdateTwiceAFrame) {
  TWyl_Poker& g = SetUpCards();
  ASSERT_TRUE(Send184(200, Bt(1)));
  EXPECT_EQ(g.State, 1);
  Frames(2500);
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(189, {kToken, 1})}) << "the shuffle ended";
  std::string deal = Bt(1);
  for (int c = 1; c <= 13; ++c) deal += Bt(c);
  ASSERT_TRUE(Send184(202, deal));
  Frames(3020);
  ASSERT_EQ(g.State, 2);
  // Measured in the middle of the deal: one 20 ms frame must take two cards off the deck, one for
  // each of its two updates.
  const int32_t left = g.DeckLeft;
  Frames(20);
  EXPECT_EQ(g.DeckLeft, left - 2);
  Frames(600);
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(189, {kToken, 2})}) << "once per deal";
  Frames(200);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(CardTablesTest, CardResultLeavingAndTheEnd) {
  TWyl_Poker& g = SetUpCards(250);
  Click(*g.Buttons[3]);
  EXPECT_EQ(LastNotice(), "现在离开会损失3250两");
  EXPECT_EQ(TableConfirmBox->Visible, 1);
  Click(*TableConfirmBox->Button2);

  // The winner comes first with the sum, then the losers with cards left, a doubling byte and
  // their loss: 500 + 300 + 100 = 900. Friend, the winner, sits in Seats[2], so DealStartSeat
  // becomes 3.
  ASSERT_TRUE(Send184(204, I(kFriendId) + I(900) + I(kOwnId) + Bt(5) + Bt(4) + I(500) + I(kSecondId) + Bt(13) +
                               Bt(8) + I(300) + I(kThirdId) + Bt(1) + Bt(0) + I(100) + I(kThirdId) + Bt(1) + Bt(0) +
                               I(100)));
  TWyl_PScoreForm& w = *CardScoreWindow;
  EXPECT_EQ(g.State, 4);
  EXPECT_EQ(g.DealStartSeat, 3);
  EXPECT_EQ(w.Lines[0].Text, "friend");
  EXPECT_EQ(w.Lines[1].Text, "获胜");
  // Every Chinese character of the window is one the glyph set can draw:
  // a GB2312 code, which the traditional glyphs show as 獲勝, 剩余 ...
  for (const auto& line : w.Lines)
    for (size_t i = 0; i < line.Text.size(); ++i) {
      const auto lead = static_cast<uint8_t>(line.Text[i]);
      // ASCII bytes stand alone; a byte from 0x80 up opens a two-byte character. The extra step at
      // the end of the loop skips the second byte, which would otherwise be taken for a new lead
      // byte.
      if (lead < 0x80) continue;
      ASSERT_LT(i + 1, line.Text.size()) << line.Text;
      EXPECT_TRUE(IsGbChar(lead, static_cast<uint8_t>(line.Text[i + 1]))) << line.Text;
      ++i;
    }
  EXPECT_EQ(w.Lines[2].Text, "me");
  EXPECT_EQ(w.Lines[3].Text, "剩余5张");
  EXPECT_EQ(w.Lines[7].Text, "剩余1张");
  EXPECT_EQ(w.Texts2[0], "        +900");
  EXPECT_EQ(w.Texts2[2], "        -300");
  // Each count is the power of two in the loser's doubling byte: 4 gives 2, 8 gives 3, and 0 gives
  // none.
  EXPECT_EQ(w.DoublingCounts, (std::array<int32_t, 3>{2, 3, 0}));
  Frames(16000);
  EXPECT_FALSE(Running());
  EXPECT_EQ(Drain(), (std::vector<std::string>{Req(191, {kToken, 1}), Req(22, {5, 0}), HostEnd()}));
  EXPECT_EQ(CardGame, nullptr);
  EXPECT_EQ(CardScoreWindow, nullptr);

  // The server's end: the table is left first, then the game goes.
  SetUpCards();
  // In message 200 the value 1 starts a shuffle, while 3 closes the table. Since the server ended
  // it, no leave request 190 with action 3 is sent.
  ASSERT_TRUE(Send184(200, Bt(3)));
  EXPECT_FALSE(Running());
  EXPECT_EQ(Drain(), (std::vector<std::string>{Req(22, {5, 0}), HostEnd()}));

  // Leaving by the question.
  TWyl_Poker& again = SetUpCards();
  Click(*again.Buttons[3]);
  Click(*TableConfirmBox->Button1);
  EXPECT_FALSE(Running());
  EXPECT_EQ(Drain(), (std::vector<std::string>{Req(190, {kToken, 3}), Req(22, {5, 0}), HostEnd()}));
}

TEST_F(CardTablesTest, CardSelectionByPressWithTheWiderLastStrip) {
  TWyl_Poker& g = SetUpCards();
  g.State = 3;
  for (size_t i = 0; i < 13; ++i) g.Hands[0].Cards[i] = static_cast<uint8_t>(i + 1);
  const Rect last = g.Hands[0].Slots[12];
  // A point 40 pixels past the last slot's right edge still selects the last card, so its press
  // area is wider than the strip kept in Slots.
  PressAt(last.right + 40, last.top + 5);
  EXPECT_EQ(g.Hands[0].Selected[12], 1);
  const Rect first = g.Hands[0].Slots[0];
  PressAt(first.left + 3, first.top + 5);
  EXPECT_EQ(g.Hands[0].Selected[0], 1);
  // A second press on the same card takes the selection back.
  PressAt(first.left + 3, first.top + 5);
  EXPECT_EQ(g.Hands[0].Selected[0], 0);
}

}  // namespace
