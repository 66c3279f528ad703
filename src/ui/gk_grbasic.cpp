/*
 * Keeps the links of the widget tree and derives from them where a widget lies on the screen, when
 * it is drawn and hovered, and how its layout record is read and written. Positions are stored
 * relative to the parent and turned into screen pixels on demand by walking up the Parent chain,
 * so moving a window carries its contents along without touching them. AddChild and RemoveChild
 * keep Children, ChildCount and the child's Parent in step, and the destructor relies on
 * RemoveChild to shrink the list it is emptying.
 */
#include "ui/gk_grbasic.h"

#include <algorithm>

#include "platform/errors.h"
#include "ui/gk_form.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_stream.h"

Tgk_GrBasic::Tgk_GrBasic(Tgk_GrBasic* parent) {
  if (parent != nullptr) parent->AddChild(this);
}

Tgk_GrBasic::~Tgk_GrBasic() {
  // The children go while this object's list still exists, since each of them calls back into
  // RemoveChild.
  while (Children.Count() > 0) {
    Tgk_GrBasic* child = Children.Items(Children.Count() - 1);
    // The child's destructor removes it from this list.
    delete child;
  }
  if (Parent != nullptr) Parent->RemoveChild(this);
  if (GameMenuHandler != nullptr) GameMenuHandler->Forget(this);
}

void Tgk_GrBasic::SetVisible(bool flag) {
  Visible = flag ? 1 : 0;
  if (!flag) Focused = 0;
  for (int32_t i = 0; i < Children.Count(); ++i) Children.Items(i)->SetVisible(flag);
}

bool Tgk_GrBasic::HitTest(int32_t mx, int32_t my) { return ScreenRect().Contains(mx, my); }

void Tgk_GrBasic::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr) Paint(*h.Target);
  // The hover test runs even when there is no target to paint on.
  if (HitTest(h.MouseX, h.MouseY)) h.SetHover(this);
}

void Tgk_GrBasic::MouseEnter(int32_t x, int32_t y) {
  if (OnMouseEnter) OnMouseEnter(x, y);
}
void Tgk_GrBasic::MouseLeave(int32_t x, int32_t y) {
  if (OnMouseLeave) OnMouseLeave(x, y);
}

void Tgk_GrBasic::SaveToStream(WidgetStream& s) const {
  // The order and widths used here are the record format, and LoadFromStream reads the same
  // sequence: a field added, dropped or moved in one must change in the other, or every later
  // field is misread.
  for (int32_t v : {Tag, Left, Top, Width, Height, CaptionX, CaptionY, CursorMode}) s.WriteI32(v);
  s.WriteBytes(std::string_view(reinterpret_cast<const char*>(Spare), 4));
  s.WriteU16(BackColor);
  s.WriteU16(FontColor);
  s.WriteU16(ThirdColor);
  s.WriteI32(static_cast<int32_t>(Caption.size()));
  s.WriteBytes(Caption);
  s.WriteU8(HintEnabled);
  if (HintEnabled) {
    s.WriteI32(static_cast<int32_t>(Hint.size()));
    s.WriteBytes(Hint);
  }
}

void Tgk_GrBasic::LoadFromStream(WidgetStream& s) {
  Tag = s.ReadI32();
  Left = s.ReadI32();
  Top = s.ReadI32();
  Width = s.ReadI32();
  Height = s.ReadI32();
  CaptionX = s.ReadI32();
  CaptionY = s.ReadI32();
  CursorMode = s.ReadI32();
  const std::string spare = s.ReadBytes(4);
  std::copy(spare.begin(), spare.end(), Spare);
  BackColor = s.ReadU16();
  FontColor = s.ReadU16();
  ThirdColor = s.ReadU16();
  Caption = s.ReadBytes(s.ReadI32());
  HintEnabled = s.ReadU8();
  // With the flag at 0 the record holds neither length nor text, so nothing may be read here, and
  // Hint keeps its former value.
  if (HintEnabled) Hint = s.ReadBytes(s.ReadI32());
}

int32_t Tgk_GrBasic::AddChild(Tgk_GrBasic* child) {
  const int32_t index = Children.Add(child);
  ChildCount = Children.Count();
  child->Parent = this;
  return index;
}

void Tgk_GrBasic::RemoveChild(Tgk_GrBasic* child) {
  const int32_t before = Children.Count();
  Children.Remove(child);
  // A shorter list proves that the child was really here; a widget that belongs to another parent
  // keeps its Parent.
  if (Children.Count() < before) child->Parent = nullptr;
  ChildCount = Children.Count();
}

Tgk_GrBasic* Tgk_GrBasic::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  Left = left;
  Top = top;
  Width = width;
  Height = height;
  return this;
}

bool Tgk_GrBasic::Contains(const HoverObject* widget) const {
  if (widget == nullptr || widget == this) return true;
  for (int32_t i = 0; i < Children.Count(); ++i)
    if (Children.Items(i)->Contains(widget)) return true;
  return false;
}

WidgetPoint Tgk_GrBasic::ParentOrigin() const {
  if (Parent == nullptr) return {};
  if (const auto* form = dynamic_cast<const Tgk_Form*>(Parent)) return form->GetClientOrigin();
  // A widget inside a plain widget: the parent's own screen corner.
  return Parent->ScreenPos();
}

WidgetPoint Tgk_GrBasic::ScreenPos() const {
  const WidgetPoint o = ParentOrigin();
  // A parent origin of (100, 50) with Left 20 and Top 10 gives (120, 60).
  return {o.x + Left, o.y + Top};
}

Rect Tgk_GrBasic::ScreenRect() const {
  const WidgetPoint p = ScreenPos();
  return Rect{p.x, p.y, p.x + Width, p.y + Height};
}

Tgk_GrBasic* Tgk_GrBasic::SetLeft(int32_t x) { Left = std::max(x, 0); return this; }
Tgk_GrBasic* Tgk_GrBasic::SetTop(int32_t y) { Top = std::max(y, 0); return this; }
Tgk_GrBasic* Tgk_GrBasic::SetWidth(int32_t w) { Width = std::max(w, 0); return this; }
Tgk_GrBasic* Tgk_GrBasic::SetHeight(int32_t h) { Height = std::max(h, 0); return this; }

void Tgk_GrBasic::SetFocused(bool flag) {
  Focused = flag ? 1 : 0;
  // Writes the flag directly instead of calling SetFocused, so the clearing does not descend to
  // grandchildren.
  if (!flag)
    for (int32_t i = 0; i < Children.Count(); ++i) Children.Items(i)->Focused = 0;
}

void GetFontCellSize(int32_t size, WidgetPoint& cell) {
  switch (size) {
    case 0: cell = {8, 15}; break;
    case 1: cell = {10, 19}; break;
    case 2: cell = {12, 24}; break;
    default: break;
  }
}
