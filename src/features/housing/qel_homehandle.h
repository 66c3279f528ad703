// The state of the houses: the houses of the housing district shown, the
// own houses, the house of the current map and its flags, and the modes of
// the house choice and offer windows. Grown in place by its subsystem; the
// scene controller only creates and frees it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One plot of a housing district with its house (style 0: an empty plot),
// as the district lists give it.
struct Rqel_EmptySpace {
  uint16_t MapNumber = 0;
  // The owner's and the tenant's character ids as the server sent them
  // (0 none); only compared, never read as numbers.
  int32_t OwnerId = 0;
  int32_t TenantId = 0;
  uint8_t Plot = 0;
  uint8_t Style = 0;
  // The two interior maps (floor 1, floor 2).
  std::array<uint16_t, 2> FloorMaps{};
  // Doors: 1 open, 2 closed.
  uint8_t Door1 = 0;
  uint8_t Door2 = 0;
  // Signboard 0 none, 1..6.
  uint8_t Sign = 0;
  std::string Name;  // at most 16 bytes
  // The plot's area on the district map (from the address table) and the
  // place of its name label.
  int32_t AreaLeft = 0, AreaTop = 0, AreaRight = 0, AreaBottom = 0;
  int32_t LabelX = 0, LabelY = 0;
};

class Tqel_homeHandle {
 public:
  // Set while the current map is a house map.
  bool HouseMap = false;
  // The current house's number of loan instalments (the home layout sets it).
  uint8_t LoanInstalments = 0;
  // The kind byte of each home map's house, as the house messages fill it.
  std::map<int32_t, uint8_t> HouseKinds;

  // ---- the district and the own houses ----
  static constexpr int32_t OwnHouseCount = 6;
  static constexpr size_t NameLimit = 16;
  std::vector<Rqel_EmptySpace> HouseList;
  std::array<Rqel_EmptySpace, OwnHouseCount> OwnHouses{};
  // The index into HouseList of the house whose interior the player is in
  // (-1 none), and that house's values as they were copied when it was
  // selected.
  int32_t CurrentHouse = -1;
  int32_t CurrentOwnerId = 0;
  int32_t CurrentTenantId = 0;
  uint8_t CurrentDoor2 = 0;
  // Loan instalments still to pay for the current house.
  uint8_t LoanPeriodsLeft = 0;
  // What the house choice window asks for: 0 authorise, 1 cancel an
  // authorisation, 2 choose a signboard, 3 furniture permission, 4 the
  // house to pay tax for, 5 handle an empty plot.
  uint8_t PickMode = 0;
  // The offer window shows 0 a rent offer, 1 a plot sale offer.
  uint8_t OfferKind = 0;
  // Set by the actions that ask the server for the own houses: only then
  // does the answer open the choice window.
  uint8_t HomeQueryPending = 0;

  // Floor-1 interior map of plot p of district m: 23000 + 100 (m - 21000) +
  // 2p - 1 on 21000..21009, 24000 + 100 (m - 22000) + 2p - 1 on 22000..22006,
  // 2p - 1 alone elsewhere; p of 0 or above 23 counts as 1. Floor 2 is the
  // result + 1.
  static uint16_t InteriorMapOf(int32_t map, int32_t plot);

  // The plot address table: one row per plot of the seventeen district
  // maps (rows 1..384 in the order 21000..21007, 22000..22003, 21008,
  // 21009, 22004..22006, plots in order): the plot's address, its price and
  // tax as an empty plot, and its press rectangle on the district map.
  struct AddressRow {
    uint16_t Map = 0;
    uint8_t Plot = 0;
    std::string Address;
    int32_t Price = 0;
    int32_t Tax = 0;
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  };
  static constexpr int32_t AddressRowCount = 384;
  // Row i (1..384) is element i - 1.
  static const std::vector<AddressRow>& AddressTable();
  static const AddressRow* FindAddress(int32_t map, int32_t plot);
  // Copies each house record's area from its address row (nothing for a
  // plot without a row).
  void LocatePlots();
  // Places each house record's name label: the centre of its area, a
  // little above its top.
  void PlaceNameLabels();

  // ---- a press on a district map ----
  // The last pressed plot: its address row (1..384, 0 none), number, map,
  // owner and whether a house stands on it; PlotHit tells the window
  // manager the press was used up.
  int32_t ClickedIndex = 0;
  uint16_t ClickedPlotNo = 0;
  uint16_t ClickedMap = 0;
  int32_t ClickedOwnerId = 0;
  uint8_t ClickedHasHouse = 0;
  uint8_t PlotHit = 0;
  // A press at map point (x, y) of the current district map: finds the
  // plot whose rectangle holds it and reacts to it (PlotClicked).
  void ClickPlot(int32_t x, int32_t y);
  // Nobody's plot: the own houses are asked for; an own empty plot opens
  // the choice of what to do with it (PickMode 5); another player's empty
  // plot: "此空地不属于你的"; a plot with a house: nothing.
  void PlotClicked();
  // Whether the pressed plot is in the house list (sets the owner and the
  // house flag).
  bool FindClickedPlot();
  // The house styles that may be built on the pressed plot, in the
  // mercenary window's house list.
  void ShowHousePurchaseList();

  // Makes the house whose floor maps hold the map the current one and
  // copies its values; answers the kind byte of the map's house (0 unknown).
  int32_t SelectHouseOfMap(int32_t map);

  // The door under the own character on a home scene map, and its target.
  bool DoorHover = false;
  int32_t HoverDoorMap = 0;
  // The houses the own role may enter (the house messages fill it).
  std::map<int32_t, bool> EnterableHouses;
  bool MayEnterHouse(int32_t map) const {
    const auto it = EnterableHouses.find(map);
    return it != EnterableHouses.end() && it->second;
  }
};

// The house state; created by the world set-up.
extern Tqel_homeHandle* HouseState;
