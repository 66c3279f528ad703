#include "features/ships/mir_boatmanager.h"

#include <algorithm>

#include "requests/gk_msgsender.h"
#include "world/map/gk_mapctrl.h"

TMir_BoatManager* SeaShips = nullptr;

namespace {

int32_t RecordId(const std::string& r) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4 && i < r.size(); ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(r[i])) << (8 * i);
  return static_cast<int32_t>(v);
}

int32_t RecordWord(const std::string& r, size_t at) {
  return static_cast<uint8_t>(r[at]) | static_cast<uint8_t>(r[at + 1]) << 8;
}

}  // namespace

void TMir_BoatManager::FreeOthers() {
  std::vector<ShipRecord> kept;
  for (auto& s : Ships)
    if (s.Id == CurrentShip && s.Id != 0) kept.push_back(s);
  Ships.swap(kept);
  NpcShips.clear();
}

void TMir_BoatManager::SendWalkTarget(int32_t x, int32_t y) {
  if (OnBoardMode != 0 && GameSender != nullptr) GameSender->SendDeckWalkTarget(x, y);
}

int32_t TMir_BoatManager::IndexOfShip(int32_t id) const {
  for (size_t i = 0; i < Ships.size(); ++i)
    if (Ships[i].Id == id) return static_cast<int32_t>(i);
  return -1;
}

TMir_BoatManager::ShipRecord* TMir_BoatManager::FindShip(int32_t id) {
  const int32_t i = IndexOfShip(id);
  return i < 0 ? nullptr : &Ships[static_cast<size_t>(i)];
}

bool TMir_BoatManager::AddShip(int32_t id, uint8_t kind, const std::string& name, int32_t x, int32_t y,
                               int32_t durability, int32_t maxDurability) {
  ShipRecord* s = FindShip(id);
  if (s == nullptr) {
    if (Ships.size() >= PlayerShipSlots) return false;
    Ships.push_back(ShipRecord{});
    s = &Ships.back();
  }
  s->Id = id;
  s->Kind = kind;
  s->Name = name;
  s->X = x;
  s->Y = y;
  s->Leaving = false;
  UpdateDamageState(*s, durability, maxDurability);
  if (id == CurrentShip) {
    ShipX = x;
    ShipY = y;
  }
  return true;
}

void TMir_BoatManager::RemoveShip(int32_t id) {
  Ships.erase(std::remove_if(Ships.begin(), Ships.end(), [id](const ShipRecord& s) { return s.Id == id; }),
              Ships.end());
}

void TMir_BoatManager::UpdateDamageState(ShipRecord& ship, int32_t durability, int32_t maxDurability) {
  ship.Durability = durability;
  ship.MaxDurability = maxDurability;
  if (durability < 0)
    ship.DamageState = 3;
  else if (maxDurability <= 0 || durability * 3 >= maxDurability * 2)
    ship.DamageState = 0;
  else if (durability * 3 >= maxDurability)
    ship.DamageState = 1;
  else
    ship.DamageState = 2;
}

void TMir_BoatManager::SetDurability(int32_t id, int32_t durability) {
  if (ShipRecord* s = FindShip(id)) UpdateDamageState(*s, durability, s->MaxDurability);
}

void TMir_BoatManager::SetShipFlag(int32_t id, uint8_t flag) {
  if (ShipRecord* s = FindShip(id)) s->Flag = flag == 1 ? 1 : 0;
}

void TMir_BoatManager::ShipLeaves(int32_t id, int32_t x, int32_t y) {
  if (ShipRecord* s = FindShip(id)) {
    s->X = x;
    s->Y = y;
    s->Leaving = true;
  }
  for (auto& n : NpcShips)
    if (n.Id == id) n.Leaving = true;
}

bool TMir_BoatManager::MoveShip(const std::string& record) {
  if (record.size() < 14) return false;
  const int32_t id = RecordId(record);
  const int32_t x = RecordWord(record, 4) - 30000, y = RecordWord(record, 6) - 30000;
  if (ShipRecord* s = FindShip(id)) {
    s->X = x;
    s->Y = y;
    if (id == CurrentShip) {
      ShipX = x;
      ShipY = y;
    }
  }
  return true;
}

bool TMir_BoatManager::AddNpcShip(const std::string& record) {
  if (record.size() < 14) return false;
  const int32_t id = RecordId(record);
  for (auto& n : NpcShips)
    if (n.Id == id) {
      n.Record = record;
      return true;
    }
  if (NpcShips.size() >= NpcShipSlots) return false;
  NpcShips.push_back(NpcShipRecord{id, record, 0, 0, false});
  return true;
}

void TMir_BoatManager::ReadNpcShipEntry(const std::string& record) {
  if (NpcShipEntries.size() < NpcShipSlots) NpcShipEntries.push_back(record);
}

void TMir_BoatManager::SetNpcShipValue(int32_t id, int32_t value) {
  for (auto& n : NpcShips)
    if (n.Id == id) {
      n.Value = value;
      if (!n.Leaving) n.State = 1;
    }
}

void TMir_BoatManager::FireShot(int32_t ship, int32_t x, int32_t y, int32_t shotId, uint8_t a, uint8_t b,
                                bool released, uint8_t c) {
  if (Shots.size() >= 64) Shots.erase(Shots.begin());
  Shots.push_back(Shot{ship, x, y, shotId, a, b, c, released});
}

void TMir_BoatManager::HitShip(int32_t, uint8_t, int32_t, int32_t, int32_t, uint8_t) { ++Hits; }

void TMir_BoatManager::ShowEffect(int32_t id, uint8_t kind, uint8_t, int32_t x, int32_t y) {
  if (Effects.size() >= 64) Effects.erase(Effects.begin());
  Effects.push_back(Effect{id, kind, x, y});
}

bool TMir_BoatManager::IsNearView(int32_t x, int32_t y) {
  const int32_t cx = MapView != nullptr ? MapView->OriginX : 0, cy = MapView != nullptr ? MapView->OriginY : 0;
  return x >= cx - 800 && x <= cx + 1200 && y >= cy - 600 && y <= cy + 600;
}
