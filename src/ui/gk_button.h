// Picture buttons. A button's picture is a horizontal strip of frames, each
// Width x Height: frame 0 normal, frame 1 pressed. A press shows the pressed
// frame until the first Paint more than 250 ms later, whatever the mouse
// does, and presses meanwhile are ignored; that Paint runs the class's
// release action. A button is hovered only on an opaque pixel of its frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "ui/gk_grbasic.h"

// The press look shared by the buttons.
struct PressLook {
  uint8_t Pressed = 0;
  uint32_t PressTime = 0;
  // Pressed := 1 and PressTime := now.
  void Press();
  // True (and Pressed := 0) when the press is more than 250 ms old.
  bool ReleaseDue();
};

class Tgk_Button : public Tgk_GrBasic, public PressLook {
 public:
  explicit Tgk_Button(Tgk_GrBasic* parent = nullptr);

  uint8_t FontSize = 0;
  int32_t CellWidth = 8;
  int32_t LineHeight = 15;
  NotifyEvent OnClick;
  TagEvent OnClickTag;
  NotifyEvent OnRightClick;

  // Looks the picture strip up by name (-1 when unknown).
  void SetPicture(std::string_view name);
  void SetCaption(std::string_view text) override;
  Tgk_GrBasic* SetLeft(int32_t x) override;
  Tgk_GrBasic* SetTop(int32_t y) override;
  Tgk_GrBasic* SetWidth(int32_t w) override;
  Tgk_GrBasic* SetHeight(int32_t h) override;
  Tgk_GrBasic* SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  void SetFontSize(uint8_t size);
  // CaptionX, CaptionY := the centred caption place, relative to the
  // parent's client origin.
  void CentreCaption();

  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;

 protected:
  bool HitTest(int32_t mx, int32_t my) override;
  virtual void ReleaseAction() {}
  void DrawFrame(Surface& target, uint8_t frame);
};

// An OK or Cancel button of a dialog: its release action queues its parent
// form for hiding, so the dialog disappears 250 ms after the press.
class Tgk_ModalButton : public Tgk_Button {
 public:
  using Tgk_Button::Tgk_Button;

 protected:
  void ReleaseAction() override;
};

// Presses without an event; at the release it queues its parent for hiding
// and then fires OnClick. Draws its frame only.
class Tgk_DoCloseButton : public Tgk_Button {
 public:
  using Tgk_Button::Tgk_Button;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;

 protected:
  void ReleaseAction() override;
};

// A button that can be dragged: it follows the mouse centred while the left
// button holds it, and a release after a move is a drop.
class Tgk_DragButton : public Tgk_GrBasic, public PressLook {
 public:
  explicit Tgk_DragButton(Tgk_GrBasic* parent = nullptr);

  uint8_t Dragging = 0;
  TagEvent OnClick;
  std::function<void(uint8_t button, HoverObject* target)> OnDrop;

  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void MouseDrag(uint8_t shift, int32_t x, int32_t y) override;
  void MouseUp(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;

 protected:
  bool HitTest(int32_t mx, int32_t my) override;
};

class TMir_CartButton : public Tgk_Button {
 public:
  using Tgk_Button::Tgk_Button;
  TagEvent OnCartClick;

  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
  // Also draws the caption under the button while the mouse is over it.
  void Render(Tgk_MenuHandler& handler) override;
  void ShowHint(Surface& target) override;
};

// A tab: frame 0 unselected, frame 1 selected. A press writes the tab's tag
// into its parent's tag; the tab stays selected until SetSelected(false).
class Tgk_TabButton : public Tgk_Button {
 public:
  using Tgk_Button::Tgk_Button;
  uint8_t Selected = 0;

  void SetSelected(bool flag);
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
};

// A shown picture button of the parent at a client position, w x h, with the
// picture strip `pic`, running `action` when pressed.
Tgk_Button* PicButton(Tgk_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h, std::string_view pic,
                      NotifyEvent action = {});
