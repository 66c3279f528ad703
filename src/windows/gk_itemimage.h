// The item slots of the inventory window: Tgk_ItemImage for the twenty
// inventory slots, Tgk_EquipImage for the worn equipment and
// TMir_PocketImage for the waist pack. Each draws the icon of what it shows,
// opens the item pop-up once the mouse has rested on it for more than
// 400 ms (once per hover), and starts drags; the window decides drops.
#pragma once

#include <cstdint>

#include "ui/gk_image.h"

// What an inventory slot shows: the entry's item id, second key, extra byte
// and state; all zero without a parent window.
struct ItemSlotEntry {
  uint16_t ItemId = 0;
  uint16_t SecondKey = 0;
  uint8_t Extra = 0;
  uint8_t State = 0;
};

// The rest rule the three slot kinds share.
struct ItemSlotHover {
  uint8_t Hovering = 0;
  uint32_t HoverStart = 0;
  void Enter();
  void Leave();
  // True once, when the hover has lasted more than 400 ms.
  bool PopupDue();
};

class Tgk_ItemImage : public Tgk_Image, public ItemSlotHover {
 public:
  using Tgk_Image::Tgk_Image;
  uint16_t ShownItemId = 0;
  bool ShowsDragIcon() const override { return true; }
  // The entry tag-th slot of the inventory window shows (tag 0..19).
  ItemSlotEntry GetSlotEntry(int32_t slot) const;
  // The page (1..4) and entry number shown; false without a parent window
  // or for an entry at or past the page length.
  bool ShownEntry(int32_t slot, int& page, int32_t& index) const;
  void Paint(Surface& target) override;
  void MouseEnter(int32_t x, int32_t y) override;
  void MouseLeave(int32_t x, int32_t y) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void DblClick() override;
  // Uses the item shown (see windows/item_use.h).
  void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

class Tgk_EquipImage : public Tgk_Image, public ItemSlotHover {
 public:
  using Tgk_Image::Tgk_Image;
  bool ShowsDragIcon() const override { return true; }
  void Paint(Surface& target) override;
  void MouseEnter(int32_t x, int32_t y) override;
  void MouseLeave(int32_t x, int32_t y) override;
  // Ctrl+press links the worn item into the chat line; a bound summon item
  // sends its summon request.
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void DblClick() override;
  void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

class TMir_PocketImage : public Tgk_Image, public ItemSlotHover {
 public:
  using Tgk_Image::Tgk_Image;
  bool ShowsDragIcon() const override { return true; }
  void Paint(Surface& target) override;
  void MouseEnter(int32_t x, int32_t y) override;
  void MouseLeave(int32_t x, int32_t y) override;
  void DblClick() override;
};
