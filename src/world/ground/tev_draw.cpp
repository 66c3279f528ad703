#include "world/ground/tev_draw.h"

#include <string>

TTev_Draw* GroundMap = nullptr;

void TTev_Draw::LoadMap(const std::string& map) { LoadedMap = std::stoi(map); }

void TTev_Draw::SnapToArrivalPoint(int32_t, int32_t& x, int32_t& y) const {
  x = ArrivalX;
  y = ArrivalY;
}
