/*
 * Runs one player's side of a two-player chess table, with the other side's moves, clocks and
 * results passed in by calls. A press picks up an own piece, the release tries the move through
 * MovePiece, and an accepted move is sent and hands the turn over; OpponentMove applies the reply
 * and gives the turn back. OwnTurn ties this together: it gates the picking up of pieces and
 * selects which clock runs live. Draw also drives the game, since computing the clock text can
 * report a loss on time and an old result can close the table. ResetGameState and SetUpBoard must
 * both run before a new game.
 */
#include "games/qel_chessman.h"

#include <cstdio>

#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_file.h"
#include "text/character_form.h"
#include "ui/b_sgame.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

namespace {

// Gives 0 without an own role. An empty seat is also 0, so callers check an id for 0 before
// comparing it with this.
int32_t OwnId() { return OwnRole != nullptr ? OwnRole->Id : 0; }

std::string RosterName(int32_t id) {
  if (PlayerRoster == nullptr || id == 0) return std::string();
  const Tgk_Player* p = PlayerRoster->GetById(id);
  return p != nullptr ? p->GetName() : std::string();
}

void FillBox(Tgk_PlainPic& frame, const Rect& r, uint16_t colour) {
  // Clipping to the frame first keeps the writes inside the pixel buffer. Pitch is in bytes and a
  // pixel takes two, hence the division.
  const Rect c = r.Intersect(frame.Bounds());
  if (frame.Pixels == nullptr || c.Empty()) return;
  for (int32_t y = c.top; y < c.bottom; ++y)
    for (int32_t x = c.left; x < c.right; ++x) frame.Pixels[static_cast<size_t>(y) * (frame.Pitch / 2) + x] = colour;
}

// A result of -1 means no cache; Draw skips pictures with a negative index.
int32_t CachePic(const char* name) { return MenuPicCache != nullptr ? MenuPicCache->IndexOfPic(name) : -1; }

// The order is fixed by the result codes: code 1 shows the first line and code 4 the last.
// ResultLines uses slots 0 to 3 for these and 4 to 7 for the opponent's.
constexpr const char* kOwnLines[4] = {"你不合法移动将被认定输了这盘棋", "你不愿意继续 即将离开游戏",
                                      "你已认输 被认定输了这盘棋", "你时间到未完成出手数 被认定输了这盘棋"};
constexpr const char* kOpponentLines[4] = {"对方不合法移动将被认定输了这盘棋", "对方不愿意继续 即将离开游戏",
                                           "对方已认输 这盘棋你赢了喔!", "对方时间到未完成出手数 这盘棋你赢了喔!"};

}  // namespace

Tqel_ChessMan::Tqel_ChessMan() : TMiniGame("Tqel_ChessMan") {
  MsgBox = std::make_unique<TB_SGameMsgForm>();
  std::vector<int32_t> seats;
  if (GameScene != nullptr) {
    seats = GameScene->TableSeatIds;
    TableNumber = GameScene->TableNumber;
    Minutes = GameScene->TableTimeSetting;
  }
  // Missing seats become 0, so a table with fewer than two entries still works and gives empty
  // names.
  const int32_t seat1 = seats.size() > 0 ? seats[0] : 0, seat2 = seats.size() > 1 ? seats[1] : 0;
  // The first seat holds the first set and has the opening move. The test for 0 keeps an empty
  // seat from matching a missing own role.
  FirstSetHeld = seat1 != 0 && seat1 == OwnId();
  OwnTurn = FirstSetHeld;
  OwnName = RosterName(FirstSetHeld ? seat1 : seat2);
  OpponentName = RosterName(FirstSetHeld ? seat2 : seat1);
  ResetGameState();
  SetUpBoard();
  const auto archive = OpenGameArchive("pic\\MirGame4.mrg");
  LoadGameSheet(archive.get(), "ChessBg", BoardPic);
  for (size_t k = 0; k < PiecePics.size(); ++k) {
    char name[16];
    // The precision pads the number to three digits, so k = 0 loads "chess001".
    std::snprintf(name, sizeof name, "chess%.3d", static_cast<int>(k + 1));
    LoadGameSheet(archive.get(), name, PiecePics[k]);
  }
  LoadGameSheet(archive.get(), "chess015", MarkerPic);
  const bool simplified = IsSimplifiedChinese(0);
  if (simplified) LoadGameSheet(archive.get(), "chess1", OverlayPic);
  LoadGameSheet(archive.get(), simplified ? "chess2s" : "chess2", DrawStrip);
  LoadGameSheet(archive.get(), simplified ? "chess3s" : "chess3", ResignStrip);
  DialogPic = CachePic("add004");
  YesPic = CachePic("yes001");
  NoPic = CachePic("yes002");
}

// The message box forgets itself in the window manager's hover slots as it
// is freed.
Tqel_ChessMan::~Tqel_ChessMan() = default;

// Both clocks restart at the present time. LastOpponentPiece starts at a valid id because
// OpponentMove takes the mark off that piece before it sets a new one.
void Tqel_ChessMan::ResetGameState() {
  OwnClockStart = OpponentClockStart = FrameNow;
  OwnTimeOut = OpponentTimeOut = false;
  OwnMoves = OpponentMoves = 0;
  TakenPiece = 0;
  GameOver = false;
  DrawOfferPending = ContinuePending = false;
  CheckShown = false;
  ResultLines = {};
  LostShown = false;
  DrawAgreed = DrawRefused = false;
  LastOpponentPiece = 1;
  SelectedPiece = 0;
  Picked = false;
}

// The holder is the player with the first set and the first move. The chip counts come in with the
// opponent's first.
void Tqel_ChessMan::NewGame(int32_t holder, int32_t a, int32_t b) {
  ResetGameState();
  OpponentChips = a;
  OwnChips = b;
  FirstSetHeld = holder != 0 && holder == OwnId();
  OwnTurn = FirstSetHeld;
  int32_t other = 0;
  // Takes the first occupied seat that is not the holder's. Empty seats leave other at 0, so the
  // search goes on: seats 0, 5, 9 with holder 5 give 9.
  if (GameScene != nullptr)
    for (int32_t id : GameScene->TableSeatIds)
      if (id != holder && other == 0) other = id;
  OwnName = RosterName(FirstSetHeld ? holder : other);
  OpponentName = RosterName(FirstSetHeld ? other : holder);
  SetUpBoard();
  LoadStatusPictures();
}

void Tqel_ChessMan::LoadStatusPictures() {
  const auto archive = OpenGameArchive("pic\\WylGame.mrg");
  LoadGameSheet(archive.get(), "F_status", StatusFrame);
  int32_t own = OwnId(), opponent = 0;
  if (GameScene != nullptr)
    for (int32_t id : GameScene->TableSeatIds)
      if (id != own && opponent == 0) opponent = id;
  LoadFigurePicture(archive.get(), own, OwnFigure);
  LoadFigurePicture(archive.get(), opponent, OpponentFigure);
  OwnFigureHover = OpponentFigureHover = OwnChipsHover = OpponentChipsHover = false;
  // Draw leaves out the status frames and figures until this is set.
  StatusLoaded = true;
}

// Applies a move received from the other side. All arguments are checked before anything changes,
// so a false result leaves the board and the turn as they were. The cells arrive in wire numbering
// and must go through WireCell before they index Board.
bool Tqel_ChessMan::OpponentMove(uint8_t piece, uint8_t from, uint8_t to, uint8_t taken) {
  if (piece < 1 || piece > Pieces || taken > Pieces || !OnBoard(from) || !OnBoard(to)) return false;
  from = WireCell(from);
  to = WireCell(to);
  Cell& a = Board[from];
  Cell& b = Board[to];
  // The side and king marks travel with the piece. Board and PieceList describe the same position,
  // so both have to be updated for every move.
  b.Side = a.Side;
  b.King = a.King;
  a.Side = 0;
  a.King = 0;
  if (LastOpponentPiece >= 1 && LastOpponentPiece <= Pieces) PieceList[LastOpponentPiece].Marked = false;
  Piece& p = PieceList[piece];
  p.Marked = true;
  PlacePiece(piece, to);
  LastOpponentPiece = piece;
  // A taken value of 0 means that nothing was captured.
  if (taken != 0) TakePiece(taken);
  OwnTurn = true;
  return true;
}

void Tqel_ChessMan::SetClocks(uint16_t firstSeconds, uint8_t firstMoves, uint16_t secondSeconds,
                              uint8_t secondMoves) {
  const uint16_t own = FirstSetHeld ? firstSeconds : secondSeconds;
  const uint16_t opponent = FirstSetHeld ? secondSeconds : firstSeconds;
  // Backdates the start so that now minus start gives the time already used: 90 seconds puts it
  // 90,000 milliseconds before now. Unsigned arithmetic keeps the difference right even if the
  // subtraction wraps.
  OwnClockStart = FrameNow - own * 1000u;
  OpponentClockStart = FrameNow - opponent * 1000u;
  OwnMoves = FirstSetHeld ? firstMoves : secondMoves;
  OpponentMoves = FirstSetHeld ? secondMoves : firstMoves;
  // Freezes the text of the side that is not to move, so OwnTurn must already be up to date when
  // this is called.
  StaticClockText = RemainingText((OwnTurn ? opponent : own) * 1000u);
}

std::string Tqel_ChessMan::RemainingText(uint32_t elapsedMs) const {
  // With Minutes at 10 and 95,500 ms used, 504,500 ms remain, shown as 8 minutes 24 seconds. Time
  // beyond the limit shows as zero and does not wrap round.
  const uint32_t limit = Minutes * 60000u;
  const uint32_t r = elapsedMs > limit ? 0 : limit - elapsedMs;
  return std::to_string(r / 60000) + "分" + std::to_string((r / 1000) % 60) + "秒";
}

std::string Tqel_ChessMan::MoveCountText(uint8_t moves) { return "第" + std::to_string(moves) + "手"; }

std::string Tqel_ChessMan::ClockText(uint32_t elapsedMs, bool own) {
  // The timeout flags stick once set; ResetGameState clears them.
  if (elapsedMs > Minutes * 60000u) (own ? OwnTimeOut : OpponentTimeOut) = true;
  // The own period used up on the own turn loses the game; a pending
  // dialog holds the message back until it is answered (the turn stays).
  if (own && OwnTimeOut && OwnTurn && !DrawOfferPending && !ContinuePending) SendTimeOutLoss();
  return RemainingText(elapsedMs);
}

void Tqel_ChessMan::SendTimeOutLoss() {
  Send(63, std::string{static_cast<char>(TableNumber), '\x02'});
  // Giving up the turn makes the condition in ClockText false, so the loss is not sent again with
  // the next frame.
  OwnTurn = false;
}

// Records who the result is about and picks the line to show. Code 3 for the opponent sets slot 4
// + 3 - 1 = 6, the third opponent line. A code outside 1 to 4 still ends the game but shows no
// line.
void Tqel_ChessMan::SetResult(int32_t playerId, uint8_t code) {
  ResultPlayerId = playerId;
  ResultCode = code;
  GameOver = true;
  ResultTime = FrameNow;
  ResultLines = {};
  DrawAgreed = false;
  if (code < 1 || code > 4) return;
  const size_t base = playerId != 0 && playerId == OwnId() ? 0 : 4;
  ResultLines[base + code - 1] = true;
  // Code 2 means a player is leaving, so the question about another game is withdrawn. Draw closes
  // the table five seconds later.
  if (code == 2) ContinuePending = false;
}

// An agreement stays on screen until the next result or reset, while a refusal fades through
// DrawAnswerLine.
void Tqel_ChessMan::DrawAnswer(uint8_t answer) {
  if (answer == 1) DrawAgreed = true;
  if (answer == 2) DrawRefused = true;
  DrawAnswerTime = FrameNow;
}

std::string Tqel_ChessMan::LeaveText(const std::string& name, uint8_t reason) {
  if (reason == 1) return name + "筹码不足，无法进行游戏...";
  if (reason == 2) return name + "离开游戏";
  return name;
}

std::string Tqel_ChessMan::NameOf(int32_t id) const {
  // Any id other than the own one is taken to be the opponent. The roster is asked only if the
  // stored name is empty.
  std::string name = id != 0 && id == OwnId() ? OwnName : OpponentName;
  return name.empty() ? RosterName(id) : name;
}

void Tqel_ChessMan::PlayerLeft(int32_t playerId, uint8_t reason) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(LeaveText(NameOf(playerId), reason), 0);
  Leave();
}

void Tqel_ChessMan::Leave() {
  // Several paths lead here, among them Draw on every frame after a result has expired, so a
  // repeated call must do nothing.
  if (EndAsked) return;
  GameEndMsg();
  End();
}

// Maps a request number to its sender method. Without a sender, or with a number not listed, the
// data is dropped and the caller is not told.
void Tqel_ChessMan::Send(uint8_t sub, const std::string& data) {
  if (GameSender == nullptr) return;
  switch (sub) {
    case 60: GameSender->SendChessRequest60(data); break;
    case 61: GameSender->SendChessRequest61(data); break;
    case 62: GameSender->SendChessRequest62(data); break;
    case 63: GameSender->SendChessRequest63(data); break;
    case 65: GameSender->SendChessRequest65(data); break;
    case 66: GameSender->SendChessRequest66(data); break;
    default: break;
  }
}

std::string Tqel_ChessMan::ResultLine() const {
  for (size_t i = 0; i < ResultLines.size(); ++i)
    if (ResultLines[i]) return i < 4 ? kOwnLines[i] : kOpponentLines[i - 4];
  return std::string();
}

std::string Tqel_ChessMan::DrawAnswerLine() {
  // Expires the refusal as a side effect of asking for the line, so it relies on Draw calling it
  // every frame.
  if (DrawRefused && FrameNow - DrawAnswerTime > 5000) DrawRefused = false;
  if (DrawAgreed) return "对方愿意和局 是否愿意继续下一局";
  if (DrawRefused) return "对方拒绝和局";
  return std::string();
}

// ---- input ----

void Tqel_ChessMan::MouseDown(uint8_t, int32_t x, int32_t y) {
  // The message box comes first: a press on it or on its buttons must not reach the board behind
  // it.
  if (GameMenuHandler != nullptr && MsgBox != nullptr) {
    HoverObject* h = GameMenuHandler->Hover();
    if (h == MsgBox->YesButton.get()) return MsgBox->YesButton->Press(x, y);
    if (h == MsgBox->NoButton.get()) return MsgBox->NoButton->Press(x, y);
    if (h == MsgBox.get()) return MsgBox->Dismiss();
  }
  // Cleared before the dialogs are handled, so that the release after a dialog click has no piece
  // to drop.
  SelectedPiece = 0;
  const std::string table(1, static_cast<char>(TableNumber));
  // An open question blocks the rest of the board, and a press outside both answers is swallowed.
  // If both are pending, the draw offer is answered first and the other question stays open.
  if (DrawOfferPending || ContinuePending) {
    const bool yes = YesArea.Contains(x, y), no = NoArea.Contains(x, y);
    if (!yes && !no) return;
    const char answer = yes ? '\x01' : '\x02';
    if (DrawOfferPending) {
      Send(62, table + answer);
      DrawOfferPending = false;
      return;
    }
    Send(65, table + answer);
    ContinuePending = false;
    if (no && GameScene != nullptr && GameScene->SceneKind == 3) Leave();
    return;
  }
  // Resigning and offering a draw work on either player's turn and are sent on the press, not on
  // the release.
  if (!GameOver) {
    if (ResignButton.Area.Contains(x, y)) {
      ResignButton.Pressed = true;
      ResignButton.Hover = false;
      Send(63, table + '\x01');
    } else if (DrawButton.Area.Contains(x, y)) {
      DrawButton.Pressed = true;
      Send(61, table);
    }
  }
  if (!OwnTurn || GameOver) return;
  // Also removes the mark from the opponent's last move, so that just the newly picked piece
  // stands out.
  for (uint8_t id = 1; id <= Pieces; ++id) PieceList[id].Picked = PieceList[id].Marked = false;
  for (uint8_t id = 1; id <= Pieces; ++id) {
    Piece& p = PieceList[id];
    if (!OwnPiece(id) || p.Captured || !p.HitArea.Contains(x, y)) continue;
    SelectedPiece = id;
    Picked = true;
    p.Picked = true;
    p.Marked = true;
    break;
  }
}

void Tqel_ChessMan::MouseUp(uint8_t, int32_t x, int32_t y) {
  DrawButton.Pressed = DrawButton.Hover = false;
  ResignButton.Pressed = ResignButton.Hover = false;
  if (SelectedPiece == 0) return;
  Piece& p = PieceList[SelectedPiece];
  if (!p.Picked) return;
  uint8_t target = 0;
  // Cells count from 1, which leaves 0 to mean that the release hit no cell.
  for (uint8_t c = 1; c <= Cells && target == 0; ++c)
    if (Board[c].Click.Contains(x, y)) target = c;
  const uint8_t source = p.Cell;
  // MovePiece decides whether the move is allowed. If it refuses, PlacePiece is not called, and
  // once Picked is cleared the piece is drawn at its old position again.
  if (target != 0 && OnBoard(source) && MovePiece(SelectedPiece, source, target)) {
    Send(60, std::string{static_cast<char>(TableNumber), static_cast<char>(SelectedPiece),
                         static_cast<char>(WireCell(source)), static_cast<char>(WireCell(target)),
                         static_cast<char>(TakenPiece)});
    // Reset after the message has been built, because the message carries the captured id.
    TakenPiece = 0;
    OwnTurn = false;
    CheckShown = false;
    PlacePiece(SelectedPiece, target);
  }
  p.Picked = false;
  p.Marked = true;
  Picked = false;
  uint8_t cell = 0, kingCell = 0;
  // Ids up to 16 form one side and the rest the other. A result of 0 means no check; otherwise the
  // attacker is sent with its cell and the king's cell, both in wire numbering.
  const uint8_t attacker = FindCheck(SelectedPiece <= 16, cell, kingCell);
  if (attacker != 0)
    Send(66, std::string{static_cast<char>(TableNumber), static_cast<char>(attacker), static_cast<char>(WireCell(cell)),
                         static_cast<char>(WireCell(kingCell))});
}

void Tqel_ChessMan::MouseMove(int32_t x, int32_t y) {
  MouseX = x;
  MouseY = y;
  DrawButton.Hover = DrawButton.Area.Contains(x, y);
  ResignButton.Hover = ResignButton.Area.Contains(x, y);
  OwnFigureHover = OwnFigureArea.Contains(x, y);
  OpponentFigureHover = OpponentFigureArea.Contains(x, y);
  OwnChipsHover = OwnChipsArea.Contains(x, y);
  OpponentChipsHover = OpponentChipsArea.Contains(x, y);
}

// ---- drawing ----

void Tqel_ChessMan::Draw(Tgk_PlainPic& frame) {
  const uint32_t now = FrameNow;
  // Refreshes the pointer every frame, so a carried piece follows it even without a MouseMove
  // call.
  if (GameMenuHandler != nullptr) {
    MouseX = GameMenuHandler->MouseX;
    MouseY = GameMenuHandler->MouseY;
  }
  frame.Draw(260, 0, BoardPic, 1);
  if (StatusLoaded) {
    frame.Draw(707, 362, StatusFrame, 1);
    frame.Draw(707, 23, StatusFrame, 1);
    frame.Draw(716, 389, OwnFigure, 1);
    frame.Draw(716, 49, OpponentFigure, 1);
  }
  // The clocks: the side to move runs live, the other shows the server's.
  const std::string ownClock = OwnTurn ? ClockText(now - OwnClockStart, true) : StaticClockText;
  // The own clock is worked out just before this and can end the own turn on a timeout. OwnTurn is
  // read again here, so the opponent's clock then runs live within the same frame.
  const std::string opponentClock = !OwnTurn ? ClockText(now - OpponentClockStart, false) : StaticClockText;
  const auto column = [&frame](int32_t y, uint8_t moves, const std::string& clock) {
    DrawGameText(frame, 702, y, 0xFFFF, MoveCountText(moves), false, 300, 30);
    DrawGameText(frame, 702, y + 17, 0xFFFF, "剩余时间", false, 300, 30);
    DrawGameText(frame, 702, y + 34, 0xFFFF, clock, false, 300, 30);
  };
  column(302, OwnMoves, ownClock);
  column(128, OpponentMoves, opponentClock);
  if (OwnTurn) {
    // The text shows for half a second, is left out of the one frame that ends the period, and
    // comes back when the next frame starts a new one.
    if (!Blinking) {
      Blinking = true;
      BlinkStart = now;
    }
    if (now - BlinkStart < 500) {
      DrawGameText(frame, 719, 235, 0x07FF, "该你啦", false, 296, 30);
      if (CheckShown) DrawGameText(frame, 729, 448, 0x07E0, "将军", false, 296, 30);
    } else {
      Blinking = false;
    }
  }
  if (IsSimplifiedChinese(0)) frame.Draw(292, 220, OverlayPic, 1);
  const auto button = [&frame](const Button& b, const Tgk_Mem8bit& strip) {
    // The strip holds three pictures side by side: hover from 0 to 87, normal from 87 to 173 and
    // pressed from 173 to 259. Pressed wins over hover.
    const int32_t left = b.Pressed ? 173 : b.Hover ? 0 : 87;
    const int32_t right = b.Pressed ? 259 : b.Hover ? 87 : 173;
    frame.DrawRect(b.Area.left, b.Area.top, strip, Rect{left, 0, right, 48}, 1);
  };
  button(DrawButton, DrawStrip);
  button(ResignButton, ResignStrip);
  for (uint8_t id = 1; id <= Pieces; ++id) {
    const Piece& p = PieceList[id];
    // The carried piece is skipped here and drawn after the loop, which puts it above all the
    // others.
    if (p.Captured || p.Picked) continue;
    // The first seven pictures belong to ids up to 16 and the next seven to the rest. Kind 1 with
    // id 17 gives index 7, loaded from "chess008".
    frame.Draw(p.X, p.Y, PiecePics[static_cast<size_t>(KindOf(id) - 1 + (id > 16 ? 7 : 0))], 1);
    if (p.Marked) frame.Draw(p.X - 2, p.Y - 4, MarkerPic, 1);
  }
  if (SelectedPiece != 0) {
    const Piece& p = PieceList[SelectedPiece];
    if (p.Picked) {
      frame.Draw(MouseX - 22, MouseY - 24,
                 PiecePics[static_cast<size_t>(KindOf(SelectedPiece) - 1 + (SelectedPiece > 16 ? 7 : 0))], 1);
      frame.Draw(MouseX - 24, MouseY - 28, MarkerPic, 1);
    } else if (p.Marked) {
      frame.Draw(p.X - 2, p.Y - 4, MarkerPic, 1);
    }
  }
  if ((DrawOfferPending || ContinuePending) && MenuPicCache != nullptr) {
    if (DialogPic >= 0) MenuPicCache->DrawPicToPic(DialogPic, frame, 450, 200, true);
    if (YesPic >= 0) MenuPicCache->DrawPicRectToPic(YesPic, frame, 480, 300, Rect{0, 0, 48, 20}, true);
    if (NoPic >= 0) MenuPicCache->DrawPicRectToPic(NoPic, frame, 563, 300, Rect{0, 0, 48, 20}, true);
  }
  // The draw offer is shown first, in the same order in which MouseDown takes the answers.
  if (DrawOfferPending) {
    DrawGameText(frame, 467, 230, 0x0841, OpponentName, false, 300, 30, 0);
    DrawGameText(frame, 467, 260, 0x0540, "要求和局...", true, 300, 30);
  } else if (ContinuePending) {
    DrawGameText(frame, 467, 245, 0x0841, "是否愿意继续下一盘", false, 300, 30, 0);
  }
  if (LostShown) DrawGameText(frame, 313, 56, 0x07FF, "这盘棋你输了喔! 下一盘加油", true, 480, 30);
  const auto centred = [&frame](const std::string& line) {
    if (!line.empty())
      DrawGameText(frame, 482 - (13 * static_cast<int32_t>(line.size())) / 2, 56, 0x07FF, line, true, 480, 30);
  };
  centred(ResultLine());
  centred(DrawAnswerLine());
  if (MsgBox != nullptr && GameMenuHandler != nullptr) MsgBox->Render(*GameMenuHandler);
  // A player leaving closes the table by itself once the result has been readable for five
  // seconds.
  if (GameOver && ResultCode == 2 && now - ResultTime > 5000) {
    Leave();
    return;
  }
  // Hints wait until the pointer has rested for 400 ms and are drawn last, on top of everything
  // else.
  if (GameMenuHandler != nullptr && now - GameMenuHandler->RestStart > 400) {
    const auto hint = [&frame](const Rect& area, const std::string& text) {
      if (text.empty()) return;
      const int32_t w = 8 * static_cast<int32_t>(text.size()) + 4;
      // Moves the box left if it would cross x = 800. Ten bytes make it 84 wide, so an area
      // starting at 740 gets its box at 716.
      const int32_t left = area.left + w > 800 ? 800 - w : area.left;
      FillBox(frame, Rect{left, area.top, left + w, area.top + 19}, 0xFFE0);
      DrawGameText(frame, left + 2, area.top + 2, 0x0841, text, false, w, 19, 0);
    };
    const char* chips = GameScene != nullptr && GameScene->TableChipsKind == 2 ? "娱乐币" : "Quenkar币";
    if (OwnFigureHover) hint(OwnFigureArea, OwnName);
    if (OpponentFigureHover) hint(OpponentFigureArea, OpponentName);
    if (OwnChipsHover) hint(OwnChipsArea, std::string(chips) + ":" + std::to_string(OwnChips));
    if (OpponentChipsHover) hint(OpponentChipsArea, std::string(chips) + ":" + std::to_string(OpponentChips));
  }
}
