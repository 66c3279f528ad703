// The demo's shipyard and sea base. The shipwright 造船厂管事 (slot 500, in a
// district) opens the shipyard menu (NPC action 63: a new ship,
// 改造, 修理). The ferryman's second destination is the sea base: his
// question offers 出海 (the voyage of event 250) and 海上基地, which asks the
// server, and the server takes the player aboard a ship to the sea base map
// 9857. This file writes the shipwright's object and event, the ferryman's
// question, the shipyard's pictures (pic\MirBoat.mrg: the yard, the name
// plate, the making panel, the empty slot and part, the builders' figures
// and each part's strip and making picture), the shipyard bar's and the
// making window's buttons, the hit-number digits (entry "613" of
// pic\FlashPic02.mrg), the base's map with its sea mask (dat\9857.sbk), the
// facilities' sprites, the throw-range table dat\snowlen.dat, and the
// snowballs the character carries.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "demo_items.h"
#include "event_files.h"
#include "ground_map.h"
#include "items.h"
#include "widget_pictures.h"

namespace databuilder {

inline constexpr int32_t kDemoShipwrightSlot = 500;
// The shipyard menu; the ferryman's question and its way to the sea base.
inline constexpr int32_t kDemoShipwrightEvent = 620;
inline constexpr int32_t kDemoFerrymanQuestionEvent = 621;
inline constexpr int32_t kDemoSeaBaseEvent = 622;
inline constexpr int32_t kDemoShipwrightText = 6200;
// The NPC menu's shipyard action.
inline constexpr int32_t kDemoShipyardAction = 63;
inline constexpr uint16_t kDemoSeaBaseMap = 9857;
// The base in 48-pixel tiles (8,160 x 6,336 map pixels), with the
// headquarters' island (tiles, inclusive).
inline constexpr int32_t kDemoSeaBaseColumns = 170, kDemoSeaBaseRows = 132;
inline constexpr int32_t kDemoBaseIslandLeft = 144, kDemoBaseIslandTop = 76;
inline constexpr int32_t kDemoBaseIslandRight = 162, kDemoBaseIslandBottom = 88;
inline constexpr uint16_t kDemoSnowballItem = 58107;
// The part ids whose strip (B + three digits) and making picture (m + three
// digits) the yard carries: the captain's cabin and the demo's parts.
inline constexpr uint8_t kDemoShipyardParts[] = {11, 21, 31, 51, 70, 81, 91};

// The shipwright, and the ferryman's question in place of his one event
// (his object must be among objects already).
void AddDemoShipwright(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                       std::vector<std::pair<int32_t, std::string>>& texts);
// The shipyard bar's and the part-making window's buttons, for the interface
// archive (names another writer made first are left to it).
void AddShipyardPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile);
// pic\MirBoat.mrg as named pictures (tests look at their words).
std::vector<NamedPicture> ShipyardScenePictures(const std::string& fontFile);
// The hit-number digit strip: 15 x 180, digit d in the cell at row 30 + 15 d.
NamedPicture HitDigitStrip(const std::string& fontFile);
// The sea base map and the tiles of its sea mask (the island).
GroundMapSpec DemoSeaBaseMap();
std::vector<std::pair<int32_t, int32_t>> DemoSeaBaseMaskTiles();
// Everything above that lives in files of its own.
void WriteDemoShipyard(const std::filesystem::path& dir, const std::string& fontFile);
void AddShipyardItems(std::vector<ItemRecord>& items);
void AddShipyardCarried(std::vector<DemoCarried>& carried);

}  // namespace databuilder
