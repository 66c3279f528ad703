// The state of the houses: the plots and houses of the housing map the
// player is on, the own plots, the house the player is in, the modes of the
// house windows, and the fixed data about plots. The scene controller only
// creates and frees it; the house messages fill it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Surface;
struct HousePlotRow;

// One plot of a housing map with its house (kind 0: an empty plot), as the
// house lists give it; the plot address table keeps its fixed values in the
// same record.
struct Rqel_EmptySpace {
  uint16_t Map = 0;
  // The owner's and the renter's character ids (0 none).
  int32_t OwnerId = 0;
  int32_t RenterId = 0;
  uint8_t PlotNo = 0;
  // Only in the address table: the address, the plot's price and tax, and
  // its press rectangle in world pixels (right and bottom excluded).
  std::string Address;
  int32_t PlotPrice = 0;
  int32_t ClickLeft = 0, ClickTop = 0, ClickRight = 0, ClickBottom = 0;
  uint8_t Kind = 0;
  // First-floor and second-floor house maps.
  std::array<uint16_t, 2> HouseMaps{};
  // Doors: 1 open, 2 closed.
  uint8_t LowerDoor = 0;
  uint8_t UpperDoor = 0;
  // Kept as the server sent it; the district scene reads its own copy.
  uint8_t ThirdByte = 0;
  std::string SignName;  // at most 16 bytes
  // The loan periods left, as SelectHouseOfMap last copied them.
  uint8_t LoanPeriods = 0;
  int32_t PlotTax = 0;
  // Where the plot's texts and the sign name are drawn (world pixels), and
  // the owner line of the hover label as last found.
  int32_t LabelX = 0, LabelY = 0;
  std::string OwnerLine;
  int32_t SignX = 0, SignY = 0;
};

class Tqel_homeHandle {
 public:
  static constexpr size_t OwnPlotSlots = 6;
  static constexpr size_t SignNameLimit = 16;
  static constexpr int32_t AddressRowCount = 384;
  // The raw house-list item: owner, renter, plot, kind, doors, third byte,
  // sign name (a length byte and 16 bytes).
  static constexpr size_t HouseItemSize = 30;

  Tqel_homeHandle() { Reset(); }

  // ---- the housing map the player is on ----
  std::vector<Rqel_EmptySpace> Houses;
  // The items of the last house list as they came.
  std::string HouseItems;
  // ---- the own plots: map, plot, kind and house maps; plot 0 = empty ----
  std::array<Rqel_EmptySpace, OwnPlotSlots> OwnPlots{};
  // ---- the current house ----
  int32_t CurIndex = -1;
  int32_t CurOwnerId = 0;
  int32_t CurRenterId = 0;
  uint16_t CurPlotMap = 0;
  uint8_t CurPlotNo = 0;
  uint8_t CurKind = 0;
  uint8_t CurUpperDoor = 0;
  std::string CurKindName;
  std::string CurAddress;
  int32_t CurTotalPrice = 0;
  int32_t CurTax = 0;
  int32_t CurLoanInstalment = 0;
  // Set by the server directly (the home layout and the loan answer).
  uint8_t LoanPeriodsLeft = 0;
  // ---- the last pressed plot: address row 1..384 (0 none) ----
  int32_t ClickedIndex = 0;
  uint16_t ClickedPlotNo = 0;
  uint16_t ClickedMap = 0;
  int32_t ClickedOwnerId = 0;
  uint8_t ClickedHasHouse = 0;
  // Tells the window manager the press was used up.
  uint8_t PlotHit = 0;
  // ---- leaving a house ----
  uint8_t ExitStyle = 0;
  uint8_t ExitVariant = 0;
  int32_t ExitX = 0, ExitY = 0;
  // ---- modes and choices of the house windows ----
  uint8_t InputMode = 0;
  uint8_t ConfirmMode = 0;
  // 0 authorise, 1 cancel rights, 2 sign, 3 furniture rights, 4 house tax,
  // 5 an own empty plot.
  uint8_t ChoiceMode = 0;
  // Which window the furniture slots serve (1 house window, 2 buying stall,
  // 3 selling stall), and whether they are made.
  uint8_t SlotsOwner = 0;
  uint8_t SlotsReady = 0;
  // 1 grant, 2 withdraw a furniture's rights by name.
  uint8_t PermitAction = 0;
  // 0 rent offer, 1 sale offer.
  uint8_t OfferKind = 0;
  uint32_t RentToId = 0, RentPrice = 0, SellToId = 0, SellPrice = 0;
  uint8_t FurnitureObject = 0;
  int32_t FurnitureGroup = 0;
  // The wanted item of the buying-stall choice; its withdrawal answer
  // (OrderRemoveItemId elsewhere) clears that item's catalogue row.
  uint16_t WantedItemId = 0;
  uint32_t WantedCount = 0, WantedTotal = 0;
  std::string WantedItemName;
  uint8_t WantedSlot = 0;
  uint8_t SaleStallOpen = 0;
  uint16_t SaleItemId = 0, SaleItemKey = 0;
  uint8_t SaleItemExtra = 0;
  // Items in the house's selling stall, 0..30 (StallCount elsewhere).
  uint8_t SaleCount = 0;
  std::string SaleItemName;
  // The 1-based stall index whose removal was asked (StallRemoveIndex
  // elsewhere).
  uint8_t SaleSlot = 0;
  // ---- flags ----
  // The current map is a housing map (the scene change sets it).
  bool OnHousingMap = false;
  // A command asked for the own plots: only then does the answer show them.
  uint8_t PlotsAskedByCommand = 0;
  // Set while the house game board is open (BoardOpen elsewhere).
  uint8_t GameBoardOpen = 0;
  // A house door is under the mouse this frame, and its first-floor map.
  bool DoorHovered = false;
  uint16_t HoveredHouseMap = 0;

  void Reset();

  // The first-floor house map of plot p of housing map m (p of 0 or above
  // 23 counts as 1); the second floor is the next number.
  static uint16_t HouseMapOfPlot(uint16_t map, uint8_t plot);
  // Whether the map is a housing map, and the plots it has (0 none).
  static bool IsHousingMap(int32_t map) { return PlotsOfMap(map) != 0; }
  static int32_t PlotsOfMap(int32_t map);

  // The plot address table (rows 1..384 are elements 0..383), read from
  // dat\HousePlot.dat on first use; empty when the file cannot be read.
  static const std::vector<Rqel_EmptySpace>& PlotAddressTable();
  // Replaces the table and the door points (the loader, and tests).
  static void SetPlotAddressTable(const std::vector<HousePlotRow>& rows);
  static const Rqel_EmptySpace* FindAddress(int32_t map, int32_t plot);
  // The door point of plot p, village or town column; false for a plot
  // outside the map kind's plots.
  static bool PlotDoorPoint(bool town, int32_t plot, int32_t& x, int32_t& y);

  // ---- presses on a housing map ----
  void ClickPlot(int32_t x, int32_t y);
  void PlotClicked();
  bool FindClickedPlot();
  void AskBuyPlot();
  void ShowHousePurchaseList();
  bool IsOwnId(int32_t id) const;
  bool OwnPlotsFull() const;

  // ---- house maps ----
  void SelectPlotOfHouseMap(uint16_t map);
  void SelectExitOfHouseMap(uint16_t map);
  void SelectHouseOfMap();
  uint8_t UpperDoorOfHouseMap(uint16_t map) const;
  bool HasHouseAtMap(uint16_t map) const;
  // Whether the own character keeps the current house (its renter, or its
  // owner while it is not rented).
  bool OwnIsKeeper() const;

  // The keeper's press on placed furniture object n (0..119).
  void FurnitureClicked(int32_t n);

  void PlaceLabels();
  void PlaceSigns();

  // One text the housing map shows: screen point, text, colour, and the
  // 24-pixel font or the 16-pixel one.
  struct MapText {
    int32_t X = 0, Y = 0;
    std::string Text;
    uint16_t Colour = 0;
    bool Big = false;
  };
  // The texts of the three draws for a camera origin (the hovered label
  // also caches the owner line in its record).
  std::vector<MapText> SoldPlotTexts(int32_t cameraX, int32_t cameraY) const;
  std::vector<MapText> SignTexts(int32_t cameraX, int32_t cameraY) const;
  std::vector<MapText> HoveredHouseTexts(int32_t cameraX, int32_t cameraY);
  // Drawn over the housing map with the map view's camera origin.
  void DrawSoldPlots(Surface& back, int32_t cameraX, int32_t cameraY) const;
  void DrawSigns(Surface& back, int32_t cameraX, int32_t cameraY) const;
  void DrawHoveredHouseLabel(Surface& back, int32_t cameraX, int32_t cameraY);
};

// The house state; created by the world set-up.
extern Tqel_homeHandle* HouseState;

// The house class the house tax carries, by house kind.
uint8_t HouseClassOfKind(uint8_t kind);
// The furniture group of a placed template number (1..77; 0 otherwise).
int32_t FurnitureGroupOfTemplate(int32_t templ);
