#include "battle/bx_draw_layers.h"

#include <array>
#include <string>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "battle/bx_pictures.h"
#include "chars/mainrole.h"
#include "features/housing/tev_kdraw.h"
#include "res/gk_memsur.h"
#include "res/npc_table.h"

void DrawGateLayer(TBX&, TBX_Fight&) {}
void DrawCellMarks(TBX&, TBX_Fight&) {}
void DrawGridCellObjects(TBX&, TBX_Fight&) {}
void DrawRemains(TBX&, TBX_Fight&) {}
void DrawGroundItemsOfKinds(TBX&, TBX_Fight&) {}
void DrawKind19CellSprites(TBX&, TBX_Fight&) {}
void DrawTimedCellEffects(TBX&, TBX_Fight&) {}
void DrawCellOverlays(TBX&, TBX_Fight&) {}
void DrawFighterStatus(TBX&, TBX_Fight&) {}
void DrawFallenObjects(TBX&, TBX_Fight&) {}
void DrawGiantEffects(TBX&, TBX_Fight&) {}
void DrawHoveredCellAndInfo(TBX&, TBX_Fight&) {}
void AnimationTick(TBX&, TBX_Fight&) {}
void DrawMovingPicture(TBX&, TBX_Fight&) {}
void DrawMarkerCell(TBX&, TBX_Fight&, int32_t) {}
void DrawSeaFieldObject(TBX&, TBX_Fight&, int32_t) {}
void DrawHeadquartersObject(TBX&, TBX_Fight&, int32_t) {}

int32_t HeadquartersPlacedCount() {
  return HqLayout != nullptr ? static_cast<int32_t>(HqLayout->Placed.size()) : 0;
}

void HeadquartersObjectPoint(int32_t index, int32_t& x, int32_t& y) {
  x = y = 0;
  if (HqLayout == nullptr || index < 0 || index >= static_cast<int32_t>(HqLayout->Placed.size())) return;
  x = HqLayout->Placed[static_cast<size_t>(index)].DepthX;
  y = HqLayout->Placed[static_cast<size_t>(index)].DepthY;
}

bool OwnIsTestCharacter() { return false; }

void FighterFootPoint(const TBX_Fight& fight, const Human& h, int32_t& x, int32_t& y) {
  // A fighter standing on a cell has its position 81 left of and 91 above
  // the cell's corner; the cell's centre lies 48 right and 16 down of that.
  x = h.PosX + fight.ViewX + 81 + 48;
  y = h.PosY + fight.ViewY + 91 + 16;
}

void DrawFighterEntry(TBX& screen, TBX_Fight& fight, int32_t entry) {
  if (entry < 0 || entry >= static_cast<int32_t>(fight.DrawList.size())) return;
  const int32_t index = fight.DrawList[static_cast<size_t>(entry)].Id;
  if (index < 0 || index >= 2 * TBX_Fight::SlotCount) return;
  const Human& h = fight.DrawTable[index];
  if (h.InUse == 0 || h.NotDrawn != 0) return;
  int32_t x = 0, y = 0;
  FighterFootPoint(fight, h, x, y);
  if (!fight.PointOnScreen(x, y)) return;
  // The ring of the fighter's camp: camp 1 in the first cell, camp 2 in the
  // second, others in the third.
  if (TMyImage* chip = screen.Pictures.Get("Chip2"))
    chip->DrawCell(0, h.Camp == 1 ? 0 : (h.Camp == 2 ? 1 : 2), 0, 0, 96, 33, x - 48, y - 16, true, 0);
  if (SpriteEngine != nullptr && FramePic != nullptr && FramePic->Pixels != nullptr) {
    if (h.ListKind == 2) {
      // An NPC by its kind's sprite in the NPC table, standing.
      const uint16_t sprite = h.RosterIndex > 0 && h.RosterIndex < static_cast<int32_t>(kNpcTableSize)
                                  ? NpcTable[static_cast<size_t>(h.RosterIndex)].Figure()
                                  : 0;
      if (sprite != 0)
        SpriteEngine->DrawSprite(x, y, 0, 0, 1, 1, 0, 0, *FramePic, h.AnimFrame, h.Direction, 2, sprite, nullptr);
    } else {
      std::array<uint16_t, 3> worn{};
      SpriteEngine->DrawBattleFigure(x, y, 0, 0, 1, 1, 0, 0, *FramePic, worn, h.AnimFrame, h.Direction, 7,
                                     static_cast<uint8_t>(h.Figure), nullptr);
    }
  }
  const std::string name = h.ShortName.Str();
  DrawHudText(1, x - 4 * static_cast<int32_t>(name.size()), y - 100, name, 16, h.Camp == 1 ? 0xFFFF : 0xFFE0);
  DrawGauge(h.MaxLife, 2, x, y, h.Life);
}
