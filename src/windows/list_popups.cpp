/*
 * Turns a two-byte code from the server into a popup list and answers the rows the player picks.
 * ShowListPopupByCode finds the code's entry in the table, dresses the shared OptionListForm from
 * it, lets the entry's filler read the payload into rows, then shows the form and runs an optional
 * finishing step. Fillers keep ids and item keys in the form's per-row vectors; the row handlers
 * read them back, often after a confirm box or number prompt, and send the matching request. A few
 * codes bypass the table and open their own list or prompt.
 */
#include "windows/list_popups.h"
#include "features/orgs/org_windows.h"
#include "features/ships/sea_geometry.h"
#include "features/ships/ship_windows.h"
#include "windows/list_popups_rows.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/orgs/gk_factionmanager.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_form.h"
#include "ui/mir_textinputform.h"
#include "windows/gk_commandform.h"
#include "windows/gk_iteminfoform.h"
#include "windows/choice_answers.h"
#include "windows/gk_noteform.h"
#include "windows/option_list_answers.h"
#include "windows/popup_frames.h"

namespace listpopups {

using Frame = PopupFrame;
// These frames need static storage, because the table of codes keeps their addresses rather than
// copies.
constexpr Frame G1{290, 85, 260, 350, "add010"};
constexpr Frame G3 = kArtListFrame;
constexpr Frame G4 = kArtSmallFrame;
constexpr Frame G5{175, 85, 500, 379, "sghost01"};
constexpr Frame G6{340, 85, 411, 368, "get003"};
constexpr Frame G7{302, 228, 196, 144, "add004"};
constexpr Frame G2{150, 50, 570, 449, "lote06"};
constexpr Frame G8{290, 160, 238, 200, "add003"};
constexpr Frame G8High{290, 150, 238, 200, "add003"};
constexpr Frame G9{280, 100, 290, 340, "Child02"};
constexpr Frame kDatesFrame{300, 180, 264, 180, "cwugon7"};
constexpr Frame kChildShopFrame{270, 40, 317, 449, "lote04"};
constexpr Frame kGuardianFrame{290, 130, 274, 184, "cwugon1"};

// The index is the bit number in the penalty byte that FillPenalties reads, so the order of these
// words is part of the protocol.
const char* const kPenaltyWords[5] = {"PK 值", "同门相残", "不准吃荤", "杀气", "善恶值"};
// Kind 1 is jail; its text is kept in GBK like the others (a Big5 copy
// showed garbled).
const char* const kPenaltyKinds[3] = {"关监狱", "无法学习武功", "无法使用门频"};

// Widths are counted in bytes, so a GBK character takes two of them. Text that is already wide
// enough comes back whole and is never cut, which pushes later columns to the right.
std::string Pad(const std::string& s, size_t width) {
  return s.size() >= width ? s : s + std::string(width - s.size(), ' ');
}
std::string RightAlign(const std::string& s, size_t width) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}
// Packs the low 16 bits with the low byte first: 0x1234 gives the bytes 34 12. Higher bits are
// dropped, so callers must pass values that fit.
std::string Word(int32_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
// Four bytes, lowest first, built from two words: 70000 is 0x11170 and gives 70 11 01 00.
// Character ids are sent this way.
std::string Long(int32_t v) {
  return Word(v & 0xFFFF) + Word(static_cast<int32_t>((static_cast<uint32_t>(v) >> 16) & 0xFFFF));
}
std::string ItemName(uint16_t id) {
  uint16_t index = 0;
  return GetItemRecord(id, index).Name();
}
// The first bytes of a row (never half a character), without blanks.
std::string StrippedName(const std::string& row, size_t bytes) {
  // The byte limit picks the name column out of a padded row. Removing blanks byte by byte cannot
  // split a GBK character, since its second byte is never 0x20.
  std::string name = CutGbk(row, bytes);
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  return name;
}

// Runs onOk only when the player accepts; a refusal does nothing. The function object carries all
// it needs, so no context is handed to the box.
void Ask(const std::string& question, std::function<void()> onOk) {
  if (SharedConfirmBox == nullptr) return;
  SharedConfirmBox->AskWithTag(
      0, question,
      [onOk = std::move(onOk)](DialogContext, bool ok, int32_t) {
        if (ok) onOk();
      },
      nullptr);
}

// Does nothing when there is no sender, so callers need no test of their own. There is no result
// to check afterwards.
void SendFaction(int kind, const std::string& data) {
  if (GameSender == nullptr) return;
  try {
    GameSender->SendFactionCommand(kind, data);
  } catch (const std::exception&) {
    // Refused by the link: nothing was sent.
  }
}
void SendQueued(const std::string& message) {
  if (GameLink == nullptr) return;
  try {
    GameLink->QueueMessage(message);
  } catch (const std::exception&) {
  }
}

// A request the link refuses is dropped; nothing was sent.
template <typename Send>
void Guarded(Send send) {
  // The sender pointer is used inside the callable, so callers test GameSender before coming here;
  // only exceptions derived from std::exception are swallowed.
  try {
    send();
  } catch (const std::exception&) {
  }
}

// A plain cast: the context registered with a handler must be the list itself or null.
// ShowListPopupByCode registers the list for row clicks, and the fillers do so for hovering and
// right clicks.
TMir_Form* ListOf(void* context) { return static_cast<TMir_Form*>(context); }
// Rows passed to choose handlers count from 1, so 0 and negative numbers fail and row 3 needs at
// least three rows. Handlers subtract 1 before indexing.
bool HasRow(const TMir_Form* list, int32_t row) {
  return list != nullptr && row >= 1 && static_cast<size_t>(row) <= list->Rows.size();
}

// Removes a row of a list that stays open, with its per-row values, and
// steps the scroll position back.
void DropRow(TMir_Form& list, size_t i) {
  // Each vector is checked on its own length, because a filler may leave some of them empty or
  // shorter than Rows. Erasing the same index in all of them keeps the later rows matched to their
  // values.
  auto erase = [i](auto& v) {
    if (i < v.size()) v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
  };
  erase(list.Rows);
  erase(list.RowObjects);
  erase(list.RowValues);
  erase(list.RowValues2);
  erase(list.RowValues3);
  erase(list.RowNames);
  if (list.ScrollBar->Position > 0) --list.ScrollBar->Position;
  list.ScrollBar->SetItemCount(static_cast<int32_t>(list.Rows.size()));
}

// A confirm box or prompt opened over a list takes the input, so the answer handlers call this on
// both acceptance and refusal to give the list its modal state back.
void ModalAgain(TMir_Form* list) {
  if (GameMenuHandler != nullptr && list != nullptr) GameMenuHandler->SetModal(true, list);
}

// ---- 191/17: the faction's items ----

struct FactionItem {
  // Id, Key and Extra together name one stored item and travel in the row's name string. Count is
  // kept separately in RowValues.
  uint16_t Id = 0, Key = 0;
  uint8_t Extra = 0;
  uint16_t Count = 0;
};

// Reads back the text FillFactionItems stores, so "7@12@3" gives Id 7, Key 12 and Extra 3. With
// fewer than three numbers it returns false and leaves out untouched; Count is never set here.
bool ParseStoredItem(const std::string& text, FactionItem& out) {
  unsigned id = 0, key = 0, extra = 0;
  if (std::sscanf(text.c_str(), "%u@%u@%u", &id, &key, &extra) != 3) return false;
  out.Id = static_cast<uint16_t>(id);
  out.Key = static_cast<uint16_t>(key);
  out.Extra = static_cast<uint8_t>(extra);
  return true;
}

// The row of a stored item: a single take writes "x " and the count, a
// typed one "X" and the count, as the server's list writes "X ".
std::string FactionItemRow(uint16_t id, const char* mark, int32_t count) {
  return Pad(ItemName(id), 20) + mark + std::to_string(count);
}

// Takes n (already lowered to the row's count, above 0) of the row's item:
// the row goes when none is left, else it shows what stays; the faction is
// asked for them.
void TakeFactionItem(TMir_Form& list, size_t i, int32_t n, const char* mark) {
  // The item is parsed into a local copy first, because DropRow may erase the RowNames entry
  // before the request is built from it.
  FactionItem item;
  if (i >= list.RowNames.size() || i >= list.RowValues.size() || !ParseStoredItem(list.RowNames[i], item)) return;
  const int32_t count = list.RowValues[i];
  if (n <= 0 || n > count) return;
  if (n == count) {
    DropRow(list, i);
  } else {
    // The count and the visible text must change together: the next take is limited by RowValues,
    // not by what the row shows. Taking 2 of 5 leaves 3 in both.
    list.RowValues[i] = count - n;
    if (i < list.Rows.size()) list.Rows[i] = FactionItemRow(item.Id, mark, count - n);
  }
  // Seven bytes: id, key, extra and amount, the same layout as a record in FillFactionItems. The
  // amount fits a word because stored counts arrive as 16-bit values.
  SendFaction(18, Word(item.Id) + Word(item.Key) + std::string(1, static_cast<char>(item.Extra)) + Word(n));
}

void OnWarehouseTakeOne(void* context, int32_t row) {
  TMir_Form* list = ListOf(context);
  if (!HasRow(list, row)) return;
  TakeFactionItem(*list, static_cast<size_t>(row - 1), 1, "x ");
}

void OnWarehouseTakeAmount(void* context, bool ok, int32_t number) {
  TMir_Form* list = ListOf(context);
  if (list == nullptr) return;
  // The prompt returns only a number, so the row comes from the list's ChosenRow. It is checked
  // again below, since the answer arrives later than the click.
  const int32_t row = list->ChosenRow;
  if (ok && HasRow(list, row) && static_cast<size_t>(row) <= list->RowValues.size()) {
    const size_t i = static_cast<size_t>(row - 1);
    // More than is stored takes what is stored.
    const int32_t n = std::min(number, list->RowValues[i]);
    // Zero or a negative number typed in the prompt takes nothing.
    if (n > 0) TakeFactionItem(*list, i, n, "X");
  }
  // This part also runs when the prompt is cancelled, because OnWarehouseTakeMany switched the
  // highlight off before asking.
  ModalAgain(list);
  list->HoverHighlight = true;
}

void OnWarehouseTakeMany(void* context, int32_t row) {
  TMir_Form* list = ListOf(context);
  if (!HasRow(list, row) || SharedTextPrompt == nullptr || static_cast<size_t>(row) > list->RowValues.size()) return;
  FactionItem item;
  if (static_cast<size_t>(row) > list->RowNames.size() ||
      !ParseStoredItem(list->RowNames[static_cast<size_t>(row - 1)], item))
    return;
  const int32_t count = list->RowValues[static_cast<size_t>(row - 1)];
  // Keeps rows from lighting up under the prompt; OnWarehouseTakeAmount switches it on again.
  list->HoverHighlight = false;
  // A long item name is cut on a character, never inside one.
  SharedTextPrompt->AskNumber(CutGbk("请输入要提领「" + ItemName(item.Id), 78) + "」的数量" + "(1.." +
                                  std::to_string(count) + ")",
                              0, OnWarehouseTakeAmount, list);
}

// Hover indexes count from 0, unlike the rows passed to the choose handlers, hence the different
// range check.
void OnWarehouseRowHover(void* context, int32_t index) {
  TMir_Form* list = ListOf(context);
  if (list == nullptr || ItemInfoPopup == nullptr || index < 0 ||
      static_cast<size_t>(index) >= list->RowNames.size())
    return;
  // Nothing is rebuilt while the popup is already up for the same row.
  if (ItemInfoPopup->Visible && index == list->HoverRow) return;
  FactionItem item;
  if (!ParseStoredItem(list->RowNames[static_cast<size_t>(index)], item)) return;
  ItemInfoPopup->ShowItemInfo(item.Id, item.Key, item.Extra, 210, 80, -1);
}

// ---- 191/43 and 191/24: faction votes and pardons ----

void OnExpelVoteConfirmed(void* context, bool ok, int32_t) {
  TMir_Form* list = ListOf(context);
  if (list == nullptr) return;
  // ChosenRow counts from 1. The list stays open under the confirm box because FillVotes turned
  // CloseOnChoose off.
  const int32_t row = list->ChosenRow;
  if (ok && HasRow(list, row) && static_cast<size_t>(row) <= list->RowValues.size()) {
    const size_t i = static_cast<size_t>(row - 1);
    SendFaction(35, Long(list->RowValues[i]));
    // Withdraws the right to vote locally, so a second click on this row is stopped in
    // OnExpelVoteChosen without asking the server.
    if (i < list->RowNames.size()) list->RowNames[i] = "0";
    // The vote column: bytes 41..46, right-aligned in 6.
    std::string& text = list->Rows[i];
    if (text.size() >= 46) {
      // The count on screen is the only copy kept, so it is read from the row text and written
      // back in the same six bytes: "     9/30" becomes "    10/30".
      const int32_t votes = std::atoi(text.substr(40, 6).c_str()) + 1;
      text.replace(40, 6, RightAlign(std::to_string(votes), 6));
    }
  }
  ModalAgain(list);
}

void OnExpelVoteChosen(void* context, int32_t row) {
  TMir_Form* list = ListOf(context);
  if (!HasRow(list, row)) return;
  const size_t i = static_cast<size_t>(row - 1);
  // "1" is the may-vote mark set by FillVotes. A row that lacks the mark or the id is refused with
  // the same notice.
  if (i >= list->RowNames.size() || list->RowNames[i] != "1" || i >= list->RowValues.size()) {
    LogNotice("此人已投过或无权投票");
    return;
  }
  if (SharedConfirmBox != nullptr)
    SharedConfirmBox->AskWithTag(0, "确定要投同意开除" + StrippedName(list->Rows[i], 20), OnExpelVoteConfirmed, list);
}

void OnPardonConfirmed(void* context, bool ok, int32_t) {
  TMir_Form* list = ListOf(context);
  if (list == nullptr) return;
  // The chosen row was kept in HoverRow, which this list has no other use for.
  const int32_t row = list->HoverRow;
  // HoverRow holds an index from 0 here, so HasRow, which counts from 1, does not fit.
  if (ok && row >= 0 && static_cast<size_t>(row) < list->RowValues.size()) {
    SendFaction(15, Long(list->RowValues[static_cast<size_t>(row)]));
    // Removing the row also removes its id, so the rows below still point to the right people for
    // the next pardon.
    DropRow(*list, static_cast<size_t>(row));
  }
  ModalAgain(list);
}

void OnPardonChosen(void* context, int32_t row) {
  TMir_Form* list = ListOf(context);
  if (!HasRow(list, row) || static_cast<size_t>(row) > list->RowValues.size()) return;
  // Stored before the box opens, because OnPardonConfirmed receives no row number.
  list->HoverRow = static_cast<int16_t>(row - 1);
  if (SharedConfirmBox != nullptr)
    SharedConfirmBox->AskWithTag(0, "确定要特赦" + StrippedName(list->Rows[static_cast<size_t>(row - 1)], 16),
                                 OnPardonConfirmed, list);
}

// ---- the lists ----

using Filler = bool (*)(TMir_Form& list, const std::string& data);

// Each record is a name and a 32-bit amount. When the cursor reports itself spent after the reads,
// the record is dropped rather than shown with a partial value. An empty payload still returns
// true, so the list opens without rows.
bool FillBounty(TMir_Form& list, const std::string& data) {
  Cursor c(data);
  while (c.Has(1)) {
    const std::string name = c.Text();
    const uint32_t amount = c.U32();
    if (c.Spent()) break;
    list.AddRow(Pad(name, 16) + "  " + RightAlign(std::to_string(amount), 9));
  }
  return true;
}

bool FillGameMasters(TMir_Form& list, const std::string& data) {
  Cursor c(data);
  while (c.Has(1)) {
    const std::string name = c.Text();
    if (c.Spent()) break;
    // Without a roster the names are still read to the end, but none can be checked and none is
    // shown.
    if (PlayerRoster == nullptr) continue;
    const Tgk_Player* p = PlayerRoster->GetByIndex(PlayerRoster->IndexOfName(name));
    // The payload only offers names: a row appears when the player is in the local roster and has
    // an id from 100 to 300, both ends included.
    if (p != nullptr && p->Id >= 100 && p->Id <= 300) list.AddRow(name);
  }
  return true;
}

bool FillMentors(TMir_Form& list, const std::string& data) {
  Cursor c(data);
  while (c.Has(1)) {
    const std::string name = c.Text();
    if (c.Spent()) break;
    list.AddRow(name);
  }
  return true;
}

bool FillMembers(TMir_Form& list, const std::string& data) {
  list.CaptionTop = 24;
  Cursor c(data);
  c.Skip(2);
  int32_t n = 0;
  // One record is 27 bytes: 17 for the name field, 9 for the title field and 1 flag.
  while (c.Has(27)) {
    const std::string name = c.ShortString(17);
    const std::string title = c.ShortString(9);
    const uint8_t full = c.U8();
    ++n;
    list.AddRow(Pad(name, 18) + title + (full == 0 ? "(“)" : ""));
    // RowValues is not parallel to Rows here. It collects the numbers, counted from 1, of members
    // found in the roster: with the first and third of three present it gains 1 and 3.
    if (PlayerRoster != nullptr && PlayerRoster->IndexOfName(name) != -1) list.RowValues.push_back(n);
  }
  list.Context3 = 0;
  list.OnHover = OnStaffRowHover;
  list.HoverContext = &list;
  return true;
}

bool FillFactionItems(TMir_Form& list, const std::string& data) {
  Cursor c(data);
  const uint16_t n = c.U16();
  std::vector<std::pair<std::string, FactionItem>> items;
  // Stops at the announced count or when fewer than seven bytes are left, whichever comes first,
  // so a short payload yields just its complete records.
  for (uint16_t k = 0; k < n && c.Has(7); ++k) {
    FactionItem it;
    it.Id = c.U16();
    it.Key = c.U16();
    it.Extra = c.U8();
    it.Count = c.U16();
    items.emplace_back(FactionItemSortKey(it.Id, it.Key, it.Extra, it.Count), it);
  }
  // False tells ShowListPopupByCode not to show the form, so an empty store opens no window.
  if (items.empty()) return false;
  // The keys are built once per item and compared as text, which puts items in order of id, then
  // key, extra and count.
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [key, it] : items) {
    list.AddRow(FactionItemRow(it.Id, "X ", it.Count));
    // Name string and count are pushed with the row so that one index serves all three vectors;
    // ParseStoredItem depends on this exact format.
    list.RowNames.push_back(std::to_string(it.Id) + "@" + std::to_string(it.Key) + "@" + std::to_string(it.Extra));
    list.RowValues.push_back(it.Count);
  }
  list.CaptionTop = 22;
  list.CaptionColor = 0xFE04;
  // Both kinds of click leave the list open, so several items can be taken in a row and the number
  // prompt can return to it.
  list.CloseOnChoose = false;
  list.CloseOnRightChoose = false;
  list.ScrollBar->SetBounds(361, 70, 15, 281);
  list.SetScrollUpButton(362, 0, 0, 0, "");
  list.SetScrollDownButton(362, 313, 0, 0, "");
  list.SetScrollThumb(362, 0, 0, 0, "");
  list.OffsetScrollBar(-2, -28);
  const int32_t own = OwnRole != nullptr ? OwnRole->Id : 0;
  const int32_t faction = OwnRole != nullptr ? OwnRole->GetFactionId() : 0;
  // Taking is wired up only for the faction's master or a holder of duty 4. For others OnChoose
  // keeps the null from the table entry, and they can look and hover but not take.
  if (FactionTable != nullptr && (FactionTable->IsMaster(faction, own) || FactionTable->HoldsDuty(faction, own, 4))) {
    list.OnChoose = OnWarehouseTakeOne;
    list.OnRightChoose = OnWarehouseTakeMany;
    list.RightChooseContext = &list;
  }
  list.OnHover = OnWarehouseRowHover;
  list.HoverContext = &list;
  return true;
}

bool FillPardons(TMir_Form& list, const std::string& data) {
  Cursor c(data);
  c.Skip(2);
  std::string penalty;
  // A record is 23 bytes: a 4-byte id, a 17-byte name field, the kind and the minutes.
  while (c.Has(23)) {
    const int32_t id = static_cast<int32_t>(c.U32());
    const std::string name = c.ShortString(17);
    const uint8_t kind = c.U8();
    const uint8_t minutes = c.U8();
    if (kind >= 1 && kind <= 3) penalty = kPenaltyKinds[kind - 1];
    list.AddRow(Pad(name, 20) + Pad(penalty, 20) + Pad(std::to_string(minutes), 4) + "分");
    list.RowValues.push_back(id);
  }
  // The row must survive the confirm box, as OnPardonConfirmed reads the id from it and then
  // removes it.
  list.CloseOnChoose = false;
  return true;
}

bool FillVotes(TMir_Form& list, const std::string& data) {
  Cursor c(data);
  // One maximum for the whole list, printed after the slash in every row.
  const uint16_t most = c.U16();
  c.Skip(2);
  while (c.Has(25)) {
    const int32_t id = static_cast<int32_t>(c.U32());
    const std::string name = c.ShortString(17);
    const uint8_t warnings = c.U8();
    const uint16_t votes = c.U16();
    const uint8_t mayVote = c.U8();
    // The votes must start at byte 40, which is 20 for the name, 7 blanks and 13 for the warnings.
    // OnExpelVoteConfirmed edits bytes 40 to 45 in place, so changing a width here means changing
    // it there.
    list.AddRow(Pad(name, 20) + std::string(7, ' ') + Pad(std::to_string(warnings), 13) +
                RightAlign(std::to_string(votes), 6) + "/" + std::to_string(most));
    list.RowNames.push_back(mayVote != 0 ? "1" : "0");
    list.RowValues.push_back(id);
  }
  list.CaptionTop = 20;
  list.Header1Top = 50;
  list.Header2 = "      师辈们本日最高上线人数";
  list.Header2Color = 0xFFE0;
  list.Header2Left = static_cast<uint8_t>(250);
  list.Header2Top = 70;
  list.CloseOnChoose = false;
  return true;
}

void OnPunishmentConfirmed() {
  if (OptionListForm != nullptr) OptionListForm->CloseList();
  SendFaction(5, std::string());
}

bool FillPenalties(TMir_Form& list, const std::string& data) {
  Cursor c(data);
  c.Skip(2);
  while (c.Has(22)) {
    // The first four bytes of each record are passed over, because no row handler needs them: this
    // list is confirmed as a whole.
    c.Skip(4);
    const std::string name = c.ShortString(17);
    const uint8_t bits = c.U8();
    std::string words;
    // Each set bit adds its word, joined by commas. A byte of 9 has bits 0 and 3 set and gives "PK
    // 值,杀气"; bits above 4 are ignored.
    for (int b = 0; b < 5; ++b) {
      if ((bits & (1 << b)) == 0) continue;
      if (!words.empty()) words += ",";
      words += kPenaltyWords[b];
    }
    list.AddRow(Pad(name, 18) + words);
  }
  list.HoverHighlight = false;
  list.ScrollBar->SetBounds(475, 70, 15, 269);
  return true;
}

// Swaps the close button for OK and Cancel. It has to run after ShowListPopupByCode has made the
// close button visible, which is why it is an After step and not part of the filler.
void AfterPenalties(TMir_Form& list) {
  list.CloseButton->SetVisible(false);
  list.OkButton->SetBounds(170, 330, 48, 20);
  list.OkButton->OnClick = OnPunishmentConfirmed;
  list.OkButton->SetVisible(true);
  list.CancelButton->SetBounds(290, 330, 48, 20);
  TMir_Form* self = &list;
  // The button keeps a bare pointer to the form, so the form must outlive the handler. Cancelling
  // sends nothing.
  list.CancelButton->OnClick = [self] { self->CloseList(); };
  list.CancelButton->SetVisible(true);
}

bool FillGuardians(TMir_Form& list, const std::string&) {
  list.AddRow("1.父亲");
  list.AddRow("2.母亲");
  list.AddRow("3.系统");
  return true;
}

void OnGuardianChosen(void*, int32_t row) {
  // The row number itself is the answer sent, as a single byte, so the order of rows in
  // FillGuardians must stay 1, 2, 3.
  if (row < 1 || row > 3 || GameSender == nullptr) return;
  Guarded([row] { GameSender->SendChildCommand(4, std::string(1, static_cast<char>(row))); });
}

// Both rows in GBK: a Big5 copy of the selling row showed garbled.
bool FillShipyard(TMir_Form& list, const std::string&) {
  list.AddRow("卖    船");
  list.AddRow("买    船");
  return true;
}

void OnDockTradeChosen(void* context, int32_t row) {
  if (GameSender == nullptr) return;
  if (row == 1) {
    // The value is left on the list before the request goes out, so it is already in place when a
    // reply comes.
    if (TMir_Form* list = ListOf(context)) list->RowValues.push_back(156);
    Guarded([] { GameSender->SendShipCommand(27, std::string()); });
  } else if (row == 2) {
    Guarded([] { GameSender->SendShipCommand(66, std::string()); });
  }
}

bool FillFactionStore(TMir_Form& list, const std::string&) {
  list.AddRow("1.存入门派物品");
  const int32_t own = OwnRole != nullptr ? OwnRole->Id : 0;
  const int32_t faction = OwnRole != nullptr ? OwnRole->GetFactionId() : 0;
  // The right changes only the wording of row 2. Choosing it sends the same command either way,
  // and FillFactionItems repeats this test before it allows taking.
  const bool takes = FactionTable != nullptr && (FactionTable->IsMaster(faction, own) || FactionTable->HoldsDuty(faction, own, 4));
  list.AddRow(takes ? "2.提领门派物品" : "2.查看门派物品");
  return true;
}

void OnFactionItemsChosen(void*, int32_t row) {
  // Row 1: the item window's faction layout.
  if (row == 1) OpenItemWindow(4, std::string());
  if (row == 2) SendFaction(19, std::string());
}

bool FillAutoConnectWarning(TMir_Form& list, const std::string&) {
  // Lines are broken by hand, since each string becomes one row; continuation lines start with two
  // blanks to sit under their number.
  for (const char* line : {"1.自动连线将储存您的帐号及密", "  码，若因此发生任何问题，本", "  公司概不负责！",
                           "2.使用自动连线上线后角色发生", "  任何问题，本公司概不负责！", "3.只有系统断线时才会自动连线！",
                           "4.只有开采系技能才会自动连线！"})
    list.AddRow(line);
  list.HoverHighlight = false;
  return true;
}

void AfterAutoConnectWarning(TMir_Form& list) {
  list.SetPageRows(25);
  // With the close button hidden, OK is the button offered, so acknowledging the warning goes
  // through OnReconnectWarningClosed.
  list.CloseButton->SetVisible(false);
  list.OkButton->SetBounds(120, 280, 48, 20);
  TMir_Form* self = &list;
  list.OkButton->OnClick = [self] { OnReconnectWarningClosed(*self); };
  list.OkButton->SetVisible(true);
}

bool FillBag(TMir_Form& list, const std::string&) {
  list.AddRow("1.存放物品");
  list.AddRow("2.取出物品");
  return true;
}

void OnBagChosen(void* context, int32_t row) {
  // The choice is remembered on the list as 1 for storing and 2 for taking out, because the
  // request below is the same for both and does not carry it.
  if (TMir_Form* list = ListOf(context)) list->Context = row == 1 ? 1 : 2;
  if (GameSender != nullptr) Guarded([] { GameSender->SendGameTableCommand(175, std::string()); });
}

bool FillTimeQuery(TMir_Form& list, const std::string&) {
  list.AddRow("查询防沉迷系统累积时间");
  list.AddRow("查询离线自修剩余时间  ");
  return true;
}

void AfterTimeQuery(TMir_Form& list) {
  list.SetPageRows(30);
  list.SetRowsTop(50);
}

void OnTimeQueryChosen(void*, int32_t row) {
  // These queries are raw two-byte messages put straight on the link's queue, not commands built
  // by GameSender.
  if (row == 1) SendQueued(std::string{static_cast<char>(49), static_cast<char>(133)});
  if (row == 2) SendQueued(std::string{static_cast<char>(49), static_cast<char>(181)});
}

// ---- the table of codes ----

struct CodeRow {
  // Code and Sub form the lookup key, except for the codes whose Sub FindCode ignores.
  uint8_t Code, Sub;
  // Box, Title and Fill are used without a test, so every entry must supply them. Heading, Note,
  // Click and After may be null, which leaves that part out.
  const Frame* Box;
  const char* Title;
  uint16_t TitleColor;
  bool Big;
  const char* Heading;
  uint16_t HeadingColor;
  uint8_t HeadingX;
  uint8_t HeadingY;  // 0 keeps the reset value
  const char* Note;  // third heading, in 0xFFE0 at y 65
  uint8_t NoteX;
  uint16_t RowColor;
  uint8_t RowLeft;
  // Returns false to keep the form from being shown; After is then skipped too.
  Filler Fill;
  void (*Click)(void*, int32_t);
  uint8_t Mode;
  void (*After)(TMir_Form&);
};

// Entries are filled in by position, so a new field in CodeRow shifts the values in every line
// here. Code and Sub pairs should stay distinct, because the first match wins.
const CodeRow kCodes[] = {
    {115, 0, &G1, "悬赏名单", 0x07FF, true, "姓名", 0xFFE0, 48, 0, "累积悬赏金额", 128, 0xFFFF, 10, FillBounty, nullptr, 2,
     nullptr},
    {121, 0, &G1, "GM上线人员", 0x07FF, true, "姓名", 0xFFE0, 64, 0, nullptr, 0, 0xFFFF, 26, FillGameMasters, nullptr, 2,
     nullptr},
    {144, 0, &G1, "观看新手导师名单", 0x07FF, true, "姓名", 0xFFE0, 64, 0, nullptr, 0, 0xFFFF, 26, FillMentors,
     OnMentorChosen, 2, nullptr},
    {185, 46, &G2, "门派成员名单", 0x0841, true, "姓名            师承师父            位阶封号", 0xFFE0, 64, 55,
     nullptr, 0, 0xFFFF, 30, FillFactionMembers, OnMemberChosen, 2, nullptr},
    {185, 47, &G2, "门派见习生名单", 0x0841, true, "姓名            师承师父            位阶封号", 0xFFE0, 64, 55,
     nullptr, 0, 0xFFFF, 30, FillApprentices, OnTraineeExpelChosen, 2, nullptr},
    {191, 8, &G3, "门派人员清单", 0x0841, true, "姓名          位阶封号", 0x001F, 64, 55, "(※见习生)", 176, 0x0841, 30,
     FillMembers, OnMemberChosen, 2, nullptr},
    {191, 17, &G6, "按右键可输入数量", 0xFE04, false, nullptr, 0, 0, 0, nullptr, 0, 0xFFFF, 45, FillFactionItems, nullptr,
     2, nullptr},
    {191, 24, &G5, "请选择要特赦的人", 0x0841, true, "姓名           处罚项目          尚余时间", 0xFFE0, 64, 0,
     nullptr, 0, 0xFFFF, 15, FillPardons, OnPardonChosen, 2, nullptr},
    {191, 43, &G5, "门派警告黑名单", 0x0841, true, "姓名           警告函数量        同意开除票数 /", 0xFFE0, 64, 50,
     nullptr, 0, 0xFFFF, 15, FillVotes, OnExpelVoteChosen, 2, nullptr},
    {191, 49, &G5, "将被处罚的名单", 0x0841, true, "姓名            处罚项目", 0xFFE0, 68, 0, nullptr, 0, 0xFFFF, 20,
     FillPenalties, nullptr, 2, AfterPenalties},
    {191, 63, &kDatesFrame, "", 0x001F, false, nullptr, 0, 0, 0, nullptr, 0, 0x001F, 15, FillPregnancyDates, nullptr, 1,
     AfterPregnancyDates},
    {191, 64, &kGuardianFrame, "设定监护人", 0x0841, true, nullptr, 0, 0, 0, nullptr, 0, 0x001F, 0, FillGuardians, OnGuardianChosen, 1,
     [](TMir_Form& l) { l.CloseButton->SetVisible(false); }},
    {255, 100, &G7, "", 0x001F, false, nullptr, 0, 0, 0, nullptr, 0, 0x001F, 0, FillDeathNoticeMenu, OnDeathNoticeChosen, 1,
     AfterDeathNoticeMenu},
    {255, 105, &G4, "", 0x001F, false, nullptr, 0, 0, 0, nullptr, 0, 0x001F, 0, FillShipyard, OnDockTradeChosen, 1,
     [](TMir_Form& l) { l.SetRowsTop(67); }},
    {255, 106, &G4, "门派物品", 0x0841, true, nullptr, 0, 0, 0, nullptr, 0, 0x001F, 0, FillFactionStore,
     OnFactionItemsChosen, 1, nullptr},
    {255, 108, &G3, "！警告！", 0xF800, true, nullptr, 0, 0, 0, nullptr, 0, 0x001F, 30, FillAutoConnectWarning, nullptr,
     1, AfterAutoConnectWarning},
    {255, 110, &G9, "产婆功能", 0xF81F, true, nullptr, 0, 0, 0, nullptr, 0, 0x001F, 0, FillMidwife, OnMidwifeChosen, 1,
     nullptr},
    {255, 111, &kChildShopFrame, "购买物品", 0x07FF, true, nullptr, 0, 0, 0, "物品名称         购买数量", 64, 0xFFFF, 25,
     FillChildShop, OnChildBuyChosen, 2, AfterChildShop},
    {255, 112, &G9, "选择技能", 0x0540, true, nullptr, 0, 0, 0, nullptr, 0, 0x001F, 0, FillChildSkills, OnChildSkillChosen,
     1, nullptr},
    {255, 113, &G8High, "战斗辅助", 0x0841, true, nullptr, 0, 0, 0, nullptr, 0, 0x001F, 0, FillChildSettings, OnChildSettingChosen, 1,
     nullptr},
    {255, 116, &G8, "育婴中心", 0xF81F, true, nullptr, 0, 0, 0, nullptr, 0, 0x001F, 0, FillNursery, OnNurseryChosen, 1,
     nullptr},
    {255, 117, &G3, "接回小孩", 0xF81F, true, nullptr, 0, 0, 0, nullptr, 0, 0x001F, 45, FillChildrenToFetch,
     OnChildTakeBackChosen, 1, nullptr},
    {255, 120, &G8, "设定资源归放处", 0x0015, true, nullptr, 0, 0, 0, nullptr, 0, 0x001F, 0, FillResourceTargets,
     OnResourcePlaceChosen, 1, nullptr},
    {255, 121, &G4, "百纳袋", 0x0540, true, nullptr, 0, 0, 0, nullptr, 0, 0x001F, 89, FillBag, OnBagChosen, 1, nullptr},
    {255, 138, &G7, "", 0x001F, false, nullptr, 0, 0, 0, nullptr, 0, 0x001F, 0, FillTimeQuery, OnTimeQueryChosen, 1,
     AfterTimeQuery},
};

// Sub is ignored for 115, 121 and 144, so 121 with any Sub finds its single entry. Other codes
// need both values to match, and an unknown pair gives null.
const CodeRow* FindCode(uint8_t code, uint8_t sub) {
  for (const CodeRow& r : kCodes)
    if (r.Code == code && (r.Sub == sub || r.Code == 115 || r.Code == 121 || r.Code == 144)) return &r;
  return nullptr;
}

// 255/107: the look-up prompt for a faction member's name, asked by the
// command bar's pending command and filled from the payload's names.
void OpenFactionNamePrompt(const std::string& data) {
  // One look-up prompt at a time: while one is open, a further request leaves it and the pending
  // command alone.
  if (LookupPrompt != nullptr) return;
  const int32_t pending = CommandBar != nullptr ? CommandBar->PendingCommand : 0;
  static const char* const kQuestions[4] = {"请输入要警告门派人员的名字", "请输入要取消警告门派人员的名字",
                                            "请输入门派弟子的姓名", "请输入继位者的名字"};
  // Without a command bar the pending value is 0 and the function ends here, so CommandBar is
  // known to exist in everything below.
  if (pending < 1 || pending > 4) return;
  auto* prompt = new TMir_TextInputForm(0);
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(prompt);
  LookupPrompt = prompt;
  // The answers belong to the command bar's sect-member prompts.
  static void (Tgk_CommandForm::*const kAnswers[4])(bool, const std::string&) = {
      &Tgk_CommandForm::WarnSectMemberNamed, &Tgk_CommandForm::UnwarnSectMemberNamed,
      &Tgk_CommandForm::GiveSectTitleNamed, &Tgk_CommandForm::PassMasterSeatNamed};
  // Question and answer arrays run in parallel, both indexed by the pending command minus 1:
  // command 3 asks for a disciple's name and answers through GiveSectTitleNamed.
  const auto answer = kAnswers[pending - 1];
  // The context must be the command form itself, because the callback casts it back and calls the
  // chosen member function on it. The choice is captured by value, so clearing PendingCommand
  // later does not affect it.
  prompt->AskText(
      kQuestions[pending - 1],
      [answer](DialogContext c, bool ok, const std::string& t) {
        if (c != nullptr) (static_cast<Tgk_CommandForm*>(c)->*answer)(ok, t);
      },
      CommandBar);
  Cursor c(data);
  c.Skip(2);
  // Two leading bytes are skipped, then each 27-byte record gives one name to pick from; a shorter
  // remainder is ignored.
  while (c.Has(27)) {
    prompt->LookupList.push_back(c.ShortString(27));
  }
  prompt->Pop->SetItemCount(static_cast<int32_t>(prompt->LookupList.size()));
  // The command is used up once its prompt is open, so another prompt needs a new one.
  CommandBar->PendingCommand = 0;
}

}  // namespace listpopups


// Zero-padded fixed widths make text order equal numeric order. Id 7, key 12, extra 3 and count
// 250 give "000070001200300250". At 18 digits the largest values still fit the buffer.
std::string FactionItemSortKey(uint16_t id, uint16_t key, uint8_t extra, uint16_t count) {
  char text[32];
  std::snprintf(text, sizeof text, "%05u%05u%03u%05u", static_cast<unsigned>(id), static_cast<unsigned>(key),
                static_cast<unsigned>(extra), static_cast<unsigned>(count));
  return text;
}

void ShowMergeFactionList() {
  using namespace listpopups;
  TMir_Form* list = OptionListForm;
  const int32_t own = OwnRole != nullptr ? OwnRole->Id : 0;
  const int32_t faction = OwnRole != nullptr ? OwnRole->GetFactionId() : 0;
  // Only the master of the player's own faction gets this list; for anyone else an open list is
  // left untouched.
  if (list == nullptr || FactionTable == nullptr || !FactionTable->IsMaster(faction, own)) return;
  // Closed before the new bounds and texts are set, so the previous list's rows and layout are not
  // reused while on screen.
  list->CloseList();
  list->SetBounds(280, 140, 295, 326);
  list->PictureKey = "cwugon2";
  list->BigCaption = true;
  list->Caption = "自创门派名单";
  list->RowColor = 31;
  list->RowLeft = 40;
  list->ClearRows();
  for (int i = 0; i < FactionTable->HighWater; ++i) {
    const Tgk_Faction* f = FactionTable->GetByIndex(i);
    // Empty slots and factions with ids up to 100 are left out. The player's own faction can still
    // appear and is turned away when chosen.
    if (f == nullptr || f->Id <= 100) continue;
    // The row's object carries the faction's master's character id.
    list->AddRowWithObject(f->Name, reinterpret_cast<void*>(static_cast<intptr_t>(f->Master)));
  }
  list->OnChoose = OnMergeFactionChosen;
  list->ChooseContext = list;
  list->ShowList(2);
}

void OnMergeFactionChosen(void* context, int32_t row) {
  using namespace listpopups;
  TMir_Form* list = ListOf(context);
  if (!HasRow(list, row) || static_cast<size_t>(row) > list->RowObjects.size()) return;
  // The stored pointer is a number in disguise, cast back the way it was put in. It must never be
  // dereferenced or freed.
  const auto master = static_cast<int32_t>(reinterpret_cast<intptr_t>(list->RowObjects[static_cast<size_t>(row - 1)]));
  // Each row is identified by its master's id, so a match with the player means the player's own
  // faction, which cannot be invited.
  if (OwnRole != nullptr && master == OwnRole->Id) {
    LogNotice("别闹了！");
    return;
  }
  if (GameSender != nullptr) Guarded([master] { GameSender->SendFactionMergeInvite(master); });
}

void OnMergeInvitationAnswered(void*, bool ok, int32_t) {
  // An accepted invitation is answered with 1 and a refused one with 2, so a refusal is sent too.
  if (GameSender != nullptr) listpopups::Guarded([ok] { GameSender->SendFactionMergeAnswer(ok ? 1 : 2); });
}

// ---- 181/107: the equipment of a ship offered in the market ----

namespace {

std::string ShipListPad(std::string s, size_t width) {
  if (s.size() < width) s.resize(width, ' ');
  return s;
}

}  // namespace

// Payload: ship kind, name length, name, then per part a byte not read,
// the part code and its durability. A record cut short ends the rows.
void ShowShipEquipmentList(const std::string& data) {
  TMir_Form* list = OptionListForm;
  if (list == nullptr || data.size() < 2) return;
  const auto kind = static_cast<uint8_t>(data[0]);
  const size_t n = static_cast<uint8_t>(data[1]);
  // The kind indexes ShipKindNames after subtracting 1, so only 1 to 8 may pass. A payload too
  // short for its announced name is dropped before the open list is touched.
  if (kind < 1 || kind > 8 || data.size() < 2 + n) return;
  const std::string name = data.substr(2, n);
  list->CloseList();
  list->SetBounds(350, 45, 335, 436);
  list->PictureKey = "seaf06";
  list->Caption = ShipListPad(ShipKindNames[kind - 1u], 14) + name;
  list->CaptionColor = 0x07FF;
  list->CaptionTop = 46;
  list->Header1 = "船上装备";
  list->Header1Color = 0xFFE0;
  list->Header1Left = 48;
  list->Header2 = "耐久度";
  list->Header2Color = 0xFFE0;
  list->Header2Left = 232;
  list->RowColor = 0xFFFF;
  list->RowLeft = 46;
  list->HoverHighlight = false;
  list->ClearRows();
  // Parts follow the name in steps of three bytes. With a 2-byte name they start at offset 4, so a
  // 7-byte payload holds exactly one: its code at 5 and its durability at 6.
  for (size_t at = 2 + n; at + 3 <= data.size(); at += 3) {
    const auto part = static_cast<uint8_t>(data[at + 1]);
    const auto durability = static_cast<uint8_t>(data[at + 2]);
    char right[8];
    std::snprintf(right, sizeof right, "%4u", static_cast<unsigned>(durability));
    list->AddRow(ShipListPad(DockMenu != nullptr ? DockMenu->ShipItemName(part) : std::string(), 25) + right);
  }
  // The offer is noted on the dock menu before the buttons are wired, since OnShipBuyConfirmed
  // asks the menu whether the ship is still on offer.
  if (DockMenu != nullptr) {
    DockMenu->OfferedKind = kind;
    DockMenu->OfferedName = name;
  }
  // The rows are for reading only; the decision is made with the two buttons. Clearing the handler
  // also removes one left by an earlier list.
  list->OnChoose = nullptr;
  list->ShowList(2);
  list->ScrollBar->SetBounds(297, 140, list->ScrollBar->Width, 309);
  list->CloseButton->SetVisible(false);
  list->OkButton->SetBounds(80, 385, list->OkButton->Width, list->OkButton->Height);
  list->CancelButton->SetBounds(200, 385, list->CancelButton->Width, list->CancelButton->Height);
  list->OkButton->OnClick = [list] { OnShipBuyConfirmed(*list); };
  list->CancelButton->OnClick = [list] { OnShipBuyCancelled(*list); };
  list->OkButton->SetVisible(true);
  list->CancelButton->SetVisible(true);
}

// Also used when the ship turns out to be sold. Focus and modal state go back to the dock menu, as
// the list was covering it.
void OnShipBuyCancelled(TMir_Form& list) {
  list.CloseList();
  if (DockMenu == nullptr || GameMenuHandler == nullptr) return;
  GameMenuHandler->SetFocus(DockMenu);
  GameMenuHandler->SetModal(true, DockMenu);
}

// The list stays open under the name prompt; a ship sold meanwhile goes
// back to the dock menu.
void OnShipBuyConfirmed(TMir_Form& list) {
  if (DockMenu == nullptr || !DockMenu->SelectedIsOffered()) {
    LogNotice("船已售出");
    OnShipBuyCancelled(list);
    return;
  }
  // The name arrives later, so the callback looks at DockMenu again instead of relying on the test
  // above.
  if (SharedTextPrompt != nullptr)
    SharedTextPrompt->AskText(
        "请为你买下的船取名",
        [](DialogContext, bool ok, const std::string& text) {
          if (DockMenu != nullptr) DockMenu->BuyNameEntered(ok, text);
        },
        DockMenu);
}

// Tells whether ShowListPopupByCode handles a pair. The special cases here repeat those in that
// function, so a code added outside the table has to be entered in both.
bool ListPopupBuilt(uint8_t code, uint8_t sub) {
  if (code == 181 && sub == 107) return true;
  if (code == 255 && (sub == 101 || sub == 102 || sub == 103 || sub == 107)) return true;
  return listpopups::FindCode(code, sub) != nullptr;
}

void ShowListPopupByCode(uint8_t code, uint8_t sub, const std::string& data) {
  if (code == 181 && sub == 107) return ShowShipEquipmentList(data);
  // These subcodes have windows of their own and are served before the table lookup; other
  // subcodes of 255 fall through to it.
  if (code == 255) {
    switch (sub) {
      case 101:
        ShowOnlineFriendsList();
        return;
      case 102:
        ShowMedicineBoxMenu();
        return;
      case 103:
        ShowMedicineWithdrawalList();
        return;
      case 107:
        listpopups::OpenFactionNamePrompt(data);
        return;
      default:
        break;
    }
  }
  const listpopups::CodeRow* r = listpopups::FindCode(code, sub);
  TMir_Form* list = OptionListForm;
  if (r == nullptr || list == nullptr) return;
  // While the list is shown its bounds and layout stay: this kind's texts,
  // colours and handlers take over the open list and its rows follow the
  // ones already there.
  PlaceInFrame(*list, *r->Box);
  list->CloseButton->SetVisible(true);
  list->Caption = r->Title;
  list->CaptionColor = r->TitleColor;
  list->BigCaption = r->Big;
  if (r->Heading != nullptr) {
    list->Header1 = r->Heading;
    list->Header1Color = r->HeadingColor;
    list->Header1Left = r->HeadingX;
    // The other heading values are copied as they are, but a height of 0 means the form keeps the
    // one it has.
    if (r->HeadingY != 0) list->Header1Top = r->HeadingY;
  }
  if (r->Note != nullptr) {
    list->Header2 = r->Note;
    list->Header2Color = 0xFFE0;
    list->Header2Left = r->NoteX;
    // The single exception to the shared note style: the member list needs its note in another
    // colour and lower down.
    if (code == 191 && sub == 8) {
      list->Header2Color = 0xFFFF;
      list->Header2Top = 72;
    }
  }
  list->RowColor = r->RowColor;
  list->RowLeft = r->RowLeft;
  list->MarkRows = false;
  // Both lists have no click handler, so lighting up a row would suggest a choice that does not
  // exist.
  if (code == 115 || code == 121) list->HoverHighlight = false;
  // Set before Fill runs, because a filler may replace it, as FillFactionItems does for players
  // who may take items.
  list->OnChoose = r->Click;
  list->ChooseContext = list;
  if (!r->Fill(*list, data)) return;
  list->ShowList(r->Mode);
  // Runs after ShowList, so the buttons, page size and row position it sets are the last word on
  // the layout.
  if (r->After != nullptr) r->After(*list);
}
