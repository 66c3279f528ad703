// Takes arbitrary bytes as the world-map file: a file is refused with
// ReadError or read whole; a file that is read writes back to the same
// bytes, and the world map draws a frame of every page with its tables,
// labels and markers without leaving the screen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/errors.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "ui/gk_menuhandler.h"
#include "windows/tev_mapform.h"
#include "windows/world_map_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  WorldMapTable t;
  try {
    t = WorldMapTable::Parse(bytes);
  } catch (const ReadError&) {
    return 0;
  }
  if (t.Serialize() != bytes) std::abort();
  WorldMapData = std::move(t);
  static Surface screen(800, 600);
  Tgk_MenuHandler handler;
  handler.Target = &screen;
  TTev_MapForm map;
  map.SetVisible(true);
  map.PageChosen = 1;
  TTev_MapForm::Marker marks[TTev_MapForm::kMaxMarkers];
  for (size_t i = 0; i < TTev_MapForm::kMaxMarkers; ++i) {
    const uint16_t m = WorldMapData.Rows[1].empty() ? static_cast<uint16_t>(1000 * i)
                                                     : WorldMapData.Rows[1][i % WorldMapData.Rows[1].size()].First;
    marks[i] = {m, static_cast<uint16_t>(size * 97), static_cast<uint16_t>(i * 4000)};
  }
  map.SetMarkers(marks, TTev_MapForm::kMaxMarkers);
  const int32_t pages[][2] = {{-1, 0}, {0, -1}, {0, 0}, {0, 1}, {1, 0}, {2, -2}, {2, -1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}};
  for (const auto& p : pages) {
    map.Column = p[0];
    map.Row = p[1];
    for (int frame = 0; frame < 2; ++frame) map.Render(handler);
  }
  for (const auto& rows : WorldMapData.Rows)
    for (const auto& r : rows) {
      TTev_MapForm::OwnMarkerPoint(1, r.First, 0, 0);
      TTev_MapForm::TracePointOf(r.Last, 0, 0);
    }
  handler.Target = nullptr;
  handler.SetHover(nullptr);
  WorldMapData = WorldMapTable::Given();
  return 0;
}
