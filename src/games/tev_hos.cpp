/*
 * Runs a one-minute round on the frame clock: Update drains the patients' health and moves the
 * angels, MouseDown applies the tool in hand, and Draw shows the result. Angels are tied to
 * patients by Column, an index into Patients, so the constructor must set up the patients first.
 * Health 0 means dead, and a dead patient's Y becomes the height of its rising ghost.
 * DescendingCount has to match the number of angels in state Descending. Once the round is over,
 * repeated calls of Finish keep the result on screen for about three seconds before End.
 */
#include "games/tev_hos.h"

#include <algorithm>

#include "platform/random.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "ui/gk_cursor.h"

TTev_Hos::TTev_Hos() : TMiniGame("TTev_Hos") {
  StartTime = FrameNow;
  // The game draws its tool in place of the pointer.
  if (GameCursor != nullptr) GameCursor->SetMode(-1);
  const auto backgrounds = OpenGameArchive("pic\\MirGB3.mrg");
  LoadGameBackground(backgrounds.get(), "HosBack", 640, 480, Background);
  const auto sheets = OpenGameArchive("pic\\MirGame3.mrg");
  LoadGameSheet(sheets.get(), "PMLeft", PatientPics[0]);
  LoadGameSheet(sheets.get(), "PMMid", PatientPics[1]);
  LoadGameSheet(sheets.get(), "PMMRight", PatientPics[2]);
  LoadGameSheet(sheets.get(), "SKL", DeadPics[0]);
  LoadGameSheet(sheets.get(), "SKM", DeadPics[1]);
  LoadGameSheet(sheets.get(), "SKR", DeadPics[2]);
  LoadGameSheet(sheets.get(), "Angel", AngelPic);
  LoadGameSheet(sheets.get(), "PosCan", JarPic);
  LoadGameSheet(sheets.get(), "Sword", NeedlePic);
  LoadGameSheet(sheets.get(), "Ghost", GhostPic);
  LoadGameSheet(sheets.get(), "LifeBar", LifeBar);
  const auto frames = OpenGameArchive("pic\\MirGame.mrg");
  LoadGameSheet(frames.get(), "UDframe", UDFrame);
  LoadGameSheet(frames.get(), "LRframe", LRFrame);
  for (size_t i = 0; i < Patients.size(); ++i) {
    Patient& p = Patients[i];
    p.Kind = PatientTable[i][0];
    p.X = PatientTable[i][1];
    p.Y = PatientTable[i][2];
    // RandomBelow(20) gives 0 to 19, so a patient starts with 181 to 200 points. At one point per
    // 100 ms that is at least 18 seconds without medicine, if no angel or needle comes first.
    p.Health = 200 - static_cast<int32_t>(RandomBelow(20));
    p.Frame = static_cast<int32_t>(RandomBelow(6));
  }
  for (Angel& a : Angels) {
    a.Column = static_cast<int32_t>(RandomBelow(4));
    a.X = Patients[static_cast<size_t>(a.Column)].X;
    a.Y = -200 - static_cast<int32_t>(RandomBelow(20));
    a.Frame = static_cast<int32_t>(RandomBelow(7));
    a.State = Waiting;
  }
}

TTev_Hos::~TTev_Hos() { ReleaseScreen(); }

void TTev_Hos::ReleaseScreen() {
  // Finish calls this when the round ends and the destructor calls it again. The flag keeps the
  // second call from resetting a pointer mode set in between.
  if (released_) return;
  released_ = true;
  if (GameCursor != nullptr) GameCursor->SetMode(0);
}

void TTev_Hos::Finish() {
  const uint32_t now = FrameNow;
  if (!Over) {
    Over = true;
    EndTime = now;
    // Update comes here past 60000 ms or once all patients are dead, so the elapsed time alone
    // tells a win from a loss. The verdict is taken once, and deaths after a win do not change it.
    if (now - StartTime > 59999) {
      ActivityScore = 1;
    } else {
      Lost = true;
      ActivityScore = 0;
    }
    // Draw stops showing the tool as soon as Over is set, so the pointer has to come back now and
    // not when the game closes.
    ReleaseScreen();
  }
  // Later updates get here again because neither cause goes away: the time keeps running, and
  // medicine has no effect at health 0.
  if (now - EndTime > 3000 && !EndAsked) End();
}

void TTev_Hos::Update(int32_t x, int32_t y) {
  MouseX = x;
  MouseY = y;
  const uint32_t now = FrameNow;
  // Makes the first step 0 ms long; otherwise an angel's move would be measured from the initial
  // LastUpdate of 0.
  if (FirstUpdate) {
    FirstUpdate = false;
    LastUpdate = now;
  }
  if (now - StartTime > 60000) {
    Finish();
    if (EndAsked) return;
  }
  // Goes up by one every 10 seconds: 25000 ms gives 25000 / 10000 + 1 = 3. It is both the limit on
  // angels descending at once and the percent chance in the roll below.
  Level = static_cast<int32_t>((now - StartTime) / 10000) + 1;
  bool allDead = true;
  for (Patient& p : Patients) {
    const bool alive = p.Health > 0;
    allDead = allDead && !alive;
    // 0 stands for a timer not yet started. Without this the first drain would be counted from
    // time 0.
    if (p.Timer == 0) p.Timer = now;
    if (alive) {
      if (now - p.Timer > 100 && !Over) {
        // Takes off one point per whole 100 ms and drops the rest: 250 ms costs 2 points, and the
        // timer restarts at now.
        p.Health -= static_cast<int32_t>((now - p.Timer) / 100);
        p.Timer = now;
        if (p.Health <= 0) {
          p.Health = 0;
          p.Frame = 0;
          p.Timer = now;
        }
      }
      if (now - p.Timer > 50) p.Frame = (p.Frame + 1) % 6;
    } else if (now - p.Timer > 200 && p.Y > -100) {
      // The ghost climbs 15 pixels at a time. From 231, 22 steps lead to -99, where it is still
      // drawn, and the 23rd to -114, where climbing and drawing both stop.
      p.Y -= 15;
      p.Timer = now;
      p.Frame = (p.Frame + 1) % 6;
    }
  }
  if (allDead) {
    Finish();
    if (EndAsked) return;
  }
  for (Angel& a : Angels) {
    if (a.State == 1) continue;
    if (a.State == Descending) {
      // Ten milliseconds make one pixel and the remainder is dropped, so an update after 16 ms
      // moves 1 pixel and one after 35 ms moves 3.
      a.Y += static_cast<int32_t>((now - LastUpdate) / 10);
      if (a.Y > 214 && !Over) {
        a.State = Waiting;
        --DescendingCount;
        // The patients were already counted above, so this death enters allDead on the next
        // Update.
        Patients[static_cast<size_t>(a.Column)].Health = 0;
      }
    }
    if (DescendingCount < Level) {
      // Tries a random angel, which need not be the one being walked, so one update can make up to
      // 20 tries. At Level 3 a waiting pick passes the roll 3 times in 100, and until the round is
      // over its patient must be alive.
      Angel& k = Angels[RandomBelow(20)];
      if (k.State == Waiting && static_cast<int32_t>(RandomBelow(100)) < Level &&
          (Over || Patients[static_cast<size_t>(k.Column)].Health > 0)) {
        k.State = Descending;
        k.Y = -90;
        ++DescendingCount;
      }
    }
    a.Frame = (a.Frame + 1) % 7;
  }
  LastUpdate = now;
}

void TTev_Hos::MouseDown(uint8_t button, int32_t x, int32_t y) {
  if (button == 1) {
    Tool = Tool == Jar ? Needle : Jar;
    return;
  }
  if (button != 0) return;
  for (Patient& p : Patients) {
    // The box leaves 5 pixels on either side of the figure, which is drawn at X + 74. Kind is
    // clamped because it indexes the pictures.
    const int32_t w = PatientPics[static_cast<size_t>(std::clamp(p.Kind, 0, 2))].Width;
    const Rect area{p.X + 69, p.Y - 1, p.X + w + 79, p.Y + 99};
    if (!area.Contains(x, y)) continue;
    // Medicine works from 1 to 179 points: 175 becomes 200, not 205, and a dead patient stays
    // dead.
    if (Tool == Needle)
      p.Health = 0;
    else if (p.Health > 0 && p.Health < 180)
      p.Health = std::min(p.Health + 30, 200);
  }
  // A needle click goes on from the patients to the angels, and their boxes can overlap. An angel
  // at Y 200 covers 199 to 299 and a patient at 231 covers 230 to 330, so one click may hit both.
  if (Tool != Needle) return;
  for (Angel& a : Angels) {
    if (a.State != Descending) continue;
    const Rect area{a.X + 69, a.Y - 1, a.X + 144, a.Y + 99};
    if (!area.Contains(x, y)) continue;
    a.State = Waiting;
    --DescendingCount;
  }
}

void TTev_Hos::DrawPatients(Tgk_PlainPic& frame) {
  for (const Patient& p : Patients) {
    const size_t k = static_cast<size_t>(std::clamp(p.Kind, 0, 2));
    if (p.Health > 0) {
      frame.DrawRect(p.X + 74, 232, PatientPics[k], Rect{0, 90 * p.Frame, PatientPics[k].Width, 90 * p.Frame + 90}, 1);
    } else {
      frame.Draw(p.X + 79, 232, DeadPics[k], 1);
      if (p.Y >= -99) {
        int32_t x = p.X + 79, y = p.Y + 4;
        const Rect src = ClipToPlayArea(x, y, Rect{0, 90 * p.Frame, GhostPic.Width, 90 * p.Frame + 90});
        if (!src.Empty()) frame.DrawRect(x, y, GhostPic, src, 1);
      }
    }
  }
}

void TTev_Hos::DrawAngels(Tgk_PlainPic& frame) {
  for (const Angel& a : Angels) {
    if (a.State != Descending || a.Y + 4 < -90) continue;
    int32_t x = a.X + 74, y = a.Y + 4;
    const Rect src = ClipToPlayArea(x, y, Rect{0, 90 * a.Frame, AngelPic.Width, 90 * a.Frame + 90});
    if (!src.Empty()) frame.DrawRect(x, y, AngelPic, src, 1);
  }
}

void TTev_Hos::DrawLifeBars(Tgk_PlainPic& frame) {
  // 200 points fill 50 pixels: 130 points give 130 * 50 / 200 = 32, and 1 to 3 points round down
  // to no width.
  for (const Patient& p : Patients)
    if (p.Health != 0) frame.DrawRect(p.X + 74, 304, LifeBar, Rect{0, 0, p.Health * 50 / 200, 5}, 1);
}

void TTev_Hos::DrawTool(Tgk_PlainPic& frame) {
  if (Tool == Jar) {
    ToolFrame = (ToolFrame + 1) % 4;
    frame.DrawRect(MouseX - JarPic.Width / 2, MouseY - 35, JarPic, Rect{0, 70 * ToolFrame, JarPic.Width, 70 * ToolFrame + 70}, 1);
  } else {
    // Brings a frame left over from the four-frame jar back to 0 or 1, the two frames of the
    // needle.
    ToolFrame = ToolFrame == 0 ? 1 : 0;
    frame.DrawRect(MouseX - NeedlePic.Width / 2, MouseY - 25, NeedlePic,
                   Rect{0, 50 * ToolFrame, NeedlePic.Width, 50 * ToolFrame + 50}, 1);
  }
}

void TTev_Hos::Draw(Tgk_PlainPic& frame) {
  if (frame.Pixels == nullptr) return;
  const uint32_t now = FrameNow;
  frame.Draw(74, 4, Background, 0);
  DrawGameText(frame, 488, 400, 0xFFE0, "1.按滑鼠右键切换针与药罐", false, 200, 20, 0);
  DrawGameText(frame, 488, 420, 0xFFE0, "2.用针赶走天使", false, 200, 20, 0);
  DrawGameText(frame, 488, 440, 0xFFE0, "3.用药罐医治病患", false, 200, 20, 0);
  DrawPatients(frame);
  DrawAngels(frame);
  DrawLifeBars(frame);
  if (!Over) {
    DrawTool(frame);
    const int32_t left = 60 - static_cast<int32_t>((now - StartTime) / 1000);
    DrawGameText(frame, 380, 400, 0xF800, std::to_string(std::max(left, 0)), true, 100, 20, 0);
  } else if (now % 2 == 0) {
    if (Lost) {
      DrawGameText(frame, 380, 200, 0xF800, "Loser", true, 100, 20, 0);
    } else {
      DrawGameText(frame, 380, 200, 0xFFE0, "Winner", true, 100, 20, 0);
      DrawGameText(frame, 300, 300, 0xFFE0, "Score:", true, 100, 20, 0);
    }
  }
  // The borders are drawn last so that they cover whatever reaches over the edge of the field.
  frame.DrawRect(74, 4, LRFrame, Rect{0, 0, 11, 480}, 1);
  frame.DrawRect(703, 4, LRFrame, Rect{11, 0, 22, 480}, 1);
  frame.DrawRect(85, 4, UDFrame, Rect{0, 0, 618, 11}, 1);
  frame.DrawRect(85, 473, UDFrame, Rect{0, 11, 618, 22}, 1);
}
