#include "platform/region.h"

bool PolygonContains(std::span<const RegionPoint> corners, int32_t x, int32_t y) {
  if (corners.size() < 3) return false;
  // The pixel centre, doubled so that every coordinate stays an integer.
  const int64_t px = 2 * static_cast<int64_t>(x) + 1, py = 2 * static_cast<int64_t>(y) + 1;
  int winding = 0;
  for (size_t i = 0; i < corners.size(); ++i) {
    const RegionPoint& a = corners[i];
    const RegionPoint& b = corners[(i + 1) % corners.size()];
    const int64_t ax = 2 * static_cast<int64_t>(a.X), ay = 2 * static_cast<int64_t>(a.Y);
    const int64_t bx = 2 * static_cast<int64_t>(b.X), by = 2 * static_cast<int64_t>(b.Y);
    // The side of the centre against the edge a->b (py is odd, the corners
    // even, so the centre never lies on a horizontal through a corner).
    const int64_t cross = (bx - ax) * (py - ay) - (px - ax) * (by - ay);
    if (ay <= py) {
      if (by > py && cross > 0) ++winding;
    } else if (by <= py && cross < 0) {
      --winding;
    }
  }
  return winding != 0;
}
