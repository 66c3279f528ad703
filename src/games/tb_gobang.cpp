/*
 * Runs five-in-a-row on the shared board: own presses are placed and sent at once, the opponent's
 * moves arrive through OnMove, and both pass the turn with SetTurn. A running own clock is what
 * permits a press, so stopping the clocks also locks the board. Draw drives time: it ticks the
 * clocks and blink timers, shows a delayed result and then paints. Each end of a game leads to the
 * box with tag 3, whose answer in AnswerBox either waits for another Start or leaves the table.
 */
#include "games/tb_gobang.h"

#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "ui/gk_menuhandler.h"

namespace {

// The captures box has no size because this game sets no text for it.
constexpr TB_BoardGame::PanelLayout kFiveOwnPanel{{709, 382, 80, 16}, {711, 381, 75, 20}, {712, 403, 80, 16},
                                              {712, 325, 80, 16}, {712, 345, 100, 16}, {0, 0, 0, 0},
                                              {718, 409, 65, 64}};
constexpr TB_BoardGame::PanelLayout kFiveOpponentPanel{{709, 11, 80, 16},  {711, 17, 75, 20},   {712, 43, 80, 16},
                                                   {712, 125, 80, 16}, {712, 145, 100, 16}, {0, 0, 0, 0},
                                                   {718, 37, 65, 64}};

}  // namespace

TB_GoBang::TB_GoBang() : TB_BoardGame("TB_GoBang", "BWBG2") {
  Playing = 0;
  TurnLabel->SetPlace(719, 235, 86, 48);
  AddButton("chess3", "chess3s", 705, 186).OnClick = [this](int32_t, int32_t) { ResignClick(); };
  AddButton("chess2", "chess2s", 705, 250).OnClick = [this](int32_t, int32_t) { DrawClick(); };
  for (uint8_t s = 0; s < 2; ++s) {
    // The tag carries the seat, so one handler serves both clocks.
    MoveTimer[s].Tag = s;
    MoveTimer[s].OnExpire = [this](int32_t tag) { TimeUp(tag); };
  }
  ResetPanels(kFiveOwnPanel, kFiveOpponentPanel, 0, 0);
}

void TB_GoBang::SendAction(uint8_t kind, uint8_t answer) {
  if (GameSender != nullptr)
    GameSender->SendGoBangRequest111(Token(), static_cast<uint8_t>(MySeat + 1), kind, answer);
}

void TB_GoBang::ShowMoves(uint8_t seat) {
  PanelOf(seat).Moves.Text = "第" + std::to_string(Moves[seat]) + "手";
}

void TB_GoBang::ShowTimes() {
  for (uint8_t s = 0; s < 2; ++s) PanelOf(s).Clock.Text = "剩余" + std::to_string(MoveTimer[s].Seconds) + "秒";
}

// Stopping hides the turn label and halts both clocks. Starting leaves the clocks alone; SetTurn
// decides which one runs.
void TB_GoBang::SetPlaying(uint8_t flag) {
  Playing = flag;
  if (flag) return;
  TurnLabel->SetShown(false);
  for (TB_Timer& t : MoveTimer) t.SetRunning(false);
}

void TB_GoBang::SetTurn(uint8_t seat) {
  seat &= 1;
  // The label is only switched on here; MouseDown switches it off when the own move is made.
  if (seat == MySeat) TurnLabel->SetShown(true);
  // Both clocks are refilled at each change of turn, so the time applies to a single move, not the
  // whole game.
  for (TB_Timer& t : MoveTimer) t.SetTime(0, 0, static_cast<uint8_t>(TableTime()), 0);
  MoveTimer[seat].SetRunning(true);
  MoveTimer[seat ^ 1].SetRunning(false);
}

void TB_GoBang::Start(uint8_t first, int32_t points0, int32_t points1) {
  SetPlaying(1);
  ResultPending = 0;
  DrawRequests = 0;
  // Must come before SetFirst and ResetPanels, which assign colours, turn and points by it. Seat 1
  // is assumed unless seat 0 holds the own id.
  MySeat = SeatId(0) != 0 && SeatId(0) == OwnId() ? 0 : 1;
  Moves = {0, 0};
  SeatState = {0, 0};
  // Timers left from the last game would go on hiding points of the new one.
  BlinkTimers.clear();
  ExpiredBlinks.clear();
  TurnLabel->SetShown(false);
  LastMoveMarker->Visible = 0;
  ClearBoard();
  for (TB_Timer& t : MoveTimer) t.SetTime(0, 0, static_cast<uint8_t>(TableTime()), 0);
  SetFirst(first);
  PanelLayout own = kFiveOwnPanel;
  if (MySeat == 0) own.Clock[2] = 80;
  ResetPanels(own, kFiveOpponentPanel, points0, points1);
  for (uint8_t s = 0; s < 2; ++s) ShowMoves(s);
  ShowTimes();
  LoadPlayers();
}

void TB_GoBang::MouseDown(uint8_t button, int32_t x, int32_t y) {
  if (button != 0) return;
  if (PressWidgets(x, y)) return;
  // Only the seat to move has a running clock, so this refuses presses out of turn, after a win
  // and while a question is open.
  if (!MoveTimer[MySeat].Running || BoxShown()) return;
  int32_t px = 0, py = 0;
  if (!PointAt(x, y, true, px, py)) return;
  // The stone is set without waiting for the server, so OnMove passes over the echo.
  At(px, py).Stone = MyColour;
  MoveTimer[MySeat].SetRunning(false);
  TurnLabel->SetShown(false);
  ++Moves[MySeat];
  ShowMoves(MySeat);
  const auto seat = static_cast<uint8_t>(MySeat + 1);
  if (GameSender != nullptr)
    GameSender->SendGoBangMove(Token(), seat, MyColour, static_cast<uint8_t>(px), static_cast<uint8_t>(py));
  uint8_t direction = 0;
  // The own clock is already stopped and the turn is not passed on, so after a five no clock runs
  // until OnWin arrives.
  if (FindFive(px, py, MyColour, direction)) {
    if (GameSender != nullptr)
      GameSender->SendGoBangRequest113(Token(), seat, MyColour, static_cast<uint8_t>(px), static_cast<uint8_t>(py),
                                       direction);
    return;
  }
  SetTurn(static_cast<uint8_t>(MySeat ^ 1));
}

void TB_GoBang::OnMove(uint8_t seat, uint8_t colour, int32_t x, int32_t y) {
  // The echo of the own move finds its point taken.
  if (At(x, y).Stone != 0) return;
  // The echo of an own move returns above, so the marker follows the opponent's moves only.
  MarkLastMove(x, y);
  At(x, y).Stone = colour;
  CountMove(seat);
  uint8_t direction = 0;
  // Must follow CountMove, which starts the other seat's clock; SetPlaying(0) then stops it again.
  if (FindFive(x, y, colour, direction)) SetPlaying(0);
}

void TB_GoBang::CountMove(uint8_t seat) {
  ++Moves[seat];
  ShowMoves(seat);
  SetTurn(static_cast<uint8_t>(seat ^ 1));
}

void TB_GoBang::SetClock(uint8_t seat, uint16_t used) {
  TB_Timer& t = MoveTimer[seat & 1];
  // The clock counts in hundredths. With a table time of 30 and 12 used, 3000 - 1200 = 1800
  // remain; using more than 30 gives 0 instead of a negative time.
  const int32_t full = TableTime() * 100;
  t.SetRemaining(used * 100 > full ? 0 : full - used * 100);
}

// The stone must already be on the board. Each direction is tried with five windows, all
// containing the new stone at j = 4. With stones at x 5 to 9 in a row and the new one at 7,
// direction 2 matches at e = 2. A longer row counts too, but only the first five found blink and
// are reported.
bool TB_GoBang::FindFive(int32_t x, int32_t y, uint8_t colour, uint8_t& direction) {
  static constexpr int32_t kStep[4][2] = {{0, 1}, {-1, 1}, {1, 0}, {1, 1}};
  for (uint8_t d = 0; d < 4; ++d) {
    const int32_t dx = kStep[d][0], dy = kStep[d][1];
    // Point j of the line of nine: (x + (j - 4) dx, y + (j - 4) dy).
    for (int32_t e = 0; e <= 4; ++e) {
      bool five = true;
      for (int32_t j = e; j < e + 5 && five; ++j) {
        const int32_t px = x + (j - 4) * dx, py = y + (j - 4) * dy;
        five = OnBoard(px, py) && At(px, py).Stone == colour;
      }
      if (!five) continue;
      direction = d;
      for (int32_t j = e; j < e + 5; ++j) StartBlink(x + (j - 4) * dx, y + (j - 4) * dy);
      return true;
    }
  }
  return false;
}

void TB_GoBang::StartBlink(int32_t x, int32_t y) {
  // Packs the point into one number: (7, 12) becomes 712. As y stays below 100, dividing by 100
  // gives the point back.
  const int32_t tag = x * 100 + y;
  for (const auto& t : BlinkTimers)
    if (t != nullptr && t->Tag == tag) return;
  auto timer = std::make_unique<TB_Timer>();
  timer->SetTime(0, 0, 5, 0);
  timer->Tag = tag;
  // The timer is released after its tick has returned (UpdateBlinks).
  timer->OnExpire = [this](int32_t t) { ExpiredBlinks.push_back(t); };
  timer->SetRunning(true);
  for (auto& slot : BlinkTimers)
    if (slot == nullptr) {
      slot = std::move(timer);
      return;
    }
  BlinkTimers.push_back(std::move(timer));
}

void TB_GoBang::UpdateBlinks() {
  for (const auto& t : BlinkTimers)
    if (t != nullptr) t->Tick();
  std::vector<int32_t> done;
  // The expired tags are taken out first, so BlinkDone releases timers only after the loop that
  // ticks them.
  done.swap(ExpiredBlinks);
  for (int32_t tag : done) BlinkDone(tag);
  for (const auto& t : BlinkTimers) {
    if (t == nullptr) continue;
    const int32_t x = t->Tag / 100, y = t->Tag % 100;
    // The stone is hidden in the lower half of each hundred: 430 remaining hides it, 480 shows it.
    if (OnBoard(x, y)) At(x, y).Visible = t->Remaining % 100 < 50 ? 0 : 1;
  }
}

void TB_GoBang::BlinkDone(int32_t tag) {
  const int32_t x = tag / 100, y = tag % 100;
  // The last phase hides the stone, so it is made visible before its timer goes. The emptied slot
  // stays for StartBlink to reuse.
  if (OnBoard(x, y)) At(x, y).Visible = 1;
  for (auto& t : BlinkTimers)
    if (t != nullptr && t->Tag == tag) t.reset();
}

void TB_GoBang::TimeUp(int32_t seat) {
  // The opponent's time-out is not decided here; it arrives as kind 3 in OnTableAction.
  if (seat != MySeat) return;
  SendAction(3, 0);
  ShowBox("时间到！是否再玩一局？", 1, 3, true);
  MoveTimer[MySeat].SetRunning(false);
  SetPlaying(0);
}

void TB_GoBang::OnWin(uint8_t seatPlusOne) {
  SetPlaying(0);
  SeatState = {0, 0};
  for (TB_Timer& t : MoveTimer) t.SetRunning(false);
  // The result box waits 3000 ticks, so the five can be seen blinking first. The winner comes
  // counted from 1: 2 means seat 1.
  ResultPending = 1;
  ResultTick = FrameNow;
  ResultDelay = 3000;
  Winner = static_cast<uint8_t>(seatPlusOne - 1);
}

void TB_GoBang::CheckResultDelay() {
  if (!ResultPending || FrameNow - ResultTick <= ResultDelay) return;
  // Cleared before the box is shown, so the following frames do not open it again.
  ResultPending = 0;
  ShowBox(Winner == MySeat ? "你赢了！是否再玩一局？" : "你输了！是否再玩一局？", 1, 3, true);
}

void TB_GoBang::DrawClick() {
  if (!Playing) return;
  SeatState = {0, 0};
  // Only confirmed requests are counted, so the notice comes on the click after the third of them.
  if (DrawRequests >= 3) {
    ShowBox("求和的次数已超过三次，无法再使用", 0, 0, false);
    return;
  }
  ShowBox("确定要求和？", 1, 2, true);
}

// Tags 3 and 12 send a message for yes and no alike, because the other side waits for either. For
// the remaining tags a no does nothing.
void TB_GoBang::AnswerBox(int32_t ok, int32_t tag) {
  if (tag == 3) {
    if (ok) {
      if (GameSender != nullptr) GameSender->SendGoBangAnswer(Token(), 1);
      SeatState[MySeat] = 3;
      SetPlaying(0);
      return;
    }
    if (GameSender != nullptr) GameSender->SendGoBangAnswer(Token(), 2);
    // Leave may free the object, so the method returns straight after it.
    Leave();
    return;
  }
  if (tag == 12) {
    SendAction(2, ok ? 1 : 2);
    return;
  }
  if (!ok || AnswerResignOrDraw(tag)) return;
  switch (tag) {
    case 4:
      SeatState[MySeat] = 4;
      Leave();
      return;
    default:
      return;
  }
}

void TB_GoBang::OnTableAction(uint8_t actor, uint8_t kind, uint8_t answer) {
  switch (kind) {
    case 1:
      SeatState[actor] = 1;
      SetPlaying(0);
      return;
    case 2:
      OnOpponentRequest(actor, 2, answer, "要求和局...，同意吗？", 12);
      return;
    case 3:
      SeatState = {0, 0};
      // Kind 3 is stored as state 4, the index of the time-out texts in ShowResult; state 3
      // already marks a yes to another game.
      SeatState[actor] = 4;
      SetPlaying(0);
      return;
    case 4:
      Leave();
      return;
    case 5:
      SetPlaying(0);
      ShowBox("对方已离开此局", 2, 4, true);
      return;
    default:
      return;
  }
}

void TB_GoBang::ShowResult() {
  // By seat state: 1 resigned, 2 asked for the draw, 4 out of time.
  static constexpr ResultTexts kOwn{nullptr, "你输了！是否再玩一局？", "对方愿意和局 是否愿意继续下一局", nullptr,
                                    "时间到！你输了！是否再玩一局？"};
  static constexpr ResultTexts kOpponent{nullptr, "对方认输了 是否愿意继续下一局", "是否再玩一局？", nullptr,
                                         "对方时间到！你赢了！是否再玩一局？"};
  // The opponent's text wins where both have one. If the opponent resigned, state 1 there picks
  // the second text of kOpponent; if the own seat did, the opponent's state 0 has no text and kOwn
  // supplies it.
  ShowResultBox(kOwn, kOpponent, 3);
}

void TB_GoBang::Draw(Tgk_PlainPic& frame) {
  // Ticking comes before ShowTimes and DrawBoard, so the panels show the current seconds and the
  // stones their current blink phase. A clock that expires here can open its box in the same
  // frame.
  for (TB_Timer& t : MoveTimer) t.Tick();
  UpdateBlinks();
  CheckResultDelay();
  ShowTimes();
  DrawBoard(frame);
}
