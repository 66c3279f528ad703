// Walking by time: a walk is a start point, a target, a start tick and a
// speed; every frame the position is computed afresh from the time since
// the start, moves only toward the target and snaps to it on arrival. The
// same clock drives the leap, the circling flight and the deck walk.
//
// The products are formed in 64 bits and the float results are clamped at
// the target before they become positions, so no position arithmetic can
// overflow.
#include <cmath>
#include <limits>

#include "chars/gk_man.h"
#include "chars/gk_role.h"
#include "chars/man_utils.h"
#include "features/family/mir_childmanager.h"
#include "features/orgs/gk_group.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/view_projection.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_cursor.h"
#include "world/ground/tev_draw.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/vrn_scenehandle.h"

namespace {

constexpr int64_t kWalkBox = 3000;

// The box is half open: a difference of -3000 is inside, 3000 is outside.
bool OutsideBox(int64_t dx, int64_t dy) { return dx < -kWalkBox || dx >= kWalkBox || dy < -kWalkBox || dy >= kWalkBox; }

int32_t SceneKindNow() { return GameScene != nullptr ? GameScene->SceneKind : 0; }

bool DeckViewActive() { return SeaShips != nullptr && SeaShips->OnBoardMode != 0; }

// A float coordinate truncated toward zero into the int32 range.
int32_t TruncToInt32(double v) {
  // Only NaN differs from itself. It and values beyond the range are caught first because
  // converting them to int32_t is undefined in C++.
  if (!(v == v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (v <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(std::trunc(v));
}

// Whether the walk grid of the current map blocks the point.
bool WalkGridBlocks(int32_t x, int32_t y) {
  // The two grids differ in cell size and in argument order. The point (100, 50) is cell (6, 3) in
  // scene kind 0 and is asked as (2, 5) in kind 1. Other scenes never block.
  switch (SceneKindNow()) {
    case 0:
      return GroundMap != nullptr && GroundMap->IsBlocked(x / 16, y / 16);
    case 1:
      return SceneMap != nullptr && SceneMap->IsBlocked(y / 20, x / 20);
    default:
      return false;
  }
}

}  // namespace

void Tgk_Man::SetSpeed(uint8_t v) {
  // Levels 0 to 2 give 20, level 3 gives 22 and level 10 gives 120. The speed is thus never 0,
  // which the division on the next line relies on.
  Speed = v < 3 ? 20 : 14 * static_cast<int32_t>(v) - 20;
  // Quick walkers change pictures faster: level 30 is speed 400 and gives 65 ms. Up to speed 260
  // the cap of 100 ms holds.
  WalkFrameInterval = std::min<uint32_t>(100, static_cast<uint32_t>(26000 / Speed));
  if (HasChild != 0 && ChildTable != nullptr) ChildTable->SetChildSpeed(Id, Speed);
}

int32_t Tgk_Man::GetWalkSpeed() {
  int32_t s = Speed;
  if (Group != nullptr && MapCharacters != nullptr) {
    // The slowest of the group sets the pace: speeds of 120, 92 and 400 give 92. A leader or
    // member that GetById does not find is not counted, and the character's own Speed stays
    // unchanged.
    if (const Tgk_Man* leader = MapCharacters->GetById(Group->LeaderId)) s = std::min(s, leader->Speed);
    for (size_t i = 0; i < Group->Members.size() && i < Tgk_Group::MaxMembers; ++i)
      if (const Tgk_Man* m = MapCharacters->GetById(Group->Members[i])) s = std::min(s, m->Speed);
  }
  // This runs at every step, so the child table is told only when the value differs from the last
  // one reported.
  if (HasChild != 0 && s != ReportedGroupSpeed) {
    ReportedGroupSpeed = s;
    if (ChildTable != nullptr) ChildTable->SetChildSpeed(Id, s);
  }
  return s;
}

void Tgk_Man::SettleMoveClock() {
  // The walk goes on from where the character stands, on a fresh clock, so
  // that the new speed takes over without a jump.
  if (Action != 1) return;
  // WalkPoint multiplies the whole elapsed time by the speed. After 1000 ms at speed 100 a walk
  // has covered 50; changing to 200 on the old clock would make that 100 at once.
  MoveStartX = X;
  MoveStartY = Y;
  MoveStart = FrameNow;
}

// This is the part common to WalkTo and WalkFromTo. X and Y must already be final, because the
// start point and the direction are taken from them.
void Tgk_Man::StartWalk(int32_t x, int32_t y) {
  TargetX = x;
  TargetY = y;
  MoveStartX = X;
  MoveStartY = Y;
  MoveStart = FrameNow;
  SetAction(1, 0, 100, 8);
  Direction = Direction8Of(X, Y, x, y);
  if (HasChild != 0 && ChildTable != nullptr) {
    if (IsOwn())
      ChildTable->FollowOwn(x, y, Direction);
    else
      ChildTable->FollowParent(ChildIdOf(Id), x, y, Direction);
  }
  for (Tgk_Car* car : {Cart.get(), Escort.get(), Third.get(), Fourth.get()})
    if (car != nullptr) car->WalkBehind(x, y);
}

void Tgk_Man::WalkTo(int32_t x, int32_t y) {
  StartWalk(x, y);
  // The pet stays where it is only when it is both away and in training. A ridden horse is not
  // sent after its rider.
  if (Pet && !(Pet->Away != 0 && Pet->Training != 0)) Pet->WalkBehind(x, y);
  if (Horse && Riding == 0) Horse->WalkBehind(x, y);
}

void Tgk_Man::WalkFromTo(int32_t reportedX, int32_t reportedY, int32_t x, int32_t y) {
  // The walk starts halfway between the shown and the reported place: 100 and 140 give 120. This
  // halves the visible jump, and the sum is taken in 64 bits so that it cannot overflow.
  X = static_cast<int32_t>((static_cast<int64_t>(X) + reportedX) >> 1);
  Y = static_cast<int32_t>((static_cast<int64_t>(Y) + reportedY) >> 1);
  StartWalk(x, y);
  if (Pet) Pet->WalkBehind(x, y);
  if (Horse && Riding == 0) Horse->WalkBehind(x, y);
}

void Tgk_Man::WalkToOnDeck(int32_t x, int32_t y) {
  TargetX = x;
  TargetY = y;
  // The start comes from the deck position, and X and Y stay untouched. Target, start and clock
  // are the same fields as on the map, so this walk has to be advanced by StepOnDeck, not by Step.
  MoveStartX = DeckX;
  MoveStartY = DeckY;
  MoveStart = FrameNow;
  SetAction(1, 0, 100, 8);
  Direction = Direction8Of(DeckX, DeckY, x, y);
  if (HasChild != 0 && IsOwn() && ChildTable != nullptr) ChildTable->FollowOwnOnDeck(x, y, Direction);
}

void Tgk_Man::LeapTo(int32_t fromX, int32_t fromY, int32_t x, int32_t y) {
  if (x == X && y == Y) return;
  X = fromX;
  Y = fromY;
  TargetX = x;
  TargetY = y;
  MoveStartX = X;
  MoveStartY = Y;
  MoveStart = FrameNow;
  Direction = Direction8Of(X, Y, x, y);
  // The leap is computed on the ground plane and projected back to the view by Step, so distance
  // and height are not in view coordinates.
  const Point3 g0 = UnprojectToGround(Point3{static_cast<float>(X), static_cast<float>(Y), 0});
  const Point3 g1 = UnprojectToGround(Point3{static_cast<float>(x), static_cast<float>(y), 0});
  const float ox = g0.X - g1.X, oy = g0.Y - g1.Y;
  const float o = std::sqrt(ox * ox + oy * oy);
  if (o == 0) {
    // Leaping from the target itself: the character is simply there.
    PlaceAt(x, y, Direction);
    return;
  }
  Action = 4;
  AnimFrame = 0;
  // The speeds are chosen so that the height returns to 0 just over the target. For a ground
  // distance of 433, r is 2 and LeapVelocityHeight is -1.732; with the formula in Step the leap
  // lands after 2165 ms, having moved 2 * 2165 / 10 = 433. Height is negative while in the air.
  // Changing a constant here means changing Step to match.
  const float r = std::sqrt(0.008f * o / 0.866f);
  LeapVelocityHeight = -r * 1.732f / 2;
  LeapVelocityX = (g1.X - g0.X) * r / (2 * o);
  LeapVelocityY = (g1.Y - g0.Y) * r / (2 * o);
  LeapRiseTime = TruncToInt32(static_cast<double>(LeapVelocityHeight) * -2 * 5 / 0.024);
  LeapStartX = g0.X;
  LeapStartY = g0.Y;
  LeapStartHeight = 0;
  if (ChildTable != nullptr) ChildTable->LeapWithParent(Id, x, y);
}

void Tgk_Man::StopHere() {
  TargetX = MoveStartX = X;
  TargetY = MoveStartY = Y;
  MoveStart = FrameNow;
  Stand();
  if (IsOwn()) {
    // Only the own character looks for a free cell, each scene kind with its own search; kinds not
    // listed keep the place as it is.
    switch (SceneKindNow()) {
      case 0:
        if (MapView != nullptr) MapView->SnapToWalkableCell(X, Y);
        break;
      case 1:
        if (SceneMap != nullptr) SceneMap->FindFreeCell(X, Y);
        break;
      case 6:
      case 8:
        if (MapView != nullptr) MapView->FindFreePlace(X, Y);
        break;
      default:
        break;
    }
    // Target and start are set again after the search, so that they agree with the X and Y
    // reported below.
    TargetX = MoveStartX = X;
    TargetY = MoveStartY = Y;
    if (MapCharacters != nullptr) MapCharacters->PathState = -1;
    // A stop during the deck view is not reported to the stage. The group is told only when the
    // own character leads it.
    if (!DeckViewActive() && GameStage != nullptr) GameStage->ReportPosition(X, Y, Direction);
    if (Group != nullptr && GroupLeader != 0 && Group->LeaderId == Id && IsOwn()) Group->SendStop(X, Y, Direction);
  }
  if (Cart) Cart->StopFollow();
  if (Escort) Escort->StopFollow();
  if (Pet) Pet->StopFollow();
  if (Horse && Riding == 0) Horse->StopFollow();
}

void Tgk_Man::StepAnimation(bool mapStep) {
  // A zero duration freezes the picture. Otherwise the wait depends on the action: standing with a
  // duration of 100 waits 150 ms. On deck, actions 4 and 5 keep the plain duration.
  if (FrameDuration == 0) return;
  uint32_t frameTime = FrameDuration;
  if (Action == 0)
    frameTime = FrameDuration + 50u;
  else if (Action == 1)
    frameTime = WalkFrameInterval;
  else if (mapStep && Action == 4)
    frameTime = 50;
  else if (mapStep && Action == 5)
    frameTime = FrameDuration + 50u;
  if (FrameNow - AnimFrameTick <= frameTime) return;
  AnimFrameTick = FrameNow;
  // An action without frames stays at 0, which also avoids a remainder by zero.
  AnimFrame = FrameCount == 0 ? 0 : static_cast<uint8_t>((AnimFrame + 1) % FrameCount);
}

void Tgk_Man::WalkPoint(int32_t s, uint32_t e, int64_t& nx, int64_t& ny) const {
  const int64_t dx = static_cast<int64_t>(TargetX) - MoveStartX;
  const int64_t dy = static_cast<int64_t>(TargetY) - MoveStartY;
  // Inside the ±3000 box the sum of squares fits 32 bits, as the rule has it.
  const auto sum = static_cast<int32_t>(dx * dx + dy * dy);
  // The caller must have ruled out a zero-length walk and one outside the box: the first would
  // divide by zero below, the second could overflow the 32-bit sum.
  const auto dist = static_cast<float>(std::sqrt(static_cast<double>(sum)));
  const double scale = static_cast<double>(dist) * 2000.0;
  // The way covered is s * e / 2000. From (100, 100) to (400, 500) the distance is 500; at speed
  // 100 after 2000 ms the point is (160, 180).
  const auto fx = static_cast<float>(static_cast<double>(dx * s * static_cast<int64_t>(e)) / scale + MoveStartX);
  const auto fy = static_cast<float>(static_cast<double>(dy * s * static_cast<int64_t>(e)) / scale + MoveStartY);
  nx = TruncToInt32(fx);
  ny = TruncToInt32(fy);
  // Positive coordinate sums are kept even by moving one to the right, so (160, 181) becomes (161,
  // 181). This must precede the clamp, or the nudge could carry the point past the target.
  if ((nx + ny) % 2 != 0 && nx + ny > 0) ++nx;
  auto clamp = [](int64_t& n, int64_t target, int64_t start) {
    // Each axis stops at its target. When start and target are equal on an axis, one of the two
    // tests always applies and pins it, undoing the nudge.
    if (target >= start && n >= target) n = target;
    if (target <= start && n <= target) n = target;
  };
  clamp(nx, TargetX, MoveStartX);
  clamp(ny, TargetY, MoveStartY);
}

void Tgk_Man::Say(const std::string& text, bool checkLinks) {
  // A new text replaces the one showing and gets the full two seconds again.
  BubbleText = text;
  BubbleChecksLinks = checkLinks ? 1 : 0;
  BubbleShown = 1;
  BubbleStartTick = FrameNow;
}

void Tgk_Man::ExpireBubble() {
  if (BubbleShown == 0 || FrameNow - BubbleStartTick <= 2000) return;
  BubbleShown = 0;
  BubbleText.clear();
}

// The position is passed by reference, so the same rules serve X and Y on the map and DeckX and
// DeckY on the deck. The target and start fields must belong to the same pair.
Tgk_Man::WalkResult Tgk_Man::WalkOn(int32_t& px, int32_t& py, int32_t s, uint32_t e) {
  const int64_t dx = static_cast<int64_t>(TargetX) - MoveStartX;
  const int64_t dy = static_cast<int64_t>(TargetY) - MoveStartY;
  if (dx == 0 && dy == 0) {
    Stand();
    return WalkResult::NoWalk;
  }
  // A walk this long is not animated: the character is put on its target at once, and WalkPoint is
  // never asked for it.
  if (OutsideBox(dx, dy)) {
    px = TargetX;
    py = TargetY;
    Stand();
    return WalkResult::Jumped;
  }
  int64_t nx = 0, ny = 0;
  WalkPoint(s, e, nx, ny);
  // Forward only: a slower group speed never pulls anyone back.
  if (px <= TargetX ? nx >= px : nx < px) px = static_cast<int32_t>(nx);
  if (py <= TargetY ? ny >= py : ny < py) py = static_cast<int32_t>(ny);
  return WalkResult::Moved;
}

void Tgk_Man::EndWalkStep(int32_t px, int32_t py, int32_t x0, int32_t y0) {
  // The walk ends only when both axes have arrived; one that arrives earlier waits at its target.
  if (px == TargetX && py == TargetY) Stand();
  if (IsOwn() && OwnRole != nullptr) {
    // The distance is the one really moved in this step, measured from the position before it.
    const double wx = static_cast<double>(px) - x0, wy = static_cast<double>(py) - y0;
    OwnRole->WalkedDistance += static_cast<float>(std::sqrt(wx * wx + wy * wy));
  }
}

void Tgk_Man::Step() {
  StepAnimation(true);
  const int32_t s = GetWalkSpeed();
  const uint32_t e = FrameNow - MoveStart;
  const bool own = IsOwn();
  if (Action == 1) {
    // The old place is kept for the way back from a blocked cell and for the walked distance.
    const int32_t x0 = X, y0 = Y;
    const WalkResult r = WalkOn(X, Y, s, e);
    if (r == WalkResult::NoWalk) return;
    if (r == WalkResult::Jumped) {
      // A jump counts as a flat 1000, whatever its length. This return also ends the step, so
      // bubble, followers and timed state wait for the next one.
      if (own && OwnRole != nullptr) OwnRole->WalkedDistance += 1000;
      return;
    }
    if (own && OwnRole != nullptr && OwnRole->RaceRoute != 0 && MapView != nullptr) MapView->CenterOn(X, Y);
    // Only other characters are checked, and not in game master mode. If the target is blocked
    // too, the character goes back to its place before this step; otherwise it is put straight on
    // the target.
    if (!own && GameMasterMode == 0 && WalkGridBlocks(X, Y)) {
      if (WalkGridBlocks(TargetX, TargetY)) {
        X = x0;
        Y = y0;
      } else {
        X = TargetX;
        Y = TargetY;
      }
      StopHere();
    }
    EndWalkStep(X, Y, x0, y0);
  } else if (Action == 4) {
    const auto t = static_cast<float>(e);
    const float gx = t * LeapVelocityX / 5 + LeapStartX;
    const float gy = t * LeapVelocityY / 5 + LeapStartY;
    // The linear part lifts, the square part pulls back. In the 433 example the height is about
    // -187 halfway, at 1082 ms, and passes 0 at 2165 ms.
    const float h = t * LeapVelocityHeight / 5 + LeapStartHeight + t * (t * 0.004f) / 25;
    if (h > 0) {
      // Landing sets the exact target, so rounding in the projection leaves no offset.
      X = TargetX;
      Y = TargetY;
      Stand();
    } else {
      const Point3 v = ProjectToView(Point3{gx, gy, h});
      X = TruncToInt32(v.X);
      Y = TruncToInt32(v.Y);
      // This is the even-sum rule of WalkPoint; the sum is formed in 64 bits and the largest value
      // is not incremented.
      if ((static_cast<int64_t>(X) + Y) % 2 != 0 && static_cast<int64_t>(X) + Y > 0 &&
          X < std::numeric_limits<int32_t>::max())
        ++X;
    }
  } else if (Action == 5) {
    if (OwnRole != nullptr) OwnRole->StepSpecialMove(*this);
  } else if (Action == 6 && Circling != 0) {
    StepCircling(e);
  }
  ExpireBubble();
  for (Tgk_Car* car : {Cart.get(), Escort.get(), Third.get(), Fourth.get()})
    if (car != nullptr) car->Update();
  if (Pet && Pet->Kind >= 1) Pet->Update();
  if (Horse) Horse->Update();
  // Only the own character ends the state. With the item the time starts over; without it the
  // state is cleared and reported.
  if (TimedStateKind != 0 && FrameNow - TimedStateStart > TimedStateDuration && own) {
    if (OwnRole != nullptr && OwnRole->HasItem40333()) {
      TimedStateStart = FrameNow;
    } else {
      TimedStateKind = 0;
      if (GameSender != nullptr) GameSender->SendStateReport(1);
    }
  }
}

void Tgk_Man::StepOnDeck() {
  StepAnimation(false);
  const int32_t s = GetWalkSpeed();
  const uint32_t e = FrameNow - MoveStart;
  if (Action == 1) {
    const int32_t x0 = DeckX, y0 = DeckY;
    // A jump on deck adds nothing to the walked distance, unlike one on the map.
    if (WalkOn(DeckX, DeckY, s, e) != WalkResult::Moved) return;
    EndWalkStep(DeckX, DeckY, x0, y0);
  } else if (Action == 6 && Circling != 0) {
    StepCircling(e);
  }
  ExpireBubble();
}

void Tgk_Man::BeginCirclingLeg(bool capsSetSpeed) {
  int32_t& px = AboardShip != 0 ? DeckX : X;
  int32_t& py = AboardShip != 0 ? DeckY : Y;
  MoveStartX = px;
  MoveStartY = py;
  CirclingStep = static_cast<uint8_t>((CirclingStep + 1) % 8);
  const int32_t kind = SceneKindNow();
  // The height limit depends on the scene: 70 for kinds 0 and 8, 90 for 1 and 6, otherwise 255,
  // the most the 8-bit field holds. The sum below is an int, so it cannot wrap before the test.
  const int32_t cap = (kind == 0 || kind == 8) ? 70 : (kind == 1 || kind == 6) ? 90 : 255;
  int32_t height = CirclingHeight + 2;
  if (height >= cap) {
    height = cap;
    if (capsSetSpeed && cap != 255) CirclingSpeed = 100;
  }
  CirclingHeight = static_cast<uint8_t>(height);
  TargetX = CircleX[CirclingStep];
  // Height is taken off y, so the circle rises on the view. At height 20 and a circle point with y
  // = 400 the next target is 400 - 22 = 378.
  TargetY = static_cast<int32_t>(CircleY[CirclingStep]) - CirclingHeight;
  // The direction is the step number turned by half a circle: step 1 faces 5, step 6 faces 2.
  Direction = static_cast<uint8_t>(CirclingStep < 4 ? CirclingStep + 4 : CirclingStep - 4);
  MoveStart = FrameNow;
}

void Tgk_Man::StepCircling(uint32_t elapsed) {
  int32_t& px = AboardShip != 0 ? DeckX : X;
  int32_t& py = AboardShip != 0 ? DeckY : Y;
  const int64_t dx = static_cast<int64_t>(TargetX) - MoveStartX;
  const int64_t dy = static_cast<int64_t>(TargetY) - MoveStartY;
  // A leg without length begins the next leg; it also keeps WalkPoint from dividing by zero.
  if (dx == 0 && dy == 0) {
    BeginCirclingLeg(true);
    return;
  }
  if (OutsideBox(dx, dy)) {
    px = TargetX;
    py = TargetY;
  } else {
    int64_t nx = 0, ny = 0;
    WalkPoint(CirclingSpeed, elapsed, nx, ny);
    px = static_cast<int32_t>(nx);
    py = static_cast<int32_t>(ny);
  }
  if (px != TargetX || py != TargetY) return;
  // Landing is looked at only here, after a leg is complete, so the flight always ends on a leg's
  // target.
  if (Landing != 0) {
    EffectBits = static_cast<uint8_t>(EffectBits & ~2);
    Stand();
    const bool own = IsOwn();
    // At speed 100 the own character asks the server to end the flight; in the other cases it is
    // ended locally.
    if (CirclingSpeed == 100 && own) {
      if (GameSender != nullptr) GameSender->SendRoleCommand(11, std::string());
    } else if (MapCharacters != nullptr) {
      MapCharacters->EndCircling(Id);
    }
    if (own && GameCursor != nullptr) GameCursor->CancelHeld();
    return;
  }
  // From here on the speed comes from the tables below, not from the cap.
  BeginCirclingLeg(false);
  const int32_t kind = SceneKindNow();
  // A row applies only when the height equals it exactly; between rows the speed stays. In scene
  // kind 0 height 20 sets 205, kept up to 38, 40 sets 160 and the cap of 70 sets 100. Heights rise
  // by 2, so an odd one would miss the rows below the cap.
  static constexpr struct {
    uint8_t Height, Speed;
  } kLow[] = {{20, 205}, {40, 160}, {70, 100}}, kHigh[] = {{30, 205}, {60, 160}, {90, 100}};
  if (kind == 0 || kind == 8) {
    for (const auto& r : kLow)
      if (CirclingHeight == r.Height) CirclingSpeed = r.Speed;
  } else if (kind == 1 || kind == 6) {
    for (const auto& r : kHigh)
      if (CirclingHeight == r.Height) CirclingSpeed = r.Speed;
  }
}
