// The 60-degree tilt between the ground plane and the view: ships, shots,
// character leaps and the free-spot search share it.
#pragma once

struct Point3 {
  float X = 0;
  float Y = 0;
  float Z = 0;
};

// (x, 0.5 y + 0.866 z, -0.866 y + 0.5 z), each sum formed in double from
// single-precision products and stored as float.
Point3 ProjectToView(const Point3& p);
// The inverse on the ground plane: (x, 2 y, 0); only x and y are read.
Point3 UnprojectToGround(const Point3& p);
