// The field objects of the draw list that belong to the sea battle and to the
// headquarters battles: the scene's ship structures of battle kind 8 with
// their stage rules, and the headquarters buildings with their ruins, tints
// and life bars.
#include <algorithm>

#include "battle/bx.h"
#include "battle/bx_draw_layers.h"
#include "battle/bx_fight.h"
#include "battle/bx_fighter_draw.h"
#include "battle/bx_pictures.h"
#include "battle/bx_placement.h"
#include "battle/rules/rules_siege.h"
#include "battle/rules/rules_structures.h"
#include "battle/rules/rules_zones.h"
#include "features/housing/tev_kdraw.h"
#include "features/ships/mir_ctrlboat.h"
#include "world/gk_scenectrl.h"

namespace {

// Draws the objects of the sea battle and the headquarters buildings, each picked by its number in
// the draw list. DrawSeaFieldObject goes from a scene element to its structure for state and tint,
// while DrawHeadquartersObject goes from a placed object of the layout to its battle object.
// DrawFallenObjects does more than draw: it advances the fall of each building by one step per
// pass and finally turns it into the ruin that DrawHeadquartersObject then shows.
bool ObjIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// The sea scene's stage: the element shows only while the own ship has not
// reached the stage that removes it (battles 990200 and 990300).
bool SeaCodeHidden(const TBX_Fight& f, int32_t code, int32_t stage) {
  const bool b200 = f.BattleNumber == 990200, b300 = f.BattleNumber == 990300;
  // Codes 8 and 9 depend on the special structure alone. The others test for an exact stage, so
  // code 6 is hidden at stage 3 but not at stage 4.
  switch (code) {
    case 8:
    case 9: return f.SpecialStructureDown != 0;
    case 6: return b200 && stage == 3;
    case 7: return b200 && stage == 4;
    case 18: return b200 && stage == 5;
    case 19: return b200 && stage == 6;
    case 25: return b200 && (stage == 5 || stage == 6);
    case 1:
    case 2: return b300 && stage == 2;
    default: return false;
  }
}

// Buildings drawn as NPC fighters, not as objects.
bool DrawnAsFighter(int32_t kind) {
  // 44008 is left out of both ranges and is therefore still drawn as an object.
  return ObjIn(kind, 44003, 44007) || ObjIn(kind, 44009, 44999) || ObjIn(kind, 41391, 41399);
}

// The ruin picture of a destroyed building, with its cell size.
const char* RuinPicture(int32_t kind, int32_t& w, int32_t& h) {
  if (kind == 45001) {
    w = 96;
    h = 48;
    return "t00920";
  }
  if (kind == 45023 || kind == 45024 || ObjIn(kind, 45026, 45028)) {
    w = 190;
    h = 97;
    return "t00921";
  }
  if (kind == 45025 || kind == 45029) {
    w = 190;
    h = 96;
    return "t00923";
  }
  // Any kind not named above gets this ruin, so the name and the size are set on every path.
  w = 108;
  h = 57;
  return "Break3";
}

}  // namespace

int32_t OwnShipStage() {
  // Integer division keeps the maps 9800 to 9899. Without a scene the stage is 0, which matches
  // none of the stages SeaCodeHidden tests for.
  if (GameScene == nullptr || GameScene->MapNumber / 100 != 98) return 0;
  return ShipPanelStage();
}

void DrawSeaFieldObject(TBX& screen, TBX_Fight& f, int32_t k) {
  if (k < 0 || k >= static_cast<int32_t>(screen.SceneElements.size())) return;
  const int32_t element = screen.SceneElements[static_cast<size_t>(k)].first;
  const int32_t code = screen.SceneElementOnField(element).Kind;
  int32_t tint = 0, state = 0;
  // An element without a large NPC slot keeps tint 0 and state 0, so it is still drawn as an
  // intact, unmarked object.
  if (element >= 0 && element < TBX_Fight::LargeNpcSlots) {
    BattleStructure& s = f.LargeNpcs[element];
    tint = s.Attackable != 0 ? 8 : s.Targeted != 0 ? 6 : 0;
    state = s.ActionState;
  }
  int32_t frame = 0;
  // Codes 100 to 199 stay visible in every state and show it by their frame: state 2 gives frame
  // 3, or frame 7 for code 107. Other codes use frame 0 and vanish at state 2.
  if (ObjIn(code, 100, 199)) {
    frame = code == 107 ? (state == 2 ? 7 : 6) : state + 1;
  } else {
    if (state == 2) return;
    if (code < 100 && SeaCodeHidden(f, code, OwnShipStage())) return;
  }
  BattleDraw().SceneElement(-f.ViewX - f.SceneOffsetX, -f.ViewY - f.SceneOffsetY, element, frame, tint);
}

void DrawHeadquartersObject(TBX& screen, TBX_Fight& f, int32_t k) {
  if (HqLayout == nullptr || k < 0 || k >= static_cast<int32_t>(HqLayout->Placed.size())) return;
  const int32_t index = HqLayout->Placed[static_cast<size_t>(k)].ObjectIndex;
  if (index < 0 || index >= TBX_Fight::ObjectSlots) return;
  const BattleObject& o = f.Objects[index];
  // The position is tested before the cell is looked up, so a row or column above 250 never
  // reaches the grid.
  if (DrawnAsFighter(o.Kind) || o.Row > 250 || o.Column > 250) return;
  const FieldGridCell& cell = f.Cell(o.Row, o.Column);
  // A ruin returns early and so gets neither a tint nor a life bar.
  if (o.Mode == 2) {
    int32_t w = 0, h = 0;
    const char* name = RuinPicture(o.Kind, w, h);
    BattleDraw().Picture(screen.Pictures.Get(name), name, 0, o.RuinFrame, 0, 0, w, h, cell.CellX,
                         cell.CellY - 20, 0, 0);
    return;
  }
  int32_t x = cell.CellX, y = cell.CellY + 20;
  if (o.Kind == 45019) x -= 80;
  else if (o.Kind == 45006) x -= 20;
  if (o.Kind == 45002) y += 50;
  const Human& own = f.Own();
  const int32_t mode = f.CommandState.OwnActionMode();
  const bool aiming = own.Arrived != 0 && (ObjIn(mode, 2, 6) || mode == 27) && o.TargetFlag != 0;
  // The first match wins: an attackable building keeps tint 8 even while it is aimed at or has
  // been hit.
  const int32_t tint = o.Attackable != 0 ? 8 : aiming ? 6 : o.HitFlag == 1 ? 10 : 0;
  BattleDraw().PlacedObject(x, y, k, o.Frame, tint);
  // Holding Ctrl shows the bars of buildings whose own flag is off, but the two exclusions below
  // still apply.
  if (o.BarShown == 0 && f.CtrlHeld == 0) return;
  if (battle_rules::IsInSafeZone(f, o.Row)) return;
  if (f.BattleKind == 5 && ObjIn(f.BattleNumber, 9606, 9613) && (o.Template == 42 || ObjIn(o.Template, 105, 154)))
    return;
  // The bar rises 16 for each height step, so a building of 3 steps has it 48 above y.
  BattleDraw().Gauge(35, 2, x + 48, y - 16 * o.HeightSteps, o.Strength);
}

void DrawObjectCells(TBX_Fight& f, int32_t index) {
  if (index < 0 || index >= TBX_Fight::ObjectSlots) return;
  const BattleObject& o = f.Objects[index];
  // The window is cut at the field's edges: an anchor in row 1 scans rows 0 to 4.
  const int32_t r0 = std::max(o.Row - 3, 0), r1 = std::min<int32_t>(o.Row + 3, f.GridExtent);
  const int32_t c0 = std::max(o.Column - 3, 0), c1 = std::min<int32_t>(o.Column + 3, f.GridExtent);
  for (int32_t r = r0; r <= r1; ++r)
    for (int32_t c = c0; c <= c1; ++c)
      if (battle_rules::IsObjectCell(f, index, r, c)) BattleDraw().ObjectCell(-f.ViewX, -f.ViewY, r, c);
}

void DrawFallenObjects(TBX&, TBX_Fight& f) {
  if ((f.BattleKind != 5 && f.BattleKind != 15) || HqLayout == nullptr) return;
  for (size_t k = 0; k < HqLayout->Placed.size(); ++k) {
    const int32_t index = HqLayout->Placed[k].ObjectIndex;
    if (index < 0 || index >= TBX_Fight::ObjectSlots) continue;
    BattleObject& o = f.Objects[index];
    // Only a building that is coming down and not yet a ruin takes part.
    if (o.ActionState != 2 || o.Mode != 0) continue;
    BattleDraw().PlacedObject(-f.ViewX, -f.ViewY, static_cast<int32_t>(k), o.Frame, 0);
    DrawObjectCells(f, index);
    // Counts the passes and stops at 255 so that the byte cannot wrap. Starting from 0, the fall
    // lasts 21 passes, as 20 still continues below.
    o.Switch = static_cast<uint8_t>(std::min(o.Switch + 1, 255));
    HqLayout->FallFrame = o.Switch;
    if (o.Switch <= 20) continue;
    // Only a building with no strength left becomes a ruin, and the layout is told as well so that
    // both records agree. One with strength left simply ends its fall.
    if (o.Strength < 1) {
      o.Mode = 2;
      HqLayout->Objects->SetObjectState(index, 2);
    }
    o.ActionState = 0;
  }
}
