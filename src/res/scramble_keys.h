// The constants with which the game's shipped data files are scrambled. They
// only keep the files from being read as plain text in an editor; they protect
// nothing. The loaders unscramble with them and the data builder scrambles with
// the same constants, so both always agree. Each file format has its own
// section below.
#pragma once

#include <cstdint>

namespace scramble {

// ---- Item tables (Item3.dat, Item4.dat) ----
// Records after the first of each table are scrambled: name characters 1..20
// and description characters 1..254 are stored in reverse order, and these
// fields are XOR-ed with a constant of their own width.
inline constexpr uint16_t kItemId = 0x5A3C;
inline constexpr uint8_t kItemKind = 0xA7;
// The three effect pairs in record order: code 1, value 1, code 2, value 2,
// code 3, value 3.
inline constexpr uint32_t kItemEffect[6] = {0x1F2E3D4Cu, 0x6B7A8994u, 0x2C4D6E8Fu,
                                            0x93A1B2C5u, 0x47566574u, 0xD8E9FA0Bu};
inline constexpr uint8_t kItemEquipSlot = 0x3D;
inline constexpr uint8_t kItemActionTime = 0x91;
inline constexpr uint8_t kItemFullValue = 0xC6;
inline constexpr uint32_t kItemPrice = 0x7E5D3C1Bu;
inline constexpr uint8_t kItemWeight = 0x5B;
inline constexpr uint16_t kItemPicture = 0xB4E2;

// ---- NPC tables (Npc3.Dat, Npc4.Dat) ----
// Records after the first (a header) are scrambled: the 20 name characters
// are stored in reverse order and these fields are XOR-ed with a constant of
// their own width. Repeated fields share one constant.
inline constexpr uint16_t kNpcId = 0x6D29;
inline constexpr uint16_t kNpcFigure = 0x1E8B;     // 16 bits at 25
inline constexpr uint16_t kNpcWord27 = 0x93C4;
inline constexpr uint16_t kNpcWord33 = 0x4A71;
inline constexpr uint16_t kNpcWord35 = 0xC50E;
inline constexpr uint16_t kNpcWord41 = 0x2FB6;
inline constexpr uint32_t kNpcLife = 0x58A3C71Eu;  // int32 at 29
inline constexpr uint32_t kNpcInt37 = 0x0F6E2D94u;
inline constexpr uint32_t kNpcInt43 = 0xA1B49C37u;
inline constexpr uint32_t kNpcInt65 = 0x3C7D8E52u;
inline constexpr uint32_t kNpcInt69 = 0x6E21F0A9u;
inline constexpr uint32_t kNpcInt73 = 0x91C3B5D8u;
// The bytes at 47..53, in order.
inline constexpr uint8_t kNpcBytes47[7] = {0x35, 0xA9, 0x4E, 0xD2, 0x67, 0x1B, 0xC8};
inline constexpr uint8_t kNpcByte82 = 0x7C;
inline constexpr uint16_t kNpcValues93 = 0xE14D;   // each of the fifteen at 93..121
inline constexpr uint16_t kNpcArtId = 0x3B96;      // the art id of each pair at 123..182
inline constexpr uint16_t kNpcArtLevel = 0x0AF5;   // the level of each pair
inline constexpr uint16_t kNpcEntryHead = 0x8C27;  // the first 16 bits of each entry at 187..236

// ---- Forbidden-word list (DirtyWord.Dat) ----
// Every byte of every word is combined with this byte by exclusive-or. A key
// below 0x20 keeps text bytes (0x20 and up) away from LF, CR and 0x1A, so a
// scrambled word never splits or ends the file.
inline constexpr uint8_t kDirtyWordKey = 0x17;

// ---- Glyph files and font patches ----
// Every byte of the four glyph files (kordu1/kordu2, .jpc and .twn).
inline constexpr uint8_t kGlyphFile = 0x6E;
// Every byte of each line of the font patch files (FontAr.dat,
// FontAr_BIG5.dat); line ends stay plain. The lines are ASCII, and this
// constant sets the high bit of every ASCII byte, so no scrambled byte can be
// read as a line end (CR, LF) or an end-of-file mark (0x1A).
inline constexpr uint8_t kFontPatchLine = 0xB7;

// ---- Other tables ----
// World texts (dat\WorldText.dat): the same line scrambling as the
// forbidden-word list, with its own key (below 0x20 for the same reason).
inline constexpr uint8_t kWorldTextKey = 0x0B;
// The world-offset rows (dat\WorldOffset.dat): the same line scrambling.
inline constexpr uint8_t kWorldOffsetKey = 0x0E;
// The map-name rows (dat\MapNameRow.dat): the same line scrambling.
inline constexpr uint8_t kMapNameRowKey = 0x1D;
// The scene-map remapping rows (dat\SceneRemap.dat): the same line scrambling.
inline constexpr uint8_t kSceneRemapKey = 0x13;

// ---- Event texts (entry "Text" of pic\TextMrg.mrg, "Text2" of
// pic\TextMrg2.mrg) ----
// Each text's bytes mirror around its middle on every odd position, each
// moved byte XOR-ed with this key; the rule is its own inverse.
inline constexpr uint8_t kEventTextKey = 0x5D;

// ---- Agreement text (agrees.dat, agrees_gat.dat) ----
// Every byte of every line is XOR-ed with this byte. A key below 0x20 with
// the top bits clear keeps text bytes (0x20 and up) away from LF and CR, so a
// scrambled line never splits.
inline constexpr uint8_t kAgreementKey = 0x19;

// ---- Mail archive (prlfile\qz<id>_mail.lst) ----
// Byte i (1-based) of an archived text is XOR-ed with
// (kMailTextBase + i * kMailTextStep) mod 256: a key by position only, so the
// rule is its own inverse. It keeps the texts from plain sight in an editor;
// the file's privacy rests on its mode (0600), not on this.
inline constexpr uint8_t kMailTextBase = 0x4B;
inline constexpr uint8_t kMailTextStep = 0x1D;

// ---- Quiz files (stitch.dat, lightQAs.dat, PumpkinQA.dat, LoverQA.dat,
// MedFall.dat, Quorla.dat) ----
// The text bytes of every question and answer are XOR-ed with the key of the
// file's quiz kind (index = kind; kinds 6 and 7 share a file format and key,
// 0 and 4 are no kind). The length bytes stay plain.
inline constexpr uint8_t kQuizKeys[8] = {0x00, 0x5D, 0x3B, 0xA6, 0x00, 0x71, 0xC4, 0xC4};
// The addend pairs of the right answer's position for question numbers
// 1..10 (index n - 1): the first picks a position 1..4 from the role's
// attribute sum, the second settles the case the first gives 5. The server
// uses the same pairs, so it knows the right positions without being told.
inline constexpr uint8_t kQuizAddends[10][2] = {{3, 1}, {7, 2}, {11, 0}, {2, 5}, {13, 4},
                                                {6, 7}, {9, 3}, {17, 8}, {4, 6}, {19, 9}};

// ---- Building template files (pic\Dov_Kcbs.pkb, pic\tev_Kcbs.pkb) ----
// Five fields of each template record are XOR-ed with a constant of their
// own width: the kind, the two unused values and both extents. A format
// constant like the others here, not protection.
struct TemplateMasks {
  uint8_t Kind;
  uint32_t Value1;
  uint32_t Value2;
  uint8_t ExtentA;
  uint8_t ExtentB;
};
inline constexpr TemplateMasks kHomeTemplateMasks = {0x5C, 0x3A7D91E2u, 0xC41B6F08u, 0x27, 0xB3};
inline constexpr TemplateMasks kHqTemplateMasks = {0x6E, 0x91C3A547u, 0x0D5E8B2Fu, 0x4A, 0xD1};

}  // namespace scramble
