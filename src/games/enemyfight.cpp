/*
 * Plays a dodging game in which the Update calls move things, while the Draw calls advance the
 * clock, the hit test and the score. TEnemyFight::Update moves the figure, then the attackers,
 * then the arrows; TEnemyFight::Draw counts the seconds down and then calls TPlayer::Draw, which
 * tests for a hit or awards the win. TimeLeft, Player->Hit and Player->EndStamp are the shared
 * state that stops the action and times the close. Draw must therefore run every frame, even when
 * the frame has no pixels.
 */
#include "games/enemyfight.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/random.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/soundform.h"

namespace {

int32_t DodgeNearest(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// Both ends are included, so last must not be less than first.
int32_t DodgeRandomIn(int32_t first, int32_t last) {
  return first + static_cast<int32_t>(RandomBelow(static_cast<uint32_t>(last - first + 1)));
}

// A sprite through the play area's clipping, drawn at play-area (x, y).
void DodgeSprite(Tgk_PlainPic& frame, const Tgk_MemSur& sheet, int32_t x, int32_t y, const Rect& source) {
  int32_t sx = x + PlayArea.left, sy = y + PlayArea.top;
  const Rect r = ClipToPlayArea(sx, sy, source);
  if (!r.Empty()) frame.DrawRect(sx, sy, sheet, r, 1);
}

}  // namespace

const std::array<std::array<int32_t, 2>, 55> TEnemyFight::Points = {{
    {316, 90},  {374, 66},  {429, 31},  {480, 1},   {503, -38}, {589, -68}, {481, -90}, {293, 27},  {455, -46},
    {187, 92},  {380, -53}, {350, -86}, {358, -2},  {291, -44}, {205, 47},  {163, 65},  {229, -19}, {171, 38},
    {217, 24},  {179, 143}, {285, 112}, {117, 68},  {61, 34},   {25, 65},   {99, 25},   {144, 24},  {120, 45},
    {100, 112}, {49, 1},    {133, 97},  {65, 64},   {26, 29},   {29, 156},  {72, 159},  {25, 122},  {102, 137},
    {191, 73},  {68, 95},   {148, 113}, {228, 105}, {-72, 360}, {49, 143},  {31, 171},  {77, 145},  {-30, 190},
    {-39, 188}, {38, 184},  {-65, 240}, {52, 170},  {29, 146},  {-72, 300}, {-54, 280}, {53, 117},  {78, 123},
    {127, 137},
}};

void TEnemyFight::GroupPoints(size_t attacker, int32_t& first, int32_t& last) {
  if (attacker <= 2) {
    first = 0;
    last = 19;
  } else if (attacker <= 5) {
    first = 20;
    last = 40;
  } else {
    first = 41;
    last = 54;
  }
}

// ---- the figure --------------------------------------------------------------

TPlayer::TPlayer(TEnemyFight& arena) : Arena(arena) {
  const auto sheets = OpenGameArchive("pic\\MirGame.mrg");
  LoadGameSheet(sheets.get(), "Dodge02", Sheet);
  // Redraws until the place lies below a slanted line. With X = 400 the bound is 560 - 300 = 260,
  // so Y must be 261 or more; an X below 216 cannot pass, as Y stops at 399.
  do {
    X = DodgeRandomIn(1, 639);
    Y = DodgeRandomIn(1, 399);
  } while (Y <= 560 - (3 * X) / 4);
  PrevX = X;
  PrevY = Y;
  RunStamp = FallStamp = LastDraw = EndStamp = FrameNow;
}

// Moves the figure so that its point (54, 72) heads for the limited mouse position at 0.35 pixels
// per millisecond. The time step runs from LastDraw, so two updates without a Draw between them
// would count the same time twice.
void TPlayer::Update(int32_t mouseX, int32_t mouseY) {
  if (Arena.TimeLeft <= 0 || Hit) return;
  // The target stays in the lower triangle of the arena.
  const int32_t tx = std::clamp(mouseX, 135, 600);
  // For tx = 400 the line gives 570 - 300 = 270, so a mouse at y = 100 is pulled down to 270; at
  // tx = 135 it gives 469, which the cap of 435 overrides.
  const int32_t ty = std::min(std::max(mouseY, 570 - (3 * tx) / 4), 435);
  TargetX = tx;
  TargetY = ty;
  PrevX = X;
  PrevY = Y;
  const double d = 0.007 * 50 * static_cast<double>(FrameNow - LastDraw);
  Dx = tx - X - 54;
  Dy = ty - Y - 72;
  const double r = std::sqrt(static_cast<double>(Dx) * Dx + static_cast<double>(Dy) * Dy);
  // Splits the step d over both axes in proportion: for Dx = 30, Dy = 40 and 20 ms, d is 7 and r
  // is 50, so X gains 4 and Y gains 6. A zero r has no direction and would divide by zero.
  if (r > 0) {
    if (Dx > 0) X = PrevX + DodgeNearest(std::abs(Dx) * d / r);
    if (Dx < 0) X = PrevX - DodgeNearest(std::abs(Dx) * d / r);
    if (Dy > 0) Y = PrevY + DodgeNearest(std::abs(Dy) * d / r);
    if (Dy < 0) Y = PrevY - DodgeNearest(std::abs(Dy) * d / r);
  }
  // A step past the target stops on it.
  if (Dx != 0) {
    if ((Dx > 0 && tx < X + 54) || (Dx < 0 && tx > X + 54)) X = tx - 54;
    if (Dy > 0 && ty < Y + 72) Y = ty - 72;
    if (Dy < 0 && ty > Y + 54) Y = ty - 72;
  } else {
    if (Dy < 0 && ty != Y + 54) --Y;
    if (Dy > 0 && (Y + 72) - ty > 1)
      Y = ty - 72;
    else if (Dy < 0 && (Y + 54) - ty < 1)
      Y = ty - 72;
  }
}

void TPlayer::CheckHit() {
  const Rect body{X + 37, Y + 36, X + 66, Y + 85};
  for (const DodgeAttacker& a : Arena.Attackers) {
    if (!body.Contains(a.ArrowX + 86, a.ArrowY + 44)) continue;
    Hit = true;
    ActivityScore = 0;
    PlayEffectSound("sg11", true);
    EndStamp = FrameNow;
    return;
  }
}

void TPlayer::Draw(Tgk_PlainPic& frame) {
  const uint32_t now = FrameNow;
  if (now - RunStamp > 40) {
    RunStamp = now;
    RunFrame = static_cast<int16_t>(RunFrame >= 6 ? 1 : RunFrame + 1);
  }
  if (Hit) {
    // FallStamp is not renewed by the hit, so the first fall picture normally comes on the next
    // Draw; until then FallFrame is 0 and no figure is painted.
    if (now - FallStamp > 100 && FallFrame < 3) {
      FallStamp = now;
      ++FallFrame;
    }
    if (FallFrame == 3 && !FallSoundPlayed) {
      FallSoundPlayed = true;
      PlayEffectSound("sg01", true);
    }
  }
  // Time up with the figure unhit wins; the arrows stop with the clock, so
  // nothing is tested after it.
  if (Arena.TimeLeft <= 0 && !Hit && ResultPending) {
    // Cleared so that EndStamp is set once; stamping it every frame would keep pushing back the
    // End call in TEnemyFight::Update.
    ResultPending = false;
    PlayEffectSound("sg17", true);
    ActivityScore = 1;
    EndStamp = now;
  }
  if (frame.Pixels != nullptr) {
    if (Hit) {
      if (FallFrame > 0) DodgeSprite(frame, Sheet, X, Y, Rect{144 * (FallFrame - 1), 216, 144 * FallFrame, 360});
    } else {
      DodgeSprite(frame, Sheet, X, Y, Rect{108 * (RunFrame - 1), 0, 108 * RunFrame, 108});
    }
  }
  if (!Hit && Arena.TimeLeft > 0) CheckHit();
  if (frame.Pixels != nullptr) {
    if (Hit)
      DrawGameText(frame, 364, 404, 0xF800, "Loser!", true, 300, 20, 1, 0xFFE0);
    else if (Arena.TimeLeft <= 0)
      DrawGameText(frame, 364, 404, 0xF800, "Winner!", true, 300, 20, 1, 0xFFE0);
    Arena.DrawBorder(frame);
  }
  LastDraw = now;
}

// ---- the arrows --------------------------------------------------------------

TArrow::TArrow(TEnemyFight& arena) : Arena(arena) {
  for (DodgeAttacker& a : Arena.Attackers) {
    a.ArrowX = a.ArrowStartX = a.X + 20;
    a.ArrowY = a.ArrowStartY = a.Y + 15;
    a.ArrowGone = 0;
  }
  Created = FrameNow;
}

void TArrow::Update() {
  const uint32_t now = FrameNow;
  if (Arena.TimeLeft <= 0) return;
  // Holds fire until 2 seconds have passed or the countdown has reached 60, whichever comes first.
  if (now - Created < 2000 && Arena.TimeLeft > 60) return;
  if (!VolleyStarted) {
    VolleyStarted = true;
    for (DodgeAttacker& a : Arena.Attackers) {
      a.ArrowX = a.ArrowStartX = a.X + 20;
      a.ArrowY = a.ArrowStartY = a.Y + 15;
      a.Shooting = 1;
      a.ShootStamp = a.ArrowStamp = now;
    }
  }
  for (DodgeAttacker& a : Arena.Attackers) {
    // An arrow that left the arena restarts from where its attacker is now and sets off the
    // shooting pictures again.
    if (a.ArrowGone != 0) {
      a.ArrowX = a.ArrowStartX = a.X + 20;
      a.ArrowY = a.ArrowStartY = a.Y + 15;
      a.ArrowGone = 0;
      a.Shooting = 1;
      a.ArrowStamp = now;
      continue;
    }
    // The same distance goes on both axes, so arrows fly at 45 degrees: 500 ms gives 140 pixels
    // each way. Measuring from the start point keeps rounding errors from adding up.
    const int32_t s = DodgeNearest(0.007 * 40 * static_cast<double>(now - a.ArrowStamp));
    a.ArrowX = a.ArrowStartX + s;
    a.ArrowY = a.ArrowStartY + s;
    if (a.ArrowX > 710 || a.ArrowY > 480) a.ArrowGone = 1;
  }
}

void TArrow::Draw(Tgk_PlainPic& frame) {
  if (!VolleyStarted) return;
  for (const DodgeAttacker& a : Arena.Attackers)
    if (a.ArrowGone == 0) DodgeSprite(frame, Arena.Sheet, a.ArrowX, a.ArrowY, Picture);
}

// ---- the arena ---------------------------------------------------------------

TEnemyFight::TEnemyFight() : TMiniGame("TEnemyFight") {
  const auto backgrounds = OpenGameArchive("pic\\MirGB.mrg");
  LoadGameBackground(backgrounds.get(), "Dodge", 640, 480, Background);
  const auto sheets = OpenGameArchive("pic\\MirGame.mrg");
  LoadGameSheet(sheets.get(), "Dodge01", Sheet);
  Digits.BoardLeft = 86;
  Digits.BoardTop = 16;
  GameDigitBoard = &Digits;
  Player = std::make_unique<TPlayer>(*this);
  const uint32_t now = FrameNow;
  for (size_t i = 0; i < Attackers.size(); ++i) {
    DodgeAttacker& a = Attackers[i];
    int32_t first = 0, last = 0;
    GroupPoints(i, first, last);
    const auto& start = Points[static_cast<size_t>(DodgeRandomIn(first, last))];
    // X and Y must be in place before NewLeg, which derives the direction from them, and before
    // TArrow is constructed, which puts the arrows there.
    a.StartX = a.X = start[0];
    a.StartY = a.Y = start[1];
    NewLeg(a, i, start[0], start[1]);
    a.MoveStamp = now;
  }
  TimeLeft = 62;
  SecondStamp = RunStamp = now;
  Arrows = std::make_unique<TArrow>(*this);
}

TEnemyFight::~TEnemyFight() {
  if (GameDigitBoard == &Digits) GameDigitBoard = nullptr;
}

void TEnemyFight::NewLeg(DodgeAttacker& a, size_t index, int32_t avoidX, int32_t avoidY) {
  int32_t first = 0, last = 0;
  GroupPoints(index, first, last);
  const std::array<int32_t, 2>* end = nullptr;
  do end = &Points[static_cast<size_t>(DodgeRandomIn(first, last))];
  while ((*end)[0] == avoidX || (*end)[1] == avoidY);
  a.EndX = (*end)[0];
  a.EndY = (*end)[1];
  a.Dx = a.EndX - a.X - 54;
  a.Dy = a.EndY - a.Y - 54;
  a.StartX = a.X;
  a.StartY = a.Y;
  a.MoveStamp = FrameNow;
}

void TEnemyFight::Update(int32_t x, int32_t y) {
  Player->Update(x, y);
  const uint32_t now = FrameNow;
  if ((TimeLeft <= 0 || Player->Hit) && now - Player->EndStamp > 3000) {
    End();
    return;
  }
  if (Player->Hit || TimeLeft < 0) return;
  for (size_t i = 0; i < Attackers.size(); ++i) {
    DodgeAttacker& a = Attackers[i];
    const bool passed = (a.Dx > 0 && a.X >= a.EndX) || (a.Dx < 0 && a.EndX >= a.X) || (a.Dy > 0 && a.Y >= a.EndY) ||
                        (a.Dy < 0 && a.EndY >= a.Y);
    if (passed) NewLeg(a, i, a.EndX, a.EndY);
    // The place is worked out from the start of the leg at 0.14 pixels per millisecond: after 1000
    // ms, Dx = -30 and Dy = 40 put the attacker 84 left of the start and 112 below it.
    const double s = 0.007 * 20 * static_cast<double>(now - a.MoveStamp);
    const double r = std::sqrt(static_cast<double>(a.Dx) * a.Dx + static_cast<double>(a.Dy) * a.Dy);
    if (r <= 0) continue;
    if (a.Dx != 0) a.X = a.StartX + (a.Dx > 0 ? 1 : -1) * DodgeNearest(std::abs(a.Dx) * s / r);
    if (a.Dy != 0) a.Y = a.StartY + (a.Dy > 0 ? 1 : -1) * DodgeNearest(std::abs(a.Dy) * s / r);
  }
  Arrows->Update();
}

// Each strip goes to its source position plus (74, 4), for example 629 + 74 = 703 for the right
// one.
void TEnemyFight::DrawBorder(Tgk_PlainPic& frame) {
  frame.DrawRect(74, 4, Background, Rect{0, 0, 11, 480}, 1);
  frame.DrawRect(85, 4, Background, Rect{11, 0, 629, 11}, 1);
  frame.DrawRect(703, 4, Background, Rect{629, 0, 640, 480}, 1);
  frame.DrawRect(85, 473, Background, Rect{11, 469, 629, 480}, 1);
}

void TEnemyFight::Draw(Tgk_PlainPic& frame) {
  const uint32_t now = FrameNow;
  const bool drawing = frame.Pixels != nullptr;
  if (drawing) {
    frame.Draw(PlayArea.left, PlayArea.top, Background, 0);
    if (TimeLeft < 61) Digits.Draw(frame, TimeLeft);
  }
  if (now - RunStamp > 50) {
    RunStamp = now;
    RunFrame = static_cast<int16_t>(RunFrame >= 6 ? 1 : RunFrame + 1);
  }
  const Rect running{108 * (RunFrame - 1), 0, 108 * RunFrame, 108};
  if (Player->Hit) {
    // Sorted once, as the attackers stand still after a hit. Those lower on the screen are drawn
    // later and so cover the ones behind them.
    if (!EndOrdered) {
      EndOrdered = true;
      for (size_t i = 0; i < EndOrder.size(); ++i) EndOrder[i] = static_cast<int32_t>(i);
      std::stable_sort(EndOrder.begin(), EndOrder.end(), [this](int32_t a, int32_t b) {
        return Attackers[static_cast<size_t>(a)].Y < Attackers[static_cast<size_t>(b)].Y;
      });
    }
    if (drawing)
      for (int32_t i : EndOrder) {
        const DodgeAttacker& a = Attackers[static_cast<size_t>(i)];
        DodgeSprite(frame, Sheet, a.X, a.Y, running);
      }
  } else {
    for (DodgeAttacker& a : Attackers) {
      // Counter values 0 and 1 show picture 1, values 2 and 3 show picture 2, and the fourth step
      // ends the shooting. The sound plays on each of these steps.
      if (a.Shooting != 0 && now - a.ShootStamp > 60) {
        a.ShootStamp = now;
        if (++a.ShootCounter > 3) {
          a.ShootCounter = 0;
          a.Shooting = 0;
        }
        PlayEffectSound("sg05", true);
      }
      a.ShootFrame = static_cast<uint8_t>(std::clamp<int16_t>(a.ShootCounter, 1, 2));
      if (!drawing) continue;
      if (a.Shooting != 0)
        DodgeSprite(frame, Sheet, a.X, a.Y, Rect{144 * (a.ShootFrame - 1), 108, 144 * a.ShootFrame, 216});
      else
        DodgeSprite(frame, Sheet, a.X, a.Y, running);
    }
  }
  // Must come before Player->Draw: when TimeLeft drops to 0, that call sets EndStamp in the same
  // frame. Otherwise the next Update would compare with the stamp from construction and end the
  // game at once.
  if (now - SecondStamp > 1000 && TimeLeft > 0 && !Player->Hit) {
    --TimeLeft;
    SecondStamp = now;
  }
  if (!Player->Hit && TimeLeft > 0 && drawing) Arrows->Draw(frame);
  Player->Draw(frame);
}
