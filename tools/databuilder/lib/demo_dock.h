// The demo's dock: the dock master (船坞管事) of the harbour district
// opens the dock menu (NPC action 64), whose "领船出海" leads through
// the ship choice, the supply window and the invitation window to sailing
// out of the harbour map 9853 with the ship panel. This file writes the
// master's object and event, the harbour map (9853 draws map file "9120"
// with the sea mask "9853"), the pictures of the dock windows and the ship
// panel (with their words in the game's font), and the two cursor files of
// the panel's aiming and landing picks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "event_files.h"
#include "widget_pictures.h"

namespace databuilder {

inline constexpr int32_t kDemoDockSlot = 280;
inline constexpr int32_t kDemoDockEvent = 390;
inline constexpr int32_t kDemoDockText = 3900;
// The NPC menu's dock action.
inline constexpr int32_t kDemoDockAction = 64;
// The harbour the chosen ship waits in: a dock map of the sea.
inline constexpr uint16_t kDemoHarbourMap = 9853;
// The harbour's quay (tiles, inclusive), within a landing's reach of the
// ship's berth at (422, 800).
inline constexpr int32_t kDemoQuayLeft = 6, kDemoQuayRight = 12;
inline constexpr int32_t kDemoQuayTop = 19, kDemoQuayBottom = 20;

void AddDemoDockMaster(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                       std::vector<std::pair<int32_t, std::string>>& texts);
// The dock windows' and the ship panel's pictures, for the interface archive.
void AddDockWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile);
// The harbour map and its sea mask, and the aiming and landing cursors.
void WriteDemoDock(const std::filesystem::path& dir);

}  // namespace databuilder
