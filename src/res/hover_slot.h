// The object under the mouse in the current frame. The hover-test draws of the
// pictures store their owner here on a hit and never clear it; at the start of
// every drawn frame the window manager compares it with the previous frame's,
// moves it aside and clears it, so the last hit of the frame's drawing decides.
// The owner is a widget or a world object; whatever is stored here is a
// HoverObject (converted to void* by the picture draws), so that the window
// manager can tell widgets from world objects.
#pragma once

// The base of everything that can lie under the mouse.
class HoverObject {
 public:
  virtual ~HoverObject() = default;
};

struct HoverSlot {
  void* hovered = nullptr;
};

// The window manager's hovered-object field until the window manager owns it.
extern HoverSlot GameHover;
