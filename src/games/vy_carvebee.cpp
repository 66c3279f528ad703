/*
 * Runs the needle game in two halves that share State, HitFlag and the needle's position. Update
 * moves the held needle, classifies its point against path, creatures and marked points, and
 * starts no penalties itself. Draw acts on that State: it counts failure frames, takes lives, puts
 * the needle back, schedules the end, plays sounds and finally advances the three movers. The hit
 * tests in Update therefore use the mover positions left by the previous Draw. Without a pixel
 * buffer Draw skips the painting but still runs the rules.
 */
#include "games/vy_carvebee.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/random.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/soundform.h"
#include "ui/gk_cursor.h"
#include "world/gk_scenectrl.h"

namespace {

// Accepts a null frame, so the callers can run their game steps without testing for a target
// first.
void CarveText(Tgk_PlainPic* frame, int32_t x, int32_t y, const std::string& text) {
  if (frame != nullptr) DrawGameText(*frame, x, y, 0xFFE0, text, true, 640, 24);
}

// Pads with a space to keep the columns of the clock: 65 seconds left show as " 1" minutes and "
// 5" seconds.
std::string CarveTwoDigits(uint32_t v) { return (v < 10 ? " " : "") + std::to_string(v); }

}  // namespace

// The path is the union of these rectangles. Neighbours overlap at the corners, as the first two
// do around (20, 252), so that the needle point can turn without leaving the path. The start (0,
// 250) lies in the first one.
const std::array<Rect, 69> Tvy_CarveBee::Path = {{
    {-30, 244, 24, 255},  {15, 249, 23, 315},   {19, 305, 73, 314},   {63, 310, 73, 375},   {71, 365, 107, 374},
    {98, 191, 107, 370},  {97, 192, 138, 201},  {129, 146, 138, 200}, {128, 148, 173, 158}, {164, 152, 173, 248},
    {124, 241, 172, 250}, {125, 240, 134, 298}, {129, 289, 203, 297}, {195, 292, 203, 333}, {126, 324, 203, 333},
    {127, 324, 136, 372}, {132, 363, 263, 372}, {253, 322, 262, 368}, {251, 323, 321, 332}, {311, 326, 320, 359},
    {277, 353, 321, 362}, {279, 357, 288, 428}, {284, 418, 452, 427}, {443, 333, 452, 422}, {399, 334, 449, 342},
    {400, 332, 409, 387}, {347, 380, 410, 388}, {347, 274, 356, 388}, {235, 275, 353, 284}, {236, 239, 245, 282},
    {195, 240, 244, 248}, {195, 196, 204, 248}, {192, 198, 277, 207}, {269, 152, 277, 204}, {227, 154, 277, 162},
    {228, 112, 237, 161}, {227, 114, 340, 123}, {331, 116, 339, 220}, {288, 214, 339, 223}, {289, 212, 298, 257},
    {292, 248, 395, 257}, {386, 251, 395, 311}, {390, 304, 455, 313}, {444, 213, 453, 308}, {379, 212, 454, 221},
    {380, 110, 389, 215}, {379, 112, 494, 121}, {485, 115, 494, 154}, {415, 148, 493, 157}, {416, 147, 425, 186},
    {419, 178, 516, 187}, {508, 182, 517, 228}, {480, 223, 516, 232}, {480, 223, 489, 361}, {485, 353, 520, 362},
    {511, 323, 520, 358}, {510, 324, 574, 333}, {566, 295, 575, 328}, {509, 297, 574, 306}, {509, 263, 519, 303},
    {509, 264, 593, 273}, {587, 233, 596, 268}, {533, 232, 594, 241}, {533, 114, 542, 237}, {534, 114, 675, 123},
    {666, 117, 675, 167}, {575, 162, 673, 171}, {574, 162, 583, 209}, {577, 201, 653, 210},
}};

// Point 5 has no spot of its own to go back to in the old tables; its own
// middle on the path is used, never (0, 0) off the path.
const std::array<Tvy_CarveBee::Point, 6> Tvy_CarveBee::Points = {{
    {{110, 193, 122, 200}, 146, 136, 116, 196, "委中"},
    {{188, 363, 204, 371}, 258, 392, 197, 366, "列缺"},
    {{442, 393, 451, 405}, 559, 380, 447, 404, "合谷"},
    {{244, 114, 258, 121}, 314, 52, 254, 118, "箕门"},
    {{444, 111, 461, 118}, 516, 46, 453, 117, "冲门"},
    {{641, 200, 654, 210}, 750, 187, 647, 205, "血海"},
}};

Tvy_Needle::Tvy_Needle() {
  const auto sheets = OpenGameArchive("Pic\\MirGame2.mrg");
  LoadGameSheet(sheets.get(), "Bee4", Picture);
}

// ---- the creatures -------------------------------------------------------------

Tvy_Insect::Tvy_Insect(uint8_t kind) : Kind(kind), Form(kind == 3 ? 1 : 0) {
  // The creature is its own picture sheet, so it loads into itself: kinds 1 to 3 take CB001 to
  // CB003.
  const auto sheets = OpenGameArchive("Pic\\MirGame3.mrg");
  LoadGameSheet(sheets.get(), ("CB00" + std::to_string(kind)).c_str(), *this);
  FrameStamp = FrameNow;
}

// Places the creature and rebuilds its hit rectangles. Direction must be set first, because it
// selects their layout. The unit a is a sixteenth of one frame's width and b a sixteenth of its
// height; on a sheet 640 wide a is 10.
void Tvy_Insect::SetPos(int32_t x, int32_t y) {
  X = x;
  Y = y;
  const int32_t a = Width / 4 / 16, b = Height / 128;
  if (Form == 1) {
    // The compact body needs one rectangle, a quarter of a frame wide and high, whatever the
    // direction.
    HitRects[4] = Rect{x + 60, y + 60, x + 60 + Width / 16, y + 60 + Height / 32};
    return;
  }
  // Seven slices along the long body fill entries 5 to 11, the range HitTest reads.
  for (int32_t i = 4; i <= 10; ++i) {
    Rect& r = HitRects[static_cast<size_t>(i + 1)];
    // Opposite directions share a layout: 1 and 5 slope down to the right, 2 and 6 lie flat, 3 and
    // 7 slope up to the right, and 0 and 4 stand upright.
    switch (Direction) {
      case 1: case 5:
        r = Rect{x + 5 + a * i, y + 10 + b * i, x + 5 + a * (i + 1), y + 10 + b * (i + 1)};
        break;
      case 2: case 6:
        r = Rect{x + a * i, y + 3 * b, x + a * (i + 1), y + 5 * b};
        break;
      case 3: case 7:
        r = Rect{x + 5 + a * i, y + 50 + b * (10 - i), x + 5 + a * (i + 1), y + 50 + b * (11 - i)};
        break;
      default:
        r = Rect{x + 35 + 4 * a, y - 10 + b * i, x + 35 + 5 * a, y + 20 + b * (i + 1)};
        break;
    }
  }
}

bool Tvy_Insect::HitTest(int32_t px, int32_t py) const {
  const int32_t x = px + 87;
  if (Form == 1) return HitRects[4].Contains(x, py);
  for (size_t i = 5; i <= 11; ++i)
    if (HitRects[i].Contains(x, py)) return true;
  return false;
}

void Tvy_Insect::Draw(Tgk_PlainPic& frame) {
  // Frame runs from 1 to 4, hence the Frame - 1 in the source rectangle. It advances even while
  // the creature is hidden.
  if (FrameNow - FrameStamp > 300) {
    FrameStamp = FrameNow;
    Frame = static_cast<uint8_t>(Frame >= 4 ? 1 : Frame + 1);
  }
  if (!Visible || frame.Pixels == nullptr) return;
  const int32_t w = Width / 4, h = Height / 8;
  frame.DrawRect(X, Y, *this, Rect{w * (Frame - 1), h * Direction, w * Frame, h * (Direction + 1)}, 1);
}

// ---- the game ------------------------------------------------------------------

Tvy_CarveBee::Tvy_CarveBee() : TMiniGame("Tvy_CarveBee") {
  const auto backgrounds = OpenGameArchive("Pic\\MirGB2.mrg");
  LoadGameBackground(backgrounds.get(), "BeeBg", 800, 600, Background);
  const auto sheets = OpenGameArchive("Pic\\MirGame2.mrg");
  LoadGameSheet(sheets.get(), "Bee1", Guide);
  LoadGameSheet(sheets.get(), "Bee2", Bees);
  LoadGameSheet(sheets.get(), "Bee3", Failure);
  LoadGameSheet(sheets.get(), "BeeWord", Word);
  const auto catchPics = OpenGameArchive("Pic\\CatchPic.mrg");
  LoadGameSheet(catchPics.get(), "Bee5", HitPicture);
  LoadGameSheet(catchPics.get(), "Bee6", OffPicture);
  const uint32_t now = FrameNow;
  Deadline = now + PlayMs;
  GuideStamp = BeeStamp = now;
  // Drawn once per game: each offset shifts the whole track of its mover sideways, the first to
  // the right and the other two to the left.
  Offset[0] = static_cast<int32_t>(RandomBelow(200));
  Offset[1] = static_cast<int32_t>(RandomBelow(200));
  Offset[2] = static_cast<int32_t>(RandomBelow(150));
  // Mode is not known to the constructor, so the creatures are loaded for the bee game as well.
  for (uint8_t k = 1; k <= 3; ++k) Insects[k - 1] = std::make_unique<Tvy_Insect>(k);
  Needle = std::make_unique<Tvy_Needle>();
  StopMusic();
}

Tvy_CarveBee::~Tvy_CarveBee() {
  StopMusic();
  // Without a scene there is no map music to bring back, and the game's own simply stops.
  if (GameScene == nullptr) return;
  const int32_t set = GameScene->MusicKind() == 1 ? 1 : 2;
  PlayMusic(set == 1 ? "BAK001" : "SCENE1");
  GameScene->MusicKindNow = set;
}

void Tvy_CarveBee::ReleaseScreen() {
  // Mode 5 is the grip pointer set by Update; a pointer in some other mode is left as it is.
  if (GameCursor != nullptr && GameCursor->Mode == 5) GameCursor->SetMode(0);
}

void Tvy_CarveBee::AddLife() {
  if (Lives < 15) ++Lives;
}

void Tvy_CarveBee::MouseDown(uint8_t button, int32_t x, int32_t y) {
  if (button != 0 || !Needle->Grip().Contains(x, y)) return;
  Grabbed = true;
  // Keeps the distance between mouse and needle, so the needle does not jump when gripped. With
  // the needle at (0, 250) a press at (55, 290) stores (-55, -40), and the mouse at (100, 300)
  // then puts it at (45, 260).
  GrabDx = Needle->X - x;
  GrabDy = Needle->Y - y;
}

void Tvy_CarveBee::MouseUp(uint8_t, int32_t, int32_t) { Grabbed = false; }

Rect Tvy_CarveBee::BeeHitRect(size_t i) const {
  const int32_t x = MoverX[i], y = MoverY[i];
  // One bee cell is an eighth of the sheet wide and half of it high; the hit rectangle is 30
  // narrower and 34 lower than that.
  return Rect{x - 72, y + 18, x - 72 + Bees.Width / 8 - 30, y + 18 + Bees.Height / 2 - 34};
}

void Tvy_CarveBee::Update(int32_t x, int32_t y) {
  TargetX = x + GrabDx;
  TargetY = y + GrabDy;
  const uint32_t now = FrameNow;
  Tvy_Needle& n = *Needle;
  // This is still the State of the previous frame: after a failure the needle stays where it
  // failed, even if the mouse moves on, until PutBack has run.
  if (Grabbed && (State == OnPath || State == OnPoint)) {
    n.X = TargetX;
    n.Y = TargetY;
  }
  // The signed difference stays correct when the millisecond counter wraps. Whole seconds are cut
  // off, so 999 ms left already count as 0 and end the game.
  Remaining = static_cast<int32_t>(Deadline - now) > 0 ? (Deadline - now) / 1000 : 0;
  const int32_t px = n.X, py = n.Y;
  // State is worked out anew from here, and later assignments win: a point beats a touch, the end
  // of time beats a point, and all points reached beat everything.
  State = OffPath;
  if (!HitFlag && std::any_of(Path.begin(), Path.end(), [px, py](const Rect& r) { return r.Contains(px, py); }))
    State = OnPath;
  // HitFlag holds the touch until PutBack clears it, so one touch costs one life. Meanwhile the
  // path test is skipped and State falls back to OffPath, while HitText keeps the cause.
  if (!HitFlag) {
    static constexpr const char* kCreatureTexts[3] = {"刺到毒蛇", "刺到蜈蚣", "刺到蜘蛛"};
    for (size_t i = 0; i < 3; ++i) {
      const bool hit = Mode == 0 ? BeeHitRect(i).Contains(px, py) : Insects[i]->HitTest(px, py);
      if (!hit) continue;
      State = Touched;
      HitFlag = true;
      HitText = Mode == 0 ? "刺到蜜蜂" : kCreatureTexts[i];
      break;
    }
  }
  // Points may be reached in any order, and a reached one stays reached after a failure.
  for (size_t i = 0; i < Points.size(); ++i)
    if (Points[i].Area.Contains(px, py)) {
      Reached[i] = true;
      State = OnPoint;
    }
  if (Remaining == 0) State = TimeOver;
  if (std::all_of(Reached.begin(), Reached.end(), [](bool r) { return r; })) State = AllReached;
  // The mouse over the grip sets the grip pointer; it stays until the game
  // gives the pointer back.
  if (GameCursor != nullptr && n.Grip().Contains(x, y)) GameCursor->SetMode(5);
  if (EndFlag && static_cast<int32_t>(now - EndMoment) > 0) End();
}

void Tvy_CarveBee::SetEnd() {
  // Draw calls this in each frame of a finished game; without the guard the end would keep moving
  // three seconds ahead.
  if (EndFlag) return;
  EndFlag = true;
  EndMoment = FrameNow + 3000;
}

void Tvy_CarveBee::PutBack() {
  // The player has to grip the needle again; otherwise the next Update would pull it straight back
  // to the mouse.
  Grabbed = false;
  Tvy_Needle& n = *Needle;
  n.X = 0;
  n.Y = 250;
  // Searches from the last point down: with points 0 and 2 reached the needle goes to (447, 404),
  // the spot of point 2.
  for (size_t i = Points.size(); i-- > 0;)
    if (Reached[i]) {
      n.X = Points[i].BackX;
      n.Y = Points[i].BackY;
      break;
    }
  HitFlag = false;
}

void Tvy_CarveBee::DrawGuide(Tgk_PlainPic* frame) {
  if (FrameNow - GuideStamp > GuideInterval) {
    GuideStamp = FrameNow;
    GuideFrame = static_cast<uint8_t>((GuideFrame + 1) % 4);
  }
  if (frame == nullptr) return;
  const int32_t w = Guide.Width / 4;
  frame->DrawRect(GuideX, GuideY, Guide, Rect{w * GuideFrame, 0, w * (GuideFrame + 1), Guide.Height}, 1);
}

void Tvy_CarveBee::FlyAway(Tgk_PlainPic* frame, int32_t step) {
  GuideY -= step;
  // The sum 1010 is that of the resting place, 655 + 355, so the guide leaves it diagonally up and
  // to the right. With step 1 it reaches x = 770 after 115 frames and is no longer drawn.
  GuideX = 1010 - GuideY;
  if (GuideX < 770) DrawGuide(frame);
}

void Tvy_CarveBee::StatusPanel(Tgk_PlainPic* frame, bool failureTexts) {
  // The guide moves faster as time runs short: 45 seconds left give an interval of 100 ms, 5
  // seconds give 10.
  GuideInterval = Remaining < 10 ? 10 : Remaining < 30 ? 50 : Remaining < 60 ? 100 : 150;
  // Set in every frame of play, so FlyAway starts from the resting place.
  GuideX = 655;
  GuideY = 355;
  DrawGuide(frame);
  if (failureTexts) {
    if (State == OffPath) {
      CarveText(frame, 684, 280, "刺到边线");
      if (HitFlag) CarveText(frame, 684, 250, HitText);
    } else if (HitFlag) {
      CarveText(frame, 684, 280, HitText);
    }
  }
  CarveText(frame, 684, 310, "剩余时间");
  CarveText(frame, 683, 340, CarveTwoDigits(Remaining / 60));
  CarveText(frame, 711, 340, "分");
  CarveText(frame, 736, 340, CarveTwoDigits(Remaining % 60));
  CarveText(frame, 763, 340, "秒");
}

void Tvy_CarveBee::DrawBee(Tgk_PlainPic& frame, int32_t x, int32_t y, int32_t direction, int32_t beeFrame) {
  const int32_t w = Bees.Width / 8, h = Bees.Height;
  // Two pictures per direction, directions 0 to 3 in the upper row and 4 to 7 in the lower.
  // Direction 5 with beeFrame 3 takes column 3 of the lower row.
  const int32_t odd = beeFrame & 1;
  if (direction < 4)
    frame.DrawRect(x, y, Bees, Rect{w * (2 * direction + odd), 0, w * (2 * direction + odd + 1), h / 2}, 1);
  else
    frame.DrawRect(x, y, Bees, Rect{w * (2 * (direction - 4) + odd), h / 2, w * (2 * (direction - 4) + odd + 1), h - 2},
                   1);
}

void Tvy_CarveBee::MoveMovers(Tgk_PlainPic* frame) {
  // Mover 1: a parabola; mover 2: a slope; mover 3: a circle.
  {
    int32_t& y = MoverY[0];
    const bool down = C1 < 410;
    y += down ? 1 : -1;
    // The bend is at y = 200, where x is 260 plus the offset. The divisor is 202 squared, so at y
    // = -2 the curve lies 102 to the left; below the bend the factor 302 makes it wider.
    const int32_t k = y < 200 ? 102 : 302;
    MoverX[0] = 260 - k * (y - 200) * (y - 200) / 40804 + Offset[0];
  }
  const bool down2 = C2 < 410;
  MoverY[1] += down2 ? 1 : -1;
  // A straight line leaning left on the way down: y = 318 gives 438 - 100 = 338, less the offset.
  MoverX[1] = 438 - MoverY[1] * 150 / 477 - Offset[1];
  {
    int32_t& y = MoverY[2];
    const bool down = C3 < 260;
    y += down ? 1 : -1;
    // A circle of radius 130 around (550, 200), with 16900 as the square of the radius: at y = 200
    // the mover is at x = 680 going down and 420 going up, less the offset. The absolute value
    // keeps a negative number out of the root.
    const auto r = static_cast<int32_t>(std::sqrt(std::abs(16900.0 - static_cast<double>(y - 200) * (y - 200))));
    MoverX[2] = (down ? 550 + r : 550 - r) - Offset[2];
  }
  const bool down1 = C1 < 410;
  auto byC3 = [this](const std::array<int32_t, 9>& dirs) {
    // The 520 steps of the circle are split into eight directions of 65 steps. The first is cut in
    // two, 33 steps at the start and 32 at the end, so entries 0 and 8 of each table must be
    // equal.
    static constexpr int32_t kLimits[8] = {33, 98, 163, 228, 293, 358, 423, 488};
    for (size_t i = 0; i < 8; ++i)
      if (C3 < kLimits[i]) return dirs[i];
    return dirs[8];
  };
  const int32_t y1 = MoverY[0];
  if (Mode == 0) {
    const int32_t d1 = down1 ? (y1 < 195 ? 7 : y1 <= 215 ? 0 : 1) : (y1 < 195 ? 3 : y1 <= 225 ? 4 : 5);
    const int32_t d2 = down2 ? 1 : 5;
    const int32_t d3 = byC3({6, 7, 0, 1, 2, 3, 4, 5, 6});
    if (frame != nullptr) {
      DrawBee(*frame, MoverX[0], MoverY[0], d1, BeeFrame % 8);
      DrawBee(*frame, MoverX[1], MoverY[1], d2, (BeeFrame + 1) % 8);
      DrawBee(*frame, MoverX[2], MoverY[2], d3, (BeeFrame + 2) % 8);
    }
  } else {
    // The creature sheets number their directions differently from the bee sheet, so the same
    // tracks need their own tables.
    const int32_t d1 = down1 ? (y1 < 185 ? 5 : y1 <= 215 ? 4 : 3) : (y1 < 195 ? 1 : y1 <= 225 ? 0 : 7);
    const int32_t d2 = down2 ? 3 : 7;
    const int32_t d3 = byC3({6, 5, 4, 3, 2, 1, 0, 7, 6});
    const int32_t dirs[3] = {d1, d2, d3};
    for (size_t i = 0; i < 3; ++i) {
      // Direction goes before SetPos, which shapes the hit rectangles by it, and both go before
      // the drawing.
      Insects[i]->Direction = static_cast<uint8_t>(dirs[i]);
      Insects[i]->SetPos(MoverX[i], MoverY[i]);
      if (frame != nullptr) Insects[i]->Draw(*frame);
    }
  }
  if (FrameNow - BeeStamp > 80) {
    BeeStamp = FrameNow;
    ++BeeFrame;
  }
  // Each counter covers one way down and back: 410 steps each way for the first two, 260 for the
  // third. The y values return exactly to their start, so the tracks do not drift.
  C1 = (C1 + 1) % 820;
  C2 = (C2 + 1) % 820;
  C3 = (C3 + 1) % 520;
}

void Tvy_CarveBee::Draw(Tgk_PlainPic& target) {
  Tgk_PlainPic* frame = target.Pixels != nullptr ? &target : nullptr;
  PlayMusic("sg12");
  if (frame != nullptr) {
    frame->DrawRect(10, 0, Background, Rect{0, 0, 800, 600}, 0);
    DrawGameText(*frame, 220, 5, 0xFFE0, "请使用滑鼠按住金针的中间处，拖曳进行游戏", false, 640, 16);
    for (size_t i = 0; i < Points.size(); ++i) {
      if (!Reached[i]) continue;
      const Point& p = Points[i];
      if (Mode == 0) {
        const auto k = static_cast<int32_t>(i);
        // Multiplying before dividing by 6 makes neighbouring slices meet even if the width is not
        // a multiple of 6.
        frame->DrawRect(p.MarkX, p.MarkY, Word,
                        Rect{k * Word.Width / 6, 0, (k + 1) * Word.Width / 6, Word.Height - 2}, 1);
      } else {
        const std::string name = p.Name;
        DrawGameText(*frame, p.MarkX, p.MarkY + 11, 0xFFFF, name, true, 14 * static_cast<int32_t>(name.size()), 14);
      }
    }
  }
  switch (State) {
    case AllReached:
      Grabbed = false;
      CarveText(frame, 684, 310, "刺字成功");
      GuideInterval = 50;
      FlyAway(frame, 1);
      SetEnd();
      break;
    case TimeOver:
      Grabbed = false;
      CarveText(frame, 684, 310, "时间结束");
      CarveText(frame, 684, 340, "刺字失败");
      GuideInterval = 10;
      FlyAway(frame, 2);
      SetEnd();
      break;
    case OnPath:
    case OnPoint:
      StatusPanel(frame, false);
      break;
    // Takes in OffPath, Touched and Failed: the needle stays put here while the failure is shown.
    default:
      if (frame != nullptr) {
        const Tgk_Mem8bit& pic = HitFlag ? HitPicture : OffPicture;
        frame->Draw(Needle->X + 85, Needle->Y - 35, pic, 1);
      }
      if (Lives > 1) {
        StatusPanel(frame, true);
        // 51 frames of the failure, then the life (the count restarts for
        // the next failure).
        if (FailFrames > 50) {
          --Lives;
          PutBack();
          FailFrames = 0;
        } else {
          ++FailFrames;
        }
      } else {
        // Replaces the State from Update, which picks the failure sound below and keeps the needle
        // from following the mouse.
        State = Failed;
        CarveText(frame, 684, 310, "刺字失败");
        if (frame != nullptr) frame->Draw(655, 355, Failure, 1);
        // This branch runs again in every frame until the game ends; the test keeps the unsigned
        // count from wrapping from 0 to 255.
        if (Lives > 0) --Lives;
        SetEnd();
      }
      break;
  }
  if (State == OnPath) {
    // Only the path itself rearms the sounds. Elsewhere a sound is requested for at most 30
    // frames, and going from a point straight off the path continues the same count.
    SoundFrames = 0;
  } else if (SoundFrames < 30) {
    const char* sound = State == OffPath      ? "102216b"
                        : State == Touched    ? "100701b"
                        : State == OnPoint    ? "sg16"
                        : State == Failed     ? "230305b"
                        : State == AllReached ? "sg17"
                                              : "110507b";
    PlayEffectSound(sound, true);
    ++SoundFrames;
  }
  if (frame != nullptr) {
    // One bee per life, 45 pixels apart; the 15 lives AddLife allows would end with a bee at x =
    // 640.
    for (int32_t i = 0; i < Lives; ++i) DrawBee(*frame, 10 + 45 * i, 418, 1, 1);
    frame->Draw(Needle->X, Needle->Y, Needle->Picture, 1);
  }
  // Comes last, so the movers fly over the needle, and runs without a frame too, because it also
  // moves them.
  MoveMovers(frame);
}
