// The mail messages (62, 63, 70): the new-mail signal on the pigeon of the
// control bar, the list of received mails and the mails to read, and the
// answer of the faction window's mail-to-all question.
#include <algorithm>
#include <string>

#include "chars/gk_player.h"
#include "features/housing/mail/tev_mail.h"
#include "requests/gk_msgsender.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/gk_menuhandler.h"
#include "ui/tev_memo.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"

namespace {

constexpr int32_t kSystemSender = 100000000;

void MailNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

Tgk_BirdButton* Pigeon() { return ControlBar != nullptr ? ControlBar->Bird : nullptr; }

}  // namespace

void Tgk_StageCtrl::HandleNewMail(const std::string& payload) {
  MessageReader r(payload);
  const int32_t sender = r.I32();
  const uint8_t state = r.U8();
  if (state == 250) {
    if (GameSender != nullptr) GameSender->SendMailboxAnswer();
    return;
  }
  if (sender == kSystemSender)
    MailNotice("系统寄信给你");
  else if (sender > kSystemSender)
    MailNotice("客服中心 GM" + std::to_string(sender - kSystemSender) + "寄信给你");
  Tgk_BirdButton* bird = Pigeon();
  if (sender == 0) {
    if (bird != nullptr) bird->SetNewMail(state != 0);
  } else if (state == 255) {
    const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(sender) : nullptr;
    if (p != nullptr) MailNotice(p->Name + "想寄信给你，但信箱已满");
  } else if (bird != nullptr) {
    bird->SetNewMail(true);
    bird->LetterFlag = 0;
  }
}

void Tgk_StageCtrl::HandleMailList(const std::string& payload) {
  TTev_Mail* holder = GetMailHolder(MailListHolder);
  holder->Clear();
  std::string rest = payload;
  // An entry cut by the payload's end still enters the holder with what
  // could be read, and the list still shows.
  while (!rest.empty())
    if (!holder->AddListEntry(rest)) break;
  Tgk_BirdButton* bird = Pigeon();
  const uint8_t mode = bird != nullptr ? bird->ClickState : 0;
  if (mode == kBirdReading || mode == kBirdComposing) return;
  if (ListMailWindow == nullptr) {
    ListMailWindow = new TTev_ListMailForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(ListMailWindow);
  }
  ListMailWindow->FillList();
  ListMailWindow->SetVisible(true);
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->ShowForm(ListMailWindow, true);
    GameMenuHandler->SetFocus(ListMailWindow);
  }
  if (bird != nullptr) bird->ClickState = kBirdListShown;
}

void Tgk_StageCtrl::HandleMailText(const std::string& payload) {
  TTev_Mail* holder = GetMailHolder(MailReadHolder);
  holder->Clear();
  std::string rest = payload;
  // A mail cut short ends the handling: no window opens on it.
  while (!rest.empty())
    if (!holder->AddReadEntry(rest)) throw RangeError("mail entry cut short");
  // The reading window shows entry 0: without one there is nothing to read.
  if (holder->Count < 1) return;
  if (ReadMailWindow == nullptr) {
    ReadMailWindow = new TTev_ReadMailForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(ReadMailWindow);
    ReadMailWindow->ShowHeader(holder->Senders.back(), holder->Titles.back());
  }
  ReadMailWindow->Memo->SetText(holder->Texts[0]);
  ReadMailWindow->SetVisible(true);
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->ShowForm(ReadMailWindow, true);
    GameMenuHandler->SetFocus(ReadMailWindow);
  }
  if (Tgk_BirdButton* bird = Pigeon()) bird->ClickState = kBirdReading;
}

void Tgk_StageCtrl::AnswerFactionMail(bool ok) {
  if (ok) OpenGroupMail(MailKind::Faction);
}
