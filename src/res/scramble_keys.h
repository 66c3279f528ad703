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
// Every byte of every word is combined with this byte by exclusive-or. A key
// below 0x20 keeps text bytes (0x20 and up) away from LF, CR and 0x1A, so a
// scrambled word never splits or ends the file.
inline constexpr uint8_t kDirtyWordKey = 0x17;

// ---- Glyph files and font patches ----

// ---- Other tables ----
// World texts (dat\WorldText.dat): the same line scrambling as the
// forbidden-word list, with its own key (below 0x20 for the same reason).
inline constexpr uint8_t kWorldTextKey = 0x0B;

}  // namespace scramble
