// One child's movement: walking and leaping by time, the whirl, and the legs
// of a journey along route lines and city walks.
#include <cmath>
#include <cstdint>
#include <limits>

#include "features/family/child_wire.h"
#include "chars/man_utils.h"
#include "features/family/mir_childmanager.h"
#include "features/ships/view_projection.h"
#include "requests/gk_msgsender.h"
#include "res/npc_table.h"
#include "res/frame_now.h"
#include "world/gk_scenectrl.h"

namespace {

using namespace childwire;

// Casting a double outside the int32 range is undefined, so such values are clamped first and a
// NaN becomes 0.
int32_t ChildTrunc32(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// An odd, positive x + y is raised to the even point the figures stand on.
void ChildEvenPoint(int32_t& x, int32_t y) {
  // The sum is taken in 64 bits so that it can't overflow. For x 101 and y 200 it is 301, and x
  // becomes 102; a negative odd sum is left alone.
  const int64_t s = static_cast<int64_t>(x) + y;
  if (s > 0 && s % 2 != 0 && x < std::numeric_limits<int32_t>::max()) ++x;
}

}  // namespace

bool TMir_ChildMan::IsOwn() const { return ChildTable != nullptr && ChildTable->OwnChild == this; }

// An action that is already running is not restarted, so a child sent to a new target in mid-walk
// keeps its step frame. Code that needs the new values must change Action first, as PlaceAt does.
void TMir_ChildMan::SetAction(uint8_t action, uint8_t frame, uint16_t duration, uint8_t frameCount) {
  if (Action == action) return;
  Action = action;
  Frame = frame;
  Duration = duration;
  FrameCount = frameCount;
}

void TMir_ChildMan::LoadFromRecord(const ChildRecord& r) {
  SetName(r.Name);
  Face = r.Face;
  Look = r.Look;
  State = r.State;
  for (size_t k = 0; k < 3; ++k) Worn[k].ItemId = r.Worn[k];
  Direction = 4;
  int32_t x = r.X, y = r.Y;
  // A result of 0 means there is no free spot, and the child then stands on the record's own
  // point.
  if (FindFreeSpotAround(r.X, r.Y, TMir_ChildManager::FollowDistance, 4, x, y) == 0) {
    x = r.X;
    y = r.Y;
  }
  PlaceAt(x, y, 4);
  Map = CurrentMap();
  if (r.TransformNpc != 0) {
    Transformed = 1;
    TransformSprite = NpcTable[NpcIdIndex[r.TransformNpc]].Figure();
  }
}

void TMir_ChildMan::PlaceAt(int32_t x, int32_t y, uint8_t direction) {
  TargetX = StartX = X = x;
  TargetY = StartY = Y = y;
  StartTick = FrameNow;
  // Any value other than 0 would do: it gets SetAction past its early return, so that frame and
  // timing are reset even for a child that already stands.
  Action = 1;
  SetAction(0, 0, 100, 8);
  Direction = direction;
}

// Only the start, the target and the tick are stored; StepWalk works out the position from the
// time passed. A call in mid-walk starts a new line from where the child is now.
void TMir_ChildMan::WalkTo(int32_t x, int32_t y) {
  TargetX = x;
  TargetY = y;
  StartX = X;
  StartY = Y;
  StartTick = FrameNow;
  SetAction(1, 0, 100, 8);
  Direction = Direction8Of(X, Y, x, y);
}

// Shares the start, target and tick fields with WalkTo, so a child can't walk on the deck and on
// the map at the same time.
void TMir_ChildMan::WalkOnDeckTo(int32_t x, int32_t y) {
  TargetX = x;
  TargetY = y;
  StartX = DeckX;
  StartY = DeckY;
  StartTick = FrameNow;
  SetAction(1, 0, 100, 8);
  Direction = Direction8Of(DeckX, DeckY, x, y);
}

void TMir_ChildMan::LeapTo(int32_t fx, int32_t fy, int32_t tx, int32_t ty) {
  if (tx == X && ty == Y) return;
  X = StartX = fx;
  Y = StartY = fy;
  TargetX = tx;
  TargetY = ty;
  StartTick = FrameNow;
  Direction = Direction8Of(fx, fy, tx, ty);
  SetAction(4, 0, Duration, FrameCount);
  const Point3 g0 = UnprojectToGround(Point3{static_cast<float>(fx), static_cast<float>(fy), 0});
  const Point3 g1 = UnprojectToGround(Point3{static_cast<float>(tx), static_cast<float>(ty), 0});
  const float dx = g1.X - g0.X, dy = g1.Y - g0.Y;
  const float d = std::sqrt(dx * dx + dy * dy);
  // Two different view points may still give no ground distance, and the divisions below need d
  // above 0.
  if (d == 0) {
    PlaceAt(tx, ty, Direction);
    return;
  }
  // The leap starts at 60 degrees: v / 2 along the ground and v * 0.866 upwards, where up is
  // negative. In Update's time unit of 5 ms and its term 0.004 * t * t, this v makes the child
  // come down after exactly d. For d 108.25, v is 1 and the landing comes after about 1082 ms.
  const float v = std::sqrt(0.008f * d / 0.866f);
  LeapVelocityZ = -v * 1.732f / 2;
  LeapVelocityX = dx * v / (2 * d);
  LeapVelocityY = dy * v / (2 * d);
  // This is a third of the flight time, about 360 ms for v 1. DrawFigure shows the walking pose
  // for that long; the landing itself is decided in Update.
  LeapDuration = ChildTrunc32(static_cast<double>(LeapVelocityZ) * -2 * 5 / 0.024);
  LeapOriginX = g0.X;
  LeapOriginY = g0.Y;
  LeapOriginZ = 0;
}

void TMir_ChildMan::StepFrame(uint32_t now, bool deck) {
  if (Duration == 0) return;
  // SetAction mostly passes 100, so a standing child changes frame after more than 150 ms. Walking
  // has its own FrameInterval, and a leap is fixed at 50 ms except on deck.
  uint32_t interval = Duration;
  if (Action == 0 || Action == 5)
    interval = Duration + 50u;
  else if (Action == 1)
    interval = FrameInterval;
  else if (Action == 4 && !deck)
    interval = 50;
  if (now - AnimTick > interval) {
    AnimTick = now;
    if (++Frame >= FrameCount) Frame = 0;
  }
}

// The child covers Speed / 2000 pixels a millisecond along its line. From (0, 0) to (300, 400) at
// Speed 260, one second gives 130 pixels, so x is 78 and y is 104. Start and target must differ,
// because the distance is a divisor; the callers check that.
void TMir_ChildMan::StepWalk(uint32_t now, int32_t& x, int32_t& y) const {
  const int64_t dx = static_cast<int64_t>(TargetX) - StartX, dy = static_cast<int64_t>(TargetY) - StartY;
  const double d = std::sqrt(static_cast<double>(dx * dx + dy * dy));
  const double t = static_cast<double>(now - StartTick);
  x = ChildTrunc32(StartX + static_cast<double>(dx * Speed) * t / (2000.0 * d));
  y = ChildTrunc32(StartY + static_cast<double>(dy * Speed) * t / (2000.0 * d));
  ChildEvenPoint(x, y);
  // Never past the target in the direction of travel.
  if ((TargetX >= StartX && x >= TargetX) || (TargetX <= StartX && x <= TargetX)) x = TargetX;
  // On an axis without movement one of the two tests always holds, so the coordinate is set to the
  // target. This also takes back a step to the even point on a straight line along the other axis,
  // and lets the callers find arrival by comparing for equality.
  if ((TargetY >= StartY && y >= TargetY) || (TargetY <= StartY && y <= TargetY)) y = TargetY;
}

// The result is false only where PendingRemoval has been set as well; the manager acts on that
// flag.
bool TMir_ChildMan::Update(uint32_t now) {
  StepFrame(now, false);
  if (IsOwn() && (State == 5 || State == 6) && now - HeartbeatTick > TMir_ChildManager::HeartbeatMs) {
    // Standing ends the stepping of the walk: with Action 0 the branches below no longer move the
    // child until a walk is started again.
    SetAction(0, 0, 100, 8);
    if (GameSender != nullptr) GameSender->SendChildCommand(29, std::string());
    HeartbeatTick = now;
    return true;
  }
  if (Action == 1) {
    // A walk without length must end here, before StepWalk divides by the distance. WalkTo on the
    // point where the child stands gives such a walk, and for a traveller it leads straight to the
    // next leg.
    if (TargetX == StartX && TargetY == StartY) {
      SetAction(0, 0, 100, 8);
      X = TargetX;
      Y = TargetY;
      if (State == 5 || State == 6) return NextTravelLeg();
      return true;
    }
    int32_t x = 0, y = 0;
    StepWalk(now, x, y);
    X = x;
    Y = y;
    if (X == TargetX && Y == TargetY) {
      SetAction(0, 0, 100, 8);
      if (State == 5 || State == 6) return NextTravelLeg();
    }
    return true;
  }
  if (Action == 4) {
    const auto t = static_cast<float>(now - StartTick);
    const float px = t * LeapVelocityX / 5 + LeapOriginX;
    const float py = t * LeapVelocityY / 5 + LeapOriginY;
    const float pz = t * LeapVelocityZ / 5 + 0.004f * t * t / 25;
    // Height is negative in the air, so a value above 0 means the child has landed, and it is put
    // exactly on the target.
    if (pz > 0) {
      X = TargetX;
      Y = TargetY;
      SetAction(0, 0, 100, 8);
      return true;
    }
    const Point3 v = ProjectToView(Point3{px, py, pz});
    X = ChildTrunc32(v.X);
    Y = ChildTrunc32(v.Y);
    ChildEvenPoint(X, Y);
    return true;
  }
  if (Action == 0 && WhirlFlags == 2) return UpdateWhirl(now);
  return true;
}

// Only frames and walks run on deck; leaps, whirls and travel legs wait for Update.
void TMir_ChildMan::UpdateOnDeck(uint32_t now) {
  StepFrame(now, true);
  if (Action != 1) return;
  if (TargetX == StartX && TargetY == StartY) {
    DeckX = TargetX;
    DeckY = TargetY;
    SetAction(0, 0, 100, 8);
    return;
  }
  int32_t x = 0, y = 0;
  StepWalk(now, x, y);
  DeckX = x;
  DeckY = y;
  if (x == TargetX && y == TargetY) SetAction(0, 0, 100, 8);
}

bool TMir_ChildMan::UpdateWhirl(uint32_t now) {
  if (WhirlAlpha == 255) return true;
  if (now - StepTick > WhirlInterval) {
    ++WhirlStep;
    // Mode 1 ends in BeginRoute, mode 3 in the removal of the child, and mode 2 just ends. All
    // take 24 steps, about 2.4 seconds at the interval of 100 that StartWhirl sets.
    switch (WhirlMode) {
      case 1:
      case 3:
        if (WhirlStep >= 24) {
          WhirlStep = 0;
          if (WhirlMode == 3) {
            Visible = 0;
            WhirlFlags = 0;
            PendingRemoval = true;
            return false;
          }
          BeginRoute();
          WhirlFlags = 0;
        }
        // Step 0 after the end counts too: the alpha reaches 40, finished.
        if (WhirlStep % 6 == 0) WhirlAlpha = static_cast<uint8_t>(WhirlAlpha + 10 >= 40 ? 255 : WhirlAlpha + 10);
        break;
      case 2:
        if (WhirlStep >= 24) {
          WhirlStep = 0;
          WhirlFlags = 0;
        }
        // From 40 the alpha falls to 30, 20 and 10 at steps 6, 12 and 18, and to 0 when the count
        // starts again at step 0.
        if (WhirlStep % 6 == 0) WhirlAlpha = static_cast<uint8_t>(WhirlAlpha >= 10 ? WhirlAlpha - 10 : 0);
        break;
      default:
        break;
    }
    StepTick = now;
  }
  if (now - SpinTick > 50) {
    Direction = static_cast<uint8_t>((Direction + 1) % 8);
    SpinTick = now;
  }
  return true;
}

// ---- travel legs ----------------------------------------------------------------

void TMir_ChildMan::BeginRoute() {
  if (GameScene != nullptr && GameScene->ChildHomeMap == 0 && ChildTable != nullptr) ChildTable->SetHomeMap();
  const int32_t home = GameScene != nullptr ? GameScene->ChildHomeMap : 0;
  Map = static_cast<uint16_t>(home == 9804 ? 7000 : home);
  PlaceAt(Route.X[0], Route.Y[0], Direction);
  WalkTo(Route.X[1], Route.Y[1]);
  RoutePoint = 0;
  // 255 means that the child is on a route line; any other value makes NextTravelLeg read the city
  // list of that row.
  CityRow = 255;
}

void TMir_ChildMan::StartRouteLeg(uint8_t i) {
  // A leg needs point i and the one after it, so the last leg runs from 18 to 19.
  if (i >= 19) return;
  Map = CurrentMap();
  PlaceAt(Route.X[i], Route.Y[i], Direction);
  WalkTo(Route.X[i + 1u], Route.Y[i + 1u]);
  RoutePoint = i;
}

void TMir_ChildMan::WalkToRouteStart(uint16_t map) {
  Map = map;
  WalkTo(Route.X[0], Route.Y[0]);
  // NextTravelLeg adds one in eight bits, so 255 becomes 0 on arrival and the line then begins
  // with its first leg.
  RoutePoint = 255;
}

// RoutePoint stays at the point where the child is placed while it walks to the next one. On
// arrival NextTravelLeg raises it, and ContinueCityLeg may then give a walk without length, which
// the next Update ends at once.
void TMir_ChildMan::StartCityLeg() {
  if (KidRoutes == nullptr || CityRow >= TChild_Route::CityLists) return;
  const auto& list = KidRoutes->CityList(CityRow);
  if (RoutePoint >= list.size()) return;
  const CityPoint& e = list[RoutePoint];
  Map = static_cast<uint16_t>(e.Map);
  PlaceAt(e.X, e.Y, Direction);
  if (static_cast<size_t>(RoutePoint) + 1 < list.size()) WalkTo(list[RoutePoint + 1u].X, list[RoutePoint + 1u].Y);
}

void TMir_ChildMan::ContinueCityLeg() {
  if (KidRoutes == nullptr || CityRow >= TChild_Route::CityLists) return;
  const auto& list = KidRoutes->CityList(CityRow);
  if (RoutePoint < list.size()) WalkTo(list[RoutePoint].X, list[RoutePoint].Y);
}

bool TMir_ChildMan::NextTravelLeg() {
  RoutePoint = static_cast<uint8_t>(RoutePoint + 1);
  if (CityRow != 255) {
    const auto* list = KidRoutes != nullptr && CityRow < TChild_Route::CityLists ? &KidRoutes->CityList(CityRow) : nullptr;
    if (list != nullptr && RoutePoint < list->size()) {
      // On to the next point: on this map a walk, on the next map a new leg.
      if (static_cast<uint16_t>((*list)[RoutePoint].Map) == Map)
        ContinueCityLeg();
      else
        StartCityLeg();
      return true;
    }
    // At the end of the city list the child is hidden but stays in the table, so true is returned.
    SetAction(0, 0, 100, 8);
    Visible = 0;
    return true;
  }
  if (RoutePoint <= 18) {
    PlaceAt(Route.X[RoutePoint], Route.Y[RoutePoint], Direction);
    WalkTo(Route.X[RoutePoint + 1u], Route.Y[RoutePoint + 1u]);
    return true;
  }
  if (IsOwn()) {
    TMir_ChildManager& table = *ChildTable;
    // LegCounter is the index of the present leg in Journey. It is raised before the read, so the
    // values 1 and 2 load the second and third legs, and at 2 the journey turns to the city.
    if (table.LegCounter < 2) {
      ++table.LegCounter;
      const uint16_t code = table.Journey[table.LegCounter];
      if (GameSender != nullptr) GameSender->SendChildCommand(28, Tgk_MsgSender::WordToBytes(code));
      // GetLine overwrites Route, so the map of the finished line has to be kept first.
      const uint16_t finished = Route.Map;
      if (KidRoutes != nullptr) KidRoutes->GetLine(code, Route);
      if (Route.Map == finished)
        WalkToRouteStart(finished);
      else
        BeginRoute();
      return true;
    }
    const int row = TMir_KidManager::CityListRow(Route.Arrival / 100);
    // The server is told 0 when the arrival is no city code, while the row for the city walk comes
    // from the code divided by 100.
    const uint16_t arrival = TMir_KidManager::IsCityCode(Route.Arrival) ? Route.Arrival : 0;
    if (GameSender != nullptr) GameSender->SendChildCommand(28, Tgk_MsgSender::WordToBytes(arrival));
    if (row < 0) {
      SetAction(0, 0, 100, 8);
      return true;
    }
    CityRow = static_cast<uint8_t>(row);
    RoutePoint = 0;
    StartCityLeg();
    return true;
  }
  // Another player's child leaves the table when it reaches a city. Otherwise it stands, and since
  // only the end of a walk calls this method, no further leg follows by itself.
  if (TMir_KidManager::IsCityCode(Route.Arrival)) {
    State = 0;
    PendingRemoval = true;
    return false;
  }
  SetAction(0, 0, 100, 8);
  RoutePoint = 20;
  return true;
}
