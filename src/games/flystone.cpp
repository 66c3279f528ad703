/*
 * Runs a platform game: stones drift sideways while rising, and the figure must keep its footing
 * on them until the time is up. TFlyStone::Update moves the stones first and then calls
 * TPlayerJump::Update, which tests landings, damage and the result against the new positions. The
 * Draw calls do more than paint: they count the seconds, restart the figure's walk when it turns
 * and carry out the drop with a sinking rock, so they are needed even without pixels. Both classes
 * work on TimeLeft, Sinking, SinkDrop and SinkStamp.
 */
#include "games/flystone.h"

#include <algorithm>
#include <cmath>

#include "platform/random.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/soundform.h"

namespace {

int32_t StoneNearest(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// Picks among the leading characters of the sequence, so the count must not exceed its length; the
// digit character minus '0' is the kind.
int32_t StoneKindAt(uint32_t positions) {
  return TFlyStone::KindSequence[RandomBelow(positions)] - '0';
}

void StoneSprite(Tgk_PlainPic& frame, const Tgk_MemSur& sheet, int32_t x, int32_t y, const Rect& source) {
  int32_t sx = x + PlayArea.left, sy = y + PlayArea.top;
  const Rect r = ClipToPlayArea(sx, sy, source);
  if (!r.Empty()) frame.DrawRect(sx, sy, sheet, r, 1);
}

// X falls between -149 and 365, with the right limit 250 further on. StartX and the stamps are
// left to the caller, who must set them to match.
void StoneNewCourse(FlyStoneRecord& s) {
  s.X = 1 + static_cast<int32_t>(RandomBelow(515)) - 150;
  s.LeftLimit = s.X;
  s.RightLimit = s.X + 250;
  s.Heading = RandomBelow(2) == 0 ? s.LeftLimit : s.RightLimit;
}

}  // namespace

// ---- the stones --------------------------------------------------------------

TFlyStone::TFlyStone() : TMiniGame("TFlyStone") {
  const auto backgrounds = OpenGameArchive("pic\\MirGB.mrg");
  LoadGameBackground(backgrounds.get(), "LightJump", 640, 480, Background);
  const auto sheets = OpenGameArchive("pic\\MirGame.mrg");
  LoadGameSheet(sheets.get(), "trunk", Trunk);
  LoadGameSheet(sheets.get(), "rock_01", SpikedRock);
  LoadGameSheet(sheets.get(), "rock_02", Rock);
  LoadGameSheet(sheets.get(), "rock_03", SinkingRock);
  Digits.BoardLeft = 86;
  Digits.BoardTop = 14;
  GameDigitBoard = &Digits;
  const uint32_t now = FrameNow;
  for (FlyStoneRecord& s : Stones) {
    StoneNewCourse(s);
    s.Y = 500;
    s.Kind = StoneKindAt(30);
    s.StartX = s.X;
    s.StartY = s.Y;
    s.AnimStamp = now;
  }
  // The figure starts on a log.
  Stones[0].Kind = 1;
  // This 463 must agree with the 463 - 75 in the TPlayerJump constructor, which places the figure
  // on the log.
  Stones[0].Y = Stones[0].StartY = 463;
  Stones[0].HStamp = Stones[0].VStamp = now;
  ActiveCount = 1;
  TimeLeft = 60;
  SecondStamp = SpawnStamp = SinkStamp = now;
  Jumper = std::make_unique<TPlayerJump>(*this);
}

TFlyStone::~TFlyStone() {
  // Clears the global pointer to a member that is about to go, but leaves it alone if another
  // board has been installed since.
  if (GameDigitBoard == &Digits) GameDigitBoard = nullptr;
}

void TFlyStone::Respawn(size_t k) {
  FlyStoneRecord& s = Stones[k];
  StoneNewCourse(s);
  s.Y = 531 + static_cast<int32_t>(RandomBelow(69));
  s.Kind = StoneKindAt(24);
  s.StartX = s.X;
  s.StartY = s.Y;
  // Both stamps restart, since Update measures the drift and the rise from them; with an old
  // VStamp the stone would jump back up at once.
  s.HStamp = s.VStamp = FrameNow;
}

void TFlyStone::MouseDown(uint8_t button, int32_t, int32_t) {
  // A click in mid-air stays pending: TPlayerJump::Update takes the flags once the figure has
  // footing.
  if (button == 0) Jumper->JumpLeft = true;
  if (button == 1) Jumper->JumpRight = true;
}

void TFlyStone::Update(int32_t x, int32_t) {
  const uint32_t now = FrameNow;
  if (TimeLeft > 0) {
    // Drawn afresh on every update, which puts the wait for the next stone between about 2.5 and 3
    // seconds.
    const uint32_t r = 1001 + RandomBelow(499);
    if (now - SpawnStamp > r + 1500) {
      if (ActiveCount < static_cast<int32_t>(Stones.size())) {
        Stones[static_cast<size_t>(ActiveCount)].HStamp = now;
        ++ActiveCount;
      }
      SpawnStamp = now;
    }
    for (size_t k = 0; k < static_cast<size_t>(ActiveCount); ++k) {
      FlyStoneRecord& s = Stones[k];
      const int32_t step = StoneNearest(0.007 * 20 * static_cast<double>(now - s.HStamp));
      if (s.X < s.Heading) {
        s.Heading = s.RightLimit;
        s.X = s.StartX + step;
      } else {
        s.Heading = s.LeftLimit;
        s.X = s.StartX - step;
      }
      if ((!s.HeadsRight() && s.X <= s.StartX) || (s.HeadsRight() && s.StartX <= s.X)) {
        s.StartX = s.X;
        s.HStamp = now;
      }
      // Rises 49 pixels a second from StartY; from 531 it takes about 13.9 seconds to pass -150
      // and be sent below again.
      s.Y = s.StartY - StoneNearest(0.007 * 7 * static_cast<double>(now - s.VStamp));
      if (s.Y < -150) Respawn(k);
    }
    if (TimeLeft > 58) {
      // Keeps the figure's middle, X + 42, over the middle of the 168 pixel log during the opening
      // seconds. The fresh MoveStamp stops this time from counting as movement.
      Jumper->X = Jumper->StartX = Stones[0].X + 84 - 42;
      Jumper->MoveStamp = now;
    }
  }
  Jumper->Update(x);
}

void TFlyStone::Draw(Tgk_PlainPic& frame) {
  const uint32_t now = FrameNow;
  const bool drawing = frame.Pixels != nullptr;
  TPlayerJump& j = *Jumper;
  // The figure sinks with a sinking rock once it stood there 1.5 s. The
  // sinking is timed from that moment (the figure's own movement restarts
  // every frame it stands still) and the rock under water holds it no
  // more, so the figure goes down with it.
  if (Sinking && now - SinkStamp > 1500) {
    if (!SinkDrop) {
      SinkDrop = true;
      SinkY = j.Y;
    }
    // Measured from the SinkY kept at the start of the drop, so the distance is not added to
    // itself every frame: 200 ms into the drop the figure is 91 pixels below SinkY.
    j.Y = j.StartY = SinkY + StoneNearest(0.007 * 65 * static_cast<double>(now - SinkStamp - 1500));
    j.MoveStamp = now;
    j.Airborne = true;
    if (now - SinkStamp > 2000) Sinking = SinkDrop = false;
  }
  if (drawing) frame.DrawRect(85, 44, Background, Rect{11, 40, 629, 469}, 1);
  for (size_t k = 0; k < static_cast<size_t>(ActiveCount); ++k) {
    FlyStoneRecord& s = Stones[k];
    switch (s.Kind) {
      case 1:
        if (drawing) StoneSprite(frame, Trunk, s.X, s.Y, Rect{0, 0, 168, 34});
        break;
      case 2:
        if (now - s.AnimStamp > 30) {
          s.AnimStamp = now;
          s.Frame = static_cast<int16_t>(s.Frame >= 3 ? 1 : s.Frame + 1);
        }
        if (drawing) StoneSprite(frame, SpikedRock, s.X, s.Y, Rect{0, 94 * (s.Frame - 1), 188, 94 * s.Frame});
        break;
      case 3:
        if (drawing) StoneSprite(frame, Rock, s.X, s.Y, Rect{0, 0, 186, 83});
        break;
      default:
        if (drawing)
          StoneSprite(frame, SinkingRock, s.X, s.Y, Sinking ? Rect{187, 0, 221, 172} : Rect{0, 34, 172, 68});
        break;
    }
  }
  // The count runs on to -1, so the end of play is tested with < 1 rather than == 0.
  if (now - SecondStamp > 1000 && TimeLeft >= 0 && !j.Lost) {
    --TimeLeft;
    SecondStamp = now;
  }
  if (drawing && (TimeLeft < 1 || j.Lost)) {
    if (j.Lost)
      DrawGameText(frame, 364, 244, 0xF800, "Loser!", true, 300, 20, 1, 0x001F);
    else
      DrawGameText(frame, 359, 244, 0xF800, "Winner!", true, 300, 20, 1, 0x001F);
  }
  j.Draw(frame);
  if (!drawing) return;
  frame.DrawRect(74, 4, Background, Rect{0, 0, 11, 480}, 1);
  frame.DrawRect(85, 4, Background, Rect{11, 0, 629, 11}, 1);
  frame.DrawRect(703, 4, Background, Rect{629, 0, 640, 480}, 1);
  frame.DrawRect(85, 473, Background, Rect{11, 469, 629, 480}, 1);
  StoneSprite(frame, SinkingRock, 85 - PlayArea.left, 14 - PlayArea.top, Rect{0, 0, 617, 74});
  if (TimeLeft < 61) Digits.Draw(frame, TimeLeft);
}

void TFlyStone::DrawOverlay(Surface& back) { Jumper->DrawOverlay(back); }

// ---- the figure --------------------------------------------------------------

TPlayerJump::TPlayerJump(TFlyStone& stones) : Stones(stones) {
  const auto sheets = OpenGameArchive("pic\\MirGame.mrg");
  LoadGameSheet(sheets.get(), "Jump01", Sheet);
  X = StartX = stones.Stones[0].X + 84;
  Y = StartY = 463 - 75;
  MoveStamp = AnimStamp = DamageStamp = EndStamp = FrameNow;
}

void TPlayerJump::Update(int32_t mouseX) {
  const uint32_t now = FrameNow;
  const int32_t mx = std::clamp(mouseX, 40, 620);
  Dx = mx - X - 42;
  // ResultPending lets the score and the sound through once and starts the 3 second wait before
  // End. A loss is set at the end of this method, so it is handled here one update later.
  if (!Lost && Stones.TimeLeft < 1 && ResultPending) {
    ResultPending = false;
    PlayEffectSound("sg17", true);
    ActivityScore = 1;
    EndStamp = now;
  } else if (Lost && ResultPending) {
    ResultPending = false;
    PlayEffectSound("sg01", true);
    ActivityScore = 0;
    EndStamp = now;
  }
  if (Lost || Stones.TimeLeft < 1) {
    if (now - EndStamp > 3000) Stones.End();
    return;
  }
  if (Airborne) {
    const double e = static_cast<double>(now - MoveStamp);
    if (Dx > 0) X = StartX + StoneNearest(0.007 * 48 * e);
    if (Dx < 0) X = StartX - StoneNearest(0.007 * 48 * e);
    // FallStep grows by 2 per update, and an update without footing restarts MoveStamp, so e
    // covers one short step. With 20 ms updates the first fall step is 0.007 * 51 * 20, about 7
    // pixels, and the tenth about 10, which gives the acceleration.
    FallStep = static_cast<int16_t>(FallStep + 2);
    Y = StartY + StoneNearest(0.007 * (45 + FallStep) * e);
  } else {
    if (Stones.TimeLeft <= 59) {
      const int32_t t = StoneNearest(0.007 * WalkSpeed * static_cast<double>(now - MoveStamp));
      if (Dx > 0) X = StartX + t;
      if (Dx < 0) X = StartX - t;
      // Never past the mouse.
      if ((Dx > 0 && mx < X + 42) || (Dx < 0 && X + 42 < mx)) X = mx - 42;
    }
    Y += 1;
    FallStep = 4;
  }
  bool landed = false, pushRight = false, pushLeft = false;
  for (size_t k = 0; k < static_cast<size_t>(Stones.ActiveCount); ++k) {
    const FlyStoneRecord& s = Stones.Stones[k];
    const auto& size = TFlyStone::Sizes[static_cast<size_t>(std::clamp(s.Kind, 1, 4) - 1)];
    Stones.TestWidth = size[0];
    Stones.TestHeight = size[1];
    const int32_t w = size[0], h = size[1], depth = size[2];
    const Rect landing{s.X, s.Y - 5, s.X + w, s.Y + h};
    const bool foot = landing.Contains(X + 23, Y + 72) || landing.Contains(X + 56, Y + 72);
    if (foot && s.Kind == 4 && Stones.SinkDrop) {
      // Under water: no footing.
    } else if (foot && s.Kind == 4) {
      Y = s.Y + depth - 75;
      Airborne = false;
      // Stamped on first contact; renewing it every update would keep the 1.5 seconds from running
      // out.
      if (!Stones.Sinking) Stones.SinkStamp = now;
      Stones.Sinking = true;
      landed = true;
    } else if (foot) {
      Y = s.Y + depth - 75;
      Airborne = false;
      Stones.Sinking = Stones.SinkDrop = false;
      // The same DamageStamp serves rocks and spikes, so after a loss of life the next one is more
      // than 1.5 seconds off.
      if ((s.Kind == 2 || s.Kind == 3) && now - DamageStamp > 1500) {
        if (s.Kind == 2) X = s.X + w;
        Life -= 5;
        DamageStamp = now;
      }
      landed = true;
      // At the far edge of a drifting stone the figure is thrown off.
      if (s.HeadsRight() && Rect{s.X + w - 5, s.Y - 5, s.X + w, s.Y + h}.Contains(X + 23, Y + 72)) {
        Y -= 15;
        X += 30;
      } else if (!s.HeadsRight() && Rect{s.X, s.Y - 5, s.X + 5, s.Y + h}.Contains(X + 56, Y + 72)) {
        Y -= 15;
        X -= 30;
      }
    }
    if (!Airborne) {
      // Probes two heights on each side of the figure. The flags are applied after the loop, so
      // several touching stones still push by 5 pixels.
      if (landing.Contains(X + 20, Y + 42) || landing.Contains(X + 30, Y + 24))
        pushRight = true;
      else if (landing.Contains(X + 58, Y + 42) || landing.Contains(X + 50, Y + 24))
        pushLeft = true;
    }
  }
  if (!landed) {
    StartX = X;
    StartY = Y;
    MoveStamp = now;
    Airborne = true;
  }
  if (Airborne && Y >= 401 && Y <= 450) PlayEffectSound("sg09", true);
  if (pushRight) X += 5;
  if (pushLeft) X -= 5;
  // The jump is a single shift of 50 pixels up and 65 sideways; the footing test of the next
  // update decides whether a fall follows. Left wins when both were requested.
  if (!Airborne && (JumpLeft || JumpRight)) {
    Y -= 50;
    X += JumpLeft ? -65 : 65;
    JumpLeft = JumpRight = false;
    Stones.Sinking = Stones.SinkDrop = false;
  }
  const Rect body{X, Y + 5, X + 44, Y + 85};
  for (size_t i = 0; i < TFlyStone::SpikeX.size(); ++i) {
    if (!body.Contains(TFlyStone::SpikeX[i], TFlyStone::SpikeY(i))) continue;
    if (now - DamageStamp > 1500) {
      Life -= 1;
      DamageStamp = now;
    }
  }
  // Life 0 still plays on; the loss comes below it.
  if (Life < 0 || Y < -5 || Y > 480) {
    Lost = true;
    EndStamp = now;
  }
}

void TPlayerJump::Draw(Tgk_PlainPic& frame) {
  if (Lost) return;
  const uint32_t now = FrameNow;
  if (now - AnimStamp > 48) {
    AnimStamp = now;
    WalkFrame = static_cast<int16_t>(WalkFrame >= 6 ? 1 : WalkFrame + 1);
    StandFrame = static_cast<int16_t>(StandFrame >= 4 ? 1 : StandFrame + 1);
  }
  const bool requested = JumpLeft || JumpRight;
  // Movement is measured from StartX since MoveStamp, so a turn or a stop needs a new base;
  // otherwise the time spent before it would count toward the new direction.
  auto restart = [this, now] {
    StartX = X;
    StartY = Y;
    MoveStamp = now;
  };
  Rect source;
  if (Dx >= 6 && Stones.TimeLeft >= 1 && !requested) {
    if (!FacingRight) restart();
    FacingRight = true;
    FacingLeft = false;
    source = Rect{72 * (WalkFrame - 1), 0, 72 * WalkFrame, 84};
  } else if (Dx < -5 && Stones.TimeLeft >= 1 && !requested) {
    if (!FacingLeft) restart();
    FacingLeft = true;
    FacingRight = false;
    source = Rect{72 * (WalkFrame - 1), 84, 72 * WalkFrame, 168};
  } else {
    FacingRight = FacingLeft = false;
    if (JumpLeft)
      source = Rect{360, 168, 432, 252};
    else if (JumpRight)
      source = Rect{288, 168, 360, 252};
    else
      source = Rect{72 * (StandFrame - 1), 168, 72 * StandFrame, 252};
  }
  if (Dx >= -5 && Dx <= 5) restart();
  if (frame.Pixels != nullptr) StoneSprite(frame, Sheet, X, Y, source);
}

void TPlayerJump::DrawOverlay(Surface& back) {
  if (Lost) return;
  // The full bar comes first and the pale part then covers its right end: at Life 30 that part
  // begins at X + 125 and is 7 pixels wide.
  back.FillRect(Rect{X + 95, Y - 4, X + 132, Y - 1}, 0xF800);
  // The lost part of the 37 pixels in pale blue.
  back.FillRect(Rect{X + 95 + std::max(Life, 0), Y - 4, X + 132, Y - 1}, 0xEF7F);
}
