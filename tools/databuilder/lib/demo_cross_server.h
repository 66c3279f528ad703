// The demo's cross-server battle: the envoy 跨服使者 of a district (slot
// 490, event 610) reports its event and the test server moves the
// connection to its "battle server" (the same demo server, which then puts
// the character on the lobby map 15044). On that map stand the lobby keeper
// (NPC 41246, the game lobby) and the record keeper (NPC 41247, the result
// queries). The lobby, side and ranking windows' pictures carry their words.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "event_files.h"
#include "glyph_writer.h"
#include "res/npc_table.h"
#include "scene_map.h"
#include "widget_pictures.h"

namespace databuilder {

inline constexpr uint16_t kDemoEnvoyId = 10410;
inline constexpr int32_t kDemoEnvoySlot = 490;
inline constexpr int32_t kDemoEnvoyEvent = 610;
inline constexpr int32_t kDemoEnvoyText = 6100;

// The lobby map of the battle server and its two keepers (cells).
inline constexpr uint16_t kDemoLobbyMap = 15044;
inline constexpr uint16_t kDemoLobbyKeeperId = 41246;
inline constexpr uint16_t kDemoRecordKeeperId = 41247;
inline constexpr int32_t kDemoLobbyKeeperX = 8;
inline constexpr int32_t kDemoLobbyKeeperY = 7;
inline constexpr int32_t kDemoRecordKeeperX = 12;
inline constexpr int32_t kDemoRecordKeeperY = 7;
// Where the switched character stands (pixels) on arrival.
inline constexpr uint16_t kDemoLobbyEntryX = 500;
inline constexpr uint16_t kDemoLobbyEntryY = 420;

// The envoy's map object and reported event.
void AddDemoEnvoy(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                  std::vector<std::pair<int32_t, std::string>>& texts);
// The NPC records of the envoy and the two keepers.
std::vector<NpcRecord> DemoCrossServerNpcRecords();
// The lobby map's objects (the two keepers).
std::vector<TTev_Object> DemoLobbyObjects();
// The lobby map: a hall floor with a banner.
SceneMapSpec DemoLobbyMap();
// The lobby map's pictures (banner) and background.
NamedPicture DemoLobbyBanner(GlyphSource& glyphs);
std::vector<uint8_t> DemoLobbyJpeg();
// The lobby, side selection and ranking windows' pictures.
void AddCrossServerPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile);
// The server names server.ini lists after the demo's own line: the ranking
// window's server choice reads them.
inline constexpr const char* kDemoBattleServers[] = {"青龙", "白虎", "朱雀"};

}  // namespace databuilder
