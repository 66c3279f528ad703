// The object under the mouse in the current frame. The hover-test draws of the
// pictures store their owner here on a hit and never clear it; at the start of
// every drawn frame the window manager compares it with the previous frame's,
// moves it aside and clears it, so the last hit of the frame's drawing decides.
// The owner is a widget or a world object; whatever is stored here is a
// HoverObject (converted to void* by the picture draws), so that the window
// manager can tell widgets from world objects.
#pragma once

class HoverObject;

struct HoverSlot {
  void* hovered = nullptr;
  // The hovered object of the frame before (the window manager's PrevHover),
  // which the next frame tells that the mouse left it. It lives here, beside
  // the hovered one, so that an object freed in between (a table game's
  // button whose click ended the game) is forgotten by both.
  HoverObject* previous = nullptr;
};

// The window manager's hovered-object field until the window manager owns it.
extern HoverSlot GameHover;

// The base of everything that can lie under the mouse. An object that goes
// away while it is the hovered one leaves the slot empty, so that nothing
// is sent to it (a window manager forgets it too, but an object may be
// hovered while no manager is installed).
class HoverObject {
 public:
  virtual ~HoverObject() {
    if (GameHover.hovered == static_cast<void*>(this)) GameHover.hovered = nullptr;
    if (GameHover.previous == this) GameHover.previous = nullptr;
  }
  // The cursor lets go of the object it carries without a button release
  // (a map object dragged by the mouse ends its drag here).
  virtual void ReleaseHeld() {}
};
