#include "features/housing/qel_homehandle.h"

Tqel_homeHandle* HouseState = nullptr;

uint16_t Tqel_homeHandle::InteriorMapOf(int32_t map, int32_t plot) {
  const int32_t p = plot < 1 || plot > 23 ? 1 : plot;
  int32_t base = 0;
  if (map >= 21000 && map <= 21009) base = 23000 + 100 * (map - 21000);
  if (map >= 22000 && map <= 22006) base = 24000 + 100 * (map - 22000);
  return static_cast<uint16_t>(base + 2 * p - 1);
}

const Tqel_homeHandle::AddressRow* Tqel_homeHandle::FindAddress(int32_t map, int32_t plot) const {
  for (const AddressRow& r : AddressTable)
    if (r.Map == map && r.Plot == plot) return &r;
  return nullptr;
}

void Tqel_homeHandle::LocatePlots() {
  for (Rqel_EmptySpace& h : HouseList) {
    const AddressRow* row = FindAddress(h.MapNumber, h.Plot);
    if (row == nullptr) continue;
    h.AreaLeft = row->Left;
    h.AreaTop = row->Top;
    h.AreaRight = row->Right;
    h.AreaBottom = row->Bottom;
  }
}

void Tqel_homeHandle::PlaceNameLabels() {
  for (Rqel_EmptySpace& h : HouseList) {
    h.LabelX = (h.AreaLeft + h.AreaRight) / 2;
    h.LabelY = h.AreaTop - 16;
  }
}

int32_t Tqel_homeHandle::SelectHouseOfMap(int32_t map) {
  for (size_t i = 0; i < HouseList.size(); ++i) {
    const Rqel_EmptySpace& h = HouseList[i];
    if (h.FloorMaps[0] != map && h.FloorMaps[1] != map) continue;
    CurrentHouse = static_cast<int32_t>(i);
    CurrentOwnerId = h.OwnerId;
    CurrentTenantId = h.TenantId;
    CurrentDoor2 = h.Door2;
    break;
  }
  const auto it = HouseKinds.find(map);
  return it == HouseKinds.end() ? 0 : it->second;
}
