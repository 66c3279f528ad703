// The constants with which the game's shipped data files are scrambled. They
// only keep the files from being read as plain text in an editor; they protect
// nothing. The loaders unscramble with them and the data builder scrambles with
// the same constants, so both always agree. Each file format has its own
// section below.
#pragma once

#include <cstdint>

namespace scramble {

// ---- Item tables (Item3.dat, Item4.dat) ----

// ---- NPC tables (Npc3.Dat, Npc4.Dat) ----

// ---- Forbidden-word list (DirtyWord.Dat) ----

// ---- Glyph files and font patches ----

// ---- Other tables ----

}  // namespace scramble
