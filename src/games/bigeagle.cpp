/*
 * Runs a jumping game in which a man climbs from eagle to eagle until the last one carries him
 * off. Update moves the eagles, the jump and the clock, while Draw scrolls the scenery and,
 * through DrawEagles, performs the level change and the closing flight, so the game needs both
 * calls to advance. Slots 0 to 2 are the bottom, middle and top eagle; slot 3 is only swap space.
 * DrawEagle renews the MoveTime from which the next movement is measured and sets the State that
 * DrawMan reads afterwards.
 */
#include "games/bigeagle.h"

#include <algorithm>

#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/soundform.h"

// Each entry is speed, left turn and right turn. Update clamps the type to 1..9, so it never picks
// entry 0; type 1 has speed 0 and stays in place, type 8 flies between 150 and 400.
const std::array<TBigEagle::EagleType, 10> TBigEagle::Types = {{
    {0, -10, 480},
    {0, -10, 480},
    {5, -10, 480},
    {10, -10, 480},
    {15, -10, 480},
    {20, -10, 480},
    {25, -10, 480},
    {15, 350, 480},
    {25, 150, 400},
    {15, -10, 250},
}};

// Positions count from 1; one outside 1..21, the length of LevelSequence, gives type 1.
int32_t TBigEagle::DigitAt(int32_t position) {
  if (position < 1 || position > 21) return 1;
  return LevelSequence[position - 1] - '0';
}

TBigEagle::TBigEagle() : TMiniGame("TBigEagle") {
  const auto backgrounds = OpenGameArchive("pic\\MirGB2.mrg");
  LoadGameBackground(backgrounds.get(), "m1", 640, 480, M1);
  LoadGameBackground(backgrounds.get(), "m2", 640, 480, M2);
  LoadGameBackground(backgrounds.get(), "m3", 640, 480, M3);
  const auto sprites = OpenGameArchive("pic\\MirGame2.mrg");
  LoadGameSheet(sprites.get(), "Eagle", EagleSheet);
  LoadGameSheet(sprites.get(), "EagleMan", ManSheet);
  const auto sheets = OpenGameArchive("pic\\MirGame.mrg");
  LoadGameSheet(sheets.get(), "UDframe", UDFrame);
  LoadGameSheet(sheets.get(), "LRframe", LRFrame);
  const uint32_t now = FrameNow;
  static constexpr int32_t kHeights[3] = {340, 170, 0};
  for (size_t k = 0; k < 3; ++k) {
    EagleRecord& e = Eagles[k];
    e.X = 250;
    e.Y = kHeights[k];
    e.MoveTime = e.StepTime = now;
    e.Type = DigitAt(static_cast<int32_t>(k) + 1);
  }
  Eagles[0].Carries = true;
  ManX = Eagles[0].X + 45;
  ManY = Eagles[0].Y + 10;
  ManRight = true;
  WingTimer = EndTime = ManTimer = ScrollTimer = SecondTick = JumpStart = now;
}

// Leaves Type, Left, Right and Carries alone: types are dealt per slot on landing, Update reloads
// speed and range from them, and DrawEagles sets Carries after the swap.
void TBigEagle::CopyEagle(size_t target, size_t source) {
  EagleRecord& t = Eagles[target];
  const EagleRecord& s = Eagles[source];
  t.X = s.X;
  t.Y = s.Y;
  t.MovingRight = s.MovingRight;
  t.MovingLeft = s.MovingLeft;
  t.Speed = s.Speed;
  t.MoveTime = s.MoveTime;
  t.StepTime = s.StepTime;
}

void TBigEagle::MouseDown(uint8_t, int32_t, int32_t) {
  // JumpStart also times the pause after a fall, so no jump may start while State is Hidden or
  // Recovering.
  if (!Jumping && !Falling && State != Hidden && State != Recovering && !Transition) JumpRequested = true;
  if (JumpRequested) {
    JumpStart = FrameNow;
    Jumping = true;
    JumpRequested = false;
  }
}

void TBigEagle::Update(int32_t, int32_t) {
  const uint32_t now = FrameNow;
  if (Lost || Won || Seconds <= 0) {
    // The result stays up for 3 seconds after EndTime. Level 5 gives (5 - 1) / 2 = 2 cleared
    // levels.
    if (now - EndTime > 3000) {
      if (!EndAsked) {
        ActivityScore = (Level - 1) / 2;
        End();
      }
      return;
    }
  }
  // Tested after the end check, so a won game can still close; the clock stops here and FlyAway
  // moves the last eagle from the draw side.
  if (Level == 19) return;
  for (size_t i = 0; i < 3; ++i) {
    EagleRecord& e = Eagles[i];
    const EagleType& type = Types[static_cast<size_t>(std::clamp(e.Type, 1, 9))];
    e.Speed = type.Speed;
    e.Left = type.Left;
    e.Right = type.Right;
    if (now - e.StepTime > 30) {
      // Pixels for the time since the last draw: type 4 with speed 15 moves 31 x 15 x 0.007 = 3
      // after 31 ms, the fraction being dropped.
      const float u = static_cast<float>(now - e.MoveTime) * static_cast<float>(e.Speed) * 0.007f;
      if ((Jumping || Falling) && e.Carries) {
        const auto t = static_cast<double>(now - JumpStart);
        // The rise of this one step, not the height: 11 pixels at 630 ms, the strongest point, and
        // first below zero near 1286 ms, which turns the jump into a fall.
        const auto h = static_cast<int32_t>(t * 5.4 * 0.007 - t * t * 0.006 * 0.005);
        ManY -= h;
        if (h < 0 && !Falling) {
          Falling = true;
          Jumping = false;
        }
      }
      // Each turn needs the matching direction, so an eagle left outside a newly dealt range flies
      // on into it instead of flipping at every step.
      if (e.MovingRight && e.X > e.Right) {
        e.MovingRight = false;
        e.MovingLeft = true;
      } else if (e.MovingLeft && e.X < e.Left) {
        e.MovingLeft = false;
        e.MovingRight = true;
      }
      if (e.MovingLeft) e.X -= static_cast<int32_t>(u);
      if (e.MovingRight) e.X += static_cast<int32_t>(u);
      if (!Jumping && !Falling && e.Carries) ManX = e.X + 45;
      if (e.Carries) {
        ManLeft = e.MovingLeft;
        ManRight = e.MovingRight;
      }
      e.StepTime = now;
    }
    // Contact counts on the way up as well as down. Slot 0 is left out, so a man falling from the
    // middle eagle passes the bottom one.
    if (i >= 1 && (Jumping || Falling) && !e.Carries) {
      const Rect seat{e.X + 60, e.Y + 60, e.X + 95, e.Y + 80};
      if (seat.Contains(ManX + 30, ManY + 42)) {
        Eagles[i - 1].Carries = false;
        e.Carries = true;
        ManX = e.X + 45;
        ManY = e.Y + 10;
        Jumping = Falling = false;
        PlayEffectSound("sg17", true);
        if (i == 2) {
          Level = Level >= 19 ? 1 : Level + 2;
          // The level steps by 2, so neighbouring levels share a digit: level 1 deals 1, 4, 6 and
          // level 3 deals 6, 7, 5. The top eagle's type thus returns in slot 0, where that eagle
          // ends up.
          for (size_t k = 0; k < 3; ++k) Eagles[k].Type = DigitAt(Level + static_cast<int32_t>(k));
          Transition = true;
        }
      }
    }
    if (e.Carries && Falling && ManY > 240) PlayEffectSound("sg09", true);
    // A man below the area goes back to the eagle he left, hidden at first; JumpStart is reused to
    // time his return. The last life sets Lost before the count drops to 0.
    if (e.Carries && Falling && ManY + 20 > 480) {
      ManY = e.Y + 10;
      Falling = Jumping = false;
      State = Hidden;
      if (Lives == 1) {
        Lost = true;
        EndTime = now;
      }
      --Lives;
      JumpStart = now;
    }
  }
  if (State == Hidden && now - JumpStart > 1000) State = Recovering;
  if (State == Recovering && now - JumpStart > 1500) State = Standing;
  if (now - SecondTick > 1000 && !Lost) {
    if (--Seconds <= 0) {
      EndTime = now;
      Lost = true;
    }
    SecondTick = now;
  }
}

// The top eagle sinks to 340 while the others leave at 480, re-enter at -160 and come down past
// 170 and 0. n is counted afresh in each call as the eagles prove to have arrived, and 3 ends the
// change.
bool TBigEagle::ScrollEagles() {
  const uint32_t now = FrameNow;
  if (now - ScrollTimer <= 30) return true;
  int32_t n = 0;
  EagleRecord& top = Eagles[2];
  if (top.Y < 340)
    top.Y += static_cast<int32_t>(static_cast<float>(now - top.MoveTime) * 18 * 0.007f);
  else
    n = 1;
  EagleRecord& bottom = Eagles[0];
  const auto u0 = static_cast<int32_t>(static_cast<float>(now - bottom.MoveTime) * 26 * 0.007f);
  if (bottom.Y < 480 && n == 0) {
    bottom.Y += u0;
  } else if (n == 1) {
    if (bottom.Y <= 170)
      bottom.Y += u0;
    else
      n = 2;
  } else {
    bottom.Y = -160;
  }
  EagleRecord& middle = Eagles[1];
  const auto u1 = static_cast<int32_t>(static_cast<float>(now - middle.MoveTime) * 26 * 0.007f);
  if (middle.Y < 480 && n == 0) {
    middle.Y += u1;
  } else if (n == 1 || n == 2) {
    if (middle.Y <= 0)
      middle.Y += u1;
    else
      ++n;
  } else {
    middle.Y = -160;
  }
  ManY = top.Y + 10;
  ScrollTimer = now;
  return n != 3;
}

void TBigEagle::DrawEagle(Tgk_PlainPic& frame, size_t slot, bool renew) {
  EagleRecord& e = Eagles[slot];
  const int32_t row = e.MovingLeft ? 160 : 0;
  int32_t x = e.X + 74, y = e.Y + 4;
  const Rect src = ClipToPlayArea(x, y, Rect{(WingFrame - 1) * 160, row, WingFrame * 160, row + 160});
  if (!src.Empty()) frame.DrawRect(x, y, EagleSheet, src, 1);
  if (e.Carries) {
    if (Jumping)
      State = InJump;
    else if (Falling)
      State = InFall;
    else if (State != Hidden && State != Recovering)
      State = Standing;
  }
  if (renew) e.MoveTime = FrameNow;
}

void TBigEagle::DrawEagles(Tgk_PlainPic& frame) {
  if (Won) return;
  if (Transition) {
    if (!ScrollEagles()) {
      Transition = false;
      // Slot 3 holds the old top while the slots rotate: top becomes bottom, bottom becomes
      // middle, middle becomes top, matching the heights the scroll brought them to.
      CopyEagle(3, 2);
      CopyEagle(2, 1);
      CopyEagle(1, 0);
      CopyEagle(0, 3);
      Eagles[2].Carries = false;
      Eagles[1].Carries = false;
      Eagles[0].Carries = true;
      ManY = Eagles[0].Y + 10;
      ManLeft = Eagles[0].MovingLeft;
      ManRight = Eagles[0].MovingRight;
    }
    if (Level == 19) {
      // The carrier is slot 2 until the swap above and slot 0 after it, even within the same draw.
      DrawEagle(frame, Transition ? 2 : 0);
    } else {
      for (size_t k = 0; k < 3; ++k) DrawEagle(frame, k);
    }
    return;
  }
  if (Level == 19) {
    FlyAway(frame);
    return;
  }
  for (size_t k = 0; k < 3; ++k) DrawEagle(frame, k);
}

void TBigEagle::FlyAway(Tgk_PlainPic& frame) {
  if (Won) return;
  EagleRecord& e = Eagles[0];
  // MoveTime is not renewed during this flight, so the step grows with time: 0 at 16 ms, 14 at
  // 1000 ms.
  const auto u = static_cast<int32_t>(static_cast<float>(FrameNow - e.MoveTime) * 2 * 0.007f);
  if ((e.MovingRight && e.X > 640) || (e.MovingLeft && e.X < -160)) {
    Won = true;
    EndTime = FrameNow;
  }
  if (e.MovingRight) {
    e.X += u;
    e.Y -= u;
    ManRight = true;
    ManLeft = false;
  } else {
    e.X -= u;
    e.Y -= u;
    ManLeft = true;
    ManRight = false;
  }
  ManX = e.X + 45;
  ManY = e.Y + 10;
  DrawEagle(frame, 0, false);
}

void TBigEagle::DrawMan(Tgk_PlainPic& frame) {
  const int32_t x = ManX + 74, y = ManY + 4;
  Rect src;
  switch (State) {
    case Standing:
      if (ManRight) src = Rect{0, 0, 62, 62};
      else if (ManLeft) src = Rect{62, 0, 124, 62};
      break;
    case Recovering:
      if (ManRight) src = Rect{124, 0, 186, 62};
      else if (ManLeft) src = Rect{186, 0, 248, 62};
      break;
    case InJump:
      if (ManRight) src = Rect{0, 62, 62, 124};
      else if (ManLeft) src = Rect{62, 62, 124, 124};
      break;
    case InFall:
      if (FrameNow - ManTimer > 150) {
        ManFrame = ManFrame >= 4 ? 1 : ManFrame + 1;
        ManTimer = FrameNow;
      }
      src = Rect{62 * (ManFrame - 1), 124, 62 * ManFrame, 186};
      break;
    default:
      return;
  }
  if (src.Empty()) return;
  int32_t cx = x, cy = y;
  const Rect clipped = ClipToPlayArea(cx, cy, src);
  if (!clipped.Empty()) frame.DrawRect(cx, cy, ManSheet, clipped, 1);
}

void TBigEagle::Draw(Tgk_PlainPic& frame) {
  if (frame.Pixels == nullptr) return;
  const uint32_t now = FrameNow;
  const Tgk_PlainPic& upper = TopPicture == 1 ? M1 : M2;
  const Tgk_PlainPic& lower = TopPicture == 1 ? M2 : (Level <= 16 ? M1 : M3);
  // The upper picture slides down by the offset; rows below the play area
  // are not drawn.
  const int32_t rows = std::clamp(std::min(Split, 480 - Offset), 0, 480);
  // After a step of 6, Split is 474 and Offset 6: the upper picture's first 474 rows start 6
  // lower, and rows 474 to 480 of the lower picture fill the gap.
  if (rows > 0) frame.DrawRect(74, 4 + Offset, upper, Rect{0, 0, 640, rows}, 0);
  if (Split < 480) frame.DrawRect(74, 4, lower, Rect{0, std::max(Split, 0), 640, 480}, 0);
  DrawGameText(frame, 646, 434, 0x07FF, std::to_string(Seconds), true, 40, 20, 0);
  DrawGameText(frame, 646, 34, 0x07FF, std::to_string(Level / 2) + "/9", true, 240, 20, 0);
  for (int32_t n = 1; n <= Lives; ++n)
    frame.DrawRect(n <= 5 ? 16 * n + 74 : 16 * n - 6, n <= 5 ? 14 : 36, ManSheet, Rect{138, 98, 155, 120}, 1);
  if (now - WingTimer > 50) {
    WingFrame = WingFrame >= 8 ? 1 : WingFrame + 1;
    if (Transition) {
      const auto d = static_cast<int32_t>(static_cast<float>(now - WingTimer) * ScrollSpeed * 0.007f);
      Split -= d;
      Offset += d;
      // Above level 18 Split stays at 0, so the lower picture fills the area for the closing
      // flight.
      if (Split <= 0) Split = Level > 18 ? 0 : 480;
      if (Offset >= 480) {
        Offset = 0;
        TopPicture = Level <= 16 ? 1 - TopPicture : 0;
      }
    }
    WingTimer = now;
  }
  DrawEagles(frame);
  if (Lost)
    DrawGameText(frame, 294, 224, 0x07FF, "飞出山谷，指日可待", true, 300, 20, 0);
  else
    DrawMan(frame);
  if (Won) DrawGameText(frame, 350, 224, 0x07FF, "恭喜过关", true, 300, 20, 0);
  // The frame strips come last so that they cover eagles and man at the edges.
  frame.DrawRect(74, 4, LRFrame, Rect{0, 0, 11, 480}, 1);
  frame.DrawRect(703, 4, LRFrame, Rect{11, 0, 22, 480}, 1);
  frame.DrawRect(85, 4, UDFrame, Rect{0, 0, 618, 11}, 1);
  frame.DrawRect(85, 473, UDFrame, Rect{0, 11, 618, 22}, 1);
}
