// An item picture: the drag source of every item, equipment and shortcut
// slot. PicId holds the item id whose icon is shown. A press starts a drag
// (the window manager's Dragged, the cursor holds the item's icon); the
// release drops it on whatever lies under the mouse, never on itself.
#pragma once

#include <cstdint>
#include <functional>

#include "ui/gk_grbasic.h"

class Tgk_Image : public Tgk_GrBasic {
 public:
  explicit Tgk_Image(Tgk_GrBasic* parent = nullptr) : Tgk_GrBasic(parent) {}

  uint8_t Empty = 0;
  uint8_t Dragging = 0;
  NotifyEvent OnDragStart;
  std::function<void(Tgk_Image* image, HoverObject* target)> OnDrop;
  TagEvent OnDblClick;

  Tgk_Image* SetEmpty(bool flag) { Empty = flag ? 1 : 0; return this; }
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void MouseUp(uint8_t shift, int32_t x, int32_t y) override;
  void DblClick() override;
  void Paint(Surface& target) override;
  // The window manager draws the dragged item's icon at the mouse for the
  // inventory, equipment and shortcut images.
  virtual bool ShowsDragIcon() const { return false; }

 protected:
  // Not while dragged, so that the widget under the icon is the drop target.
  bool HitTest(int32_t mx, int32_t my) override;
};
