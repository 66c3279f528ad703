#include "world/map/gk_bodymanager.h"

Tgk_BodyManager* GroundBodies = nullptr;

bool Tgk_BodyManager::AddBody(int32_t owner, uint16_t key, uint16_t secondKey, int32_t x, int32_t y) {
  if (Count >= Capacity) return false;
  Bodies.push_back(Body{owner, key, secondKey, x, y, 0});
  Count = static_cast<int32_t>(Bodies.size());
  return true;
}
