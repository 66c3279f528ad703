/*
 * Runs buttons drawn from a strip of frames, where Pressed selects both the frame drawn and the
 * frame tested under the mouse. A press stores the frame time, and Paint later notices that the
 * look is over, so a button that is not painted stays down and takes no new click. Plain, cart and
 * tab buttons call their handlers at the press, the close button when the look ends, and the drag
 * button when the mouse is released. Tab buttons have no timed release and stay down until
 * SetSelected lifts them.
 */
#include "ui/gk_button.h"

#include <utility>

#include "ui/game_tick.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

void PressLook::Press() {
  PressTime = FrameNow;
  Pressed = 1;
}

// True once per press, because Pressed is cleared here. At exactly 250 ms the look still holds; at
// 251 it ends.
bool PressLook::ReleaseDue() {
  if (Pressed == 1 && TicksSince(PressTime) > 250) {
    Pressed = 0;
    return true;
  }
  return false;
}

namespace {

// Whether the mouse lies on an opaque pixel of the frame of a strip.
bool OnFrame(const Tgk_GrBasic& w, int32_t picId, uint8_t frame, int32_t mx, int32_t my) {
  if (picId == -1 || WidgetPics == nullptr) return false;
  const WidgetPoint p = w.ScreenPos();
  const int32_t rx = mx - p.x, ry = my - p.y;
  // This test keeps the lookup inside the frame's own columns. With Width 40 and frame 1, a local
  // x of 5 reads column 45, while a local x of 40 would read the next frame.
  if (rx < 0 || ry < 0 || rx >= w.Width || ry >= w.Height) return false;
  return WidgetPics->IsOpaqueAt(picId, rx + frame * w.Width, ry);
}

void DrawStripFrame(const Tgk_GrBasic& w, Surface& target, int32_t picId, uint8_t frame) {
  if (picId == -1 || WidgetPics == nullptr) return;
  const WidgetPoint p = w.ScreenPos();
  WidgetPics->DrawPicRect(picId, target, p.x, p.y,
                          Rect{frame * w.Width, 0, frame * w.Width + w.Width, w.Height}, true);
}

// Does nothing without a window manager or when the parent is no form, since the cast then gives
// null.
void QueueParentHide(Tgk_GrBasic& w) {
  if (GameMenuHandler == nullptr) return;
  if (auto* form = dynamic_cast<Tgk_Form*>(w.Parent)) GameMenuHandler->QueueHide(form);
}

}  // namespace

Tgk_Button::Tgk_Button(Tgk_GrBasic* parent) : Tgk_GrBasic(parent) {
  PicId = -1;
  Enabled = 1;
  FontColor = 0x0841;
}

void Tgk_Button::SetPicture(std::string_view name) {
  // The name is looked up at once, so WidgetPics must be set before this call. With -1 the button
  // draws no picture and can't be hit by the mouse.
  PicId = WidgetPics != nullptr ? WidgetPics->IndexOfPic(name) : -1;
}

// The place is relative to the parent, as Paint adds only the parent's origin. Bytes are counted,
// not characters: with Left 10, Width 60 and 4 bytes of 8 pixels the caption starts at 10 + 28 / 2
// = 24.
void Tgk_Button::CentreCaption() {
  CaptionY = Top + (Height - LineHeight) / 2;
  CaptionX = Left + (Width - static_cast<int32_t>(Caption.size()) * CellWidth) / 2;
}

void Tgk_Button::SetCaption(std::string_view text) {
  Tgk_GrBasic::SetCaption(text);
  CentreCaption();
}
Tgk_GrBasic* Tgk_Button::SetLeft(int32_t x) { Tgk_GrBasic::SetLeft(x); CentreCaption(); return this; }
Tgk_GrBasic* Tgk_Button::SetTop(int32_t y) { Tgk_GrBasic::SetTop(y); CentreCaption(); return this; }
Tgk_GrBasic* Tgk_Button::SetWidth(int32_t w) { Tgk_GrBasic::SetWidth(w); CentreCaption(); return this; }
Tgk_GrBasic* Tgk_Button::SetHeight(int32_t h) { Tgk_GrBasic::SetHeight(h); CentreCaption(); return this; }
Tgk_GrBasic* Tgk_Button::SetBounds(int32_t l, int32_t t, int32_t w, int32_t h) {
  Tgk_GrBasic::SetBounds(l, t, w, h);
  CentreCaption();
  return this;
}

// The caption is not moved here; the new cell counts at the next CentreCaption, so set the size
// before the caption or the bounds.
void Tgk_Button::SetFontSize(uint8_t size) {
  FontSize = size;
  CellWidth = size == 1 ? 10 : size == 2 ? 12 : 8;
  LineHeight = size == 1 ? 19 : size == 2 ? 24 : 15;
}

namespace {

// A click may free the button with its window (a window no manager holds is
// deleted at once by its close): the handlers and the tag are copied first,
// and nothing of the button is read once the first has run.
void RunClick(const NotifyEvent& click, const TagEvent& tagged, int32_t tag) {
  const NotifyEvent first = click;
  const TagEvent second = tagged;
  if (first) first();
  if (second) second(tag);
}

}  // namespace

void Tgk_Button::MouseDown(uint8_t, int32_t, int32_t) {
  // A button still showing its pressed look ignores the click, which keeps a quick second press
  // from running the handlers twice. Press comes before the handlers because they may free the
  // button.
  if (!Enabled || Pressed) return;
  Press();
  RunClick(OnClick, OnClickTag, Tag);
}

void Tgk_Button::RightMouseDown(uint8_t, int32_t, int32_t) {
  if (Enabled && OnRightClick) OnRightClick();
}

void Tgk_Button::DrawFrame(Surface& target, uint8_t frame) { DrawStripFrame(*this, target, PicId, frame); }

void Tgk_Button::Paint(Surface& target) {
  // The release is handled before the drawing, so this same paint already shows frame 0.
  if (ReleaseDue()) ReleaseAction();
  DrawFrame(target, Pressed);
  if (!Caption.empty()) {
    const WidgetPoint o = ParentOrigin();
    DrawWidgetText(target, {0, o.x + CaptionX, o.y + CaptionY, 0, FontColor, BackColor, Width,
                            LineHeight, Caption, true});
  }
}

bool Tgk_Button::HitTest(int32_t mx, int32_t my) { return OnFrame(*this, PicId, Pressed, mx, my); }

void Tgk_ModalButton::ReleaseAction() { QueueParentHide(*this); }

void Tgk_DoCloseButton::MouseDown(uint8_t, int32_t, int32_t) {
  // Only the look starts here; OnClick waits for the release found by Paint.
  if (Enabled && !Pressed) Press();
}

void Tgk_DoCloseButton::Paint(Surface& target) {
  if (ReleaseDue()) ReleaseAction();
  DrawFrame(target, Pressed);
}

// Called from Paint once per press, so the handler runs while the window is being drawn, more than
// 250 ms after the press.
void Tgk_DoCloseButton::ReleaseAction() {
  QueueParentHide(*this);
  if (OnClick) OnClick();
}

Tgk_DragButton::Tgk_DragButton(Tgk_GrBasic* parent) : Tgk_GrBasic(parent) {
  PicId = -1;
  Enabled = 1;
}

void Tgk_DragButton::MouseDown(uint8_t, int32_t, int32_t) {
  if (Enabled && !Pressed) Press();
}

void Tgk_DragButton::MouseDrag(uint8_t, int32_t x, int32_t y) {
  Dragging = 1;
  // The button's middle follows the pointer: with Width 32, an x of 100 puts Left at 84.
  Left = x - Width / 2;
  Top = y - Height / 2;
}

void Tgk_DragButton::MouseUp(uint8_t, int32_t, int32_t) {
  // The drag ends before the handlers run: either may free the button.
  const bool dragged = Dragging != 0;
  Dragging = 0;
  if (dragged) {
    // A drag without a drop handler ends silently and does not count as a click.
    if (const auto drop = OnDrop) drop(0, GameMenuHandler != nullptr ? GameMenuHandler->Hover() : nullptr);
  } else if (const TagEvent click = OnClick) {
    click(Tag);
  }
}

void Tgk_DragButton::Paint(Surface& target) {
  // The result is dropped because the end of the look triggers nothing; the call is needed to
  // clear Pressed.
  ReleaseDue();
  DrawStripFrame(*this, target, PicId, Pressed);
}

bool Tgk_DragButton::HitTest(int32_t mx, int32_t my) { return OnFrame(*this, PicId, Pressed, mx, my); }

void TMir_CartButton::MouseDown(uint8_t, int32_t, int32_t) {
  if (!Enabled || Pressed) return;
  Press();
  RunClick(OnClick, OnCartClick, Tag);
}

void TMir_CartButton::Paint(Surface& target) {
  ReleaseDue();
  DrawFrame(target, Pressed);
}

void TMir_CartButton::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr) Paint(*h.Target);
  // The caption needs the mouse only inside the rectangle, while the hover also needs an opaque
  // pixel, so the caption can show over a transparent corner.
  if (!ScreenRect().Contains(h.MouseX, h.MouseY)) return;
  if (HitTest(h.MouseX, h.MouseY)) h.SetHover(this);
  if (!Caption.empty() && h.Target != nullptr) {
    const WidgetPoint o = ParentOrigin();
    DrawWidgetText(*h.Target, {0, o.x + CaptionX, o.y + CaptionY + 30, 0, 0x0841, 0xFFE0, 100, 15,
                               Caption, true});
  }
}

void TMir_CartButton::ShowHint(Surface& target) {
  const WidgetPoint p = ScreenPos();
  const int32_t n = static_cast<int32_t>(Hint.size());
  // Each byte takes 8 pixels, with 2 more on either side: 5 bytes give a box 44 wide.
  target.FillRect(Rect{p.x, p.y, p.x + 8 * n + 4, p.y + 19}, 0xFFE0);
  DrawWidgetText(target, {0, p.x + 2, p.y + 2, 0, 0x0841, 0, 8 * n + 4, 19, Hint, true});
}

void Tgk_TabButton::SetSelected(bool flag) {
  Selected = flag ? 1 : 0;
  Pressed = flag ? 1 : 0;
}

void Tgk_TabButton::MouseDown(uint8_t, int32_t x, int32_t y) {
  // The parent receives the tag even when the tab is disabled or already down, and before the
  // handlers run, so they can read it from the parent.
  if (Parent != nullptr) Parent->Tag = Tag;
  if (!Enabled || Pressed == 1) return;
  Pressed = 1;
  PressTime = FrameNow;
  (void)x;
  (void)y;
  RunClick(OnClick, OnClickTag, Tag);
}

void Tgk_TabButton::Paint(Surface& target) {
  // ReleaseDue is not called, so the tab stays down however long ago it was pressed.
  DrawFrame(target, Pressed);
  if (!Caption.empty()) {
    const WidgetPoint o = ParentOrigin();
    DrawWidgetText(target, {FontSize, o.x + CaptionX, o.y + CaptionY, 0, FontColor, BackColor, Width,
                            LineHeight, Caption, true});
  }
}

Tgk_Button* PicButton(Tgk_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h, std::string_view pic,
                      NotifyEvent action) {
  auto* b = new Tgk_Button(parent);
  b->SetBounds(x, y, w, h);
  b->SetPicture(pic);
  b->SetVisible(true);
  // The action runs at the press itself, not at the end of the pressed look.
  b->OnClick = std::move(action);
  return b;
}
