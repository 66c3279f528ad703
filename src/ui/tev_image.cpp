/*
 * Draws one interface picture at the widget's screen position.
 */
#include "ui/tev_image.h"

#include "ui/widget_pics.h"

void TTev_Image::Paint(Surface& target) {
  if (WidgetPics == nullptr) return;
  const WidgetPoint p = ScreenPos();
  WidgetPics->DrawPic(PicId, target, p.x, p.y, false);
}
