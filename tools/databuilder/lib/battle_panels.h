// The demo's battle panels: the command buttons in their two looks with
// their names in the game's font (both text variants side by side, at the
// cells the battle screen cuts them from), the sub-menu and talk panel
// backgrounds, the banner bar and the result board.
#pragma once

#include <vector>

#include "battle_field_files.h"
#include "glyph_writer.h"

namespace databuilder {

// The panel pictures by their battle archive; words from the glyph source
// (null: the buttons without words).
std::vector<BattlePictureFile> BattlePanelPictures(GlyphSource* glyphs);

// The pixel of a command's normal-look button centre in "Table2" (tests
// look for it on screen): the button face's colour.
uint16_t DemoButtonFace();
uint16_t DemoButtonPressedFace();

}  // namespace databuilder
