/*
 * Runs the drag of an item picture: MouseDown raises Dragging and registers the image with the
 * window manager and the cursor, Paint then hands over the icon id instead of drawing, and MouseUp
 * undoes this before telling OnDrop what is hovered.
 */
#include "ui/gk_image.h"

#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"

void Tgk_Image::MouseDown(uint8_t, int32_t, int32_t) {
  if (Empty) return;
  Dragging = 1;
  if (GameMenuHandler != nullptr) GameMenuHandler->Dragged = this;
  if (GameCursor != nullptr) {
    GameCursor->SetHolding(true);
    GameCursor->ShowHeldIcon = 1;
  }
  if (WidgetPics != nullptr) WidgetPics->SetDragIcon(PicId);
  if (OnDragStart) OnDragStart();
}

void Tgk_Image::MouseUp(uint8_t, int32_t, int32_t) {
  // A press on an empty slot starts no drag, so its release must not fire OnDrop.
  if (!Dragging) return;
  Dragging = 0;
  // Cleared only while it still names this image, so another widget's drag is left alone.
  if (GameMenuHandler != nullptr && GameMenuHandler->Dragged == this) GameMenuHandler->Dragged = nullptr;
  if (GameCursor != nullptr) {
    GameCursor->SetHolding(false);
    GameCursor->ShowHeldIcon = 0;
  }
  if (OnDrop) OnDrop(this, GameMenuHandler != nullptr ? GameMenuHandler->Hover() : nullptr);
}

void Tgk_Image::DblClick() {
  if (OnDblClick) OnDblClick(Tag);
}

void Tgk_Image::Paint(Surface& target) {
  if (Empty) return;
  // While dragged the icon follows the mouse instead (the manager draws it).
  if (Dragging) {
    if (GameMenuHandler != nullptr) GameMenuHandler->DragIconId = PicId;
    return;
  }
  if (WidgetPics == nullptr) return;
  const WidgetPoint p = ScreenPos();
  WidgetPics->DrawIcon(target, p.x, p.y, PicId, 0, true);
}

bool Tgk_Image::HitTest(int32_t mx, int32_t my) {
  return !Dragging && ScreenRect().Contains(mx, my);
}
