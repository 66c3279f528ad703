// The interface picture cache: fifteen picture archives seen as one space of
// picture ids, the pool their pixels are loaded into on first draw, the
// surfaces that hold drawn pictures within a byte budget, the full-screen
// JPEG screens, and the per-frame ageing that decides what may be evicted.
// Its single instance is MenuPicCache. The same module makes the light masks
// and skeleton pictures at program start.
//
// Picture entry of every archive except the two palette archives
// (integers little-endian): int32 width, int32 height, int32 byte count
// (= width x height x 2), then the RGB565 pixels row by row; 0 is transparent.
// A record whose byte count differs from width x height x 2, or that is
// shorter than its pixels, is refused (the picture draws nothing).
//
// Use counts: a load sets 2; a draw of a loaded picture adds 1 when above 0
// and otherwise sets 2; AgePictures lowers every count by 1 down to -1. At 0
// or below a picture's surface may be freed; at -1 the picture may leave the
// pool when a load needs room.
//
// Ids: 0 .. PicTotal - 1 name pictures. Every operation taking a picture id
// throws RangeError for an id above 4499 before it draws or reads anything; a
// negative id (a name that was not found) draws nothing and reads as empty in
// every operation alike. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/surface.h"
#include "res/gk_file.h"
#include "res/ijl_jpgtobmp.h"
#include "res/gk_memsur.h"
#include "res/screen_cover.h"

inline constexpr int32_t kMaxPicIds = 4500;
inline constexpr int32_t kPicArchiveCount = 15;
// The bytes a screen surface counts against the budget (800 x 600 x 2).
inline constexpr int32_t kScreenSurfaceBytes = 960000;

// The archives in id order, relative to DataDir.
extern const std::array<const char*, kPicArchiveCount> PicArchiveNames;

// Half the pool's byte size; set from the main-memory class before the cache
// is made.
extern int32_t MenuPicPoolSize;
// 1,000,000 for class 0, 2,000,000 for class 1, 4,000,000 for 2 and 3 (and
// anything above).
int32_t MenuPicPoolSizeFor(uint8_t memoryClass);

struct SurfaceBudgetSetting {
  int32_t budget;
  bool directMode;
};
// 430,080 bytes in direct mode for class 0, 1,572,864 for class 1 and
// 5,242,880 for class 2 (and anything above).
SurfaceBudgetSetting SurfaceBudgetFor(uint8_t videoMemoryClass);

struct PicPlace {
  static constexpr uint32_t kNone = 0xFFFFFFFFu;
  uint32_t PoolAddress = kNone;  // byte offset into the pool
  int32_t ByteCount = 0;
  int32_t LoadedIndex = 0;  // meaningful only while loaded
};

struct LoadedPic {
  std::unique_ptr<Surface> Surf;  // holds the pixels in the display's format
  int32_t PicId = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t UseCount = 0;
  // The pixels a keyed draw writes, worked out on first asking; dropped with
  // the record's picture.
  std::unique_ptr<OpaqueRuns> Runs;
  bool Runs555 = false;
};

class Tgk_CachePicDB {
 public:
  // Opens the archives (firstArchive in place of "pic\menu.mrg"; the rest
  // under DataDir) and the two screen archives. A missing or damaged archive
  // is logged and holds no pictures. Throws RangeError when the archives hold
  // more than 4500 pictures together. The pool has 2 x MenuPicPoolSize bytes.
  explicit Tgk_CachePicDB(std::string_view firstArchive);
  ~Tgk_CachePicDB();
  Tgk_CachePicDB(const Tgk_CachePicDB&) = delete;
  Tgk_CachePicDB& operator=(const Tgk_CachePicDB&) = delete;

  // Name look-ups: the archives are asked menu .. menu5, menu7, menu6,
  // menu8 .. menu10, rtmenu1, rtmenu2, KComMrg, KComMrg4, smap; the first
  // that holds the name gives base + index. -1 when none does.
  int32_t IndexOfPic(std::string_view name) const;
  // Index in "pic\newinfo.mrg", else that archive's count + index in the
  // second screen archive, else -1.
  int32_t FindScreen(std::string_view name) const;
  // Portrait picture id by style 0..1, kind 0..4, piece 1..16 (-1 when its
  // name is missing); RangeError for anything outside.
  int32_t GetFramePicId(int32_t style, int32_t kind, int32_t piece) const;

  // Loads a picture that is not loaded into the pool; the caller then adds 1
  // to LoadedCount. False (logged once per picture) when the record is bad or
  // the picture does not fit even after compaction; nothing changes then.
  bool LoadPic(int32_t id);
  // Pool address for byteCount bytes behind PoolUsed, compacting first when
  // they do not fit the free tail; PicPlace::kNone when still too big.
  uint32_t AllocPool(int32_t byteCount);
  // Drops the pictures at use count -1 (and their surfaces), moving the rest
  // down in order so the pool stays filled from its start.
  void CompactPool();

  // Draws onto a surface: the whole picture at (x, y); a source rectangle
  // (picture coordinates) with its top-left at (x, y); a source rectangle
  // scaled into a destination rectangle. transparent skips pixels of 0.
  void DrawPic(int32_t id, Surface& target, int32_t x, int32_t y, bool transparent);
  void DrawPicRect(int32_t id, Surface& target, int32_t x, int32_t y, const Rect& source,
                   bool transparent);
  void StretchPic(int32_t id, Surface& target, const Rect& dest, const Rect& source,
                  bool transparent);
  // Software draws into an in-memory picture (RGB565 whatever the display).
  void DrawPicToPic(int32_t id, Tgk_PlainPic& target, int32_t x, int32_t y, bool transparent);
  void DrawPicRectToPic(int32_t id, Tgk_PlainPic& target, int32_t x, int32_t y,
                        const Rect& source, bool transparent);
  void StretchPicToPic(int32_t id, Tgk_PlainPic& target, const Rect& dest, const Rect& source,
                       bool transparent);
  // Draws an 800x600 screen opaque at (0, 0); a screen is decoded only when
  // another one than the last is asked for. A negative id does nothing.
  void DrawScreen(int32_t screenId, Surface& target);
  // The picture's top-left 36x36 pixels, opaque, at (0, 0) of DragIconSurface.
  void SetDragIcon(int32_t id);

  // Adds to cover the pixels that DrawPicRect(id, target, x, y, source,
  // true) onto a surface at the screen's top-left would write, as far as
  // they are known: nothing when the picture is not loaded (the draw may
  // still load it). Neither loads nor counts a use.
  void AddKeyedCover(int32_t id, int32_t x, int32_t y, const Rect& source, ScreenCover& cover);

  // Pixel reads of a loaded picture; they neither load nor count a use.
  // False / 0 outside the picture, for a picture not loaded, or a negative id.
  bool IsOpaqueAt(int32_t id, int32_t x, int32_t y) const;
  uint16_t GetPixelAt(int32_t id, int32_t x, int32_t y) const;

  // A picture's size, for windows that lay themselves out by it: from the
  // loaded record, else from the entry's header without loading (and without
  // counting a use). 0 for a negative id, an id that names no picture or a
  // bad record.
  int32_t PicWidth(int32_t id) const;
  int32_t PicHeight(int32_t id) const;

  // The per-frame upkeep, once per drawn frame after the windows.
  void AgePictures();
  // Frees the surfaces of pictures (and the screen) at use count 0 or below.
  void FreeIdleSurfaces();

  // Software draws of a loaded picture into locked pixels (pitch in bytes),
  // converted to RGB555 when DisplayIs555 is set. A picture that is not
  // loaded draws nothing.
  void CopyToLocked(int32_t id, uint16_t* bits, int32_t pitch, int32_t width, int32_t height,
                    bool transparent, int32_t x, int32_t y);
  void CopyRectToLocked(int32_t id, uint16_t* bits, int32_t pitch, int32_t width, int32_t height,
                        bool transparent, int32_t x, int32_t y, const Rect& source);
  // Nearest-pixel scaling: destination column i reads source column
  // left + i x sw / dw (rows alike). The key test of transparent draws is on
  // the RGB565 value.
  void StretchToLocked(int32_t id, uint16_t* bits, int32_t pitch, int32_t width, int32_t height,
                       bool transparent, const Rect& dest, const Rect& source);

  // State that the creator and the draws share.
  int32_t SurfaceBytes = 0;
  int32_t SurfaceBudget = 0;
  bool DirectMode = false;

  int32_t PicTotal() const { return picTotal_; }
  int32_t ArchiveBase(int archive) const { return bases_.at(static_cast<size_t>(archive)); }
  int32_t LoadedCount() const { return loadedCount_; }
  int32_t PoolUsed() const { return poolUsed_; }
  int32_t PoolBytes() const { return poolBytes_; }
  // PicPlace of an id 0..4499; RangeError otherwise.
  const PicPlace& Place(int32_t id) const;
  // Record 0 .. LoadedCount - 1; RangeError otherwise.
  const LoadedPic& Loaded(int32_t index) const;
  // The record of a loaded picture, nullptr when it is not loaded.
  const LoadedPic* LoadedOf(int32_t id) const;
  // Pool pixels at a byte address.
  const uint16_t* PoolPixels(uint32_t address) const;

  int32_t ScreenId = -1;
  int32_t ScreenUse = 0;
  Tgk_PlainPic ScreenPic;
  std::unique_ptr<Surface> ScreenSurface;
  // How many screens were decoded; a measure for callers and tests.
  int32_t ScreenDecodes = 0;

 private:
  // The scaling of StretchToLocked, into RGB555 when to555 is set.
  void StretchClipped(int32_t id, uint16_t* bits, int32_t pitch, int32_t width, int32_t height,
                      bool transparent, const Rect& dest, const Rect& source, bool to555);
  int ArchiveOfId(int32_t id) const;
  // The use step: loads or counts the draw; the record index, or -1 when the
  // picture could not be loaded.
  int32_t Use(int32_t id);
  // Makes the picture's surface unless the budget sends the draw to the
  // locked target instead; false when the draw has to be done in software.
  bool EnsureSurface(int32_t loadedIndex);
  // Draws part of a loaded picture: through its surface, or straight from
  // the pool when no surface can be had.
  void DrawLoaded(int32_t loadedIndex, Surface& target, int32_t x, int32_t y, const Rect& source,
                  bool transparent);
  void CopyClipped(int32_t loadedIndex, uint16_t* bits, int32_t pitch, int32_t width,
                   int32_t height, bool transparent, int32_t x, int32_t y, const Rect& source,
                   bool to555) const;
  void CopyScreen(uint16_t* bits, int32_t pitch, int32_t width, int32_t height) const;
  void ReportOnce(int32_t id, const std::string& text);
  bool PicSize(int32_t id, int32_t& width, int32_t& height) const;
  static void CheckId(int32_t id);

  std::array<std::unique_ptr<Tgk_MrgFile>, kPicArchiveCount> archives_;
  std::array<int32_t, kPicArchiveCount> bases_{};
  std::unique_ptr<Tgk_MrgFile> screens_[2];
  int32_t picTotal_ = 0;
  Tgk_Mem8bit paletteDecoder_;
  TIJL_JpgToBmp jpeg_;
  std::vector<uint8_t> screenBuffer_;
  bool screenNeedsFill_ = false;

  // 2 x MenuPicPoolSize bytes + 8 spare, zeroed by calloc: the pages stay
  // untouched (and take no memory) until pictures are loaded into them.
  struct FreePool {
    void operator()(uint16_t* p) const { std::free(p); }
  };
  std::unique_ptr<uint16_t[], FreePool> pool_;
  int32_t poolBytes_ = 0;
  int32_t poolUsed_ = 0;
  std::vector<PicPlace> places_;
  std::vector<LoadedPic> loaded_;
  int32_t loadedCount_ = 0;
  std::vector<bool> reported_;
  int32_t framePicTable_[2][5][16];
};

extern Tgk_CachePicDB* MenuPicCache;

// What the surface handler does for the cache: sets MenuPicPoolSize from the
// memory class, makes MenuPicCache on DataDir + "pic\menu.mrg" and sets its
// budget from the video memory class. A cache made before is freed first.
void CreateMenuPicCache(uint8_t memoryClass, uint8_t videoMemoryClass);
// Frees MenuPicCache with every surface it holds; the global becomes null.
void FreeMenuPicCache();

// Start-up pictures. LightMaskPics[size - 1][frame] for light sizes 1..4 and
// frames 0..1; BonePic the 640x72 strip of four skeleton frames, BonePicSmall
// the same at three quarters (480x54).
extern Tgk_PlainPic* LightMaskPics[4][2];
extern Tgk_Mem8bit* BonePic;
extern Tgk_PlainPic* BonePicSmall;
// Makes them from "pic\mask.mrg" entries 0..7 and the entry "bone" of
// "FightPic\FightPic.mrg". Every picture is made even when its data cannot
// be read; such pictures stay empty (they draw nothing) and the fault is
// logged. False when anything could not be read.
bool LoadMaskPictures();
void FreeMaskPictures();
