// The demo's pictures of the game screen's message log and control bar, and
// the words on the game stage's side buttons, drawn with the demo glyphs:
// "add015" the log's 280x368 panel, "scr004" its 10x296 scroll track,
// "scr005" the thumb, "scr007"/"scr008"/"scr009" the 12x12 arrow and mode
// buttons (2 frames); the bar's "xq001".."xq058" in the sizes its layout
// draws them (panels, gauge frames and fills, status icons, row backgrounds,
// the clock panel, its buttons as 2-frame strips and the mail bird's strips
// of 132x158 frames).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "widget_pictures.h"

namespace databuilder {

// Appends the pictures above to the list and labels the side buttons
// ("xq031".."xq040") in it, with the glyphs of the font file the demo's
// glyph files are made of (the pattern glyphs when there is none).
void AddGameScreenPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile);

// The demo's world texts: the demo map's name and the condition names.
std::vector<uint8_t> DemoWorldTextFile();

// The scene maps behind the village's doors that the map-name band names by
// a row of the map-name rows: the lantern square, the housing district and
// the altar.
struct DemoPlaceName {
  uint16_t Map;
  int32_t Entry;
  const char* Name;
};
const std::vector<DemoPlaceName>& DemoPlaceNames();
// The home maps' name: the client shows this entry of the map-name table
// followed by "1加" (odd map numbers) or "2加".
inline constexpr int32_t kDemoHomeNameEntry = 247;
inline constexpr const char* kDemoHomeName = "民宅";

}  // namespace databuilder
