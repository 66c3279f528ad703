// The chess table with its messages (184/70..78, 198 game 2): the seats and
// sides, the clocks, the local player's drags and what they send, the
// results and the ways out of the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "games/qel_chessman.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "service_message_fixture.h"

namespace {

// Drives one chess table without a network: tests hand it the server's 184 messages and compare
// the requests it queues with the expected bytes. Sit puts a game into the scene, which owns it,
// so a reference to the game is dead once the table is left or reset. Time stands still except
// where a test moves FrameNow, and the time-outs and delayed leaving checked here take effect
// inside Draw. Cells run from 1 to 90; the player with the second set sees cell c at 91 - c, while
// messages keep the first set's numbering.
class ChessTableTest : public ServiceMessageTest {
 protected:
  static constexpr uint8_t kTable = 3;
  ChessTableTest() {
    // The start must be well above zero, as clocks are set by moving their start back: 20 s used
    // means a start at 480000.
    FrameNow = 500000;
    players.GetByIndex(players.AddPlayer(kOwnId))->SetName("me");
    scene.TableNumber = kTable;
    // Ten minutes a side, so every clock below counts down from 600 s.
    scene.TableTimeSetting = 10;
    frame.SetSize(800, 600);
  }
  // The body runs before the fixture's members and base are destroyed, so the game goes while the
  // frame, players and scene still exist.
  ~ChessTableTest() override {
    scene.ActivityGame.reset();
    scene.ActivityNumber = 0;
    scene.TableSeatIds.clear();
  }
  // The table as the lobby starts it, with the seats in this order.
  Tqel_ChessMan& Sit(std::vector<int32_t> seats) {
    // The seats must be set before the game is constructed: the tests read side, turn and names
    // straight after Sit, with no other start call.
    scene.TableSeatIds = std::move(seats);
    auto game = std::make_unique<Tqel_ChessMan>();
    Tqel_ChessMan& g = *game;
    scene.ActivityGame = std::move(game);
    scene.ActivityNumber = 37;
    scene.SceneKind = 3;
    // Drops whatever sitting down has sent, so that a test's first Drain holds only its own
    // requests.
    Drain();
    return g;
  }
  bool Send184(int sub, const std::string& body = {}) { return Send(184, Bt(sub) + body); }
  // Builds an expected request: byte 152, the sub-number, then each value cut to one byte.
  static std::string Chess(uint8_t sub, std::initializer_list<int> data) {
    std::string m{static_cast<char>(152), static_cast<char>(sub)};
    for (int v : data) m += static_cast<char>(v);
    return m;
  }
  // Drags the piece from its cell to the cell.
  void Drag(Tqel_ChessMan& g, uint8_t id, uint8_t cell) {
    const Rect& hit = g.PieceList[id].HitArea;
    g.MouseDown(0, hit.left + 20, hit.top + 20);
    const Rect& c = g.Board[cell].Click;
    g.MouseUp(0, c.left + 10, c.top + 10);
  }
  // Leaves only the kings and the listed pieces on their cells.
  static void Only(Tqel_ChessMan& g, std::initializer_list<std::pair<uint8_t, uint8_t>> pieces) {
    // Takes off all 32 pieces, kings included, so callers must list both kings themselves. The
    // square is cleared through the piece's Cell before TakePiece is called on it.
    for (uint8_t id = 1; id <= 32; ++id) {
      g.Board[g.PieceList[id].Cell].Side = 0;
      g.Board[g.PieceList[id].Cell].King = 0;
      g.TakePiece(id);
    }
    for (auto [id, cell] : pieces) {
      g.PieceList[id].Captured = false;
      g.PlacePiece(id, cell);
      // Ids 1 to 16 are the first set, 17 to 32 the second; Side and King are set by hand to match
      // the piece just placed.
      g.Board[cell].Side = id <= 16 ? 1 : 2;
      g.Board[cell].King = Tqel_ChessMan::KindOf(id) == Tqel_ChessMan::King ? 1 : 0;
    }
  }
  bool Running() const { return scene.ActivityGame != nullptr; }

  Tgk_PlainPic frame;
};

TEST_F(ChessTableTest, SeatOneHoldsTheFirstSetAndANewGameSwapsSidesAndChips) {
  Tqel_ChessMan& g = Sit({kOwnId, kFriendId});
  EXPECT_TRUE(g.FirstSetHeld);
  EXPECT_TRUE(g.OwnTurn);
  EXPECT_EQ(g.OwnName, "me");
  EXPECT_EQ(g.OpponentName, "friend");
  EXPECT_EQ(g.TableNumber, kTable);
  EXPECT_EQ(g.PieceList[1].Cell, 86);
  // The id names who holds the first set in the new game, but the chips stay in seat order. The
  // friend gets the first set here, yet 100 remains the own amount because the player sits in seat
  // 1.
  ASSERT_TRUE(Send184(76, I(kFriendId) + I(100) + I(200)));
  EXPECT_FALSE(g.FirstSetHeld);
  EXPECT_FALSE(g.OwnTurn);
  EXPECT_EQ(g.OwnChips, 100) << "seat 1's chips are the own";
  EXPECT_EQ(g.OpponentChips, 200);
  EXPECT_EQ(g.OpponentName, "friend");
  EXPECT_EQ(g.PieceList[1].Cell, 5);
  EXPECT_EQ(g.PieceList[17].Cell, 86);
  EXPECT_TRUE(g.StatusLoaded);
  scene.ActivityGame.reset();
  Tqel_ChessMan& h = Sit({kFriendId, kOwnId});
  EXPECT_FALSE(h.FirstSetHeld);
  EXPECT_FALSE(h.OwnTurn);
  EXPECT_EQ(h.OwnName, "me");
  ASSERT_TRUE(Send184(76, I(kOwnId) + I(100) + I(200)));
  EXPECT_TRUE(h.FirstSetHeld);
  EXPECT_EQ(h.OwnChips, 200);
  EXPECT_EQ(h.OpponentChips, 100);
}

TEST_F(ChessTableTest, ClocksShowTheRemainingMinutesAndSeconds) {
  Tqel_ChessMan& g = Sit({kOwnId, kFriendId});
  // Seconds used and move number for each side: 600 - 125 = 475 s gives 7:55 for the opponent, 600
  // - 20 = 580 s gives 9:40 for the player.
  ASSERT_TRUE(Send184(75, W(20) + Bt(4) + W(125) + Bt(3)));
  EXPECT_EQ(g.StaticClockText, "7分55秒") << "the side not to move";
  EXPECT_EQ(g.OwnMoves, 4);
  EXPECT_EQ(g.OpponentMoves, 3);
  EXPECT_EQ(Tqel_ChessMan::MoveCountText(g.OwnMoves), "第4手");
  EXPECT_EQ(g.ClockText(FrameNow - g.OwnClockStart, true), "9分40秒");
  // ClockText does more than format: 601 s is past the limit, so the text stops at zero and the
  // call also marks that side's time-out. The flag argument picks the side, false being the
  // opponent.
  EXPECT_EQ(g.ClockText(601000, false), "0分0秒");
  EXPECT_TRUE(g.OpponentTimeOut);
  EXPECT_FALSE(g.OwnTimeOut);
  EXPECT_FALSE(Send184(75, W(20) + Bt(4) + W(125))) << "cut";
}

TEST_F(ChessTableTest, OwnMovesAreSentInWireCells) {
  Tqel_ChessMan& g = Sit({kOwnId, kFriendId});
  Drag(g, 11, 68);
  EXPECT_EQ(Drain(), (std::vector<std::string>{Chess(60, {kTable, 11, 71, 68, 0})}));
  EXPECT_FALSE(g.OwnTurn);
  EXPECT_EQ(g.PieceList[11].Cell, 68);
  Drag(g, 10, 62);
  EXPECT_TRUE(Drain().empty()) << "not the own turn";
  // The holder of the second set: 86 -> 77 goes out as 5 -> 14.
  scene.ActivityGame.reset();
  Tqel_ChessMan& h = Sit({kFriendId, kOwnId});
  // The second set does not open, so the turn is given by hand; otherwise the drag would be
  // ignored.
  h.OwnTurn = true;
  Drag(h, 17, 77);
  EXPECT_EQ(Drain(), (std::vector<std::string>{Chess(60, {kTable, 17, 5, 14, 0})}));
  // The first set's 86 -> 77 from the server shows at 5 -> 14 here.
  ASSERT_TRUE(Send184(70, Bt(1) + Bt(86) + Bt(77)));
  EXPECT_EQ(h.PieceList[1].Cell, 14);
  EXPECT_EQ(h.Board[14].King, 1);
  EXPECT_EQ(h.Board[5].Side, 0);
  EXPECT_TRUE(h.OwnTurn);
  EXPECT_TRUE(h.PieceList[1].Marked);
  EXPECT_EQ(h.LastOpponentPiece, 1);
}

TEST_F(ChessTableTest, ADropOnTheOwnCellSendsNoMoveButTheCheck) {
  Tqel_ChessMan& g = Sit({kOwnId, kFriendId});
  // The kings stand in different columns (85 is the fourth, 5 the fifth), so they don't face each
  // other. Piece 6 on 23 shares the fifth column with the king on 5, which gives the check
  // reported as 66 with both cells.
  Only(g, {{1, 85}, {17, 5}, {6, 23}});
  Drag(g, 6, 23);
  EXPECT_EQ(Drain(), (std::vector<std::string>{Chess(66, {kTable, 6, 23, 5})}));
  EXPECT_TRUE(g.OwnTurn);
  // A real move that takes.
  Only(g, {{1, 85}, {17, 5}, {6, 23}, {24, 21}});
  Drag(g, 6, 21);
  const std::vector<std::string> sent = Drain();
  ASSERT_FALSE(sent.empty());
  // The last byte is the taken piece, 24; it is 0 in a move that takes nothing.
  EXPECT_EQ(sent[0], Chess(60, {kTable, 6, 23, 21, 24}));
  EXPECT_TRUE(g.PieceList[24].Captured);
  EXPECT_EQ(g.TakenPiece, 0);
}

TEST_F(ChessTableTest, OpponentMovesOutsideTheBoardAreDropped) {
  Tqel_ChessMan& g = Sit({kOwnId, kFriendId});
  const auto board = g.Board;
  // In turn: piece above 32, piece 0, start above 90, target 0, taken piece above 32, and no
  // target at all. A missing taken byte alone is allowed, as other tests send 70 with three bytes.
  for (const std::string& bad : {Bt(33) + Bt(20) + Bt(23), Bt(0) + Bt(20) + Bt(23), Bt(26) + Bt(91) + Bt(23),
                                 Bt(26) + Bt(20) + Bt(0), Bt(26) + Bt(20) + Bt(23) + Bt(40), Bt(26) + Bt(20)}) {
    EXPECT_FALSE(Send184(70, bad));
  }
  for (size_t c = 1; c <= 90; ++c) EXPECT_EQ(g.Board[c].Side, board[c].Side) << c;
  g.OwnTurn = false;
  ASSERT_TRUE(Send184(70, Bt(26) + Bt(20) + Bt(23) + Bt(0)));
  EXPECT_EQ(g.PieceList[26].Cell, 23);
  EXPECT_TRUE(g.OwnTurn);
}

TEST_F(ChessTableTest, ResultsDrawAnswersAndTheCodeTwoLeave) {
  Tqel_ChessMan& g = Sit({kOwnId, kFriendId});
  ASSERT_TRUE(Send184(74, I(kFriendId) + Bt(3)));
  EXPECT_EQ(g.ResultLine(), "对方已认输 这盘棋你赢了喔!");
  ASSERT_TRUE(Send184(74, I(kOwnId) + Bt(5)));
  EXPECT_TRUE(g.GameOver);
  EXPECT_EQ(g.ResultLine(), "");
  // The buttons and the pieces do nothing while the game is over.
  g.MouseDown(0, g.ResignButton.Area.left + 5, g.ResignButton.Area.top + 5);
  EXPECT_TRUE(Drain().empty());
  ASSERT_TRUE(Send184(73, Bt(2)));
  EXPECT_EQ(g.DrawAnswerLine(), "对方拒绝和局");
  // A refusal is shown for 5 s only; the acceptance below is still there after 6 s.
  FrameNow += 5001;
  EXPECT_EQ(g.DrawAnswerLine(), "") << "the refusal goes after 5 s";
  ASSERT_TRUE(Send184(73, Bt(1)));
  FrameNow += 6000;
  EXPECT_EQ(g.DrawAnswerLine(), "对方愿意和局 是否愿意继续下一局");
  ASSERT_TRUE(Send184(77));
  // Code 2 withdraws the open question and starts the delay, and Draw leaves only once more than
  // 5,000 ms have passed.
  ASSERT_TRUE(Send184(74, I(kOwnId) + Bt(2)));
  EXPECT_FALSE(g.ContinuePending);
  EXPECT_EQ(g.ResultLine(), "你不愿意继续 即将离开游戏");
  FrameNow += 5000;
  g.Draw(frame);
  ASSERT_TRUE(Running()) << "not before 5,000 ms";
  EXPECT_TRUE(Drain().empty());
  FrameNow += 1;
  g.Draw(frame);
  EXPECT_FALSE(Running());
  const std::vector<std::string> sent = Drain();
  // Other requests may come first, but the table's end (190) must be followed directly by 22.
  const auto end = std::find(sent.begin(), sent.end(), Chess(190, {kTable, 3}));
  ASSERT_NE(end, sent.end());
  ASSERT_NE(end + 1, sent.end());
  EXPECT_EQ(*(end + 1), Chess(22, {5, 0}));
}

TEST_F(ChessTableTest, ButtonsAndDialogsSendTheirAnswers) {
  Tqel_ChessMan& g = Sit({kOwnId, kFriendId});
  g.MouseDown(0, g.DrawButton.Area.left + 5, g.DrawButton.Area.top + 5);
  g.MouseUp(0, 0, 0);
  g.MouseDown(0, g.ResignButton.Area.left + 5, g.ResignButton.Area.top + 5);
  // Resigning goes out on the press, without a release. The 1 in request 63 means resigned; a
  // run-out clock sends 2.
  EXPECT_EQ(Drain(), (std::vector<std::string>{Chess(61, {kTable}), Chess(63, {kTable, 1})}));
  ASSERT_TRUE(Send184(72));
  g.MouseDown(0, g.ResignButton.Area.left + 5, g.ResignButton.Area.top + 5);
  EXPECT_TRUE(Drain().empty()) << "only the dialog answers while it is open";
  g.MouseDown(0, g.NoArea.left + 5, g.NoArea.top + 5);
  EXPECT_EQ(Drain(), (std::vector<std::string>{Chess(62, {kTable, 2})}));
  ASSERT_TRUE(Send184(77));
  g.MouseDown(0, g.YesArea.left + 5, g.YesArea.top + 5);
  EXPECT_EQ(Drain(), (std::vector<std::string>{Chess(65, {kTable, 1})}));
  EXPECT_TRUE(Running());
  ASSERT_TRUE(Send184(77));
  g.MouseDown(0, g.NoArea.left + 5, g.NoArea.top + 5);
  EXPECT_FALSE(Running());
  const std::vector<std::string> sent = Drain();
  ASSERT_GE(sent.size(), 3u);
  EXPECT_EQ(sent[0], Chess(65, {kTable, 2}));
  EXPECT_EQ(sent[1], Chess(190, {kTable, 3}));
  EXPECT_EQ(sent[2], Chess(22, {5, 0}));
}

TEST_F(ChessTableTest, TimeOutIsKeptPerSide) {
  Tqel_ChessMan& g = Sit({kOwnId, kFriendId});
  // The opponent runs out on his turn; the own next turn loses nothing.
  g.OwnTurn = false;
  // 601 s of the 600 s are used. The opponent's run-out is only noted here, and no request goes
  // out for it.
  g.OpponentClockStart = FrameNow - 601000;
  g.Draw(frame);
  EXPECT_TRUE(g.OpponentTimeOut);
  ASSERT_TRUE(Send184(70, Bt(26) + Bt(20) + Bt(23)));
  g.OwnClockStart = FrameNow;
  g.Draw(frame);
  EXPECT_TRUE(g.OwnTurn);
  EXPECT_TRUE(Drain().empty());
  // The own run-out under a pending dialog waits for the answer.
  g.OwnClockStart = FrameNow - 601000;
  ASSERT_TRUE(Send184(72));
  g.Draw(frame);
  EXPECT_TRUE(Drain().empty());
  EXPECT_TRUE(g.OwnTurn);
  g.MouseDown(0, g.YesArea.left + 5, g.YesArea.top + 5);
  g.Draw(frame);
  // The draw answer goes out first, then the time-out held back by the dialog. The turn ends with
  // it, and the next Draw doesn't repeat it.
  EXPECT_EQ(Drain(), (std::vector<std::string>{Chess(62, {kTable, 1}), Chess(63, {kTable, 2})}));
  EXPECT_FALSE(g.OwnTurn);
  g.Draw(frame);
  EXPECT_TRUE(Drain().empty()) << "once";
}

TEST_F(ChessTableTest, RestingOnTheChipsShowsTheirHint) {
  Tqel_ChessMan& g = Sit({kOwnId, kFriendId});
  ASSERT_TRUE(Send184(76, I(kOwnId) + I(100) + I(200)));
  const Rect chips = g.OwnChipsArea;
  g.MouseMove(chips.left + 3, chips.top + 3);
  handler.RestStart = FrameNow;
  g.Draw(frame);
  // Pitch counts bytes and a pixel takes two, hence the halving.
  const auto at = [this](int32_t x, int32_t y) { return frame.Pixels[static_cast<size_t>(y) * (frame.Pitch / 2) + x]; };
  EXPECT_NE(at(chips.left + 1, chips.top + 1), 0xFFE0) << "not before 400 ms at rest";
  FrameNow += 401;
  g.Draw(frame);
  EXPECT_EQ(at(chips.left + 1, chips.top + 1), 0xFFE0);
  EXPECT_EQ(at(chips.left + 1, chips.top + 18), 0xFFE0);
}

TEST_F(ChessTableTest, ALeaveNoticeNamesThePlayerAndLeavesTheTable) {
  Sit({kOwnId, kFriendId});
  // The first byte is the game, and chess is 2. A notice for game 3 is accepted but leaves this
  // table alone.
  ASSERT_TRUE(Send184(198, Bt(3) + I(kFriendId) + Bt(1)));
  EXPECT_TRUE(Running()) << "another game's notice";
  EXPECT_FALSE(Send184(198, Bt(2) + I(kFriendId))) << "cut";
  EXPECT_TRUE(Running());
  ASSERT_TRUE(Send184(198, Bt(2) + I(kFriendId) + Bt(1)));
  EXPECT_TRUE(Noticed("friend筹码不足，无法进行游戏..."));
  EXPECT_FALSE(Running());
  ASSERT_TRUE(Send184(198, Bt(2) + I(kFriendId) + Bt(2)));
  EXPECT_TRUE(Noticed("friend离开游戏")) << "the notice also without a table";
}

}  // namespace
