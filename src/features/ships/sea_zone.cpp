// The sea-zone facilities of the sea base (map 9857), the headquarters area
// and the jumping hit numbers.
#include <algorithm>
#include <string>

#include "chars/mainrole.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/ships/mir_ammumanager.h"
#include "features/ships/mir_ammunition.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/sea_objects.h"
#include "requests/gk_msgsender.h"
#include "res/byte_helpers.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "stage/gk_gameset.h"
#include "stage/gk_stagectrl.h"
#include "windows/gk_commandform.h"
#include "res/soundform.h"
#include "stage/message_reader.h"
#include "text/gk_tpu_chin.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"

// ---- hit numbers -------------------------------------------------------------------------

const std::array<int32_t, 22> TZEL_HitNumJump::JumpHeights = {0,  0,  0,  0,  0,  5,  15, 25, 35, 45, 50,
                                                              45, 35, 25, 15, 5,  10, 20, 25, 20, 10, 0};

TZEL_HitNumJump::TZEL_HitNumJump() = default;
TZEL_HitNumJump::~TZEL_HitNumJump() = default;

// Restarts the group: the zeroed StartTick makes the next Update take a new start time, so a hit
// that lands while an older number is still jumping replaces it and gets its full showing time.
void TZEL_HitNumJump::Start(int32_t value, int32_t x, int32_t y) {
  // The strip holds six digit places; a value outside them shows the
  // nearer end instead of wrapping.
  value = std::clamp(value, 0, MaxValue);
  Value = value;
  Finished = 0;
  StartTick = 0;
  DigitCount = static_cast<uint8_t>(std::to_string(value).size());
  static constexpr int32_t kDivisors[6] = {1, 10, 100, 1000, 10000, 100000};
  for (size_t i = 0; i < Digits.size(); ++i) {
    TZEL_SingleNumJump& d = Digits[i];
    d.Digit = static_cast<uint8_t>((value / kDivisors[i]) % 10);
    // Place 0 is the units digit and stands furthest right, with each higher place 15 pixels to
    // its left. The value 613 at x = 100 puts 3 at 160, 1 at 145 and 6 at 130.
    d.X = x + 60 - 15 * static_cast<int32_t>(i);
    d.Y = y;
    // The digit cells lie below each other in the strip, 15 pixels high, from y = 30 on; digit 3
    // is cut from 75 to 90.
    d.Source = Rect{0, 30 + 15 * d.Digit, 15, 45 + 15 * d.Digit};
    // A higher place starts further along JumpHeights. The first non-zero height is at step 5, so
    // the units digit waits five draws while the sixth digit is raised on its first one.
    d.Step = static_cast<uint8_t>(i);
  }
  // The strip is read once per group (a missing one is not looked for
  // again at every hit).
  if (!Strip && StripTried == 0) {
    StripTried = 1;
    Strip.reset(LoadGamePicture("pic\\FlashPic02.mrg", "613"));
  }
}

void TZEL_HitNumJump::Update() {
  if (StartTick == 0) {
    // StartTick 0 means not started yet, so a frame time of 0 is stored as 1; otherwise the clock
    // would be started again on the next call.
    StartTick = FrameNow != 0 ? FrameNow : 1;
  } else if (Finished != 0) {
    return;
  } else if (FrameNow - StartTick > ShowMs) {
    Finished = 1;
    return;
  }
  const int32_t vx = MapView != nullptr ? MapView->OriginX : 0;
  const int32_t vy = MapView != nullptr ? MapView->OriginY : 0;
  Draw(vx, vy);
}

// Draws DigitCount digits, so leading zeros are not shown, and moves each one step on. The jump
// therefore advances per draw call, while the time limit in Update runs in milliseconds. The
// digits come from the picture strip when that setting is on and the strip was loaded, else from
// the game font.
void TZEL_HitNumJump::Draw(int32_t viewX, int32_t viewY) {
  const bool pictures = GameSettings != nullptr && GameSettings->PictureDigits != 0;
  for (int32_t i = DigitCount - 1; i >= 0; --i) {
    TZEL_SingleNumJump& d = Digits[static_cast<size_t>(i)];
    const int32_t x = d.X - viewX, y = d.Y - viewY - JumpHeights[d.Step];
    if (FramePic != nullptr && FramePic->Pixels != nullptr) {
      if (pictures && Strip)
        FramePic->DrawRect(x, y, *Strip, d.Source, 1);
      else if (GameFont != nullptr)
        GameFont->DrawTextToPic(x, y, 0, 0xF800, 0, 468, 15, std::to_string(d.Digit), *FramePic, true);
    }
    // Step 21 is the last entry of JumpHeights, with height 0: the digit rests there until the
    // group's time is up, and the index stays inside the table.
    if (d.Step < 21) ++d.Step;
  }
}

// ---- the headquarters area -------------------------------------------------------------------

const std::array<RegionPoint, 6> Tqel_SeaZoneMark::Area = {
    {{7344, 3600}, {7824, 3840}, {7824, 4032}, {7392, 4272}, {6912, 3984}, {6912, 3792}}};

Tqel_SeaZoneMark::Tqel_SeaZoneMark() = default;
Tqel_SeaZoneMark::~Tqel_SeaZoneMark() = default;

bool Tqel_SeaZoneMark::Contains(int32_t x, int32_t y) const { return PolygonContains(Area, x, y); }

// ---- facilities ------------------------------------------------------------------------------

namespace {

constexpr RegionPoint kZoneGate1[] = {{5008, 5216}, {5648, 5552}, {5648, 5712}, {5520, 5760}};
constexpr RegionPoint kZoneGate2[] = {{4480, 5584}, {5120, 5920}, {5120, 6096}, {4992, 6144}};

int32_t ZoneOwnId() {
  if (MapCharacters != nullptr) return MapCharacters->OwnId();
  return OwnRole != nullptr ? OwnRole->Id : 0;
}

// The own ship is looked up anew at each call, and the result is null without a ship manager, so
// callers test it before use.
TMir_Boat* ZoneOwnShip() {
  if (SeaShips == nullptr) return nullptr;
  return SeaShips->ShipAt(SeaShips->IndexOfShip(SeaShips->CurrentShip));
}

}  // namespace

Tqel_SeaZoneEqu::Tqel_SeaZoneEqu() = default;
Tqel_SeaZoneEqu::~Tqel_SeaZoneEqu() = default;

// Fills only the raw fields. The sprite and the hit-number object come from SetKind, which has to
// be called as well before the facility can be drawn.
void Tqel_SeaZoneEqu::ReadRecord(const std::string& record) {
  MessageReader r(record);
  Kind = r.U8();
  X = r.U16();
  Y = r.U16();
  Strength = r.I32();
}

void Tqel_SeaZoneEqu::SetKind(uint8_t kind) {
  Kind = kind;
  switch (kind) {
    case 20: SpriteId = 41195; break;
    case 30: SpriteId = 41201; break;
    case 40: SpriteId = 41200; break;
    case 50: SpriteId = 41193; break;
    case 60: SpriteId = 41194; break;
    default: SpriteId = 0; break;
  }
  // A new object replaces the old one, so calling SetKind again on a gate, fort or battery drops a
  // number that is still jumping. The other kinds get no hit numbers, which is why users test the
  // pointer.
  if (kind == 20 || kind == 30 || kind == 40) HitNumbers = std::make_unique<TZEL_HitNumJump>();
}

// Any other value becomes 0, for which InGateArea answers false at every point.
void Tqel_SeaZoneEqu::SetGateArea(uint8_t area) { GateArea = area == 1 || area == 2 ? area : 0; }

bool Tqel_SeaZoneEqu::InGateArea(int32_t x, int32_t y) const {
  if (GateArea == 1) return PolygonContains(kZoneGate1, x, y);
  if (GateArea == 2) return PolygonContains(kZoneGate2, x, y);
  return false;
}

// Picks the damage stage from the strength: a gate with 7000 or more is whole, 6999 down to 1 is
// damaged, and 0 or less is destroyed; a fort changes at 4000. Batteries and mines have no damaged
// stage: they keep their sprite until their strength is gone, and sprite 0 then stops them being
// drawn.
void Tqel_SeaZoneEqu::UpdateSprite(uint8_t kind, int32_t s) {
  switch (kind) {
    case 20: SpriteId = s >= 7000 ? 41195 : (s > 0 ? 41197 : 41199); break;
    case 30: SpriteId = s >= 4000 ? 41201 : (s > 0 ? 41202 : 41203); break;
    case 40:
      if (s <= 0) SpriteId = 0;
      break;
    case 50:
    case 60:
      if (s == 0) SpriteId = 0;
      break;
    default: break;
  }
}

// Cycles through frames 0..7, one step per call at most, so a long pause does not make the picture
// skip frames to catch up.
void Tqel_SeaZoneEqu::Animate() {
  if (FrameNow - FrameClock > FrameMs) {
    Frame = static_cast<uint8_t>(Frame >= 7 ? 0 : Frame + 1);
    FrameClock = FrameNow;
  }
}

void Tqel_SeaZoneEqu::Draw(int32_t viewX, int32_t viewY) {
  const bool mine = SpriteId >= 41192 && SpriteId <= 41194;
  const TMir_Boat* own = ZoneOwnShip();
  // A player whose own ship is on side 2 does not see the mines; without an own ship they are
  // drawn.
  if (mine && own != nullptr && own->Side == 2) return;
  if (GameScene == nullptr || GameScene->SceneKind != 0) return;
  if (SpriteId != 0 && SpriteEngine != nullptr && FramePic != nullptr && FramePic->Pixels != nullptr) {
    // Mode 1 (the mines) draws the figure alone, mode 3 with its shadow.
    const uint8_t mode = mine ? 1 : 3;
    SpriteEngine->DrawSprite(X - viewX, Y - viewY, 0, 0, (mode & 2) != 0 ? 1 : 0, 1, 0, 0, *FramePic, Frame, 0,
                             kStandAction, SpriteId, this);
  }
  // Stands outside the sprite test, so a facility whose sprite has become 0 still shows its last
  // hit number. DigitCount is 0 until the first Start, which keeps an unused object from starting
  // its clock.
  if ((Kind == 20 || Kind == 30 || Kind == 40) && HitNumbers && HitNumbers->Finished == 0 && HitNumbers->DigitCount != 0)
    HitNumbers->Update();
}

void Tqel_SeaZoneEqu::Click() {
  ++Clicks;
  TMir_Boat* own = ZoneOwnShip();
  // Only a fort reacts, and only for an own ship that still has durability, is not the explosive
  // ship (hull kind 8), is on a side below 2 and is not in a fort already. Any other press is just
  // counted.
  if (own == nullptr || own->Durability <= 0 || own->HullKind == 8 || Kind != 30 || own->Side >= 2 ||
      own->InFort != 0)
    return;
  if (GameSender != nullptr)
    GameSender->SendServiceRequest67(IntToBytes(static_cast<uint32_t>(ZoneOwnId())) + WordToBytes(Number));
  // Only notes which fort was asked for. InFort is not touched here; SetShipsInFort changes it
  // from the server's records.
  own->PendingFort = Number;
}

// ---- the ship manager's facility operations ------------------------------------------------------

void TMir_BoatManager::ClearFacilities() {
  for (auto& f : Facilities) f.reset();
  FacilityCount = 0;
}

// Takes a 0-based index, one less than the facility's Number. An index past FacilityCount gives
// null even if the table has room there, and a slot within the count may be empty, so callers test
// the result.
Tqel_SeaZoneEqu* TMir_BoatManager::FacilityAt(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(Facilities.size()) || static_cast<uint32_t>(index) >= FacilityCount)
    return nullptr;
  return Facilities[static_cast<size_t>(index)].get();
}

// Only a battery (kind 40) fires. The shot manager is made at the first shot and then kept;
// UpdateFacilities moves its shots. The shot starts 100 pixels above the battery's position, and
// the muzzle fire goes into effect slot 0 near that point.
void TMir_BoatManager::FacilityFires(int32_t index, int32_t tx, int32_t ty) {
  Tqel_SeaZoneEqu* f = FacilityAt(index);
  if (f == nullptr || f->Kind != 40) return;
  if (!f->Shots) f->Shots = std::make_unique<TMir_AmmuManager>();
  f->Shots->LaunchFacilityShot(1, 13, 45, f->X, f->Y - 100, tx, ty, 1, 0, 5);
  f->TargetX = tx;
  f->TargetY = ty;
  AddFacilityEffect(index, 1, 0, f->X - 15, f->Y - 110);
  PlayEffectSound("Ammu09", true);
}

void TMir_BoatManager::AddFacilityEffect(int32_t index, uint8_t kind, int32_t slot, int32_t x, int32_t y) {
  Tqel_SeaZoneEqu* f = FacilityAt(index);
  if (f == nullptr || slot < 0 || slot > 1) return;
  auto fire = std::make_unique<TMir_AmmuFire>(kind);
  fire->X = x;
  fire->Y = y;
  fire->OwnerSlot = -1;
  // Takes ownership of the new fire; one still burning in the same slot is destroyed.
  f->Effects[static_cast<size_t>(slot)] = std::move(fire);
}

// Reads 5-byte records of ship id and side; an incomplete rest at the end is ignored. The id is
// compared with the own id even when no such ship is on the map.
void TMir_BoatManager::SetShipSides(const std::string& records) {
  MessageReader r(records);
  bool own = false;
  while (r.Has(5)) {
    const int32_t id = r.I32();
    const uint8_t side = r.U8();
    if (TMir_Boat* s = ShipAt(IndexOfShip(id))) s->Side = side;
    if (id == ZoneOwnId()) own = true;
  }
  // The facilities drawn depend on the own side: the kept list is read
  // again (even without an own ship on the map).
  if (own && GameStage != nullptr && CommandBar != nullptr) GameStage->ReadSeaZoneEquipment(CommandBar->SeaZoneList);
}

void TMir_BoatManager::SetShipsInFort(const std::string& records) {
  MessageReader r(records);
  while (r.Has(5)) {
    const int32_t id = r.I32();
    const uint8_t flag = r.U8();
    TMir_Boat* s = ShipAt(IndexOfShip(id));
    if (s == nullptr) continue;
    // Flag 1 puts the ship in the fort and 2 takes it out; any other value leaves it as it was.
    if (flag == 1) s->InFort = 1;
    if (flag == 2) s->InFort = 0;
  }
}

void TMir_BoatManager::UpdateFacilities() {
  for (uint32_t i = 0; i < FacilityCount && i < Facilities.size(); ++i) {
    Tqel_SeaZoneEqu* f = Facilities[i].get();
    if (f == nullptr) continue;
    f->Animate();
    if (f->Shots) f->Shots->UpdateShots();
  }
}

void TMir_BoatManager::DrawFacilityEffects(int32_t viewX, int32_t viewY) {
  for (uint32_t i = 0; i < FacilityCount && i < Facilities.size(); ++i) {
    Tqel_SeaZoneEqu* f = Facilities[i].get();
    if (f == nullptr) continue;
    for (auto& e : f->Effects) {
      if (!e) continue;
      e->Draw(viewX, viewY);
      // Tested after the draw, so the effect is released in the same pass in which it finishes.
      // Resetting the pointer leaves the slot empty for the next AddFacilityEffect and does not
      // disturb the loop.
      if (e->Finished != 0) e.reset();
    }
  }
  if (ZoneMark && ZoneMark->HitNumbers.DigitCount != 0 && ZoneMark->HitNumbers.Finished == 0)
    ZoneMark->HitNumbers.Update();
}
