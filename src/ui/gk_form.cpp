/*
 * Places a window's children inside its border and title, renders them, tracks the area they cover
 * and reads and writes the window as a layout record. Render only walks the children;
 * RenderSelfAndChildren puts the form's own painting and hover test in front of that walk. Saving
 * and loading must keep the same order of fields, since the record holds nothing but values in
 * sequence. A pop-up is positioned first and then handed to the menu handler, if there is one.
 */
#include "ui/gk_form.h"

#include <algorithm>

#include "platform/errors.h"
#include "ui/gk_editor.h"
#include "ui/gk_label.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_stream.h"

namespace {
const char* const kDefaultFrames[9] = {"brd001", "brd003", "brd005", "brd007", "brd002",
                                       "brd004", "brd006", "brd008", nullptr};
const char* const kFrameSet2[9] = {"brd201", "brd202", "brd203", "brd204", "brd205",
                                   "brd206", "brd207", "brd208", "brd211"};
const char* const kFrameSet3[9] = {"brd301", "brd302", "brd304", "brd303", "brd305",
                                   "brd308", "brd307", "brd306", "brd309"};
}  // namespace

Tgk_Form::Tgk_Form() : Tgk_GrBasic(nullptr) { LoadFrameSet(kDefaultFrames); }

void Tgk_Form::LoadFrameSet(const char* const names[9]) {
  // A null name leaves its slot as it was, so the default set keeps the ninth at -1.
  for (int i = 0; i < 9; ++i)
    if (names[i] != nullptr) FramePics[i] = WidgetPics ? WidgetPics->IndexOfPic(names[i]) : -1;
}
void Tgk_Form::UseBorderSet2() { LoadFrameSet(kFrameSet2); }
void Tgk_Form::UseBorderSet3() { LoadFrameSet(kFrameSet3); }

Tgk_Form* Tgk_Form::SetBorderWidth(int32_t w) {
  BorderWidth = std::max(w, 0);
  return this;
}

WidgetPoint Tgk_Form::GetClientOrigin() const {
  // With Left 100, Top 50, a border of 4 and a title of 20, children start from (104, 74).
  return {Left + BorderWidth, Top + BorderWidth + TitleHeight};
}

Rect Tgk_Form::GetClientRect() const {
  return Rect{Left + BorderWidth, Top + BorderWidth + TitleHeight, Left + Width - BorderWidth,
              Top + Height - BorderWidth};
}

void Tgk_Form::Render(Tgk_MenuHandler& h) {
  for (int32_t i = Children.Count() - 1; i >= 0; --i) {
    if (Tgk_GrBasic* child = Children.Items(i)) child->Render(h);
  }
}

void Tgk_Form::RenderSelfAndChildren(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr) Paint(*h.Target);
  if (HitTest(h.MouseX, h.MouseY)) h.SetHover(this);
  // Qualified, because an override of Render may itself call this helper, and a virtual call would
  // come straight back to it.
  Tgk_Form::Render(h);
}

int32_t Tgk_Form::AddChild(Tgk_GrBasic* child) {
  const int32_t index = Tgk_GrBasic::AddChild(child);
  const Rect r = child->GetBoundsRect();
  // An all-zero rectangle stands for no extent yet. Children at (10, 10, 50, 30) and (40, 5, 90,
  // 20) give (10, 5, 90, 30).
  if (ChildrenExtent == Rect{}) {
    ChildrenExtent = r;
  } else {
    ChildrenExtent = Rect{std::min(ChildrenExtent.left, r.left), std::min(ChildrenExtent.top, r.top),
                          std::max(ChildrenExtent.right, r.right),
                          std::max(ChildrenExtent.bottom, r.bottom)};
  }
  return index;
}

void Tgk_Form::SaveToStream(WidgetStream& s) const {
  Tgk_GrBasic::SaveToStream(s);
  s.WriteI32(ChildCount);
  for (int32_t i = 0; i < Children.Count(); ++i) {
    const Tgk_GrBasic* child = Children.Items(i);
    // Only labels and editors have a kind; any other child is written as a
    // label record, which reads back as a label.
    s.WriteI32(dynamic_cast<const Tgk_Editor*>(child) != nullptr ? 2 : 1);
    child->SaveToStream(s);
  }
}

void Tgk_Form::LoadFromStream(WidgetStream& s) {
  Tgk_GrBasic::LoadFromStream(s);
  int32_t count = s.ReadI32();
  while (count > 0) {
    const int32_t kind = s.ReadI32();
    Tgk_GrBasic* child = nullptr;
    if (kind == 1) {
      child = new Tgk_Label(this);
    } else if (kind == 2) {
      child = new Tgk_Editor(this);
    } else {
      throw ReadError("unknown widget kind in layout record");
    }
    child->LoadFromStream(s);
    --count;
  }
}

void Tgk_PopForm::PopupAt(Tgk_PopForm* pop, int32_t x, int32_t y) {
  if (pop == nullptr) return;
  // A zero in either coordinate keeps both, so (0, 200) leaves the pop-up where it was.
  if (x != 0 && y != 0) {
    pop->Left = x;
    pop->Top = y;
  }
  if (GameMenuHandler != nullptr) GameMenuHandler->SetPopup(pop);
}
