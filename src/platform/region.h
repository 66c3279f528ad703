// Point tests of screen and map regions. A rectangle is tested with
// Rect::Contains (surface.h): left and top inside, right and bottom outside.
// A polygon region is filled by the non-zero winding rule, as a raster fill
// covers pixels: a pixel belongs to the region when its centre does, so a
// pixel on a left or top edge is inside and one on a right or bottom edge is
// outside.
#pragma once

#include <cstdint>
#include <span>

struct RegionPoint {
  int32_t X = 0;
  int32_t Y = 0;
};

// Whether the pixel (x, y) lies in the polygon through the corners (closed
// from the last back to the first). Fewer than three corners hold nothing.
bool PolygonContains(std::span<const RegionPoint> corners, int32_t x, int32_t y);
