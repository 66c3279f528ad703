// Cases for the four-seat chess-piece table, the shark race hall and its
// room window, and the two lobby board games (Go, five-in-a-row), beyond
// their own tests: figure ranges, the table's piece places, drawn deals,
// eaten wins, a new deal's reset, the hall's defaults and cancelled
// openings, the room's ready count and ways out, the ko point's checks,
// the result questions of both board games, and the mahjong rules and
// table: patterns, pointless wins, chow picks, ignored messages, kongs,
// the result panel and the start press.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "chars/gk_role.h"
#include "games/casino/wyl_sharkmenu.h"
#include "games/casino/wyl_sharkracemenu.h"
#include "games/dov_mj.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "support/link_queues.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_messageform.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/wyl_selectform.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

#include "games/tb_gobang.h"
#include "games/tb_gogame.h"
#include "games/wyl_chessmj.h"
#include "games/wyl_kit.h"
#include "shark_hall_fixture.h"
#include "platform/random.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "stage/service_message_fixture.h"
#include "ui/b_sgame.h"

namespace {

// Common ground for the chess-piece, Go, five-in-a-row and mahjong table cases. The own player and
// the friend hold the two table seats, so in the two-seat board games seat 1 is the own one and
// seat 2 the opponent's. A test sits down with Sit, feeds messages through Send184 and compares
// what Drain returns with the expected requests.
class BoardCasesTest : public ServiceMessageTest {
 protected:
  static constexpr uint8_t kToken = 7, kTable = 9;
  static constexpr int32_t kSecondId = 70002, kThirdId = 70003;

  BoardCasesTest() {
    // The clock is set by hand, so timers move only when a test changes FrameNow.
    FrameNow = 500000;
    players.GetByIndex(players.AddPlayer(kOwnId))->SetName("me");
    players.GetByIndex(players.AddPlayer(kSecondId))->SetName("second");
    players.GetByIndex(players.AddPlayer(kThirdId))->SetName("third");
    scene.TableNumber = kTable;
    scene.TableTimeSetting = 10;
    scene.TableSeatIds = {kOwnId, kFriendId};
  }
  // The scene outlives each test's game, so the game, its number and the seats are taken out again
  // here. Otherwise the next test would start at an occupied table.
  ~BoardCasesTest() override {
    scene.ActivityGame.reset();
    scene.ActivityNumber = 0;
    scene.TableSeatIds.clear();
  }
  template <class G>
  G& Sit(int32_t number) {
    // The reference is taken before the pointer moves into the scene, which then owns the game. It
    // holds only while scene.ActivityGame keeps that game: after a message that leaves the table,
    // a test may ask Running() but must not touch the reference.
    auto game = std::make_unique<G>();
    G& g = *game;
    scene.ActivityGame = std::move(game);
    scene.ActivityNumber = number;
    scene.SceneKind = 3;
    // Drops whatever sitting down queued, so the first Drain of a test shows only the answers to
    // its own steps.
    Drain();
    return g;
  }
  // The sub-number travels as one byte in front of the body, and the result is what Send reports
  // for the message. Tests with a deliberately short body leave that result unchecked.
  bool Send184(int sub, const std::string& body = {}) { return Send(184, Bt(sub) + body); }
  // Builds an expected request: byte 152, the sub-number, then each value as a single byte. Values
  // above 255 would be cut by the cast, so ids and amounts cannot be passed here.
  static std::string Req(uint8_t sub, std::initializer_list<int> data) {
    std::string m{static_cast<char>(152), static_cast<char>(sub)};
    for (int v : data) m += static_cast<char>(v);
    return m;
  }
  // Table order with the own player third: own seat 1, third 2, friend 3,
  // second 4.
  static std::string Ids() { return I(kFriendId) + I(kSecondId) + I(kOwnId) + I(kThirdId); }
  // Message 186 seats the four players, turned so that the own one comes first. The own id is
  // third in the message, so the fourth id becomes seat 2 and the count wraps: the first id is
  // seat 3, the second is seat 4. The closing kToken byte is the one the game puts first in its
  // requests.
  TWyl_ChessMJ& SetUpChess() {
    TWyl_ChessMJ& g = Sit<TWyl_ChessMJ>(55);
    EXPECT_TRUE(Send184(186, Ids() + I(20) + Bt(1) + I(5000) + I(1000) + Bt(kToken)));
    return g;
  }
  // Joins the lines without a separator, so an expected text does not depend on where the box
  // wraps it. The lines of an earlier question must be cleared first, or they would be part of the
  // result.
  static std::string BoxText(const TB_BoardGame& g) {
    std::string t;
    for (const auto& line : g.BoardMessageBox->Lines) t += line.text;
    return t;
  }
  // Presses 10 pixels inside the point's own rectangle, so the test follows PointRect and holds no
  // pixel positions of the board.
  static void PressPoint(TB_BoardGame& g, int32_t x, int32_t y) {
    const Rect r = TB_BoardGame::PointRect(x, y);
    g.MouseDown(0, r.left + 10, r.top + 10);
  }
  bool Running() const { return scene.ActivityGame != nullptr; }
  Tgk_PlainPic frame;
};

// ---- the chess-piece table ----

TEST(ChessTableFigures, FigureBytesByTheirFourRanges) {
  // Both edges of each range and their neighbours are checked. Bytes 1 to 4 keep their value, 11
  // to 14 lose 1 (14 gives 13), 128 to 132 lose 123 (132 gives 9) and 138 to 142 lose 124 (142
  // gives 18). The tested bytes outside these ranges give 0.
  const struct {
    int byte, index;
  } cases[] = {{0, 0},   {1, 1},   {4, 4},   {5, 0},   {10, 0},  {11, 10}, {14, 13}, {15, 0},
               {127, 0}, {128, 5}, {132, 9}, {133, 0}, {137, 0}, {138, 14}, {142, 18}, {143, 0}, {255, 0}};
  // The byte is kept as an int in the table so that a failure prints it as a number, not as a
  // character.
  for (const auto& c : cases) {
    EXPECT_EQ(TWyl_TableGame::FigureIndex(static_cast<uint8_t>(c.byte)), c.index) << c.byte;
  }
}

TEST_F(BoardCasesTest, ChessPiecePlacesPerSeat) {
  TWyl_ChessMJ& g = SetUpChess();
  // Relative corners of slot j (0..3) and of the extra slot, from each
  // seat's point; the origin is (265, 0).
  struct Seat {
    // The seat's point, to which the offsets below are added.
    int sx, sy;
    int dx0, dy0, stepx, stepy, ex, ey;
  };
  // Seat 1 runs left to right: slot 1 is at x 265 + 83 + 80 = 428, slot 4 at 428 + 3 * 45 = 563,
  // and the extra slot at 265 + 83 + 278 = 626. Seat 2 climbs in steps of 47 from y 264, seat 3
  // runs right to left from x 575, and seat 4 goes down from y 147.
  const Seat seats[] = {{83, 383, 80, 3, 45, 0, 278, 3},
                        {453, 320, 0, -56, 0, -47, 0, -262},
                        {381, 11, -71, 27, -45, 0, -269, 27},
                        {9, 39, 28, 108, 0, 47, 28, 314}};
  for (int s = 0; s < 4; ++s) {
    const Seat& p = seats[s];
    // Slots 0 to 3 follow the step; slot 4 has its own offset because a gap sets the drawn piece
    // apart from the hand.
    for (int j = 0; j < 5; ++j) {
      const Rect r = g.Hands[static_cast<size_t>(s)].Slots[static_cast<size_t>(j)];
      const int x = 265 + p.sx + (j < 4 ? p.dx0 + p.stepx * j : p.ex);
      const int y = p.sy + (j < 4 ? p.dy0 + p.stepy * j : p.ey);
      EXPECT_EQ(r.left, x) << "seat " << s + 1 << " slot " << j + 1;
      EXPECT_EQ(r.top, y) << "seat " << s + 1 << " slot " << j + 1;
      // The size is the same for all four seats, so the pieces at the sides are not turned.
      EXPECT_EQ(r.Width(), 45) << "seat " << s + 1 << " slot " << j + 1;
      EXPECT_EQ(r.Height(), 47) << "seat " << s + 1 << " slot " << j + 1;
    }
  }
}

TEST_F(BoardCasesTest, ChessMouseLiftsTheOwnPieceAndLowersItWhenLeft) {
  TWyl_ChessMJ& g = SetUpChess();
  // A copy of the resting place, since the game moves the slot's rectangle itself when it lifts
  // the piece.
  const Rect first = g.Hands[0].Slots[0];
  g.MouseMove(first.left + 5, first.top + 20);
  // Lifted is the flag and LiftedSlot the place, counted from 1, while Slots is indexed from 0.
  EXPECT_EQ(g.Lifted, 1);
  EXPECT_EQ(g.LiftedSlot, 1);
  EXPECT_EQ(g.Hands[0].Slots[0].top, first.top - 10);
  // Still inside the raised rectangle (near its top): nothing changes.
  g.MouseMove(first.left + 5, first.top - 8);
  EXPECT_EQ(g.Hands[0].Slots[0].top, first.top - 10);
  // 30 above the resting top is also above the raised top, which is only 10 higher, so the piece
  // drops back to exactly where it was.
  g.MouseMove(first.left + 5, first.top - 30);
  EXPECT_EQ(g.Lifted, 0);
  EXPECT_EQ(g.Hands[0].Slots[0].top, first.top);
  // The drawn piece's place lifts as slot 5.
  const Rect extra = g.Hands[0].Slots[4];
  // No deal has been sent in this test, so lifting goes by the place under the mouse and not by
  // whether a piece lies there.
  g.MouseMove(extra.left + 5, extra.top + 20);
  EXPECT_EQ(g.LiftedSlot, 5);
  EXPECT_EQ(g.Hands[0].Slots[4].top, extra.top - 10);
}

TEST_F(BoardCasesTest, ChessDealerChipsAndStrangers) {
  TWyl_ChessMJ& g = SetUpChess();
  ASSERT_TRUE(Send184(188, I(kFriendId)));
  // The friend is first in the message's order and so sits at seat 3, as SetUpChess turns the
  // table.
  EXPECT_EQ(g.DealerSeat, 3);
  ASSERT_TRUE(Send184(188, I(4444)));
  EXPECT_EQ(g.DealerSeat, 0) << "a player not at the table is no dealer";
  // The message is a run of id and amount pairs in any seat order: here seat 1 and then seat 2,
  // kept as text. An amount of 0 is shown as "0", not as an empty string.
  ASSERT_TRUE(Send184(189, I(kOwnId) + I(12345) + I(kThirdId) + I(0)));
  EXPECT_EQ(g.Seats[0].Chips, "12345");
  EXPECT_EQ(g.Seats[1].Chips, "0");
  // A stranger's draw or eat only touches the wall or the pile.
  g.Wall = 16;
  g.DiscardPile = {3, 9};
  g.LastDiscard = 9;
  // Two records of id and kind in one message. Kind 2 is a draw and takes the wall from 16 to 15;
  // kind 1 is an eat and takes the last piece, 9, off the pile, leaving 3.
  ASSERT_TRUE(Send184(193, I(4444) + Bt(2) + I(4444) + Bt(1)));
  EXPECT_EQ(g.Wall, 15);
  EXPECT_EQ(g.DiscardPile, std::vector<uint8_t>{3});
  EXPECT_EQ(g.LastDiscard, 0);
  // Index 4 of Pieces is the place of the drawn piece. It stays 0 in each of the other seats,
  // since the unknown id matches none of them.
  for (int s = 1; s < 4; ++s) {
    EXPECT_EQ(g.Hands[static_cast<size_t>(s)].Pieces[4], 0) << s + 1;
  }
  // A stranger's reveal ends the message.
  ASSERT_TRUE(Send184(196, I(4444) + Bt(1) + Bt(2) + Bt(3) + Bt(4) + Bt(5) + I(kThirdId) + Bt(1) + Bt(2) + Bt(3) +
                               Bt(4) + Bt(5)));
  // The third player's record was well formed but stood behind the stranger's, so it was not read
  // and State did not move on. Sent alone just below, the same record fills the hand and sets
  // State to 4.
  EXPECT_EQ(g.Hands[1].Pieces[0], 0);
  EXPECT_NE(g.State, 4);
  ASSERT_TRUE(Send184(196, I(kThirdId) + Bt(1) + Bt(2) + Bt(3) + Bt(4) + Bt(5)));
  EXPECT_EQ(g.Hands[1].Pieces, (std::array<uint8_t, 5>{1, 2, 3, 4, 5}));
  EXPECT_EQ(g.State, 4);
}

TEST_F(BoardCasesTest, ChessHandSortsAndAPressWithoutADrawnPieceOnlyMarks) {
  TWyl_ChessMJ& g = SetUpChess();
  // The four pieces arrive unsorted and are put in ascending order, equal ones side by side. The
  // fifth place stays 0 until a piece is drawn.
  ASSERT_TRUE(Send184(190, Bt(14) + Bt(2) + Bt(9) + Bt(2)));
  EXPECT_EQ(g.State, 3);
  EXPECT_EQ(g.Hands[0].Pieces, (std::array<uint8_t, 5>{2, 2, 9, 14, 0}));
  g.SelectPiece(2);
  EXPECT_EQ(g.Selected, 0) << "not the own turn";
  ASSERT_TRUE(Send184(191, I(kOwnId)));
  // Clears anything the turn message may have queued, so that the emptiness checked below concerns
  // the press alone.
  Drain();
  g.SelectPiece(2);
  EXPECT_EQ(g.Selected, 2);
  // A press on a hand piece without a drawn piece keeps the turn, so the player can still draw or
  // eat afterwards.
  EXPECT_EQ(g.MyTurn, 1);
  EXPECT_TRUE(Drain().empty()) << "no drawn piece: nothing to discard";
  // DrawnPiece returns a reference, so the test can lay a piece there without a message.
  g.DrawnPiece() = 7;
  g.SelectPiece(5);
  // The request carries the value of the piece, 7, and not its slot, 5. Sending it ends the own
  // turn at once, without waiting for the server's echo, which is what stops a second discard just
  // below.
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(185, {kToken, 7})});
  EXPECT_EQ(g.MyTurn, 0);
  g.SelectPiece(1);
  EXPECT_TRUE(Drain().empty()) << "the turn is over";
}

TEST_F(BoardCasesTest, ChessAnEatenWinningPieceClaimsAsADiscard) {
  TWyl_ChessMJ& g = SetUpChess();
  g.State = 3;
  // With 4, 5, 6 and a single 9 in hand, another 9 completes the hand; the 13 discarded next does
  // not.
  g.Hands[0].Pieces = {4, 5, 6, 9, 0};
  ASSERT_TRUE(Send184(195, I(kThirdId) + Bt(13)));
  // A discard that completes nothing is answered with code 6. The next test gets code 4 for a 9
  // discarded to the same hand.
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(184, {kToken, 6})});
  ASSERT_TRUE(Send184(191, I(kOwnId)));
  g.EatClick();
  // The click only asks to eat. The pile and the hand change when the server confirms with message
  // 193.
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(184, {kToken, 1})});
  // This must come before message 194: it tells the game that the piece about to arrive was eaten,
  // and the claim's code depends on that.
  ASSERT_TRUE(Send184(193, I(kOwnId) + Bt(1)));
  EXPECT_TRUE(g.DiscardPile.empty()) << "the eaten piece leaves the pile";
  EXPECT_EQ(g.LastDiscard, 0);
  ASSERT_TRUE(Send184(194, Bt(9)));
  // The piece taken is the one named in message 194. The test sends 9 although 13 was on the pile,
  // which shows that the value does not come from the pile.
  EXPECT_EQ(g.DrawnPiece(), 9);
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(184, {kToken, 4})}) << "eaten, not drawn from the wall";
  // This flag is what keeps the repeated message below from sending a second claim.
  EXPECT_EQ(g.WinClaimed, 1);
  ASSERT_TRUE(Send184(194, Bt(9)));
  EXPECT_TRUE(Drain().empty()) << "one claim a deal";
}

TEST_F(BoardCasesTest, ChessANewDealClearsTheClaimThePileAndTheTurn) {
  TWyl_ChessMJ& g = SetUpChess();
  g.State = 3;
  g.Hands[0].Pieces = {4, 5, 6, 9, 0};
  // The turn, the pile and the claim are all set first, so that each reset checked after message
  // 187 has something to clear.
  ASSERT_TRUE(Send184(191, I(kOwnId)));
  ASSERT_TRUE(Send184(195, I(kThirdId) + Bt(9)));
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(184, {kToken, 4})});
  ASSERT_TRUE(Send184(187));
  EXPECT_EQ(g.State, 1);
  EXPECT_EQ(g.WinClaimed, 0);
  EXPECT_TRUE(g.DiscardPile.empty());
  EXPECT_EQ(g.Wall, 16);
  EXPECT_EQ(g.MyTurn, 0);
  EXPECT_EQ(g.TurnSeat, 0);
  EXPECT_EQ(g.LastDiscard, 0);
  EXPECT_EQ(g.Hands[0].Pieces, (std::array<uint8_t, 5>{}));
  // The reset emptied the hand, so it is laid again. State is still the 1 that message 187 set,
  // and the claim goes out all the same.
  g.Hands[0].Pieces = {4, 5, 6, 9, 0};
  ASSERT_TRUE(Send184(195, I(kThirdId) + Bt(9)));
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(184, {kToken, 4})}) << "the next deal may claim again";
}

TEST_F(BoardCasesTest, ChessADrawnDealAndPlayingAgain) {
  TWyl_ChessMJ& g = SetUpChess();
  g.State = 3;
  g.Wall = 10;
  // Kind 3 ends the deal as drawn. The record behind it is a draw, which would take the wall from
  // 10 to 9 if it were read.
  ASSERT_TRUE(Send184(193, I(kOwnId) + Bt(3) + I(kThirdId) + Bt(2)));
  ASSERT_NE(MahjongScoreWindow, nullptr);
  TWyl_ScoreForm& w = *MahjongScoreWindow;
  EXPECT_EQ(w.Visible, 1);
  // A drawn deal has no winner, so the window opens with result kind 3 and no pattern lines.
  EXPECT_EQ(w.ResultKind, 3);
  EXPECT_TRUE(w.Patterns.empty());
  EXPECT_EQ(g.Wall, 10) << "the rest of the message is ignored";
  // Playing again hides the window but does not destroy it, so w can still be read below. The game
  // stays at the table in State 5.
  w.PlayAgain();
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(186, {kToken, 2})});
  EXPECT_EQ(w.Visible, 0);
  EXPECT_EQ(g.State, 5);
  EXPECT_TRUE(Running());
}

TEST(ChessScoreLines, PatternsFillTheLeftColumnThenTheRight) {
  TWyl_ScoreForm w;
  // The total is the count times TaiAmount plus BaseAmount. Both must be set before ShowResult,
  // which builds the line.
  w.TaiAmount = 100;
  w.BaseAmount = 50;
  // All seven low bits of 0x7F are set, one for each pattern.
  w.ShowResult(1, 12, 0x7F);
  ASSERT_EQ(w.Patterns.size(), 7u);
  const char* texts[] = {"将帅同国 2台", "清 一 色 1台", "五卒连锁 5台", "五兵连锁 5台",
                         "海底捞月 1台", "天    胡 2台", "自    摸 1台"};
  // The left column at x 10 takes the first three lines and the right one at x 160 the other four.
  // Lines are 26 apart, starting at y 89 in both columns.
  const int xs[] = {10, 10, 10, 160, 160, 160, 160};
  const int ys[] = {89, 115, 141, 89, 115, 141, 167};
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(w.Patterns[i].Text, texts[i]) << i;
    EXPECT_EQ(w.Patterns[i].X, xs[i]) << i;
    EXPECT_EQ(w.Patterns[i].Y, ys[i]) << i;
    EXPECT_EQ(w.Patterns[i].Width, 300) << i;
    EXPECT_EQ(w.Patterns[i].LineHeight, 26) << i;
  }
  // 12 * 100 + 50 = 1250. The seven lines add up to 17, so the total comes from the count passed
  // in and not from the patterns.
  EXPECT_EQ(w.TotalLine, "总计:12台 1250两");
  // A single bit gives a single line, which takes the first place of the left column. With a count
  // of 0 the base amount alone remains: 0 * 100 + 50 = 50.
  w.ShowResult(2, 0, 0x04);
  ASSERT_EQ(w.Patterns.size(), 1u) << "a new result replaces the lines";
  EXPECT_EQ(w.Patterns[0].Y, 89);
  EXPECT_EQ(w.TotalLine, "总计:0台 50两");
}

TEST_F(BoardCasesTest, FiveTheServersUsedSecondsSetTheMoveTimer) {
  scene.TableTimeSetting = 10;
  TB_GoBang& g = Sit<TB_GoBang>(39);
  ASSERT_TRUE(Send184(110, Bt(2) + I(0) + I(0)));
  // The game was started with 2, so the opponent moves first and the clock at index 1 runs.
  ASSERT_EQ(g.MoveTimer[1].Running, 1);
  const struct {
    uint16_t used;
    int32_t remaining;
  } cases[] = {{0, 1000}, {4, 600}, {10, 0}, {11, 0}, {500, 0}};
  // What remains is the table's 10 seconds less the used ones, in hundredths: 4 used leaves 600.
  // From 10 on it is 0 and does not turn negative.
  for (const auto& c : cases) {
    // The same point is played in each round, so the board is emptied first; otherwise the second
    // move would fall on an occupied point.
    g.Board = {};
    g.ClearBoard();
    ASSERT_TRUE(Send184(111, Bt(2) + Bt(1) + Bt(3) + Bt(3) + W(c.used))) << c.used;
    EXPECT_EQ(g.MoveTimer[1].Remaining, c.remaining) << c.used;
  }
  // The opponent's kind 4 leaves the table.
  ASSERT_TRUE(Send184(113, Bt(2) + Bt(4) + Bt(0)));
  EXPECT_FALSE(Running());
  // The order of the three requests is part of the check. The last one does not start with byte
  // 152, so Req cannot build it.
  EXPECT_EQ(Drain(), (std::vector<std::string>{Req(190, {kTable, 3}), Req(22, {5, 0}), std::string{'\x24', '\x05', '\x01'}}));
}

// ---- the shark race hall and its room ----

std::string HcB(int v) { return std::string(1, static_cast<char>(v)); }
// Low byte first, as the hall's messages carry their 16-bit numbers.
std::string HcU16(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
// Copies the value as it lies in memory, which on a little-endian machine is also low byte first.
std::string HcI32(int32_t v) {
  std::string s(4, '\0');
  std::memcpy(s.data(), &v, 4);
  return s;
}
// The hall's own requests start with byte 0x9F. Messages handed to HandleMessage come without it,
// and with their number as a separate argument.
std::string HcArcade(const std::string& payload) { return std::string(1, '\x9F') + payload; }
// One room entry of 14 bytes: number 2, racing 1, owner 4, players, maximum and currency 1 each,
// stake 4. In message 23 a 16-bit count stands before the entries; message 25 carries one entry
// alone.
std::string HcRoom(uint16_t number, uint8_t racing, int32_t owner, uint8_t players, uint8_t max, uint8_t currency,
                   uint32_t stake) {
  return HcU16(number) + HcB(racing) + HcI32(owner) + HcB(players) + HcB(max) + HcB(currency) +
         HcI32(static_cast<int32_t>(stake));
}
// A room record; `count` is the players byte (the entries may hold more).
std::string HcRecord(uint16_t number, uint8_t count,
                     std::initializer_list<std::tuple<int32_t, const char*, uint8_t>> players) {
  // The head takes 2 + 6 + 1 + 1 + 4 = 14 bytes and each player 4 + 17 + 2 + 2 + 1 = 26. Five
  // players therefore fill the record exactly: 14 + 5 * 26 = 144.
  std::string r = HcU16(number) + std::string(6, '\0') + HcB(count) + HcB(0) + HcI32(0);
  for (const auto& [id, shark, ready] : players) {
    // The name field is fixed at 17 bytes, the length first and then up to 16 characters. A longer
    // name would stretch the field and shift everything behind it.
    std::string name(17, '\0');
    name[0] = static_cast<char>(std::strlen(shark));
    name.replace(1, std::strlen(shark), shark);
    // Every player gets 2 wins and 0 losses, followed by the ready byte.
    r += HcI32(id) + name + HcU16(2) + HcU16(0) + HcB(ready);
  }
  // Unused places are filled with zero bytes, so a record always has its full length.
  r.resize(144, '\0');
  return r;
}

// Adds a role with 1000 money and 100 entertainment coins to the hall's world. The stake checks
// lie just above these amounts, at 1001 and 101.
class HallCasesTest : public SharkHallWorld {
 protected:
  HallCasesTest() {
    role.Money = 1000;
    role.EntertainmentCoins = 100;
  }
  // The menus are freed first and the handler's deferred work is run after that, while the handler
  // still exists, so that nothing is carried into the next test.
  ~HallCasesTest() override {
    FreeSharkRaceMenus();
    handler.ApplyDeferred();
  }
  // Answers the currency question the way the form would, through its stored callback. The
  // assertion stops the helper if no question was asked, since calling an empty callback would end
  // the whole run.
  void AnswerChoice(bool ok, int32_t c) {
    ASSERT_TRUE(chooser.OnChoose);
    chooser.OnChoose(chooser.Context, ok, c);
  }
};

TEST_F(HallCasesTest, TheEmptyHallShowsItsHeaderAndDefaults) {
  TWyl_SharkRaceMenu* hall = TWyl_SharkRaceMenu::Create();
  hall->ShowRooms("");
  EXPECT_TRUE(hall->Visible);
  EXPECT_EQ(hall->RoomCount, 0);
  EXPECT_EQ(hall->Armed, 0);
  EXPECT_EQ(hall->Cells[0], (std::array<std::string, 4>{"场次", "桌长", "赌注大小", "目前人数/人数上限"}));
  const char* numerals[] = {"一", "二", "三", "四", "五"};
  // The column headings are in row 0, so the five rooms are in rows 1 to 5, and the numerals array
  // is read one lower.
  for (size_t row = 1; row <= 5; ++row) {
    EXPECT_EQ(hall->Cells[row], (std::array<std::string, 4>{numerals[row - 1], "无", "无", "/"})) << row;
  }
  // A room without a stake currency keeps "无"; an update of a listed room
  // with no players shows "/".
  hall->HandleMessage(23, HcU16(1) + HcRoom(2, 0, 99, 1, 4, 0, 700));
  // The room's number picks its row: room 2 is the only one listed and still goes to row 2, not
  // row 1.
  EXPECT_EQ(hall->Cells[2][1], "无") << "an owner the roster does not know";
  EXPECT_EQ(hall->Cells[2][2], "无");
  EXPECT_EQ(hall->Cells[2][3], "1/4");
  hall->HandleMessage(25, HcRoom(2, 0, 8, 0, 4, 2, 10));
  EXPECT_EQ(hall->RoomCount, 1) << "replaced, not added";
  EXPECT_EQ(hall->Cells[2][1], "柳青");
  // Currency 2 is named in front of the stake. Currency 0, in the message before, hid the stake of
  // 700 altogether.
  EXPECT_EQ(hall->Cells[2][2], "娱乐币10");
  EXPECT_EQ(hall->Cells[2][3], "/");
  hall->HandleMessage(25, HcRoom(0, 0, 8, 1, 4, 2, 10));
  EXPECT_EQ(hall->RoomCount, 1) << "room number 0 changes nothing";
  hall->HandleMessage(34, HcU16(0));
  EXPECT_EQ(LastNotice(), "") << "no notice for room 0";
}

TEST_F(HallCasesTest, CancellingAnyStepOfOpeningSendsNothing) {
  TWyl_SharkRaceMenu* hall = TWyl_SharkRaceMenu::Create();
  hall->ShowRooms("");
  // Opening a room asks for the number of players, then the currency, then the stake. Each round
  // answers one question more than the last and then cancels.
  for (int step = 0; step < 3; ++step) {
    hall->SelectedRow = 3;
    hall->SelectRow(3);
    ASSERT_EQ(hall->Armed, 1) << step;
    // Row 3 has no room, so the join button opens a new one with the row as its number. The arming
    // and the selection are used up by the click, whatever the answers turn out to be.
    hall->JoinClick();
    EXPECT_EQ(hall->Armed, 0) << step;
    EXPECT_EQ(hall->NewRoomNumber, 3) << step;
    EXPECT_EQ(hall->SelectedRow, 0) << step;
    if (step == 0) {
      AnswerNumber(false, 3);
    } else {
      AnswerNumber(true, 3);
      // A heading and two currencies: entry 0 is the title, so the answers 1 and 2 are the real
      // choices.
      EXPECT_EQ(chooser.Entries.size(), 3u) << step;
      if (!chooser.Entries.empty()) { EXPECT_EQ(chooser.Entries[0].Text, "选择筹码类型") << step; }
      if (step == 1) {
        AnswerChoice(false, 1);
      } else {
        AnswerChoice(true, 2);
        // The upper limit depends on the currency: 6000 for choice 2 here, 6000000 for choice 1
        // further down.
        EXPECT_EQ(prompt.Prompt, "  请输入此局筹码       0~6000两");
        AnswerNumber(false, 5);
      }
    }
    EXPECT_TRUE(Sent().empty()) << step;
  }
  // The role's own money bounds the stake, below the table's limits.
  hall->SelectedRow = 3;
  hall->SelectRow(3);
  hall->JoinClick();
  AnswerNumber(true, 2);
  AnswerChoice(true, 1);
  // One more than the role's 1000, yet far below the limit of 6000000, so only the money check can
  // refuse it. The question is then put again and the opening is not lost.
  AnswerNumber(true, 1001);
  EXPECT_EQ(LastNotice(), "金钱不足！");
  EXPECT_EQ(prompt.Prompt, "  请输入此局筹码      0~6000000两") << "asked again";
  // A stake of 0 is within the range and is accepted.
  AnswerNumber(true, 0);
  // The only request of the whole dialogue: 0x15, the room number 3, 2 players, currency 1 and the
  // stake as four bytes.
  EXPECT_EQ(Sent(), std::vector<std::string>{HcArcade(HcB(0x15) + HcU16(3) + HcB(2) + HcB(1) + HcI32(0))});
  // A full room arms nothing; joining with entertainment coins below the
  // stake is refused.
  hall->HandleMessage(23, HcU16(2) + HcRoom(1, 0, 8, 3, 3, 1, 0) + HcRoom(2, 0, 9, 1, 3, 2, 101));
  // Room 1 has 3 of 3 players. Room 2 has space but asks for 101 coins where the role has 100, so
  // it can be selected and is refused only at the join.
  hall->SelectRow(1);
  EXPECT_EQ(hall->Armed, 0);
  hall->SelectRow(2);
  // SelectedIndex is the place in the room list, counted from 0, and not the row or the room
  // number.
  EXPECT_EQ(hall->SelectedIndex, 1);
  hall->JoinClick();
  EXPECT_EQ(LastNotice(), "娱乐币筹码不足，无法加入游戏");
  EXPECT_TRUE(Sent().empty());
}

TEST_F(HallCasesTest, TheRoomCountsReadyAmongItsPlayersAndLeavesByItsOwnButton) {
  TWyl_SharkRaceMenu* hall = TWyl_SharkRaceMenu::Create();
  hall->ShowRooms("");
  // Two players counted; the third entry's unready mark does not count.
  hall->HandleMessage(29, HcRecord(4, 2, {{7, "Fin", 1}, {8, "Blue", 1}, {9, "Rock", 0}}));
  ASSERT_NE(SharkSmallMenu, nullptr);
  // The same window object is closed and shown again throughout this test, so the reference stays
  // good after Close.
  TWyl_SmallMenu& room = *SharkSmallMenu;
  // The own id, 7, is the record's first entry, and that makes it the owner. Further down it comes
  // second and the window is a guest's.
  EXPECT_EQ(room.IsOwner, 1);
  EXPECT_EQ(room.AllReady, 1);
  // The rows go by the filled entries, three of them, while AllReady goes by the players byte of
  // 2.
  EXPECT_EQ(room.PlayerRows, 3);
  EXPECT_EQ(room.Cells[2][2], "2胜0负");
  // The room's rows are counted from 0 with no heading row, so row 4 is the fifth place, and it is
  // empty.
  EXPECT_EQ(room.Cells[4], (std::array<std::string, 3>{"五", "无", "无"}));
  // A kick answered no sends nothing; a row without a known player asks nothing.
  room.Kick(1);
  EXPECT_EQ(confirm.Question, "确定是踢除柳青?");
  AnswerConfirm(false);
  EXPECT_TRUE(Sent().empty());
  // The owner's own close: 0x16 with the room number; the hall returns.
  room.Close();
  // The owner's close names the room. A guest's, at the end of this test, is 0x1A without a
  // number.
  EXPECT_EQ(Sent(), std::vector<std::string>{HcArcade(HcB(0x16) + HcU16(4))});
  EXPECT_FALSE(room.Visible);
  EXPECT_TRUE(hall->Visible);
  EXPECT_STREQ(hall->JoinPicture, "amuse04");
  // A guest's ready byte decides what its button sends.
  const struct {
    uint8_t ready, unready;
    uint8_t sent;
  } guests[] = {{0, 1, 1}, {1, 0, 2}};
  // The button sends the opposite of the present state: 1 from a guest who is not ready, 2 from
  // one who is.
  for (const auto& g : guests) {
    hall->HandleMessage(29, HcRecord(4, 2, {{8, "Blue", 1}, {7, "Fin", g.ready}}));
    EXPECT_EQ(room.IsOwner, 0);
    EXPECT_EQ(room.IAmUnready, g.unready) << int(g.ready);
    room.StartOrReady();
    EXPECT_EQ(Sent(), std::vector<std::string>{HcArcade(HcB(0x17) + HcU16(4) + HcB(g.sent))}) << int(g.ready);
  }
  // The server's closes (26, 30) are silent and leave Silent clear.
  for (int sub : {26, 30}) {
    // The room is opened anew in each round, since the message before it closed the window.
    hall->HandleMessage(29, HcRecord(4, 2, {{8, "Blue", 1}, {7, "Fin", 0}}));
    ASSERT_TRUE(room.Visible) << sub;
    hall->HandleMessage(static_cast<uint8_t>(sub), "");
    EXPECT_FALSE(room.Visible) << sub;
    // If Silent stayed set after a close by the server, the player's own next close would send
    // nothing; the last lines of this test rely on it being clear.
    EXPECT_EQ(room.Silent, 0) << sub;
    EXPECT_TRUE(Sent().empty()) << sub;
  }
  room.Close();
  EXPECT_EQ(Sent(), std::vector<std::string>{HcArcade(HcB(0x1A))}) << "a guest's own close";
}

// ---- Go ----

TEST_F(BoardCasesTest, GoKoPointChecksItsCoordinatesAndClearsWithTheNextMove) {
  TB_GoGame& g = Sit<TB_GoGame>(36);
  ASSERT_TRUE(Send184(100, Bt(1) + I(0) + I(0)));
  // Hides the box the start may have left, so that the presses below are taken by the board.
  g.BoardMessageBox->Visible = 0;
  const struct {
    std::string payload;
    uint8_t flag;
  } cases[] = {{Bt(3), 0}, {Bt(19) + Bt(3), 0}, {Bt(3) + Bt(19), 0}, {Bt(18) + Bt(0), 1}};
  for (const auto& c : cases) {
    g.KoFlag = 0;
    // The result is not checked here, because a refused message may well be reported as not
    // handled.
    Send184(106, c.payload);
    EXPECT_EQ(g.KoFlag, c.flag) << c.payload.size();
  }
  EXPECT_EQ(g.KoX, 18);
  EXPECT_EQ(g.KoY, 0);
  // The ko point is refused; any other empty point is played.
  PressPoint(g, 18, 0);
  // The refusal is silent: no request goes out and no stone is laid, and the turn is not lost, as
  // the next press shows.
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(g.At(18, 0).Stone, 0);
  PressPoint(g, 17, 0);
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(80, {kTable, 1, 1, 17, 0})});
  EXPECT_EQ(g.KoFlag, 0) << "the own move clears it";
  // The flag has to be set again before each check, since the move before has just cleared it.
  ASSERT_TRUE(Send184(106, Bt(2) + Bt(2)));
  ASSERT_TRUE(Send184(101, Bt(2) + Bt(2) + Bt(5) + Bt(5) + W(3)));
  EXPECT_EQ(g.KoFlag, 0) << "the next move message clears it";
  ASSERT_TRUE(Send184(106, Bt(2) + Bt(2)));
  ASSERT_TRUE(Send184(103, Bt(2)));
  EXPECT_EQ(g.KoFlag, 0) << "a pass clears it";
}

TEST_F(BoardCasesTest, GoResultTextsOfTheOtherStates) {
  // The texts depend on both seats' states. In the last row both are set, and the own state 1
  // decides over the opponent's 5.
  const struct {
    uint8_t own, opponent;
    const char* text;
  } cases[] = {
      {2, 0, "对方愿意和局 是否愿意继续下一局"},
      {4, 0, "对方答应中止。是否再玩一局？"},
      {7, 0, "你的子已到181颗，你赢了！是否再玩一局？"},
      {0, 2, "是否再玩一局？"},
      {0, 4, "是否再玩一局？"},
      {1, 5, "你输了！是否再玩一局？"},
  };
  TB_GoGame& g = Sit<TB_GoGame>(36);
  for (const auto& c : cases) {
    ASSERT_TRUE(Send184(100, Bt(1) + I(0) + I(0)));
    g.BoardMessageBox->Visible = 0;
    g.BoardMessageBox->Lines.clear();
    // The states are set after the start message, so that the start cannot overwrite them before
    // message 105 reads them.
    g.SeatState = {c.own, c.opponent};
    ASSERT_TRUE(Send184(105));
    EXPECT_EQ(BoxText(g), c.text) << int(c.own) << " " << int(c.opponent);
  }
}

TEST_F(BoardCasesTest, GoTableActionsSetTheActorsState) {
  const struct {
    // The kind is not always stored as it comes: 1 and 7 are kept, but 4 becomes state 6.
    uint8_t kind;
    std::array<uint8_t, 2> states;
  } cases[] = {{1, {0, 1}}, {4, {0, 6}}, {7, {0, 7}}};
  TB_GoGame& g = Sit<TB_GoGame>(36);
  for (const auto& c : cases) {
    ASSERT_TRUE(Send184(100, Bt(1) + I(0) + I(0)));
    g.SeatState = {0, 0};
    // For kinds 4 and 7 both states start at 3, so the 0 expected for the own seat must have been
    // written by the message.
    if (c.kind != 1) { g.SeatState = {3, 3}; }
    ASSERT_TRUE(Send184(104, Bt(2) + Bt(c.kind)));
    EXPECT_EQ(g.Playing, 0) << int(c.kind);
    EXPECT_EQ(g.SeatState[1], c.states[1]) << int(c.kind);
    if (c.kind != 1) { EXPECT_EQ(g.SeatState[0], 0) << int(c.kind); }
  }
  // The own resignation, confirmed.
  ASSERT_TRUE(Send184(100, Bt(1) + I(0) + I(0)));
  Drain();
  // The first argument is the answer and the second the question it belongs to; question 1 is the
  // own resignation.
  g.AnswerBox(0, 1);
  EXPECT_TRUE(Drain().empty()) << "no does nothing";
  EXPECT_EQ(g.Playing, 1);
  g.AnswerBox(1, 1);
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(82, {kTable, 1, 1, 0})});
  // The game stops as soon as the request is sent, without waiting for the server.
  EXPECT_EQ(g.Playing, 0);
  EXPECT_EQ(g.SeatState[0], 1);
}

// ---- five-in-a-row ----

TEST_F(BoardCasesTest, FiveResultTexts) {
  // State 4 means a time-out here, unlike in Go, where the own state 4 gives the text of an agreed
  // stop. With 2 and 1 the opponent's resignation decides over the own draw state, and state 3
  // gives no text at all.
  const struct {
    uint8_t own, opponent;
    const char* text;
  } cases[] = {
      {1, 0, "你输了！是否再玩一局？"},
      {2, 0, "对方愿意和局 是否愿意继续下一局"},
      {4, 0, "时间到！你输了！是否再玩一局？"},
      {0, 1, "对方认输了 是否愿意继续下一局"},
      {0, 2, "是否再玩一局？"},
      {0, 4, "对方时间到！你赢了！是否再玩一局？"},
      {2, 1, "对方认输了 是否愿意继续下一局"},
      {3, 0, ""},
  };
  TB_GoBang& g = Sit<TB_GoBang>(39);
  for (const auto& c : cases) {
    ASSERT_TRUE(Send184(110, Bt(1) + I(0) + I(0)));
    g.BoardMessageBox->Visible = 0;
    g.BoardMessageBox->Lines.clear();
    // Set after the start and after the lines are cleared, so that each round's text comes from
    // these two states alone.
    g.SeatState = {c.own, c.opponent};
    ASSERT_TRUE(Send184(114));
    EXPECT_EQ(BoxText(g), c.text) << int(c.own) << " " << int(c.opponent);
    EXPECT_EQ(g.Playing, 0);
  }
}

TEST_F(BoardCasesTest, FiveTheOpponentsFiveStopsTheGameAndOnlyItsMovesAreMarked) {
  TB_GoBang& g = Sit<TB_GoBang>(39);
  ASSERT_TRUE(Send184(110, Bt(2) + I(0) + I(0)));
  EXPECT_EQ(g.MyColour, 2);
  EXPECT_EQ(g.MoveTimer[1].Running, 1);
  // Four stones of the opponent's colour are laid directly. The message then plays (4, 5) and
  // completes the row from x 0 to 4.
  for (int x = 0; x < 4; ++x) g.At(x, 5).Stone = 1;
  ASSERT_TRUE(Send184(111, Bt(2) + Bt(1) + Bt(4) + Bt(5) + W(2)));
  EXPECT_EQ(g.Playing, 0) << "five found before the win message";
  EXPECT_EQ(g.MoveTimer[0].Running, 0);
  EXPECT_EQ(g.MoveTimer[1].Running, 0);
  // One timer for each stone of the five.
  EXPECT_EQ(g.BlinkTimers.size(), 5u);
  EXPECT_EQ(g.LastMoveMarker->Visible, 1);
  EXPECT_TRUE(Drain().empty()) << "the opponent's five is not claimed";
  // A new start ends the blinking and the marker.
  for (int i = 0; i < 12; ++i) {
    // Twelve steps of 250 carry the blinking on for 3000, so the new start has to deal with stones
    // that have been switched on and off.
    FrameNow += 250;
    g.Draw(frame);
  }
  ASSERT_TRUE(Send184(110, Bt(1) + I(0) + I(0)));
  for (const auto& t : g.BlinkTimers) EXPECT_EQ(t, nullptr);
  EXPECT_EQ(g.LastMoveMarker->Visible, 0);
  for (int x = 0; x < 5; ++x) {
    EXPECT_EQ(g.At(x, 5).Stone, 0) << x;
    // Blinking works through Visible, so emptying the stones is not enough: a point left hidden
    // would not show its next stone.
    EXPECT_EQ(g.At(x, 5).Visible, 1) << x;
  }
  // The own move is not marked.
  PressPoint(g, 9, 9);
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(110, {kTable, 1, 1, 9, 9})});
  EXPECT_EQ(g.LastMoveMarker->Visible, 0);
  ASSERT_TRUE(Send184(111, Bt(1) + Bt(1) + Bt(9) + Bt(9) + W(1)));
  EXPECT_EQ(g.LastMoveMarker->Visible, 0) << "the echo of the own move";
  // The press already counted the move, so the server's echo of it must not count again.
  EXPECT_EQ(g.Moves[0], 1) << "counted once";
}

TEST_F(BoardCasesTest, FiveDrawRequestsAndAnswers) {
  TB_GoBang& g = Sit<TB_GoBang>(39);
  ASSERT_TRUE(Send184(110, Bt(1) + I(0) + I(0)));
  Drain();
  // The own draw request echoed back changes nothing.
  ASSERT_TRUE(Send184(113, Bt(1) + Bt(2) + Bt(0)));
  EXPECT_FALSE(g.BoxShown());
  ASSERT_TRUE(Send184(113, Bt(2) + Bt(2) + Bt(0)));
  EXPECT_EQ(BoxText(g), "要求和局...，同意吗？");
  // The opponent's request is also noted as its seat state, 2.
  EXPECT_EQ(g.SeatState[1], 2);
  // Hidden by hand because AnswerBox is called directly; BoxShown below then tells only of a newly
  // opened question.
  g.BoardMessageBox->Visible = 0;
  // Question 12 is the opponent's draw request and question 2 the own one. The last byte sent is 0
  // for asking, 1 for agreeing and 2 for refusing, the same values message 113 carries.
  g.AnswerBox(1, 12);
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(111, {kTable, 1, 2, 1})});
  EXPECT_FALSE(g.BoxShown()) << "no play-again question follows";
  g.AnswerBox(0, 12);
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(111, {kTable, 1, 2, 2})});
  // The own request: refused goes on, accepted stops.
  g.SeatState = {0, 0};
  g.AnswerBox(1, 2);
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(111, {kTable, 1, 2, 0})});
  // The own requests are counted when they are sent, before any reply.
  EXPECT_EQ(g.DrawRequests, 1);
  ASSERT_TRUE(Send184(113, Bt(2) + Bt(2) + Bt(2)));
  EXPECT_EQ(BoxText(g), "对方不答应，游戏继续。");
  EXPECT_EQ(g.Playing, 1);
  g.BoardMessageBox->Visible = 0;
  ASSERT_TRUE(Send184(113, Bt(2) + Bt(2) + Bt(1)));
  // Agreeing to the own request ends the game, while the refusal before it left Playing at 1.
  EXPECT_EQ(g.Playing, 0);
  // The opponent's time-out.
  ASSERT_TRUE(Send184(110, Bt(1) + I(0) + I(0)));
  ASSERT_TRUE(Send184(113, Bt(2) + Bt(3) + Bt(0)));
  // Kind 3 of the message is stored as state 4, the one whose text tells of a time-out.
  EXPECT_EQ(g.SeatState, (std::array<uint8_t, 2>{0, 4}));
  EXPECT_EQ(g.Playing, 0);
}

// ---- mahjong rules ----

class MjCasesTest : public ::testing::Test {
 protected:
  MjCasesTest() { FrameNow = 5000; }
  // Runs CountTai on a hand with no melds and returns the ids of the patterns found. Each entry of
  // TaiList must begin with its number, since stoi reads only the leading digits and throws if
  // there are none.
  std::vector<int> Count(std::vector<uint8_t> tiles, bool* complete) {
    std::array<uint8_t, 8> kinds{}, meldTiles{};
    // Cleared first, so that the ids belong to this hand only.
    mj.TaiList.clear();
    int32_t points = 0;
    *complete = mj.CountTai(tiles.data(), static_cast<int32_t>(tiles.size()), 0, kinds.data(), meldTiles.data(),
                            points);
    std::vector<int> ids;
    for (const std::string& t : mj.TaiList) ids.push_back(std::stoi(t));
    return ids;
  }
  static bool Has(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
  void Hand(std::initializer_list<int> tiles) {
    // Fills the own hand, which is always index 0. Tiles are kept as two-character texts, so 5
    // becomes "05" and their text order is also their number order.
    mj.Hands[0].clear();
    for (const int t : tiles) mj.Hands[0].push_back(TDOV_Mj::TileText(t));
  }
  TDOV_Mj mj;
};

TEST_F(MjCasesTest, TerminalHonourSuitAndWindPatterns) {
  struct Case {
    const char* name;
    std::vector<uint8_t> tiles;
    std::vector<int> has, hasNot;
  };
  // Patterns that exclude each other are checked from both sides: the same terminal chows score 21
  // alone but 14 once an honour pung joins. In the last two hands four equal tiles count as two
  // pairs, and the tile numbers alone decide between 33 and 13.
  const std::vector<Case> cases = {
      {"terminal chows with an honour pung", {1, 2, 3, 7, 8, 9, 9, 9, 11, 12, 13, 31, 31, 31}, {14}, {21, 22, 32}},
      {"terminal chows only", {1, 2, 3, 7, 8, 9, 11, 12, 13, 19, 19, 27, 28, 29}, {21}, {14, 22, 32}},
      {"terminal and honour pungs", {1, 1, 1, 9, 9, 9, 19, 19, 31, 31, 31, 35, 35, 35}, {22, 27, 4}, {14, 21, 32, 18}},
      {"terminal pungs only", {1, 1, 1, 9, 9, 9, 11, 11, 11, 21, 21, 21, 29, 29}, {32, 27}, {22}},
      {"honours only", {31, 31, 31, 32, 32, 32, 33, 33, 33, 35, 35, 35, 36, 36}, {28}, {23, 20, 25, 19}},
      {"one suit", {1, 2, 2, 2, 2, 3, 4, 5, 5, 5, 6, 7, 8, 9}, {23, 11}, {20, 31}},
      {"one suit with honours", {1, 2, 3, 4, 5, 5, 5, 6, 7, 8, 9, 31, 31, 31}, {20, 11}, {23}},
      {"big four winds", {31, 31, 31, 32, 32, 32, 33, 33, 33, 34, 34, 34, 5, 5}, {36}, {25}},
      {"small four winds", {2, 3, 4, 31, 31, 31, 32, 32, 32, 33, 33, 33, 34, 34}, {25}, {36}},
      {"a terminal pung spoils all simples", {2, 3, 3, 4, 4, 5, 8, 8, 9, 9, 9, 12, 13, 14}, {}, {7}},
      {"one pair of identical chows", {2, 2, 3, 3, 4, 4, 8, 8, 12, 13, 14, 25, 25, 25}, {8, 7}, {15, 13}},
      {"three-suit pungs", {3, 3, 3, 5, 6, 7, 9, 9, 13, 13, 13, 23, 23, 23}, {17, 12}, {27}},
      {"pairs of 23..28 that make no sets", {23, 23, 23, 23, 25, 25, 25, 25, 27, 27, 27, 27, 28, 28}, {33}, {13}},
      {"the same shape lower: seven pairs", {1, 1, 1, 1, 3, 3, 3, 3, 5, 5, 5, 5, 7, 7}, {13}, {33}},
  };
  for (const Case& c : cases) {
    bool complete = false;
    const std::vector<int> ids = Count(c.tiles, &complete);
    // Checked apart from the ids, so a hand that was not recognised is not mistaken for one that
    // lacks a pattern.
    EXPECT_TRUE(complete) << c.name;
    for (const int id : c.has) EXPECT_TRUE(Has(ids, id)) << c.name << ": " << id;
    for (const int id : c.hasNot) EXPECT_FALSE(Has(ids, id)) << c.name << ": " << id;
  }
}

TEST_F(MjCasesTest, ACompleteHandWithoutPointsIsNoWin) {
  // Pung of 5 melded, chows 1 12 27 and the pair of 9 on the discard: no
  // pattern scores.
  mj.Exposed[0] = {"05", "05", "05"};
  // The texts in Exposed and the meld record are separate, so both are filled. With 3 melded
  // tiles, 10 in hand and the discarded 9, the hand has 14.
  mj.RecordMeld(2, 5);
  Hand({1, 2, 3, 12, 13, 14, 27, 28, 29, 9});
  mj.ClaimPending = true;
  mj.PendingDiscard = 9;
  mj.AddDiscard(9);
  mj.DrawCount = 3;
  mj.OwnSeat = 1;
  mj.TurnSeat = 2;
  mj.DealerSeat = 3;
  mj.CheckWin();
  EXPECT_FALSE(mj.WinValid);
  EXPECT_EQ(mj.ClaimFlags[1], 0);
  EXPECT_EQ(mj.LastNotice, "无台数");
  // The same hand for the dealer: one point, a valid win.
  mj.LastNotice.clear();
  // Only the dealer's seat changes, so the single point and the valid win come from being dealer.
  mj.DealerSeat = 1;
  mj.CheckWin();
  EXPECT_TRUE(mj.WinValid);
  EXPECT_EQ(mj.TaiTotal, 1);
  EXPECT_EQ(mj.ClaimFlags[1], 1);
  EXPECT_EQ(mj.LastNotice, "");
}

TEST_F(MjCasesTest, ChowPicksInAnyOrderWithoutExcludingHonours) {
  // The two picked tiles and the discard must form a run in any order: 14 with 16 and 15 does, 12,
  // 14 and 16 leaves gaps, and 14 twice is no run. Only the numbers are compared, so 31, 32, 33
  // passes too.
  const struct {
    uint8_t discard, a, b;
    bool valid;
  } cases[] = {{14, 15, 13, true},  {14, 12, 13, true},  {14, 16, 15, true}, {14, 12, 16, false},
               {14, 14, 15, false}, {32, 31, 33, true}, {32, 33, 31, true}, {42, 41, 43, true}};
  for (const auto& c : cases) {
    // The pick is judged against the table's discard, so the one of the round before is removed.
    mj.Discards = {};
    mj.AddDiscard(c.discard);
    EXPECT_EQ(mj.IsChowValid(c.a, c.b), c.valid) << int(c.discard) << ": " << int(c.a) << " " << int(c.b);
  }
}

TEST_F(MjCasesTest, ClaimsAfterTheOwnDiscardAndOverAFullHand) {
  // The own discard seen again: pung stays, win and kong go.
  Hand({7, 7, 7, 29});
  mj.AddDiscard(7);
  mj.LastDiscarder = 1;
  mj.TurnSeat = 2;
  mj.UpdateClaimButtons(2);
  // The flags used here are 1 for a win, 3 for a pung, 4 for a chow and 8 for a kong.
  EXPECT_EQ(mj.ClaimFlags[3], 1);
  EXPECT_EQ(mj.ClaimFlags[8], 0);
  EXPECT_EQ(mj.ClaimFlags[1], 0);
  // A chow needs E + K + H at most 13.
  mj.ResetHand();
  mj.Exposed[0] = {"05", "05", "05"};
  Hand({12, 13, 21, 22, 23, 24, 25, 26, 27, 28});
  mj.TurnSeat = mj.OwnSeat;
  mj.Discards = {};
  mj.AddDiscard(14);
  mj.UpdateClaimButtons(2);
  EXPECT_EQ(mj.ClaimFlags[4], 1) << "3 + 10 tiles";
  Hand({12, 13, 21, 22, 23, 24, 25, 26, 27, 28, 29});
  mj.UpdateClaimButtons(2);
  EXPECT_EQ(mj.ClaimFlags[4], 0) << "3 + 11 tiles";
  // No added kong out of the own turn.
  mj.ResetHand();
  mj.Exposed[0] = {"25", "25", "25"};
  Hand({3, 25});
  // The seat after the own one, with 4 wrapping to 1. The hand holds the fourth 25 for the exposed
  // pung, so only the turn stands in the way of the kong.
  mj.TurnSeat = static_cast<uint8_t>(mj.OwnSeat % 4 + 1);
  mj.UpdateClaimButtons(3);
  EXPECT_FALSE(mj.AddKongPossible);
  EXPECT_EQ(mj.ClaimFlags[8], 0);
}

// ---- the mahjong table ----

class MjTableCasesTest : public BoardCasesTest {
 protected:
  // Seats the own player second. The game keeps hands and melds by position relative to the own
  // seat: seat 2 is index 0, seat 3 index 1, seat 4 index 2 and seat 1 index 3.
  MjTableCasesTest() : mj(Sit<TDOV_Mj>(38)) {
    scene.TableSeatIds = {kFriendId, kOwnId, kSecondId, kThirdId};
    scene.TableNumber = 6;
    mj.OwnSeat = 2;
    mj.TableNumber = 6;
    savedSeed = RandSeed;
  }
  // RandSeed is global, so the saved value is put back and later tests do not depend on what this
  // one drew.
  ~MjTableCasesTest() override { RandSeed = savedSeed; }
  // Builds an expected mahjong request: 152, the command, 3, the table number 6 set in the
  // constructor, and the data.
  static std::string Command(uint8_t command, const std::string& data) {
    return Bt(152) + Bt(command) + Bt(3) + Bt(6) + data;
  }
  void Hand(std::initializer_list<int> tiles) {
    mj.Hands[0].clear();
    for (const int t : tiles) mj.Hands[0].push_back(TDOV_Mj::TileText(t));
  }
  // The press is sent at 0, 0 on purpose: the game acts on what the last MouseMove found and not
  // on the position of the press.
  void Click(int32_t x, int32_t y) {
    mj.MouseMove(x, y);
    mj.MouseDown(0, 0, 0);
  }
  uint32_t savedSeed = 0;
  TDOV_Mj& mj;
};

TEST_F(MjTableCasesTest, ClaimAndDrawMessagesWithoutStatusOneChangeNothing) {
  // The first byte of each body is its status. Apart from that the bodies are complete, so the
  // status alone must stop them.
  const struct {
    int sub;
    std::string body;
  } cases[] = {
      {55, Bt(2) + Bt(2) + Bt(7) + Bt(12)},          {56, Bt(0) + Bt(2) + Bt(7) + Bt(12)},
      {57, Bt(0) + Bt(2) + Bt(7)},                   {58, Bt(2) + Bt(2) + Bt(12)},
      {59, Bt(0) + Bt(3) + Bt(7)},                   {60, Bt(2) + Bt(2) + Bt(7) + Bt(8) + Bt(9)},
  };
  for (const auto& c : cases) {
    // Everything is laid anew for each message, with a discard of 7 that the hand could claim, so
    // that a wrongly accepted message would leave a trace.
    mj.State = 0;
    Hand({7, 7, 7, 8, 9});
    mj.Exposed = {};
    mj.ConcealedKongs = {};
    mj.Discards = {};
    mj.AddDiscard(7);
    mj.DrawnTile = 0;
    mj.MeldCount = 0;
    Drain();
    ASSERT_TRUE(Send184(c.sub, c.body)) << c.sub;
    EXPECT_EQ(mj.Hands[0].size(), 5u) << c.sub;
    EXPECT_TRUE(mj.Exposed[0].empty() && mj.Exposed[1].empty()) << c.sub;
    EXPECT_TRUE(mj.ConcealedKongs[0].empty()) << c.sub;
    EXPECT_EQ(mj.DrawnTile, 0) << c.sub;
    EXPECT_EQ(mj.MeldCount, 0) << c.sub;
    EXPECT_EQ(mj.Discards[1].Code(), 0) << c.sub;
    EXPECT_TRUE(Drain().empty()) << c.sub;
  }
}

TEST_F(MjTableCasesTest, TheResultStateIgnoresDrawsDiscardsAddedKongsAndTheClaimTimeOut) {
  mj.State = 2;
  Hand({7, 7, 8});
  mj.Exposed[0] = {"07", "07", "07"};
  // The status is 1 here and the seat is the own one, so only State 2 can keep the tile out.
  ASSERT_TRUE(Send184(58, Bt(1) + Bt(2) + Bt(12)));
  EXPECT_EQ(mj.DrawnTile, 0);
  EXPECT_EQ(mj.DrawCount, 0);
  ASSERT_TRUE(Send184(59, Bt(1) + Bt(3) + Bt(9)));
  EXPECT_EQ(mj.Discards[0].Code(), 0);
  ASSERT_TRUE(Send184(63, Bt(2) + Bt(7) + Bt(13)));
  EXPECT_EQ(mj.Exposed[0], (std::vector<std::string>{"07", "07", "07"}));
  EXPECT_EQ(mj.Hands[0].size(), 3u);
  ASSERT_TRUE(Send184(65));
  EXPECT_TRUE(Drain().empty());
  // The same message is answered in State 0, which shows that the silence before came from the
  // state. The answer carries the own seat, 2.
  mj.State = 0;
  ASSERT_TRUE(Send184(65));
  EXPECT_EQ(Drain(), std::vector<std::string>{Command(52, Bt(2))});
}

TEST_F(MjTableCasesTest, TurnsHandScoresAndTheTablesEnd) {
  mj.State = 0;
  mj.ClaimFlags[3] = 1;
  ASSERT_TRUE(Send184(61, Bt(4) + Bt(37)));
  EXPECT_EQ(mj.TurnSeat, 4);
  EXPECT_EQ(mj.RemainingTiles, 37);
  EXPECT_EQ(mj.ClaimFlags[3], 0);
  // Scores travel with 60000 added, which keeps losses positive on the way: 59988 stands for -12.
  ASSERT_TRUE(Send184(64, I(60000 + 12) + I(60000 - 12) + I(60000) + I(60005)));
  EXPECT_EQ(mj.HandScores, (std::array<int32_t, 4>{12, -12, 0, 5}));
  EXPECT_EQ(mj.MjPlayers[0].HandScore, -12) << "own seat 2 at relative position 1";
  scene.SceneKind = 3;
  ASSERT_TRUE(Send184(62, Bt(3)));
  EXPECT_FALSE(Running());
}

TEST_F(MjTableCasesTest, OwnKongsTakeTheirTilesAndTheReplacementJoins) {
  mj.State = 0;
  Hand({7, 7, 7, 12});
  mj.AddDiscard(7);
  // Status 1, seat 2, kong of 7, replacement 3. The three 7s leave the hand and the 3 is sorted
  // in. The middle text is 50 plus the position counted from 1, so the own kong shows "51" and
  // seat 4's below shows "53".
  ASSERT_TRUE(Send184(55, Bt(1) + Bt(2) + Bt(7) + Bt(3)));
  EXPECT_EQ(mj.Exposed[0], (std::vector<std::string>{"07", "51", "07"}));
  EXPECT_EQ(mj.Hands[0], (std::vector<std::string>{"03", "12"}));
  EXPECT_EQ(mj.MeldCount, 1);
  EXPECT_EQ(mj.MeldKinds[0], 4);
  EXPECT_EQ(mj.MeldTiles[0], 7);
  EXPECT_EQ(mj.Discards[0].Code(), 0) << "the claimed tile leaves the discards";
  EXPECT_EQ(mj.Announcement, 2);
  // A concealed kong with the fourth copy in the drawn tile.
  Hand({3, 9, 9, 9, 12});
  // Only three copies of 9 are in the hand, so the drawn tile has to be used up as well and not
  // sorted in.
  mj.DrawnTile = 9;
  ASSERT_TRUE(Send184(56, Bt(1) + Bt(2) + Bt(9) + Bt(5)));
  // A concealed kong is kept as one text, not as three like an exposed one.
  EXPECT_EQ(mj.ConcealedKongs[0], std::vector<std::string>{"09"});
  EXPECT_EQ(mj.Hands[0], (std::vector<std::string>{"03", "05", "12"}));
  EXPECT_EQ(mj.DrawnTile, 0);
  EXPECT_EQ(mj.MeldCount, 2);
  EXPECT_EQ(mj.MeldKinds[1], 5);
  // Another seat's exposed kong: the marker names its position.
  ASSERT_TRUE(Send184(55, Bt(1) + Bt(4) + Bt(21) + Bt(0)));
  EXPECT_EQ(mj.Exposed[2], (std::vector<std::string>{"21", "53", "21"}));
  EXPECT_EQ(mj.Hands[0].size(), 3u);
}

TEST_F(MjTableCasesTest, TheResultPanelPagesAndChoices) {
  mj.State = 2;
  const struct {
    int32_t x, y;
    uint8_t page;
  } pages[] = {{660, 180, 0}, {660, 300, 1}, {660, 300, 2}, {660, 300, 2}, {660, 180, 1}};
  // The pages run from 0 to 2 and stop at both ends: up from 0 stays at 0, and the third press
  // down stays at 2.
  for (const auto& p : pages) {
    Click(p.x, p.y);
    EXPECT_EQ(mj.Page, p.page) << p.x << "," << p.y;
  }
  mj.MouseUp(0, 0, 0);
  EXPECT_FALSE(mj.PageUpLit);
  EXPECT_FALSE(mj.PageDownLit);
  EXPECT_TRUE(Drain().empty());
  const struct {
    int32_t x, y;
    uint8_t choice;
  } choices[] = {{650, 340, 1}, {600, 340, 2}, {740, 460, 3}};
  for (const auto& c : choices) {
    // Each choice clears this flag, so it has to be set again before the next one.
    mj.ClaimFlags[6] = 1;
    Click(c.x, c.y);
    EXPECT_EQ(Drain(), std::vector<std::string>{Command(51, Bt(2) + Bt(c.choice))}) << int(c.choice);
    EXPECT_EQ(mj.ClaimFlags[6], 0) << int(c.choice);
  }
  EXPECT_TRUE(mj.ContinuePressed);
}

TEST_F(MjTableCasesTest, TheOwnersStartPressSendsOnce) {
  // The own player is moved to the first place of the table, which is the owner's, and OwnSeat is
  // changed to match.
  scene.TableSeatIds = {kOwnId, kFriendId, kSecondId, kThirdId};
  mj.OwnSeat = 1;
  mj.State = 1;
  Click(510, 270);
  EXPECT_EQ(Drain(), std::vector<std::string>{Command(41, "")});
  EXPECT_TRUE(mj.StartPressed);
  EXPECT_EQ(mj.CountDown, 5);
  Click(510, 270);
  EXPECT_TRUE(Drain().empty()) << "once";
}

TEST_F(MjTableCasesTest, DiscardsAndDrawsOfTheOwnAndOtherSeats) {
  mj.State = 0;
  // The own discard of a hand tile: the drawn tile joins, one copy leaves.
  Hand({5, 12, 12, 29});
  mj.DrawnTile = 7;
  ASSERT_TRUE(Send184(59, Bt(1) + Bt(2) + Bt(12)));
  // The drawn 7 takes its sorted place and only one of the two 12s goes, so the hand keeps its
  // four tiles.
  EXPECT_EQ(mj.Hands[0], (std::vector<std::string>{"05", "07", "12", "29"}));
  EXPECT_EQ(mj.DrawnTile, 0);
  EXPECT_EQ(mj.OwnLastDiscard, 12);
  EXPECT_EQ(mj.LastDiscarder, 1);
  EXPECT_EQ(mj.PendingDiscard, 12);
  EXPECT_EQ(mj.Discards[0].Code(), 12);
  EXPECT_TRUE(Drain().empty()) << "no answer to the own discard";
  // Another seat's draw takes the own drawn tile and the win away.
  mj.DrawnTile = 9;
  mj.WinValid = true;
  // Another seat's tile is sent as 0, since it is not for this player to see; the draw still
  // counts.
  ASSERT_TRUE(Send184(58, Bt(1) + Bt(3) + Bt(0)));
  EXPECT_EQ(mj.DrawnTile, 0);
  EXPECT_FALSE(mj.WinValid);
  EXPECT_EQ(mj.DrawCount, 1);
  // Another seat's discard clears the own last discard and is pending.
  ASSERT_TRUE(Send184(59, Bt(1) + Bt(4) + Bt(33)));
  EXPECT_EQ(mj.OwnLastDiscard, 0);
  EXPECT_TRUE(mj.ClaimPending);
  // Seat 4 is the third position counted from the own seat 2.
  EXPECT_EQ(mj.LastDiscarder, 3);
  EXPECT_EQ(mj.Discards[1].Code(), 33);
  // A discard the hand cannot claim is passed at once with command 52.
  EXPECT_EQ(Drain(), std::vector<std::string>{Command(52, Bt(2))});
  // The table's end outside the table scene does not end the game.
  scene.SceneKind = 2;
  ASSERT_TRUE(Send184(62, Bt(2)));
  EXPECT_TRUE(Running());
}

}  // namespace
