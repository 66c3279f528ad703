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
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"

namespace {

constexpr int32_t kSystemSender = 100000000;

void MailNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

Tgk_BirdButton* Pigeon() { return ControlBar != nullptr ? ControlBar->Bird : nullptr; }

// The window of a slot, made when missing; closing it leaves the pigeon's
// mail state (the pigeon answers presses again).
template <class W>
W* MailWindow(W*& slot) {
  if (slot == nullptr) {
    slot = new W();
    slot->OnClosed = [] {
      if (Tgk_BirdButton* bird = Pigeon()) bird->ClickState = 0;
    };
  }
  return slot;
}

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
  Tgk_BirdButton* bird = Pigeon();
  MessageReader r(payload);
  // A record cut short still adds what could be read, and the window is
  // shown all the same.
  while (!r.AtEnd()) {
    const size_t n = r.U8();
    std::string sender = r.Bytes(std::min(n, r.Left()));
    const uint8_t read = r.Has(1) ? r.U8() : 1;
    const std::string title = TTev_Mail::TitleOf(r.Bytes(std::min(TTev_Mail::kTitleBytes, r.Left())));
    holder->Add(sender, read, title, std::string());
    if (read == 0 && bird != nullptr) bird->LetterFlag = 0;
  }
  const uint8_t mode = bird != nullptr ? bird->ClickState : 0;
  if (mode == 2 || mode == 3) return;
  TTev_ListMailForm* window = MailWindow(ListMailWindow);
  window->Refill(*holder);
  window->Open(false);
  if (bird != nullptr) bird->ClickState = 1;
}

void Tgk_StageCtrl::HandleMailText(const std::string& payload) {
  TTev_Mail* holder = GetMailHolder(MailReadHolder);
  holder->Clear();
  MessageReader r(payload);
  // A record cut short (or too short to hold its title) ends the handling
  // before any window is shown.
  while (!r.AtEnd()) {
    const uint8_t n = r.U8();
    std::string sender = r.Bytes(n);
    const uint8_t m = r.U8();
    if (m < TTev_Mail::kTitleBytes) throw RangeError("mail record shorter than its title");
    const std::string title = TTev_Mail::TitleOf(r.Bytes(TTev_Mail::kTitleBytes));
    std::string text = r.Bytes(m - TTev_Mail::kTitleBytes);
    holder->Add(sender, 1, title, text);
    if (ReadMailWindow != nullptr) ReadMailWindow->SetTitleLabel(title);
  }
  TTev_ReadMailForm* window = MailWindow(ReadMailWindow);
  // A window made just now shows the last title too.
  if (holder->Count > 0) window->SetTitleLabel(holder->Titles.back());
  window->SetMemo(holder->Count > 0 ? holder->Texts[0] : std::string());
  window->Open(false);
  if (Tgk_BirdButton* bird = Pigeon()) bird->ClickState = 2;
}

void Tgk_StageCtrl::AnswerFactionMail(bool ok) {
  if (!ok) return;
  // A composer already open is replaced by the faction one.
  if (EditMailWindow != nullptr) {
    EditMailWindow->Close();
    if (GameMenuHandler != nullptr) GameMenuHandler->Forget(EditMailWindow);
    delete EditMailWindow;
  }
  EditMailWindow = new TTev_EditMailForm();
  EditMailWindow->Text.clear();
  EditMailWindow->Receiver = "全门派人员";
  EditMailWindow->ReceiverEnabled = false;
  EditMailWindow->Title.clear();
  EditMailWindow->UpdateLines();
  EditMailWindow->Open(false);
  EditMailWindow->TitleFocused = true;
  if (Tgk_BirdButton* bird = Pigeon()) bird->ClickState = 3;
}
