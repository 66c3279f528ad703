#include "features/housing/mail/tev_mail.h"

#include "ui/gk_menuhandler.h"

TTev_Mail* MailListHolder = nullptr;
TTev_Mail* MailReadHolder = nullptr;
TTev_ListMailForm* ListMailWindow = nullptr;
TTev_ReadMailForm* ReadMailWindow = nullptr;
TTev_EditMailForm* EditMailWindow = nullptr;

void TTev_Mail::Clear() {
  Senders.clear();
  Titles.clear();
  Texts.clear();
  ReadBytes.clear();
  Count = 0;
}

void TTev_Mail::Add(const std::string& sender, uint8_t read, const std::string& title, const std::string& text) {
  Senders.push_back(sender);
  ReadBytes.push_back(read);
  Titles.push_back(title);
  Texts.push_back(text);
  ++Count;
}

std::string TTev_Mail::TitleOf(const std::string& field) {
  const std::string head = field.substr(0, kTitleBytes);
  const size_t zero = head.find('\0');
  return zero == std::string::npos ? head : head.substr(0, zero);
}

TTev_ListMailForm::TTev_ListMailForm() : ServiceTextForm(200, 100, 400, 300) { Caption = "信件列表"; }

void TTev_ListMailForm::Refill(const TTev_Mail& mails) {
  Lines.clear();
  for (int32_t i = 0; i < mails.Count; ++i) {
    const auto k = static_cast<size_t>(i);
    Lines.push_back((mails.ReadBytes[k] == 0 ? "* " : "  ") + mails.Senders[k] + "  " + mails.Titles[k]);
  }
}

TTev_ReadMailForm::TTev_ReadMailForm() : ServiceTextForm(200, 100, 400, 300) {}

void TTev_ReadMailForm::SetTitleLabel(const std::string& title) {
  TitleLabel = title;
  Caption = title;
}

void TTev_ReadMailForm::SetMemo(const std::string& text) {
  Memo = text;
  Lines.clear();
  // The memo wraps at the window's width: 46 bytes, never inside a
  // double-byte character.
  size_t at = 0;
  while (at < text.size()) {
    size_t end = at;
    while (end < text.size() && end - at < 46) end += static_cast<uint8_t>(text[end]) >= 0x81 ? 2 : 1;
    if (end > text.size()) end = text.size();
    Lines.push_back(text.substr(at, end - at));
    at = end;
  }
}

TTev_EditMailForm::TTev_EditMailForm() : ServiceTextForm(200, 100, 400, 300) { Caption = "写信"; }

void TTev_EditMailForm::UpdateLines() {
  Lines = {"收信人：" + Receiver, "标题：" + Title, Text};
}

TTev_Mail* GetMailHolder(TTev_Mail*& slot) {
  if (slot == nullptr) slot = new TTev_Mail();
  return slot;
}

void FreeMailObjects() {
  delete MailListHolder;
  MailListHolder = nullptr;
  delete MailReadHolder;
  MailReadHolder = nullptr;
  FreeServiceWindow(ListMailWindow);
  FreeServiceWindow(ReadMailWindow);
  FreeServiceWindow(EditMailWindow);
}
