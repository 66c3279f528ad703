// A picture of the mail windows: it draws the interface picture PicId (not
// an item icon), opaque, whether or not it is empty; dragging is Tgk_Image's.
#pragma once

#include "ui/gk_image.h"

class TTev_Image : public Tgk_Image {
 public:
  using Tgk_Image::Tgk_Image;
  void Paint(Surface& target) override;
};
