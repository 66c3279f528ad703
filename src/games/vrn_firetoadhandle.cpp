/*
 * Plays the toad hunt frame by frame: each Draw call moves the figure and the bats, tests the
 * outcome and paints, so movement is in pixels per frame while animation and countdown follow the
 * clock. The input handlers only set heading, pose and state, which the next Draw turns into
 * movement. State goes from Waiting to Moving to Over. Draw then holds the result for three
 * seconds before it sets ActivityScore and calls End.
 */
#include "games/vrn_firetoadhandle.h"

#include <algorithm>
#include <string>

#include "platform/clock.h"
#include "platform/cursors.h"
#include "platform/random.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "text/gk_tpu_chin.h"
#include "windows/gk_noteform.h"

namespace {

constexpr int32_t kBatMoves[8][2] = {{-4, -4}, {4, 0}, {0, 4}, {-4, 0}, {0, -4}, {4, 4}, {-4, 4}, {4, -4}};

uint32_t ToadClock() { return static_cast<uint32_t>(CurrentClock().MonotonicMs()); }

bool ToadTick(VrnTime& timer, uint32_t ms) {
  timer.Start();
  return timer.Passed(ms);
}

// The game's texts: 24-pixel glyphs, shadowed, yellow.
void ToadText(Tgk_PlainPic& frame, int32_t x, int32_t y, const std::string& text, int32_t width = 300) {
  if (GameFont == nullptr || frame.Pixels == nullptr || text.empty()) return;
  GameFont->DrawBigTextToPic(x, y, 2, 0xFFE0, 0, width, 30, text, frame, true);
}

}  // namespace

VRN_FireToadHandle::VRN_FireToadHandle() : TMiniGame("VRN_FireToadHandle") {
  BuildGrid();
  const auto fields = OpenGameArchive("pic\\ToadBG.mrg");
  // Field names count from BG01 to BG03, toad names below from Toad00 to Toad03, hence the i + 1
  // only here.
  for (size_t i = 0; i < Fields.size(); ++i)
    LoadGameBackground(fields.get(), ("BG0" + std::to_string(i + 1)).c_str(), 640, 480, Fields[i]);
  const auto sprites = OpenGameArchive("pic\\ToadPic.mrg");
  for (size_t i = 0; i < ToadPictures.size(); ++i)
    LoadGameSheet(sprites.get(), ("Toad0" + std::to_string(i)).c_str(), ToadPictures[i]);
  LoadGameSheet(sprites.get(), "ManWalk", WalkSheet);
  LoadGameSheet(sprites.get(), "ManSquat", SquatSheet);
  LoadGameSheet(sprites.get(), "Fall", FallPicture);
  LoadGameSheet(sprites.get(), "bat", BatSheet);
  for (size_t i = 0; i < Bats.size(); ++i) {
    ToadBat& b = Bats[i];
    // X can start as high as 1019 and Y as high as 579; MoveBat clamps both before the first hit
    // test and the first painting.
    b.X = 300 + static_cast<int32_t>(RandomBelow(720));
    b.Y = 100 + static_cast<int32_t>(RandomBelow(480));
    b.Direction = i == 0 ? 1 : 2;
    b.HitArea = Rect{b.X + 8, b.Y + 4, b.X + 45, b.Y + 17};
  }
  // Taken after loading, so the time spent on pictures is not charged to the 120 seconds.
  Start = ToadClock();
}

VRN_FireToadHandle::~VRN_FireToadHandle() { ReleaseScreen(); }

void VRN_FireToadHandle::ReleaseScreen() {
  if (released_) return;
  released_ = true;
  ApplyCursorShape(0);
}

void VRN_FireToadHandle::BuildGrid() {
  for (int32_t c = 0; c < GridColumns; ++c)
    for (int32_t r = 0; r < GridRows; ++r) {
      // Column by column, as in HazardMap: c = 2, r = 3 gives index 99 and the area (100, 40) to
      // (110, 50). OnHazard must use the same formula.
      const size_t i = static_cast<size_t>(c * GridRows + r);
      Grid[i].Area = Rect{80 + 10 * c, 10 + 10 * r, 90 + 10 * c, 20 + 10 * r};
      Grid[i].Safe = HazardMap[i] == 0 ? 1 : 0;
    }
}

bool VRN_FireToadHandle::OnHazard(int32_t x, int32_t y) const {
  const int32_t dx = x - 80, dy = y - 10;
  // Tested before the division, which rounds toward zero: dx = -5 would otherwise land in column
  // 0.
  if (dx < 0 || dy < 0) return false;
  const int32_t c = dx / 10, r = dy / 10;
  if (c >= GridColumns || r >= GridRows) return false;
  const HazardCell& cell = Grid[static_cast<size_t>(c * GridRows + r)];
  const Rect inner{cell.Area.left + 1, cell.Area.top + 1, cell.Area.right - 1, cell.Area.bottom - 1};
  return cell.Safe == 0 && inner.Contains(x, y);
}

void VRN_FireToadHandle::MoveBat(ToadBat& bat) {
  // The new direction may equal the old one. At a border the clamps below stop one axis only, so a
  // diagonal flight slides along the edge.
  if (ToadTick(bat.TurnTimer, 500)) bat.Direction = static_cast<int32_t>(RandomBelow(8));
  const auto& m = kBatMoves[std::clamp(bat.Direction, 0, 7)];
  bat.X = std::clamp(bat.X + m[0], 80, 720);
  bat.Y = std::clamp(bat.Y + m[1], 30, 450);
  bat.HitArea = Rect{bat.X + 8, bat.Y + 4, bat.X + 45, bat.Y + 17};
}

void VRN_FireToadHandle::Fall() {
  FigurePose = Fallen;
  State = Over;
  Won = false;
  FallTimer = VrnTime();
  FallTimer.Start();
}

void VRN_FireToadHandle::Draw(Tgk_PlainPic& frame) {
  Tgk_PlainPic* target = frame.Pixels != nullptr ? &frame : nullptr;
  // The outcome is fixed once decided: later frames only animate.
  const bool decided = State == Over;
  if (ToadTick(FieldTimer, 300) && ++FieldIndex > 3) FieldIndex = 1;
  if (target != nullptr) target->Draw(80, 10, Fields[static_cast<size_t>(FieldIndex - 1)], 0);
  if (ToadTick(ToadTimer, 200) && ++ToadIndex > 4) ToadIndex = 1;
  switch (FigurePose) {
    case Walking: {
      if (ToadTick(StepTimer, 200) && ++StepColumn > 3) StepColumn = 0;
      int32_t row = 0;
      if (State == Moving) {
        // Headings 1 to 4 pick sheet rows 0 to 3; a walking pose that is not moving shows row 0,
        // the one for Up.
        row = FigureHeading - 1;
        FigureY += FigureHeading == Up ? -2 : FigureHeading == Down ? 2 : 0;
        FigureX += FigureHeading == Left ? -2 : FigureHeading == Right ? 2 : 0;
      }
      if (target != nullptr)
        target->DrawRect(FigureX, FigureY, WalkSheet,
                         Rect{45 * StepColumn, 45 * row, 45 * StepColumn + 45, 45 * row + 45}, 1);
      break;
    }
    // Ducking leaves position and State alone, so a moving figure walks on as soon as the pose is
    // Walking again.
    case Ducking:
      if (target != nullptr)
        target->DrawRect(FigureX, FigureY, SquatSheet, Rect{0, 45 * (FigureHeading - 1), 45, 45 * FigureHeading}, 1);
      break;
    default:
      if (!FallTimer.Passed(2000) && target != nullptr) target->Draw(FigureX + 5, FigureY + 5, FallPicture, 1);
      break;
  }
  if (target != nullptr) target->Draw(650, 370, ToadPictures[static_cast<size_t>(ToadIndex - 1)], 1);
  FootX = FigureX + 19;
  FootY = FigureY + 35;
  BodyArea = Rect{FigureX + 8, FigureY + 3, FigureX + 30, FigureY + 27};
  // Ducking does not help here: a figure standing still on a burning cell gains one count per
  // frame.
  if (OnHazard(FootX, FootY)) ++HazardCount;
  for (ToadBat& b : Bats) {
    MoveBat(b);
    if (ToadTick(b.WingTimer, 80) && ++b.WingCell > 3) b.WingCell = 0;
  }
  if (target != nullptr)
    for (size_t i : {0u, 1u, 0u}) {
      const ToadBat& b = Bats[i];
      target->DrawRect(b.X, b.Y, BatSheet, Rect{60 * b.WingCell, 0, 60 * b.WingCell + 60, 35}, 1);
    }
  if (!decided) {
    // The losing tests follow the goal test, so a bat hit or the third burning count in the same
    // frame turns the win into a loss.
    if (GoalArea.Contains(FootX, FootY)) {
      State = Over;
      Won = true;
    }
    for (const ToadBat& b : Bats)
      if (FigurePose != Ducking && !b.HitArea.Intersect(BodyArea).Empty()) Fall();
    if (HazardCount > 2) Fall();
  }
  if (target != nullptr) {
    ToadText(*target, 130, 8, "以方向键控制主角寻找火蟾蜍", 350);
    ToadText(*target, 130, 37, "按空白键躲避蝙蝠的攻击");
  }
  // The time shown runs down to 0 and stops with the decision.
  const uint32_t elapsed = (ToadClock() - Start) / 1000;
  if (!decided) Remaining = std::max(0, GameSeconds - static_cast<int32_t>(std::min<uint32_t>(elapsed, GameSeconds)));
  // The flag dates from the start of the frame, so a goal reached in the very frame in which the
  // time runs out still loses.
  if (elapsed >= static_cast<uint32_t>(GameSeconds) && !decided) {
    State = Over;
    Won = false;
  }
  if (target != nullptr) {
    ToadText(*target, 550, 8, "剩余时间:");
    ToadText(*target, 680, 8, std::to_string(Remaining));
    if (State == Over) ToadText(*target, 300, 250, Won ? "闯 关 成 功" : "闯 关 失 败");
  }
  if (State != Over) return;
  // Stamped once: a new stamp in each frame would keep the difference below at 0, and End would
  // never be called.
  if (!EndTaken) {
    EndTaken = true;
    EndMoment = FrameNow;
  }
  if (FrameNow - EndMoment > 3000) {
    ActivityScore = Won ? 1 : 0;
    if (!Won && MessageLog != nullptr) MessageLog->ShowNotice("被火烧伤...路人救至破庙...", 0);
    End();
  }
}

void VRN_FireToadHandle::MouseDown(uint8_t, int32_t, int32_t) { FigurePose = Ducking; }

void VRN_FireToadHandle::MouseUp(uint8_t, int32_t, int32_t) { FigurePose = Walking; }

// An arrow pressed while ducking turns the figure but keeps it down; the new heading takes effect
// when it walks again.
void VRN_FireToadHandle::KeyDown(uint16_t key, uint8_t) {
  if (State == Over) return;
  uint8_t heading = 0;
  switch (key) {
    case 32: FigurePose = Ducking; return;
    case 37: heading = Left; break;
    case 38: heading = Up; break;
    case 39: heading = Right; break;
    case 40: heading = Down; break;
    default: return;
  }
  FigureHeading = heading;
  State = Moving;
}

// Releasing an arrow changes nothing: the figure keeps walking until it ducks, turns or the game
// is decided.
void VRN_FireToadHandle::KeyUp(uint16_t key, uint8_t) {
  if (State != Over && key == 32) FigurePose = Walking;
}
