/*
 * Serves the interface pictures of fifteen archives under one running id, from a fixed memory pool
 * and from surfaces held under a byte budget. A draw checks the id and calls Use, which loads the
 * pixels on first need; a surface target then gets a blit, or a clipped copy out of the pool when
 * no surface may be made. AgePictures lowers the use counts, and pictures that have run down give
 * way when the pool or the budget is short. Full-screen pictures take their own path and are
 * decoded one at a time. The shared cache and the mask pictures are made and freed by free
 * functions.
 */
#include "res/gk_cachepicdb.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>
#include <new>

#include "platform/data_path.h"
#include "platform/errors.h"
#include "res/blit_kernels.h"
#include "res/drag_icon.h"
#include "res/filelog.h"

const std::array<const char*, kPicArchiveCount> PicArchiveNames = {
    "pic\\menu.mrg",    "pic\\menu2.mrg",   "pic\\menu3.mrg",    "pic\\menu4.mrg",
    "pic\\menu5.mrg",   "pic\\menu6.mrg",   "pic\\menu7.mrg",    "pic\\menu8.mrg",
    "pic\\menu9.mrg",   "pic\\menu10.mrg",  "pic\\rtmenu1.mrg",  "pic\\rtmenu2.mrg",
    "pic\\KComMrg.mrg", "pic\\KComMrg4.mrg", "pic\\smap.mrg",
};

// Counted in 16-bit pixels: the constructor doubles it, so 4000000 gives a pool of 8000000 bytes.
// It has to be set before the cache is made.
int32_t MenuPicPoolSize = 4000000;
Tgk_CachePicDB* MenuPicCache = nullptr;

// Owned here: null until LoadMaskPictures makes them and again after FreeMaskPictures.
Tgk_PlainPic* LightMaskPics[4][2] = {};
Tgk_Mem8bit* BonePic = nullptr;
Tgk_PlainPic* BonePicSmall = nullptr;

namespace {

// Archive positions in id order.
constexpr int kMenu6 = 5;
constexpr int kMenu7 = 6;
constexpr int kPalette1 = 12;
constexpr int kPalette2 = 13;
// The order of name look-ups: menu7 before menu6.
constexpr std::array<int, kPicArchiveCount> kLookupOrder = {0, 1, 2, 3, 4, kMenu7, kMenu6, 7,
                                                             8, 9, 10, 11, 12, 13, 14};

constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;

// An archive that is not there holds no name, so callers may pass null.
int32_t IndexIn(const Tgk_MrgFile* archive, std::string_view name) {
  if (archive == nullptr) return -1;
  const int32_t index = archive->IndexOf(name);
  // A name past the recorded entries names no entry.
  return (index >= 0 && index < archive->EntryCount()) ? index : -1;
}

// An absent archive counts as empty and so takes up no ids.
int32_t CountOf(const Tgk_MrgFile* archive) { return archive ? archive->EntryCount() : 0; }

// Little-endian, whatever the host. The bytes are widened to unsigned first, since shifting a high
// byte by 24 as int could reach the sign bit. Bytes 0x20, 0x03, 0, 0 give 800.
int32_t ReadInt32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                              (static_cast<uint32_t>(p[2]) << 16) |
                              (static_cast<uint32_t>(p[3]) << 24));
}

}  // namespace

int32_t MenuPicPoolSizeFor(uint8_t memoryClass) {
  switch (memoryClass) {
    case 0: return 1000000;
    case 1: return 2000000;
    default: return 4000000;
  }
}

// Bytes of surfaces, and whether to draw from the pool once they are used up. Class 0 gets 420 KB
// and direct drawing; an 800x600 screen at 2 bytes a pixel needs 960000 bytes and would not fit
// there.
SurfaceBudgetSetting SurfaceBudgetFor(uint8_t videoMemoryClass) {
  switch (videoMemoryClass) {
    case 0: return {430080, true};
    case 1: return {1572864, false};
    default: return {5242880, false};
  }
}

Tgk_CachePicDB::Tgk_CachePicDB(std::string_view firstArchive) {
  // Keeps the doubled byte count within int32, so pool offsets can be plain int32 values.
  if (MenuPicPoolSize < 0 || MenuPicPoolSize > std::numeric_limits<int32_t>::max() / 2 - 8) {
    throw RangeError("picture pool size out of range");
  }
  poolBytes_ = 2 * MenuPicPoolSize;
  // Zeroed memory, 4 pixels longer than poolBytes_; AllocPool measures against poolBytes_ and does
  // not hand the extra ones out.
  pool_.reset(static_cast<uint16_t*>(std::calloc(static_cast<size_t>(poolBytes_) / 2 + 4, sizeof(uint16_t))));
  if (!pool_) throw std::bad_alloc();

  archives_[0] = OpenOptionalArchive(firstArchive, "picture archive");
  for (int i = 1; i < kPicArchiveCount; ++i) archives_[i] = OpenOptionalArchive(PicArchiveNames[i], "picture archive");
  screens_[0] = OpenOptionalArchive("pic\\newinfo.mrg", "picture archive");
  // The second screen archive lies in pic only under the shared data layout.
  screens_[1] = OpenOptionalArchive(DataDir.find("share") != std::string::npos ? "pic\\newinfo2.mrg"
                                                                          : "newinfo2.mrg", "picture archive");
  // The full-screen picture and its decoding buffer (2.4 MB) are made by the
  // first screen drawn; until then the screen copies as black.

  int64_t base = 0;
  // Numbers the archives one after another. With 300 and 200 entries in the first two, the bases
  // start 0, 300, 500, and id 350 is entry 50 of the second. A missing archive therefore shifts
  // the ids of all that follow it.
  for (int i = 0; i < kPicArchiveCount; ++i) {
    bases_[i] = static_cast<int32_t>(base);
    base += CountOf(archives_[i].get());
    if (base > kMaxPicIds) throw RangeError("more than 4500 interface pictures");
  }
  picTotal_ = static_cast<int32_t>(base);
  // Sized for every possible id at once. An id is loaded at most once, so loaded_ never has to
  // grow and references into it survive a load, though compaction may put another picture in the
  // slot.
  places_.assign(kMaxPicIds, PicPlace{});
  loaded_.resize(kMaxPicIds);
  reported_.assign(kMaxPicIds, false);

  // Portraits: kinds 0..3 by prefix, kind digits and the piece digit (pieces
  // 6..16 share the name without one), from menu or menu2.
  static const char* const kKindDigits[4] = {"00", "10", "20", "30"};
  for (int s = 0; s < 2; ++s) {
    for (int k = 0; k < 5; ++k) {
      for (int n = 1; n <= 16; ++n) {
        int32_t id = -1;
        if (k < 4) {
          std::string name = s == 0 ? "hbd" : "hgd";
          name += kKindDigits[k];
          // Style 0, kind 1, piece 3 looks for "hbd103"; pieces 6 to 16 all look for "hbd10" and
          // get the same id.
          if (n <= 5) name += static_cast<char>('0' + n);
          const int32_t inMenu = IndexIn(archives_[0].get(), name);
          const int32_t inMenu2 = IndexIn(archives_[1].get(), name);
          // An index in the first archive is already an id, because its base is 0. A name found in
          // neither leaves -1, which the draw methods ignore.
          id = inMenu >= 0 ? inMenu : (inMenu2 >= 0 ? bases_[1] + inMenu2 : -1);
        } else {
          static const char* const kStyle0[4] = {"hbd40", "hgd4001", "hbd50", "hbd5001"};
          static const char* const kStyle1[4] = {"hgd6", "hgd6001", "hgd7", "hgd7001"};
          std::string name;
          // Kind 4 has four names of its own; the rest are built from the number, so piece 5 of
          // style 0 is "Nhb05" and piece 16 is "Nhb016". These are looked up in all archives.
          if (n <= 4) {
            name = s == 0 ? kStyle0[n - 1] : kStyle1[n - 1];
          } else {
            name = (s == 0 ? "Nhb0" : "Nhg0") + std::to_string(n);
          }
          id = IndexOfPic(name);
        }
        framePicTable_[s][k][n - 1] = id;
      }
    }
  }
}

Tgk_CachePicDB::~Tgk_CachePicDB() = default;

// Refuses ids that are too large and lets negative ones through: -1 is the usual "not found"
// result, and callers treat it as nothing to draw.
void Tgk_CachePicDB::CheckId(int32_t id) {
  if (id >= kMaxPicIds) throw RangeError("picture id out of range");
}

// The search order differs from the id order: a name held by both menu6 and menu7 gives the menu7
// id, although menu6 has the lower ids.
int32_t Tgk_CachePicDB::IndexOfPic(std::string_view name) const {
  for (int a : kLookupOrder) {
    const int32_t index = IndexIn(archives_[a].get(), name);
    if (index >= 0) return bases_[a] + index;
  }
  return -1;
}

// Screens have their own id range, apart from the picture ids. With 10 entries in the first
// archive, entry 2 of the second is screen 12, and DrawScreen undoes this sum.
int32_t Tgk_CachePicDB::FindScreen(std::string_view name) const {
  const int32_t first = IndexIn(screens_[0].get(), name);
  if (first >= 0) return first;
  const int32_t second = IndexIn(screens_[1].get(), name);
  return second >= 0 ? CountOf(screens_[0].get()) + second : -1;
}

int32_t Tgk_CachePicDB::GetFramePicId(int32_t style, int32_t kind, int32_t piece) const {
  if (style < 0 || style > 1 || kind < 0 || kind > 4 || piece < 1 || piece > 16) {
    throw RangeError("portrait index out of range");
  }
  return framePicTable_[style][kind][piece - 1];
}

const PicPlace& Tgk_CachePicDB::Place(int32_t id) const {
  if (id < 0 || id >= kMaxPicIds) throw RangeError("picture id out of range");
  return places_[static_cast<size_t>(id)];
}

const LoadedPic& Tgk_CachePicDB::Loaded(int32_t index) const {
  if (index < 0 || index >= loadedCount_) throw RangeError("loaded picture index out of range");
  return loaded_[static_cast<size_t>(index)];
}

// PoolAddress alone tells whether a picture is loaded. LoadedIndex is left stale when a picture is
// dropped, so it must not be read before this test.
const LoadedPic* Tgk_CachePicDB::LoadedOf(int32_t id) const {
  if (id < 0 || id >= kMaxPicIds) return nullptr;
  const PicPlace& p = places_[static_cast<size_t>(id)];
  if (p.PoolAddress == PicPlace::kNone) return nullptr;
  return &loaded_[static_cast<size_t>(p.LoadedIndex)];
}

// Addresses are byte offsets, while the pool is an array of 16-bit pixels. The pointer holds until
// the next load, which may compact the pool and move the pixels.
const uint16_t* Tgk_CachePicDB::PoolPixels(uint32_t address) const {
  return pool_.get() + address / 2;
}

// The count test passes over empty archives, which share their base with the next one.
int Tgk_CachePicDB::ArchiveOfId(int32_t id) const {
  if (id < 0 || id >= picTotal_) return -1;
  for (int a = kPicArchiveCount - 1; a >= 0; --a) {
    if (id >= bases_[a] && id - bases_[a] < CountOf(archives_[a].get())) return a;
  }
  return -1;
}

// A broken picture may be asked for on every frame; the flag keeps it to one log line for the life
// of the cache. Ids outside the table are not logged.
void Tgk_CachePicDB::ReportOnce(int32_t id, const std::string& text) {
  if (id < 0 || id >= kMaxPicIds || reported_[static_cast<size_t>(id)]) return;
  reported_[static_cast<size_t>(id)] = true;
  WriteErrorLog(text);
}

// Gives the offset of the free end but does not claim it: LoadPic advances poolUsed_ once the
// pixels are in, so a failed read needs no undoing. Compaction runs when the free end is too
// short, and kNone means that even this did not make room.
uint32_t Tgk_CachePicDB::AllocPool(int32_t byteCount) {
  if (byteCount < 0) return PicPlace::kNone;
  if (byteCount > poolBytes_ - poolUsed_) {
    CompactPool();
    if (byteCount > poolBytes_ - poolUsed_) return PicPlace::kNone;
  }
  return static_cast<uint32_t>(poolUsed_);
}

// Drops the pictures whose count has run down to -1 and slides the others together. It relies on
// loaded_ being in pool order, which holds because loads append at the end and this pass keeps the
// order. Loaded indexes and pool addresses taken earlier are no longer valid afterwards.
void Tgk_CachePicDB::CompactPool() {
  auto* bytes = reinterpret_cast<uint8_t*>(pool_.get());
  int32_t used = 0;
  int32_t gap = 0;
  int32_t hole = -1;
  for (int32_t i = 0; i < loadedCount_; ++i) {
    LoadedPic& r = loaded_[static_cast<size_t>(i)];
    PicPlace& p = places_[static_cast<size_t>(r.PicId)];
    // A count of 0 or more still protects the picture, even if that makes the new load fail.
    if (r.UseCount == -1) {
      if (r.Surf) {
        SurfaceBytes -= r.Width * r.Height * 2;
        r.Surf.reset();
      }
      p.PoolAddress = PicPlace::kNone;
      gap += p.ByteCount;
      if (hole < 0) hole = i;
      continue;
    }
    used += p.ByteCount;
    if (hole >= 0) {
      // Pictures of 100, 60 and 40 bytes lie at 0, 100 and 160. If the second is dropped, gap is
      // 60, the third moves to 100 and from index 2 to 1, and used ends at 140.
      const uint32_t to = p.PoolAddress - static_cast<uint32_t>(gap);
      // Source and destination may overlap, which memcpy would not allow.
      std::memmove(bytes + to, bytes + p.PoolAddress, static_cast<size_t>(p.ByteCount));
      p.PoolAddress = to;
      p.LoadedIndex = hole;
      loaded_[static_cast<size_t>(hole)] = std::move(r);
      ++hole;
    }
  }
  if (hole >= 0) {
    // The slots behind the new end are emptied, so that no surface or run table stays in an unused
    // record.
    for (int32_t i = hole; i < loadedCount_; ++i) loaded_[static_cast<size_t>(i)] = LoadedPic{};
    loadedCount_ = hole;
  }
  poolUsed_ = used;
}

// Reads one picture to the free end of the pool and fills its place and record. On failure neither
// is written, so the next use tries again. The new record lies just past loadedCount_; Use makes
// it count.
bool Tgk_CachePicDB::LoadPic(int32_t id) {
  const int a = ArchiveOfId(id);
  if (a < 0) {
    ReportOnce(id, "interface picture " + std::to_string(id) + " names no picture");
    return false;
  }
  Tgk_MrgFile& archive = *archives_[a];
  const int32_t index = id - bases_[a];
  const bool palette = a == kPalette1 || a == kPalette2;
  const std::string what = "interface picture " + std::to_string(id) + " (" +
                           PicArchiveNames[a] + " entry " + std::to_string(index) + ")";
  int32_t width = 0;
  int32_t height = 0;
  int64_t byteCount = 0;
  try {
    // Entries of the two palette archives are decoded into a buffer of their own and copied to the
    // pool later; the others store their pixels ready after a 12-byte header.
    if (palette) {
      archive.Seek(index, 0);
      paletteDecoder_.LoadFromMrg(archive, index);
      width = paletteDecoder_.Width;
      height = paletteDecoder_.Height;
      byteCount = static_cast<int64_t>(width) * height * 2;
    } else {
      uint8_t header[12];
      if (archive.ReadAt(index, header, 12, 0) != 12) throw ReadError("short picture record");
      width = ReadInt32(header);
      height = ReadInt32(header + 4);
      byteCount = ReadInt32(header + 8);
      // The pixel count is trusted only when it matches the size: anything
      // else would let later draws read the next picture's pixels.
      if (width < 0 || height < 0 || byteCount != static_cast<int64_t>(width) * height * 2 ||
          byteCount > static_cast<int64_t>(archive.EntrySize(index)) - 12) {
        throw ReadError("bad picture record");
      }
    }
  } catch (const std::exception& e) {
    ReportOnce(id, what + ": " + e.what());
    return false;
  }
  // Tested before the narrowing to int32, and before a compaction that could not help anyway.
  if (byteCount > poolBytes_) {
    ReportOnce(id, what + " (" + std::to_string(byteCount) + " bytes) is larger than the pool");
    return false;
  }
  const uint32_t address = AllocPool(static_cast<int32_t>(byteCount));
  if (address == PicPlace::kNone) {
    ReportOnce(id, what + " (" + std::to_string(byteCount) +
                       " bytes) does not fit the picture pool");
    return false;
  }
  auto* target = reinterpret_cast<uint8_t*>(pool_.get()) + address;
  if (palette) {
    if (byteCount > 0) std::memcpy(target, paletteDecoder_.Pixels, static_cast<size_t>(byteCount));
  } else {
    int32_t got = 0;
    try {
      // Continues behind the header that ReadAt took, so no other read of this archive may come
      // between the two.
      got = archive.ReadNext(index, target, static_cast<int32_t>(byteCount));
    } catch (const std::exception& e) {
      ReportOnce(id, what + ": " + e.what());
      return false;
    }
    if (got != byteCount) {
      ReportOnce(id, what + ": short picture record");
      return false;
    }
  }
  PicPlace& p = places_[static_cast<size_t>(id)];
  p.PoolAddress = address;
  p.ByteCount = static_cast<int32_t>(byteCount);
  // Must come after AllocPool, because compaction lowers loadedCount_.
  p.LoadedIndex = loadedCount_;
  LoadedPic& r = loaded_[static_cast<size_t>(loadedCount_)];
  r.Surf.reset();
  r.Runs.reset();
  r.PicId = id;
  r.Width = width;
  r.Height = height;
  // A fresh picture survives two calls of AgePictures and becomes droppable at the third: 2, 1, 0,
  // -1.
  r.UseCount = 2;
  poolUsed_ += p.ByteCount;
  return true;
}

// Loads the picture if needed, counts the use and returns its index in loaded_, or -1 when it
// cannot be loaded. The id must already be within 0 to kMaxPicIds - 1, as nothing is checked here.
// The index is good until the next load.
int32_t Tgk_CachePicDB::Use(int32_t id) {
  PicPlace& p = places_[static_cast<size_t>(id)];
  if (p.PoolAddress == PicPlace::kNone) {
    if (!LoadPic(id)) return -1;
    ++loadedCount_;
    return loadedCount_ - 1;
  }
  LoadedPic& r = loaded_[static_cast<size_t>(p.LoadedIndex)];
  // An idle picture that is still in the pool is revived at 2, as if newly loaded, with no file
  // access.
  r.UseCount = r.UseCount > 0 ? r.UseCount + 1 : 2;
  return p.LoadedIndex;
}

// Copies part of a loaded picture to raw 16-bit memory. The source rectangle is cut to the picture
// and to the target, so any position is accepted; pitch is in bytes and width in pixels. With
// transparent set, pixels of 0 are skipped.
void Tgk_CachePicDB::CopyClipped(int32_t loadedIndex, uint16_t* bits, int32_t pitch,
                                 int32_t width, int32_t height, bool transparent, int32_t x,
                                 int32_t y, const Rect& source, bool to555) const {
  if (bits == nullptr) return;
  const LoadedPic& r = loaded_[static_cast<size_t>(loadedIndex)];
  const PicPlace& p = places_[static_cast<size_t>(r.PicId)];
  // What to add to a target column to get the picture column. A picture 100 wide drawn whole at x
  // = -10 on a target 50 wide has offX 10: columns 10 to 59 are copied, starting at target column
  // 0. 64 bits keep the sums from overflowing.
  const int64_t offX = static_cast<int64_t>(source.left) - x;
  const int64_t offY = static_cast<int64_t>(source.top) - y;
  const int64_t left = std::max<int64_t>({source.left, 0, offX});
  const int64_t top = std::max<int64_t>({source.top, 0, offY});
  const int64_t right = std::min<int64_t>({source.right, r.Width, offX + width});
  const int64_t bottom = std::min<int64_t>({source.bottom, r.Height, offY + height});
  if (right <= left || bottom <= top) return;
  const Rect c{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
               static_cast<int>(bottom)};
  const auto tx = static_cast<int32_t>(left - offX);
  const auto ty = static_cast<int32_t>(top - offY);
  const uint16_t* src = PoolPixels(p.PoolAddress);
  const int32_t srcPitch = r.Width * 2;
  if (transparent) {
    if (to555) {
      BlitKeyedTo555(src, bits, c, tx, ty, 0, srcPitch, pitch);
    } else {
      BlitKeyed(src, bits, c, tx, ty, 0, srcPitch, pitch);
    }
    return;
  }
  auto* rowBase = reinterpret_cast<uint8_t*>(bits);
  for (int32_t row = 0; row < c.Height(); ++row) {
    const uint16_t* s = src + static_cast<size_t>(c.top + row) * r.Width + c.left;
    auto* d = reinterpret_cast<uint16_t*>(rowBase + static_cast<size_t>(ty + row) * pitch) + tx;
    if (to555) {
      for (int32_t i = 0; i < c.Width(); ++i) d[i] = To555(s[i]);
    } else {
      std::memcpy(d, s, static_cast<size_t>(c.Width()) * 2);
    }
  }
}

// Draws only what is already in the pool: it neither loads the picture nor counts a use, so an
// unloaded one leaves the target as it was.
void Tgk_CachePicDB::CopyToLocked(int32_t id, uint16_t* bits, int32_t pitch, int32_t width,
                                  int32_t height, bool transparent, int32_t x, int32_t y) {
  CheckId(id);
  const LoadedPic* r = LoadedOf(id);
  if (r == nullptr) return;
  CopyClipped(places_[static_cast<size_t>(id)].LoadedIndex, bits, pitch, width, height,
              transparent, x, y, Rect{0, 0, r->Width, r->Height}, DisplayIs555 != 0);
}

void Tgk_CachePicDB::CopyRectToLocked(int32_t id, uint16_t* bits, int32_t pitch, int32_t width,
                                      int32_t height, bool transparent, int32_t x, int32_t y,
                                      const Rect& source) {
  CheckId(id);
  if (LoadedOf(id) == nullptr) return;
  CopyClipped(places_[static_cast<size_t>(id)].LoadedIndex, bits, pitch, width, height,
              transparent, x, y, source, DisplayIs555 != 0);
}

void Tgk_CachePicDB::StretchToLocked(int32_t id, uint16_t* bits, int32_t pitch, int32_t width,
                                     int32_t height, bool transparent, const Rect& dest,
                                     const Rect& source) {
  StretchClipped(id, bits, pitch, width, height, transparent, dest, source, DisplayIs555 != 0);
}

// Scales by nearest pixel: each target pixel is mapped back to one source pixel, rounded down.
// With 10 source columns over 25 target columns, target column 7 reads 7 * 10 / 25 = 2. The
// mapping uses the uncut dest, so cutting at the target's edge does not shift the image. The
// picture has to be loaded already.
void Tgk_CachePicDB::StretchClipped(int32_t id, uint16_t* bits, int32_t pitch, int32_t width,
                                    int32_t height, bool transparent, const Rect& dest,
                                    const Rect& source, bool to555) {
  CheckId(id);
  const LoadedPic* r = LoadedOf(id);
  if (r == nullptr || bits == nullptr) return;
  const int64_t dw = static_cast<int64_t>(dest.right) - dest.left;
  const int64_t dh = static_cast<int64_t>(dest.bottom) - dest.top;
  if (dw <= 0 || dh <= 0) return;
  const int64_t sw = static_cast<int64_t>(source.right) - source.left;
  const int64_t sh = static_cast<int64_t>(source.bottom) - source.top;
  const int64_t cl = std::max<int64_t>(dest.left, 0);
  const int64_t ct = std::max<int64_t>(dest.top, 0);
  const int64_t cr = std::min<int64_t>(dest.right, width);
  const int64_t cb = std::min<int64_t>(dest.bottom, height);
  if (cr <= cl || cb <= ct) return;
  const uint16_t* src = PoolPixels(places_[static_cast<size_t>(id)].PoolAddress);
  auto* rowBase = reinterpret_cast<uint8_t*>(bits);
  for (int64_t ty = ct; ty < cb; ++ty) {
    // 128-bit products: rectangles may span the whole int range.
    const auto sy = static_cast<int64_t>(source.top + static_cast<__int128>(ty - dest.top) * sh / dh);
    // Destination pixels that map outside the picture stay as they are.
    if (sy < 0 || sy >= r->Height) continue;
    auto* d = reinterpret_cast<uint16_t*>(rowBase + static_cast<size_t>(ty) * pitch);
    const uint16_t* s = src + static_cast<size_t>(sy) * r->Width;
    for (int64_t tx = cl; tx < cr; ++tx) {
      const auto sx =
          static_cast<int64_t>(source.left + static_cast<__int128>(tx - dest.left) * sw / dw);
      if (sx < 0 || sx >= r->Width) continue;
      const uint16_t c = s[sx];
      if (transparent && c == 0) continue;
      d[tx] = to555 ? To555(c) : c;
    }
  }
}

// Gives a loaded picture a surface with its pixels in the display's format. False tells the caller
// to draw from the pool instead. The caller must have called Use just before, so that the picture
// counts as in use.
bool Tgk_CachePicDB::EnsureSurface(int32_t loadedIndex) {
  LoadedPic& r = loaded_[static_cast<size_t>(loadedIndex)];
  if (r.Surf) return true;
  // A picture without pixels draws straight from the pool (as nothing): its
  // record may give any width with a height of 0, too wide for a surface.
  if (r.Width <= 0 || r.Height <= 0) return false;
  // Fits in int32, because LoadPic refused anything larger than the pool.
  const int32_t bytes = r.Width * r.Height * 2;
  if (static_cast<int64_t>(bytes) + SurfaceBytes > SurfaceBudget) {
    // Outside direct mode the budget is a soft limit: idle surfaces are freed, and the new one is
    // made even if the total stays above it.
    if (DirectMode) return false;
    FreeIdleSurfaces();
  }
  auto surface = std::make_unique<Surface>(r.Width, r.Height);
  uint16_t* bits = surface->Lock();
  // Copied opaque, zeros included, because the later blit does the skipping; one surface can thus
  // serve both keyed and plain draws.
  CopyClipped(loadedIndex, bits, surface->PitchBytes(), r.Width, r.Height, false, 0, 0,
              Rect{0, 0, r.Width, r.Height}, DisplayIs555 != 0);
  surface->Unlock();
  r.Surf = std::move(surface);
  SurfaceBytes += bytes;
  return true;
}

// Loads on demand and counts one use for each call. A picture that cannot be loaded draws nothing,
// and LoadPic has logged why.
void Tgk_CachePicDB::DrawPic(int32_t id, Surface& target, int32_t x, int32_t y,
                             bool transparent) {
  CheckId(id);
  if (id < 0) return;
  const int32_t li = Use(id);
  if (li < 0) return;
  const LoadedPic& r = loaded_[static_cast<size_t>(li)];
  DrawLoaded(li, target, x, y, Rect{0, 0, r.Width, r.Height}, transparent);
}

// Without a surface the same pixels go straight into the locked target, converted on the way. It
// expects an index fresh from Use.
void Tgk_CachePicDB::DrawLoaded(int32_t li, Surface& target, int32_t x, int32_t y, const Rect& source,
                                bool transparent) {
  if (!EnsureSurface(li)) {
    uint16_t* bits = target.Lock();
    CopyClipped(li, bits, target.PitchBytes(), target.Width(), target.Height(), transparent, x,
                y, source, DisplayIs555 != 0);
    target.Unlock();
    return;
  }
  target.Blit(x, y, *loaded_[static_cast<size_t>(li)].Surf, source, transparent);
}

void Tgk_CachePicDB::DrawPicRect(int32_t id, Surface& target, int32_t x, int32_t y,
                                 const Rect& source, bool transparent) {
  CheckId(id);
  if (id < 0) return;
  const int32_t li = Use(id);
  if (li < 0) return;
  DrawLoaded(li, target, x, y, source, transparent);
}

// The fallback looks the picture up again by id, which works because Use has just loaded it.
void Tgk_CachePicDB::StretchPic(int32_t id, Surface& target, const Rect& dest,
                                const Rect& source, bool transparent) {
  CheckId(id);
  if (id < 0) return;
  const int32_t li = Use(id);
  if (li < 0) return;
  const LoadedPic& r = loaded_[static_cast<size_t>(li)];
  if (!EnsureSurface(li)) {
    uint16_t* bits = target.Lock();
    StretchToLocked(id, bits, target.PitchBytes(), target.Width(), target.Height(), transparent,
                    dest, source);
    target.Unlock();
    return;
  }
  target.StretchBlit(dest, *r.Surf, source, transparent);
}

// Copies from the pool without making a surface, and keeps the pool's pixel format even when the
// display uses 555. The use is counted even if the target has no pixels.
void Tgk_CachePicDB::DrawPicToPic(int32_t id, Tgk_PlainPic& target, int32_t x, int32_t y,
                                  bool transparent) {
  CheckId(id);
  if (id < 0) return;
  const int32_t li = Use(id);
  if (li < 0 || target.Pixels == nullptr) return;
  const LoadedPic& r = loaded_[static_cast<size_t>(li)];
  CopyClipped(li, target.Pixels, target.Pitch, target.Width, target.Height, transparent, x, y,
              Rect{0, 0, r.Width, r.Height}, false);
}

void Tgk_CachePicDB::StretchPicToPic(int32_t id, Tgk_PlainPic& target, const Rect& dest,
                                     const Rect& source, bool transparent) {
  CheckId(id);
  // The order matters: Use indexes by id, so negative ids must be sorted out first, and
  // StretchClipped draws nothing unless Use has loaded the picture.
  if (id < 0 || Use(id) < 0 || target.Pixels == nullptr) return;
  StretchClipped(id, target.Pixels, target.Pitch, target.Width, target.Height, transparent, dest,
                 source, false);
}

void Tgk_CachePicDB::DrawPicRectToPic(int32_t id, Tgk_PlainPic& target, int32_t x, int32_t y,
                                      const Rect& source, bool transparent) {
  CheckId(id);
  if (id < 0) return;
  const int32_t li = Use(id);
  if (li < 0 || target.Pixels == nullptr) return;
  CopyClipped(li, target.Pixels, target.Pitch, target.Width, target.Height, transparent, x, y,
              source, false);
}

void Tgk_CachePicDB::SetDragIcon(int32_t id) {
  CheckId(id);
  if (DragIconSurface == nullptr) return;
  // Plain, not keyed, so pixels of 0 overwrite what the previous icon left there.
  DrawPicRect(id, *DragIconSurface, 0, 0, Rect{0, 0, 36, 36}, false);
}

// Tells cover which screen pixels a keyed draw of this picture fills. The opaque runs are worked
// out once per loaded picture and kept with its record; they are rebuilt after a change of display
// format. A picture that is not loaded adds nothing.
void Tgk_CachePicDB::AddKeyedCover(int32_t id, int32_t x, int32_t y, const Rect& source, ScreenCover& cover) {
  if (id < 0 || id >= kMaxPicIds) return;
  const PicPlace& p = places_[static_cast<size_t>(id)];
  if (p.PoolAddress == PicPlace::kNone) return;
  LoadedPic& r = loaded_[static_cast<size_t>(p.LoadedIndex)];
  const bool to555 = DisplayIs555 != 0;
  // A keyed draw skips the surface's pixels of 0, and the surface holds the
  // pool's pixels in the display's format.
  if (!r.Runs || r.Runs555 != to555) {
    r.Runs = std::make_unique<OpaqueRuns>(OpaqueRuns::Of(PoolPixels(p.PoolAddress), r.Width, r.Height, r.Width, to555));
    r.Runs555 = to555;
  }
  const Rect shown = source.Intersect(Rect{0, 0, r.Width, r.Height});
  if (shown.Empty()) return;
  // When the source is cut at the picture's edge, the screen position moves by the same amount:
  // source.left -5 at x = 20 starts at 25.
  const int64_t left = static_cast<int64_t>(x) + (shown.left - source.left);
  const int64_t top = static_cast<int64_t>(y) + (shown.top - source.top);
  // Positions this far out are dropped, which leaves ample room for the int32 sums below.
  if (left < -(1 << 20) || left > (1 << 20) || top < -(1 << 20) || top > (1 << 20)) return;
  const auto l = static_cast<int32_t>(left), t = static_cast<int32_t>(top);
  cover.AddRuns(*r.Runs, l - shown.left, t - shown.top, Rect{l, t, l + shown.Width(), t + shown.Height()});
}

bool Tgk_CachePicDB::IsOpaqueAt(int32_t id, int32_t x, int32_t y) const {
  return GetPixelAt(id, x, y) != 0;
}

// 0 stands for a transparent pixel, a point outside the picture and a picture not loaded alike, so
// IsOpaqueAt is false for all three.
uint16_t Tgk_CachePicDB::GetPixelAt(int32_t id, int32_t x, int32_t y) const {
  CheckId(id);
  const LoadedPic* r = LoadedOf(id);
  if (r == nullptr || x < 0 || y < 0 || x >= r->Width || y >= r->Height) return 0;
  return PoolPixels(places_[static_cast<size_t>(id)].PoolAddress)[static_cast<size_t>(y) *
                                                                      r->Width + x];
}

// Uses the loaded record or else reads just the header from the archive, leaving the pool and the
// use counts alone. On failure both sizes are 0 and nothing is logged.
bool Tgk_CachePicDB::PicSize(int32_t id, int32_t& width, int32_t& height) const {
  CheckId(id);
  width = height = 0;
  if (const LoadedPic* r = LoadedOf(id)) {
    width = r->Width;
    height = r->Height;
    return true;
  }
  const int a = ArchiveOfId(id);
  if (a < 0) return false;
  uint8_t header[12];
  // Both record kinds start with int32 width and height.
  const int32_t need = (a == kPalette1 || a == kPalette2) ? 8 : 12;
  try {
    if (archives_[a]->ReadAt(id - bases_[a], header, need, 0) != need) return false;
  } catch (const std::exception&) {
    return false;
  }
  const int32_t w = ReadInt32(header);
  const int32_t h = ReadInt32(header + 4);
  if (w < 0 || h < 0) return false;
  // The same size rule as in LoadPic; the palette archives are read for 8 bytes, without a byte
  // count to compare.
  if (need == 12 && ReadInt32(header + 8) != static_cast<int64_t>(w) * h * 2) return false;
  width = w;
  height = h;
  return true;
}

// 0 for a picture whose size cannot be read; the result of PicSize is not passed on.
int32_t Tgk_CachePicDB::PicWidth(int32_t id) const {
  int32_t w = 0, h = 0;
  PicSize(id, w, h);
  return w;
}

int32_t Tgk_CachePicDB::PicHeight(int32_t id) const {
  int32_t w = 0, h = 0;
  PicSize(id, w, h);
  return h;
}

// Copies the decoded screen to raw memory, cut to the target size. Pixels right of or below
// 800x600 are not touched.
void Tgk_CachePicDB::CopyScreen(uint16_t* bits, int32_t pitch, int32_t width,
                                int32_t height) const {
  const Rect c = Rect{0, 0, kScreenWidth, kScreenHeight}.Intersect(Rect{0, 0, width, height});
  if (c.Empty() || bits == nullptr) return;
  auto* rowBase = reinterpret_cast<uint8_t*>(bits);
  const bool to555 = DisplayIs555 != 0;
  for (int32_t row = 0; row < c.Height(); ++row) {
    auto* d = reinterpret_cast<uint16_t*>(rowBase + static_cast<size_t>(row) * pitch);
    if (ScreenPic.Pixels == nullptr) {
      std::fill_n(d, c.Width(), uint16_t{0});
      continue;
    }
    const uint16_t* s = ScreenPic.Pixels + static_cast<size_t>(row) * kScreenWidth;
    if (to555) {
      for (int32_t i = 0; i < c.Width(); ++i) d[i] = To555(s[i]);
    } else {
      std::memcpy(d, s, static_cast<size_t>(c.Width()) * 2);
    }
  }
}

// Shows a full-screen picture at the top left. Decoding happens when the id differs from the last
// one; repeated draws reuse ScreenPic and, outside direct mode, its surface. ScreenUse counts like
// a picture's UseCount.
void Tgk_CachePicDB::DrawScreen(int32_t screenId, Surface& target) {
  if (screenId < 0) return;
  if (screenId == ScreenId) {
    ScreenUse = ScreenUse > 0 ? ScreenUse + 1 : 2;
  } else {
    if (screenBuffer_.empty()) {
      ScreenPic.SetSize(kScreenWidth, kScreenHeight);
      std::fill_n(ScreenPic.Pixels, kScreenWidth * kScreenHeight, 0);
      screenBuffer_.assign(static_cast<size_t>(kScreenWidth) * kScreenHeight * 3, 0);
    }
    const int32_t firstCount = CountOf(screens_[0].get());
    Tgk_MrgFile* archive = screenId < firstCount ? screens_[0].get() : screens_[1].get();
    // With 10 screens in the first archive, id 12 is entry 2 of the second.
    const int32_t index = screenId < firstCount ? screenId : screenId - firstCount;
    if (archive != nullptr) {
      jpeg_.OpenMrgEntry(index, *archive);
    } else {
      jpeg_.OpenBytes(nullptr, 0);  // nothing to show: the buffer keeps its bytes
    }
    jpeg_.DecodeRect(screenBuffer_.data(), screenBuffer_.size(), 0, 0, kScreenWidth,
                     kScreenHeight);
    if (jpeg_.Opened && jpeg_.Channels == 1) {
      // Grey rows are widened to blue-green-red in place, from the end.
      const size_t rowBytes = jpeg_.RowBytes(kScreenWidth);
      // Backwards, because each pixel grows from 1 byte to 3 in the same buffer. With rows of 800
      // bytes, the last pixel goes from offset 479999 to 1439997; going forwards would overwrite
      // grey values not yet read.
      for (int32_t row = kScreenHeight - 1; row >= 0; --row) {
        for (int32_t i = kScreenWidth - 1; i >= 0; --i) {
          const uint8_t g = screenBuffer_[static_cast<size_t>(row) * rowBytes + i];
          uint8_t* d = &screenBuffer_[(static_cast<size_t>(row) * kScreenWidth + i) * 3];
          d[0] = d[1] = d[2] = g;
        }
      }
    }
    ScreenPic.LoadFromBGR24(screenBuffer_.data(), screenBuffer_.size());
    // Set even when the picture could not be opened, so a bad screen is not decoded again on every
    // draw.
    ScreenId = screenId;
    ScreenUse = 2;
    screenNeedsFill_ = true;
    ++ScreenDecodes;
  }
  // Direct mode makes no screen surface and copies the pixels at each draw.
  if (DirectMode) {
    uint16_t* bits = target.Lock();
    CopyScreen(bits, target.PitchBytes(), target.Width(), target.Height());
    target.Unlock();
    return;
  }
  if (!ScreenSurface) {
    // Frees idle surfaces first, but makes the screen surface even if the budget is still
    // exceeded.
    if (SurfaceBytes + static_cast<int64_t>(kScreenSurfaceBytes) > SurfaceBudget) {
      FreeIdleSurfaces();
    }
    ScreenSurface = std::make_unique<Surface>(kScreenWidth, kScreenHeight);
    SurfaceBytes += kScreenSurfaceBytes;
    // A new surface has to be filled even when the screen itself was not decoded anew.
    screenNeedsFill_ = true;
  }
  if (screenNeedsFill_) {
    uint16_t* bits = ScreenSurface->Lock();
    CopyScreen(bits, ScreenSurface->PitchBytes(), kScreenWidth, kScreenHeight);
    ScreenSurface->Unlock();
    screenNeedsFill_ = false;
  }
  target.Blit(0, 0, *ScreenSurface, Rect{0, 0, kScreenWidth, kScreenHeight}, false);
}

// One ageing step for all loaded pictures. Ten uses since loading give a count of 11, which takes
// 12 calls to reach -1. Counts stop there, and the pixels stay in the pool until a load needs the
// space.
void Tgk_CachePicDB::AgePictures() {
  for (int32_t i = 0; i < loadedCount_; ++i) {
    LoadedPic& r = loaded_[static_cast<size_t>(i)];
    if (r.UseCount > -1) --r.UseCount;
  }
  if (ScreenId != -1 && ScreenUse > -1) --ScreenUse;
  // Only the surface goes; ScreenPic and ScreenId stay, so showing the same screen again costs a
  // refill and no decoding.
  if (ScreenSurface && ScreenUse == -1) {
    ScreenSurface.reset();
    SurfaceBytes -= kScreenSurfaceBytes;
  }
}

// Frees the surfaces of pictures with a count of 0 or less, sooner than CompactPool, which waits
// for -1. The pixels stay in the pool, so EnsureSurface can build the surface again without
// reading the archive.
void Tgk_CachePicDB::FreeIdleSurfaces() {
  for (int32_t i = 0; i < loadedCount_; ++i) {
    LoadedPic& r = loaded_[static_cast<size_t>(i)];
    if (r.Surf && r.UseCount <= 0) {
      r.Surf.reset();
      SurfaceBytes -= r.Width * r.Height * 2;
    }
  }
  if (ScreenSurface && ScreenUse <= 0) {
    ScreenSurface.reset();
    SurfaceBytes -= kScreenSurfaceBytes;
  }
}

// Replaces any earlier cache, so pointers to the old one become invalid. If the constructor
// throws, MenuPicCache stays null.
void CreateMenuPicCache(uint8_t memoryClass, uint8_t videoMemoryClass) {
  FreeMenuPicCache();
  // Must come before the constructor, which takes its pool size from this global.
  MenuPicPoolSize = MenuPicPoolSizeFor(memoryClass);
  MenuPicCache = new Tgk_CachePicDB(DataDir + "pic\\menu.mrg");
  const SurfaceBudgetSetting budget = SurfaceBudgetFor(videoMemoryClass);
  MenuPicCache->SurfaceBudget = budget.budget;
  MenuPicCache->DirectMode = budget.directMode;
}

void FreeMenuPicCache() {
  delete MenuPicCache;
  MenuPicCache = nullptr;
}

// Makes the objects before reading any file, so after a false return the pointers are still set,
// with whatever could be loaded. The two archives are read in separate try blocks: one failing
// does not stop the other.
bool LoadMaskPictures() {
  FreeMaskPictures();
  bool ok = true;
  for (auto& pair : LightMaskPics) {
    for (auto& pic : pair) pic = new Tgk_PlainPic;
  }
  BonePic = new Tgk_Mem8bit;
  BonePic->SetTransparent(1);
  BonePicSmall = new Tgk_PlainPic;
  BonePicSmall->SetTransparent(1);
  BonePicSmall->SetSize(480, 54);
  std::fill_n(BonePicSmall->Pixels, 480 * 54, 0);

  try {
    Tgk_MrgFile masks("pic\\mask.mrg");
    for (int i = 0; i < 8; ++i) {
      if (i >= masks.EntryCount()) throw ReadError("missing light mask entry");
      // Entries go in pairs: entry 5 becomes [2][1].
      LightMaskPics[i / 2][i % 2]->LoadFromMrg(masks, i);
    }
  } catch (const std::exception& e) {
    WriteErrorLog(std::string("light masks: ") + e.what());
    ok = false;
  }
  try {
    Tgk_MrgFile fight(DataDir + "FightPic\\FightPic.mrg");
    const int32_t index = IndexIn(&fight, "bone");
    if (index < 0) throw ReadError("no entry bone");
    fight.Seek(index, 0);
    BonePic->LoadFromMrg(fight, index);
  } catch (const std::exception& e) {
    WriteErrorLog(std::string("skeleton picture: ") + e.what());
    ok = false;
  }
  // Three quarters: every fourth row and column of the 640x72 strip is left
  // out. Only what the strip holds is copied.
  for (int32_t r = 0; r < 72 && r < BonePic->Height; ++r) {
    if (r % 4 == 3) continue;
    // Closes the gaps left by the skipped rows: row 4 goes to 3, and row 70, the last one kept, to
    // 70 - 17 = 53, the last of the 54.
    const int32_t tr = r - r / 4;
    const uint16_t* s = BonePic->Pixels + static_cast<size_t>(r) * BonePic->Width;
    uint16_t* d = BonePicSmall->Pixels + static_cast<size_t>(tr) * 480;
    // 160 groups of four columns, of which three are kept: source column 638 (g = 159, k = 2)
    // lands in column 479, the last one. Columns a narrower strip lacks stay 0.
    for (int32_t g = 0; g < 160; ++g) {
      for (int32_t k = 0; k < 3; ++k) {
        if (4 * g + k < BonePic->Width) d[3 * g + k] = s[4 * g + k];
      }
    }
  }
  return ok;
}

// Can be called at any time, also twice: deleting null does nothing, and each pointer is cleared
// after its delete.
void FreeMaskPictures() {
  for (auto& pair : LightMaskPics) {
    for (auto& pic : pair) {
      delete pic;
      pic = nullptr;
    }
  }
  delete BonePic;
  BonePic = nullptr;
  delete BonePicSmall;
  BonePicSmall = nullptr;
}
