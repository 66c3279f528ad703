// The demo's marks over battle fighters: the hit, block and heal marks, the
// special-state ring, the item counter, the target arrows, the tally and
// the tally icons, drawn as frame strips of the cell sizes the battle screen
// cuts them in; the marks that carry words have them in the game's font.
#pragma once

#include <string>
#include <vector>

#include "battle_field_files.h"
#include "glyph_writer.h"

namespace databuilder {

// The pictures by their battle archive; words from the glyph source (null:
// the marks without words).
std::vector<BattlePictureFile> BattleMarkPictures(GlyphSource* glyphs);

}  // namespace databuilder
