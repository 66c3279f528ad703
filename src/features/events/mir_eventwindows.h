// The least windows of the timed events the state family opens: the
// treasure-map prompt and the hundred-pocket bag. Each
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

// The hundred-pocket bag: mode 1 store, 2 take out, 0 look.
struct TMir_SuperPiLi : FeatureWindow {};

// The windows while open; empty otherwise.
extern std::unique_ptr<TMir_Treasure> TreasurePrompt;
extern std::unique_ptr<TMir_SuperPiLi> PocketBagWindow;
