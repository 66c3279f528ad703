// The objects of headquarters and home maps that lie under the mouse
// (buildings and furniture), and the two work windows whose right-press
// action the editing scenes use. So far only what the input routing needs:
// a click, a right click and the right-press action reach them and are
// counted; their reactions grow here.
#pragma once

#include <cstdint>
#include <vector>

#include "res/hover_slot.h"

// A building of an organisation headquarters.
class TTev_NPCModule : public HoverObject {
 public:
  int32_t Id = 0;
  int32_t Clicks = 0;
  int32_t RightClicks = 0;
  virtual void Click() { ++Clicks; }
  virtual void RightClick() { ++RightClicks; }
};

// A piece of furniture of a home.
class TDOV_NPCModule : public HoverObject {
 public:
  int32_t Id = 0;
  int32_t Clicks = 0;
  int32_t RightClicks = 0;
  virtual void Click() { ++Clicks; }
  virtual void RightClick() { ++RightClicks; }
};

// The headquarters work window and the home work window: a right press in
// their editing scenes is their action.
class TTev_ZoneWorkForm {
 public:
  virtual ~TTev_ZoneWorkForm() = default;
  int32_t RightPresses = 0;
  virtual void RightPressAction() { ++RightPresses; }
};

class TDOV_HomeWorkForm {
 public:
  virtual ~TDOV_HomeWorkForm() = default;
  int32_t RightPresses = 0;
  virtual void RightPressAction() { ++RightPresses; }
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
  void ClearList() { Entries.clear(); }
  void Append(uint16_t templ, uint8_t a, uint8_t b) {
    if (Entries.size() < MaxEntries) Entries.push_back({templ, a, b});
  }
};

// The windows; null while not open.
inline TTev_ZoneWorkForm* ZoneWorkWindow = nullptr;
inline TDOV_HomeWorkForm* HomeWorkWindow = nullptr;
