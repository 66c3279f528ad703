// The demo's housing district, map 21000: a scene map whose 100 layer-3
// elements are the plots' buildings, doors and signboards (hidden until the
// server's house list shows them) and the district's fixed lanterns, with
// plain pictures of houses of styles 1..6, their closed doors and the six
// signboards with their trades' names in the game's font. A signpost on
// map 1000 ("房屋区") leads there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "event_files.h"
#include "glyph_writer.h"
#include "mrg_writer.h"
#include "scene_map.h"

namespace databuilder {

inline constexpr uint16_t kDemoDistrictMap = 21000;
inline constexpr int32_t kDemoDistrictSlot = 86;
inline constexpr int32_t kDemoDistrictEvent = 180;
// The signpost's cell on map 1000, and where the district is entered
// (cells of 20 pixels).
inline constexpr int32_t kDemoDistrictSignX = 16;
inline constexpr int32_t kDemoDistrictSignY = 3;
inline constexpr int32_t kDemoDistrictEntryX = 55;
inline constexpr int32_t kDemoDistrictEntryY = 20;

SceneMapSpec DemoDistrictMap();
// The district's pictures, added to the scene picture archive.
void AddDemoDistrictPictures(MrgWriter& pictures, GlyphSource& glyphs);
// The signpost and its scene change (events padded with switched-off ones
// up to kDemoDistrictEvent).
void AddDemoDistrictSignpost(std::vector<TTev_Object>& objects, EventPackSpec& pack);

}  // namespace databuilder
