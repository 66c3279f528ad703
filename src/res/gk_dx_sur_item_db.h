// The item picture cache: 36x36 item icons in a ring of slots (and, when the
// video memory allows, on one shared atlas surface), the icon being dragged,
// the 120x120 item picture of information windows, and the map pictures of
// items lying on the ground with their shadows. Its single instance is
// ItemIcons, made for the game stage.
//
// Pictures are found through the item table: the picture number names the
// icon "bm%05d" (a plain picture record) and the big picture "jg%05d" (a
// JPEG); the record's picture name names the map picture (a plain picture
// record). They are looked up in the patch archives "pic\add10.mrg" down to
// "pic\add2.mrg", then "pic\add.mrg", then the main archive: a higher patch
// overrides a lower one. A picture larger than its slot is cut to it.
//
// A slot or the big picture whose picture is missing or unreadable is
// cleared (drawn as nothing) rather than left with the previous item's
// pixels. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/surface.h"
#include "res/gk_file.h"
#include "res/ijl_jpg_to_bmp.h"
#include "res/mem_sur.h"

// Ring sizes, set before ItemIcons is made.
extern int32_t IconSlotCount;       // 100 or 200
extern int32_t NamedIconSlotCount;  // 40 or 80

struct ItemIconSizes {
  int32_t iconSlots;
  int32_t namedSlots;
  bool atlas;
};
// Class 0: 100 and 40 without atlas; 1: 100 and 40 with; 2 (and above): 200
// and 80 with.
ItemIconSizes ItemIconSizesFor(uint8_t videoMemoryClass);

class Tgk_DXSurItemDB {
 public:
  static constexpr int32_t kIconSize = 36;
  static constexpr int32_t kSmallIconSize = 27;
  static constexpr int32_t kBigPicSize = 120;

  // Slots from IconSlotCount and NamedIconSlotCount (clamped to 1..1000 and
  // the icon count rounded up to a whole atlas row of 20), all empty. Draws
  // go to back. No archive is open until OpenArchives.
  Tgk_DXSurItemDB(bool atlas, Surface& back);
  ~Tgk_DXSurItemDB();
  Tgk_DXSurItemDB(const Tgk_DXSurItemDB&) = delete;
  Tgk_DXSurItemDB& operator=(const Tgk_DXSurItemDB&) = delete;

  // Opens the main archive from the given name, then the patch archives
  // under DataDir. A missing or damaged archive holds no pictures.
  void OpenArchives(std::string_view mainArchive);
  // The entry index of a picture name and its archive; -1 when none holds it.
  int32_t FindPicture(std::string_view name, Tgk_MrgFile** archive) const;

  // The icon at (x, y) on the back surface. With the atlas a cleared
  // transparent flag draws key-colour pixels as black; without it the icon is
  // always colour-keyed.
  void DrawIcon(int32_t x, int32_t y, uint16_t itemId, bool transparent);
  // The icon into the top-left square of DragIconSurface, opaque.
  void SetDragIcon(uint16_t itemId);
  // The 120x120 picture opaque at (x, y); decoded only when another item's
  // picture than the last is asked for.
  void DrawBigPic(int32_t x, int32_t y, uint16_t itemId);
  // Decodes the item's 120x120 picture into target (sized 120x120); target
  // stays unchanged when the item has none.
  void LoadBigPic(uint16_t itemId, Tgk_PlainPic& target);
  // The picture at (x, y), keyed, only its part inside clip (picture
  // coordinates), clipped to the back surface.
  void DrawPicClipped(int32_t x, int32_t y, const Rect& clip, const Tgk_MemSur& pic);

  // Map pictures into FramePic, keyed. The first two answer whether the
  // mouse misses the picture: true outside it or on a transparent pixel.
  bool DrawNamedIcon(int32_t mouseX, int32_t mouseY, int32_t x, int32_t y, uint16_t itemId);
  bool DrawSmallNamedIcon(int32_t mouseX, int32_t mouseY, int32_t x, int32_t y,
                          uint16_t itemId);
  // The 36x36 map picture centred at (x, y).
  void DrawNamedIconAt(int32_t x, int32_t y, uint16_t itemId);
  // The dark checkered shadow of the map picture at (x, y); size kind 1 for
  // the 36x36 picture, 2 for the 27x27 one. Nothing for an item without a
  // slot (the shadow never loads a picture).
  void DrawNamedIconShadow(uint8_t sizeKind, int32_t x, int32_t y, uint16_t itemId);

  // The first slot holding the item or empty; -1 when every slot holds
  // another item.
  int32_t FindIconSlot(uint16_t itemId) const;
  int32_t FindNamedSlot(uint16_t itemId) const;

  // Inspection.
  // Slot numbers outside the rings throw RangeError.
  int32_t IconSlots() const { return iconCount_; }
  int32_t NamedSlots() const { return namedCount_; }
  uint16_t IconSlotItem(int32_t slot) const;
  const Tgk_PlainPic& IconSlotPic(int32_t slot) const;
  const Tgk_PlainPic& NamedSlotPic(int32_t slot, bool small) const;
  uint8_t NamedSlotShadow(int32_t slot) const;
  const Surface* Atlas() const { return atlas_.get(); }
  uint16_t BigPicItem() const { return bigPicItem_; }
  const Tgk_PlainPic& BigPic() const { return bigPic_; }
  // How many icon and named-icon loads and big-picture decodes were made.
  int32_t IconLoads = 0;
  int32_t NamedIconLoads = 0;
  int32_t BigPicDecodes = 0;

 private:
  struct IconSlot {
    uint16_t itemId = 0;
    Tgk_PlainPic pic;
  };
  struct NamedSlot {
    uint16_t itemId = 0;
    Tgk_PlainPic pic;
    Tgk_PlainPic small;
    uint8_t shadowState = 0;
    std::unique_ptr<Tgk_PlainPic> shadow;
  };

  int32_t IconSlotFor(uint16_t itemId);
  int32_t NamedSlotFor(uint16_t itemId);
  void LoadIcon(int32_t slot);
  void LoadNamedIcon(int32_t slot);
  // Reads a plain picture record into a cleared size x size picture; false
  // (picture left cleared) when the name is missing or the record bad.
  bool ReadSquare(const std::string& name, Tgk_PlainPic& pic, int32_t size);
  bool DecodeBig(uint16_t itemId, Tgk_PlainPic& target);
  Rect AtlasSquare(int32_t slot) const;

  Surface& back_;
  std::array<std::unique_ptr<Tgk_MrgFile>, 11> archives_;
  TIJL_JpgToBmp jpeg_;
  std::vector<uint8_t> bigBuffer_;
  Tgk_PlainPic bigPic_;
  std::unique_ptr<Surface> bigSurface_;
  uint16_t bigPicItem_ = 0;
  std::unique_ptr<IconSlot[]> icons_;
  int32_t iconCount_ = 0;
  int32_t iconCursor_ = 0;
  std::unique_ptr<Surface> atlas_;
  std::unique_ptr<NamedSlot[]> named_;
  int32_t namedCount_ = 0;
  int32_t namedCursor_ = 0;
};

extern Tgk_DXSurItemDB* ItemIcons;

// What the stage machine does on entering the game stage (and after each
// re-initialisation of the surfaces in it): sets the ring sizes from the
// video memory class, makes ItemIcons drawing to back and opens its archives
// from DataDir + "pic\items.mrg". An old ItemIcons is freed first.
void CreateItemIcons(uint8_t videoMemoryClass, Surface& back);
void FreeItemIcons();
