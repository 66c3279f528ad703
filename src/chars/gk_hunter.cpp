// A creature's state machine (idle, stroll, look-out, engage, chase, catch,
// release), its server states and its drawing.
#include "chars/gk_hunter.h"

#include <cmath>

#include "chars/gk_huntermanager.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_npc.h"
#include "chars/gk_npcmanager.h"
#include "chars/gk_role.h"
#include "chars/mainrole.h"
#include "chars/man_utils.h"
#include "features/ships/mir_boatmanager.h"
#include "requests/gk_msgsender.h"
#include "res/const_texts.h"
#include "res/frame_now.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_memsur.h"
#include "text/gk_tpu_chin.h"
#include "ui/gk_cursor.h"
#include "windows/gk_controlform.h"
#include "world/ground/gk_findpath.h"
#include "world/ground/tev_draw.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/tev_eventpack.h"
#include "world/map/tev_objarray.h"
#include "world/map/vrn_scenehandle.h"

namespace {

Tgk_Man* OwnManOrNull() { return MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr; }

bool CreatureMerchantFigure(int32_t f) { return (f >= 11 && f <= 18) || (f >= 138 && f <= 145); }

// The range around home inside which the creature engages and chases.
int32_t CreatureRange(int32_t kind) { return kind == 0 ? 450 : kind == 1 ? 600 : -1; }

}  // namespace

Tgk_Hunter::Tgk_Hunter() {
  const uint32_t now = FrameNow;
  // Backdated by 3000, so a new creature waits about 7000 instead of 10000 before it may engage.
  // The test on now keeps the unsigned subtraction from wrapping soon after the clock starts.
  EngageTick = now > 10000 ? now - 3000 : now;
  StateTick = WalkTick = FrameTick = now;
}

// Sets Active from the hours a to c, both inclusive; 255 in a means all day. With a = 8, c = 17 it
// is active from 8 to 17. With a = 20, c = 4 the window runs over midnight and only 5 to 19 are
// off.
void Tgk_Hunter::ApplyHourWindow() {
  Active = 1;
  const int32_t a = Looks1[3], c = Looks2[3], h = npcworld::Hour();
  if (a == 255) return;
  if (a == c)
    Active = h == c;
  else if (a > c)
    Active = !(c < h && h < a);
  else
    Active = !(h < a || h > c);
}

// Ends any walk by making start and target the present position, and restarts the walk and state
// clocks. State is left alone, so callers set it themselves, and X and Y must be final before the
// call.
void Tgk_Hunter::Halt() {
  TargetX = StartX = X;
  TargetY = StartY = Y;
  WalkTick = StateTick = FrameNow;
}

bool Tgk_Hunter::PointBlocked(int32_t x, int32_t y) const {
  switch (npcworld::SceneKind()) {
    case 0:
      if (GroundMap == nullptr) return false;
      // IsSea takes map coordinates, IsBlocked takes cells of 16. The scene grid below has cells
      // of 20 and takes the row first.
      return IsWaterKind() ? GroundMap->IsSea(x, y) : GroundMap->IsBlocked(x / 16, y / 16);
    case 1:
      return SceneMap != nullptr && SceneMap->IsBlocked(y / 20, x / 20);
    default:
      return false;
  }
}

void Tgk_Hunter::Update() {
  if (Active == 0) return;
  const uint32_t now = FrameNow;
  // The lure shortens the default idle wait from 900 to 300.
  const int32_t w = static_cast<uint16_t>(IdleWait - (Tgk_HunterManager::LureHolds() ? 600 : 0));
  if (FrameInterval != 0 && now - FrameTick > FrameInterval) {
    // The remainder is kept so that the animation holds its rhythm: 130 after the last step at
    // interval 120, FrameTick becomes now - 10. A long gap still advances one frame only.
    FrameTick = now - ((now - FrameTick) % FrameInterval);
    if (++Frame >= 8) Frame = 0;
  }
  switch (State) {
    case Idle:
      if (static_cast<int64_t>(now - StateTick) > w) {
        // State is set before LookOut, which may replace it with Asked; setting it afterwards
        // would lose the request. The target has to be picked before the direction is worked out.
        State = Strolling;
        PickWanderTarget();
        StartX = X;
        StartY = Y;
        WalkTick = StateTick = now;
        Direction = Direction8Of(X, Y, TargetX, TargetY);
        LookOut();
      }
      break;
    case Released:
    case Caught:
      // Release sets StateTick anew, which spaces the repeats. A caught creature drops to Released
      // here as well, unless SetState moves it on within the 4000.
      if (now - StateTick > 4000) Release();
      break;
    case Strolling: {
      int32_t nx = X, ny = Y;
      const npcworld::WalkStep s = npcworld::TimedWalk(StartX, StartY, TargetX, TargetY, WanderSpeed, now - WalkTick, nx, ny);
      if (s == npcworld::WalkStep::Zero) {
        StateTick = now;
        State = Idle;
        X = StartX;
        Y = StartY;
        break;
      }
      // nx and ny are not taken over yet, so the creature stops at its last free position rather
      // than inside the obstacle.
      if (s == npcworld::WalkStep::TooFar || PointBlocked(nx, ny)) {
        StateTick = now;
        State = Idle;
        StartX = X;
        StartY = Y;
        break;
      }
      X = nx;
      Y = ny;
      if (X == TargetX && Y == TargetY) {
        StateTick = now;
        State = Idle;
        StartX = X;
        StartY = Y;
      }
      // Also runs on the frame of arrival, where it may turn the fresh Idle into Asked.
      LookOut();
      break;
    }
    case Asked:
      // A request that brings no new state is dropped after 4000. Halt restarts StateTick, so the
      // full idle wait follows.
      if (now - StateTick > 4000) {
        Halt();
        State = Idle;
      }
      break;
    case Chasing: {
      if (Target == nullptr) break;
      const bool own = Target == OwnManOrNull();
      const int64_t dx = static_cast<int64_t>(Target->X) - X, dy = static_cast<int64_t>(Target->Y) - Y;
      // Anything beyond the 3000 box counts as 5000, which is enough to fail the 800 test below.
      const double distance = (dx < -3000 || dx > 2999 || dy < -3000 || dy > 2999)
                                  ? 5000.0
                                  : std::sqrt(static_cast<double>(dx * dx + dy * dy));
      // Only a chase of the own character is ended from here. A creature after someone else just
      // stands when it is too close or too far, until SetState changes it or the distance does.
      if (distance < 60) {
        if (own) Catch();
        break;
      }
      if (distance > 800) {
        if (own) Release();
        break;
      }
      int32_t nx = X, ny = Y;
      const npcworld::WalkStep s = npcworld::TimedWalk(StartX, StartY, TargetX, TargetY, ChaseSpeed, now - WalkTick, nx, ny);
      if (s == npcworld::WalkStep::Zero) {
        // The step counts as done, so the creature is put on its target before the next one is
        // planned.
        X = StartX = TargetX;
        Y = StartY = TargetY;
        WalkTick = now;
        PlanChase();
      } else if (s == npcworld::WalkStep::TooFar) {
        // The overdue walk is abandoned where the creature stands, instead of jumping it to the
        // target.
        TargetX = StartX = X;
        TargetY = StartY = Y;
        WalkTick = now;
        PlanChase();
      } else {
        X = nx;
        Y = ny;
        const int64_t mx = static_cast<int64_t>(ChasedAtX) - Target->X, my = static_cast<int64_t>(ChasedAtY) - Target->Y;
        // Plans again when the step is finished or the chased character is more than about 173
        // from where the plan saw it. A shift of 100 by 150 gives 32500, over the limit. Start and
        // WalkTick are renewed first because TimedWalk measures from them.
        if ((X == TargetX && Y == TargetY) || mx * mx + my * my > 30000) {
          StartX = X;
          StartY = Y;
          WalkTick = now;
          PlanChase();
        }
      }
      if (own && IsOutOfRange()) Release();
      break;
    }
    default:
      break;
  }
}

// A square around home, edges included, not a circle.
bool Tgk_Hunter::IsNearHome(int32_t a) const {
  return X >= HomeX - a && X <= HomeX + a && Y >= HomeY - a && Y <= HomeY + a;
}

void Tgk_Hunter::PickWanderTarget() {
  const int32_t kind = npcworld::SceneKind();
  if (kind != 0 && kind != 1) return;
  // The rolls span twice the radius: 0..219 on the ground, 0..299 in a scene.
  const int32_t a = kind == 1 ? 150 : 110;
  Tgk_HunterManager* list = CreatureList;
  const uint32_t span = static_cast<uint32_t>(2 * a);
  const uint32_t rollX = list != nullptr ? list->Roll(span) : 0;
  const uint32_t rollY = list != nullptr ? list->Roll(span) : 0;
  int32_t x = 0, y = 0;
  npcworld::StrollPoint(HomeX, HomeY, a, rollX, rollY, x, y);
  if (MapView != nullptr) MapView->MoveToFreeCell(x, y, 50);
  // The test is on where the creature stands now, not on the new point. Near home it takes the
  // point directly; farther off, as after a chase, it goes back in grid steps that heed obstacles.
  if (IsNearHome(a)) {
    TargetX = x;
    TargetY = y;
  } else if (kind == 0) {
    StepTowardOnGround(x, y);
  } else {
    StepTowardOnScene(x, y);
  }
}

namespace {

// The straight line of a creature over a window of the grid around both
// cells; the centre of its last cell, or none when it has fewer than two.
template <typename Blocked>
bool StraightOnGrid(int32_t finderIndex, int32_t cellSize, int32_t limitX, int32_t limitY, int32_t windowW,
                    int32_t windowH, int32_t x, int32_t y, int32_t tx, int32_t ty, Blocked blocked, int32_t& ox,
                    int32_t& oy) {
  // With no finder of this type the result is false and the callers keep their old target.
  auto* finder = dynamic_cast<Tgk_FindPath*>(PathFinders[static_cast<size_t>(finderIndex)]);
  if (finder == nullptr) return false;
  const int32_t c0 = x / cellSize, r0 = y / cellSize;
  int32_t c1 = tx / cellSize, r1 = ty / cellSize;
  if (c0 == c1 && r0 == r1) return false;
  // The far end is pulled in before the window is laid, so both ends fit. On the ground, from
  // column 100 to 200: c1 becomes 148, left = 100 - (51 - 48) / 2 = 99, and the ends fall on
  // window columns 1 and 49 of 0..50.
  c1 = std::min(std::max(c1, c0 - limitX), c0 + limitX);
  r1 = std::min(std::max(r1, r0 - limitY), r0 + limitY);
  const int32_t left = std::min(c0, c1) - (windowW - std::abs(c1 - c0)) / 2;
  const int32_t top = std::min(r0, r1) - (windowH - std::abs(r1 - r0)) / 2;
  // The finder is reused, so each cell of the window is written, free ones too; otherwise marks of
  // an earlier search could remain.
  for (int32_t r = 0; r < windowH; ++r)
    for (int32_t c = 0; c < windowW; ++c)
      finder->SetCell(c, r, blocked(left + c, top + r) ? -1 : 0);
  finder->StraightLine(c0 - left, r0 - top, c1 - left, r1 - top);
  // No way forward still returns true, with the creature's own position as the target, so it stays
  // put. False would leave the old target in force.
  if (finder->NodeCount < 2) {
    ox = x;
    oy = y;
    return true;
  }
  const auto& last = finder->Nodes[static_cast<size_t>(finder->NodeCount - 1)];
  // Back from window to map, at the cell's middle: column 49 with left 99 and cells of 16 gives
  // 148 * 16 + 8 = 2376.
  ox = (left + last.X) * cellSize + cellSize / 2;
  oy = (top + last.Y) * cellSize + cellSize / 2;
  return true;
}

}  // namespace

void Tgk_Hunter::StepTowardOnGround(int32_t tx, int32_t ty) {
  const bool water = IsWaterKind();
  int32_t ox = 0, oy = 0;
  if (StraightOnGrid(6, 16, 48, 36, 51, 39, X, Y, tx, ty,
                     [water](int32_t c, int32_t r) {
                       if (GroundMap == nullptr) return false;
                       // The finder works in cells, so the column and row are scaled back to map
                       // coordinates for IsSea.
                       return water ? GroundMap->IsSea(c * 16, r * 16) : GroundMap->IsBlocked(c, r);
                     },
                     ox, oy)) {
    TargetX = ox;
    TargetY = oy;
  }
}

void Tgk_Hunter::StepTowardOnScene(int32_t tx, int32_t ty) {
  int32_t ox = 0, oy = 0;
  if (StraightOnGrid(7, 20, 38, 28, 41, 31, X, Y, tx, ty,
                     [](int32_t c, int32_t r) { return SceneMap != nullptr && SceneMap->IsBlocked(r, c); }, ox,
                     oy)) {
    TargetX = ox;
    TargetY = oy;
  }
}

void Tgk_Hunter::LookOut() {
  if (CanEngage()) RequestEngage();
}

// Not a pure question: once the earlier tests pass it stamps LookTick, so a second call within
// 2000 answers false.
bool Tgk_Hunter::CanEngage() {
  const uint32_t now = FrameNow;
  if (now - EngageTick < (Tgk_HunterManager::LureHolds() ? 300u : 10000u)) return false;
  if (OwnRole != nullptr && OwnRole->AboardShip != 0 && SeaShips != nullptr && SeaShips->OwnHullKind() == 7)
    return false;
  const Tgk_Man* own = OwnManOrNull();
  if (own == nullptr) return false;
  // With this item worn in slot 1, creatures do not engage during hours 0 to 2.
  if (own->Worn[1].ItemId == 27068 && npcworld::Hour() < 3) return false;
  if (OwnRole != nullptr && OwnRole->OnCartId != 0) return false;
  const int32_t dx = own->X - X, dy = own->Y - Y;
  if (dx < -600 || dx > 599 || dy < -450 || dy > 449) return false;
  const int32_t range = CreatureRange(npcworld::SceneKind());
  if (range < 0) return false;
  // The player must be inside the same square around home that bounds a chase, 450 on the ground
  // and 600 in a scene; other scene kinds give -1 and never engage.
  if (own->X < HomeX - range || own->X > HomeX + range || own->Y < HomeY - range || own->Y > HomeY + range)
    return false;
  if (now - LookTick <= 2000) return false;
  // Stamped before the requirements are checked, so a refusal also costs the 2000 wait.
  LookTick = now;
  return MapEvents != nullptr && MapEvents->CheckObjectRequirements(ObjectIndex);
}

void Tgk_Hunter::RequestEngage() {
  StateTick = FrameNow;
  State = Asked;
  const Tgk_Man* own = OwnManOrNull();
  // For these figures nothing is sent, but the state is already Asked, so the creature pauses 4000
  // before idling again.
  if (own != nullptr && CreatureMerchantFigure(own->GetFigure())) return;
  if (GameSender != nullptr) GameSender->SendCreatureAction130(1, {CreatureId});
}

void Tgk_Hunter::Release() {
  StateTick = FrameNow;
  State = Released;
  if (GameSender != nullptr) GameSender->SendCreatureAction131(1, {CreatureId});
}

namespace {

void HappenForCreature(const Tgk_Hunter& h) {
  if (MapEvents == nullptr) return;
  TTev_Context context;
  context.Slot = h.ObjectIndex;
  MapEvents->Happen(h.ObjectIndex, context);
}

}  // namespace

void Tgk_Hunter::Catch() {
  // The requirements are checked again because they may have changed since the engagement was
  // asked. If they fail, the creature halts and is released instead.
  if (MapEvents != nullptr && MapEvents->CheckObjectRequirements(ObjectIndex)) {
    Halt();
    // Leaving Chasing before the event runs keeps Update from catching a second time on the next
    // frame.
    State = Caught;
    if (CreatureList != nullptr) {
      CreatureList->LastEngagedId = CreatureId;
      CreatureList->ReleaseOthers(CreatureId);
    }
    HappenForCreature(*this);
    return;
  }
  Halt();
  Release();
}

void Tgk_Hunter::Attack() {
  const int32_t mode = GameCursor != nullptr ? GameCursor->Mode : 0;
  // Without a cursor the mode is 0 and the method returns here, so GameCursor is not null below.
  // State >= Caught shuts out creatures caught, fighting or gone.
  if ((mode != 2 && mode != 10) || State >= Caught) return;
  GameCursor->CancelHeld();
  Halt();
  State = Caught;
  if (CreatureList != nullptr) {
    CreatureList->LastEngagedId = CreatureId;
    CreatureList->ReleaseOthers(CreatureId);
  }
  HappenForCreature(*this);
}

bool Tgk_Hunter::IsOutOfRange() const {
  const int32_t range = CreatureRange(npcworld::SceneKind());
  // Where the scene has no range the creature is never out of it.
  return range >= 0 && !IsNearHome(range);
}

void Tgk_Hunter::PlanChase() {
  if (Target == nullptr || CreatureList == nullptr) return;
  // Remembered so that Update can tell how far the chased character has moved since this plan.
  ChasedAtX = Target->X;
  ChasedAtY = Target->Y;
  const int32_t kind = npcworld::SceneKind();
  std::optional<std::pair<int32_t, int32_t>> step;
  if (kind == 0)
    step = CreatureList->ChaseStepOnGround(X, Y, Kind, ChasedAtX, ChasedAtY);
  else if (kind == 1)
    step = CreatureList->ChaseStepOnScene(X, Y, ChasedAtX, ChasedAtY);
  // Without a step the previous target stays, and the direction is still worked out from it.
  if (step) {
    TargetX = step->first;
    TargetY = step->second;
  }
  Direction = Direction8Of(X, Y, TargetX, TargetY);
}

void Tgk_Hunter::SetState(uint8_t code, int32_t characterId) {
  const uint32_t now = FrameNow;
  // Read before the switch, since several cases clear Target. The engage pause starts over only if
  // the own character was the one chased.
  const bool wasOwn = Target != nullptr && Target == OwnManOrNull();
  switch (code) {
    case 0:
      Halt();
      State = Gone;
      FrameInterval = 120;
      // Update and Draw both skip an inactive creature. Among the codes only 4 can make it active
      // again, through ApplyHourWindow; Reset does so too.
      Active = 0;
      Target = nullptr;
      break;
    case 1: {
      Tgk_Man* m = MapCharacters != nullptr ? MapCharacters->GetById(characterId) : nullptr;
      // A character not on the map leaves the creature entirely as it was.
      if (m == nullptr) return;
      // Halt comes first: it sets the start and clock of the walk and clears the target, which
      // PlanChase then fills.
      Halt();
      State = Chasing;
      FrameInterval = 90;
      Target = m;
      PlanChase();
      if (m == OwnManOrNull()) EngageTick = now;
      break;
    }
    case 2:
      Halt();
      State = Fighting;
      FrameInterval = 120;
      break;
    case 3:
      Halt();
      State = Idle;
      if (wasOwn) EngageTick = now;
      Target = nullptr;
      FrameInterval = 120;
      break;
    case 4:
      // The position has to change before Halt, which copies it into start and target. Code 3, by
      // contrast, idles where the creature stands.
      X = HomeX;
      Y = HomeY;
      ApplyHourWindow();
      if (wasOwn) EngageTick = now;
      Target = nullptr;
      Halt();
      State = Idle;
      FrameInterval = 120;
      break;
    default:
      break;
  }
}

void Tgk_Hunter::Reset() {
  EngageTick = FrameNow;
  // A fight is not interrupted; only the engage pause is renewed. Of the others, just a gone
  // creature is moved home, the rest idle where they are.
  if (State == Fighting) return;
  if (State == Gone) {
    X = HomeX;
    Y = HomeY;
  }
  ApplyHourWindow();
  Target = nullptr;
  Halt();
  State = Idle;
  FrameInterval = 120;
}

void Tgk_Hunter::Draw(int32_t vx, int32_t vy) {
  if (Active == 0 || State == Gone) return;
  if (SpriteEngine == nullptr || FramePic == nullptr || FramePic->Pixels == nullptr) return;
  const int32_t action = State == Strolling || State == Chasing ? 1 : 2;
  const int32_t sx = X - vx, sy = Y - vy;
  HoverObject* owner = static_cast<HoverObject*>(this);
  const int32_t kind = npcworld::SceneKind();
  if (kind == 0) {
    if (Kind == 50012)
      SpriteEngine->DrawSprite(sx, sy, 0, 0, 1, 1, 0, 0, *FramePic, Frame, Direction, action, Sprite, owner);
    else
      SpriteEngine->DrawSpriteSmall(sx, sy, 0, 0, 1, 1, 0, 0, *FramePic, Frame, Direction, action, Sprite, owner);
  } else if (kind == 1) {
    // On such a map the display sprite replaces the real one, except for kinds 55001 to 55004.
    const bool disguised =
        ControlBar != nullptr && ControlBar->IsEventCountMap() && !(Kind >= 55001 && Kind <= 55004);
    SpriteEngine->DrawSprite(sx, sy, 0, 0, 1, 1, 0, 0, *FramePic, Frame, Direction, action,
                             disguised ? DisplaySprite : Sprite, owner);
  }
}

void Tgk_Hunter::DrawFightMark(int32_t vx, int32_t vy) {
  if (State != Fighting) return;
  const uint32_t now = FrameNow;
  // The clock runs only while the mark is drawn; six frames at a little over 240 each make one
  // round.
  if (now - MarkTick > 240) {
    MarkTick = now;
    if (++MarkFrame >= 6) MarkFrame = 0;
  }
  Surface* back = Tgk_Man::OverlaySurface;
  if (back == nullptr || MapCharacters == nullptr || MenuPicCache == nullptr) return;
  // "fgt001": six frames of 80 x 60 side by side.
  const int32_t pic = MapCharacters->InterfacePicId(0);
  if (pic < 0) return;
  const int32_t sx = X - vx, sy = Y - vy;
  // Frame 3 is cut from x 240 to 320. It is drawn at half size, 40 x 30, on the ground and at 60 x
  // 45 in a scene.
  const Rect source{MarkFrame * 80, 0, MarkFrame * 80 + 80, 60};
  const Rect dest = npcworld::SceneKind() == 0 ? Rect{sx - 16, sy - 120, sx + 24, sy - 90}
                                               : Rect{sx - 24, sy - 150, sx + 36, sy - 105};
  MenuPicCache->StretchPic(pic, *back, dest, source, true);
}

void Tgk_Hunter::DrawLabel() {
  if (Kind == 50012) return;
  Surface* back = Tgk_Man::OverlaySurface;
  if (back == nullptr || GameFont == nullptr) return;
  const int32_t lx = X - (MapView != nullptr ? MapView->OriginX : 0) - 40;
  const int32_t y = Y - (MapView != nullptr ? MapView->OriginY : 0) - 100;
  // Two title ranges share one table: 10..37 map to entries 0..27 and 52..55 to 28..31. Other
  // titles draw no sect line, but the name keeps its place below.
  if (SectTitle >= 10 && SectTitle <= 37)
    GameFont->DrawText(lx, y, 0, 0x07E0, 0, 200, 15, SectNames[SectTitle - 10], *back, true, &LabelTexts[0]);
  else if (SectTitle >= 52 && SectTitle <= 55)
    GameFont->DrawText(lx, y, 0, 0x07E0, 0, 200, 15, SectNames[SectTitle - 24], *back, true, &LabelTexts[0]);
  GameFont->DrawText(lx, y + 18, 0, Tgk_NPC::NameColour(Standing), 0, 200, 15, Name, *back, true, &LabelTexts[1]);
}
