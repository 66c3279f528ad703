/*
 * Fills the one shared OptionListForm with the medicine box, online friends and coin exchange
 * lists, and answers the picks, hovers and prompts that follow. A Show function closes the form,
 * sets its look, rows and callbacks, then shows it; picks come back with a 1-based row, hovers
 * with a 0-based index. In the item lists RowValues runs parallel to Rows and carries the item
 * ids. Medicine takes go out through GameSender, renames and coin exchanges through GameLink. The
 * withdrawal list stays open between takes, so its row texts hold the running counts.
 */
#include "windows/option_list_answers.h"

#include <algorithm>
#include <cstdio>

#include "features/orgs/org_windows.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "stage/gk_gameset.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_form.h"
#include "ui/mir_textinputform.h"
#include "windows/gk_commandform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_iteminfoform.h"
#include "windows/gk_noteform.h"

// Rows of the exchange list, and the tag sent to the server, are 1-based positions in this table.
// Refilling it while the list or the amount prompt is open changes what a row means.
std::vector<CoinPrize> CoinPrizeTable;

namespace {

std::string ItemNameOf(uint16_t id) {
  uint16_t index = 0;
  return GetItemRecord(id, index).Name();
}

uint8_t FullValueOf(uint16_t id) {
  uint16_t index = 0;
  return GetItemRecord(id, index).FullValue();
}

// Low byte first, with higher bits cut off: 300 (0x012C) becomes 2C 01, while 70000 would come out
// as 4464.
std::string Le16(int32_t v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

void QueueListRequest(const std::string& message) {
  if (GameLink == nullptr) return;
  try {
    GameLink->QueueMessage(message);
  } catch (const std::exception&) {
    // A request the link refuses is dropped; nothing was sent.
  }
}

// The row's name: its first 16 bytes, never half a double-byte character,
// without blanks.
std::string RowPlayerName(const std::string& row) {
  // Blanks and the name symbols (full-width blank and punctuation) go.
  return StripNameSymbols(CutGbk(row, 16));
}

// Turns a name into a player id through the roster. A name the roster lacks leaves the whisper
// target as it was, without a notice.
void WhisperToName(const std::string& name) {
  if (PlayerRoster == nullptr || ControlBar == nullptr) return;
  const int index = PlayerRoster->IndexOfName(name);
  if (index == -1) return;
  const Tgk_Player* p = PlayerRoster->GetByIndex(index);
  if (p != nullptr) ControlBar->SetWhisperTarget(p->Id);
}

TMir_Form* ListOf(void* context) { return static_cast<TMir_Form*>(context); }

// Drops row i from the rows and values of a list that stays open.
void DropMedicineRow(TMir_Form& list, size_t i) {
  if (i >= list.Rows.size()) return;
  // Text, object and value must go together, since later picks read RowValues at the row's
  // position. The checks below allow for side vectors shorter than Rows.
  list.Rows.erase(list.Rows.begin() + static_cast<std::ptrdiff_t>(i));
  if (i < list.RowObjects.size()) list.RowObjects.erase(list.RowObjects.begin() + static_cast<std::ptrdiff_t>(i));
  if (i < list.RowValues.size()) list.RowValues.erase(list.RowValues.begin() + static_cast<std::ptrdiff_t>(i));
  // Steps the view back before the item count shrinks, so that a list scrolled to its end does not
  // stay past the new last row.
  if (list.ScrollBar->Position > 0) --list.ScrollBar->Position;
  list.ScrollBar->SetItemCount(static_cast<int32_t>(list.Rows.size()));
}

void SendMedicineTake(uint16_t id, int32_t n) {
  if (GameSender != nullptr) GameSender->SendGameTableCommand(153, Le16(id) + Le16(n));
}

// The count a withdrawal row shows: the digits that end its text. The row
// is what the takes lower, while the box itself waits for the server.
int32_t ShownMedicineCount(const std::string& text) {
  // Walks back over at most nine digits, so std::stoi cannot overflow. "x 12" and "X12" both give
  // 12, as the walk stops at the blank or the X; a text that ends in no digit gives 0.
  size_t start = text.size();
  while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9' && text.size() - start < 9) --start;
  return start == text.size() ? 0 : std::stoi(text.substr(start));
}

// The medicine entry a 1-based row of the withdrawal list stands for, with
// the count the row shows; false when the row is not there, shows nothing
// left or the item has left the box.
struct MedicineRow {
  size_t index = 0;
  uint16_t id = 0;
  int32_t count = 0;
};
bool FindMedicineRow(const TMir_Form* list, int32_t row, MedicineRow& out) {
  if (list == nullptr || OwnRole == nullptr || row < 1 || static_cast<size_t>(row) > list->RowValues.size() ||
      static_cast<size_t>(row) > list->Rows.size())
    return false;
  // index and id are already written when a later check returns false, so out may be used only
  // after true.
  out.index = static_cast<size_t>(row - 1);
  out.id = static_cast<uint16_t>(list->RowValues[out.index]);
  const int32_t e = OwnRole->MedicineBoxIndex(out.id);
  if (e == -1) return false;
  out.count = ShownMedicineCount(list->Rows[out.index]);
  return out.count > 0;
}

}  // namespace

// Pads the name to 12 bytes, not characters, and cuts it at 63 to fit head. Count 7 ends the row
// as "X7" when typed, else as "x 7"; either way the count must stay last with a non-digit before
// it, because ShownMedicineCount reads it back.
std::string MedicineRowText(uint16_t itemId, int32_t count, bool typed) {
  char head[64];
  std::snprintf(head, sizeof head, "%-12s", ItemNameOf(itemId).c_str());
  return std::string(head) + (typed ? "X" : "x ") + std::to_string(count);
}

// ---- whisper targets ----

void OnMentorChosen(void* context, int32_t row) {
  TMir_Form* list = ListOf(context);
  if (list == nullptr || row < 1 || static_cast<size_t>(row) > list->Rows.size()) return;
  // The row text is taken whole as the name, so these rows must hold the bare name, without
  // padding or a mark.
  WhisperToName(list->Rows[static_cast<size_t>(row - 1)]);
}

void OnMemberChosen(void* context, int32_t row) {
  TMir_Form* list = ListOf(context);
  if (list == nullptr || row < 1 || static_cast<size_t>(row) > list->Rows.size()) return;
  std::string& text = list->Rows[static_cast<size_t>(row - 1)];
  // Written through the reference: the row itself loses its padding and online mark.
  text = RowPlayerName(text);
  WhisperToName(text);
}

// ---- the medicine box ----

void ShowMedicineBoxMenu() {
  TMir_Form* list = OptionListForm;
  if (list == nullptr) return;
  list->CloseList();
  list->SetBounds(290, 115, 274, 184);
  list->PictureKey = "cwugon1";
  list->Caption = "使用药箱";
  list->CaptionColor = 0x0540;
  list->BigCaption = true;
  list->RowColor = 0x001F;
  list->RowLeft = 89;
  // The order of these two rows is what OnMedicineBoxChosen tests: 1 stores, 2 withdraws.
  list->AddRow("1.存放药材");
  list->AddRow("2.提领药材");
  list->OnChoose = OnMedicineBoxChosen;
  list->ChooseContext = list;
  list->ShowList(1);
}

void ShowMedicineWithdrawalList() {
  TMir_Form* list = OptionListForm;
  if (list == nullptr || OwnRole == nullptr) return;
  list->CloseList();
  list->SetBounds(280, 85, 411, 368);
  list->PictureKey = "get003";
  list->Caption = "按右键可输入数量";
  list->CaptionColor = 0xFE04;
  list->CaptionTop = 22;
  list->RowColor = 0xFFFF;
  list->RowLeft = 45;
  list->ScrollBar->SetBounds(361, 70, 15, 281);
  list->SetScrollUpButton(362, 0, 0, 0, "");
  list->SetScrollDownButton(362, 313, 0, 0, "");
  list->SetScrollThumb(362, 0, 0, 0, "");
  list->OffsetScrollBar(-2, -28);
  // Sorting a copy leaves the role's own box order untouched.
  std::vector<Tgk_Role::MedicineBoxEntry> entries;
  for (const auto& e : OwnRole->MedicineBox)
    if (e.ItemId != 0) entries.push_back(e);
  // Equal ids go by the smaller count first: (5, 9), (3, 2), (5, 1) as id and count become (3, 2),
  // (5, 1), (5, 9).
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return a.ItemId != b.ItemId ? a.ItemId < b.ItemId : a.Count < b.Count;
  });
  for (const auto& e : entries) {
    list->AddRow(MedicineRowText(e.ItemId, e.Count, false));
    list->RowValues.push_back(e.ItemId);
  }
  // Neither kind of pick closes the list, so several takes can follow one another; that is why
  // each take has to rewrite or drop its row.
  list->CloseOnChoose = false;
  list->CloseOnRightChoose = false;
  list->OnChoose = OnMedicineTakeOne;
  list->ChooseContext = list;
  list->OnRightChoose = OnMedicineTakeAsk;
  list->RightChooseContext = list;
  list->OnHover = OnMedicineHover;
  list->HoverContext = list;
  list->ShowList(2);
}

void ShowOnlineFriendsList() {
  TMir_Form* list = OptionListForm;
  if (list == nullptr || GameSettings == nullptr) return;
  list->CloseList();
  list->SetBounds(290, 85, 260, 350);
  list->PictureKey = "add010";
  list->Caption = "线上好友";
  list->CaptionColor = 0x07FF;
  list->BigCaption = true;
  list->Header2 = "姓名";
  list->Header2Color = 0xFFE0;
  list->Header2Left = 64;
  list->RowColor = 0xFFFF;
  list->RowLeft = 15;
  for (const std::string& name : GameSettings->FriendNames) {
    char row[64];
    // For names of up to 16 bytes the padding puts the mark behind the part RowPlayerName keeps,
    // so a pick gets the name back without it.
    std::snprintf(row, sizeof row, "%-16s", name.c_str());
    const bool known = PlayerRoster != nullptr && PlayerRoster->IndexOfName(name) != -1;
    list->AddRow(std::string(row) + (known ? " 上线中" : ""));
  }
  list->OnChoose = OnMemberChosen;
  list->ChooseContext = list;
  list->ShowList(2);
}

void OnMedicineBoxChosen(void*, int32_t row) {
  if (row == 2) {
    // A missing role is treated like an empty box: the notice appears and no list opens.
    if (OwnRole == nullptr || OwnRole->MedicineBoxIsEmpty()) {
      LogNotice("药箱是空的");
      return;
    }
    ShowMedicineWithdrawalList();
  }
  // Row 1: the item window's store-items layout.
  if (row == 1) OpenItemWindow(3, std::string());
}

void OnMedicineTakeOne(void* context, int32_t row) {
  TMir_Form* list = ListOf(context);
  MedicineRow m;
  if (!FindMedicineRow(list, row, m)) return;
  // The row is lowered at once, "x 3" to "x 2", and goes when its last piece is taken. m holds
  // copies, so its id is still good for the send after the row is gone.
  if (m.count == 1) {
    DropMedicineRow(*list, m.index);
  } else {
    list->Rows[m.index] = MedicineRowText(m.id, m.count - 1, false);
  }
  SendMedicineTake(m.id, 1);
}

void OnMedicineTakeAsk(void* context, int32_t row) {
  TMir_Form* list = ListOf(context);
  MedicineRow m;
  if (!FindMedicineRow(list, row, m)) return;
  if (SharedTextPrompt != nullptr)
    SharedTextPrompt->AskNumber("请输入要提领「" + ItemNameOf(m.id) + "」的数量" + "(1.." + std::to_string(m.count) + ")",
                                0, OnMedicineCountEntered, list);
  // Off while the number is typed; OnMedicineCountEntered turns it on again whatever ok says.
  list->HoverHighlight = false;
}

void OnMedicineCountEntered(void* context, bool ok, int32_t number) {
  TMir_Form* list = ListOf(context);
  if (list == nullptr) return;
  MedicineRow m;
  // The prompt hands back no row, so ChosenRow is looked up again, in case the list changed while
  // the number was typed.
  if (ok && FindMedicineRow(list, list->ChosenRow, m)) {
    // Asking for more than is shown takes all: with 5 shown, 8 becomes 5 and the row is dropped,
    // while 2 leaves "X3". Zero or less sends nothing.
    const int32_t n = std::min(number, m.count);
    if (n > 0) {
      if (n == m.count) {
        DropMedicineRow(*list, m.index);
      } else {
        list->Rows[m.index] = MedicineRowText(m.id, m.count - n, true);
      }
      SendMedicineTake(m.id, n);
    }
  }
  // Runs after a cancel too, since the list is still open and has to be modal again.
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(true, list);
  list->HoverHighlight = true;
}

void OnMedicineHover(void* context, int32_t index) {
  TMir_Form* list = ListOf(context);
  if (list == nullptr || ItemInfoPopup == nullptr || index < 0 || static_cast<size_t>(index) >= list->RowValues.size())
    return;
  // The popup already describes this row, so it is not filled again.
  if (ItemInfoPopup->Visible && index == list->HoverRow) return;
  const auto id = static_cast<uint16_t>(list->RowValues[static_cast<size_t>(index)]);
  ItemInfoPopup->ShowItemInfo(id, 0, FullValueOf(id), list->Left + 440, list->Top + 200, -1);
}

void OnStorageItemHover(void* context, int32_t index) {
  TMir_Form* list = ListOf(context);
  if (list == nullptr || ItemInfoPopup == nullptr || index < 0 || static_cast<size_t>(index) >= list->RowValues.size())
    return;
  if (ItemInfoPopup->Visible && index == list->HoverRow) return;
  const auto id = static_cast<uint16_t>(list->RowValues[static_cast<size_t>(index)]);
  const std::string& c = list->Caption;
  // The caption tells which list is open: these three pass 0 for the slot word, others use the
  // row's RowSlots entry. Changing a caption's text would move its list to the other branch.
  if (c == "物流中心所有物品" || c == "请选择欲存放物品" || c == "请选择欲提领物品") {
    ItemInfoPopup->ShowItemInfo(id, 0, FullValueOf(id), list->Left - 100, list->Top, -1);
    return;
  }
  // Rows at or past kItemSlots have no slot to read and get no popup.
  if (index < TMir_Form::kItemSlots) {
    // The storage entries of the last storage message are kept in the
    // list's item slots by the storage handlers.
    const RowItemSlot& s = list->RowSlots[static_cast<size_t>(index)];
    ItemInfoPopup->ShowItemInfo(id, s.SlotWord, s.SlotByte, list->Left - 100, list->Top, -1);
  }
}

// ---- renaming and the coin exchange ----

void OnRenameAnswer(void*, bool ok, const std::string& text, int32_t tag) {
  if (!ok) return;
  // Without a stage the word filter is skipped and IsPrintableName alone decides.
  const bool filtered = GameStage != nullptr && GameStage->IsFilteredWord(text);
  if (filtered || !IsPrintableName(text)) {
    LogNotice("不正确的新名称");
    return;
  }
  // The name runs to the end of the message, with no length byte before it.
  QueueListRequest(std::string{static_cast<char>(49), static_cast<char>(59)} + Le16(tag) + text);
}

void ShowCoinExchangeList() {
  TMir_Form* list = OptionListForm;
  if (list == nullptr) return;
  list->CloseList();
  list->SetBounds(250, 80, 263, 312);
  list->PictureKey = "lote02";
  list->Caption = "娱乐币兑换";
  list->CaptionColor = 1397;
  list->BigCaption = true;
  list->CaptionTop = 18;
  list->Header1 = "奖品            所需点数";
  list->Header1Color = 31;
  list->Header1Left = 32;
  list->RowColor = 31;
  list->RowLeft = 32;
  list->CloseOnChoose = true;
  // The numbers end under the header's second column: the row is padded
  // after the name to the header's length (a longer row is left as it is).
  for (const CoinPrize& p : CoinPrizeTable) {
    const std::string name = ItemNameOf(p.ItemId);
    const std::string coins = std::to_string(p.Cost);
    const size_t length = name.size() + coins.size();
    // Lengths are in bytes. If the header had 24, an 8-byte name and "150" would get 24 - 11 = 13
    // blanks. The comparison keeps the unsigned subtraction from wrapping on a longer row.
    const size_t pad = list->Header1.size() > length ? list->Header1.size() - length : 0;
    list->AddRow(name + std::string(pad, ' ') + coins);
  }
  list->OnChoose = OnCoinPrizeChosen;
  // The context is the command bar, not the list; OnCoinPrizeChosen only passes it on to the
  // amount prompt.
  list->ChooseContext = CommandBar;
  list->ShowList(2);
  list->SetPageRows(21);
}

void OnCoinPrizeChosen(void* context, int32_t row) {
  if (CoinPrizeTable.empty() || OwnRole == nullptr || row < 1 || static_cast<size_t>(row) > CoinPrizeTable.size())
    return;
  const CoinPrize& e = CoinPrizeTable[static_cast<size_t>(row - 1)];
  const int64_t balance = OwnRole->EntertainmentCoins;
  // The zero test also guards the division below.
  if (e.Cost == 0 || balance < e.Cost) {
    LogNotice("兑换点数不足");
    return;
  }
  // The offer is the least of three bounds. With 1000 coins at cost 150, 397 items held and 50
  // load left at weight 20, coins allow 6, entries 3 and load 2, so the prompt says 1..2.
  int64_t m = balance / e.Cost;
  const int64_t space = 400 - static_cast<int64_t>(OwnRole->ItemCount);
  if (space <= 0) {
    LogNotice("空间或负重不足");
    return;
  }
  m = std::min(m, space);
  uint16_t index = 0;
  const uint8_t weight = GetItemRecord(e.ItemId, index).Weight();
  // A weightless item skips the load bound, which keeps 0 out of the division. If less than one
  // piece's weight is left, the quotient is 0 or below and the pick is refused.
  if (weight > 0) {
    const int64_t load = (static_cast<int64_t>(OwnRole->GetMaxLoad()) - OwnRole->CarriedWeightShown) / weight;
    if (load <= 0) {
      LogNotice("空间或负重不足");
      return;
    }
    m = std::min(m, load);
  }
  if (SharedTextPrompt != nullptr)
    SharedTextPrompt->AskNumberWithTag(row, "请输入要兑换的数量1.." + std::to_string(m), 0, static_cast<int32_t>(m),
                                      OnCoinPrizeAmount, context);
}

void OnCoinPrizeAmount(void*, bool ok, int32_t number, int32_t tag) {
  if (!ok || CoinPrizeTable.empty() || OwnRole == nullptr) return;
  if (number <= 0 || tag < 1 || static_cast<size_t>(tag) > CoinPrizeTable.size()) {
    LogNotice("物品信息有误");
    return;
  }
  const CoinPrize& e = CoinPrizeTable[static_cast<size_t>(tag - 1)];
  // The balance may have dropped while the prompt was open. The product is taken in 64 bits: 50000
  // pieces at cost 60000 make 3000000000, more than int32_t holds.
  if (static_cast<int64_t>(OwnRole->EntertainmentCoins) < static_cast<int64_t>(number) * e.Cost) {
    LogNotice("兑换点数不足");
    return;
  }
  if (ItemIndexOfId(e.ItemId) == 0) {
    LogNotice("物品信息有误");
    return;
  }
  // Names the prize by its 1-based table position, not by its item id.
  QueueListRequest(std::string{static_cast<char>(49), static_cast<char>(197)} + Le16(tag) + Le16(number));
}
