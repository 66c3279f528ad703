/*
 * Shows a four-seat mahjong table and turns clicks into commands that Send passes on with the
 * table number. State selects the phase: 1 for the dice, 0 for play, 2 for the revealed hands and
 * the score list. Draw also carries logic: it runs the countdown, moves State from 1 to 0, sends
 * flowers out and ticks the move clock, so these parts run even when the frame has no pixels.
 * Clicks use the position stored by MouseMove, and most answers are followed by ClearAllClaims so
 * that a claim isn't answered twice.
 */
#include "games/dov_mj.h"

#include <algorithm>
#include <cstdio>

#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "platform/random.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_file.h"
#include "text/character_form.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

// Defined here so that the class needs just the name and a pointer. The constructor fills it, and
// the drawing methods read it through pics_.
struct TDOV_Mj::Pictures {
  Tgk_Mem8bit Table;
  // [position 0..3][suit 0 won, 1 sol, 2 ton, 3 zei, 4 wha]
  std::array<std::array<Tgk_Mem8bit, 5>, 4> Strips;
  // "1mj".."9mj" at index 1..9.
  std::array<Tgk_Mem8bit, 10> Mj;
  // The order matches kFlags in DrawButtonsAndClock; change both together.
  std::array<Tgk_Mem8bit, 4> Buttons;  // hu, gang, pen, eat
  Tgk_Mem8bit Leave, ButtonFrame, StartButton, DiceFrame, Dice, Form, Continue, Arrow, ArrowBlink,
      DealerMark1, DealerMark2, DrawnMarker;
  // Announcement is the index here; ResetHand sets it to 255, which DrawDiscards takes as nothing
  // to show.
  std::array<Tgk_Mem8bit, 3> Announcements;  // eat2, pen2, gang2
  // Index 0 stays empty, and AvatarOfFigure gives numbers that start at 1.
  std::array<Tgk_Mem8bit, 10> Avatars;       // 1..9
  // Loaded with the others and not drawn.
  std::array<Tgk_Mem8bit, 7> Unused;
};

namespace {

// The order is the suit index that DrawTile computes. With the position in front, the names run
// from "1won" to "4wha".
constexpr const char* kSuitNames[5] = {"won", "sol", "ton", "zei", "wha"};

// 16-bit colours of the table's texts.
constexpr int32_t kMjWhite = 0xFFFF, kMjYellow = 0xFFE0, kMjRed = 0xF800;

void MjText(Tgk_PlainPic& frame, int32_t x, int32_t y, int32_t color, const std::string& text, bool big = false) {
  DrawGameText(frame, x, y, color, text, big, 400, big ? 24 : 16, 1, 0);
}

std::string MjBytes(std::initializer_list<uint8_t> bytes) {
  // Bytes are appended one by one, so a zero byte is kept as data and doesn't end the string.
  std::string s;
  for (const uint8_t b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

std::string MjTwoDigits(int32_t n) {
  char text[8];
  // The clamp keeps the text at two digits: 7 gives "07", -1 gives "00" and 120 gives "99".
  std::snprintf(text, sizeof text, "%.2d", std::clamp(n, 0, 99));
  return text;
}

void MjMenuPic(Tgk_PlainPic& frame, const char* name, int32_t x, int32_t y) {
  // Without the cache, or with a name it doesn't know, nothing is drawn.
  if (MenuPicCache == nullptr) return;
  const int32_t id = MenuPicCache->IndexOfPic(name);
  if (id >= 0) MenuPicCache->DrawPicToPic(id, frame, x, y, true);
}

}  // namespace

TDOV_Mj::TDOV_Mj() : TMiniGame("TDOV_Mj"), pics_(std::make_unique<Pictures>()) {
  // Pictures with a simplified variant are chosen by name. The suffix is BG on some and GB on
  // others, so it can't be built by one rule.
  const bool gb = IsSimplifiedChinese(0);
  const auto a = OpenGameArchive("pic\\MirGame4.mrg");
  Pictures& p = *pics_;
  LoadGameSheet(a.get(), "mjtable", p.Table);
  for (size_t pos = 0; pos < 4; ++pos)
    for (size_t s = 0; s < 5; ++s)
      LoadGameSheet(a.get(), (std::to_string(pos + 1) + kSuitNames[s]).c_str(), p.Strips[pos][s]);
  for (size_t i = 1; i <= 9; ++i) LoadGameSheet(a.get(), (std::to_string(i) + "mj").c_str(), p.Mj[i]);
  LoadGameSheet(a.get(), "hu", p.Buttons[0]);
  LoadGameSheet(a.get(), gb ? "gangBG" : "gang", p.Buttons[1]);
  LoadGameSheet(a.get(), "pen", p.Buttons[2]);
  LoadGameSheet(a.get(), "eat", p.Buttons[3]);
  LoadGameSheet(a.get(), gb ? "mjleaveBG" : "mjleave", p.Leave);
  LoadGameSheet(a.get(), "mjkuang", p.ButtonFrame);
  LoadGameSheet(a.get(), "eat2", p.Announcements[0]);
  LoadGameSheet(a.get(), "pen2", p.Announcements[1]);
  LoadGameSheet(a.get(), gb ? "gang2BG" : "gang2", p.Announcements[2]);
  LoadGameSheet(a.get(), gb ? "mjdiceGB" : "mjdice", p.StartButton);
  LoadGameSheet(a.get(), "kuangdice", p.DiceFrame);
  LoadGameSheet(a.get(), "dice", p.Dice);
  LoadGameSheet(a.get(), "mjform2", p.Form);
  LoadGameSheet(a.get(), gb ? "mjstartBG" : "mjstart", p.Continue);
  LoadGameSheet(a.get(), "QKOarr", p.Arrow);
  LoadGameSheet(a.get(), "QKBarr", p.ArrowBlink);
  LoadGameSheet(a.get(), "LiPai01", p.DealerMark1);
  LoadGameSheet(a.get(), "LiPai02", p.DealerMark2);
  // Numbers 1 to 4 load male1 to male4, and 5 to 9 load female1 to female5.
  for (size_t i = 1; i <= 9; ++i)
    LoadGameSheet(a.get(), (i <= 4 ? "male" + std::to_string(i) : "female" + std::to_string(i - 4)).c_str(),
                  p.Avatars[i]);
  const char* unused[] = {gb ? "tinBG" : "tin", gb ? "fangGB" : "fang", gb ? "tin2BG" : "tin2", "hu2"};
  for (size_t i = 0; i < 4; ++i) LoadGameSheet(a.get(), unused[i], p.Unused[i]);
  const auto fight = OpenGameArchive("FightPic\\FightPic.mrg");
  LoadGameSheet(fight.get(), "arrow1", p.DrawnMarker);
  Scratch = {};
  ResetTable();
}

// Defaulted here, where Pictures is complete, because the unique_ptr has to be able to delete it.
TDOV_Mj::~TDOV_Mj() = default;

void TDOV_Mj::Send(uint8_t sub, const std::string& data) const {
  // Without a sender the command is dropped, and callers get no sign of it.
  if (GameSender != nullptr) GameSender->SendMahjongCommand(sub, TableNumber, data);
}

void TDOV_Mj::Notice(const std::string& text) {
  // Kept even when there is no message log to show it.
  LastNotice = text;
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 2);
}

// Clears what belongs to one hand and takes the table number and the move time from the scene
// again. State, DealerId and the two timers are not touched; ResetTable sets those for a new
// table.
void TDOV_Mj::ResetHand() {
  ClearAllClaims();
  for (auto* lists : {&Hands, &Exposed, &ConcealedKongs})
    for (auto& l : *lists) l.clear();
  ChowPick.clear();
  Raised = {};
  Scratch = {};
  Discards = {};
  MeldCount = 0;
  MeldKinds = {};
  MeldTiles = {};
  TaiList.clear();
  DrawnTile = PendingDiscard = OwnLastDiscard = LastDiscarder = 0;
  LastDiscardCode = 0;
  ClaimPending = AddKongPossible = WinValid = false;
  AddKongTile = TaiTotal = 0;
  DrawCount = PungCount = 0;
  Dice = {};
  CountDown = 0;
  StartPressed = false;
  Announcement = 255;
  Page = 0;
  for (MjPlayer& p : MjPlayers) p.BlinkTime = FrameNow;
  UpdatePlayers();
  if (GameScene != nullptr) {
    TableNumber = GameScene->TableNumber;
    SecondsPerMove = GameScene->TableTimeSetting;
  }
  RemainingSeconds = SecondsPerMove;
  RemainingTiles = 70;
  WaitingForDice = true;
}

// Starts over at the dice phase. MoveClock is dropped here and made anew when play begins, so time
// spent on the dice doesn't count as thinking time.
void TDOV_Mj::ResetTable() {
  ResetHand();
  State = 1;
  ContinuePressed = false;
  DealerId = 0;
  StartTimer = std::make_unique<DOVTime>();
  MoveClock.reset();
}

// Copies the seated players into MjPlayers, which is indexed by position relative to the own seat,
// while the two score arrays are indexed by seat. The own seat is looked up first; if it isn't
// found, OwnSeat keeps its earlier value.
void TDOV_Mj::UpdatePlayers() {
  if (GameScene == nullptr) return;
  const auto& seats = GameScene->TableSeatIds;
  const int32_t own = OwnRole != nullptr ? OwnRole->Id : 0;
  for (size_t i = 0; i < seats.size() && i < 4; ++i)
    if (seats[i] == own) OwnSeat = static_cast<uint8_t>(i + 1);
  for (uint8_t k = 1; k <= 4; ++k) {
    const uint8_t seat = AbsoluteSeat(k);
    // A seat beyond the list, or a player the roster doesn't know, leaves the entry as it was.
    if (seat > seats.size() || PlayerRoster == nullptr) continue;
    const Tgk_Player* player = PlayerRoster->GetById(seats[seat - 1]);
    if (player == nullptr) continue;
    MjPlayer& p = MjPlayers[k - 1];
    p.Id = static_cast<uint32_t>(player->Id);
    p.ScoreBefore = ScoresBefore[seat - 1];
    p.HandScore = HandScores[seat - 1];
    p.Avatar = AvatarOfFigure(player->Figure);
    p.Name = player->GetName();
  }
}

// Maps a figure to a picture in Avatars, where 5 and up are the female ones: figure 138 gives 5,
// which is "female1". Unlisted figures get 1.
uint8_t TDOV_Mj::AvatarOfFigure(uint8_t figure) {
  switch (figure) {
    case 2: case 3: case 12: return 3;
    case 4: return 4;
    case 128: case 138: return 5;
    case 129: case 139: return 6;
    case 130: return 7;
    case 131: return 8;
    case 132: return 9;
    default: return 1;
  }
}

void TDOV_Mj::SendContinue() {
  // The flag records that the player chose to go on; the byte 1 tells this answer from the 2 and 3
  // that MouseDown sends for the other buttons.
  ContinuePressed = true;
  Send(51, MjBytes({OwnSeat, 1}));
}

// ---- drawing ----

void TDOV_Mj::DrawTile(Tgk_PlainPic& frame, uint8_t relative, int32_t tile, int32_t x, int32_t y) {
  if (relative < 1 || relative > 4) return;
  Pictures& p = *pics_;
  // Positions 1 and 3 use upright tiles of 21 x 32, positions 2 and 4 sideways tiles of 28 x 24.
  const bool upright = relative == 1 || relative == 3;
  // These codes have no face of their own; they get the same pictures that DrawPlay uses for the
  // tiles of concealed kongs.
  if (tile >= 51 && tile <= 54) {
    frame.Draw(x, y, p.Mj[upright ? 3 : 7], 1);
    return;
  }
  int32_t suit = 0, rank = 0;
  // The tens digit is the suit and the units digit the rank, so 10 and 20 are no tiles. Code 25
  // gives suit 2 and rank 5, which upright is the strip cell from x 84 to 105.
  if (tile >= 1 && tile <= 29 && tile % 10 != 0) {
    suit = tile / 10;
    rank = tile % 10;
  } else if (tile >= 31 && tile <= 37) {
    suit = 3;
    rank = tile - 30;
  } else if (IsFlower(tile)) {
    suit = 4;
    rank = tile - 40;
  } else {
    return;
  }
  const int32_t w = upright ? 21 : 28, h = upright ? 32 : 24;
  frame.DrawRect(x, y, p.Strips[relative - 1][static_cast<size_t>(suit)], Rect{(rank - 1) * w, 0, rank * w, h}, 1);
}

// Width taken by the own concealed kongs: three tiles of 21 each plus a gap of 10, so two kongs
// shift the hand by 136. Drawing and hit tests both add it; if they differed, clicks would land on
// the wrong tile.
int32_t TDOV_Mj::HandOffset() const {
  const size_t kongs = ConcealedKongs[0].size();
  return kongs > 0 ? 63 * static_cast<int32_t>(kongs) + 10 : 0;
}

void TDOV_Mj::Draw(Tgk_PlainPic& frame) {
  Pictures& p = *pics_;
  // Null pixels skip the painting alone; the phase methods below still run because they also
  // advance the game.
  const bool draw = frame.Pixels != nullptr;
  if (draw) frame.Draw(262, 0, p.Table, 1);
  if (draw && TurnSeat >= 1 && TurnSeat <= 4) {
    static constexpr int32_t kArrow[5][3] = {{0, 0, 0}, {470, 324, 150}, {685, 242, 0}, {547, 77, 100}, {331, 165, 50}};
    // Indexed by relative position, with row 0 as filler. The third number is the left edge of the
    // 50 pixel cell holding that arrow.
    const auto* a = kArrow[RelativePos(TurnSeat)];
    frame.DrawRect(a[0], a[1], FrameNow % 120 > 60 ? p.ArrowBlink : p.Arrow, Rect{a[2], 0, a[2] + 50, 50}, 1);
  }
  // DrawStart may set State to 0 during this pass. The chain has already chosen its branch, so
  // play is first drawn on the next pass.
  if (State == 1) {
    DrawStart(frame);
    DrawPlayers(frame, false);
  } else if (State == 0) {
    DrawPlay(frame);
    DrawDiscards(frame);
    DrawPlayers(frame, false);
  } else if (State == 2) {
    DrawTaiList(frame);
    DrawHandsRevealed(frame);
    DrawPlayers(frame, true);
  }
  DrawButtonsAndClock(frame);
}

void TDOV_Mj::DrawStart(Tgk_PlainPic& frame) {
  Pictures& p = *pics_;
  // The timer is dropped when play begins, so a later dice phase gets a fresh one here.
  if (StartTimer == nullptr) StartTimer = std::make_unique<DOVTime>();
  StartTimer->Mark();
  const bool draw = frame.Pixels != nullptr;
  if (draw) frame.Draw(431, 125, p.DiceFrame, 1);
  static constexpr int32_t kDice[3][2] = {{517, 170}, {485, 218}, {550, 218}};
  auto face = [&](int32_t i, int32_t f) {
    if (draw) frame.DrawRect(kDice[i][0], kDice[i][1], p.Dice, Rect{27 * f, 0, 27 * f + 27, 29}, 1);
  };
  if (WaitingForDice) {
    // One random face serves all three dice, so they change together while waiting.
    const int32_t f = static_cast<int32_t>(RandomBelow(5));
    for (int32_t i = 0; i < 3; ++i) face(i, f);
    if (draw) frame.DrawRect(502, 260, p.StartButton, Rect{0, 0, 58, 28}, 1);
    // MouseDown sets CountDown to 5 when the owner presses start. Returning here ends the
    // countdown and keeps command 41 from being sent a second time.
    if (CountDown >= 5) return;
    // The text counts down while CountDown counts up: 0 shows 5, and when a second has passed the
    // same pass shows 4 and stores 1.
    int32_t shown = 5 - CountDown;
    if (StartTimer->Passed(1000)) {
      shown = 4 - CountDown;
      ++CountDown;
    }
    MjText(frame, 480, 300, kMjYellow, "倒数: " + std::to_string(shown) + " 秒");
    const bool owner = GameScene != nullptr && !GameScene->TableSeatIds.empty() && OwnRole != nullptr &&
                       GameScene->TableSeatIds[0] == OwnRole->Id;
    // Reached with CountDown at 5 on a single pass, since the next one returns above. Just the
    // player in the first seat sends the command, so the table gets one request and not four.
    if (CountDown >= 5 && !StartPressed && owner) Send(41, "");
    return;
  }
  // A zero means that the dice have no result yet, so no faces are shown.
  if (Dice[0] == 0 || Dice[1] == 0 || Dice[2] == 0) return;
  for (int32_t i = 0; i < 3; ++i) face(i, std::clamp<int32_t>(Dice[static_cast<size_t>(i)] - 1, 0, 5));
  if (draw) frame.DrawRect(502, 260, p.StartButton, Rect{58, 0, 116, 28}, 1);
  MjText(frame, 480, 300, kMjRed, "游戏即将开始!");
  // Clearing the dice and swapping the timers belongs to the change of State; the new MoveClock
  // starts with play.
  if (StartTimer->Passed(600)) {
    Dice = {};
    State = 0;
    StartTimer.reset();
    MoveClock = std::make_unique<DOVTime>();
    return;
  }
  // Eighteen face-down tiles along each of the four sides stand for the wall until play starts.
  for (int32_t i = 0; i < 18 && draw; ++i) {
    frame.Draw(342 + 21 * i, 12, p.Mj[3], 1);
    frame.Draw(342 + 21 * i, 407, p.Mj[3], 1);
    frame.Draw(276, 10 + 24 * i, p.Mj[7], 1);
    frame.Draw(760, 10 + 24 * i, p.Mj[7], 1);
  }
  // A deal that came with the dice keeps its claims (the dealer's complete
  // hand lights the win button at once).
  if (Hands[0].empty()) ClearAllClaims();
}

// Lays out the open tiles of the four positions. Positions 1 and 4 grow right and down, 2 and 3
// grow up and left, so each row runs from its own player's side. DrawPlay and DrawHandsRevealed
// share it.
void TDOV_Mj::DrawExposed(Tgk_PlainPic& frame) {
  for (uint8_t k = 1; k <= 4; ++k) {
    const auto& list = Exposed[k - 1];
    for (size_t q = 0; q < list.size(); ++q) {
      const int32_t i = static_cast<int32_t>(q), t = TileOf(list[q]);
      switch (k) {
        case 1: DrawTile(frame, k, t, 384 + 21 * i, 371); break;
        case 2: DrawTile(frame, k, t, 728, 364 - 24 * i); break;
        case 3: DrawTile(frame, k, t, 656 - 21 * i, 48); break;
        default: DrawTile(frame, k, t, 308, 48 + 24 * i); break;
      }
    }
  }
}

void TDOV_Mj::DrawPlay(Tgk_PlainPic& frame) {
  Pictures& p = *pics_;
  // Flowers never stay in the hand: they go out for replacement at once.
  std::string flowers;
  auto& hand = Hands[0];
  for (auto it = hand.begin(); it != hand.end();) {
    const int32_t t = TileOf(*it);
    if (IsFlower(t)) {
      flowers.push_back(static_cast<char>(t));
      // erase returns the following element, so the iterator is advanced by hand just when nothing
      // was removed.
      it = hand.erase(it);
    } else {
      ++it;
    }
  }
  // The flowers have already left the hand, so the next pass won't send them again. The data is
  // the seat byte followed by one byte for each flower.
  if (!flowers.empty()) {
    Send(43, std::string(1, static_cast<char>(OwnSeat)) + flowers);
    ClearAllClaims();
  }
  if (frame.Pixels != nullptr) {
    DrawExposed(frame);
    for (uint8_t k = 1; k <= 4; ++k) {
      const auto& kongs = ConcealedKongs[k - 1];
      for (size_t q = 0; q < kongs.size(); ++q) {
        const int32_t i = static_cast<int32_t>(q);
        // A concealed kong takes the width of three tiles. The own one shows its face on the
        // middle tile, while those of the others stay covered.
        for (int32_t b = 0; b < 3; ++b) {
          switch (k) {
            case 1:
              frame.Draw(384 + 63 * i + 21 * b, 407, p.Mj[3], 1);
              if (b == 1) DrawTile(frame, 1, TileOf(kongs[q]), 384 + 63 * i + 21, 407);
              break;
            case 2: frame.Draw(760, 364 - 72 * i - 24 * b, p.Mj[7], 1); break;
            case 3: frame.Draw(656 - 63 * i - 21 * b, 12, p.Mj[3], 1); break;
            default: frame.Draw(276, 48 + 72 * i + 24 * b, p.Mj[7], 1); break;
          }
        }
      }
    }
    const int32_t o = HandOffset();
    for (size_t j = 0; j < hand.size(); ++j) {
      const int32_t x = 384 + 21 * static_cast<int32_t>(j) + o;
      // A raised tile moves up 5 pixels, but the hover test and the clicks keep using the row at
      // 407.
      const int32_t y = 407 - (j < Raised.size() && Raised[j] != 0 ? 5 : 0);
      DrawTile(frame, 1, TileOf(hand[j]), x, y);
      if (MouseX >= x && MouseX < x + 21 && MouseY >= 407 && MouseY < 439) frame.Draw(x, y, p.Mj[9], 1);
    }
    if (DrawnTile != 0) {
      // The drawn tile stands 10 pixels apart from the hand: with 13 tiles and no kongs it is at
      // 384 + 273 + 10 = 667.
      const int32_t x = 384 + 21 * static_cast<int32_t>(hand.size()) + o + 10;
      DrawTile(frame, 1, DrawnTile, x, 407);
      ArrowFrame = static_cast<uint8_t>((FrameNow / 100) % 6);
      frame.DrawRect(x - 4, 386, p.DrawnMarker, Rect{28 * ArrowFrame, 0, 28 * ArrowFrame + 28, 27}, 1);
    }
    for (uint8_t k = 2; k <= 4; ++k) {
      const int32_t kongs = static_cast<int32_t>(ConcealedKongs[k - 1].size());
      int32_t shown = 0;
      for (const std::string& e : Exposed[k - 1]) {
        const int32_t t = TileOf(e);
        // Codes 40 to 50 are skipped because flowers are extra and don't reduce the 13 tiles of a
        // hand.
        if (t < 40 || t > 50) ++shown;
      }
      // With one concealed kong, one open pung and two flowers, 13 - 3 - 3 leaves 7 covered tiles.
      // The lower bound keeps odd data from giving a negative count.
      const int32_t backs = std::max(0, 13 - 3 * kongs - shown);
      for (int32_t j = 0; j < backs; ++j) {
        if (k == 2) frame.Draw(774, 354 - 72 * kongs - 24 * j, p.Mj[2], 1);
        else if (k == 3) frame.Draw(646 - 21 * j - 63 * kongs, 12, p.Mj[3], 1);
        else frame.Draw(276, 58 + 72 * kongs + 24 * j, p.Mj[4], 1);
      }
    }
  }
  if (MoveClock == nullptr) MoveClock = std::make_unique<DOVTime>();
  MoveClock->Mark();
  // Outside the pixel test, so the time runs on without a frame to paint; it stops at 0.
  if (RemainingSeconds > 0 && MoveClock->Passed(1000)) --RemainingSeconds;
}

void TDOV_Mj::DrawDiscards(Tgk_PlainPic& frame) {
  if (frame.Pixels == nullptr) return;
  for (size_t n = 0; n < DiscardCapacity; ++n) {
    // Rank 0 marks an empty slot, which leaves a gap without moving the later ones.
    if (Discards[n].Rank == 0) continue;
    const int32_t i = static_cast<int32_t>(n);
    // Rows hold 14 tiles: slot 20 is column 6 of the second row, at x 510 and y 173.
    DrawTile(frame, 1, Discards[n].Code(), 384 + 21 * (i % 14), 137 + 36 * (i / 14));
  }
  if (Announcement <= 2 && AnnouncementPos >= 1 && AnnouncementPos <= 4 && FrameNow % 120 < 60) {
    static constexpr int32_t kPlace[5][2] = {{0, 0}, {567, 295}, {620, 130}, {466, 105}, {410, 96}};
    frame.Draw(kPlace[AnnouncementPos][0], kPlace[AnnouncementPos][1], pics_->Announcements[Announcement], 1);
  }
  static const char* const kWinds[4] = {"东风 ", "南风 ", "西风 ", "北风 "};
  // A wind outside 1 to 4 gives an empty text, so just the dealer's seat number is shown.
  const std::string wind = Wind >= 1 && Wind <= 4 ? kWinds[Wind - 1] : "";
  MjText(frame, 710, 410, kMjYellow, wind + std::to_string(DealerSeat), true);
}

void TDOV_Mj::DrawButtonsAndClock(Tgk_PlainPic& frame) {
  if (frame.Pixels == nullptr) return;
  Pictures& p = *pics_;
  static constexpr uint8_t kFlags[4] = {FlagWin, FlagConcealedKong, FlagPung, FlagChow};
  for (int32_t b = 0; b < 4; ++b) {
    const int32_t x = 450 + 50 * b;
    // The kong button lights for either kind of kong; PlayClick accepts it under the same two
    // flags.
    const bool on = ClaimFlags[kFlags[b]] != 0 || (b == 1 && ClaimFlags[FlagKong] != 0);
    // The left half of the button picture is the lit state, the right half the unlit one.
    frame.DrawRect(x, 450, p.Buttons[static_cast<size_t>(b)], Rect{on ? 0 : 50, 0, on ? 50 : 100, 30}, 1);
    if (on && MouseX >= x && MouseX < x + 50 && MouseY >= 450 && MouseY < 480) frame.Draw(x, 450, p.ButtonFrame, 1);
  }
  frame.Draw(720, 450, p.Leave, 1);
  if (MouseX >= 720 && MouseX < 770 && MouseY >= 451 && MouseY < 481) frame.Draw(720, 450, p.ButtonFrame, 1);
  MjText(frame, 270, 450, kMjRed, "剩余牌数 " + MjTwoDigits(RemainingTiles) + "张");
  if (RemainingSeconds > 3) {
    MjText(frame, 270, 466, kMjYellow, "剩余时间 " + MjTwoDigits(RemainingSeconds) + "秒");
  } else {
    MjText(frame, 270, 466, kMjYellow, "剩余时间   秒");
    // In the last three seconds the digits are drawn on their own in red, over the gap left in the
    // yellow text.
    MjText(frame, 342, 466, kMjRed, MjTwoDigits(RemainingSeconds));
  }
}

void TDOV_Mj::DrawPlayers(Tgk_PlainPic& frame, bool handScores) {
  Pictures& p = *pics_;
  static constexpr int32_t kMark[5][2] = {{0, 0}, {320, 420}, {770, 380}, {680, 20}, {290, 10}};
  static constexpr int32_t kAvatar[5][2] = {{0, 0}, {520, 332}, {698, 215}, {520, 91}, {340, 215}};
  static constexpr uint32_t kBlink[5] = {0, 3000, 2500, 2000, 1500};
  // 0 means no known dealer. Positions start at 1, so the comparison with k below then marks
  // nobody.
  const uint8_t dealer = DealerSeat >= 1 && DealerSeat <= 4 ? RelativePos(DealerSeat) : 0;
  if (dealer != 0 && frame.Pixels != nullptr)
    frame.Draw(kMark[dealer][0], kMark[dealer][1], dealer % 2 == 1 ? p.DealerMark1 : p.DealerMark2, 1);
  for (uint8_t k = 1; k <= 4; ++k) {
    MjPlayer& pl = MjPlayers[k - 1];
    // Blinking is advanced before the pixel test. The random part is drawn anew on each pass, and
    // its range is smaller for later positions, so the four don't blink in step.
    if (FrameNow - pl.BlinkTime > 3000 + RandomBelow(kBlink[k])) {
      pl.BlinkFrame ^= 1;
      pl.BlinkTime = FrameNow;
    }
    if (frame.Pixels == nullptr) continue;
    const int32_t x = kAvatar[k][0], y = kAvatar[k][1];
    // The clamp sends an avatar of 0 to picture 1, since slot 0 holds none.
    const Tgk_Mem8bit& pic = p.Avatars[std::clamp<size_t>(pl.Avatar, 1, 9)];
    frame.DrawRect(x, y, pic, Rect{26 * pl.BlinkFrame, 0, 26 * pl.BlinkFrame + 26, 26}, 1);
    // The rest is the information card, shown just while the mouse is over this 26 x 26 picture.
    if (MouseX < x || MouseX >= x + 26 || MouseY < y || MouseY >= y + 26) continue;
    frame.Draw(x, y, p.Mj[8], 1);
    MjMenuPic(frame, "add012", x, y + 28);
    MjText(frame, x + 8, y + 34, kMjWhite, "玩家: " + pl.Name + (k == dealer ? "(庄家)" : ""));
    if (handScores) {
      MjText(frame, x + 8, y + 52, kMjWhite, "原积分: " + std::to_string(pl.ScoreBefore));
      MjText(frame, x + 8, y + 70, kMjWhite, "本局积分: " + std::to_string(pl.HandScore));
      MjText(frame, x + 8, y + 88, kMjWhite, "总积分: " + std::to_string(pl.ScoreBefore + pl.HandScore));
    } else if (State == 0) {
      MjText(frame, x + 8, y + 52, kMjWhite, "目前积分: " + std::to_string(pl.ScoreBefore));
    }
  }
}

void TDOV_Mj::DrawTaiList(Tgk_PlainPic& frame) {
  if (frame.Pixels == nullptr) return;
  Pictures& p = *pics_;
  frame.Draw(390, 120, p.Form, 1);
  MjMenuPic(frame, "cwugon21", 396, 160);
  MjText(frame, 502, 140, kMjWhite, "台数计算");
  MjText(frame, 406, 152, kMjWhite, std::string(31, '-'));
  MjMenuPic(frame, PageUpLit ? "cwugon22" : "cwugon22", 655, 172);
  MjMenuPic(frame, PageDownLit ? "cwugon23" : "cwugon23", 655, 292);
  // The marker stands at 187, 233 or 279 for pages 0 to 2, the range that MouseDown allows.
  MjMenuPic(frame, "cwugon24", 655, 187 + 46 * Page);
  frame.Draw(580, 330, p.Leave, 1);
  frame.Draw(645, 330, p.Continue, 1);
  for (int32_t i = 0; i < 14; ++i) {
    // A page has two columns of seven: on page 1, i = 8 is entry 22, drawn at x 540 and y 190.
    const size_t n = static_cast<size_t>(14 * Page + i);
    if (n >= TaiList.size()) break;
    const int32_t id = TileOf(TaiList[n]);
    // Ids beyond 38 would index past the texts in use, so such an entry leaves its line empty.
    if (id < 0 || id > 38) continue;
    MjText(frame, i < 7 ? 406 : 540, 170 + 20 * (i % 7), kMjWhite, MjTaiTexts[id]);
  }
}

// Shows the hands of all four positions face up along their own sides, together with the open
// tiles.
void TDOV_Mj::DrawHandsRevealed(Tgk_PlainPic& frame) {
  if (frame.Pixels == nullptr) return;
  DrawExposed(frame);
  for (uint8_t k = 1; k <= 4; ++k) {
    const auto& hand = Hands[k - 1];
    for (size_t q = 0; q < hand.size(); ++q) {
      const int32_t j = static_cast<int32_t>(q), t = TileOf(hand[q]);
      if (k == 1) DrawTile(frame, k, t, 384 + 21 * j, 407);
      else if (k == 2) DrawTile(frame, k, t, 760, 364 - 24 * j);
      else if (k == 3) DrawTile(frame, k, t, 656 - 21 * j, 12);
      else DrawTile(frame, k, t, 276, 48 + 24 * j);
    }
  }
}

// ---- input ----

void TDOV_Mj::MouseMove(int32_t x, int32_t y) {
  MouseX = x;
  MouseY = y;
}

void TDOV_Mj::MouseUp(uint8_t, int32_t, int32_t) { PageUpLit = PageDownLit = false; }

namespace {

bool MjInside(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b) {
  // Right and bottom edges are outside, so neighbouring buttons don't both match: x 450 belongs to
  // button 1, not to button 0.
  return x >= l && x < r && y >= t && y < b;
}

}  // namespace

void TDOV_Mj::MouseDown(uint8_t, int32_t, int32_t) {
  // The position comes from the last MouseMove and not from the arguments, so a move has to be
  // reported before the click.
  const int32_t x = MouseX, y = MouseY;
  if (State == 2) {
    if (MjInside(x, y, 655, 172, 670, 187)) {
      if (Page > 0) --Page;
      PageUpLit = true;
    } else if (MjInside(x, y, 655, 292, 670, 307)) {
      if (Page < 2) ++Page;
      PageDownLit = true;
    } else if (MjInside(x, y, 645, 332, 695, 362)) {
      SendContinue();
      ClearAllClaims();
    } else if (MjInside(x, y, 580, 332, 630, 362)) {
      Send(51, MjBytes({OwnSeat, 2}));
      ClearAllClaims();
    } else if (MjInside(x, y, 720, 451, 770, 481)) {
      Send(51, MjBytes({OwnSeat, 3}));
      ClearAllClaims();
    }
    return;
  }
  // Entries 2 and 4, kong and chow, are left alone because they may need further clicks to pick
  // tiles.
  for (const uint8_t b : {0, 1, 3, 5, 6}) Pressed[b] = 0;
  // Refreshed before the click is handled, since the pung, chow and kong answers are built from
  // it.
  LastDiscardCode = FindLastDiscardCode();
  if (State == 1) {
    const bool owner = GameScene != nullptr && !GameScene->TableSeatIds.empty() && OwnRole != nullptr &&
                       GameScene->TableSeatIds[0] == OwnRole->Id;
    if (owner && !StartPressed && MjInside(x, y, 502, 260, 560, 288)) {
      // 5 stops the countdown in DrawStart, which would otherwise send the same command itself.
      CountDown = 5;
      StartPressed = true;
      ClearAllClaims();
      Send(41, "");
    }
    return;
  }
  if (State == 0) PlayClick();
}

// Looks for neighbouring hand tiles that form a run with the discard, which relies on the hand
// being in order. One way is sent at once; none or several leave the choice to the player, over
// further clicks. With discard 5 and 3, 4, 6 in hand, both 3-4 and 4-6 fit, so the player picks.
void TDOV_Mj::ChowClick() {
  const int32_t x = LastDiscardCode;
  const std::vector<uint8_t> hand = HandTiles();
  int32_t ways = 0;
  size_t way = 0;
  for (size_t i = 0; i + 1 < hand.size(); ++i) {
    const int32_t a = hand[i], b = hand[i + 1];
    if ((a + 2 == x && x == b + 1) || (a + 1 == x && x == b - 1) || (x + 1 == a && x + 2 == b)) {
      // Neighbouring equal pairs are one way.
      if (ways > 0 && hand[way] == a && hand[way + 1] == b) continue;
      ++ways;
      way = i;
    }
  }
  if (ways == 1) {
    Raised = {};
    Raised[way] = Raised[way + 1] = 1;
    // The discard comes first, then the two hand tiles that complete it.
    Send(50, MjBytes({static_cast<uint8_t>(x), hand[way], hand[way + 1]}));
    Pressed[FlagChow] = 0;
    ClearAllClaims();
    ChowPick.clear();
    return;
  }
  const int32_t o = HandOffset();
  int32_t clicked = -1;
  for (size_t j = 0; j < hand.size(); ++j)
    if (MjInside(MouseX, MouseY, 384 + 21 * static_cast<int32_t>(j) + o, 407, 405 + 21 * static_cast<int32_t>(j) + o, 439))
      clicked = static_cast<int32_t>(j);
  // The click on the button itself hits no tile, so it brings up this hint.
  if (ChowPick.size() != 2 && clicked < 0) Notice("请先按\"吃牌钮\" ,再选出2张牌");
  if (clicked >= 0) {
    const std::string text = TileText(hand[static_cast<size_t>(clicked)]);
    // Picks are compared by text; clicking the first one again takes it back.
    if (!ChowPick.empty() && ChowPick.front() == text) {
      ChowPick.erase(ChowPick.begin());
      Raised[static_cast<size_t>(clicked)] = 0;
    } else if (ChowPick.size() >= 2) {
      ChowPick.clear();
      Raised = {};
    } else {
      ChowPick.push_back(text);
      if (static_cast<size_t>(clicked) < Raised.size()) Raised[static_cast<size_t>(clicked)] = 1;
    }
  }
  if (ChowPick.size() == 2) {
    const uint8_t a = static_cast<uint8_t>(TileOf(ChowPick[0])), b = static_cast<uint8_t>(TileOf(ChowPick[1]));
    if (IsChowValid(a, b)) {
      Send(50, MjBytes({static_cast<uint8_t>(x), a, b}));
      Pressed[FlagChow] = 0;
      ClearAllClaims();
    } else {
      // Pressed for chow stays set here, so the next click can start a new pick without the
      // button.
      Notice("吃牌方式不合理");
    }
    ChowPick.clear();
    Raised = {};
  }
}

// Tries the possible meanings of a click in a fixed order: win, chow, pung, kong, discard, leave.
// A step that sends an answer returns, so one click sends at most one command.
void TDOV_Mj::PlayClick() {
  const int32_t x = MouseX, y = MouseY;
  // Buttons 0..6 from x 400 in steps of 50: 1 win, 2 kong, 3 pung, 4 chow.
  bool kongOnDiscard = false;
  for (uint8_t b = 0; b <= 6; ++b) {
    if (!MjInside(x, y, 400 + 50 * b, 450, 450 + 50 * b, 480)) continue;
    const bool active = b == 2 ? (ClaimFlags[FlagConcealedKong] != 0 || ClaimFlags[FlagKong] != 0) : ClaimFlags[b] != 0;
    if (!active) continue;
    Pressed[b] = 1;
    if (b == 2 && ClaimFlags[FlagKong] != 0) {
      kongOnDiscard = true;
      ClaimFlags[FlagKong] = 0;
    }
    // The chow flag stays lit because choosing its tiles can take several clicks; the others are
    // used up by the press.
    if (b != FlagChow) ClaimFlags[b] = 0;
  }
  // The data holds the score total, the number of tiles and the tiles, the number of concealed
  // kongs and their tiles, then the score ids. With 13 tiles in hand, a drawn one, no kongs and
  // two ids that makes 19 bytes.
  if (Pressed[FlagWin] != 0 && WinValid) {
    WinValid = false;
    std::string data(1, static_cast<char>(TaiTotal));
    const std::vector<uint8_t> hand = HandTiles();
    data.push_back(static_cast<char>(hand.size() + (DrawnTile != 0 ? 1 : 0)));
    for (const uint8_t t : hand) data.push_back(static_cast<char>(t));
    if (DrawnTile != 0) data.push_back(static_cast<char>(DrawnTile));
    data.push_back(static_cast<char>(ConcealedKongs[0].size()));
    for (const std::string& k : ConcealedKongs[0]) data.push_back(static_cast<char>(TileOf(k)));
    for (const std::string& id : TaiList) data.push_back(static_cast<char>(TileOf(id)));
    Send(44, data);
    ClaimFlags[FlagWin] = 0;
    ClearAllClaims();
    return;
  }
  // Returns even when no run was sent, so a click on a hand tile during the choice doesn't discard
  // it.
  if (Pressed[FlagChow] != 0) {
    ChowClick();
    return;
  }
  const std::vector<uint8_t> hand = HandTiles();
  if (Pressed[FlagPung] != 0) {
    // Needs two neighbouring tiles equal to the discard, so equal tiles have to stand together in
    // the hand.
    for (size_t i = 0; i + 1 < hand.size(); ++i)
      if (hand[i] == LastDiscardCode && hand[i + 1] == LastDiscardCode) {
        Send(47, MjBytes({static_cast<uint8_t>(LastDiscardCode)}));
        Pressed[FlagPung] = 0;
        ClearAllClaims();
        return;
      }
  }
  const bool dealer = OwnRole != nullptr && DealerId == OwnRole->Id;
  // Before their first draw, players other than the dealer can't declare a kong, so the press is
  // forgotten.
  if (!dealer && DrawCount == 0) {
    Pressed[2] = 0;
    kongOnDiscard = false;
  }
  if (kongOnDiscard) {
    // Adding to a set sends the seat and the stored tile; otherwise the discard itself is claimed.
    if (AddKongPossible) Send(53, MjBytes({OwnSeat, AddKongTile}));
    else Send(45, MjBytes({static_cast<uint8_t>(LastDiscardCode)}));
    Pressed[2] = 0;
    AddKongPossible = false;
    ClearAllClaims();
    return;
  }
  const int32_t o = HandOffset();
  if (OwnTurn() && Pressed[2] != 0) {
    // Pairs of first and last index into the hand. A single group is sent at once; with several,
    // Pressed[2] stays set and a later click inside a group chooses it.
    std::array<std::array<int32_t, 2>, 4> groups{};
    const int32_t n = FindKongGroups(groups);
    if (n == 1) {
      Send(46, MjBytes({hand[static_cast<size_t>(groups[0][0])]}));
      Pressed[2] = 0;
      ClearAllClaims();
      return;
    }
    for (int32_t g = 0; g < n; ++g)
      for (int32_t j = groups[g][0]; j <= groups[g][1]; ++j)
        if (MjInside(x, y, 384 + 21 * j + o, 407, 405 + 21 * j + o, 439)) {
          Send(46, MjBytes({hand[static_cast<size_t>(j)]}));
          Pressed[2] = 0;
          ClearAllClaims();
          return;
        }
  }
  if (OwnTurn()) {
    const int32_t size = static_cast<int32_t>(hand.size());
    const int32_t drawnX = 384 + 21 * size + o;
    // The box is 31 wide to cover the gap of 10 and the tile of 21, so a click in the gap also
    // discards the drawn tile.
    if (DrawnTile != 0 && MjInside(x, y, drawnX, 407, drawnX + 31, 439)) {
      Send(49, MjBytes({DrawnTile}));
      ClearAllClaims();
      return;
    }
    // A concealed kong counts as three. An open pung, one such kong and 7 tiles in hand make 13,
    // so a discard also needs a drawn tile; 14 without one is the other valid case.
    const int32_t held = ExposedSetTiles() + 3 * static_cast<int32_t>(ConcealedKongs[0].size()) + size;
    if (held == 14 || (held == 13 && DrawnTile != 0))
      for (int32_t j = 0; j < size; ++j)
        if (MjInside(x, y, 384 + 21 * j + o, 407, 405 + 21 * j + o, 439)) {
          Send(49, MjBytes({hand[static_cast<size_t>(j)]}));
          ClearAllClaims();
          return;
        }
  }
  // Tested last and without regard to the turn, so leaving works while others play.
  if (MjInside(x, y, 720, 451, 770, 481)) {
    Send(51, MjBytes({OwnSeat, 3}));
    ClearAllClaims();
  }
}
