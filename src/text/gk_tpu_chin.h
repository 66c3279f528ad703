// The text renderer: every text of the game screen is drawn by GameFont from
// the bitmap glyph files (text/glyph_files.h), glyph by glyph, in 16-, 20- or
// 24-pixel glyphs, plain, outlined or shadowed, wrapped at a width, onto a
// surface or a picture.
//
// Texts are GBK bytes. Each double-byte character is converted to Big5 to
// find its glyph. A rendered glyph is kept in one of six caches, keyed by
// glyph, style, colours and character form, and copied from the cache's
// atlas surface (onto surfaces) or from its cell picture (onto pictures).
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/surface.h"
#include "res/gk_memsur.h"
#include "text/kept_text_handle.h"

// The 23 named text colours; the colour markup looks names up here.
enum class TColorType : uint8_t {
  Black, NearBlack, White, Red, DarkRed, Green, DarkGreen, Blue, DarkBlue, Purple, DarkPurple,
  Pink, DarkPink, Yellow, DarkYellow, Gold, Orange, DarkOrange, Sky, DarkSky, LightGray, Gray,
  DarkGray,
};
inline constexpr int kTextColorCount = 23;
// RGB565 values by TColorType. Pixel value 0 is the key colour of the
// atlases, so black text is drawn as NearBlack.
extern const uint16_t TextColorTable[kTextColorCount];
// The outline colour of a text colour: its entry's darker twin where the
// table gives one (White -> 0x8410), otherwise the colour itself.
uint16_t OutlineColorOf(uint16_t textColor);

// The six glyph caches, by size and kind.
enum class GlyphCacheKind : uint8_t { Half16, Double16, Half24, Double24, Half20, Double20 };
inline constexpr int kGlyphCacheCount = 6;

struct GlyphCacheEntry {
  uint16_t Key = 65535;  // byte value; set-1 position; set-2 position + 20000
  uint8_t Style = 0;
  uint16_t BackColor = 0;
  uint16_t TextColor = 0;
  int16_t Form = 0;
  std::unique_ptr<Tgk_PlainPic> Cell;
};

// A fixed array of entries of which the first InUse take part; slots are
// reused in strict rotation, oldest first, and a hit changes nothing.
class GlyphCache {
 public:
  GlyphCache(int32_t arraySize, int32_t cellWidth, int32_t cellHeight);

  // Makes the cell pictures of the first inUse entries (at most the array
  // size) and empties the cache.
  void Create(int32_t inUse);

  struct Slot {
    int32_t index;
    bool hit;
  };
  // The first in-use entry matching everything is a hit; otherwise the slot
  // at the next-slot counter, which advances. On a miss the slot's fields are
  // set here and the caller renders its cell. Nothing (-1) when no entry is
  // in use.
  Slot Find(uint16_t key, uint8_t style, uint16_t backColor, uint16_t textColor, int16_t form);

  int32_t ArraySize() const { return static_cast<int32_t>(entries_.size()); }
  int32_t InUse() const { return inUse_; }
  int32_t NextSlot() const { return nextSlot_; }
  int32_t CellWidth() const { return cellWidth_; }
  int32_t CellHeight() const { return cellHeight_; }
  GlyphCacheEntry& Entry(int32_t slot) { return entries_[static_cast<size_t>(slot)]; }
  const GlyphCacheEntry& Entry(int32_t slot) const { return entries_[static_cast<size_t>(slot)]; }
  // Where the slot's copy lies in the atlas: 20 cells a row.
  Rect AtlasCell(int32_t slot) const;

 private:
  std::vector<GlyphCacheEntry> entries_;
  int32_t inUse_ = 0;
  int32_t nextSlot_ = 0;
  int32_t cellWidth_;
  int32_t cellHeight_;
};

// The in-use counts of the six caches, set from the video memory class
// before GameFont is made; and each cache's atlas surface (20 cells a row,
// key colour 0), which lives from one surface initialisation to the next
// finalisation.
extern int32_t GlyphCacheInUse[kGlyphCacheCount];
extern std::unique_ptr<Surface> GlyphAtlases[kGlyphCacheCount];

class Tgk_Chinese;
extern Tgk_Chinese* GameFont;

// The surface handler's part: sets the in-use counts by videoMemoryClass
// (0..2; other values count as 0), creates the atlases and GameFont. The two
// 20-pixel caches take their whole arrays (100 and 400) in every class.
void CreateGameFont(uint8_t videoMemoryClass);
// Frees GameFont and the atlases; every cached glyph is lost.
void FreeGameFont();

class Tgk_Chinese {
 public:
  static constexpr uint16_t kShadowColor = 0x1082;

  // Makes the cell pictures of the in-use entries of every cache.
  Tgk_Chinese();
  ~Tgk_Chinese();
  Tgk_Chinese(const Tgk_Chinese&) = delete;
  Tgk_Chinese& operator=(const Tgk_Chinese&) = delete;

  static uint16_t GlyphIndex(uint8_t lead, uint8_t trail);

  // Draw operations. (x, y) is the top-left corner of the first glyph; the
  // text wraps when the next character would end beyond x + width, moving
  // down by lineHeight. Style: 0 plain, 1 outlined, 2 shadowed (other values
  // draw plain). With transparent set, pixels of value 0 stay unwritten on a
  // surface, pixels of the back colour on a picture. Returns the y of the line
  // below the last line. Colours, outline and style are as before the call
  // when it returns, also when a position leaves the int range, which throws
  // OverflowError.
  int32_t DrawText(int32_t x, int32_t y, uint8_t style, int32_t textColor, int32_t backColor,
                   int32_t width, int32_t lineHeight, std::string_view text, Surface& target,
                   bool transparent, KeptTextHandle* handle = nullptr);
  int32_t DrawMidText(int32_t x, int32_t y, uint8_t style, int32_t textColor, int32_t backColor,
                      int32_t width, int32_t lineHeight, std::string_view text, Surface& target,
                      bool transparent);
  // The low 16 bits of the colour arguments are used as they are.
  int32_t DrawBigText(int32_t x, int32_t y, uint8_t style, int32_t textColor, int32_t backColor,
                      int32_t width, int32_t lineHeight, std::string_view text, Surface& target,
                      bool transparent);
  int32_t DrawTextToPic(int32_t x, int32_t y, uint8_t style, int32_t textColor, int32_t backColor,
                        int32_t width, int32_t lineHeight, std::string_view text,
                        Tgk_PlainPic& target, bool transparent);
  int32_t DrawBigTextToPic(int32_t x, int32_t y, uint8_t style, int32_t textColor,
                           int32_t backColor, int32_t width, int32_t lineHeight,
                           std::string_view text, Tgk_PlainPic& target, bool transparent);

  // The width of the text on one line in 16-, 20- and 24-pixel glyphs.
  int32_t TextWidth(std::string_view text, uint8_t style) const;
  int32_t MidTextWidth(std::string_view text, uint8_t style) const;
  int32_t BigTextWidth(std::string_view text, uint8_t style) const;

  // Values below 0 or from 65535 up are stored as 65535; the outline colour
  // follows the text colour.
  void SetColors(int32_t textColor, int32_t backColor);

  // Copies one stored glyph, ending at byte offset of its file, into
  // destination: kind 1: 30 bytes, 2: 15 (small file); 3: 72, 4: 48 (large
  // file), of the form IsSimplifiedChinese(0) names. Other kinds, a form not
  // loaded and offsets outside the file copy nothing.
  void CopyGlyphBits(uint8_t* destination, int kind, int32_t offset) const;

  // Copies the slot's cell into its place in the cache's atlas (converted to
  // RGB555 when the display takes it).
  void UploadGlyph(GlyphCacheKind cache, int32_t slot);

  uint16_t TextColor() const { return textColor_; }
  uint16_t BackColor() const { return backColor_; }
  uint16_t OutlineColor() const { return outlineColor_; }
  uint8_t Style() const { return style_; }
  GlyphCache& Cache(GlyphCacheKind kind) { return caches_[static_cast<int>(kind)]; }

  // Texts drawn onto a surface are kept once laid out: the runs of pixels
  // they write (with transparency the glyphs' non-key pixels, without it
  // every pixel of their cells), so that the next draw of the same text,
  // size, style, colours, wrap and transparency copies those runs instead of
  // laying out, looking up and copying every glyph cell again. The pixels are
  // the same either way; tests switch it off to compare. Keeping skips the
  // glyph caches on a kept text, so their rotation advances only when a text
  // is first kept.
  static bool KeepTexts;
  // How many texts are kept at most, and how many bytes their runs and keys
  // take; when either would be passed, all are dropped. A text bigger than a
  // quarter of the bytes is drawn without keeping.
  static constexpr size_t kKeptTextLimit = 4096;
  static constexpr size_t kKeptByteLimit = size_t{4} << 20;
  size_t KeptTextCount() const { return kept_.size(); }
  size_t KeptTextBytes() const { return keptBytes_; }

 private:
  enum class Size : uint8_t { Small, Mid, Big };
  struct Target {
    Surface* surface;
    Tgk_PlainPic* picture;
    bool transparent;
    KeptTextHandle* handle = nullptr;
  };
  int32_t Draw(Size size, bool lowBitColours, int32_t x, int32_t y, uint8_t style,
               int32_t textColor, int32_t backColor, int32_t width, int32_t lineHeight,
               std::string_view text, const Target& target);
  int32_t Layout(Size size, int32_t x, int32_t y, int32_t width, int32_t lineHeight,
                 std::string_view text, const Target& target);
  int32_t LayoutUnwatched(Size size, int32_t x, int32_t y, int32_t width, int32_t lineHeight,
                          std::string_view text, const Target& target);
  // The layout's walk: put(doubleByte, glyph, x, y) for each glyph cell.
  template <class Put>
  int32_t LayoutWith(Size size, int32_t x, int32_t y, int32_t width, int32_t lineHeight,
                     std::string_view text, Put put) const;
  // A text as the layout draws it at (0, 0) onto an empty surface: the
  // pixels it writes, the box around them, and the returned y. Runs of
  // kLongRun or more pixels in a row are kept as runs; the pixels of shorter
  // runs (most of a thin glyph's strokes) one by one, with their places also
  // as offsets from the box's corner for the row pitch they were last drawn
  // at, so that each is one store without a branch.
  static constexpr int32_t kLongRun = 8;
  struct KeptRun {
    int32_t dx, dy, n;
    uint32_t at;  // into the ink
  };
  struct KeptPlace {
    int32_t dx, dy;
  };
  // What MakeKept lays out.
  struct KeptLayout {
    std::vector<KeptRun> Runs;
    std::vector<uint16_t> Ink;
    std::vector<KeptPlace> Places;  // the single pixels
    std::vector<uint16_t> Dots;     // their values
    int32_t EndY = 0;
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  };
  // A kept text in one block, in the order a draw reads it: this head, the
  // key it is kept under (checked through a handle), the runs, the single
  // pixels' offsets, the ink and their values, then their places. A text
  // drawn frame after frame then costs a few neighbouring cache lines rather
  // than a line in each of half a dozen blocks.
  struct KeptText {
    int64_t OffsetPitch = -1;  // the row pitch the offsets are for
    int32_t EndY = 0;
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    uint32_t KeySize = 0, RunCount = 0, DotCount = 0;
    // Where the parts after the key start, from the head, and the block's size.
    uint32_t RunsAt = 0, OffsetsAt = 0, InkAt = 0, DotsAt = 0, PlacesAt = 0, Bytes = 0;
    const char* Key() const { return reinterpret_cast<const char*>(this + 1); }
    const KeptRun* Runs() const { return At<KeptRun>(RunsAt); }
    uint32_t* Offsets() { return const_cast<uint32_t*>(At<uint32_t>(OffsetsAt)); }
    const uint16_t* Ink() const { return At<uint16_t>(InkAt); }
    const uint16_t* Dots() const { return At<uint16_t>(DotsAt); }
    const KeptPlace* Places() const { return At<KeptPlace>(PlacesAt); }
    template <class T>
    const T* At(uint32_t at) const {
      return reinterpret_cast<const T*>(reinterpret_cast<const char*>(this) + at);
    }
  };
  struct KeptTextFree {
    void operator()(KeptText* k) const;
  };
  using KeptTextBlock = std::unique_ptr<KeptText, KeptTextFree>;
  // Null for a block past 4 GB (the offsets inside are 32-bit).
  static KeptTextBlock PackKept(const std::string& key, const KeptLayout& layout);
  // Draws through a kept text; false when the text cannot be kept (far
  // positions, where the layout's overflow checks must run; a text too big).
  bool DrawKept(Size size, int32_t x, int32_t y, int32_t width, int32_t lineHeight, std::string_view text,
                bool transparent, KeptTextHandle* handle, Surface& target, int32_t& endY);
  bool MakeKept(Size size, int32_t width, int32_t lineHeight, std::string_view text, bool transparent,
                KeptLayout& kept);
  int32_t Measure(Size size, std::string_view text, uint8_t style) const;
  void PutGlyph(Size size, bool doubleByte, uint16_t glyph, int32_t x, int32_t y, const Target& target);
  void RenderCell(Size size, bool doubleByte, uint16_t glyph, Tgk_PlainPic& cell);

  uint16_t textColor_ = 65535;
  uint16_t backColor_ = 0;
  uint16_t outlineColor_ = 0x8410;
  uint8_t style_ = 0;
  std::vector<GlyphCache> caches_;
  std::unordered_map<std::string, KeptTextBlock> kept_;
  size_t keptBytes_ = 0;
  // Changes whenever the kept texts are dropped, and is another number in
  // every font object, so that a handle never points at a dropped text.
  uint64_t keptGeneration_ = 0;
  void NewKeptGeneration();
  std::string keptKey_;  // reused for look-ups
};
