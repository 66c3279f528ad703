// Writers for the bitmap glyph files (font\kordu1 and font\kordu2, ".jpc" and
// ".twn") and the font patch files (dat\FontAr.dat, dat\FontAr_BIG5.dat).
//
// A GlyphSource draws each glyph into its stored 1-bit layout; the writer
// lays the glyphs out by position and scrambles the bytes as the client's
// loader expects. FreeTypeGlyphSource rasterises a CJK font; tests use their
// own sources with synthetic bit patterns.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "databuilder.h"

namespace databuilder {

enum class GlyphKind {
  SmallHalf,    // 8 x 15, one byte a row
  SmallDouble,  // 16 x 15, two bytes a row
  LargeHalf,    // 16 x 24, two bytes a row
  LargeDouble,  // 24 x 24, three bytes a row
};

int GlyphWidth(GlyphKind kind);
int GlyphHeight(GlyphKind kind);
int GlyphRowBytes(GlyphKind kind);
int GlyphBytes(GlyphKind kind);

// Sets pixel (x, y) of a glyph in its stored layout (most significant bit
// leftmost); pixels outside the glyph are ignored.
void SetGlyphBit(GlyphKind kind, uint8_t* bits, int x, int y);
bool GlyphBit(GlyphKind kind, const uint8_t* bits, int x, int y);

// The Big5 code whose glyph a double-byte position (0..13909) holds, or 0
// when no code has its own glyph there (set 2 beyond C8FE; A3C0..A3FE share
// their positions with C6A1..C6DF, which win).
uint16_t Big5CodeOfPosition(int position);

class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  // Draws one glyph into bits (GlyphBytes(kind) bytes, all zero on entry).
  // For half-width kinds index is the byte value and big5 is 0; for
  // double-byte kinds index is the glyph position and big5 its code (or 0).
  virtual void Draw(GlyphKind kind, int index, uint16_t big5, uint8_t* bits) = 0;
};

// Synthetic glyphs whose bits tell what was drawn: row 0 holds the index
// (byte value or glyph position) as a binary number, right-aligned; row 1
// has its leftmost pixel set for form 1; the rows from 3 on hold a diagonal
// from the top-left corner. Codes without a character are drawn too.
class PatternGlyphSource : public GlyphSource {
 public:
  explicit PatternGlyphSource(int form) : form_(form) {}
  void Draw(GlyphKind kind, int index, uint16_t big5, uint8_t* bits) override;

 private:
  int form_;
};

// The small and large file of one form, scrambled, ready to write.
struct GlyphFiles {
  std::vector<uint8_t> small;  // 421,140 bytes
  std::vector<uint8_t> large;  // 1,010,712 bytes
};
GlyphFiles BuildGlyphFiles(GlyphSource& source);
// Writes font\kordu1 and font\kordu2 with the form's extension (1 ".twn",
// else ".jpc") under dataDir, creating the "font" folder.
void WriteGlyphFiles(const std::filesystem::path& dataDir, int form, GlyphSource& source);

// Rasterises a font file with FreeType in 1-bit mode. Form 1 draws each Big5
// code's own character; form 0 draws the simplified form the built-in Big5 to
// GB table gives it. Half-width glyphs are the printable ASCII characters;
// bytes outside 0x21..0x7E and codes without a character stay blank. Throws
// FileError when the font cannot be opened.
class FreeTypeGlyphSource : public GlyphSource {
 public:
  FreeTypeGlyphSource(const std::string& fontFile, int form);
  ~FreeTypeGlyphSource() override;
  void Draw(GlyphKind kind, int index, uint16_t big5, uint8_t* bits) override;

  // The Unicode character a glyph shows, or 0 for a blank glyph.
  char32_t CharacterOf(GlyphKind kind, int index, uint16_t big5) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int form_;
};

// The CJK font Debian installs for the demo data (fonts-wqy-microhei).
std::string DefaultCjkFontFile();

// A font patch file: one line "index,HEXCODE" per entry (decimal index,
// upper-case hexadecimal code), every byte of a line XOR-ed with the patch
// constant, lines ended by a plain CR LF.
std::vector<uint8_t> BuildFontPatchFile(const std::vector<std::pair<int32_t, uint32_t>>& entries);

// Writes the four glyph files rasterised from fontFile and both font patch
// files (the GB-to-Big5 file with entry 13000 = C2C8, so that the one special
// GB pair has a glyph; the Big5-to-GB file empty) under dataDir.
void WriteFontData(const std::filesystem::path& dataDir, const std::string& fontFile);

Command GlyphsCommand();

}  // namespace databuilder
