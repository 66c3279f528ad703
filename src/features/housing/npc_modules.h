// The objects of headquarters and home maps that lie under the mouse
// (buildings and furniture), and the two work windows whose next variant
// a right press in the editing scenes takes. A press is counted and does what
// placed_use.h says for the object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "res/hover_slot.h"

// A building of an organisation headquarters: one module stands for every
// object of its key.
class TTev_NPCModule : public HoverObject {
 public:
  uint16_t Key = 0;
  int32_t Clicks = 0;
  int32_t RightClicks = 0;
  virtual void Click();
  virtual void RightClick() { ++RightClicks; }
};

// A piece of furniture of a home: one module per entry index 0..119 of the
// placed-object table; only a clickable one is the mouse's hover target.
class TDOV_NPCModule : public HoverObject {
 public:
  uint16_t Index = 0;
  uint8_t Clickable = 0;
  int32_t Clicks = 0;
  int32_t RightClicks = 0;
  virtual void Click();
  virtual void RightClick();
};

// The headquarters work window and the home work window.
class TTev_ZoneWorkForm {
 public:
  virtual ~TTev_ZoneWorkForm() = default;
  // The builder's mode: 0 place, 1 delete, 2 pick up, 3 carrying.
  int32_t Mode = 0;
  int32_t StockRefreshes = 0;
  // Takes one piece of the group starting at groupStart from the map's
  // building groups; false when none is left.
  bool TakeFromGroup(int32_t groupStart);
  // Gives one piece back to the group starting at groupStart.
  void ReturnToGroup(int32_t groupStart);
  // The next variant of the building group in hand.
  static void NextVariant();
};

class TDOV_HomeWorkForm {
 public:
  virtual ~TDOV_HomeWorkForm() = default;
  // The furnishing list: the template of each placed object the player may
  // move and its two state bytes (at most MaxEntries).
  static constexpr size_t MaxEntries = 120;
  struct Entry {
    uint16_t Template = 0;
    uint8_t State1 = 0, State2 = 0;
  };
  std::vector<Entry> Entries;
  // Times the stock counts changed (the window shows them).
  int32_t StockRefreshes = 0;
  // The editor's mode: 0 place, 1 delete, 2 pick up, 3 carrying.
  int32_t Mode = 0;
  // Takes one piece of the group holding the key from the home's furniture
  // groups; false when none is left.
  bool TakeFromGroup(int32_t key);
  // Gives one piece back to the group starting at the key.
  void ReturnToGroup(int32_t groupStart);
  // Whether the furniture at that anchor holds no items (the cabinets'
  // contents belong to the store windows; until they report, every piece
  // counts as free unless listed in HeldFurniture by its key and anchor).
  bool IsFurnitureFree(int32_t key, int32_t a, int32_t b) const;
  struct HeldPiece {
    int32_t Key = 0, A = 0, B = 0;
  };
  std::vector<HeldPiece> HeldFurniture;
  // The next variant of the template group in hand (the home engine's
  // VariantIndex); nothing when the group is not found.
  static void NextVariant();
  void ClearList() { Entries.clear(); }
  void Append(uint16_t templ, uint8_t a, uint8_t b) {
    if (Entries.size() < MaxEntries) Entries.push_back({templ, a, b});
  }
};

// The windows; null while not open.
inline TTev_ZoneWorkForm* ZoneWorkWindow = nullptr;
inline TDOV_HomeWorkForm* HomeWorkWindow = nullptr;
