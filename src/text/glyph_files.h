// The bitmap glyph files the text renderer draws from, and the character form
// (simplified or traditional shapes) that chooses which pair is loaded.
//
// Four files in "font\" under DataDir: "kordu1" (small set, 16-pixel glyphs)
// and "kordu2" (large set, 24-pixel glyphs), with the extension ".jpc"
// (simplified shapes) or ".twn" (traditional shapes at the same positions).
// Every glyph is 1 bit a pixel, rows top to bottom, the most significant bit
// of a byte the leftmost pixel; every byte of every file is XOR-ed with
// scramble::kGlyphFile. Glyphs are ordered by Big5 code (see GlyphIndex).
//
//   small file, 421,140 bytes:  256 half-width 8x15 (15 bytes each) at 0,
//     set 1: 13,094 16x15 (30 bytes) at 3,840, set 2: 816 16x15 at 396,660.
//   large file, 1,010,712 bytes: 256 half-width 16x24 (48 bytes) at 0,
//     set 1: 13,094 24x24 (72 bytes) at 12,288, set 2: 773 24x24 at 955,056.
//
// The settings file "GameSetting.ini" in ProgramDir keeps the player's choice
// under [ChineseTranslate] ChineseType (0 simplified, 1 traditional).
#pragma once

#include <cstdint>
#include <string>

namespace glyphs {

inline constexpr int32_t kSmallFileSize = 421140;
inline constexpr int32_t kLargeFileSize = 1010712;

inline constexpr int32_t kSet1Count = 13094;
inline constexpr int32_t kSmallSet2Count = 816;
inline constexpr int32_t kLargeSet2Count = 773;

inline constexpr int32_t kSmallHalfBytes = 15;    // 8 x 15
inline constexpr int32_t kSmallDoubleBytes = 30;  // 16 x 15
inline constexpr int32_t kLargeHalfBytes = 48;    // 16 x 24
inline constexpr int32_t kLargeDoubleBytes = 72;  // 24 x 24

inline constexpr int32_t kSmallSet1Offset = 256 * kSmallHalfBytes;                            // 3,840
inline constexpr int32_t kSmallSet2Offset = kSmallSet1Offset + kSet1Count * kSmallDoubleBytes;  // 396,660
inline constexpr int32_t kLargeSet1Offset = 256 * kLargeHalfBytes;                            // 12,288
inline constexpr int32_t kLargeSet2Offset = kLargeSet1Offset + kSet1Count * kLargeDoubleBytes;  // 955,056
static_assert(kSmallSet2Offset + kSmallSet2Count * kSmallDoubleBytes == kSmallFileSize);
static_assert(kLargeSet2Offset + kLargeSet2Count * kLargeDoubleBytes == kLargeFileSize);

// Glyph positions: set 1 is 0..13093, set 2 starts at 13094.
inline constexpr uint16_t kSet2Base = 13094;
// The highest position a double-byte character may have; above it the text
// drawers draw the byte as a half-width glyph.
inline constexpr uint16_t kHighestGlyph = kSet2Base + kSmallSet2Count - 1;  // 13909
inline constexpr uint16_t kHalfWidthIndex = 65500;
inline constexpr uint16_t kNoGlyphIndex = 65534;

// The game file names, relative to DataDir; form 1 is traditional (".twn").
std::string SmallFileName(int form);
std::string LargeFileName(int form);

}  // namespace glyphs

// The glyph position of a Big5 code (lead, trail): 0..13093 set 1 (A440..C67E,
// C940..F9FE), 13094 and above set 2 (A140..A3FE, C6A1..C8FE), 65500 for a
// half-width character (lead below 0x80), 65534 for a code without glyph
// (lead 0x80..0xA0, or trail below 0x40). Trail bytes 0x7F..0xA0 are not
// refused: they share positions with other codes. Lead bytes 0xFA..0xFF give
// values up to 14036.
uint16_t GlyphIndex(uint8_t lead, uint8_t trail);

// The form whose glyph files are loaded: 1 traditional (".twn"), 0 simplified.
extern int16_t GlyphChineseType;

// Loads the two files of GlyphChineseType (the large one first), unscrambled,
// releasing the buffers of the other form. Throws FileError, naming the file,
// when one is missing, cannot be opened, or is shorter than its size; the
// small simplified file alone may be shorter and its missing tail reads as
// blank glyphs. On an error no glyph buffers are held.
void LoadGlyphFiles();
// Releases the held buffers.
void FreeGlyphFiles();
// Sets GlyphChineseType (any value other than 0 counts as traditional, 1),
// loads its files (throws as LoadGlyphFiles) and saves the form into the
// settings file when that file exists.
void SetChineseType(int value);
// Module start: reads the settings file (ReadGameSettingIni), chooses the
// form from ChineseTypeSetting and loads its glyph files. When a glyph file
// is missing or damaged it shows the player which one (ShowMessage) and
// returns false: the program cannot draw any text and stops.
bool StartGlyphFiles();

// Whether glyph buffers of the form (0 or 1) are held now.
bool GlyphFilesLoaded(int form);
// Raw stored bits of one glyph of the held buffers of the given form, or null
// when that form is not held or the position lies outside the file (the large
// file's set 2 ends at 773 glyphs). The byte counts are the kSmall*/kLarge*
// sizes above.
const uint8_t* SmallHalfGlyph(int form, uint8_t byte);
const uint8_t* SmallDoubleGlyph(int form, uint16_t position);
const uint8_t* LargeHalfGlyph(int form, uint8_t byte);
const uint8_t* LargeDoubleGlyph(int form, uint16_t position);
// The held buffer of a size (small or large) and form, or null.
const uint8_t* GlyphBuffer(int form, bool large);

// ---- The settings file ----
// "GameSetting.ini" in ProgramDir.
std::string GameSettingIniPath();
// When the file exists, reads ChineseType into ChineseTypeSetting (default 0;
// any value other than 0 and 1 becomes 1, which is what drawing and the
// character-form queries already make of it); when it does not, creates it
// empty and leaves the setting as it is. An unreadable file logs
// "GameSetting.ini is not exist!" to ErrorLog and keeps the setting. A file
// that is not a settings file (IniLayoutFault) is logged with the reason,
// kept beside it as "GameSetting.ini.bad" and replaced by an empty file; the
// setting becomes the default 0. When it cannot be moved aside it is left as
// it is and nothing is written into it for the rest of the run.
void ReadGameSettingIni();
// Writes ChineseTypeSetting when the file exists; else nothing. Something
// other than a file under that name logs as ReadGameSettingIni does; a file
// that cannot be written is logged with the failed call and its reason.
// False when the file is there and was not written.
bool WriteGameSettingIni();
// Writes the value when the file exists; else nothing, reported nowhere.
void SaveChineseType(int value);

// The account and password given on the command line for the login window;
// empty at start. The password is wiped by whoever consumes it.
extern std::string CommandLineAccount;
extern std::string CommandLinePassword;
