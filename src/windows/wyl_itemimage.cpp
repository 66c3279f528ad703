/*
 * Times how long the mouse rests on an item picture and opens the item information from Paint, so
 * the pop-up depends on the picture being painted again while the mouse stays. MouseEnter notes
 * the start, and MouseLeave stops the timing and clears the pop-up.
 */
#include "windows/wyl_itemimage.h"

#include "ui/game_tick.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_iteminfoform.h"

TWyl_ItemImage::TWyl_ItemImage(Tgk_GrBasic* parent) : Tgk_Image(parent) {
  PicId = 0;
  SetEmpty(true);
}

void TWyl_ItemImage::SetItem(int32_t itemId, uint16_t slotWord, uint8_t slotByte, uint8_t kind, int32_t price) {
  PicId = itemId;
  SlotWord = slotWord;
  SlotByte = slotByte;
  Kind = kind;
  Price = price;
  SetEmpty(itemId == 0);
}

void TWyl_ItemImage::MouseEnter(int32_t x, int32_t y) {
  Tgk_Image::MouseEnter(x, y);
  if (!Hovering) {
    Hovering = 1;
    HoverSince = FrameNow;
  }
}

void TWyl_ItemImage::MouseLeave(int32_t x, int32_t y) {
  Tgk_Image::MouseLeave(x, y);
  Hovering = 0;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetPopup(nullptr);
}

void TWyl_ItemImage::MouseDown(uint8_t, int32_t, int32_t) {
  if (OnPress) OnPress(Tag);
}

void TWyl_ItemImage::RightMouseDown(uint8_t, int32_t, int32_t) {
  if (OnRightPress) OnRightPress(Tag);
}

void TWyl_ItemImage::Paint(Surface& target) {
  if (Kind != 23) Tgk_Image::Paint(target);
  // Exactly 400 is not yet enough. Hovering is cleared before the pop-up opens, so one rest opens
  // it once and later paints do not repeat it.
  if (PicId != 0 && Hovering && TicksSince(HoverSince) > 400) {
    Hovering = 0;
    if (ItemInfoPopup == nullptr) return;
    if (Kind == 0) ItemInfoPopup->ShowItemInfo(PicId, SlotWord, SlotByte, Left, Top, -1);
    if (Kind == 2) ItemInfoPopup->ShowItemInfo(PicId, SlotWord, SlotByte, Left, Top, Price);
  }
}
