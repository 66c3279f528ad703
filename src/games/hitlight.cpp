/*
 * Plays stages in which points light up and are clicked back, with the work split between the two
 * frame calls. Draw runs the show, opens input, notices a finished stage and starts the next;
 * MouseDown stores one pending click, which Update hands to Judge. Draw reports a finished stage
 * through StageDone, Update answers with StageComplete, and Draw waits for that before going on,
 * so a change to these flags touches both calls. Times are differences from FrameNow stamps.
 */
#include "games/hitlight.h"

#include <algorithm>

#include "platform/random.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/soundform.h"

namespace {

bool HitHolds(const std::vector<int32_t>& list, int32_t v) { return std::find(list.begin(), list.end(), v) != list.end(); }

// Black is drawn as 0x0841: 0 is the transparent key.
constexpr int32_t kHitBlack = 0x0841;
constexpr int32_t kHitRed = 0xF800;

}  // namespace

// The order matters: Sequence and Hits hold indexes into this table, and Judge walks it to find a
// missed point. HitBox reaches 3 pixels left and above and 20 right and below, so entry 0 at (307,
// 43) takes clicks with x 304 to 327 and y 40 to 63.
const std::array<std::array<int32_t, 2>, 20> THitLight::PointTable = {{
    {307, 43},  {307, 79},  {307, 142}, {307, 178}, {271, 214}, {271, 250}, {347, 214},
    {347, 250}, {259, 316}, {244, 370}, {231, 421}, {357, 316}, {372, 370}, {385, 421},
    {163, 193}, {196, 167}, {230, 142}, {388, 142}, {422, 167}, {455, 193},
}};

// Names the last stage passed from the length that failed: failing at 7 gives the text for the
// second stage. A failure at 3 has passed none and gets an empty text.
std::string THitLight::FailureText(int32_t single, int32_t length) {
  if (single != 0) return "闯关失败";
  switch (length) {
    case 5: return "只过第一关";
    case 7: return "只过第二关";
    case 9: return "只过第三关";
    case 11: return "只过第四关";
    default: return {};
  }
}

THitLight::THitLight(int32_t single, int32_t shortRun) : TMiniGame("THitLight", single, shortRun) {
  const auto backgrounds = OpenGameArchive("pic\\MirGB.mrg");
  LoadGameBackground(backgrounds.get(), "HitBG", 640, 480, Background);
  const auto sheets = OpenGameArchive("pic\\MirGame.mrg");
  LoadGameSheet(sheets.get(), "Hit01", LightSheet);
  LoadGameSheet(sheets.get(), "Hit02", NumberSheet);
  if (single != 0) {
    Length = single;
    Final = single;
  }
  // Draw adds two to Length per stage, so this gives 3, 5 and 7. Final has to be reachable from
  // Length in steps of two, or no stage would count as the last.
  if (shortRun == 1) {
    Length = 3;
    Final = 7;
  }
  Single = single;
  for (size_t i = 0; i < Points.size(); ++i) {
    Points[i].X = PointTable[i][0];
    Points[i].Y = PointTable[i][1];
    Points[i].Stamp = FrameNow;
  }
  NewSequence();
  ShowTimer = FrameNow;
}

// Draws indexes until enough different ones are found, dropping repeats. There are 20 to choose
// from, so without the clamp a longer Length would loop forever.
void THitLight::NewSequence() {
  Sequence.clear();
  const size_t want = static_cast<size_t>(std::clamp(Length, 0, 20));
  while (Sequence.size() < want) {
    const auto p = static_cast<int32_t>(RandomBelow(20));
    if (!HitHolds(Sequence, p)) Sequence.push_back(p);
  }
}

void THitLight::MouseDown(uint8_t, int32_t x, int32_t y) {
  ClickX = x;
  ClickY = y;
}

void THitLight::Update(int32_t, int32_t) {
  const uint32_t now = FrameNow;
  if ((Lost || Won) && now - EndStamp > 4000) {
    End();
    return;
  }
  if (!InputEnabled || StageComplete || Lost) return;
  // A click on a point already hit is dropped.
  for (int32_t h : Hits)
    if (HitBox(Points[static_cast<size_t>(h)]).Contains(ClickX, ClickY)) ClickX = ClickY = 0;
  // A zero in either coordinate counts as no click. The size check stops judging once the stage's
  // last point is hit, while Draw still shows the pause.
  if (ClickX != 0 && ClickY != 0 && !Sequence.empty() && static_cast<int32_t>(Hits.size()) < Length) Judge();
  if (StageDone == Length) {
    StageTimer = now;
    StageComplete = true;
  }
}

void THitLight::Judge() {
  const uint32_t now = FrameNow;
  if (Next < 0 || Next >= static_cast<int32_t>(Sequence.size())) return;
  const int32_t expected = Sequence[static_cast<size_t>(Next)];
  Point& e = Points[static_cast<size_t>(expected)];
  if (HitBox(e).Contains(ClickX, ClickY)) {
    Hits.push_back(expected);
    ++Next;
    e.Stamp = now;
    e.Frame = 0;
    ClickX = ClickY = 0;
    StopEffectSound("sg18");
    PlayEffectSound("sg18", true);
    if (static_cast<int32_t>(Hits.size()) == Length) PlayEffectSound("sg16", true);
    return;
  }
  // The last point in table order whose box holds the click is the miss.
  int32_t missed = -1;
  for (size_t i = 0; i < Points.size(); ++i)
    if (HitBox(Points[i]).Contains(ClickX, ClickY)) missed = static_cast<int32_t>(i);
  if (missed < 0) return;  // a click beside every point waits
  PlayEffectSound("sg01", true);
  Lost = true;
  // In a run of stages the score is the length last completed, so a miss at length 7 gives 5; a
  // miss in the first stage gives 1.
  ActivityScore = Single != 0 ? 0 : Length - 2;
  StageComplete = true;
  MissX = Points[static_cast<size_t>(missed)].X;
  MissY = Points[static_cast<size_t>(missed)].Y;
  EndStamp = MissTimer = now;
}

void THitLight::DrawCell(Tgk_PlainPic& frame, const Tgk_Mem8bit& sheet, int32_t size, int32_t column, int32_t row,
                         int32_t x, int32_t y) {
  frame.DrawRect(x + PlayArea.left, y + PlayArea.top, sheet,
                 Rect{size * column, size * row, size * (column + 1), size * (row + 1)}, 1);
}

void THitLight::Draw(Tgk_PlainPic& frame) {
  if (frame.Pixels == nullptr) return;
  const uint32_t now = FrameNow;
  const auto hits = static_cast<int32_t>(Hits.size());
  frame.Draw(PlayArea.left, PlayArea.top, Background, 1);
  if (Lost) DrawGameText(frame, 349, 204, kHitRed, FailureText(Single, Length));
  if (ShownCount == 0) {
    if (Length == 3)
      DrawGameText(frame, 329, 204, kHitBlack, "即将开穴，预备...!");
    else
      DrawGameText(frame, 374, 214, kHitBlack, "开始!");
  }
  // The show: one more point lights each second.
  if (ShownCount < Length + 1) {
    for (int32_t i = 0; i < ShownCount && i < static_cast<int32_t>(Sequence.size()); ++i) {
      Point& p = Points[static_cast<size_t>(Sequence[static_cast<size_t>(i)])];
      if (now - p.Stamp > 40) {
        p.Stamp = now;
        if (p.Frame < 6) ++p.Frame;
      }
      if (p.Frame > 0) DrawCell(frame, LightSheet, 22, p.Frame - 1, 0, p.X, p.Y);
    }
    // With Length 3, ShownCount goes to 1, 2 and 3 with a sound and then to 4 without one;
    // reaching Length + 1 is what opens input.
    if (now - ShowTimer > 1000 && !Won) {
      ++ShownCount;
      ShowTimer = now;
      if (ShownCount <= Length) PlayEffectSound("sg19", true);
    }
  }
  // Input opens a second after the last point lit; a click made during the
  // show is dropped then.
  if (ShownCount >= Length + 1 && !InputEnabled) {
    InputEnabled = true;
    ClickX = ClickY = 0;
  }
  if (!StageComplete) {
    for (int32_t h : Hits) {
      Point& p = Points[static_cast<size_t>(h)];
      if (now - p.Stamp > 35) {
        p.Stamp = now;
        p.Frame = static_cast<int16_t>(p.Frame >= 6 ? 0 : p.Frame + 1);
      }
      if (p.Frame > 0) DrawCell(frame, LightSheet, 22, p.Frame - 1, 1, p.X, p.Y);
    }
    if (hits == Length && (now - StageTimer <= 2500 || Won)) {
      if (hits == Final && !Won) {
        ActivityScore = Single != 0 ? 1 : Length;
        Won = true;
        PlayEffectSound("sg17", true);
        EndStamp = now;
      } else if (hits != Final) {
        DrawGameText(frame, 324, 204, kHitBlack, "下一穴关，接招...");
      }
    }
    if (hits == Length && now - StageTimer > 2500) StageDone = Length;
    // While points are still to be hit this keeps StageTimer at the present, so the 2500 ms pause
    // is measured from about the last hit.
    if (hits < Length) StageTimer = now;
  }
  // A failed stage shows its sequence as numbers, the expected one lit.
  if (StageComplete && Lost) {
    for (size_t i = 0; i < Sequence.size(); ++i) {
      const Point& p = Points[static_cast<size_t>(Sequence[i])];
      DrawCell(frame, NumberSheet, 18, static_cast<int32_t>(i), static_cast<int32_t>(i) == Next ? 1 : 0, p.X, p.Y);
    }
  }
  if (Won && Single == 0) DrawGameText(frame, 345, 204, kHitRed, "恭喜完全过关");
  if (!Won && Lost) {
    if (now - MissTimer > 35) {
      MissTimer = now;
      MissFrame = static_cast<int16_t>(MissFrame >= 6 ? 0 : MissFrame + 1);
    }
    if (MissFrame > 0) DrawCell(frame, LightSheet, 22, MissFrame - 1, 2, MissX, MissY);
  }
  // The next stage a second after the stage was marked complete.
  if (!Won && StageComplete && StageDone == Length && Length != Final && now - StageTimer > 1000) {
    InputEnabled = false;
    ShownCount = 0;
    Next = 0;
    // Length has to grow before NewSequence, which reads it for the number of points, and Hits has
    // to be empty or the old stage's hits would count in the new one.
    Length += 2;
    Hits.clear();
    NewSequence();
    ClickX = ClickY = 0;
    StageComplete = false;
    ShowTimer = now;
  }
}
