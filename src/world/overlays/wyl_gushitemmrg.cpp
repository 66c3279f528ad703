/*
 * Flies items from one origin to their landing points and hands them over as ground items. Start
 * reads a payload, fills slots and launches the items; TickAll steps them, converts the landed
 * ones and deletes the manager once no slot is in use. CollectForDrawing lists the items for the
 * map view, and Draw paints one. A position is computed from the time since launch, not added up
 * step by step. Slots are reused, so InUse, and not just a null pointer, decides whether a slot is
 * taken.
 */
#include "world/overlays/wyl_gushitemmrg.h"

#include <cmath>
#include <numbers>

#include "battle/bx.h"
#include "chars/gk_npc.h"
#include "chars/gk_npcmanager.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "res/frame_now.h"
#include "res/gk_dxsuritemdb.h"
#include "stage/message_reader.h"
#include "world/map/gk_gditemmanager.h"
#include "world/map/gk_mapctrl.h"

TWyl_GushItemMrg* GushItems = nullptr;

namespace {

// The nearest integer, halves to the even neighbour.
int32_t GushNear(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

constexpr uint32_t kGushStepMs = 50;
constexpr int32_t kGushMaxCount = 1998;

// Looked up by kind at each use instead of being remembered, so a burst can start and end without
// the NPC being in the list.
Tgk_NPC* BurstNpc() {
  if (NpcList == nullptr) return nullptr;
  const int32_t slot = NpcList->IndexOfKind(TWyl_GushItemMrg::kBurstNpcKind, -1);
  return slot >= 0 ? NpcList->At(slot) : nullptr;
}

}  // namespace

void TWyl_GushItem::Launch() {
  Lift = 0;
  PrevX = StartX = X;
  PrevY = StartY = Y;
  PrevLift = 0;
  Speed = 50;
  const double dx = static_cast<double>(TargetX) - X, dy = static_cast<double>(TargetY) - Y;
  Distance = static_cast<int32_t>(std::trunc(std::sqrt(dx * dx + dy * dy)));
  // Such an item skips the flight values, which Step does not read once Landed is set; TickAll
  // still turns it into a ground item.
  if (Distance < 5) {
    Landed = 1;
    return;
  }
  Speed = 50 + static_cast<int32_t>(RandomBelow(static_cast<uint32_t>(Distance)));
  // The lift is a parabola over the distance flown. With Distance 100 and Arc -50, Half is 50 and
  // ArcDivisor is 2500 / 50 = 50, so the lift is 2500 / 50 - 50 = 0 at both ends and -50 halfway.
  Half = GushNear(Distance / 2.0);
  Arc = -50 - static_cast<int32_t>(RandomBelow(100));
  ArcDivisor = static_cast<double>(Half) * Half / -Arc;
  // The two angles serve as signs: cos(XAngle) is 1 to the right and -1 to the left, sin(YAngle)
  // is 1 up the screen and -1 down.
  XAngle = TargetX >= X ? 0 : std::numbers::pi;
  YAngle = TargetY <= Y ? std::numbers::pi / 2 : 3 * std::numbers::pi / 2;
  // Keeps the zero x difference out of the divisions below.
  if (TargetX == X) {
    Slope = 0;
    FlightAngle = std::numbers::pi / 2;
  } else {
    Slope = static_cast<double>(Y - TargetY) / std::abs(TargetX - X);
    FlightAngle = std::atan(static_cast<double>(Y - TargetY) / (TargetX - X));
  }
  StartTick = LastStep = FrameNow;
}

void TWyl_GushItem::Step() {
  const uint32_t now = FrameNow;
  // Unsigned subtraction stays right when the tick counter wraps.
  if (now - LastStep < kGushStepMs) return;
  LastStep = now;
  if (Landed != 0) return;
  if (X == TargetX && Y == TargetY) {
    Landed = 1;
    return;
  }
  // Distance flown since launch: speed 80 after 500 ms gives 40. A late step therefore jumps ahead
  // and does not lengthen the flight.
  const double t = (now - StartTick) / 1000.0;
  const double s = std::trunc(Speed * t);
  const int32_t dx = GushNear(std::cos(XAngle) * s * std::cos(FlightAngle));
  int32_t dy;
  // A cosine up to 0.5, a path of 60 degrees or steeper, rounds to 0, and y then moves by the full
  // s; a vertical flight needs this, its Slope being 0. Otherwise the last cosine bends the path,
  // from 1 halfway to about 0.92 at the ends: for a target 30 right and 40 up, dy is only 37 at s
  // = 50.
  if (GushNear(std::cos(FlightAngle)) == 0)
    dy = GushNear(std::sin(YAngle) * s);
  else
    dy = GushNear(std::cos(FlightAngle) * s * Slope * std::cos((2 * s / Distance - 1) * std::numbers::pi / 8));
  const double off = s - Half;
  const int32_t lift = static_cast<int32_t>(std::trunc(off * off / ArcDivisor + Arc));
  PrevX = X;
  PrevY = Y;
  PrevLift = Lift;
  X = StartX + dx;
  Y = StartY - dy;
  Lift = lift;
  // A product turns negative once the item is beyond the target on that axis, whichever way it
  // flies. One axis is enough, and the snap closes the gap the bent path leaves on the other.
  if (std::cos(XAngle) * (TargetX - X) < 0 || std::sin(YAngle) * (Y - TargetY) < 0) {
    X = TargetX;
    Y = TargetY;
    Lift = 0;
    Landed = 1;
  }
}

void TWyl_GushItem::Draw(int32_t viewLeft, int32_t viewTop, bool battle) const {
  if (InUse == 0 || Landed != 0 || ItemIcons == nullptr) return;
  if (battle) {
    // The shadow stays on the ground point, without Lift, and comes first so that the icon covers
    // it.
    ItemIcons->DrawNamedIconShadow(1, X + viewLeft, Y + viewTop, ItemId);
    ItemIcons->DrawNamedIcon(GroundMouseX(), GroundMouseY(), X + viewLeft, Y + Lift + viewTop, ItemId);
    return;
  }
  ItemIcons->DrawNamedIconShadow(1, X - viewLeft - 18, Y - viewTop - 18, ItemId);
  ItemIcons->DrawNamedIcon(GroundMouseX(), GroundMouseY(), X - viewLeft - 18, Y + Lift - viewTop - 18, ItemId);
}

TWyl_GushItemMrg::TWyl_GushItemMrg() = default;

void TWyl_GushItemMrg::Start(std::string_view payload) {
  const std::string bytes(payload);
  MessageReader r(bytes);
  BurstNpcMode = r.U8();
  int32_t originX = r.U16();
  int32_t originY = r.U16();
  if (BurstNpcMode == 1)
    if (Tgk_NPC* npc = BurstNpc()) {
      npc->SetShown(1);
      originX = npc->X;
      originY = npc->Y;
    }
  // In a fight the records are skipped, but the mode is stored and the NPC shown by now. If
  // nothing else is flying, the next TickAll hides the NPC again.
  if (CurrentFight != nullptr) return;
  while (r.Has(kRecordSize)) {
    const uint16_t itemId = r.U16();
    const uint16_t key2 = r.U16();
    const uint8_t kind = r.U8();
    const uint16_t tx = r.U16();
    const uint16_t ty = r.U16();
    int32_t slot = FirstFreeSlot();
    if (slot < 0) {
      // Freed slots are used up before Count grows. Count stops at 1999, which keeps the index
      // inside the array; the remaining records are dropped.
      if (Count > kGushMaxCount) break;
      slot = Count++;
    }
    auto& item = Slots[static_cast<size_t>(slot)];
    item = std::make_unique<TWyl_GushItem>();
    item->ItemId = itemId;
    item->SecondKey = key2;
    item->KindByte = kind;
    item->TargetX = tx;
    item->TargetY = ty;
    item->X = originX;
    item->Y = originY;
    item->Landed = 0;
    item->InUse = 1;
    item->Launch();
  }
}

void TWyl_GushItemMrg::TickAll() {
  int32_t free = 0;
  for (int32_t i = 0; i < Count; ++i) {
    TWyl_GushItem* item = Slots[static_cast<size_t>(i)].get();
    if (item == nullptr || item->InUse == 0) {
      ++free;
      continue;
    }
    item->Step();
    if (item->Landed == 0) continue;
    if (CurrentFight == nullptr && GroundItems != nullptr)
      GroundItems->AllocItem(item->ItemId, item->SecondKey, static_cast<uint16_t>(item->TargetX),
                             static_cast<uint16_t>(item->TargetY), item->KindByte);
    FreeSlot(i);
    ++free;
  }
  // Slots emptied by RemoveByKey count as free too, and a Count of 0 also passes this test.
  if (free < Count) return;
  if (BurstNpcMode == 1)
    if (Tgk_NPC* npc = BurstNpc()) npc->SetShown(0);
  // The manager goes with its last item; nothing of it is touched after.
  if (GushItems == this) FreeCurrent();
}

void TWyl_GushItemMrg::CollectForDrawing(int32_t viewLeft, int32_t viewTop) {
  if (MapView == nullptr) return;
  const int32_t kind = GroundSceneKind();
  int32_t margin;
  if (kind == 0)
    margin = 14;
  else if (kind == 1 || kind == 6 || kind == 8)
    margin = 18;
  else
    return;
  // Only the ground point is tested and passed on; Lift plays no part in it.
  const int32_t left = viewLeft - margin, top = viewTop - margin;
  const int32_t right = viewLeft + 800 + margin, bottom = viewTop + 540 + margin;
  for (int32_t i = 0; i < Count; ++i) {
    TWyl_GushItem* item = Slots[static_cast<size_t>(i)].get();
    if (item == nullptr || item->InUse == 0) continue;
    if (item->X < left || item->X > right || item->Y < top || item->Y > bottom) continue;
    MapView->AddToDrawList(item, Tgk_MapCtrl::DrawGushItem, 0, item->X, item->Y);
  }
}

int32_t TWyl_GushItemMrg::Find(uint16_t itemId, uint16_t key2, uint16_t x, uint16_t y, uint8_t extra) const {
  for (int32_t i = 0; i < Count; ++i) {
    const TWyl_GushItem* item = Slots[static_cast<size_t>(i)].get();
    if (item == nullptr || item->InUse == 0) continue;
    // Matches the landing point, not the current place. Of several identical items the lowest slot
    // wins, so RemoveByKey ends one per call.
    if (item->ItemId == itemId && item->SecondKey == key2 && item->TargetX == x && item->TargetY == y &&
        item->KindByte == extra)
      return i;
  }
  return -1;
}

bool TWyl_GushItemMrg::RemoveByKey(uint16_t itemId, uint16_t key2, uint16_t x, uint16_t y, uint8_t extra) {
  const int32_t slot = Find(itemId, key2, x, y, extra);
  if (slot < 0) return false;
  FreeSlot(slot);
  return true;
}

int32_t TWyl_GushItemMrg::FirstFreeSlot() const {
  for (int32_t i = 0; i < Count; ++i) {
    const TWyl_GushItem* item = Slots[static_cast<size_t>(i)].get();
    if (item == nullptr || item->InUse == 0) return i;
  }
  return -1;
}

void TWyl_GushItemMrg::FreeSlot(int32_t slot) {
  if (slot < 0 || slot >= kSlots) return;
  // The object stays allocated, so a pointer already in the draw list remains readable and Draw
  // returns on InUse 0.
  if (auto& item = Slots[static_cast<size_t>(slot)]) item->InUse = 0;
}

// Unlike FreeSlot this destroys the objects, so pointers listed for drawing become invalid.
void TWyl_GushItemMrg::FreeAll() {
  for (auto& item : Slots) item.reset();
  Count = 0;
}

int32_t TWyl_GushItemMrg::FlyingCount() const {
  int32_t n = 0;
  for (int32_t i = 0; i < Count; ++i)
    if (Slots[static_cast<size_t>(i)] && Slots[static_cast<size_t>(i)]->InUse != 0) ++n;
  return n;
}

void TWyl_GushItemMrg::FreeCurrent() {
  delete GushItems;
  GushItems = nullptr;
}
