// The map view's frame: the depth-sorted draw list, the frame of every scene
// kind, and the overlay passes above it.
#include <algorithm>
#include <charconv>

#include "chars/gk_man.h"
#include "chars/gk_npcmanager.h"
#include "chars/gk_hunter.h"
#include "chars/gk_huntermanager.h"
#include "chars/gk_npc.h"
#include "chars/gk_role.h"
#include "chars/vy_airlightmanager.h"
#include "features/dov_kdraw.h"
#include "features/family/mir_childmanager.h"
#include "features/orgs/zel_seazoneedit.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "features/housing/tev_kdraw.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/mir_cartmanager.h"
#include "features/ships/mir_ctrlboat.h"
#include "features/ships/sea_objects.h"
#include "stage/gk_gameset.h"
#include "windows/gk_commandform.h"
#include "windows/gk_controlform.h"
#include "features/events/mir_letcashgift.h"
#include "features/fireworks/particlesystem.h"
#include "ui/gk_cursor.h"
#include "world/gk_scenectrl.h"
#include "world/ground/tev_draw.h"
#include "world/map/gk_bodymanager.h"
#include "world/map/gk_gditemmanager.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/vrn_scenehandle.h"
#include "world/overlays/qel_wishlight.h"
#include "features/events/mir_guesslighthandler.h"
#include "world/overlays/wyl_gushitemmrg.h"

namespace {

// The special options of the per-character settings the frame honours.
constexpr int kShowAllNamesOption = 5;
// Read in two places that must agree: the depth pass leaves corpses out while this option is on,
// and CorpsesOnTop draws them instead.
constexpr int kCorpsesOnTopOption = 6;
constexpr int kLightLayerOption = 13;

bool FrameOptionOn(int option) { return GameSettings != nullptr && GameSettings->SpecialOptions[static_cast<size_t>(option)] != 0; }
bool FrameCtrlHeld() { return ControlBar != nullptr && ControlBar->CtrlHeld != 0; }

// Valid for kinds 0 to 31, which the 18 draw kinds fit; DepthPass checks the range before it
// shifts.
constexpr uint32_t KindBit(int32_t kind) { return uint32_t{1} << kind; }

// The classes each scene kind's depth pass draws.
constexpr uint32_t kGroundMapKinds =
    KindBit(Tgk_MapCtrl::DrawCharacter) | KindBit(Tgk_MapCtrl::DrawChild) | KindBit(Tgk_MapCtrl::DrawNpc) |
    KindBit(Tgk_MapCtrl::DrawCreature) | KindBit(Tgk_MapCtrl::DrawCart) | KindBit(Tgk_MapCtrl::DrawPet) |
    KindBit(Tgk_MapCtrl::DrawHorse) | KindBit(Tgk_MapCtrl::DrawCarriage) | KindBit(Tgk_MapCtrl::DrawGroundItem) |
    KindBit(Tgk_MapCtrl::DrawGushItem) | KindBit(Tgk_MapCtrl::DrawCorpse) | KindBit(Tgk_MapCtrl::DrawShip) |
    KindBit(Tgk_MapCtrl::DrawNpcShip) | KindBit(Tgk_MapCtrl::DrawWorldObject) |
    KindBit(Tgk_MapCtrl::DrawSeaZoneFacility) | KindBit(Tgk_MapCtrl::DrawGuessLight);
// Scene maps: no mounts, carriages, ships or sea-zone facilities.
constexpr uint32_t kSceneMapKinds =
    KindBit(Tgk_MapCtrl::DrawCharacter) | KindBit(Tgk_MapCtrl::DrawChild) | KindBit(Tgk_MapCtrl::DrawNpc) |
    KindBit(Tgk_MapCtrl::DrawCreature) | KindBit(Tgk_MapCtrl::DrawCart) | KindBit(Tgk_MapCtrl::DrawPet) |
    KindBit(Tgk_MapCtrl::DrawGroundItem) | KindBit(Tgk_MapCtrl::DrawGushItem) | KindBit(Tgk_MapCtrl::DrawCorpse) |
    KindBit(Tgk_MapCtrl::DrawWorldObject) | KindBit(Tgk_MapCtrl::DrawGuessLight) |
    KindBit(Tgk_MapCtrl::DrawWishLight);
// An entry whose kind is not in the mask stays in the list but is skipped by the depth pass, so a
// new drawable kind needs a bit in these masks as well as a case in DrawEntryObject.
constexpr uint32_t kLayoutKinds = KindBit(Tgk_MapCtrl::DrawCharacter) | KindBit(Tgk_MapCtrl::DrawChild) |
                                  KindBit(Tgk_MapCtrl::DrawCart) | KindBit(Tgk_MapCtrl::DrawPet) |
                                  KindBit(Tgk_MapCtrl::DrawGroundItem) | KindBit(Tgk_MapCtrl::DrawGushItem) |
                                  KindBit(Tgk_MapCtrl::DrawCorpse);
constexpr uint32_t kVehicleKinds = KindBit(Tgk_MapCtrl::DrawCharacter) | KindBit(Tgk_MapCtrl::DrawChild);

}  // namespace

// The order of the tests matters: 107 has to come before the range 100 to 199, or it would get 1
// instead of 6. Type 25 outside deck modes 3 and 4 falls through to the default and is shown with
// 0.
int32_t Tgk_MapCtrl::DeckElementMode(int32_t t, int32_t deckMode) {
  if (t == 25 && (deckMode == 3 || deckMode == 4)) return -1;
  if (t == 107) return 6;
  if (t >= 100 && t <= 199) return 1;
  if (t >= 200 && t <= 299) return 0;
  if (t >= 300) return -1;
  // These types are tied to one deck mode each: 18 gives 0 in mode 5 and -1 in the others. With
  // deck mode 0, which DrawDeckScene uses when there is no ship panel, all of them are hidden.
  switch (t) {
    case 6: return deckMode == 3 ? 0 : -1;
    case 7: return deckMode == 4 ? 0 : -1;
    case 18: return deckMode == 5 ? 0 : -1;
    case 19: return deckMode == 6 ? 0 : -1;
    case 1:
    case 2: return deckMode == 2 ? 0 : -1;
    default: return 0;
  }
}

void Tgk_MapCtrl::AddToDrawList(void* object, int32_t kind, int32_t element, int32_t x, int32_t y) {
  // This also keeps the shift below inside the array, since it writes one place past the last
  // entry.
  if (DrawCount >= DrawListCapacity) return;
  const DrawEntry e{x, y, object, kind, element};
  // Unsorted until CloseDrawBatch runs. The capacity test above holds here too, so the entries
  // that arrive last are the ones dropped.
  if (batchFrom_ >= 0) {
    DrawList[static_cast<size_t>(DrawCount++)] = e;
    return;
  }
  // Has to give the same order as DepthKey, or a batch and single adds would sort differently.
  auto before = [](const DrawEntry& a, const DrawEntry& b) { return a.Y < b.Y || (a.Y == b.Y && a.X < b.X); };
  auto* list = DrawList.data();
  int32_t at = 0;
  // Strictly smaller only: an entry equal to the first one fails this test and lands behind it.
  if (DrawCount == 0 || before(e, list[0])) {
    at = 0;
  } else if (before(list[DrawCount - 1], e)) {
    at = DrawCount;
  } else {
    // Here the entry is neither before the first nor behind the last. list[high] is never before
    // it, and list[low] is before it unless low is 0. With equal X, Y values 10, 20, 20, 30 and a
    // new 20, mid 1 is not before it, high becomes 1, and the entry goes to place 1, ahead of both
    // 20s. A new 10 ends at place 1 as well, behind the first entry.
    int32_t low = 0, high = DrawCount - 1;
    while (low < high - 1) {
      const int32_t mid = (low + high) / 2;
      if (before(list[mid], e))
        low = mid;
      else
        high = mid;
    }
    at = low + 1;
  }
  std::move_backward(list + at, list + DrawCount, list + DrawCount + 1);
  list[at] = e;
  ++DrawCount;
}

namespace {

// The depth order's key: Y, then X, as one signed number.
int64_t DepthKey(const Tgk_MapCtrl::DrawEntry& e) {
  // Flipping the sign bit of X makes unsigned order match signed order: -1 becomes 0x7FFFFFFF and
  // 0 becomes 0x80000000. X fills the low 32 bits and so only decides between entries of equal Y.
  return static_cast<int64_t>(e.Y) * 4294967296LL + static_cast<int64_t>(static_cast<uint32_t>(e.X) ^ 0x80000000u);
}

// An entry's place among those of equal key, as inserting one by one gives
// it: an entry goes in front of the entries of its key, except that one
// equal to the list's first entry goes just behind that one. So the first
// entry of the list when the batch began ranks (1, 0) and the others behind
// it (3, their place); of the appended ones, one that became the first
// ranks (1, 0), one put just behind the first (2, -its turn) and any other
// (0, -its turn): later ones in front.
struct Placed {
  int64_t key;
  int32_t rank, order, from;
};
// No two entries tie on all three fields, so std::sort, which is not stable, still gives one fixed
// result.
bool PlacedBefore(const Placed& a, const Placed& b) {
  if (a.key != b.key) return a.key < b.key;
  if (a.rank != b.rank) return a.rank < b.rank;
  return a.order < b.order;
}

}  // namespace

// Entries 0 to n - 1 are the sorted list from before the batch; the rest came in call order. Only
// the rest is sorted, then both parts are merged. Three equal entries A, B and C put into an empty
// list rank (1, 0), (2, -1) and (2, -2), which gives A, C, B, just as single adds do.
void Tgk_MapCtrl::CloseDrawBatch() {
  const int32_t n = batchFrom_, count = DrawCount;
  // Reset before the early return, so that a batch without entries ends too.
  batchFrom_ = -1;
  if (count == n) return;
  std::vector<Placed> added;
  added.reserve(static_cast<size_t>(count - n));
  bool hasFirst = n > 0;
  // Tracks the key at the head of the list as each single add would have left it.
  int64_t first = hasFirst ? DepthKey(DrawList[0]) : 0;
  for (int32_t j = n; j < count; ++j) {
    const int64_t k = DepthKey(DrawList[static_cast<size_t>(j)]);
    // A strictly smaller key takes the head. With the list's head at 10, adding 5 and then another
    // 10 ranks that 10 as 0, in front of the old one, since 5 is the head by then.
    if (!hasFirst || k < first) {
      added.push_back({k, 1, 0, j});
      hasFirst = true;
      first = k;
    } else {
      added.push_back({k, k == first ? 2 : 0, -(j - n), j});
    }
  }
  std::sort(added.begin(), added.end(), PlacedBefore);
  std::vector<DrawEntry> merged;
  merged.reserve(static_cast<size_t>(count));
  size_t a = 0;
  for (int32_t i = 0; i < n; ++i) {
    // Old entries behind the head get rank 3, so appended entries of equal key go in front of
    // them; the index as order keeps them in their old sequence.
    const Placed kept{DepthKey(DrawList[static_cast<size_t>(i)]), i == 0 ? 1 : 3, i, i};
    while (a < added.size() && PlacedBefore(added[a], kept)) merged.push_back(DrawList[static_cast<size_t>(added[a++].from)]);
    merged.push_back(DrawList[static_cast<size_t>(i)]);
  }
  while (a < added.size()) merged.push_back(DrawList[static_cast<size_t>(added[a++].from)]);
  std::copy(merged.begin(), merged.end(), DrawList.begin());
}

// The cast relies on Kind alone, so a kind that does not match the object's class is undefined
// behaviour. Callers pass only entries with a non-null Object.
void Tgk_MapCtrl::DrawEntryObject(const DrawEntry& e, int32_t vx, int32_t vy) {
  switch (e.Kind) {
    case DrawCharacter:
      static_cast<Tgk_Man*>(e.Object)->Draw(vx, vy);
      break;
    case DrawGroundItem:
      static_cast<Tgk_GroundItem*>(e.Object)->Draw(vx, vy);
      break;
    case DrawGushItem:
      static_cast<TWyl_GushItem*>(e.Object)->Draw(vx, vy);
      break;
    case DrawWishLight:
      static_cast<Tqel_WishLight*>(e.Object)->DrawOnMap(vx, vy);
      break;
    case DrawCorpse:
      static_cast<Tgk_Body*>(e.Object)->Draw(vx, vy);
      break;
    case DrawNpc:
      static_cast<Tgk_NPC*>(e.Object)->Draw(vx, vy);
      break;
    case DrawCreature:
      static_cast<Tgk_Hunter*>(e.Object)->Draw(vx, vy);
      break;
    case DrawCart:
      static_cast<Tgk_Car*>(e.Object)->Draw(vx, vy);
      break;
    case DrawPet:
      static_cast<Tvy_Pet*>(e.Object)->Draw(vx, vy);
      break;
    case DrawHorse:
      static_cast<Tgk_Horse*>(e.Object)->Draw(vx, vy);
      break;
    case DrawChild:
      static_cast<TMir_ChildMan*>(e.Object)->Draw(vx, vy);
      break;
    case DrawShip:
      static_cast<TMir_Boat*>(e.Object)->Draw(vx, vy);
      break;
    case DrawNpcShip:
      static_cast<TMir_NpcBoat*>(e.Object)->Draw(vx, vy);
      break;
    case DrawWorldObject:
      static_cast<TMir_ItemNpc*>(e.Object)->Draw(vx, vy);
      break;
    case DrawGuessLight:
      static_cast<TMir_GuessLight*>(e.Object)->DrawAndHitTest(vx, vy);
      break;
    case DrawCarriage:
      static_cast<TMir_Cart*>(e.Object)->Draw(vx, vy);
      break;
    case DrawSeaZoneFacility:
      static_cast<Tqel_SeaZoneEqu*>(e.Object)->Draw(vx, vy);
      break;
    default:
      // An entry of an unknown kind draws nothing.
      break;
  }
}

namespace {

// One depth pass over the list: elements by the map's own routine, objects
// of the allowed kinds by theirs; ships set aside while Ctrl is held.
template <typename ElementDraw>
void DepthPass(Tgk_MapCtrl& view, uint32_t kinds, int32_t vx, int32_t vy, ElementDraw&& drawElement,
               std::vector<const Tgk_MapCtrl::DrawEntry*>* shipsAside) {
  const bool corpsesOnTop = FrameOptionOn(kCorpsesOnTopOption);
  for (int32_t i = 0; i < view.DrawCount; ++i) {
    const Tgk_MapCtrl::DrawEntry& e = view.DrawList[static_cast<size_t>(i)];
    // A null Object marks a map element. The callback reports whether it drew, and only then is
    // the element traced.
    if (e.Object == nullptr) {
      if (drawElement(e) && view.DrawTrace) view.DrawTrace->push_back({0, e.Kind, nullptr, e.Element, vx, vy});
      continue;
    }
    // The range test comes first, because a shift by a negative or too large count is undefined.
    if (e.Kind < 0 || e.Kind >= Tgk_MapCtrl::DrawKindCount || (kinds & KindBit(e.Kind)) == 0) continue;
    if (e.Kind == Tgk_MapCtrl::DrawCorpse && corpsesOnTop) continue;
    if (e.Kind == Tgk_MapCtrl::DrawSeaZoneFacility && (GameScene == nullptr || GameScene->MapNumber != 9857)) continue;
    if (e.Kind == Tgk_MapCtrl::DrawShip && shipsAside != nullptr && FrameCtrlHeld()) {
      // Points into DrawList, so nothing may be added to the list until the ships have been drawn.
      shipsAside->push_back(&e);
      continue;
    }
    if (view.DrawTrace) view.DrawTrace->push_back({0, e.Kind, e.Object, e.Element, vx, vy});
    view.DrawEntryObject(e, vx, vy);
  }
}

// Step 4 of every kind: the corpses' ground marks, then the lanterns'
// under-layer.
void UnderPass(Tgk_MapCtrl& view, int32_t vx, int32_t vy) {
  // Runs before the depth pass, so that what the pass draws can lie over these marks and glows.
  if (GroundBodies != nullptr) GroundBodies->DrawGroundMarks(vx, vy);
  if (FrameOptionOn(kLightLayerOption) && SkyLanterns != nullptr) SkyLanterns->DrawGlows(vx, vy);
}

void CorpsesOnTop(Tgk_MapCtrl& view, int32_t vx, int32_t vy) {
  if (!FrameOptionOn(kCorpsesOnTopOption) || GroundBodies == nullptr) return;
  // One trace record with a null Object stands for the whole call, since the corpses are drawn by
  // their manager and not from the list.
  if (view.DrawTrace) view.DrawTrace->push_back({3, Tgk_MapCtrl::DrawCorpse, nullptr, 0, vx, vy});
  GroundBodies->DrawAllOnTop(vx, vy);
}

void ItemsWithNames(Tgk_MapCtrl& view, int32_t vx, int32_t vy) {
  if (!FrameCtrlHeld() || GroundItems == nullptr) return;
  if (view.DrawTrace) view.DrawTrace->push_back({2, Tgk_MapCtrl::DrawGroundItem, nullptr, 0, vx, vy});
  GroundItems->DrawWithNames(vx, vy);
}

}  // namespace

void Tgk_MapCtrl::DrawMapFrame() {
  ++FramesDrawn;
  // Emptied before the scene test, so that without a scene DrawOverlays and DrawTopMarks find no
  // stale entries.
  ClearDrawList();
  if (GameScene == nullptr) return;
  if (GameScene->SceneKind == 0) {
    // The vehicle view is asked first and wins if both hold. Each of the two views collects and
    // draws by itself, so CollectFrame and DrawCollected are skipped for it.
    if (VehicleViewShown()) {
      // VehicleViewShown has already made sure that OwnRole is not null. An id of 537 gives 5 and
      // scrolls with the view origin; 412 gives 4 and is drawn at origin (0, 0).
      const int32_t line = OwnRole->VehicleId / 100;
      if (line == 5 || line == 6)
        DrawVehicleScene(OriginX, OriginY);
      else
        DrawVehicleScene(0, 0);
      return;
    }
    if (DeckViewShown()) {
      DrawDeckScene();
      return;
    }
  }
  CollectFrame();
  DrawCollected();
  // The ground item on the cursor once more, on top of everything.
  if (HeldItem != nullptr) {
    HeldItem->Draw(OriginX, OriginY);
    // Reset after one draw, so the item appears in later frames only if it is set again.
    HeldItem = nullptr;
  }
}

bool Tgk_MapCtrl::VehicleViewShown() const {
  return OwnRole != nullptr && OwnRole->VehicleId != 0 && CartLines != nullptr && CartLines->InsideView != 0;
}

bool Tgk_MapCtrl::DeckViewShown() const {
  return OwnRole != nullptr && OwnRole->AboardShip != 0 && SeaShips != nullptr && SeaShips->CurrentShip != 0 &&
         SeaShips->OnBoardMode != 0 && SeaShips->DeckView != 0;
}

bool Tgk_MapCtrl::FrameWritesWholeFramePic() const {
  if (GameScene == nullptr || GroundMap == nullptr) return false;
  const int32_t kind = GameScene->SceneKind;
  // Has to match the branches of DrawMapFrame: the vehicle and deck views do not draw the ground
  // map, and a true result for them would let old pixels stay in FramePic.
  if (kind == 0 && (VehicleViewShown() || DeckViewShown())) return false;
  // Both kinds draw the ground first (CollectFrame).
  return (kind == 0 || kind == 12) && GroundMap->WritesWholeFrame();
}

namespace {

// Adds the ground map's standing objects by their bottom edge.
void AddStandingObjects(Tgk_MapCtrl& view, const std::vector<int32_t>& standing) {
  const auto& objects = GroundMap->Objects[1];
  for (int32_t index : standing) {
    if (index < 0 || index >= static_cast<int32_t>(objects.size()) || index >= TTev_Draw::MaxListObjects) continue;
    const auto& o = objects[static_cast<size_t>(index)];
    // Column 4 and row 10 give the key X 192, Y 528: a character whose foot is at Y 520 is drawn
    // before the object, and one at Y 530 is drawn over it.
    view.AddToDrawList(nullptr, Tgk_MapCtrl::DrawElement, index, o.Column * 48, o.Row * 48 + 48);
  }
}

// The depth pass of the ground-map kinds: the ground map draws its standing
// objects, the objects of the allowed kinds theirs.
void GroundDepthPass(Tgk_MapCtrl& view, uint32_t kinds, int32_t vx, int32_t vy,
                     std::vector<const Tgk_MapCtrl::DrawEntry*>* shipsAside) {
  // Counts the standing objects in the order they are drawn, from 0 in each pass, and goes to the
  // ground map with each one.
  int32_t slot = 0;
  DepthPass(
      view, kinds, vx, vy,
      [&](const Tgk_MapCtrl::DrawEntry& e) {
        GroundMap->DrawStandingObject(vx, vy, e.Element, slot++);
        return true;
      },
      shipsAside);
}

}  // namespace

void Tgk_MapCtrl::CollectFrame() {
  if (GameScene == nullptr) return;
  const int32_t vx = OriginX, vy = OriginY;
  switch (GameScene->SceneKind) {
    case 0: {
      if (GroundMap == nullptr) return;
      std::vector<int32_t> standing;
      // Paints the ground at once and hands back in standing the indexes of the objects that have
      // to be sorted among the characters.
      GroundMap->DrawGround(vx, vy, standing);
      // Call order settles ties: of entries with an equal key the later one goes in front and is
      // drawn first, apart from the rule for the list's first entry. The map's own objects are
      // added last and so tend to lie beneath objects of the same key.
      if (MapCharacters) MapCharacters->CollectForDrawing(vx, vy);
      if (NpcList) NpcList->CollectForDrawing(vx, vy);
      if (CreatureList) CreatureList->CollectForDrawing(vx, vy);
      if (GroundItems) GroundItems->CollectForDrawing(vx, vy);
      if (GushItems) GushItems->CollectForDrawing(vx, vy);
      if (GroundBodies) GroundBodies->CollectForDrawing(vx, vy);
      if (CartLines) CartLines->AddToDrawList(vx, vy);
      if (SeaShips) SeaShips->RegisterForDrawing(vx, vy);
      if (ChildTable) ChildTable->CollectForDrawing(vx, vy);
      if (LanternRiddles) LanternRiddles->AddLanternsToDrawList(vx, vy);
      if (WorldObjectList) WorldObjectList->QueueForDrawing(vx, vy);
      AddStandingObjects(*this, standing);
      return;
    }
    case 1: {
      if (SceneMap == nullptr) return;
      const auto& tall = SceneMap->DrawGroundLayer(vx, vy);
      if (MapCharacters) MapCharacters->CollectForDrawing(vx, vy);
      if (NpcList) NpcList->CollectForDrawing(vx, vy);
      if (CreatureList) CreatureList->CollectForDrawing(vx, vy);
      if (GroundItems) GroundItems->CollectForDrawing(vx, vy);
      if (GushItems) GushItems->CollectForDrawing(vx, vy);
      if (GroundBodies) GroundBodies->CollectForDrawing(vx, vy);
      if (ChildTable) ChildTable->CollectForDrawing(vx, vy);
      if (WorldObjectList) WorldObjectList->QueueForDrawing(vx, vy);
      if (WishLights) WishLights->AddToDrawList(vx, vy);
      if (LanternRiddles) LanternRiddles->AddLanternsToDrawList(vx, vy);
      // With X at 65535 an element sorts behind objects of the same Y and a smaller X, so it is
      // drawn over them. Depth 620 covers a character at (900, 620) but not one at Y 621.
      for (const auto& [index, depth] : tall) AddToDrawList(nullptr, DrawElement, index, 65535, depth);
      return;
    }
    case 6:
    case 8: {
      const bool hq = GameScene->SceneKind == 6;
      if (hq ? HqLayout == nullptr : HomeLayout == nullptr) return;
      std::vector<int32_t> placed;
      if (hq)
        HqLayout->DrawScene(vx, vy, placed);
      else
        HomeLayout->DrawScene(vx, vy, placed);
      if (MapCharacters) MapCharacters->CollectForDrawing(vx, vy);
      if (GroundItems) GroundItems->CollectForDrawing(vx, vy);
      if (GushItems) GushItems->CollectForDrawing(vx, vy);
      if (GroundBodies) GroundBodies->CollectForDrawing(vx, vy);
      if (ChildTable) ChildTable->CollectForDrawing(vx, vy);
      const std::vector<LayerEntry>& standing = hq ? HqLayout->StandLayer : HomeLayout->StandLayer;
      for (int32_t index : placed) {
        // The indexes refer to the layout's StandLayer; those outside it, or from 2500 up, get no
        // entry.
        if (index < 0 || index >= static_cast<int32_t>(standing.size()) || index >= 2500) continue;
        const LayerEntry& e = standing[static_cast<size_t>(index)];
        AddToDrawList(nullptr, DrawElement, index, e.SortX, e.SortY);
      }
      return;
    }
    case 12: {
      // The sea-zone editing view: the ground map's standing objects alone.
      if (GroundMap == nullptr) return;
      std::vector<int32_t> standing;
      GroundMap->DrawGround(vx, vy, standing);
      AddStandingObjects(*this, standing);
      return;
    }
    default:
      return;
  }
}

void Tgk_MapCtrl::DrawCollected() {
  if (GameScene == nullptr) return;
  const int32_t vx = OriginX, vy = OriginY;
  switch (GameScene->SceneKind) {
    case 0: {
      if (GroundMap == nullptr) return;
      UnderPass(*this, vx, vy);
      std::vector<const DrawEntry*> ships;
      GroundDepthPass(*this, kGroundMapKinds, vx, vy, &ships);
      // The set-aside ships follow in their depth order, on top of everything the pass has drawn.
      for (const DrawEntry* e : ships) {
        if (DrawTrace) DrawTrace->push_back({1, e->Kind, e->Object, e->Element, vx, vy});
        DrawEntryObject(*e, vx, vy);
      }
      // Comes after the depth pass, which still used the list's pointers to these items; no later
      // pass reads entries of that kind.
      if (GushItems) GushItems->TickAll();
      ItemsWithNames(*this, vx, vy);
      CorpsesOnTop(*this, vx, vy);
      if (SeaShips) SeaShips->DrawEffects(vx, vy);
      // Drawn after the sorted pass, so these layers cover characters whatever their depth.
      GroundMap->DrawUpperObjects();
      GroundMap->DrawTopObjects();
      if (SkyLanterns) SkyLanterns->UpdateAll(vx, vy);
      return;
    }
    case 1: {
      if (SceneMap == nullptr) return;
      UnderPass(*this, vx, vy);
      DepthPass(
          *this, kSceneMapKinds, vx, vy,
          [&](const DrawEntry& e) {
            SceneMap->DrawLayer3Element(vx, vy, e.Element, 0, 0);
            return true;
          },
          nullptr);
      if (GushItems) GushItems->TickAll();
      ItemsWithNames(*this, vx, vy);
      CorpsesOnTop(*this, vx, vy);
      SceneMap->DrawUpperLayers(vx, vy);
      if (SkyLanterns) SkyLanterns->UpdateAll(vx, vy);
      return;
    }
    case 6:
    case 8: {
      const bool hq = GameScene->SceneKind == 6;
      if (hq ? HqLayout == nullptr : HomeLayout == nullptr) return;
      UnderPass(*this, vx, vy);
      DepthPass(
          *this, kLayoutKinds, vx, vy,
          [&](const DrawEntry& e) {
            if (hq)
              HqLayout->DrawPlacedObject(vx, vy, e.Element, 0, 0);
            else
              HomeLayout->DrawDepthObject(vx, vy, e.Element, 0, 0);
            return true;
          },
          nullptr);
      if (GushItems) GushItems->TickAll();
      CorpsesOnTop(*this, vx, vy);
      if (SkyLanterns) SkyLanterns->UpdateAll(vx, vy);
      return;
    }
    case 12: {
      // A sea war that began while arranging ends the arranging here too,
      // whichever of the message and the frame comes first.
      if (CommandBar != nullptr && CommandBar->SeaWarActive != 0 && SeaZoneBuildWindow != nullptr) {
        SeaZoneBuildWindow->CancelLayout();
        return;
      }
      if (GroundMap == nullptr) return;
      // The mask 0 lets no object kind through, so only map elements, whose Object is null, are
      // drawn.
      GroundDepthPass(*this, 0, vx, vy, nullptr);
      // The arranged facilities over the ground, then the placing preview.
      if (SeaZoneEditor != nullptr) {
        SeaZoneEditor->DrawElements(vx, vy);
        SeaZoneEditor->DrawCursor();
      }
      return;
    }
    default:
      return;
  }
}

void Tgk_MapCtrl::DrawVehicleScene(int32_t ox, int32_t oy) {
  if (SceneMap == nullptr) return;
  const auto& tall = SceneMap->DrawGroundLayer(ox, oy);
  if (MapCharacters) MapCharacters->CollectVehiclePassengers(ox, oy);
  for (const auto& [index, depth] : tall) AddToDrawList(nullptr, DrawElement, index, 65535, depth);
  // While the interior is not shown, the elements stay in the list but draw nothing and leave no
  // trace; the passengers are still drawn.
  const bool elements = CartLines != nullptr && CartLines->InteriorShown != 0;
  DepthPass(
      *this, kVehicleKinds, ox, oy,
      [&](const DrawEntry& e) {
        if (!elements) return false;
        SceneMap->DrawLayer3Element(ox, oy, e.Element, 0, 0);
        return true;
      },
      nullptr);
  if (elements) SceneMap->DrawUpperLayers(ox, oy);
}

void Tgk_MapCtrl::DrawDeckScene() {
  if (SceneMap == nullptr) return;
  const int32_t vx = OriginX, vy = OriginY;
  if (GameCursor != nullptr && GameCursor->Mode == 22 && OwnRole != nullptr && OwnRole->WorkState == 5 &&
      GroundMap != nullptr)
    GroundMap->WorkKindUnderMouse = -1;
  const auto& tall = SceneMap->DrawGroundLayer(vx, vy);
  if (MapCharacters) MapCharacters->CollectShipCrew(vx, vy);
  for (const auto& [index, depth] : tall) AddToDrawList(nullptr, DrawElement, index, 65535, depth);
  const int32_t deckMode = ShipPanel != nullptr ? ShipPanel->DeckMode : 0;
  DepthPass(
      *this, kVehicleKinds, vx, vy,
      [&](const DrawEntry& e) {
        const std::string name = SceneMap->GetLayer3Element(vx, vy, e.Element).Name;
        int64_t number = 0;
        // from_chars stops at the first character that does not belong to the number, so 12a
        // parses as 12 with ptr short of the end and is rejected. A number too large for 64 bits
        // is reported in ec.
        const auto r = std::from_chars(name.data(), name.data() + name.size(), number);
        // A name that is no number says nothing of its type: skipped.
        if (r.ec != std::errc() || r.ptr != name.data() + name.size()) return false;
        // Only the last three digits give the type: 2018 becomes 18, which is shown in deck mode 5
        // alone.
        const int32_t mode = DeckElementMode(static_cast<int32_t>(number % 1000), deckMode);
        // Has to be tested before the cast below, where -1 as a uint8_t would turn into 255.
        if (mode < 0) return false;
        SceneMap->DrawLayer3Element(vx, vy, e.Element, static_cast<uint8_t>(mode), 0);
        return true;
      },
      nullptr);
  SceneMap->DrawUpperLayers(vx, vy);
  if (SeaShips) SeaShips->DrawDeckFires(vx, vy);
}

// Reads the list that the last DrawMapFrame left, so it runs after that call and while the listed
// objects are still alive. Each sort of overlay has its own loop: icons and marks of all entries
// first, then speech, then effects and signs. In a single loop the icon of a later entry could
// cover the speech bubble of an earlier one.
void Tgk_MapCtrl::DrawOverlays(Surface* back) {
  const auto note = [this](int32_t pass, const DrawEntry& e) {
    if (DrawTrace) DrawTrace->push_back({pass, e.Kind, e.Object, e.Element, OriginX, OriginY});
  };
  // The world objects' numbers, lights and talk stay above the characters.
  if (back != nullptr)
    for (int32_t i = 0; i < DrawCount; ++i) {
      const DrawEntry& e = DrawList[static_cast<size_t>(i)];
      if (e.Kind == DrawWorldObject && e.Object) static_cast<TMir_ItemNpc*>(e.Object)->DrawOverlay(OriginX, OriginY, *back);
    }
  for (int32_t i = 0; i < DrawCount; ++i) {
    const DrawEntry& e = DrawList[static_cast<size_t>(i)];
    if (e.Kind == DrawCharacter && e.Object) {
      note(11, e);
      static_cast<Tgk_Man*>(e.Object)->DrawStatusIcon(OriginX, OriginY);
    } else if (e.Kind == DrawCreature && e.Object) {
      note(11, e);
      static_cast<Tgk_Hunter*>(e.Object)->DrawFightMark(OriginX, OriginY);
    } else if (e.Kind == DrawChild && e.Object) {
      note(11, e);
      static_cast<TMir_ChildMan*>(e.Object)->DrawWorkIcon(OriginX, OriginY);
    }
  }
  for (int32_t i = 0; i < DrawCount; ++i) {
    const DrawEntry& e = DrawList[static_cast<size_t>(i)];
    if (e.Kind == DrawCharacter && e.Object) {
      note(12, e);
      static_cast<Tgk_Man*>(e.Object)->DrawBubble();
    } else if (e.Kind == DrawNpc && e.Object) {
      note(12, e);
      auto* n = static_cast<Tgk_NPC*>(e.Object);
      n->DrawSpeech();
      n->DrawShout();
    } else if (e.Kind == DrawPet && e.Object) {
      note(12, e);
      static_cast<Tvy_Pet*>(e.Object)->DrawBubble();
    } else if (e.Kind == DrawCart && e.Object) {
      note(12, e);
      static_cast<Tgk_Car*>(e.Object)->DrawBubble();
    }
  }
  for (int32_t i = 0; i < DrawCount; ++i) {
    const DrawEntry& e = DrawList[static_cast<size_t>(i)];
    if (e.Kind == DrawCharacter && e.Object) {
      note(13, e);
      auto* m = static_cast<Tgk_Man*>(e.Object);
      m->DrawEffects();
      m->DrawSign(OriginX, OriginY);
    }
  }
  if (FrameOptionOn(kShowAllNamesOption)) {
    const bool riding = CartLines != nullptr && CartLines->InsideView != 0;
    for (int32_t i = 0; i < DrawCount; ++i) {
      const DrawEntry& e = DrawList[static_cast<size_t>(i)];
      if (e.Object != nullptr && (e.Kind == DrawNpc || e.Kind == DrawCreature || e.Kind == DrawHorse)) {
        note(14, e);
        if (e.Kind == DrawNpc)
          static_cast<Tgk_NPC*>(e.Object)->DrawLabel();
        else if (e.Kind == DrawHorse)
          static_cast<Tgk_Horse*>(e.Object)->DrawLabel();
        else
          static_cast<Tgk_Hunter*>(e.Object)->DrawLabel();
        continue;
      }
      if (e.Kind == DrawChild && e.Object != nullptr) {
        note(14, e);
        auto* c = static_cast<TMir_ChildMan*>(e.Object);
        if (riding && c->State == 0)
          c->DrawRidingLabel();
        else
          c->DrawLabel();
        continue;
      }
      if (e.Kind != DrawCharacter || e.Object == nullptr) continue;
      auto* m = static_cast<Tgk_Man*>(e.Object);
      // In the inside view each listed character gets the vehicle label. Otherwise labels appear
      // only for a character that is neither in a carriage nor aboard a ship and whose action is
      // not 14.
      if (riding) {
        note(14, e);
        m->DrawVehicleLabel();
      } else if (m->CarriageId == 0 && m->AboardShip == 0 && m->Action != 14) {
        note(14, e);
        m->DrawLabels();
      }
    }
  }
  // Independent of the option above: with both on, an NPC's label is drawn and traced twice.
  if (FrameCtrlHeld()) {
    for (int32_t i = 0; i < DrawCount; ++i) {
      const DrawEntry& e = DrawList[static_cast<size_t>(i)];
      if (e.Kind != DrawNpc || e.Object == nullptr) continue;
      note(14, e);
      static_cast<Tgk_NPC*>(e.Object)->DrawLabel();
    }
    if (GroundItems) GroundItems->DrawWithNames(OriginX, OriginY);
  }
  DrawFireworkOverlay();
  if (Fireworks) Fireworks->Draw(OriginX, OriginY);
  if (FrameOptionOn(kLightLayerOption) && SkyLanterns) SkyLanterns->DrawTexts();
  if (CashGifts != nullptr) {
    CashGifts->Tick();
    CashGifts->DrawAll(OriginX, OriginY);
    // Tested after drawing, so the last state still appears on screen. Setting the pointer to null
    // keeps the next call from using the deleted object.
    if (CashGifts->Finished) {
      delete CashGifts;
      CashGifts = nullptr;
    }
  }
  if (back != nullptr) DrawFlightOverlay(*back);
}

// Goes through the same list as DrawOverlays, in depth order, so where two marks overlap the one
// of the character further down the map lies on top.
void Tgk_MapCtrl::DrawTopMarks() {
  for (int32_t i = 0; i < DrawCount; ++i) {
    const DrawEntry& e = DrawList[static_cast<size_t>(i)];
    if (e.Kind != DrawCharacter || e.Object == nullptr) continue;
    if (DrawTrace) DrawTrace->push_back({15, e.Kind, e.Object, e.Element, OriginX, OriginY});
    static_cast<Tgk_Man*>(e.Object)->DrawFightMark();
  }
}
