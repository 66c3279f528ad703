// Go and five-in-a-row at a lobby table with their messages (184/100..114,
// 198 games 1 and 4): the board's points, the own moves and what they send,
// the clocks, the requests and their limits, the results and the ways out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/tb_gobang.h"
#include "games/tb_gogame.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "service_message_fixture.h"
#include "ui/b_sgame.h"

namespace {

// Seats the own character and a friend at one table and plays both ends of the talk: server
// messages go in through Send or Send184, and what the client sends comes back from Drain, which
// each test compares byte for byte and in order. Time moves when a test changes FrameNow and draws
// a frame, so the clocks run at the pace of the test.
class BoardGameTest : public ServiceMessageTest {
 protected:
  static constexpr uint8_t kTable = 9;
  BoardGameTest() {
    FrameNow = 500000;
    players.GetByIndex(players.AddPlayer(kOwnId))->SetName("me");
    scene.TableNumber = kTable;
    scene.TableTimeSetting = 10;
    // The order decides the seat: the own id first gives MySeat 0, which the messages count as
    // seat 1. A test that wants the other side swaps the two ids before the start message.
    scene.TableSeatIds = {kOwnId, kFriendId};
  }
  // Runs before the base fixture's destructor, so the game is destroyed first and the next test
  // finds no activity or seats left behind.
  ~BoardGameTest() override {
    scene.ActivityGame.reset();
    scene.ActivityNumber = 0;
    scene.TableSeatIds.clear();
  }
  // Puts a new game into the scene, which then owns it. The returned reference lasts only as long
  // as that activity, so once a game has ended a test may ask Running() but must not touch the
  // reference.
  template <class G>
  G& Sit(int32_t number) {
    auto game = std::make_unique<G>();
    // Taken before the move below, which leaves the local pointer null.
    G& g = *game;
    scene.ActivityGame = std::move(game);
    scene.ActivityNumber = number;
    scene.SceneKind = 3;
    // Drops whatever opening the game has sent, so that the next Drain shows only the test's own
    // traffic.
    Drain();
    return g;
  }
  // The sub-number travels as the first byte of the body. The result tells whether the message was
  // accepted; the tests use a false for malformed bodies.
  bool Send184(int sub, const std::string& body = {}) { return Send(184, Bt(sub) + body); }
  static std::string Req(uint8_t sub, std::initializer_list<int> data) {
    // The braces make a string of these two characters; parentheses would ask for 152 (as a char)
    // copies of the second. Each value after them is cut to one byte, so Req(80, {9, 1, 1, 4, 4})
    // is seven bytes long.
    std::string m{static_cast<char>(152), static_cast<char>(sub)};
    for (int v : data) m += static_cast<char>(v);
    return m;
  }
  // The table's end messages, then the host's own end of the activity.
  static std::string HostEnd() { return std::string{'\x24', '\x05', '\x01'}; }
  static std::vector<std::string> EndMessages() { return {Req(190, {kTable, 3}), Req(22, {5, 0}), HostEnd()}; }
  // Joins the lines without a separator, so the expected texts don't depend on where the box wraps
  // them.
  static std::string BoxText(const TB_BoardGame& g) {
    std::string t;
    for (const auto& line : g.BoardMessageBox->Lines) t += line.text;
    return t;
  }
  // A press in the middle of the point.
  static void PressPoint(TB_BoardGame& g, int32_t x, int32_t y) {
    // A point is 21 pixels square, so 10 in from the left and top is its middle: (0, 0) starts at
    // 285, 45 and is pressed at 295, 55.
    const Rect r = TB_BoardGame::PointRect(x, y);
    g.MouseDown(0, r.left + 10, r.top + 10);
  }
  // Moves the time before each draw and runs whole steps, so a length that is no multiple of the
  // step is rounded up: 59980 in steps of 1000 gives 60 frames, or 60000 ms.
  void Frames(TB_BoardGame& g, uint32_t ms, uint32_t step = 20) {
    for (uint32_t t = 0; t < ms; t += step) {
      FrameNow += step;
      g.Draw(frame);
    }
  }
  bool Running() const { return scene.ActivityGame != nullptr; }
  Tgk_PlainPic frame;
};

// ---- the board frame ----

TEST_F(BoardGameTest, PointsAndStonePlacesRoundHalvesToEven) {
  EXPECT_EQ(TB_BoardGame::PointRect(0, 0), (Rect{285, 45, 306, 66}));
  EXPECT_EQ(TB_BoardGame::PointRect(18, 18), (Rect{663, 423, 684, 444}));
  EXPECT_EQ(TB_BoardGame::PointRect(3, 7), (Rect{348, 192, 369, 213}));
  // Ties go to the even neighbour: 5 / 2 = 2.5 gives 2 but 7 / 2 = 3.5 gives 4, and -3 / 2 = -1.5
  // gives -2. Plain integer division would fail for 7, -3 and 591.
  const struct {
    int32_t n, half;
  } halves[] = {{6, 3}, {5, 2}, {7, 4}, {-1, 0}, {-3, -2}, {591, 296}, {589, 294}};
  for (const auto& c : halves) EXPECT_EQ(TB_BoardGame::HalfToEven(c.n), c.half) << c.n;
  // A 24-pixel marker on the point (0, 0): (285 + 306 - 24) / 2 = 283.5.
  EXPECT_EQ(TB_BoardGame::CentreOf(285, 306, 24), 284);
  // (286 + 307 - 24) / 2 = 284.5 falls to 284, while the 283.5 above rises to it, so neighbouring
  // positions can share a marker place.
  EXPECT_EQ(TB_BoardGame::CentreOf(286, 307, 24), 284);
  TB_GoGame& g = Sit<TB_GoGame>(36);
  int32_t x = -1, y = -1;
  // The right and bottom edges belong to the next point.
  ASSERT_TRUE(g.PointAt(306, 66, false, x, y));
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 1);
  // 19 columns of 21 pixels from 285 end at 684, which is already outside.
  EXPECT_FALSE(g.PointAt(684, 300, false, x, y)) << "past the last column";
  EXPECT_EQ(BoxText(g), "胜利条件1.食子数大于对手或2.已方总棋子数>180");
}

// ---- Go ----

TEST_F(BoardGameTest, GoStartsThePanelsAndTheOwnMoveWaitsForTheServer) {
  TB_GoGame& g = Sit<TB_GoGame>(36);
  // With the box out of the way, the missing turn is what must stop the press.
  g.BoardMessageBox->Visible = 0;
  PressPoint(g, 4, 4);
  EXPECT_TRUE(Drain().empty()) << "no turn before the start message";
  ASSERT_TRUE(Send184(100, Bt(1) + I(100) + I(200)));
  EXPECT_EQ(g.MySeat, 0);
  EXPECT_EQ(g.MyColour, 1);
  EXPECT_EQ(g.TurnFlag[0], 1);
  EXPECT_EQ(g.Panels[0].Points.Text, "100");
  EXPECT_EQ(g.Panels[1].Points.Text, "200");
  EXPECT_EQ(g.Panels[0].Name.Text, "me");
  EXPECT_EQ(g.Panels[1].Name.Text, "friend");
  EXPECT_EQ(g.Panels[0].Moves.Text, "25手");
  EXPECT_EQ(g.Panels[0].Clock.Text, "10:00");
  EXPECT_EQ(g.Panels[1].Captures.Text, "食子:0");
  EXPECT_EQ(g.Panels[0].Label.Area.left, 712);

  // The ko point is refused here; nothing is sent.
  ASSERT_TRUE(Send184(106, Bt(3) + Bt(3)));
  PressPoint(g, 3, 3);
  EXPECT_EQ(LastNotice(), "此点为打劫点，下一手才能下");
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(g.At(3, 3).Stone, 0);

  PressPoint(g, 4, 4);
  EXPECT_EQ(g.At(4, 4).Stone, 1) << "the own stone shows at once";
  // Table, seat, colour, x and y. The move is sent at once, but the move counter and the marker
  // change only with the server's 101.
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(80, {kTable, 1, 1, 4, 4})});
  EXPECT_EQ(g.MovesLeft[0], 25u) << "the counters wait for the server";
  EXPECT_EQ(g.LastMoveMarker->Visible, 0);
  // Playing elsewhere lifts the ko ban set by message 106.
  EXPECT_EQ(g.KoFlag, 0);
  PressPoint(g, 5, 5);
  EXPECT_TRUE(Drain().empty()) << "the turn is gone";

  // Seat, colour, x, y and the seconds used: 5 seconds off 10:00 leave 9:55.
  ASSERT_TRUE(Send184(101, Bt(1) + Bt(1) + Bt(4) + Bt(4) + W(5)));
  EXPECT_EQ(g.MovesLeft[0], 24u);
  EXPECT_EQ(g.Panels[0].Moves.Text, "24手");
  EXPECT_EQ(g.Panels[0].Clock.Text, "9:55");
  EXPECT_EQ(g.LastMoveMarker->Visible, 1);
  // Point 4 spans 369..390 and 129..150: (369 + 390 - 24) / 2 = 367.5 -> 368.
  EXPECT_EQ(g.LastMoveMarker->X, 368);
  EXPECT_EQ(g.LastMoveMarker->Y, 128);
  EXPECT_EQ(g.TurnFlag[1], 1);
  EXPECT_EQ(g.TurnFlag[0], 0);
}

TEST_F(BoardGameTest, GoCountsAPeriodOfTwentyFiveMovesAndCapturesByColour) {
  TB_GoGame& g = Sit<TB_GoGame>(36);
  // The starting seat gets colour 1. Seat 2 starts here, so the own seat 1 plays colour 2.
  ASSERT_TRUE(Send184(100, Bt(2) + I(0) + I(0)));
  EXPECT_EQ(g.MyColour, 2);
  EXPECT_EQ(g.TurnFlag[1], 1);
  for (int i = 0; i < 50; ++i) {
    const int seat = i % 2 == 0 ? 2 : 1;
    // i % 19 and i / 19 give each of the 50 moves a point of its own, the last being (11, 2), and
    // each seat makes 25 moves.
    ASSERT_TRUE(Send184(101, Bt(seat) + Bt(seat == 2 ? 1 : 2) + Bt(i % 19) + Bt(i / 19) + W(1)));
    // Seat 1 moves on odd i, so 47 is its 24th move and leaves one of the 25.
    if (seat == 1 && i == 47) { EXPECT_EQ(g.Panels[0].Moves.Text, "1手"); }
  }
  EXPECT_EQ(g.Panels[0].Moves.Text, "25手") << "the 25th move starts the next period";
  EXPECT_EQ(g.Panels[1].Moves.Text, "25手");
  // Two own stones (colour 2) and one of the opponent are taken.
  ASSERT_TRUE(Send184(102, Bt(1) + Bt(0) + Bt(3) + Bt(0) + Bt(0) + Bt(0) + Bt(40) + Bt(1)));
  EXPECT_EQ(g.Captures[1], 2) << "the opponent took the own stones";
  EXPECT_EQ(g.Captures[0], 1);
  EXPECT_EQ(g.Panels[0].Captures.Text, "食子:1");
  EXPECT_EQ(g.Panels[1].Captures.Text, "食子:2");
  EXPECT_EQ(g.At(1, 0).Stone, 0);
}

TEST_F(BoardGameTest, GoTheOwnClockRunningOutSendsTheTimeOutOnce) {
  // Go reads the setting as minutes, so this is a clock of 60 seconds.
  scene.TableTimeSetting = 1;
  TB_GoGame& g = Sit<TB_GoGame>(36);
  ASSERT_TRUE(Send184(100, Bt(1) + I(0) + I(0)));
  // These 60 frames bring the clock exactly to its limit, where nothing may be sent yet; the
  // time-out comes within the two frames after it.
  Frames(g, 59980, 1000);
  EXPECT_TRUE(Drain().empty());
  Frames(g, 2000, 1000);
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(82, {kTable, 1, 4, 0})});
  EXPECT_EQ(g.SeatState[0], 6);
  EXPECT_EQ(g.Panels[0].Clock.Text, "0:00");
  Frames(g, 5000, 1000);
  EXPECT_TRUE(Drain().empty()) << "once";

  // The opponent's clock runs down to 0 and stays there; nothing is sent.
  ASSERT_TRUE(Send184(100, Bt(2) + I(0) + I(0)));
  Frames(g, 70000, 1000);
  EXPECT_EQ(g.ClockLeft[1], 0);
  EXPECT_EQ(g.Panels[1].Clock.Text, "0:00");
  EXPECT_EQ(g.Playing, 1);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(BoardGameTest, GoRequestsAreLimitedToThreeAGame) {
  TB_GoGame& g = Sit<TB_GoGame>(36);
  ASSERT_TRUE(Send184(100, Bt(1) + I(0) + I(0)));
  for (int i = 0; i < 3; ++i) {
    g.DrawClick();
    EXPECT_EQ(BoxText(g), "确定要求和？");
    // The first argument is the answer, 1 for yes, and the second names the question: here 2 is
    // the draw, 4 the abort. On the wire they become kinds 2 and 3 of request 82.
    g.AnswerBox(1, 2);
    g.AbortClick();
    g.AnswerBox(1, 4);
  }
  std::vector<std::string> sent;
  for (int i = 0; i < 3; ++i) {
    sent.push_back(Req(82, {kTable, 1, 2, 0}));
    sent.push_back(Req(82, {kTable, 1, 3, 0}));
  }
  EXPECT_EQ(Drain(), sent);
  g.DrawClick();
  EXPECT_EQ(BoxText(g), "求和的次数已超过三次，无法再使用");
  EXPECT_EQ(g.BoardMessageBox->Mode, 0);
  g.AbortClick();
  EXPECT_EQ(BoxText(g), "中断的次数已超过三次，无法再使用");
  // A new game allows three again; the own request echoed back is ignored.
  ASSERT_TRUE(Send184(100, Bt(1) + I(0) + I(0)));
  g.DrawClick();
  g.AnswerBox(1, 2);
  ASSERT_TRUE(Send184(104, Bt(1) + Bt(2)));
  EXPECT_EQ(BoxText(g), "确定要求和？");
  // The third byte is the opponent's answer, here a refusal. The echo above has none and carries
  // the own seat.
  ASSERT_TRUE(Send184(104, Bt(2) + Bt(2) + Bt(2)));
  EXPECT_EQ(BoxText(g), "对方不答应，游戏继续。");
  EXPECT_EQ(g.Playing, 1);
  Drain();
  // The opponent asks: yes answers and asks to play again.
  ASSERT_TRUE(Send184(104, Bt(2) + Bt(3)));
  EXPECT_EQ(BoxText(g), "对方要求中止，同意吗？");
  g.AnswerBox(1, 14);
  // The last byte is 1 because this agrees to the opponent's request; an own request carries 0
  // there.
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(82, {kTable, 1, 3, 1})});
  EXPECT_EQ(BoxText(g), "是否再玩一局？");
  g.AnswerBox(1, 5);
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(83, {kTable, 1})});
  EXPECT_EQ(g.Playing, 0);
  EXPECT_TRUE(Running());
}

TEST_F(BoardGameTest, GoPassesAndTheOwnPassConfirmed) {
  TB_GoGame& g = Sit<TB_GoGame>(36);
  ASSERT_TRUE(Send184(100, Bt(2) + I(0) + I(0)));
  ASSERT_TRUE(Send184(103, Bt(2)));
  EXPECT_EQ(BoxText(g), "对方放弃这一手");
  EXPECT_EQ(g.TurnFlag[0], 1);
  g.PassClick();
  EXPECT_EQ(BoxText(g), "确定要放弃这一手？");
  g.AnswerBox(1, 3);
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(81, {kTable, 1})});
  // Unlike a move, which gives up the turn when it is made, a pass keeps it until message 103
  // comes back.
  EXPECT_EQ(g.TurnFlag[0], 1) << "the own clock runs until the server's pass";
  ASSERT_TRUE(Send184(103, Bt(1)));
  EXPECT_EQ(g.TurnFlag[1], 1);
  EXPECT_FALSE(Send184(103, Bt(3))) << "seat 3";
  EXPECT_FALSE(Send184(101, Bt(1) + Bt(1) + Bt(1) + Bt(19) + W(0))) << "y above 18";
  // The points are read as signed, so 0xFFFFFFFF is -1 and the whole message is refused.
  EXPECT_FALSE(Send184(100, Bt(1) + I(5) + I(0xFFFFFFFF))) << "negative second points";
  EXPECT_EQ(g.TurnFlag[1], 1);
}

TEST_F(BoardGameTest, GoResultQuestionsAndTheWaysOut) {
  // The seat states at the end pick the text. In {7, 6} the opponent's time-out goes before the
  // own 7, and {3, 0}, an agreed abort, asks nothing here.
  const struct {
    uint8_t own, opponent;
    const char* text;
  } cases[] = {
      {1, 0, "你输了！是否再玩一局？"},
      {6, 0, "时间到！你输了！是否再玩一局？"},
      {0, 1, "对方认输了 是否愿意继续下一局"},
      {7, 6, "对方时间到！你赢了！是否再玩一局？"},
      {0, 7, "对方的子已到181颗，你输了！是否再玩一局？"},
      {3, 0, ""},
  };
  TB_GoGame& g = Sit<TB_GoGame>(36);
  for (const auto& c : cases) {
    ASSERT_TRUE(Send184(100, Bt(1) + I(0) + I(0)));
    g.BoardMessageBox->Visible = 0;
    // Without this the last case, which expects an empty box, would read the text of the case
    // before it.
    g.BoardMessageBox->Lines.clear();
    g.SeatState = {c.own, c.opponent};
    ASSERT_TRUE(Send184(105));
    EXPECT_EQ(BoxText(g), c.text);
    EXPECT_EQ(g.Playing, 0);
  }
  // The opponent leaving: the table's end messages go out once, with the
  // notice; its OK only ends the activity.
  ASSERT_TRUE(Send184(100, Bt(1) + I(0) + I(0)));
  Drain();
  ASSERT_TRUE(Send184(104, Bt(2) + Bt(6)));
  EXPECT_EQ(BoxText(g), "对方已离开此局");
  EXPECT_EQ(Drain(), (std::vector<std::string>{Req(190, {kTable, 3}), Req(22, {5, 0})}));
  g.AnswerBox(1, 6);
  EXPECT_FALSE(Running());
  EXPECT_EQ(Drain(), std::vector<std::string>{HostEnd()}) << "the OK sends no second end";
}

TEST_F(BoardGameTest, APlayerGoneNoticeNamesThePlayerAndEndsTheTable) {
  Sit<TB_GoGame>(36);
  // Game number, player id and reason: 1 is Go and 4 five-in-a-row; reason 2 is leaving, 1 too few
  // chips.
  ASSERT_TRUE(Send184(198, Bt(1) + I(kFriendId) + Bt(2)));
  EXPECT_EQ(LastNotice(), "friend离开游戏");
  EXPECT_EQ(Drain(), EndMessages());
  EXPECT_FALSE(Running());
  // Without a table: the notice alone; a stranger gives the reason alone.
  ASSERT_TRUE(Send184(198, Bt(4) + I(4444) + Bt(1)));
  EXPECT_EQ(LastNotice(), "筹码不足，无法进行游戏...");
  EXPECT_TRUE(Drain().empty());
  TB_GoBang& five = Sit<TB_GoBang>(39);
  (void)five;
  ASSERT_TRUE(Send184(198, Bt(1) + I(kFriendId) + Bt(2))) << "Go's leave does not end five-in-a-row";
  EXPECT_TRUE(Running());
  ASSERT_TRUE(Send184(198, Bt(4) + I(kOwnId) + Bt(1)));
  EXPECT_EQ(LastNotice(), "me筹码不足，无法进行游戏...");
  EXPECT_FALSE(Running());
}

// ---- five-in-a-row ----

TEST_F(BoardGameTest, FindFiveTriesTheVerticalFirstAndCountsSix) {
  struct Stone {
    int32_t x, y;
  };
  // Directions are numbered in the order they are tried: 0 vertical, 1 rising, 2 horizontal, 3
  // falling. The blinking stones are listed in the order their timers must be made.
  const struct {
    const char* what;
    std::vector<Stone> stones;
    Stone placed;
    bool found;
    uint8_t direction;
    std::vector<Stone> blinking;
  } cases[] = {
      {"vertical", {{5, 1}, {5, 2}, {5, 3}, {5, 4}}, {5, 5}, true, 0, {{5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}}},
      {"rising", {{9, 1}, {8, 2}, {7, 3}, {6, 4}}, {10, 0}, true, 1, {{10, 0}, {9, 1}, {8, 2}, {7, 3}, {6, 4}}},
      {"six horizontal: leftmost window", {{0, 9}, {1, 9}, {2, 9}, {4, 9}, {5, 9}}, {3, 9}, true, 2,
       {{0, 9}, {1, 9}, {2, 9}, {3, 9}, {4, 9}}},
      {"falling at the corner", {{14, 14}, {15, 15}, {16, 16}, {17, 17}}, {18, 18}, true, 3,
       {{14, 14}, {15, 15}, {16, 16}, {17, 17}, {18, 18}}},
      {"vertical before horizontal", {{6, 6}, {6, 7}, {6, 8}, {6, 9}, {7, 10}, {8, 10}, {9, 10}, {10, 10}},
       {6, 10}, true, 0, {{6, 6}, {6, 7}, {6, 8}, {6, 9}, {6, 10}}},
      {"four", {{1, 1}, {1, 2}, {1, 3}}, {1, 4}, false, 0, {}},
      {"broken by the other colour", {{2, 2}, {3, 2}, {5, 2}, {6, 2}}, {4, 2}, true, 2,
       {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}}},
  };
  TB_GoBang& g = Sit<TB_GoBang>(39);
  for (const auto& c : cases) {
    g.ClearBoard();
    // One game serves all the cases, so timers of an earlier five would be counted with the next.
    g.BlinkTimers.clear();
    for (const Stone& s : c.stones) g.At(s.x, s.y).Stone = 1;
    // The other colour stands just past the end of the five at x 2 to 6 and must not spoil it.
    if (std::string(c.what) == "broken by the other colour") g.At(7, 2).Stone = 2;
    g.At(c.placed.x, c.placed.y).Stone = 1;
    // 9 is no direction, so a value that was never written shows up.
    uint8_t direction = 9;
    EXPECT_EQ(g.FindFive(c.placed.x, c.placed.y, 1, direction), c.found) << c.what;
    if (!c.found) {
      EXPECT_TRUE(g.BlinkTimers.empty()) << c.what;
      continue;
    }
    EXPECT_EQ(direction, c.direction) << c.what;
    std::vector<int32_t> tags, expected;
    for (const auto& t : g.BlinkTimers) tags.push_back(t->Tag);
    // A timer's tag packs its point as x * 100 + y: (5, 1) is 501.
    for (const Stone& s : c.blinking) expected.push_back(s.x * 100 + s.y);
    EXPECT_EQ(tags, expected) << c.what;
  }
}

TEST_F(BoardGameTest, FiveStonesBlinkForFiveSecondsAndTheQuestionFollowsTheWin) {
  scene.TableTimeSetting = 30;
  TB_GoBang& g = Sit<TB_GoBang>(39);
  EXPECT_EQ(g.Playing, 0);
  ASSERT_TRUE(Send184(110, Bt(1) + I(10) + I(20)));
  EXPECT_EQ(g.Panels[0].Moves.Text, "第0手");
  EXPECT_EQ(g.Panels[1].Moves.Text, "第0手");
  EXPECT_EQ(g.Panels[0].Clock.Area.Width(), 80);
  for (int y = 0; y < 4; ++y) g.At(7, y).Stone = 1;
  PressPoint(g, 7, 4);
  // The move goes out first and the five after it; the last byte, 0, is the vertical direction
  // FindFive reports.
  EXPECT_EQ(Drain(), (std::vector<std::string>{Req(110, {kTable, 1, 1, 7, 4}), Req(113, {kTable, 1, 1, 7, 4, 0})}));
  EXPECT_EQ(g.MoveTimer[0].Running, 0);
  EXPECT_EQ(g.MoveTimer[1].Running, 0) << "after the own five the turn does not pass";
  EXPECT_EQ(g.Panels[0].Moves.Text, "第1手");
  // On for half a second, off for half a second, five seconds long.
  std::vector<int> seen;
  for (int step = 1; step <= 11; ++step) {
    FrameNow += 500;
    g.Draw(frame);
    seen.push_back(g.At(7, 2).Visible);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}));
  FrameNow += 500;
  g.Draw(frame);
  EXPECT_EQ(g.At(7, 2).Visible, 1);
  // The slots stay in the list as null pointers, so code walking BlinkTimers after a five has to
  // expect them.
  for (const auto& t : g.BlinkTimers) EXPECT_EQ(t, nullptr) << "every blink timer is released";

  ASSERT_TRUE(Send184(112, Bt(1)));
  // The question waits for more than 3000 ms: at exactly 3000 the box is still closed, one
  // millisecond later it is open.
  FrameNow += 3000;
  g.Draw(frame);
  EXPECT_FALSE(g.BoxShown());
  FrameNow += 1;
  g.Draw(frame);
  EXPECT_EQ(BoxText(g), "你赢了！是否再玩一局？");
  g.AnswerBox(0, 3);
  // Refusing sends 112 with a 2 before the table's end messages.
  EXPECT_EQ(Drain(), (std::vector<std::string>{Req(112, {kTable, 2}), Req(190, {kTable, 3}), Req(22, {5, 0}), HostEnd()}));
  EXPECT_FALSE(Running());
}

TEST_F(BoardGameTest, FiveInARowPassesTheTurnItselfAndTheOwnTimerRunsOut) {
  // Five-in-a-row takes the setting as seconds for a move, not as minutes for the game.
  scene.TableTimeSetting = 20;
  scene.TableSeatIds = {kFriendId, kOwnId};
  TB_GoBang& g = Sit<TB_GoBang>(39);
  ASSERT_TRUE(Send184(110, Bt(1) + I(10) + I(20)));
  EXPECT_EQ(g.MySeat, 1);
  EXPECT_EQ(g.MyColour, 2);
  // The message gives the own points first, whatever the seat, so the opponent in panel 0 gets the
  // second number.
  EXPECT_EQ(g.Panels[0].Points.Text, "20");
  ASSERT_TRUE(Send184(111, Bt(1) + Bt(1) + Bt(9) + Bt(9) + W(4)));
  EXPECT_EQ(g.LastMoveMarker->Visible, 1);
  EXPECT_EQ(g.MoveTimer[1].Running, 1);
  PressPoint(g, 9, 9);
  EXPECT_TRUE(Drain().empty()) << "an occupied point";
  PressPoint(g, 10, 9);
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(110, {kTable, 2, 2, 10, 9})});
  EXPECT_EQ(g.MoveTimer[0].Running, 1) << "the own move passes the turn at once";
  // The draw button clears both seats' states first, also when it refuses
  // a fourth request.
  g.DrawRequests = 3;
  g.SeatState = {2, 2};
  g.DrawClick();
  EXPECT_EQ(BoxText(g), "求和的次数已超过三次，无法再使用");
  EXPECT_EQ(g.SeatState, (std::array<uint8_t, 2>{0, 0}));
  g.BoardMessageBox->Visible = 0;
  // The echo changes nothing on the board but sets the own time.
  ASSERT_TRUE(Send184(111, Bt(2) + Bt(2) + Bt(10) + Bt(9) + W(5)));
  // The move was counted when the stone was pressed, so the echo must not count it again.
  EXPECT_EQ(g.Moves[1], 1);
  // Hundredths of a second: (20 - 5) * 100 = 1500.
  EXPECT_EQ(g.MoveTimer[1].Remaining, 1500);
  // The opponent's timer runs out: it starts over, nothing is sent.
  Frames(g, 21000, 500);
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(g.Playing, 1);
  // The opponent's move starts the own timer, and the 20.5 seconds that follow pass its limit of
  // 20.
  ASSERT_TRUE(Send184(111, Bt(1) + Bt(1) + Bt(0) + Bt(0) + W(1)));
  Frames(g, 20500, 500);
  // The own time-out is kind 3 of request 111 in this game, where Go sends kind 4 of request 82.
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(111, {kTable, 2, 3, 0})});
  EXPECT_EQ(BoxText(g), "时间到！是否再玩一局？");
  EXPECT_EQ(g.Playing, 0);
  Frames(g, 30000, 1000);
  EXPECT_TRUE(Drain().empty()) << "once";
  EXPECT_FALSE(Send184(113, Bt(2) + Bt(2))) << "the answer byte is required";
  ASSERT_TRUE(Send184(113, Bt(1) + Bt(5)));
  EXPECT_EQ(BoxText(g), "对方已离开此局");
  EXPECT_TRUE(Drain().empty()) << "nothing before the OK";
  // Question numbers belong to each game: 4 is the abort in Go but the opponent's leaving here.
  // Here all the end messages wait for this OK, while Go sends the first two with the notice.
  g.AnswerBox(1, 4);
  EXPECT_EQ(Drain(), EndMessages());
  EXPECT_FALSE(Running());
}

}  // namespace
