#include "features/housing/tev_kdraw.h"

TTev_KDraw* HqLayout = nullptr;

void TTev_KDraw::ObjectsAtCell(int32_t row, int32_t column) {
  CellObjects.clear();
  const int32_t count = Buildings.ObjectCount < TTev_KBuildingNPC::MaxObjects ? Buildings.ObjectCount
                                                                               : TTev_KBuildingNPC::MaxObjects;
  for (int32_t i = 0; i < count; ++i) {
    const TTev_KBuildingNPC::Entry& e = Buildings.Objects[static_cast<size_t>(i)];
    if (e.Code == 0) continue;
    if (row <= e.Row && row > e.Row - e.Height && column <= e.Column && column > e.Column - e.Width)
      CellObjects.push_back(i);
  }
}
