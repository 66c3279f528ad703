#include "battle/bx_draw_layers.h"

#include <array>
#include <string>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "battle/bx_input.h"
#include "battle/bx_pictures.h"
#include "chars/mainrole.h"
#include "features/housing/tev_kdraw.h"
#include "res/gk_memsur.h"
#include "res/npc_table.h"

void DrawGateLayer(TBX&, TBX_Fight&) {}
void DrawGridCellObjects(TBX&, TBX_Fight&) {}
void DrawRemains(TBX&, TBX_Fight&) {}
void DrawGroundItemsOfKinds(TBX&, TBX_Fight&) {}
void DrawKind19CellSprites(TBX&, TBX_Fight&) {}
void DrawTimedCellEffects(TBX&, TBX_Fight&) {}
void DrawCellOverlays(TBX&, TBX_Fight&) {}
void DrawFighterStatus(TBX& screen, TBX_Fight&) { screen.DrawFighterStatus(); }
void AnimationTick(TBX& screen, TBX_Fight&) { screen.AnimationTick(); }
// The moving picture the battle screen owns is the fog of its special
// battle; the scene controller draws it right after this pass in the same
// frame, so drawing it here as well would draw it twice.
void DrawMovingPicture(TBX&, TBX_Fight&) {}
void DrawMarkerCell(TBX&, TBX_Fight&, int32_t) {}

int32_t HeadquartersPlacedCount() {
  return HqLayout != nullptr ? static_cast<int32_t>(HqLayout->Placed.size()) : 0;
}

void HeadquartersObjectPoint(int32_t index, int32_t& x, int32_t& y) {
  x = y = 0;
  if (HqLayout == nullptr || index < 0 || index >= static_cast<int32_t>(HqLayout->Placed.size())) return;
  x = HqLayout->Placed[static_cast<size_t>(index)].DepthX;
  y = HqLayout->Placed[static_cast<size_t>(index)].DepthY;
}

bool OwnIsTestCharacter() {
  return CurrentFight != nullptr && IsBattleTestCharacter(CurrentFight->People[0].CharId);
}

void FighterFootPoint(const TBX_Fight& fight, const Human& h, int32_t& x, int32_t& y) {
  // A fighter standing on a cell has its position 81 left of and 91 above
  // the cell's corner; the cell's centre lies 48 right and 16 down of that.
  x = h.PosX + fight.ViewX + 81 + 48;
  y = h.PosY + fight.ViewY + 91 + 16;
}
