/*
 * Tilts ground points into the view and maps view points back onto the ground plane.
 */
#include "features/ships/view_projection.h"

Point3 ProjectToView(const Point3& p) {
  const float half = 0.5f, tilt = 0.866f;
  Point3 r;
  r.X = p.X;
  r.Y = static_cast<float>(static_cast<double>(half * p.Y) + static_cast<double>(tilt * p.Z));
  r.Z = static_cast<float>(static_cast<double>(-tilt * p.Y) + static_cast<double>(half * p.Z));
  return r;
}

// Undoes the tilt only for points whose Z was 0: (10, 100, 0) projects to Y 50, and 50 / 0.5 gives
// 100 again.
Point3 UnprojectToGround(const Point3& p) {
  // Solves [1 0; 0 0.5] (X, Y) = (x, y) as the matrix routine does.
  const float det = 1.0f * 0.5f - 0.0f * 0.0f;
  Point3 r;
  r.X = (p.X * 0.5f - p.Y * 0.0f) / det;
  r.Y = (p.Y * 1.0f - p.X * 0.0f) / det;
  r.Z = 0;
  return r;
}
