#include "features/ships/mir_ammumanager.h"

#include "features/ships/mir_boat.h"

TMir_AmmuManager* ShotManager = nullptr;

int32_t TMir_AmmuManager::ThrowSector(int32_t direction, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  const int32_t angle = TMir_Boat::HeadingDegrees(direction, x0, y1, x1, y0);
  if (angle < 16 || angle > 345) return 0;
  return (angle - 16) / 30 + 1;
}
