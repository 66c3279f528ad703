/*
 * Runs two modal pick lists that act on an open composing window, which they look up by mail kind
 * at each use instead of holding a pointer. The opener creates a list, adds it to the window
 * manager and then calls FillList or ShowFor, which set the rows and show it. Clicks go through
 * RowAt to a row and then change the composing window's receivers or memo. Scrolling keeps
 * FirstRow and the thumb's position in step through a pair of inverse formulas. CloseForm resets
 * the composing window's flags and ends in FreeNow, while FreeMailPickLists deletes both lists at
 * once.
 */
#include "features/housing/mail/mail_pick_lists.h"

#include <algorithm>

#include "features/housing/mail/tev_mail.h"
#include "platform/surface.h"
#include "stage/gk_gameset.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_scrollbar.h"
#include "ui/tev_editor.h"
#include "ui/tev_memo.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

Tqel_FriListForm* FriendListWindow = nullptr;
Tqel_MailListForm* ArchiveListWindow = nullptr;
// Filled by a click in the archive list and kept after that list closes; FreeMailPickLists empties
// them.
std::string PickedArchiveTitle;
std::string PickedArchiveText;

namespace {

void DrawPickText(Surface& target, int32_t x, int32_t y, uint16_t colour, uint16_t back, int32_t width,
                  int32_t lineHeight, const std::string& text, int32_t size = 0) {
  DrawWidgetText(target, {size, x, y, 0, colour, back, width, lineHeight, text, true});
}

// The right and bottom edges do not belong to the window: with Left 290 and Width 260, x = 549 is
// inside and x = 550 is not.
bool PickListMouseIn(const Tgk_Form& f, int32_t x, int32_t y) {
  return x >= f.Left && x < f.Left + f.Width && y >= f.Top && y < f.Top + f.Height;
}

}  // namespace

// ---- shared ----

MailPickListBase::MailPickListBase(int32_t upTop, int32_t thumbTop, int32_t trackStart, int32_t trackEnd) {
  SetBounds(290, 85, 260, 350);
  SetBorderWidth(8);
  UseBorderSet2();
  PicId = WidgetPicIndex("add010");
  TrackPicture = WidgetPicIndex("scr004");
  Enabled = 1;
  auto button = [this](int32_t x, int32_t y, const char* pic, NotifyEvent click) {
    auto* b = new Tgk_Button(this);
    b->SetBounds(x, y, 12, 12);
    b->SetPicture(pic);
    b->OnClick = std::move(click);
    b->SetVisible(true);
    b->SetEnabled(true);
    return b;
  };
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(223, 5, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [this] { CloseForm(); };
  ScrollUpButton = button(230, upTop, "scr007", [this] { ScrollUp(); });
  ScrollDownButton = button(230, 318, "scr008", [this] { ScrollDown(); });
  Thumb = new Tgk_ScrollButton(this);
  Thumb->SetBounds(231, thumbTop, 10, 10);
  Thumb->PicId = WidgetPicIndex("scr005");
  Thumb->Orientation = 1;
  Thumb->SetTrackStart(trackStart);
  Thumb->SetTrackEnd(trackEnd);
  // While the thumb is dragged, its position sets the first row; on release the thumb moves to the
  // exact place of that row, because several positions can stand for the same row.
  Thumb->OnMove = [this] { ThumbDrag(); };
  Thumb->OnRelease = [this] { UpdateThumb(); };
  Thumb->SetVisible(true);
  Thumb->SetEnabled(true);
}

// Expects the form to be in the window manager already: FriendsClick and ArchiveClick call AddForm
// before the call that leads here. Without a manager the form is just marked visible.
void MailPickListBase::ShowModal() {
  SetVisible(true);
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->ShowForm(this, true);
  GameMenuHandler->SetFocus(this);
  GameMenuHandler->SetModal(true, this);
}

// Takes the global pointer by reference and empties it before anything else, so a new list can
// take its place at once even though the old one may still wait in the free queue. Without a
// manager the form is deleted right here, so a CloseForm must not touch its members after this
// call; both make it their last statement.
template <class F>
void MailPickListBase::FreeNow(F*& global) {
  F* form = global;
  if (form == nullptr) return;
  global = nullptr;
  if (GameMenuHandler != nullptr) {
    if (GameMenuHandler->ModalForm == form) GameMenuHandler->SetModal(false, form);
    GameMenuHandler->RemoveForm(form);
    GameMenuHandler->Forget(form);
    // Closed from its own button: freed once that press is done.
    GameMenuHandler->QueueFree(form);
    return;
  }
  delete form;
}

void MailPickListBase::ScrollUp() {
  if (FirstRow >= 1) --FirstRow;
  UpdateThumb();
}

void MailPickListBase::ScrollDown() {
  // Stops when the last row is at the bottom: with 20 rows and 12 visible, FirstRow goes no higher
  // than 8. With 12 rows or fewer the limit is zero or negative and nothing scrolls.
  if (FirstRow < RowCount - VisibleRows) ++FirstRow;
  UpdateThumb();
}

// Maps the thumb's place on the track to the first row. In the friend list the track runs from 78
// to 300: with 20 rows and the thumb at 189, FirstRow is 8 * 111 / 222 = 4. The division rounds
// down, so the last position, 8, is reached at the very end of the track.
void MailPickListBase::ThumbDrag() {
  const int32_t span = Thumb->TrackEnd - Thumb->TrackStart;
  if (RowCount <= VisibleRows || span <= 0) return;
  FirstRow = (RowCount - VisibleRows) * (Thumb->Top - Thumb->TrackStart) / span;
}

// The inverse of ThumbDrag: 20 rows with FirstRow 4 put the thumb at 78 + 222 * 4 / 8 = 189. The
// early return also keeps the divisor above zero.
void MailPickListBase::UpdateThumb() {
  if (RowCount <= VisibleRows) {
    Thumb->Top = Thumb->TrackStart;
    return;
  }
  Thumb->Top = Thumb->TrackStart + (Thumb->TrackEnd - Thumb->TrackStart) * FirstRow / (RowCount - VisibleRows);
}

// ---- friends ----

Tqel_FriListForm::Tqel_FriListForm() : MailPickListBase(60, 78, 78, 300) {}

// Takes a copy of the friend names, so row numbers stay valid while the list is open even if the
// settings change. Chosen runs parallel to Names and must keep the same size; without settings
// both are empty.
void Tqel_FriListForm::FillList() {
  Names = GameSettings != nullptr ? GameSettings->FriendNames : std::vector<std::string>();
  Chosen.assign(Names.size(), 0);
  RowCount = static_cast<int32_t>(Names.size());
  // FirstRow is still 0 in a new list, so 5 friends give 5 drawn rows and 20 friends give 12.
  // Scrolling does not need to recount: it moves FirstRow just when there are more than 12 rows,
  // and then 12 remain in view.
  RowsDrawn = RowCount < FirstRow + VisibleRows ? RowCount : VisibleRows;
  ShowModal();
}

// Rows are 21 pixels apart but 16 high for the mouse: Top + 80 to Top + 95 is row 0, Top + 96 to
// Top + 100 hits nothing, and row 1 begins at Top + 101. The result counts drawn rows; callers add
// FirstRow to get the friend.
int32_t Tqel_FriListForm::RowAt(int32_t x, int32_t y) const {
  for (int32_t i = 0; i < RowsDrawn; ++i) {
    const int32_t top = Top + 80 + 21 * i;
    if (x >= Left + 10 && x < Left + 224 && y >= top && y < top + 16) return i;
  }
  return -1;
}

// Steps through the text one name at a time, comparing each piece with its comma, and takes out
// the first match. A last name without a closing comma does not match, because the searched token
// ends in one.
std::string Tqel_FriListForm::RemoveName(const std::string& text, const std::string& name) {
  const std::string token = name + ",";
  size_t start = 0;
  while (start < text.size()) {
    const size_t comma = text.find(',', start);
    const size_t end = comma == std::string::npos ? text.size() : comma + 1;
    if (text.compare(start, end - start, token) == 0) return text.substr(0, start) + text.substr(end);
    start = end;
  }
  return text;
}

void Tqel_FriListForm::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t row = RowAt(x, y);
  if (row < 0) return;
  const int32_t friendIndex = row + FirstRow;
  if (friendIndex < 0 || friendIndex >= static_cast<int32_t>(Names.size())) return;
  const auto k = static_cast<size_t>(friendIndex);
  // Each click flips the choice. Choosing appends the name with its comma at the end of the
  // receivers, so the order is that of the clicks; this comma-closed form is what ReceiversOf
  // later splits.
  Chosen[k] = Chosen[k] != 0 ? 0 : 1;
  if (Chosen[k] != 0)
    MailReceiversText += Names[k] + ",";
  else
    MailReceiversText = RemoveName(MailReceiversText, Names[k]);
  if (TTev_EditMailForm* w = EditMailWindow(MailKind::Ordinary))
    w->ReceiverEditor->SetText(MailReceiversText);
}

// Emptying Names makes the size checks in MouseDown and Render turn down each row from here on.
// When the composing window is the one closing, it has already left its slot, so the lookup finds
// nothing and its editors are not touched.
void Tqel_FriListForm::CloseForm() {
  Names.clear();
  if (TTev_EditMailForm* w = EditMailWindow(MailKind::Ordinary)) {
    w->FriendListOpen = 0;
    // Typing is allowed again when no receiver was picked; with picked names in it the field stays
    // locked.
    w->SetReceiverEditable(w->ReceiverEditor->Text.empty());
  }
  if (FriendListWindow == this) FreeNow(FriendListWindow);
}

void Tqel_FriListForm::Paint(Surface& target) {
  if (PicId >= 0 && WidgetPics != nullptr)
    WidgetPics->DrawPic(PicId, target, Left, Top, true);
  else
    target.FillRect({Left, Top, Left + Width, Top + Height}, 0x2104);
  // The track is drawn in two pieces from one picture: the second starts at Top + 125, just where
  // the 40 rows of the first end (85 + 40).
  if (TrackPicture >= 0 && WidgetPics != nullptr) {
    WidgetPics->DrawPicRect(TrackPicture, target, Left + 239, Top + 85, {0, 0, 10, 40}, true);
    WidgetPics->DrawPicRect(TrackPicture, target, Left + 239, Top + 125, {0, 100, 10, 296}, true);
  }
  DrawPickText(target, Left + 76, Top + 15, 0x07FF, 0, 224, 20, "线上好友", 2);
  DrawPickText(target, Left + 64, Top + 50, 0xFFE0, 0, 32, 20, "姓名");
}

void Tqel_FriListForm::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  if (handler.Target != nullptr) {
    Paint(*handler.Target);
    const int32_t hovered = RowAt(handler.MouseX, handler.MouseY);
    for (int32_t i = 0; i < RowsDrawn; ++i) {
      const auto k = static_cast<size_t>(i + FirstRow);
      // Guards both Names and Chosen, which are indexed with the same k below.
      if (k >= Names.size()) break;
      const bool lit = i == hovered || Chosen[k] != 0;
      DrawPickText(*handler.Target, Left + 18, Top + 80 + 21 * i, lit ? 0xFFE0 : 0xFFFF, 0xF800, 128, 20, Names[k]);
    }
  }
  if (PickListMouseIn(*this, handler.MouseX, handler.MouseY)) handler.SetHover(this);
  Tgk_Form::Render(handler);
}

// ---- archived mails ----

Tqel_MailListForm::Tqel_MailListForm() : MailPickListBase(32, 35, 45, 306) {}

// The composing window's archived titles, texts and count must be filled before this call, as
// ArchiveClick does. Decode yields ten mails at most, fewer than the 12 visible rows, so FirstRow
// stays 0 for such a list and rows index the titles directly.
void Tqel_MailListForm::ShowFor(uint8_t kind) {
  MailKindServed = std::clamp<uint8_t>(kind, 1, 4);
  const TTev_EditMailForm* w = EditMailWindow(static_cast<MailKind>(MailKindServed));
  RowCount = w != nullptr ? w->ArchivedCount : 0;
  // Without a composing window or without mails this is -1, and the row loops do not run.
  LastTitle = RowCount - 1;
  ShowModal();
}

// The clickable width follows the title, 10 pixels per byte counted from Left, with the first 10
// excluded; an empty title cannot be hit. Rows are 20 pixels apart and 18 high, leaving a gap of
// 2.
int32_t Tqel_MailListForm::RowAt(int32_t x, int32_t y) const {
  const TTev_EditMailForm* w = EditMailWindow(static_cast<MailKind>(MailKindServed));
  if (w == nullptr) return -1;
  // The size of the title list is checked again at each call, since the composing window can load
  // its titles anew while this list exists.
  const int32_t last = std::min({LastTitle, 10, static_cast<int32_t>(w->ArchivedTitles.size()) - 1});
  for (int32_t i = 0; i <= last; ++i) {
    const auto length = static_cast<int32_t>(w->ArchivedTitles[static_cast<size_t>(i)].size());
    const int32_t top = Top + 70 + 20 * i;
    if (x >= Left + 10 && x < Left + 10 * length && y >= top && y < top + 18) return i;
  }
  return -1;
}

void Tqel_MailListForm::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t row = RowAt(x, y);
  TTev_EditMailForm* w = EditMailWindow(static_cast<MailKind>(MailKindServed));
  if (row < 0 || w == nullptr) return;
  const auto k = static_cast<size_t>(row);
  PickedArchiveTitle = w->ArchivedTitles[k];
  // A title without a matching text gives an empty text instead of a read past the end.
  PickedArchiveText = k < w->ArchivedTexts.size() ? w->ArchivedTexts[k] : std::string();
  // Replaces the whole memo, including anything typed there; the title editor is left alone.
  if (w->ArchiveListOpen != 0) w->Memo->SetText(PickedArchiveText);
}

// Clearing the flag lets the next ArchiveClick turn it on again. The window is freed last, and
// just when it is the one the global points to.
void Tqel_MailListForm::CloseForm() {
  if (TTev_EditMailForm* w = EditMailWindow(static_cast<MailKind>(MailKindServed))) w->ArchiveListOpen = 0;
  if (ArchiveListWindow == this) FreeNow(ArchiveListWindow);
}

void Tqel_MailListForm::Paint(Surface& target) {
  if (PicId >= 0 && WidgetPics != nullptr)
    WidgetPics->DrawPic(PicId, target, Left, Top, true);
  else
    target.FillRect({Left, Top, Left + Width, Top + Height}, 0x2104);
  if (TrackPicture >= 0 && WidgetPics != nullptr) WidgetPics->DrawPic(TrackPicture, target, Left + 239, Top + 43, true);
  DrawPickText(target, Left + 76, Top + 15, 0x07FF, 0, 224, 20, "存档信件", 2);
}

// The flag in the composing window decides whether the list shows: a second ArchiveClick flips it
// to 0, and the list stops drawing without being freed.
void Tqel_MailListForm::Render(Tgk_MenuHandler& handler) {
  const TTev_EditMailForm* w = EditMailWindow(static_cast<MailKind>(MailKindServed));
  if (!Visible || w == nullptr || w->ArchiveListOpen == 0) return;
  if (handler.Target != nullptr) {
    Paint(*handler.Target);
    const int32_t hovered = RowAt(handler.MouseX, handler.MouseY);
    // Must stay the same limit as in RowAt, so that the rows drawn are the rows that can be
    // clicked.
    const int32_t last = std::min({LastTitle, 10, static_cast<int32_t>(w->ArchivedTitles.size()) - 1});
    for (int32_t i = 0; i <= last; ++i)
      DrawPickText(*handler.Target, Left + 10, Top + 70 + 20 * i, i == hovered ? 0xFFE0 : 0xFFFF, 0, Width, 18,
                   w->ArchivedTitles[static_cast<size_t>(i)]);
  }
  if (PickListMouseIn(*this, handler.MouseX, handler.MouseY)) handler.SetHover(this);
  Tgk_Form::Render(handler);
}

// Deletes immediately, without the free queue, so it must not run from a button of these lists:
// the handler's own form would vanish under it. It skips CloseForm and leaves the composing
// window's flags as they are.
void FreeMailPickLists() {
  for (Tgk_Form* f : {static_cast<Tgk_Form*>(FriendListWindow), static_cast<Tgk_Form*>(ArchiveListWindow)}) {
    if (f == nullptr) continue;
    if (GameMenuHandler != nullptr) {
      if (GameMenuHandler->ModalForm == f) GameMenuHandler->SetModal(false, f);
      GameMenuHandler->RemoveForm(f);
      GameMenuHandler->Forget(f);
    }
    delete f;
  }
  FriendListWindow = nullptr;
  ArchiveListWindow = nullptr;
  PickedArchiveTitle.clear();
  PickedArchiveText.clear();
}
