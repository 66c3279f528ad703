/*
 * Runs a game of catching flying birds and dropping them into the open basket before the time is
 * up. The mouse handlers only note a press or release; the next full pass of Update applies it to
 * the birds and clears it. Draw owns the clock, the blink and wing frames and the decision between
 * win and loss, so it must be called even when the frame has no pixels. Clearing ResultPending
 * there is what lets Update end the game 3 seconds later.
 */
#include "games/bird.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/random.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/soundform.h"
#include "ui/gk_cursor.h"

namespace {

constexpr const char* kBirdCursors[3] = {"cursor\\Cur80_01.ani", "cursor\\Cur80_03.ani", "cursor\\Cur80_04.ani"};
constexpr int32_t kBirdBlack = 0x0841;  // 0 is the transparent key

int32_t BirdRandom(uint32_t n) { return static_cast<int32_t>(RandomBelow(n)); }

void BirdText(Tgk_PlainPic& frame, int32_t x, int32_t y, int32_t color, int32_t outline, const std::string& text) {
  DrawGameText(frame, x, y, color, text, true, 300, 20, 1, outline);
}

}  // namespace

// One box per pair of wing frames: with frame 1, a bird at (100, 100) is grabbed between (114,
// 102) and (143, 154).
Rect TBird::HitBox(int32_t x, int32_t y, int32_t wing) {
  if (wing <= 2) return Rect{x + 14, y + 2, x + 43, y + 54};
  if (wing <= 4) return Rect{x + 14, y + 17, x + 44, y + 62};
  if (wing <= 6) return Rect{x + 14, y + 23, x + 42, y + 61};
  return Rect{x + 15, y + 19, x + 43, y + 50};
}

// The words for "remaining" and the measure word for birds in the font's
// own code table: the same words in the other Chinese table would draw as
// unrelated characters.
std::string TBird::CounterText(int32_t remaining) { return "剩 " + std::to_string(remaining) + " 只"; }

TBird::TBird(int32_t level, int32_t count, int32_t number)
    : TMiniGame("TBird", level), Number(number), Level(level), TargetCount(count) {
  static constexpr int32_t kSpeed[5] = {8, 9, 10, 11, 10};
  static constexpr int32_t kCall[5] = {7, 6, 5, 4, 4};
  const auto backgrounds = OpenGameArchive("pic\\MirGB.mrg");
  LoadGameBackground(backgrounds.get(), "GrabBird", 640, 480, Background);
  const auto sheets = OpenGameArchive("pic\\MirGame.mrg");
  LoadGameSheet(sheets.get(), "Bird01", BirdSheet);
  LoadGameSheet(sheets.get(), "Bird02", BasketSheet);
  Digits.BoardLeft = 364;
  Digits.BoardTop = 24;
  GameDigitBoard = &Digits;
  if (GameCursor != nullptr)
    for (int32_t i = 2; i >= 0; --i) GameCursor->LoadShapeFromFile(0, OpenHand + i, kBirdCursors[i]);
  SetCursor(OpenHand);
  const size_t l = static_cast<size_t>(std::clamp(level, 1, 5) - 1);
  SpeedFactor = kSpeed[l];
  CallInterval = kCall[l];
  Birds.resize(static_cast<size_t>(std::max(count, 0)));
  // With 15 birds c is 5: birds 0 to 5 start above the area, 6 to 10 right of it and 11 to 14 left
  // of it. The first c are in play at once.
  const int32_t c = count / 3;
  for (size_t i = 0; i < Birds.size(); ++i) {
    Bird& b = Birds[i];
    const auto f = static_cast<int32_t>(i);
    if (f > 2 * c) {
      b.X = BirdRandom(100) - 200;
      b.Y = BirdRandom(480);
    } else if (f > c) {
      b.X = 641 + BirdRandom(159);
      b.Y = BirdRandom(480);
    } else {
      b.X = BirdRandom(640);
      b.Y = BirdRandom(50) - 150;
    }
    NewFlight(b);
  }
  VisibleCount = c;
  OpenBasket = static_cast<int16_t>(1 + BirdRandom(4));
  Remaining = count;
  ActivityScore = count;
  WingStamp = SecondStamp = BlinkStamp = EndStamp = FrameNow;
}

TBird::~TBird() {
  ReleaseScreen();
  // Digits dies with the game, so the global must let go of it, but only if it still points here.
  if (GameDigitBoard == &Digits) GameDigitBoard = nullptr;
}

void TBird::ReleaseScreen() {
  if (released_) return;
  released_ = true;
  if (GameCursor != nullptr) {
    GameCursor->SetBusy(false);
    GameCursor->SetMode(0);
  }
}

void TBird::SetCursor(int32_t slot) {
  // After ReleaseScreen a late mouse event can no longer bring a hand cursor back.
  if (GameCursor != nullptr && !released_) GameCursor->SetMode(slot);
}

// Starts a flight from the present position; the start point and MoveStamp are the base from which
// Update computes each later position.
void TBird::NewFlight(Bird& b) {
  b.TargetX = BirdRandom(1000) - 200;
  b.TargetY = BirdRandom(700) - 150;
  b.Dx = b.TargetX - b.X;
  b.Dy = b.TargetY - b.Y;
  b.StartX = b.X;
  b.StartY = b.Y;
  b.MoveStamp = FrameNow;
  b.Direction = b.Dx > 0 ? 1 : b.Dx < 0 ? 2 : 3;
}

void TBird::MouseDown(uint8_t, int32_t x, int32_t y) {
  Pressed = true;
  PressX = x;
  PressY = y;
  SetCursor(ClosingHand);
}

void TBird::MouseUp(uint8_t, int32_t x, int32_t y) {
  Released = true;
  ReleaseX = x;
  ReleaseY = y;
  SetCursor(OpenHand);
}

// Tests the noted press point, not the current cursor; GrabMade then keeps the same press from
// taking a second bird.
bool TBird::Grab(int32_t x, int32_t y) {
  if (!HitBox(x, y, Wing).Contains(PressX, PressY)) return false;
  GrabMade = true;
  SetCursor(HandWithBird);
  PlayEffectSound("sg07", true);
  return true;
}

bool TBird::Drop() {
  if (OpenBasket < 1 || OpenBasket > 4) return false;
  if (!Baskets[static_cast<size_t>(OpenBasket - 1)].Contains(ReleaseX, ReleaseY)) return false;
  --Remaining;
  // Drawn again until it differs, so the open basket moves after each catch.
  int16_t next = OpenBasket;
  while (next == OpenBasket) next = static_cast<int16_t>(1 + BirdRandom(4));
  OpenBasket = next;
  PlayEffectSound("sg02", true);
  return true;
}

void TBird::Update(int32_t x, int32_t y) {
  const uint32_t now = FrameNow;
  if (Remaining == 0 || TimeLeft <= 0) {
    if (now - EndStamp > 3000 && !ResultPending) {
      // Draw sets the score to 0 on a loss, so the report is true only for a win with 15 birds.
      if (Number == 64) SendContestReport(ActivityScore == 15);
      End();
      return;
    }
  }
  if (Remaining == 0 || TimeLeft < 0 || TimeLeft > 60) return;
  const int32_t n = TargetCount;
  const int32_t k = n - Remaining;
  // The next group joins when one bird in play is left: with 15 birds, 5 becomes 10 after 4
  // catches and 10 becomes 15 after 9. The last step takes n itself, so a remainder of the
  // division by 3 is included.
  if (k + 1 == VisibleCount && VisibleCount < (n / 3) * 2) VisibleCount *= 2;
  if (k + 1 == VisibleCount && VisibleCount != n) VisibleCount = n;
  const size_t visible = std::min(Birds.size(), static_cast<size_t>(std::max(VisibleCount, 0)));
  for (size_t i = 0; i < visible; ++i) {
    Bird& b = Birds[i];
    // A press and release noted for the same pass both count: the bird is taken here and dropped
    // just below.
    if (Pressed && !b.Caught && !b.Held && !GrabMade) b.Held = Grab(b.X, b.Y);
    if (Released && b.Held && !b.Caught) {
      if (Drop())
        b.Caught = true;
      else
        b.Held = false;
    }
    if (b.Caught) continue;
    if (b.Held) {
      // Moving the start along lets a released bird fly on from the hand; if its old target is
      // already behind it, the passed test brings a new flight.
      b.X = b.StartX = x - 23;
      b.Y = b.StartY = y - 23;
      b.MoveStamp = now;
      continue;
    }
    // Both axes advance by the same distance, so a flight is diagonal unless one delta is 0, and
    // it ends when either axis reaches its target. At factor 8, 1000 ms give 160 pixels.
    const auto s = static_cast<int32_t>(std::nearbyint(static_cast<double>(now - b.MoveStamp) * SpeedFactor * 0.02));
    if (b.Dx > 0) b.X = b.StartX + s;
    if (b.Dx < 0) b.X = b.StartX - s;
    if (b.Dy > 0) b.Y = b.StartY + s;
    if (b.Dy < 0) b.Y = b.StartY - s;
    const bool passed = (b.Dx > 0 && b.X >= b.TargetX) || (b.Dx < 0 && b.TargetX >= b.X) ||
                        (b.Dy > 0 && b.Y >= b.TargetY) || (b.Dy < 0 && b.TargetY >= b.Y);
    if (passed) {
      // A flight that ended outside the area restarts the bird above it; one that ended inside
      // just turns.
      if (b.X > 640 || b.X < -60 || b.Y < -60 || b.Y > 530) {
        b.X = BirdRandom(640);
        b.Y = BirdRandom(50) - 150;
      }
      NewFlight(b);
    }
  }
  Pressed = Released = GrabMade = false;
  PressX = PressY = ReleaseX = ReleaseY = 0;
}

void TBird::Draw(Tgk_PlainPic& frame) {
  const uint32_t now = FrameNow;
  const bool drawing = frame.Pixels != nullptr;
  if (drawing) {
    frame.Draw(PlayArea.left, PlayArea.top, Background, 0);
    if (TimeLeft <= 60) Digits.Draw(frame, TimeLeft);
  }
  if (now - BlinkStamp > 350) {
    BlinkStamp = now;
    Blink = Blink == 1 ? 2 : 1;
  }
  if (drawing)
    for (int32_t b = 1; b <= 4; ++b) {
      const bool lit = b == OpenBasket && Blink == 2;
      const auto& at = BasketPictures[static_cast<size_t>(b - 1)];
      frame.DrawRect(at[0], at[1], BasketSheet, Rect{lit ? 110 : 0, 116 * (b - 1), lit ? 220 : 110, 116 * b}, 1);
    }
  // Above 60 the clock is a countdown to the start, during which Update moves nothing.
  if (TimeLeft > 60) {
    if (drawing)
      BirdText(frame, 299, 204, kBirdBlack, 0x07FF, "目标 " + std::to_string(TargetCount) + " 只，预备...");
    if (now - SecondStamp > 1000) {
      SecondStamp = now;
      --TimeLeft;
    }
    return;
  }
  if (drawing) {
    if (TimeLeft < 0 && Remaining > 0) BirdText(frame, 365, 378, kBirdBlack, 0xFFE0, "Loser!");
    BirdText(frame, 350, 418, kBirdBlack, 0xFFE0, CounterText(Remaining));
    if (TimeLeft > 0 && Remaining == 0) BirdText(frame, 358, 378, 0xF800, 0xFFE0, "Winner!");
  }
  // ResultPending makes the result count once; without it EndStamp would be renewed on every draw
  // and the 3 seconds would never pass.
  if (TimeLeft <= 0 && Remaining > 0 && ResultPending) {
    ResultPending = false;
    PlayEffectSound("sg01", true);
    ActivityScore = 0;
    EndStamp = now;
  }
  if (TimeLeft >= 0 && Remaining == 0 && ResultPending) {
    ResultPending = false;
    PlayEffectSound("sg17", true);
    EndStamp = now;
  }
  if (Remaining == 0 || TimeLeft < 0) return;
  if (now - WingStamp > 50) {
    WingStamp = now;
    Wing = static_cast<uint8_t>(Wing >= 8 ? 1 : Wing + 1);
  }
  const size_t visible = std::min(Birds.size(), static_cast<size_t>(std::max(VisibleCount, 0)));
  if (drawing)
    for (size_t i = 0; i < visible; ++i) {
      const Bird& b = Birds[i];
      if (b.Caught || b.Held) continue;
      const int32_t row = b.Direction == 1 ? 116 : b.Direction == 2 ? 58 : 0;
      int32_t sx = b.X + PlayArea.left, sy = b.Y + PlayArea.top;
      const Rect r = ClipToPlayArea(sx, sy, Rect{60 * (Wing - 1), row, 60 * Wing, row + 58});
      if (!r.Empty()) frame.DrawRect(sx, sy, BirdSheet, r, 1);
    }
  if (now - SecondStamp > 1000) {
    SecondStamp = now;
    --TimeLeft;
    // At interval 7 the call sounds at 56, 49 and so on down to 7.
    if (TimeLeft > 2 && TimeLeft % CallInterval == 0) PlayEffectSound("sg12", true);
  }
  if (TimeLeft == 60) PlayEffectSound("sg12", true);
  if (!drawing) return;
  // The background's edges are drawn again over the birds, which therefore pass behind the rim.
  frame.DrawRect(74, 4, Background, Rect{0, 0, 11, 480}, 1);
  frame.DrawRect(85, 4, Background, Rect{11, 0, 629, 11}, 1);
  frame.DrawRect(703, 4, Background, Rect{629, 0, 640, 480}, 1);
  frame.DrawRect(85, 473, Background, Rect{11, 469, 629, 480}, 1);
}
