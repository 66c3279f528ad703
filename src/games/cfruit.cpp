/*
 * Drops fruit, walks the catcher and keeps the score from Update, which asks FruitStepDue about
 * four independent intervals. CatchTest follows the walk step, so it compares positions that are
 * up to date, while MouseDown just sets where to walk. Spawn counts the good fruits, and reaching
 * FruitsPerGame ends the game before that update's walk step.
 */
#include "games/cfruit.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/clock.h"
#include "platform/random.h"
#include "res/gk_file.h"

std::array<uint32_t, 4> CFruit::StepClocks{};

namespace {

constexpr uint32_t kFruitIntervals[4] = {90, 1400, 120, 100};

// True when more than the step's interval has passed since its last run,
// which is then now.
bool FruitStepDue(size_t step, uint32_t now) {
  uint32_t& last = CFruit::StepClocks[step];
  // Unsigned subtraction survives a wrap of the clock: last 0xFFFFFFF0 and now 0x50 give 96, which
  // is due for an interval of 90. A long pause yields one step, not a backlog.
  if (now - last <= kFruitIntervals[step]) return false;
  last = now;
  return true;
}

}  // namespace

CFruit::CFruit() : TMiniGame("CFruit") {
  const auto fields = OpenGameArchive("pic\\jm_jpg.mrg");
  LoadGameBackground(fields.get(), "fruit", 640, 480, Field);
  Field.SetColorKey(0x07E0);
  const auto sheets = OpenGameArchive("pic\\jm_bmp.mrg");
  LoadGameSheet(sheets.get(), "fruit", Sheet);
}

int32_t CFruit::FruitCell(int32_t kind, int32_t& column) {
  column = std::clamp(kind, 0, BadKind);
  return kind == BadKind ? 1 : -1;
}

void CFruit::Role::SetState(int32_t state) {
  if (State == 1 && state == 2) StepCell = 0;
  if (State == 2 && state == 1) {
    StepCell = 0;
    Facing = 0;
  }
  State = state;
}

void CFruit::Role::Step() {
  Facing = TargetX > X ? 1 : -1;
  // With steps of 15, a distance of 10 to 24 ends within 9 of the target, so the catcher stops
  // instead of swinging around it. From 400 towards 500 it takes seven steps to 505 and then
  // stands.
  SetState(std::abs(TargetX - X) < 10 ? 1 : 2);
  int32_t move = 0;
  if (State == 1) {
    StepCell = 0;
  } else {
    move = 15 * Facing;
    StepCell = StepCell >= 3 ? 0 : StepCell + 1;
  }
  // Half of the 120 pixel cell is 60, so these limits keep the figure inside the field, from 80 to
  // 720.
  X = std::clamp(X + move, 140, 660);
}

Rect CFruit::Role::Cell() const {
  if (State != 2) return Rect{0, 300, 120, 410};
  const int32_t top = Facing < 0 ? 190 : 80;
  return Rect{120 * StepCell, top, 120 * StepCell + 120, top + 110};
}

void CFruit::Spawn() {
  for (FallingFruit& f : Slots) {
    if (f.State != -1) continue;
    f.X = 130 + static_cast<int32_t>(RandomBelow(540));
    f.Y = 0;
    f.State = 1;
    f.Kind = static_cast<int32_t>(RandomBelow(6));
    // Bad ones don't count towards the end of the game.
    if (f.Kind != BadKind) ++Fruits;
    return;
  }
}

void CFruit::Fall() {
  for (FallingFruit& f : Slots) {
    if (f.State != 1) continue;
    f.Y += 10;
    if (f.Y <= 460) continue;
    f.Y = 460;
    f.State = -1;
    int32_t column = 0;
    if (FruitCell(f.Kind, column) == -1) {
      SplashX = f.X;
      SplashY = 460;
    }
  }
}

void CFruit::CatchTest() {
  for (FallingFruit& f : Slots) {
    // Fruit falls 10 at a time, so with the catcher at its starting y of 405 it is in reach at
    // 390, 400, 410 and 420.
    if (f.State != 1 || std::abs(f.X - Catcher.X) >= 20 || std::abs(f.Y - Catcher.Y) >= 20) continue;
    f.State = -1;
    Catcher.FlashStep = 0;
    if (f.Kind == BadKind) {
      Catcher.Flash = 1;
      Score = std::max(0, Score - 5);
    } else {
      Catcher.Flash = 2;
      ++Score;
    }
  }
}

void CFruit::Update(int32_t, int32_t) {
  const uint32_t now = static_cast<uint32_t>(CurrentClock().MonotonicMs());
  if (FruitStepDue(0, now)) Fall();
  if (FruitStepDue(1, now)) {
    Spawn();
    // The 60th good fruit ends the game as it starts, so the score can reach 59 at most.
    if (Fruits == FruitsPerGame) {
      ActivityScore = Score;
      FruitCount = Score;
      End();
      return;
    }
  }
  if (FruitStepDue(2, now)) {
    Catcher.Step();
    CatchTest();
  }
  // The due test stands first so that its clock advances without a flash too. FlashStep goes 0, 1,
  // 2, and the third step clears the flash.
  if (FruitStepDue(3, now) && Catcher.FlashStep != -1 && ++Catcher.FlashStep > 2) {
    Catcher.Flash = -1;
    Catcher.FlashStep = -1;
  }
}

void CFruit::Draw(Tgk_PlainPic& frame) {
  if (frame.Pixels == nullptr) return;
  frame.Draw(80, 0, Field, 0);
  const Rect cell = Catcher.Cell();
  const int32_t cx = Catcher.X - 60, cy = Catcher.Y - 55;
  if (Catcher.Flash == 1)
    frame.DrawBrightRect(cx, cy, Sheet, 40, cell, 1);
  else if (Catcher.Flash == 2)
    frame.DrawBrightRect(cx, cy, Sheet, 128, cell, 1);
  else
    frame.DrawRect(cx, cy, Sheet, cell, 1);
  for (const FallingFruit& f : Slots) {
    if (f.State != 1) continue;
    int32_t column = 0;
    FruitCell(f.Kind, column);
    frame.DrawRect(f.X - 20, f.Y - 20, Sheet, Rect{column * 40, 0, column * 40 + 40, 40}, 1);
  }
  if (SplashX != 0 && SplashY != 0) frame.DrawRect(SplashX - 20, SplashY - 20, Sheet, Rect{0, 40, 40, 80}, 1);
  DrawGameText(frame, 80, 0, 0xFFE0, "分数=" + std::to_string(Score) + "/" + std::to_string(Fruits), true, 640, 24);
}

void CFruit::MouseDown(uint8_t, int32_t x, int32_t y) {
  Catcher.TargetX = std::clamp(x, 140, 660);
  Catcher.TargetY = y;
}
