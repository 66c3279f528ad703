// The character sprite engine: opens the figure and sprite archives, loads
// the palette files and the item-to-part-code table, keeps three caches of
// unpacked frames (figure bodies, parts of worn items, numbered sprites)
// within byte budgets, and draws composed figures and numbered sprites
// through its eight-bit frame picture.
//
// Files (all integers little-endian):
//   RolePaletteFile (role\girl*.pal, role\boy*.pal): 3,079-byte records, no
//     header: a name (length byte + 6 characters), then six palettes of 256
//     RGB565 colours, chosen by the variant of a part code.
//   SpriteFrameFile (one entry of a figure or sprite archive): int32 N frame
//     records (N / 8 per direction), a palette of 256 RGB565 colours, N frame
//     records of 12 bytes (int16 x and y offset, uint16 width and height,
//     int32 end of the frame's packed block), then the packed blocks: block j
//     runs from end(j-1) (0 for the first) to end(j) and LZSS-unpacks to
//     width x height palette indexes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "chars/sprite_placement.h"
#include "chars/tsabmem8bit.h"
#include "platform/surface.h"
#include "platform/zeroed_memory.h"

class Tgk_MrgFile;
class Tgk_PlainPic;

inline constexpr int32_t kRolePaletteRecordSize = 3079;
inline constexpr int32_t kRolePaletteCapacity = 561;
inline constexpr int32_t kSpriteFrameRecordSize = 12;
inline constexpr int32_t kSpriteFrameCountLimit = 201;
inline constexpr int32_t kFigureFramesPerDirection = 15;
inline constexpr int32_t kSpriteFramesPerDirection = 20;
inline constexpr int32_t kSpriteFrameSideLimit = 700;
// The standing action of a numbered sprite. A sprite is drawn only in the
// actions 1..3 (walk, stand, act); a still object's own rules then pick
// the frames it has, so a caller with nothing to animate asks for this one.
inline constexpr int32_t kStandAction = 2;

struct SpriteFrameRecord {
  int16_t X = 0;  // where the frame's top-left lies from the drawing point
  int16_t Y = 0;
  uint16_t Width = 0;
  uint16_t Height = 0;
  int32_t End = 0;  // end of the frame's block in the packed data
};

struct RolePaletteRecord {
  std::string Name;  // at most 6 characters, upper-cased after loading
  std::array<std::array<uint16_t, 256>, 6> Colours{};
};

// The frames of one direction of one file entry, unpacked into one block.
template <int32_t N>
struct FrameSlot {
  int32_t FrameCount = 0;  // frames of the direction (N / 8 of the entry)
  std::array<SpriteFrameRecord, N> Frames{};
  std::unique_ptr<uint8_t[]> Block;
  std::array<const uint8_t*, N> FramePixels{};
  int32_t Size = 0;  // bytes of the block and of the 3/4-size copies
  // Expanded copies of the frames without tint, one set per palette (the
  // worn parts of one slot come in several colourings) and kind: 3/4 size
  // plain (0) and, for shadows, checkerboarded in the two phases a draw point
  // can give (1 even, 2 odd x + y); full size likewise (3, 4, 5). Each is made as a frame is first drawn so, with
  // the span of drawn pixels of every row (Tsabmem8bit::RowSpans); their bytes
  // count in Size (and so in the cache's budget).
  struct SmallCopies {
    int32_t Kind = 0;
    std::unique_ptr<uint16_t[]> Pixels;
    std::unique_ptr<PixelSpan[]> Rows;
    const uint16_t* Palette = nullptr;
    int32_t Bytes = 0;
    std::array<int32_t, N> At{};     // offset of each frame's pixels
    std::array<int32_t, N> RowAt{};  // offset of each frame's rows
    std::array<bool, N> Made{};
  };
  std::vector<SmallCopies> Small;
};

struct BodySlot : FrameSlot<kFigureFramesPerDirection> {
  uint8_t Figure = 0;  // 0: empty
  uint8_t Action = 0;
  uint8_t Direction = 0;
  uint8_t Shadow = 0;
  std::array<uint16_t, 256> Palette{};
};

struct PartSlot : FrameSlot<kFigureFramesPerDirection> {
  uint8_t Figure = 0;  // 0: empty
  uint8_t Action = 0;
  uint8_t Direction = 0;
  std::string Prefix;
  int32_t PaletteIndex = 0;  // the part's record in the palette table
};

struct SpriteSlot : FrameSlot<kSpriteFramesPerDirection> {
  int32_t Id = 0;  // 0: empty
  uint8_t Action = 0;
  uint8_t Direction = 0;
  std::array<uint16_t, 256> Palette{};
};

// A cache: slots used from 0 upward without holes, a replacement cursor (the
// slot loaded last) and the bytes its blocks hold.
template <class Slot>
struct FrameCache {
  FrameCache(int32_t slots, int32_t used) : Slots(static_cast<size_t>(slots)), Used(used) {}
  std::vector<Slot> Slots;
  int32_t Used;
  int32_t Cursor = 0;
  int32_t Total = 0;
  // Counts the changes of what the slots hold (a slot loaded, freed or moved).
  uint32_t Changes = 0;
  // The slots found by recent look-ups, by a hash of what was looked for:
  // while Changes is what it was then, the search would find the same slot.
  // A search that found no match but an empty slot is kept as -2 - that slot
  // with the key it was for, where a key names one look-up alone.
  struct Found {
    uint32_t Changes = ~0u;
    uint32_t Key = 0;
    int32_t Index = -1;
  };
  std::array<Found, 256> Recent{};
};

// The default code of a part code's letter group: "MA0100" for MA/MB/MC,
// "PA0100" for PA..PD, "W?0100" for WA..WF, any other code unchanged.
std::string DefaultPartCode(std::string_view code);
// The sprite id as at least four digits: 7 gives "0007".
std::string FourDigitId(int32_t id);
// The entry-name suffix of a sprite action 1..6 ("w", "s", "a", "", "w-s",
// "s-s"); "" for others.
const char* SpriteActionSuffix(int32_t action);

class Tmainrole {
 public:
  enum CacheKind { kBodyCache = 0, kPartCache = 1, kSpriteCache = 2 };
  static constexpr int32_t kArchiveCount = 65;

  // An empty engine: no palettes, no part codes, no archives, all budgets 0.
  Tmainrole();
  virtual ~Tmainrole();
  Tmainrole(const Tmainrole&) = delete;
  Tmainrole& operator=(const Tmainrole&) = delete;

  // Builds the engine from the data folder: tint tables, palettes, part codes
  // and the 65 archives (a missing archive is an empty one). Throws FileError
  // when role\girl.pal, role\boy01.pal or role\boy02.pal is missing or
  // unreadable. The caller sets the budgets afterwards.
  static std::unique_ptr<Tmainrole> Create();

  // Untinted frames drawn into a picture with its own pixels are kept
  // expanded with their runs (see FrameSlot::SmallCopies) and copied from
  // there; off, every draw expands the frame again and draws it keyed. The
  // pixels are the same either way; tests switch it off to compare.
  static bool KeepFrameCopies;

  // The byte budgets of the body, part and sprite caches (0 until set).
  std::array<int32_t, 3> FrameCacheBudgets{};

  // ---- palettes and part codes ----
  // Appends the records of one palette file's bytes; returns the records
  // taken. Records beyond the table's 561 are refused (logged).
  int32_t AddPaletteFile(const std::vector<uint8_t>& bytes, std::string_view name);
  int32_t PaletteCount() const { return paletteCount_; }
  const RolePaletteRecord& Palette(int32_t index) const { return palettes_[static_cast<size_t>(index)]; }
  // Fills the part-code table from ItemTable; without dat\item3.dat it says
  // so in a message box and leaves the table empty.
  void LoadPartCodes();
  // The first (female) and second (male) code of an item id.
  std::string FirstPartCode(uint16_t itemId) const;
  std::string SecondPartCode(uint16_t itemId) const;
  // The part prefix (up to 4 characters) and palette variant an item shows
  // on a figure; an empty prefix when the item adds no frames.
  void PartCodeOf(uint16_t itemId, uint8_t figure, std::string& prefix, int32_t& variant) const;

  // ---- entry names and archives ----
  static const std::array<const char*, kArchiveCount>& ArchiveNames();
  // "" for figure codes without an archive.
  static std::string BodyEntryName(uint8_t figure, int32_t action, bool shadow);
  static std::string PartEntryName(uint8_t figure, std::string_view prefix, int32_t action);
  static std::string PartPaletteName(uint8_t figure, std::string_view prefix);
  static std::string SpriteEntryName(int32_t id, int32_t action);
  // The archive index (into ArchiveNames) of a figure's frames; -1 when none.
  static int32_t FigureArchiveIndex(uint8_t figure, int32_t action);
  // Opens an archive in place of the one Create opened (tests and tools).
  void SetArchive(int32_t index, std::unique_ptr<Tgk_MrgFile> archive);

  // ---- the caches ----
  // The slot index holding the frames, or -1 when the entry is missing or
  // refused (more frames than a slot holds, N above 201, a frame above
  // 700 x 700, a block unpacking past its size, an entry shorter than it
  // claims). A load that takes the cache over its budget trims it; a hit
  // answers with its own slot and trims nothing, even when the kept copies
  // drawn since the last load have taken the total over the budget (a trim
  // would move the slots and answer with the newest entry's).
  int32_t GetBodyFrames(uint8_t figure, int32_t action, int32_t direction, uint8_t shadow);
  int32_t GetPartFrames(uint8_t figure, int32_t action, uint16_t itemId, int32_t direction, int32_t& variant);
  int32_t GetSpriteFrames(int32_t id, int32_t action, int32_t direction);
  void FreeBodySlot(int32_t slot);
  void FreePartSlot(int32_t slot);
  void FreeSpriteSlot(int32_t slot);
  void TrimBodyCache();
  void TrimPartCache();
  void TrimSpriteCache();
  void FindPartPalette(int32_t slot, std::string_view name);

  const FrameCache<BodySlot>& Bodies() const { return bodies_; }
  const FrameCache<PartSlot>& Parts() const { return parts_; }
  const FrameCache<SpriteSlot>& Sprites() const { return sprites_; }
  Tsabmem8bit& WorkPicture() { return work_; }
  SpritePlacement& Placement() { return placement_; }

  // ---- numbered sprites ----
  // The frames of a sprite's animation in an action.
  static int32_t SpriteFrameCycle(int32_t id, int32_t action);
  // The per-id rules: may change every argument but the flag; true when the
  // sprite draws no ground shadow.
  bool SpriteIdRules(int32_t& x, int32_t& y, int32_t& id, bool fullSize, int32_t& frame, int32_t& direction,
                     int32_t& action);
  void DrawSpriteFrame(int32_t x, int32_t y, uint8_t checker, int32_t tint, Tgk_PlainPic& target, int32_t frame,
                       int32_t direction, int32_t action, int32_t id, HoverObject* owner);
  void DrawSpriteFrameSmall(int32_t x, int32_t y, uint8_t checker, int32_t tint, Tgk_PlainPic& target,
                            int32_t frame, int32_t direction, int32_t action, int32_t id, HoverObject* owner);
  void DrawSprite(int32_t x, int32_t y, uint8_t shadowDrop, uint8_t shadowKind, uint8_t drawShadow,
                  uint8_t drawSprite, uint8_t checker, int32_t tint, Tgk_PlainPic& target, int32_t frame,
                  int32_t direction, int32_t action, int32_t id, HoverObject* owner);
  void DrawSpriteSmall(int32_t x, int32_t y, uint8_t shadowDrop, uint8_t shadowKind, uint8_t drawShadow,
                       uint8_t drawSprite, uint8_t checker, int32_t tint, Tgk_PlainPic& target, int32_t frame,
                       int32_t direction, int32_t action, int32_t id, HoverObject* owner);
  void DrawSpriteSmallSimple(int32_t x, int32_t y, uint8_t drawShadow, uint8_t drawSprite, int32_t tint,
                             Tgk_PlainPic& target, int32_t frame, int32_t direction, int32_t action, int32_t id,
                             HoverObject* owner);
  void DrawSpriteOnSurface(int32_t x, int32_t y, int32_t tint, const Rect& clip, Surface& display, int32_t frame,
                           int32_t direction, int32_t action, int32_t id, HoverObject* owner);

  // ---- figures ----
  // The layers in drawing order (0 = body, 1..3 = worn item 1..3).
  static std::array<int32_t, 4> FigureLayerOrder(uint8_t figure, int32_t direction);
  // The sprite of a merchant figure; other codes unchanged.
  static int32_t MerchantSpriteId(int32_t figure);
  void DrawBattleFigure(int32_t x, int32_t y, uint8_t shadowDrop, uint8_t shadowMode, uint8_t drawParts,
                        uint8_t drawShadow, uint8_t hideBody, int32_t tint, Tgk_PlainPic& target,
                        std::array<uint16_t, 3>& worn, int32_t frame, int32_t direction, int32_t action,
                        uint8_t figure, HoverObject* owner);
  void DrawMapFigure(int32_t x, int32_t y, uint8_t shadowDrop, uint8_t shadowMode, uint8_t drawParts,
                     uint8_t drawShadow, uint8_t hideBody, int32_t tint, Tgk_PlainPic& target,
                     std::array<uint16_t, 3>& worn, int32_t frame, int32_t direction, int32_t action,
                     uint8_t figure, HoverObject* owner);
  // Full size onto the display inside a window; an empty clip (left = right)
  // draws unclipped. Virtual so that window tests can record the calls.
  virtual void DrawFigureOnSurface(int32_t x, int32_t y, uint8_t hideBody, int32_t tint, const Rect& clip,
                                   Surface& display, std::array<uint16_t, 3>& worn, int32_t frame,
                                   int32_t direction, int32_t action, uint8_t figure, HoverObject* owner);

 private:
  struct PartCodeEntry {
    std::array<uint8_t, 2> length{};
    std::array<std::array<char, 6>, 2> code{};
  };

  // The first slot before any empty one that matches, else the slot loaded
  // (-1 when known refused, before a slot is made for it, or when the load is
  // refused). key: of what match looks for; exact when no two look-ups share it.
  template <class Slot, class Match, class Refused, class Load>
  int32_t GetFrames(FrameCache<Slot>& cache, uint32_t key, bool exact, Match match, Refused refused, Load load);
  template <class Slot>
  static void FreeSlot(FrameCache<Slot>& cache, int32_t slot);
  template <class Slot>
  static void Trim(FrameCache<Slot>& cache, int32_t budget);
  // Reads one direction of a SpriteFrameFile entry into a slot (frames,
  // block, frame pointers) and the entry's palette; false when refused.
  template <class Slot>
  bool LoadDirection(Tgk_MrgFile& archive, int32_t entry, int32_t direction, int32_t maxFrames, Slot& slot,
                     std::array<uint16_t, 256>* palette, int32_t& total);
  // Names a damaged entry in the error log, once per archive and entry (a
  // figure asks for its frames every frame); false.
  bool EntryDamaged(const Tgk_MrgFile& archive, int32_t entry, const char* what);
  std::unordered_set<std::string> reportedEntries_;
  Tgk_MrgFile* ArchiveAt(int32_t index) const;

  // One frame of a slot expanded and drawn; false when the frame is missing.
  template <class Slot>
  bool DrawSlotFrame(Slot& slot, int32_t& cacheTotal, int32_t frame, int32_t x, int32_t y, bool small,
                     int32_t tint, const uint16_t* palette, uint8_t checker, Tgk_PlainPic& target, HoverObject* owner);
  // The expanded work picture composed onto the display at (x, y).
  void ComposeOnSurface(int32_t x, int32_t y, const Rect& clip, Surface& display);
  // The slot of a sprite's frame after the frame cycle and the fall-backs;
  // null when there is none to draw.
  SpriteSlot* CycledSpriteFrame(int32_t id, int32_t action, int32_t direction, int32_t& frame);
  // The frames of a sprite with the fall-backs to actions 1 and 2.
  int32_t SpriteWithFallback(int32_t id, int32_t& action, int32_t direction, int32_t& frame, bool reduceToEight);
  void DrawFigure(bool small, int32_t x, int32_t y, uint8_t shadowDrop, uint8_t shadowMode, uint8_t drawParts,
                  uint8_t drawShadow, uint8_t hideBody, int32_t tint, Tgk_PlainPic& target,
                  std::array<uint16_t, 3>& worn, int32_t frame, int32_t direction, int32_t action, uint8_t figure,
                  HoverObject* owner);
  void DrawSpriteAt(bool small, int32_t x, int32_t y, uint8_t shadowDrop, uint8_t shadowKind, uint8_t drawShadow,
                    uint8_t drawSprite, uint8_t checker, int32_t tint, Tgk_PlainPic& target, int32_t frame,
                    int32_t direction, int32_t action, int32_t id, HoverObject* owner);
  void SpriteShadow(bool small, int32_t x, int32_t& y, int32_t y0, uint8_t shadowDrop, uint8_t shadowKind,
                    uint8_t checker, int32_t tint, Tgk_PlainPic& target, int32_t frame, int32_t direction,
                    int32_t action, int32_t id, HoverObject* owner);
  // Prepares a figure draw (actions, placement); false when nothing is drawn.
  static bool PrepareFigure(bool small, uint8_t figure, int32_t& action, int32_t& y, int32_t& direction,
                            std::array<uint16_t, 3>& worn);

  FrameCache<BodySlot> bodies_{420, 400};
  FrameCache<PartSlot> parts_{400, 300};
  FrameCache<SpriteSlot> sprites_{550, 300};
  std::vector<SpriteFrameRecord> scratch_;
  std::vector<RolePaletteRecord> palettes_;
  int32_t paletteCount_ = 0;
  // Sprite entries (id x 8 + action) that no archive holds: drawn every
  // frame, they would be searched for by name in every archive each time.
  // Emptied whenever an archive changes.
  std::unordered_set<int64_t> missingSprites_;
  Tsabmem8bit work_;
  std::array<std::unique_ptr<Tgk_MrgFile>, kArchiveCount> archives_;
  // By item id; zeroed storage, as only the ids of the item table are written.
  ZeroedArray<PartCodeEntry> partCodes_;
  SpritePlacement placement_;
};

// The sprite engine; made by the first initialisation of the drawing device,
// null before and after.
extern Tmainrole* SpriteEngine;
// Stepped by the animated objects among the numbered sprites.
extern int32_t SpriteAnimCounter;
