/*
 * Runs a road fight in which Draw advances every animation and decides the outcome, while
 * MouseDown only starts cuts, leaps and kills. An assassin approaches through five frames,
 * threatens, then strikes and sets Hurt; the swordsman loses unless a leap covers that moment.
 * Done and DoneMoment hand over to NextAssassin one second after a kill or a finished attack. Over
 * freezes the result until Finish, which frees the game and must come last.
 */
#include "games/qel_killassassin.h"

#include <algorithm>
#include <string>

#include "platform/random.h"
#include "res/gk_file.h"
#include "res/frame_now.h"
#include "world/gk_scenectrl.h"

namespace {

constexpr int32_t kAssassinYellow = 0xFFE0, kAssassinPink = 0xF81F;

// One row per assassin kind: the sheet name, the drawing corners of the five approach frames, and
// the size of one half of the frame 5 picture, which holds the threat on the left and the strike
// on the right.
struct KindLayout {
  const char* name;
  int32_t places[5][2];
  int32_t halfWidth, height;
  // The kill area from frame 5's position.
  int32_t left, top, right, bottom;
};

constexpr KindLayout kLayouts[3] = {
    {"Assa", {{280, 80}, {380, 110}, {280, 140}, {340, 160}, {170, 160}}, 421, 215, 245, 40, 421, 215},
    {"Assb", {{380, 80}, {300, 110}, {380, 140}, {360, 170}, {290, 225}}, 404, 266, 245, 80, 404, 266},
    {"Assc", {{340, 80}, {420, 110}, {340, 140}, {410, 170}, {425, 175}}, 323, 264, 60, 80, 323, 264},
};

}  // namespace

Tqel_KillAssassin::Tqel_KillAssassin() : TMiniGame("Tqel_KillAssassin") {
  const auto backgrounds = OpenGameArchive("pic\\MirGB3.mrg");
  LoadGameBackground(backgrounds.get(), "KABG", 800, 600, Background);
  for (size_t i = 0; i < Roads.size(); ++i)
    LoadGameBackground(backgrounds.get(), ("BGMove" + std::to_string(i + 1)).c_str(), 800, 600, Roads[i]);
  const auto sheets = OpenGameArchive("pic\\MirGame4.mrg");
  for (size_t k = 0; k < 3; ++k) {
    const KindLayout& l = kLayouts[k];
    AssassinKind& kind = Kinds[k];
    for (size_t f = 0; f < 5; ++f) {
      kind.Places[f] = {l.places[f][0], l.places[f][1]};
      LoadGameSheet(sheets.get(), (std::string(l.name) + std::to_string(f + 1)).c_str(), kind.Pictures[f]);
    }
    const int32_t x5 = l.places[4][0], y5 = l.places[4][1];
    // The layout keeps the area relative to frame 5 so that both move together. For the first kind
    // it is 170 + 245, 160 + 40 to 170 + 421, 160 + 215, or (415, 200) to (591, 375).
    kind.KillArea = Rect{x5 + l.left, y5 + l.top, x5 + l.right, y5 + l.bottom};
    kind.HalfWidth = l.halfWidth;
    kind.Height = l.height;
  }
  for (size_t i = 0; i < Killer.size(); ++i)
    LoadGameSheet(sheets.get(), ("Killer" + std::to_string(i + 1)).c_str(), Killer[i]);
  LoadGameSheet(sheets.get(), "HideW", Weapon);
  LoadGameSheet(sheets.get(), "Blooding", Blood);
  CurrentKind = static_cast<uint8_t>(RandomBelow(3));
  Start = FrameNow;
}

void Tqel_KillAssassin::NextAssassin() {
  // Presses is cleared only here during play, which gives the player one effective click per
  // assassin.
  Presses = 0;
  Done = AtFrame5 = Struck = 0;
  Frame = 0;
  CurrentKind = static_cast<uint8_t>(RandomBelow(3));
  // Zero means that no change is due; left set, it would bring a new assassin on every frame.
  DoneMoment = 0;
}

void Tqel_KillAssassin::Finish() {
  const bool contest = GameScene != nullptr && GameScene->ActivityNumber == 61;
  // In a contest the report goes in place of the table messages.
  if (!(contest && SendContestReport(Lost == 0))) GameEndMsg();
  End();
}

void Tqel_KillAssassin::DrawAssassin(Tgk_PlainPic& frame, bool draw) {
  const AssassinKind& kind = Kinds[CurrentKind % 3];
  if (Frame < 5) {
    // Renewed on each approach frame, so once frame 5 is reached it holds the last moment before
    // it and since starts near 0.
    Frame5Moment = FrameNow;
    ApproachTimer.Start();
    if (ApproachTimer.Passed(300)) ++Frame;
  }
  if (Frame >= 5) {
    Frame = 5;
    AtFrame5 = 1;
    const uint32_t since = FrameNow - Frame5Moment;
    // The attack is over after 1.5 s; Done then keeps Draw from showing this assassin again.
    if (since > 1500) {
      Done = 1;
      DoneMoment = FrameNow;
    }
    const auto& place = kind.Places[4];
    // The first half second is the threat, and the only time a kill counts. From 501 ms on the
    // strike is drawn and Struck closes that chance.
    if (since < 501) {
      if (draw) frame.DrawRect(place[0], place[1], kind.Pictures[4], Rect{0, 0, kind.HalfWidth, kind.Height}, 1);
    } else {
      Struck = Hurt = 1;
      HurtTimer.Start();
      if (draw)
        frame.DrawRect(place[0], place[1], kind.Pictures[4],
                       Rect{kind.HalfWidth, 0, 2 * kind.HalfWidth, kind.Height}, 1);
      // The third kind throws its weapon instead of striking with a blade, so the flight starts
      // with the strike.
      if (CurrentKind == 2) {
        WeaponTimer.Start();
        WeaponFlying = 1;
      }
    }
    return;
  }
  if (Frame == 0) Frame = 1;
  const auto& place = kind.Places[static_cast<size_t>(Frame - 1)];
  if (draw) frame.Draw(place[0], place[1], kind.Pictures[static_cast<size_t>(Frame - 1)], 1);
}

// A leap goes before a cut and a cut before running. A click on the swordsman sets both flags, so
// the cut waits until he has landed.
void Tqel_KillAssassin::DrawSwordsman(Tgk_PlainPic& frame, bool draw) {
  const int32_t y = SwordsmanYNow;
  if (Leaping != 0) {
    if (draw) frame.Draw(SwordsmanX, y, Killer[1], 1);
    LeapTimer.Start();
    if (FallingBack == 0) {
      if (LeapTimer.Passed(20)) {
        // He rises 200 pixels a step up to LeapTop, hangs there until the second timer test
        // passes, and drops in steps of 1000, clamped to the ground line.
        SwordsmanYNow -= 200;
        if (SwordsmanYNow <= LeapTop) {
          SwordsmanYNow = LeapTop;
          FallingBack = 1;
        }
      }
    } else if (LeapTimer.Passed(260)) {
      SwordsmanYNow += 1000;
      if (SwordsmanYNow >= SwordsmanY) {
        SwordsmanYNow = SwordsmanY;
        // Landing also clears Hurt, which is how a leap saves him from a strike made while he was
        // in the air.
        Leaping = FallingBack = Hurt = 0;
      }
    }
    return;
  }
  if (Cutting != 0) {
    if (draw) {
      if (CurrentKind == 0) frame.DrawRect(SwordsmanX, y - 250, Killer[2], Rect{488, 0, 976, 478}, 1);
      else if (CurrentKind == 1) frame.DrawRect(SwordsmanX, y + 45, Killer[4], Rect{618, 0, 1236, 228}, 1);
      else frame.DrawRect(SwordsmanX, y - 80, Killer[3], Rect{588, 0, 1176, 350}, 1);
    }
    if (FrameNow - CutMoment > 500) Cutting = 0;
    return;
  }
  RunTimer.Start();
  const bool first = RunTimer.Passed(130);
  if (draw) frame.DrawRect(SwordsmanX, y, Killer[0], first ? Rect{0, 0, 264, 265} : Rect{264, 0, 528, 265}, 1);
}

void Tqel_KillAssassin::Draw(Tgk_PlainPic& frame) {
  const bool draw = frame.Pixels != nullptr;
  if (draw) frame.Draw(80, 0, Background, 0);
  if (Started == 0) {
    if (draw) {
      DrawGameText(frame, 240, 200, kAssassinYellow,
                   "奔跑的路上会有数量众多的刺客过来袭击，要看准时机挥剑攻击才可以打倒刺客，遇到射暗器的刺客，"
                   "点选自己则可以跳跃闪开",
                   false, 330, 30, 1, 0);
      DrawGameText(frame, 280, 330, kAssassinPink, "请点选滑鼠开始游戏……", false, 200, 30, 1, 0);
    }
    // Keeps the minute from running while the help is shown.
    Start = FrameNow;
    Presses = 0;
    return;
  }
  RoadTimer.Start();
  if (RoadTimer.Passed(60)) RoadIndex = static_cast<uint8_t>((RoadIndex + 1) % 3);
  if (draw) frame.Draw(80, 259, Roads[RoadIndex], 0);
  if (BloodTimer.Passed(200)) Bleeding = 0;
  if (Bleeding != 0 && draw) {
    static constexpr int32_t kShift[3][2] = {{300, 0}, {250, 25}, {200, 25}};
    const auto& place = Kinds[CurrentKind % 3].Places[4];
    frame.DrawRect(place[0] + kShift[CurrentKind % 3][0], place[1] + kShift[CurrentKind % 3][1], Blood,
                   Rect{0, 0, 144, 94}, 1);
  }
  if (Over == 0 && Done == 0) DrawAssassin(frame, draw);
  if (DoneMoment != 0 && FrameNow - DoneMoment > 1000) NextAssassin();
  // The weapon flies on independently of the assassin's state and returns to its starting point
  // afterwards, ready for the next throw.
  if (WeaponFlying != 0) {
    if (WeaponTimer.Passed(100)) {
      WeaponX -= 52;
      WeaponY += 20;
    }
    if (draw) frame.DrawRect(WeaponX, WeaponY, Weapon, FrameNow % 2 == 1 ? Rect{66, 0, 132, 32} : Rect{0, 0, 66, 32}, 1);
    if (WeaponTimer.Passed(500)) {
      WeaponX = 292;
      WeaponY = 255;
      WeaponFlying = 0;
    }
  }
  DrawSwordsman(frame, draw);
  // A strike is only held back during a leap. On the ground it shows blood first and loses the
  // game once 300 ms have passed, which leaves a short time for a late leap.
  if (Hurt != 0 && Leaping == 0) {
    const bool first = HurtTimer.Passed(20);
    if (draw) frame.DrawRect(280, SwordsmanYNow + 25, Blood, first ? Rect{0, 0, 144, 94} : Rect{144, 0, 288, 94}, 1);
    if (HurtTimer.Passed(300)) {
      Hurt = 0;
      Over = Lost = 1;
      EndMoment = FrameNow;
      ActivityScore = 0;
    }
  }
  // Tested before the time limit, so a tenth kill seen in the frame where the minute runs out
  // still wins.
  if (Over == 0 && Kills > 9) {
    Over = 1;
    Lost = 0;
    EndMoment = FrameNow;
    ActivityScore = 1;
  }
  if (draw) DrawGameText(frame, 100, 15, kAssassinYellow, "砍杀人数: " + std::to_string(Kills), false, 300, 30, 1, 0);
  if (Over == 0 && FrameNow - Start > 60000 && Kills < 10) {
    Over = Lost = 1;
    EndMoment = FrameNow;
    ActivityScore = 0;
  }
  // The cap stops the countdown at 0, since the clock runs on under the result text and the
  // unsigned difference would wrap.
  const uint32_t seconds = std::min<uint32_t>((FrameNow - Start) / 1000, 60);
  if (draw) DrawGameText(frame, 380, 10, kAssassinYellow, std::to_string(60 - seconds), true, 300, 30, 1, 0);
  if (Over != 0) {
    if (draw) DrawGameText(frame, 325, 250, kAssassinYellow, Lost != 0 ? "闯关失败" : "闯关成功", true, 300, 30, 1, 0);
    if (FrameNow - EndMoment > 3000) Finish();
  }
}

void Tqel_KillAssassin::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (Started == 0) {
    Started = 1;
    return;
  }
  // Stops at 255, because a wrap to 0 would make a further click count again.
  if (Presses < 255) ++Presses;
  // Only the first press since the last NextAssassin goes on. A click made too early is therefore
  // spent, and a second click on a killed assassin cannot count twice.
  if (Presses >= 2) return;
  if (Over != 0) return;
  if (Hurt == 0) {
    Cutting = 1;
    CutMoment = FrameNow;
    if (SwordsmanArea.Contains(x, y)) {
      LeapTimer.Start();
      Leaping = 1;
    }
  }
  // A kill needs the threat phase of frame 5 and a click in the area. The thrower is excluded, so
  // he can only be dodged.
  if (Frame == 5 && Struck == 0 && CurrentKind != 2 && Kinds[CurrentKind % 3].KillArea.Contains(x, y)) {
    ++Kills;
    Done = 1;
    DoneMoment = FrameNow;
    Bleeding = 1;
    BloodTimer.Start();
  }
}
