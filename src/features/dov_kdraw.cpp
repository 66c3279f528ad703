/*
 * Keeps a home interior: its furniture templates, depth-sorted picture layers, blocked cells,
 * editing and drawing. SetupHomeMap comes first, because it sets the map number, style, floor
 * rectangles and grid size that the block maps, CanPlaceAt and ClampView read. SelectTemplate puts
 * a template in hand, and the placing methods record it in Objects and turn its parts into layer
 * entries. EditStep sends a click to placing, deleting or picking up according to HomeWork's mode.
 * DrawScene shows the lived-in home from the layers, DrawEditScene the one being edited.
 */
#include "features/dov_kdraw.h"

#include <algorithm>
#include <random>

#include "features/housing/building/work_windows.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "features/housing/building/building_cache.h"
#include "features/housing/dov_kbuildingnpc.h"
#include "features/housing/npc_modules.h"
#include "features/housing/qel_homehandle.h"
#include "requests/gk_msgsender.h"
#include "res/gk_memsur.h"
#include "res/table_file.h"
#include "ui/wyl_functions.h"
#include "windows/gk_noteform.h"
#include "world/map/vrn_scenehandle.h"

TDOV_KDraw* HomeLayout = nullptr;

namespace {

// Gives 0 when there is no own character. IsHomeMap refuses 0, so callers that test the number
// need no separate null check.
int32_t OwnMapNumber() {
  return MapCharacters != nullptr && MapCharacters->OwnMan != nullptr ? MapCharacters->OwnMan->MapNumber : 0;
}

// Integer division takes in 23000..23999 and 24000..24999.
bool IsHomeMap(int32_t map) { return map / 1000 == 23 || map / 1000 == 24; }

// Edges count as part of both rectangles, so spans 5..7 and 7..9 meet in cell 7.
bool RectsMeet(int32_t a1, int32_t a2, int32_t b1, int32_t b2, const CellRect& r) {
  return a1 <= r.Right && a2 >= r.Left && b1 <= r.Bottom && b2 >= r.Top;
}

// The staircase of a ground floor by house kind; false for kinds without one.
bool StaircaseOf(int32_t kind, CellRect& r) {
  // The order is left, top, right, bottom: kinds 1 and 2 have the stairs on a 17..18 and b 24..25.
  // For a kind without stairs r is not written.
  if (kind >= 1 && kind <= 2) r = {17, 24, 18, 25};
  else if (kind >= 7 && kind <= 8) r = {22, 18, 23, 19};
  else if (kind >= 12 && kind <= 13) r = {18, 26, 20, 29};
  else if (kind >= 17 && kind <= 18) r = {24, 19, 27, 21};
  else return false;
  return true;
}

// Mark12's strips: the grid cell mark, the delete cursor, the pick-up cursor.
constexpr int32_t kHomeMarkGridRow = 33, kHomeMarkDeleteRow = 66, kHomeMarkPickRow = 99;

}  // namespace

TDOV_KDraw::TDOV_KDraw() {
  // Animated parts start at scattered phases; a fixed seed keeps two runs alike.
  std::minstd_rand random(0x5EED);
  for (uint8_t& p : AnimPhases) p = static_cast<uint8_t>(random() % 100);
  FloorLayer.reserve(64);
  StandLayer.reserve(64);
  if (table_file::Read(PartPictureFile)) BuildTemplateFiles();
  Cache = std::make_unique<TKDOV_CachePic>(*this);
  Objects = std::make_unique<TDOV_KBuildingNPC>(this);
  // HomeObjects borrows the pointer that Objects owns, which is why the destructor has to redirect
  // it.
  HomeObjects = Objects.get();
  MarkPicture.reset(LoadGamePicture(PictureArchive, "Mark12"));
  // DrawScene picks an overlay by its index here, so the order must match its house kind cases.
  static constexpr const char* kOverlays[4] = {"210902", "210903", "210906", "210904"};
  for (size_t i = 0; i < 4; ++i) FloorOverlays[i].reset(LoadGamePicture(OverlayArchive, kOverlays[i]));
}

TDOV_KDraw::~TDOV_KDraw() {
  // The objects global follows the engine global when a second engine (a
  // test's) goes before it.
  if (HomeObjects == Objects.get())
    HomeObjects = HomeLayout != nullptr && HomeLayout != this ? HomeLayout->Objects.get() : nullptr;
  if (HomeLayout == this) HomeLayout = nullptr;
}

// ---- templates ----------------------------------------------------------------

void TDOV_KDraw::BuildTemplateFiles() {
  // A failed load is just logged. SelectTemplate tries again as long as Loaded() is false.
  std::string error;
  if (!Templates.LoadFiles(PartPictureFile, TemplateFile, error)) LogNotice(("home templates: " + error).c_str());
}

void TDOV_KDraw::SelectTemplate(int32_t t) {
  // An engine made before the data folder was known reads its files on the
  // first selection instead.
  if (t > 0 && !Templates.Loaded() && table_file::Read(PartPictureFile)) BuildTemplateFiles();
  TemplateRecord r;
  // Zero, a negative number or an unreadable template empties the hand. Callers use
  // SelectTemplate(0) for exactly that.
  if (t <= 0 || !Templates.ReadTemplate(t, r)) {
    CurrentTemplate = 0;
    CurrentGroup = 0;
    TemplateKind = 0;
    TemplateExtentA = TemplateExtentB = 0;
    TemplatePartCount = 0;
    TemplateParts.clear();
    return;
  }
  CurrentTemplate = static_cast<uint16_t>(t);
  FindGroupOf(t);
  TemplateKind = r.Kind;
  TemplateExtentA = r.ExtentA;
  TemplateExtentB = r.ExtentB;
  // Counted before the move below, which leaves r.Parts in an unspecified state.
  TemplatePartCount = static_cast<uint8_t>(r.Parts.size());
  TemplateParts = std::move(r.Parts);
}

// The group is known by its first key; 0 means that the template belongs to no group.
void TDOV_KDraw::FindGroupOf(int32_t t) {
  const int32_t g = GroupIndexOf(FurnitureGroups, t);
  CurrentGroup = g < 0 ? 0 : FurnitureGroups[static_cast<size_t>(g)].FirstKey;
}

// Templates 1..72 form groups of four: 7 gives (7 - 1) / 4 * 4 + 1 = 5, and 72 gives 69. 73 and 74
// share a group, 75..77 stand alone, and other numbers give 0.
int32_t TDOV_KDraw::GroupStartOf(int32_t t) {
  if (t >= 1 && t <= 72) return (t - 1) / 4 * 4 + 1;
  if (t == 73 || t == 74) return 73;
  if (t >= 75 && t <= 77) return t;
  return 0;
}

// The same lookup as FindGroupOf, but it leaves CurrentGroup alone and gives 0 when the own
// character is not on a home map.
int32_t TDOV_KDraw::GroupOfTemplate(int32_t t) const {
  if (!IsHomeMap(OwnMapNumber())) return 0;
  const int32_t g = GroupIndexOf(FurnitureGroups, t);
  return g < 0 ? 0 : FurnitureGroups[static_cast<size_t>(g)].FirstKey;
}

// ---- layers -------------------------------------------------------------------

void TDOV_KDraw::ClearDrawTables() {
  FloorLayer.clear();
  StandLayer.clear();
  TopLayer.clear();
  // The block map is reset along with the layers, so walkable cells have to be set up again by
  // RebuildBlockMap or RebuildEditBlockMap.
  BlockAll();
}

// Adds one picture to a layer at its place in the drawing order, which is SortY first and then
// SortX. Keeping the order at insertion means the draw loops need no sorting.
void TDOV_KDraw::AddLayerEntry(uint16_t picture, int32_t a, int32_t b, int32_t layer, int32_t object) {
  std::vector<LayerEntry>& entries = Layer(layer);
  // A full layer or picture 0 drops the entry without telling the caller.
  if (entries.size() >= LayerCapacity || picture == 0) return;
  const int32_t slot = Cache->GetSlot(picture);
  const Tgk_Mem8bit* pic = Cache->PictureOf(slot);
  const int32_t w = pic != nullptr ? pic->Width : 0;
  // Pictures of 97 pixels and wider are shifted left by half their width for sorting: 200 wide
  // gives 100, while 96 or a missing picture gives 0.
  const int32_t h = w >= 97 ? w / 2 : 0;
  const PartPictureRecord& part = Templates.PartOf(picture);
  LayerEntry e;
  e.Picture = picture;
  e.CellA = a;
  e.CellB = b;
  e.Object = static_cast<uint16_t>(object);
  int32_t cx = 0, cy = 0;
  CellToPixel(a, b, cx, cy);
  if (part.AnchorKind == 0) e.SortX = cx - h;
  else if (part.AnchorKind == 1) e.SortX = cx - h + 48;
  // A larger DepthLift makes SortY smaller, so the part is drawn earlier and ends up behind its
  // neighbours.
  e.SortY = cy - part.DepthLift;
  // With upper_bound a new entry goes behind those with equal keys, so parts at the same depth
  // keep the order in which they were added.
  const auto at = std::upper_bound(entries.begin(), entries.end(), e, [](const LayerEntry& x, const LayerEntry& y) {
    return x.SortY != y.SortY ? x.SortY < y.SortY : x.SortX < y.SortX;
  });
  entries.insert(at, e);
}

// Parts that fall outside the grid are left out while the others are still added. The object index
// goes into the entries so that DrawDepthObject can look up the object's state.
void TDOV_KDraw::AddTemplateParts(int32_t a, int32_t b, int32_t object) {
  const int32_t layer = StandingTemplate(CurrentTemplate) ? 1 : 0;
  for (const TemplatePart& p : TemplateParts) {
    const int32_t ca = a + p.OffsetA, cb = b + p.OffsetB;
    if (InGrid(ca, cb)) AddLayerEntry(p.PictureKey, ca, cb, layer, object);
  }
}

void TDOV_KDraw::AddTemplatePictures(int32_t a, int32_t b, int32_t object) { AddTemplateParts(a, b, object); }

// Records the template in hand in the house table rather than the edit table. CanPlaceAt is not
// asked, so overlaps and the floor rectangle are not tested here.
void TDOV_KDraw::PlaceInHouseSlot(int32_t a, int32_t b) {
  if (!InGrid(a, b) || CurrentTemplate == 0) return;
  const int32_t i = Objects->AddToHouse(CurrentTemplate, a, b, StandingTemplate(CurrentTemplate) ? 1 : 0,
                                        TemplateExtentA, TemplateExtentB);
  // A negative index means that the table did not take the object, so no parts are shown for it.
  if (i >= 0) AddTemplateParts(a, b, i);
}

// ---- map set-up and grid --------------------------------------------------------

int32_t TDOV_KDraw::CurrentHouseKind() { return HouseState != nullptr ? HouseState->CurKind : 0; }

// Maps house kinds 1..20 to a style, for instance kind 9 to 4. A kind outside that range, such as
// the 0 given without a HouseState, keeps the old style.
uint8_t TDOV_KDraw::InteriorStyleOfKind(int32_t k, uint8_t old) {
  if (k == 1 || k == 2 || k == 7 || k == 8) return 1;
  if ((k >= 3 && k <= 6) || (k >= 9 && k <= 11)) return 4;
  if (k == 12 || k == 13 || k == 17 || k == 18) return 5;
  if ((k >= 14 && k <= 16) || k == 19 || k == 20) return 7;
  return old;
}

// The last two digits of the map number and its parity choose picture and floor. Map 23005 with
// style 4 gives "23004" with a 17..23 and b 18..25; map 24030 gives "24006" with a 18..28 and b
// 21..28. Numbers that are not 23xxx are handled as 24xxx, so the caller must filter first.
const char* TDOV_KDraw::InteriorSceneOf(int32_t m, int32_t style, CellRect& rect) {
  const int32_t r = m % 100;
  const bool odd = m % 2 != 0;
  if (m / 1000 == 23) {
    if (r <= 36) {
      rect = {17, 18, 23, 25};
      return !odd ? "23002" : style == 4 ? "23004" : "23001";
    }
    if (odd) {
      rect = style == 4 ? CellRect{17, 19, 24, 25} : CellRect{16, 18, 23, 24};
      return style == 4 ? "24004" : "24001";
    }
    rect = style == 4 ? CellRect{17, 19, 24, 25} : CellRect{16, 18, 23, 24};
    return "24002";
  }
  if (r <= 24) {
    rect = odd ? CellRect{18, 19, 27, 29} : CellRect{19, 19, 26, 29};
    return !odd ? "23006" : style == 7 ? "23007" : "23005";
  }
  rect = odd ? CellRect{17, 19, 27, 28} : CellRect{18, 21, 28, 28};
  return !odd ? "24006" : style == 7 ? "24007" : "24005";
}

void TDOV_KDraw::SetupHomeMap(int32_t m) {
  if (!IsHomeMap(m)) return;
  // The style has to be settled first because InteriorSceneOf chooses the picture and the
  // rectangle by it.
  InteriorStyle = InteriorStyleOfKind(CurrentHouseKind(), InteriorStyle);
  if (HouseState != nullptr) UpperDoorState = HouseState->UpperDoorOfHouseMap(static_cast<uint16_t>(m));
  CellRect rect;
  InteriorScene = InteriorSceneOf(m, InteriorStyle, rect);
  PlaceRect = FloorRect = rect;
  LoadedMap = m;
  if (SceneMap != nullptr) {
    try {
      SceneMap->LoadScene(InteriorScene);
    } catch (const std::exception&) {
      // A home without its interior picture is still walked on.
    }
    // Rounded down to whole cells of 96 by 32, so a scene 1000 pixels wide gives a grid 960 wide.
    GridWidth = SceneMap->PixelWidth / 96 * 96;
    GridHeight = SceneMap->PixelHeight / 32 * 32;
  }
  // Redrawing comes last, so what it reads from this object already belongs to map m.
  Objects->RedrawFromHouse();
}

// Builds the walking map for the loaded home. Later writes win, so the order matters: everything
// blocked, the floor freed, single cells opened or closed by map and style, and at the end the
// footprints of the furniture in the own house slot.
void TDOV_KDraw::RebuildBlockMap() {
  BlockAll();
  FreeRect(FloorRect);
  const int32_t m = LoadedMap, r = m % 100;
  const bool odd = m % 2 != 0, open = UpperDoorState == 1;
  if (m / 1000 == 23) {
    if (r > 36) {
      if (!odd) {
        SetCellBlocked(23, 25, 0);
      } else if (InteriorStyle == 4) {
        SetCellBlocked(21, 26, 0);
      } else {
        SetCellBlocked(21, 25, 0);
        if (open) SetCellBlocked(22, 17, 0);
      }
    } else if (odd) {
      SetCellBlocked(24, 22, 0);
      // This cell lies left of the floor, which starts at 17, so it has to be opened separately.
      if (open) SetCellBlocked(16, 24, 0);
    } else {
      SetCellBlocked(24, 25, 0);
    }
  } else if (m / 1000 == 24 && odd) {
    if (r < 25) {
      SetCellBlocked(28, 23, 0);
      SetCellBlocked(28, 24, 0);
      if (InteriorStyle != 7) {
        // These cells lie inside the floor rectangle, so they must be blocked after FreeRect has
        // opened it.
        static constexpr int32_t kSet[9][2] = {{18, 25}, {18, 26}, {19, 26}, {19, 27}, {20, 27},
                                               {18, 28}, {18, 29}, {19, 29}, {20, 29}};
        for (const auto& c : kSet) SetCellBlocked(c[0], c[1], 1);
        static constexpr int32_t kStairs[12][2] = {{17, 26}, {16, 25}, {15, 25}, {14, 25}, {13, 25}, {13, 24},
                                                   {14, 24}, {13, 23}, {12, 22}, {12, 21}, {11, 20}, {11, 19}};
        // The last two cells need the open upper door. Without it the path ends at (12, 21).
        for (size_t i = 0; i < (open ? 12u : 10u); ++i) SetCellBlocked(kStairs[i][0], kStairs[i][1], 0);
      }
    } else {
      SetCellBlocked(21, 29, 0);
      SetCellBlocked(22, 29, 0);
      if (InteriorStyle != 7) {
        static constexpr int32_t kSet[10][2] = {{23, 19}, {24, 19}, {24, 20}, {24, 21}, {25, 21},
                                                {26, 19}, {26, 20}, {27, 19}, {27, 20}, {27, 21}};
        for (const auto& c : kSet) SetCellBlocked(c[0], c[1], 1);
        static constexpr int32_t kStairs[11][2] = {{24, 18}, {23, 17}, {23, 16}, {22, 16}, {22, 15}, {22, 14},
                                                   {21, 14}, {20, 14}, {19, 13}, {18, 12}, {17, 12}};
        // Here the last three cells depend on the door, and a closed one ends the path at (20,
        // 14).
        for (size_t i = 0; i < (open ? 11u : 8u); ++i) SetCellBlocked(kStairs[i][0], kStairs[i][1], 0);
      }
    }
  }
  // Without an own house slot no furniture blocks. Objects whose BlockKind is not 1 can be walked
  // over.
  if (const TDOV_KBuildingNPC::HouseSlot* slot = Objects->FindSlot(TDOV_KBuildingNPC::OwnSlot()))
    for (const PlacedObject& o : slot->Objects)
      if (o.Key != 0 && o.BlockKind == 1) BlockFootprint(o.AnchorA, o.AnchorB, o.ExtentA, o.ExtentB);
}

// The counterpart for editing: it opens no cells beyond the floor, blocks the staircase area and
// takes furniture from EditTable instead of the house slot.
void TDOV_KDraw::RebuildEditBlockMap() {
  BlockAll();
  FreeRect(FloorRect);
  const int32_t m = LoadedMap, r = m % 100;
  const bool odd = m % 2 != 0;
  // SetCellRange takes both a bounds and then both b bounds, unlike CellRect. 17, 18, 24, 25 here
  // is the area StaircaseOf writes as {17, 24, 18, 25}, and a change to one has to be made in the
  // other.
  if (m / 1000 == 23 && odd && InteriorStyle == 1) {
    if (r < 37)
      SetCellRange(17, 18, 24, 25, 1);
    else
      SetCellRange(22, 23, 18, 19, 1);
  } else if (m / 1000 == 24 && InteriorStyle == 5) {
    if (r < 25) {
      if (odd)
        SetCellRange(18, 20, 26, 29, 1);
      else
        SetCellRange(19, 19, 27, 29, 1);
    } else {
      if (odd)
        SetCellRange(24, 27, 19, 21, 1);
      else
        SetCellRange(26, 28, 21, 21, 1);
    }
  }
  for (const PlacedObject& o : Objects->EditTable)
    if (o.Key != 0 && o.BlockKind == 1) BlockFootprint(o.AnchorA, o.AnchorB, o.ExtentA, o.ExtentB);
}

// ---- editing ---------------------------------------------------------------------

void TDOV_KDraw::ClampView() {
  // Keeps a view of 800 by 512 pixels on the grid: with a GridWidth of 1920, ViewX ends at 1120.
  // The far limits are applied last and win over the zero limits.
  if (ViewX < 0) ViewX = 0;
  if (ViewY < 0) ViewY = 0;
  if (ViewX > GridWidth - 800) ViewX = GridWidth - 800;
  if (ViewY > GridHeight - 512) ViewY = GridHeight - 512;
}

void TDOV_KDraw::ScrollBy(int32_t direction) {
  LayoutGrid::ScrollBy(direction);
  switch (direction) {
    case 1: ViewY -= 32; break;
    case 2: ViewY += 32; break;
    case 3: ViewX -= 96; break;
    case 4: ViewX += 96; break;
    default: return;
  }
  ClampView();
}

bool TDOV_KDraw::OverlapsPlaced(int32_t a, int32_t b, int32_t kind) const {
  // The anchor is the corner with the highest a and b. Anchor 20 with extent 3 covers 18..20.
  const int32_t a1 = a - TemplateExtentA + 1, b1 = b - TemplateExtentB + 1;
  for (const PlacedObject& o : Objects->EditTable) {
    if (o.Key == 0) continue;
    // Kind 7 is compared with objects of BlockKind 0, other kinds with the blocking ones. An
    // object from one set can therefore share cells with one from the other.
    if (kind == 7 ? o.BlockKind != 0 : o.BlockKind == 0) continue;
    const CellRect f{o.AnchorA - o.ExtentA + 1, o.AnchorB - o.ExtentB + 1, o.AnchorA, o.AnchorB};
    if (RectsMeet(a1, a, b1, b, f)) return true;
  }
  return false;
}

// Tells whether the template in hand fits with its anchor at the cell. DrawEditCursor asks this
// while drawing, as well as PlaceAt on a click.
bool TDOV_KDraw::CanPlaceAt(int32_t a, int32_t b) {
  const int32_t a1 = a - TemplateExtentA + 1, b1 = b - TemplateExtentB + 1;
  if (TemplateKind == 2 || TemplateKind == 3) {
    TDOV_HomeWorkForm::NextVariant();
    // The kind is tested again because the checks below go on only if NextVariant has changed it.
    if (TemplateKind == 2 || TemplateKind == 3) return false;
  }
  if (a1 < PlaceRect.Left || a > PlaceRect.Right || b1 < PlaceRect.Top || b > PlaceRect.Bottom) return false;
  if (OverlapsPlaced(a, b, TemplateKind)) return false;
  // Stairs take up floor space on the ground floor only, so the upper floor is finished here.
  if (!GroundFloor()) return true;
  CellRect stairs;
  return !StaircaseOf(CurrentHouseKind(), stairs) || !RectsMeet(a1, a, b1, b, stairs);
}

void TDOV_KDraw::PlaceAt(int32_t a, int32_t b) {
  if (!InGrid(a, b) || CurrentTemplate == 0 || !CanPlaceAt(a, b)) return;
  // Read after CanPlaceAt, which can run NextVariant, so that k is the template in hand now.
  const int32_t k = CurrentTemplate;
  // Templates 17..20 are buying stalls and 21..24 selling stalls. Each sort may stand once, on the
  // ground floor.
  const bool buying = k >= 17 && k <= 20, selling = k >= 21 && k <= 24;
  // The stall rules and the stock are checked first and spent only once
  // the object has found its entry.
  if (buying || selling) {
    const int32_t count = buying ? BuyStallCount : SellStallCount;
    if (!GroundFloor()) {
      LogNotice(buying ? "二楼不能布置收购摊" : "二楼不能布置贩卖摊");
      return;
    }
    if (count + 1 > 1) {
      LogNotice(buying ? "一楼收购摊只能布置一个" : "一楼贩卖摊只能布置一个");
      return;
    }
  }
  const int32_t blockKind = StandingTemplate(k) ? 1 : 0;
  // A full table is handled before TakeFromGroup, so no piece is taken from the stock for an
  // object that cannot be stored.
  if (Objects->EditTableFull()) {
    Objects->AddToEdit(k, a, b, blockKind, TemplateExtentA, TemplateExtentB);  // its notice
    return;
  }
  if (HomeWork == nullptr || !HomeWork->TakeFromGroup(k)) {
    // With nothing left in stock the hand is emptied, so further clicks place nothing.
    SelectTemplate(0);
    return;
  }
  const int32_t i = Objects->AddToEdit(k, a, b, blockKind, TemplateExtentA, TemplateExtentB);
  if (i < 0) return;
  if (buying) ++BuyStallCount;
  if (selling) ++SellStallCount;
  AddTemplateParts(a, b, i);
  if (ShowGrid == 1) RebuildEditBlockMap();
}

// Collects the EditTable indexes of the objects covering the cell, lowest first. Entries of
// HitList from HitCount on stay -1.
void TDOV_KDraw::FindObjectsAt(int32_t a, int32_t b) {
  HitList.fill(-1);
  HitCount = 0;
  for (size_t i = 0; i < TDOV_KBuildingNPC::MaxObjects; ++i) {
    const PlacedObject& o = Objects->EditTable[i];
    if (o.Key != 0 && o.Covers(a, b)) HitList[static_cast<size_t>(HitCount++)] = static_cast<int32_t>(i);
  }
}

void TDOV_KDraw::DeleteAt(int32_t a, int32_t b) {
  FindObjectsAt(a, b);
  // An object that still holds items gives a notice and the search goes on to the next one at the
  // cell. The first free one is removed and ends the loop, so one click deletes at most one
  // object.
  for (int32_t h = 0; h < HitCount; ++h) {
    const int32_t i = HitList[static_cast<size_t>(h)];
    const PlacedObject& o = Objects->EditTable[static_cast<size_t>(i)];
    if (HomeWork == nullptr || HomeWork->IsFurnitureFree(o.Key, o.AnchorA, o.AnchorB)) {
      Objects->RemoveFromEdit(i);
      Objects->RedrawFromEdit();
      if (ShowGrid == 1) RebuildEditBlockMap();
      return;
    }
    LogNotice("此家俱内尚有物品,不能删除");
  }
}

void TDOV_KDraw::PickUpAt(int32_t a, int32_t b) {
  FindObjectsAt(a, b);
  for (int32_t h = 0; h < HitCount; ++h) {
    const int32_t i = HitList[static_cast<size_t>(h)];
    const PlacedObject& o = Objects->EditTable[static_cast<size_t>(i)];
    if (HomeWork == nullptr || HomeWork->IsFurnitureFree(o.Key, o.AnchorA, o.AnchorB)) {
      // Mode 3 makes the next EditStep put the object down again.
      if (HomeWork != nullptr) HomeWork->Mode = 3;
      // Copied because o refers to the table entry that RemoveFromEdit is about to take out.
      const int32_t key = o.Key;
      Objects->RemoveFromEdit(i);
      Objects->RedrawFromEdit();
      // Selected after the redraw, so the redraw cannot replace the template in hand.
      SelectTemplate(key);
      if (ShowGrid == 1) RebuildEditBlockMap();
      return;
    }
    LogNotice("此家俱内尚有物品,不能编辑");
  }
}

void TDOV_KDraw::SwapWithBackup() {
  // Table and count must change together. A second call brings the first state back.
  std::swap(Objects->EditTable, Objects->BackupTable);
  std::swap(Objects->EditCount, Objects->BackupCount);
  Objects->RedrawFromEdit();
  if (ShowGrid == 1) RebuildEditBlockMap();
}

void TDOV_KDraw::SendLayout() {
  RebuildEditBlockMap();
  std::string bytes;
  for (size_t i = 0; i < TDOV_KBuildingNPC::MaxObjects; ++i) {
    const PlacedObject& o = Objects->EditTable[i];
    if (o.Key == 0) continue;
    if (!GroundFloor()) {
      PlacedObject& backup = Objects->BackupTable[i];
      backup.Key = o.Key;
      backup.AnchorA = o.AnchorA;
      backup.AnchorB = o.AnchorB;
    }
    // Three bytes per object, empty entries skipped: key 5 at (20, 22) becomes 05 14 16 in hex.
    // Just the low byte of each value is sent, so keys and cells must stay below 256.
    bytes += static_cast<char>(o.Key & 0xFF);
    bytes += static_cast<char>(o.AnchorA & 0xFF);
    bytes += static_cast<char>(o.AnchorB & 0xFF);
  }
  if (BuyStallCount >= 1) --BuyStallCount;
  if (SellStallCount >= 1) --SellStallCount;
  if (GameSender != nullptr) GameSender->SendHomeLayout(2, bytes);
}

void TDOV_KDraw::EditStep() {
  // Leaving here keeps MayPlace as it is; a handled step clears it at the end.
  if (EditMode != 1 || HomeWork == nullptr) return;
  int32_t a = 0, b = 0;
  ScreenPointToCell(MouseX, MouseY, a, b);
  switch (HomeWork->Mode) {
    case 0: PlaceAt(a, b); break;
    case 1: DeleteAt(a, b); break;
    case 2: PickUpAt(a, b); break;
    case 3:
      // Putting down a picked-up object waits for MayPlace, and the hand is emptied afterwards.
      // Mode 0 keeps the template for further placing.
      if (MayPlace == 1) {
        PlaceAt(a, b);
        SelectTemplate(0);
      }
      break;
    default: break;
  }
  MayPlace = 0;
}

void TDOV_KDraw::RequestBuildMode(int32_t kind) {
  if (!IsHomeMap(OwnMapNumber())) {
    LogNotice("需在家中才能布置");
    return;
  }
  // Kinds from 23 up send nothing, and the request itself does not carry the kind.
  if (kind < 23 && GameSender != nullptr) GameSender->SendHomeBuildRequest(1);
}

// ---- drawing -----------------------------------------------------------------------

void TDOV_KDraw::DrawBackground(int32_t viewX, int32_t viewY) {
  if (SceneMap == nullptr) return;
  // True on the ground floor of a 24xxx map, which is shifted by 35 pixels; other homes are
  // shifted by 15.
  const bool oddUpper = LoadedMap / 1000 == 24 && GroundFloor();
  SceneMap->DrawGroundLayer(viewX, viewY + (oddUpper ? 35 : 15));
}

void TDOV_KDraw::DrawScene(int32_t viewX, int32_t viewY, std::vector<int32_t>& out) {
  PhaseCursor = 0;
  PassCounter = (PassCounter + 1) % 100;
  ViewX = viewX;
  ViewY = viewY;
  TopLeftCell(viewX, viewY, TopCellA, TopCellB);
  DrawBackground(viewX, viewY);
  for (const LayerEntry& e : FloorLayer) Cache->DrawPart(viewX, viewY, e.CellA, e.CellB, 0, e.Picture, 0, 0, e.Object);
  // Standing parts are not drawn here. Their indexes are appended to out for DrawDepthObject and
  // hold until StandLayer changes, because an insertion moves the entries behind it.
  for (size_t i = 0; i < StandLayer.size(); ++i) out.push_back(static_cast<int32_t>(i));
  if (!GroundFloor() || UpperDoorState != 2 || FramePic == nullptr) return;
  const int32_t kind = CurrentHouseKind();
  int32_t overlay = -1, x = 0, y = 0;
  // The commas make all three assignments depend on the condition. Kind 12 takes overlay 3 at
  // scene point (847, 61), which a view at (100, 0) shows at (747, 61).
  if (kind >= 1 && kind <= 2) overlay = 0, x = 685, y = 210;
  else if (kind >= 7 && kind <= 8) overlay = 2, x = 64, y = 198;
  else if (kind >= 12 && kind <= 13) overlay = 3, x = 847, y = 61;
  else if (kind >= 17 && kind <= 18) overlay = 1, x = 180, y = 47;
  if (overlay < 0 || !FloorOverlays[static_cast<size_t>(overlay)]) return;
  FramePic->Draw(x - viewX, y - viewY, *FloorOverlays[static_cast<size_t>(overlay)], 1);
}

void TDOV_KDraw::DrawDepthObject(int32_t viewX, int32_t viewY, int32_t entry, int32_t modeLow, int32_t modeHigh) {
  if (entry < 0 || static_cast<size_t>(entry) >= StandLayer.size()) return;
  const LayerEntry& e = StandLayer[static_cast<size_t>(entry)];
  if (e.Object >= TDOV_KBuildingNPC::MaxObjects) return;
  const TDOV_KBuildingNPC::HouseSlot* slot = Objects->FindSlot(TDOV_KBuildingNPC::OwnSlot());
  // Without a house slot the state counts as 0 and the part is drawn normally.
  const uint8_t state = slot != nullptr ? slot->Objects[e.Object].State : 0;
  if (state == 0)
    Cache->DrawPart(viewX, viewY, e.CellA, e.CellB, 1, e.Picture, modeLow, modeHigh, e.Object);
  else if (state == 1 || state == 2)
    Cache->DrawPart(viewX, viewY, e.CellA, e.CellB, 1, 916, 0, 0, 0);
}

void TDOV_KDraw::DrawEditScene(int32_t viewX, int32_t viewY) {
  PhaseCursor = 0;
  PassCounter = (PassCounter + 1) % 100;
  ViewX = viewX;
  ViewY = viewY;
  // The edges scroll the view; the new origin takes effect in the next pass.
  if (MouseX <= 5) ViewX -= 96;
  // The right edge moves the view by one cell width, so MouseX 795 adds 96 before ClampView limits
  // it.
  if (MouseX > 794) ViewX += 96;
  if (MouseY <= 5) ViewY -= 32;
  if (MouseY > 506) ViewY += 32;
  ClampView();
  TopLeftCell(viewX, viewY, TopCellA, TopCellB);
  DrawBackground(viewX, viewY);
  for (int32_t layer = 0; layer < 3; ++layer)
    for (const LayerEntry& e : Layer(layer)) Cache->DrawPart(viewX, viewY, e.CellA, e.CellB, layer, e.Picture, 0, 0, 0);
  // The cursor and then the grid marks come after the layers, so they lie on top of the furniture.
  if (EditingActive == 1) DrawEditCursor(viewX, viewY);
  if (ShowGrid == 1) DrawBlockedCells(viewX, viewY);
}

void TDOV_KDraw::DrawMarkStrip(int32_t a, int32_t b, int32_t row, int32_t viewX, int32_t viewY) {
  if (!MarkPicture || FramePic == nullptr) return;
  int32_t x = 0, y = 0;
  CellToPixel(a, b, x, y);
  // Steps back half a 96 by 32 cell to reach the mark's top left corner: pixel (480, 320) with the
  // view at (0, 0) draws at (432, 304). Strips are 33 rows high, so row 66 uses 66 up to 99.
  FramePic->DrawRect(x - viewX - 48, y - viewY - 16, *MarkPicture, Rect{0, row, 96, row + 33}, 1);
}

void TDOV_KDraw::DrawEditCursor(int32_t viewX, int32_t viewY) {
  if (HomeWork == nullptr) return;
  int32_t a = 0, b = 0;
  ScreenPointToCell(MouseX, MouseY, a, b);
  if (HomeWork->Mode == 1) {
    DrawMarkStrip(a, b, kHomeMarkDeleteRow, viewX, viewY);
  } else if (HomeWork->Mode == 2) {
    DrawMarkStrip(a, b, kHomeMarkPickRow, viewX, viewY);
  } else if (CurrentTemplate != 0) {
    const bool ok = CanPlaceAt(a, b);
    // The preview is drawn part by part from the template in hand, and the mode value 1 sets a
    // refused position apart from an allowed one.
    for (const TemplatePart& p : TemplateParts)
      Cache->DrawPart(viewX, viewY, a + p.OffsetA, b + p.OffsetB, 2, p.PictureKey, ok ? 0 : 1, 0, 0);
  }
}

void TDOV_KDraw::DrawBlockedCells(int32_t viewX, int32_t viewY) {
  // Scans 401 by 401 cells around the top left cell, so TopLeftCell must have run for this view.
  // The screen test below allows half a mark, 48 and 16 pixels, beyond 800 by 600.
  for (int32_t a = TopCellA - 200; a <= TopCellA + 200; ++a)
    for (int32_t b = TopCellB - 200; b <= TopCellB + 200; ++b) {
      if (!IsCellBlocked(a, b)) continue;
      int32_t x = 0, y = 0;
      CellToPixel(a, b, x, y);
      x -= viewX;
      y -= viewY;
      // Off-screen marks would only be clipped away.
      if (x < -48 || x > 848 || y < -16 || y > 616) continue;
      DrawMarkStrip(a, b, kHomeMarkGridRow, viewX, viewY);
    }
}
