/*
 * Splits a round between input, decisions and drawing: KeyDown strikes and kills, Update picks new
 * headings, and Draw moves the flies, lets the dead ones fall and settles the outcome. Movement
 * and the end therefore go on without a surface to paint on, but stop if Draw is not called.
 * Remaining links the parts: KeyDown counts it down and stamps DoneMoment at 0, which Draw then
 * uses to time the winning text.
 */
#include "games/tz_flapfly.h"

#include <string>

#include "platform/random.h"
#include "res/frame_now.h"
#include "res/gk_file.h"

Ttz_FlapFly::Ttz_FlapFly() : TMiniGame("Ttz_FlapFly") {
  const auto backgrounds = OpenGameArchive("Pic\\MirGB3.mrg");
  LoadGameBackground(backgrounds.get(), "FlyBG", 800, 600, Background);
  const auto sheets = OpenGameArchive("Pic\\MirGame4.mrg");
  LoadGameSheet(sheets.get(), "FlyMan", Man);
  LoadGameSheet(sheets.get(), "FlyManL", ManLeft);
  LoadGameSheet(sheets.get(), "FlyManU", ManUp);
  LoadGameSheet(sheets.get(), "FlyManR", ManRight);
  LoadGameSheet(sheets.get(), "FlyHit", HitEffect);
  LoadGameSheet(sheets.get(), "FlyShow", Counter);
  LoadGameSheet(sheets.get(), "FlyLR", FlySheet);
  StartGame();
}

void Ttz_FlapFly::StartGame() {
  const uint32_t now = FrameNow;
  // Setting LastStrike as well means that KeyDown ignores keys for the first 500 ms.
  Start = LastStrike = now;
  Pose = 0;
  Ready = true;
  for (Ttz_Fly& f : Flies) {
    f = Ttz_Fly{};
    // Starting points lie at -11 to 588 across and -11 to 138 down. A fly that starts outside the
    // flying field is pushed in by Draw, 8 pixels a frame.
    f.X = static_cast<int32_t>(RandomBelow(600)) - 11;
    f.Y = static_cast<int32_t>(RandomBelow(150)) - 11;
    f.Direction = static_cast<int32_t>(RandomBelow(8)) + 1;
    f.ChangeStamp = now;
  }
  Remaining = FlyCount;
}

// Elapsed time is cut to whole seconds first: 49999 ms still gives 1 and 50000 ms gives 0, the
// same moment at which KeyDown stops taking strikes.
int32_t Ttz_FlapFly::SecondsLeft() const { return 50 - static_cast<int32_t>((FrameNow - Start) / 1000); }

void Ttz_FlapFly::Update(int32_t, int32_t) {
  const uint32_t now = FrameNow;
  for (Ttz_Fly& f : Flies) {
    if (now - f.ChangeStamp <= 1200) continue;
    // Four equal chances: fly on, turn one heading up, turn one heading down, or rest. The
    // headings form a ring, so 8 is followed by 1. The fly itself is moved in Draw.
    switch (RandomBelow(4)) {
      case 0:
        f.Resting = false;
        break;
      case 1:
        f.Resting = false;
        f.Direction = f.Direction >= 8 ? 1 : f.Direction + 1;
        break;
      case 2:
        f.Resting = false;
        f.Direction = f.Direction <= 1 ? 8 : f.Direction - 1;
        break;
      default:
        f.Resting = true;
        break;
    }
    f.ChangeStamp = now;
  }
}

void Ttz_FlapFly::KeyDown(uint16_t key, uint8_t) {
  const uint32_t now = FrameNow;
  if (Remaining < 1 || (now - Start) / 1000 >= 50 || now - LastStrike <= 500 || !Ready) return;
  if (key == 27) {
    End();
    return;
  }
  if (key < 37 || key > 39) return;
  // Keys 37, 38 and 39 become poses 1, 2 and 3; StrikeAreas is indexed by the pose less 1.
  Pose = key - 36;
  Ready = false;
  LastStrike = now;
  const Rect& area = StrikeAreas[static_cast<size_t>(Pose - 1)];
  // The loop does not stop at the first hit, so one strike kills every living fly in the area. A
  // fly is tested by X and Y, the top-left corner of its picture.
  for (Ttz_Fly& f : Flies) {
    if (f.Dead || !area.Contains(f.X, f.Y)) continue;
    HitArea = Pose;
    f.Dead = true;
    if (--Remaining == 0) DoneMoment = now;
  }
}

void Ttz_FlapFly::KeyUp(uint16_t key, uint8_t) {
  // Only the key of the last strike makes the next one possible, so letting go of another arrow
  // changes nothing. Pose must keep its value for this test after the strike picture has ended.
  if (Pose >= 1 && Pose <= 3 && key == 36 + Pose) Ready = true;
}

void Ttz_FlapFly::Draw(Tgk_PlainPic& frame) {
  const uint32_t now = FrameNow;
  const bool drawing = frame.Pixels != nullptr;
  if (drawing) {
    frame.DrawRect(PlayArea.left, PlayArea.top, Background, Rect{0, 0, 800, 600}, 0);
    const Tgk_Mem8bit* man = &Man;
    if (now - LastStrike <= 200) man = Pose == 1 ? &ManLeft : Pose == 2 ? &ManUp : Pose == 3 ? &ManRight : &Man;
    frame.Draw(179, 29, *man, 1);
  }
  if (HitArea != 0) {
    const uint32_t since = now - LastStrike;
    if (since >= 200) {
      HitArea = 0;
    } else if (drawing) {
      static constexpr int32_t kAt[3][2] = {{164, 59}, {339, 19}, {564, 64}};
      const auto& at = kAt[HitArea - 1];
      frame.DrawRect(at[0], at[1], HitEffect, since <= 100 ? Rect{0, 0, 37, 36} : Rect{38, 0, 76, 36}, 1);
    }
  }
  for (Ttz_Fly& f : Flies) {
    if (f.Dead) {
      f.Y += 3;
      if (drawing && f.Y <= 699)
        frame.DrawRect(f.X + 74, f.Y + 4, FlySheet, f.Direction <= 4 ? Rect{0, 0, 44, 45} : Rect{91, 0, 134, 45}, 1);
      continue;
    }
    if (!f.Resting) {
      // Each call rolls 0 to 7 anew, so a diagonal gets two separate distances. Heading 1 is down,
      // 3 right, 5 up and 7 left, with the diagonals between them.
      const auto r = [] { return static_cast<int32_t>(RandomBelow(8)); };
      switch (f.Direction) {
        case 1: f.Y += r(); break;
        case 2: f.X += r(); f.Y += r(); break;
        case 3: f.X += r(); break;
        case 4: f.X += r(); f.Y -= r(); break;
        case 5: f.Y -= r(); break;
        case 6: f.X -= r(); f.Y -= r(); break;
        case 7: f.X -= r(); break;
        default: f.X -= r(); f.Y += r(); break;
      }
    }
    // Adds 3 on the ring of headings: 1 becomes 4, and 8 becomes 3.
    const auto turn = [&f] { f.Direction = ((f.Direction + 2) % 8) + 1; };
    // The comma puts both the push and the turn under the condition. The push of 8 exceeds the
    // longest step of 7: a fly that goes from 11 to 4 is put back to 12.
    if (f.X <= 10) f.X += 8, turn();
    if (f.Y <= 10) f.Y += 8, turn();
    if (f.X >= 600) f.X -= 8, turn();
    if (f.Y >= 150) f.Y -= 8, turn();
    const bool late = f.Direction <= 4;
    Rect first = late ? Rect{91, 0, 134, 45} : Rect{0, 0, 44, 45};
    Rect second = late ? Rect{135, 0, 180, 45} : Rect{45, 0, 90, 45};
    Rect shown = first;
    if (!f.Resting) {
      // A wing beat lasts 100 ms, with the second picture shown in its later half. A resting fly
      // skips this and keeps the first picture.
      const uint32_t since = now - f.FlapStamp;
      if (since >= 100)
        f.FlapStamp = now;
      else if (since > 50)
        shown = second;
    }
    if (drawing) frame.DrawRect(f.X + 74, f.Y + 4, FlySheet, shown, 1);
  }
  const int32_t s = SecondsLeft();
  if (drawing) {
    frame.Draw(74, 379, Counter, 1);
    DrawGameText(frame, 149, 404, 0xFFE0, "* " + std::to_string(FlyCount - Remaining), true, 640, 16);
    DrawGameText(frame, 494, 434, 0xFFE0, "游戏说明：用←键、↑键、→键将头上乱飞的苍蝇全部刺死。。", false, 220, 16);
  }
  if (Remaining > 0) {
    if (s > 0) {
      if (drawing) DrawGameText(frame, 79, 444, 0xFFE0, "剩余时间 : " + std::to_string(s), true, 640, 16);
    } else if (s >= -4) {
      if (drawing) DrawGameText(frame, 79, 444, 0xF800, "时间到，苍蝇功修练失败!", true, 640, 16);
      ActivityScore = 0;
    } else {
      // Reached after 55 seconds: the failure text stands while the count is 0 to -4, and -5
      // closes the game.
      End();
      return;
    }
  } else {
    if (drawing) DrawGameText(frame, 79, 444, 0xFFFF, "苍蝇功修练成功!!", true, 640, 16);
    ActivityScore = 1;
    // Whole seconds must exceed 5, so the success text stays for six full seconds.
    if ((now - DoneMoment) / 1000 > 5) End();
  }
}
