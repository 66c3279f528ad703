/*
 * Lays out text of half-width and double-width glyphs and draws it onto surfaces or pictures in
 * three sizes. A draw call sets colours and style, and one layout walk turns the bytes into placed
 * glyphs. Surface texts are normally drawn from a kept copy of their finished pixels; otherwise
 * each glyph goes through a glyph cache. A cache miss renders the stored bits into a cell and
 * uploads it to the atlas that surfaces copy from, while pictures are drawn from the cell itself.
 * The font, the atlases and the in-use counts are globals that CreateGameFont sets up together.
 */
#include "text/gk_tpu_chin.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/errors.h"
#include "res/pixel_runs.h"
#include "text/character_form.h"
#include "text/code_tables.h"
#include "text/drawn_texts.h"
#include "text/glyph_files.h"

DrawnTextWatcher* DrawnTextWatch = nullptr;

// Colours are 5-6-5 words; UploadGlyph turns them into 5-5-5 where the display needs it.
const uint16_t TextColorTable[kTextColorCount] = {
    0x0000, 0x0841, 0xFFFF, 0xF800, 0xA800, 0x07E0, 0x0540, 0x001F, 0x0015, 0xF81F, 0xA815, 0xFD55,
    0xAD55, 0xFFE0, 0xAD60, 0xFE04, 0xFC00, 0xAAA0, 0x07FF, 0x0575, 0xC618, 0x8410, 0x528A,
};

// Gives each listed text colour a darker partner, 0xF800 becoming 0xA800 for example. A colour
// without a case is returned as it is, so its outline has the colour of the text.
uint16_t OutlineColorOf(uint16_t textColor) {
  switch (textColor) {
    case 0xFFFF: return 0x8410;
    case 0xF800: return 0xA800;
    case 0x07E0: return 0x0540;
    case 0x001F: return 0x0015;
    case 0xF81F: return 0xA815;
    case 0xFD55: return 0xAD55;
    case 0xFFE0: return 0xAD60;
    case 0xFC00: return 0xAAA0;
    case 0x07FF: return 0x0575;
    case 0xC618: return 0x528A;
    case 0x8410: return 0x528A;
    default: return textColor;
  }
}

// CreateGameFont fills these before it makes the font, because the constructor sizes its caches by
// them.
int32_t GlyphCacheInUse[kGlyphCacheCount] = {0, 0, 0, 0, 0, 0};
std::unique_ptr<Surface> GlyphAtlases[kGlyphCacheCount];
Tgk_Chinese* GameFont = nullptr;
bool Tgk_Chinese::KeepTexts = true;

namespace {

constexpr int kAtlasColumns = 20;
constexpr uint16_t kSet2KeyBase = 20000;

// Each cell is two pixels wider and higher than the glyph box in kSizes, such as 18 by 17 for a
// box of 16 by 15. RenderCell writes outline and shadow up to two pixels right of and below a set
// bit without testing the cell's edge, so a smaller cell would be overrun.
struct CacheShape {
  int32_t arraySize, cellWidth, cellHeight;
  int32_t inUse[3];  // by video memory class
};
// In GlyphCacheKind order.
constexpr CacheShape kCacheShapes[kGlyphCacheCount] = {
    {100, 10, 17, {100, 100, 100}}, {800, 18, 17, {360, 500, 800}}, {100, 18, 26, {40, 60, 100}},
    {240, 26, 26, {40, 60, 240}},   {100, 12, 21, {100, 100, 100}}, {400, 22, 21, {400, 400, 400}},
};

// Output row or column of the 20-pixel size -> row or column of the 16-pixel glyph.
constexpr uint8_t kMidRows[19] = {0, 1, 2, 2, 3, 4, 5, 6, 6, 7, 8, 9, 10, 10, 11, 12, 13, 13, 14};
// The glyph is enlarged by showing some columns twice: stored columns 1 and 5 here, which makes 10
// columns of 8, and columns 3, 7, 11 and 14 in the next table, which makes 20 of 16.
constexpr uint8_t kMidHalfColumns[10] = {0, 1, 1, 2, 3, 4, 5, 5, 6, 7};
constexpr uint8_t kMidDoubleColumns[20] = {0, 1, 2, 3, 3, 4, 5, 6, 7, 7,
                                           8, 9, 10, 11, 11, 12, 13, 14, 14, 15};

struct SizeInfo {
  GlyphCacheKind halfCache, doubleCache;
  int32_t halfWidth, doubleWidth, height;  // stored (or enlarged) glyph box
  // The advance of a half-width glyph in pixels; a double-width glyph advances by two units.
  // Outlined text is one pixel wider per unit.
  int32_t unit, outlinedUnit;
};
constexpr SizeInfo kSizes[3] = {
    {GlyphCacheKind::Half16, GlyphCacheKind::Double16, 8, 16, 15, 8, 9},
    {GlyphCacheKind::Half20, GlyphCacheKind::Double20, 10, 20, 19, 10, 11},
    {GlyphCacheKind::Half24, GlyphCacheKind::Double24, 16, 24, 24, 12, 13},
};

int32_t Unit(const SizeInfo& s, uint8_t style) { return style == 1 ? s.outlinedUnit : s.unit; }

// Limits a colour to 16 bits: a negative value and one of 65535 or more both become 65535, so -1
// and 70000 are stored alike.
uint16_t StoredColor(int32_t value) {
  return value < 0 || value >= 65535 ? uint16_t{65535} : static_cast<uint16_t>(value);
}

// Positions are checked: a text that would run past the integer range stops
// with an error instead of wrapping around.
int32_t CheckedAdd(int32_t a, int32_t b) {
  int32_t r;
  if (__builtin_add_overflow(a, b, &r)) throw OverflowError();
  return r;
}

// The bits of a row run from the highest bit of each byte down: x = 10 with two bytes a row reads
// byte y * 2 + 1 under the mask 0x80 >> 2 = 0x20.
bool Bit(const uint8_t* bits, int32_t rowBytes, int32_t x, int32_t y) {
  return (bits[y * rowBytes + x / 8] & (0x80 >> (x % 8))) != 0;
}

}  // namespace

// ---- GlyphCache ----

GlyphCache::GlyphCache(int32_t arraySize, int32_t cellWidth, int32_t cellHeight)
    : entries_(static_cast<size_t>(arraySize)), cellWidth_(cellWidth), cellHeight_(cellHeight) {}

// Only the slots in use get a cell. Find hands out no index beyond them, so the null Cell pointers
// of the other entries are not followed there.
void GlyphCache::Create(int32_t inUse) {
  inUse_ = std::clamp(inUse, 0, ArraySize());
  nextSlot_ = 0;
  for (int32_t i = 0; i < ArraySize(); ++i) {
    GlyphCacheEntry& e = entries_[static_cast<size_t>(i)];
    e = GlyphCacheEntry{};
    if (i < inUse_) {
      e.Cell = std::make_unique<Tgk_PlainPic>();
      e.Cell->SetSize(cellWidth_, cellHeight_);
      e.Cell->SetTransparent(1);
    }
  }
}

// Searches the slots in use one after the other. On a miss it takes the next slot in turn, however
// recently that one was used, and labels it with the new key at once. The caller therefore has to
// render the cell whenever hit is false, or later hits would show the previous glyph's pixels.
GlyphCache::Slot GlyphCache::Find(uint16_t key, uint8_t style, uint16_t backColor,
                                  uint16_t textColor, int16_t form) {
  for (int32_t i = 0; i < inUse_; ++i) {
    const GlyphCacheEntry& e = entries_[static_cast<size_t>(i)];
    if (e.Key == key && e.Style == style && e.BackColor == backColor && e.TextColor == textColor &&
        e.Form == form) {
      return {i, true};
    }
  }
  // With no slot in use there is nothing to hand out, and the modulo below would divide by zero.
  if (inUse_ == 0) return {-1, false};
  const int32_t slot = nextSlot_;
  nextSlot_ = (nextSlot_ + 1) % inUse_;
  GlyphCacheEntry& e = entries_[static_cast<size_t>(slot)];
  e.Key = key;
  e.Style = style;
  e.BackColor = backColor;
  e.TextColor = textColor;
  e.Form = form;
  return {slot, false};
}

// Slots fill the atlas row by row: slot 45 of the 18 by 17 cache is in column 5 of row 2, so its
// cell starts at (90, 34).
Rect GlyphCache::AtlasCell(int32_t slot) const {
  const int32_t x = (slot % kAtlasColumns) * cellWidth_;
  const int32_t y = (slot / kAtlasColumns) * cellHeight_;
  return Rect{x, y, x + cellWidth_, y + cellHeight_};
}

// ---- Creation ----

void CreateGameFont(uint8_t videoMemoryClass) {
  // A class above 2 is treated as class 0, the one with the smallest caches.
  const int c = videoMemoryClass <= 2 ? videoMemoryClass : 0;
  FreeGameFont();
  for (int i = 0; i < kGlyphCacheCount; ++i) {
    const CacheShape& s = kCacheShapes[i];
    GlyphCacheInUse[i] = s.inUse[c];
    // Rounds up to whole atlas rows of 20 slots: 360 slots make 18 rows, and with cells of 18 by
    // 17 an atlas of 360 by 306 pixels.
    const int32_t rows = (GlyphCacheInUse[i] + kAtlasColumns - 1) / kAtlasColumns;
    GlyphAtlases[i] = std::make_unique<Surface>(kAtlasColumns * s.cellWidth, rows * s.cellHeight);
  }
  // Made after the loop, because the constructor reads the counts the loop has set.
  GameFont = new Tgk_Chinese();
}

// Deleting a null pointer does nothing, so this may be called before any font exists and more than
// once.
void FreeGameFont() {
  delete GameFont;
  GameFont = nullptr;
  for (auto& atlas : GlyphAtlases) atlas.reset();
}

// ---- Tgk_Chinese ----

Tgk_Chinese::Tgk_Chinese() {
  NewKeptGeneration();
  caches_.reserve(kGlyphCacheCount);
  for (int i = 0; i < kGlyphCacheCount; ++i) {
    const CacheShape& s = kCacheShapes[i];
    caches_.emplace_back(s.arraySize, s.cellWidth, s.cellHeight);
    caches_.back().Create(GlyphCacheInUse[i]);
  }
}

Tgk_Chinese::~Tgk_Chinese() = default;

uint16_t Tgk_Chinese::GlyphIndex(uint8_t lead, uint8_t trail) { return ::GlyphIndex(lead, trail); }

void Tgk_Chinese::SetColors(int32_t textColor, int32_t backColor) {
  textColor_ = StoredColor(textColor);
  backColor_ = StoredColor(backColor);
  outlineColor_ = OutlineColorOf(textColor_);
}

// The common path of the draw calls: sets the colours and style for this one text, lays it out and
// returns the y below its last line.
int32_t Tgk_Chinese::Draw(Size size, bool lowBitColours, int32_t x, int32_t y, uint8_t style,
                          int32_t textColor, int32_t backColor, int32_t width, int32_t lineHeight,
                          std::string_view text, const Target& target) {
  // Puts the colours and style back however the layout ends.
  struct Restore {
    Tgk_Chinese& font;
    uint16_t text, back;
    uint8_t style;
    ~Restore() {
      font.style_ = style;
      // The saved colours are 16-bit values, which StoredColor leaves unchanged; SetColors also
      // works the outline colour out again from them.
      font.SetColors(text, back);
    }
  } restore{*this, textColor_, backColor_, style_};
  SetColors(textColor, backColor);
  // Here the low 16 bits count instead of the limit: 0x1F800 draws as 0xF800, not as 65535. The
  // outline colour stays the one SetColors chose from the limited value.
  if (lowBitColours) {
    textColor_ = static_cast<uint16_t>(textColor);
    backColor_ = static_cast<uint16_t>(backColor);
  }
  style_ = style;
  return Layout(size, x, y, width, lineHeight, text, target);
}

int32_t Tgk_Chinese::DrawText(int32_t x, int32_t y, uint8_t style, int32_t textColor,
                              int32_t backColor, int32_t width, int32_t lineHeight,
                              std::string_view text, Surface& target, bool transparent,
                              KeptTextHandle* handle) {
  return Draw(Size::Small, false, x, y, style, textColor, backColor, width, lineHeight, text,
              {&target, nullptr, transparent, handle});
}

int32_t Tgk_Chinese::DrawMidText(int32_t x, int32_t y, uint8_t style, int32_t textColor,
                                 int32_t backColor, int32_t width, int32_t lineHeight,
                                 std::string_view text, Surface& target, bool transparent) {
  return Draw(Size::Mid, false, x, y, style, textColor, backColor, width, lineHeight, text,
              {&target, nullptr, transparent});
}

int32_t Tgk_Chinese::DrawBigText(int32_t x, int32_t y, uint8_t style, int32_t textColor,
                                 int32_t backColor, int32_t width, int32_t lineHeight,
                                 std::string_view text, Surface& target, bool transparent) {
  return Draw(Size::Big, true, x, y, style, textColor, backColor, width, lineHeight, text,
              {&target, nullptr, transparent});
}

// With a picture as target neither the watcher nor the kept texts take part; each glyph goes
// straight through PutGlyph.
int32_t Tgk_Chinese::DrawTextToPic(int32_t x, int32_t y, uint8_t style, int32_t textColor,
                                   int32_t backColor, int32_t width, int32_t lineHeight,
                                   std::string_view text, Tgk_PlainPic& target, bool transparent) {
  return Draw(Size::Small, false, x, y, style, textColor, backColor, width, lineHeight, text,
              {nullptr, &target, transparent});
}

int32_t Tgk_Chinese::DrawBigTextToPic(int32_t x, int32_t y, uint8_t style, int32_t textColor,
                                      int32_t backColor, int32_t width, int32_t lineHeight,
                                      std::string_view text, Tgk_PlainPic& target,
                                      bool transparent) {
  return Draw(Size::Big, true, x, y, style, textColor, backColor, width, lineHeight, text,
              {nullptr, &target, transparent});
}

// Walks the bytes and calls put with the width class, the glyph and its position, drawing nothing
// itself. The watcher, the kept copy and direct drawing all use this walk, so their positions
// agree. A half-width glyph is passed as its byte, a double-width one as its glyph index. Returns
// the y below the last line, which for an empty text is y + lineHeight.
template <class Put>
int32_t Tgk_Chinese::LayoutWith(Size size, int32_t x, int32_t y, int32_t width, int32_t lineHeight,
                                std::string_view text, Put put) const {
  const SizeInfo& info = kSizes[static_cast<int>(size)];
  const int32_t u = Unit(info, style_);
  const int32_t x0 = x;
  const size_t n = text.size();
  // Starts a new line when the next glyph would pass the width, counted from the line's start.
  // Small plain text in a width of 40 holds two double-width glyphs (32); a third would need 48
  // and wraps. The test also runs at the start of a line, so with a width below one advance even
  // the first glyph moves down.
  const auto fits = [&](int32_t advance) {
    if (static_cast<int64_t>(x) - x0 + advance > width) {
      x = x0;
      y = CheckedAdd(y, lineHeight);
    }
  };
  size_t p = 0;
  while (p < n) {
    const auto lead = static_cast<uint8_t>(text[p]);
    uint16_t m = 0xFFFF;  // the last byte of the text: half-width
    bool blankPair = false;
    if (p + 1 < n) {
      const auto trail = static_cast<uint8_t>(text[p + 1]);
      // GbToBig5 of the two bytes, without building a string: a GB2312 pair
      // becomes its table entry, any other pair stays as it is.
      const bool gb = IsGbChar(lead, trail);
      const uint16_t big5 = gb ? GbToBig5Table[GbCodeIndex(lead, trail)] : static_cast<uint16_t>(lead << 8 | trail);
      m = GlyphIndex(static_cast<uint8_t>(big5 >> 8), static_cast<uint8_t>(big5));
      // A GB character without a Big5 counterpart converts to two blanks:
      // they are drawn as such, so that drawing advances as measuring does.
      blankPair = gb && big5 == kNoCounterpartCode;
    }
    if (blankPair) {
      // Both blanks are tested for room as one unit, so the pair is not split between two lines.
      fits(2 * u);
      put(false, ' ', x, y);
      put(false, ' ', CheckedAdd(x, u), y);
      p += 2;
      x = CheckedAdd(x, 2 * u);
    } else if (m == glyphs::kNoGlyphIndex) {
      // Both bytes are used up for a single half-width mark; Measure counts such a pair the same
      // way.
      fits(u);
      put(false, '?', x, y);
      p += 2;
      x = CheckedAdd(x, u);
    } else if (m > glyphs::kHighestGlyph) {
      // Only the first byte is drawn and used up here, so the byte after it is tried as a lead in
      // the next round.
      fits(u);
      put(false, lead, x, y);
      p += 1;
      x = CheckedAdd(x, u);
    } else {
      fits(2 * u);
      put(true, m, x, y);
      p += 2;
      x = CheckedAdd(x, 2 * u);
    }
  }
  return CheckedAdd(y, lineHeight);
}

// With a watcher installed and a surface as target the text is laid out twice: first only to
// collect the glyph cells, then for the drawing between Before and After. The report holds a view
// of the text and lives only for this call, so a watcher has to copy what it wants to keep.
int32_t Tgk_Chinese::Layout(Size size, int32_t x, int32_t y, int32_t width, int32_t lineHeight,
                            std::string_view text, const Target& target) {
  if (DrawnTextWatch != nullptr && target.surface != nullptr) {
    DrawnText drawn;
    drawn.Target = target.surface;
    drawn.Text = text;
    drawn.Style = style_;
    drawn.TextColor = textColor_;
    // Reports the colour really put around the glyphs: style 2 uses the fixed shadow colour, not
    // the partner of the text colour.
    drawn.OutlineColor = style_ == 2 ? kShadowColor : outlineColor_;
    drawn.BackColor = backColor_;
    drawn.Transparent = target.transparent;
    const SizeInfo& info = kSizes[static_cast<int>(size)];
    const int32_t u = Unit(info, style_);
    // 0xA140 is the full-width space in Big5; its glyph index marks double-width blanks below.
    const uint16_t wideBlank = GlyphIndex(0xA1, 0x40);
    LayoutWith(size, x, y, width, lineHeight, text, [&](bool doubleByte, uint16_t glyph, int32_t gx, int32_t gy) {
      const int32_t w = doubleByte ? 2 * u : u;
      drawn.Glyphs.push_back({Rect{gx, gy, gx + w, gy + info.height}, glyph, doubleByte,
                              doubleByte ? glyph == wideBlank : glyph == ' '});
    });
    // Watched only while installed: a watcher that uninstalls itself in
    // Before is not told of the end.
    DrawnTextWatcher* watcher = DrawnTextWatch;
    watcher->Before(drawn);
    const int32_t endY = LayoutUnwatched(size, x, y, width, lineHeight, text, target);
    if (DrawnTextWatch == watcher) watcher->After(drawn);
    return endY;
  }
  return LayoutUnwatched(size, x, y, width, lineHeight, text, target);
}

// Tries the kept copy first. DrawKept returns false only before it has touched the target, so the
// glyph-by-glyph path never draws over a half-finished text.
int32_t Tgk_Chinese::LayoutUnwatched(Size size, int32_t x, int32_t y, int32_t width, int32_t lineHeight,
                                     std::string_view text, const Target& target) {
  if (KeepTexts && target.surface != nullptr) {
    int32_t endY = 0;
    if (DrawKept(size, x, y, width, lineHeight, text, target.transparent, target.handle, *target.surface, endY))
      return endY;
  }
  return LayoutWith(size, x, y, width, lineHeight, text, [&](bool doubleByte, uint16_t glyph, int32_t gx, int32_t gy) {
    PutGlyph(size, doubleByte, glyph, gx, gy, target);
  });
}

// Lays the text out from (0, 0), draws it onto a canvas as large as its glyph cells and cuts the
// written pixels into runs and single dots, placed relative to the text's origin. False means the
// text cannot be kept; kept may then be partly filled and has to be dropped.
bool Tgk_Chinese::MakeKept(Size size, int32_t width, int32_t lineHeight, std::string_view text, bool transparent,
                           KeptLayout& kept) {
  struct Placed {
    int32_t x, y;
    uint16_t glyph;
    bool doubleByte;
  };
  std::vector<Placed> placed;
  try {
    kept.EndY = LayoutWith(size, 0, 0, width, lineHeight, text, [&](bool doubleByte, uint16_t glyph, int32_t x, int32_t y) {
      placed.push_back({x, y, glyph, doubleByte});
    });
  } catch (const OverflowError&) {
    // An overflow here only gives up the kept copy. The direct path then lays the text out from
    // its real position and raises the error itself if it still occurs.
    return false;
  }
  // Offsets this small cannot overflow once added to a near position.
  constexpr int64_t kNear = int64_t{1} << 24;
  if (kept.EndY <= -kNear || kept.EndY >= kNear) return false;
  // A text without glyphs is kept too, as an end position with no pixels.
  if (placed.empty()) return true;
  const SizeInfo& info = kSizes[static_cast<int>(size)];
  const int32_t u = Unit(info, style_);
  int64_t left = placed[0].x, top = placed[0].y, right = left, bottom = top;
  for (const Placed& p : placed) {
    left = std::min<int64_t>(left, p.x);
    top = std::min<int64_t>(top, p.y);
    right = std::max<int64_t>(right, int64_t{p.x} + (p.doubleByte ? 2 * u : u));
    bottom = std::max<int64_t>(bottom, int64_t{p.y} + info.height);
  }
  if (left <= -kNear || top <= -kNear || right >= kNear || bottom >= kNear) return false;
  // Limits the canvas to 1048576 pixels, for instance 1024 by 1024; larger texts are drawn glyph
  // by glyph.
  if ((right - left) * (bottom - top) > (int64_t{1} << 20)) return false;
  // Drawn glyph by glyph onto an empty surface, as onto the target: a later
  // glyph's pixels cover an earlier one's; with transparency key pixels write
  // nothing. Without it key pixels are written too, so the same glyphs go
  // onto a second surface of another colour as well: a pixel the glyph cells
  // wrote is the same on both, one they left is not.
  const int cw = static_cast<int>(right - left), ch = static_cast<int>(bottom - top);
  Surface canvas(cw, ch);
  Surface other(transparent ? 0 : cw, transparent ? 0 : ch);
  // This colour has to differ from that of a new surface, or pixels no glyph wrote would be equal
  // on both and count as written.
  if (!transparent) other.Fill(0xFFFF);
  for (Surface* onto : {&canvas, &other}) {
    // The second surface has no width in the transparent case, where the key colour alone tells
    // which pixels were written.
    if (onto->Width() == 0) continue;
    const Target on{onto, nullptr, transparent};
    for (const Placed& p : placed)
      PutGlyph(size, p.doubleByte, p.glyph, static_cast<int32_t>(p.x - left), static_cast<int32_t>(p.y - top), on);
  }
  for (int r = 0; r < ch; ++r) {
    const uint16_t* row = canvas.Row(r);
    const uint16_t* otherRow = transparent ? nullptr : other.Row(r);
    const auto written = [&](int c) { return transparent ? row[c] != Surface::kKeyColor : row[c] == otherRow[c]; };
    for (int c = 0; c < cw;) {
      if (!written(c)) {
        ++c;
        continue;
      }
      const int first = c;
      while (c < cw && written(c)) ++c;
      // Columns 3 to 9 written in row 2, with left and top 0, give dx = 3, dy = 2 and n = 7. The
      // last field is the run's start in Ink and matters only if the run is long enough to be
      // stored there.
      const KeptRun run{static_cast<int32_t>(left + first), static_cast<int32_t>(top + r), c - first,
                              static_cast<uint32_t>(kept.Ink.size())};
      // The first run sets the box. Rows are visited from the top down, so Top is final from here
      // on and Bottom only has to follow the current row.
      if (kept.Runs.empty() && kept.Places.empty()) {
        kept.Left = run.dx;
        kept.Top = run.dy;
        kept.Right = run.dx + run.n;
        kept.Bottom = run.dy + 1;
      }
      kept.Left = std::min(kept.Left, run.dx);
      kept.Right = std::max(kept.Right, run.dx + run.n);
      kept.Bottom = run.dy + 1;
      if (run.n >= kLongRun) {
        kept.Runs.push_back(run);
        kept.Ink.insert(kept.Ink.end(), row + first, row + c);
      } else {
        for (int i = first; i < c; ++i) kept.Places.push_back({static_cast<int32_t>(left + i), run.dy});
        kept.Dots.insert(kept.Dots.end(), row + first, row + c);
      }
    }
  }
  return true;
}

// The object was built by placement at the front of a raw block larger than itself, so the
// destructor is called by hand and the block goes back through the matching operator delete.
void Tgk_Chinese::KeptTextFree::operator()(KeptText* k) const {
  k->~KeptText();
  ::operator delete(static_cast<void*>(k));
}

// Packs the header, key, runs, offsets, ink, dots and places into one block, with each part found
// by its byte distance from the block's start. Returns null when the block is too large for the
// 32-bit distances.
Tgk_Chinese::KeptTextBlock Tgk_Chinese::PackKept(const std::string& key, const KeptLayout& layout) {
  // Rounds up to a multiple of 8, so that each part starts aligned for its type: 41 becomes 48,
  // and 48 stays.
  const auto aligned = [](size_t at) { return (at + 7) & ~size_t{7}; };
  const size_t keyAt = sizeof(KeptText);
  const size_t runsAt = aligned(keyAt + key.size());
  const size_t offsetsAt = aligned(runsAt + layout.Runs.size() * sizeof(KeptRun));
  const size_t inkAt = aligned(offsetsAt + layout.Places.size() * sizeof(uint32_t));
  // Needs no rounding, since ink and dots are both 16-bit values and follow each other.
  const size_t dotsAt = inkAt + layout.Ink.size() * sizeof(uint16_t);
  const size_t placesAt = aligned(dotsAt + layout.Dots.size() * sizeof(uint16_t));
  const size_t bytes = placesAt + layout.Places.size() * sizeof(KeptPlace);
  if (bytes > UINT32_MAX) return nullptr;
  void* block = ::operator new(bytes);
  KeptTextBlock kept(new (block) KeptText);
  KeptText& k = *kept;
  k.EndY = layout.EndY;
  k.Left = layout.Left;
  k.Top = layout.Top;
  k.Right = layout.Right;
  k.Bottom = layout.Bottom;
  k.KeySize = static_cast<uint32_t>(key.size());
  k.RunCount = static_cast<uint32_t>(layout.Runs.size());
  k.DotCount = static_cast<uint32_t>(layout.Places.size());
  k.RunsAt = static_cast<uint32_t>(runsAt);
  k.OffsetsAt = static_cast<uint32_t>(offsetsAt);
  k.InkAt = static_cast<uint32_t>(inkAt);
  k.DotsAt = static_cast<uint32_t>(dotsAt);
  k.PlacesAt = static_cast<uint32_t>(placesAt);
  k.Bytes = static_cast<uint32_t>(bytes);
  char* base = static_cast<char*>(block);
  const auto put = [base](size_t at, const auto& v) {
    // An empty vector may give a null data pointer, which memcpy must not receive even for zero
    // bytes.
    if (!v.empty()) std::memcpy(base + at, v.data(), v.size() * sizeof v[0]);
  };
  if (!key.empty()) std::memcpy(base + keyAt, key.data(), key.size());
  put(runsAt, layout.Runs);
  put(inkAt, layout.Ink);
  put(dotsAt, layout.Dots);
  put(placesAt, layout.Places);
  // The offsets are worked out at the first draw, for its target's pitch.
  return kept;
}

void Tgk_Chinese::NewKeptGeneration() {
  // The count is shared by all font objects, so a handle filled by a font since freed does not
  // match the generation of a newer one.
  static uint64_t last = 0;
  keptGeneration_ = ++last;
}

// Draws a text from its kept copy, making the copy first when there is none, and sets endY. False
// leaves the target and endY untouched. A handle remembers the entry, so that a repeated draw of
// the same text can do without the map.
bool Tgk_Chinese::DrawKept(Size size, int32_t x, int32_t y, int32_t width, int32_t lineHeight, std::string_view text,
                           bool transparent, KeptTextHandle* handle, Surface& target, int32_t& endY) {
  constexpr int32_t kNear = 1 << 24;
  // Positions and kept offsets are both below 16777216 in size, so their 32-bit sums further down
  // cannot overflow.
  if (x <= -kNear || x >= kNear || y <= -kNear || y >= kNear) return false;
  KeptText* entry = nullptr;
  // The generation is compared before the entry is followed: emptying the map frees the blocks,
  // and a handle from before that holds a dangling pointer.
  KeptText* known = handle != nullptr && handle->Generation == keptGeneration_ ? static_cast<KeptText*>(handle->Entry)
                                                                                 : nullptr;
  if (known != nullptr) {
    // The handle's text is alive: its block, then its rows, are fetched
    // while the key is made.
    for (int line = 1; line < 8; ++line) __builtin_prefetch(reinterpret_cast<const char*>(known) + 64 * line);
    const KeptText& k = *known;
    // Row addresses are formed only when the whole box lies on the target.
    if (k.Bottom > k.Top && x + k.Left >= 0 && y + k.Top >= 0 && x + k.Right <= target.Width() &&
        y + k.Bottom <= target.Height())
      for (int32_t r = k.Top; r < k.Bottom; ++r) __builtin_prefetch(target.Row(y + r) + (x + k.Left), 1);
  }
  // Everything the pixels depend on, then the text.
  char head[24];
  size_t headSize = 0;
  // Appends the raw bytes of a value without padding. A value added to the key also has to be
  // added to the sum in the assertion below, which guards the size of head.
  const auto add = [&](auto v) {
    std::memcpy(head + headSize, &v, sizeof v);
    headSize += sizeof v;
  };
  // The position is left out of the key because the kept pixels are relative to it; one copy
  // serves the text wherever it is drawn.
  add(static_cast<uint8_t>(size));
  add(style_);
  add(textColor_);
  add(backColor_);
  add(GlyphChineseType);
  add(DisplayIs555);
  add(width);
  add(lineHeight);
  add(transparent);
  static_assert(1 + 1 + 2 + 2 + sizeof(GlyphChineseType) + sizeof(DisplayIs555) + 4 + 4 + 1 <= sizeof head);
  if (known != nullptr) {
    // The caller may use the same handle with another text, colour or width, so the whole key is
    // compared; on any difference the map is searched and the handle filled again.
    const char* key = known->Key();
    if (known->KeySize == headSize + text.size() && std::memcmp(key, head, headSize) == 0 &&
        std::equal(text.begin(), text.end(), key + headSize))
      entry = known;
  }
  if (entry == nullptr) {
    keptKey_.assign(head, headSize);
    keptKey_.append(text);
    auto found = kept_.find(keptKey_);
    if (found == kept_.end()) {
      KeptLayout made;
      if (!MakeKept(size, width, lineHeight, text, transparent, made)) return false;
      KeptTextBlock block = PackKept(keptKey_, made);
      if (!block) return false;
      // The key counts twice, as it is stored in the block and again as the key of the map.
      const size_t bytes = block->Bytes + keptKey_.size();
      // One text may take up at most a quarter of the byte limit.
      if (bytes > kKeptByteLimit / 4) return false;
      // When either limit is reached all kept texts go at once, and the new generation makes every
      // handle to them void in one step. The new block is not in the map yet, so it survives the
      // clearing.
      if (kept_.size() >= kKeptTextLimit || keptBytes_ + bytes > kKeptByteLimit) {
        kept_.clear();
        keptBytes_ = 0;
        NewKeptGeneration();
      }
      found = kept_.emplace(keptKey_, std::move(block)).first;
      keptBytes_ += bytes;
    }
    // The map owns the block through a pointer, so the block's address stays the same while the
    // map grows.
    entry = found->second.get();
    if (handle != nullptr) *handle = KeptTextHandle{entry, keptGeneration_};
  }
  KeptText& kept = *entry;
  endY = y + kept.EndY;
  const uint16_t* ink = kept.Ink();
  const KeptRun* runs = kept.Runs();
  const int64_t w = target.Width(), h = target.Height();
  const int64_t pitch = target.Pitch();
  // Pixels are written without clipping only if the whole box is on the target; the last condition
  // makes sure that each offset fits into 32 bits.
  if (x + kept.Left >= 0 && y + kept.Top >= 0 && x + kept.Right <= w && y + kept.Bottom <= h &&
      int64_t{kept.Bottom - kept.Top} * pitch <= int64_t{UINT32_MAX}) {
    // Wholly on the target, as texts mostly are: no pixel needs clipping.
    for (uint32_t i = 0; i < kept.RunCount; ++i)
      CopyRun(target.Row(y + runs[i].dy) + (x + runs[i].dx), ink + runs[i].at, runs[i].n);
    const size_t n = kept.DotCount;
    if (n == 0) return true;
    uint32_t* offsets = kept.Offsets();
    // The offsets count from the box's corner and depend on the pitch alone, so they are worked
    // out again only for a target of another pitch. With a pitch of 800, a dot 3 right of and 2
    // below the corner has offset 1603.
    if (kept.OffsetPitch != pitch) {
      // The box lies on the target, so every offset is inside its pixels.
      const KeptPlace* places = kept.Places();
      for (size_t i = 0; i < n; ++i)
        offsets[i] = static_cast<uint32_t>((places[i].dy - kept.Top) * pitch + (places[i].dx - kept.Left));
      kept.OffsetPitch = pitch;
    }
    uint16_t* corner = target.Row(y + kept.Top) + (x + kept.Left);
    const uint16_t* dots = kept.Dots();
    for (size_t i = 0; i < n; ++i) corner[offsets[i]] = dots[i];
    return true;
  }
  // The text crosses an edge or lies outside, so each run is cut to the target. A run of 10 pixels
  // at tx = -4 gives a = 0 and b = 6, and its ink is read from the fifth pixel on.
  for (uint32_t i = 0; i < kept.RunCount; ++i) {
    const KeptRun& run = runs[i];
    const int64_t ty = int64_t{y} + run.dy;
    if (ty < 0 || ty >= h) continue;
    const int64_t tx = int64_t{x} + run.dx;
    const int64_t a = std::max<int64_t>(0, tx), b = std::min<int64_t>(w, tx + run.n);
    if (a >= b) continue;
    CopyRun(target.Row(static_cast<int>(ty)) + a, ink + run.at + (a - tx), static_cast<int32_t>(b - a));
  }
  const KeptPlace* places = kept.Places();
  const uint16_t* dots = kept.Dots();
  for (size_t i = 0; i < kept.DotCount; ++i) {
    const int64_t tx = int64_t{x} + places[i].dx, ty = int64_t{y} + places[i].dy;
    if (tx >= 0 && tx < w && ty >= 0 && ty < h) target.Row(static_cast<int>(ty))[tx] = dots[i];
  }
  return true;
}

// Adds up the advances of a text on one line, for the style given rather than the font's current
// one. The bytes are looked up as they stand, without the table step of LayoutWith. One
// double-width and two half-width glyphs in the small size measure 32 plain and 36 outlined.
int32_t Tgk_Chinese::Measure(Size size, std::string_view text, uint8_t style) const {
  const int32_t u = Unit(kSizes[static_cast<int>(size)], style);
  const size_t n = text.size();
  int32_t total = 0;
  size_t p = 0;
  while (p < n) {
    const uint16_t m = p + 1 < n ? GlyphIndex(static_cast<uint8_t>(text[p]), static_cast<uint8_t>(text[p + 1]))
                                 : uint16_t{0xFFFF};
    if (m == glyphs::kNoGlyphIndex) {
      p += 2;
      total += u;
    } else if (m > glyphs::kHighestGlyph) {
      p += 1;
      total += u;
    } else {
      p += 2;
      total += 2 * u;
    }
  }
  return total;
}

int32_t Tgk_Chinese::TextWidth(std::string_view text, uint8_t style) const { return Measure(Size::Small, text, style); }
int32_t Tgk_Chinese::MidTextWidth(std::string_view text, uint8_t style) const { return Measure(Size::Mid, text, style); }
int32_t Tgk_Chinese::BigTextWidth(std::string_view text, uint8_t style) const { return Measure(Size::Big, text, style); }

// Draws one glyph in the current colours and style. The cell is found or made in the cache of its
// size and width, then copied from the atlas to a surface or from the cell to a picture.
void Tgk_Chinese::PutGlyph(Size size, bool doubleByte, uint16_t glyph, int32_t x, int32_t y,
                           const Target& target) {
  const SizeInfo& info = kSizes[static_cast<int>(size)];
  const GlyphCacheKind kind = doubleByte ? info.doubleCache : info.halfCache;
  GlyphCache& cache = Cache(kind);
  // Glyphs from kSet2Base on get keys counted from 20000. Half-width and double-width glyphs are
  // in separate caches, so equal keys there do not collide.
  const uint16_t key = !doubleByte                     ? glyph
                       : glyph < glyphs::kSet2Base ? glyph
                                                       : static_cast<uint16_t>(glyph - glyphs::kSet2Base + kSet2KeyBase);
  // Style and colours belong to the key because they are painted into the cell, and the form
  // because it selects the stored bits.
  const GlyphCache::Slot slot = cache.Find(key, style_, backColor_, textColor_, GlyphChineseType);
  if (slot.index < 0) return;
  GlyphCacheEntry& entry = cache.Entry(slot.index);
  if (!slot.hit) {
    RenderCell(size, doubleByte, glyph, *entry.Cell);
    UploadGlyph(kind, slot.index);
  }
  const int32_t u = Unit(info, style_);
  // Only this width is copied, whatever the cell holds to the right of it. A large half-width
  // glyph is stored 16 pixels wide but shows 12, or 13 when outlined; a small outlined one shows
  // 9, which includes one column of its outline.
  const int32_t shownWidth = doubleByte ? 2 * u : u;
  if (target.surface) {
    const Surface* atlas = GlyphAtlases[static_cast<int>(kind)].get();
    if (!atlas) return;
    const Rect cell = cache.AtlasCell(slot.index);
    target.surface->Blit(x, y, *atlas, Rect{cell.left, cell.top, cell.left + shownWidth, cell.top + info.height},
                         target.transparent);
  } else if (target.picture) {
    // A picture leaves out the pixels of the back colour. The key is set at each transparent draw,
    // since the cell is reused for other glyphs and colours.
    if (target.transparent) entry.Cell->SetColorKey(backColor_);
    target.picture->DrawRect(x, y, *entry.Cell, Rect{0, 0, shownWidth, info.height},
                             target.transparent ? 1 : 0);
  }
}

// Paints one glyph into its cell: the background first, then each set bit with its shadow or
// outline. A glyph without stored bits leaves just the background.
void Tgk_Chinese::RenderCell(Size size, bool doubleByte, uint16_t glyph, Tgk_PlainPic& cell) {
  const SizeInfo& info = kSizes[static_cast<int>(size)];
  const int32_t cw = cell.Width, ch = cell.Height;
  uint16_t* px = cell.Pixels;
  const int32_t boxWidth = doubleByte ? info.doubleWidth : info.halfWidth;
  const int32_t boxHeight = info.height;

  // Fill.
  std::fill(px, px + static_cast<size_t>(cw) * ch, style_ == 1 ? backColor_ : uint16_t{0});
  if (style_ != 1 && style_ != 2) {
    for (int32_t r = 0; r < boxHeight; ++r) std::fill(px + r * cw, px + r * cw + boxWidth, backColor_);
  }

  // The stored bits of the form whose files are loaded; nothing for a glyph
  // the file does not hold.
  const int form = GlyphChineseType != 0 ? 1 : 0;
  const uint8_t* bits = nullptr;
  int32_t rowBytes = 0;
  switch (size) {
    case Size::Small:
    case Size::Mid:
      // The middle size has no stored glyphs of its own: it reads the small ones, and set below
      // enlarges them through the row and column tables.
      bits = doubleByte ? SmallDoubleGlyph(form, glyph) : SmallHalfGlyph(form, static_cast<uint8_t>(glyph));
      rowBytes = doubleByte ? 2 : 1;
      break;
    case Size::Big:
      bits = doubleByte ? LargeDoubleGlyph(form, glyph) : LargeHalfGlyph(form, static_cast<uint8_t>(glyph));
      rowBytes = doubleByte ? 3 : 2;
      break;
  }
  if (!bits) return;
  const auto set = [&](int32_t x, int32_t y) -> bool {
    if (size != Size::Mid) return Bit(bits, rowBytes, x, y);
    const uint8_t sx = doubleByte ? kMidDoubleColumns[x] : kMidHalfColumns[x];
    return Bit(bits, rowBytes, sx, kMidRows[y]);
  };
  const auto at = [&](int32_t x, int32_t y) -> uint16_t& { return px[y * cw + x]; };
  // Going from the bottom right to the top left, the pixels right of and below the current one
  // have had their strokes drawn already. The tests against the text colour thus keep shadow and
  // outline off the strokes, and strokes still to come simply paint over them.
  for (int32_t y = boxHeight - 1; y >= 0; --y) {
    for (int32_t x = boxWidth - 1; x >= 0; --x) {
      if (!set(x, y)) continue;
      if (style_ == 2) {
        if (at(x + 1, y + 1) != textColor_) at(x + 1, y + 1) = kShadowColor;
      } else if (style_ == 1) {
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{1, 1}, std::pair{0, 1}}) {
          if (at(x + dx, y + dy) != textColor_) at(x + dx, y + dy) = outlineColor_;
        }
        // The outer ring goes only onto pixels that hold 0. In a cell filled with another back
        // colour the background is left alone.
        for (const auto& [dx, dy] : {std::pair{2, 0}, std::pair{2, 1}, std::pair{2, 2}, std::pair{0, 2}, std::pair{1, 2}}) {
          if (at(x + dx, y + dy) == 0) at(x + dx, y + dy) = kShadowColor;
        }
      }
      at(x, y) = textColor_;
    }
  }
}

// Copies a rendered cell to its place in the atlas. It has to follow each RenderCell, because
// surfaces are drawn from the atlas and would otherwise show the slot's former glyph.
void Tgk_Chinese::UploadGlyph(GlyphCacheKind kind, int32_t slot) {
  Surface* atlas = GlyphAtlases[static_cast<int>(kind)].get();
  GlyphCache& cache = Cache(kind);
  if (!atlas || slot < 0 || slot >= cache.InUse()) return;
  const Tgk_PlainPic& cell = *cache.Entry(slot).Cell;
  const Rect place = cache.AtlasCell(slot);
  // A cell that would not lie wholly on the atlas is skipped, as the row copies below do no
  // clipping.
  if (place.right > atlas->Width() || place.bottom > atlas->Height()) return;
  atlas->Lock();
  for (int32_t r = 0; r < cell.Height; ++r) {
    const uint16_t* src = cell.Pixels + static_cast<size_t>(r) * cell.Width;
    uint16_t* dst = atlas->Row(place.top + r) + place.left;
    if (DisplayIs555) {
      for (int32_t c = 0; c < cell.Width; ++c) {
        // The mask drops the lowest green bit, the shift moves red and green down by one, and blue
        // is added back unshifted: 0xFFFF gives 0x7FE0 + 0x001F = 0x7FFF. The cell itself keeps
        // its 5-6-5 colours.
        dst[c] = static_cast<uint16_t>(((src[c] & 0xFFC0) >> 1) + (src[c] & 0x001F));
      }
    } else {
      std::memcpy(dst, src, static_cast<size_t>(cell.Width) * sizeof(uint16_t));
    }
  }
  atlas->Unlock();
}

// Copies the stored bits of one glyph out of the loaded file buffer. The destination needs room
// for the count of its kind, up to 72 bytes, and is left alone when the kind is unknown, the
// buffer is null or the range is outside the file.
void Tgk_Chinese::CopyGlyphBits(uint8_t* destination, int kind, int32_t offset) const {
  int32_t count;
  bool large;
  switch (kind) {
    // The counts are rows times bytes a row: 15 * 2 and 15 * 1 for the small glyphs, 24 * 3 and 24
    // * 2 for the large ones.
    case 1: count = 30; large = false; break;
    case 2: count = 15; large = false; break;
    case 3: count = 72; large = true; break;
    case 4: count = 48; large = true; break;
    default: return;
  }
  // The form comes from the player's setting at the time of the call, while RenderCell goes by
  // GlyphChineseType.
  const int form = IsSimplifiedChinese(0) ? 0 : 1;
  const uint8_t* buffer = GlyphBuffer(form, large);
  // The offset names the glyph's last byte, not its first: for kind 1 an offset of 29 copies bytes
  // 0 to 29, and 28 would start at -1 and copies nothing. The 64-bit type keeps extreme offsets
  // from overflowing.
  const int64_t start = int64_t{offset} - count + 1;
  const int64_t fileSize = large ? glyphs::kLargeFileSize : glyphs::kSmallFileSize;
  if (!buffer || start < 0 || start + count > fileSize) return;
  std::memcpy(destination, buffer + start, static_cast<size_t>(count));
}
