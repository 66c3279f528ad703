// The home layout engine: sets up a home map when the player enters a house
// (interior scene, rectangles, grid extent), draws the furniture (floor
// pieces under everything, standing furniture in depth order with the
// characters), and while the player furnishes (scene kind 9) draws the
// editor view and carries out placing, deleting and picking up under the
// placing rules. Home maps are 23xxx and 24xxx; an odd map is a ground floor.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/housing/building/building_groups.h"
#include "features/housing/building/building_templates.h"
#include "features/housing/layout_grid.h"
#include "features/housing/placed_objects.h"

class TKDOV_CachePic;
class TDOV_KBuildingNPC;
class Tgk_Mem8bit;

class TDOV_KDraw : public LayoutGrid {
 public:
  static constexpr size_t LayerCapacity = 2500;
  static constexpr const char* PartPictureFile = "pic\\Dov_Kbjs.pkb";
  static constexpr const char* TemplateFile = "pic\\Dov_Kcbs.pkb";
  static constexpr const char* PictureArchive = "pic\\HomeObj.mrg";
  static constexpr const char* OverlayArchive = "pic\\Scene6.mrg";

  TDOV_KDraw();
  ~TDOV_KDraw();
  TDOV_KDraw(const TDOV_KDraw&) = delete;
  TDOV_KDraw& operator=(const TDOV_KDraw&) = delete;

  // ---- templates ----
  BuildingTemplateFiles Templates{kHomeTemplateStyle};
  uint16_t CurrentTemplate = 0;
  uint16_t CurrentGroup = 0;
  uint8_t TemplateKind = 0;
  uint8_t TemplateExtentA = 0, TemplateExtentB = 0;
  uint8_t TemplatePartCount = 0;
  std::vector<TemplatePart> TemplateParts;
  FurnitureGroupTable FurnitureGroups = MakeFurnitureGroups();
  // Reads both template files (when the part picture file exists).
  void BuildTemplateFiles();
  // Makes template t current; a template of files never read (or outside
  // them) is never selected: nothing is in hand then.
  void SelectTemplate(int32_t t);
  void FindGroupOf(int32_t t);
  static int32_t GroupStartOf(int32_t t);
  int32_t GroupOfTemplate(int32_t t) const;

  // ---- animation ----
  std::array<uint8_t, 1024> AnimPhases{};
  int32_t PhaseCursor = 0;
  int32_t PassCounter = 0;

  // ---- layers ----
  std::vector<LayerEntry> FloorLayer, StandLayer, TopLayer;
  std::vector<LayerEntry>& Layer(int32_t layer) { return layer == 0 ? FloorLayer : layer == 1 ? StandLayer : TopLayer; }
  void AddLayerEntry(uint16_t picture, int32_t a, int32_t b, int32_t layer, int32_t object);
  // Empties the three layers and blocks every cell.
  void ClearDrawTables();

  // ---- editor state ----
  std::array<int32_t, 120> HitList{};
  int32_t HitCount = 0;
  uint8_t EditMode = 0;
  uint8_t MayPlace = 1;
  uint8_t EditingActive = 0;
  uint8_t ShowGrid = 0;
  int32_t VariantIndex = 0;
  int32_t TopCellA = 0, TopCellB = 0;
  int32_t BuyStallCount = 0, SellStallCount = 0;
  uint8_t InteriorStyle = 0;
  // The upper-floor door of the house on this map: 1 open, 2 closed.
  uint8_t UpperDoorState = 0;
  // The arrangement mode byte: the work commands 11 and 12 send 0 while it
  // is set, else 1.
  uint8_t ArrangeMode = 0;
  // The home map set up last and its interior scene's name.
  int32_t LoadedMap = 0;
  std::string InteriorScene;

  std::unique_ptr<Tgk_Mem8bit> MarkPicture;
  std::array<std::unique_ptr<Tgk_Mem8bit>, 4> FloorOverlays;
  std::unique_ptr<TKDOV_CachePic> Cache;
  std::unique_ptr<TDOV_KBuildingNPC> Objects;

  // ---- map set-up and grid ----
  void SetupHomeMap(int32_t map);
  // The interior scene and rectangle of a home map for a style.
  static const char* InteriorSceneOf(int32_t map, int32_t style, CellRect& rect);
  static uint8_t InteriorStyleOfKind(int32_t kind, uint8_t old);
  void RebuildBlockMap();
  void RebuildEditBlockMap();
  bool GroundFloor() const { return LoadedMap % 2 != 0; }
  // The current house's kind (0 without a house).
  static int32_t CurrentHouseKind();

  // ---- editing ----
  void ScrollBy(int32_t direction) override;
  void ClampView();
  void PlaceAt(int32_t a, int32_t b);
  bool CanPlaceAt(int32_t a, int32_t b);
  bool OverlapsPlaced(int32_t a, int32_t b, int32_t kind) const;
  void FindObjectsAt(int32_t a, int32_t b);
  void DeleteAt(int32_t a, int32_t b);
  void PickUpAt(int32_t a, int32_t b);
  void AddTemplatePictures(int32_t a, int32_t b, int32_t object);
  void PlaceInHouseSlot(int32_t a, int32_t b);
  void SwapWithBackup();
  void SendLayout();
  // The scene update of scene kind 9, once per frame while the button is
  // held: the work window's mode at the mouse cell.
  void EditStep();
  // The house information window's furniture button.
  static void RequestBuildMode(int32_t kind);

  // ---- drawing ----
  // Map pass (scene kind 8): background, floor layer, the standing entries
  // for the map view's depth list, door overlays.
  void DrawScene(int32_t viewX, int32_t viewY, std::vector<int32_t>& out);
  void DrawDepthObject(int32_t viewX, int32_t viewY, int32_t entry, int32_t modeLow, int32_t modeHigh);
  void DrawEditScene(int32_t viewX, int32_t viewY);

 private:
  bool StandingTemplate(int32_t t) const { return (t >= 0 && t <= 68) || (t >= 75 && t <= 77); }
  void AddTemplateParts(int32_t a, int32_t b, int32_t object);
  void DrawBackground(int32_t viewX, int32_t viewY);
  void DrawEditCursor(int32_t viewX, int32_t viewY);
  void DrawBlockedCells(int32_t viewX, int32_t viewY);
  void DrawMarkStrip(int32_t a, int32_t b, int32_t row, int32_t viewX, int32_t viewY);
};

// The home layout engine of the home maps; made by the world set-up and
// freed with the scene.
extern TDOV_KDraw* HomeLayout;
