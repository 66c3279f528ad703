/*
 * Plays the whole game from Draw: the help screen, the countdown, the random drain, the test for a
 * fallen fighter and the closing wait are all steps of one call. MouseDown only starts the game
 * and gives force back by lowering Used, which Drain raises. Times are differences of the frame
 * tick, with Start, LossMoment and EndMark as their origins. Finish ends the game and is returned
 * at once, so no member is used after it.
 */
#include "games/qel_interforce.h"

#include <algorithm>
#include <string>

#include "platform/random.h"
#include "res/frame_now.h"
#include "res/gk_file.h"

Tqel_InterForce::Tqel_InterForce() : TMiniGame("Tqel_InterForce") {
  const auto backgrounds = OpenGameArchive("pic\\MirGB3.mrg");
  LoadGameBackground(backgrounds.get(), "IFBG", 800, 600, Background);
  const auto sheets = OpenGameArchive("pic\\MirGame4.mrg");
  for (size_t i = 0; i < Fighters.size(); ++i) {
    Fighters[i].X = 250 + 70 * static_cast<int32_t>(i);
    LoadGameSheet(sheets.get(), ("IFMana" + std::to_string(i + 1)).c_str(), Standing[i]);
    LoadGameSheet(sheets.get(), ("IFManb" + std::to_string(i + 1)).c_str(), Fallen[i]);
  }
  LoadGameSheet(sheets.get(), "IFLife", Circle);
  LoadGameSheet(sheets.get(), "IFMan", MasterPic);
  LoadGameSheet(sheets.get(), "IFRound", RingPic);
}

void Tqel_InterForce::Drain() {
  const uint32_t d = FrameNow - DrainMoment;
  if (d <= 60) return;
  // Gaps of 61 to 179 ms cost one step, while 180 ms already costs four (180 / 60 + 1). Each step
  // picks its fighter anew, so one may be hit several times.
  const uint32_t steps = d / 60 <= 2 ? 1 : d / 60 + 1;
  for (uint32_t k = 0; k < steps; ++k) {
    ForceFighter& f = Fighters[RandomBelow(6)];
    // The cap keeps the byte from wrapping to 0, which would fill the circle again.
    if (f.Used < 255) ++f.Used;
  }
  DrainMoment = FrameNow;
}

void Tqel_InterForce::MouseDown(uint8_t button, int32_t x, int32_t y) {
  if (button != 0) return;
  if (!Started) {
    Started = true;
    // Without this the first drain would count the time since tick 0 and take a huge number of
    // steps at once.
    DrainMoment = FrameNow;
  }
  if (Won) return;
  // A full circle stays at 0; going below would wrap to 255 and fell the fighter.
  for (ForceFighter& f : Fighters)
    if (f.HitArea.Contains(x, y) && f.Used > 0) --f.Used;
}

void Tqel_InterForce::Finish() {
  // Keeps the end messages from being sent a second time once the end has been asked for.
  if (EndAsked) return;
  GameEndMsg();
  End();
}

void Tqel_InterForce::Draw(Tgk_PlainPic& frame) {
  const uint32_t now = FrameNow;
  frame.Draw(80, 0, Background, 0);
  if (!Started) {
    DrawGameText(frame, 240, 200, 0xFFE0,
                 "在每个人头上都会有一个内力圆圈，内力圆圈会随着时间渐渐减少，用滑鼠左键点击可以补充内力，在时间内没被"
                 "打倒者算赢。",
                 false, 330, 30);
    DrawGameText(frame, 280, 330, 0xF81F, "请点选滑鼠开始游戏……", false, 200, 30);
    // Renewed on every help frame, so the 60 s start with the click and not with the opening of
    // the game.
    Start = now;
    return;
  }
  frame.Draw(90, 255, MasterPic, 1);
  if (Lost) {
    // The fallen fighters fly up and out of the picture.
    for (size_t i = 0; i < Fighters.size(); ++i) {
      frame.Draw(Fighters[i].X + FallX, Fighters[i].Y + FallY, Fallen[i], 1);
      // The shared offset changes inside the loop, so each fighter is drawn a little further along
      // than the one before. A frame moves the group by 6 to the right and 48 up.
      FallX += 1;
      FallY -= 8;
    }
    DrawGameText(frame, 325, 250, 0xFFE0, "闯关失败", true, 300, 30);
    if (now - LossMoment > 6000) return Finish();
  }
  if (!Won) DrawGameText(frame, 380, 10, 0xFFE0, std::to_string(60 - std::min<uint32_t>((now - Start) / 1000, 60)), true, 300, 30);
  if (Lost) return;
  const bool odd = (now & 1) != 0;
  frame.DrawRect(192, 259, RingPic, odd ? Rect{63, 0, 128, 63} : Rect{0, 0, 63, 63}, 1);
  for (ForceFighter& f : Fighters) {
    const int32_t shift = odd ? 0 : 3;
    frame.Draw(f.X + shift, f.Y, Standing[static_cast<size_t>(&f - Fighters.data())], 1);
    // Follows the same 3-pixel shake as the picture. Areas are set here, so clicks find no fighter
    // before the first played frame.
    f.HitArea = Rect{f.X + 22 + shift, f.Y, f.X + 86, f.Y + 150};
    // The sheet holds one 35-pixel picture per step, 0 to 15; the cap keeps the source inside it
    // in the frame where the sixteenth step loses the game.
    const int32_t used = std::min<int32_t>(f.Used, 15);
    frame.DrawRect(f.X + 42 + shift, f.Y - 45, Circle, Rect{35 * used, 0, 35 * used + 35, 35}, 1);
    if (f.Used > 15) {
      LossMoment = now;
      Lost = true;
      ActivityScore = 0;
      return;
    }
  }
  if (!Won) Drain();
  if (now - Start > 60000) {
    Won = true;
    ActivityScore = 1;
    DrawGameText(frame, 325, 250, 0xFFE0, "闯关成功", true, 300, 30);
    // The time test stays true after the win, so this block runs on each later frame; the flag
    // keeps EndMark at the first one.
    if (!EndTimerRunning) {
      EndTimerRunning = true;
      EndMark = now;
    }
    if (now - EndMark >= 6000) return Finish();
  }
}
