// The widget tree: Tgk_GrBasic is the base of every widget and window of the
// game screen, Tgk_Form the top-level window. Each frame the window manager
// renders every form; rendering paints a widget and, when the mouse lies on
// it, makes it the hovered object, so the last widget drawn under the mouse
// wins. A form renders its children from the last to the first: the first
// child is drawn on top.
//
// Coordinates: Left and Top are relative to the parent's client origin (the
// parent form's position plus its border, plus its title band vertically);
// a widget without a parent is placed in screen pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/surface.h"
#include "res/hover_slot.h"
#include "res/gk_zorderlist.h"

class ScreenCover;
class Tgk_MenuHandler;
class WidgetStream;

struct WidgetPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const WidgetPoint&) const = default;
};

// Widget events: fired only when set.
using MouseEvent = std::function<void(int32_t x, int32_t y)>;
using NotifyEvent = std::function<void()>;
using TagEvent = std::function<void(int32_t tag)>;

class Tgk_GrBasic : public HoverObject {
 public:
  // When a parent is given, it adopts the widget through its AddChild.
  explicit Tgk_GrBasic(Tgk_GrBasic* parent = nullptr);
  // Destroys the children last to first, leaves the parent, and makes the
  // window manager forget every reference it holds to the widget.
  ~Tgk_GrBasic() override;
  Tgk_GrBasic(const Tgk_GrBasic&) = delete;
  Tgk_GrBasic& operator=(const Tgk_GrBasic&) = delete;

  Tgk_GrBasic* Parent = nullptr;
  Tgk_ZOrderList Children;
  int32_t ChildCount = 0;
  int32_t PicId = 0;
  uint8_t Transparent = 0;
  int32_t BorderWidth = 0;
  int32_t Tag = 0;
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  uint16_t BackColor = 0;
  uint16_t FontColor = 0;
  uint8_t Enabled = 0;
  uint8_t HintEnabled = 0;
  uint8_t Visible = 0;
  uint8_t Focused = 0;
  int32_t CursorMode = 0;
  std::string Hint;
  std::string Caption;
  int32_t CaptionX = 0;
  int32_t CaptionY = 0;
  uint16_t ThirdColor = 0;
  uint8_t Spare[4] = {0, 0, 0, 0};  // kept as read from a layout record
  MouseEvent OnMouseEnter;
  MouseEvent OnMouseLeave;

  virtual int32_t GetCursorMode() { return CursorMode; }
  // Stores the flag (false also clears Focused), then passes it to every child.
  virtual void SetVisible(bool flag);
  virtual void SetCursorMode(int32_t mode) { CursorMode = mode; }
  // Draws the widget onto the target at its screen position.
  virtual void Paint(Surface& target) = 0;
  // When visible: Paint, then the hover test (HitTest) against the handler's
  // mouse. Classes with children render them after themselves.
  virtual void Render(Tgk_MenuHandler& handler);
  // Adds to cover the screen pixels that this frame's Render will write
  // whatever lies under them (an opaque background copied first), as it
  // would render now; nothing by default. Never more than Render writes:
  // the light pass leaves these pixels unwritten.
  virtual void AddCover(ScreenCover& /*cover*/) {}
  virtual void ShowHint(Surface& /*target*/) {}
  virtual void MouseEnter(int32_t x, int32_t y);
  virtual void MouseLeave(int32_t x, int32_t y);
  virtual void DblClick() {}
  virtual void MouseDown(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {}
  virtual void MouseUp(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {}
  virtual void RightMouseDown(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {}
  virtual void RightMouseUp(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {}
  virtual void MouseDrag(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {}
  virtual void KeyDown(uint16_t& /*key*/, uint8_t /*shift*/) {}
  virtual void KeyUp(uint16_t& /*key*/, uint8_t /*shift*/) {}
  // Reads and writes the widget's layout record.
  virtual void LoadFromStream(WidgetStream& s);
  virtual void SaveToStream(WidgetStream& s) const;
  // Appends the child, sets its parent; returns its index.
  virtual int32_t AddChild(Tgk_GrBasic* child);
  // Stores the four values as given (negatives kept).
  virtual Tgk_GrBasic* SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);
  // True for this widget, for nullptr, and for anything below it.
  virtual bool Contains(const HoverObject* widget) const;

  void RemoveChild(Tgk_GrBasic* child);
  Rect GetBoundsRect() const { return Rect{Left, Top, Left + Width, Top + Height}; }
  // The parent's client origin, (0, 0) without a parent.
  WidgetPoint ParentOrigin() const;
  // The widget's top-left corner and rectangle on the screen.
  WidgetPoint ScreenPos() const;
  Rect ScreenRect() const;

  virtual Tgk_GrBasic* SetLeft(int32_t x);  // negatives stored as 0
  virtual Tgk_GrBasic* SetTop(int32_t y);
  virtual Tgk_GrBasic* SetWidth(int32_t w);
  virtual Tgk_GrBasic* SetHeight(int32_t h);
  virtual void SetBackColor(uint16_t c) { BackColor = c; }
  virtual void SetFontColor(uint16_t c) { FontColor = c; }
  Tgk_GrBasic* SetEnabled(bool flag) { Enabled = flag ? 1 : 0; return this; }
  void SetHint(std::string_view text) { Hint = text; }
  void SetShowHint(bool flag) { HintEnabled = flag ? 1 : 0; }
  virtual void SetCaption(std::string_view text) { Caption = text; }
  // Stores the flag; false also clears Focused on the direct children.
  void SetFocused(bool flag);

 protected:
  // Whether the point (screen pixels) lies on the widget; the base: inside
  // its screen rectangle.
  virtual bool HitTest(int32_t mouseX, int32_t mouseY);
};

// Receives typed characters when focused (the editors and text boxes).
class TextInputTarget {
 public:
  virtual ~TextInputTarget() = default;
  virtual void CharInput(uint8_t ch) = 0;
};

// Width and line height of a half-width cell: 0 -> 8x15, 1 -> 10x19,
// 2 -> 12x24; any other size leaves the cell unchanged.
void GetFontCellSize(int32_t size, WidgetPoint& cell);
