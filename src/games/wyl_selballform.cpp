/*
 * Shows a modal list of the twelve zodiac signs and sends the chosen one to the server, on top of
 * a small base class for windows that close after a delay. RequestClose only notes the time; the
 * frame's Render later runs CloseAction, which takes the window down. Confirm, the close button
 * and Cancel all go through that path. ZodiacChooser points to the open window and keeps a second
 * from opening.
 */
#include "games/wyl_selballform.h"

#include <algorithm>

#include "games/wyl_ballform.h"
#include "net/gk_commute.h"
#include "res/frame_now.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

TWyl_SelBallForm* ZodiacChooser = nullptr;

// ---- the delayed close ------------------------------------------------------

void TWyl_CloseForm::RequestClose() {
  // A further request during the delay sets the mark anew and so starts the wait over.
  Closing = 1;
  CloseMark = FrameNow;
}

void TWyl_CloseForm::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  RenderSelfAndChildren(handler);
  RunDueClose();
}

// Must be the last thing a Render does, as the action may free the window. Closing is cleared
// first so that the action runs once, and the function is copied because freeing the window
// destroys CloseAction while it would still be running.
void TWyl_CloseForm::RunDueClose() {
  if (Closing == 0 || FrameNow - CloseMark <= CloseDelayMs || !CloseAction) return;
  Closing = 0;
  // The action may free the window: nothing of it is touched afterwards.
  const std::function<void()> action = CloseAction;
  action();
}

// ---- the sign chooser -------------------------------------------------------

namespace {

constexpr int32_t kSignRows = 12;
constexpr int32_t kRowsShown = 8;

Tgk_Button* ChooserButton(TWyl_SelBallForm* form, int32_t x, int32_t y, int32_t w, int32_t h, const char* picture) {
  auto* b = new Tgk_Button(form);
  b->SetBounds(x, y, w, h);
  b->SetPicture(picture);
  return b;
}

}  // namespace

TWyl_SelBallForm::TWyl_SelBallForm() {
  SetBounds(280, 50, 300, 400);
  PicId = WidgetPicIndex("ash004");
  Scroller = std::make_unique<TWyl_Scroll2>(this, 1);
  Scroller->SetLayout(260, 70, 12, 265);
  CloseButton = ChooserButton(this, 276, 6, 16, 16, "cls002");
  CloseButton->OnClick = [this] { RequestClose(); };
  OkButton = ChooserButton(this, 97, 350, 48, 20, "org007");
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = ChooserButton(this, 155, 350, 48, 20, "org008");
  CancelButton->OnClick = [this] { RequestClose(); };
  CloseAction = [this] {
    // Cleared first, so that a new chooser can be opened while this one still waits to be freed.
    // With a window manager the freeing is queued, since this runs inside the window's own Render.
    if (ZodiacChooser == this) ZodiacChooser = nullptr;
    if (GameMenuHandler == nullptr) {
      delete this;
      return;
    }
    GameMenuHandler->SetModal(false, this);
    GameMenuHandler->ShowForm(this, false);
    GameMenuHandler->QueueFree(this);
  };
  SetVisible(false);
}

TWyl_SelBallForm::~TWyl_SelBallForm() {
  if (ZodiacChooser == this) ZodiacChooser = nullptr;
}

void TWyl_SelBallForm::Show() {
  Scroller->SetPageSize(kRowsShown);
  // With eight of twelve rows in view the list can scroll by four.
  Scroller->SetMax(kSignRows - kRowsShown);
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->ShowForm(this, true);
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  } else {
    SetVisible(true);
  }
}

void TWyl_SelBallForm::Confirm() {
  // Once a close is pending, a second click sends no second choice, and neither does OK after
  // Cancel.
  if (Closing != 0) return;
  // Signs are sent as 1..12, and 0 means none was chosen: row 4 goes out as 5.
  const int row = SelectedRow >= 0 && SelectedRow < kSignRows ? SelectedRow + 1 : 0;
  if (GameLink != nullptr)
    GameLink->QueueMessage(std::string{static_cast<char>(49), static_cast<char>(192), '\x01', static_cast<char>(row)});
  RequestClose();
}

// Gives the row under a point, or -1. Rows are 30 high from 85 below the top; with First at 2, a
// point 150 below the top is in the third visible row, which is row 4.
int32_t TWyl_SelBallForm::RowAt(int32_t x, int32_t y) const {
  const int32_t first = std::max(0, Scroller->First);
  for (int32_t i = first; i <= std::min(Scroller->Last, kSignRows - 1); ++i) {
    const int32_t k = i - first;
    if (x >= Left + 70 && x < Left + 214 && y >= Top + 85 + 30 * k && y < Top + 115 + 30 * k) return i;
  }
  return -1;
}

void TWyl_SelBallForm::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(PicId, target, Left, Top, true);
  Scroller->DrawTrack(target);
  DrawWidgetText(target, {2, Left + 102, Top + 37, 0, 0x07FF, 0, 120, 30, "请选生肖", true});
}

void TWyl_SelBallForm::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  // Found afresh each frame, so the highlight also follows when the list scrolls under a resting
  // mouse.
  HoveredRow = RowAt(handler.MouseX, handler.MouseY);
  RenderSelfAndChildren(handler);
  if (handler.Target != nullptr) {
    const int32_t first = std::max(0, Scroller->First);
    for (int32_t i = first; i <= std::min(Scroller->Last, kSignRows - 1); ++i) {
      const int32_t k = i - first;
      const bool hovered = i == HoveredRow;
      // Hovering takes precedence over the red of the selected row.
      const int32_t colour = hovered ? 0x001F : i == SelectedRow ? 0xF800 : 0x001F;
      DrawWidgetText(*handler.Target, {2, Left + 70, Top + 85 + 30 * k, 0, colour, hovered ? 0xF800 : 0, 144, 30,
                                       ZodiacSigns[i], !hovered});
    }
  }
  RunDueClose();
}

void TWyl_SelBallForm::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  TWyl_CloseForm::MouseDown(shift, x, y);
  const int32_t row = RowAt(x, y);
  // A press outside the rows keeps the earlier choice.
  if (row >= 0) SelectedRow = row;
}

void OpenZodiacChooser() {
  if (ZodiacChooser != nullptr) return;
  ZodiacChooser = new TWyl_SelBallForm();
  // The window is registered before Show asks the manager to show, focus and make it modal.
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(ZodiacChooser);
  ZodiacChooser->Show();
}
