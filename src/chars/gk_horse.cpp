/*
 * Moves, animates and draws a mount according to its State field. Update advances a timed walk in
 * State 1, closes in on the owner in State 2 and copies the owner's place in State 3. RequestRide
 * only starts the approach. Update itself sends the mount command once both stand on the same
 * point, and StartRidden then begins State 3. The walks are timed from StartX, StartY and
 * MoveStartTick, so these are set together whenever a new leg begins.
 */
#include "chars/gk_horse.h"

#include <algorithm>

#include "chars/gk_car.h"
#include "chars/gk_man.h"
#include "chars/gk_role.h"
#include "chars/mainrole.h"
#include "features/pets/gk_horseforms.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "requests/gk_msgsender.h"
#include "text/gk_tpu_chin.h"
#include "windows/gk_noteform.h"
#include "world/map/gk_mapctrl.h"

// The row order matters: SetKind indexes by kind, LifeBarWidth by kind number minus one. Row 4,
// with its Life of 20000000, is therefore the kind number 5 that gets a fixed bar.
const std::array<MountRecord, 6> MountTable = {{
    {"汗血宝马", 34560, 1400, 55, 20581, 1000},
    {"流云马", 51840, 800, 50, 20582, 1000},
    {"乌孙马", 69120, 1000, 45, 20583, 1000},
    {"黄鬃马", 86400, 1200, 35, 20584, 1000},
    {"飞影马", 20000000, 1400, 40, 20585, 1000},
    {"大宛马", 103680, 1600, 30, 20586, 1000},
}};

namespace {
// A null owner is never the own one, even while OwnMan is null too.
bool HorseOwnerIsOwn(const Tgk_Man* owner) {
  return owner != nullptr && MapCharacters != nullptr && MapCharacters->OwnMan == owner;
}
}  // namespace

Tgk_Horse::Tgk_Horse(Tgk_Man* owner) : MapFollower(owner) {
  Frame = 0;
  FrameCount = 8;
  FrameDuration = 120;
  State = 0;
}

void Tgk_Horse::SetKind(int32_t kind) {
  if (kind < 0 || kind >= static_cast<int32_t>(MountTable.size())) return;
  const MountRecord& r = MountTable[static_cast<size_t>(kind)];
  Kind = kind;
  NameColour = 0xFFFF;
  Name = r.Name;
  SpriteId = r.SpriteId;
  // Food starts full, so a known amount has to be written after this call or it is lost.
  Food = FoodMax = r.FoodMax;
  TableSpeed = r.TableSpeed;
}

void Tgk_Horse::WalkBehind(int32_t x, int32_t y) {
  if (Owner == nullptr) return;
  int32_t count = 0, place = 0;
  Owner->LinePlaceLast(count, place);
  int32_t dx = 0, dy = 0;
  LineOffset(SceneKindNow(), Owner->Direction, count, place, dx, dy);
  // The line offset can push the point off the map's edge: x = 10 with dx = -40 becomes 0.
  int32_t tx = std::clamp(x + dx, 0, 65535), ty = std::clamp(y + dy, 0, 65535);
  ReachableTarget(tx, ty, false);
  StartWalk(tx, ty);
}

void Tgk_Horse::RequestRide() {
  if (!HorseOwnerIsOwn(Owner)) return;
  // The order decides which answer wins: in a group the notice comes even when the owner is
  // already riding.
  if (Owner->Group != nullptr) {
    LogNotice("组队不可骑马");
  } else if (Owner->Riding != 0) {
    SendDismount();
  } else if (Owner->Cart && Owner->Cart->IsValuableEscort()) {
    LogNotice("保贵重镖无法骑马");
  } else {
    WalkToOwner();
  }
}

void Tgk_Horse::OpenNameWindow() {
  if (Owner == nullptr || !Owner->IsOwn()) return;
  OpenHorseNameWindow();
}

void Tgk_Horse::WalkToOwner() {
  if (Owner == nullptr) return;
  // The owner's present position is only a first aim; Update corrects it on arrival if the owner
  // has moved on. Clearing RideRequestSent lets this approach send one new request.
  TargetX = Owner->X;
  TargetY = Owner->Y;
  StartX = X;
  StartY = Y;
  MoveStartTick = FrameNow;
  State = 2;
  RideRequestSent = 0;
}

void Tgk_Horse::SendDismount() {
  if (GameSender != nullptr) GameSender->SendHorseCommand(2);
}

void Tgk_Horse::Update() {
  if (Owner == nullptr) return;
  // The extra 20 lets the mount catch up with a walking owner.
  const int32_t s = Owner->GetWalkSpeed() + 20;
  uint32_t duration = FrameDuration;
  if (State == 1) {
    // Without a move the frame is not stepped either, so the animation holds.
    if (WalkFrame(s, true) != WalkStep::Moved) return;
    // Faster walking shortens each frame: a speed of 260 gives 100, 130 gives 200.
    if (s > 0) duration = static_cast<uint32_t>(26000 / s);
  } else if (State == 2) {
    if (TargetX != StartX || TargetY != StartY) {
      WalkFrame(s, false);
      // State is put back whatever WalkFrame left in it, so the approach goes on until the ride
      // begins.
      State = 2;
    }
    if (X == TargetX && Y == TargetY) {
      StartX = X;
      StartY = Y;
      MoveStartTick = FrameNow;
      // The flag keeps the request from going out again on every frame spent waiting at the owner.
      // If the owner is elsewhere, the next leg aims at where he is walking to, or at where he
      // stands.
      if (Owner->X == X && Owner->Y == Y) {
        if (RideRequestSent == 0 && GameSender != nullptr) GameSender->SendHorseCommand(1);
        RideRequestSent = 1;
      } else if (Owner->Action == 1) {
        TargetX = Owner->TargetX;
        TargetY = Owner->TargetY;
      } else {
        TargetX = Owner->X;
        TargetY = Owner->Y;
      }
    }
  } else if (State == 3) {
    X = Owner->X;
    Y = Owner->Y;
    Direction = Owner->Direction;
    const int32_t ws = Owner->GetWalkSpeed();
    if (Owner->Action == 1 && ws > 0) duration = static_cast<uint32_t>(26000 / ws);
  }
  StepFrame(duration);
}

bool Tgk_Horse::Shown() const {
  if (Owner == nullptr) return false;
  if ((Owner->StatusCode & 0x3F) == 10 || Owner->CarriageId != 0 || SceneKindNow() != 0) return false;
  // These figures carry their horse in the rider's own frames.
  const uint8_t figure = Owner->GetFigure();
  const bool horseFigure = (figure >= 20 && figure <= 25) || (figure >= 146 && figure <= 151);
  return !(MapCharacters != nullptr && MapCharacters->IndexOfId(Owner->Id) >= 0 && Owner->Riding != 0 && horseFigure);
}

void Tgk_Horse::Draw(int32_t vx, int32_t vy) {
  if (!Shown() || SpriteEngine == nullptr || FramePic == nullptr || FramePic->Pixels == nullptr) return;
  // Shown has already ruled out a null Owner, which this line relies on.
  const bool walking = State == 1 || State == 2 || (State == 3 && Owner->Action == 1);
  SpriteEngine->DrawSpriteSmall(X - vx, Y - vy, 0, 0, 1, 1, 0, 0, *FramePic, Frame, Direction, walking ? 1 : 2,
                                SpriteId, static_cast<HoverObject*>(this));
}

int32_t Tgk_Horse::LifeBarWidth(int32_t kindNumber, int32_t life) {
  if (kindNumber == 5) return 50;
  if (kindNumber < 1 || kindNumber > 6) return 0;
  // Widened to 64 bits so that life * 50 cannot overflow. Kind number 1 with life 17280 gives
  // 17280 * 50 / 34560 = 25, half the bar.
  const int64_t w = static_cast<int64_t>(life) * 50 / MountTable[static_cast<size_t>(kindNumber - 1)].Life;
  return static_cast<int32_t>(std::clamp<int64_t>(w, 0, 50));
}

void Tgk_Horse::DrawLabel() {
  Surface* back = Tgk_Man::OverlaySurface;
  if (back == nullptr || GameFont == nullptr) return;
  const int32_t vx = MapView != nullptr ? MapView->OriginX : 0, vy = MapView != nullptr ? MapView->OriginY : 0;
  const int32_t x0 = X - vx - 4 * static_cast<int32_t>(Name.size()), y0 = Y - vy - 118;
  GameFont->DrawText(x0, y0, 1, 0xFFE0, 0, 200, 15, Name, *back, true);
  if (!HorseOwnerIsOwn(Owner) || OwnRole == nullptr) return;
  GameFont->DrawText(x0, y0 + 20, 1, 0xFFFF, 0, 200, 15, "攻" + std::to_string(OwnRole->MountAttack), *back, true);
  GameFont->DrawText(x0, y0 + 40, 1, 0x07FF, 0, 200, 15, "Lf", *back, true);
  const int32_t w = LifeBarWidth(OwnRole->MountKind, OwnRole->MountValue);
  if (w > 0) back->FillRect(Rect{x0 + 18, y0 + 46, x0 + 18 + w, y0 + 49}, 0x07FF);
  const int32_t f = FoodMax > 0 ? static_cast<int32_t>(static_cast<int64_t>(Food) * 50 / FoodMax) : 0;
  // Out of 50, above 33 is green, above 17 yellow, the rest red: food 700 of 1400 gives 25,
  // yellow.
  const uint16_t fc = f > 33 ? 0x07E0 : f > 17 ? 0xFFE0 : 0xF800;
  if (f > 0) back->FillRect(Rect{x0, y0 + 56, x0 + f, y0 + 59}, fc);
  GameFont->DrawText(x0, y0 + 60, 1, 0xFC00, 0, 300, 15, std::to_string(Food) + "/" + std::to_string(FoodMax), *back,
                     true);
}
