// The least windows of the timed events the state family opens: the
// treasure-map prompt, the barbecue grill and the hundred-pocket bag. Each
// keeps what the handlers give it; the windows grow their widgets with the
// events.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/feature_window.h"

struct TMir_Treasure : FeatureWindow {
  // The map, x and y of the treasure (u16 each) with the prompt's mode.
  void ShowTreasureMap(const std::string& data, uint8_t mode) { Fill(mode, data); }
};

struct TMir_Barbecue : FeatureWindow {
  std::vector<uint16_t> GrillItems;
  // The campfire the player clicked, which the grill belongs to.
  int32_t CampfireId = 0;
  static constexpr size_t GrillCapacity = 100;
  void Open(const std::vector<uint16_t>& items, int32_t campfire) {
    CampfireId = campfire;
    SetGrillItems(items);
  }
  void SetGrillItems(const std::vector<uint16_t>& items) {
    GrillItems.assign(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), GrillCapacity)));
    ++Fills;
  }
  void AddGrillItem(uint16_t item) {
    if (GrillItems.size() < GrillCapacity) GrillItems.push_back(item);
  }
  void RemoveGrillItem(uint16_t item) {
    for (auto it = GrillItems.begin(); it != GrillItems.end(); ++it)
      if (*it == item) {
        GrillItems.erase(it);
        return;
      }
  }
};

// The hundred-pocket bag: mode 1 store, 2 take out, 0 look.
struct TMir_SuperPiLi : FeatureWindow {};

// The windows while open; empty otherwise.
extern std::unique_ptr<TMir_Treasure> TreasurePrompt;
extern std::unique_ptr<TMir_Barbecue> BarbecueWindow;
extern std::unique_ptr<TMir_SuperPiLi> PocketBagWindow;
