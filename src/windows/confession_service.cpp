/*
 * Runs the confession board on the shared option list: one form shows the menu, then the ranking
 * or the senders in its place. The records are byte strings held by the stage, read at fixed
 * offsets, with player text cleaned before it is drawn. Row callbacks lead to a confirmation box,
 * and its callbacks check the role and queue the request. Lists are asked for in the background,
 * so each view shows what the stage holds at that moment, not the answer to the request it has
 * just made.
 */
#include "windows/confession_service.h"

#include <cstdint>
#include <cstring>
#include <exception>
#include <string>

#include "chars/gk_role.h"
#include "features/housing/mail/tev_mail.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "stage/gk_stagectrl.h"
#include "ui/color_markup.h"
#include "ui/mir_form.h"
#include "ui/mir_okcancelform.h"
#include "ui/mir_scrollbar.h"
#include "windows/gk_noteform.h"

namespace {

constexpr size_t kConfessionListFull = 999;
constexpr uint16_t kConfessionTokenItem = 37280;
constexpr uint16_t kConfessionBarItem = 64588;
constexpr uint16_t kCheerTokenItem = 64589;
// Compared with "less than", so a purse of exactly 100,000 is enough to publish.
constexpr uint32_t kConfessionFee = 100000;
// Deleting and cheering cost "1万两": the purse must hold more than this.
constexpr uint32_t kSmallFeeFloor = 9999;
constexpr size_t kPopLineBytes = 25;

// Offsets of a ranking record and of a sender record.
constexpr size_t kRankCheers = 0, kRankId = 4, kRankName = 8, kRankText = 17, kRankLoved = 272, kRankReply = 281,
                 kRankTitle = 532;
// A sender record starts with the id, while a ranking record starts with the cheers. The cheers
// are also read as two bytes here and as four in a ranking record, so the offsets can't be shared.
constexpr size_t kSenderId = 0, kSenderName = 4, kSenderLoved = 17, kSenderCheers = 26;

using S = Tgk_StageCtrl;

void ConfessionNotice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// A text another player typed, made safe to draw.
std::string Typed(const std::string& record, size_t at, size_t max) {
  return PlainPlayerText(S::ConfessionField(record, at, max));
}

// Widths are bytes, not characters. An 8-byte name padded to 12 gets four spaces whether it holds
// eight letters or four double-byte characters. A longer text is left uncut.
std::string PadTo(std::string s, size_t width) {
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

// Kind 1 asks for the ranking and kind 3 for the senders. A failed send is swallowed so that the
// menu or list being built still appears.
void AskConfessionLists(uint8_t kind) {
  if (GameSender == nullptr) return;
  try {
    GameSender->SendMailNotice(kind);
  } catch (const std::exception&) {
    // Refused by the link: nothing was sent.
  }
}

// Every request here starts with the bytes 49 and 170. The first byte of the tail picks the
// action, 4 to delete and 5 to cheer, followed by the data of that action.
void QueueConfessionRequest(const std::string& tail) {
  if (GameLink == nullptr) return;
  try {
    GameLink->QueueMessage(std::string{'\x31', static_cast<char>(170)} + tail);
  } catch (const std::exception&) {
  }
}

// A missing role counts as too poor. Exactly 10,000 passes and 9,999 does not.
bool PurseAboveSmallFee() { return OwnRole != nullptr && OwnRole->Money > kSmallFeeFloor; }

// The scrolling list the ranking and the senders share.
void PrepareConfessionList(TMir_Form& list, int32_t left, const char* caption) {
  // The form may still be showing the menu, and a showing list keeps its old bounds, so it is
  // closed before the new layout is set. Callers add their own row handler and rows afterwards.
  list.CloseList();
  list.SetBounds(left, 140, 295, 280);
  list.PictureKey = "cwugon2";
  list.BigCaption = true;
  list.Caption = caption;
  list.CaptionColor = 1344;
  list.CaptionTop = 30;
  list.RowColor = 31;
  list.RowLeft = 40;
  list.Header1 = "告白者      对象      人气";
  list.Header1Color = 2113;
  list.Header1Left = 40;
  list.ScrollBar->SetBounds(272, 70, 15, 230);
  list.ClearRows();
}

void ShowConfessionList(TMir_Form& list) {
  list.ShowList(2);
  list.SetPageRows(20);
  list.SetRowsTop(80);
}

// The request refreshes the table for a later look. The rows below come from records that have
// already arrived, and with none the player gets a notice instead of an empty list.
void ShowRanking() {
  AskConfessionLists(1);
  if (GameStage == nullptr || GameStage->ConfessionRanking.empty()) {
    ConfessionNotice("目前没有任何告白");
    return;
  }
  if (OptionListForm == nullptr) return;
  TMir_Form& list = *OptionListForm;
  PrepareConfessionList(list, 170, "告白排行榜");
  list.OnHover = OnConfessionRowHover;
  list.HoverContext = &list;
  for (const std::string& r : GameStage->ConfessionRanking) {
    // A zero id ends the table. Stopping here, rather than skipping the record, keeps row and
    // record numbers in step, which the hover handler needs to find the right letter.
    if (S::ConfessionNumber(r, kRankId, 4) == 0 || list.Rows.size() >= S::MaxConfessionRecords) break;
    list.AddRow(PadTo(Typed(r, kRankName, 8), 12) + PadTo(Typed(r, kRankLoved, 8), 11) +
                std::to_string(S::ConfessionNumber(r, kRankCheers, 4)));
  }
  ShowConfessionList(list);
}

void ShowSenders() {
  AskConfessionLists(3);
  if (GameStage == nullptr || GameStage->ConfessionSenders.empty()) {
    ConfessionNotice("目前没有任何告白");
    return;
  }
  if (OptionListForm == nullptr) return;
  TMir_Form& list = *OptionListForm;
  PrepareConfessionList(list, 230, "告白名单");
  list.OnChoose = OnCheerTargetChosen;
  list.ChooseContext = &list;
  for (const std::string& r : GameStage->ConfessionSenders) {
    // As in the ranking, the list stops at the first zero id, so row n is always record n - 1 when
    // OnCheerTargetChosen looks it up.
    if (S::ConfessionNumber(r, kSenderId, 4) == 0 || list.Rows.size() >= S::MaxConfessionNames) break;
    list.AddRow(PadTo(Typed(r, kSenderName, 8), 12) + PadTo(Typed(r, kSenderLoved, 8), 11) +
                std::to_string(S::ConfessionNumber(r, kSenderCheers, 2)));
  }
  ShowConfessionList(list);
}

// Works on sender records only: in a ranking record the same offset holds the cheers.
int32_t RecordCharacterId(const std::string& record) {
  return static_cast<int32_t>(S::ConfessionNumber(record, kSenderId, 4));
}

}  // namespace

void ShowConfessionMenu() {
  if (GameStage != nullptr) {
    // Emptied first so that records from an earlier visit are not shown as current. Until the new
    // lists arrive, the ranking and cheering rows answer with the "no confessions" notice.
    GameStage->ConfessionRanking.clear();
    GameStage->ConfessionSenders.clear();
  }
  if (OptionListForm != nullptr) {
    TMir_Form& f = *OptionListForm;
    // The board's event can come while the option list still shows (the
    // board's own ranking, another menu): a showing list keeps its bounds
    // and layout, so it is closed first and the menu is laid out anew.
    if (f.Showing) f.CloseList();
    f.SetBounds(280, 120, 238, 210);
    f.PictureKey = "add005";
    f.Caption = "您要使用下列哪一项功能";
    f.CaptionColor = 1397;
    f.RowColor = 31;
    f.RowLeft = 0;
    f.OnChoose = OnConfessionMenuChosen;
    f.ChooseContext = &f;
    f.ClearRows();
    for (const char* row : {"观赏告白功能", "我要刊登告白", "我要帮人加油", "我要删除告白"}) f.AddRow(row);
    f.ShowList(1);
    f.SetPageRows(30);
    f.SetRowsTop(70);
  }
  AskConfessionLists(1);
  AskConfessionLists(3);
}

void OnConfessionMenuChosen(void*, int32_t row) {
  switch (row) {
    case 1:
      ShowRanking();
      return;
    case 2:
      ConfessionService();
      return;
    case 3:
      ShowSenders();
      return;
    case 4:
      if (SharedCountdownConfirmBox != nullptr)
        SharedCountdownConfirmBox->AskWithCountdown(0, "确定要删除告白？ 需要手续费1万两。", OnConfessionDeleteConfirmed, 0);
      return;
    default:
      return;
  }
}

// The purse is checked after the OK, not when the question is asked, because the money can change
// while the box is open.
void OnConfessionDeleteConfirmed(void*, bool ok, int32_t) {
  if (!ok) return;
  if (PurseAboveSmallFee())
    QueueConfessionRequest(std::string(1, '\x04'));
  else
    ConfessionNotice("身上金钱不足。");
}

void OnCheerTargetChosen(void* context, int32_t row) {
  // Chosen rows count from 1, so row 3 is record 2. The row is checked against the table as it is
  // now, since the stage may have refilled it after the list was drawn.
  if (GameStage == nullptr || row < 1 || static_cast<size_t>(row) > GameStage->ConfessionSenders.size() ||
      static_cast<size_t>(row) > S::MaxConfessionNames)
    return;
  const std::string& r = GameStage->ConfessionSenders[static_cast<size_t>(row - 1)];
  const int32_t id = RecordCharacterId(r);
  const std::string name = Typed(r, kSenderName, 8);
  if (id == 0 || name.empty()) return;
  // The character id goes along with the question because OnCheerConfirmed needs it to build the
  // request.
  if (SharedCountdownConfirmBox != nullptr)
    SharedCountdownConfirmBox->AskWithCountdown(id, "确定要为" + name + "加油？" + "需要手续费1万两", OnCheerConfirmed, 0);
  if (auto* list = static_cast<TMir_Form*>(context); list != nullptr) list->CloseList();
}

void OnCheerConfirmed(void*, bool ok, int32_t id) {
  if (!ok) return;
  if (OwnRole == nullptr || OwnRole->CompareItemCount(kCheerTokenItem, 1, 1)) {
    ConfessionNotice("您今日已经加油过了。");
    return;
  }
  if (!PurseAboveSmallFee()) {
    ConfessionNotice("身上金钱不足");
    return;
  }
  std::string tail(1, '\x05');
  // The id goes out lowest byte first: 1000, which is 0x3E8, becomes E8 03 00 00. The cast to
  // unsigned keeps the shifts free of sign bits.
  for (int i = 0; i < 4; ++i) tail += static_cast<char>((static_cast<uint32_t>(id) >> (8 * i)) & 0xFF);
  QueueConfessionRequest(tail);
}

// Thirty bytes of double-byte text give lines of 26 and 4: at 24 taken bytes the loop still runs
// and takes a whole pair. Sixty plain letters give 25, 25 and 10. An empty text gives no lines.
std::vector<std::string> SplitConfessionText(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t taken = 0;
    while (taken < kPopLineBytes && at + taken < text.size()) {
      const bool wide = static_cast<uint8_t>(text[at + taken]) > 0x7F;
      // A high byte at the very end has no partner and counts as one, so the cut never passes the
      // end of the text. Each step takes at least one byte, so the outer loop always finishes.
      taken += wide && at + taken + 1 < text.size() ? 2 : 1;
    }
    lines.push_back(text.substr(at, taken));
    at += taken;
  }
  return lines;
}

// The index counts from 0, unlike the chosen rows of the menu. An empty result tells the hover
// handler to hide the pop, so a bad index and a record with a zero id both end there.
std::vector<std::string> ConfessionPopLines(size_t index) {
  if (GameStage == nullptr || index >= GameStage->ConfessionRanking.size() || index >= S::MaxConfessionRecords) return {};
  const std::string& r = GameStage->ConfessionRanking[index];
  if (S::ConfessionNumber(r, kRankId, 4) == 0) return {};
  const std::string loved = Typed(r, kRankLoved, 8);
  std::vector<std::string> lines = {"", "告白者：" + Typed(r, kRankName, 8), "对象 ： " + loved,
                                    "标题：" + Typed(r, kRankTitle, 30)};
  for (std::string& l : SplitConfessionText("内容：" + Typed(r, kRankText, 254))) lines.push_back(std::move(l));
  lines.emplace_back();
  const std::string reply = Typed(r, kRankReply, 250);
  // The reply heading appears only with a reply, so an unanswered letter ends at the blank line.
  if (!reply.empty()) {
    lines.push_back(loved + " 的回覆：");
    for (std::string& l : SplitConfessionText(reply)) lines.push_back(std::move(l));
  }
  return lines;
}

void OnConfessionRowHover(void* context, int32_t index) {
  auto* list = static_cast<TMir_Form*>(context);
  TValentNotePop* pop = list != nullptr ? list->TextPop : nullptr;
  if (pop == nullptr) return;
  // The hover runs every frame: the pop is refilled only when the hovered
  // row changes.
  if (index >= 0 && pop->Visible && index == list->HoverRow) return;
  // A negative index means no row is hovered. It is caught before the cast, which would turn it
  // into a huge index.
  const std::vector<std::string> lines =
      index < 0 ? std::vector<std::string>{} : ConfessionPopLines(static_cast<size_t>(index));
  if (lines.empty()) {
    pop->SetVisible(false);
    return;
  }
  pop->ShowLines(lines, 460, 150);
}

// The refusals run in order: board full, own confession already listed, then the role's items and
// money. Nothing is sent or paid here; passing all of them only opens the letter form.
TTev_EditMailForm* ConfessionService() {
  const size_t listed = GameStage != nullptr ? GameStage->ConfessionSenders.size() : 0;
  if (listed >= kConfessionListFull) {
    ConfessionNotice("『告白名额已满，请等待有空的名额，再告白。』");
    return nullptr;
  }
  const int32_t ownId = OwnRole != nullptr ? OwnRole->Id : 0;
  // With an own id of 0 the search is skipped, since an unset id could match a record whose id is
  // also 0.
  if (GameStage != nullptr && ownId != 0)
    for (const std::string& record : GameStage->ConfessionSenders)
      if (RecordCharacterId(record) == ownId) {
        ConfessionNotice("您已经告白过了");
        return nullptr;
      }
  // The null test must stay first, because the item and money checks read through the role.
  if (OwnRole == nullptr || OwnRole->CompareItemCount(kConfessionTokenItem, 1, 1) ||
      OwnRole->CompareItemCount(kConfessionBarItem, 0, 1) || OwnRole->Money < kConfessionFee) {
    ConfessionNotice("您的条件不符合，请参考月老的刊登告白教学。");
    return nullptr;
  }
  return OpenConfessionMail();
}
