/*
 * Draws font characters as 1-bit cells and packs them into a small and a large glyph file for each
 * of two forms. BuildGlyphFiles walks the glyph positions, finds each one's Big5 code and lets a
 * GlyphSource draw into the zeroed cell; the buffers are scrambled only when all cells are drawn.
 * One source draws a test pattern from the index, the other renders a font through FreeType and
 * picks the character by form. WriteFontData does this for both forms and adds the font patch
 * files.
 */
#include "glyph_writer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "mrg_writer.h"
#include "platform/code_page.h"
#include "platform/errors.h"
#include "res/scramble_keys.h"
#include "text/code_tables.h"
#include "text/glyph_files.h"

namespace databuilder {

static_assert((scramble::kFontPatchLine & 0x80) != 0,
              "patch lines are ASCII: the constant must move every byte out of CR, LF and 0x1A");

// The stored width of a cell in pixels. Each is a multiple of 8, so a row fills whole bytes; for
// LargeHalf it is wider than the 12 columns the FreeType source draws in.
int GlyphWidth(GlyphKind kind) {
  switch (kind) {
    case GlyphKind::SmallHalf: return 8;
    case GlyphKind::SmallDouble: return 16;
    case GlyphKind::LargeHalf: return 16;
    case GlyphKind::LargeDouble: return 24;
  }
  return 0;
}

int GlyphHeight(GlyphKind kind) {
  return kind == GlyphKind::SmallHalf || kind == GlyphKind::SmallDouble ? 15 : 24;
}

int GlyphRowBytes(GlyphKind kind) { return GlyphWidth(kind) / 8; }
// Gives 15, 30, 48 and 72 bytes for the kinds in the order of GlyphWidth's cases.
int GlyphBytes(GlyphKind kind) { return GlyphRowBytes(kind) * GlyphHeight(kind); }

// The highest bit of a byte is its leftmost pixel: in a LargeDouble cell, x = 10, y = 2 sets 0x20
// in byte 2 * 3 + 1 = 7. Bits are only added, so the cell must start zeroed. Points outside the
// cell are dropped, which lets the drawing code pass rows above or below it.
void SetGlyphBit(GlyphKind kind, uint8_t* bits, int x, int y) {
  if (x < 0 || y < 0 || x >= GlyphWidth(kind) || y >= GlyphHeight(kind)) return;
  bits[y * GlyphRowBytes(kind) + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
}

bool GlyphBit(GlyphKind kind, const uint8_t* bits, int x, int y) {
  if (x < 0 || y < 0 || x >= GlyphWidth(kind) || y >= GlyphHeight(kind)) return false;
  return (bits[y * GlyphRowBytes(kind) + x / 8] & (0x80 >> (x % 8))) != 0;
}

namespace {

// A lead byte has 157 columns: 0 to 62 are trail bytes 0x40 to 0x7E, and 63 to 156 are 0xA1 to
// 0xFE.
uint16_t CodeOf(int lead, int column) {
  const int trail = column < 63 ? 0x40 + column : 0xA1 + (column - 63);
  return static_cast<uint16_t>(lead << 8 | trail);
}

// Decodes the first character of a UTF-8 text; 0 for an empty or bad text.
char32_t FirstCharacter(const std::string& utf8) {
  if (utf8.empty()) return 0;
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  const size_t n = utf8.size();
  if (s[0] < 0x80) return s[0];
  // The lead byte tells how many bytes follow; 0x80 to 0xBF cannot start a character and gives -1.
  int extra = s[0] >= 0xF0 ? 3 : s[0] >= 0xE0 ? 2 : s[0] >= 0xC0 ? 1 : -1;
  if (extra < 0 || n < static_cast<size_t>(extra) + 1) return 0;
  // The mask keeps the lead byte's payload bits, and each following byte adds six: E4 B8 80
  // becomes 0x4E00.
  char32_t c = s[0] & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) c = c << 6 | (s[i] & 0x3F);
  return c;
}

}  // namespace

// Turns a glyph position into its Big5 code, or 0 where there is none. Positions 0 to 5400 are
// A440 to C67E, and the next block starts at C940. The second set, counted from kSet2Base, begins
// with the 408 codes A140 to A3BF.
uint16_t Big5CodeOfPosition(int position) {
  if (position < 0) return 0;
  if (position < 5401) return CodeOf(0xA4 + position / 157, position % 157);
  if (position < glyphs::kSet2Base) {
    const int q = position - 5401;
    return CodeOf(0xC9 + q / 157, q % 157);
  }
  const int s = position - glyphs::kSet2Base;
  if (s < 408) return CodeOf(0xA1 + s / 157, s % 157);
  if (s < 690) {
    // These 282 codes, C6A1 to C8FE, use only the upper trail range, so a lead byte has 94 columns
    // here instead of 157.
    const int k = s - 408;
    return static_cast<uint16_t>((0xC6 + k / 94) << 8 | (0xA1 + k % 94));
  }
  return 0;
}

// Makes each cell recognisable by its bits: the top row holds the index in binary with the lowest
// bit at the right, so index 5 in a SmallHalf cell gives the row byte 0x05. A dot at the left of
// row 1 marks form 1, and a diagonal from row 3 down is clipped at the cell's right edge.
void PatternGlyphSource::Draw(GlyphKind kind, int index, uint16_t, uint8_t* bits) {
  const int w = GlyphWidth(kind);
  for (int x = 0; x < w; ++x) {
    if ((index >> x) & 1) SetGlyphBit(kind, bits, w - 1 - x, 0);
  }
  if (form_ == 1) SetGlyphBit(kind, bits, 0, 1);
  for (int y = 3; y < GlyphHeight(kind); ++y) SetGlyphBit(kind, bits, y - 3, y);
}

GlyphFiles BuildGlyphFiles(GlyphSource& source) {
  GlyphFiles files;
  files.small.assign(glyphs::kSmallFileSize, 0);
  files.large.assign(glyphs::kLargeFileSize, 0);
  for (int b = 0; b < 256; ++b) {
    source.Draw(GlyphKind::SmallHalf, b, 0, &files.small[static_cast<size_t>(b) * glyphs::kSmallHalfBytes]);
    source.Draw(GlyphKind::LargeHalf, b, 0, &files.large[static_cast<size_t>(b) * glyphs::kLargeHalfBytes]);
  }
  for (int p = 0; p <= glyphs::kHighestGlyph; ++p) {
    const uint16_t code = Big5CodeOfPosition(p);
    const bool set2 = p >= glyphs::kSet2Base;
    const int s = set2 ? p - glyphs::kSet2Base : p;
    const size_t smallAt = static_cast<size_t>(set2 ? glyphs::kSmallSet2Offset : glyphs::kSmallSet1Offset) +
                           static_cast<size_t>(s) * glyphs::kSmallDoubleBytes;
    source.Draw(GlyphKind::SmallDouble, p, code, &files.small[smallAt]);
    // The large file holds fewer cells of the second set than the small one. The small cell is
    // already drawn by now, so only the large one is skipped; drawing it would write beyond its
    // block.
    if (set2 && s >= glyphs::kLargeSet2Count) continue;
    const size_t largeAt = static_cast<size_t>(set2 ? glyphs::kLargeSet2Offset : glyphs::kLargeSet1Offset) +
                           static_cast<size_t>(s) * glyphs::kLargeDoubleBytes;
    source.Draw(GlyphKind::LargeDouble, p, code, &files.large[largeAt]);
  }
  // This must come after all drawing, because the sources OR plain bits into the cells. Unused and
  // blank bytes are scrambled as well.
  for (auto& b : files.small) b ^= scramble::kGlyphFile;
  for (auto& b : files.large) b ^= scramble::kGlyphFile;
  return files;
}

// The form only picks the file extension here; the source must have been made for the same form,
// which is not checked.
void WriteGlyphFiles(const std::filesystem::path& dataDir, int form, GlyphSource& source) {
  const GlyphFiles files = BuildGlyphFiles(source);
  const std::filesystem::path folder = dataDir / "font";
  std::filesystem::create_directories(folder);
  const char* ext = form == 1 ? ".twn" : ".jpc";
  WriteFileBytes(folder / (std::string("kordu1") + ext), files.small);
  WriteFileBytes(folder / (std::string("kordu2") + ext), files.large);
}

struct FreeTypeGlyphSource::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  double ascentShare = 0.8;  // the part of the em box above the baseline
};

FreeTypeGlyphSource::FreeTypeGlyphSource(const std::string& fontFile, int form)
    : impl_(std::make_unique<Impl>()), form_(form) {
  if (FT_Init_FreeType(&impl_->library) != 0) throw FileError("FreeType cannot start");
  // Face 0 is the first one in the file; a collection such as the default .ttc can hold several.
  if (FT_New_Face(impl_->library, fontFile.c_str(), 0, &impl_->face) != 0) {
    // The destructor does not run when the constructor throws, so the library is released by hand.
    FT_Done_FreeType(impl_->library);
    throw FileError("cannot open the font " + fontFile);
  }
  const double ascender = impl_->face->ascender;
  // FreeType gives the descender as a negative number below the baseline. An ascender of 800 and a
  // descender of -200 make a share of 0.8; unusable metrics leave the default.
  const double descender = -static_cast<double>(impl_->face->descender);
  if (ascender > 0 && ascender + descender > 0) impl_->ascentShare = ascender / (ascender + descender);
}

FreeTypeGlyphSource::~FreeTypeGlyphSource() {
  // The face has to go first: closing the library destroys its faces, and this call would then use
  // freed memory.
  FT_Done_Face(impl_->face);
  FT_Done_FreeType(impl_->library);
}

// Returns the character to draw in a cell, or 0 to leave it blank. Half-width cells take their
// index as ASCII, without the space and control codes. For form 1 a double-width cell shows its
// Big5 character; for the other form it shows the GB counterpart, still stored at the Big5
// position.
char32_t FreeTypeGlyphSource::CharacterOf(GlyphKind kind, int index, uint16_t big5) const {
  if (kind == GlyphKind::SmallHalf || kind == GlyphKind::LargeHalf) {
    return index >= 0x21 && index <= 0x7E ? static_cast<char32_t>(index) : 0;
  }
  if (big5 == 0) return 0;
  const uint8_t lead = static_cast<uint8_t>(big5 >> 8);
  const uint8_t trail = static_cast<uint8_t>(big5);
  std::string utf8;
  if (form_ == 1) {
    const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    utf8 = CodePage::Big5ToUtf8(std::string_view(bytes, 2));
  } else {
    const int32_t i = Big5CodeIndex(lead, trail);
    if (i < 0 || i >= kBig5ToGbTableSize) return 0;
    const uint16_t gb = Big5ToGbTable[i];
    if (gb == kNoCounterpartCode) return 0;
    utf8 = CodePage::GbkToUtf8(CodeToBytes(gb));
  }
  const char32_t c = FirstCharacter(utf8);
  // A '?' from the conversion counts as no character, so the cell stays blank. The real question
  // mark is a half-width cell and has returned above.
  return c == U'?' ? 0 : c;
}

namespace {

// One glyph's ink as a grid of the bitmap FreeType rendered.
struct InkGrid {
  int width = 0;
  int rows = 0;
  std::vector<uint8_t> ink;       // 1 where the glyph is drawn
  std::vector<uint8_t> coverage;  // grey level 0..255 (255 for 1-bit bitmaps)
  bool At(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < rows && ink[y * width + x] != 0; }
};

InkGrid GridOf(const FT_Bitmap& bm) {
  InkGrid g;
  g.width = static_cast<int>(bm.width);
  g.rows = static_cast<int>(bm.rows);
  g.ink.assign(static_cast<size_t>(g.width) * g.rows, 0);
  g.coverage.assign(g.ink.size(), 0);
  for (int y = 0; y < g.rows; ++y) {
    // Rows are stepped by the pitch, since FreeType may pad them beyond the width.
    const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
    for (int x = 0; x < g.width; ++x) {
      const int v = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x / 8] & (0x80 >> (x % 8))) ? 255 : 0) : row[x];
      g.coverage[y * g.width + x] = static_cast<uint8_t>(v);
      g.ink[y * g.width + x] = v >= 128 ? 1 : 0;
    }
  }
  return g;
}

// At 15 rows a stroke of the font is a little over one pixel wide, so a
// plain rasterisation draws most bars two pixels thick: 一 is a slab and the
// legs of 四 close up into a block once the text is outlined. Where a run of
// ink across a stroke is exactly two pixels, the paler of the two goes; a
// one-pixel stroke is never touched, so no stroke is lost.
void ThinTwoPixelStrokes(InkGrid& g) {
  const auto thin = [&g](int x0, int y0, int dx, int dy) {
    // Holds only for a run of exactly two: the pixels before and after it must be blank, and At
    // reads anything outside the grid as blank.
    if (g.At(x0, y0) && g.At(x0 + dx, y0 + dy) && !g.At(x0 - dx, y0 - dy) && !g.At(x0 + 2 * dx, y0 + 2 * dy)) {
      const int a = y0 * g.width + x0;
      const int b = (y0 + dy) * g.width + x0 + dx;
      // With levels 200 and 140 the 140 goes; on a tie it is the lower or right pixel.
      g.ink[g.coverage[a] >= g.coverage[b] ? b : a] = 0;
    }
  };
  for (int x = 0; x < g.width; ++x)
    for (int y = 0; y + 1 < g.rows; ++y) thin(x, y, 0, 1);
  // Works on the result of the vertical pass, so an evenly grey 2 x 2 dot first becomes a row of
  // two and then a single pixel.
  for (int y = 0; y < g.rows; ++y)
    for (int x = 0; x + 1 < g.width; ++x) thin(x, y, 1, 0);
}

}  // namespace

// Renders one character and copies its ink into the cell. Every early return leaves the cell as it
// was, which is blank in BuildGlyphFiles.
void FreeTypeGlyphSource::Draw(GlyphKind kind, int index, uint16_t big5, uint8_t* bits) {
  const char32_t c = CharacterOf(kind, index, big5);
  if (c == 0) return;
  const bool half = kind == GlyphKind::SmallHalf || kind == GlyphKind::LargeHalf;
  const int boxWidth = kind == GlyphKind::LargeHalf ? 12 : GlyphWidth(kind);
  const int boxHeight = GlyphHeight(kind);
  // Latin letters at the full height would be wider than their 8 or 12
  // shown columns.
  const int pixels = kind == GlyphKind::SmallHalf ? 13 : kind == GlyphKind::LargeHalf ? 20 : boxHeight;
  FT_Face face = impl_->face;
  // The small characters are rendered in grey with the strokes' heights
  // snapped to the rows, then thinned (see ThinTwoPixelStrokes); the other
  // kinds are wide enough for the 1-bit rasteriser.
  const bool thinStrokes = kind == GlyphKind::SmallDouble;
  // A letter still wider than its columns (m, w, M, W) is drawn narrower at
  // the same height rather than cut off at the right: a cut "m" reads "rr".
  for (int across = pixels;; --across) {
    if (FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(across), static_cast<FT_UInt>(pixels)) != 0) return;
    if (thinStrokes) {
      if (FT_Load_Char(face, c, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return;
      if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return;
    } else if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) {
      return;
    }
    // Only half-width letters are retried. The lower limit, 6 for a size of 13 and 10 for 20, ends
    // the loop even if the letter never fits.
    if (!half || across <= pixels / 2 || static_cast<int>(face->glyph->bitmap.width) <= boxWidth) break;
  }
  const FT_Bitmap& bm = face->glyph->bitmap;
  if (bm.buffer == nullptr) return;
  if (bm.pixel_mode != FT_PIXEL_MODE_MONO && bm.pixel_mode != FT_PIXEL_MODE_GRAY) return;
  InkGrid grid = GridOf(bm);
  if (thinStrokes) ThinTwoPixelStrokes(grid);
  // All characters of a kind share this baseline, so letters line up: 15 rows with a share of 0.8
  // put it at row 12, and a glyph rising 11 pixels above it starts at row 1.
  const int baseline = static_cast<int>(boxHeight * impl_->ascentShare + 0.5);
  const int top = baseline - face->glyph->bitmap_top;
  const int width = grid.width;
  // A half-width letter keeps the font's own left margin unless that pushes it out: 6 pixels of
  // ink with a margin of 3 in 8 columns start at 2. Double-width characters are centred instead.
  const int left = half ? std::clamp(face->glyph->bitmap_left, 0, std::max(0, boxWidth - width))
                        : std::max(0, (boxWidth - width) / 2);
  for (int y = 0; y < grid.rows; ++y) {
    for (int x = 0; x < width; ++x) {
      if (grid.At(x, y)) {
        const int px = left + x;
        // SetGlyphBit alone would accept columns 12 to 15 of a LargeHalf cell, which must stay
        // blank.
        if (px < boxWidth) SetGlyphBit(kind, bits, px, top + y);
      }
    }
  }
}

std::string DefaultCjkFontFile() { return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"; }

// Each entry becomes a line of decimal index, comma and hexadecimal code, such as "13000,C2C8".
// Only the text is scrambled; CR and LF stay plain so that the lines can still be split before
// unscrambling.
std::vector<uint8_t> BuildFontPatchFile(const std::vector<std::pair<int32_t, uint32_t>>& entries) {
  std::vector<uint8_t> out;
  for (const auto& [index, code] : entries) {
    char line[32];
    const int n = std::snprintf(line, sizeof line, "%d,%X", index, code);
    for (int i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(line[i]) ^ scramble::kFontPatchLine);
    out.push_back('\r');
    out.push_back('\n');
  }
  return out;
}

void WriteFontData(const std::filesystem::path& dataDir, const std::string& fontFile) {
  for (int form = 0; form < 2; ++form) {
    FreeTypeGlyphSource source(fontFile, form);
    WriteGlyphFiles(dataDir, form, source);
  }
  const std::filesystem::path dat = dataDir / "dat";
  std::filesystem::create_directories(dat);
  WriteFileBytes(dat / "FontAr.dat", BuildFontPatchFile({{13000, 0xC2C8}}));
  // An empty list gives a file of zero bytes.
  WriteFileBytes(dat / "FontAr_BIG5.dat", BuildFontPatchFile({}));
}

Command GlyphsCommand() {
  return {"glyphs", "glyphs OUTDIR [FONT]   glyph files rasterised from a CJK font, font patch files",
          [](int argc, char** argv) {
            if (argc < 1 || argc > 2) return 2;
            WriteFontData(argv[0], argc == 2 ? argv[1] : DefaultCjkFontFile());
            return 0;
          }};
}

}  // namespace databuilder
