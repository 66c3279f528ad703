// The layout of an organisation headquarters map (maps 96xx and 97xx).
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/zeroed_memory.h"

#include "features/housing/building/building_groups.h"
#include "features/housing/building/building_templates.h"

#include "features/housing/layout_grid.h"
#include "features/housing/placed_objects.h"
#include "features/housing/tev_kbuildingnpc.h"

class TKTev_CachePic;
class Tgk_Mem8bit;

// Whether the running fight is a headquarters battle: kinds 11, 13 and 15,
// and kind 12 on battle numbers 9601..9603.
bool IsHqBattle();

class TTev_KDraw : public LayoutGrid {
 public:
  static constexpr size_t LayerCapacity = 5000;
  int32_t LoadedMap = 0;
  // The layout's size in pixels.
  int32_t Width = 0;
  int32_t Height = 0;
  // Sets up a headquarters map (or battle number): the rectangles by map,
  // then the stored slot's objects and the fixed structures redrawn.
  void SetupHqMap(int32_t map);
  // Rebuilds the block map for walking: the floor freed (not on the altar
  // maps 9606..9613), the map's fixed cells, its peace-time cells while no
  // fight exists, then every standing object of the current slot; a gate
  // (key 76, 78) keeps the passage behind it open.
  void RebuildBlockMap();
  // The same from EditTable while building.
  void RebuildEditBlockMap();

  // ---- templates and groups ----
  BuildingTemplateFiles Templates{kHqTemplateStyle};
  uint16_t CurrentTemplate = 0;
  uint16_t CurrentGroup = 0;
  uint8_t TemplateKind = 0;
  uint8_t TemplateExtentA = 0, TemplateExtentB = 0;
  std::vector<TemplatePart> TemplateParts;
  OuterGroupTable OuterGroups = MakeOuterGroups();
  AltarGroupTable AltarGroups = MakeAltarGroups();
  InnerGroupTable InnerGroups = MakeInnerGroups();
  // Makes template t current; a template of files never read is never
  // selected (nothing in hand).
  void SelectTemplate(int32_t t);
  // The group of the map's table holding t (the aliases 3/35 and 72/80
  // outside the altar maps, 98/155, 99/156 on them), 0 none.
  int32_t GroupStartOf(int32_t t) const;
  // The group table of the current map (outer, altar or inner); empty off
  // headquarters maps.
  std::span<TemplateGroup> MapGroups();
  // The class of the template in hand: 1 below kind 4, 2 for kinds 4 and 5,
  // else 0; the object's block kind and its draw layer.
  int32_t TemplateClass() const { return TemplateKind < 4 ? 1 : TemplateKind <= 5 ? 2 : 0; }

  // ---- layers and walls ----
  std::vector<LayerEntry> FloorLayer, StandLayer, TopLayer;
  std::vector<LayerEntry>& Layer(int32_t layer) { return layer == 0 ? FloorLayer : layer == 1 ? StandLayer : TopLayer; }
  struct WallRecord {
    uint16_t Picture = 0;
    int32_t Object = 0;
  };
  // One record per cell and class: the wall picture standing there.
  ZeroedArray<WallRecord> WallMap;
  WallRecord& WallAt(int32_t a, int32_t b, int32_t cls) {
    return WallMap[(static_cast<size_t>(a) * GridCells + static_cast<size_t>(b)) * 3 + static_cast<size_t>(cls)];
  }
  void AddLayerEntry(uint16_t picture, int32_t a, int32_t b, int32_t layer, int32_t object, bool sort);
  // What a wall picture p (1..6) on cell (A, B) of class cls draws, joined
  // to its neighbours of the same range in WallMap (in a battle a ruined
  // neighbour does not count): up to two pictures, each with how far it is
  // raised; the count drawn.
  struct WallDraw {
    uint16_t Picture = 0;
    int32_t Raise = 0;
  };
  int32_t WallPictures(int32_t a, int32_t b, int32_t cls, uint16_t p, std::array<WallDraw, 2>& out) const;
  // Empties the layers and the wall map and blocks every cell.
  void ClearDrawTables();

  // ---- building ----
  std::vector<int32_t> HitList;
  uint8_t EditMode = 0;
  uint8_t MayPlace = 1;
  uint8_t EditingActive = 0;
  // Whether the organisation box last asked for was a locked cabinet.
  uint8_t BoxLocked = 0;
  uint8_t ShowGrid = 0;
  int32_t VariantIndex = 0;
  void PlaceAt(int32_t a, int32_t b);
  bool CanPlaceAt(int32_t a, int32_t b);
  bool OverlapsPlaced(int32_t a, int32_t b, int32_t kind) const;
  void PlaceEditedAt(int32_t a, int32_t b);
  void PlaceInHqSlot(int32_t a, int32_t b);
  void AddTemplatePictures(int32_t a, int32_t b, int32_t object);
  void FindObjectsAt(int32_t a, int32_t b);
  void DeleteAt(int32_t a, int32_t b);
  void PickUpAt(int32_t a, int32_t b);
  void SwapWithBackup();
  // The highest anchor A of the altar maps (0 elsewhere).
  static int32_t AltarLimitA(int32_t map);

  // ---- templates' pictures and drawing ----
  std::array<uint8_t, 1024> AnimPhases{};
  int32_t PhaseCursor = 0;
  int32_t PassCounter = 0;
  std::unique_ptr<TKTev_CachePic> Cache;
  std::unique_ptr<TTev_KBuildingNPC> Objects;
  TTev_KDraw();
  ~TTev_KDraw() override;
  TTev_KDraw(const TTev_KDraw&) = delete;
  TTev_KDraw& operator=(const TTev_KDraw&) = delete;

  // The standing entries as the battle screen walks them: depth point and
  // object index of each StandLayer entry, in the same order.
  std::vector<LayoutPlacedObject> Placed;

  // ---- drawing (scene kind 6, the battle screen) ----
  // The cell under the view's top-left corner at the last pass.
  int32_t TopCellA = 0, TopCellB = 0;
  // The background for the view origin, the floor entries, and into out the
  // standing entries whose cell centre lies within 400 left, 1,200 right,
  // 600 above and 1,200 below the view origin; the map view draws those in
  // depth order with DrawPlacedObject.
  void DrawScene(int32_t viewX, int32_t viewY, std::vector<int32_t>& out);
  // One StandLayer entry by its object's state in the current slot (the
  // battle's slot in a headquarters battle): 0 its picture, 1 and 2 the
  // ruin (916), 3 and 4 outside a battle its damaged picture; off-screen
  // entries are culled outside a battle. The modes are the picture frame
  // and tint the battle passes.
  void DrawPlacedObject(int32_t viewX, int32_t viewY, int32_t entry, int32_t modeLow, int32_t modeHigh);
  // One TopLayer entry while its object stands undamaged and on screen.
  void DrawTopEntry(int32_t viewX, int32_t viewY, int32_t entry, int32_t modeLow, int32_t modeHigh);
  // The picture of the last TopLayer entry of object o, drawn at (A, B).
  void DrawTopObject(int32_t viewX, int32_t viewY, int32_t object, int32_t a, int32_t b, int32_t modeLow,
                     int32_t modeHigh);
  // The damaged picture of part picture p of a building item in state 3 or
  // 4 (0: nothing drawn) and how far right and down it is drawn.
  struct DamagedDraw {
    uint16_t Picture = 0;
    int32_t Right = 0, Down = 0;
  };
  static DamagedDraw DamagedPicture(uint16_t itemId, uint8_t state, uint16_t p);
  // The fall frame of a building that is coming down in a battle (the
  // battle counts it up), and the picture of one cell of a building drawn
  // at the view origin (nothing drawn yet).
  int32_t FallFrame = 0;
  void DrawObjectCell(int32_t, int32_t, int32_t, int32_t) {}

  // ---- building (scene kind 7) ----
  // While the button is held (EditMode 1) the work window's mode acts at
  // the mouse cell each frame: place, delete, pick up, or put a carried
  // object down once per press (MayPlace).
  void EditStep();
  void ScrollBy(int32_t direction) override;
  void ClampView();
  // The builder's pass: the view scrolled at the screen edges, background
  // and the three layers, the template in hand or the mode's mark at the
  // mouse cell, and with ShowGrid the blocked cells.
  void DrawEditScene(int32_t viewX, int32_t viewY);
  // The blocked cells within 100 of the view's top cell, and on the altar
  // maps the free cells beyond the map's anchor limit.
  void DrawBlockedCells(int32_t viewX, int32_t viewY);
  // Cells the grid overlay marks (for the pass and its tests).
  bool GridMarks(int32_t a, int32_t b) const;
  std::unique_ptr<Tgk_Mem8bit> MarkPicture;

  // ---- fire and smoke over buildings while a siege (battle kind 5) runs ----
  // Pictures "7".."39" of pic\Tenth.mrg at index 0..32 (missing ones stay
  // empty), loaded with the engine.
  static constexpr int32_t FirstEffectPicture = 7;
  static constexpr size_t EffectPictureCount = 33;
  std::array<std::unique_ptr<Tgk_Mem8bit>, EffectPictureCount> EffectPictures;
  // The strips' frame counters: two of 54 frames, one of 17; each steps
  // when more than 80 ms of game tick passed since its last step.
  std::array<uint8_t, 3> EffectFrames{};
  std::array<uint32_t, 3> EffectSteps{};
  // Whether overlays are drawn now: the headquarters-effects option on and
  // a fight of battle kind 5 running.
  static bool EffectsShown();
  void StepEffects(uint32_t now);
  // The strips drawn additively over part picture p drawn at (x, y); an
  // object state above 3 (damaged further) burns differently for 356 and
  // 365. Parts without effects draw nothing.
  void DrawEffectOverlays(uint16_t p, int32_t x, int32_t y, uint8_t state);

  // Cleared when a trap goes off.
  uint8_t TriggerMark = 0;
  // Fills HitList with the entries of slot 0 (the headquarters as last
  // loaded) whose footprint holds cell (A, B), in entry order.
  void FindObjectsInLayout(int32_t a, int32_t b);
  // The entry of the current slot an object index names (null outside).
  const PlacedObject* SlotObject(int32_t object) const;

 private:
  void AddTemplateParts(int32_t a, int32_t b, int32_t object, bool sort);
  // A part through the cache, a wall picture (1..6) joined to its
  // neighbours of the same class.
  void DrawEntryPicture(int32_t viewX, int32_t viewY, int32_t a, int32_t b, int32_t layer, uint16_t p,
                        int32_t modeLow, int32_t modeHigh, int32_t object);
  bool OnScreen(int32_t viewX, int32_t viewY, int32_t a, int32_t b, int32_t heightRows, int32_t screens) const;
  void RefreshPlaced();
};

// The headquarters layout; created by the world set-up.
extern TTev_KDraw* HqLayout;
