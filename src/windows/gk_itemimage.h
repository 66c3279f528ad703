// The picture of an inventory slot: an item image whose drag shows the
// item's icon at the mouse. Grown as the inventory window is built.
#pragma once

#include "ui/gk_image.h"

class Tgk_ItemImage : public Tgk_Image {
 public:
  using Tgk_Image::Tgk_Image;
  bool ShowsDragIcon() const override { return true; }
};
