/*
 * Runs the headquarters layout: it loads the part templates, keeps three picture layers and the
 * block map in step with the object tables, and handles building and drawing. SelectTemplate fills
 * the current template, the Place methods write an object to a table and hand its parts to
 * AddTemplateParts, and the layers are drawn later from those entries. Layer entries hold an
 * object's index, not a copy, so its state is looked up at drawing time through SlotObject.
 * Building works on EditTable, while the normal view reads the slot of the current map or battle.
 * After a change to the tables or StandLayer, Placed must be refreshed; the block map has rebuild
 * methods of its own.
 */
#include "features/housing/tev_kdraw.h"

#include <algorithm>
#include <exception>
#include <random>
#include <string>

#include "features/housing/building/work_windows.h"
#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "features/dov_kdraw.h"
#include "features/housing/building/building_cache.h"
#include "platform/errors.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "res/table_file.h"
#include "stage/gk_gameset.h"
#include "windows/gk_noteform.h"
#include "world/map/vrn_scenehandle.h"

// The constructor does not set this pointer; the destructor reads it to find out which engine's
// objects HqObjects should fall back to.
TTev_KDraw* HqLayout = nullptr;

namespace {

constexpr const char* kHqPartPictureFile = "pic\\tev_Kbjs.pkb";
constexpr const char* kHqTemplateFile = "pic\\tev_Kcbs.pkb";

// Gives 0 while there is no own character. MapGroups then returns an empty span and GroupStartOf
// returns 0, unless a headquarters battle is running.
int32_t HqOwnMap() {
  return MapCharacters != nullptr && MapCharacters->OwnMan != nullptr ? MapCharacters->OwnMan->MapNumber : 0;
}

// Both rectangles include their end cells, so sharing one row or column is enough: A 1..3 meets A
// 3..5, but A 1..2 does not.
bool HqRectsMeet(int32_t a1, int32_t a2, int32_t b1, int32_t b2, int32_t l, int32_t t, int32_t r, int32_t b) {
  return a1 <= r && a2 >= l && b1 <= b && b2 >= t;
}

// The building limits by group: the keys counted and the count that refuses.
struct HqGroupLimit {
  // Group is compared with CurrentGroup, so it must be a value GroupStartOf can return. KeyA and
  // KeyB are counted together, with the same key twice where a group has one, and NameGroup
  // selects the name shown in the notice.
  int32_t Group, KeyA, KeyB, Limit, NameGroup;
};
// Keys 155 and 156 share the limits of 98 and 99, matching the aliases in GroupStartOf: 30 pieces
// of key 98 and 20 of key 155 reach the 50 and refuse the next. Group 77 is counted alone but
// reported under the name of group 78.
constexpr HqGroupLimit kHqGroupLimits[] = {
    {1, 1, 1, 50, 1},       {77, 77, 77, 50, 78},   {78, 78, 78, 50, 78},   {98, 98, 155, 50, 98},
    {99, 99, 156, 80, 99},  {100, 100, 100, 30, 100}, {101, 101, 101, 20, 101}, {102, 102, 102, 20, 102},
    {103, 103, 103, 15, 103}, {104, 104, 104, 15, 104}};

// Wall band 3 (B in 47..55, A in B + 3 .. B + 17) and band 2 (A in 48..56,
// B in A + 1 .. A + 17); neither holds on 96xx maps or in headquarters
// battles.
bool InWallBand3(int32_t a, int32_t b) { return b >= 47 && b <= 55 && a >= b + 3 && a <= b + 17; }
// At A = 50 this accepts B 51..67, while band 3 at B = 50 accepts A 53..67. One band needs B above
// A and the other A above B, so no cell lies in both.
bool InWallBand2(int32_t a, int32_t b) { return a >= 48 && a <= 56 && b >= a + 1 && b <= a + 17; }

// Every picture that can't be loaded leaves its place null, and DrawEffectOverlays skips null
// places, so missing artwork costs the overlay and nothing else.
void LoadEffectPictures(std::array<std::unique_ptr<Tgk_Mem8bit>, TTev_KDraw::EffectPictureCount>& pictures) {
  try {
    Tgk_MrgFile archive("pic\\Tenth.mrg");
    for (size_t i = 0; i < pictures.size(); ++i) {
      // Archive entries are named by their number in decimal, so place i holds the entry called
      // FirstEffectPicture + i. DrawEffectOverlays subtracts the same constant to get back to the
      // place.
      const int32_t index = archive.IndexOf(std::to_string(TTev_KDraw::FirstEffectPicture + static_cast<int32_t>(i)));
      if (index < 0) continue;
      // The inner handler keeps one bad entry from ending the loop. The picture is stored only
      // after loading and set-up have finished, so a throw can't leave a half-loaded one behind.
      try {
        archive.Seek(index, 0);
        auto pic = std::make_unique<Tgk_Mem8bit>();
        pic->LoadFromMrg(archive, index);
        pic->SetTransparent(1);
        pic->SetColorKey(0);
        pictures[i] = std::move(pic);
      } catch (const FileError&) {  // a damaged entry stays empty
      }
    }
  } catch (const FileError&) {  // no archive: no overlays
  }
}

// A strip of frames side by side: the frame's size, where the first frame
// starts and which frame counter runs it (0 and 1: 54 frames, 2: 17).
struct EffectStrip {
  int16_t Width, Height, Start;
  // Indexes EffectFrames, EffectSteps and the frame counts in StepEffects. Strips that share a
  // counter show the same frame number.
  uint8_t Counter;
};
// The Strip field of kEffectDraws is a position in this table, so rows can't be reordered or
// removed without renumbering there.
constexpr EffectStrip kEffectStrips[] = {
    {192, 130, 7, 2},  // 0 flames
    {231, 143, 0, 0},  // 1 thick smoke
    {147, 92, 0, 1},   // 2 thin smoke
    {185, 151, 0, 0},  // 3 burning roof
    {185, 143, 0, 1},  // 4 burning wall
};

// One strip over a part picture: the set (0 while the object's state is 3
// or less, 1 above it; only 356 and 365 have a second set), the effect
// picture (7..39), its strip and where it stands from the part's corner.
struct EffectDraw {
  uint16_t Part;
  uint8_t Set, Picture, Strip;
  int16_t Dx, Dy;
};
// Rows of one part are drawn in table order, so a later row lies over an earlier one where they
// overlap.
constexpr EffectDraw kEffectDraws[] = {
    {356, 0, 39, 0, -116, 6},  {356, 0, 39, 0, -118, 66}, {356, 0, 39, 0, -122, 132}, {356, 0, 39, 0, -127, 201},
    {356, 0, 36, 0, 116, 6},   {356, 0, 36, 0, 118, 66},  {356, 0, 36, 0, 122, 132},  {356, 0, 36, 0, 127, 201},
    {356, 1, 24, 1, -100, -20}, {356, 1, 25, 1, 60, -20}, {356, 1, 38, 0, -10, 40},
    {357, 0, 28, 2, -40, 20},  {357, 0, 29, 2, 30, 30},
    {360, 0, 30, 3, -60, -30},
    {363, 0, 31, 4, -50, -10},
    {365, 0, 37, 0, -116, 6},  {365, 0, 37, 0, -122, 132}, {365, 0, 35, 0, 116, 6},   {365, 0, 35, 0, 122, 132},
    {365, 1, 26, 1, -100, -20}, {365, 1, 27, 1, 60, -20},
    {366, 0, 32, 2, -30, 20},
    {369, 0, 33, 3, -60, -30},
    {372, 0, 34, 4, -50, -10},
};

}  // namespace

// Kind 12 counts only for battle numbers 9601 to 9603. Kind 5, the one EffectsShown asks for, is
// not among these, so DrawPlacedObject still draws damaged pictures in such a fight.
bool IsHqBattle() {
  if (CurrentFight == nullptr) return false;
  const int32_t k = CurrentFight->BattleKind, n = CurrentFight->BattleNumber;
  return k == 11 || k == 13 || k == 15 || (k == 12 && n >= 9601 && n <= 9603);
}

TTev_KDraw::TTev_KDraw() {
  // The seed is fixed, so the animation phases, each 0..99, come out the same on every start.
  std::minstd_rand random(0x7E5D);
  for (uint8_t& p : AnimPhases) p = static_cast<uint8_t>(random() % 100);
  // Three records per cell, one for each layer; cell (A, B) in layer c is at (A * GridCells + B) *
  // 3 + c. A zeroed record means no wall, since wall pictures start at 1.
  WallMap = ZeroedArray<WallRecord>(static_cast<size_t>(GridCells) * GridCells * 3);
  // A missing file is not an error here: Templates stays unloaded and SelectTemplate tries again
  // on first use.
  if (table_file::Read(kHqPartPictureFile)) {
    std::string error;
    Templates.LoadFiles(kHqPartPictureFile, kHqTemplateFile, error);
  }
  Cache = std::make_unique<TKTev_CachePic>(*this);
  // The builder's marks are the home editor's strips.
  MarkPicture.reset(LoadGamePicture(TDOV_KDraw::PictureArchive, "Mark12"));
  LoadEffectPictures(EffectPictures);
  Objects = std::make_unique<TTev_KBuildingNPC>(this);
  // HqObjects doesn't own the table. A second engine takes the global over here, and the
  // destructor hands it back.
  HqObjects = Objects.get();
}

// HqObjects is changed only if it still points at this engine's table. When HqLayout itself is
// destroyed it becomes null, so it never outlives the table it names.
TTev_KDraw::~TTev_KDraw() {
  // The objects global follows the engine global when a second engine (a
  // test's) goes before it.
  if (HqObjects == Objects.get())
    HqObjects = HqLayout != nullptr && HqLayout != this ? HqLayout->Objects.get() : nullptr;
}

// ---- templates and groups ---------------------------------------------------------

void TTev_KDraw::SelectTemplate(int32_t t) {
  // Retries the load the constructor may have missed. Template 0 means deselect and needs no
  // files.
  if (t > 0 && !Templates.Loaded() && table_file::Read(kHqPartPictureFile)) {
    std::string error;
    Templates.LoadFiles(kHqPartPictureFile, kHqTemplateFile, error);
  }
  TemplateRecord r;
  // Zero, negative and unknown templates all end up deselected. The placing methods test
  // CurrentTemplate for 0, so the kind, extents and parts must be cleared along with it.
  if (t <= 0 || !Templates.ReadTemplate(t, r)) {
    CurrentTemplate = CurrentGroup = 0;
    TemplateKind = TemplateExtentA = TemplateExtentB = 0;
    TemplateParts.clear();
    return;
  }
  CurrentTemplate = static_cast<uint16_t>(t);
  // The group is worked out for the map the character is on at this moment. It is not recomputed
  // on a map change, so a template has to be selected again there.
  CurrentGroup = static_cast<uint16_t>(GroupStartOf(t));
  TemplateKind = r.Kind;
  TemplateExtentA = r.ExtentA;
  TemplateExtentB = r.ExtentB;
  TemplateParts = std::move(r.Parts);
}

// Returns a view of the engine's own group table, not a copy, so changes made through it stay. A
// headquarters battle gets OuterGroups whatever the map number is.
std::span<TemplateGroup> TTev_KDraw::MapGroups() {
  const int32_t m = HqOwnMap();
  if (IsHqBattle() || (m / 100 == 96 && m < 9606)) return OuterGroups;
  if (m >= 9606 && m <= 9613) return AltarGroups;
  if (m / 100 == 97) return InnerGroups;
  return {};
}

// Maps a template key to the first key of its group on the current map, or 0 if it has none.
// PlaceAt uses the result both for the building limit and for taking a piece from stock.
int32_t TTev_KDraw::GroupStartOf(int32_t t) const {
  const int32_t m = HqOwnMap();
  const bool altar = !IsHqBattle() && m >= 9606 && m <= 9613;
  std::span<const TemplateGroup> groups;
  if (altar) {
    // The aliases are folded before the search, so that both keys draw on one group and one limit.
    if (t == 155) t = 98;
    if (t == 156) t = 99;
    groups = AltarGroups;
  } else {
    if (t == 35) t = 3;
    if (t == 80) t = 72;
    if (IsHqBattle() || m / 100 == 96) groups = OuterGroups;
    else if (m / 100 == 97) groups = InnerGroups;
    else return 0;
  }
  // Aliased keys are groups of their own where the table lists them.
  if (t == 3 || t == 72 || t == 98 || t == 99 || t == 100)
    for (const TemplateGroup& g : groups)
      if (g.FirstKey == t) return t;
  // The remaining keys are found through their group's range: the answer is the group's FirstKey,
  // not the key passed in.
  const int32_t i = GroupIndexOf(groups, t);
  return i < 0 ? 0 : groups[static_cast<size_t>(i)].FirstKey;
}

// ---- layers ---------------------------------------------------------------------------

void TTev_KDraw::ClearDrawTables() {
  FloorLayer.clear();
  StandLayer.clear();
  TopLayer.clear();
  WallMap.Clear();
  Placed.clear();
  BlockAll();
}

// Drops the part silently when the layer is full or the picture is 0. The object index is narrowed
// to 16 bits, which holds all 1,500 table places.
void TTev_KDraw::AddLayerEntry(uint16_t picture, int32_t a, int32_t b, int32_t layer, int32_t object, bool sort) {
  std::vector<LayerEntry>& entries = Layer(layer);
  if (entries.size() >= LayerCapacity || picture == 0) return;
  LayerEntry e;
  e.Picture = picture;
  e.CellA = a;
  e.CellB = b;
  e.Object = static_cast<uint16_t>(object);
  int32_t cx = 0, cy = 0;
  CellToPixel(a, b, cx, cy);
  e.SortX = cx;
  // The lift moves a part back in the drawing order without moving it on screen: at pixel row 400
  // with a lift of 32 it sorts as 368 and is drawn before an entry at 380.
  e.SortY = cy - Templates.PartOf(picture).DepthLift;
  if (!sort) {
    entries.push_back(e);
    return;
  }
  // The search is valid only if the layer is already in this order, so unsorted appends must not
  // be mixed with sorted inserts. Entries with equal keys keep their order of arrival.
  const auto at = std::upper_bound(entries.begin(), entries.end(), e, [](const LayerEntry& x, const LayerEntry& y) {
    return x.SortY != y.SortY ? x.SortY < y.SortY : x.SortX < y.SortX;
  });
  entries.insert(at, e);
}

// Turns a stored wall variant into the one or two pictures to draw and returns how many. It is
// worked out at each drawing from the neighbours, so adding, removing or destroying a wall needs
// no update of the walls beside it.
int32_t TTev_KDraw::WallPictures(int32_t a, int32_t b, int32_t cls, uint16_t p, std::array<WallDraw, 2>& out) const {
  const bool low = p >= 1 && p <= 3;
  auto joins = [&](int32_t na, int32_t nb) {
    if (!InGrid(na, nb)) return false;
    const WallRecord& w =
        WallMap[(static_cast<size_t>(na) * GridCells + static_cast<size_t>(nb)) * 3 + static_cast<size_t>(cls)];
    // Low walls (1..3) join only low ones and high walls (4..6) only high ones, within the same
    // layer.
    if (low ? !(w.Picture >= 1 && w.Picture <= 3) : !(w.Picture >= 4 && w.Picture <= 6)) return false;
    // During a fight the state comes from slot 0, the layout the battle changes. A wall in state 2
    // no longer joins, so its neighbours turn into end pieces.
    if (CurrentFight != nullptr && w.Object >= 0 && w.Object < TTev_KBuildingNPC::MaxObjects &&
        Objects->HqSlots[0][static_cast<size_t>(w.Object)].State == 2)
      return false;
    return true;
  };
  if (low) {
    // A low wall looks only towards A + 1 (value 2) and B + 1 (value 1). For p = 2, a neighbour at
    // B + 1 alone gives pictures 5 and 9, one at A + 1 alone gives 2 and 9, both give just 9, and
    // none gives 7.
    const int32_t n = (joins(a + 1, b) ? 2 : 0) + (joins(a, b + 1) ? 1 : 0);
    const uint16_t raised = static_cast<uint16_t>(p + 7);
    switch (n) {
      case 0: out[0] = {7, 0}; return 1;
      case 1: out[0] = {static_cast<uint16_t>(p + 3), 0}; out[1] = {raised, 160}; return 2;
      case 2: out[0] = {p, 0}; out[1] = {raised, 160}; return 2;
      default: out[0] = {raised, 160}; return 1;
    }
  }
  // A high wall looks at all four sides, but only a plain straight run gets a run picture. For p =
  // 5 that is 12 along A and 15 along B; ends, corners and crossings all take 17.
  const int32_t bits = (joins(a + 1, b) ? 4 : 0) | (joins(a, b + 1) ? 2 : 0) | (joins(a - 1, b) ? 1 : 0) |
                       (joins(a, b - 1) ? 8 : 0);
  if (bits == (4 | 1)) out[0] = {static_cast<uint16_t>(p + 7), 0};
  else if (bits == (2 | 8)) out[0] = {static_cast<uint16_t>(p + 10), 0};
  else out[0] = {17, 0};
  return 1;
}

// Adds the current template's pictures to the layer named by TemplateClass. The caller must have
// selected the object's template first, as nothing is read from the object itself.
void TTev_KDraw::AddTemplateParts(int32_t a, int32_t b, int32_t object, bool sort) {
  const int32_t cls = TemplateClass();
  if (CurrentTemplate == 1 || CurrentTemplate == 2) {
    // Single-cell walls: one of three pictures, joined to their neighbours
    // when drawn.
    static std::minstd_rand wallRandom(0x3A11);
    // Gives 1..3 for template 1 and 4..6 for template 2. The generator runs on from call to call,
    // so a redraw may give the same wall another variant.
    const uint16_t p = static_cast<uint16_t>((CurrentTemplate == 1 ? 1 : 4) + wallRandom() % 3);
    if (!InGrid(a, b)) return;
    // WallPictures finds neighbours through this record, so a wall with only a layer entry would
    // be drawn but never joined.
    WallAt(a, b, cls) = {p, object};
    AddLayerEntry(p, a, b, cls, object, sort);
    return;
  }
  for (const TemplatePart& p : TemplateParts) {
    const int32_t ca = a + p.OffsetA, cb = b + p.OffsetB;
    // Parts are checked one by one: an object at the edge keeps the parts that fall inside the
    // grid.
    if (InGrid(ca, cb)) AddLayerEntry(p.PictureKey, ca, cb, cls, object, sort);
  }
}

void TTev_KDraw::AddTemplatePictures(int32_t a, int32_t b, int32_t object) { AddTemplateParts(a, b, object, false); }

// Entry i of Placed stands for entry i of StandLayer. A sorted insert shifts the indexes after it,
// so this must run after StandLayer changes.
void TTev_KDraw::RefreshPlaced() {
  Placed.clear();
  Placed.reserve(StandLayer.size());
  for (const LayerEntry& e : StandLayer) Placed.push_back({e.SortX, e.SortY, e.Object});
}

// ---- map set-up and the block maps ---------------------------------------------------

void TTev_KDraw::SetupHqMap(int32_t m) {
  LoadedMap = m;
  const char* scene = nullptr;
  // A headquarters battle takes this branch whatever m is, because m may then be a battle number.
  if (IsHqBattle() || (m >= 9601 && m <= 9605)) {
    scene = "1234";
    PlaceRect = {21, 45, 86, 84};
    FloorRect = {20, 45, 93, 84};
  } else if (m >= 9606 && m <= 9613) {
    // The strings are static because scene keeps a pointer into them after this block ends. The
    // two rectangles aren't set here: on altar maps neither the block map nor CanPlaceAt uses
    // them.
    static const std::string kAltarScenes[8] = {"9606", "9607", "9608", "9609", "9610", "9611", "9612", "9613"};
    scene = kAltarScenes[m - 9606].c_str();
  } else if (m / 100 == 97) {
    scene = "1235";
    PlaceRect = {62, 60, 77, 81};
    FloorRect = {62, 60, 79, 81};
  } else if (m / 100 != 96) {
    // Not a headquarters map (a battle number or a test's map): the whole
    // grid counts as floor.
    FloorRect = PlaceRect = CellRect{0, 0, GridCells - 1, GridCells - 1};
  }
  if (scene != nullptr && SceneMap != nullptr) {
    try {
      SceneMap->LoadScene(scene);
      // A scene without its size keeps the layout's extent.
      if (SceneMap->PixelWidth > 0 && SceneMap->PixelHeight > 0) {
        GridWidth = Width = SceneMap->PixelWidth;
        GridHeight = Height = SceneMap->PixelHeight;
      }
    } catch (const std::exception&) {
      // A headquarters without its scene picture is still walked on.
    }
  }
  // Must stay last: the redraw ends in RebuildBlockMap, which reads the LoadedMap and FloorRect
  // set above.
  Objects->RedrawFromHq();
}

namespace {

// Blocks what the placed objects stand on and keeps the passages through
// their gates (keys 76 and 78) open.
void BlockPlacedObjects(LayoutGrid& grid, const std::vector<PlacedObject>& objects) {
  for (const PlacedObject& e : objects) {
    if (e.Key == 0) continue;
    if (e.BlockKind == 1) grid.BlockFootprint(e.AnchorA, e.AnchorB, e.ExtentA, e.ExtentB);
    // The passage is opened after the gate's own footprint is blocked, or the gate would close it
    // again. A key 76 gate at (50, 60) opens (50, 58); key 78 opens A 47..50 at B 58.
    if (e.Key == 76) grid.SetCellBlocked(e.AnchorA, e.AnchorB - 2, 0);
    if (e.Key == 78)
      for (int32_t d = 0; d <= 3; ++d) grid.SetCellBlocked(e.AnchorA - d, e.AnchorB - 2, 0);
  }
}

}  // namespace

void TTev_KDraw::RebuildBlockMap() {
  // Every redraw ends here: the map view's list follows the layers.
  RefreshPlaced();
  // Each step overrides the one before: everything blocked, floor freed, fixed cells applied,
  // objects blocked. Changing the order would let the floor wipe out walls and objects.
  BlockAll();
  const bool altar = LoadedMap >= 9606 && LoadedMap <= 9613;
  if (!altar) FreeRect(FloorRect);
  ApplyFixedCells(LoadedMap);
  if (CurrentFight == nullptr) ApplyPeaceCells(LoadedMap);
  // Outside the tables there is no layout to add, and the map keeps just its floor and fixed
  // cells.
  const int32_t s = TTev_KBuildingNPC::CurrentHqSlot();
  if (s < 0) return;
  BlockPlacedObjects(*this, Objects->HqSlots[static_cast<size_t>(s)]);
}

// The builder's counterpart of RebuildBlockMap: it takes objects from EditTable instead of the
// stored slot and leaves out the peace-time cells.
void TTev_KDraw::RebuildEditBlockMap() {
  RefreshPlaced();
  BlockAll();
  const bool altar = LoadedMap >= 9606 && LoadedMap <= 9613;
  if (!altar) {
    FreeRect(FloorRect);
    // The first headquarters keep a corner of their floor out of building.
    if (LoadedMap == 9603 || LoadedMap == 9604) SetCellRange(30, 33, 62, 65, 1);
  }
  ApplyFixedCells(LoadedMap);
  BlockPlacedObjects(*this, Objects->EditTable);
}

// ---- building -------------------------------------------------------------------------

int32_t TTev_KDraw::AltarLimitA(int32_t m) {
  // The largest A on which an object may be anchored, that value included; 0 means the map has no
  // limit.
  switch (m) {
    case 9606: return 148;
    case 9607: return 152;
    case 9608: case 9612: return 150;
    case 9609: case 9613: return 151;
    case 9610: case 9611: return 146;
    default: return 0;
  }
}

// An object's anchor is its highest cell, and the footprint runs back from it: anchor A 50 with
// extent 3 covers 48..50. It is tested against EditTable, so an object just placed counts without
// a rebuild of the block map.
bool TTev_KDraw::OverlapsPlaced(int32_t a, int32_t b, int32_t kind) const {
  const int32_t a1 = a - TemplateExtentA + 1, b1 = b - TemplateExtentB + 1;
  bool guardian = false;
  for (const PlacedObject& o : Objects->EditTable) {
    if (o.Key == 0) continue;
    if (o.Key == 95 || o.Key == 97 || o.Key == 161 || o.Key == 162) guardian = true;
    // Kind 7 is compared only with objects of block kind 0, the other kinds only with those that
    // have one. A kind 7 piece can therefore share cells with an object that blocks.
    if (kind == 7 ? o.BlockKind != 0 : o.BlockKind == 0) continue;
    if (HqRectsMeet(a1, a, b1, b, o.AnchorA - o.ExtentA + 1, o.AnchorB - o.ExtentB + 1, o.AnchorA, o.AnchorB))
      return true;
  }
  // The guardian statue's square stays clear of other buildings.
  return kind != 7 && guardian && HqRectsMeet(a1, a, b1, b, 30, 62, 33, 65);
}

// Not a pure test: it can switch the selected template to its next variant. DrawEditScene calls it
// on every pass, so that happens as the mouse moves over a wall band.
bool TTev_KDraw::CanPlaceAt(int32_t a, int32_t b) {
  const int32_t m = HqOwnMap();
  if (m < 9606) {
    const bool bands = m / 100 != 96 && !IsHqBattle();
    if (bands && ((InWallBand3(a, b) && TemplateKind == 3) || (InWallBand2(a, b) && TemplateKind == 2)))
      TTev_ZoneWorkForm::NextVariant();
    // Kind 2 needs its whole footprint in band 3 and kind 3 in band 2. The kind is read again here
    // because NextVariant may just have changed it.
    if (TemplateKind == 2 || TemplateKind == 3) {
      if (!bands) return false;
      for (int32_t ca = a - TemplateExtentA + 1; ca <= a; ++ca)
        for (int32_t cb = b - TemplateExtentB + 1; cb <= b; ++cb)
          if (TemplateKind == 2 ? !InWallBand3(ca, cb) : !InWallBand2(ca, cb)) return false;
    } else {
      // The whole footprint must lie in PlaceRect, not just the anchor. With A 62..77 and an
      // extent of 4, the anchor can stand on 65..77.
      const int32_t a1 = a - TemplateExtentA + 1, b1 = b - TemplateExtentB + 1;
      if (a1 < PlaceRect.Left || a > PlaceRect.Right || b1 < PlaceRect.Top || b > PlaceRect.Bottom) return false;
    }
    return !OverlapsPlaced(a, b, TemplateKind);
  }
  const int32_t limit = AltarLimitA(m);
  // Testing the anchor is enough, since the footprint only extends towards smaller A.
  if (limit != 0 && a > limit) return false;
  for (int32_t ca = a - TemplateExtentA + 1; ca <= a; ++ca)
    for (int32_t cb = b - TemplateExtentB + 1; cb <= b; ++cb)
      if (IsCellBlocked(ca, cb)) return false;
  return !OverlapsPlaced(a, b, TemplateKind);
}

// The checks run from cheap to binding: position, group limit, free entry, then stock. Taking a
// piece from stock comes last because no later step returns it.
void TTev_KDraw::PlaceAt(int32_t a, int32_t b) {
  if (!InGrid(a, b) || CurrentTemplate == 0 || !CanPlaceAt(a, b)) return;
  for (const HqGroupLimit& l : kHqGroupLimits) {
    if (l.Group != CurrentGroup) continue;
    int32_t count = 0;
    for (const PlacedObject& o : Objects->EditTable) count += o.Key == l.KeyA || o.Key == l.KeyB ? 1 : 0;
    // Refuses once the limit has been reached: with a limit of 50, the 50th piece is placed and
    // the 51st gets the notice.
    if (count < l.Limit) break;
    const char* name = "";
    for (const TemplateGroup& g : AltarGroups)
      if (g.FirstKey == l.NameGroup) name = g.Name;
    LogNotice((std::string(name) + "布置数量已达上限").c_str());
    return;
  }
  // A full table refuses before the stock is spent.
  bool full = true;
  for (int32_t i = 0; i < TTev_KBuildingNPC::MaxPlaced && full; ++i)
    full = Objects->EditTable[static_cast<size_t>(i)].Key != 0;
  if (full) {
    Objects->AddToEdit(CurrentTemplate, a, b, TemplateClass(), TemplateExtentA, TemplateExtentB);  // its notice
    return;
  }
  // With the group used up the template is deselected, so the cursor stops offering a piece that
  // can't be placed.
  if (HqWork == nullptr || !HqWork->TakeFromGroup(CurrentGroup)) {
    SelectTemplate(0);
    return;
  }
  const int32_t i = Objects->AddToEdit(CurrentTemplate, a, b, TemplateClass(), TemplateExtentA, TemplateExtentB);
  if (i < 0) return;
  AddTemplateParts(a, b, i, true);
  RefreshPlaced();
  if (ShowGrid == 1) RebuildEditBlockMap();
}

// Puts an EditTable object back without checking position, limit or stock. It doesn't refresh
// Placed, which stays behind until a rebuild method runs.
void TTev_KDraw::PlaceEditedAt(int32_t a, int32_t b) {
  if (!InGrid(a, b) || CurrentTemplate == 0) return;
  const int32_t i = Objects->AddToEdit(CurrentTemplate, a, b, TemplateClass(), TemplateExtentA, TemplateExtentB);
  if (i >= 0) AddTemplateParts(a, b, i, true);
}

// Like PlaceEditedAt, but for the stored layout: AddToHq writes the current slot and its mirror,
// and the returned index links the parts to that entry.
void TTev_KDraw::PlaceInHqSlot(int32_t a, int32_t b) {
  if (!InGrid(a, b) || CurrentTemplate == 0) return;
  const int32_t i = Objects->AddToHq(CurrentTemplate, a, b, TemplateClass(), TemplateExtentA, TemplateExtentB);
  if (i >= 0) {
    AddTemplateParts(a, b, i, true);
    RefreshPlaced();
  }
}

// Hits are listed in table order, so the front is the lowest index and not necessarily the object
// drawn on top.
void TTev_KDraw::FindObjectsAt(int32_t a, int32_t b) {
  HitList.clear();
  for (size_t i = 0; i < Objects->EditTable.size(); ++i) {
    const PlacedObject& o = Objects->EditTable[i];
    if (o.Key == 0 || !o.Covers(a, b)) continue;
    // Store boxes and guardian statues stay where they are.
    if ((o.Key >= 72 && o.Key <= 74) || o.Key == 80 || TTev_KBuildingNPC::IsGuardianKey(o.Key)) continue;
    HitList.push_back(static_cast<int32_t>(i));
  }
}

void TTev_KDraw::DeleteAt(int32_t a, int32_t b) {
  FindObjectsAt(a, b);
  if (HitList.empty()) return;
  // One object goes per call; others on the same cell stay for the next press.
  Objects->RemoveFromEdit(HitList.front());
  Objects->RedrawFromEdit();
  if (ShowGrid == 1) RebuildEditBlockMap();
}

void TTev_KDraw::PickUpAt(int32_t a, int32_t b) {
  FindObjectsAt(a, b);
  if (HitList.empty()) return;
  const int32_t i = HitList.front();
  // The key is read before the removal, which frees the entry.
  const int32_t key = Objects->EditTable[static_cast<size_t>(i)].Key;
  if (HqWork != nullptr) HqWork->Mode = 3;
  Objects->RemoveFromEdit(i);
  Objects->RedrawFromEdit();
  // Selected only after the redraw, because placing objects works through the current template and
  // could replace a selection made earlier.
  SelectTemplate(key);
  if (ShowGrid == 1) RebuildEditBlockMap();
}

// Table and count have to change places together. Calling it twice brings the first layout back.
void TTev_KDraw::SwapWithBackup() {
  std::swap(Objects->EditTable, Objects->BackupTable);
  std::swap(Objects->EditCount, Objects->BackupCount);
  Objects->RedrawFromEdit();
  if (ShowGrid == 1) RebuildEditBlockMap();
}

// Searches the loaded layout in slot 0 rather than EditTable, and unlike FindObjectsAt it also
// reports guardians and store boxes.
void TTev_KDraw::FindObjectsInLayout(int32_t a, int32_t b) {
  HitList.clear();
  const TTev_KBuildingNPC::Layout& loaded = Objects->HqSlots[0];
  // A battle asks for every trap's cell; past the span no place holds a key.
  const size_t span = static_cast<size_t>(Objects->LoadedSpan());
  for (size_t i = 0; i < span; ++i)
    if (loaded[i].Key != 0 && loaded[i].Covers(a, b)) HitList.push_back(static_cast<int32_t>(i));
}

// ---- drawing ---------------------------------------------------------------------------

TTev_KDraw::DamagedDraw TTev_KDraw::DamagedPicture(uint16_t itemId, uint8_t state, uint16_t p) {
  const auto in = [p](int32_t lo, int32_t hi) { return p >= lo && p <= hi; };
  const auto plus = [p](int32_t n) { return DamagedDraw{static_cast<uint16_t>(p + n), 0, 0}; };
  // Each object type has its damaged pictures a fixed step after the whole ones: for 45023,
  // picture 357 becomes 360. Picture 0 in the result means nothing is drawn.
  if (state == 3) {
    switch (itemId) {
      case 45023: return in(356, 358) ? plus(3) : DamagedDraw{};
      case 45024: return in(365, 367) ? plus(3) : DamagedDraw{};
      case 45025:
        if (!in(305, 311)) return {};
        return p == 309 ? DamagedDraw{316, 48, 0} : plus(7);
      case 45026: return in(326, 330) ? plus(5) : DamagedDraw{};
      case 45027: return in(341, 345) ? plus(5) : DamagedDraw{};
      case 45028: return in(18, 20) || in(33, 35) ? plus(3) : DamagedDraw{};
      case 45029: return in(27, 29) || in(42, 44) ? plus(3) : DamagedDraw{};
      default: return {};
    }
  }
  // State 4 accepts both the whole picture and the state 3 one and leads them to the same result:
  // for 45023, 357 + 6 and 360 + 3 both give 363.
  if (state != 4) return {};
  switch (itemId) {
    case 45023: return in(356, 358) ? plus(6) : in(359, 361) ? plus(3) : DamagedDraw{};
    case 45024: return in(365, 367) ? plus(6) : in(368, 370) ? plus(3) : DamagedDraw{};
    case 45025:
      if (in(305, 311)) return p == 309 ? DamagedDraw{323, 48, 16} : p == 310 ? DamagedDraw{324, 48, 0} : plus(14);
      if (in(312, 318)) return p == 316 ? DamagedDraw{323, 48, 0} : plus(7);
      return {};
    case 45026: return in(326, 330) ? plus(10) : in(331, 335) ? plus(5) : DamagedDraw{};
    case 45027: return in(341, 345) ? plus(10) : in(346, 350) ? plus(5) : DamagedDraw{};
    case 45028: return in(18, 20) || in(33, 35) ? plus(6) : in(21, 23) || in(36, 38) ? plus(3) : DamagedDraw{};
    default: return {};  // 45029 has no picture in state 4
  }
}

// Null when the map has no slot or the index is past the table. The pointer leads into the slot
// itself, so it shouldn't be kept across a reload of the layout.
const PlacedObject* TTev_KDraw::SlotObject(int32_t object) const {
  const int32_t s = TTev_KBuildingNPC::CurrentHqSlot();
  if (s < 0 || object < 0 || static_cast<size_t>(s) >= Objects->HqSlots.size()) return nullptr;
  const TTev_KBuildingNPC::Layout& slot = Objects->HqSlots[static_cast<size_t>(s)];
  return static_cast<size_t>(object) < slot.size() ? &slot[static_cast<size_t>(object)] : nullptr;
}

bool TTev_KDraw::OnScreen(int32_t viewX, int32_t viewY, int32_t a, int32_t b, int32_t heightRows,
                          int32_t screens) const {
  return GridCellOnScreen(a, b, -viewX, -viewY, GridWidth, GridHeight, heightRows, screens);
}

void TTev_KDraw::DrawEntryPicture(int32_t viewX, int32_t viewY, int32_t a, int32_t b, int32_t layer, uint16_t p,
                                  int32_t modeLow, int32_t modeHigh, int32_t object) {
  if (!Cache) return;
  // Only wall variants 1..6 are resolved against their neighbours; any other picture, or a wall
  // outside the grid or layers, is drawn as it is.
  if (p < 1 || p > 6 || !InGrid(a, b) || layer < 0 || layer > 2) {
    Cache->DrawPart(viewX, viewY, a, b, layer, p, modeLow, modeHigh, object);
    return;
  }
  std::array<WallDraw, 2> walls{};
  const int32_t n = WallPictures(a, b, layer, p, walls);
  // A raised picture stands higher on the screen: the origin moves down.
  for (int32_t i = 0; i < n; ++i)
    Cache->DrawPart(viewX, viewY + walls[static_cast<size_t>(i)].Raise, a, b, layer,
                    walls[static_cast<size_t>(i)].Picture, modeLow, modeHigh, object);
}

// Draws the ground and floor, and leaves the standing parts to the caller: out receives StandLayer
// indexes in drawing order, to be passed to DrawPlacedObject in turn with whatever else stands on
// the map.
void TTev_KDraw::DrawScene(int32_t viewX, int32_t viewY, std::vector<int32_t>& out) {
  PhaseCursor = 0;
  PassCounter = (PassCounter + 1) % 100;
  ViewX = viewX;
  ViewY = viewY;
  TopLeftCell(viewX, viewY, TopCellA, TopCellB);
  if (SceneMap != nullptr) SceneMap->DrawGroundLayer(viewX, viewY);
  for (const LayerEntry& e : FloorLayer) DrawEntryPicture(viewX, viewY, e.CellA, e.CellB, 0, e.Picture, 0, 0, 0);
  for (size_t i = 0; i < StandLayer.size(); ++i) {
    int32_t cx = 0, cy = 0;
    CellToPixel(StandLayer[i].CellA, StandLayer[i].CellB, cx, cy);
    // The margins let through parts whose cell is off the view but whose picture may reach into
    // it: 400 pixels left and right of an 800 wide view, more above and below.
    if (cx >= viewX - 400 && cx <= viewX + 1200 && cy >= viewY - 600 && cy <= viewY + 1200)
      out.push_back(static_cast<int32_t>(i));
  }
}

void TTev_KDraw::DrawPlacedObject(int32_t viewX, int32_t viewY, int32_t entry, int32_t modeLow, int32_t modeHigh) {
  if (entry < 0 || static_cast<size_t>(entry) >= StandLayer.size() || !Cache) return;
  const LayerEntry& e = StandLayer[static_cast<size_t>(entry)];
  // A battle slot outside the table draws nothing.
  const PlacedObject* o = SlotObject(e.Object);
  if (o == nullptr) return;
  const bool battle = IsHqBattle();
  // Tall objects are kept by their HeightRows, and altar maps use a wider range of two screens. In
  // a headquarters battle this test is skipped.
  if (!battle) {
    const int32_t screens = LoadedMap >= 9606 && LoadedMap <= 9613 ? 2 : 1;
    if (!OnScreen(viewX, viewY, e.CellA, e.CellB, o->HeightRows, screens)) return;
  }
  switch (o->State) {
    case 0: DrawEntryPicture(viewX, viewY, e.CellA, e.CellB, 1, e.Picture, modeLow, modeHigh, e.Object); return;
    case 1:
    // States 1 and 2 replace every part of the object with picture 916, without the caller's
    // drawing modes.
    case 2: Cache->DrawPart(viewX, viewY, e.CellA, e.CellB, 1, 916, 0, 0, 0); return;
    case 3:
    case 4: {
      if (battle) return;
      const DamagedDraw d = DamagedPicture(o->ItemId, o->State, e.Picture);
      if (d.Picture != 0)
        Cache->DrawPart(viewX - d.Right, viewY - d.Down, e.CellA, e.CellB, 1, d.Picture, modeLow, modeHigh, e.Object,
                        o->State);
      return;
    }
    default: return;
  }
}

// A top part is shown only while its object is in state 0; damaged objects lose it at once.
void TTev_KDraw::DrawTopEntry(int32_t viewX, int32_t viewY, int32_t entry, int32_t modeLow, int32_t modeHigh) {
  if (entry < 0 || static_cast<size_t>(entry) >= TopLayer.size() || !Cache) return;
  const LayerEntry& e = TopLayer[static_cast<size_t>(entry)];
  const PlacedObject* o = SlotObject(e.Object);
  if (o == nullptr || o->State != 0 || !OnScreen(viewX, viewY, e.CellA, e.CellB, o->HeightRows, 1)) return;
  DrawEntryPicture(viewX, viewY, e.CellA, e.CellB, 1, e.Picture, modeLow, modeHigh, 0);
}

void TTev_KDraw::DrawTopObject(int32_t viewX, int32_t viewY, int32_t object, int32_t a, int32_t b, int32_t modeLow,
                               int32_t modeHigh) {
  if (!Cache) return;
  uint16_t picture = 0;
  // The last matching entry wins, and the picture is drawn at the cell passed in rather than at
  // the entry's own.
  for (const LayerEntry& e : TopLayer)
    if (e.Object == object) picture = e.Picture;
  if (picture != 0) DrawEntryPicture(viewX, viewY, a, b, 1, picture, modeLow, modeHigh, 0);
}

// ---- building ---------------------------------------------------------------------------

namespace {

constexpr int32_t kMarkGridRow = 33, kMarkDeleteRow = 66, kMarkPickRow = 99;

}  // namespace

// Carries out one mouse action at the cell under the pointer, according to the work window's mode.
void TTev_KDraw::EditStep() {
  if (EditMode != 1 || HqWork == nullptr) return;
  int32_t a = 0, b = 0;
  ScreenPointToCell(MouseX, MouseY, a, b);
  switch (HqWork->Mode) {
    case WorkPlace: PlaceAt(a, b); break;
    case WorkDelete: DeleteAt(a, b); break;
    case WorkPickUp: PickUpAt(a, b); break;
    case WorkCarry:
      // A carried piece is dropped from the cursor even if the spot is refused. It isn't lost:
      // RemoveFromEdit returned it to its group at pick-up, and PlaceAt takes it out again on
      // success.
      if (MayPlace == 1) {
        PlaceAt(a, b);
        SelectTemplate(0);
      }
      break;
    default: break;
  }
  MayPlace = 0;
}

// The lower bound is applied last, so a map smaller than the view ends at 0: width 600 gives -200
// first, then 0.
void TTev_KDraw::ClampView() {
  if (ViewX > GridWidth - 800) ViewX = GridWidth - 800;
  if (ViewY > GridHeight - 512) ViewY = GridHeight - 512;
  if (ViewX < 0) ViewX = 0;
  if (ViewY < 0) ViewY = 0;
}

void TTev_KDraw::ScrollBy(int32_t direction) {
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

// Cells past the altar limit are marked as well, because CanPlaceAt refuses them even where the
// block map is free.
bool TTev_KDraw::GridMarks(int32_t a, int32_t b) const {
  if (IsCellBlocked(a, b)) return true;
  const int32_t limit = AltarLimitA(LoadedMap);
  return limit != 0 && InGrid(a, b) && a > limit;
}

void TTev_KDraw::DrawEditScene(int32_t viewX, int32_t viewY) {
  PhaseCursor = 0;
  PassCounter = (PassCounter + 1) % 100;
  ViewX = viewX;
  ViewY = viewY;
  // The edges scroll the view; the new origin takes effect in the next pass.
  if (MouseX <= 5) ViewX -= 96;
  if (MouseX > 794) ViewX += 96;
  if (MouseY <= 5) ViewY -= 32;
  if (MouseY > 506) ViewY += 32;
  ClampView();
  TopLeftCell(viewX, viewY, TopCellA, TopCellB);
  if (SceneMap != nullptr) SceneMap->DrawGroundLayer(viewX, viewY);
  for (int32_t layer = 0; layer < 3; ++layer)
    for (const LayerEntry& e : Layer(layer))
      DrawEntryPicture(viewX, viewY, e.CellA, e.CellB, layer, e.Picture, 0, 0, 0);
  if (EditingActive == 1 && HqWork != nullptr && FramePic != nullptr) {
    int32_t a = 0, b = 0;
    ScreenPointToCell(MouseX, MouseY, a, b);
    const auto mark = [&](int32_t row) {
      if (!MarkPicture) return;
      int32_t x = 0, y = 0;
      CellToPixel(a, b, x, y);
      // A mark is 96 by 33 pixels, so the offsets of 48 and 16 centre it on the cell's pixel
      // position.
      FramePic->DrawRect(x - viewX - 48, y - viewY - 16, *MarkPicture, Rect{0, row, 96, row + 33}, 1);
    };
    if (HqWork->Mode == WorkDelete) {
      mark(kMarkDeleteRow);
    } else if (HqWork->Mode == WorkPickUp) {
      mark(kMarkPickRow);
    } else if (CurrentTemplate != 0 && Cache) {
      // Asked before the parts are drawn, since it may switch the variant and with it
      // TemplateParts. A refused position is drawn in mode 1.
      const bool ok = CanPlaceAt(a, b);
      for (const TemplatePart& p : TemplateParts)
        Cache->DrawPart(viewX, viewY, a + p.OffsetA, b + p.OffsetB, 2, p.PictureKey, ok ? 0 : 1, 0, 0);
    }
  }
  if (ShowGrid == 1) DrawBlockedCells(viewX, viewY);
}

void TTev_KDraw::DrawBlockedCells(int32_t viewX, int32_t viewY) {
  if (!MarkPicture || FramePic == nullptr) return;
  // Covers 201 by 201 cells around the top left cell, which must have been set by TopLeftCell in
  // this pass; the pixel test below discards what isn't on screen.
  for (int32_t a = TopCellA - 100; a <= TopCellA + 100; ++a)
    for (int32_t b = TopCellB - 100; b <= TopCellB + 100; ++b) {
      if (!GridMarks(a, b)) continue;
      int32_t x = 0, y = 0;
      CellToPixel(a, b, x, y);
      x -= viewX;
      y -= viewY;
      // Off-screen marks would only be clipped away.
      if (x < -48 || x > 848 || y < -16 || y > 616) continue;
      FramePic->DrawRect(x - 48, y - 16, *MarkPicture, Rect{0, kMarkGridRow, 96, kMarkGridRow + 33}, 1);
    }
}

// ---- fire and smoke ---------------------------------------------------------------------

bool TTev_KDraw::EffectsShown() {
  return GameSettings != nullptr && GameSettings->SpecialOptions[Tgk_GameSet::HqEffectsOption] != 0 &&
         CurrentFight != nullptr && CurrentFight->BattleKind == 5;
}

// The unsigned subtraction stays right when the clock wraps round. After a long pause a counter
// moves on by one frame only, as no missed frames are made up.
void TTev_KDraw::StepEffects(uint32_t now) {
  static constexpr uint8_t kFrames[3] = {54, 54, 17};
  for (size_t i = 0; i < EffectFrames.size(); ++i) {
    if (now - EffectSteps[i] <= 80) continue;
    EffectFrames[i] = static_cast<uint8_t>((EffectFrames[i] + 1) % kFrames[i]);
    EffectSteps[i] = now;
  }
}

void TTev_KDraw::DrawEffectOverlays(uint16_t p, int32_t x, int32_t y, uint8_t state) {
  if (FramePic == nullptr) return;
  const uint8_t set = (p == 356 || p == 365) && state > 3 ? 1 : 0;
  bool stepped = false;
  for (const EffectDraw& d : kEffectDraws) {
    if (d.Part != p || d.Set != set) continue;
    // Parts without an overlay never advance the counters. Several burning parts in one pass share
    // the same FrameNow, so the later ones find no time elapsed and the animation keeps its speed.
    if (!stepped) {
      StepEffects(FrameNow);
      stepped = true;
    }
    const Tgk_Mem8bit* pic = EffectPictures[static_cast<size_t>(d.Picture - FirstEffectPicture)].get();
    if (pic == nullptr) continue;
    const EffectStrip& strip = kEffectStrips[d.Strip];
    // Frames lie side by side: for the flames, frame 3 starts at 7 + 192 * 3 = 583 and ends at
    // 775.
    const int32_t left = strip.Start + strip.Width * EffectFrames[strip.Counter];
    FramePic->DrawAddRect(x + d.Dx, y + d.Dy, *pic, Rect{left, 0, left + strip.Width, strip.Height}, 1);
  }
}
