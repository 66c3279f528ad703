/*
 * Runs the client side of a Go table: the own clicks become stones, requests and messages, and the
 * server's messages change the board, the turn and the clocks. A click places the stone and closes
 * the own turn, but the turn reaches the other seat when OnMove or OnPass calls SetTurn. Start has
 * to come first, since it finds the own seat and fills the clocks and move counters. SeatState
 * keeps a seat's last request or outcome and selects the text in ShowResult. Tags given to ShowBox
 * come back through AnswerBox, and the clocks advance from Draw.
 */
#include "games/tb_gogame.h"

#include <cstdio>

#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "ui/b_sgame.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_noteform.h"

namespace {

constexpr TB_BoardGame::PanelLayout kGoOwnPanel{{709, 362, 80, 16}, {711, 361, 75, 20}, {712, 403, 80, 16},
                                              {705, 345, 80, 16}, {742, 345, 80, 16}, {712, 457, 80, 16},
                                              {718, 389, 65, 64}};
constexpr TB_BoardGame::PanelLayout kGoOpponentPanel{{709, 11, 80, 16},  {711, 17, 75, 20},  {713, 43, 80, 16},
                                                   {705, 125, 80, 16}, {742, 125, 80, 16}, {712, 109, 80, 16},
                                                   {718, 37, 65, 64}};

}  // namespace

TB_GoGame::TB_GoGame() : TB_BoardGame("TB_GoGame", "BWBG1") {
  Playing = 1;
  AddButton("chess3", "chess3s", 705, 147).OnClick = [this](int32_t, int32_t) { ResignClick(); };
  AddButton("chess2", "chess2s", 705, 195).OnClick = [this](int32_t, int32_t) { DrawClick(); };
  AddButton("BWHand", "BWHands", 705, 243).OnClick = [this](int32_t, int32_t) { PassClick(); };
  AddButton("BWStop", "BWStops", 705, 291).OnClick = [this](int32_t, int32_t) { AbortClick(); };
  ResetPanels(kGoOwnPanel, kGoOpponentPanel, 0, 0);
  ShowBox("胜利条件\r1.食子数大于对手\r或\r2.已方总棋子数>180", 2, 0, false);
}

// Fractions of a second are cut off, so 61500 ms gives 1:01.
std::string TB_GoGame::ClockText(int32_t ms) {
  if (ms < 0) ms = 0;
  char text[24];
  std::snprintf(text, sizeof text, "%d:%02d", ms / 60000, (ms % 60000) / 1000);
  return text;
}

void TB_GoGame::ShowClock(uint8_t seat) { PanelOf(seat).Clock.Text = ClockText(ClockLeft[seat]); }

void TB_GoGame::ShowCaptures() {
  for (uint8_t s = 0; s < 2; ++s) PanelOf(s).Captures.Text = "食子:" + std::to_string(Captures[s]);
}

void TB_GoGame::SendAction(uint8_t kind, uint8_t answer) {
  if (GameSender != nullptr)
    GameSender->SendGoRequest82(Token(), static_cast<uint8_t>(MySeat + 1), kind, answer);
}

void TB_GoGame::Start(uint8_t first, int32_t points0, int32_t points1) {
  SetPlaying(1);
  TurnLabel->SetShown(false);
  LastMoveMarker->Visible = 0;
  DrawRequests = AbortRequests = KoFlag = 0;
  KoX = KoY = 0;
  for (uint8_t s = 0; s < 2; ++s) {
    // An empty seat has id 0, so the first test keeps it from matching an own id of 0. If neither
    // seat matches, MySeat keeps its old value.
    if (SeatId(s) != 0 && SeatId(s) == OwnId()) MySeat = s;
    MovesLeft[s] = 25;
    Captures[s] = 0;
    LastTick[s] = FrameNow;
    ClockLeft[s] = TableTime() * 60000;
    SeatState[s] = 0;
  }
  SetFirst(first);
  ClearBoard();
  PanelLayout own = kGoOwnPanel, opponent = kGoOpponentPanel;
  if (MySeat == 1) {
    own.Label[0] = 713;
    opponent.Label[0] = 712;
  }
  ResetPanels(own, opponent, points0, points1);
  for (uint8_t s = 0; s < 2; ++s) {
    PanelOf(s).Moves.Text = "25手";
    ShowClock(s);
  }
  ShowCaptures();
  LoadPlayers();
}

// Stamping LastTick makes the clock count from the start of this turn; without it the opponent's
// thinking time would come off in the next Tick.
void TB_GoGame::SetTurn(uint8_t seat) {
  if (seat == MySeat) TurnLabel->SetShown(true);
  TurnFlag[seat & 1] = 1;
  TurnFlag[(seat & 1) ^ 1] = 0;
  LastTick[seat & 1] = FrameNow;
}

void TB_GoGame::MouseDown(uint8_t button, int32_t x, int32_t y) {
  if (button != 0) return;
  if (PressWidgets(x, y)) return;
  if (!TurnFlag[MySeat] || BoxShown() || !Playing) return;
  int32_t px = 0, py = 0;
  if (!PointAt(x, y, true, px, py)) return;
  if (KoFlag && px == KoX && py == KoY) {
    if (MessageLog != nullptr) MessageLog->ShowNotice("此点为打劫点，下一手才能下", 0);
    return;
  }
  // The stone shows before the server answers. Clearing TurnFlag below stops the own clock and
  // refuses a second stone until SetTurn names this seat again.
  At(px, py).Stone = MyColour;
  if (GameSender != nullptr)
    GameSender->SendGoMove(Token(), static_cast<uint8_t>(MySeat + 1), MyColour, static_cast<uint8_t>(px),
                           static_cast<uint8_t>(py));
  KoFlag = 0;
  TurnFlag[MySeat] = 0;
  TurnLabel->SetShown(false);
}

// The old ko ends with any move, so SetKoPoint has to follow the move it belongs to or its point
// would be cleared here.
void TB_GoGame::OnMove(uint8_t seat, uint8_t colour, int32_t x, int32_t y) {
  KoFlag = 0;
  MarkLastMove(x, y);
  At(x, y).Stone = colour;
  CountMove(seat);
}

void TB_GoGame::CountMove(uint8_t seat) {
  // The counter runs from 25 down to 1 and starts over at 25. It is unsigned and needs the 25 from
  // Start, as a decrement from 0 would wrap.
  if (--MovesLeft[seat] == 0) MovesLeft[seat] = 25;
  PanelOf(seat).Moves.Text = std::to_string(MovesLeft[seat]) + "手";
  SetTurn(static_cast<uint8_t>(seat ^ 1));
}

void TB_GoGame::SetClock(uint8_t seat, uint16_t used) {
  // With 20 table minutes and 90 seconds used, 1200000 - 90000 leaves 1110000 ms, shown as 18:30.
  // A negative result is shown as 0:00 and counts as run out in Tick.
  ClockLeft[seat] = TableTime() * 60000 - used * 1000;
  ShowClock(seat);
}

void TB_GoGame::Tick() {
  if (!Playing) return;
  for (uint8_t s = 0; s < 2; ++s) {
    // The signed difference skips a stamp that lies ahead of FrameNow and survives the wrap of the
    // 32-bit counter: from 0xFFFFFFF0 to 0x10 it is 32.
    if (!TurnFlag[s] || static_cast<int32_t>(FrameNow - LastTick[s]) < 0) continue;
    const uint32_t elapsed = FrameNow - LastTick[s];
    // A negative clock is taken as 0, because the cast would otherwise make it a huge unsigned
    // number and the time would not run out.
    if (elapsed > static_cast<uint32_t>(ClockLeft[s] < 0 ? 0 : ClockLeft[s])) {
      ClockLeft[s] = 0;
      // The client reports its own time-out alone. The opponent's clock rests at 0, and his loss
      // is recorded when OnTableAction receives kind 4.
      if (s == MySeat && MovesLeft[s] != 0) {
        SeatState = {0, 0};
        SeatState[MySeat] = 6;
        SendAction(4, 0);
        SetPlaying(0);
        TurnFlag[s] = 0;
      }
    } else {
      ClockLeft[s] -= static_cast<int32_t>(elapsed);
    }
    ShowClock(s);
    LastTick[s] = FrameNow;
  }
}

void TB_GoGame::RemoveStones(const std::string& pairs) {
  // The string holds raw coordinate bytes, x before y. Testing i + 1 ignores an odd last byte and
  // copes with an empty string, where size() - 1 would wrap.
  for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
    const auto x = static_cast<uint8_t>(pairs[i]), y = static_cast<uint8_t>(pairs[i + 1]);
    // A point off the board ends the list; the stones before it are taken.
    if (!OnBoard(x, y)) break;
    if (At(x, y).Stone == MyColour)
      ++Captures[MySeat ^ 1];
    else
      ++Captures[MySeat];
    At(x, y).Stone = 0;
  }
  ShowCaptures();
}

void TB_GoGame::OnPass(uint8_t seatPlusOne) {
  KoFlag = 0;
  if (seatPlusOne != MySeat + 1) ShowBox("对方放弃这一手", 2, 0, false);
  // The byte is the seat plus one: 1 means seat 0 passed, so the turn goes to index 1. Other
  // values leave the turn alone.
  if (seatPlusOne == 1)
    SetTurn(1);
  else if (seatPlusOne == 2)
    SetTurn(0);
}

void TB_GoGame::SetKoPoint(int32_t x, int32_t y) {
  if (!OnBoard(x, y)) return;
  KoFlag = 1;
  KoX = static_cast<uint8_t>(x);
  KoY = static_cast<uint8_t>(y);
}

void TB_GoGame::DrawClick() {
  if (!Playing) return;
  if (DrawRequests >= 3) {
    ShowBox("求和的次数已超过三次，无法再使用", 0, 0, false);
    return;
  }
  SeatState = {0, 0};
  ShowBox("确定要求和？", 1, 2, true);
}

void TB_GoGame::PassClick() {
  if (!Playing) return;
  SeatState = {0, 0};
  if (!TurnFlag[MySeat]) return;
  ShowBox("确定要放弃这一手？", 1, 3, true);
}

void TB_GoGame::AbortClick() {
  if (!Playing) return;
  // AnswerBox raises the count when the question is confirmed, so a cancelled question costs
  // nothing. Start sets it back to 0.
  if (AbortRequests >= 3) {
    ShowBox("中断的次数已超过三次，无法再使用", 0, 0, false);
    return;
  }
  SeatState = {0, 0};
  ShowBox("确定要中止？", 1, 4, true);
}

void TB_GoGame::AnswerBox(int32_t ok, int32_t tag) {
  const uint8_t seat = static_cast<uint8_t>(MySeat + 1);
  // Tags 5, 12 and 14 are handled before the general test of ok because a refusal is sent too, as
  // answer 2. For the remaining tags a cancel does nothing.
  if (tag == 5) {
    if (ok) {
      if (GameSender != nullptr) GameSender->SendGoAnswer(Token(), 1);
      SeatState[MySeat] = 5;
      SetPlaying(0);
      return;
    }
    if (GameSender != nullptr) GameSender->SendGoAnswer(Token(), 2);
    Leave();
    return;
  }
  if (tag == 12 || tag == 14) {
    SendAction(tag == 12 ? 2 : 3, ok ? 1 : 2);
    if (ok) ShowBox("是否再玩一局？", 1, 5, true);
    return;
  }
  if (!ok || AnswerResignOrDraw(tag)) return;
  switch (tag) {
    case 3:
      SeatState[MySeat] = 3;
      KoFlag = 0;
      if (GameSender != nullptr) GameSender->SendGoRequest81(Token(), seat);
      TurnLabel->SetShown(false);
      return;
    case 4:
      SeatState[MySeat] = 4;
      ++AbortRequests;
      SendAction(3, 0);
      return;
    case 6:
      // The table's end messages went out with the notice; the OK only
      // ends the activity.
      SeatState[MySeat] = 6;
      EndOnly();
      return;
    default:
      return;
  }
}

void TB_GoGame::OnTableAction(uint8_t actor, uint8_t kind, uint8_t answer) {
  switch (kind) {
    case 1:
      SeatState[actor] = 1;
      SetPlaying(0);
      return;
    case 2:
      OnOpponentRequest(actor, 2, answer, "要求和局...，同意吗？", 12);
      return;
    case 3:
      // An abort is kind 3 in the messages but seat state 4, since state 3 marks a pass.
      OnOpponentRequest(actor, 4, answer, "对方要求中止，同意吗？", 14);
      return;
    case 4:
      SeatState = {0, 0};
      SeatState[actor] = 6;
      SetPlaying(0);
      return;
    case 5:
      Leave();
      return;
    case 6:
      SetPlaying(0);
      ShowBox("对方已离开此局", 2, 6, true);
      GameEndMsg();
      return;
    case 7:
      SeatState = {0, 0};
      SeatState[actor] = 7;
      SetPlaying(0);
      return;
    default:
      return;
  }
}

// Both tables are indexed by the state number, so their entries must keep their places; states
// without a result text, such as 3 for a pass, hold null.
void TB_GoGame::ShowResult() {
  // By seat state: 1 resigned, 2 asked for the draw, 4 for the abort, 6 out
  // of time, 7 181 stones on the board.
  static constexpr ResultTexts kOwn{nullptr,
                                    "你输了！是否再玩一局？",
                                    "对方愿意和局 是否愿意继续下一局",
                                    nullptr,
                                    "对方答应中止。是否再玩一局？",
                                    nullptr,
                                    "时间到！你输了！是否再玩一局？",
                                    "你的子已到181颗，你赢了！是否再玩一局？"};
  static constexpr ResultTexts kOpponent{nullptr,
                                         "对方认输了 是否愿意继续下一局",
                                         "是否再玩一局？",
                                         nullptr,
                                         "是否再玩一局？",
                                         nullptr,
                                         "对方时间到！你赢了！是否再玩一局？",
                                         "对方的子已到181颗，你输了！是否再玩一局？"};
  ShowResultBox(kOwn, kOpponent, 5);
}

void TB_GoGame::Draw(Tgk_PlainPic& frame) {
  // Tick runs first so that the panels drawn next show the new time. It works from FrameNow
  // differences, so a skipped frame loses no time.
  Tick();
  DrawBoard(frame);
}
