// The widgets' pictures from the program's caches: interface pictures from
// MenuPicCache, item icons from ItemIcons, the dragged icon through
// DragIconSurface. Installed as WidgetPics when the caches are made.
#pragma once

#include "ui/widget_pics.h"

class MenuPicSource : public WidgetPicSource {
 public:
  int32_t IndexOfPic(std::string_view name) override;
  void DrawPic(int32_t id, Surface& target, int32_t x, int32_t y, bool transparent) override;
  void DrawPicRect(int32_t id, Surface& target, int32_t x, int32_t y, const Rect& srcRect,
                   bool transparent) override;
  bool IsOpaqueAt(int32_t id, int32_t x, int32_t y) override;
  uint16_t GetPixelAt(int32_t id, int32_t x, int32_t y) override;
  Rect PicBounds(int32_t id) override;
  void AddKeyedCover(int32_t id, int32_t x, int32_t y, const Rect& srcRect, ScreenCover& cover) override;
  // ItemIcons draws onto the back surface it was made with.
  void DrawIcon(Surface& target, int32_t x, int32_t y, int32_t itemId, int32_t key,
                bool transparent) override;
  void SetDragIcon(int32_t itemId) override;
  void DrawDragIcon(Surface& target, int32_t x, int32_t y) override;
  void DrawBigPic(Surface& target, int32_t x, int32_t y, int32_t itemId) override;
};

// The program's one source over its caches. The main window points WidgetPics
// at it when the picture cache is made (unless a source is installed already)
// and resets WidgetPics when it closes; it holds no state of its own.
extern MenuPicSource ProgramMenuPics;
