/*
 * Shows a caption and lines of text on a plain panel that closes on a mouse press. Open and Close
 * add the form to the menu handler and remove it again but do not free it, so it can be opened
 * again.
 */
#include "features/housing/service_text_form.h"

#include "platform/surface.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_text.h"

ServiceTextForm::ServiceTextForm(int32_t left, int32_t top, int32_t width, int32_t height) {
  SetBounds(left, top, width, height);
  Visible = 0;
  Enabled = 1;
}

void ServiceTextForm::Open(bool modal) {
  Visible = 1;
  if (GameMenuHandler == nullptr) return;
  if (!Registered) GameMenuHandler->AddForm(this);
  Registered = true;
  GameMenuHandler->ShowForm(this, true);
  GameMenuHandler->SetFocus(this);
  if (modal) GameMenuHandler->SetModal(true, this);
  Modal = modal;
}

void ServiceTextForm::Close() {
  Visible = 0;
  if (GameMenuHandler != nullptr) {
    if (Modal) GameMenuHandler->SetModal(false, this);
    if (Registered) GameMenuHandler->RemoveForm(this);
  }
  Modal = false;
  Registered = false;
  // Called last, when the flags are already reset, so a callback may open the form again.
  if (OnClosed) OnClosed();
}

void PaintTextPanel(Surface& target, const Tgk_GrBasic& form, const std::string& caption,
                    const std::vector<std::string>& lines) {
  const int32_t left = form.Left, top = form.Top, width = form.Width, height = form.Height;
  target.FillRect(Rect{left, top, left + width, top + height}, 0x2124);
  int32_t y = top + 8;
  if (!caption.empty()) {
    DrawWidgetText(target, {0, left + 10, y, 0, 0xFFE0, 0, width - 20, 18, caption, true});
    y += 24;
  }
  for (const std::string& line : lines) {
    // Stops before a line would cross the lower edge: at height 100 with a caption, lines start at
    // 32, 50 and 68, and 86 + 18 = 104 ends the loop.
    if (y + 18 > top + height) break;
    DrawWidgetText(target, {0, left + 10, y, 0, 0xFFFF, 0, width - 20, 18, line, true});
    y += 18;
  }
}

void ServiceTextForm::Paint(Surface& target) { PaintTextPanel(target, *this, Caption, Lines); }

void ServiceTextForm::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }

void ServiceTextForm::MouseDown(uint8_t, int32_t, int32_t) { Close(); }
