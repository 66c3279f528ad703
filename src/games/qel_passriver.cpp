/*
 * Clicks seat people on the raft, set them ashore or send it off, while Draw moves the raft,
 * judges the banks and runs the clock. The two meet in the flags of each person and the raft:
 * MouseDown changes who is aboard, but only a raft step in Draw changes which bank someone belongs
 * to. Draw therefore moves first, then checks the rules, then tests for success, so each verdict
 * rests on the banks of the same frame. Failure and success each keep their own moment, after
 * which Finish ends the game.
 */
#include "games/qel_passriver.h"

#include <algorithm>
#include <string>

#include "res/frame_now.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_file.h"
#include "text/character_form.h"

namespace {

// Top left corners of the standing places, indexed by Person, so the row order must follow that
// enum.
constexpr int32_t kLeftHome[8][2] = {{93, 323}, {163, 363}, {90, 220}, {145, 255},
                                     {200, 290}, {255, 325}, {310, 360}, {365, 390}};
constexpr int32_t kRightHome[8][2] = {{580, 0}, {650, 30}, {375, -5}, {430, 10},
                                      {500, 65}, {565, 85}, {610, 120}, {655, 150}};

void RiverText(Tgk_PlainPic& frame, int32_t x, int32_t y, const char* text, int32_t colour = 0x07FF) {
  DrawGameText(frame, x, y, colour, text, false, 520, 30);
}

}  // namespace

int32_t Tqel_PassRiver::HomeX(int32_t index, bool right) { return (right ? kRightHome : kLeftHome)[index][0]; }
int32_t Tqel_PassRiver::HomeY(int32_t index, bool right) { return (right ? kRightHome : kLeftHome)[index][1]; }

Tqel_PassRiver::Tqel_PassRiver() : TMiniGame("Tqel_PassRiver") {
  const auto backgrounds = OpenGameArchive("pic\\MirGB3.mrg");
  LoadGameBackground(backgrounds.get(), "GMIST", 640, 480, HelpPic);
  LoadGameBackground(backgrounds.get(), "RBG", 800, 600, RiverPic);
  const auto sheets = OpenGameArchive("pic\\MirGame4.mrg");
  for (size_t i = 0; i < People.size(); ++i) {
    LoadGameSheet(sheets.get(), ("LRole" + std::to_string(i + 1)).c_str(), LeftPics[i]);
    LoadGameSheet(sheets.get(), ("RRole" + std::to_string(i + 1)).c_str(), RightPics[i]);
    Place(People[i], kLeftHome[i][0], kLeftHome[i][1]);
  }
  for (size_t i = 0; i < HitPics.size(); ++i)
    LoadGameSheet(sheets.get(), ("Hit" + std::to_string(i + 1)).c_str(), HitPics[i]);
  LoadGameSheet(sheets.get(), "RFight", FightPic);
  LoadGameSheet(sheets.get(), "RBoat", RaftPic);
  if (IsSimplifiedChinese(0) && MenuPicCache != nullptr)
    ButtonId = MenuPicCache->IndexOfPic("RPBtns");
  else
    LoadGameSheet(sheets.get(), "RPButton", ButtonPic);
}

// Moves the picture and its 50 by 100 clickable area together; setting X and Y alone would leave
// the clicks at the old place.
void Tqel_PassRiver::Place(RiverCharacter& c, int32_t x, int32_t y) {
  c.X = x;
  c.Y = y;
  c.HitArea = Rect{x, y, x + 50, y + 100};
}

bool Tqel_PassRiver::CanSail() const {
  if (!Seat1Taken && !Seat2Taken) return false;
  for (int32_t i : {Hero, Master, Mistress})
    if (People[static_cast<size_t>(i)].Aboard != 0) return true;
  return false;
}

// The rules are tried in order and the first breach is kept, so Fight names a single rule even
// when several are broken. People aboard count too: SameBank reads OnLeft, which stays with the
// departure bank until the raft's first step.
uint8_t Tqel_PassRiver::CheckRules() {
  uint8_t rule = 0;
  // Master to MaleB covers everyone but the hero and the bandit. If the hero sails off with the
  // master, the raft's first step leaves the bandit with the others and gives rule 1.
  if (!SameBank(Hero, Bandit))
    for (int32_t i = Master; i <= MaleB && rule == 0; ++i)
      if (SameBank(Bandit, i)) rule = 1;
  if (rule == 0 && !SameBank(Master, Mistress) && (SameBank(Master, MaleA) || SameBank(Master, MaleB))) rule = 2;
  if (rule == 0 && !SameBank(Mistress, Master) && (SameBank(Mistress, FemaleA) || SameBank(Mistress, FemaleB)))
    rule = 3;
  if (rule != 0) {
    Fight = rule;
    Broken = true;
    ActivityScore = 0;
  }
  return rule;
}

// Writes the score as well as testing, and turns true on the first step of the last crossing,
// before the raft lands.
bool Tqel_PassRiver::AllAcross() {
  for (const RiverCharacter& c : People)
    if (c.OnRight == 0) return false;
  ActivityScore = 1;
  return true;
}

void Tqel_PassRiver::Finish() {
  if (EndAsked) return;
  GameEndMsg();
  End();
}

void Tqel_PassRiver::MouseDown(uint8_t button, int32_t x, int32_t y) {
  if (button != 0) return;
  Started = true;
  if (Broken || Failed) return;
  bool solved = true;
  // Reads the banks directly, because AllAcross would also write the score.
  for (const RiverCharacter& c : People) solved = solved && c.OnRight != 0;
  if (solved || Sailing) return;
  for (size_t i = 0; i < People.size(); ++i) {
    RiverCharacter& c = People[i];
    if (!c.HitArea.Contains(x, y)) continue;
    // Only people on the raft's shore react; those already aboard pass this test too, as their
    // bank flags follow the raft.
    const bool onRaftShore = RaftRight ? c.OnRight != 0 : c.OnLeft != 0;
    if (!onRaftShore) continue;
    if (c.Aboard == 0) {
      if (SeatsFull()) continue;
      // Seat 1 is filled first, and also refilled first when its passenger steps off while seat 2
      // is taken.
      c.Seat = Seat1Taken ? 2 : 1;
      (c.Seat == 1 ? Seat1Taken : Seat2Taken) = true;
      Place(c, SeatX(c.Seat), SeatY());
      c.Aboard = 1;
    } else {
      Place(c, HomeX(static_cast<int32_t>(i), RaftRight), HomeY(static_cast<int32_t>(i), RaftRight));
      c.Aboard = 0;
      // The picture changes only on stepping off, so a passenger keeps the old one during the
      // crossing.
      c.RightPicture = RaftRight ? 1 : 0;
      (c.Seat == 1 ? Seat1Taken : Seat2Taken) = false;
      c.Seat = 0;
    }
  }
  if (ButtonArea.Contains(x, y)) {
    if (CanSail()) {
      NoRower = false;
      Sailing = true;
      // Flipped at departure, so during a crossing RaftRight names the bank being sailed to.
      // Clicks are ignored until Sailing ends, so nobody can step off midway.
      RaftRight = !RaftRight;
    } else {
      NoRower = true;
    }
  }
}

void Tqel_PassRiver::Draw(Tgk_PlainPic& frame) {
  const uint32_t now = FrameNow;
  if (!Started) {
    frame.Draw(80, 0, HelpPic, 0);
    RiverText(frame, 340, 120, "游戏说明");
    RiverText(frame, 150, 150,
              "河边有一个木筏，一次可以上去两个人，但是只有师父、师母、大侠可以移动木筏，游戏目的只有一个，就是将所"
              "有人都带到对岸去，不过有三点需要注意。");
    RiverText(frame, 150, 240, "1.当大侠跟大盗不在同一边时，大盗会伤害与他同一边的任何人。");
    RiverText(frame, 150, 270, "2.当师父看见师母不在的时候，会趁机教训男弟子。");
    RiverText(frame, 150, 300, "3.当师母看见师父不在的时候，会趁机教训女弟子。");
    RiverText(frame, 280, 330, "请点选滑鼠开始游戏……", 0xF81F);
    // Renewed on each help frame, so the 120 s count from the last frame that showed the help.
    Start = now;
    return;
  }
  // 1. The raft: 8 px a step, a step once 30 ms have gone by since the
  // timer was marked (the frame after a step marks it again); the people
  // aboard belong to the raft's shore from its first step.
  if (Sailing) {
    // The limit is tested before a step, so the raft stops just past it. From 135, 32 steps of 8
    // reach 391; the way back takes 33 steps to 127, and later crossings run between 127 and 391.
    if ((RaftRight && RaftX > 385) || (!RaftRight && RaftX < 135)) {
      Sailing = false;
    } else {
      if (RaftTimerIdle) {
        RaftTimerIdle = false;
        RaftMark = now;
      }
      if (now - RaftMark >= 30) {
        RaftTimerIdle = true;
        RaftX += RaftRight ? 8 : -8;
        for (RiverCharacter& c : People) {
          if (c.Aboard == 0) continue;
          // Passengers are placed again after RaftX changes, since SeatX is an offset from it.
          Place(c, SeatX(c.Seat), SeatY());
          c.OnLeft = RaftRight ? 0 : 1;
          c.OnRight = RaftRight ? 1 : 0;
        }
      }
    }
  }
  // 2.
  frame.Draw(80, 0, RiverPic, 0);
  frame.Draw(RaftX, RaftY, RaftPic, 1);
  if (ButtonId >= 0 && MenuPicCache != nullptr)
    MenuPicCache->DrawPicToPic(ButtonId, frame, 436, 435, true);
  else
    frame.Draw(436, 435, ButtonPic, 1);
  for (size_t i = 0; i < People.size(); ++i)
    frame.Draw(People[i].X, People[i].Y, People[i].RightPicture != 0 ? RightPics[i] : LeftPics[i], 1);
  // 3.
  if (NoRower) DrawGameText(frame, 450, 10, 0xFFE0, "船上没有人会开船", false, 300, 30);
  // 4. and 5.; a solved puzzle stops the clock.
  if (!Broken && CheckRules() != 0) {
    Failed = true;
    FailureMoment = now;
  }
  const bool solved = AllAcross();
  if (!Failed && !solved && now - Start > 120000) {
    Failed = true;
    FailureMoment = now;
  }
  // 6.
  const uint32_t elapsed = (now - Start) / 1000;
  // The cap at 120 keeps the unsigned subtraction from wrapping once the time is over, so the
  // display stays at 0.
  DrawGameText(frame, 380, 10, 0xFFE0, std::to_string(120 - std::min<uint32_t>(elapsed, 120)), true, 300, 30);
  // 7.
  if (Failed) {
    DrawGameText(frame, 325, 250, 0xFFE0, "闯关失败", true, 300, 30);
    if (now - FailureMoment > 3000) return Finish();
  }
  // 8. The fight of the broken rule and its victim.
  if (Fight != 0) {
    struct Frames {
      Rect first, second;
      int32_t victimY;
    };
    static constexpr Frames kFrames[3] = {{Rect{0, 0, 74, 111}, Rect{74, 0, 148, 111}, 330},
                                          {Rect{0, 0, 80, 116}, Rect{78, 0, 160, 116}, 345},
                                          {Rect{0, 0, 78, 128}, Rect{80, 0, 156, 128}, 340}};
    // Rule 1 draws Hit1, rule 2 Hit3, rule 3 Hit2.
    const size_t pic = Fight == 1 ? 0 : Fight == 2 ? 2 : 1;
    // Fight is 1..3, so the frame table is read at Fight - 1. The picture index differs because
    // the sheets are ordered otherwise: rule 2 takes frames 1 but picture 2.
    const Frames& f = kFrames[Fight - 1];
    // The parity of the tick picks one of two poses lying side by side in the sheet, and the fight
    // picture is drawn with the second pose only.
    if ((now & 1) != 0) {
      frame.DrawRect(600, 250, HitPics[pic], f.second, 1);
      frame.Draw(600, 305, FightPic, 1);
    } else {
      frame.DrawRect(600, 250, HitPics[pic], f.first, 1);
    }
    int32_t victim = -1;
    if (Fight == 1) {
      // The victim is worked out again from the banks on each frame; the lowest index sharing the
      // bandit's bank is taken.
      for (int32_t i = Master; i <= MaleB && victim < 0; ++i)
        if (SameBank(Bandit, i)) victim = i;
    } else if (Fight == 2) {
      victim = SameBank(Master, MaleA) ? MaleA : SameBank(Master, MaleB) ? MaleB : -1;
    } else {
      victim = SameBank(Mistress, FemaleA) ? FemaleA : SameBank(Mistress, FemaleB) ? FemaleB : -1;
    }
    if (victim >= 0) frame.Draw(570, f.victimY, RightPics[static_cast<size_t>(victim)], 1);
  }
  // 9.
  if (solved) {
    DrawGameText(frame, 325, 250, 0xFFE0, "闯关成功", true, 300, 30);
    // The mark is set once, so the success text stays for 6 s from the first solved frame.
    if (!SuccessTimerRunning) {
      SuccessTimerRunning = true;
      SuccessMark = now;
    }
    if (now - SuccessMark >= 6000) return Finish();
  }
}
