// The demo's hero battlefield: the herald 英雄战场使者 of a district (slot
// 620, event 830) reports its event; the test server then fills the
// hero slots, moves the character to the battlefield map 17001 and starts
// the hero battle there. Map 17001's scene carries a banner and the shop's
// sign; its battle field is wide enough that the shop cells (rows 73..74,
// columns 43..45) and every cell the demo's battle uses lie on it. The
// governor's mansion (60328) and a soldier stand on the field as units.
// Near the herald a gate (slot 690, event 920) leads onto
// the small lane map 17003, where the test server starts a lane fight of
// the own hero against 石磊's.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "event_files.h"
#include "glyph_writer.h"
#include "pictures.h"
#include "res/npc_table.h"
#include "scene_map.h"
#include "widget_pictures.h"

namespace databuilder {

inline constexpr uint16_t kDemoHeroHeraldId = 10830;
inline constexpr int32_t kDemoHeroHeraldSlot = 620;
inline constexpr int32_t kDemoHeroHeraldEvent = 830;
inline constexpr int32_t kDemoHeroHeraldText = 8300;
inline constexpr uint16_t kDemoHeroMap = 17001;
// The units of the field: the governor's mansion and a soldier.
inline constexpr uint16_t kDemoMansionKind = 60328;
inline constexpr uint16_t kDemoSoldierKind = 60301;
// The field's rows and columns (0..kDemoHeroFieldCells - 1).
inline constexpr int32_t kDemoHeroFieldCells = 100;
// The battlefield map's width (its field 100 narrower).
inline constexpr int32_t kDemoHeroFieldWidth = 3300;

// The lane gate and the lane map it leads to.
inline constexpr int32_t kDemoLaneGateSlot = 690;
inline constexpr int32_t kDemoLaneGateEvent = 920;
inline constexpr int32_t kDemoLaneGateText = 9200;
inline constexpr uint16_t kDemoLaneMap = 17003;

// The herald's map object and reported event.
void AddDemoHeroHerald(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                   std::vector<std::pair<int32_t, std::string>>& texts);
// The NPC records of the herald, the mansion and the soldier.
std::vector<NpcRecord> DemoVexaNpcRecords();
// The battlefield map 17001: the scene with its banner, shop sign and field.
SceneMapSpec DemoHeroFieldMap();
// Its pictures (banner "英雄战场", shop sign "商店") and background.
std::vector<NamedPicture> DemoHeroFieldPictures(GlyphSource& glyphs);
std::vector<uint8_t> DemoHeroFieldJpeg();
// The lane gate's map spot and reported event.
void AddDemoLaneGate(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                     std::vector<std::pair<int32_t, std::string>>& texts);
// The lane map 17003: a field as the battlefield's under a background
// of one lane, its banner and its background.
SceneMapSpec DemoLaneMap();
NamedPicture DemoLaneBanner(GlyphSource& glyphs);
std::vector<uint8_t> DemoLaneJpeg();

}  // namespace databuilder
