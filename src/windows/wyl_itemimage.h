// An item picture of the mall and game windows: PicId holds an item id (0:
// none; the image is then locked: no icon, no drag). A press only fires
// OnPress; resting on it more than 400 ms opens the item information pop-up
// (kind 0 without price, kind 2 with Price); kind 23 draws no icon.
#pragma once

#include <cstdint>

#include "ui/gk_image.h"

class TWyl_ItemImage : public Tgk_Image {
 public:
  explicit TWyl_ItemImage(Tgk_GrBasic* parent = nullptr);

  uint16_t SlotWord = 0;
  uint8_t SlotByte = 0;
  uint8_t Kind = 0;
  int32_t Price = 0;
  uint8_t Hovering = 0;
  uint32_t HoverSince = 0;
  TagEvent OnPress;
  TagEvent OnRightPress;

  void SetItem(int32_t itemId, uint16_t slotWord, uint8_t slotByte, uint8_t kind, int32_t price);
  void MouseEnter(int32_t x, int32_t y) override;
  void MouseLeave(int32_t x, int32_t y) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
};
