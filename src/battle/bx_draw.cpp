// The battle draw pass: the layers of the battle screen in their fixed order,
// with fighters and field objects drawn together by depth in the middle.
#include <algorithm>
#include <numeric>
#include <utility>

#include "battle/bx.h"
#include "battle/bx_draw_layers.h"
#include "battle/bx_fight.h"
#include "battle/bx_occupancy.h"
#include "battle/bx_pictures.h"
#include "chars/mainrole.h"
#include "res/gk_memsur.h"
#include "world/map/vrn_scenehandle.h"

namespace {

// Draws one frame of the battle screen, back to front, so that each layer covers the ones before
// it. DrawSceneBelow collects the scene's tall elements and their count, BuildDrawList turns them
// or other field objects into draw entries and appends the fighters, and DrawDrawList paints the
// entries by rising depth. The steps share DrawList and DrawListCount in the fight and
// SceneElements in the screen, so they must run in that order within a frame. An entry id below
// 1000 is a fighter's slot; an object's id is 1000 plus its number.
bool IsKind(int32_t k, std::initializer_list<int32_t> kinds) {
  return std::find(kinds.begin(), kinds.end(), k) != kinds.end();
}

bool IsMarkerBattle(const TBX_Fight& f) {
  return f.BattleKind == 14 && (f.BattleNumber == 1736603 || f.BattleNumber == 1739700 || f.BattleNumber == 1739900);
}

// Kinds whose draw-list objects are the upper scene elements.
bool SceneElementKind(const TBX_Fight& f) {
  const int32_t k = f.BattleKind;
  // These numbers are ruled out before the kind is looked at, so kind 12 with number 9602 falls
  // through to the headquarters branch of BuildDrawList.
  if (f.BattleNumber >= 9601 && f.BattleNumber <= 9603) return false;
  return IsKind(k, {1, 3, 6, 7, 8, 10, 12, 13, 14, 29, 31, 32}) || (k >= 17 && k <= 27);
}

// Costs nothing unless a trace list is attached. The -1 defaults mark a step that concerns no
// single draw entry.
void Trace(TBX& screen, int32_t step, int32_t entry = -1, int32_t id = -1) {
  if (screen.DrawTrace != nullptr) screen.DrawTrace->push_back({step, entry, id});
}

// Step 1 of BuildDrawList and DrawDrawList: the object count of the
// headquarters kinds (any kind with a siege number among them) is the
// headquarters engine's count of placed objects.
void HeadquartersObjectCount(TBX_Fight& f) {
  if (IsSiegeTypeFight(f)) f.DrawListCount = HeadquartersPlacedCount();
  // Must come after the siege test, since it overrides whatever count that test has set.
  if (f.BattleKind == 13 && f.BattleNumber == 136) f.DrawListCount = 0;
}

}  // namespace

void TBX::DrawBattle() {
  if (CurrentFight == nullptr) return;
  TBX_Fight& f = *CurrentFight;
  // 1. The scene map under the battle, and its upper elements for the list.
  Trace(*this, 1);
  DrawSceneBelow();
  Trace(*this, 2);
  DrawGatePicture(*this, f);
  Trace(*this, 3);
  DrawCellMarks(*this, f);
  Trace(*this, 4);
  DrawCellObjects(*this, f);
  Trace(*this, 5);
  DrawRemains(*this, f);
  Trace(*this, 6);
  DrawGroundItems(*this, f);
  Trace(*this, 7);
  BuildDrawList();
  Trace(*this, 8);
  DrawCellSprites(*this, f);
  Trace(*this, 9);
  DrawCellEffects(*this, f);
  Trace(*this, 10);
  DrawDrawList();
  Trace(*this, 11);
  DrawCellOverlays(*this, f);
  Trace(*this, 12);
  ::DrawFighterStatus(*this, f);
  Trace(*this, 13);
  DrawFallenObjects(*this, f);
  DrawSceneAbove();
  Trace(*this, 14);
  DrawGiantEffects(*this, f);
  Trace(*this, 15);
  DrawHoveredCellAndInfo(*this, f);
  Trace(*this, 16);
  ::AnimationTick(*this, f);
  Trace(*this, 17);
  if (MovingPicOwned != 0) DrawMovingPicture(*this, f);
}

void TBX::DrawSceneBelow() {
  if (CurrentFight == nullptr) return;
  TBX_Fight& f = *CurrentFight;
  // Cleared before the map is tested, so a battle without a scene map ends up with an empty list
  // and a count of 0 and not with the elements of the last frame.
  SceneElements.clear();
  if (SceneMap != nullptr) {
    // The view offset is added to field coordinates to get screen points, so the map takes the
    // negated sum as its scroll position.
    const auto& tall = SceneMap->DrawGroundLayer(-(f.ViewX + f.SceneOffsetX), -(f.ViewY + f.SceneOffsetY));
    SceneElements.assign(tall.begin(), tall.end());
  }
  f.DrawListCount = static_cast<int32_t>(SceneElements.size());
}

void TBX::DrawSceneAbove() {
  if (CurrentFight == nullptr) return;
  TBX_Fight& f = *CurrentFight;
  if (SceneMap != nullptr && !IsKind(f.BattleKind, {5, 11, 13, 15}) && !(f.CtrlHeld != 0 && OwnIsTestCharacter()))
    SceneMap->DrawUpperLayers(-(f.ViewX + f.SceneOffsetX), -(f.ViewY + f.SceneOffsetY));
}

void TBX::BuildDrawList() {
  if (CurrentFight == nullptr) return;
  TBX_Fight& f = *CurrentFight;
  // Replaces the count left by DrawSceneBelow where the objects come from the headquarters layout.
  HeadquartersObjectCount(f);
  const int32_t k = f.BattleKind;
  const auto ensure = [&f](int32_t n) {
    if (static_cast<int32_t>(f.DrawList.size()) < n) f.DrawList.resize(static_cast<size_t>(n));
  };
  // One entry more than objects and fighters need, because SortedDrawOrder covers the indexes 0 to
  // n inclusive.
  ensure(f.DrawListCount + f.FighterLimit + 1);
  for (int32_t i = 0; i <= f.DrawListCount + f.FighterLimit && i < static_cast<int32_t>(f.DrawList.size()); ++i)
    f.DrawList[static_cast<size_t>(i)] = TBX_Fight::DrawEntry{};
  if (k == 4 || k == 9) {
    // These kinds drop the scene elements and count their own trees from 0, so a tree's id minus
    // 1000 is also its index in FieldObjects.
    f.DrawListCount = 0;
    f.FieldObjects.clear();
    for (int32_t r = 0; r <= f.GridExtent; ++r)
      for (int32_t c = 0; c <= f.GridExtent; ++c) {
        const FieldGridCell& cell = f.Cell(r, c);
        // The trees (field objects of type 2) stand among the fighters.
        if (std::as_const(f).Walk(r, c).Walkable == 0 || cell.GroundKind != 2) continue;
        f.FieldObjects.push_back({cell.CellX, cell.CellY, cell.GroundVariant, cell.GroundKind});
        // Grow the list before taking the reference below: a resize may move the entries and leave
        // an earlier reference dangling.
        ensure(f.DrawListCount + f.FighterLimit + 1);
        auto& e = f.DrawList[static_cast<size_t>(f.DrawListCount)];
        e.X = cell.CellX;
        // Depth is a screen y: the larger it is, the later the entry is painted and the nearer it
        // looks.
        e.Depth = cell.CellY + 16;
        e.Id = 1000 + f.DrawListCount;
        ++f.DrawListCount;
      }
  } else if (SceneElementKind(f)) {
    // The count may come from the headquarters layout by now, so it is cut to the elements that
    // really exist before they are indexed.
    const int32_t n = std::min<int32_t>(f.DrawListCount, static_cast<int32_t>(SceneElements.size()));
    f.DrawListCount = n;
    for (int32_t i = 0; i < n; ++i) {
      auto& e = f.DrawList[static_cast<size_t>(i)];
      e.X = SceneElements[static_cast<size_t>(i)].first + f.ViewX;
      e.Depth = SceneElements[static_cast<size_t>(i)].second + f.ViewY + f.SceneOffsetY;
      e.Id = 1000 + i;
    }
    if (IsMarkerBattle(f)) {
      f.FieldObjects.clear();
      for (int32_t r = 0; r <= f.GridExtent; ++r)
        for (int32_t c = 0; c <= f.GridExtent; ++c) {
          const FieldGridCell& cell = f.Cell(r, c);
          // Only a marker in use: the list's cleared records lie at (0, 0).
          const int32_t m = FindMarker(f, 1, c, r);
          if (m < 0 || f.MarkerLists[0][m].InUse == 0) continue;
          // The last two values are the cell's column and row here, where the tree branch stores
          // the ground variant and kind.
          f.FieldObjects.push_back({cell.CellX, cell.CellY, static_cast<uint8_t>(c), static_cast<uint8_t>(r)});
          ensure(f.DrawListCount + f.FighterLimit + 1);
          auto& e = f.DrawList[static_cast<size_t>(f.DrawListCount)];
          e.X = cell.CellX;
          e.Depth = cell.CellY + 24;
          e.Id = 1000 + f.DrawListCount;
          ++f.DrawListCount;
        }
    }
  } else if (IsKind(k, {5, 11, 12, 13, 15})) {
    for (int32_t i = 0; i < f.DrawListCount; ++i) {
      auto& e = f.DrawList[static_cast<size_t>(i)];
      HeadquartersObjectPoint(i, e.X, e.Depth);
      e.X += f.ViewX;
      e.Depth += f.ViewY;
      e.Id = 1000 + i;
    }
  }
  ensure(f.DrawListCount + f.FighterLimit + 1);
  // The lift takes a fighter's PosY, which lies above the figure's feet, down to a line comparable
  // with the object depths. With lift 143 and ViewY 0, PosY 200 gives depth 343: an object at 343
  // is painted before the fighter, one at 344 after.
  int32_t lift = 143;
  if (k == 4 || k == 9) lift = 100;
  else if (IsKind(k, {5, 11, 13, 15}) || (k == 12 && f.BattleNumber >= 9601 && f.BattleNumber <= 9603)) lift = 90;
  for (int32_t i = 0; i < f.FighterLimit; ++i) {
    // Fighters follow the last object, so an index below DrawListCount is an object and the rest
    // are fighters.
    auto& e = f.DrawList[static_cast<size_t>(f.DrawListCount + i)];
    const Human& h = f.DrawTable[i];
    e.X = h.PosX + f.ViewX;
    e.Depth = h.PosY + f.ViewY + lift;
    e.Id = i;
  }
}

// Returns indexes into the list, which must hold at least n + 1 entries. Depths 300, 250, 300 with
// n = 2 give the order 1, 0, 2.
std::vector<int32_t> SortedDrawOrder(const std::vector<TBX_Fight::DrawEntry>& list, int32_t n) {
  std::vector<int32_t> order(static_cast<size_t>(n + 1));
  std::iota(order.begin(), order.end(), 0);
  // A stable sort by depth gives the bubble sort's order: equal depths keep
  // their list order (objects before fighters).
  std::stable_sort(order.begin(), order.end(), [&list](int32_t a, int32_t b) {
    return list[static_cast<size_t>(a)].Depth < list[static_cast<size_t>(b)].Depth;
  });
  return order;
}

void TBX::DrawDrawList() {
  if (CurrentFight == nullptr) return;
  TBX_Fight& f = *CurrentFight;
  HeadquartersObjectCount(f);
  const int32_t n = f.DrawListCount + f.FighterLimit;
  if (static_cast<int32_t>(f.DrawList.size()) < n + 1) f.DrawList.resize(static_cast<size_t>(n + 1));
  for (int32_t index : SortedDrawOrder(f.DrawList, n)) {
    const int32_t id = f.DrawList[static_cast<size_t>(index)].Id;
    if (id < 0) continue;
    Trace(*this, 10, index, id);
    // In the marker battles the position in the list decides, not the id, so this test has to come
    // before the id tests.
    if (IsMarkerBattle(f) && index < f.DrawListCount)
      DrawMarkerCell(*this, f, index);
    else if (id < 1000)
      DrawFighterEntry(*this, f, index);
    else
      DrawFieldObject(index);
  }
}

void TBX::DrawFieldObject(int32_t entry) {
  if (CurrentFight == nullptr) return;
  TBX_Fight& f = *CurrentFight;
  // The same condition hides the upper scene layers in DrawSceneAbove, so a test character holding
  // Ctrl sees the field without either.
  if (f.CtrlHeld != 0 && OwnIsTestCharacter()) return;
  if (entry < 0 || entry >= static_cast<int32_t>(f.DrawList.size())) return;
  const int32_t k = f.DrawList[static_cast<size_t>(entry)].Id - 1000;
  if (k < 0) return;
  const int32_t kind = f.BattleKind;
  if (kind == 4 || kind == 9) {
    if (k >= static_cast<int32_t>(f.FieldObjects.size())) return;
    const TBX_Fight::FieldObject& o = f.FieldObjects[static_cast<size_t>(k)];
    if (o.Type != 2) return;
    TMyImage* tree = Pictures.Get("T010");
    TMyImage* obj = Pictures.Get("Obj0");
    // Styles 0 to 3 draw the tree, and style 3 adds a second picture at its foot, frame 0 or 3 by
    // a table value looked up from the object's own data. Style 4 draws only the variant's frame
    // from Obj0; other styles draw nothing.
    if (f.ObjectStyle >= 0 && f.ObjectStyle <= 3) {
      if (tree != nullptr) tree->DrawCell(0, 0, 0, 0, 366, 353, o.X - 133, o.Y - 331, true, 0);
      if (f.ObjectStyle == 3 && obj != nullptr)
        obj->DrawCell(0, f.RandomFromTable(o.Frame + o.Type, 2) != 0 ? 3 : 0, 0, 350, 150, 100, o.X - 25, o.Y - 38,
                      true, 0);
    } else if (f.ObjectStyle == 4 && obj != nullptr) {
      obj->DrawCell(0, o.Frame, 0, 650, 100, 200, o.X - 2, o.Y - 175, true, 0);
    }
    return;
  }
  // Kinds 8 and 13 also count as scene element kinds when the list is built, but their objects
  // have drawing routines of their own further down.
  if (SceneElementKind(f) && kind != 8 && kind != 13) {
    if (SceneMap == nullptr || k >= static_cast<int32_t>(SceneElements.size())) return;
    SceneMap->DrawLayer3Element(-f.ViewX - f.SceneOffsetX, -f.ViewY - f.SceneOffsetY,
                                SceneElements[static_cast<size_t>(k)].first, 0, 0);
    return;
  }
  if (kind == 8) {
    DrawSeaFieldObject(*this, f, k);
    return;
  }
  if (IsSiegeTypeFight(f)) DrawHeadquartersObject(*this, f, k);
}
