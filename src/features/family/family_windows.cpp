/*
 * Owns the family windows through global slots, gives them one way of closing, and runs the window
 * that edits the refused-listener, friend and refused-mail lists. Kinds 1 and 2 are loaded from
 * files, changed in memory and written back by CloseList. Kind 3 comes from the data passed in,
 * and its additions and removals are requests that take effect when MailListAnswer confirms them.
 * After a change to the lists, Count must run before ResetView, because the visible rows derive
 * from EntryCount. The dialogs answer later through callbacks, which compare the window with its
 * slot before they use it.
 */
#include "features/family/family_windows.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "stage/gk_gameset.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_scrollbar.h"
#include "ui/gk_textinputform.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"

std::unique_ptr<TMir_ViewChild> ChildViewWindow;
std::unique_ptr<TMir_ChildMenu> ChildMenuWindow;
std::unique_ptr<TMir_BookWedding> WeddingBookWindow;
std::unique_ptr<TMir_WedGift> WeddingGiftWindow;
std::unique_ptr<TMir_SendInvitation> SendInvitationWindow;
std::unique_ptr<TMir_RcvInvit> InvitationWindow;
std::unique_ptr<TMir_ReadInvit> InvitationReadWindow;
std::unique_ptr<TMir_AskMarry> ProposalWindow;
std::unique_ptr<TMir_StopListen> StopListenWindow;

void RegisterFamilyForm(Tgk_Form* form) {
  if (GameMenuHandler != nullptr && form != nullptr) GameMenuHandler->AddForm(form);
}

// Takes the form over, so the caller's slot no longer owns it. Modal state, display and
// registration are undone while the pointer is still held; the last step hands ownership to the
// handler's queue.
void CloseFamilyForm(std::unique_ptr<Tgk_Form> form) {
  if (!form) return;
  if (GameMenuHandler == nullptr) return;  // freed here
  // Modal state is released only when this form holds it, so closing one window does not unlock
  // another that is modal.
  if (GameMenuHandler->ModalForm == form.get()) GameMenuHandler->SetModal(false, nullptr);
  GameMenuHandler->ShowForm(form.get(), false);
  GameMenuHandler->RemoveForm(form.get());
  // The window may be closing from its own button: freed after the frame.
  GameMenuHandler->QueueFree(form.release());
}

namespace {

// The teardown frees at once: nothing of the window runs any more.
template <class W>
void DropFamilyWindow(std::unique_ptr<W>& slot) {
  if (!slot) return;
  if (GameMenuHandler != nullptr) {
    if (GameMenuHandler->ModalForm == slot.get()) GameMenuHandler->SetModal(false, nullptr);
    GameMenuHandler->Forget(slot.get());
    GameMenuHandler->RemoveForm(slot.get());
  }
  // Must come last: the handler calls above still need the pointer that this frees.
  slot.reset();
}

}  // namespace

void CloseFamilyWindows() {
  DropFamilyWindow(ChildViewWindow);
  DropFamilyWindow(ChildMenuWindow);
  DropFamilyWindow(KidsMenuWindow);
  DropFamilyWindow(WeddingBookWindow);
  DropFamilyWindow(WeddingGiftWindow);
  DropFamilyWindow(SendInvitationWindow);
  DropFamilyWindow(InvitationWindow);
  DropFamilyWindow(InvitationReadWindow);
  DropFamilyWindow(ProposalWindow);
  DropFamilyWindow(StopListenWindow);
}

// ---- the refused-listener, friend and refused-mail lists ----

namespace {

void ListNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// A carriage return is stripped at the end only, where splitting a CRLF text at its line feeds
// leaves one.
std::string ListTrim(const std::string& s) {
  size_t a = 0, e = s.size();
  while (a < e && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (e > a && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return s.substr(a, e - a);
}

// At most 16 bytes, never half a double-byte character.
std::string ListCut(const std::string& s) {
  // A byte from 0x80 up counts as the first of a pair. After 15 plain bytes a pair would reach 17,
  // so the cut falls at 15; a lone first byte at the end of the text is dropped too.
  size_t len = 0;
  while (len < s.size()) {
    const size_t step = static_cast<uint8_t>(s[len]) >= 0x80 ? 2 : 1;
    if (len + step > 16 || len + step > s.size()) break;
    len += step;
  }
  return s.substr(0, len);
}

bool SameNameAnyCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  // The bytes go through unsigned char because tolower is undefined for negative values, which a
  // plain char can hold.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

int32_t ListOwnId() { return OwnRole != nullptr ? OwnRole->Id : 0; }

const Tgk_Player* RosterByName(const std::string& name) {
  return PlayerRoster != nullptr ? PlayerRoster->GetByIndex(PlayerRoster->IndexOfName(name)) : nullptr;
}

// A text that ends in a line feed gives one more, empty line, and an empty text gives a single
// empty line; callers have to skip those.
std::vector<std::string> SplitTextLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at <= text.size()) {
    const size_t end = std::min(text.find('\n', at), text.size());
    lines.push_back(text.substr(at, end - at));
    if (end == text.size()) break;
    at = end + 1;
  }
  return lines;
}

// These tables are indexed by Kind - 1, so kinds 1 to 3 are the valid ones.
const char* const kListTitles[3] = {"拒听名单", "好友名单", "拒收名单"};
const char* const kListSetLabels[3] = {"设定拒听者", "设定好友", "设定拒收者"};
const char* const kListPickLabels[3] = {"点选拒听者", "点选好友", "点选拒收者"};

}  // namespace

TMir_StopListen::TMir_StopListen() {
  SetBounds(290, 85, 260, 350);
  SetBorderWidth(8);
  UseBorderSet2();
  PicId = WidgetPicIndex("add010");
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(223, 5, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->SetVisible(true);
  CloseButton->OnClick = [this] { CloseList(); };
  auto arrow = [this](int32_t y, const char* pic) {
    auto* b = new Tgk_Button(this);
    b->SetBounds(230, y, 12, 12);
    b->SetPicture(pic);
    b->SetVisible(true);
    return b;
  };
  arrow(60, "scr007")->OnClick = [this] { ScrollUp(); };
  arrow(350 - 32, "scr008")->OnClick = [this] { ScrollDown(); };
  Thumb = new Tgk_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetBounds(231, 78, 10, 10);
  Thumb->PicId = WidgetPicIndex("scr005");
  Thumb->SetTrackStart(78);
  Thumb->SetTrackEnd(350 - 50);
  Thumb->SetVisible(true);
  Thumb->OnMove = [this] { ThumbDragged(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
}

// Maps FirstShown onto the track, multiplying before dividing to keep the precision. On the track
// from 78 to 300, a list scrolled halfway puts the thumb at 78 + 111 = 189. A list that fits keeps
// it at the top and avoids a zero divisor.
void TMir_StopListen::PlaceThumb() {
  if (EntryCount <= Rows)
    Thumb->Top = Thumb->TrackStart;
  else
    Thumb->Top = Thumb->TrackStart + (Thumb->TrackEnd - Thumb->TrackStart) * FirstShown / (EntryCount - Rows);
}

// The reverse of PlaceThumb. Both round down, so a dragged thumb may stand between two entries
// until the release places it again.
void TMir_StopListen::ThumbDragged() {
  const int32_t span = Thumb->TrackEnd - Thumb->TrackStart;
  if (EntryCount > Rows && span > 0)
    FirstShown = std::clamp((EntryCount - Rows) * (Thumb->Top - Thumb->TrackStart) / span, 0, EntryCount - Rows);
}

// The old text list is consulted only when reading the current file returns 0. A negative result
// or a failed decode clears LoadedWhole, which later keeps CloseList from writing over the file;
// entries that did arrive are still shown.
void TMir_StopListen::LoadRefused(int32_t ownId) {
  std::string bytes;
  const int got = Tgk_GameSet::ReadListFile(Tgk_GameSet::RefusedListFile(ownId), bytes);
  std::vector<Tgk_GameSet::RefusedEntry> entries;
  if (got != 0) {
    if (got < 0 || !Tgk_GameSet::DecodeRefusedList(bytes, entries)) LoadedWhole = false;
  } else {
    const int old = Tgk_GameSet::ReadListFile(Tgk_GameSet::OldRefusedListFile(ownId), bytes);
    if (old != 0) {
      ReadOldText = true;
      if (old < 0 || !Tgk_GameSet::ParseOldRefusedList(bytes, entries)) {
        ListNotice("读档不完整");
        LoadedWhole = false;
      }
    }
  }
  for (const auto& e : entries) {
    // Ids and Names run in parallel: the same index means the same person, so both must grow and
    // shrink together.
    Ids.push_back(std::to_string(e.Id));
    Names.push_back(ListCut(e.Name));
  }
}

void TMir_StopListen::LoadFriends(int32_t ownId) {
  // A friend is taken unless the roster knows him with an id up to 300.
  auto take = [this](const std::string& mark, const std::string& name, const std::string& id) {
    const Tgk_Player* known = RosterByName(name);
    if (known != nullptr && known->Id <= 300) return;
    // Mark, name and id are added together, because the three lists share one index.
    FriendMarks.push_back(mark);
    FriendNames.push_back(name);
    FriendIds.push_back(id);
  };
  std::string bytes;
  const int got = Tgk_GameSet::ReadListFile(Tgk_GameSet::FriendListFile(ownId), bytes);
  if (got != 0) {
    std::vector<Tgk_GameSet::FriendEntry> entries;
    if (got < 0 || !Tgk_GameSet::DecodeFriendEntries(bytes, entries)) LoadedWhole = false;
    for (const auto& e : entries) {
      if (ListTrim(e.Name).empty()) continue;
      take(e.Mark, e.Name, std::to_string(e.Id));
    }
    // Once the current file gave any result, even a damaged one, the old text list is not read.
    return;
  }
  const int old = Tgk_GameSet::ReadListFile(Tgk_GameSet::OldFriendListFile(ownId), bytes);
  if (old == 0) return;
  ReadOldText = true;
  if (old < 0) {
    ListNotice("读档不完整");
    LoadedWhole = false;
    return;
  }
  for (const std::string& raw : SplitTextLines(bytes)) {
    const std::string line = ListTrim(raw);
    // An overlong line is skipped here, not cut, so no shortened name turns up as a friend.
    if (line.empty() || line.size() > 16) continue;
    const Tgk_Player* known = RosterByName(line);
    // The old lines hold a name and nothing else, so the id comes from the roster, or is "0" for
    // somebody it does not know.
    take("__", line, known != nullptr ? std::to_string(known->Id) : std::string("0"));
  }
}

void TMir_StopListen::Count() {
  EntryCount = static_cast<int32_t>(ShownNames().size());
}

// Builds the friend window without leaving it on screen. ShowList makes itself visible and modal,
// so both are undone afterwards. The window stays in its slot with the loaded list, and with the
// slot filled a further call does nothing.
void LoadFriendListHidden() {
  if (StopListenWindow) return;
  TMir_StopListen* w = MakeFamilyWindow(StopListenWindow);
  w->ShowList(2, std::string());
  if (GameMenuHandler != nullptr) {
    if (GameMenuHandler->ModalForm == w) GameMenuHandler->SetModal(false, w);
    GameMenuHandler->ShowForm(w, false);
  }
  w->SetVisible(false);
}

// Adds to the lists without emptying them first, so it belongs to a freshly made window; a second
// call would list the entries twice.
void TMir_StopListen::ShowList(uint8_t kind, const std::string& data) {
  Kind = kind;
  if (kind == 1) {
    LoadRefused(ListOwnId());
  } else if (kind == 2) {
    LoadFriends(ListOwnId());
  } else if (kind == 3) {
    for (const std::string& n : TMir_RcvInvit::ReadNames(data)) Names.push_back(ListCut(n));
  }
  Count();
  ResetView();
  Visible = 1;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  }
}

// Looks through both name lists, of which only the one for the window's kind is filled. The stored
// names are trimmed for the comparison, the argument is not, so callers pass it trimmed.
bool TMir_StopListen::Listed(const std::string& name) const {
  for (const auto* list : {&Names, &FriendNames})
    for (const std::string& n : *list)
      if (SameNameAnyCase(ListTrim(n), name)) return true;
  return false;
}

void TMir_StopListen::NameEntered(bool ok, const std::string& text) {
  // Takes modal state back from the prompt before any early return, so a cancelled or refused
  // entry also leads back to this window.
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(true, this);
  if (!ok || (Kind != 1 && Kind != 2)) return;
  const std::string trimmed = ListTrim(text);
  if (trimmed.empty()) {
    ListNotice("姓名不能空白");
    return;
  }
  // Trimmed before it is cut, so leading blanks do not use up the 16 bytes; the duplicate test
  // then sees the name in the form in which it is stored.
  const std::string name = ListCut(trimmed);
  const Tgk_Player* player = RosterByName(name);
  if (Listed(name)) {
    ListNotice("已经设定过");
    return;
  }
  if (Kind == 1) {
    // A refused listener is kept by id, so the player must be in the roster. A friend can be
    // entered without that and gets the id "0".
    if (player == nullptr) {
      ListNotice("此人目前不在线上");
      return;
    }
    Ids.push_back(std::to_string(player->Id));
    Names.push_back(name);
    // The player's chat is hidden from now on, not only after the close.
    if (GameSettings != nullptr) GameSettings->BlockList.push_back(std::to_string(player->Id));
  } else {
    if (player != nullptr && player->Id <= 300) return;
    FriendNames.push_back(name);
    FriendMarks.push_back("__");
    FriendIds.push_back(player != nullptr ? std::to_string(player->Id) : "0");
  }
  Count();
  ResetView();
}

void TMir_StopListen::CharacterPicked(int32_t id) {
  if (PlayerRoster == nullptr) return;
  const Tgk_Player* player = PlayerRoster->GetById(id);
  if (player == nullptr) return;
  const std::string name = ListCut(ListTrim(player->Name));
  // For mail the pick is only a request: the name is remembered as pending and joins the list when
  // MailListAnswer reports success.
  if (Kind == 3) {
    if (EntryCount >= MaxMailNames) {
      ListNotice("设定人数已满");
      return;
    }
    if (GameSender != nullptr) GameSender->SendRoleCommand(4, name);
    if (CommandBar != nullptr) CommandBar->PendingMailName = name;
    return;
  }
  if (Listed(name)) {
    ListNotice("已经设定过");
    return;
  }
  // Keeps the player from listing himself; the mail branch has already returned by this point.
  if (player->Id == ListOwnId()) return;
  if (Kind == 1) {
    Names.push_back(name);
    Ids.push_back(std::to_string(player->Id));
  } else if (Kind == 2) {
    if (player->Id <= 300) return;
    FriendNames.push_back(name);
    FriendMarks.push_back("__");
    FriendIds.push_back(std::to_string(player->Id));
  }
  Count();
  ResetView();
}

void TMir_StopListen::MailNameEntered(bool ok, const std::string& text) {
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(true, this);
  // An empty text is dropped without a notice. As with a picked character, the list itself stays
  // unchanged until the answer arrives.
  if (!ok || text.empty() || Kind != 3) return;
  const std::string name = ListCut(text);
  if (GameSender != nullptr) GameSender->SendRoleCommand(4, name);
  if (CommandBar != nullptr) CommandBar->PendingMailName = name;
}

void TMir_StopListen::RemoveConfirmed(bool ok) {
  if (ok && Selected >= 0 && Selected < EntryCount) {
    const auto at = static_cast<std::ptrdiff_t>(Selected);
    auto erase = [at](std::vector<std::string>& v) {
      // Guards each list by its own length, so a shorter companion list is left alone instead of
      // being erased past its end.
      if (at < static_cast<std::ptrdiff_t>(v.size())) v.erase(v.begin() + at);
    };
    if (Kind == 1) {
      erase(Names);
      erase(Ids);
    } else if (Kind == 2) {
      erase(FriendNames);
      erase(FriendMarks);
      erase(FriendIds);
    }
    // The entries behind the removed one move up, so the old index would now point at somebody
    // else.
    Selected = -1;
    Count();
    ResetView();
  }
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(true, this);
}

// Sends the name and remembers its index; the entry goes when the answer confirms it. The bounds
// are tested again because the list may have changed while the question was open.
void TMir_StopListen::MailRemoveConfirmed(bool ok) {
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(true, this);
  if (!ok || Kind != 3 || Selected < 0 || Selected >= EntryCount) return;
  if (GameSender != nullptr) GameSender->SendRoleCommand(5, Names[static_cast<size_t>(Selected)]);
  if (CommandBar != nullptr) CommandBar->PendingMailIndex = Selected;
}

// The first byte tells the operation, 1 for an addition and 2 for a removal, and the second is 1
// for success. The answer carries no name that is read here, so the entry comes from what
// CommandBar holds as pending.
void TMir_StopListen::MailListAnswer(const std::string& data) {
  if (data.size() < 2 || Kind != 3) return;
  const uint8_t op = static_cast<uint8_t>(data[0]);
  const bool done = static_cast<uint8_t>(data[1]) == 1;
  if (op != 1 && op != 2) return;
  if (!done) {
    ListNotice("新增失败");  // the same text for a refused removal
    return;
  }
  if (op == 1) {
    const std::string name = CommandBar != nullptr ? CommandBar->PendingMailName : std::string();
    // With no pending name there is nothing to add, so a repeated answer does not create an empty
    // or double entry.
    if (name.empty() || EntryCount >= MaxMailNames) return;
    Names.push_back(name);
    if (CommandBar != nullptr) CommandBar->PendingMailName.clear();
    Count();
    ResetView();
    // Must follow ResetView, which goes back to the top; the view then ends at the name just
    // added.
    ScrollToEnd();
  } else {
    const int32_t index = CommandBar != nullptr ? CommandBar->PendingMailIndex : -1;
    // Covers both no pending removal (-1) and an index that the list no longer has.
    if (index < 0 || index >= EntryCount) return;
    Names.erase(Names.begin() + index);
    if (CommandBar != nullptr) CommandBar->PendingMailIndex = -1;
    Selected = -1;
    Count();
    ResetView();
  }
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(true, this);
}

// Switches between the chat mark and "__", so any mark other than the chat mark turns into the
// chat mark. The change is in memory until CloseList saves it.
void TMir_StopListen::ToggleMark(int32_t entry) {
  if (Kind != 2 || entry < 0 || entry >= static_cast<int32_t>(FriendMarks.size())) return;
  std::string& m = FriendMarks[static_cast<size_t>(entry)];
  m = m == FriendChatMark ? std::string("__") : std::string(FriendChatMark);
}

// Goes back to the top after any change, so FirstShown cannot point past a list that became
// shorter.
void TMir_StopListen::ResetView() {
  FirstShown = 0;
  ShownRows = std::min(EntryCount, Rows);
}

void TMir_StopListen::ScrollUp() {
  if (FirstShown >= 1) --FirstShown;
  PlaceThumb();
}

void TMir_StopListen::ScrollDown() {
  // The limit leaves the last page full; for a list that fits, EntryCount - Rows is zero or less
  // and nothing moves.
  if (FirstShown < EntryCount - Rows) ++FirstShown;
  PlaceThumb();
}

void TMir_StopListen::ScrollToEnd() {
  while (FirstShown < EntryCount - Rows) ++FirstShown;
}

// Saves the list and then gives the window up. The settings in memory are replaced before the file
// is written, so they hold the new list for this session even if the save fails.
void TMir_StopListen::CloseList() {
  const int32_t own = ListOwnId();
  // A list that was not read whole is not written back: the file keeps
  // what the window could not show.
  if (Kind == 1 && LoadedWhole) {
    std::vector<Tgk_GameSet::RefusedEntry> entries;
    // The ids are text in the window and numbers in the file; a missing or unreadable id becomes
    // 0.
    for (size_t i = 0; i < Names.size(); ++i)
      entries.push_back({static_cast<int32_t>(std::strtol(i < Ids.size() ? Ids[i].c_str() : "0", nullptr, 10)),
                         Names[i]});
    if (GameSettings != nullptr) {
      GameSettings->BlockList.clear();
      // The block list is rebuilt from Ids and not added to, so removed players drop out of it as
      // well.
      for (const std::string& id : Ids) GameSettings->BlockList.push_back(id);
    }
    if (Tgk_GameSet::WriteListFile(Tgk_GameSet::RefusedListFile(own), Tgk_GameSet::EncodeRefusedList(entries))) {
      // The old text list goes only after the new file was written. After a failed save it is
      // still there for the next load.
      if (ReadOldText) Tgk_GameSet::RemoveListFile(Tgk_GameSet::OldRefusedListFile(own));
    } else {
      ListNotice("名单存档失败");
    }
  } else if (Kind == 2 && LoadedWhole) {
    std::vector<Tgk_GameSet::FriendEntry> entries;
    for (size_t i = 0; i < FriendNames.size(); ++i)
      entries.push_back({i < FriendMarks.size() ? FriendMarks[i] : "__", FriendNames[i],
                         static_cast<int32_t>(std::strtol(i < FriendIds.size() ? FriendIds[i].c_str() : "0", nullptr, 10))});
    if (GameSettings != nullptr) {
      // The three lists are copied together, so their shared index also holds in the settings.
      GameSettings->FriendNames = FriendNames;
      GameSettings->FriendMarks = FriendMarks;
      GameSettings->FriendIds = FriendIds;
    }
    if (Tgk_GameSet::WriteListFile(Tgk_GameSet::FriendListFile(own), Tgk_GameSet::EncodeFriendEntries(entries))) {
      if (ReadOldText) Tgk_GameSet::RemoveListFile(Tgk_GameSet::OldFriendListFile(own));
    } else {
      ListNotice("名单存档失败");
    }
  } else if (Kind == 3 && CommandBar != nullptr) {
    // Clears what was waiting, so an answer that arrives after the close finds no name or index to
    // apply.
    CommandBar->PendingMailName.clear();
    CommandBar->PendingMailIndex = -1;
  }
  // Picking a character may still be armed with cursor mode 6, so the cursor goes back to 0 with
  // the window.
  if (GameCursor != nullptr) GameCursor->SetMode(0);
  // Kept as the last step, since the window gives up its slot here and no member may be used
  // afterwards.
  if (StopListenWindow.get() == this) CloseFamilyWindow(StopListenWindow);
}

void TMir_StopListen::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t wx = x - Left, wy = y - Top;
  // The friend labels have four characters and the others five, at 16 pixels each; Paint uses the
  // same widths, so the highlight and the click area agree.
  const int32_t labelWidth = Kind == 2 ? 64 : 80;
  const bool full = Kind == 3 && EntryCount >= MaxMailNames;
  if (wy >= 50 && wy < 70 && wx >= 44 && wx < 44 + labelWidth) {
    if (full) {
      ListNotice("设定人数已满");
    } else if (SharedTextPrompt != nullptr) {
      static const char* const kPrompts[3] = {"请输入拒听者名字", "请输入好友名字", "请输入拒收者名字"};
      SharedTextPrompt->AskText(
          kPrompts[(Kind - 1) % 3],
          [kind = Kind](DialogContext c, bool ok, const std::string& t) {
            auto* w = static_cast<TMir_StopListen*>(c);
            // The prompt can be answered after the window has closed, so the pointer is only
            // compared with the slot until it proves to be the open window.
            if (StopListenWindow.get() != w) return;
            if (kind == 3)
              w->MailNameEntered(ok, t);
            else
              w->NameEntered(ok, t);
          },
          this);
    }
    return;
  }
  if (wy >= 50 && wy < 70 && wx >= 140 && wx < 140 + labelWidth) {
    if (full) {
      ListNotice("设定人数已满");
    } else if (GameCursor != nullptr) {
      GameCursor->SetMode(6);
      // Captures nothing and looks the window up at the moment of the click, so a pick after the
      // close has no effect. A pressed object that is not a Tgk_Man is ignored too.
      GameCursor->ArmClickAction([](uint8_t, uint8_t) {
        const auto* man = dynamic_cast<const Tgk_Man*>(PressedObject());
        if (man != nullptr && StopListenWindow) StopListenWindow->CharacterPicked(man->GetClickId());
      });
    }
    return;
  }
  for (int32_t r = 0; r < ShownRows; ++r) {
    // Rows are 16 pixels high and 21 apart. Row 0 covers 80 to 95 and row 1 starts at 101, so a
    // click at 98 falls into the gap and hits neither.
    const int32_t top = 80 + 21 * r;
    if (wy < top || wy >= top + 16) continue;
    const int32_t entry = FirstShown + r;
    // In the friend list the first 30 pixels belong to the mark and switch it at once, while the
    // name beside it leads to the removal question.
    if (Kind == 2 && wx >= 0 && wx < 30) {
      ToggleMark(entry);
      return;
    }
    if (wx >= 30 && wx < 224 && entry < EntryCount) {
      // Set before the question is asked, as the answer carries no entry and both removal handlers
      // work on Selected.
      Selected = entry;
      if (SharedConfirmBox != nullptr)
        SharedConfirmBox->AskWithTag(
            0, "确定要移除「" + ShownNames()[static_cast<size_t>(entry)] + "」",
            [](DialogContext c, bool ok, int32_t) {
              auto* w = static_cast<TMir_StopListen*>(c);
              // The same test as for the name prompt: an answer for a window that is gone is
              // dropped.
              if (StopListenWindow.get() != w) return;
              if (w->Kind == 3)
                w->MailRemoveConfirmed(ok);
              else
                w->RemoveConfirmed(ok);
            },
            this);
      return;
    }
  }
}

void TMir_StopListen::Paint(Surface& target) {
  if (WidgetPics != nullptr && PicId >= 0) WidgetPics->DrawPic(PicId, target, Left, Top, false);
  // The label tables below have three entries, so any other kind stops here with just the
  // background drawn.
  if (Kind < 1 || Kind > 3) return;
  const int k = Kind - 1;
  DrawWidgetText(target, {2, Left + 76, Top + 15, 0, 0x07FF, 0, 200, 24, kListTitles[k], true});
  const int32_t labelWidth = Kind == 2 ? 64 : 80;
  const int32_t mx = mouseX_ - Left, my = mouseY_ - Top;
  const bool labelRow = my >= 50 && my < 70;
  const bool setHot = labelRow && mx >= 44 && mx < 44 + labelWidth;
  const bool pickHot = labelRow && mx >= 140 && mx < 140 + labelWidth;
  DrawWidgetText(target, {0, Left + 44, Top + 50, 0, setHot ? 0x07E0 : 0xFFE0, setHot ? 0xF800 : 0, labelWidth, 20,
                          kListSetLabels[k], !setHot});
  DrawWidgetText(target, {0, Left + 140, Top + 50, 0, pickHot ? 0x07E0 : 0xFFE0, pickHot ? 0xF800 : 0, labelWidth, 20,
                          kListPickLabels[k], !pickHot});
  const auto& names = ShownNames();
  for (int32_t r = 0; r < ShownRows; ++r) {
    const size_t entry = static_cast<size_t>(FirstShown + r);
    // ShownRows dates from the last ResetView, so the real length is tested again before the name
    // is read.
    if (entry >= names.size()) break;
    const int32_t y = Top + 80 + 21 * r;
    const bool hot = mx >= 10 && mx < 224 && my >= 80 + 21 * r && my < 96 + 21 * r;
    const bool selected = static_cast<int32_t>(entry) == Selected;
    const int32_t colour = hot || selected ? 0xFFE0 : 0xFFFF;
    if (Kind == 2) {
      DrawWidgetText(target, {0, Left + 13, y, 0, hot ? 0xFFE0 : 0xFFFF, hot ? 0xF800 : 0x001F, 16, 16,
                              entry < FriendMarks.size() ? FriendMarks[entry] : std::string("__"), false});
      DrawWidgetText(target, {0, Left + 40, y, 0, colour, hot ? 0xF800 : 0, 144, 16, names[entry], !hot});
    } else {
      DrawWidgetText(target, {0, Left + 26, y, 0, colour, hot ? 0xF800 : 0, 144, 16, names[entry], !hot});
    }
    if (Kind == 2 && mx >= 0 && mx < 30 && my >= 80 + 21 * r && my < 96 + 21 * r)
      DrawWidgetText(target, {0, mouseX_ + 15, mouseY_, 0, 0x0841, 0xFFE0, 96, 16, "设定交谈对象", false});
  }
}

void TMir_StopListen::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  // Stored before rendering, because Paint works out the highlighted label, row and hint from
  // these two values.
  mouseX_ = h.MouseX;
  mouseY_ = h.MouseY;
  RenderSelfAndChildren(h);
}
