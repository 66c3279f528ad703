/*
 * Passes picture requests on to the program's picture and icon caches, looking at the cache
 * pointers on each call. Without a cache, or with a negative id, drawing does nothing and the
 * queries answer 0, false or an empty rectangle. A widget can therefore keep the -1 of a failed
 * IndexOfPic as its picture number and still draw with it.
 */
#include "ui/menu_pic_source.h"

#include "res/drag_icon.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_dxsuritemdb.h"

MenuPicSource ProgramMenuPics;

int32_t MenuPicSource::IndexOfPic(std::string_view name) {
  return MenuPicCache != nullptr ? MenuPicCache->IndexOfPic(name) : -1;
}

void MenuPicSource::DrawPic(int32_t id, Surface& target, int32_t x, int32_t y, bool transparent) {
  if (MenuPicCache != nullptr && id >= 0) MenuPicCache->DrawPic(id, target, x, y, transparent);
}

void MenuPicSource::DrawPicRect(int32_t id, Surface& target, int32_t x, int32_t y, const Rect& srcRect,
                                bool transparent) {
  if (MenuPicCache != nullptr && id >= 0) MenuPicCache->DrawPicRect(id, target, x, y, srcRect, transparent);
}

bool MenuPicSource::IsOpaqueAt(int32_t id, int32_t x, int32_t y) {
  return MenuPicCache != nullptr && id >= 0 && MenuPicCache->IsOpaqueAt(id, x, y);
}

uint16_t MenuPicSource::GetPixelAt(int32_t id, int32_t x, int32_t y) {
  return MenuPicCache != nullptr && id >= 0 ? MenuPicCache->GetPixelAt(id, x, y) : 0;
}

Rect MenuPicSource::PicBounds(int32_t id) {
  if (MenuPicCache == nullptr || id < 0) return {};
  return Rect{0, 0, MenuPicCache->PicWidth(id), MenuPicCache->PicHeight(id)};
}

void MenuPicSource::AddKeyedCover(int32_t id, int32_t x, int32_t y, const Rect& srcRect, ScreenCover& cover) {
  if (MenuPicCache != nullptr && id >= 0) MenuPicCache->AddKeyedCover(id, x, y, srcRect, cover);
}

// The range is checked before the cast to 16 bits, which would otherwise wrap: 65537 would draw
// item 1.
void MenuPicSource::DrawIcon(Surface&, int32_t x, int32_t y, int32_t itemId, int32_t, bool transparent) {
  if (ItemIcons != nullptr && itemId > 0 && itemId <= 0xFFFF)
    ItemIcons->DrawIcon(x, y, static_cast<uint16_t>(itemId), transparent);
}

void MenuPicSource::DrawBigPic(Surface&, int32_t x, int32_t y, int32_t itemId) {
  if (ItemIcons != nullptr && itemId > 0 && itemId <= 0xFFFF) ItemIcons->DrawBigPic(x, y, static_cast<uint16_t>(itemId));
}

// An id outside 1..65535 leaves the current drag icon as it is.
void MenuPicSource::SetDragIcon(int32_t itemId) {
  if (ItemIcons != nullptr && itemId > 0 && itemId <= 0xFFFF) ItemIcons->SetDragIcon(static_cast<uint16_t>(itemId));
}

// The leading :: picks the free function; without it the name would find this method and call
// itself without end.
void MenuPicSource::DrawDragIcon(Surface& target, int32_t x, int32_t y) { ::DrawDragIcon(target, x, y); }
