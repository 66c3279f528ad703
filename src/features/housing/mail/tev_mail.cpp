/*
 * Holds received mails, shows them in a list window and a reading window, and writes new ones in
 * composing windows, one slot per mail kind. Server payloads are cut into entries by the holders;
 * the windows read those holders, and the reply buttons carry sender and title over to a composing
 * window. SendMail checks the typed text, archives the mail, builds the body and sends it by a
 * route that depends on the kind. Windows are reached through globals that are emptied as soon as
 * a window closes, while the object itself is freed later through the window manager.
 * FreeMailObjects tears everything down at once.
 */
#include "features/housing/mail/tev_mail.h"

#include <algorithm>

#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/housing/mail/mail_archive.h"
#include "features/housing/mail/mail_pick_lists.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "requests/gk_msgsender.h"
#include "res/text_gate.h"
#include "stage/gk_stagectrl.h"
#include "text/character_form.h"
#include "text/gbbig5_convert.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_label.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_scrollbar.h"
#include "ui/tev_editor.h"
#include "ui/tev_image.h"
#include "ui/tev_listbox.h"
#include "ui/tev_memo.h"
#include "ui/widget_pics.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"

TTev_Mail* MailListHolder = nullptr;
TTev_Mail* MailReadHolder = nullptr;
TTev_ListMailForm* ListMailWindow = nullptr;
TTev_ReadMailForm* ReadMailWindow = nullptr;
std::array<TTev_EditMailForm*, 5> EditMailWindows{};
// The receivers picked in the friend list, each name followed by a comma. It mirrors the receiver
// field and is emptied on sending and on closing a composing window.
std::string MailReceiversText;

namespace {

constexpr const char* kMailConfessionTitle = "情人节告白信";
constexpr const char* kMailConfessionReplyTitle = "Re:情人节告白信";
// 3 bytes for "Re:" plus the 12 title bytes that the reading window compares; both numbers must
// change together with the title.
constexpr size_t kMailConfessionReplyBytes = 15;
constexpr uint16_t kMailConfessionItem = 37280;
// The least money for a first confession, checked in SendMail: exactly 100000 is enough, 99999 is
// refused.
constexpr uint32_t kMailConfessionMoney = 100000;

void MailNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

Tgk_BirdButton* MailBird() { return ControlBar != nullptr ? ControlBar->Bird : nullptr; }

void SetMailBirdState(uint8_t state) {
  if (Tgk_BirdButton* bird = MailBird()) bird->ClickState = state;
}

std::string MailPicPair(const char* traditional, const char* simplified) {
  return IsSimplifiedChinese(0) ? simplified : traditional;
}

// Counts bytes, not characters; a string shorter than n comes back whole.
std::string MailPrefix(const std::string& s, size_t n) { return s.substr(0, std::min(n, s.size())); }

Tgk_Button* MakeMailButton(Tgk_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h, const std::string& pic,
                       NotifyEvent click, int32_t textColour = -1) {
  auto* b = new Tgk_Button(parent);
  b->SetBounds(x, y, w, h);
  b->SetPicture(pic);
  // Colours are 16-bit values, so the negative default can mean that the button keeps its own
  // colour.
  if (textColour >= 0) b->SetFontColor(static_cast<uint16_t>(textColour));
  b->OnClick = std::move(click);
  b->SetVisible(true);
  b->SetEnabled(true);
  return b;
}

Tgk_ScrollButton* MakeMailThumb(Tgk_GrBasic* parent, int32_t x, int32_t y, int32_t size, const char* pic, int32_t start,
                            int32_t end) {
  auto* t = new Tgk_ScrollButton(parent);
  t->SetBounds(x, y, size, size);
  t->PicId = WidgetPicIndex(pic);
  t->Orientation = 1;
  t->SetTrackStart(start);
  t->SetTrackEnd(end);
  t->SetVisible(true);
  t->SetEnabled(true);
  return t;
}

Tgk_Label* MakeMailLabel(Tgk_GrBasic* parent, int32_t x, int32_t y, uint16_t text, uint16_t back) {
  auto* l = new Tgk_Label(parent);
  l->MoveTo(x, y);
  l->SetFontColor(text);
  l->SetBackColor(back);
  l->Transparent = 1;
  l->SetVisible(true);
  return l;
}

void ShowMailForm(Tgk_Form* form) {
  form->SetVisible(true);
  if (GameMenuHandler == nullptr) return;
  // A composing window can be shown again while it is still open; the test keeps it from being
  // added to the manager twice.
  if (GameMenuHandler->Forms.IndexOf(form) < 0) GameMenuHandler->AddForm(form);
  GameMenuHandler->ShowForm(form, true);
}

void MailFocus(Tgk_GrBasic* widget) {
  if (GameMenuHandler != nullptr && widget != nullptr) GameMenuHandler->SetFocus(widget);
}

// A window closed from its own button is freed once the frame's input is
// done; without a window manager at once.
template <class F>
void QueueMailFormFree(F* form) {
  if (form == nullptr) return;
  if (GameMenuHandler == nullptr) {
    delete form;
    return;
  }
  // Modal mode has to end before the form goes, or input would stay bound to a window that no
  // longer shows.
  if (GameMenuHandler->ModalForm == form) GameMenuHandler->SetModal(false, form);
  // A form the manager does not list is forgotten and deleted on the spot. A caller must therefore
  // treat its own object as gone after this call; the CloseForm methods make it their last step.
  if (GameMenuHandler->Forms.IndexOf(form) < 0) {
    GameMenuHandler->Forget(form);
    delete form;
    return;
  }
  // Hidden right away, because the object lives on until the queue is worked off.
  GameMenuHandler->ShowForm(form, false);
  GameMenuHandler->QueueFree(form);
}

// Frees without waiting and empties the caller's slot through the reference. It suits teardown and
// replacing a window, not a click handler of the form itself, whose object would disappear while
// it runs.
template <class F>
void FreeMailFormNow(F*& form) {
  if (form == nullptr) return;
  if (GameMenuHandler != nullptr) {
    if (GameMenuHandler->ModalForm == form) GameMenuHandler->SetModal(false, form);
    GameMenuHandler->RemoveForm(form);
    GameMenuHandler->Forget(form);
  }
  delete form;
  form = nullptr;
}

// Memo scrolling, shared by the reading and the composing window: the
// thumb's top follows the first visible line.
void MemoScrollUp(TTev_Memo& memo) {
  if (memo.FirstLine <= 0) return;
  --memo.FirstLine;
  ++memo.CaretRow;
}

void MemoScrollDown(TTev_Memo& memo) {
  const auto lines = static_cast<int32_t>(memo.Lines.size());
  // The last line stops at the bottom of the memo; a text that fits does not scroll.
  if (memo.FirstLine >= lines - memo.VisibleRows) return;
  ++memo.FirstLine;
  --memo.CaretRow;
}

void MemoThumbDrag(TTev_Memo& memo, const Tgk_ScrollButton& thumb) {
  const auto lines = static_cast<int32_t>(memo.Lines.size());
  const int32_t span = thumb.TrackEnd - thumb.TrackStart;
  if (lines <= memo.VisibleRows || span <= 0) {
    memo.FirstLine = 0;
    return;
  }
  // With the track from 111 to 233, 20 lines more than fit and the thumb at 172, the first line is
  // 61 * 20 / 122 = 10.
  const int32_t first = (thumb.Top - thumb.TrackStart) * (lines - memo.VisibleRows) / span;
  memo.CaretRow += memo.FirstLine - first;
  memo.FirstLine = first;
}

// allLinesFitStays: the reading window leaves the thumb where it is.
void MemoUpdateThumb(const TTev_Memo& memo, Tgk_ScrollButton& thumb, bool allLinesFitStays) {
  const auto lines = static_cast<int32_t>(memo.Lines.size());
  // Besides handling a short text, this keeps the divisor below from being zero.
  if (memo.VisibleRows >= lines) {
    if (!allLinesFitStays) thumb.Top = thumb.TrackStart;
    return;
  }
  thumb.Top = thumb.TrackStart + (thumb.TrackEnd - thumb.TrackStart) * memo.FirstLine / (lines - memo.VisibleRows);
}

bool MailOwnName(std::string& name) {
  if (MapCharacters == nullptr) return false;
  name = MapCharacters->OwnCharacter().GetName();
  return true;
}

int32_t MailOwnCharacterId() { return OwnRole != nullptr ? OwnRole->Id : 0; }

// A reply to a confessor whose published letter named the own character is
// free.
bool ConfessionBoardMatches(const std::string& confessor) {
  std::string own;
  if (GameStage == nullptr || !MailOwnName(own)) return false;
  for (const std::string& r : GameStage->ConfessionRanking) {
    // The test below reads byte 281, so a record needs at least 282 bytes; shorter ones are passed
    // over.
    if (r.size() < 282) continue;
    if (Tgk_StageCtrl::ConfessionField(r, 8, 8) == confessor && Tgk_StageCtrl::ConfessionField(r, 272, 8) == own && r[281] != 0) return true;
  }
  return false;
}

}  // namespace

// ---- the holder ----

void TTev_Mail::Clear() {
  Senders.clear();
  Titles.clear();
  Texts.clear();
  ReadBytes.clear();
  Count = 0;
}

// Takes one entry off the front of the payload, so a caller can repeat it until it returns false
// on an empty payload. An entry is a length byte n, n bytes of sender, the read byte and
// kTitleBytes of title: with n = 4 the read byte is at 5 and the title starts at 6. Texts gets no
// entry here, which is why Delete checks the length of each list.
bool TTev_Mail::AddListEntry(std::string& payload) {
  // An entry cut short is kept with what could be read (a missing read byte
  // reads as 0), so the list still shows what arrived.
  if (payload.empty()) return false;
  const size_t n = static_cast<uint8_t>(payload[0]);
  const std::string sender = payload.substr(1, n);
  const auto read = payload.size() > n + 1 ? static_cast<uint8_t>(payload[n + 1]) : uint8_t{0};
  // One unread mail is enough to set the bird's flag to 0, the same value FillList gives it for an
  // unread row.
  if (read == 0)
    if (Tgk_BirdButton* bird = MailBird()) bird->LetterFlag = 0;
  const std::string title = payload.size() > n + 2 ? payload.substr(n + 2, kTitleBytes) : std::string();
  Senders.push_back(sender);
  Titles.push_back(title);
  ReadBytes.push_back(read);
  ++Count;
  // The entry may be cut short, so the length to erase is capped; the payload is then empty and
  // the next call ends the loop.
  payload.erase(0, std::min(payload.size(), n + 2 + kTitleBytes));
  return true;
}

// Takes one full mail off the payload: n, the sender, a length L, then L bytes that hold title and
// text together. With n = 4 and L = 50 the record is 56 bytes long, the title starts at 6 and the
// text is the L - kTitleBytes bytes behind it. Nothing is stored or erased when it returns false.
bool TTev_Mail::AddReadEntry(std::string& payload) {
  if (payload.empty()) return false;
  const size_t n = static_cast<uint8_t>(payload[0]);
  // Makes sure that the length byte behind the sender exists before it is read.
  if (payload.size() < n + 2) return false;
  const std::string sender = payload.substr(1, n);
  const size_t length = static_cast<uint8_t>(payload[n + 1]);
  // A mail shorter than its record (n + L + 2 bytes) is not read: half a
  // mail is not shown as if it were the whole.
  if (payload.size() < n + 2 + length) return false;
  const std::string title = payload.substr(n + 2, kTitleBytes);
  const std::string text =
      length > kTitleBytes && payload.size() > n + 2 + kTitleBytes ? payload.substr(n + 2 + kTitleBytes, length - kTitleBytes)
                                                                   : std::string();
  Senders.push_back(sender);
  Titles.push_back(title);
  Texts.push_back(text);
  ++Count;
  payload.erase(0, std::min(payload.size(), n + 2 + length));
  // Updates sender and title of a reading window that is already open; the mail's text is not
  // passed on here.
  if (ReadMailWindow != nullptr) ReadMailWindow->ShowHeader(sender, title);
  return true;
}

// The lists can differ in length, since list entries bring no text and read entries no read byte.
// Each one is checked on its own, and Count drops once per mail.
void TTev_Mail::Delete(int32_t i) {
  if (i < 0 || i >= Count) return;
  const auto at = static_cast<size_t>(i);
  auto drop = [at](auto& list) {
    if (at < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
  };
  drop(Senders);
  drop(Titles);
  drop(Texts);
  drop(ReadBytes);
  --Count;
}

// Creates the holder on first use and leaves it in the slot. The two global holders are deleted in
// FreeMailObjects, and a later call makes a new one.
TTev_Mail* GetMailHolder(TTev_Mail*& slot) {
  if (slot == nullptr) slot = new TTev_Mail();
  return slot;
}

// ---- the list window ----

TTev_ListMailForm::TTev_ListMailForm() {
  SetBounds(300, 60, 323, 186);
  SetBorderWidth(0);
  PicId = WidgetPicIndex(MailPicPair("bok015", "bok015s"));
  Enabled = 1;
  TotalLabel = MakeMailLabel(this, 77, 29, 0xF800, 0);
  UnreadLabel = MakeMailLabel(this, 77, 59, 0xF800, 0);
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(375, 20, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [this] { CloseForm(); };
  ReplyButton = MakeMailButton(this, 109, 315, 48, 20, MailPicPair("bok009", "bok009s"), [this] { ReplyClick(); });
  DeleteButton = MakeMailButton(this, 180, 315, 48, 20, MailPicPair("bok010", "bok010s"), [this] { DeleteClick(); });
  NewMailButton = MakeMailButton(this, 251, 315, 48, 20, MailPicPair("bok011", "bok011s"), [this] { NewMailClick(); });
  MailList = new TTev_ListBox(this);
  MailList->SetAutoGrow(false);
  MailList->SetBounds(39, 116, 323, 186);
  MailList->SetFontColor(0xFFFF);
  MailList->ShownCount = VisibleRows;
  MailList->SetVisible(true);
  ScrollUpButton = MakeMailButton(this, 362, 113, 12, 12, "bok003", [this] { ScrollUp(); });
  ScrollDownButton = MakeMailButton(this, 362, 292, 12, 12, "bok004", [this] { ScrollDown(); });
  Thumb = MakeMailThumb(this, 364, 116, 10, "bok005", 126, 280);
  Thumb->OnMove = [this] { ThumbDrag(); };
  Thumb->OnRelease = [this] { UpdateThumb(); };
  const int32_t total = MailListHolder != nullptr ? MailListHolder->Count : 0;
  int32_t unread = 0;
  if (MailListHolder != nullptr)
    unread = static_cast<int32_t>(std::count(MailListHolder->ReadBytes.begin(), MailListHolder->ReadBytes.end(), 0));
  TotalLabel->SetText(std::to_string(total));
  UnreadLabel->SetText(std::to_string(unread));
}

// Rebuilds all rows from the holder and resets their marks. Row number, holder index and mark
// index are the same number; ReplyClick and DeleteClick depend on that. The bird's flag starts at
// 1 and falls back to 0 as soon as one unread mail turns up.
void TTev_ListMailForm::FillList() {
  MailList->Clear();
  Tgk_BirdButton* bird = MailBird();
  if (bird != nullptr) bird->LetterFlag = 1;
  int32_t total = 0, unread = 0;
  if (MailListHolder != nullptr) {
    for (int32_t i = 0; i < MailListHolder->Count; ++i) {
      const auto k = static_cast<size_t>(i);
      const bool isUnread = k < MailListHolder->ReadBytes.size() && MailListHolder->ReadBytes[k] == 0;
      if (isUnread) {
        ++unread;
        if (bird != nullptr) bird->LetterFlag = 0;
      }
      const std::string title = k < MailListHolder->Titles.size() ? MailListHolder->Titles[k] : std::string();
      const std::string sender = k < MailListHolder->Senders.size() ? MailListHolder->Senders[k] : std::string();
      MailList->AddItem(std::string(" ") + (isUnread ? "未读" : "已读") + " " + MailPrefix(title, 22) + "   " +
                        MailPrefix(sender, 20));
      // One mark per row, "0" for unmarked; DeleteClick looks for "1".
      MailList->Marks.emplace_back("0");
      ++total;
    }
  }
  // After mails were deleted the old scroll position can lie beyond the shorter list, so it is
  // pulled back into range.
  MailList->TopIndex = std::clamp(MailList->TopIndex, 0, std::max(0, total - VisibleRows));
  TotalLabel->SetText(std::to_string(total));
  UnreadLabel->SetText(std::to_string(unread));
}

// The request carries the row numbers as they stood before anything is removed here, so it has to
// be sent before the local deletion.
void TTev_ListMailForm::DeleteClick() {
  std::vector<uint8_t> rows;
  const auto count = static_cast<int32_t>(MailList->Marks.size());
  for (int32_t i = 0; i < count; ++i)
    // The request names a mail in one byte: a later row is not sent as the
    // wrong one.
    if (MailList->Marks[static_cast<size_t>(i)] == "1" && i <= 0xFF) rows.push_back(static_cast<uint8_t>(i));
  // With nothing marked the request goes out bare.
  if (GameSender != nullptr) GameSender->DeleteMails(rows);
  // Goes from the highest row down: with rows 2 and 5 marked, 5 goes first and 2 keeps its number.
  // The other way round, deleting 2 would turn mail 5 into mail 4 and the wrong one would go.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    MailList->Marks[*it] = "0";
    if (MailListHolder != nullptr) MailListHolder->Delete(*it);
  }
  FillList();
}

void TTev_ListMailForm::ReplyClick() {
  const int32_t row = MailList->Selected;
  if (row < 0 || MailListHolder == nullptr || row >= MailListHolder->Count) return;
  const auto k = static_cast<size_t>(row);
  const std::string sender = MailListHolder->Senders[k];
  const std::string title = MailListHolder->Titles[k];
  TTev_EditMailForm* w = OpenEditMailWindow(MailKind::Ordinary);
  w->Memo->Clear();
  // A mail marked this way leaves through SendBarMail, which gets no receiver list.
  if (TTev_EditMailForm::IsServiceSender(sender)) w->ServiceMail = 1;
  w->ReceiverEditor->SetText(sender);
  // The 3 bytes of "Re:" and 27 of the old title make 30 at most.
  w->TitleEditor->SetText("Re:" + MailPrefix(title, 27));
  w->TitleEditor->Relayout();
  MailFocus(w->ReceiverEditor);
  SetMailBirdState(kBirdComposing);
}

void TTev_ListMailForm::NewMailClick() {
  TTev_EditMailForm* w = OpenEditMailWindow(MailKind::Ordinary);
  w->Memo->Clear();
  w->ReceiverEditor->Clear();
  w->TitleEditor->Clear();
  w->TitleEditor->Relayout();
  MailFocus(w->ReceiverEditor);
  SetMailBirdState(kBirdComposing);
}

// The global is emptied first, so the list can be opened anew while this object still waits to be
// freed.
void TTev_ListMailForm::CloseForm() {
  if (ListMailWindow == this) ListMailWindow = nullptr;
  SetMailBirdState(kBirdNoMailWindow);
  QueueMailFormFree(this);
}

void TTev_ListMailForm::ScrollUp() {
  if (MailList->TopIndex >= 1) --MailList->TopIndex;
  UpdateThumb();
}

void TTev_ListMailForm::ScrollDown() {
  if (MailList->TopIndex < static_cast<int32_t>(MailList->Lines.size()) - VisibleRows) ++MailList->TopIndex;
  UpdateThumb();
}

void TTev_ListMailForm::ThumbDrag() {
  const auto rows = static_cast<int32_t>(MailList->Lines.size());
  const int32_t span = Thumb->TrackEnd - Thumb->TrackStart;
  // With the track from 126 to 280, 10 rows more than fit and the thumb at 203, TopIndex is 77 *
  // 10 / 154 = 5. When all rows fit, the list returns to the top and no division takes place.
  MailList->TopIndex = rows > VisibleRows && span > 0 ? (Thumb->Top - Thumb->TrackStart) * (rows - VisibleRows) / span : 0;
}

void TTev_ListMailForm::UpdateThumb() {
  const auto rows = static_cast<int32_t>(MailList->Lines.size());
  // With no hidden rows the thumb keeps its place, and the divisor below would be zero or
  // negative.
  if (rows <= VisibleRows) return;
  Thumb->Top = Thumb->TrackStart + (Thumb->TrackEnd - Thumb->TrackStart) * MailList->TopIndex / (rows - VisibleRows);
}

void TTev_ListMailForm::Paint(Surface& target) {
  if (PicId >= 0 && WidgetPics != nullptr)
    WidgetPics->DrawPic(PicId, target, Left, Top, true);
  else
    target.FillRect({Left, Top, Left + 400, Top + 345}, 0x2104);
}

void TTev_ListMailForm::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }

// ---- the reading window ----

const std::array<uint16_t, 60> TTev_ReadMailForm::BlankNameCodes = {
    0xA0FF, 0xA140, 0xA144, 0xA14E, 0xA14F, 0xA152, 0xA1A3, 0xA1AB, 0xA1C6, 0xA1C8, 0xA1C9, 0xA1DF,
    0xA207, 0xA209, 0xA20A, 0xA220, 0xA258, 0xA3BB, 0xA3BC, 0xA3DE, 0xA3F8, 0xC6BF, 0xC6D9, 0xC73E,
    0xC73F, 0xC761, 0xC77B, 0xC803, 0xC81D, 0xF9FF, 0xFA40, 0xFA44, 0xFA4E, 0xFA4F, 0xFA52, 0xFAA3,
    0xFAAB, 0xFAC6, 0xFAC8, 0xFAC9, 0xFADF, 0xFB07, 0xFB09, 0xFB0A, 0xFB20, 0xFB58, 0xFCBB, 0xFCBC,
    0xFCDE, 0xFCF8, 0xFD1F, 0xFD39, 0xFFC4, 0xFFF9, 0xFFFA, 0xFFFF, 0xC858, 0xFD74, 0xFCAB, 0xFC61};

TTev_ReadMailForm::TTev_ReadMailForm() {
  SetBounds(200, 60, 274, 315);
  SetBorderWidth(0);
  PicId = WidgetPicIndex(MailPicPair("bok006", "bok006s"));
  Enabled = 1;
  Picture = new TTev_Image(this);
  Picture->SetBounds(27, 30, 80, 52);
  Picture->PicId = WidgetPicIndex(MailPicPair("bok008", "bok008s"));
  Picture->SetVisible(true);
  SenderLabel = MakeMailLabel(this, 91, 31, 0xFFFF, 0x001F);
  TitleLabel = MakeMailLabel(this, 91, 63, 0x001F, 0);
  ReplyButton = MakeMailButton(this, 79, 267, 48, 20, MailPicPair("bok001", "bok001s"), [this] { ReplyClick(); }, 0xFFE0);
  CloseButton = MakeMailButton(this, 148, 267, 48, 20, MailPicPair("bok002", "bok002s"), [this] { CloseForm(); }, 0xFFE0);
  Memo = new TTev_Memo(this);
  Memo->SetBounds(32, 101, 201, 153);
  Memo->ReadOnly = 1;
  Memo->SetVisible(true);
  ScrollUpButton = MakeMailButton(this, 234, 99, 12, 12, "bok003", [this] { ScrollUp(); });
  ScrollDownButton = MakeMailButton(this, 234, 245, 12, 12, "bok004", [this] { ScrollDown(); });
  Thumb = MakeMailThumb(this, 235, 111, 12, "scr005", 111, 233);
  Thumb->OnMove = [this] { ThumbDrag(); };
  Thumb->OnRelease = [this] { UpdateThumb(); };
}

// Prepares a sender name for display by replacing blank-looking characters at its two ends; the
// length stays the same. A lone byte of 0x80 or more gives an empty name. Bytes A1 A3 41 A1 A3
// become A1 B7 41 A1 B7, while the same A1 A3 between other characters is left alone.
std::string TTev_ReadMailForm::CleanSenderName(std::string_view name) {
  if (name.size() == 1 && static_cast<uint8_t>(name[0]) >= 0x80) return std::string();
  std::string out(name);
  size_t i = 0;
  while (i < out.size()) {
    const auto b = static_cast<uint8_t>(out[i]);
    if (b >= 0x80) {
      // A lead byte without its trail byte ends the walk.
      if (i + 1 >= out.size()) break;
      const bool edge = i == 0 || i + 2 == out.size();
      const auto code = static_cast<uint16_t>(b << 8 | static_cast<uint8_t>(out[i + 1]));
      if (edge && std::find(BlankNameCodes.begin(), BlankNameCodes.end(), code) != BlankNameCodes.end()) {
        out[i] = static_cast<char>(0xA1);
        out[i + 1] = static_cast<char>(0xB7);
      }
      // Steps over both bytes, so a trail byte is not taken for a character of its own.
      i += 2;
      continue;
    }
    // A zero byte or a space at either end becomes a line break: " ab" turns into a break followed
    // by "ab".
    if ((i == 0 || i + 1 == out.size()) && (b == 0 || b == ' ')) out[i] = '\n';
    ++i;
  }
  return out;
}

void TTev_ReadMailForm::ShowHeader(const std::string& sender, const std::string& title) {
  // Cleaned for the label alone; ReplyClick takes the unchanged sender from the holder, so the
  // answer goes to the real name.
  SenderLabel->SetText(CleanSenderName(sender));
  TitleLabel->SetText(title);
}

void TTev_ReadMailForm::ReplyClick() {
  if (MailReadHolder == nullptr || MailReadHolder->Count < 1) return;
  const std::string sender = MailReadHolder->Senders[0];
  const std::string title = MailReadHolder->Titles[0];
  TTev_EditMailForm* w = nullptr;
  // Compares the beginning, because a stored title is filled up with spaces. A title that starts
  // with "Re:" does not match, so answering a confession reply opens an ordinary mail.
  if (title.compare(0, 12, kMailConfessionTitle) == 0) {
    if (GameStage != nullptr) GameStage->ConfessionSenders.clear();
    if (GameSender != nullptr) GameSender->SendMailNotice(1);
    w = OpenEditMailWindow(MailKind::Confession);
    w->ReceiverEditor->SetText(std::string(sender));
    w->ReceiverEditor->Relayout();
    w->SetReceiverEditable(false);
    // The new title starts with the 15 bytes by which SendMail tells a reply from a first
    // confession. That is why the title field is locked next: an edited title would take the other
    // branch there.
    w->TitleEditor->SetText(std::string("Re:" + MailPrefix(title, 27)));
    w->TitleEditor->InputEnabled = 0;
    w->TitleEditor->Relayout();
  } else {
    w = OpenEditMailWindow(MailKind::Ordinary);
    w->Memo->Clear();
    if (TTev_EditMailForm::IsServiceSender(sender)) w->ServiceMail = 1;
    w->ReceiverEditor->SetText(sender);
    w->TitleEditor->SetText("Re:" + MailPrefix(title, 27));
    w->TitleEditor->Relayout();
  }
  // Without a window manager this deletes the object at once, so the lines after it use the local
  // w and globals, no members.
  CloseForm();
  MailFocus(w->Memo);
  SetMailBirdState(kBirdComposing);
}

void TTev_ReadMailForm::CloseForm() {
  if (ReadMailWindow == this) ReadMailWindow = nullptr;
  QueueMailFormFree(this);
}

void TTev_ReadMailForm::ScrollUp() {
  MemoScrollUp(*Memo);
  UpdateThumb();
}

void TTev_ReadMailForm::ScrollDown() {
  MemoScrollDown(*Memo);
  UpdateThumb();
}

void TTev_ReadMailForm::ThumbDrag() { MemoThumbDrag(*Memo, *Thumb); }

// The true leaves the thumb alone when the whole text fits; the composing window passes false and
// sends it back to the top of the track.
void TTev_ReadMailForm::UpdateThumb() { MemoUpdateThumb(*Memo, *Thumb, true); }

void TTev_ReadMailForm::UpdateScroll() { UpdateThumb(); }

void TTev_ReadMailForm::Paint(Surface& target) {
  if (PicId >= 0 && WidgetPics != nullptr)
    WidgetPics->DrawPic(PicId, target, Left, Top, true);
  else
    target.FillRect({Left, Top, Left + Width, Top + Height}, 0x2104);
}

void TTev_ReadMailForm::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }

// ---- the composing window ----

TTev_EditMailForm::TTev_EditMailForm(MailKind kind) : Kind(kind) {
  SetBounds(400, 60, 274, 315);
  SetBorderWidth(0);
  PicId = WidgetPicIndex(MailPicPair("bok006", "bok006s"));
  NotePicture = WidgetPicIndex("rea002");
  Enabled = 1;
  auto editor = [this](int32_t x, int32_t y, int32_t w, int32_t max) {
    auto* e = new TTev_Editor(this);
    e->SetBounds(x, y, w, 20);
    e->SetMaxLength(max);
    e->SetFontColor(0x001F);
    e->SetBackColor(0);
    e->Transparent = 1;
    e->SetVisible(true);
    e->SetEnabled(true);
    return e;
  };
  ReceiverEditor = editor(89, 31, 128, static_cast<int32_t>(kReceiverBytes));
  // Enter leads from the receiver to the title and from the title to the memo.
  ReceiverEditor->OnEnter = [this](uint16_t, uint8_t) { FocusTitle(); };
  TitleEditor = editor(89, 63, 155, static_cast<int32_t>(TTev_Mail::kTitleBytes));
  TitleEditor->OnEnter = [this](uint16_t, uint8_t) { FocusText(); };
  FriendsButton = MakeMailButton(this, 221, 32, 24, 24, "scr003", [this] { FriendsClick(); });
  Memo = new TTev_Memo(this);
  Memo->SetBounds(32, 101, 201, 153);
  Memo->SetVisible(true);
  ScrollUpButton = MakeMailButton(this, 234, 99, 12, 12, "bok003", [this] { ScrollUp(); });
  ScrollDownButton = MakeMailButton(this, 234, 245, 12, 12, "bok004", [this] { ScrollDown(); });
  Thumb = MakeMailThumb(this, 235, 111, 12, "bok005", 111, 233);
  Thumb->OnMove = [this] { ThumbDrag(); };
  Thumb->OnRelease = [this] { UpdateThumb(); };
  SendButton = MakeMailButton(this, 45, 267, 48, 20, MailPicPair("bok007", "bok007s"), [this] { SendMail(); }, 0xFFE0);
  CancelButton = MakeMailButton(this, 113, 267, 48, 20, MailPicPair("bok002", "bok002s"), [this] { CloseForm(); }, 0xFFE0);
  ArchiveButton = MakeMailButton(this, 181, 267, 48, 20, MailPicPair("rea001", "rea001s"), [this] { ArchiveClick(); });
}

// The body carries no mark between title and text, and a reader such as AddReadEntry splits them
// after kTitleBytes. A shorter title therefore has to be filled up, or the start of the text would
// be read as title.
std::string TTev_EditMailForm::PaddedTitle(std::string_view title) {
  std::string t = title.empty() ? std::string("无标题") : std::string(title);
  if (t.size() < TTev_Mail::kTitleBytes) t.append(TTev_Mail::kTitleBytes - t.size(), ' ');
  return t;
}

// Joins the memo's lines without their last byte: "ab" and "cd", each with one closing byte,
// become "abcd". Empty lines are skipped, which also keeps size() - 1 from wrapping round.
std::string TTev_EditMailForm::MemoText(const TTev_Memo& memo) {
  std::string text;
  for (const std::string& line : memo.Lines)
    if (!line.empty()) text += line.substr(0, line.size() - 1);
  return text;
}

// A typed receiver is one name, taken whole with any comma in it. Picked receivers are split at
// the commas: "a,b," gives a and b, and whatever follows the last comma is dropped.
std::vector<std::string> TTev_EditMailForm::ReceiversOf(const std::string& text, bool friendReceivers) {
  if (!friendReceivers) return {text};
  std::vector<std::string> names;
  size_t start = 0;
  for (size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
    names.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return names;
}

// Writes a count byte, then a length byte and the bytes of each name; the single name "ab" becomes
// 1, 2, a, b.
std::string TTev_EditMailForm::ReceiversBlock(const std::vector<std::string>& names) {
  std::string block(1, static_cast<char>(names.size() & 0xFF));
  for (const std::string& name : names) {
    size_t cut = 0;
    while (cut < name.size()) {
      // A byte from 0x81 up starts a two-byte character, which is kept whole. After 127 of them
      // the cut is at 254; the next would reach 256, so the name ends there.
      const size_t step = static_cast<uint8_t>(name[cut]) >= 0x81 ? 2 : 1;
      if (cut + step > 255) break;
      cut += step;
    }
    // A lone lead byte at the end makes the step run one past the name, so the cut is brought back
    // to its size.
    cut = std::min(cut, name.size());
    block += static_cast<char>(cut);
    block += name.substr(0, cut);
  }
  return block;
}

bool TTev_EditMailForm::IsServiceSender(std::string_view sender) {
  return sender.find("客服中心") != std::string_view::npos;
}

// The order matters: text check, archive, sending, closing. The first two can return early and
// leave the window open with its contents, so nothing has gone out at that point.
void TTev_EditMailForm::SendMail() {
  MailReceiversText.clear();
  const std::string title = PaddedTitle(TitleEditor->Text);
  const std::string text = MemoText(*Memo);
  // Typed texts pass the same gate as every other text a player sends; a
  // refused mail stays open for mending.
  if (!PassesTextGate(TitleEditor->Text) || !PassesTextGate(text)) {
    MailNotice("信件含有不当文字");
    return;
  }
  // The mail is archived before it goes: one that cannot be archived stays
  // in its window, unsent.
  if (!MailArchive::Append(MailOwnCharacterId(), title, text)) return MailNotice("信件存档失败");
  const std::vector<std::string> receivers = ReceiversOf(ReceiverEditor->Text, FriendReceivers != 0);
  const LocalDateTime now = CurrentClock().Local();
  // The clock's milliseconds are divided by those of one day, since the date is passed as a number
  // of days: 129600000 ms is 1.5, a day and a half.
  const std::string body =
      title + text + "   " + DateTimeToText(static_cast<double>(now.MsSinceOrigin()) / 86400000.0) + " ";
  Tgk_MsgSender* s = GameSender;
  switch (Kind) {
    case MailKind::Organisation:
      if (s != nullptr) s->SendOrgMail(body);
      break;
    case MailKind::Faction:
      if (s != nullptr) s->SendFactionCommand(14, body);
      break;
    // Payment is requested before the mail is sent. A reply asks for payment kind 2 unless the
    // board shows that the confessor named this character; a first confession asks for kind 1
    // after the item and money tests. A failed test leaves the switch before either request.
    case MailKind::Confession: {
      const std::string typed = TitleEditor->Text;
      if (typed.compare(0, kMailConfessionReplyBytes, kMailConfessionReplyTitle) == 0) {
        const std::string first = receivers.empty() ? std::string() : receivers[0];
        if (!ConfessionBoardMatches(first) && s != nullptr) s->PayConfession(2);
      } else if (OwnRole == nullptr || OwnRole->CompareItemCount(kMailConfessionItem, 1, 1) ||
                 OwnRole->Money < kMailConfessionMoney) {
        MailNotice("您的条件不符合，请参考月老的刊登告白教学。");
        break;
      } else if (s != nullptr) {
        s->PayConfession(1);
      }
      if (s != nullptr) s->SendMail(ReceiversBlock(receivers), body);
      break;
    }
    case MailKind::Ordinary:
    default:
      // A service mail sends the body alone; the receiver field is just for show in that case.
      if (ServiceMail != 0) {
        if (s != nullptr) s->SendBarMail(body);
        ServiceMail = 0;
      } else if (s != nullptr) {
        s->SendMail(ReceiversBlock(receivers), body);
      }
      break;
  }
  CloseForm();
}

// The slot is emptied before the pick lists are closed. Their CloseForm looks this window up by
// kind, finds nothing and so leaves its editors alone. The bird changes state just when it was in
// the composing state, so another state set meanwhile survives.
void TTev_EditMailForm::CloseForm() {
  MailReceiversText.clear();
  ReceiverEditor->Clear();
  Memo->Clear();
  ServiceMail = 0;
  // Only this window's own slot empties: another kind's window stays usable.
  for (TTev_EditMailForm*& slot : EditMailWindows)
    if (slot == this) slot = nullptr;
  if (Tgk_BirdButton* bird = MailBird(); bird != nullptr && bird->ClickState == kBirdComposing)
    bird->ClickState = kBirdNoMailWindow;
  // The pick lists serve this window: they go with it.
  if (FriendListWindow != nullptr && Kind == MailKind::Ordinary) FriendListWindow->CloseForm();
  if (ArchiveListWindow != nullptr && ArchiveListWindow->MailKindServed == static_cast<uint8_t>(Kind))
    ArchiveListWindow->CloseForm();
  QueueMailFormFree(this);
}

void TTev_EditMailForm::FriendsClick() {
  if (Kind != MailKind::Ordinary || ServiceMail != 0) return;
  // Receivers are picked only while no group or confession window is open.
  for (MailKind other : {MailKind::Organisation, MailKind::Faction, MailKind::Confession})
    if (EditMailWindow(other) != nullptr) return;
  // From here on the friend list writes the field as comma-closed names, which typing could break.
  // FriendReceivers makes ReceiversOf split the field at those commas.
  SetReceiverEditable(false);
  FriendReceivers = 1;
  FriendListOpen = 1;
  // Closing the old list empties the global at once, so the new list can be stored there even
  // while the old one is still queued for freeing.
  if (FriendListWindow != nullptr) FriendListWindow->CloseForm();
  FriendListWindow = new Tqel_FriListForm();
  // The form has to be in the manager before FillList, which shows it, gives it the focus and
  // makes it modal.
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(FriendListWindow);
  FriendListWindow->FillList();
}

void TTev_EditMailForm::ArchiveClick() {
  ArchiveListOpen = ArchiveListOpen != 0 ? 0 : 1;
  ArchivedMails mails;
  if (!MailArchive::Load(MailOwnCharacterId(), mails)) {
    // Nothing archived (or unreadable): no list opens.
    ArchiveListOpen = 0;
    return;
  }
  // Filled before ShowFor, which takes its number of rows from ArchivedCount; the list then reads
  // titles and texts straight from this window.
  ArchivedTitles = mails.Titles;
  ArchivedTexts = mails.Texts;
  ArchivedCount = static_cast<uint16_t>(ArchivedTitles.size());
  if (ArchiveListWindow != nullptr) return;
  ArchiveListWindow = new Tqel_MailListForm();
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(ArchiveListWindow);
  ArchiveListWindow->ShowFor(static_cast<uint8_t>(Kind));
}

void TTev_EditMailForm::FocusTitle() { MailFocus(TitleEditor); }

void TTev_EditMailForm::FocusText() { MailFocus(Memo); }

void TTev_EditMailForm::ScrollUp() {
  MemoScrollUp(*Memo);
  UpdateThumb();
}

void TTev_EditMailForm::ScrollDown() {
  MemoScrollDown(*Memo);
  UpdateThumb();
}

void TTev_EditMailForm::ThumbDrag() { MemoThumbDrag(*Memo, *Thumb); }

void TTev_EditMailForm::UpdateThumb() { MemoUpdateThumb(*Memo, *Thumb, false); }

void TTev_EditMailForm::UpdateScroll() { UpdateThumb(); }

void TTev_EditMailForm::SetReceiverEditable(bool editable) { ReceiverEditor->InputEnabled = editable ? 1 : 0; }

void TTev_EditMailForm::Paint(Surface& target) {
  if (PicId >= 0 && WidgetPics != nullptr)
    WidgetPics->DrawPic(PicId, target, Left, Top, true);
  else
    target.FillRect({Left, Top, Left + Width, Top + Height}, 0x2104);
  if (NotePicture >= 0 && WidgetPics != nullptr) WidgetPics->DrawPic(NotePicture, target, Left + 18, Top + 255, true);
}

void TTev_EditMailForm::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }

// ---- slots and openers ----

TTev_EditMailForm*& EditMailWindow(MailKind kind) {
  // Returns the slot itself, not a copy of the pointer, so callers can fill or empty it. A kind
  // outside the array falls back to slot 1.
  const auto k = static_cast<size_t>(kind);
  return EditMailWindows[k < EditMailWindows.size() ? k : 1];
}

// Reuses an open window of the same kind with whatever it contains, so the openers set or clear
// the fields they need. A faction window is replaced instead: freeing it empties the slot through
// the reference, and the next line creates a new one.
TTev_EditMailForm* OpenEditMailWindow(MailKind kind) {
  TTev_EditMailForm*& slot = EditMailWindow(kind);
  if (slot != nullptr && kind == MailKind::Faction) FreeMailFormNow(slot);
  if (slot == nullptr) slot = new TTev_EditMailForm(kind);
  ShowMailForm(slot);
  MailFocus(slot);
  return slot;
}

TTev_EditMailForm* OpenOrdinaryMail() {
  TTev_EditMailForm* w = OpenEditMailWindow(MailKind::Ordinary);
  w->ReceiverEditor->Clear();
  w->TitleEditor->Clear();
  w->TitleEditor->Relayout();
  MailFocus(w->ReceiverEditor);
  SetMailBirdState(kBirdComposing);
  return w;
}

TTev_EditMailForm* OpenServiceMail() {
  TTev_EditMailForm* w = OpenEditMailWindow(MailKind::Ordinary);
  w->ReceiverEditor->SetText("客服中心");
  // The receiver is fixed and both side buttons are off, and ServiceMail makes SendMail choose the
  // service route. FriendsClick tests the same flag and does nothing for such a mail.
  w->SetReceiverEditable(false);
  w->TitleEditor->Clear();
  w->TitleEditor->Relayout();
  w->FriendsButton->SetEnabled(false);
  w->ArchiveButton->SetEnabled(false);
  w->ServiceMail = 1;
  MailFocus(w->TitleEditor);
  return w;
}

TTev_EditMailForm* OpenGroupMail(MailKind kind) {
  TTev_EditMailForm* w = OpenEditMailWindow(kind);
  w->Memo->Clear();
  // A label for the player: group mails are sent with the body alone, and the server request
  // itself says which group is meant.
  w->ReceiverEditor->SetText(kind == MailKind::Faction ? "全门派人员" : "全组织人员");
  w->SetReceiverEditable(false);
  w->ReceiverEditor->SetEnabled(false);
  w->TitleEditor->Clear();
  w->TitleEditor->Relayout();
  MailFocus(w->TitleEditor);
  SetMailBirdState(kBirdComposing);
  return w;
}

TTev_EditMailForm* OpenConfessionMail() {
  TTev_EditMailForm* w = OpenEditMailWindow(MailKind::Confession);
  w->ReceiverEditor->Clear();
  w->TitleEditor->SetText(std::string(kMailConfessionTitle));
  // The title must stay as set: without "Re:" in front SendMail treats the mail as a first
  // confession, and the reader's ReplyClick recognises it by these same bytes.
  w->TitleEditor->InputEnabled = 0;
  w->TitleEditor->Relayout();
  MailFocus(w->ReceiverEditor);
  return w;
}

// Frees everything at once, so it must not be called from a handler of one of these windows. The
// pick lists go before the composing windows they look up. Each pointer is empty afterwards, which
// makes a second call harmless and lets GetMailHolder and the openers start afresh.
void FreeMailObjects() {
  delete MailListHolder;
  MailListHolder = nullptr;
  delete MailReadHolder;
  MailReadHolder = nullptr;
  FreeMailPickLists();
  FreeMailFormNow(ListMailWindow);
  FreeMailFormNow(ReadMailWindow);
  for (TTev_EditMailForm*& w : EditMailWindows) FreeMailFormNow(w);
  MailReceiversText.clear();
}
