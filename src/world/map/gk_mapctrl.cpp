#include "world/map/gk_mapctrl.h"

#include <algorithm>

#include "world/ground/tev_draw.h"

Tgk_MapCtrl* MapView = nullptr;

void Tgk_MapCtrl::AddToDrawList(const void* object, int32_t kind, int32_t element, int32_t x, int32_t y) {
  if (DrawCount >= DrawListCapacity) return;
  const DrawEntry e{x, y, object, kind, element};
  auto before = [](const DrawEntry& a, const DrawEntry& b) { return a.Y < b.Y || (a.Y == b.Y && a.X < b.X); };
  auto* list = DrawList.data();
  int32_t at = 0;
  if (DrawCount == 0) {
    at = 0;
  } else if (before(e, list[0])) {
    at = 0;
  } else if (before(list[DrawCount - 1], e)) {
    at = DrawCount;
  } else {
    int32_t low = 0, high = DrawCount - 1;
    while (low < high - 1) {
      const int32_t mid = (low + high) / 2;
      if (before(list[mid], e))
        low = mid;
      else
        high = mid;
    }
    at = low + 1;
  }
  std::move_backward(list + at, list + DrawCount, list + DrawCount + 1);
  list[at] = e;
  ++DrawCount;
}

void Tgk_MapCtrl::SnapToWalkableCell(int32_t& x, int32_t& y) const {
  static constexpr int8_t kSteps[28][2] = {
      {1, 0},  {0, -1},  {-1, 0}, {0, 1},  {1, 1},   {1, -1}, {-1, 1}, {-1, -1}, {2, 0},  {0, -2},
      {-2, 0}, {0, 2},   {2, 1},  {2, -1}, {1, -2},  {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}, {1, 2},
      {2, 2},  {2, -2},  {-2, 2}, {-2, -2}, {3, 0},  {0, -3}, {-3, 0}, {0, 3}};
  if (GroundMap == nullptr) return;
  const int32_t cx = x / 16, cy = y / 16;
  if (!GroundMap->IsBlocked(cx, cy)) return;
  for (const auto& s : kSteps) {
    if (GroundMap->IsBlocked(cx + s[0], cy + s[1])) continue;
    x = (cx + s[0]) * 16 + 8;
    y = (cy + s[1]) * 16 + 8;
    return;
  }
}
