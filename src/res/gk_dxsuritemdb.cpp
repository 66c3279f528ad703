/*
 * Keeps item pictures ready to draw in fixed rings of slots, loading one when no slot holds its
 * item. Drawing goes through IconSlotFor or NamedSlotFor, which return the cached slot or claim
 * another and fill it through FindPicture and ReadSquare. With the atlas an icon lives twice, in
 * its slot and in its atlas square, and LoadIcon keeps the two equal. Item id 0 marks an empty
 * slot. CreateItemIcons sets the ring sizes before the constructor reads them and opens the
 * archives last.
 */
#include "res/gk_dxsuritemdb.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>

#include "platform/data_path.h"
#include "platform/errors.h"
#include "res/blit_kernels.h"
#include "res/drag_icon.h"
#include "res/filelog.h"
#include "res/item_table.h"

// Read only by the constructor here; changing these later does not resize a cache that already
// exists.
int32_t IconSlotCount = 100;
int32_t NamedIconSlotCount = 40;
Tgk_DXSurItemDB* ItemIcons = nullptr;

namespace {

constexpr int32_t kAtlasColumns = 20;

// Pads to five digits, so prefix "bm" and number 42 give "bm00042". A 16-bit number never needs
// more than five digits, so a two-letter prefix fits the buffer with room to spare.
std::string Numbered(const char* prefix, uint16_t number) {
  char text[16];
  std::snprintf(text, sizeof text, "%s%05u", prefix, static_cast<unsigned>(number));
  return text;
}

// Key colour and fill are both 0, so a cleared picture draws as nothing. SetSize comes before the
// fill, which writes size * size pixels.
void MakeKeyed(Tgk_PlainPic& pic, int32_t size) {
  pic.SetTransparent(1);
  pic.SetColorKey(0);
  pic.SetSize(size, size);
  std::fill_n(pic.Pixels, static_cast<size_t>(size) * size, 0);
}

// Copies a whole picture into surface pixels at (x, y), converted when the
// display takes RGB555; the caller makes sure it fits.
void CopyIntoSurface(Surface& surface, int32_t x, int32_t y, const Tgk_MemSur& pic) {
  surface.Lock();
  for (int32_t row = 0; row < pic.Height; ++row) {
    const uint16_t* s = pic.Pixels + static_cast<size_t>(row) * pic.Width;
    uint16_t* d = surface.Row(y + row) + x;
    if (DisplayIs555) {
      for (int32_t i = 0; i < pic.Width; ++i) d[i] = To555(s[i]);
    } else {
      std::memcpy(d, s, static_cast<size_t>(pic.Width) * 2);
    }
  }
  surface.Unlock();
}

}  // namespace

// The sizes go in pairs with the atlas flag: a class of 2 or more takes the default branch, so an
// unexpected high value gets the largest rings.
ItemIconSizes ItemIconSizesFor(uint8_t videoMemoryClass) {
  switch (videoMemoryClass) {
    case 0: return {100, 40, false};
    case 1: return {100, 40, true};
    default: return {200, 80, true};
  }
}

// back is kept as a reference and must outlive this object. The slot arrays are allocated once and
// not resized afterwards, so slot numbers and atlas squares stay matched.
Tgk_DXSurItemDB::Tgk_DXSurItemDB(bool atlas, Surface& back) : back_(back) {
  const int32_t iconCount = std::clamp<int32_t>(IconSlotCount, 1, 1000);
  const int32_t namedCount = std::clamp<int32_t>(NamedIconSlotCount, 1, 1000);
  bigPic_.SetSize(kBigPicSize, kBigPicSize);
  std::fill_n(bigPic_.Pixels, kBigPicSize * kBigPicSize, 0);
  bigSurface_ = std::make_unique<Surface>(kBigPicSize, kBigPicSize);
  bigBuffer_.assign(static_cast<size_t>(kBigPicSize) * kBigPicSize * 3, 0);
  // Rounds up to full rows: 101 icons give (101 + 19) / 20 = 6 rows and so 120 slots, while 100
  // stay 5 rows. Each atlas square then has its slot.
  const int32_t rows = (iconCount + kAtlasColumns - 1) / kAtlasColumns;
  iconCount_ = rows * kAtlasColumns;
  icons_ = std::make_unique<IconSlot[]>(static_cast<size_t>(iconCount_));
  for (int32_t i = 0; i < iconCount_; ++i) MakeKeyed(icons_[i].pic, kIconSize);
  if (atlas) atlas_ = std::make_unique<Surface>(kAtlasColumns * kIconSize, rows * kIconSize);
  namedCount_ = namedCount;
  named_ = std::make_unique<NamedSlot[]>(static_cast<size_t>(namedCount_));
  for (int32_t i = 0; i < namedCount_; ++i) {
    MakeKeyed(named_[i].pic, kIconSize);
    MakeKeyed(named_[i].small, kSmallIconSize);
  }
}

Tgk_DXSurItemDB::~Tgk_DXSurItemDB() = default;

// The array position is the rank FindPicture searches by: 0 for the main archive, 1 for add.mrg, 2
// to 10 for the numbered patches. Slots already filled are not reloaded by this call.
void Tgk_DXSurItemDB::OpenArchives(std::string_view mainArchive) {
  archives_[0] = OpenOptionalArchive(mainArchive, "item picture archive");
  archives_[1] = OpenOptionalArchive("pic\\add.mrg", "item picture archive");
  for (int i = 2; i <= 10; ++i) archives_[i] = OpenOptionalArchive("pic\\add" + std::to_string(i) + ".mrg", "item picture archive");
}

int32_t Tgk_DXSurItemDB::FindPicture(std::string_view name, Tgk_MrgFile** archive) const {
  // Runs from the highest patch down and stops at the first hit. The archive handed out stays
  // owned by archives_.
  for (int i = 10; i >= 0; --i) {
    Tgk_MrgFile* a = archives_[i].get();
    if (a == nullptr) continue;
    const int32_t index = a->IndexOf(name);
    // The name list and the record table of an archive are counted separately, so a name may stand
    // past the last entry. Such a hit is passed over and the search goes on in the lower archives.
    if (index >= 0 && index < a->EntryCount()) {
      if (archive) *archive = a;
      return index;
    }
  }
  if (archive) *archive = nullptr;
  return -1;
}

// pic must already be size x size, since only its pixels are written here. They are cleared first,
// so both failure paths leave an empty picture and a smaller one keeps a transparent rest.
bool Tgk_DXSurItemDB::ReadSquare(const std::string& name, Tgk_PlainPic& pic, int32_t size) {
  std::fill_n(pic.Pixels, static_cast<size_t>(size) * size, 0);
  Tgk_MrgFile* archive = nullptr;
  const int32_t index = FindPicture(name, &archive);
  if (index < 0) return false;
  Tgk_PlainPic read;
  try {
    // A bad record is logged and ends the load; the same name in a lower archive is not tried.
    read.LoadFromMrg(*archive, index);
  } catch (const std::exception& e) {
    WriteErrorLog("item picture " + name + ": " + e.what());
    return false;
  }
  const int32_t w = std::min(read.Width, size);
  const int32_t h = std::min(read.Height, size);
  // The two pictures have different row lengths, so each row is copied by itself. From a picture
  // 40 wide, 36 pixels (72 bytes) of each row go into a 36-wide slot.
  for (int32_t row = 0; row < h; ++row) {
    std::memcpy(pic.Pixels + static_cast<size_t>(row) * size,
                read.Pixels + static_cast<size_t>(row) * read.Width, static_cast<size_t>(w) * 2);
  }
  return true;
}

// Slots run left to right, then down. Slot 45 is column 5 of row 2, which gives the square (180,
// 72) to (216, 108).
Rect Tgk_DXSurItemDB::AtlasSquare(int32_t slot) const {
  const int32_t x = kIconSize * (slot % kAtlasColumns);
  const int32_t y = kIconSize * (slot / kAtlasColumns);
  return Rect{x, y, x + kIconSize, y + kIconSize};
}

void Tgk_DXSurItemDB::LoadIcon(int32_t slot) {
  IconSlot& s = icons_[static_cast<size_t>(slot)];
  uint16_t index = 0;
  const ItemRecord& record = GetItemRecord(s.itemId, index);
  // The result is not needed: on failure the cleared picture is still copied to the atlas below,
  // which wipes the previous item's icon there.
  ReadSquare(Numbered("bm", record.PictureNumber()), s.pic, kIconSize);
  ++IconLoads;
  if (atlas_) {
    const Rect square = AtlasSquare(slot);
    CopyIntoSurface(*atlas_, square.left, square.top, s.pic);
  }
}

// Slots fill from the front and are not emptied again, so the first empty one lies behind all used
// ones. Reaching it proves that the item is not cached.
int32_t Tgk_DXSurItemDB::FindIconSlot(uint16_t itemId) const {
  for (int32_t i = 0; i < iconCount_; ++i) {
    if (icons_[i].itemId == 0 || icons_[i].itemId == itemId) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t Tgk_DXSurItemDB::FindNamedSlot(uint16_t itemId) const {
  for (int32_t i = 0; i < namedCount_; ++i) {
    if (named_[i].itemId == 0 || named_[i].itemId == itemId) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t Tgk_DXSurItemDB::IconSlotFor(uint16_t itemId) {
  int32_t slot = FindIconSlot(itemId);
  // A hit may be the item itself or an empty slot; only a nonzero id means the picture is already
  // loaded.
  if (slot >= 0 && icons_[static_cast<size_t>(slot)].itemId != 0) return slot;
  if (slot >= 0) {
    iconCursor_ = slot;
  } else {
    // With the ring full, the oldest load is replaced first. Filling slot 99 of 100 leaves the
    // cursor at 99, so the next new item goes to (99 + 1) % 100 = 0.
    iconCursor_ = (iconCursor_ + 1) % IconSlots();
    slot = iconCursor_;
  }
  // The id has to be stored before LoadIcon, which looks up the item record from the slot.
  icons_[static_cast<size_t>(slot)].itemId = itemId;
  LoadIcon(slot);
  return slot;
}

void Tgk_DXSurItemDB::DrawIcon(int32_t x, int32_t y, uint16_t itemId, bool transparent) {
  const int32_t slot = IconSlotFor(itemId);
  if (atlas_) {
    back_.Blit(x, y, *atlas_, AtlasSquare(slot), transparent);
  } else {
    const Tgk_PlainPic& pic = icons_[static_cast<size_t>(slot)].pic;
    DrawToSurface(back_, x, y, pic, pic.Bounds(), true);
  }
}

void Tgk_DXSurItemDB::SetDragIcon(uint16_t itemId) {
  const int32_t slot = IconSlotFor(itemId);
  if (DragIconSurface == nullptr) return;
  if (atlas_) {
    DragIconSurface->Blit(0, 0, *atlas_, AtlasSquare(slot), false);
  } else {
    const Tgk_PlainPic& pic = icons_[static_cast<size_t>(slot)].pic;
    DrawToSurface(*DragIconSurface, 0, 0, pic, pic.Bounds(), false);
  }
}

// Returns false before target is touched when no archive has the picture. Uses the shared decoder
// and bigBuffer_, so one decode overwrites the pixels of the one before.
bool Tgk_DXSurItemDB::DecodeBig(uint16_t itemId, Tgk_PlainPic& target) {
  uint16_t index = 0;
  const ItemRecord& record = GetItemRecord(itemId, index);
  Tgk_MrgFile* archive = nullptr;
  const int32_t entry = FindPicture(Numbered("jg", record.PictureNumber()), &archive);
  if (entry < 0) return false;
  jpeg_.OpenMrgEntry(entry, *archive);
  jpeg_.DecodeRect(bigBuffer_.data(), bigBuffer_.size(), 0, 0, kBigPicSize, kBigPicSize);
  ++BigPicDecodes;
  if (jpeg_.Opened && jpeg_.Channels == 1) {
    // Grey rows are widened to blue-green-red in place, from the end.
    const size_t rowBytes = jpeg_.RowBytes(kBigPicSize);
    // Backward order keeps unread grey bytes intact, because each pixel is written at or behind
    // the place it was read from. With rows of 120 bytes the last pixel is read at 14399 and
    // written at 43197 to 43199.
    for (int32_t row = kBigPicSize - 1; row >= 0; --row) {
      for (int32_t i = kBigPicSize - 1; i >= 0; --i) {
        const uint8_t g = bigBuffer_[static_cast<size_t>(row) * rowBytes + i];
        uint8_t* d = &bigBuffer_[(static_cast<size_t>(row) * kBigPicSize + i) * 3];
        d[0] = d[1] = d[2] = g;
      }
    }
  }
  if (target.Width != kBigPicSize || target.Height != kBigPicSize) {
    target.SetSize(kBigPicSize, kBigPicSize);
  }
  target.LoadFromBGR24(bigBuffer_.data(), bigBuffer_.size());
  return true;
}

void Tgk_DXSurItemDB::DrawBigPic(int32_t x, int32_t y, uint16_t itemId) {
  if (itemId != bigPicItem_) {
    // An item without a picture gets a cleared one, remembered under its id like any other, so the
    // archives are not searched again on the next draw.
    if (!DecodeBig(itemId, bigPic_)) {
      std::fill_n(bigPic_.Pixels, kBigPicSize * kBigPicSize, 0);
    }
    CopyIntoSurface(*bigSurface_, 0, 0, bigPic_);
    // Set only after the decode and the copy, so an exception on the way does not mark the old
    // pixels as this item's.
    bigPicItem_ = itemId;
  }
  back_.Blit(x, y, *bigSurface_, bigSurface_->Bounds(), false);
}

void Tgk_DXSurItemDB::LoadBigPic(uint16_t itemId, Tgk_PlainPic& target) {
  // Decodes straight into the caller's picture and leaves bigPicItem_ alone, so the picture
  // DrawBigPic remembers stays valid.
  DecodeBig(itemId, target);
}

void Tgk_DXSurItemDB::DrawPicClipped(int32_t x, int32_t y, const Rect& clip,
                                     const Tgk_MemSur& pic) {
  const Rect part = clip.Intersect(pic.Bounds());
  if (part.Empty()) return;
  // The destination moves with the cut: a clip starting at column 10, drawn at x = 100, begins at
  // 110, so the visible part stays where it would be in the whole picture.
  DrawToSurface(back_, x + part.left, y + part.top, pic, part, true);
}

uint16_t Tgk_DXSurItemDB::IconSlotItem(int32_t slot) const {
  if (slot < 0 || slot >= iconCount_) throw RangeError("icon slot out of range");
  return icons_[static_cast<size_t>(slot)].itemId;
}

const Tgk_PlainPic& Tgk_DXSurItemDB::IconSlotPic(int32_t slot) const {
  if (slot < 0 || slot >= iconCount_) throw RangeError("icon slot out of range");
  return icons_[static_cast<size_t>(slot)].pic;
}

const Tgk_PlainPic& Tgk_DXSurItemDB::NamedSlotPic(int32_t slot, bool small) const {
  if (slot < 0 || slot >= namedCount_) throw RangeError("named icon slot out of range");
  const NamedSlot& s = named_[static_cast<size_t>(slot)];
  return small ? s.small : s.pic;
}

uint8_t Tgk_DXSurItemDB::NamedSlotShadow(int32_t slot) const {
  if (slot < 0 || slot >= namedCount_) throw RangeError("named icon slot out of range");
  return named_[static_cast<size_t>(slot)].shadowState;
}

void Tgk_DXSurItemDB::LoadNamedIcon(int32_t slot) {
  NamedSlot& s = named_[static_cast<size_t>(slot)];
  uint16_t index = 0;
  const ItemRecord& record = GetItemRecord(s.itemId, index);
  ReadSquare(record.PictureName(), s.pic, kIconSize);
  ++NamedIconLoads;
  // Three quarters: every fourth row and column is left out.
  for (int32_t r = 0; r < kSmallIconSize; ++r) {
    // r + r / 3 skips source rows 3, 7 and so on up to 35: r = 2 reads row 2, r = 3 reads row 4
    // and r = 26 reads row 34. The inner loops do the same with columns, nine groups of three out
    // of four.
    const uint16_t* src = s.pic.Pixels + static_cast<size_t>(r + r / 3) * kIconSize;
    uint16_t* dst = s.small.Pixels + static_cast<size_t>(r) * kSmallIconSize;
    for (int32_t g = 0; g < 9; ++g) {
      for (int32_t k = 0; k < 3; ++k) dst[3 * g + k] = src[4 * g + k];
    }
  }
  // The slot may still hold the shadow of its previous item; 0 makes DrawNamedIconShadow build a
  // new one before drawing.
  s.shadowState = 0;
}

// Works as IconSlotFor does, with a ring and cursor of its own. One load fills both picture sizes,
// so the two sizes share a slot.
int32_t Tgk_DXSurItemDB::NamedSlotFor(uint16_t itemId) {
  int32_t slot = FindNamedSlot(itemId);
  if (slot >= 0 && named_[static_cast<size_t>(slot)].itemId != 0) return slot;
  if (slot >= 0) {
    namedCursor_ = slot;
  } else {
    namedCursor_ = (namedCursor_ + 1) % NamedSlots();
    slot = namedCursor_;
  }
  named_[static_cast<size_t>(slot)].itemId = itemId;
  LoadNamedIcon(slot);
  return slot;
}

bool Tgk_DXSurItemDB::DrawNamedIcon(int32_t mouseX, int32_t mouseY, int32_t x, int32_t y,
                                    uint16_t itemId) {
  const Tgk_PlainPic& pic = named_[static_cast<size_t>(NamedSlotFor(itemId))].pic;
  if (FramePic != nullptr) FramePic->Draw(x, y, pic, 1);
  // The mouse position is made relative to the picture and tested against key colour 0. The answer
  // does not depend on FramePic being there.
  return pic.IsPixelColor(mouseX - x, mouseY - y, 0);
}

bool Tgk_DXSurItemDB::DrawSmallNamedIcon(int32_t mouseX, int32_t mouseY, int32_t x, int32_t y,
                                         uint16_t itemId) {
  const Tgk_PlainPic& pic = named_[static_cast<size_t>(NamedSlotFor(itemId))].small;
  if (FramePic != nullptr) FramePic->Draw(x, y, pic, 1);
  return pic.IsPixelColor(mouseX - x, mouseY - y, 0);
}

void Tgk_DXSurItemDB::DrawNamedIconAt(int32_t x, int32_t y, uint16_t itemId) {
  const Tgk_PlainPic& pic = named_[static_cast<size_t>(NamedSlotFor(itemId))].pic;
  // Half of 36 is taken off both ways, so centre (100, 100) puts the top-left corner at (82, 82).
  if (FramePic != nullptr) FramePic->Draw(x - kIconSize / 2, y - kIconSize / 2, pic, 1);
}

void Tgk_DXSurItemDB::DrawNamedIconShadow(uint8_t sizeKind, int32_t x, int32_t y,
                                          uint16_t itemId) {
  if (sizeKind != 1 && sizeKind != 2) return;
  const int32_t slot = FindNamedSlot(itemId);
  if (slot < 0) return;
  NamedSlot& s = named_[static_cast<size_t>(slot)];
  // FindNamedSlot also answers with an empty slot, which has no picture to take a shadow from.
  if (s.itemId == 0) return;
  // A slot has one shadow picture for both sizes, and shadowState tells which size it was made
  // for. Asking for the other size builds it anew.
  if (s.shadowState != sizeKind) {
    if (!s.shadow) {
      s.shadow = std::make_unique<Tgk_PlainPic>();
      s.shadow->SetTransparent(1);
      s.shadow->SetColorKey(0);
    }
    const int32_t size = sizeKind == 1 ? kIconSize : kSmallIconSize;
    s.shadow->SetSize(size, size);
    if (s.shadow->MakeSilhouette(sizeKind == 1 ? s.pic : s.small, *s.shadow)) {
      s.shadowState = sizeKind;
    }
  }
  if (s.shadowState == sizeKind && FramePic != nullptr) FramePic->Draw(x, y, *s.shadow, 1);
}

void CreateItemIcons(uint8_t videoMemoryClass, Surface& back) {
  FreeItemIcons();
  const ItemIconSizes sizes = ItemIconSizesFor(videoMemoryClass);
  IconSlotCount = sizes.iconSlots;
  NamedIconSlotCount = sizes.namedSlots;
  ItemIcons = new Tgk_DXSurItemDB(sizes.atlas, back);
  ItemIcons->OpenArchives(DataDir + "pic\\items.mrg");
}

void FreeItemIcons() {
  delete ItemIcons;
  // Cleared so that a second call deletes nothing and users can test the pointer.
  ItemIcons = nullptr;
}
