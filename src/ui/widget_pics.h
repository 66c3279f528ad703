// How widgets draw their pictures: through the interface picture cache by
// picture id, and item icons by item id. Widgets look a picture up by name
// once, when they are set up, and keep its id; an id of -1 (or below 0)
// draws nothing and is nowhere opaque.
//
// The picture source is an interface so that the widgets can be pointed at
// the program's picture cache, and tests at pictures made in memory.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/surface.h"
#include "res/gk_memsur.h"
#include "res/screen_cover.h"

class WidgetPicSource {
 public:
  virtual ~WidgetPicSource() = default;
  // The picture id of a name, or -1 when the name is empty or unknown.
  virtual int32_t IndexOfPic(std::string_view name) = 0;
  // Draws the whole picture (or the part srcRect of it) with its top-left
  // corner at (x, y); with transparent set, colour 0 is not drawn.
  virtual void DrawPic(int32_t id, Surface& target, int32_t x, int32_t y, bool transparent) = 0;
  virtual void DrawPicRect(int32_t id, Surface& target, int32_t x, int32_t y, const Rect& srcRect,
                           bool transparent) = 0;
  // True when the picture's pixel at (x, y) is not 0; false for a negative id
  // or a point outside the picture.
  virtual bool IsOpaqueAt(int32_t id, int32_t x, int32_t y) = 0;
  // The picture's RGB565 pixel at (x, y); 0 outside it or for an unknown id.
  virtual uint16_t GetPixelAt(int32_t id, int32_t x, int32_t y) = 0;
  // The picture's size; (0, 0) for an unknown id.
  virtual Rect PicBounds(int32_t id) = 0;
  // Adds to cover the pixels that DrawPicRect(id, back, x, y, srcRect, true)
  // onto the back surface writes whatever lies under them, as far as the
  // source knows them without loading; nothing by default.
  virtual void AddKeyedCover(int32_t /*id*/, int32_t /*x*/, int32_t /*y*/, const Rect& /*srcRect*/,
                             ScreenCover& /*cover*/) {}

  // Item icons (36 x 36).
  virtual void DrawIcon(Surface& target, int32_t x, int32_t y, int32_t itemId, int32_t key,
                        bool transparent) = 0;
  // Prepares the icon of the item being dragged, and draws that icon.
  virtual void SetDragIcon(int32_t itemId) = 0;
  virtual void DrawDragIcon(Surface& target, int32_t x, int32_t y) = 0;
  // The item's large (120 x 120) picture, opaque; nothing by default.
  virtual void DrawBigPic(Surface& /*target*/, int32_t /*x*/, int32_t /*y*/, int32_t /*itemId*/) {}
};

// A source rectangle holding any picture whole.
inline constexpr Rect kWholePicture{0, 0, 1 << 24, 1 << 24};

// The source the widgets draw through; nullptr draws nothing.
extern WidgetPicSource* WidgetPics;

// The index of the named widget picture; -1 when it is absent or no source
// is installed.
inline int32_t WidgetPicIndex(std::string_view key) {
  return WidgetPics != nullptr ? WidgetPics->IndexOfPic(key) : -1;
}

// A button's picture is a strip of frames side by side (normal, pressed,
// ...). A window that draws a button's face itself shows its first frame,
// width x height, with colour 0 left out; the whole strip would show the
// button twice.
inline void DrawButtonFace(Surface& target, std::string_view key, int32_t x, int32_t y, int32_t width,
                           int32_t height) {
  const int32_t id = WidgetPicIndex(key);
  if (id >= 0) WidgetPics->DrawPicRect(id, target, x, y, Rect{0, 0, width, height}, true);
}

// Named pictures held in memory; item icons are pictures named "item<id>".
class MemoryPicSource : public WidgetPicSource {
 public:
  // Adds a picture (width x height RGB565 pixels, row by row); returns its id.
  int32_t Add(std::string name, int32_t width, int32_t height, const std::vector<uint16_t>& pixels);

  int32_t IndexOfPic(std::string_view name) override;
  void DrawPic(int32_t id, Surface& target, int32_t x, int32_t y, bool transparent) override;
  void DrawPicRect(int32_t id, Surface& target, int32_t x, int32_t y, const Rect& srcRect,
                   bool transparent) override;
  bool IsOpaqueAt(int32_t id, int32_t x, int32_t y) override;
  uint16_t GetPixelAt(int32_t id, int32_t x, int32_t y) override;
  Rect PicBounds(int32_t id) override;
  void AddKeyedCover(int32_t id, int32_t x, int32_t y, const Rect& srcRect, ScreenCover& cover) override;
  void DrawIcon(Surface& target, int32_t x, int32_t y, int32_t itemId, int32_t key,
                bool transparent) override;
  void SetDragIcon(int32_t itemId) override { dragIcon_ = itemId; }
  void DrawDragIcon(Surface& target, int32_t x, int32_t y) override;
  // Large pictures are pictures named "big<id>".
  void DrawBigPic(Surface& target, int32_t x, int32_t y, int32_t itemId) override;

  int32_t DragIcon() const { return dragIcon_; }

 private:
  const Tgk_PlainPic* Pic(int32_t id) const;
  std::vector<std::unique_ptr<Tgk_PlainPic>> pics_;
  std::vector<std::unique_ptr<OpaqueRuns>> runs_;
  std::map<std::string, int32_t, std::less<>> names_;
  int32_t dragIcon_ = 0;
};
