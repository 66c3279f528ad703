// The shipyard: the mirror of a ship being fitted out (up to 42 slots, four
// builder places, a stock of at most 50 parts in 12 categories), filled by
// the shipyard sub-codes of the ship message (186/1..13, 40), and the scene
// that replaces the map while it is shown (scene kind 5): the dock picture
// with its slots, the builders at work, the stock tabs, and the captain's
// drags of parts between stock, slots and the discard spot.
//
// One model exists at a time, in ShipyardModel. Closing the shipyard frees
// it; leaving it (a builder whose work ended) only resets and hides it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/ships/ship_tables.h"
#include "platform/surface.h"

class Tgk_Mem8bit;
class Tgk_MrgFile;
class Tgk_PlainPic;

// A builder place, a slot, a stock entry or the held part.
struct ShipPartEntry {
  uint16_t PartId = 0;  // 0 empty; only the low byte travels
  // The kind 1..6 a part must have to go into a slot (for a part: its
  // record's fitting kind); for a builder place its number 1..4.
  int32_t FitKind = 0;
  std::string Name;
  std::string PictureName;  // "B" + the part id as three digits
  uint8_t Durability = 0;
  int32_t Present = 0;
  // Slots: usable by this hull; builder places and stock entries: filled.
  uint8_t Usable = 0;
  std::string BuilderName;
};

// Per hull kind 1..6: the single slots, a first range and a second range
// (none when its first slot is 0). Slot 13, the captain's cabin, is usable
// in every hull besides.
struct HullSlotRow {
  std::array<uint8_t, 10> Singles;
  uint8_t FirstFrom, FirstTo, SecondFrom, SecondTo;
};
extern const std::array<HullSlotRow, 6> HullSlotTable;

// Per hull kind 1..6: the money and the materials (item id, count) a new
// hull costs.
struct HullPrice {
  int32_t Money;
  std::array<std::array<uint16_t, 2>, 3> Materials;
};
extern const std::array<HullPrice, 6> HullPrices;

class TMir_BuildShip {
 public:
  static constexpr int32_t SlotCount = 42;
  static constexpr int32_t Categories = 12;
  static constexpr int32_t CategoryEntries = 50;
  static constexpr int32_t StockLimit = 50;
  // A drag waiting for the server's placement ends after this long.
  static constexpr uint32_t PlacementWaitMs = 10000;

  // Captain unknown, room in the stock; reads dat\ShipItem.dat (a missing
  // file leaves the table empty).
  TMir_BuildShip();
  ~TMir_BuildShip();
  TMir_BuildShip(const TMir_BuildShip&) = delete;
  TMir_BuildShip& operator=(const TMir_BuildShip&) = delete;

  // ---- the mirror ----
  std::unique_ptr<Tgk_MrgFile> Archive;
  std::vector<ShipItemRecord> PartTable;
  std::array<ShipPartEntry, 5> Builders{};           // 1..4
  std::array<ShipPartEntry, SlotCount + 1> Slots{};  // 1..42
  std::array<std::array<ShipPartEntry, CategoryEntries + 1>, Categories + 1> Stock{};  // [1..12][1..50]
  ShipPartEntry Held;
  uint8_t HeldFlag = 0;
  uint8_t ShipNumber = 0;
  uint8_t OfferByte = 0;
  int32_t CaptainId = -1;
  std::string ShipName;
  uint8_t HullKind = 0;
  // The hull kind the new-ship request asked for (kept with the request,
  // read by its answer 186/1).
  uint8_t RequestedHull = 0;
  uint8_t CaptainPlace = 0;
  uint8_t StockRoom = 1;
  uint8_t FirstTab = 1;
  std::array<uint8_t, Categories + 1> SelectedEntry{};
  uint8_t SelectedTab = 0;
  uint8_t FirstRow2 = 13;
  uint8_t FirstRow3 = 28;
  // 0 nothing; 1..7 the part of that tab; 101..121 the part in slot place
  // (value - 100).
  int32_t Drag = 0;
  // When a placement request went out (0 none): the drag it keeps waits
  // for the server's answer at most PlacementWaitMs.
  uint32_t PlacementTick = 0;
  std::array<uint8_t, 5> Progress{};
  std::array<uint32_t, 5> ProgressClock{};
  std::array<uint8_t, 5> FigureFrame{};
  std::array<uint32_t, 5> FigureClock{};
  uint8_t Making = 0;
  uint8_t Shown = 0;

  // ---- pictures (pic\MirBoat.mrg) ----
  std::unique_ptr<Tgk_Mem8bit> Background, NamePlate, MakingPanel, EmptyFrame, MakingPicture;
  std::array<std::unique_ptr<Tgk_Mem8bit>, 5> BuilderFigures, BuilderParts;  // 1..4
  std::array<std::unique_ptr<Tgk_Mem8bit>, 13> SlotPictures;                 // 1..12
  std::array<std::unique_ptr<Tgk_Mem8bit>, 6> Row2Pictures;                  // 1..5
  std::array<std::unique_ptr<Tgk_Mem8bit>, 5> Row3Pictures;                  // 1..4
  std::array<std::unique_ptr<Tgk_Mem8bit>, 8> TabPictures;                   // 1..7
  // Screen corners of the 60 x 60 places.
  std::array<Rect, 4> BuilderRects{};
  std::array<Rect, 7> TabRects{};
  std::array<Rect, 21> SlotRects{};
  static constexpr Rect DiscardSpot{716, 540, 748, 584};

  // ---- look-ups ----
  void LoadPartTable();
  void InitRects();
  std::string PartName(int32_t partId) const;
  int32_t PartFitKind(int32_t partId) const;
  int32_t PartIndex(int32_t partId) const;
  const ShipItemRecord* PartRecord(int32_t partId) const;
  bool HasStockRoom() const;
  int32_t FirstFreeEntry(int32_t category) const;
  // The first entry holding the part with that durability; false when none.
  bool FindStockEntry(int32_t partId, int32_t durability, int32_t& category, int32_t& entry) const;
  // The own role has every material and skill of the part; the first lack
  // is shown as a notice.
  bool CanMakePart(int32_t partId) const;
  bool OwnIsCaptain() const;
  // The slot shown at slot place 1..21 (0 none).
  int32_t SlotAtPlace(int32_t place) const;
  static int32_t HitTest(const Rect* rects, int32_t n, int32_t x, int32_t y);

  // ---- messages ----
  // The payload from the sub-code byte on. A record outside its range or
  // a payload shorter than its fixed fields ends the message (RangeError);
  // what was stored before stays.
  void HandleMessage(const std::string& payload);
  static void AnswerHireOffer(void* context, bool ok, int32_t partId);

  // ---- money and materials ----
  // Takes the hull's money and materials; too little money changes nothing.
  bool PayForHull(int32_t hullKind);
  static void RemoveMaterials(uint16_t item, int32_t count);
  void ConsumePartMaterials(int32_t partId);

  // ---- the part moves ----
  void ApplyHullLayout();
  void ReadSlots(const std::string& records);
  void ReadBuilders(const std::string& records);
  void ReadStock(const std::string& records);
  void BuilderJoined(int32_t builder, int32_t place, int32_t partId);
  void BuilderLeft(int32_t builder, int32_t place);
  void PartFinished(int32_t builder, int32_t place, int32_t durability);
  void StorePartMade(int32_t place, int32_t durability);
  void PartPlaced(int32_t slot, int32_t partId, int32_t durability);
  void PartDiscarded(int32_t partId, int32_t durability, int32_t slot);
  void PlacePart(int32_t category, int32_t slot);
  void HoldPart(int32_t slot);
  void ReturnHeldToStock();
  void RemoveStockEntry(int32_t category, int32_t entry);
  void ClearSlot(int32_t slot);
  void ClearBuilder(int32_t place);
  // The category's tab (1..7) once the first visible tab has moved so that
  // it shows.
  int32_t BringIntoView(int32_t category);

  // ---- opening, closing, leaving ----
  void LoadPictures();
  void EnterShipyard();
  void ResetModel();
  // Frees the model and clears ShipyardModel (deletes this).
  void CloseShipyard();
  // The bar, the model, the frame pictures, scene kind 1 and the control
  // bar; the model is deleted.
  static void CloseAll();
  void Leave();

  // ---- the screen ----
  bool LoadPicture(std::unique_ptr<Tgk_Mem8bit>& holder, const std::string& entry);
  void LoadSlotPicture(std::unique_ptr<Tgk_Mem8bit>& holder, int32_t slot);
  void ShowTabs(int32_t first);
  void ShowRow2(int32_t first);
  void ShowRow3(int32_t first);
  void LoadMakingPicture(int32_t partId);
  void ShowPlacedSlot(int32_t slot);
  void Draw();
  void DrawInto(Tgk_PlainPic& target);
  void Tick();
  void MouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y);
  void PressPartOrSlot(int32_t x, int32_t y);
  void MouseUp(uint8_t button, uint8_t shift, int32_t x, int32_t y);
  void MouseMove(uint8_t, int32_t, int32_t) {}
  void OpenPartMaking();
  void EndDrag() {
    Drag = 0;
    PlacementTick = 0;
  }
};

extern TMir_BuildShip* ShipyardModel;
