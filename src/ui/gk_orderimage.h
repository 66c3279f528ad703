// An item picture that only shows an item (reward and requirement slots of
// the event windows): PicId is the item id; a press starts no drag.
#pragma once

#include <cstdint>

#include "ui/gk_image.h"

class Tgk_OrderImage : public Tgk_Image {
 public:
  using Tgk_Image::Tgk_Image;
  void SetItem(uint16_t itemId) {
    PicId = itemId;
    Empty = itemId == 0 ? 1 : 0;
  }
  void MouseDown(uint8_t, int32_t, int32_t) override {}
  void MouseUp(uint8_t, int32_t, int32_t) override {}
};
