// The demo's battlefield overlay pictures: the remains a fallen fighter
// leaves ("bone", four 160 x 72 cells side by side, each a heap of bones
// with the word 遗骸 in the game's font), in the battle archive the look-up
// asks first.
#pragma once

#include <vector>

#include "battle_field_files.h"
#include "glyph_writer.h"

namespace databuilder {

// The pictures by their battle archive; the words from the glyph source
// (null: the pictures without words).
std::vector<BattlePictureFile> BattleOverlayPictures(GlyphSource* glyphs);

}  // namespace databuilder
