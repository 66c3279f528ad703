#include "features/housing/tev_kdraw.h"

#include <random>

#include "battle/bx_fight.h"
#include "features/housing/building/building_cache.h"
#include "res/table_file.h"

TTev_KDraw* HqLayout = nullptr;

TTev_KDraw::TTev_KDraw() {
  std::minstd_rand random(0x7E5D);
  for (uint8_t& p : AnimPhases) p = static_cast<uint8_t>(random() % 100);
  if (table_file::Read("pic\\tev_Kbjs.pkb")) {
    std::string error;
    Templates.LoadFiles("pic\\tev_Kbjs.pkb", "pic\\tev_Kcbs.pkb", error);
  }
  Cache = std::make_unique<TKTev_CachePic>(*this);
}

TTev_KDraw::~TTev_KDraw() = default;

void TTev_KDraw::RebuildBlockMap() {
  BlockAll();
  const bool altar = LoadedMap >= 9606 && LoadedMap <= 9613;
  if (!altar) FreeRect(FloorRect);
  ApplyFixedCells(LoadedMap);
  if (CurrentFight == nullptr) ApplyPeaceCells(LoadedMap);
  // The table's entries: Column is A, Row is B, Width and Height the
  // extents along A and B. Every placed building blocks until the
  // headquarters engine gives each template its block kind.
  for (const TTev_KBuildingNPC::Entry& e : Buildings.Objects) {
    if (e.Code == 0) continue;
    BlockFootprint(e.Column, e.Row, e.Width > 0 ? e.Width : 1, e.Height > 0 ? e.Height : 1);
    if (e.Code == 76) SetCellBlocked(e.Column, e.Row - 2, 0);
    if (e.Code == 78)
      for (int32_t d = 0; d <= 3; ++d) SetCellBlocked(e.Column - d, e.Row - 2, 0);
  }
}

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
