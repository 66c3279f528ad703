// Top-level windows. A form's children are placed from its client origin
// (its position plus its border, plus its title band vertically); it renders
// its children from the last to the first, so the first child is drawn on
// top. Pop-up forms close when the next press lands outside them.
#pragma once

#include <cstdint>

#include "ui/gk_grbasic.h"

class Tgk_Form : public Tgk_GrBasic {
 public:
  Tgk_Form();

  int32_t TitleHeight = 0;
  Rect ChildrenExtent{};
  int32_t FramePics[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};

  virtual WidgetPoint GetClientOrigin() const;
  virtual Rect GetClientRect() const;
  virtual void UpdateScroll() {}

  void Paint(Surface& /*target*/) override {}
  // Renders the children, last to first; no painting or hover of its own.
  void Render(Tgk_MenuHandler& handler) override;
  int32_t AddChild(Tgk_GrBasic* child) override;
  // The widget record, the child count and, per child, its kind (1 label,
  // 2 editor) and record. Loading a kind other than 1 or 2 raises ReadError.
  void LoadFromStream(WidgetStream& s) override;
  void SaveToStream(WidgetStream& s) const override;

  Tgk_Form* SetBorderWidth(int32_t w);
  void UseBorderSet2();
  void UseBorderSet3();

  // When this form is the modal window and another one becomes modal: the
  // shared dialogs close themselves and answer their callback with cancel.
  // Other windows are simply replaced.
  virtual void ModalReplaced() {}

 protected:
  // Renders Paint and the hover test when visible, then the children: the
  // Render of windows that are drawn and hit themselves.
  void RenderSelfAndChildren(Tgk_MenuHandler& handler);
  void LoadFrameSet(const char* const names[9]);
};

// A pop-up window: it closes when the next press lands outside it.
class Tgk_PopForm : public Tgk_Form {
 public:
  // Moves to (x, y) when both are non-zero, then becomes the window
  // manager's open pop-up, which shows it.
  static void PopupAt(Tgk_PopForm* pop, int32_t x, int32_t y);
};
